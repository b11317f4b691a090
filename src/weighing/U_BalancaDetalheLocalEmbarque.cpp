/*
 * Turns the inherited weighing screen into one for a load taken at two places, with a tare, a
 * partial gross and a final gross weight. The constructor rearranges inherited widgets into three
 * capture rows and FormShow binds the added ones to the current row of MainTable, the state the
 * methods share. The three weight buttons meet in capturaPesoLocal, which checks lock, invoicing,
 * order and rights before leitura reads or reverses a weight, then recomputes the net weight.
 * Closing by hand moves the partial weighing into the final one, and reopening moves it back.
 * m_registradoParcial keeps the partial weight not typed by hand, for the capture log at commit.
 */
#include "U_BalancaDetalheLocalEmbarque.h"

#include "U_CamposPesagem.h"
#include "U_Guard.h"
#include "U_Mensagem.h"
#include "U_PesagemSQL.h"
#include "U_Rotinas.h"
#include "U_RotinasTela.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// a earlier than b; an empty date is earlier than any date and two empty dates are equal
bool anterior(const TField &a, const TField &b)
{
    // An empty a against a dated b gives true, and a dated a against an empty b gives false, so a
    // cleared date never holds back the reversal of a dated weight.
    if (a.IsNull())
        return !b.IsNull();
    return !b.IsNull() && a.AsDateTime() < b.AsDateTime();
}

// Builds the fixed list of loading places. The key column takes the name of the bound field,
// because the combo box looks its key up under that name. The typed NULL row comes first in the
// union, giving the columns their names, and sorts first, so the user can empty the place again.
QStringList locais(const QString &coluna)
{
    return {QStringLiteral("SELECT NULL::NUMERIC %1, NULL::VARCHAR DESCRICAO").arg(coluna),
            QStringLiteral("UNION ALL SELECT 1, 'Caixaria'"),
            QStringLiteral("UNION ALL SELECT 2, 'Tendal'"),
            QStringLiteral("ORDER BY 1 NULLS FIRST")};
}

} // namespace

TF_BalancaDetalheLocalEmbarque::TF_BalancaDetalheLocalEmbarque(TContextoLista &lista, QWidget *parent)
    : TF_BalancaDetalhe(lista, parent)
{
    setObjectName(QStringLiteral("F_BalancaDetalheLocalEmbarque"));
    teclaF3ControleVeiculo = false;

    // close or reopen by hand, between the set-up and the release buttons
    btnFecharPesagem = new TSpeedButton(ToolBar1, QStringLiteral("btnFecharPesagem"));
    btnFecharPesagem->setIcon(IconePadrao(this, QStyle::SP_DialogCloseButton));
    auto *barra = static_cast<QHBoxLayout *>(ToolBar1->layout());
    barra->insertWidget(barra->indexOf(btnLiberarDivergencia), btnFecharPesagem);

    // One query per combo box, as the key column is named differently in each.
    Q_Pesagem1 = new TQuery(QStringLiteral("Data_Base"), this);
    Q_Pesagem1->setObjectName(QStringLiteral("Q_Pesagem1"));
    Q_Pesagem1->SQL() = locais(campos::LocalPesagemParcial);
    Q_Pesagem2 = new TQuery(QStringLiteral("Data_Base"), this);
    Q_Pesagem2->setObjectName(QStringLiteral("Q_Pesagem2"));
    Q_Pesagem2->SQL() = locais(campos::LocalPesagemFinal);

    // weighing rows: tare, partial gross with its place, final gross with its place
    auto *gp = static_cast<QGridLayout *>(Pnl_Pesagem->layout());
    // three capture rows: close together, so the screen stays within the monitor
    gp->setVerticalSpacing(2);
    // Looked up by object name: renaming one of these labels in the inherited screen yields null
    // here, and the code below uses the pointers unchecked.
    QLabel *kgBruto = Pnl_Pesagem->findChild<QLabel *>(QStringLiteral("lblKgBruto"));
    QLabel *kgTara = Pnl_Pesagem->findChild<QLabel *>(QStringLiteral("lblKgTara"));
    QLabel *rotuloLiquido = Pnl_Pesagem->findChild<QLabel *>(QStringLiteral("lblPesoLiquido"));
    QLabel *rotuloObs = Pnl_Pesagem->findChild<QLabel *>(QStringLiteral("lblObservacoes"));
    // Leaving the layout neither hides nor deletes a widget. Those taken out here get a new cell
    // further down, except the net weight and its label, which must be hidden or they would stay
    // drawn at their old place.
    for (QWidget *w : {static_cast<QWidget *>(SpeedButton1),
                       static_cast<QWidget *>(DBEdit2),
                       static_cast<QWidget *>(kgBruto),
                       static_cast<QWidget *>(adrock_peso_bruto),
                       static_cast<QWidget *>(DBText4),
                       static_cast<QWidget *>(SpeedButton2),
                       static_cast<QWidget *>(DBEdit3),
                       static_cast<QWidget *>(kgTara),
                       static_cast<QWidget *>(adrock_tara),
                       static_cast<QWidget *>(DBText3),
                       static_cast<QWidget *>(rotuloLiquido),
                       static_cast<QWidget *>(DBText2),
                       static_cast<QWidget *>(rotuloObs),
                       static_cast<QWidget *>(DBMemo1)})
        gp->removeWidget(w);
    // the net weight is not shown here
    rotuloLiquido->hide();
    DBText2->hide();

    pnl_PesagemTitulo = new QLabel(Pnl_Pesagem);
    pnl_PesagemTitulo->setObjectName(QStringLiteral("pnl_PesagemTitulo"));
    pnl_LocalCarregamentoTitulo = new QLabel(Pnl_Pesagem);
    pnl_LocalCarregamentoTitulo->setObjectName(QStringLiteral("pnl_LocalCarregamentoTitulo"));
    for (QLabel *t : {pnl_PesagemTitulo, pnl_LocalCarregamentoTitulo}) {
        t->setAlignment(Qt::AlignCenter);
        t->setStyleSheet(QStringLiteral("background:#0054e3; color:white; font-weight:bold;"));
    }
    btnBrutoParcial = new TSpeedButton(Pnl_Pesagem, QStringLiteral("btnBrutoParcial"));
    btnBrutoParcial->setFixedSize(150, 48);
    btnBrutoParcial->setIconSize(QSize(39, 39));
    btnBrutoParcial->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    DBEdit8 = new TDBEdit(Pnl_Pesagem, QStringLiteral("DBEdit8"));
    adrock_bruto_parcial = new TDBDateTimeEdit(Pnl_Pesagem, QStringLiteral("adrock_bruto_parcial"));
    DBTextParcial = new TDBText(Pnl_Pesagem, QStringLiteral("DBTextParcial"));
    auto *kgParcial = new QLabel(QStringLiteral("Kg"), Pnl_Pesagem);
    lb1p = new QLabel(Pnl_Pesagem);
    lb1p->setObjectName(QStringLiteral("lb1p"));
    cbmPesagem1 = new TDBLookupComboBox(Pnl_Pesagem, QStringLiteral("cbmPesagem1"));
    cbmPesagem1->setListSource(Q_Pesagem1, campos::LocalPesagemParcial, QStringLiteral("DESCRICAO"));
    lb2p = new QLabel(Pnl_Pesagem);
    lb2p->setObjectName(QStringLiteral("lb2p"));
    cbmPesagem2 = new TDBLookupComboBox(Pnl_Pesagem, QStringLiteral("cbmPesagem2"));
    cbmPesagem2->setListSource(Q_Pesagem2, campos::LocalPesagemFinal, QStringLiteral("DESCRICAO"));

    gp->addWidget(pnl_PesagemTitulo, 0, 0, 1, 5);
    gp->addWidget(pnl_LocalCarregamentoTitulo, 0, 5, 1, 2);
    // One entry per grid row, one member per column, 0 to 6. The titles above span 5 and 2
    // columns, so the place label and its combo box (columns 5 and 6) fall under the second title.
    // The tare has no place and leaves those two cells empty.
    const struct
    {
        QWidget *botao, *caixa, *kg, *data, *texto, *rotulo, *local;
    } linhas[] = {
        {SpeedButton2, DBEdit3, kgTara, adrock_tara, DBText3, nullptr, nullptr},
        {btnBrutoParcial, DBEdit8, kgParcial, adrock_bruto_parcial, DBTextParcial, lb1p, cbmPesagem1},
        {SpeedButton1, DBEdit2, kgBruto, adrock_peso_bruto, DBText4, lb2p, cbmPesagem2},
    };
    // Row 0 holds the titles, so tare, partial and final take rows 1, 2 and 3, and r ends at 4 for
    // the notes.
    int r = 1;
    for (const auto &l : linhas) {
        int c = 0;
        for (QWidget *w : {l.botao, l.caixa, l.kg, l.data, l.texto, l.rotulo, l.local}) {
            if (w)
                gp->addWidget(w, r, c);
            // Counted for a null entry too, so the remaining widgets keep their columns.
            ++c;
        }
        ++r;
    }
    gp->addWidget(rotuloObs, r, 0);
    gp->addWidget(DBMemo1, r, 1, 1, 6);

    // the vehicle's tare and the load difference stand on the form, always shown
    auto *coluna = static_cast<QVBoxLayout *>(ClientArea()->layout());
    // Taken out of PnlDetalhes so that its visibility no longer depends on that panel; it is
    // placed just above it.
    PnlDetalhes->layout()->removeWidget(PnlTaraVeiculo);
    PnlTaraVeiculo->setParent(ClientArea());
    coluna->insertWidget(coluna->indexOf(PnlDetalhes), PnlTaraVeiculo);
    // no check weighings, grain, control document or item grid on this screen
    for (QWidget *w : {static_cast<QWidget *>(Pnl_Conferencia),
                       static_cast<QWidget *>(pnlDadosClassificacaoGraos),
                       static_cast<QWidget *>(pnlDocumentoControle),
                       static_cast<QWidget *>(pnlItemPesagem)})
        w->hide();

    connectGuarded(btnBrutoParcial, &QToolButton::clicked, this, [this] { btnBrutoParcialClick(); });
    connectGuarded(btnFecharPesagem, &QToolButton::clicked, this, [this] { btnFecharPesagemClick(); });
    DBEdit8->OnExit = [this](QObject *) { DBEdit8Exit(); };
    // Wraps the handler already installed instead of replacing it: the inherited one runs first,
    // then the typed partial weight is logged. A deletion logs no partial weight. The old handler
    // is captured by value, since OnCommit itself is overwritten here.
    OnCommit = [this, detalhe = OnCommit](bool excluindo) {
        if (detalhe)
            detalhe(excluindo);
        if (!excluindo)
            registraParcialDigitado();
    };
    // Gives each button its "estorno" property before retranslateUi reads it back to rebuild the
    // hints.
    aparencia(TPeso::Final, false);
    aparencia(TPeso::Parcial, false);
    aparencia(TPeso::Tara, false);
    TF_BalancaDetalheLocalEmbarque::retranslateUi();
}

void TF_BalancaDetalheLocalEmbarque::retranslateUi()
{
    TF_BalancaDetalhe::retranslateUi();
    // Without the added widgets there is nothing more to caption, and the lines below would use
    // null pointers.
    if (!btnFecharPesagem)
        return;
    setWindowTitle(tr("Detalhes da Balança"));
    const bool reabrir = MainTable && MainTable->Active() && !MainTable->IsEmpty()
        && !MainTable->FieldByName(campos::DataEncerramentoManual).IsNull();
    btnFecharPesagem->setText(reabrir ? tr("&Reabrir Pesagem") : tr("&Fechar Pesagem"));
    // wide enough for either caption in this language
    int largura = 70;
    // The ampersand only marks the shortcut letter and is not drawn, so it is removed before
    // measuring. With a widest caption of 95 pixels the button becomes 107 wide; with 40 it stays
    // at 70. A fixed width keeps the toolbar still when the caption changes.
    for (QString t : {tr("&Reabrir Pesagem"), tr("&Fechar Pesagem")})
        largura = std::max(largura, btnFecharPesagem->fontMetrics().horizontalAdvance(t.remove(QLatin1Char('&'))) + 12);
    btnFecharPesagem->setFixedWidth(largura);
    btnLiberarDivergencia->setText(tr("&Liberar Divergência"));
    pnl_PesagemTitulo->setText(tr("Pesagem"));
    pnl_LocalCarregamentoTitulo->setText(tr("Local Carregamento"));
    SpeedButton2->setText(tr("            &Tara"));
    btnBrutoParcial->setText(tr("Bruto &Parcial"));
    SpeedButton1->setText(tr("   &Bruto Final"));
    lb1p->setText(tr("1ª Pesagem"));
    lb2p->setText(tr("2ª Pesagem"));
    aparencia(TPeso::Final, SpeedButton1->property("estorno").toBool());
    aparencia(TPeso::Parcial, btnBrutoParcial->property("estorno").toBool());
    aparencia(TPeso::Tara, SpeedButton2->property("estorno").toBool());
}

// ---- opening

void TF_BalancaDetalheLocalEmbarque::FormShow(QObject *sender)
{
    Q_Pesagem1->Close();
    Q_Pesagem1->Open();
    Q_Pesagem2->Close();
    Q_Pesagem2->Open();
    if (MainTable) {
        const struct
        {
            TDBControl *c;
            const QString &campo;
        } ligados[] = {{DBEdit8, campos::PesoBrutoParcial},
                       {adrock_bruto_parcial, campos::DataPesoBrutoParcial},
                       {cbmPesagem1, campos::LocalPesagemParcial},
                       {cbmPesagem2, campos::LocalPesagemFinal}};
        for (const auto &l : ligados) {
            l.c->setDataSource(MainTable);
            l.c->setDataField(l.campo);
        }
        DBTextParcial->setDataSource(MainTable);
        DBTextParcial->setDataField(campos::DataPesoBrutoParcial);
    }
    // the detail screen's opening: scale link, rights, panels, load comparison, locking
    TF_BalancaDetalhe::FormShow(sender);
    if (!MainTable || !MainTable->Active())
        return;
    // Repeated after the inherited opening, which arranges the panels itself and could undo what
    // the constructor hid.
    for (QWidget *w : {static_cast<QWidget *>(Pnl_Conferencia),
                       static_cast<QWidget *>(pnlDadosClassificacaoGraos),
                       static_cast<QWidget *>(pnlDocumentoControle),
                       static_cast<QWidget *>(pnlItemPesagem)})
        w->hide();
    PnlTaraVeiculo->show();
    // Skipped for a locked weighing, because granting the typing right here would reopen a box the
    // lock has closed.
    if (!pesagemTravada())
        aplicaDireitosParcial();
    // Drops the value kept from a previous opening, which may belong to another weighing.
    m_registradoParcial.reset();
    resize(width(), std::max(alturaPaineis(), minimumSizeHint().height()));
    AfterScrollMainTable();
    // Runs last because it decides whether DBEdit8 is enabled: a weight of 0 on an unlocked row
    // enables it, replacing what aplicaDireitosParcial set. Without the typing right the box is
    // still read-only, through AfterScrollMainTable.
    atualizaBotaoParcial();
}

// With the typing right the date editor is shown, without it the plain date text; both share one
// field, and just one of them is visible at a time.
void TF_BalancaDetalheLocalEmbarque::aplicaDireitosParcial()
{
    const bool altera = PERMITE_ALTERAR_PESO_BALANCAO == 1;
    DBEdit8->setReadOnly(!altera);
    DBEdit8->setEnabled(altera);
    bordaCaixa(DBEdit8, altera);
    adrock_bruto_parcial->setVisible(altera);
    DBTextParcial->setVisible(!altera);
}

// Marks a box as editable or not by its background alone. The colours come from the form's
// palette, not the box's own, so repeated calls can switch back and forth without losing the
// original.
void TF_BalancaDetalheLocalEmbarque::bordaCaixa(TDBEdit *caixa, bool editavel)
{
    QPalette pal = caixa->palette();
    pal.setColor(QPalette::Base, editavel ? palette().color(QPalette::Base) : palette().color(QPalette::Button));
    caixa->setPalette(pal);
}

// ---- closing and reopening by hand, places

void TF_BalancaDetalheLocalEmbarque::AfterScrollMainTable()
{
    if (!MainTable || !MainTable->Active() || MainTable->IsEmpty())
        return;
    const TField &parcial = MainTable->FieldByName(campos::PesoBrutoParcial);
    const bool encerrada = !MainTable->FieldByName(campos::DataEncerramentoManual).IsNull();
    // a locked weighing (cancelled, or its truck gone) stays locked whatever its weights allow
    const bool livre = !pesagemTravada();
    // Closing needs a partial weight above 0 and no final gross yet; reopening needs only the
    // manual closing date. With partial 20000 and gross 0 the button closes. After that the gross
    // is 20000 and the partial empty, but the date is set, so the button stays enabled and
    // reopens.
    btnFecharPesagem->setEnabled(
        livre && ((!parcial.IsNull() && parcial.AsFloat() > 0 && campo(campos::PesoBruto) == 0) || encerrada));
    btnFecharPesagem->setText(encerrada ? tr("&Reabrir Pesagem") : tr("&Fechar Pesagem"));
    // The partial weighing is open until both tare and final gross are set. Closing by hand sets
    // the gross, so it also shuts the partial row until the weighing is reopened.
    const bool parcialLivre = livre && (campo(campos::Tara) == 0 || campo(campos::PesoBruto) == 0);
    btnBrutoParcial->setEnabled(parcialLivre);
    adrock_bruto_parcial->setEnabled(parcialLivre);
    cbmPesagem1->setEnabled(parcialLivre);
    DBEdit8->setReadOnly(!parcialLivre || PERMITE_ALTERAR_PESO_BALANCAO != 1);
    bordaCaixa(DBEdit8, parcialLivre);
}

// Stops the save or the closing unless each gross weight above 0 has a tare and a loading place. A
// weight of 0 asks for nothing. The warning and the focus come before Abort(), since nothing after
// it is meant to run.
void TF_BalancaDetalheLocalEmbarque::validaLocaisCarregamento()
{
    const QString primeiroTara = tr("Primeiro deve-se registrar a pesagem da \"Tara\".");
    const TField &localParcial = MainTable->FieldByName(campos::LocalPesagemParcial);
    const TField &localFinal = MainTable->FieldByName(campos::LocalPesagemFinal);
    if (campo(campos::PesoBruto) > 0) {
        if (campo(campos::Tara) == 0) {
            MensagemAdvertencia(primeiroTara);
            DBEdit2->setFocus();
            Abort();
        }
        if (localFinal.IsNull()) {
            MensagemAdvertencia(tr("Informe o Local de Carregamento da \"2ª Pesagem\"."));
            cbmPesagem2->setFocus();
            Abort();
        }
    }
    if (campo(campos::PesoBrutoParcial) > 0) {
        if (campo(campos::Tara) == 0) {
            MensagemAdvertencia(primeiroTara);
            DBEdit3->setFocus();
            Abort();
        }
        if (localParcial.IsNull()) {
            MensagemAdvertencia(tr("Informe o Local de Carregamento da \"1ª Pesagem\"."));
            cbmPesagem1->setFocus();
            Abort();
        }
    }
    // Compared only when both are chosen: 1 and 1 is refused, 1 and 2 passes, and so does a single
    // place or none.
    if (!localParcial.IsNull() && !localFinal.IsNull() && localParcial.AsInteger() == localFinal.AsInteger()) {
        MensagemAdvertencia(tr("A \"1ª Pesagem\" e a \"2ª Pesagem\" não podem ter o mesmo \"Local de carregamento\"."));
        cbmPesagem2->setFocus();
        Abort();
    }
}

// Closes or reopens by hand, depending on whether the manual closing date is set. With tare 8000
// and partial 20000, closing gives a final gross of 20000, an empty partial and a net of 12000;
// reopening puts the 20000 back as partial and the net is again 12000. The changes stay in the
// edited row until it is saved.
void TF_BalancaDetalheLocalEmbarque::btnFecharPesagemClick()
{
    if (pesagemTravada())
        Abort();
    validaLocaisCarregamento();
    if (MainTable->State() != dsEdit && MainTable->State() != dsInsert)
        MainTable->Edit();
    auto move = [this](const QString &de, const QString &para) {
        MainTable->FieldByName(para).setValue(MainTable->FieldByName(de).Value());
    };
    if (MainTable->FieldByName(campos::DataEncerramentoManual).IsNull()) {
        // the partial weighing becomes the final one
        move(campos::PesoBrutoParcial, campos::PesoBruto);
        move(campos::DataPesoBrutoParcial, campos::DataPesoBruto);
        move(campos::LocalPesagemParcial, campos::LocalPesagemFinal);
        // Cleared only after the three moves, which read these fields.
        for (const QString &c : {campos::PesoBrutoParcial, campos::DataPesoBrutoParcial, campos::LocalPesagemParcial})
            MainTable->FieldByName(c).Clear();
        MainTable->FieldByName(campos::DataEncerramentoManual).setAsDateTime(DataHoraServidor());
        MainTable->FieldByName(campos::UsuarioEncerramentoManual).setAsString(UsuarioBanco());
        btnFecharPesagem->setText(tr("&Reabrir Pesagem"));
        // moved, not typed: nothing for the capture log
        m_registradoBruto = campo(campos::PesoBruto);
        // Must match the emptied partial field, otherwise its disappearance could pass for a
        // change made by hand at commit. The reopening branch does the same with the two weights
        // swapped.
        m_registradoParcial = 0.0;
        DBEdit2Exit();
    } else {
        move(campos::PesoBruto, campos::PesoBrutoParcial);
        move(campos::DataPesoBruto, campos::DataPesoBrutoParcial);
        move(campos::LocalPesagemFinal, campos::LocalPesagemParcial);
        // Set before DBEdit8Exit runs, which takes the net weight from the partial weight now that
        // it is filled again.
        MainTable->FieldByName(campos::PesoBruto).setAsFloat(0);
        for (const QString &c : {campos::DataPesoBruto,
                                 campos::LocalPesagemFinal,
                                 campos::DataEncerramentoManual,
                                 campos::UsuarioEncerramentoManual})
            MainTable->FieldByName(c).Clear();
        btnFecharPesagem->setText(tr("&Fechar Pesagem"));
        m_registradoParcial = campo(campos::PesoBrutoParcial);
        m_registradoBruto = 0.0;
        DBEdit8Exit();
    }
    AfterScrollMainTable();
}

void TF_BalancaDetalheLocalEmbarque::B_GravaClick()
{
    if (MainTable && MainTable->Active() && !MainTable->IsEmpty()) {
        // Comes before the check, so that the places and weights are judged on what the exit
        // handling leaves in the fields.
        ExecutaOnExit();
        validaLocaisCarregamento();
    }
    TCF_BalancaDetalhe::B_GravaClick();
}

// ---- weight boxes

void TF_BalancaDetalheLocalEmbarque::DBEdit2Exit()
{
    if (!MainTable || !MainTable->Active() || MainTable->IsEmpty())
        return;
    if (campo(campos::PesoBruto) > 0 && campo(campos::Tara) == 0) {
        MensagemAdvertencia(tr("Primeiro deve-se registrar a pesagem da \"Tara\"."));
        DBEdit3->setFocus();
        // The gross is removed before Abort(), so a weight without a tare does not stay in the
        // row.
        MainTable->FieldByName(campos::PesoBruto).Clear();
        Abort();
    }
    // A dataset refuses field writes outside edit or insert, and this handler can also run while
    // the row is merely being viewed.
    if (MainTable->State() == dsEdit || MainTable->State() == dsInsert)
        MainTable->FieldByName(campos::Liquido).setAsFloat(campo(campos::PesoBruto) - campo(campos::Tara));
    diferenca_peso(campo(campos::Liquido), campo(campos::Numero));
    AfterScrollMainTable();
    atualizaBotoesPeso(pbBruto);
}

// Recomputes the net weight after the partial box is left. A partial above 0 counts as the gross:
// 20000 less a tare of 8000 gives 12000. Without one the net falls back to the final gross less
// the tare. A partial without a tare is cleared and the handler stops.
void TF_BalancaDetalheLocalEmbarque::DBEdit8Exit()
{
    if (!MainTable || !MainTable->Active() || MainTable->IsEmpty())
        return;
    const bool edita = MainTable->State() == dsEdit || MainTable->State() == dsInsert;
    if (campo(campos::PesoBrutoParcial) <= 0) {
        if (edita)
            MainTable->FieldByName(campos::Liquido).setAsFloat(campo(campos::PesoBruto) - campo(campos::Tara));
    } else {
        if (campo(campos::Tara) == 0) {
            MensagemAdvertencia(tr("Primeiro deve-se registrar a pesagem da \"Tara\"."));
            DBEdit3->setFocus();
            MainTable->FieldByName(campos::PesoBrutoParcial).Clear();
            Abort();
        }
        if (edita)
            MainTable->FieldByName(campos::Liquido).setAsFloat(campo(campos::PesoBrutoParcial) - campo(campos::Tara));
    }
    diferenca_peso(campo(campos::Liquido), campo(campos::Numero));
    AfterScrollMainTable();
    atualizaBotaoParcial();
}

// Sets which weight boxes are open after the item row changes. Without a row in Q_ValidaItem the
// gross boxes open and the tare follows the typing right. A PESO_SAIDA other than 0 leaves only
// the gross boxes open, and 0 closes all three.
void TF_BalancaDetalheLocalEmbarque::Q_PesagemItemAfterScroll()
{
    TF_BalancaDetalhe::Q_PesagemItemAfterScroll();
    const bool altera = PERMITE_ALTERAR_PESO_BALANCAO == 1;
    auto caixa = [this](TDBEdit *e, bool ativa) {
        e->setEnabled(ativa);
        bordaCaixa(e, ativa);
    };
    if (Q_ValidaItem->IsEmpty()) {
        caixa(DBEdit2, true);
        caixa(DBEdit8, true);
        DBEdit3->setEnabled(altera);
        bordaCaixa(DBEdit3, true);
    } else if (Q_ValidaItem->FieldByName(QStringLiteral("PESO_SAIDA")).AsFloat() != 0) {
        caixa(DBEdit2, true);
        caixa(DBEdit8, true);
        caixa(DBEdit3, false);
    } else {
        caixa(DBEdit2, false);
        caixa(DBEdit8, false);
        caixa(DBEdit3, false);
    }
}

// ---- capture and reversal

void TF_BalancaDetalheLocalEmbarque::aparencia(TPeso qual, bool estorno)
{
    TSpeedButton *b = qual == TPeso::Final ? SpeedButton1 : qual == TPeso::Parcial ? btnBrutoParcial : SpeedButton2;
    b->setProperty("estorno", estorno);
    // Image 2 stands for a reversal of whichever weight; a reading uses 1 for the tare and 0 for
    // either gross.
    const int imagem = estorno ? 2 : (qual == TPeso::Tara ? 1 : 0);
    b->setProperty("imagem", imagem);
    // With a shorter image list the button keeps the icon it has.
    if (imagem < imgList.size())
        b->setIcon(imgList.at(imagem));
    switch (qual) {
    case TPeso::Final:
        b->setToolTip(estorno ? tr("Estornar Peso Bruto Final") : tr("Ler o Peso Bruto Final"));
        break;
    case TPeso::Parcial:
        b->setToolTip(estorno ? tr("Estornar Peso Bruto Parcial") : tr("Ler o Peso Bruto Parcial"));
        break;
    case TPeso::Tara:
        b->setToolTip(estorno ? tr("Estornar Tara") : tr("Ler a tara"));
        break;
    }
}

// Refreshes the final gross for pbBruto, the tare for pbTara and all three weights for pbAmbos. A
// box is enabled only while its weight is 0, so a weight already set has to be reversed before it
// is typed again.
void TF_BalancaDetalheLocalEmbarque::atualizaBotoesPeso(TPesoBotao qual)
{
    // the look follows the weight: reverse while it is set (pressing twice never shows the wrong look)
    auto aplica = [this](TPeso p, double peso, TDBEdit *caixa) {
        aparencia(p, peso != 0);
        caixa->setEnabled(peso == 0);
    };
    if (qual != pbTara)
        aplica(TPeso::Final, campo(campos::PesoBruto), DBEdit2);
    if (qual != pbBruto)
        aplica(TPeso::Tara, campo(campos::Tara), DBEdit3);
    if (qual == pbAmbos)
        atualizaBotaoParcial();
}

void TF_BalancaDetalheLocalEmbarque::atualizaBotaoParcial()
{
    if (!MainTable || !MainTable->Active() || MainTable->IsEmpty())
        return;
    const double peso = campo(campos::PesoBrutoParcial);
    aparencia(TPeso::Parcial, peso != 0);
    // Unlike the other two boxes this one also checks the lock here, so that refreshing the button
    // cannot open a locked weighing.
    DBEdit8->setEnabled(peso == 0 && !pesagemTravada());
}

// Looks up the user's right for the category of the current weighing, and itself shows the warning
// when it is missing, so the caller just returns.
bool TF_BalancaDetalheLocalEmbarque::permiteEstornarPeso()
{
    // asked again at every press: a right taken away while the screen is open counts at once
    TQuery q;
    q.SQL() = PesagemSQL::permissaoUsuarioCategoria();
    q.ParamByName(QStringLiteral("ID_CATEGORIA_PESAGEM")).setAsFloat(campo(campos::IdCategoriaPesagem));
    q.Open();
    // No row for this category counts as no right.
    if (!q.IsEmpty() && q.FieldByName(QStringLiteral("PERMITE_ESTORNAR_PESO_BALANCAO")).AsInteger() == 1)
        return true;
    MensagemAdvertencia(tr("Atenção! Operação não permitida, usuário sem permissão de estorno na Categoria de "
                           "Pesagem %1-%2")
                            .arg(MainTable->FieldByName(campos::IdCategoriaPesagem).AsString(),
                                 MainTable->FieldByName(campos::CategoriaPesagem).AsString()));
    return false;
}

void TF_BalancaDetalheLocalEmbarque::SpeedButton1Click()
{
    capturaPesoLocal(TPeso::Final);
}

void TF_BalancaDetalheLocalEmbarque::btnBrutoParcialClick()
{
    capturaPesoLocal(TPeso::Parcial);
}

void TF_BalancaDetalheLocalEmbarque::SpeedButton2Click()
{
    capturaPesoLocal(TPeso::Tara);
}

// The common path of the three weight buttons. The checks run from lock to invoiced load list,
// order of reversal, right to reverse and missing tare, and each ends the method before a field is
// touched. Only then does leitura read or reverse, after which net weight, comparisons and buttons
// are brought in line with the new value.
void TF_BalancaDetalheLocalEmbarque::capturaPesoLocal(TPeso qual)
{
    if (pesagemTravada())
        Abort();
    // Collects what differs between the three weights, so the steps below are written once. The
    // local pointer is null for the tare, which has no loading place.
    const struct
    {
        const QString &peso, &data;
        QString hora;
        const QString *local;
        TDBDateEdit *edtData;
        QString nomeLog;
    } w = qual == TPeso::Final ? decltype(w) {campos::PesoBruto,
                                              campos::DataPesoBruto,
                                              campos::HorarioPeso,
                                              &campos::LocalPesagemFinal,
                                              adrock_peso_bruto,
                                              QStringLiteral("BRUTO")}
        : qual == TPeso::Parcial
        ? decltype(w) {campos::PesoBrutoParcial,
                       campos::DataPesoBrutoParcial,
                       campos::HorarioPesoParcial,
                       &campos::LocalPesagemParcial,
                       adrock_bruto_parcial,
                       QStringLiteral("BRUTO_PARCIAL")}
        : decltype(w) {
            campos::Tara, campos::DataTara, campos::HorarioTara, nullptr, adrock_tara, QStringLiteral("TARA")};
    const double id = campo(campos::Numero);

    // invoiced load lists
    if (verificaRomaneioFaturado(id)) {
        MensagemInformacao(tr("Atenção! A Pesagem não pode ser alterada, romaneio %1 já foi faturado.")
                               .arg(MainTable->FieldByName(campos::Numero).AsString()));
        Abort();
    }
    // reversals in the opposite order of the captures
    const TField &dataBruto = MainTable->FieldByName(campos::DataPesoBruto);
    const TField &dataParcial = MainTable->FieldByName(campos::DataPesoBrutoParcial);
    const TField &dataTara = MainTable->FieldByName(campos::DataTara);
    // A gross taken at 10:00 with a tare at 11:00 is held until the tare is reversed. A gross
    // weight without a date counts as earlier than a dated tare and is held as well.
    if (qual == TPeso::Final && campo(campos::PesoBruto) > 0 && anterior(dataBruto, dataTara)) {
        MensagemInformacao(tr("Atenção! Antes de estornar o Peso Bruto Final é necessário estornar a Tara"));
        return;
    }
    if (qual == TPeso::Parcial && campo(campos::PesoBrutoParcial) > 0 && anterior(dataParcial, dataTara)) {
        MensagemInformacao(tr("Atenção! Antes de estornar o Peso Bruto Parcial é necessário estornar a Tara"));
        return;
    }
    if (qual == TPeso::Tara) {
        // With the tare at 08:00 and the partial at 09:00 the tare is refused. Once the partial is
        // reversed its date is empty, the comparison gives false and the tare is free. While the
        // partial button is disabled this check is passed over and the final gross decides.
        if (btnBrutoParcial->isEnabled() && anterior(dataTara, dataParcial)) {
            MensagemInformacao(tr("Atenção! Antes de estornar a Tara é necessário estornar o Peso Bruto Parcial"));
            return;
        }
        if (anterior(dataTara, dataBruto)) {
            MensagemInformacao(tr("Atenção! Antes de estornar a Tara é necessário estornar o Peso Bruto Final"));
            return;
        }
    }
    // the right to reverse, also for a first capture
    if (!permiteEstornarPeso())
        return;
    TField &peso = MainTable->FieldByName(w.peso);
    if (qual != TPeso::Tara && campo(campos::Tara) == 0) {
        MensagemAdvertencia(tr("Primeiro deve-se registrar a pesagem da \"Tara\"."));
        DBEdit3->setFocus();
        Abort();
    }
    // in scale mode a weight that is not 0 is reversed: weight, date, time and place cleared; a reading of the
    // scale takes the server's time and leaves the place to be chosen afterwards
    TCamposPeso alvo;
    alvo.peso = w.peso;
    alvo.data = w.data;
    alvo.hora = w.hora;
    alvo.local = w.local ? *w.local : QString();
    // the partial weighing leaves the weighing's user as it was
    if (qual != TPeso::Parcial)
        alvo.usuario = campos::Usuario;
    // A date from the editor is used only with the typing right and when one is filled in;
    // otherwise dataDigitada is left unset.
    if (PERMITE_ALTERAR_PESO_BALANCAO == 1 && !w.edtData->isNull())
        alvo.dataDigitada = w.edtData->dateTime();
    // In scale mode a stored 20000 makes this press a reversal and a stored 0 makes it a reading.
    // With a weight file set it is a reading whatever the stored weight.
    const bool estorno = modoBalanca() && peso.AsFloat() != 0;
    // A returned value becomes the new reference for the weight just handled; without one the old
    // reference stays.
    if (const auto r = leitura->capturar(*MainTable, logCaptura(w.nomeLog), alvo, estorno, arquivo_balancao))
        (qual == TPeso::Parcial     ? m_registradoParcial
             : qual == TPeso::Final ? m_registradoBruto
                                    : m_registradoTara) = *r;

    // Only a press on the partial button takes the partial weight as gross; the tare and the final
    // gross work with the final one.
    const double bruto = qual == TPeso::Parcial ? campo(campos::PesoBrutoParcial) : campo(campos::PesoBruto);
    MainTable->FieldByName(campos::Liquido).setAsFloat(bruto - campo(campos::Tara));
    if (qual == TPeso::Tara) {
        validaTaraVeiculo();
    } else {
        diferenca_peso(campo(campos::Liquido), id);
    }
    // Run after the weights and the net are written, because the enabled states are worked out
    // from those fields.
    AfterScrollMainTable();
    if (qual == TPeso::Parcial)
        atualizaBotaoParcial();
    else
        atualizaBotoesPeso(qual == TPeso::Final ? pbBruto : pbTara);
}

// Hands the current partial weight and its last reference to registrarPesoDigitado, on MainTable's
// own database, for the log entry named BRUTO_PARCIAL. It is called from OnCommit when the record
// is not being deleted, and does nothing without a current row.
void TF_BalancaDetalheLocalEmbarque::registraParcialDigitado()
{
    if (!MainTable || !MainTable->Active() || MainTable->IsEmpty())
        return;
    registrarPesoDigitado(MainTable->Database(),
                          MainTable->FieldByName(campos::PesoBrutoParcial),
                          m_registradoParcial,
                          logCaptura(QStringLiteral("BRUTO_PARCIAL")));
}
