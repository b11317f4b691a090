#pragma once

#include "U_Form.h"
#include "U_Relatorio_Default5.h"

#include <functional>

class QComboBox;
class QLabel;
class QPrinter;
class QPrintPreviewWidget;
class QGraphicsView;
class TNumEdit;

// The system's print dialog. Tests install their own answer (and may point the printer at a file).
using TDialogoImpressao = std::function<bool(QPrinter &printer, QWidget *parent)>;
// Installs a dialog (empty restores the system's); returns the previous one.
TDialogoImpressao SetDialogoImpressao(TDialogoImpressao dialogo);
// Asks for the printer; false when the user cancels.
bool DialogoImpressao(QPrinter &printer, QWidget *parent);

// Where printing without a dialog goes: the system's default printer, or what a test installs.
using TImpressoraPadrao = std::function<void(QPrinter &printer)>;
TImpressoraPadrao SetImpressoraPadrao(TImpressoraPadrao impressora);
// Prints a report on the default printer without asking; raises when there is no printer.
void ImprimeNaImpressora(TRelatorioImpresso &relatorio);

// Writes a report as a PDF file; raises when the file cannot be written.
void GravaPdf(TRelatorioImpresso &relatorio, const QString &arquivo);
// Prints a report through the print dialog; false (nothing printed) when the dialog is cancelled.
bool ImprimeComDialogo(TRelatorioImpresso &relatorio, QWidget *parent);

// Preview window of the reports: page navigation, page-number box, zoom, printing and saving as PDF.
class TF_Preview : public TForm
{
    Q_OBJECT
public:
    enum TZoom { ZoomLarguraPagina, ZoomPaginaInteira, ZoomNormal, Zoom10, Zoom25, Zoom50, Zoom75, Zoom100, Zoom150 };

    explicit TF_Preview(QWidget *parent = nullptr);
    ~TF_Preview() override;

    // Attaches the report and shows the window modally (maximised).
    void Execute(TRelatorioImpresso &report);
    // The zoom the window opens with.
    TZoom ZoomInicial = ZoomLarguraPagina;

    QFrame *Panel_ToolBar = nullptr;
    TSpeedButton *B_Primeira = nullptr;
    TSpeedButton *B_Anterior = nullptr;
    TNumEdit *E_Pagina = nullptr;
    TSpeedButton *B_Proxima = nullptr;
    TSpeedButton *B_Ultima = nullptr;
    QComboBox *CB_Zoom = nullptr;
    TSpeedButton *B_Imprime = nullptr;
    TSpeedButton *B_SalvaPdf = nullptr;
    TSpeedButton *B_Sair = nullptr;
    QPrintPreviewWidget *Viewer = nullptr;
    QLabel *L_Status = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QAction *Imprime1 = nullptr;
    QAction *IrParaPagina1 = nullptr;
    QAction *Zoom1 = nullptr;
    QAction *Sair1 = nullptr;

    int PaginaAtual() const;
    int TotalPaginas() const;
    // Times the report was generated into the viewer.
    int Geracoes() const { return m_geracoes; }

    void FormShow(QObject *sender) override;
    void B_ImprimeClick();
    void B_SalvaPdfClick();
    void IrParaPagina(int pagina);
    void CB_ZoomChange();

protected:
    void retranslateUi() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool teclaPagina(QKeyEvent *event);
    void paginaMudou();
    void aplicaZoom(int zoom);
    QGraphicsView *vista() const;
    TRelatorioImpresso *m_report = nullptr;
    QPrinter *m_printer = nullptr;
    int m_geracoes = 0;
    bool m_gerado = false;
};
