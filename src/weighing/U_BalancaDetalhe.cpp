/*
 * Runs the screen for one weighing, from opening its record to capturing, checking, reversing and
 * saving the gross weight and the tare. FormShow loads the category's flags and the user's rights
 * into members, and the later steps decide from those members what to enable, so its order
 * matters. A capture goes through leitura into the record, then the net weight is recalculated,
 * the load or tare comparison runs and the buttons change their look. Typed weights take the same
 * recalculation when their box is left. Partial loads are kept as items of the weighing; the item
 * screen borrows the scale while it is open. Settings and shared queries come from the list
 * through m_lista.
 */
#include "U_BalancaDetalhe.h"

#include "DbError.h"
#include "U_BalancaDetalheItem.h"
#include "U_BalancaDetalheItemJustificativa.h"
#include "U_CamposPesagem.h"
#include "U_ConexaoBalanca.h"
#include "U_ConfiguracaoPortaSerial.h"
#include "U_Guard.h"
#include "U_LoginOrdemCompra.h"
#include "U_Mensagem.h"
#include "U_PesagemSQL.h"
#include "U_RegrasPesagem.h"
#include "U_Rotinas.h"
#include "U_RotinasTela.h"
#include "U_VeiculoPesagem.h"

#include <QFile>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <cmath>

namespace {

// Rounds for display alone: the limits are tested on the unrounded difference. With a limit of 50,
// a difference of 50.04 shows as 50.0 and still counts as outside.
const QString kMascaraCarga = QStringLiteral("###,###,##0.0");

// Heading colour while the load difference is within its limits; coresDiferencaCarga swaps it for
// red.
const QColor corTituloAtivo(0, 84, 227);

// Delphi's general number format with the workstation's decimal separator.
QString numeroGeral(double v)
{
    // Fifteen significant digits without trailing zeros or group separators, so 14250.50 becomes
    // 14250.5 with the decimal sign of the system locale.
    QLocale local = QLocale::system();
    local.setNumberOptions(QLocale::OmitGroupSeparator);
    return local.toString(v, 'g', 15);
}

// The pictures of the capture buttons: read the gross weight, read the tare, reverse.
QIcon figura(int qual)
{
    // The same 39 pixels as the icon size set in the constructor, so the drawing is shown
    // unscaled.
    QPixmap p(39, 39);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    const QColor cor = qual == 2 ? QColor(192, 0, 0) : QColor(0, 96, 0);
    g.setPen(QPen(cor, 3));
    if (qual == 2) {
        // QPainter counts angles in sixteenths of a degree: the arc starts at 30 degrees and spans
        // 300, and the gap of 60 leaves room for the arrow head drawn next.
        g.drawArc(QRect(7, 7, 25, 25), 30 * 16, 300 * 16);
        g.drawLine(28, 5, 32, 12);
        g.drawLine(32, 12, 25, 14);
    } else {
        g.drawRect(4, 26, 31, 8);
        g.drawLine(19, 4, 19, 22);
        g.drawLine(12, 15, 19, 22);
        g.drawLine(26, 15, 19, 22);
        QFont f = g.font();
        f.setBold(true);
        f.setPixelSize(10);
        g.setFont(f);
        // Both reading pictures share the arrow and the platform; the letter alone tells them
        // apart.
        g.drawText(QRect(26, 0, 13, 13), Qt::AlignCenter, qual == 0 ? QStringLiteral("B") : QStringLiteral("T"));
    }
    return QIcon(p);
}

} // namespace

// The list is held by reference, so it has to outlive this screen. leitura is created first
// because the members below it borrow its objects, and the pictures are made before the buttons
// ask for them.
TF_BalancaDetalhe::TF_BalancaDetalhe(TContextoLista &lista, QWidget *parent)
    : TCF_BalancaDetalhe(parent)
    , m_lista(lista)
{
    setObjectName(QStringLiteral("F_BalancaDetalhe"));
    // The settings are passed as a function, not as a copy, so each call reads what the list holds
    // at that moment.
    leitura = new TLeituraBalanca(
        lblPesoBruto, [this]() -> const TParametrizacaoPeriferico & { return parametros(); }, this);
    leitura->setObjectName(QStringLiteral("leitura"));
    connect(leitura, &TLeituraBalanca::pesoExibido, this, &TF_BalancaDetalhe::pesoExibido);
    // These three still belong to leitura. objBalanca is a bare pointer taken out of leitura's
    // smart pointer, so it is good only while leitura keeps that same object.
    ComPort = leitura->ComPort;
    ssClientBalanca = leitura->ssClientBalanca;
    objBalanca = leitura->objBalanca.get();

    Q_VERIFICA_PERMISAO_USUARIO = new TQuery(QStringLiteral("Data_Base"), this);
    Q_VERIFICA_PERMISAO_USUARIO->setObjectName(QStringLiteral("Q_VERIFICA_PERMISAO_USUARIO"));
    Q_VERIFICA_PERMISAO_USUARIO->SQL() = PesagemSQL::permissaoUsuarioCategoria();
    Q_PesoRomaneio = new TQuery(QStringLiteral("Data_Base"), this);
    Q_PesoRomaneio->setObjectName(QStringLiteral("Q_PesoRomaneio"));
    Q_ValidaItem = new TQuery(QStringLiteral("Data_Base"), this);
    Q_ValidaItem->setObjectName(QStringLiteral("Q_ValidaItem"));
    Q_ValidaItem->SQL() = PesagemSQL::itensPesagem();
    PesagemSQL::preencherAtualizacaoItens(UPD_PesagemItem);
    // With cached updates a Post stays in the data set at first; the AfterPost hook set below
    // passes the item on to RegrasPesagem::AplicarItem.
    Q_PesagemItem->setCachedUpdates(true);
    Q_PesagemItem->setUpdateObject(&UPD_PesagemItem);

    // The position in the list is the picture's number: 0 gross, 1 tare, 2 reversal.
    // aparenciaBotao picks by that number and must find the list filled.
    for (int i = 0; i < 3; ++i)
        imgList << figura(i);
    for (TSpeedButton *b : {SpeedButton1, SpeedButton2}) {
        b->setFixedSize(150, 48);
        b->setIconSize(QSize(39, 39));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
    aparenciaBotao(true, false);
    aparenciaBotao(false, false);

    connectGuarded(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connectGuarded(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    connectGuarded(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
    // The plate mask follows the state as soon as it changes; the event filter repeats this when
    // the focus leaves the combo.
    connectGuarded(cmbUF, &TDBLookupComboBox::changed, this, [this] { cmbUFExit(); });
    DBEdit2->OnExit = [this](QObject *) { DBEdit2Exit(); };
    DBEdit3->OnExit = [this](QObject *) { DBEdit3Exit(); };
    // The filter supplies what OnExit does not: entering the tare box, leaving the state combo and
    // the F3 key in the gate entry box.
    DBEdit3->installEventFilter(this);
    cmbUF->installEventFilter(this);
    DBEdit1->OnExit = [this](QObject *) { DBEdit1Exit(); };
    edtControleVeiculo->OnExit = [this](QObject *) { edtControleVeiculoExit(); };
    edtControleVeiculo->installEventFilter(this);
    connectGuarded(Spd_Bruto, &QToolButton::clicked, this, [this] { Spd_BrutoClick(); });
    connectGuarded(Spd_Tara, &QToolButton::clicked, this, [this] { Spd_TaraClick(); });
    connectGuarded(btnControleVeiculo, &QToolButton::clicked, this, [this] { btnControleVeiculoClick(); });
    connectGuarded(btnInserirPesagens, &QToolButton::clicked, this, [this] { btnInserirPesagensClick(); });
    connectGuarded(btnAlterarPesagens, &QToolButton::clicked, this, [this] { btnAlterarPesagensClick(); });
    connectGuarded(btnLiberarDivergencia, &QToolButton::clicked, this, [this] { btnLiberarDivergenciaClick(); });

    Q_PesagemItem->AfterInsert = [this](TQuery &) { Q_PesagemItemAfterInsert(); };
    Q_PesagemItem->BeforePost = [this](TQuery &) { Q_PesagemItemBeforePost(); };
    Q_PesagemItem->AfterPost = [this](TQuery &) { Q_PesagemItemAfterPost(); };
    Q_PesagemItem->AfterOpen = [this](TQuery &) { Q_PesagemItemAfterOpen(); };
    Q_PesagemItem->AfterScroll = [this](TQuery &) { Q_PesagemItemAfterScroll(); };
    // the selected row white on dark blue; divergent items in red
    grdPesagens->OnGetCellStyle = [this](QStyleOptionViewItem &opt, const QModelIndex &index, TGridColumn *) {
        // Selection is settled first, so a divergent item loses its red while its row is the
        // selected one.
        if (opt.state & QStyle::State_Selected) {
            opt.palette.setColor(QPalette::Highlight, QColor(10, 36, 106));
            opt.palette.setColor(QPalette::HighlightedText, Qt::white);
            return;
        }
        // The text is taken from the row being painted. Reading the field's value would give the
        // current record's flag for every row.
        const TField *f = Q_PesagemItem->FindField(QStringLiteral("DIVERGENTE"));
        const QString divergente = f ? Q_PesagemItem->cellDisplayText(index.row(), f->Index()) : QString();
        // Works on the displayed text: an empty text and "0" stay black, anything else, such as
        // "1", turns the row red.
        const bool vermelho = !divergente.isEmpty() && divergente != QLatin1String("0");
        opt.palette.setColor(QPalette::Text, vermelho ? QColor(Qt::red) : QColor(Qt::black));
    };
    F_BalancaDetalheItem = new TF_BalancaDetalheItem(
        this, &m_lista.pesagens(), [this]() -> const TParametrizacaoPeriferico & { return parametros(); });

    // Weights typed by hand are registered as part of saving the weighing; a deletion skips this
    // step.
    OnCommit = [this](bool excluindo) {
        if (!excluindo)
            registraDigitados();
    };
    // Virtual calls do not reach derived classes from a constructor; the class name makes plain
    // that this version runs.
    TF_BalancaDetalhe::retranslateUi();
}

TF_BalancaDetalhe::~TF_BalancaDetalhe() = default;

void TF_BalancaDetalhe::retranslateUi()
{
    // The base goes first, because the tooltips set below have to replace its texts.
    TCF_BalancaDetalhe::retranslateUi();
    // the capture buttons keep the look the weights gave them
    if (MainTable && MainTable->Active() && !MainTable->IsEmpty()) {
        // Passing back the state stored on the button changes nothing but the language of its
        // tooltip.
        aparenciaBotao(true, SpeedButton1->property("estorno").toBool());
        aparenciaBotao(false, SpeedButton2->property("estorno").toBool());
    }
}

const TParametrizacaoPeriferico &TF_BalancaDetalhe::parametros() const
{
    // A reference into the list's own settings, not a copy: do not keep it longer than the list
    // lives.
    return m_lista.periferico();
}

double TF_BalancaDetalhe::campo(const QString &nome) const
{
    // The callers take 0 to mean that the weight has not been captured yet.
    return MainTable->FieldByName(nome).AsFloat();
}

// Qt does not support exceptions that leave an event handler, and the handlers called here touch
// the database or the record, so keep each of them inside Guard.
bool TF_BalancaDetalhe::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn && watched == DBEdit3)
        Guard([this] { DBEdit3Enter(); }, this);
    else if (event->type() == QEvent::KeyPress && watched == edtControleVeiculo
             && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F3) {
        // F3 searches while the search button may, where the screen offers the key
        if (!teclaF3ControleVeiculo)
            return TCF_BalancaDetalhe::eventFilter(watched, event);
        // The key is swallowed even when the button is disabled, so F3 has no other effect in this
        // box.
        if (btnControleVeiculo->isEnabled())
            Guard([this] { btnControleVeiculoClick(); }, this);
        return true;
    } else if (event->type() == QEvent::FocusOut && watched == cmbUF) {
        // Opening the drop-down list or switching to another window also takes the focus from the
        // combo; neither counts as leaving the field.
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            Guard([this] { cmbUFExit(); }, this);
    }
    // Apart from F3 the filter just watches: the event still goes on to the base and to the
    // control.
    return TCF_BalancaDetalhe::eventFilter(watched, event);
}

// ---- opening

TF_BalancaDetalhe::TPaineis TF_BalancaDetalhe::regraPaineis(int G, int D, const QString &L, int CF)
{
    // The members are optional, and one left unset means "leave that panel as it is", not "hide
    // it". A combination that no branch matches, such as G = 1 with LAYOUT_D, returns all of them
    // unset.
    TPaineis p;
    const bool a = L == QLatin1String("LAYOUT_A");
    const bool b = L == QLatin1String("LAYOUT_B");
    const bool c = L == QLatin1String("LAYOUT_C");
    const bool d = L == QLatin1String("LAYOUT_D");
    // In every branch that matches, the tare panel depends on CF alone.
    const bool taraPorCF = CF == 1;
    if (G == 0 && D == 0 && (b || c || d)) {
        p.detalhes = true;
        p.adicionais = true;
        p.tara = taraPorCF;
    } else if (G == 0 && D == 0 && a) {
        p.adicionais = false;
        p.detalhes = false;
        // LAYOUT_A without flags is the smallest screen: CF = 0 hides details, additional data and
        // tare, while CF = 1 shows details and tare and still hides the additional data.
        if (CF == 1)
            p.detalhes = true;
        p.tara = taraPorCF;
    } else if (G == 1 && D == 0 && (b || c)) {
        p.detalhes = true;
        p.adicionais = true;
        p.graos = true;
        p.tara = taraPorCF;
    } else if (G == 1 && D == 0 && a) {
        p.detalhes = true;
        p.adicionais = false;
        p.graos = true;
        p.tara = taraPorCF;
    } else if (G == 0 && D == 1 && (b || c)) {
        p.detalhes = true;
        p.adicionais = true;
        p.documento = true;
        p.tara = taraPorCF;
    } else if (G == 0 && D == 1 && a) {
        p.detalhes = true;
        p.documento = true;
        p.adicionais = false;
        p.tara = taraPorCF;
    } else if (G == 1 && D == 1 && (a || b || c)) {
        // With both flags set LAYOUT_A shows the additional data as well, which it hides when one
        // flag or none is set.
        p.detalhes = true;
        p.adicionais = true;
        p.graos = true;
        p.documento = true;
        p.tara = taraPorCF;
    }
    return p;
}

void TF_BalancaDetalhe::aplicaPaineis()
{
    // Reads the flags of the weighing's own category, not of the one selected in the list.
    TQuery q;
    q.SQL() = PesagemSQL::flagsCategoria();
    q.ParamByName(QStringLiteral("id_categoria_pesagem")).setAsFloat(campo(campos::IdCategoriaPesagem));
    q.Open();
    // A category without a row counts as having all its flags at 0.
    auto flag = [&](const char *nome) {
        return q.IsEmpty() ? 0 : int(q.FieldByName(QString::fromLatin1(nome)).AsInteger());
    };
    const int G = flag("informa_classificacao_graos");
    const int D = flag("informa_doc_controle");
    // Kept in members because aplicaConferencia decides by them; this method therefore has to run
    // before it.
    m_cb = flag("conferir_peso_bruto");
    m_ct = flag("conferir_tara");
    const QString L = ValorConfiguracao(QStringLiteral("LAYOUT_TICKET_BALANCAO")).toString();
    const int CF = int(MainTable->FieldByName(campos::ConfereFaturamento).AsInteger());
    const TPaineis p = regraPaineis(G, D, L, CF);
    // Touches a panel only when the rule gave it a value.
    auto aplica = [](QWidget *w, const std::optional<bool> &v) {
        if (v)
            w->setVisible(*v);
    };
    aplica(PnlDetalhes, p.detalhes);
    aplica(pnlDadosAdicionais, p.adicionais);
    aplica(pnlDadosClassificacaoGraos, p.graos);
    aplica(pnlDocumentoControle, p.documento);
    aplica(PnlTaraVeiculo, p.tara);
}

// Expects PERMITE_ALTERAR_PESO_BALANCAO to be loaded for the current category. With the right the
// user gets open weight boxes and date editors; without it, closed boxes and plain texts in place
// of the editors.
void TF_BalancaDetalhe::aplicaDireitos()
{
    const bool altera = PERMITE_ALTERAR_PESO_BALANCAO == 1;
    for (TDBEdit *e : {DBEdit2, DBEdit3}) {
        e->setReadOnly(!altera);
        e->setEnabled(altera);
        QPalette pal = e->palette();
        // The colours come from the screen's palette, not from the box, whose own palette may
        // still hold the grey of an earlier call.
        pal.setColor(QPalette::Base, altera ? palette().color(QPalette::Base) : palette().color(QPalette::Window));
        e->setPalette(pal);
    }
    adrock_peso_bruto->setVisible(altera);
    adrock_tara->setVisible(altera);
    DBText4->setVisible(!altera);
    DBText3->setVisible(!altera);
}

void TF_BalancaDetalhe::aplicaConferencia()
{
    const QList<QWidget *> seis {
        Pnl_Conferencia, Spd_Bruto, Spd_Tara, EdtBrutoConferencia, EdtTaraConferencia, MemoObsConferencia};
    // Checking takes two things: the user's right and at least one category flag that asks for it.
    // If either is missing the whole group is switched off.
    if (m_conferir == 0 || (m_cb != 1 && m_ct != 1)) {
        for (QWidget *w : seis)
            w->setEnabled(false);
        return;
    }
    // A widget in a disabled parent stays disabled in Qt, so the panel has to be opened for the
    // boxes to follow their own flags. With m_cb = 1 and m_ct = 0 only the gross weight can be
    // checked.
    Pnl_Conferencia->setEnabled(true);
    Spd_Bruto->setEnabled(m_cb == 1);
    EdtBrutoConferencia->setEnabled(m_cb == 1);
    Spd_Tara->setEnabled(m_ct == 1);
    EdtTaraConferencia->setEnabled(m_ct == 1);
}

bool TF_BalancaDetalhe::pesagemTravada() const
{
    // Either condition is enough: the weighing is cancelled, or it has a departure date. A date
    // text of blanks counts as no date.
    return MainTable->FieldByName(campos::Cancelado).AsInteger() == 1
        || !MainTable->FieldByName(campos::DataSaidaControle).AsString().trimmed().isEmpty();
}

void TF_BalancaDetalhe::aplicaTravamento()
{
    const bool travada = pesagemTravada();
    // This switches whole panels and overrides what was set control by control, which is why the
    // finer rules are applied again further down.
    for (QWidget *w : {static_cast<QWidget *>(Panel10),
                       static_cast<QWidget *>(pnlPesagens),
                       static_cast<QWidget *>(pnlDadosAdicionais),
                       static_cast<QWidget *>(pnlDocumentoControle),
                       static_cast<QWidget *>(pnlItemPesagem)})
        HabilitaControles(w, !travada);
    if (travada)
        return;
    // unlocking gives back what the rights and the weighing's state allow, nothing more
    aplicaDireitos();
    aplicaConferencia();
    // The same test as in FormShow: a stored weighing with both weights gets no further capture
    // here. It is repeated because the panels have just been enabled as a whole.
    if (MainTable->State() == dsEdit && campo(campos::PesoBruto) != 0 && campo(campos::Tara) != 0) {
        SpeedButton1->setEnabled(false);
        SpeedButton2->setEnabled(false);
    }
    // isVisibleTo answers for the panel itself even while the window is not on the screen yet.
    // Items stay open as long as one of the two weights is missing.
    if (pnlItemPesagem->isVisibleTo(this))
        pnlItens->setEnabled(campo(campos::PesoBruto) == 0 || campo(campos::Tara) == 0);
}

int TF_BalancaDetalhe::alturaPaineis() const
{
    // Measured by size hint, because a panel that has just been shown or hidden may not have been
    // laid out yet.
    auto h = [](const QWidget *w) { return w->sizeHint().height(); };
    int altura = h(pnlVisorPesagem) + h(pnlPesagens) + h(Panel10) + 67;
    // isHidden reports the explicit hiding of the panel, so the sum is right before the window
    // appears, when isVisible would be false for all of them.
    for (const QWidget *w : {static_cast<QWidget *>(PnlTaraVeiculo),
                             static_cast<QWidget *>(pnlDadosAdicionais),
                             static_cast<QWidget *>(pnlDadosClassificacaoGraos),
                             static_cast<QWidget *>(pnlDocumentoControle)})
        if (!w->isHidden())
            altura += h(w);
    if (!pnlItemPesagem->isHidden())
        altura += 162;
    return altura;
}

void TF_BalancaDetalhe::FormShow(QObject *sender)
{
    // the base opens the record and focuses the first field
    TCF_BalancaDetalhe::FormShow(sender);
    // Nothing below can work without an open record, since nearly every step reads a field of it.
    if (!MainTable || !MainTable->Active())
        return;
    const double id = campo(campos::Numero);
    // load comparison starts empty
    m_lista.defineDiferencaPeso(0);
    // Closing and opening again fetches the states afresh each time the screen is shown.
    Q_UF->Close();
    Q_UF->Open();
    Label11->setText(formatarNumero(0, kMascaraCarga));
    Label10->setText(formatarNumero(0, kMascaraCarga));
    Q_PesoRomaneio->Close();
    // The text is only set here; diferenca_peso fills ID_PESAGEM and opens the query, so this has
    // to come before the call to it below.
    Q_PesoRomaneio->SQL() = m_lista.sqlPesoCarregado();
    // weight file or scale; the set-up button for administrators
    arquivo_balancao = ValorConfiguracao(QStringLiteral("arquivo_balancao"));
    SpeedButton3->setVisible(UsuarioPossuiPapel(QStringLiteral("KAVRO_ADMIN"))
                             || UsuarioBanco().toUpper() == QLatin1String("KAVRO"));
    // category flags and optional panels
    aplicaPaineis();
    // the user's rights in the category
    Q_VERIFICA_PERMISAO_USUARIO->Close();
    // The rights depend on the category, so they are read again for every weighing shown.
    Q_VERIFICA_PERMISAO_USUARIO->ParamByName(QStringLiteral("ID_CATEGORIA_PESAGEM"))
        .setAsInteger(MainTable->FieldByName(campos::IdCategoriaPesagem).AsInteger());
    Q_VERIFICA_PERMISAO_USUARIO->Open();
    // A user without a row for this category gets 0, that is, no right, for each of the three.
    auto direito = [this](const char *nome) {
        return Q_VERIFICA_PERMISAO_USUARIO->IsEmpty()
            ? 0
            : int(Q_VERIFICA_PERMISAO_USUARIO->FieldByName(QString::fromLatin1(nome)).AsInteger());
    };
    PERMITE_ALTERAR_PESO_BALANCAO = direito("PERMITE_ALTERAR_PESO_BALANCAO");
    PERMITE_ESTORNAR_PESO_BALANCAO = direito("PERMITE_ESTORNAR_PESO_BALANCAO");
    m_conferir = direito("PERMITE_CONFERIR_PESAGEM");
    aplicaDireitos();
    // check weighings
    aplicaConferencia();
    // the live display and the scale link, in scale mode
    const bool balanca = modoBalanca();
    for (QWidget *w : {static_cast<QWidget *>(pnlVisorPesagem),
                       static_cast<QWidget *>(Label21),
                       static_cast<QWidget *>(lblPesoBruto)})
        w->setEnabled(balanca);
    leitura->iniciar(balanca);
    // a closed weighing keeps its weights on this screen
    m_registradoBruto.reset();
    // Both remembered captures are emptied. A value left from the previous weighing would be
    // compared with this one's weights in registraDigitados.
    m_registradoTara.reset();
    SpeedButton1->setEnabled(true);
    SpeedButton2->setEnabled(true);
    // The buttons were enabled just above because the screen is reused; only a stored weighing
    // with both weights closes them again.
    if (MainTable->State() == dsEdit && campo(campos::PesoBruto) != 0 && campo(campos::Tara) != 0) {
        SpeedButton1->setEnabled(false);
        SpeedButton2->setEnabled(false);
    }
    diferenca_peso(campo(campos::Liquido), id);
    if (cmbUF->isEnabled() && cmbUF->isVisibleTo(this))
        cmbUF->setFocus();
    // Starting value for the comparison in DBEdit3Exit, for the case where the box is left before
    // DBEdit3Enter has run for this record.
    taraVeiculoOld = campo(campos::Tara);
    // The key is state, bar and plate. Taking the stored pair as already looked up prevents a
    // look-up when the user merely passes through the plate box.
    m_placaConsultada = MainTable->FieldByName(campos::UfPlaca).AsString() + QLatin1Char('|')
        + MainTable->FieldByName(campos::Placa).AsString();
    // the tare justification opens only through the tare check of this weighing
    memoJustificativa(false);
    // validaTaraVeiculo does its check only when this is exactly 1.
    vValidaVeiculo = ValorConfiguracao(QStringLiteral("UTILIZA_VALIDACAO_CARGA_EXPED")).toDouble();
    // exit and entry items
    const TQuery &categoria = m_lista.categoria();
    // The tests run from left to right: the field is read only once the category query is known to
    // be open and to hold a row.
    const bool itens = categoria.Active() && !categoria.IsEmpty()
        && categoria.FieldByName(QStringLiteral("UTILIZA_CTRL_PESAGEM_PARCIAL")).AsFloat() == 1;
    btnLiberarDivergencia->setVisible(itens);
    pnlItemPesagem->setVisible(itens);
    if (itens) {
        Q_PesagemItem->Close();
        Q_PesagemItem->ParamByName(QStringLiteral("id_pesagem")).setAsFloat(id);
        Q_PesagemItem->Open();
        grdPesagens->ApplyBestFit();
        pnlItens->setEnabled(campo(campos::PesoBruto) == 0 || campo(campos::Tara) == 0);
    }
    // Has to follow the last change of panel visibility, because alturaPaineis counts only the
    // panels that are shown.
    resize(width(), std::max(alturaPaineis(), minimumSizeHint().height()));
    // cancelled weighings and trucks that left are locked
    aplicaTravamento();
    DBEdit1->setInputMask(mascaraEntrada(mascaraPlaca(MainTable->FieldByName(campos::UfPlaca).AsString(), QString())));
    // Comes after aplicaTravamento, which may have opened the weight boxes through the typing
    // right; a box that already holds a weight is closed again here.
    atualizaBotoesPeso(pbAmbos);
}

void TF_BalancaDetalhe::FormActivate()
{
    TCF_BalancaDetalhe::FormActivate();
    // Brings the buttons in line with the record when the user returns to this window from another
    // one.
    if (MainTable && MainTable->Active() && !MainTable->IsEmpty())
        atualizaBotoesPeso(pbAmbos);
}

void TF_BalancaDetalhe::FormClose(bool &canClose)
{
    TCF_BalancaDetalhe::FormClose(canClose);
    // The base may refuse to close, and then the scale link and the list have to stay as they are.
    if (!canClose)
        return;
    if (modoBalanca())
        liberarBalanca();
    // Decides the tab on which the list shows the weighing: 1 once it has a gross weight, 0 before
    // that.
    const bool comBruto = MainTable && MainTable->Active() && !MainTable->IsEmpty() && campo(campos::PesoBruto) != 0;
    m_lista.escolheAba(comBruto ? 1 : 0);
    // The next record is loaded before FormShow sets its mask. A mask left from another state
    // could drop characters of its plate, since QLineEdit fits any text to its mask.
    DBEdit1->setInputMask(QString());
}

void TF_BalancaDetalhe::B_NovoClick()
{
    TCF_BalancaDetalhe::B_NovoClick();
    // FormShow may have closed both buttons for a complete weighing; a new one starts without
    // weights and needs them.
    SpeedButton1->setEnabled(true);
    SpeedButton2->setEnabled(true);
}

// Tells whether the given transaction is the one that wrote the stored weighing, by looking for
// the row under both its number and that transaction's mark.
bool TF_BalancaDetalhe::GravacaoConfirmada(quint64 xid)
{
    TQuery q;
    q.SQL() = PesagemSQL::pesagemGravadaPelaTransacao();
    q.ParamByName(QStringLiteral("ID_PESAGEM")).setAsFloat(campo(campos::Numero));
    // PostgreSQL's xmin holds 32 bits, while a 64-bit transaction id carries the epoch in its
    // upper half. An id of 4294967396, which is 2^32 + 100, is therefore looked up as 100.
    q.ParamByName(QStringLiteral("XMIN")).setAsString(QString::number(xid & 0xffffffffULL));
    q.Open();
    return !q.IsEmpty();
}

QString TF_BalancaDetalhe::DescricaoRegistro()
{
    // The conversion to an integer keeps a large number from being printed with an exponent, as
    // arg would do with a double.
    return tr("Pesagem %1").arg(qint64(campo(campos::Numero)));
}

void TF_BalancaDetalhe::B_GravaClick()
{
    TCF_BalancaDetalhe::B_GravaClick();
    // Once both weights are stored the buttons have to offer the reversal instead of another
    // reading.
    if (MainTable && MainTable->Active() && !MainTable->IsEmpty() && campo(campos::PesoBruto) > 0
        && campo(campos::Tara) > 0)
        atualizaBotoesPeso(pbAmbos);
}

// ---- scale link

void TF_BalancaDetalhe::configurarBalanca()
{
    // The state of the link is held by leitura. This method and the four after it just pass the
    // call on, so the screen keeps no second copy that could disagree.
    leitura->configurarBalanca();
}

void TF_BalancaDetalhe::conectarBalanca()
{
    leitura->conectarBalanca();
}

void TF_BalancaDetalhe::liberarBalanca()
{
    leitura->liberarBalanca();
}

void TF_BalancaDetalhe::lerPesoBalanca(const QString &texto)
{
    leitura->lerPesoBalanca(texto);
}

void TF_BalancaDetalhe::lerPesoRotina(const QString &texto)
{
    leitura->lerPesoRotina(texto);
}

void TF_BalancaDetalhe::SpeedButton3Click()
{
    const TParametrizacaoPeriferico &p = parametros();
    // Only serial communication has a port to set up; with another kind the button does nothing.
    if (p.balancaComunicacao != QLatin1String("S"))
        return;
    // The port is closed before its settings change and opened again at the end, whatever the user
    // did in the dialog.
    fecharPortaBalanca(ComPort);
    TF_ConfiguracaoPortaSerial::executar(ComPort, this);
    // With the peripheral set up centrally the dialog's values are not written to the file and
    // serve just this port object.
    if (!p.Parametrizado) {
        // a copy in the user's configuration folder, never in whatever folder is current
        const QString pasta = pastaConfiguracao();
        if (!pasta.isEmpty())
            gravarConfiguracaoPorta(ComPort, pasta, QStringLiteral("PORT.INI"));
    }
    abrirPortaBalanca(ComPort, p);
}

// ---- capture and reversal

void TF_BalancaDetalhe::SpeedButton1Click()
{
    capturaPeso(true);
}

void TF_BalancaDetalhe::SpeedButton2Click()
{
    capturaPeso(false);
}

bool TF_BalancaDetalhe::verificaRomaneioFaturado(double idPesagem)
{
    return RegrasPesagem::verificaRomaneioFaturado(idPesagem);
}

// One path for both weights: the right to reverse, then the invoice check, then the order of
// reversals, and after these the capture or reversal itself. The record is not changed before all
// the checks have passed. Afterwards the net weight is renewed and the comparison that belongs to
// this weight runs.
void TF_BalancaDetalhe::capturaPeso(bool bruto)
{
    const QString campoPeso = bruto ? campos::PesoBruto : campos::Tara;
    const QString campoData = bruto ? campos::DataPesoBruto : campos::DataTara;
    const QString campoHora = bruto ? campos::HorarioPeso : campos::HorarioTara;
    const QString nomeLog = bruto ? QStringLiteral("BRUTO") : QStringLiteral("TARA");
    TDBDateEdit *edtData = bruto ? adrock_peso_bruto : adrock_tara;
    // A reference to the live field: it shows the new value as soon as the capture has written it.
    TField &peso = MainTable->FieldByName(campoPeso);
    const double id = campo(campos::Numero);

    // reversal right
    if (PERMITE_ESTORNAR_PESO_BALANCAO == 1) {
        // Without the right a first reading is still allowed; the branch below refuses only when
        // there is already a weight.
        atualizaBotoesPeso(bruto ? pbBruto : pbTara);
    } else if (peso.AsFloat() != 0) {
        MensagemAdvertencia(
            tr("Atenção! Operação não permitida, usuário sem permissão de estorno na Categoria de Pesagem ")
            + numeroGeral(campo(campos::IdCategoriaPesagem)) + QStringLiteral("-")
            + MainTable->FieldByName(campos::CategoriaPesagem).AsString());
        return;
    }
    // invoiced load lists
    if (verificaRomaneioFaturado(id)) {
        MensagemInformacao(tr("Atenção! A Pesagem não pode ser alterada, romaneio %1 já foi faturado.")
                               .arg(MainTable->FieldByName(campos::Numero).AsString()));
        // Leaves by exception, so neither the code below nor the caller's next steps run.
        Abort();
    }
    // order of reversals (an empty date is the earliest)
    auto anterior = [](const TField &a, const TField &b) {
        // A missing date is earlier than any real one, and two missing dates are not earlier than
        // each other.
        if (a.IsNull())
            return !b.IsNull();
        return !b.IsNull() && a.AsDateTime() < b.AsDateTime();
    };
    const TField &dataBruto = MainTable->FieldByName(campos::DataPesoBruto);
    const TField &dataTara = MainTable->FieldByName(campos::DataTara);
    // The weight captured last has to be reversed first. With the gross weight at 08:00 and the
    // tare at 09:30, the gross weight is refused until the tare is gone. An empty gross weight
    // passes, so it can still be captured after the tare.
    if (bruto && anterior(dataBruto, dataTara) && campo(campos::PesoBruto) > 0) {
        MensagemInformacao(tr("Atenção! Antes de estornar o Peso Bruto é necessário estornar a Tara"));
        atualizaBotoesPeso(pbBruto);
        return;
    }
    // The mirror case, with one more condition: an undated tare would count as the earlier one and
    // be refused, so the rule applies only to a tare that has a date.
    if (!bruto && campo(campos::PesoBruto) != 0 && !dataTara.IsNull() && anterior(dataTara, dataBruto)) {
        MensagemInformacao(tr("Atenção! Antes de estornar a Tara é necessário estornar o Peso Bruto"));
        atualizaBotoesPeso(pbTara);
        return;
    }
    // in scale mode a weight with a date is reversed; one typed without a date is overwritten
    TCamposPeso alvo;
    alvo.peso = campoPeso;
    alvo.data = campoData;
    alvo.hora = campoHora;
    alvo.usuario = campos::Usuario;
    // A typed date is handed over only if the user may alter weights and has filled in the editor;
    // otherwise dataDigitada stays unset.
    if (PERMITE_ALTERAR_PESO_BALANCAO == 1 && !edtData->isNull())
        alvo.dataDigitada = edtData->dateTime();
    // All three conditions are needed. Outside scale mode this is always false, so a further press
    // asks for a new capture even over an existing weight.
    const bool estorno = modoBalanca() && peso.AsFloat() != 0 && !edtData->isNull();
    // The value is remembered only if leitura returns one; registraDigitados uses it later to tell
    // a captured weight from one typed over it.
    if (const auto r = leitura->capturar(*MainTable, logCaptura(nomeLog), alvo, estorno, arquivo_balancao))
        (bruto ? m_registradoBruto : m_registradoTara) = *r;
    // Renewed after a capture and after a reversal alike. Gross 32000 and tare 14500 give 17500;
    // with the tare alone the result is -14500 until the gross weight arrives.
    MainTable->FieldByName(campos::Liquido).setAsFloat(campo(campos::PesoBruto) - campo(campos::Tara));
    if (bruto) {
        diferenca_peso(campo(campos::Liquido), id);
        atualizaBotoesPeso(pbBruto);
    } else {
        // This may ask for a justification and move the focus to its box, so the tare button is
        // refreshed after it.
        validaTaraVeiculo();
        atualizaBotoesPeso(pbTara);
    }
}

TCapturaPeso TF_BalancaDetalhe::logCaptura(const QString &peso) const
{
    // Ties the log entry to the weighing by its number and to the weight by the tag the caller
    // gives, such as BRUTO or TARA_CONFERENCIA.
    TCapturaPeso c;
    c.idPesagem = campo(campos::Numero);
    c.peso = peso;
    return c;
}

void TF_BalancaDetalhe::registraDigitados()
{
    // Runs from OnCommit, where a record need not be open.
    if (!MainTable || !MainTable->Active() || MainTable->IsEmpty())
        return;
    // The entries hold references to the members, not copies, so the table must not outlive this
    // call. An empty registrado means that no capture was remembered since the weighing was
    // opened.
    const struct
    {
        const QString &campo;
        const std::optional<double> &registrado;
        const char *nome;
    } pesos[] = {{campos::PesoBruto, m_registradoBruto, "BRUTO"}, {campos::Tara, m_registradoTara, "TARA"}};
    // Uses the database object of the weighing's own query, so the entry travels over the same
    // connection as the record.
    for (const auto &p : pesos)
        registrarPesoDigitado(MainTable->Database(),
                              MainTable->FieldByName(p.campo),
                              p.registrado,
                              logCaptura(QString::fromLatin1(p.nome)));
}

// ---- load comparison, buttons, tare check

void TF_BalancaDetalhe::diferenca_peso(double liquido, double idPesagem)
{
    // The query keeps the SQL given in FormShow; closing it first makes the new weighing number
    // take effect.
    Q_PesoRomaneio->Close();
    Q_PesoRomaneio->ParamByName(QStringLiteral("ID_PESAGEM")).setAsFloat(idPesagem);
    Q_PesoRomaneio->Open();
    if (Q_PesoRomaneio->IsEmpty()) {
        // no load lists: nothing to compare, no difference and no alarm
        Label11->clear();
        coresDiferencaCarga(false);
        return;
    }
    // Without configured limits both stay 0, and then any difference at all is outside.
    double maior = 0;
    double menor = 0;
    const TQuery &venda = m_lista.parametrosVenda();
    if (venda.Active() && !venda.IsEmpty()) {
        maior = venda.FieldByName(QStringLiteral("PESO_MAXIMO_BALANCAO")).AsFloat();
        menor = venda.FieldByName(QStringLiteral("PESO_MINIMO_BALANCAO")).AsFloat();
    }
    TQuery *frota = &m_lista.pesoTipoFrota();
    frota->Close();
    frota->ParamByName(QStringLiteral("ID_PESAGEM")).setAsFloat(idPesagem);
    frota->Open();
    // Limits of the vehicle's fleet type, where there are any, replace the general ones as a pair.
    if (!frota->IsEmpty()) {
        maior = frota->FieldByName(QStringLiteral("PESO_MAXIMO_FROTA_BALANCAO")).AsFloat();
        menor = frota->FieldByName(QStringLiteral("PESO_MINIMO_FROTA_BALANCAO")).AsFloat();
    }
    Q_PesoRomaneio->First();
    const double expedido = Q_PesoRomaneio->FieldByName(QStringLiteral("PESO_TOTAL_EXPEDIDO")).AsFloat();
    Label10->setText(formatarNumero(expedido, kMascaraCarga));
    const double diferenca = liquido - expedido;
    Label11->setText(formatarNumero(diferenca, kMascaraCarga));
    // menor is a positive amount allowed below the expected load, hence the minus sign. With 17000
    // expected, maior 100 and menor 80, a net weight of 17120 gives 120 and is outside, while
    // 16930 gives -70 and is within.
    const bool fora = diferenca > maior || diferenca < -menor;
    // The list receives 0 for a difference within the limits, so any other value there means a
    // divergence.
    m_lista.defineDiferencaPeso(fora ? diferenca : 0);
    // without the gross weight there is no net weight to compare yet
    const bool semBruto = campo(campos::PesoBruto) == 0;
    if (semBruto)
        Label11->clear();
    coresDiferencaCarga(fora && !semBruto);
}

void TF_BalancaDetalhe::coresDiferencaCarga(bool fora)
{
    // A palette is a value: the copy is changed and has to be set back on the widget to have any
    // effect.
    QPalette texto = Label11->palette();
    texto.setColor(QPalette::WindowText, fora ? QColor(Qt::red) : QColor(0, 0, 128));
    Label11->setPalette(texto);
    QPalette cabecalho = Panel3->palette();
    cabecalho.setColor(QPalette::Window, fora ? QColor(Qt::red) : corTituloAtivo);
    cabecalho.setColor(QPalette::WindowText, Qt::white);
    Panel3->setPalette(cabecalho);
    for (QLabel *l : {LlbDiferenca, LblCarga}) {
        QPalette p = l->palette();
        p.setColor(QPalette::Window, fora ? QColor(Qt::red) : corTituloAtivo);
        p.setColor(QPalette::WindowText, Qt::white);
        l->setPalette(p);
    }
}

void TF_BalancaDetalhe::aparenciaBotao(bool bruto, bool estorno)
{
    TSpeedButton *b = bruto ? SpeedButton1 : SpeedButton2;
    // Stored on the button so that retranslateUi can rebuild the tooltip without reading the
    // weights.
    b->setProperty("estorno", estorno);
    // The reversal picture is shared by both buttons; otherwise the gross weight takes 0 and the
    // tare 1.
    const int imagem = estorno ? 2 : (bruto ? 0 : 1);
    b->setProperty("imagem", imagem);
    if (imagem < imgList.size())
        b->setIcon(imgList.at(imagem));
    if (estorno)
        b->setToolTip(bruto ? tr("Estornar Peso Bruto") : tr("Estornar Tara"));
    else
        b->setToolTip(bruto ? tr("Ler o peso bruto") : tr("Ler a tara"));
}

void TF_BalancaDetalhe::atualizaBotoesPeso(TPesoBotao qual)
{
    // the look follows the weight (an empty weight reads, a set one reverses), whatever an earlier record left;
    // the box opens for an empty weight only with the typing right
    for (bool bruto : {true, false}) {
        // Skips the weight that was not asked for: pbBruto passes over the tare, pbTara over the
        // gross weight, and pbAmbos equals neither, so both are handled.
        if (qual == (bruto ? pbTara : pbBruto))
            continue;
        const double peso = campo(bruto ? campos::PesoBruto : campos::Tara);
        TDBEdit *caixa = bruto ? DBEdit2 : DBEdit3;
        aparenciaBotao(bruto, peso != 0);
        // A weight that is set has to be reversed before another can be typed. For an empty one
        // without the typing right the box is left as aplicaDireitos set it.
        if (peso != 0)
            caixa->setEnabled(false);
        else if (PERMITE_ALTERAR_PESO_BALANCAO == 1)
            caixa->setEnabled(true);
    }
}

void TF_BalancaDetalhe::preencheContexto(TContextoPesagem &c)
{
    // Hands the record rules the state that only this screen knows; whether the justification can
    // be edited is decided in memoJustificativa.
    c.justificativaEditavel = m_justificativaEditavel;
    c.ufVisivel = cmbUF->isVisibleTo(this);
    // The function may be kept longer than the screen lives. QPointer turns null when the screen
    // is destroyed, and the call then does nothing.
    c.focarJustificativa = [tela = QPointer<TF_BalancaDetalhe>(this)] {
        if (tela)
            tela->edtJustificativa->setFocus();
    };
}

void TF_BalancaDetalhe::memoJustificativa(bool editavel)
{
    // The flag, the read-only state and the colour change together here; the record rules see the
    // flag through preencheContexto, so set none of them on its own.
    m_justificativaEditavel = editavel;
    edtJustificativa->setReadOnly(!editavel);
    edtJustificativa->setStyleSheet(editavel ? QStringLiteral("background: palette(base);")
                                             : QStringLiteral("background: palette(button);"));
}

void TF_BalancaDetalhe::validaTaraVeiculo()
{
    // The check needs both the weighing's own flag and the general setting loaded in FormShow.
    if (campo(campos::ConfereFaturamento) != 1 || vValidaVeiculo != 1)
        return;
    const double V = campo(campos::TaraVeiculo);
    const double T = campo(campos::Tara);
    const TQuery &venda = m_lista.parametrosVenda();
    // Without sales parameters the tolerance is 0, and any deviation from the registered tare has
    // to be justified.
    const double percentual = venda.Active() && !venda.IsEmpty()
        ? venda.FieldByName(QStringLiteral("PERCENTUAL_TOLERANCIA_TARA")).AsFloat()
        : 0;
    // A registered tare of 14000 with 2 percent gives 280, so 13720 to 14280 is accepted, both
    // ends included. A weighed tare of 14300 asks for a justification and stores a difference of
    // 300.
    const double tolerancia = V * percentual / 100;
    // The sign is dropped, and rounding to four decimals removes the residue of binary fractions.
    const double diferenca = std::round(std::fabs(T - V) * 10000) / 10000;
    if (T < V - tolerancia) {
        MensagemInformacao(tr("A tara pesada está menor do que a permitida(%1), deve-se justificar!")
                               .arg(numeroGeral(V - tolerancia)));
        memoJustificativa(true);
        edtJustificativa->setFocus();
    } else if (T > V + tolerancia) {
        MensagemInformacao(tr("A tara pesada está maior do que a permitida(%1), deve-se justificar!")
                               .arg(numeroGeral(V + tolerancia)));
        memoJustificativa(true);
        edtJustificativa->setFocus();
    } else {
        memoJustificativa(false);
    }
    // Stored in all three cases, so a difference from an earlier tare does not remain when the new
    // one is within tolerance.
    MainTable->FieldByName(campos::DiferencaTara).setAsFloat(diferenca);
}

// ---- weight boxes and plate

void TF_BalancaDetalhe::DBEdit2Exit()
{
    if (!MainTable || !MainTable->Active() || MainTable->IsEmpty())
        return;
    // A field can be written only while the record is being edited or inserted; when it is just
    // being viewed the comparison below uses the stored net weight.
    if (MainTable->State() == dsEdit || MainTable->State() == dsInsert)
        MainTable->FieldByName(campos::Liquido).setAsFloat(campo(campos::PesoBruto) - campo(campos::Tara));
    diferenca_peso(campo(campos::Liquido), campo(campos::Numero));
    atualizaBotoesPeso(pbBruto);
}

void TF_BalancaDetalhe::DBEdit3Enter()
{
    // Remembers the tare as it was on entering the box, for DBEdit3Exit to compare with.
    if (MainTable && MainTable->Active() && !MainTable->IsEmpty())
        taraVeiculoOld = campo(campos::Tara);
}

void TF_BalancaDetalhe::DBEdit3Exit()
{
    if (!MainTable || !MainTable->Active() || MainTable->IsEmpty())
        return;
    taraVeiculoNew = campo(campos::Tara);
    if (MainTable->State() == dsEdit || MainTable->State() == dsInsert)
        MainTable->FieldByName(campos::Liquido).setAsFloat(campo(campos::PesoBruto) - campo(campos::Tara));
    // Without this test merely tabbing through the box would bring up the tolerance message again.
    if (taraVeiculoNew != taraVeiculoOld)
        validaTaraVeiculo();
    atualizaBotoesPeso(pbTara);
}

void TF_BalancaDetalhe::cmbUFExit()
{
    // Goes by the text the combo shows, so it does not depend on the choice having reached the
    // record already.
    DBEdit1->setInputMask(mascaraEntrada(mascaraPlaca(cmbUF->currentText(), QString())));
}

// ---- check weighings

void TF_BalancaDetalhe::Spd_BrutoClick()
{
    conferePeso(true);
}

void TF_BalancaDetalhe::Spd_TaraClick()
{
    conferePeso(false);
}

// The check weighing has fields of its own and leaves the captured weight alone. Each refusal ends
// in Abort before anything is read from the scale.
void TF_BalancaDetalhe::conferePeso(bool bruto)
{
    if (bruto && campo(campos::PesoBruto) == 0) {
        MensagemAdvertencia(
            tr("Não é possível conferir o Peso Bruto, pois o mesmo ainda não foi capturado! Verifique! "));
        Abort();
    }
    // The tare can be checked only between its own capture and that of the gross weight: once the
    // gross weight is there, the vehicle on the scale is loaded.
    if (!bruto && campo(campos::PesoBruto) > 0) {
        MensagemAdvertencia(tr("Não é possível conferir a Tara pois o Peso Bruto já foi capturado! Verifique! "));
        Abort();
    }
    if (!bruto && campo(campos::Tara) == 0) {
        MensagemAdvertencia(tr("Não é possível conferir a Tara pois a mesma ainda não foi capturada! Verifique! "));
        Abort();
    }
    const QString campoPeso = bruto ? campos::PesoBrutoConferencia : campos::PesoTaraConferencia;
    const QString campoData = bruto ? campos::DataConferenciaBruto : campos::DataConferenciaTara;
    const QString campoUsuario = bruto ? campos::UsuarioConferenciaBruto : campos::UsuarioConferenciaTara;
    const QString nomeLog = bruto ? QStringLiteral("BRUTO_CONFERENCIA") : QStringLiteral("TARA_CONFERENCIA");
    // a further press overwrites the check weighing; there is no reversal
    TCamposPeso alvo;
    alvo.peso = campoPeso;
    alvo.data = campoData;
    alvo.usuario = campoUsuario;
    // The returned value is dropped on purpose of the log: m_registradoBruto and m_registradoTara
    // stand for the main weights, and a check weighing must not alter them.
    leitura->capturar(*MainTable, logCaptura(nomeLog), alvo, false, arquivo_balancao);
}

// ---- vehicle by its plate

void TF_BalancaDetalhe::DBEdit1Exit()
{
    if (!MainTable || !MainTable->Active() || MainTable->IsEmpty())
        return;
    TField &placa = MainTable->FieldByName(campos::Placa);
    const TField &uf = MainTable->FieldByName(campos::UfPlaca);
    // State and plate together, so changing the state alone also causes a new look-up.
    const QString chave = uf.AsString() + QLatin1Char('|') + placa.AsString();
    if (chave == m_placaConsultada)
        return;
    // A blank plate has nothing to look up, but it is remembered so that the next exit ends at the
    // comparison above.
    if (placa.IsNull() || placa.AsString().trimmed().isEmpty()) {
        m_placaConsultada = chave;
        return;
    }
    // remembered once looked up: a look-up that failed runs again at the next exit
    if (VeiculoPesagem::consultaPlaca(*MainTable) != VeiculoPesagem::TResultadoPlaca::Inativo) {
        m_placaConsultada = chave;
        return;
    }
    // For an inactive vehicle the key is stored without a plate: typing the same plate again
    // differs from it and is looked up again, while a blank box matches it and stays quiet.
    m_placaConsultada = uf.AsString() + QLatin1Char('|');
    if (cmbUF->isEnabled() && cmbUF->isVisible())
        cmbUF->setFocus();
}

// ---- gate entry

void TF_BalancaDetalhe::btnControleVeiculoClick()
{
    const QVariant codigo = VeiculoPesagem::pesquisaControleVeiculo(*MainTable, this);
    // The focus returns to the box whether or not something was chosen.
    edtControleVeiculo->setFocus();
    // A null code means that the search ended without a choice, and the record stays untouched.
    if (codigo.isNull())
        return;
    // The record has to be in an editing state before the field below is written; one already
    // being edited or inserted is left so.
    if (MainTable->State() != dsEdit && MainTable->State() != dsInsert)
        MainTable->Edit();
    MainTable->FieldByName(campos::SequencialControleVeiculo).setValue(codigo);
    // The value was set by code while the box keeps the focus, so its exit handler is called by
    // hand to bring the description up to date.
    edtControleVeiculoExit();
}

void TF_BalancaDetalhe::edtControleVeiculoExit()
{
    // a locked weighing keeps its gate entry, even one whose truck has left
    if (!MainTable || !MainTable->Active() || MainTable->IsEmpty() || pesagemTravada())
        return;
    VeiculoPesagem::descricaoControleVeiculo(*MainTable, edtControleVeiculo->text());
}

// ---- exit and entry items

void TF_BalancaDetalhe::abreItem(bool novo)
{
    // the item belongs to a stored weighing
    if (MainTable->State() == dsEdit || MainTable->State() == dsInsert) {
        // The exit handler of the box in use runs first, so that what was just typed is in the
        // record before it is saved. Edit then puts the screen back into the state it was in for
        // the user.
        ExecutaOnExit();
        Grava();
        MainTable->Edit();
    }
    if (novo) {
        // These checks come before the scale is released, so an Abort here leaves the link as it
        // was.
        if (campo(campos::Tara) <= 0) {
            MensagemAdvertencia(tr("É Necessário informar a tara!"));
            Abort();
        }
        // Read again rather than taken from the last scroll, so the rule judges the items as they
        // are stored now.
        Q_ValidaItem->Close();
        Q_ValidaItem->ParamByName(QStringLiteral("id_pesagem")).setAsFloat(campo(campos::Numero));
        Q_ValidaItem->Open();
        RegrasPesagem::verificaNovoItem(*Q_ValidaItem);
    }
    // hand-over: one screen at a time holds the scale
    const bool balanca = modoBalanca();
    if (balanca)
        liberarBalanca();
    // The destructor runs on a normal return and on an exception alike, so the scale comes back
    // and the items are reloaded even if the item screen fails.
    struct Retoma
    {
        TF_BalancaDetalhe *self;
        bool balanca;
        ~Retoma()
        {
            // An exception leaving a destructor during unwinding would end the program. The two
            // steps have separate guards, so a failed reconnection does not prevent the reload.
            if (balanca)
                Guard([this] { self->conectarBalanca(); }, self);
            Guard(
                [this] {
                    self->Q_PesagemItem->Close();
                    self->Q_PesagemItem->Open();
                },
                self);
        }
    } retoma {this, balanca};
    // The item screen works with these copies, so they are renewed at each opening; the rights may
    // differ from the last weighing's.
    F_BalancaDetalheItem->arquivo_balancao = arquivo_balancao;
    F_BalancaDetalheItem->PERMITE_ALTERAR_PESO_BALANCAO = PERMITE_ALTERAR_PESO_BALANCAO;
    // retoma takes the scale back as soon as this call returns, so the call must not return while
    // the item screen is still using it.
    if (novo)
        F_BalancaDetalheItem->NovoRegistro(Q_PesagemItem);
    else
        F_BalancaDetalheItem->AlteraRegistro(Q_PesagemItem);
}

void TF_BalancaDetalhe::btnInserirPesagensClick()
{
    abreItem(true);
}

void TF_BalancaDetalhe::btnAlterarPesagensClick()
{
    if (!Q_PesagemItem->Active() || Q_PesagemItem->IsEmpty())
        return;
    abreItem(false);
}

void TF_BalancaDetalhe::Q_PesagemItemAfterInsert()
{
    // The key is drawn from the sequence at insertion, so the item has its number before it is
    // posted; a cancelled insertion leaves a gap.
    Q_PesagemItem->FieldByName(QStringLiteral("ID_PESAGEM_ITEM"))
        .setAsFloat(ProximoSequencial(QStringLiteral("KAVRO_PEC.SQ_PESAGEM_ITEM")));
    Q_PesagemItem->FieldByName(QStringLiteral("ID_PESAGEM")).setAsFloat(campo(campos::Numero));
    // The server's clock, so that items entered at different workstations can be compared by time.
    Q_PesagemItem->FieldByName(QStringLiteral("DATA_SAIDA")).setAsDateTime(DataHoraServidor());
    Q_PesagemItem->FieldByName(QStringLiteral("USUARIO_SAIDA")).setAsString(UsuarioBanco());
}

void TF_BalancaDetalhe::Q_PesagemItemBeforePost()
{
    // The tare belongs to the weighing and not to the item, so it is handed over with it.
    RegrasPesagem::AntesGravarItem(*Q_PesagemItem, campo(campos::Tara));
}

void TF_BalancaDetalhe::Q_PesagemItemAfterPost()
{
    RegrasPesagem::AplicarItem(*Q_PesagemItem);
}

void TF_BalancaDetalhe::Q_PesagemItemAfterOpen()
{
    // Thousands separator and no decimals, for display only: 14250 is shown grouped, and the
    // stored value keeps its fraction.
    for (const char *c : {"peso_saida", "peso_entrada", "diferenca"})
        Q_PesagemItem->setDisplayFormat(QString::fromLatin1(c), QStringLiteral(",0"));
}

void TF_BalancaDetalhe::Q_PesagemItemAfterScroll()
{
    // Every change of row in the items grid costs one query here.
    Q_ValidaItem->Close();
    Q_ValidaItem->ParamByName(QStringLiteral("id_pesagem")).setAsFloat(campo(campos::Numero));
    Q_ValidaItem->Open();
    Q_ValidaItem->First();
}

void TF_BalancaDetalhe::btnLiberarDivergenciaClick()
{
    // The smart pointer removes the dialog on every way out; as a mere child it would stay until
    // this screen is destroyed.
    std::unique_ptr<TF_LoginOrdemCompra> login(new TF_LoginOrdemCompra(this));
    login->ShowModal();
    if (!login->conectou)
        return;
    // the right of the user who logged in, not of whatever the box shows now
    const QString usuario = login->current_user.trimmed();
    TQuery *funcionario = &m_lista.funcionario();
    // The query belongs to the list and is shared: after this it stands on the user who logged in
    // here.
    funcionario->Close();
    funcionario->ParamByName(QStringLiteral("USERNAME")).setAsString(usuario);
    funcionario->Open();
    if (funcionario->IsEmpty()
        || funcionario->FieldByName(QStringLiteral("LIBERA_CARREGAMENTO_DIVERGENTE")).AsFloat() != 1) {
        MensagemAdvertencia(tr("Usuário sem permissão para Liberar Divergência de Peso!"));
        return;
    }
    // without an item there are no weights to justify either
    const bool semItem = !Q_PesagemItem->Active() || Q_PesagemItem->IsEmpty();
    // semItem is tested first, so no field is read when there is no current item.
    if (semItem
        || (Q_PesagemItem->FieldByName(QStringLiteral("PESO_SAIDA")).AsFloat() == 0
            && Q_PesagemItem->FieldByName(QStringLiteral("PESO_ENTRADA")).AsFloat() == 0)) {
        MensagemAdvertencia(
            tr("Atenção! Para Justificar a Pesagem é Necessário informar o Peso Saída e o Peso Entrada!"));
        Abort();
    }
    if (Q_PesagemItem->FieldByName(QStringLiteral("DIVERGENTE")).AsFloat() == 0) {
        MensagemAdvertencia(tr("Atenção! Não possui divergência de pesos para justificar!"));
        Abort();
    }
    // An item is justified once; a stored text is not overwritten from here.
    if (!Q_PesagemItem->FieldByName(QStringLiteral("JUSTIFICATIVA")).AsString().trimmed().isEmpty()) {
        MensagemAdvertencia(tr("Atenção! Registro já Justificado!"));
        Abort();
    }
    Q_PesagemItem->Edit();
    std::unique_ptr<TF_BalancaDetalheItemJustificativa> justificativa(new TF_BalancaDetalheItemJustificativa(this));
    justificativa->ShowModal();
    if (!justificativa->vConfirma) {
        // Takes the item out of the editing state begun above, so a refused dialog leaves no
        // half-open change behind.
        Q_PesagemItem->Cancel();
        return;
    }
    Q_PesagemItem->FieldByName(QStringLiteral("usuario_justificativa")).setAsString(UsuarioBanco());
    Q_PesagemItem->FieldByName(QStringLiteral("data_justificativa")).setAsDateTime(DataHoraServidor());
    Q_PesagemItem->FieldByName(QStringLiteral("justificativa"))
        .setAsString(justificativa->edtJustificativa->toPlainText());
    // Post runs the hooks before and after it, and either may raise. Cancel then ends the editing,
    // and the exception goes on to the caller, so the failure is not hidden.
    try {
        Q_PesagemItem->Post();
    } catch (...) {
        Q_PesagemItem->Cancel();
        throw;
    }
    // the server's verdict on the justified item
    Q_PesagemItem->Refresh();
}
