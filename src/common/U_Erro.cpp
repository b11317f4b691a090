/*
 * Shows exceptions in a frameless dialog and keeps the raw message for copying.
 * InstalaTratamentoErros creates the shared F_Erro and registers a handler that passes errors to
 * Translate, which takes the text from a fixed list of server codes, else from the database, else
 * the raw message. Messages containing CTB_ONLINE skip the dialog and open the screen set through
 * DefineTelaInconsistencias, between two database steps. LiberaF_Erro removes the handler before
 * it deletes the dialog.
 */
#include "U_Erro.h"

#include "DbError.h"
#include "TQuery.h"
#include "U_Guard.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QStyle>
#include <QToolButton>

// Becomes null by itself when the dialog is destroyed elsewhere, which is what the handler and
// CriaF_Erro test for.
QPointer<TF_Erro> F_Erro;

namespace {
// Built at first use, so a screen can be set even while other static objects are still being
// initialised.
TTelaInconsistencias &telaInconsistencias()
{
    static TTelaInconsistencias t;
    return t;
}
} // namespace

// Returns the previous screen so that a caller can put it back later; an empty function means no
// screen is shown.
TTelaInconsistencias DefineTelaInconsistencias(TTelaInconsistencias mostra)
{
    TTelaInconsistencias anterior = std::move(telaInconsistencias());
    telaInconsistencias() = std::move(mostra);
    return anterior;
}

TF_Erro::TF_Erro(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("F_Erro"));
    setFixedSize(479, 208);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    QFont f(QStringLiteral("MS Sans Serif"), 8);
    setFont(f);

    // Created first because siblings stack in creation order: the background has to lie under the
    // icon, the text and the button.
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, 479, 208);
    Image1->setStyleSheet(QStringLiteral("background: white; border: 1px solid #1f3a78;"));

    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(16, 20, 40, 40);
    Image2->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(32, 32));

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Copiarinformaestcnicas1 = new QAction(this);
    Copiarinformaestcnicas1->setObjectName(QStringLiteral("Copiarinformaestcnicas1"));
    Fechar1 = new QAction(this);
    Fechar1->setObjectName(QStringLiteral("Fechar1"));
    // Return and the keypad's Enter are different keys in Qt, so both are listed.
    Fechar1->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    Fechar1->setShortcutContext(Qt::WindowShortcut);
    PopupMenu1->addAction(Copiarinformaestcnicas1);
    PopupMenu1->addAction(Fechar1);
    // The menu is usually closed, so the action is also added to the dialog itself for its
    // shortcuts to work there.
    addAction(Fechar1);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(68, 20, 395, 140);
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setStyleSheet(QStringLiteral("QPlainTextEdit { color: navy; background: white; }"));
    // Replaces the editor's standard context menu with PopupMenu1.
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Memo1, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        PopupMenu1->popup(Memo1->mapToGlobal(pos));
    });

    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setGeometry(384, 170, 80, 26);
    SpeedButton1->setAutoRaise(true);
    SpeedButton1->setCursor(Qt::PointingHandCursor);
    SpeedButton1->setStyleSheet(QStringLiteral("QToolButton { color: navy; font-weight: bold; }"));

    connectGuarded(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connectGuarded(Fechar1, &QAction::triggered, this, [this] { SpeedButton1Click(); });
    connectGuarded(Copiarinformaestcnicas1, &QAction::triggered, this, [this] { Copiarinformaestcnicas1Click(); });

    // Has to come last, since it writes to widgets and actions created above.
    retranslateUi();
}

TF_Erro::~TF_Erro() = default;

void TF_Erro::retranslateUi()
{
    setWindowTitle(tr("Mensagem"));
    SpeedButton1->setText(tr("&OK"));
    Copiarinformaestcnicas1->setText(tr("Copiar informações técnicas"));
    Fechar1->setText(tr("Fechar"));
}

// Setting the palette and font in the constructor can already bring change events here, before the
// button and actions exist, so only a language change may touch them.
void TF_Erro::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}

// Returns an empty text for anything not listed. "KAVRO-20008:" captures 20008 and picks its case;
// without a match the capture is empty, toInt gives 0 and the default applies.
QString TF_Erro::recusaDoServidor(const QString &message)
{
    static const QRegularExpression codigo(QStringLiteral("KAVRO-(2\\d{4}):"));
    switch (codigo.match(message).captured(1).toInt()) {
    case 20006:
        return tr("Liberação de divergência sem o login de um supervisor.");
    case 20007:
        return tr("Papel KAVRO_USER não habilitado nesta conexão.");
    case 20008:
        return tr("Usuário sem permissão para incluir registros.");
    case 20009:
        return tr("Usuário sem permissão para alterar registros.");
    case 20010:
        return tr("Usuário sem permissão para excluir registros.");
    case 20011:
        return tr("Usuário sem permissão para estornar o peso na categoria da pesagem.");
    case 20012:
        return tr("Usuário sem permissão para digitar o peso na categoria da pesagem: o peso não foi capturado da "
                  "balança.");
    default:
        return {};
    }
}

// The fixed texts come first because they need no query. When the lookup itself fails, for example
// on a lost connection, the original message is shown, so the second error never hides the first.
QString TF_Erro::textoTraduzido(const QString &message) const
{
    const QString recusa = recusaDoServidor(message);
    if (!recusa.isEmpty())
        return recusa;
    try {
        TQuery q(QStringLiteral("Data_Base"));
        q.SQL() << QStringLiteral("select pkg_erro.mensagem_erro(:1) mensagem");
        q.ParamByName(QStringLiteral("1")).setAsString(message);
        q.Open();
        return q.FieldByName(QStringLiteral("mensagem")).AsString();
    } catch (const std::exception &) {
        return message;
    }
}

void TF_Erro::Translate(QObject *, const std::exception &E)
{
    const QString message = ErrorMessage(E);
    if (message.contains(QLatin1String("CTB_ONLINE"))) {
        ProcessaInconsistenciaContabil();
        return;
    }
    // Stored before the dialog opens, because the copy command reads it while exec is still
    // running.
    sMensagemTecnica = message;
    Memo1->setPlainText(textoTraduzido(message));
    SpeedButton1->setFocus();
    exec();
}

void TF_Erro::ProcessaInconsistenciaContabil()
{
    // a failure here raises: nothing was shown and nothing needs clearing
    {
        TQuery grava(QStringLiteral("Data_Base"));
        grava.SQL() << QStringLiteral("call pkg_inconsistencia_contabil.grava_inconsistencia()");
        grava.ExecSQL();
    }
    // Holds an error from the screen until the clearing below has run, then it is raised again. If
    // the clearing raises too, that newer error goes out instead.
    std::exception_ptr falha;
    try {
        // With no screen set, the steps before and after still run.
        if (telaInconsistencias())
            telaInconsistencias()();
    } catch (...) {
        falha = std::current_exception();
    }
    // cleared whatever happened on the screen; nothing is committed here
    {
        TQuery zera(QStringLiteral("Data_Base"));
        zera.SQL() << QStringLiteral("call pkg_inconsistencia_contabil.zera_inconsistencia();")
                   << QStringLiteral("DELETE FROM kavro_fis.inconsistencia_contabilizacao");
        zera.ExecSQL();
    }
    if (falha)
        std::rethrow_exception(falha);
}

void TF_Erro::SpeedButton1Click()
{
    // Ends the exec in Translate; the result value is not used there.
    done(1);
}

// Reads the shown text back from Memo1 and adds the raw message. Every line ends in CRLF, the last
// one too.
QString TF_Erro::InformacoesTecnicas() const
{
    const QStringList lines {QStringLiteral("****** Mensagem Exibida ******"),
                             Memo1->toPlainText(),
                             QString(),
                             QStringLiteral("****** Mensagem Técnica ******"),
                             sMensagemTecnica};
    QString text;
    for (const QString &l : lines)
        text += l + QStringLiteral("\r\n");
    return text;
}

void TF_Erro::Copiarinformaestcnicas1Click()
{
    QApplication::clipboard()->setText(InformacoesTecnicas());
}

// The dialog has no parent to delete it, so LiberaF_Erro must. A second call keeps the existing
// dialog.
void CriaF_Erro()
{
    if (!F_Erro)
        F_Erro = new TF_Erro();
}

void LiberaF_Erro()
{
    // The handler goes first, so that no error can reach the dialog while it is being destroyed.
    SetErrorHandler({});
    delete F_Erro.data();
    F_Erro = nullptr;
}

void InstalaTratamentoErros()
{
    CriaF_Erro();
    SetErrorHandler([](QObject *sender, const std::exception &error) {
        // Without a dialog the error is raised again as an Exception with the same text, so it is
        // not silently lost.
        if (F_Erro)
            F_Erro->Translate(sender, error);
        else
            throw Exception(ErrorMessage(error));
    });
}
