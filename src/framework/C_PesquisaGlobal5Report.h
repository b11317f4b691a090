#pragma once

#include "U_GridView.h"
#include "U_Pesquisa.h"

#include <QPointer>
#include <memory>

class QCheckBox;

namespace Ui {
class TF_PesquisaGlobal5Report;
}

// Parameters of TF_PesquisaGlobal5Report, set before Open.
struct TParametrosPesquisa
{
    QString Sql;
    QVariant ResultField = 1;
    QVariant DefaultField = 2;
    QVariant DefaultOperator = 3;
    // Column holding the active flag; "ATIVO" when empty and the statement mentions it.
    QString nomeCampoAtivo;
    pgStyle Style = pgWordSearch;
    // The statement delivers the selection column "SEL" first; the result is every selected row.
    bool utilizaMultiplasSelecao = false;
};

// Search dialog with a parameter record, an active/inactive filter and multiple selection; returns a
// list of values (none when cancelled or on any error).
class TF_PesquisaGlobal5Report : public TForm
{
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5Report(QWidget *parent = nullptr);
    ~TF_PesquisaGlobal5Report() override;

    TParametrosPesquisa parametrosPesquisa;
    // Runs the dialog with parametrosPesquisa; the parameters are reset afterwards.
    std::unique_ptr<QStringList> Open();

    TSpeedButton *B_OK = nullptr;
    TSpeedButton *B_Cancela = nullptr;
    TSpeedButton *B_Localiza = nullptr;
    QFrame *Panel1 = nullptr;
    QLineEdit *Word_Search = nullptr;
    QComboBox *ComboBox1 = nullptr;
    QComboBox *ComboBox2 = nullptr;
    QRadioButton *RadioMaiuscula = nullptr;
    QRadioButton *RadioMinuscula = nullptr;
    QRadioButton *RadioIdentico = nullptr;
    QCheckBox *chkAtivos = nullptr;
    QCheckBox *chkInativos = nullptr;
    QFrame *pnlMultiplasSelecao = nullptr;
    TSpeedButton *b_SelecionarTodos = nullptr;
    TSpeedButton *b_DesmarcarTodos = nullptr;
    TSpeedButton *b_InverterSelecao = nullptr;
    TGridTableView *grdPesquisa = nullptr;
    TGridColumn *grdColunSelecionado = nullptr;
    QList<TGridColumn *> grdColunas; // the nine data columns
    TGridColumn *grdAtivo = nullptr;
    TQuery *Query = nullptr;
    TUpdateSQL UpdQuery;
    QMenu *PopupMenu1 = nullptr;
    QAction *Pesquisar1 = nullptr;
    QAction *OK1 = nullptr;
    QAction *Cancela1 = nullptr;

    void B_OKClick();
    void B_CancelaClick();
    void B_LocalizaClick();
    void SelecionarTodos();
    void DesmarcarTodos();
    void InverterSelecao();
    void FormShow(QObject *sender) override;
    void FormClose(bool &canClose) override;

    static QStringList Operadores();
    static QString MensagemSituacao();
    // The active-flag column in use ("" when none).
    QString CampoAtivo() const { return m_ativo; }

protected:
    void retranslateUi() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void resetaParametros();
    void marca(int mode); // 1 select, 0 clear, -1 invert
    void pesquisa(bool confirmaUnico);
    QStringList instrucaoBase() const;
    QString m_ativo;
    TToolBarStrip m_strip;
    std::unique_ptr<Ui::TF_PesquisaGlobal5Report> ui;
};

extern QPointer<TF_PesquisaGlobal5Report> F_PesquisaGlobal5Report;
