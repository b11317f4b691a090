#pragma once

#include "C_Form5.h"
#include "U_Relatorio_Default5.h"

class QLabel;
class TGridTableView;
class TQuery;

// The accounting inconsistencies recorded for the session: a report with company and period in its header and
// each inconsistency's full description.
class TRelatorioInconsistencias : public TF_Relatorio_Default5
{
    Q_DECLARE_TR_FUNCTIONS(TRelatorioInconsistencias)
public:
    TRelatorioInconsistencias();
    TItemRelatorio &QRLabelEmpresa() { return *QRBand2.item(QStringLiteral("QRLabelEmpresa")); }
    TItemRelatorio &QRLabelPeriodo() { return *QRBand2.item(QStringLiteral("QRLabelPeriodo")); }
    // Set before printing (RelatorioBeforePrint).
    std::function<void()> OnBeforePrint;

protected:
    void QuickRepBeforePrint() override;
};

// Screen of the accounting inconsistencies that an on-line accounting error left: a grid with a row count
// and a printed report.
class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5
{
    Q_OBJECT
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget *parent = nullptr);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    QFrame *ToolButton1 = nullptr;
    TSpeedButton *B_Imprime = nullptr;
    TQuery *Q_Inconsistencia = nullptr;
    TGridTableView *cxGrid1DBTableView1 = nullptr;
    QLabel *L_Total = nullptr;
    TRelatorioInconsistencias Relatorio;

    QString sEmpresaContabil;
    QString sPeriodoContabil;

    void FormShow(QObject *sender) override;
    void B_ImprimeClick();
    void RelatorioBeforePrint();
    // The footer's count.
    void AtualizaTotal();

protected:
    void retranslateUi() override;
};

// Shows the inconsistencies the database recorded (the screen only when there is at least one).
void MostraInconsistenciasContabeis();
// Makes the error screen's accounting path use this screen (module start).
void RegistraTelaInconsistencias();
