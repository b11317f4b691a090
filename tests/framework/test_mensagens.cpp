/*
 * Checks how errors are contained and reported, which message boxes appear with which answers, and
 * how modal screens end. Errors pass through Guard to a handler set with SetErrorHandler, which is
 * shared by the whole process, so a test that sets one clears it before it ends. Where the boxes
 * are scripted, answers are queued before the calls and the recorded boxes read after them. Modal
 * tests hand QuandoModal a script before ShowModal or MessageDlg, because those calls block until
 * the script, running inside their loop, closes the screen.
 */
#include "C_Form5.h"
#include "FwTestKit.h"
#include "U_Guard.h"
#include "U_Mensagem.h"

#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Records what reaches the installed error handler.
struct HandlerSpy
{
    QStringList messages;
    HandlerSpy()
    {
        // The handler keeps a pointer to this spy, so the spy must stay at its address and unhook
        // itself before it dies.
        SetErrorHandler([this](QObject *, const std::exception &e) { messages << ErrorMessage(e); });
    }
    // Clears the handler instead of restoring an earlier one, so two spies must not overlap: the
    // end of the inner one would leave the outer one deaf.
    ~HandlerSpy() { SetErrorHandler({}); }
};

} // namespace

TEST(Guard, AbortIsSilentAndOtherErrorsReachTheHandler)
{
    struct Case
    {
        const char *name;
        std::function<void()> body;
        QStringList expected;
        // Expected return of Guard: true when the body ran to its end, false after any throw, even
        // the silent Abort.
        bool finished;
    };
    const Case cases[] = {
        {"no error", [] {}, {}, true},
        {"abort", [] { Abort(); }, {}, false},
        {"module error",
         [] { throw Exception(QStringLiteral("Placa inválida")); },
         {QStringLiteral("Placa inválida")},
         false},
        {"database error",
         [] { throw EDatabaseError(QStringLiteral("violação de chave"), QStringLiteral("23505")); },
         {QStringLiteral("violação de chave")},
         false},
        {"standard error", [] { throw std::runtime_error("falhou"); }, {QStringLiteral("falhou")}, false},
        {"anything else", [] { throw 42; }, {QStringLiteral("Erro desconhecido")}, false},
    };
    for (const Case &c : cases) {
        // A new spy for each case, so one case's messages cannot leak into the next comparison.
        HandlerSpy spy;
        EXPECT_EQ(Guard(c.body), c.finished) << c.name;
        EXPECT_EQ(spy.messages, c.expected) << c.name;
    }
}

TEST(Guard, BeforeTheErrorScreenErrorsShowAnErrorBox)
{
    // No handler is set at this point, which is what sends the error to a box.
    TScriptedMessages boxes;
    Guard([] { throw Exception(QStringLiteral("Sem conexão")); });
    // Stops the test on a wrong count, since first() below needs a box in the list.
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes().first().type, mtError);
    EXPECT_EQ(boxes.boxes().first().caption, QStringLiteral("Erro"));
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Sem conexão"));
}

TEST(Guard, AFailingHandlerFallsBackToTheBox)
{
    TScriptedMessages boxes;
    // This handler itself throws; the box must then carry the text of the first error, not the
    // handler's.
    SetErrorHandler([](QObject *, const std::exception &) { throw std::runtime_error("tela de erro quebrada"); });
    Guard([] { throw Exception(QStringLiteral("Original")); });
    SetErrorHandler({});
    EXPECT_EQ(boxes.texts(), QStringList {QStringLiteral("Original")});
}

TEST(Guard, ConnectedHandlersKeepErrorsInsideTheEventLoop)
{
    HandlerSpy spy;
    QObject sender;
    // Named before the connections exist, so this change reaches neither handler.
    sender.setObjectName(QStringLiteral("emissor"));
    QObject context;
    int received = -1;
    // A handler taking the signal's argument, and one taking none.
    connectGuarded(&sender, &QObject::objectNameChanged, &context, [&](const QString &name) {
        received = int(name.size());
        throw Exception(QStringLiteral("no handler: ") + name);
    });
    // Abort is silent, so this second handler adds nothing and the spy ends with one message.
    connectGuarded(&sender, &QObject::objectNameChanged, &context, [] { Abort(); });
    // The signal is emitted only when the name really changes, hence a value other than "emissor".
    // Its 6 characters are what received must hold.
    EXPECT_NO_THROW(sender.setObjectName(QStringLiteral("B_Novo")));
    EXPECT_EQ(received, 6);
    EXPECT_EQ(spy.messages, QStringList {QStringLiteral("no handler: B_Novo")});
}

TEST(Mensagens, ScriptedAnswersAndCaptions)
{
    TScriptedMessages boxes;
    // Only the questions use up answers: the two notices in between take none, so mrYes is still
    // there for "Outra?".
    boxes.answer(mrNo).answer(mrCancel).answer(mrYes);
    EXPECT_EQ(Confirma(QStringLiteral("Deseja excluir registro?")), mrNo);
    EXPECT_EQ(ConfirmaCancela(QStringLiteral("Dados alterados. Deseja gravar o registro?")), mrCancel);
    MensagemInformacao(QStringLiteral("Exportação do grid concluída."));
    MensagemAdvertencia(QStringLiteral("Porta não encontrada"), CaptionAdvertencia());
    EXPECT_EQ(Confirma(QStringLiteral("Outra?")), mrYes);
    EXPECT_EQ(boxes.unanswered(), 0);

    ASSERT_EQ(boxes.boxes().size(), 5);
    EXPECT_EQ(boxes.boxes().at(0).caption, QStringLiteral("Confirmação"));
    EXPECT_EQ(boxes.boxes().at(0).buttons, mbYesNo);
    EXPECT_EQ(boxes.boxes().at(1).buttons, mbYesNoCancel);
    EXPECT_EQ(boxes.boxes().at(2).caption, QStringLiteral("Informação"));
    EXPECT_EQ(boxes.boxes().at(3).caption, QStringLiteral(".:: Advertência ::."));
    EXPECT_EQ(boxes.boxes().at(3).type, mtWarning);
}

TEST(Mensagens, RealBoxUsesTheTranslatedButtonsAndPlatformCodes)
{
    // No scripted boxes here: MessageDlg opens a real QMessageBox, and the button to press is
    // found by its visible text, mnemonic "&" included.
    struct Case
    {
        TMsgDlgButtons buttons;
        QString press;
        int expected;
    };
    const Case cases[] = {
        {mbYesNo, QStringLiteral("&Não"), mrNo},
        {mbYesNo, QStringLiteral("&Sim"), mrYes},
        {mbYesNoCancel, QStringLiteral("Cancela"), mrCancel},
    };
    for (const Case &c : cases) {
        QStringList seen;
        QuandoModal([&](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            // An ASSERT inside the lambda leaves the lambda, not the test.
            ASSERT_TRUE(box);
            for (QAbstractButton *b : box->buttons())
                seen << b->text();
            for (QAbstractButton *b : box->buttons())
                if (b->text() == c.press)
                    b->click();
        });
        EXPECT_EQ(MessageDlg(QStringLiteral("Pergunta"), mtConfirmation, c.buttons), c.expected);
        EXPECT_TRUE(seen.contains(c.press)) << seen.join(QLatin1Char(',')).toStdString();
    }
}

TEST(Mensagens, DefaultSuffixOfTheSaveDialog)
{
    EXPECT_EQ(ApplyDefaultSuffix(QStringLiteral("/tmp/lista"), QStringLiteral("Null")),
              QStringLiteral("/tmp/lista.Null"));
    EXPECT_EQ(ApplyDefaultSuffix(QStringLiteral("/tmp/lista.xls"), QStringLiteral("Null")),
              QStringLiteral("/tmp/lista.xls"));
    // An empty path stays empty; it must not turn into a file named just ".Null".
    EXPECT_EQ(ApplyDefaultSuffix(QString(), QStringLiteral("Null")), QString());
}

namespace {

// A screen closed (by itself or from outside) while its show handler is still running.
struct FechaAoMostrar : TF_Single_Form5
{
    bool processa = false;
    bool deFora = false;
    void FormShow(QObject *sender) override
    {
        TF_Single_Form5::FormShow(sender);
        if (deFora) {
            // the host's close of every window, arriving while the show processes events
            QTimer::singleShot(0, this, [this] { close(); });
            for (int i = 0; i < 5; ++i)
                ProcessMessages();
        } else if (processa) {
            // A close requested by an event handled during the show.
            QTimer::singleShot(0, this, [this] { setModalResult(mrOk); });
            for (int i = 0; i < 5; ++i)
                ProcessMessages();
        } else {
            // With neither flag set, the result is given directly inside the handler, without any
            // event.
            setModalResult(mrOk);
        }
    }
};

} // namespace

TEST(Forms, ClosingDuringTheShowEndsTheModalLoop)
{
    const struct
    {
        const char *name;
        bool processa, deFora;
        int result;
    } cases[] = {{"in the handler", false, false, mrOk},
                 {"by an event of the show", true, false, mrOk},
                 {"from outside", false, true, mrCancel}};
    for (const auto &c : cases) {
        FechaAoMostrar tela;
        tela.processa = c.processa;
        tela.deFora = c.deFora;
        // Watchdog: a modal loop that missed the early close would hang the whole run. It reports
        // the failure itself, because done(mrCancel) gives the very result that "from outside"
        // expects.
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, &tela, [&] {
            ADD_FAILURE() << "the modal loop did not end";
            tela.done(mrCancel);
        });
        guard.start(5000);
        EXPECT_EQ(tela.ShowModal(), c.result) << c.name;
        EXPECT_FALSE(tela.isVisible()) << c.name;
    }
}

namespace {

// A screen that counts the calls to FormClose and lets permite decide whether it may close.
struct ContaFechamentos : TF_Single_Form5
{
    int fechamentos = 0;
    bool permite = true;
    void FormClose(bool &canClose) override
    {
        // The base runs first so that permite, written last, has the final word on canClose.
        TF_Single_Form5::FormClose(canClose);
        ++fechamentos;
        canClose = permite;
    }
};

} // namespace

TEST(Forms, FormCloseDecidesOnceHoweverTheScreenCloses)
{
    struct Case
    {
        const char *name;
        std::function<void(ContaFechamentos &)> fecha;
        int expected;
    };
    const Case cases[] = {
        {"modal result", [](ContaFechamentos &t) { t.setModalResult(mrOk); }, mrOk},
        {"Close", [](ContaFechamentos &t) { t.Close(); }, mrCancel},
        {"exit button", [](ContaFechamentos &t) { t.B_Sair->click(); }, mrCancel},
        {"window closed from outside", [](ContaFechamentos &t) { t.close(); }, mrCancel},
    };
    for (const Case &c : cases) {
        ContaFechamentos tela;
        QuandoModal([&](QWidget *) {
            // Each way of closing is tried twice, first refused and then allowed. One FormClose
            // per try gives 2; a way that asked twice would count more.
            tela.permite = false;
            c.fecha(tela);
            EXPECT_TRUE(tela.isVisible()) << c.name;
            tela.permite = true;
            c.fecha(tela);
        });
        EXPECT_EQ(tela.ShowModal(), c.expected) << c.name;
        EXPECT_EQ(tela.fechamentos, 2) << c.name;
        EXPECT_FALSE(tela.isVisible()) << c.name;
    }
}

// Run only by the next test, in a process of its own: a check that fails on a screen that refuses to close,
// as after a failed save.
TEST(Forms, DISABLED_SondaFalhaNaTelaModal)
{
    const QByteArray como = qgetenv("BALANCAO_SONDA");
    ContaFechamentos tela;
    // The screen refuses to close, so the loop can end only because of the failed check.
    tela.permite = false;
    QuandoModal([&](QWidget *) {
        // Three ways to fail: ASSERT returns from the lambda, EXPECT carries on, and the throw
        // unwinds. The gtest macros are built to sit in an if/else without braces.
        if (como == "assert")
            ASSERT_TRUE(false) << "sonda";
        else if (como == "expect")
            EXPECT_TRUE(false) << "sonda";
        else
            throw std::runtime_error("sonda");
    });
    tela.ShowModal();
    tela.permite = true;
}

TEST(Forms, AFailedCheckOnAModalScreenEndsItsLoopAtOnce)
{
    for (const char *como : {"assert", "expect", "exception"}) {
        // The failure is deliberate, so it runs in a child process where it cannot mark this run
        // as failed. The child is this same program, filtered to the probe.
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("BALANCAO_SONDA"), QString::fromLatin1(como));
        p.setProcessEnvironment(env);
        // Joins the error output to the standard one, so saida holds the failure text whichever
        // stream it went to.
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_also_run_disabled_tests"),
                 QStringLiteral("--gtest_filter=Forms.DISABLED_SondaFalhaNaTelaModal")});
        const bool terminou = p.waitForFinished(60000);
        if (!terminou)
            p.kill();
        const QString saida = QString::fromUtf8(p.readAll());
        EXPECT_TRUE(terminou) << como << ": the modal loop kept waiting";
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << como;
        EXPECT_NE(p.exitCode(), 0) << como << ": the failure was lost\n" << saida.toStdString();
        // The search is case sensitive: the probe's name has a capital S, so only the planted
        // failure text can match.
        EXPECT_TRUE(saida.contains(QStringLiteral("sonda"))) << como << "\n" << saida.toStdString();
    }
}

TEST(Forms, ClosingTheLastWindowLetsTheHostQuit)
{
    // As in a host program: the application's loop ends when its last window closes.
    ContaFechamentos tela;
    // Queued now, run once exec() has started, so the last window closes inside the loop.
    QTimer::singleShot(0, &tela, [&] {
        tela.show();
        tela.close();
    });
    // Ends a loop that would not stop by itself; code 7 sets that apart from the expected 0.
    QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(7); });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_EQ(tela.fechamentos, 1);
}
