/*
 * Runs the host program as a separate process and judges it from outside, by its exit code, its
 * standard error and the files it leaves. Most tests go through a table of cases and start the
 * program with roda(), which adds the database URL; those that need their own environment set up
 * the process themselves. PDF output is turned back into text with TextoPdf() to be searched. The
 * expected texts rest on the demo data, chiefly weighings 3, 6, 7 and 25, so a change there has to
 * be followed here.
 */
#include "LePdf.h"
#include "TestDatabase.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// What a run leaves behind: its exit code, or -1 when it did not finish, and its standard error as
// text.
struct Saida
{
    int codigo;
    QString erro;
};

Saida roda(const QStringList &args, const QString &papel = QStringLiteral("operator"))
{
    QProcess host;
    host.start(QStringLiteral(BALANCAO_HOST_PATH), QStringList {"--url", TestDatabase::instance().url(papel)} + args);
    // Also false when the program cannot be started. The -1 fails a test that expects success, and
    // the text "timeout" fails one that looks for a message, so neither kind passes by accident.
    if (!host.waitForFinished(60000))
        return {-1, QStringLiteral("timeout")};
    return {host.exitCode(), QString::fromUtf8(host.readAllStandardError())};
}

} // namespace

TEST(HostPrinting, WritesTicketsAndTheListingAndExits)
{
    REQUIRE_TEST_DATABASE();
    QTemporaryDir dir;
    // A: the text page; B, C, D: PDF
    const QString txt = dir.filePath("ticket.txt");
    Saida s = roda({"--ticket", "6", "--layout", "A", "--out", txt});
    ASSERT_EQ(s.codigo, 0) << s.erro.toStdString();
    QFile f(txt);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> linhas = f.readAll().split('\n');
    // Each of the 36 lines ends in a line feed, and split() adds the empty piece after the last
    // one: 37.
    EXPECT_EQ(linhas.size(), 37) << "36 lines of 80 columns";
    EXPECT_TRUE(linhas.at(12).startsWith("Categoria Expedicao Mercado Interno")) << "method C positions, accents gone";
    for (const char *layout : {"B", "C", "D"}) {
        const QString pdf = dir.filePath(QStringLiteral("ticket-%1.pdf").arg(layout));
        s = roda({"--ticket", "6", "--layout", layout, "--out", pdf});
        ASSERT_EQ(s.codigo, 0) << layout << s.erro.toStdString();
        EXPECT_TRUE(TextoPdf(pdf).contains("MNO 7890")) << layout;
    }
    const QString configurado = dir.filePath("configurado.pdf");
    // No --layout here, so the layout comes from the configuration and not from the command line.
    s = roda({"--ticket", "6", "--out", configurado});
    ASSERT_EQ(s.codigo, 0) << s.erro.toStdString();
    EXPECT_TRUE(TextoPdf(configurado).contains("PESO ENTRADA")) << "the demo plant is configured for layout C";

    const QString listagem = dir.filePath("listagem.pdf");
    s = roda({"--listing", "--category", "1", "--out", listagem});
    ASSERT_EQ(s.codigo, 0) << s.erro.toStdString();
    const QString texto = TextoPdf(listagem);
    EXPECT_TRUE(texto.contains("Balança"));
    // The PDF keeps its accents, unlike the text page above, where "Expedição" is written
    // "Expedicao".
    EXPECT_TRUE(texto.contains("Categoria: Expedição Mercado Interno"));
}

TEST(HostPrinting, FailsWithAMessage)
{
    REQUIRE_TEST_DATABASE();
    QTemporaryDir dir;
    // The directory nao/existe is never created, so those writes fail for any user; a test built
    // on file permissions would pass unnoticed when run as root.
    const struct
    {
        QStringList args;
        const char *mensagem;
    } casos[] = {
        {{"--ticket", "99999", "--out", dir.filePath("x.pdf")}, "Pesagem 99999 não encontrada."},
        {{"--ticket", "6", "--layout", "B", "--out", dir.filePath("nao/existe/x.pdf")}, "Não foi possível gravar"},
        {{"--ticket", "6", "--layout", "A", "--out", dir.filePath("nao/existe/x.txt")}, "Não foi possível gravar"},
        {{"--ticket", "6", "--layout", "E", "--out", dir.filePath("x.pdf")}, "--layout must be A, B, C or D"},
        {{"--ticket", "6"}, "need either --out FILE or --printer QUEUE"},
        {{"--listing", "--out", dir.filePath("nao/existe/l.pdf")}, "Não foi possível gravar"},
        {{"--listing", "--category", "999", "--out", dir.filePath("l.pdf")}, "Categoria 999 não cadastrada."},
    };
    for (const auto &c : casos) {
        const Saida s = roda(c.args);
        // A non-zero code alone would also accept a run that failed for another reason, so the
        // message is checked as well.
        EXPECT_NE(s.codigo, 0) << c.args.join(' ').toStdString();
        EXPECT_TRUE(s.erro.contains(QString::fromUtf8(c.mensagem))) << s.erro.toStdString();
    }
}

// Each run must end on its options alone, which is why this test does not ask for the test
// database.
TEST(HostPrinting, RefusesLooseOrMisplacedOptionsBeforeConnecting)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("x.pdf");
    // Many of these values would get past a loose parser: 6.5, nan, inf, 1e3 and a leading space
    // are all accepted by strtod. 2026-02-30 has the right form but is no real day, and 1/3/2026
    // is a date in the wrong form. The later rows hold options that are well formed but do not fit
    // the run.
    const struct
    {
        QStringList args;
        const char *mensagem;
    } casos[] = {
        {{"--ticket", "6.5", "--out", pdf}, "--ticket must be a whole number from 1 to"},
        {{"--ticket", "nan", "--out", pdf}, "--ticket must be a whole number"},
        {{"--ticket", "inf", "--out", pdf}, "--ticket must be a whole number"},
        {{"--ticket", "0", "--out", pdf}, "--ticket must be a whole number"},
        {{"--ticket", "1e3", "--out", pdf}, "--ticket must be a whole number"},
        {{"--ticket", " 6", "--out", pdf}, "--ticket must be a whole number"},
        {{"--ticket", "6", "--ticket", "7", "--out", pdf}, "--ticket is given more than once"},
        {{"--listing", "--category", "-1", "--out", pdf}, "--category must be a whole number from 1 to 9999"},
        {{"--listing", "--category", "1.0", "--out", pdf}, "--category must be a whole number"},
        {{"--language", "99"}, "--language must be a whole number from 1 to 3"},
        {{"--language", "0"}, "--language must be a whole number from 1 to 3"},
        {{"--company", "-3"}, "--company must be a whole number from 1 to 9999"},
        {{"--quit-after", "1.5"}, "--quit-after must be a whole number"},
        {{"--listing", "--tab", "open", "--out", pdf}, "--tab must be pending, closed or cancelled"},
        {{"--listing", "--from", "2026-02-30", "--out", pdf}, "--from must be a date as yyyy-mm-dd"},
        {{"--listing", "--to", "1/3/2026", "--out", pdf}, "--to must be a date as yyyy-mm-dd"},
        {{"--listing", "--from", "2026-03-02", "--to", "2026-03-01", "--out", pdf}, "--from must not be later"},
        {{"--ticket", "6", "--layout", "B", "--header", "--out", pdf}, "--header applies to the text ticket"},
        // options that do not apply to the run asked for
        {{"--ticket", "6", "--category", "1", "--out", pdf}, "--category does not apply to --ticket"},
        {{"--ticket", "6", "--tab", "closed", "--out", pdf}, "--tab does not apply to --ticket"},
        {{"--listing", "--layout", "B", "--out", pdf}, "--layout does not apply to --listing"},
        {{"--listing", "--header", "--out", pdf}, "--header does not apply to --listing"},
        {{"--ticket", "6", "--modeless", "--out", pdf}, "--modeless does not apply to --ticket"},
        {{"--listing", "--screenshot", "x.png", "--out", pdf}, "--screenshot does not apply to --listing"},
        {{"--out", pdf}, "--out does not apply to the weighing list"},
        {{"--from", "2026-01-01"}, "--from does not apply to the weighing list"},
        {{"--ticket", "6", "--listing", "--out", pdf}, "--ticket and --listing exclude each other"},
        {{"--ticket", "6", "--out", pdf, "stray"}, "unexpected argument: stray"},
    };
    for (const auto &c : casos) {
        const Saida s = roda(c.args);
        EXPECT_NE(s.codigo, 0) << c.args.join(' ').toStdString();
        EXPECT_TRUE(s.erro.contains(QString::fromUtf8(c.mensagem)))
            << c.args.join(' ').toStdString() << ": " << s.erro.toStdString();
        // The cases share one output path and none may write to it, so a file left by one case
        // makes the following ones fail too.
        EXPECT_FALSE(QFile::exists(pdf)) << c.args.join(' ').toStdString();
    }
}

TEST(HostPrinting, AppliesTheRightsAndTheRuleOfTheListScreen)
{
    REQUIRE_TEST_DATABASE();
    QTemporaryDir dir;
    const QString pdf = dir.filePath("x.pdf");
    // weighing 25 belongs to company 3, which the operator may not work with; weighing 3 has no gross weight
    const struct
    {
        QStringList args;
        const char *papel;
        const char *mensagem; // nullptr: printed
    } casos[] = {
        {{"--ticket", "25", "--layout", "B", "--out", pdf}, "operator", "Usuário sem permissão na empresa 3."},
        {{"--ticket", "25", "--layout", "A", "--out", pdf}, "operator", "Usuário sem permissão na empresa 3."},
        {{"--listing", "--company", "3", "--category", "5", "--out", pdf},
         "operator",
         "Usuário sem permissão na empresa 3."},
        {{"--ticket", "3", "--layout", "C", "--out", pdf}, "operator", "Pesagem 3 sem peso líquido"},
        {{"--ticket", "3", "--layout", "A", "--out", pdf}, "supervisor", "Pesagem 3 sem peso líquido"},
        {{"--ticket", "25", "--layout", "B", "--out", pdf}, "supervisor", nullptr},
        {{"--listing", "--company", "3", "--category", "5", "--tab", "closed", "--out", pdf}, "supervisor", nullptr},
    };
    for (const auto &c : casos) {
        // The path is shared: a PDF left by a printed case would make a later refused one seem to
        // have written, or hide that a later print wrote nothing.
        QFile::remove(pdf);
        const Saida s = roda(c.args, QString::fromLatin1(c.papel));
        const std::string caso = std::string(c.papel) + " " + c.args.join(' ').toStdString();
        // The continue matters: a null message becomes an empty string, which any text contains,
        // and the checks after it expect a failure.
        if (!c.mensagem) {
            EXPECT_EQ(s.codigo, 0) << caso << ": " << s.erro.toStdString();
            EXPECT_TRUE(TextoPdf(pdf).contains("ZZZ 1000")) << caso;
            continue;
        }
        EXPECT_NE(s.codigo, 0) << caso;
        EXPECT_TRUE(s.erro.contains(QString::fromUtf8(c.mensagem))) << caso << ": " << s.erro.toStdString();
        EXPECT_FALSE(QFile::exists(pdf)) << caso << ": nothing written";
    }
}

TEST(HostPrinting, TextTicketHeaderAndListingSelection)
{
    REQUIRE_TEST_DATABASE();
    QTemporaryDir dir;
    // the company lines of the text ticket only with --header, as with the list's box
    for (const bool cabecalho : {false, true}) {
        // The bool becomes 0 or 1 in the name, so the runs write ticket-0.txt and ticket-1.txt and
        // cannot read each other's page.
        const QString txt = dir.filePath(QStringLiteral("ticket-%1.txt").arg(cabecalho));
        QStringList args {"--ticket", "6", "--layout", "A", "--out", txt};
        if (cabecalho)
            args << "--header";
        const Saida s = roda(args);
        ASSERT_EQ(s.codigo, 0) << s.erro.toStdString();
        QFile f(txt);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QList<QByteArray> linhas = f.readAll().split('\n');
        // The line count is the same with and without the header, so the position checked next is
        // valid in both runs.
        ASSERT_EQ(linhas.size(), 37);
        // Index 6 is the seventh line, and the name starts at column 19 counted from zero.
        // Comparing with cabecalho checks both ways: present with --header, absent without it.
        // mid() past the end of a short line gives an empty array.
        EXPECT_EQ(linhas.at(6).mid(19).trimmed().startsWith("Frigorifico Kavro"), cabecalho) << linhas.at(6).data();
    }
    // the tab and the dates of the listing
    const struct
    {
        QStringList args;
        const char *situacao;
        bool sete; // weighing 7 (closed, two days ago) listed
    } casos[] = {
        {{"--tab", "closed"}, "\\(\\s+\\) Pendentes\\s+\\( X \\) Fechadas", true},
        {{"--tab", "pending"}, "\\( X \\) Pendentes\\s+\\(\\s+\\) Fechadas", false},
        {{"--tab", "cancelled"}, "\\(\\s+\\) Pendentes\\s+\\(\\s+\\) Fechadas", false},
        {{"--tab", "closed", "--from", QDate::currentDate().addDays(-1).toString(Qt::ISODate)},
         "\\( X \\) Fechadas",
         false},
        {{"--tab", "closed", "--from", "2000-01-01", "--to", QDate::currentDate().addDays(-2).toString(Qt::ISODate)},
         "\\( X \\) Fechadas",
         true},
    };
    for (const auto &c : casos) {
        const QString pdf = dir.filePath("listagem.pdf");
        // Without this, a run that wrote nothing would be judged by the listing of the case before
        // it.
        QFile::remove(pdf);
        const Saida s = roda(QStringList {"--listing", "--category", "1", "--out", pdf} + c.args);
        ASSERT_EQ(s.codigo, 0) << c.args.join(' ').toStdString() << s.erro.toStdString();
        const QString texto = TextoPdf(pdf);
        EXPECT_TRUE(texto.contains(QRegularExpression(QString::fromUtf8(c.situacao))))
            << c.args.join(' ').toStdString();
        EXPECT_EQ(texto.contains("BRA 2E19"), c.sete) << c.args.join(' ').toStdString();
        // Shows that the listing was really drawn, so a missing weighing 7 is the work of the
        // selection and not of a blank page.
        EXPECT_TRUE(texto.contains("Pesagens: ")) << c.args.join(' ').toStdString();
    }
}

// The commands without screens need no display and never wait on a box: with no role password configured, a wrong
// one or a database that does not answer, each prints its reason, in the language asked for, and ends non-zero
// within seconds.
TEST(HostHeadless, ErrorsArePrintedAndEndTheRunWithoutADisplay)
{
    REQUIRE_TEST_DATABASE();
    QTemporaryDir dir;
    QFile semSenha(dir.filePath("sem-senha.conf"));
    ASSERT_TRUE(semSenha.open(QIODevice::WriteOnly));
    semSenha.write("# settings without the role password\n");
    // Closing writes the buffered text to disk before the host reads the file.
    semSenha.close();
    // Port 1 of the local machine, where no database listens, so the connection fails without a
    // server having to be stopped.
    const QString parado = QStringLiteral("postgresql://operador@127.0.0.1:1/kavro");
    // Languages 1, 2 and 3 are Portuguese, Spanish and English, as the expected messages show. The
    // cases without a password name their own settings file, so that settings of the machine
    // running the test cannot supply one.
    const struct
    {
        const char *caso;
        QString url;
        QStringList ambiente; // NAME=value
        QString idioma;
        QString mensagem;
    } casos[] = {
        {"no password",
         TestDatabase::instance().url(),
         {"BALANCAO_SETTINGS=" + semSenha.fileName()},
         "1",
         "A senha do papel KAVRO_USER não está configurada (procurada em: BALANCAO_ROLE_PASSWORD, "
             + semSenha.fileName() + ")."},
        {"no password, in English",
         TestDatabase::instance().url(),
         {"BALANCAO_SETTINGS=" + semSenha.fileName()},
         "3",
         "The password of the KAVRO_USER role is not configured"},
        {"wrong password",
         TestDatabase::instance().url(),
         {"BALANCAO_ROLE_PASSWORD=ERRADA"},
         "1",
         "Senha inválida para o papel KAVRO_USER"},
        {"wrong password, in Spanish",
         TestDatabase::instance().url(),
         {"BALANCAO_ROLE_PASSWORD=ERRADA"},
         "2",
         "Contraseña inválida para el rol KAVRO_USER"},
        {"database stopped", parado, {}, "1", "Não foi possível conectar ao banco de dados"},
        {"database stopped, in English", parado, {}, "3", "Cannot connect to the database"},
    };
    // Each of the six cases is run with each of these four commands, 24 runs in all.
    const QStringList comandos[] = {
        {"--ticket", "6", "--out", dir.filePath("t.pdf")},
        {"--listing", "--category", "1", "--out", dir.filePath("l.pdf")},
        {"--verify-log"},
        {"--verify-ticket", "1-00000000"},
    };
    for (const auto &c : casos) {
        for (const QStringList &comando : comandos) {
            SCOPED_TRACE(std::string(c.caso) + ": " + comando.join(' ').toStdString());
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            // Without a display, a run that tried to open a window would fail. QT_QPA_PLATFORM
            // goes too, as an offscreen platform set for the tests would hide that. The password
            // is removed before the values of the case are put in, since the wrong-password cases
            // set that same variable.
            for (const char *v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "BALANCAO_ROLE_PASSWORD"})
                env.remove(QString::fromLatin1(v));
            // Only the first equals sign separates name and value, so a value that contains one
            // stays whole.
            for (const QString &a : c.ambiente)
                env.insert(a.section('=', 0, 0), a.section('=', 1));
            QProcess host;
            host.setProcessEnvironment(env);
            host.start(QStringLiteral(BALANCAO_HOST_PATH),
                       QStringList {"--url", c.url, "--language", c.idioma} + comando);
            // A run that waits on a box never ends by itself; the limit turns that into a failure.
            ASSERT_TRUE(host.waitForFinished(20000)) << "the run waits on something";
            const QString erro = QString::fromUtf8(host.readAllStandardError());
            // A crash can also leave a non-zero code, so the normal exit is checked apart from it.
            EXPECT_EQ(host.exitStatus(), QProcess::NormalExit) << erro.toStdString();
            EXPECT_NE(host.exitCode(), 0);
            EXPECT_TRUE(erro.contains(c.mensagem)) << erro.toStdString();
            EXPECT_FALSE(QFile::exists(dir.filePath("t.pdf")) || QFile::exists(dir.filePath("l.pdf")));
        }
    }

    // the help names every command, without a display
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The role password may stay in the environment here, since the help needs neither a login nor
    // a database.
    for (const char *v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(v));
    QProcess ajuda;
    ajuda.setProcessEnvironment(env);
    ajuda.start(QStringLiteral(BALANCAO_HOST_PATH), {"--help"});
    ASSERT_TRUE(ajuda.waitForFinished(20000));
    EXPECT_EQ(ajuda.exitCode(), 0);
    // The help goes to standard output, unlike the errors above, which go to standard error.
    const QString texto = QString::fromUtf8(ajuda.readAllStandardOutput());
    for (const char *o : {"--ticket",
                          "--listing",
                          "--verify-log",
                          "--verify-ticket",
                          "--printer",
                          "BALANCAO_ROLE_PASSWORD",
                          "/etc/balancao/balancao.conf"})
        EXPECT_TRUE(texto.contains(QString::fromLatin1(o))) << o;
    EXPECT_FALSE(texto.contains("needs --out")) << "--printer serves as well";
}

// The role password is read from the first settings file found, inline or from the file it names beside it; a
// settings file named on purpose is the only one read.
TEST(HostHeadless, TheRolePasswordComesFromTheSettingsInTheirOrder)
{
    REQUIRE_TEST_DATABASE();
    QTemporaryDir dir;
    const QString senha = TestDatabase::senhaPapel();
    // Creates the missing directories and replaces any earlier content. The file is closed when f
    // goes out of scope, so the text is on disk before a host starts. The lambda returns nothing,
    // as ASSERT_TRUE requires of the function it stands in.
    auto grava = [&](const QString &arquivo, const QByteArray &texto) {
        QDir().mkpath(QFileInfo(arquivo).absolutePath());
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(texto);
    };
    const QString usuario = dir.filePath("config/balancao/balancao.conf");
    // The password file is given by its bare name, so it must be looked for beside the settings
    // file and not in the working directory of the host.
    grava(usuario, "# the user's settings\nKAVRO_USER_ROLE_PASSWORD_FILE=senha-papel\n");
    // The line feed is not part of the password: the first case logs in only if the host drops it.
    grava(dir.filePath("config/balancao/senha-papel"), senha.toUtf8() + "\n");
    grava(dir.filePath("errada.conf"), "KAVRO_USER_ROLE_PASSWORD=ERRADA\n");
    // The good settings stay in place during the second case. Its failure therefore shows that the
    // named file was used, and that the host did not fall back on the user's settings after it.
    const struct
    {
        const char *caso;
        QString settings; // BALANCAO_SETTINGS, empty: unset
        bool passa;
    } casos[] = {
        {"the user's settings and their password file", QString(), true},
        {"a file named on purpose wins", dir.filePath("errada.conf"), false},
    };
    for (const auto &c : casos) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Either variable, if inherited from the test environment, could answer in place of the
        // files. XDG_CONFIG_HOME then leads the host to the temporary directory and away from the
        // real user's settings.
        env.remove(QStringLiteral("BALANCAO_ROLE_PASSWORD"));
        env.remove(QStringLiteral("BALANCAO_SETTINGS"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath("config"));
        if (!c.settings.isEmpty())
            env.insert(QStringLiteral("BALANCAO_SETTINGS"), c.settings);
        QProcess host;
        host.setProcessEnvironment(env);
        // --verify-log needs a login but no output file, which makes it a short probe of the
        // password.
        host.start(QStringLiteral(BALANCAO_HOST_PATH), {"--url", TestDatabase::instance().url(), "--verify-log"});
        ASSERT_TRUE(host.waitForFinished(60000)) << c.caso;
        const QString erro = QString::fromUtf8(host.readAllStandardError());
        // One comparison for both outcomes: exit code 0 where the case should pass, any other
        // where it should not.
        EXPECT_EQ(host.exitCode() == 0, c.passa) << c.caso << ": " << erro.toStdString();
        if (!c.passa) {
            // Tells a refused password from a password that was not found, which would also end
            // non-zero.
            EXPECT_TRUE(erro.contains("Senha inválida")) << erro.toStdString();
        }
    }
}

// A print service that cannot be reached is told as such, not as a missing printer, and nothing is counted.
TEST(HostPrinting, APrintServiceOutOfReachIsToldAsSuch)
{
    REQUIRE_TEST_DATABASE();
    // The count at the end must be zero whatever earlier tests printed, so the database is made
    // anew first.
    TestDatabase::instance().recria();
    QTemporaryDir dir;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // CUPS takes a socket path in this variable; no such socket is ever created, so the service
    // cannot be reached even on a machine where one is running.
    env.insert(QStringLiteral("CUPS_SERVER"), dir.filePath("sem-servico.sock"));
    // The text ticket and the PDF ticket are both tried, since each has to report the service in
    // the same way.
    for (const char *layout : {"A", "C"}) {
        QProcess host;
        host.setProcessEnvironment(env);
        host.start(QStringLiteral(BALANCAO_HOST_PATH),
                   {"--url", TestDatabase::instance().url(), "--ticket", "6", "--layout", layout, "--printer", "hraw"});
        ASSERT_TRUE(host.waitForFinished(30000)) << layout;
        const QString erro = QString::fromUtf8(host.readAllStandardError());
        EXPECT_NE(host.exitCode(), 0) << layout;
        EXPECT_TRUE(
            erro.contains("O serviço de impressão (" + dir.filePath("sem-servico.sock") + ") não pôde ser alcançado"))
            << erro.toStdString();
        EXPECT_FALSE(erro.contains("não existe")) << erro.toStdString();
    }
    // Checked after both runs, so a ticket counted by either layout would show. scalar() is
    // compared as text, hence "0" in quotes.
    EXPECT_EQ(TestDatabase::instance().scalar("select count(*) from kavro_pec.impressao_ticket", "super"), "0");
}
