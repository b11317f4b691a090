// A small host program: connects to the database, leaves its session parameters for the module,
// loads the module, and calls DBSync, Ex_F_Balancao and LibExit in that order.
#include "SemSenha.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <dlfcn.h>
#include <libpq-fe.h>

namespace {

using DBSyncFn = void (*)(void *, void *, void *);
using ExFn = void (*)(void *, bool);
using LibExitFn = void (*)();
using GravaTicketFn = int (*)(double, const char *, const char *, char *, int);
using GravaListagemFn = int (*)(const char *, int, char *, int);
using VersaoFn = void (*)(char *, int);
using VerificaRegistroFn = int (*)(long long *, long long *, double *, char *, int);

int fail(const QString &message, bool gui)
{
    std::fprintf(stderr, "balancao-host: %s\n", message.toLocal8Bit().constData());
    if (gui && qEnvironmentVariable("QT_QPA_PLATFORM") != QLatin1String("offscreen"))
        QMessageBox::critical(nullptr, QStringLiteral("Balanção"), message);
    return 1;
}

bool exec(PGconn *c, const char *sql, const QList<QByteArray> &params, QString *error)
{
    QVector<const char *> values;
    for (const QByteArray &p : params)
        values << p.constData();
    PGresult *r = PQexecParams(c, sql, int(values.size()), nullptr, values.constData(), nullptr, nullptr, 0);
    const auto st = PQresultStatus(r);
    const bool ok = st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK;
    if (!ok && error)
        *error = QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
    PQclear(r);
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("balancao-host"));
    QCommandLineParser cli;
    cli.setApplicationDescription(QStringLiteral("Demo host of the weighing module"));
    cli.addHelpOption();
    QCommandLineOption urlOpt(
        QStringLiteral("url"),
        QStringLiteral("libpq connection URI (default: $BALANCAO_DB_URL); keep its password out of "
                       "the command line: a password file (PGPASSFILE) or the environment"),
        QStringLiteral("uri"));
    QCommandLineOption moduleOpt(QStringLiteral("module"),
                                 QStringLiteral("path of libbalancao.so"),
                                 QStringLiteral("path"),
                                 QStringLiteral(BALANCAO_MODULE_PATH));
    QCommandLineOption languageOpt(QStringLiteral("language"),
                                   QStringLiteral("1 Portuguese, 2 Spanish, 3 English"),
                                   QStringLiteral("n"),
                                   QStringLiteral("1"));
    QCommandLineOption companyOpt(
        QStringLiteral("company"), QStringLiteral("default company code"), QStringLiteral("n"), QStringLiteral("1"));
    QCommandLineOption modelessOpt(QStringLiteral("modeless"), QStringLiteral("open the weighing list modelessly"));
    QCommandLineOption quitOpt(
        QStringLiteral("quit-after"), QStringLiteral("close every window after ms milliseconds"), QStringLiteral("ms"));
    QCommandLineOption shotOpt(QStringLiteral("screenshot"),
                               QStringLiteral("save a picture of the module's window to this PNG and close it"),
                               QStringLiteral("file"));
    cli.addOptions({urlOpt, moduleOpt, languageOpt, companyOpt, modelessOpt, quitOpt, shotOpt});
    // printing without dialogs: a ticket or the listing into a file, then exit
    QCommandLineOption ticketOpt(
        QStringLiteral("ticket"), QStringLiteral("write the ticket of weighing n (needs --out)"), QStringLiteral("n"));
    QCommandLineOption layoutOpt(QStringLiteral("layout"),
                                 QStringLiteral("ticket layout: A (text page), B, C or D; default: the configured one"),
                                 QStringLiteral("A|B|C|D"));
    QCommandLineOption listingOpt(QStringLiteral("listing"),
                                  QStringLiteral("write the weighing list's listing as PDF (needs --out)"));
    QCommandLineOption categoryOpt(
        QStringLiteral("category"), QStringLiteral("category of the listing (default: none)"), QStringLiteral("n"));
    QCommandLineOption outOpt(
        QStringLiteral("out"), QStringLiteral("file the ticket or listing goes to"), QStringLiteral("file"));
    cli.addOptions({ticketOpt, layoutOpt, listingOpt, categoryOpt, outOpt});
    // the weight record and the build
    QCommandLineOption verifyLogOpt(
        QStringLiteral("verify-log"),
        QStringLiteral("check the weight chain: every link, every weighing against its last link; exit 0 when "
                       "all hold"));
    QCommandLineOption versionOpt(QStringLiteral("version"),
                                  QStringLiteral("print the module's version and the sha256 of its library"));
    cli.addOptions({verifyLogOpt, versionOpt});
    cli.process(app);

    if (cli.isSet(versionOpt)) {
        void *module = dlopen(cli.value(moduleOpt).toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
        if (!module)
            return fail(QStringLiteral("cannot load the module: ") + QString::fromLocal8Bit(dlerror()), false);
        auto versao = reinterpret_cast<VersaoFn>(dlsym(module, "Ex_Versao"));
        char texto[256] = {};
        if (versao)
            versao(texto, int(sizeof texto));
        auto libExit = reinterpret_cast<LibExitFn>(dlsym(module, "LibExit"));
        if (libExit)
            libExit();
        dlclose(module);
        if (!versao)
            return fail(QStringLiteral("the module does not name its version"), false);
        std::printf("libbalancao %s\n", texto);
        return 0;
    }

    QString url = cli.value(urlOpt);
    if (url.isEmpty())
        url = qEnvironmentVariable("BALANCAO_DB_URL");
    if (url.isEmpty())
        return fail(QStringLiteral("no database given: use --url or BALANCAO_DB_URL"), true);
    bool numeric = false;
    cli.value(languageOpt).toInt(&numeric);
    if (!numeric)
        return fail(QStringLiteral("--language must be a number"), true);
    cli.value(companyOpt).toDouble(&numeric);
    if (!numeric)
        return fail(QStringLiteral("--company must be a number"), true);

    const bool verifica = cli.isSet(verifyLogOpt);
    if (verifica && (cli.isSet(ticketOpt) || cli.isSet(listingOpt)))
        return fail(QStringLiteral("--verify-log excludes --ticket and --listing"), false);
    const bool imprime = cli.isSet(ticketOpt) || cli.isSet(listingOpt);
    double ticketNumero = 0;
    int categoria = 0;
    if (imprime) {
        if (cli.isSet(ticketOpt) && cli.isSet(listingOpt))
            return fail(QStringLiteral("--ticket and --listing exclude each other"), false);
        if (cli.value(outOpt).isEmpty())
            return fail(QStringLiteral("--out FILE is required with --ticket and --listing"), false);
        if (cli.isSet(ticketOpt)) {
            ticketNumero = cli.value(ticketOpt).toDouble(&numeric);
            if (!numeric || ticketNumero <= 0)
                return fail(QStringLiteral("--ticket must be a weighing number"), false);
        }
        if (cli.isSet(layoutOpt) && !QStringList {"A", "B", "C", "D"}.contains(cli.value(layoutOpt)))
            return fail(QStringLiteral("--layout must be A, B, C or D"), false);
        if (cli.isSet(categoryOpt)) {
            categoria = cli.value(categoryOpt).toInt(&numeric);
            if (!numeric)
                return fail(QStringLiteral("--category must be a number"), false);
        }
    }

    PGconn *conn = PQconnectdb(url.toUtf8().constData());
    if (PQstatus(conn) != CONNECTION_OK) {
        // libpq quotes what it could not parse, a password included
        const QString msg = semSenha(QString::fromUtf8(PQerrorMessage(conn)).trimmed(), url);
        PQfinish(conn);
        return fail(QStringLiteral("cannot connect to the database: ") + msg, true);
    }
    PQsetClientEncoding(conn, "UTF8");

    // the session parameters the module adopts, marked "*BDE*"
    QString error;
    const QByteArray user = PQuser(conn);
    const bool written = exec(conn, "call pkg_kavro.set_empresa($1::numeric)", {cli.value(companyOpt).toUtf8()}, &error)
        && exec(conn,
                "insert into kavro.kavro_session (name, c_value, n_value) values "
                "('*BDE*USER NAME', $1, 1), ('*BDE*LANGUAGE', $2, 2), ('*BDE*DEFAULT COMPANY', $3, 3)",
                {user, cli.value(languageOpt).toUtf8(), cli.value(companyOpt).toUtf8()},
                &error);
    if (!written) {
        PQfinish(conn);
        return fail(QStringLiteral("cannot write the session parameters: ") + error, true);
    }

    void *module = dlopen(cli.value(moduleOpt).toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        PQfinish(conn);
        return fail(QStringLiteral("cannot load the module: ") + QString::fromLocal8Bit(dlerror()), true);
    }
    auto dbSync = reinterpret_cast<DBSyncFn>(dlsym(module, "DBSync"));
    auto exF = reinterpret_cast<ExFn>(dlsym(module, "Ex_F_Balancao"));
    auto libExit = reinterpret_cast<LibExitFn>(dlsym(module, "LibExit"));
    if (!dbSync || !exF || !libExit) {
        dlclose(module);
        PQfinish(conn);
        return fail(QStringLiteral("the module lacks DBSync, Ex_F_Balancao or LibExit"), true);
    }

    if (verifica) {
        auto verificaRegistro = reinterpret_cast<VerificaRegistroFn>(dlsym(module, "Ex_VerificaRegistro"));
        int rc = 0;
        if (!verificaRegistro) {
            rc = fail(QStringLiteral("the module cannot check the weight chain"), false);
        } else {
            dbSync(nullptr, conn, nullptr);
            long long elos = 0, elo = 0;
            double pesagem = 0;
            char problema[1024] = {};
            rc = verificaRegistro(&elos, &elo, &pesagem, problema, int(sizeof problema));
            if (rc == 2) {
                rc = fail(QStringLiteral("cannot check the weight chain: ") + QString::fromUtf8(problema), false);
            } else {
                std::printf("links checked: %lld\n", elos);
                if (rc == 0) {
                    std::printf("the chain holds\n");
                } else {
                    QString onde = elo ? QStringLiteral("first broken link: %1").arg(elo)
                                       : QStringLiteral("a row without a link");
                    if (pesagem)
                        onde += QStringLiteral(" (weighing %1)").arg(pesagem, 0, 'f', 0);
                    std::printf("%s: %s\n", onde.toUtf8().constData(), problema);
                }
            }
        }
        libExit();
        dlclose(module);
        PQfinish(conn);
        return rc;
    }

    if (imprime) {
        auto gravaTicket = reinterpret_cast<GravaTicketFn>(dlsym(module, "Ex_GravaTicket"));
        auto gravaListagem = reinterpret_cast<GravaListagemFn>(dlsym(module, "Ex_GravaListagem"));
        int rc = 0;
        if (!gravaTicket || !gravaListagem) {
            rc = fail(QStringLiteral("the module cannot print without dialogs"), false);
        } else {
            dbSync(nullptr, conn, nullptr);
            char erro[1024] = {};
            const QByteArray out = cli.value(outOpt).toLocal8Bit();
            const QByteArray layout = cli.value(layoutOpt).toUtf8();
            const int falhou = cli.isSet(ticketOpt)
                ? gravaTicket(ticketNumero, layout.constData(), out.constData(), erro, int(sizeof erro))
                : gravaListagem(out.constData(), categoria, erro, int(sizeof erro));
            if (falhou)
                rc = fail(QString::fromUtf8(erro), false);
        }
        libExit();
        dlclose(module);
        PQfinish(conn);
        return rc;
    }

    auto closeAll = [] {
        // closing one window may delete others (a list frees its detail screens)
        QList<QPointer<QWidget>> windows;
        for (QWidget *w : QApplication::topLevelWidgets())
            windows << w;
        for (const QPointer<QWidget> &w : windows)
            if (w && w->isVisible())
                w->close();
    };
    if (cli.isSet(shotOpt)) {
        const QString file = cli.value(shotOpt);
        QTimer::singleShot(1500, &app, [file, closeAll] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (w->isVisible() && w->isWindow()) {
                    w->grab().save(file);
                    break;
                }
            }
            closeAll();
        });
    }
    if (cli.isSet(quitOpt))
        QTimer::singleShot(cli.value(quitOpt).toInt(), &app, closeAll);

    int rc = 0;
    try {
        dbSync(nullptr, conn, nullptr);
        exF(nullptr, !cli.isSet(modelessOpt));
        if (cli.isSet(modelessOpt)) {
            bool anyVisible = false;
            for (QWidget *w : QApplication::topLevelWidgets())
                anyVisible = anyVisible || w->isVisible();
            if (anyVisible) {
                // the module's windows are dialogs: end when none of them is visible any more
                QTimer watcher;
                QObject::connect(&watcher, &QTimer::timeout, &app, [&app] {
                    for (QWidget *w : QApplication::topLevelWidgets())
                        if (w->isVisible())
                            return;
                    app.quit();
                });
                watcher.start(250);
                app.exec();
            }
        }
    } catch (const std::exception &e) {
        rc = fail(QStringLiteral("the module failed: ") + QString::fromUtf8(e.what()), true);
    }
    libExit();
    dlclose(module);
    PQfinish(conn);
    return rc;
}
