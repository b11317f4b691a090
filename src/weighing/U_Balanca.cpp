/*
 * Runs the list of truck weighings, with pending, closed and cancelled ones on three tabs whose
 * grids all show the same query, MainTable. recarrega binds company, dates, category, tab and
 * plate to that query, reopens it and sets columns and buttons to match. New, change and delete
 * check the user's permission for the category, set pesagem_local_Embarque, and hand the row to
 * the detail screen that telaDetalhe picks by it. Saving rules run from MainTable's events with
 * the values contexto gathers at that moment. Releasing a weight divergence goes through a second
 * login, and tickets are read from the database again before printing.
 */
#include "U_Balanca.h"

#include "DbError.h"
#include "U_BalancaDetalhe.h"
#include "U_BalancaDetalheLocalEmbarque.h"
#include "U_BalancaRelatorio.h"
#include "U_CamposPesagem.h"
#include "U_Guard.h"
#include "U_ImpressaoFila.h"
#include "U_LoginOrdemCompra.h"
#include "U_PesagemSQL.h"
#include "U_Preview.h"
#include "U_Rotinas.h"
#include "U_RotinasTela.h"
#include "U_Versao.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QVBoxLayout>
#include <functional>
#include <memory>

// QPointers turn null by themselves when their screen is destroyed, so FormClose can delete the
// detail screens without resetting these.
QPointer<TF_Balanca> F_Balanca;
QPointer<TCF_BalancaDetalhe> F_BalancaDetalhe;
QPointer<TCF_BalancaDetalhe> F_BalancaDetalheLocalEmbarque;

namespace {

// Same order as the tabs. situacao, PageControl1Change and btnCancelaClick use the bare indexes 0,
// 1 and 2, so a tab moved or inserted has to be changed there as well.
enum { gradePendentes, gradeFechadas, gradeCanceladas };

// A weight and the time it was taken share one colour, so the gross pair and the tare pair can be
// told apart in a row.
const QColor corBruto(255, 255, 128);
const QColor corTara(196, 255, 255);
const QColor corSelecao(10, 36, 106);

// Makes a query on the Data_Base connection without opening it. The owner destroys it, so callers
// keep a plain pointer.
TQuery *consulta(QObject *owner, const QString &name, const QStringList &sql)
{
    auto *q = new TQuery(QStringLiteral("Data_Base"), owner);
    q->setObjectName(name);
    q->SQL() = sql;
    return q;
}

} // namespace

// The order matters: queries come before the lookup boxes and grids that read them, and
// retranslateUi comes last because it walks all three grids and their columns.
TF_Balanca::TF_Balanca(QWidget *parent)
    : TCF_Balanca(parent)
{
    setObjectName(QStringLiteral("F_Balanca"));
    // A local strip pointed at the inherited ToolBar1, so the two extra buttons join the toolbar
    // that is already there. Only the button pointers are kept.
    TToolBarStrip strip;
    strip.ToolBar1 = ToolBar1;
    btnCancela = strip.addButton(QStringLiteral("btnCancela"), QStyle::SP_DialogCancelButton);
    btnLiberarDivergencia = strip.addButton(QStringLiteral("btnLiberarDivergencia"), QStyle::SP_DialogApplyButton);
    btnLiberarDivergencia->setFixedWidth(130);
    SpeedButton11->setMinimumWidth(130);
    resize(1100, 640);
    b_excel = new TSpeedButton(PanelRodape, QStringLiteral("b_excel"));
    b_excel->setIcon(IconePadrao(this, QStyle::SP_DialogSaveButton));
    // The cast is unchecked, so PanelRodape has to keep a QHBoxLayout. Position 1 puts the export
    // button after the first item, and the version label follows it at 2.
    static_cast<QHBoxLayout *>(PanelRodape->layout())->insertWidget(1, b_excel);
    L_Versao = new QLabel(PanelRodape);
    L_Versao->setObjectName(QStringLiteral("L_Versao"));
    // an inspector copies the hash from here
    L_Versao->setTextInteractionFlags(Qt::TextSelectableByMouse);
    static_cast<QHBoxLayout *>(PanelRodape->layout())->insertWidget(2, L_Versao);

    // Added after the two inherited tabs and therefore index 2, the number used wherever the
    // cancelled tab is meant. Its caption stays empty until retranslateUi.
    TabCanceladas = new QWidget(PageControl1);
    TabCanceladas->setObjectName(QStringLiteral("TabCanceladas"));
    PageControl1->addTab(TabCanceladas, QString());

    Q_Empresa = consulta(this, QStringLiteral("Q_Empresa"), PesagemSQL::empresas());
    Q_Categoria = consulta(this, QStringLiteral("Q_Categoria"), PesagemSQL::categorias());
    Q_ParametrosVenda = consulta(this, QStringLiteral("Q_ParametrosVenda"), PesagemSQL::parametrosVenda());
    for (const char *f :
         {"PESO_MINIMO_BALANCAO", "PESO_MAXIMO_BALANCAO", "TARA_MINIMA_BALANCAO", "TARA_MAXIMA_BALANCAO"})
        Q_ParametrosVenda->setDisplayFormat(QString::fromLatin1(f), QStringLiteral("##,##0"));
    Q_Parametros = consulta(this, QStringLiteral("Q_Parametros"), PesagemSQL::parametrosPecuaria());
    // read again at every reload: parsed and planned once per connection
    Q_ParametrosVenda->Prepare();
    Q_Parametros->Prepare();
    Q_BalancaPec = consulta(this, QStringLiteral("Q_BalancaPec"), PesagemSQL::balancaPecuaria());
    Q_Funcionario = consulta(this, QStringLiteral("Q_Funcionario"), PesagemSQL::funcionario());
    Q_Romaneio = consulta(this, QStringLiteral("Q_Romaneio"), PesagemSQL::romaneiosPesagem());
    Q_PesoRomaneio = consulta(this, QStringLiteral("Q_PesoRomaneio"), PesagemSQL::pesoCarregado());
    Q_PesoTipoFrota = consulta(this, QStringLiteral("Q_PesoTipoFrota"), PesagemSQL::pesoTipoFrota());
    for (const char *f : {"PESO_MAXIMO_FROTA_BALANCAO", "PESO_MINIMO_FROTA_BALANCAO"})
        Q_PesoTipoFrota->setDisplayFormat(QString::fromLatin1(f), QStringLiteral("##,##0"));

    MainTable->SQL() = PesagemSQL::listaPesagens();
    PesagemSQL::preencherAtualizacao(UPD_MainTable);
    // contexto() is called inside the handlers, not once here, so each new or saved record is
    // judged by the company, category and parameters in force at that moment.
    MainTable->OnNewRecord = [this](TQuery &q) { RegrasPesagem::NovaPesagem(q, contexto()); };
    MainTable->BeforePost = [this](TQuery &q) { RegrasPesagem::AntesGravar(q, contexto()); };
    MainTable->BeforeDelete = [](TQuery &q) { RegrasPesagem::AntesExcluir(q); };
    MainTable->AfterScroll = [this](TQuery &) { MainTableAfterScroll(); };
    // Keeps pesagem_local_Embarque, and with it the choice of detail screen, in step with the
    // category.
    Q_Categoria->AfterScroll = [this](TQuery &) { Q_CategoriaAfterScroll(); };

    DBLookupComboBox1->setListSource(Q_Empresa, QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("RAZAO_SOCIAL"));
    DBLookupComboBox2->setListSource(Q_Categoria, QStringLiteral("ID_CATEGORIA_PESAGEM"), QStringLiteral("DESCRICAO"));

    // cxGridBandTV stands for the grid of the visible tab. It starts on the pending grid because
    // tab 0 is shown first, and PageControl1Change moves it.
    cxGridPendentes = criaGrade(TabPendentes, QStringLiteral("cxGridPendentes"), gradePendentes);
    cxGridFechadas = criaGrade(TabFechadas, QStringLiteral("cxGridFechadas"), gradeFechadas);
    cxGrid1 = criaGrade(TabCanceladas, QStringLiteral("cxGrid1"), gradeCanceladas);
    cxGridBandTV = cxGridPendentes;

    connectGuarded(btnCancela, &QToolButton::clicked, this, [this] { btnCancelaClick(); });
    connectGuarded(btnLiberarDivergencia, &QToolButton::clicked, this, [this] { btnLiberarDivergenciaClick(); });
    connectGuarded(b_excel, &QToolButton::clicked, this, [this] { b_excelClick(); });
    // the ticket: the button prints it, its menu also writes the text ticket as a file
    Q_Ticket = consulta(this, QStringLiteral("Q_Ticket"), PesagemSQL::ticket());
    SalvaTicketTexto1 = new QAction(this);
    SalvaTicketTexto1->setObjectName(QStringLiteral("SalvaTicketTexto1"));
    auto *menuTicket = new QMenu(SpeedButton11);
    menuTicket->addAction(SalvaTicketTexto1);
    SpeedButton11->setMenu(menuTicket);
    SpeedButton11->setPopupMode(QToolButton::MenuButtonPopup);
    connectGuarded(SpeedButton11, &QToolButton::clicked, this, [this] { SpeedButton11Click(); });
    connectGuarded(SalvaTicketTexto1, &QAction::triggered, this, [this] { SalvaTicketTextoClick(); });
    connectGuarded(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });
    connectGuarded(DBLookupComboBox1, &TDBLookupComboBox::closeUp, this, [this] { EmpresaAlterada(); });
    // Each change of the text reloads the list. This calls recarrega directly, so the inherited
    // part of B_LocalizaClick does not run for every keystroke.
    connectGuarded(edtPlaca, &QLineEdit::textChanged, this, [this] { recarrega(); });

    // Qualified because virtual dispatch does not reach derived classes from a constructor; it
    // makes plain which version runs.
    TF_Balanca::retranslateUi();
}

TF_Balanca::~TF_Balanca()
{
    // Handlers that captured this must not fire once the form is partly destroyed. The queries
    // outlive this body, and an event raised while they are torn down would otherwise call into
    // members that are gone.
    MainTable->OnNewRecord = nullptr;
    MainTable->BeforePost = nullptr;
    MainTable->BeforeDelete = nullptr;
    MainTable->AfterScroll = nullptr;
    Q_Categoria->AfterScroll = nullptr;
}

// May run again at a change of language. Texts are replaced, while column widths only grow,
// because the present width always takes part in the comparison.
void TF_Balanca::retranslateUi()
{
    TCF_Balanca::retranslateUi();
    PageControl1->setTabText(2, tr("Canceladas"));
    btnCancela->setText(tr("Cancela"));
    btnLiberarDivergencia->setText(tr("Liberar Divergência"));
    SalvaTicketTexto1->setText(tr("Salvar ticket como texto..."));
    b_excel->setToolTip(tr("Exportar"));
    L_Versao->setText(tr("Versão %1 · sha256 %2").arg(VersaoModulo(), Sha256Modulo()));
    // Reserves room for the whole text plus 8 pixels, so the footer layout cannot squeeze the hash
    // and cut it off.
    L_Versao->setMinimumWidth(L_Versao->fontMetrics().horizontalAdvance(L_Versao->text()) + 8);
    for (TGridBandedTableView *g : {cxGridPendentes, cxGridFechadas, cxGrid1}) {
        // The grid does not carry its kind, so it is found by comparing pointers. The cancelled
        // grid alone has a band 3, and asking another grid for it has to be avoided.
        const int tipo = g == cxGridPendentes ? gradePendentes : g == cxGridFechadas ? gradeFechadas : gradeCanceladas;
        g->Band(1)->setCaption(tr("Criação"));
        g->Band(2)->setCaption(tipo == gradePendentes      ? tr("Ultima Alteração")
                                   : tipo == gradeFechadas ? tr("Última Alteração")
                                                           : tr("Alteração"));
        if (tipo == gradeCanceladas)
            g->Band(3)->setCaption(tr("Cancelamento"));
        // One table serves all three grids. The first value is the column's id without the grid's
        // name: "Placa" is looked up as "cxGridPendentesPlaca" on the pending tab. Ids a grid does
        // not have, such as "DataCancelamento" outside the cancelled tab, are passed over by the
        // null check below.
        const QList<QPair<const char *, QString>> captions = {
            {"Numero", tr("Nº Pesagem")},
            {"Placa", tr("Placa")},
            {"PesoBruto", tr("Peso Bruto (Kg)")},
            {"HorarioPeso", tr("Horário Peso")},
            {"Tara", tr("Tara (Kg)")},
            {"HorarioTara", tr("Horário")},
            {"Liquido", tr("Líquido (Kg)")},
            {"SaidaPendente", tr("Saída Pendente")},
            {"StatusVeiculo", tr("Status Veículo")},
            {"PesoCarregado", tr("Peso Carregado")},
            {"DiferencaCarga", tr("Diferença Carga")},
            {"DataCriacao", tr("Data")},
            {"UsuarioCriacao", tr("Usuário")},
            {"DataAlteracao", tr("Data")},
            {"UsuarioAlteracao", tr("Usuário")},
            {"DataCancelamento", tr("Data")},
            {"UsuarioCancelamento", tr("Usuário")},
        };
        // each column at least as wide as its caption in this language
        const QFontMetrics fm(g->horizontalHeader()->font());
        // Header margin on both sides plus 4 spare pixels: a style margin of 4 gives 2 * 4 + 4 =
        // 12.
        const int margem = 2 * g->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, g->horizontalHeader()) + 4;
        for (const auto &c : captions)
            if (TGridColumn *col = g->ColumnByName(g->objectName() + QLatin1String(c.first))) {
                col->setCaption(c.second);
                // A column without a width yet counts as 100. With a margin of 12, a caption 70
                // pixels wide leaves it at 100, since 82 is less, and one 120 pixels wide makes it
                // 132.
                col->setWidth(std::max(col->Width() > 0 ? col->Width() : 100, fm.horizontalAdvance(c.second) + margem));
            }
        // the vehicle status whole in this language
        if (TGridColumn *status = g->ColumnByName(g->objectName() + QLatin1String("StatusVeiculo"))) {
            // Measures the translated forms of the four status texts, because the cells show them
            // through textoValorLista. The strings must match what the server sends, or the wrong
            // text is measured.
            int largura = status->Width();
            for (const char *v :
                 {"Aguardando Pesagem", "Liberado para Carregamento", "Em Carregamento", "Carregamento Concluído"})
                largura = std::max(largura,
                                   g->fontMetrics().horizontalAdvance(PesagemSQL::textoValorLista(QString::fromUtf8(v)))
                                       + 16);
            status->setWidth(largura);
        }
    }
}

namespace {

// Enter (without modifiers) on a widget runs an action instead.
class TTeclaEnter : public QObject
{
public:
    // The parent owns the filter, so one created with the grid as parent goes away together with
    // it.
    TTeclaEnter(QObject *parent, std::function<void()> acao)
        : QObject(parent)
        , m_acao(std::move(acao))
    {
    }
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        const auto *k = static_cast<QKeyEvent *>(e);
        // Enter on the numeric pad arrives with KeypadModifier set, so that flag is masked out
        // before testing for modifiers. Shift, Ctrl or Alt with Enter falls through to the widget.
        if ((k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter)
            || (k->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        m_acao();
        // Reports the key as handled, so the widget does not react to the same Enter as well.
        return true;
    }

private:
    std::function<void()> m_acao;
};

} // namespace

// Builds the grid of one tab. Column names are the grid's name plus a fixed id, as in
// "cxGridFechadas" + "PesoCarregado"; retranslateUi and recarrega look columns up by exactly that
// string. recarrega uses the result without a null check, so an id renamed here has to be renamed
// there too.
TGridBandedTableView *TF_Balanca::criaGrade(QWidget *tab, const QString &name, int tipo)
{
    auto *layout = new QVBoxLayout(tab);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *g = new TGridBandedTableView(tab, name);
    layout->addWidget(g);
    g->setDataSource(MainTable);
    g->setEditing(false);
    // The order of creation gives the band numbers: 0 main, 1 creation, 2 change, 3 cancellation.
    // The columns below and the captions in retranslateUi refer to bands by these numbers.
    g->CreateBand(name + QStringLiteral("BandPrincipal"));
    g->CreateBand(name + QStringLiteral("BandCriacao"));
    g->CreateBand(name + QStringLiteral("BandAlteracao"));
    if (tipo == gradeCanceladas)
        g->CreateBand(name + QStringLiteral("BandCancelamento"));
    // Creates a read-only column and returns it, so that a width or visibility can be chained to
    // the call.
    auto coluna = [&](const char *id, const QString &field, int band, TGridStyle style = {}) {
        TGridColumn *c = g->CreateColumn(name + QString::fromLatin1(id));
        c->setFieldName(field);
        c->setBandIndex(band);
        c->setEditing(false);
        c->setStyle(style);
        return c;
    };
    const TGridStyle bruto {corBruto, QColor(), false};
    const TGridStyle tara {corTara, QColor(), false};
    const TGridStyle liquido {QColor(), QColor(), true};
    // The cancelled tab has its own column order, starting with the weights. The other two share
    // one order and differ only in their last columns.
    if (tipo == gradeCanceladas) {
        coluna("PesoBruto", campos::PesoBruto, 0, bruto);
        coluna("HorarioPeso", campos::HorarioPeso, 0, bruto);
        coluna("Tara", campos::Tara, 0, tara);
        coluna("Numero", campos::Numero, 0);
        coluna("Placa", campos::Placa, 0);
        coluna("HorarioTara", campos::HorarioTara, 0, tara);
        coluna("StatusVeiculo", campos::StatusVeiculo, 0);
        coluna("Liquido", campos::Liquido, 0, liquido);
        coluna("SaidaPendente", campos::PendenteSaida, 0);
    } else {
        coluna("Numero", campos::Numero, 0);
        coluna("Placa", campos::Placa, 0);
        coluna("PesoBruto", campos::PesoBruto, 0, bruto);
        coluna("HorarioPeso", campos::HorarioPeso, 0, bruto);
        coluna("Tara", campos::Tara, 0, tara);
        coluna("HorarioTara", campos::HorarioTara, 0, tara);
        coluna("Liquido", campos::Liquido, 0, liquido);
        if (tipo == gradePendentes) {
            coluna("SaidaPendente", campos::PendenteSaida, 0);
            coluna("StatusVeiculo", campos::StatusVeiculo, 0);
        } else {
            coluna("PesoCarregado", campos::PesoCarregado, 0);
            coluna("DiferencaCarga", campos::DiferencaCarga, 0);
        }
    }
    coluna("DataCriacao", campos::DataCriacao, 1);
    coluna("UsuarioCriacao", campos::Usuario, 1);
    // date and time whole
    coluna("DataAlteracao", campos::DataAlteracao, 2)
        ->setWidth(g->fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000 00:00:00")) + 16);
    coluna("UsuarioAlteracao", campos::UsuarioAlteracao, 2);
    if (tipo == gradeCanceladas) {
        coluna("DataCancelamento", campos::DataCancelamento, 3)
            ->setWidth(g->fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000 00:00:00")) + 16);
        coluna("UsuarioCancelamento", campos::UsuarioCancelamento, 3);
    }
    // no net weight without the gross weight, no load difference without load lists
    for (const char *id : {"Liquido", "DiferencaCarga"})
        if (TGridColumn *c = g->ColumnByName(name + QString::fromLatin1(id)))
            c->OnGetText = [this, campo = c->FieldName()](int row, const QString &texto) {
                return RegrasPesagem::textoExibido(*MainTable, row, campo, texto);
            };
    // the values the server makes, in the user's language
    for (const char *id : {"StatusVeiculo", "SaidaPendente"})
        if (TGridColumn *c = g->ColumnByName(name + QString::fromLatin1(id)))
            c->OnGetText = [](int, const QString &texto) { return PesagemSQL::textoValorLista(texto); };
    // Hidden columns for the two flags behind the row colours. The colouring reads the fields from
    // MainTable itself, not through these columns.
    coluna("ConfereFaturamento", campos::ConfereFaturamento, 0)->setVisible(false);
    coluna("ExisteDivergencia", campos::ExisteDivergencia, 0)->setVisible(false);

    if (tipo != gradePendentes) {
        // divergent rows in red; on the cancelled tab, trucks still out in blue
        g->OnGetCellStyle = [this, tipo](QStyleOptionViewItem &opt, const QModelIndex &index, TGridColumn *) {
            // A selected row gets white text on the selection colour and returns at once, so red
            // or blue is never drawn on the dark highlight.
            if (opt.state & QStyle::State_Selected) {
                opt.palette.setColor(QPalette::Highlight, corSelecao);
                opt.palette.setColor(QPalette::HighlightedText, Qt::white);
                return;
            }
            // Reads any field of the row being painted, which need not be the current one. A field
            // missing from the query gives an empty text, so its condition does not hold.
            auto texto = [&](const QString &field) {
                const TField *f = MainTable->FindField(field);
                return f ? MainTable->cellDisplayText(index.row(), f->Index()) : QString();
            };
            // Rows not checked against invoicing keep the normal colour. Among the others
            // divergence is tested first: a cancelled row with a divergence and "Sim" for the
            // pending exit is red, not blue. "Sim" is compared with the dataset's text, not with
            // the translation the cell shows, so the test holds in every language.
            if (texto(campos::ConfereFaturamento) != QLatin1String("1"))
                return;
            if (texto(campos::ExisteDivergencia) == QLatin1String("1"))
                opt.palette.setColor(QPalette::Text, Qt::red);
            else if (tipo == gradeCanceladas && texto(campos::PendenteSaida) == QLatin1String("Sim"))
                opt.palette.setColor(QPalette::Text, Qt::blue);
        };
    }
    connectGuarded(g, &TGridTableView::cellDblClick, this, [this] { B_AlteraClick(); });
    // Enter on a row opens it, as a double click does
    g->installEventFilter(new TTeclaEnter(g, [this] {
        // An event filter is called by Qt directly and not through connectGuarded, hence the
        // explicit Guard. The button's state is tested so that Enter does nothing where the Change
        // button is hidden or disabled.
        if (B_Altera->isVisible() && B_Altera->isEnabled())
            Guard([this] { B_AlteraClick(); }, this);
    }));
    connectGuarded(
        g, &TGridTableView::columnHeaderClick, this, [this, g](TGridColumn *c) { CliqueTituloCxGrid(g, c); });
    return g;
}

// Goes by the text shown in the box. Q_Categoria can stand on a row while nothing is chosen, so
// its current record alone does not prove a choice.
bool TF_Balanca::categoriaEscolhida() const
{
    return !DBLookupComboBox2->currentText().isEmpty();
}

// Letter for the SITUACAO parameter: tab 0 gives P, tab 1 gives F, anything else C.
QString TF_Balanca::situacao() const
{
    const int tab = PageControl1->currentIndex();
    return tab == 0 ? QStringLiteral("P") : tab == 1 ? QStringLiteral("F") : QStringLiteral("C");
}

// Callers set pesagem_local_Embarque first, since it alone decides which of the two screens is
// returned.
TF_BalancaDetalhe *TF_Balanca::telaDetalhe()
{
    // each detail screen is made the first time it is needed and lives with the list (made again when a closed
    // list is shown again); the module-wide references follow the newest list
    if (pesagem_local_Embarque == 1) {
        // m_detalheLocal is null both before the first use and after the screen was deleted, so
        // this one test covers both cases.
        if (!m_detalheLocal)
            F_BalancaDetalheLocalEmbarque = m_detalheLocal = new TF_BalancaDetalheLocalEmbarque(*this, this);
        return m_detalheLocal.data();
    }
    if (!m_detalhe)
        F_BalancaDetalhe = m_detalhe = new TF_BalancaDetalhe(*this, this);
    return m_detalhe.data();
}

QStringList TF_Balanca::sqlPesoCarregado() const
{
    return Q_PesoRomaneio->SQL();
}

// Until that reload the grids still hold the former tab's rows, and cxGridBandTV still points to
// the former tab's grid.
void TF_Balanca::escolheAba(int aba)
{
    // the tab is reloaded when the detail screen returns
    const QSignalBlocker block(PageControl1);
    PageControl1->setCurrentIndex(aba);
}

// Takes the filter as the texts on screen, not as keys, for the printed report.
TSelecaoListagem TF_Balanca::selecaoListagem() const
{
    TSelecaoListagem s;
    s.empresa = DBLookupComboBox1->currentText();
    s.dataInicial = AdrockDateTimeEdit1->text();
    s.dataFinal = AdrockDateTimeEdit2->text();
    s.categoria = DBLookupComboBox2->currentText();
    s.aba = PageControl1->currentIndex();
    return s;
}

// Collects what the weighing rules need from the form. Where a query is closed or empty, the
// fields it would fill keep the defaults of TContextoPesagem.
TContextoPesagem TF_Balanca::contexto()
{
    TContextoPesagem c;
    if (Q_Categoria->Active() && !Q_Categoria->IsEmpty()) {
        c.idCategoria = Q_Categoria->FieldByName(QStringLiteral("ID_CATEGORIA_PESAGEM")).AsFloat();
        c.confereFaturamentoCategoria = Q_Categoria->FieldByName(QStringLiteral("CONFERE_FATURAMENTO")).AsFloat();
        c.informaClassificacaoGraos =
            int(Q_Categoria->FieldByName(QStringLiteral("INFORMA_CLASSIFICACAO_GRAOS")).AsInteger());
    }
    c.codigoEmpresa = DBLookupComboBox1->KeyValue().toDouble();
    if (Q_Parametros->Active() && !Q_Parametros->IsEmpty())
        c.obrigatorioEntradaVeiculo =
            int(Q_Parametros->FieldByName(QStringLiteral("OBRIGATORIO_ENTRADA_VEICULO")).AsInteger());
    if (Q_ParametrosVenda->Active() && !Q_ParametrosVenda->IsEmpty()) {
        c.idAutoTextoTaraLogistica =
            Q_ParametrosVenda->FieldByName(QStringLiteral("ID_AUTO_TEXTO_TARA_LOGISTICA")).Value();
        c.assuntoTaraLogistica = Q_ParametrosVenda->FieldByName(QStringLiteral("ASSUNTO")).AsString();
        c.mensagemTaraLogistica = Q_ParametrosVenda->FieldByName(QStringLiteral("MENSAGEM")).AsString();
        c.emailDestTaraLogistica =
            Q_ParametrosVenda->FieldByName(QStringLiteral("EMAIL_DEST_TARA_LOGISTICA")).AsString();
    }
    c.nDiferencaPeso = nDiferencaPeso;
    // The detail screen adds its own part. This can create the screen if it does not exist yet, so
    // even a call that only wants the values may have that effect.
    telaDetalhe()->preencheContexto(c);
    return c;
}

// Loads the devices set up for this workstation and company, among them the ticket printer that
// SpeedButton11Click uses. Only when the terminal has no setup is the scale taken from
// Q_BalancaPec, and then only the Balanca value is replaced, in upper case.
void TF_Balanca::carregaPerifericos(int codigoEmpresa)
{
    parametroPeriferico = carregarParametrizacaoPeriferico(codigoEmpresa, NomeTerminal());
    if (!parametroPeriferico.Parametrizado) {
        Q_BalancaPec->Close();
        Q_BalancaPec->ParamByName(QStringLiteral("codigo_empresa"))
            .setAsFloat(DBLookupComboBox1->KeyValue().toDouble());
        Q_BalancaPec->Open();
        if (!Q_BalancaPec->IsEmpty())
            parametroPeriferico.Balanca = UpperAscii(Q_BalancaPec->FieldByName(QStringLiteral("balanca")).AsString());
    }
}

// Prepares the form at each showing. The lookup queries are opened before their boxes receive a
// key, and company, dates and tab are set before the search that reads them.
void TF_Balanca::FormShow(QObject *sender)
{
    TCF_Balanca::FormShow(sender);
    Q_Empresa->Close();
    Q_Empresa->Open();
    Q_Categoria->Close();
    Q_Categoria->Open();
    DBLookupComboBox1->setKeyValue(EmpresaAtual());
    DBLookupComboBox2->setKeyValue(0);
    // Takes the day from the server, so a wrong workstation clock does not shift the period. On 15
    // March the list starts with 8 March to 15 March.
    const QDate hoje = DataHoraServidor().date();
    AdrockDateTimeEdit1->setDate(hoje.addDays(-7));
    AdrockDateTimeEdit2->setDate(hoje);
    {
        // Going back to the first tab would otherwise trigger PageControl1Change and load the list
        // once more, before the peripherals are read.
        const QSignalBlocker block(PageControl1);
        PageControl1->setCurrentIndex(0);
    }
    carregaPerifericos(DBLookupComboBox1->KeyValue().toInt());
    B_LocalizaClick();
    CheckBox3->setVisible(ValorConfiguracao(QStringLiteral("CALCULO_FATURAMENTO")).toString()
                          == QLatin1String("METODO_C"));
    btnCancela->setEnabled(PageControl1->currentIndex() == 1);
}

void TF_Balanca::B_LocalizaClick()
{
    TCF_Balanca::B_LocalizaClick();
    recarrega();
}

// Every reload ends up here. The first block binds the filter and reopens the queries; the rest
// adapts columns and buttons to the category and to the rows found.
void TF_Balanca::recarrega()
{
    {
        // Lives only as long as this block, so the cursor is normal again before the buttons are
        // set, also when a query fails with an exception.
        TBusyCursor busy;
        MainTable->Close();
        MainTable->ParamByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(DBLookupComboBox1->KeyValue().toDouble());
        // Both limits are bound as midnight at the start of their day; the time of day plays no
        // part in them.
        MainTable->ParamByName(QStringLiteral("DATA_INICIAL")).setAsDateTime(AdrockDateTimeEdit1->date().startOfDay());
        MainTable->ParamByName(QStringLiteral("DATA_FINAL")).setAsDateTime(AdrockDateTimeEdit2->date().startOfDay());
        // With no category chosen 0 is sent, even if Q_Categoria stands on a row.
        const bool comCategoria = categoriaEscolhida() && Q_Categoria->Active() && !Q_Categoria->IsEmpty();
        MainTable->ParamByName(QStringLiteral("CATEGORIA_PESAGEM"))
            .setAsFloat(comCategoria ? Q_Categoria->FieldByName(QStringLiteral("ID_CATEGORIA_PESAGEM")).AsFloat() : 0);
        MainTable->ParamByName(QStringLiteral("SITUACAO")).setAsString(situacao());
        const QString placa = edtPlaca->text().trimmed();
        // Changes the statement itself, so it has to come before BUSCA_PLACA is bound. That
        // parameter is set only with a plate typed, the one case in which the condition is in the
        // statement. A plate of blanks counts as empty after trimming.
        PesagemSQL::filtrarPlaca(MainTable->SQL(), !placa.isEmpty());
        if (!placa.isEmpty())
            MainTable->ParamByName(QStringLiteral("BUSCA_PLACA")).setAsString(placa);
        MainTable->Open();
        // Read again with every reload, so limits changed meanwhile and a newly chosen company
        // both take effect.
        for (TQuery *q : {Q_ParametrosVenda, Q_Parametros}) {
            q->Close();
            q->ParamByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(DBLookupComboBox1->KeyValue().toDouble());
            q->Open();
        }
    }
    // True only if the category row holds exactly 1. A closed or empty query gives false, which
    // hides the columns that depend on it.
    auto flag = [this](const char *campo) {
        return Q_Categoria->Active() && !Q_Categoria->IsEmpty()
            && Q_Categoria->FieldByName(QString::fromLatin1(campo)).AsFloat() == 1;
    };
    const bool confere = flag("CONFERE_FATURAMENTO");
    btnLiberarDivergencia->setVisible(confere);
    cxGridPendentes->ColumnByName(QStringLiteral("cxGridPendentesSaidaPendente"))
        ->setVisible(flag("UTILIZA_CTRL_PESAGEM_PARCIAL"));
    cxGridPendentes->ColumnByName(QStringLiteral("cxGridPendentesStatusVeiculo"))->setVisible(confere);
    cxGridFechadas->ColumnByName(QStringLiteral("cxGridFechadasPesoCarregado"))->setVisible(confere);
    cxGridFechadas->ColumnByName(QStringLiteral("cxGridFechadasDiferencaCarga"))->setVisible(confere);
    const bool temLinhas = MainTable->Active() && !MainTable->IsEmpty();
    btnLiberarDivergencia->setEnabled(temLinhas && MainTable->FieldByName(campos::ExisteDivergencia).AsFloat() == 1);
    // Deleting is for pending weighings only, and only if NO_Delete() does not forbid it. The menu
    // entry copies the button's state so the two cannot differ.
    B_Exclui->setEnabled(PageControl1->currentIndex() == 0 && temLinhas && !NO_Delete());
    Exclui1->setEnabled(B_Exclui->isEnabled());
    btnCancela->setEnabled(PageControl1->currentIndex() == 1);
    b_excel->setEnabled(temLinhas);
}

void TF_Balanca::B_FiltroClick()
{
    // the filter rebuilds what follows the WHERE marker: the plate's condition goes back in
    TCF_Balanca::B_FiltroClick();
    if (!edtPlaca->text().trimmed().isEmpty())
        B_LocalizaClick();
}

void TF_Balanca::PageControl1Change()
{
    // the reload has set Delete and Cancel for the tab shown
    B_LocalizaClick();
    cxGridBandTV = PageControl1->currentIndex() == 0 ? cxGridPendentes
        : PageControl1->currentIndex() == 1          ? cxGridFechadas
                                                     : cxGrid1;
}

// The scale and the ticket printer depend on the company, so they are loaded again along with the
// list.
void TF_Balanca::EmpresaAlterada()
{
    B_LocalizaClick();
    carregaPerifericos(EmpresaAtual().toInt());
}

// A chosen category decides where the weighing takes place. Without one the current weighing's own
// flag does, and with no row either the former value stays.
void TF_Balanca::Q_CategoriaAfterScroll()
{
    if (categoriaEscolhida())
        pesagem_local_Embarque = int(Q_Categoria->FieldByName(QStringLiteral("PESAGEM_LOCAL_EMBARQUE")).AsInteger());
    else if (MainTable->Active() && !MainTable->IsEmpty())
        pesagem_local_Embarque = int(MainTable->FieldByName(campos::PesagemLocalEmbarque).AsInteger());
}

void TF_Balanca::MainTableAfterOpen()
{
    TCF_Balanca::MainTableAfterOpen();
    for (const auto &f : PesagemSQL::formatosExibicao())
        MainTable->setDisplayFormat(f.first, f.second);
}

// Release needs a row that is both checked against invoicing and divergent. It is called after a
// save as well as after a scroll, since saving can change the flags while the cursor stays put.
void TF_Balanca::aplicaEstadoBotoes()
{
    const bool temLinha = MainTable->Active() && !MainTable->IsEmpty();
    btnLiberarDivergencia->setEnabled(temLinha && MainTable->FieldByName(campos::ConfereFaturamento).AsFloat() == 1
                                      && MainTable->FieldByName(campos::ExisteDivergencia).AsFloat() == 1);
}

void TF_Balanca::MainTableAfterScroll()
{
    const bool temLinha = MainTable->Active() && !MainTable->IsEmpty();
    // No ticket for a row whose net weight is 0 or less.
    SpeedButton11->setEnabled(temLinha && MainTable->FieldByName(campos::Liquido).AsFloat() > 0);
    aplicaEstadoBotoes();
    atualizaDetalheLocal();
}

// qobject_cast gives null for a null pointer, so this does nothing if the screen was never made or
// has been deleted.
void TF_Balanca::atualizaDetalheLocal()
{
    // the loading-place screen follows the row while it shows
    if (auto *local = qobject_cast<TF_BalancaDetalheLocalEmbarque *>(m_detalheLocal.data());
        local && local->isVisible())
        local->AfterScrollMainTable();
}

// The detail screen is refreshed last, after the rules in DepoisGravar have run, so it does not
// show a state from before them.
void TF_Balanca::MainTableAfterPost()
{
    TCF_Balanca::MainTableAfterPost();
    aplicaEstadoBotoes();
    RegrasPesagem::DepoisGravar(*MainTable, contexto());
    atualizaDetalheLocal();
}

// Gatekeeper for new, change and delete. Any row returned means permission; none means a message
// and Abort(), so the callers' next lines do not run. Without a category row it asks for category
// 0.
void TF_Balanca::verificaPermissaoCategoria()
{
    TQuery q;
    q.SQL() = PesagemSQL::permissaoCategoria();
    q.ParamByName(QStringLiteral("ID_CATEGORIA_PESAGEM"))
        .setAsFloat(Q_Categoria->Active() && !Q_Categoria->IsEmpty()
                        ? Q_Categoria->FieldByName(QStringLiteral("ID_CATEGORIA_PESAGEM")).AsFloat()
                        : 0);
    q.Open();
    if (q.IsEmpty()) {
        MensagemInformacao(
            tr("Usuário %1 sem permissão na categoria selecionada para realizar a operação!").arg(UsuarioBanco()));
        Abort();
    }
}

// Needs a chosen category, because a new weighing takes its category from the context built out of
// Q_Categoria.
void TF_Balanca::B_NovoClick()
{
    if (!categoriaEscolhida()) {
        MensagemErro(tr("É necessário selecionar a Categoria !"));
        Abort();
    }
    verificaPermissaoCategoria();
    // Has to be set before telaDetalhe(), which chooses the screen by it.
    pesagem_local_Embarque = int(Q_Categoria->FieldByName(QStringLiteral("PESAGEM_LOCAL_EMBARQUE")).AsInteger());
    telaDetalhe()->NovoRegistro(MainTable);
    // the weighing saved, if any, is the list's current row now
    recarregaEm(numeroAtual());
}

// An empty list is left silently, so a double click or Enter there has no effect.
void TF_Balanca::B_AlteraClick()
{
    if (!MainTable->Active() || MainTable->IsEmpty())
        return;
    verificaPermissaoCategoria();
    pesagem_local_Embarque = int(Q_Categoria->FieldByName(QStringLiteral("PESAGEM_LOCAL_EMBARQUE")).AsInteger());
    // Kept before the detail screen opens, since the cursor can move while it is in use. The
    // reload then looks for this number, not for whatever row is current afterwards.
    const QVariant numero = numeroAtual();
    telaDetalhe()->AlteraRegistro(MainTable);
    recarregaEm(numero);
}

// An invalid QVariant stands for no row or no number yet; recarregaEm then leaves the cursor where
// the reload put it.
QVariant TF_Balanca::numeroAtual() const
{
    if (!MainTable->Active() || MainTable->IsEmpty())
        return QVariant();
    const TField &f = MainTable->FieldByName(campos::Numero);
    return f.IsNull() ? QVariant() : f.Value();
}

// If the weighing moved to another tab or no longer meets the filter, Locate does not find it in
// the reloaded list.
void TF_Balanca::recarregaEm(const QVariant &numero)
{
    // the tab reloads; the cursor goes back to the weighing that was open, so its ticket is the one printed
    PageControl1Change();
    if (numero.isValid() && MainTable->Active())
        MainTable->Locate(campos::Numero, numero);
}

void TF_Balanca::B_ExcluiClick()
{
    if (!MainTable->Active() || MainTable->IsEmpty())
        return;
    verificaPermissaoCategoria();
    pesagem_local_Embarque = int(Q_Categoria->FieldByName(QStringLiteral("PESAGEM_LOCAL_EMBARQUE")).AsInteger());
    // The detail screen carries out the deletion, so the screen that fits pesagem_local_Embarque
    // is needed here too, as for a change.
    telaDetalhe()->ExcluiRegistro(MainTable, true);
}

// Stops without a reload when Cancelar reports false. Otherwise it moves to the cancelled tab,
// where the weighing now belongs.
void TF_Balanca::btnCancelaClick()
{
    if (!MainTable->Active() || MainTable->IsEmpty())
        return;
    if (!RegrasPesagem::Cancelar(*MainTable))
        return;
    {
        // With signals on, the tab change would reload the list and the call below would do it a
        // second time.
        const QSignalBlocker block(PageControl1);
        PageControl1->setCurrentIndex(2);
    }
    PageControl1Change();
}

void TF_Balanca::btnLiberarDivergenciaClick()
{
    // the list is reloaded whatever happened, on the weighing released
    const QVariant numero = numeroAtual();
    // Holds the number by value, because the row it came from is gone once the list is closed.
    // Inside this method the name hides the member function recarrega.
    auto recarrega = [this, numero] {
        B_LocalizaClick();
        if (numero.isValid() && MainTable->Active())
            MainTable->Locate(campos::Numero, numero);
    };
    try {
        if (btnLiberarDivergencia->isEnabled())
            liberaDivergencia();
    } catch (...) {
        // Guard handles a failure of the reload here, so it cannot take the place of the original
        // exception, which is then passed on.
        Guard(recarrega, this);
        throw;
    }
    recarrega();
}

// Order of a release: supervisor's login, his permission, authorisation on his connection, then
// the written justification. A step that fails ends the method, so the justification window opens
// only after all the others succeeded.
void TF_Balanca::liberaDivergencia()
{
    // Declared before the query that uses login->Database_Login, and so destroyed after it. The
    // connection has to stay alive until that query is gone.
    std::unique_ptr<TF_LoginOrdemCompra> login(new TF_LoginOrdemCompra(this));
    login->ShowModal();
    if (!login->conectou)
        return;
    const QString usuario = login->Edit1->text();
    // The permission looked up is that of the user who just logged in, not of the one working with
    // the list. An unknown name and a flag other than 1 are refused alike.
    Q_Funcionario->Close();
    Q_Funcionario->ParamByName(QStringLiteral("USERNAME")).setAsString(usuario);
    Q_Funcionario->Open();
    if (Q_Funcionario->IsEmpty()
        || Q_Funcionario->FieldByName(QStringLiteral("LIBERA_CARREGAMENTO_DIVERGENTE")).AsFloat() != 1) {
        MensagemAdvertencia(tr("Usuário sem permissão para Liberar Divergência de Peso!"));
        Abort();
    }
    const double idPesagem = MainTable->FieldByName(campos::Numero).AsFloat();
    // the supervisor's own connection allows this one to release the weighing; the server signs it with him
    TQuery sessao(QStringLiteral("Data_Base"));
    // Asks Data_Base for its session, because that is the connection to be allowed. On the
    // supervisor's connection the answer would be his own session.
    sessao.SQL() = PesagemSQL::sessaoConexao();
    sessao.Open();
    TQuery autoriza;
    autoriza.setDatabase(login->Database_Login);
    autoriza.SQL() = PesagemSQL::autorizarLiberacao();
    autoriza.ParamByName(QStringLiteral("SESSAO")).setAsString(sessao.FieldByName(QStringLiteral("SESSAO")).AsString());
    autoriza.ParamByName(QStringLiteral("ID_PESAGEM")).setAsFloat(idPesagem);
    autoriza.Open();
    // Opened for this weighing before dadosLiberacao, which only reads them and relies on their
    // being current.
    for (TQuery *q : {Q_Romaneio, Q_PesoRomaneio, Q_PesoTipoFrota}) {
        q->Close();
        q->ParamByName(QStringLiteral("ID_PESAGEM")).setAsFloat(idPesagem);
        q->Open();
    }
    std::unique_ptr<TF_PesagemJustificativaDivergenciaCarregamento> justificativa(
        new TF_PesagemJustificativaDivergenciaCarregamento(this));
    justificativa->dadosJustificativa = dadosLiberacao(usuario);
    justificativa->ShowModal();
}

// Gathers what the justification window shows and stores. Expects MainTable on the weighing and
// the three load queries already opened for it.
TDadosJustificativa TF_Balanca::dadosLiberacao(const QString &usuario) const
{
    auto campo = [](const TQuery *q, const QString &nome) -> const TField & { return q->FieldByName(nome); };
    TDadosJustificativa d;
    d.codigoEmpresa = campo(MainTable, campos::CodigoEmpresa).AsFloat();
    d.tipo = QLatin1Char('P');
    // Plate and state in one text, such as "AAA0A00 / SP".
    d.placa = campo(MainTable, campos::Placa).AsString() + QStringLiteral(" / ")
        + campo(MainTable, campos::UfPlaca).AsString();
    d.romaneio = campo(Q_Romaneio, QStringLiteral("ROMANEIO")).AsString();
    d.carimboRomaneio = campo(Q_Romaneio, QStringLiteral("CARIMBO")).AsString();
    d.idPesagem = campo(MainTable, campos::Numero).AsFloat();
    const double liquido = campo(MainTable, campos::Liquido).AsFloat();
    d.pesagem1 = liquido;
    d.pesagem2 = Q_PesoRomaneio->IsEmpty() ? 0 : campo(Q_PesoRomaneio, QStringLiteral("PESO_TOTAL_EXPEDIDO")).AsFloat();
    // A closed or empty parameter query counts as a single load list per weighing.
    const bool variosRomaneios = Q_ParametrosVenda->Active() && !Q_ParametrosVenda->IsEmpty()
        && campo(Q_ParametrosVenda, QStringLiteral("PERMITE_PESAGEM_MULT_ROMANEIO")).AsFloat() != 0;
    if (variosRomaneios) {
        // the loaded weight by the statement the detail screens read it with
        TQuery peso(QStringLiteral("Data_Base"));
        peso.SQL() = sqlPesoCarregado();
        peso.ParamByName(QStringLiteral("ID_PESAGEM")).setAsFloat(d.idPesagem);
        peso.Open();
        // Net weight minus loaded weight: 30000 on the scale against 29400 loaded gives 600, and a
        // negative result means the scale shows less than was loaded. With no loaded weight the
        // whole net weight is the difference.
        d.diferenca = liquido - (peso.IsEmpty() ? 0 : campo(&peso, QStringLiteral("PESO_TOTAL_EXPEDIDO")).AsFloat());
    } else {
        // With a single load list the difference comes ready from the Q_Romaneio row.
        d.diferenca = campo(Q_Romaneio, QStringLiteral("DIFERENCA_PESO")).AsFloat();
    }
    // Limits of the truck's fleet type come first, and the company's general ones serve only if
    // there are none. With neither, both limits keep the defaults of TDadosJustificativa.
    if (!Q_PesoTipoFrota->IsEmpty()) {
        d.limiteMaior = campo(Q_PesoTipoFrota, QStringLiteral("PESO_MAXIMO_FROTA_BALANCAO")).AsFloat();
        d.limiteMenor = campo(Q_PesoTipoFrota, QStringLiteral("PESO_MINIMO_FROTA_BALANCAO")).AsFloat();
    } else if (Q_ParametrosVenda->Active() && !Q_ParametrosVenda->IsEmpty()) {
        d.limiteMaior = campo(Q_ParametrosVenda, QStringLiteral("PESO_MAXIMO_BALANCAO")).AsFloat();
        d.limiteMenor = campo(Q_ParametrosVenda, QStringLiteral("PESO_MINIMO_BALANCAO")).AsFloat();
    }
    d.usuario = usuario;
    d.strMensagem = QLatin1Char('"') + tr("Diferença de peso maior que o limite permitido") + QLatin1Char('"');
    return d;
}

void TF_Balanca::b_excelClick()
{
    if (MainTable->Active() && !MainTable->IsEmpty() && MainTable->RecordCount() > 0)
        ExportarGrid(PageControl1->currentIndex() == 0 ? cxGridPendentes : cxGridFechadas);
}

// The inherited step may refuse to close, and then nothing here is touched. Otherwise FormShow
// opens the queries again at the next showing, and telaDetalhe makes new screens because the
// deleted ones leave null QPointers.
void TF_Balanca::FormClose(bool &canClose)
{
    TCF_Balanca::FormClose(canClose);
    if (!canClose)
        return;
    MainTable->Close();
    Q_Empresa->Close();
    Q_Categoria->Close();
    // another list's detail screens stay
    delete m_detalhe.data();
    delete m_detalheLocal.data();
}

void TF_Balanca::B_PrintClick()
{
    TCF_Balanca::B_PrintClick();
    // The report receives MainTable itself, so it covers the rows now loaded, and the selection
    // tells it which filter they came from.
    TF_BalancaRelatorio relatorio(MainTable, selecaoListagem());
    relatorio.Preview(this);
}

TValoresTicket TF_Balanca::valoresTicketTexto() const
{
    // the current weighing as stored now (another workstation may have weighed it since the list was read), its
    // code read with it, and the list's company
    AbreTicket(*Q_Ticket, MainTable->FieldByName(campos::Numero).AsFloat());
    // Values and verification code are both taken from the Q_Ticket row opened above, so the code
    // belongs to exactly the figures that are printed.
    TValoresTicket v = ValoresTicket(*Q_Ticket);
    DefineEmpresa(v, EmpresaTicket(*Q_Empresa, DBLookupComboBox1->KeyValue()));
    v.verificacao = VerificacaoTicket(*Q_Ticket);
    return v;
}

// The configured layout splits this into text and page tickets. In both, a configured printer
// queue is used directly; without one the text ticket asks through a print dialog and the page
// ticket opens a preview.
void TF_Balanca::SpeedButton11Click()
{
    if (!MainTable->Active() || MainTable->IsEmpty())
        return;
    const TLayoutTicket layout = LayoutTicketConfigurado();
    const double id = MainTable->FieldByName(campos::Numero).AsFloat();
    // the workstation's ticket printer takes it without a dialog or preview
    const QString fila = parametroPeriferico.ImpressoraTicket;
    const QString titulo = tr("Ticket da pesagem %1").arg(MainTable->FieldByName(campos::Numero).AsString());
    // a printing counts once the ticket was sent, printed or written: a cancelled dialog or a refused job does not
    if (layout == TLayoutTicket::Texto) {
        TValoresTicket v = valoresTicketTexto();
        const TPaginaTexto pagina = MontaTicketTexto(v, MetodoCConfigurado(), CheckBox3->isChecked());
        if (!fila.isEmpty()) {
            // The registration has to stay behind the sending: if the queue raises an error, the
            // next line is not reached and the printing is not counted.
            ImprimeBrutoNaFila(pagina.TextoImpressora(), fila, titulo);
            RegistraImpressaoTicket(id, layout, false, v.verificacao);
            return;
        }
        TTicketTexto ticket(pagina);
        if (ImprimeComDialogo(ticket, this))
            RegistraImpressaoTicket(id, layout, false, v.verificacao);
        return;
    }
    AbreTicket(*Q_Ticket, id);
    TTicketPagina ticket(layout, *Q_Ticket);
    ticket.setEmpresa(EmpresaTicket(*Q_Empresa, DBLookupComboBox1->KeyValue()));
    ticket.Verificacao = VerificacaoTicket(*Q_Ticket);
    // A flag, not a test for an empty logo, so that a company without one does not cause a new
    // load at every ticket. It is set before loading, so a load that fails with an exception is
    // not repeated either.
    if (!m_logoTicketCarregado) {
        m_logoTicketCarregado = true;
        m_logoTicket = CarregaLogotipo();
    }
    ticket.Logotipo = m_logoTicket;
    if (!fila.isEmpty()) {
        ImprimeNaFila(ticket, fila, titulo);
        RegistraImpressaoTicket(id, layout, false, ticket.Verificacao);
        return;
    }
    // from the preview each print or PDF counts, the next one a copy
    ticket.AoEmitir = [&ticket, id, layout] { RegistraImpressaoTicket(id, layout, false, ticket.Verificacao); };
    TF_Preview preview(this);
    // The callback set above refers to the local ticket, which is declared before the preview and
    // therefore outlives it.
    preview.Execute(ticket);
}

// Writes the text layout whatever layout is configured for printing, and does not involve the
// printer queue.
void TF_Balanca::SalvaTicketTextoClick()
{
    if (!MainTable->Active() || MainTable->IsEmpty())
        return;
    // The name is asked for before the ticket is read, so the values are not aged by an open
    // dialog. An empty name means the user gave up, and nothing is written or counted.
    const QString arquivo =
        Mensagens().SaveFileName(tr("Salvar ticket como texto"), tr("Arquivo texto (*.txt)"), QStringLiteral("txt"));
    if (arquivo.isEmpty())
        return;
    TValoresTicket v = valoresTicketTexto();
    // Written first and counted after, so a file that cannot be written and raises an error leaves
    // no registered printing.
    GravaTicketTexto(MontaTicketTexto(v, MetodoCConfigurado(), CheckBox3->isChecked()), arquivo);
    RegistraImpressaoTicket(
        MainTable->FieldByName(campos::Numero).AsFloat(), TLayoutTicket::Texto, false, v.verificacao);
}
