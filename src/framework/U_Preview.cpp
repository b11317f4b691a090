/*
 * Sends a report to a printer, a PDF file or an on-screen preview. Each route takes the page
 * layout from the report, puts it on a QPrinter and lets the report's Imprime do the drawing. In
 * the window, Execute attaches the report and shows the form; the page box's first focus asks the
 * viewer for a preview, and the viewer answers with paintRequested, which runs the report.
 * m_report is null outside Execute, so the drawing, printing and saving handlers test it first.
 */
#include "U_Preview.h"

#include "DbError.h"
#include "NumEdit.h"
#include "U_Arquivo.h"
#include "U_Guard.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

TDialogoImpressao &dialogoInstalado()
{
    // A static inside the function is built on first use, so a hook can be installed at any moment
    // without depending on the order in which files are initialised.
    static TDialogoImpressao d;
    return d;
}

TImpressoraPadrao &impressoraInstalada()
{
    static TImpressoraPadrao i;
    return i;
}

} // namespace

TImpressoraPadrao SetImpressoraPadrao(TImpressoraPadrao impressora)
{
    // The old function is moved out before the new one takes its place, so the caller can pass the
    // result back later to restore the earlier state. An empty result means that no hook was
    // installed.
    TImpressoraPadrao anterior = std::move(impressoraInstalada());
    impressoraInstalada() = std::move(impressora);
    return anterior;
}

void ImprimeNaImpressora(TRelatorioImpresso &relatorio)
{
    QPrinter printer(QPrinter::HighResolution);
    if (impressoraInstalada()) {
        // The hook only prepares the printer. The layout and the printing below are common to both
        // branches.
        impressoraInstalada()(printer);
    } else {
        const QPrinterInfo padrao = QPrinterInfo::defaultPrinter();
        if (padrao.isNull())
            throw Exception(QCoreApplication::translate("TF_Preview", "Nenhuma impressora instalada."));
        printer.setPrinterName(padrao.printerName());
    }
    // Set after the printer is chosen, so that page settings changed by the hook or by the new
    // printer name do not stay in force.
    printer.setPageLayout(relatorio.LayoutPagina());
    relatorio.Imprime(printer);
}

TDialogoImpressao SetDialogoImpressao(TDialogoImpressao dialogo)
{
    TDialogoImpressao anterior = std::move(dialogoInstalado());
    dialogoInstalado() = std::move(dialogo);
    return anterior;
}

bool DialogoImpressao(QPrinter &printer, QWidget *parent)
{
    if (dialogoInstalado())
        return dialogoInstalado()(printer, parent);
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

void GravaPdf(TRelatorioImpresso &relatorio, const QString &arquivo)
{
    // The PDF is written under the name that GravaArquivo hands in, not directly under arquivo.
    // The QPrinter lives inside the lambda, so it is destroyed before GravaArquivo goes on, and an
    // exception from Imprime leaves before true is returned.
    GravaArquivo(arquivo, [&](const QString &temporario) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(temporario);
        printer.setPageLayout(relatorio.LayoutPagina());
        printer.setCreator(QStringLiteral("Balanção"));
        relatorio.Imprime(printer);
        return true;
    });
}

bool ImprimeComDialogo(TRelatorioImpresso &relatorio, QWidget *parent)
{
    QPrinter printer(QPrinter::HighResolution);
    // Set once here so that the dialog opens with the report's paper and orientation.
    printer.setPageLayout(relatorio.LayoutPagina());
    if (!DialogoImpressao(printer, parent))
        return false;
    // Set again because the user may have changed paper or orientation in the dialog, while the
    // report places its items for its own page size.
    printer.setPageLayout(relatorio.LayoutPagina());
    relatorio.Imprime(printer);
    return true;
}

TF_Preview::TF_Preview(QWidget *parent)
    : TForm(parent)
{
    setObjectName(QStringLiteral("F_Preview"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);
    resize(900, 700);
    // QPrinter is not a QObject and so has no parent to delete it; the destructor does that.
    m_printer = new QPrinter(QPrinter::ScreenResolution);

    TToolBarStrip strip = TToolBarStrip::create(this);
    Panel_ToolBar = strip.Panel_ToolBar;
    rootLayout()->addWidget(Panel_ToolBar);
    auto *barra = static_cast<QHBoxLayout *>(strip.ToolBar1->layout());
    // Inserts just before the layout's last item, which therefore stays last. The order of the
    // calls below decides the order on the bar, which is why the page box goes in between the two
    // pairs of buttons.
    auto insere = [&](QWidget *w) { barra->insertWidget(barra->count() - 1, w); };

    E_Pagina = new TNumEdit(strip.ToolBar1, QStringLiteral("E_Pagina"));
    E_Pagina->setDecimals(0);
    E_Pagina->setShowSeparator(false);
    E_Pagina->setAlignment(Qt::AlignCenter);
    E_Pagina->setFixedWidth(60);
    B_Primeira = strip.addButton(QStringLiteral("B_Primeira"), QStyle::SP_MediaSkipBackward);
    B_Anterior = strip.addButton(QStringLiteral("B_Anterior"), QStyle::SP_MediaSeekBackward);
    insere(E_Pagina);
    B_Proxima = strip.addButton(QStringLiteral("B_Proxima"), QStyle::SP_MediaSeekForward);
    B_Ultima = strip.addButton(QStringLiteral("B_Ultima"), QStyle::SP_MediaSkipForward);
    CB_Zoom = new QComboBox(strip.ToolBar1);
    CB_Zoom->setObjectName(QStringLiteral("CB_Zoom"));
    CB_Zoom->setMinimumWidth(140);
    // Creates one blank entry for each TZoom value, nine in all; retranslateUi fills in the texts.
    // The index of an entry is its TZoom value, so the two must keep the same order.
    for (int i = 0; i <= Zoom150; ++i)
        CB_Zoom->addItem(QString());
    insere(CB_Zoom);
    B_Imprime = strip.addButton(QStringLiteral("B_Imprime"), QStyle::SP_FileDialogInfoView);
    B_SalvaPdf = strip.addButton(QStringLiteral("B_SalvaPdf"), QStyle::SP_DialogSaveButton);
    B_Sair = strip.addButton(QStringLiteral("B_Sair"), QStyle::SP_DialogCloseButton);
    // the page-number box comes first in tab order
    setTabOrder(E_Pagina, CB_Zoom);

    Viewer = new QPrintPreviewWidget(m_printer, this);
    Viewer->setObjectName(QStringLiteral("Viewer"));
    rootLayout()->addWidget(Viewer, 1);
    L_Status = new QLabel(this);
    L_Status->setObjectName(QStringLiteral("L_Status"));
    rootLayout()->addWidget(L_Status);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Imprime1 = CriaItemMenu(this, PopupMenu1, QStringLiteral("Imprime1"), QKeySequence(Qt::CTRL | Qt::Key_P));
    IrParaPagina1 = CriaItemMenu(this, PopupMenu1, QStringLiteral("IrParaPagina1"), QKeySequence(Qt::CTRL | Qt::Key_G));
    Zoom1 = CriaItemMenu(this, PopupMenu1, QStringLiteral("Zoom1"), QKeySequence(Qt::CTRL | Qt::Key_Z));
    Sair1 = CriaItemMenu(this, PopupMenu1, QStringLiteral("Sair1"), QKeySequence(Qt::Key_Escape));
    setPopupMenu(PopupMenu1);

    // The flag and the counter are set before the report runs. If Imprime throws, the report
    // already counts as generated, and the next time the page box gets the focus it is not started
    // again.
    connect(Viewer, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter *printer) {
        if (!m_report)
            return;
        ++m_geracoes;
        m_gerado = true;
        Guard([&] { m_report->Imprime(*printer); }, this);
    });
    // Scrolling changes the current page without going through IrParaPagina, so the page box and
    // the status line also follow this signal.
    connect(Viewer, &QPrintPreviewWidget::previewChanged, this, [this] { paginaMudou(); });
    connectGuarded(B_Primeira, &QToolButton::clicked, this, [this] { IrParaPagina(1); });
    // No range check is made here: on page 1 this asks for page 0, and the viewer keeps its
    // current page when the number is outside its pages.
    connectGuarded(B_Anterior, &QToolButton::clicked, this, [this] { IrParaPagina(PaginaAtual() - 1); });
    connectGuarded(B_Proxima, &QToolButton::clicked, this, [this] { IrParaPagina(PaginaAtual() + 1); });
    connectGuarded(B_Ultima, &QToolButton::clicked, this, [this] { IrParaPagina(TotalPaginas()); });
    // The activated signal reports choices made by the user and not setCurrentIndex, so FormShow
    // has to apply the opening zoom itself.
    connectGuarded(CB_Zoom, &QComboBox::activated, this, [this] { CB_ZoomChange(); });
    connectGuarded(B_Imprime, &QToolButton::clicked, this, [this] { B_ImprimeClick(); });
    connectGuarded(B_SalvaPdf, &QToolButton::clicked, this, [this] { B_SalvaPdfClick(); });
    connectGuarded(B_Sair, &QToolButton::clicked, this, [this] { Close(); });
    connectGuarded(Imprime1, &QAction::triggered, this, [this] { B_ImprimeClick(); });
    connectGuarded(IrParaPagina1, &QAction::triggered, this, [this] { E_Pagina->setFocus(); });
    connectGuarded(Zoom1, &QAction::triggered, this, [this] { CB_Zoom->setFocus(); });
    connectGuarded(Sair1, &QAction::triggered, this, [this] { Close(); });
    E_Pagina->installEventFilter(this);

    // Must come last, as it writes to widgets and actions created above.
    TF_Preview::retranslateUi();
}

TF_Preview::~TF_Preview()
{
    // Clearing the report first makes a late paint request do nothing. The viewer holds a pointer
    // to the printer and has to go before it; left to the parent widget, it would be destroyed
    // after the printer.
    m_report = nullptr;
    delete Viewer;
    Viewer = nullptr;
    delete m_printer;
}

void TF_Preview::retranslateUi()
{
    setWindowTitle(tr("Visualização"));
    B_Primeira->setToolTip(tr("Primeira página"));
    B_Anterior->setToolTip(tr("Página anterior"));
    B_Proxima->setToolTip(tr("Próxima página"));
    B_Ultima->setToolTip(tr("Última página"));
    B_Imprime->setText(tr("&Imprime"));
    B_Imprime->setToolTip(tr("Imprimir o relatório"));
    B_SalvaPdf->setText(tr("&PDF"));
    B_SalvaPdf->setToolTip(tr("Salvar como PDF"));
    B_Sair->setText(tr("&Sair"));
    B_Sair->setToolTip(tr("Fechar a janela"));
    // In TZoom order, because the loop below uses the position as the combo box index.
    const QStringList zooms {tr("Largura da Página"),
                             tr("Página Inteira"),
                             tr("Tamanho Normal"),
                             QStringLiteral("10%"),
                             QStringLiteral("25%"),
                             QStringLiteral("50%"),
                             QStringLiteral("75%"),
                             QStringLiteral("100%"),
                             QStringLiteral("150%")};
    for (int i = 0; i < zooms.size(); ++i)
        CB_Zoom->setItemText(i, zooms.at(i));
    Imprime1->setText(tr("Imprime"));
    IrParaPagina1->setText(tr("Ir para página ..."));
    Zoom1->setText(tr("Zoom"));
    Sair1->setText(tr("Sair"));
}

void TF_Preview::Execute(TRelatorioImpresso &report)
{
    // Just the address is kept, so the report must live until ShowModal returns. Resetting
    // m_gerado makes a second Execute generate its own report instead of leaving the pages of the
    // previous one.
    m_report = &report;
    m_gerado = false;
    m_printer->setPageLayout(report.LayoutPagina());
    setWindowState(windowState() | Qt::WindowMaximized);
    ShowModal();
    m_report = nullptr;
}

void TF_Preview::FormShow(QObject *sender)
{
    TForm::FormShow(sender);
    CB_Zoom->setCurrentIndex(ZoomInicial);
    aplicaZoom(ZoomInicial);
    // This focus is what starts the first generation, through the FocusIn branch of eventFilter.
    // The zoom is already set by then.
    E_Pagina->setFocus();
}

bool TF_Preview::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == E_Pagina) {
        if (event->type() == QEvent::FocusIn && !m_gerado && m_report) {
            // the report goes into the viewer the first time the box gets the focus
            Guard([this] { Viewer->updatePreview(); }, this);
        } else if (event->type() == QEvent::FocusOut) {
            // Leaving the box counts as confirming the number typed in it.
            Guard([this] { IrParaPagina(int(E_Pagina->Value())); }, this);
        } else if (event->type() == QEvent::KeyPress) {
            // Stays false if teclaPagina throws or does not know the key. Digits therefore pass on
            // to the box and can be typed.
            bool consumida = false;
            Guard([&] { consumida = teclaPagina(static_cast<QKeyEvent *>(event)); }, this);
            if (consumida)
                return true;
        }
    }
    return TForm::eventFilter(watched, event);
}

QGraphicsView *TF_Preview::vista() const
{
    // QPrintPreviewWidget has no public access to its inner view, so it is looked up among the
    // children. The result can be null, and teclaPagina allows for that.
    return Viewer->findChild<QGraphicsView *>();
}

bool TF_Preview::teclaPagina(QKeyEvent *event)
{
    QGraphicsView *v = vista();
    QScrollBar *vert = v ? v->verticalScrollBar() : nullptr;
    QScrollBar *horz = v ? v->horizontalScrollBar() : nullptr;
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    auto rola = [](QScrollBar *s, int passos) {
        // The scroll bar limits the value to its own range. With a single step of 20, Page Up asks
        // for 200 units upwards and stops at the top if fewer are left.
        if (s)
            s->setValue(s->value() + passos * s->singleStep());
    };
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        IrParaPagina(int(E_Pagina->Value()));
        return true;
    case Qt::Key_Up:
        rola(vert, -1);
        return true;
    case Qt::Key_Down:
        rola(vert, 1);
        return true;
    case Qt::Key_Left:
        rola(horz, -1);
        return true;
    case Qt::Key_Right:
        rola(horz, 1);
        return true;
    case Qt::Key_PageUp:
        // the pages lie one under the other: past the top of a page is the bottom of the previous one
        rola(vert, -10);
        return true;
    case Qt::Key_PageDown:
        rola(vert, 10);
        return true;
    case Qt::Key_Home:
        IrParaPagina(ctrl ? 1 : PaginaAtual());
        return true;
    case Qt::Key_End:
        if (ctrl) {
            IrParaPagina(TotalPaginas());
        } else if (vert) {
            // the bottom of the page: the top of the next one less the visible height
            const int pagina = PaginaAtual();
            if (pagina < TotalPaginas()) {
                Viewer->setCurrentPage(pagina + 1);
                // If the next page starts at 1000 and 400 units are visible, the bar goes to 600
                // and the last 400 units before that page are shown.
                vert->setValue(vert->value() - v->viewport()->height());
            } else {
                // The last page has no next one to measure from, so the end of the scroll range is
                // used.
                vert->setValue(vert->maximum());
            }
        }
        return true;
    default:
        return false;
    }
}

int TF_Preview::PaginaAtual() const
{
    return Viewer->currentPage();
}

int TF_Preview::TotalPaginas() const
{
    return Viewer->pageCount();
}

void TF_Preview::IrParaPagina(int pagina)
{
    // a page beyond the last is left to the viewer
    Viewer->setCurrentPage(pagina);
    // Called directly because a refused or unchanged page gives no signal. Typing 99 in a report
    // of 5 pages while on page 3 leaves the viewer there, and this writes 3 back into the box.
    paginaMudou();
}

void TF_Preview::paginaMudou()
{
    E_Pagina->setValue(PaginaAtual());
    L_Status->setText(tr("Página %1 de %2").arg(PaginaAtual()).arg(TotalPaginas()));
}

void TF_Preview::aplicaZoom(int zoom)
{
    switch (zoom) {
    case ZoomLarguraPagina:
        Viewer->fitToWidth();
        break;
    case ZoomPaginaInteira:
        Viewer->fitInView();
        break;
    case ZoomNormal:
    case Zoom100:
        Viewer->setZoomFactor(1.0);
        break;
    case Zoom10:
        Viewer->setZoomFactor(0.10);
        break;
    case Zoom25:
        Viewer->setZoomFactor(0.25);
        break;
    case Zoom50:
        Viewer->setZoomFactor(0.50);
        break;
    case Zoom75:
        Viewer->setZoomFactor(0.75);
        break;
    case Zoom150:
        Viewer->setZoomFactor(1.50);
        break;
    // An index without a case, such as -1 for no selection, leaves the zoom as it was.
    default:
        break;
    }
}

void TF_Preview::CB_ZoomChange()
{
    aplicaZoom(CB_Zoom->currentIndex());
    // The navigation keys are filtered on the page box alone, so it needs the focus back for them
    // to work.
    E_Pagina->setFocus();
}

void TF_Preview::B_ImprimeClick()
{
    // The order of the tests matters: AoEmitir runs after a print that was not cancelled, and an
    // empty AoEmitir is not called.
    if (m_report && ImprimeComDialogo(*m_report, this) && m_report->AoEmitir)
        m_report->AoEmitir();
}

void TF_Preview::B_SalvaPdfClick()
{
    if (!m_report)
        return;
    const QString arquivo =
        Mensagens().SaveFileName(tr("Salvar como PDF"), tr("Arquivo PDF (*.pdf)"), QStringLiteral("pdf"));
    if (arquivo.isEmpty())
        return;
    // If writing fails, the exception skips AoEmitir below, so an unsaved report does not count as
    // issued.
    GravaPdf(*m_report, arquivo);
    if (m_report->AoEmitir)
        m_report->AoEmitir();
}
