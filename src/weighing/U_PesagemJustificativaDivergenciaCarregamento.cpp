/*
 * Shows a weight difference with its limits and demands a written justification before the
 * operation goes on. dadosJustificativa must be filled before the form is shown: FormShow turns it
 * into a row of captions over a row of figures, and its tipo decides the rest. On saving, type T
 * only hands the text back in that structure, while other types write a release to the database,
 * provided the load lists are still as they were shown. The form's result is set next, and the
 * notification mail goes last, so a mail failure cannot undo the justification.
 */
#include "U_PesagemJustificativaDivergenciaCarregamento.h"

#include "DbError.h"
#include "Formats.h"
#include "TQuery.h"
#include "U_Email.h"
#include "U_Guard.h"
#include "U_Mensagem.h"
#include "U_PesagemSQL.h"
#include "U_Rotinas.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QTextCursor>
#include <QVBoxLayout>
#include <cmath>

namespace {

// Makes one framed cell of the two rows. It joins no layout: distribuiCelulas gives it its
// position and size.
QLabel *celula(QWidget *parent, const QString &name)
{
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Raised);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

// Keeps a mail template in a hidden text box, its lines joined by line feeds; enviaNotificacao
// splits them at the same character to get the list back.
QPlainTextEdit *modelo(QWidget *parent, const QString &name, const QStringList &linhas)
{
    auto *m = new QPlainTextEdit(parent);
    m->setObjectName(name);
    m->setPlainText(linhas.join(QLatin1Char('\n')));
    m->setVisible(false);
    return m;
}

} // namespace

TF_PesagemJustificativaDivergenciaCarregamento::TF_PesagemJustificativaDivergenciaCarregamento(QWidget *parent)
    : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_PesagemJustificativaDivergenciaCarregamento"));
    btnGravar = m_strip.addButton(QStringLiteral("btnGravar"), QStyle::SP_DialogSaveButton);
    // before "Sair"
    auto *barra = static_cast<QHBoxLayout *>(ToolBar1->layout());
    // Taken out before the index of B_Sair is looked up, so the position is counted without the
    // button itself.
    barra->removeWidget(btnGravar);
    barra->insertWidget(barra->indexOf(B_Sair), btnGravar);

    QWidget *area = ClientArea();
    auto *col = new QVBoxLayout(area);
    col->setContentsMargins(6, 6, 6, 6);
    pnlMensagemSuperior = new QLabel(area);
    pnlMensagemSuperior->setObjectName(QStringLiteral("pnlMensagemSuperior"));
    pnlMensagemSuperior->setAlignment(Qt::AlignCenter);
    pnlMensagemSuperior->setFixedHeight(30);
    QFont negrito = pnlMensagemSuperior->font();
    negrito.setBold(true);
    pnlMensagemSuperior->setFont(negrito);
    pnlMensagemSuperior->setStyleSheet(QStringLiteral("color: red;"));
    col->addWidget(pnlMensagemSuperior);

    pnlColunas = new QFrame(area);
    pnlColunas->setObjectName(QStringLiteral("pnlColunas"));
    pnlColunas->setFixedHeight(24);
    pnlLinhas = new QFrame(area);
    pnlLinhas->setObjectName(QStringLiteral("pnlLinhas"));
    pnlLinhas->setFixedHeight(28);
    // Each inner assignment sets the named member and puts the same label in the list. The list
    // order is the order on screen, left to right, and must match that of m_valores for captions
    // to stand over their figures.
    m_colunas = {pnlCol01 = celula(pnlColunas, QStringLiteral("pnlCol01")),
                 pnlCol02 = celula(pnlColunas, QStringLiteral("pnlCol02")),
                 pnlCol03 = celula(pnlColunas, QStringLiteral("pnlCol03")),
                 pnlCol04 = celula(pnlColunas, QStringLiteral("pnlCol04")),
                 pnlCol05 = celula(pnlColunas, QStringLiteral("pnlCol05"))};
    m_valores = {pnlLin01 = celula(pnlLinhas, QStringLiteral("pnlLin01")),
                 pnlLin02 = celula(pnlLinhas, QStringLiteral("pnlLin02")),
                 pnlLin03 = celula(pnlLinhas, QStringLiteral("pnlLin03")),
                 pnlLin04 = celula(pnlLinhas, QStringLiteral("pnlLin04")),
                 pnlLin05 = celula(pnlLinhas, QStringLiteral("pnlLin05"))};
    for (QLabel *c : std::as_const(m_colunas))
        c->setFont(negrito);
    for (QLabel *c : std::as_const(m_valores))
        c->setFont(negrito);
    // The rows have no layout of their own, so the cells are placed again from eventFilter
    // whenever a row changes size.
    pnlColunas->installEventFilter(this);
    pnlLinhas->installEventFilter(this);
    col->addWidget(pnlColunas);
    col->addWidget(pnlLinhas);

    lblMensagemJustificativa = new QLabel(area);
    lblMensagemJustificativa->setObjectName(QStringLiteral("lblMensagemJustificativa"));
    lblMensagemJustificativa->setFont(negrito);
    col->addWidget(lblMensagemJustificativa);
    lblJustificativa = new QLabel(area);
    lblJustificativa->setObjectName(QStringLiteral("lblJustificativa"));
    col->addWidget(lblJustificativa);
    memoJustificativa = new QPlainTextEdit(area);
    memoJustificativa->setObjectName(QStringLiteral("memoJustificativa"));
    lblJustificativa->setBuddy(memoJustificativa);
    col->addWidget(memoJustificativa, 1);
    // QPlainTextEdit has no maximum length of its own, so the limit is applied after each change.
    connect(memoJustificativa, &QPlainTextEdit::textChanged, this, [this] { limitaJustificativa(); });

    mmNotificacaoPeso = modelo(area, QStringLiteral("mmNotificacaoPeso"), PesagemSQL::modeloNotificacaoPeso());
    mmNotificacaoTara = modelo(area, QStringLiteral("mmNotificacaoTara"), PesagemSQL::modeloNotificacaoTara());

    connectGuarded(btnGravar, &QToolButton::clicked, this, [this] { btnGravarClick(); });
    Gravar1 = CriaItemMenu(this, PopupMenu3, QStringLiteral("Gravar1"), QKeySequence(Qt::CTRL | Qt::Key_S));
    // The shortcut has its own path to the save, so it checks that the button could be pressed at
    // this moment.
    connectGuarded(Gravar1, &QAction::triggered, this, [this] {
        if (btnGravar->isVisible() && btnGravar->isEnabled())
            btnGravarClick();
    });
    resize(620, 300);
    TF_PesagemJustificativaDivergenciaCarregamento::retranslateUi();
}

void TF_PesagemJustificativaDivergenciaCarregamento::retranslateUi()
{
    TF_Single_Form5::retranslateUi();
    setWindowTitle(tr("Justificativa Diferença de Peso"));
    btnGravar->setText(tr("&Gravar"));
    btnGravar->setToolTip(DicaComAtalho(tr("Gravar Justificativa"), Gravar1));
    Gravar1->setText(tr("&Gravar"));
    lblMensagemJustificativa->setText(tr("Justifique a diferença para continuar!"));
    lblJustificativa->setText(tr("Justificativa"));
}

// Cuts the text back to the limit by removing the characters just before the cursor, where typing
// or pasting has put them. If the limit were 100 and 5 characters were pasted at position 50 of a
// text of 98, the size is 103 and the cursor at 55, so positions 52 to 55 are removed. The removal
// fires textChanged again; that nested call finds the text within the limit and returns.
void TF_PesagemJustificativaDivergenciaCarregamento::limitaJustificativa()
{
    const int tamanho = int(memoJustificativa->toPlainText().size());
    if (tamanho <= TamanhoJustificativa)
        return;
    // drop what was just typed or pasted beyond the limit
    const int excesso = tamanho - TamanhoJustificativa;
    QTextCursor c = memoJustificativa->textCursor();
    const int pos = c.position();
    if (pos >= excesso) {
        c.setPosition(pos - excesso);
        c.setPosition(pos, QTextCursor::KeepAnchor);
    } else {
        // Fewer characters stand before the cursor than must go, as when the text is set by code
        // and the cursor is at the start; the end is cut instead.
        c.setPosition(TamanhoJustificativa);
        c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    }
    c.removeSelectedText();
    memoJustificativa->setTextCursor(c);
}

// Shares the row's width among the cells, the last one taking what rounding leaves so the row is
// filled exactly. A width of 608 gives 121.6, rounded to 122: four cells take 488 and the last
// gets 120. The divisor is fixed at five, so a list of another length would need it changed.
void TF_PesagemJustificativaDivergenciaCarregamento::distribuiCelulas(QFrame *linha, const QList<QLabel *> &celulas)
{
    const int largura = linha->width();
    const int altura = linha->height();
    const int cada = int(std::lround(largura / 5.0));
    int x = 0;
    for (int i = 0; i < celulas.size(); ++i) {
        const int w = i < celulas.size() - 1 ? cada : largura - x;
        celulas.at(i)->setGeometry(x, 0, w, altura);
        x += w;
    }
}

bool TF_PesagemJustificativaDivergenciaCarregamento::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize) {
        if (watched == pnlColunas)
            distribuiCelulas(pnlColunas, m_colunas);
        else if (watched == pnlLinhas)
            distribuiCelulas(pnlLinhas, m_valores);
    }
    // The resize is only observed, not consumed: the event goes on to the base class and the frame
    // still handles it.
    return TF_Single_Form5::eventFilter(watched, event);
}

void TF_PesagemJustificativaDivergenciaCarregamento::FormShow(QObject *sender)
{
    TF_Single_Form5::FormShow(sender);
    const TDadosJustificativa &d = dadosJustificativa;
    const QString inteiro = QStringLiteral("###,###,##0");
    const QString decimal = QStringLiteral("###,###,##0.000");
    // Type T compares two weighings of the truck, both in whole kilograms. Otherwise the truck's
    // weighing is set against the loaded weight, and that weight and the difference keep three
    // decimals, so fractions of a kilogram stay visible.
    const bool tara = d.tipo == QLatin1Char('T');
    auto kg = [](const QString &formato, double valor) { return FormatFloat(formato, valor) + QStringLiteral(" Kg"); };
    pnlMensagemSuperior->setText(d.strMensagem);
    pnlCol01->setText(tara ? tr("Pesagem Anterior") : tr("Pesagem Caminhão"));
    pnlCol02->setText(tara ? tr("Pesagem Atual") : tr("Peso Carregamento"));
    pnlCol03->setText(tr("Diferença"));
    pnlCol04->setText(tr("Limite Maior"));
    pnlCol05->setText(tr("Limite Menor"));
    pnlLin01->setText(kg(inteiro, d.pesagem1));
    pnlLin02->setText(kg(tara ? inteiro : decimal, d.pesagem2));
    pnlLin03->setText(kg(tara ? inteiro : decimal, d.diferenca));
    pnlLin04->setText(kg(inteiro, d.limiteMaior));
    pnlLin05->setText(kg(inteiro, d.limiteMenor));
    // each of the five cells as wide as the widest caption or figure
    int celula = 0;
    // Measured after the texts are set, and over both rows together, so the columns line up. A
    // widest text of 110 pixels with a frame of 1 and no margin needs 110 + 2 + 8 = 120, which
    // makes each row at least 600 wide.
    for (const QList<QLabel *> *linha : {&m_colunas, &m_valores})
        for (const QLabel *l : *linha)
            celula = std::max(celula,
                              l->fontMetrics().horizontalAdvance(l->text()) + 2 * (l->frameWidth() + l->margin()) + 8);
    for (QFrame *linha : {pnlColunas, pnlLinhas})
        linha->setMinimumWidth(5 * celula);
}

// Checks the text, saves it, sets the result and only then sends the mail; a refused text or a
// failed save aborts before the result is set, and the form stays open with what was typed.
void TF_PesagemJustificativaDivergenciaCarregamento::btnGravarClick()
{
    // Blanks at both ends do not count: five letters padded with spaces to twelve characters are
    // still refused.
    if (memoJustificativa->toPlainText().trimmed().size() < 10) {
        MensagemAdvertencia(tr("A justificativa deverá conter pelo menos 10 (Dez) caracteres!"));
        memoJustificativa->setFocus();
        Abort();
    }
    // Nothing is written to the database for type T; the trimmed text is left in
    // dadosJustificativa.
    if (dadosJustificativa.tipo == QLatin1Char('T'))
        dadosJustificativa.strJustificativa = memoJustificativa->toPlainText().trimmed();
    else
        gravaLiberacao();
    // Set ahead of the mail, so the form still closes as accepted when sending fails.
    setModalResult(mrOk);
    // what was saved stays saved: a mail that fails is told as such
    try {
        enviaNotificacao();
    } catch (const EAbort &) {
        // An abort passes on as it is and is not reported as a mail failure.
        throw;
    } catch (const std::exception &e) {
        MensagemAdvertencia((dadosJustificativa.tipo == QLatin1Char('T')
                                 ? tr("A justificativa foi registrada, mas o e-mail de aviso não foi enviado.")
                                 : tr("A liberação foi gravada, mas o e-mail de aviso não foi enviado."))
                            + QStringLiteral("\n") + ErrorMessage(e));
    }
}

// Records the release only if the load lists still carry the stamp that was on hand when the
// difference was shown. The locking query and the update share one database callback, so the lists
// cannot change between the comparison and the write.
void TF_PesagemJustificativaDivergenciaCarregamento::gravaLiberacao()
{
    // Carries the outcome out of the callback, which returns early without updating when the
    // stamps differ.
    bool alterado = false;
    try {
        // the load lists are held while they are compared with what was shown and released
        TDatabase::byName(QStringLiteral("Data_Base")).ExecuteSelfCommitting([&](TDatabase &db) {
            TQuery trava;
            trava.setDatabase(&db);
            trava.SQL() = PesagemSQL::travarRomaneiosPesagem();
            trava.ParamByName(QStringLiteral("ID_PESAGEM")).setAsFloat(dadosJustificativa.idPesagem);
            trava.Open();
            // The stamp is compared as plain text for equality; its content is not interpreted
            // here.
            if (trava.FieldByName(QStringLiteral("CARIMBO")).AsString() != dadosJustificativa.carimboRomaneio) {
                alterado = true;
                return;
            }
            TQuery q;
            q.setDatabase(&db);
            q.SQL() = PesagemSQL::liberarDivergenciaRomaneio();
            q.ParamByName(QStringLiteral("USUARIO")).setAsString(dadosJustificativa.usuario);
            // Stored as typed, including line breaks and outer blanks.
            q.ParamByName(QStringLiteral("JUSTIFICATIVA")).setAsString(memoJustificativa->toPlainText());
            q.ParamByName(QStringLiteral("ID_PESAGEM")).setAsFloat(dadosJustificativa.idPesagem);
            q.ExecSQL();
        });
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        MessageDlg(tr("Operação Cancelada! Erro ao gravar justificativa. \n") + ErrorMessage(e), mtError, mbOK);
        // Stops btnGravarClick too, so neither the accepted result nor the mail follows a release
        // that was not written.
        Abort();
    }
    // Told after the callback has ended, so the message does not wait for the user while the lists
    // are held.
    if (alterado)
        Recusa(tr("Os romaneios desta pesagem foram alterados por outro usuário depois que a diferença foi exibida. "
                  "A liberação não foi gravada: consulte a pesagem e libere novamente."),
               mtWarning);
}

// Builds the notification from the company's mail settings, the recipients found for the user and
// the template of the type. Errors are not handled here: they reach btnGravarClick, which tells
// that the justification stands but the mail did not go.
void TF_PesagemJustificativaDivergenciaCarregamento::enviaNotificacao()
{
    TDadosJustificativa &d = dadosJustificativa;
    TQuery configuracao;
    configuracao.SQL() = PesagemSQL::configuracaoEmail();
    configuracao.ParamByName(QStringLiteral("codigo_empresa")).setAsFloat(d.codigoEmpresa);
    configuracao.Open();
    // A company without mail settings gets no mail and no message; the same holds below when no
    // recipient is found.
    if (configuracao.IsEmpty())
        return;

    TQuery enderecos;
    enderecos.SQL() = PesagemSQL::destinatariosDivergencia();
    enderecos.ParamByName(QStringLiteral("usuario")).setAsString(d.usuario);
    enderecos.Open();
    if (enderecos.IsEmpty())
        return;
    QString destinatarios;
    // Every address is followed by a semicolon, the last one included.
    for (enderecos.First(); !enderecos.Eof(); enderecos.Next())
        destinatarios += enderecos.FieldByName(QStringLiteral("email")).AsString() + QLatin1Char(';');
    destinatarios.truncate(255);

    // The release path has not filled this field yet, and the body's JUSTIFICATIVA parameter reads
    // it below; for type T it is the same text again.
    d.strJustificativa = memoJustificativa->toPlainText().trimmed();

    QString assunto;
    QString corpo;
    TQuery texto;
    if (d.tipo == QLatin1Char('T') || d.tipo == QLatin1Char('P')) {
        const bool tara = d.tipo == QLatin1Char('T');
        // The database composes the body: the template's lines become a query, the figures go in
        // as its parameters, and the finished text comes back in the column corpo.
        texto.SQL() = PesagemSQL::corpoNotificacao(
            (tara ? mmNotificacaoTara : mmNotificacaoPeso)->toPlainText().split(QLatin1Char('\n')));
        auto param = [&texto](const char *nome) -> TParam & { return texto.ParamByName(QString::fromLatin1(nome)); };
        param("DATA").setAsDateTime(DataHoraServidor());
        param("USUARIO").setAsString(d.usuario);
        param("DIFERENCA").setAsFloat(d.diferenca);
        param("JUSTIFICATIVA").setAsString(d.strJustificativa);
        if (tara) {
            assunto = QStringLiteral("Divergência de Tara do caminhão ") + d.placa;
            param("PLACA").setAsString(d.placa);
            param("TARA_ANTERIOR").setAsFloat(d.pesagem1);
            // Without a valid earlier date the parameter goes as null, so the query still has a
            // value for it.
            if (d.ultimaPesagem.isValid())
                param("DATA_ANTERIOR").setAsDateTime(d.ultimaPesagem);
            else
                param("DATA_ANTERIOR").Clear();
            param("TARA_ATUAL").setAsFloat(d.pesagem2);
            param("LIMITE_MAIOR").setAsFloat(d.limiteMaior);
            param("LIMITE_MENOR").setAsFloat(d.limiteMenor);
        } else {
            assunto = QStringLiteral("Liberação Romaneio ") + d.romaneio + QStringLiteral(" com divergência de peso");
            param("ROMANEIO").setAsString(d.romaneio);
            // pesagem1 and pesagem2 change meaning with the type, as in FormShow: previous and
            // current tare for T, truck scale and loaded weight here.
            param("BALANCAO").setAsFloat(d.pesagem1);
            param("CARREGAMENTO").setAsFloat(d.pesagem2);
        }
        texto.Open();
        corpo = texto.FieldByName(QStringLiteral("corpo")).AsString();
        texto.Close();
    }
    assunto.truncate(255);

    const QString email = configuracao.FieldByName(QStringLiteral("email")).AsString();
    const QString senha = configuracao.FieldByName(QStringLiteral("senha")).AsString();
    // One account serves both servers, so its address and password are passed with the POP
    // settings and again with the SMTP ones. Many neighbouring arguments are strings, and the
    // compiler would not notice two of them swapped.
    Enviar(configuracao.FieldByName(QStringLiteral("host_pop")).AsString(),
           int(configuracao.FieldByName(QStringLiteral("porta_pop")).AsInteger()),
           email,
           senha,
           configuracao.FieldByName(QStringLiteral("host_smtp")).AsString(),
           int(configuracao.FieldByName(QStringLiteral("porta_smtp")).AsInteger()),
           email,
           senha,
           email,
           QString(),
           destinatarios,
           assunto,
           QString(),
           corpo,
           int(configuracao.FieldByName(QStringLiteral("utiliza_autenticacao_servidor")).AsInteger()),
           int(configuracao.FieldByName(QStringLiteral("possui_conexao_segura_ssl")).AsInteger()),
           QStringLiteral("text/plain"),
           0,
           1);
}
