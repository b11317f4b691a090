// No password of the demo data in the server's statement log, in a message, on a command line or in an output.
#include "DbError.h"
#include "TQuery.h"
#include "TestDatabase.h"
#include "U_Datamodule_Library.h"
#include "U_Modulo.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QStringList senhasDemo()
{
    QStringList out;
    QFile f(qEnvironmentVariable("BALANCAO_SOURCE_DIR") + QStringLiteral("/db/demo-settings.conf"));
    if (f.open(QIODevice::ReadOnly | QIODevice::Text))
        for (const QByteArray &l : f.readAll().split('\n'))
            if (l.contains("PASSWORD="))
                out << QString::fromUtf8(l.mid(l.indexOf('=') + 1)).trimmed();
    return out;
}

// Asserts that no demo password shows in a text, saying where it looked.
void semSenhas(const QString &texto, const char *onde)
{
    for (const QString &s : senhasDemo())
        EXPECT_FALSE(texto.contains(s)) << onde << " shows a password: " << texto.toStdString();
}

QString roda(const QStringList &args, const QProcessEnvironment &env, int *rc = nullptr)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(BALANCAO_HOST_PATH), args);
    // A host that hangs or crashes is no exit code at all.
    const bool ended = p.waitForFinished(30000);
    if (!ended) {
        p.kill();
        p.waitForFinished(5000);
    }
    EXPECT_TRUE(ended) << "the host did not end: " << args.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << "the host crashed";
    if (rc)
        *rc = ended && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
}

} // namespace

TEST(Segredos, NoPasswordInTheStatementLogMessagesCommandLinesOrOutputs)
{
    REQUIRE_TEST_DATABASE();
    ASSERT_EQ(senhasDemo().size(), 5);
    const QString log = qEnvironmentVariable("BALANCAO_DB_DIR") + QStringLiteral("/server.log");
    ASSERT_TRUE(QFile::exists(log)) << "no server log of the test cluster: " << log.toStdString();
    TestDatabase &tdb = TestDatabase::instance();
    tdb.exec(QStringLiteral("alter database %1 set log_statement = 'all'").arg(tdb.name()), "super");
    const qint64 inicio = QFileInfo(log).size();

    // the module's own connection enables its role; a self-committing block opens the second connection
    ModuleStartup();
    qputenv("BALANCAO_SETTINGS", qgetenv("BALANCAO_SOURCE_DIR") + "/db/demo-settings.conf");
    TDatabase *db = DataModule_Library->Database1;
    db->setParams({QStringLiteral("URL=") + tdb.url(), QStringLiteral("DEFAULT COMPANY=1")});
    ASSERT_NO_THROW(db->Open());
    db->StartTransaction();
    db->ExecuteSelfCommitting([](TDatabase &side) { side.exec(QStringLiteral("select 1")); });
    db->Rollback();
    db->Close();

    // a malformed URI: the library's message quotes it
    const QString senha = senhasDemo().at(1);
    const QStringList malformadas {
        QStringLiteral("postgresql://operador:%1@[127.0.0.1/kavro").arg(senha),
        QStringLiteral("postgresql://operador:%1%zz@127.0.0.1/kavro").arg(senha),
        QStringLiteral("host=127.0.0.1 password='%1' port=abc").arg(senha),
    };
    for (const QString &url : malformadas) {
        db->setParams({QStringLiteral("URL=") + url});
        try {
            db->Open();
            ADD_FAILURE() << "connected";
        } catch (const EDatabaseError &e) {
            semSenhas(e.message(), "the data layer's error");
        }
    }
    ModuleLibExit();
    qunsetenv("BALANCAO_SETTINGS");

    // the demo's way: the URI through the environment, the password from a password file
    QTemporaryDir dir;
    const QString passfile = dir.filePath(QStringLiteral("pgpass"));
    QProcess script;
    script.start(QStringLiteral("bash"),
                 {qEnvironmentVariable("BALANCAO_SOURCE_DIR") + QStringLiteral("/scripts/db"),
                  QStringLiteral("passfile"),
                  passfile});
    ASSERT_TRUE(script.waitForFinished(30000));
    ASSERT_EQ(script.exitCode(), 0) << script.readAllStandardError().toStdString();
    EXPECT_EQ(QFile(passfile).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    script.start(QStringLiteral("bash"),
                 {qEnvironmentVariable("BALANCAO_SOURCE_DIR") + QStringLiteral("/scripts/db"),
                  QStringLiteral("url"),
                  QStringLiteral("operator"),
                  QStringLiteral("nopass")});
    ASSERT_TRUE(script.waitForFinished(30000));
    const QString semSenhaUrl = withDatabase(QString::fromUtf8(script.readAllStandardOutput()).trimmed(), tdb.name());
    semSenhas(semSenhaUrl, "scripts/db url nopass");

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("BALANCAO_DB_URL"), semSenhaUrl);
    env.insert(QStringLiteral("PGPASSFILE"), passfile);
    env.insert(QStringLiteral("BALANCAO_SETTINGS"),
               qEnvironmentVariable("BALANCAO_SOURCE_DIR") + QStringLiteral("/db/demo-settings.conf"));
    int rc = -1;
    QString saida =
        roda({QStringLiteral("--modeless"), QStringLiteral("--quit-after"), QStringLiteral("200")}, env, &rc);
    EXPECT_EQ(rc, 0) << saida.toStdString();
    semSenhas(saida, "the host's output");
    for (const QString &url : malformadas) {
        saida = roda({QStringLiteral("--url"), url}, env, &rc);
        EXPECT_NE(rc, 0);
        EXPECT_TRUE(saida.contains(QStringLiteral("Não foi possível conectar ao banco de dados")))
            << saida.toStdString();
        semSenhas(saida, "the host's error");
    }

    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    f.seek(inicio);
    const QString registro = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(registro.contains(QStringLiteral("verificar_senha_papel"))) << "statements were logged";
    semSenhas(registro, "the server log");
    tdb.exec(QStringLiteral("alter database %1 reset log_statement").arg(tdb.name()), "super");
}
