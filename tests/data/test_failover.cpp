// A primary and its streaming standby, made by the test: the module's connection, opened from a multi-host URI that
// asks for a read-write server, follows a failover to the promoted standby with its session.
#include "DbError.h"
#include "TDatabase.h"
#include "TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

const QString kPgBin = QStringLiteral("/usr/lib/postgresql/15/bin/");

int portaLivre()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}

// Runs a command as the postgres system user (the server refuses root); the output when it fails.
QString comoPostgres(const QStringList &comando, const QStringList &ambiente = {})
{
    QProcess p;
    p.setWorkingDirectory(QStringLiteral("/"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString &v : ambiente)
        env.insert(v.section(QLatin1Char('='), 0, 0), v.section(QLatin1Char('='), 1));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    QStringList args = comando;
    const QString programa = args.takeFirst();
    if (geteuid() == 0)
        p.start(QStringLiteral("runuser"),
                QStringList {QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--"), programa} + args);
    else
        p.start(programa, args);
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QStringLiteral("failed: ") + comando.join(QLatin1Char(' ')) + QLatin1Char('\n')
            + QString::fromUtf8(p.readAll());
    return QString();
}

class Failover : public ::testing::Test
{
protected:
    void SetUp() override
    {
        REQUIRE_TEST_DATABASE();
        ASSERT_TRUE(pasta.isValid());
        QFile::setPermissions(pasta.path(), QFile::Permissions(0x7777));
        primario = pasta.filePath(QStringLiteral("primario"));
        standby = pasta.filePath(QStringLiteral("standby"));
        portaPrimario = portaLivre();
        portaStandby = portaLivre();
        // the primary: a cluster of its own loaded from db/, as scripts/db makes it
        QProcess db;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("BALANCAO_DB_DIR"), primario);
        env.insert(QStringLiteral("BALANCAO_DB_PORT"), QString::number(portaPrimario));
        db.setProcessEnvironment(env);
        db.setProcessChannelMode(QProcess::MergedChannels);
        db.start(
            QStringLiteral("bash"),
            {qEnvironmentVariable("BALANCAO_SOURCE_DIR") + QStringLiteral("/scripts/db"), QStringLiteral("start")});
        ASSERT_TRUE(db.waitForFinished(300000) && db.exitCode() == 0) << db.readAll().toStdString();
        iniciado = true;
        // the standby: a base backup of it, streaming from it
        const QString sock = standby + QStringLiteral("/sock");
        ASSERT_EQ(comoPostgres({QStringLiteral("mkdir"), QStringLiteral("-p"), sock}), QString());
        ASSERT_EQ(comoPostgres({kPgBin + QStringLiteral("pg_basebackup"),
                                QStringLiteral("-D"),
                                standby + QStringLiteral("/data"),
                                QStringLiteral("-R"),
                                QStringLiteral("-c"),
                                QStringLiteral("fast"),
                                QStringLiteral("-w"),
                                QStringLiteral("-X"),
                                QStringLiteral("stream"),
                                QStringLiteral("-h"),
                                primario + QStringLiteral("/sock"),
                                QStringLiteral("-p"),
                                QString::number(portaPrimario),
                                QStringLiteral("-U"),
                                QStringLiteral("postgres")}),
                  QString());
        ASSERT_EQ(comoPostgres({kPgBin + QStringLiteral("pg_ctl"),
                                QStringLiteral("-D"),
                                standby + QStringLiteral("/data"),
                                QStringLiteral("-l"),
                                standby + QStringLiteral("/server.log"),
                                QStringLiteral("-w"),
                                QStringLiteral("start"),
                                QStringLiteral("-o"),
                                QStringLiteral("-c listen_addresses=127.0.0.1 -p %1 -k %2 -c max_connections=200")
                                    .arg(portaStandby)
                                    .arg(sock)}),
                  QString());
        standbyIniciado = true;
    }
    void TearDown() override
    {
        if (standbyIniciado)
            comoPostgres({kPgBin + QStringLiteral("pg_ctl"),
                          QStringLiteral("-D"),
                          standby + QStringLiteral("/data"),
                          QStringLiteral("-m"),
                          QStringLiteral("immediate"),
                          QStringLiteral("stop")});
        if (iniciado) {
            QProcess db;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("BALANCAO_DB_DIR"), primario);
            db.setProcessEnvironment(env);
            db.start(
                QStringLiteral("bash"),
                {qEnvironmentVariable("BALANCAO_SOURCE_DIR") + QStringLiteral("/scripts/db"), QStringLiteral("stop")});
            db.waitForFinished(60000);
        }
    }
    // First column of the first row, as the superuser of a cluster (its socket folder).
    QString super(const QString &sock, int porta, const QString &sql)
    {
        const QString url = QStringLiteral("postgresql:///kavro?host=%1&port=%2&user=postgres").arg(sock).arg(porta);
        PGconn *c = PQconnectdb(url.toUtf8().constData());
        QString v;
        if (PQstatus(c) == CONNECTION_OK) {
            PGresult *r = PQexec(c, sql.toUtf8().constData());
            if (PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) > 0)
                v = QString::fromUtf8(PQgetvalue(r, 0, 0));
            PQclear(r);
        }
        PQfinish(c);
        return v;
    }

    QTemporaryDir pasta;
    QString primario, standby;
    int portaPrimario = 0, portaStandby = 0;
    bool iniciado = false, standbyIniciado = false;
};

} // namespace

TEST_F(Failover, TheConnectionReachesThePromotedStandbyWithItsSession)
{
    // the operator's login of the test cluster, on both servers, the read-write one wanted
    const QUrl operador(TestDatabase::instance().url(QStringLiteral("operator")));
    const QString url =
        QStringLiteral("postgresql://%1:%2@127.0.0.1:%3,127.0.0.1:%4/kavro?target_session_attrs=read-write")
            .arg(QString::fromUtf8(QUrl::toPercentEncoding(operador.userName())),
                 QString::fromUtf8(QUrl::toPercentEncoding(operador.password())))
            .arg(portaPrimario)
            .arg(portaStandby);
    TDatabase db;
    db.setDatabaseName(QStringLiteral("Data_Base"));
    db.Params() << QStringLiteral("URL=") + url;
    db.Open();
    const PGconn *handle = db.Handle();
    auto valor = [&](const QString &sql) {
        PgResult r = db.exec(sql);
        return QString::fromUtf8(PQgetvalue(r.get(), 0, 0));
    };
    db.exec(QStringLiteral("call pkg_kavro.set_empresa(2)"));
    EXPECT_EQ(valor(QStringLiteral("select inet_server_port()::text")), QString::number(portaPrimario));
    // a session row: only the session that wrote it sees it
    db.exec(QStringLiteral("insert into kavro.kavro_session (name, c_value, n_value) values ('*BDE*TESTE', 'x', 1)"));
    db.GuardaSessao();
    const QString sockPrimario = primario + QStringLiteral("/sock");
    const QString sockStandby = standby + QStringLiteral("/sock");
    // the cluster commits without waiting for the disk: the row's WAL is flushed before it is waited for
    super(sockPrimario, portaPrimario, QStringLiteral("checkpoint"));
    const QString lsn = super(sockPrimario, portaPrimario, QStringLiteral("select pg_current_wal_lsn()::text"));
    bool replicado = false;
    for (int i = 0; i < 500 && !replicado; ++i) {
        replicado = super(sockStandby,
                          portaStandby,
                          QStringLiteral("select (pg_last_wal_replay_lsn() >= '%1'::pg_lsn)::text").arg(lsn))
            == QLatin1String("true");
        if (!replicado)
            QThread::msleep(20);
    }
    ASSERT_TRUE(replicado);

    // the primary fails; the standby is promoted
    ASSERT_EQ(comoPostgres({kPgBin + QStringLiteral("pg_ctl"),
                            QStringLiteral("-D"),
                            primario + QStringLiteral("/data"),
                            QStringLiteral("-m"),
                            QStringLiteral("immediate"),
                            QStringLiteral("stop")}),
              QString());
    ASSERT_EQ(comoPostgres({kPgBin + QStringLiteral("pg_ctl"),
                            QStringLiteral("-D"),
                            standby + QStringLiteral("/data"),
                            QStringLiteral("-w"),
                            QStringLiteral("promote")}),
              QString());

    try {
        db.exec(
            QStringLiteral("insert into kavro.kavro_session (name, c_value, n_value) values ('*BDE*NOVO', 'y', 2)"));
        ADD_FAILURE() << "ran on the failed primary";
    } catch (const EDatabaseError &e) {
        EXPECT_EQ(e.sqlState(), "08006") << e.message().toStdString() << " " << e.detail().toStdString();
        EXPECT_TRUE(e.message().startsWith("A conexão com o banco de dados foi perdida e foi restabelecida"))
            << e.message().toStdString() << " " << e.detail().toStdString();
    }
    EXPECT_EQ(db.Handle(), handle);
    EXPECT_EQ(valor(QStringLiteral("select inet_server_port()::text")), QString::number(portaStandby));
    EXPECT_EQ(valor(QStringLiteral("select pg_is_in_recovery()::text")), "false");
    EXPECT_EQ(valor(QStringLiteral("select current_setting('kavro.empresa')")), "2");
    EXPECT_EQ(valor(QStringLiteral("select string_agg(name, ',' order by name) from kavro.kavro_session")),
              "*BDE*TESTE")
        << "the same session: its row, and the statement that met the failure not replayed";
    db.exec(QStringLiteral("insert into kavro.kavro_session (name, c_value, n_value) values ('*BDE*NOVO', 'y', 2)"));
    EXPECT_EQ(valor(QStringLiteral("select count(*)::text from kavro.kavro_session")), "2");
    db.Close();
}
