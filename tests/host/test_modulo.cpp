/*
 * Checks the module from two sides. The fixture tests call it in process: most write rows to
 * kavro_session on a connection, let ModuleDBSync adopt that connection, and read the parameters,
 * language and screen texts that result. Other tests start the host as a separate process and
 * judge it by exit code, error text, picture or database rows, or open the library with dlopen.
 * They share one test database, the process environment and the module's global objects, so
 * several restore what they change or recreate the database first.
 */
#include "C_EntryGrid5.h"
#include "DbError.h"
#include "TQuery.h"
#include "TestDatabase.h"
#include "U_Datamodule_Library.h"
#include "U_GridView.h"
#include "U_Localizer.h"
#include "U_Modulo.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <dlfcn.h>
#include <gtest/gtest.h>

TEST(Relogios, ModalCallsNeedClocksWithinThreeHours)
{
    const QDateTime server(QDate(2026, 12, 15), QTime(12, 0));
    // The limit is inclusive and the same in both directions: 3 * 3600 = 10800 seconds passes,
    // 10801 fails, and so does -10860.
    const struct
    {
        int secondsAhead;
        bool ok;
    } cases[] = {{0, true},
                 {2 * 3600 + 59 * 60, true},
                 {3 * 3600, true},
                 {-3 * 3600, true},
                 {3 * 3600 + 1, false},
                 {-(3 * 3600 + 60), false}};
    for (const auto &c : cases)
        EXPECT_EQ(RelogiosCompativeis(server, server.addSecs(c.secondsAhead)), c.ok) << c.secondsAhead;
}

namespace {

// Gives each test a recreated database and a freshly started module, plus connections that play
// the host's.
class ModuloTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        REQUIRE_TEST_DATABASE();
        // the session rows other tests' connections left behind
        TestDatabase::instance().recria();
        ModuleStartup();
    }
    // The module goes first, because it may still be bound to one of these connections; it leaves
    // the host's handles open, so the fixture has to finish them.
    void TearDown() override
    {
        ModuleLibExit();
        for (PGconn *c : conns)
            PQfinish(c);
    }
    // The fixture owns the connection and finishes it in TearDown; a test must not finish it
    // itself.
    PGconn *hostConnection()
    {
        conns << TestDatabase::instance().connect();
        return conns.back();
    }
    // The host's hand-over: rows written on the connection it passes to DBSync.
    static void entrega(PGconn *c, const QString &valores)
    {
        PGresult *r =
            PQexec(c, ("insert into kavro.kavro_session (name, c_value, n_value) values " + valores).toUtf8());
        EXPECT_EQ(PQresultStatus(r), PGRES_COMMAND_OK) << PQresultErrorMessage(r);
        PQclear(r);
    }
    QList<PGconn *> conns;
};

} // namespace

TEST_F(ModuloTest, DBSyncAdoptsTheSessionParametersTwice)
{
    PGconn *first = hostConnection();
    // n_value sets the order of the adopted list: USER NAME has 1 and LANGUAGE 2, so USER NAME
    // comes first although it is written second. The row without the *BDE* prefix must neither
    // enter the list nor set the language to 2, and it stays in the table when the adopted rows
    // are gone.
    entrega(first, "('*BDE*LANGUAGE', '3', 2), ('*BDE*USER NAME', 'operador', 1), ('LANGUAGE', '2', 9)");
    ModuleDBSync(first);
    TDatabase *db = DataModule_Library->Database1;
    EXPECT_EQ(db->Handle(), first);
    EXPECT_EQ(db->Params(), QStringList({"USER NAME=operador", "LANGUAGE=3"}));
    EXPECT_EQ(DataModule_Library->siLangDispatcher_Main->ActiveLanguage(), 3);
    EXPECT_EQ(TestDatabase::instance().scalar("select string_agg(name, ',') from kavro.kavro_session", "super"),
              "LANGUAGE");

    // an open dataset is closed by the second DBSync, which binds the new handle and replaces the list
    TQuery q;
    q.SQL() << "select 1 x";
    q.Open();
    PGconn *second = hostConnection();
    // The text dois stays in the parameter list as it came, while the language falls back to 1.
    // USER NAME is not handed over again and so disappears from the list.
    entrega(second, "('*BDE*LANGUAGE', 'dois', 1)");
    ModuleDBSync(second);
    EXPECT_FALSE(q.Active());
    EXPECT_EQ(db->Handle(), second);
    EXPECT_EQ(db->Params(), QStringList({"LANGUAGE=dois"}));
    EXPECT_EQ(DataModule_Library->siLangDispatcher_Main->ActiveLanguage(), 1) << "not a number: Portuguese";
    EXPECT_EQ(PQstatus(first), CONNECTION_OK) << "the host's handles stay open";
}

TEST_F(ModuloTest, OwnConnectionEnablesTheRoleAndTheDefaultCompany)
{
    TDatabase *db = DataModule_Library->Database1;
    // No handle is handed over here: Open connects by the URL parameter, and the company set as 2
    // must come back from get_empresa in the new session.
    db->setParams({QStringLiteral("URL=") + TestDatabase::instance().url(), "DEFAULT COMPANY=2"});
    db->Open();
    TQuery q;
    q.SQL() << "select current_user::text papel, pkg_kavro.get_empresa() empresa";
    q.Open();
    EXPECT_EQ(q.FieldByName("papel").AsString(), "kavro_user");
    EXPECT_EQ(q.FieldByName("empresa").AsInteger(), 2);
    q.Close();
    db->Close();

    // The password is looked up again at each Open: the first one succeeded before this variable
    // was set, and the next one must fail because of it.
    qputenv("BALANCAO_ROLE_PASSWORD", "ERRADA");
    EXPECT_THROW(db->Open(), EDatabaseError);
    EXPECT_FALSE(db->Connected()) << "a failed after-connect step closes the connection";
    qunsetenv("BALANCAO_ROLE_PASSWORD");
}

// A settings file named by BALANCAO_SETTINGS that is not there is told by the module and by the host, with its
// name, instead of ending as a wrong role password or a silent start.
TEST_F(ModuloTest, AMissingSettingsFileIsToldByName)
{
    QTemporaryDir dir;
    const QString ausente = dir.filePath(QStringLiteral("nao-existe.conf"));
    const QByteArray anterior = qgetenv("BALANCAO_SETTINGS");
    qputenv("BALANCAO_SETTINGS", ausente.toLocal8Bit());
    TDatabase *db = DataModule_Library->Database1;
    db->setParams({QStringLiteral("URL=") + TestDatabase::instance().url()});
    try {
        db->Open();
        // A non-fatal failure, like the checks around it, so the test still reaches the line that
        // restores BALANCAO_SETTINGS.
        ADD_FAILURE() << "connected";
    } catch (const EDatabaseError &e) {
        EXPECT_TRUE(e.message().contains(ausente)) << e.message().toStdString();
    }
    EXPECT_FALSE(db->Connected());
    // the tests after this one read the role password from the file the test run names
    qputenv("BALANCAO_SETTINGS", anterior);

    QProcess host;
    // The variable is already restored in this process, so the child gets the absent file through
    // its own environment.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("BALANCAO_SETTINGS"), ausente);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    host.setProcessEnvironment(env);
    host.start(QStringLiteral(BALANCAO_HOST_PATH),
               {"--url", TestDatabase::instance().url(), "--modeless", "--quit-after", "200"});
    ASSERT_TRUE(host.waitForFinished(30000));
    const QString err = QString::fromUtf8(host.readAllStandardError());
    EXPECT_NE(host.exitCode(), 0);
    EXPECT_TRUE(err.contains(ausente) && err.contains(QStringLiteral("BALANCAO_SETTINGS"))) << err.toStdString();
}

TEST(Host, LoadsTheModuleHandsOverTheSessionAndExits)
{
    REQUIRE_TEST_DATABASE();
    // no hand-over rows of the other tests' hosts
    TestDatabase::instance().recria();
    QProcess host;
    host.start(QStringLiteral(BALANCAO_HOST_PATH),
               {"--url", TestDatabase::instance().url(), "--modeless", "--quit-after", "200", "--language", "2"});
    ASSERT_TRUE(host.waitForFinished(30000));
    const QString err = QString::fromUtf8(host.readAllStandardError());
    EXPECT_EQ(host.exitCode(), 0) << err.toStdString();
    EXPECT_FALSE(err.contains("dxFinalize")) << err.toStdString();
    // The host's hand-over rows must be gone after it exits; in LIKE the asterisks are plain
    // characters and % is the wildcard.
    EXPECT_EQ(
        TestDatabase::instance().scalar("select count(*) from kavro.kavro_session where name like '*BDE*%'", "super"),
        "0");

    // a close that lands while the modal list is still being shown
    for (const char *ms : {"0", "10"}) {
        QProcess early;
        // Without --modeless the list is modal, and a quit after 0 or 10 ms may come before its
        // loop is running. A lost quit would show as the timeout.
        early.start(QStringLiteral(BALANCAO_HOST_PATH), {"--url", TestDatabase::instance().url(), "--quit-after", ms});
        ASSERT_TRUE(early.waitForFinished(30000)) << "the host hung with --quit-after " << ms;
        EXPECT_EQ(early.exitCode(), 0) << early.readAllStandardError().toStdString();
    }

    QProcess bad;
    bad.start(QStringLiteral(BALANCAO_HOST_PATH), {"--url", "postgresql://ninguem:x@127.0.0.1:1/kavro"});
    ASSERT_TRUE(bad.waitForFinished(30000));
    EXPECT_NE(bad.exitCode(), 0);
    EXPECT_TRUE(bad.readAllStandardError().contains("Não foi possível conectar ao banco de dados"));
}

// A module named on purpose whose functions this machine lacks is refused when it is loaded, with the loader's
// word for what is missing, before the host hands it anything.
TEST(Host, RefusesAModuleWhoseSymbolsAreMissing)
{
    REQUIRE_TEST_DATABASE();
    const QStringList casos[] = {
        {"--version"},
        {"--url", TestDatabase::instance().url(), "--modeless", "--quit-after", "200"},
    };
    for (const QStringList &args : casos) {
        SCOPED_TRACE(args.first().toStdString());
        QProcess host;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        host.setProcessEnvironment(env);
        host.start(QStringLiteral(BALANCAO_HOST_PATH), QStringList {"--module", MODULO_SEM_SIMBOLO} + args);
        ASSERT_TRUE(host.waitForFinished(30000));
        const QString err = QString::fromUtf8(host.readAllStandardError());
        // A normal exit with code 1 tells a refusal at load from a process that dies later, when
        // the absent function is first called.
        EXPECT_EQ(host.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(host.exitCode(), 1) << err.toStdString();
        EXPECT_TRUE(err.contains(QStringLiteral("cannot load the module"))
                    && err.contains(QStringLiteral("funcao_ausente_do_modulo")))
            << err.toStdString();
    }
}

// The host's picture of the list as the operator leaves it: a category chosen, a tab picked, reloaded. The
// closed tab of "Expedição Mercado Interno" shows its divergent weighing in red; the list as opened has no rows.
TEST(Host, ThePictureShowsTheCategoryAndTabAsked)
{
    REQUIRE_TEST_DATABASE();
    QTemporaryDir dir;
    // An unknown category is a warning and no failure: the third case still expects exit code 0
    // and a picture, only without red.
    const struct
    {
        QStringList args;
        bool vermelho;
        const char *aviso;
    } casos[] = {
        {{}, false, nullptr},
        {{"--category", "1", "--tab", "closed"}, true, nullptr},
        {{"--category", "999", "--tab", "closed"}, false, "the list has no category 999"},
    };
    for (const auto &c : casos) {
        const QString png = dir.filePath(QStringLiteral("lista.png"));
        // The cases share one file name; without this a run that wrote nothing would be judged by
        // the picture of the case before.
        QFile::remove(png);
        QProcess host;
        host.start(QStringLiteral(BALANCAO_HOST_PATH),
                   QStringList {"--url", TestDatabase::instance().url(), "--modeless", "--screenshot", png} + c.args);
        ASSERT_TRUE(host.waitForFinished(60000));
        const QString err = QString::fromUtf8(host.readAllStandardError());
        const std::string caso = c.args.join(' ').toStdString();
        EXPECT_EQ(host.exitCode(), 0) << caso << ": " << err.toStdString();
        if (c.aviso) {
            EXPECT_TRUE(err.contains(QString::fromUtf8(c.aviso))) << caso << ": " << err.toStdString();
        }
        const QImage imagem(png);
        // A null image has no pixels, so it would count 0 red ones and pass the two cases that
        // expect none.
        ASSERT_FALSE(imagem.isNull()) << caso;
        int vermelhos = 0;
        for (int y = 0; y < imagem.height(); ++y)
            for (int x = 0; x < imagem.width(); ++x) {
                const QColor p = imagem.pixelColor(x, y);
                // Strong red alone counts: (220, 30, 30) does, (220, 120, 120) does not. The
                // condition adds 0 or 1, and more than 20 such pixels are needed, so 20 strays
                // still mean no red.
                vermelhos += p.red() > 200 && p.green() < 60 && p.blue() < 60;
            }
        EXPECT_EQ(vermelhos > 20, c.vermelho) << caso << ": " << vermelhos;
    }
}

// The libraries of export, mail and print are opened at their first use, not with the module.
TEST(Host, ModuleExportsTheThreeEntryPointsAndLoadsNoLibraryOpenedOnFirstUse)
{
    const char *adiadas[] = {
        BALANCAO_SONAME_XLSXWRITER, BALANCAO_SONAME_GSF, BALANCAO_SONAME_CURL, BALANCAO_SONAME_CUPS};
    // RTLD_NOLOAD loads nothing and gives a handle only for a library already in the process. Had
    // the test binary brought one in, the same question after loading the module would prove
    // nothing, hence the ASSERT.
    for (const char *soname : adiadas)
        ASSERT_EQ(dlopen(soname, RTLD_LAZY | RTLD_NOLOAD), nullptr) << soname << " is loaded by the test itself";
    void *m = dlopen(BALANCAO_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(m, nullptr) << dlerror();
    for (const char *name : {"DBSync", "Ex_F_Balancao", "LibExit"})
        EXPECT_NE(dlsym(m, name), nullptr) << name;
    for (const char *soname : adiadas)
        EXPECT_EQ(dlopen(soname, RTLD_LAZY | RTLD_NOLOAD), nullptr) << soname << " loaded with the module";
    // LibExit runs before dlclose so the module can let go of what it holds; the null handle asked
    // for at the end shows that the library really left the process.
    auto libExit = reinterpret_cast<void (*)()>(dlsym(m, "LibExit"));
    libExit();
    dlclose(m);
    EXPECT_EQ(dlopen(BALANCAO_MODULE_PATH, RTLD_NOW | RTLD_NOLOAD), nullptr) << "unloaded after LibExit";
}

TEST_F(ModuloTest, LanguageOfTheSessionRetranslatesOpenScreens)
{
    // Built once, before the hand-overs, and kept through all the cases: the captions have to
    // change on a live screen.
    TF_EntryGrid5 tela;
    EXPECT_EQ(tela.B_Novo->text(), "&Novo");
    // Qt's own texts (the file dialog, the buttons of its boxes) follow too: their translations are installed
    const struct
    {
        // LANGUAGE as the host would send it. 1 comes after 3, so Portuguese has to be put back
        // and not merely left in place; 9 is expected to show Portuguese as well.
        const char *language;
        const char *caption;
        const char *cancel, *lookIn;
    } cases[] = {{"2", "&Nuevo", "Cancelar", "Ver en:"},
                 {"3", "&New", "Cancel", "Look in:"},
                 {"1", "&Novo", "Cancelar", "Procurar em:"},
                 {"9", "&Novo", "Cancelar", "Procurar em:"}};
    for (const auto &c : cases) {
        PGconn *host = hostConnection();
        entrega(host, QStringLiteral("('*BDE*LANGUAGE', '%1', 1)").arg(QString::fromLatin1(c.language)));
        ModuleDBSync(host);
        // Delivers queued events first, as a widget may get its language change through the event
        // queue.
        QApplication::processEvents();
        EXPECT_EQ(tela.B_Novo->text().toStdString(), c.caption) << "LANGUAGE=" << c.language;
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel").toStdString(), c.cancel)
            << "LANGUAGE=" << c.language;
        EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:").toStdString(), c.lookIn)
            << "LANGUAGE=" << c.language;
    }
}

TEST(Localizador, ControlTextsFromTheFileBesideTheHost)
{
    QTemporaryDir dir;
    const QString um = dir.filePath("um.ini");
    {
        // The inner scope closes the file, which flushes the text before LoadFromFile reads it.
        QFile f(um);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Languages]\nCount=1\nName0=English\n[English]\nGridNoDataInfoText=<No data>\n");
    }
    TcxLocalizer loc;
    EXPECT_FALSE(loc.LoadFromFile(dir.filePath("nenhum.ini"), 1));
    // Index 1 is asked of a file whose only language is number 0.
    ASSERT_TRUE(loc.LoadFromFile(um, 1));
    loc.setActive(true);
    EXPECT_EQ(loc.LanguageIndex(), 0) << "a file with one language uses it";
    EXPECT_EQ(loc.text("GridNoDataInfoText", "<Sem dados>"), "<No data>");
    EXPECT_EQ(loc.text("Outro", "embutido"), "embutido");

    // the module's localizer gives the grids their empty-view text
    const QString embutido = TGridTableView::NoDataInfoText();
    {
        QFile f(um);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Opening with WriteOnly empties the file first. The grids' text sits under a key with the
        // scx prefix, unlike the key asked for above.
        f.write("[Languages]\nCount=1\nName0=English\n[English]\nscxGridNoDataInfoText=<Nothing here>\n");
    }
    ASSERT_TRUE(cxLocalizer().LoadFromFile(um, 1));
    cxLocalizer().setActive(true);
    EXPECT_EQ(TGridTableView::NoDataInfoText(), "<Nothing here>");
    // cxLocalizer keeps its state between calls, so its texts are dropped and it is switched off
    // for the tests that follow.
    cxLocalizer().clear();
    cxLocalizer().setActive(false);
    EXPECT_EQ(TGridTableView::NoDataInfoText(), embutido);
    // Pins the built-in text itself; the line above would also pass if both were wrong alike.
    EXPECT_EQ(embutido, "<Sem dados para exibir>");
}
