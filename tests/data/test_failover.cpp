// A primary and its streaming standby, made by the test: the module's connection, opened from a multi-host URI that
// asks for a read-write server, follows a failover to the promoted standby with its session.
#include "BancoModulo.h"
#include "DbError.h"
#include "ProxyCorte.h"
#include "TDatabase.h"
#include "TestDatabase.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QSet>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
#include <algorithm>
#include <atomic>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace {

// The tests call pg_basebackup and pg_ctl by full path under this folder, so they do not depend on
// PATH.
const QString kPgBin = QStringLiteral("/usr/lib/postgresql/15/bin/");

// Binding to port 0 makes the system choose an unused port. The socket closes when the function
// returns, which leaves the port free for the server that is started on it next.
int portaLivre()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}

// Runs a command as the postgres system user (the server refuses root); the output when it fails.
// First column of the first row, as the superuser of a cluster (its socket folder); empty when none.
QString comoSuper(const QString &sock, int porta, const QString &sql)
{
    // The host is a folder, so libpq connects over the Unix socket inside it and not over TCP.
    const QString url = QStringLiteral("postgresql:///kavro?host=%1&port=%2&user=postgres").arg(sock).arg(porta);
    PGconn *c = PQconnectdb(url.toUtf8().constData());
    QString v;
    if (PQstatus(c) == CONNECTION_OK) {
        PGresult *r = PQexec(c, sql.toUtf8().constData());
        // A failed connection, a failed statement, a command without rows and a null value all
        // give the same empty string. Callers compare with the text they expect, so a failure
        // shows up as a mismatch.
        if (PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) > 0)
            v = QString::fromUtf8(PQgetvalue(r, 0, 0));
        PQclear(r);
    }
    // libpq needs PQfinish even after a failed connection, so this stays outside the status check.
    PQfinish(c);
    return v;
}

// An empty string means success, which is why callers compare the result with QString(). Entries
// of ambiente have the form NAME=value and are split at the first equals sign only: "A=b=c" sets A
// to "b=c".
QString comoPostgres(const QStringList &comando, const QStringList &ambiente = {})
{
    QProcess p;
    // The postgres user may have no access to the folder the test was started from; the root
    // folder can be entered by both.
    p.setWorkingDirectory(QStringLiteral("/"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString &v : ambiente)
        env.insert(v.section(QLatin1Char('='), 0, 0), v.section(QLatin1Char('='), 1));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    QStringList args = comando;
    const QString programa = args.takeFirst();
    // Only root can switch user this way. Under another account the command runs as that account,
    // which then owns the cluster files it creates.
    if (geteuid() == 0)
        p.start(QStringLiteral("runuser"),
                QStringList {QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--"), programa} + args);
    else
        p.start(programa, args);
    // A command that cannot start, runs past two minutes, crashes or exits with a non-zero code
    // counts as failed. The channels were merged, so the text also holds what it wrote to stderr.
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QStringLiteral("failed: ") + comando.join(QLatin1Char(' ')) + QLatin1Char('\n')
            + QString::fromUtf8(p.readAll());
    return QString();
}

// Each test gets two clusters of its own, so it can stop the primary without touching the shared
// test database. The two flags record how far SetUp came, because googletest runs TearDown even
// after a failed assertion in SetUp.
class Failover : public ::testing::Test
{
protected:
    void SetUp() override
    {
        REQUIRE_TEST_DATABASE();
        ASSERT_TRUE(pasta.isValid());
        // Qt keeps four hex digits of permissions, for owner, user, group and other, and 7 in each
        // is read, write and enter. The folder belongs to the user running the test, while under
        // root the clusters are written by postgres.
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
        // Set only once the script has succeeded, so TearDown does not try to stop a primary that
        // never came up.
        iniciado = true;
        // the standby: a base backup of it, streaming from it
        const QString sock = standby + QStringLiteral("/sock");
        // Made through comoPostgres so that the user who runs the server owns the folder. It also
        // creates the parent folder that the backup's data folder goes into.
        ASSERT_EQ(comoPostgres({QStringLiteral("mkdir"), QStringLiteral("-p"), sock}), QString());
        // -R writes the standby signal and the connection settings into the copy, and without it
        // the copy would start as an independent primary. -w forbids a password prompt, which
        // would hang the test, and -c fast avoids waiting for a spread-out checkpoint.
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
        // The copied configuration came from the primary, so the port and socket folder are
        // overridden on the command line to keep the two servers apart. A hot standby also needs
        // max_connections at least as high as its primary's. The -w makes pg_ctl return only when
        // the server is ready.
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
        // The immediate mode skips the shutdown checkpoint; the data is thrown away with the
        // temporary folder anyway.
        if (standbyIniciado)
            comoPostgres({kPgBin + QStringLiteral("pg_ctl"),
                          QStringLiteral("-D"),
                          standby + QStringLiteral("/data"),
                          QStringLiteral("-m"),
                          QStringLiteral("immediate"),
                          QStringLiteral("stop")});
        // The test may already have stopped the primary itself, so the outcome of this stop is not
        // checked.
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
    QString super(const QString &sock, int porta, const QString &sql) { return comoSuper(sock, porta, sql); }

    // The folder is deleted when the fixture is destroyed, which is after TearDown has stopped the
    // servers that use it.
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
    // libpq tries the hosts in the order given and passes over one that is read-only. The first
    // connection therefore lands on portaPrimario, and after the promotion the same string leads
    // to portaStandby. Name and password are percent-encoded so that characters such as '@' or ':'
    // do not break the URL.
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
    // Kept to check after the failover that the connection was renewed behind the same PGconn
    // pointer, which code holding the handle relies on.
    const PGconn *handle = db.Handle();
    // PQgetvalue points into the result, so r has to live until fromUtf8 has copied the text.
    auto valor = [&](const QString &sql) {
        PgResult r = db.exec(sql);
        return QString::fromUtf8(PQgetvalue(r.get(), 0, 0));
    };
    // This value is read back as kavro.empresa after the failover, to show that session settings
    // are restored on the new server.
    db.exec(QStringLiteral("call pkg_kavro.set_empresa(2)"));
    EXPECT_EQ(valor(QStringLiteral("select inet_server_port()::text")), QString::number(portaPrimario));
    // a session row: only the session that wrote it sees it
    db.exec(QStringLiteral("insert into kavro.kavro_session (name, c_value, n_value) values ('*BDE*TESTE', 'x', 1)"));
    // Called before the WAL position is read below, so anything it writes on the primary is
    // covered by the wait for the standby.
    db.GuardaSessao();
    const QString sockPrimario = primario + QStringLiteral("/sock");
    const QString sockStandby = standby + QStringLiteral("/sock");
    // the cluster commits without waiting for the disk: the row's WAL is flushed before it is waited for
    super(sockPrimario, portaPrimario, QStringLiteral("checkpoint"));
    // Everything written so far lies at or before this position. Once the standby has replayed up
    // to it, the session row is there too, and stopping the primary cannot lose it.
    const QString lsn = super(sockPrimario, portaPrimario, QStringLiteral("select pg_current_wal_lsn()::text"));
    bool replicado = false;
    // Up to 500 tries with 20 ms between them, so about ten seconds plus the time of the queries.
    // An empty answer from a failed query counts as not yet replicated.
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
    // With -w the command returns once the promotion is complete, so the next statement can find a
    // read-write server.
    ASSERT_EQ(comoPostgres({kPgBin + QStringLiteral("pg_ctl"),
                            QStringLiteral("-D"),
                            standby + QStringLiteral("/data"),
                            QStringLiteral("-w"),
                            QStringLiteral("promote")}),
              QString());

    // The first statement after the failure has to end in an error even though the connection is
    // restored. It is not run again on the new server, so the caller must learn that it did not
    // take effect.
    try {
        db.exec(
            QStringLiteral("insert into kavro.kavro_session (name, c_value, n_value) values ('*BDE*NOVO', 'y', 2)"));
        ADD_FAILURE() << "ran on the failed primary";
    } catch (const EDatabaseError &e) {
        // 08006 is the SQLSTATE for a connection failure. The message checked next must say that
        // the connection was lost and is already back.
        EXPECT_EQ(e.sqlState(), "08006") << e.message().toStdString() << " " << e.detail().toStdString();
        EXPECT_TRUE(e.message().startsWith("A conexão com o banco de dados foi perdida e foi restabelecida"))
            << e.message().toStdString() << " " << e.detail().toStdString();
    }
    EXPECT_EQ(db.Handle(), handle);
    // The port shows which server answers, and the recovery check after it shows that this server
    // now takes writes.
    EXPECT_EQ(valor(QStringLiteral("select inet_server_port()::text")), QString::number(portaStandby));
    EXPECT_EQ(valor(QStringLiteral("select pg_is_in_recovery()::text")), "false");
    EXPECT_EQ(valor(QStringLiteral("select current_setting('kavro.empresa')")), "2");
    EXPECT_EQ(valor(QStringLiteral("select string_agg(name, ',' order by name) from kavro.kavro_session")),
              "*BDE*TESTE")
        << "the same session: its row, and the statement that met the failure not replayed";
    // The same insert, repeated by the caller, now works on the restored connection. The count of
    // 2 is the old row plus this one.
    db.exec(QStringLiteral("insert into kavro.kavro_session (name, c_value, n_value) values ('*BDE*NOVO', 'y', 2)"));
    EXPECT_EQ(valor(QStringLiteral("select count(*)::text from kavro.kavro_session")), "2");
    db.Close();
}

namespace {

// The module's connection to the test database through a relay that cuts it at a COMMIT.
class CommitPerdido : public ::testing::Test
{
protected:
    void SetUp() override
    {
        REQUIRE_TEST_DATABASE();
        // Dropping the table also drops its rows and trigger, so each test starts empty. The
        // trigger is deferred, so for a negative n the two-second sleep falls inside the COMMIT
        // and not inside the insert. The grant lets the operator's login, used by the connection
        // under test, write to the table.
        TestDatabase::instance().exec(QStringLiteral(
            "drop table if exists kavro.teste_commit; create table kavro.teste_commit (n int primary key);"
            "grant select, insert on kavro.teste_commit to public;"
            // a COMMIT that takes its time on the server: a row with a negative n
            "create or replace function kavro.teste_commit_lento() returns trigger language plpgsql as "
            "$$ begin if new.n < 0 then perform pg_sleep(2); end if; return null; end $$;"
            "create constraint trigger lento after insert on kavro.teste_commit deferrable initially "
            "deferred for each row execute function kavro.teste_commit_lento()"));
        const QUrl u(TestDatabase::instance().url(QStringLiteral("operator")));
        proxy = std::make_unique<ProxyCorte>(u.port());
        const QString url = proxy->url(u);
        db.Params() << QStringLiteral("URL=") + url;
        db.Open();
    }
    void TearDown() override
    {
        // The connection is closed while the relay it runs through still exists.
        db.Close();
        proxy.reset();
    }
    // Reads through the test database's own access and not through the relayed connection, so the
    // answer does not depend on the recovery being tested. An empty table gives an empty string,
    // since string_agg would otherwise return null.
    QString linhas()
    {
        return TestDatabase::instance().scalar(
            QStringLiteral("select coalesce(string_agg(n::text, ',' order by n), '') from kavro.teste_commit"));
    }

    std::unique_ptr<ProxyCorte> proxy;
    TDatabase db;
};

} // namespace

TEST_F(CommitPerdido, TheSaveInFlightIsReportedByItsRealOutcome)
{
    struct Caso
    {
        const char *nome;
        ProxyCorte::Corte corte;
        int n;
        bool naFila; // the insert goes to the server with the COMMIT's batch
        ECommitPerdido::Desfecho esperado;
        // The table is not emptied between cases, so the lists build up: 1, then 1,2. The two
        // cases cut before the COMMIT add nothing, and the last one adds -5, which sorts first:
        // -5,1,2. Reordering the cases would break these values.
        const char *depois; // the rows once the server is done
    };
    const Caso casos[] = {
        {"cut after the COMMIT went on", ProxyCorte::DepoisDoCommit, 1, false, ECommitPerdido::Gravado, "1"},
        {"the same, the insert queued", ProxyCorte::DepoisDoCommit, 2, true, ECommitPerdido::Gravado, "1,2"},
        {"cut before the COMMIT went on", ProxyCorte::AntesDoCommit, 3, false, ECommitPerdido::NaoGravado, "1,2"},
        {"the same, the insert queued", ProxyCorte::AntesDoCommit, 4, true, ECommitPerdido::NaoGravado, "1,2"},
        {"the server still runs the COMMIT",
         ProxyCorte::DepoisDoCommit,
         -5,
         false,
         ECommitPerdido::Desconhecido,
         "-5,1,2"},
    };
    // The limit is shorter than the two seconds the trigger sleeps for -5. The wait for the
    // outcome thus ends while the server is still committing, which is how the last case gets
    // Desconhecido.
    db.setEsperaDesfecho(500);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Taken before the cut so that the case can check for exactly one more, which shows that
        // the renewed connection was not cut again.
        const int cortes = proxy->cortes();
        db.StartTransaction();
        const QString insert = QStringLiteral("insert into kavro.teste_commit (n) values ($1)");
        if (c.naFila)
            db.Enfileira(insert, {c.n}, false);
        else
            db.exec(insert, {c.n});
        // Armed only after the insert has been sent or queued, so the start of the transaction
        // passes the relay untouched.
        proxy->arma(c.corte);
        try {
            db.Commit();
            ADD_FAILURE() << "the COMMIT was not cut";
        } catch (const ECommitPerdido &e) {
            EXPECT_EQ(e.desfecho(), c.esperado) << e.message().toStdString();
            // The transaction id has to be known in each outcome, since it is what a caller can
            // use to look for the stored row, as estacao does.
            EXPECT_NE(e.xid(), 0u);
            EXPECT_EQ(e.sqlState(), "08006");
        }
        EXPECT_EQ(proxy->cortes(), cortes + 1);
        EXPECT_FALSE(db.InTransaction());
        // never replayed: the row is there once or not at all, and the connection serves again
        if (c.esperado == ECommitPerdido::Desconhecido)
            QThread::msleep(2500);
        // In the unknown case the 2.5 second pause outlasts the trigger's sleep, so the COMMIT has
        // finished and its row can be seen.
        EXPECT_EQ(linhas(), c.depois);
        PgResult r = db.exec(QStringLiteral("select count(*) from kavro.teste_commit"));
        // The expected count comes from the commas: "-5,1,2" has two, so three rows. This works
        // because no case expects an empty table.
        EXPECT_EQ(QString::fromUtf8(PQgetvalue(r.get(), 0, 0)), QString::number(QString(c.depois).count(',') + 1));
    }
}

TEST_F(CommitPerdido, AStatementThatMeetsTheLossIsNotAboutACommit)
{
    db.StartTransaction();
    db.exec(QStringLiteral("insert into kavro.teste_commit (n) values (7)"));
    // the connection ends under a statement of the open transaction
    const QString pid = QString::fromUtf8(PQgetvalue(db.exec(QStringLiteral("select pg_backend_pid()")).get(), 0, 0));
    // With a timeout of 5000 ms the function waits for the backend to be gone, so the next
    // statement surely meets a dead connection and not one about to die.
    TestDatabase::instance().exec(QStringLiteral("select pg_terminate_backend(%1, 5000)").arg(pid), "super");
    try {
        db.exec(QStringLiteral("insert into kavro.teste_commit (n) values (8)"));
        ADD_FAILURE() << "no error";
    } catch (const ECommitPerdido &e) {
        // No COMMIT was sent, so the outcome is not in doubt and the error must be the plain
        // connection failure. Callers treat the two differently.
        ADD_FAILURE() << e.message().toStdString();
    } catch (const EDatabaseError &e) {
        EXPECT_EQ(e.sqlState(), "08006");
    }
    // The 7 went with the rolled-back transaction and the 8 met the loss, so the connection must
    // not claim an open transaction and the table stays empty.
    EXPECT_FALSE(db.InTransaction());
    // a COMMIT that follows finds no transaction to commit: nothing was saved and nothing is replayed
    EXPECT_EQ(linhas(), "");
}

namespace {

// scripts/db with a primary's and a standby's folders and ports; the output when it fails.
QString
scriptDb(const QStringList &args, const QString &pasta, int porta, const QString &pastaStandby, int portaStandby)
{
    // The first folder and port belong to the current primary and the second pair to its standby.
    // After a failover callers swap the pairs. An empty result means success.
    QProcess db;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("BALANCAO_DB_DIR"), pasta);
    env.insert(QStringLiteral("BALANCAO_DB_PORT"), QString::number(porta));
    env.insert(QStringLiteral("BALANCAO_STANDBY_DIR"), pastaStandby);
    env.insert(QStringLiteral("BALANCAO_STANDBY_PORT"), QString::number(portaStandby));
    // A value inherited from the caller's environment is dropped, so the clusters start the same
    // way wherever the test runs.
    env.remove(QStringLiteral("BALANCAO_DB_DURABLE"));
    db.setProcessEnvironment(env);
    db.setProcessChannelMode(QProcess::MergedChannels);
    db.start(QStringLiteral("bash"),
             QStringList {qEnvironmentVariable("BALANCAO_SOURCE_DIR") + QStringLiteral("/scripts/db")} + args);
    if (!db.waitForFinished(300000) || db.exitStatus() != QProcess::NormalExit || db.exitCode() != 0)
        return QStringLiteral("failed: scripts/db ") + args.join(QLatin1Char(' ')) + QLatin1Char('\n')
            + QString::fromUtf8(db.readAll());
    return QString();
}

// What a workstation was told about its saves.
struct Relato
{
    // Guards all the lists below, which the workstation threads fill while the test reads them.
    // After the threads are joined the lists are read without it.
    std::mutex m;
    // Each number goes here as soon as it is received, whatever becomes of the save, so that a
    // number given out twice can be found.
    QList<qint64> dados; // numbers given out by the sequence
    QList<qint64> gravadas; // told saved
    QList<qint64> naoGravadas; // told not saved (try again)
    QList<qint64> desconhecidas; // told to check
    // Also listed in gravadas; the test empties this list at each failover.
    QList<qint64> posPromocao; // saved after the last promotion
};

// A workstation: takes a weighing's number, then saves the weighing in a transaction of its own, again and again,
// through the module's connection over both servers, as the save path does (a lost COMMIT's claimed outcome
// confirmed by the stored row's stamp).
void estacao(
    int numero, const QString &url, double categoria, std::atomic<bool> &parar, Relato &r, std::atomic<int> &rodada)
{
    // Each thread has its own connection, since a libpq connection must not be used by two threads
    // at once.
    TDatabase d;
    d.Params() << QStringLiteral("URL=") + url;
    d.AfterConnect = ProvaPapelModulo;
    // Gives up after roughly ten seconds of 100 ms pauses plus the connection attempts. The
    // exceptions are caught because one leaving a thread would end the whole program.
    for (int tentativa = 0; !d.Connected(); ++tentativa) {
        try {
            d.Open();
        } catch (const std::exception &) {
            if (tentativa > 100)
                return;
            QThread::msleep(100);
        }
    }
    for (int i = 0; !parar; ++i) {
        qint64 n = 0;
        // The number is taken before the transaction starts. If this fails, no weighing exists yet
        // and nothing is recorded; the loop just tries again for another number.
        try {
            n = QByteArray(PQgetvalue(d.exec(QStringLiteral("select nextval('kavro_pec.sq_pesagem')")).get(), 0, 0))
                    .toLongLong();
        } catch (const EDatabaseError &) {
            QThread::msleep(50);
            continue;
        }
        // Read before the transaction starts. If a failover raises the counter during the save,
        // the values differ at the end and the save is not taken as proof that the promoted server
        // accepts writes.
        const int rodadaAntes = rodada;
        {
            std::lock_guard<std::mutex> l(r.m);
            r.dados << n;
        }
        QList<qint64> *destino = nullptr;
        try {
            d.StartTransaction();
            // The 'failover' text marks these rows for the final queries. Workstation 2 in its
            // eighth pass writes the plate "FO2 7".
            d.exec(QStringLiteral("insert into kavro_pec.pesagem (id_pesagem, placa, peso_bruto, tara, peso_liquido, "
                                  "id_categoria_pesagem, data_criacao, codigo_empresa, cancelado, observacao) "
                                  "values ($1, $2, 0, 15000, 0, $3, current_date, 1, 0, 'failover')"),
                   {n, QStringLiteral("FO%1 %2").arg(numero).arg(i), categoria});
            d.Commit();
            destino = &r.gravadas;
        } catch (const ECommitPerdido &e) {
            // In doubt, the operator is told to check. The branches below move away from this only
            // when the outcome is definite.
            destino = &r.desconhecidas;
            if (e.desfecho() == ECommitPerdido::NaoGravado) {
                destino = &r.naoGravadas;
            } else if (e.desfecho() == ECommitPerdido::Gravado) {
                // A claimed save is believed only if the row exists and was written by this very
                // transaction. xmin holds 32 bits while the reported id can be wider, so the upper
                // half is masked off: 4294967996 becomes 700. If the query fails, the number stays
                // with those to check.
                try {
                    PgResult c = d.exec(QStringLiteral("select count(*) from kavro_pec.pesagem where id_pesagem = $1 "
                                                       "and xmin::text = $2"),
                                        {n, QString::number(e.xid() & 0xffffffffULL)});
                    if (QByteArray(PQgetvalue(c.get(), 0, 0)) == "1")
                        destino = &r.gravadas;
                } catch (const EDatabaseError &) {
                }
            }
        } catch (const EDatabaseError &) {
            // lost before its COMMIT: the operator is told to try again
            d.DescartaTransacao();
            // A COMMIT lost on its way is caught above as ECommitPerdido, so an error here is
            // reported as not saved. The test later verifies that none of these rows is stored.
            destino = &r.naoGravadas;
        }
        // The comparison with rodada happens under the lock. A save judged just before the counter
        // rises is added before the test clears posPromocao and so cannot survive the clearing.
        std::lock_guard<std::mutex> l(r.m);
        *destino << n;
        if (destino == &r.gravadas && rodadaAntes == rodada)
            r.posPromocao << n;
    }
}

class FailoverSincrono : public ::testing::Test
{
protected:
    void SetUp() override
    {
        REQUIRE_TEST_DATABASE();
        ASSERT_TRUE(pasta.isValid());
        QFile::setPermissions(pasta.path(), QFile::Permissions(0x7777));
        pastas[0] = pasta.filePath(QStringLiteral("a"));
        pastas[1] = pasta.filePath(QStringLiteral("b"));
        portas[0] = portaLivre();
        portas[1] = portaLivre();
        ASSERT_EQ(scriptDb({QStringLiteral("start")}, pastas[0], portas[0], pastas[1], portas[1]), QString());
        // Set before the standby is started, so that TearDown also stops the primary when the
        // standby fails to come up.
        iniciado = true;
        ASSERT_EQ(
            scriptDb({QStringLiteral("standby"), QStringLiteral("start")}, pastas[0], portas[0], pastas[1], portas[1]),
            QString());
    }
    void TearDown() override
    {
        if (!iniciado)
            return;
        // Which folder holds the primary depends on how many failovers ran, so both clusters are
        // stopped, each once as the first pair. Results are ignored because some may already be
        // down.
        scriptDb({QStringLiteral("standby"), QStringLiteral("stop")}, pastas[0], portas[0], pastas[1], portas[1]);
        scriptDb({QStringLiteral("stop")}, pastas[0], portas[0], pastas[1], portas[1]);
        scriptDb({QStringLiteral("stop")}, pastas[1], portas[1], pastas[0], portas[0]);
    }
    QString super(int i, const QString &sql) { return comoSuper(pastas[i] + QStringLiteral("/sock"), portas[i], sql); }

    QTemporaryDir pasta;
    // The index names a server, not a role: either one may be the primary, and portas uses the
    // same index.
    QString pastas[2];
    int portas[2] {0, 0};
    bool iniciado = false;
};

} // namespace

TEST_F(FailoverSincrono, WorkstationsSavingThroughFailoversLoseNothingTheyWereToldIsSaved)
{
    // the operator's login and the module's role, as a workstation has them, over both servers
    const QUrl operador(TestDatabase::instance().url(QStringLiteral("operator")));
    // The two-second limit applies to each host, so an unresponsive server does not hold a
    // workstation up for long before the other is tried.
    const QString url = QStringLiteral("postgresql://%1:%2@127.0.0.1:%3,127.0.0.1:%4/kavro?target_session_attrs="
                                       "read-write&connect_timeout=2")
                            .arg(QString::fromUtf8(QUrl::toPercentEncoding(operador.userName())),
                                 QString::fromUtf8(QUrl::toPercentEncoding(operador.password())))
                            .arg(portas[0])
                            .arg(portas[1]);
    // a category where the operator may type weights: the server refuses a typed tare elsewhere
    const double categoria = super(0,
                                   QStringLiteral("select min(id_categoria_pesagem) from "
                                                  "kavro_pec.categoria_pesagem_usuario where usuario = '%1' and "
                                                  "permite_alterar_peso_balancao = 1")
                                       .arg(operador.userName()))
                                 .toDouble();
    // A failed query or an empty answer converts to 0, so this also catches a missing category
    // before any thread starts.
    ASSERT_GT(categoria, 0);
    std::atomic<bool> parar {false};
    std::atomic<int> rodada {0};
    Relato relato;
    // The threads hold references to url, parar, relato and rodada, all declared earlier and so
    // destroyed later. The loop number k is copied because it changes while the threads start.
    std::vector<std::thread> estacoes;
    for (int k = 0; k < 4; ++k)
        estacoes.emplace_back([&, k] { estacao(k, url, categoria, parar, relato, rodada); });
    // a failed assertion below returns early: the workstations stop before the test ends
    const auto paraEstacoes = qScopeGuard([&] {
        parar = true;
        for (std::thread &e : estacoes)
            if (e.joinable())
                e.join();
    });
    const auto gravadas = [&] {
        std::lock_guard<std::mutex> l(relato.m);
        return relato.gravadas.size();
    };
    const auto gravadasAposPromocao = [&] {
        std::lock_guard<std::mutex> l(relato.m);
        return relato.posPromocao.size();
    };

    int primario = 0;
    const int rodadas = 3;
    for (int k = 0; k < rodadas; ++k) {
        SCOPED_TRACE(k);
        // saves go on for a while
        const qsizetype antes = gravadas();
        QElapsedTimer t;
        t.start();
        while (gravadas() < antes + 20 && t.elapsed() < 60000)
            QThread::msleep(20);
        ASSERT_GE(gravadas(), antes + 20) << "the workstations do not save";
        // the primary fails at once, the standby is promoted
        const int standby = 1 - primario;
        ASSERT_EQ(comoPostgres({kPgBin + QStringLiteral("pg_ctl"),
                                QStringLiteral("-D"),
                                pastas[primario] + QStringLiteral("/data"),
                                QStringLiteral("-m"),
                                QStringLiteral("immediate"),
                                QStringLiteral("stop")}),
                  QString());
        // The counter rises after the old primary is down and before the list is cleared. In the
        // reverse order, a save from before the failure could be added after the clearing and pass
        // for one on the promoted server.
        ++rodada;
        {
            std::lock_guard<std::mutex> l(relato.m);
            relato.posPromocao.clear();
        }
        ASSERT_EQ(scriptDb({QStringLiteral("standby"), QStringLiteral("promote")},
                           pastas[primario],
                           portas[primario],
                           pastas[standby],
                           portas[standby]),
                  QString());
        t.restart();
        // The old server is still down here, so the promoted one has to accept saves on its own.
        while (gravadasAposPromocao() == 0 && t.elapsed() < 60000)
            QThread::msleep(10);
        ASSERT_GT(gravadasAposPromocao(), 0) << "no save after the promotion";
        // the failed server comes back as the new primary's synchronous standby
        primario = standby;
        ASSERT_EQ(scriptDb({QStringLiteral("standby"), QStringLiteral("start")},
                           pastas[primario],
                           portas[primario],
                           pastas[1 - primario],
                           portas[1 - primario]),
                  QString());
    }
    // The lists must stop growing before the rows are read, or a save finished after the query
    // would look lost.
    parar = true;
    for (std::thread &e : estacoes)
        e.join();

    // what the last primary holds
    const QString todas = super(primario,
                                QStringLiteral("select coalesce(string_agg(id_pesagem::text, ','), '') from "
                                               "kavro_pec.pesagem where observacao = 'failover'"));
    // With no rows the text is empty, and skipping empty parts keeps a false 0 out of the set.
    QSet<qint64> guardadas;
    for (const QString &v : todas.split(QLatin1Char(','), Qt::SkipEmptyParts))
        guardadas << v.toLongLong();
    // Numbers told to check are in none of these lists, since both stored and not stored are
    // acceptable for them; they are only counted in the printed line.
    QList<qint64> perdidas, falhasFalsas, reemitidos;
    for (qint64 n : relato.gravadas)
        if (!guardadas.contains(n))
            perdidas << n;
    for (qint64 n : relato.naoGravadas)
        if (guardadas.contains(n))
            falhasFalsas << n;
    // Sorting a copy puts equal numbers side by side: 5, 7, 7 reports 7. A repeat would mean that
    // the promoted server gave out a number the failed one had already handed to a workstation.
    QList<qint64> dados = relato.dados;
    std::sort(dados.begin(), dados.end());
    for (qsizetype i = 1; i < dados.size(); ++i)
        if (dados[i] == dados[i - 1])
            reemitidos << dados[i];
    std::printf("%d failovers: %lld saves told saved, %lld told not saved, %lld told to check (%lld of them stored)\n",
                rodadas,
                qint64(relato.gravadas.size()),
                qint64(relato.naoGravadas.size()),
                qint64(relato.desconhecidas.size()),
                qint64(std::count_if(relato.desconhecidas.cbegin(), relato.desconhecidas.cend(), [&](qint64 n) {
                    return guardadas.contains(n);
                })));
    EXPECT_EQ(perdidas, QList<qint64>()) << "told saved, not stored";
    EXPECT_EQ(reemitidos, QList<qint64>()) << "numbers given out twice";
    EXPECT_EQ(falhasFalsas, QList<qint64>()) << "stored, told not saved";
    // A null problema becomes 'ok', while a query that fails gives an empty string and so fails
    // the check.
    EXPECT_EQ(super(primario, QStringLiteral("select coalesce(problema, 'ok') from kavro_pec.verificar_cadeia()")),
              "ok");
    // Without this, the chain check could pass even if none of the test's weighings had been added
    // to the chain.
    EXPECT_EQ(super(primario,
                    QStringLiteral("select (count(*) > 0)::text from kavro_pec.cadeia_peso where id_pesagem in (select "
                                   "id_pesagem from kavro_pec.pesagem where observacao = 'failover')")),
              "true")
        << "the saves were linked";
}
