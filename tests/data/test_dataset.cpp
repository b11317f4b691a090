/*
 * Tests the database connection, the query with its cached updates and the table model against a
 * live PostgreSQL server. Each test starts from a rebuilt three-row table and an owner connection.
 * Most change rows through a query, apply them, and read the result back over a separate
 * connection, which sees committed data only. Others cause failures on purpose: locks held by raw
 * libpq sessions, backends ended by the superuser, and a relay that cuts a connection asking for
 * its encoding. A handle attached from outside belongs to the test, which detaches it before
 * PQfinish.
 */
#include "DbError.h"
#include "TDataSetModel.h"
#include "TDatabase.h"
#include "TQuery.h"
#include "TestDatabase.h"

#include <QAbstractItemModelTester>
#include <QThread>
#include <QTimeZone>
#include <QUrl>
#include <QUrlQuery>
#include <arpa/inet.h>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

// Gives each test the same three rows, an owner connection in `db` and the update statements in
// `upd`. Tests that need a second session open it themselves through TestDatabase.
class DataSetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        REQUIRE_TEST_DATABASE();
        TestDatabase &tdb = TestDatabase::instance();
        // Dropping the table first removes whatever an earlier test left, even one that stopped
        // halfway. The grant to public is needed because one test works on the table as the
        // operator under another role. Row 2 has a null weight, which the null checks rely on.
        tdb.exec(QStringLiteral("drop table if exists public.t_item; "
                                "create table public.t_item (id numeric primary key, nome varchar(40) not null, "
                                "peso numeric, qtd integer, data timestamp, foto bytea); "
                                "insert into public.t_item values "
                                "(1, 'um', 10.5, 1, '2026-01-02 03:04:05', '\\x0102'), "
                                "(2, 'dois', null, 2, null, null), (3, 'três', 30, 3, null, null); "
                                "grant all on public.t_item to public"),
                 QStringLiteral("super"));
        db = std::make_unique<TDatabase>();
        // Queries that are not given a database of their own work on the connection that bears
        // this name.
        db->setDatabaseName(QStringLiteral("Data_Base"));
        db->Params() << QStringLiteral("URL=") + tdb.url(QStringLiteral("owner"));
        db->Open();
    }

    void TearDown() override { db.reset(); }

    void openItems(TQuery &q)
    {
        q.SQL() << "select id, nome, peso, qtd, data, foto, id \"Número Item\""
                << "from public.t_item"
                << "where id >= :MINIMO"
                << "/* Clausula ORDER BY */"
                << "order by id";
        // The statement says :MINIMO; parameter names match in either case. Zero lets all three
        // rows through.
        q.ParamByName("minimo").setAsFloat(0);
        upd.InsertSQL << "insert into public.t_item (id, nome, peso, qtd) values (:ID, :NOME, :PESO, :QTD)";
        // The OLD_ prefix binds the value the row had before the edit, so a row whose id is
        // changed from 1 to 10 is still found under 1.
        upd.ModifySQL << "update public.t_item set id = :id, nome = :nome, peso = :peso"
                      << "where id = :\"OLD_Número Item\"";
        upd.DeleteSQL << "delete from public.t_item where id = :OLD_ID";
        q.setCachedUpdates(true);
        q.setUpdateObject(&upd);
        q.Open();
    }

    // Reads the names in id order over another connection, so changes still in a cache or in an
    // open transaction do not show.
    QString names()
    {
        return TestDatabase::instance().scalar(
            QStringLiteral("select string_agg(nome, ',' order by id) from public.t_item"), QStringLiteral("owner"));
    }

    std::unique_ptr<TDatabase> db;
    // Queries are given its address, and as a fixture member it outlives those declared in a test.
    // openItems appends to its lists, so a second call within one test needs them emptied first.
    TUpdateSQL upd;
};

// A TCP relay to the test server that, while `cortar` is set, drops a connection whose client asks the server
// for a client encoding.
class CorteCodificacao
{
public:
    // Listens on a loopback port and starts the accepting thread. A socket call that fails throws
    // here, before any thread exists.
    explicit CorteCodificacao(const QString &url)
        : m_url(url)
    {
        m_escuta = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a {};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The port in the address is still zero, which lets the system pick a free one;
        // getsockname then writes the chosen port back into the same structure.
        socklen_t n = sizeof a;
        if (bind(m_escuta, reinterpret_cast<sockaddr *>(&a), n) != 0 || listen(m_escuta, 8) != 0
            || getsockname(m_escuta, reinterpret_cast<sockaddr *>(&a), &n) != 0)
            throw std::runtime_error("relay: no port");
        m_porta = ntohs(a.sin_port);
        // Started last, since the thread uses the listening socket at once.
        m_aceita = std::thread([this] { aceita(); });
    }
    // The order matters: the flag tells the threads to stop, then the accepting thread is joined
    // first because it is the one that adds to `m_ligacoes`. After that the list no longer changes
    // and its threads can be joined. The listening socket is closed when nobody polls it any more.
    ~CorteCodificacao()
    {
        m_fim = true;
        m_aceita.join();
        for (std::thread &t : m_ligacoes)
            t.join();
        close(m_escuta);
    }
    // The test server's URL through the relay, in clear so that the relay can read it.
    QString url() const
    {
        QUrl u(m_url);
        u.setHost(QStringLiteral("127.0.0.1"));
        u.setPort(m_porta);
        QUrlQuery q(u);
        q.addQueryItem(QStringLiteral("sslmode"), QStringLiteral("disable"));
        u.setQuery(q);
        return u.toString();
    }
    // Set by the test while relay threads read it, hence atomic. It is looked at for each chunk,
    // so it also affects connections that are already open.
    std::atomic<bool> cortar {false};

private:
    // Accepts clients until the relay ends, giving each its own thread. The 50 ms poll limit is
    // what lets the loop notice `m_fim` when no client comes.
    void aceita()
    {
        while (!m_fim) {
            pollfd p {m_escuta, POLLIN, 0};
            if (poll(&p, 1, 50) <= 0)
                continue;
            const int cliente = accept(m_escuta, nullptr, nullptr);
            if (cliente >= 0)
                m_ligacoes.emplace_back([this, cliente] { repassa(cliente); });
        }
    }
    // Copies bytes both ways between one client and the server until either side closes, a write
    // falls short, the cut applies or the relay ends. If the server cannot be reached, the loop is
    // skipped and the client is simply closed.
    void repassa(int cliente)
    {
        const QUrl u(m_url);
        const int servidor = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a {};
        a.sin_family = AF_INET;
        // A URL without a port means PostgreSQL's usual 5432. The host in the URL is not used: the
        // relay connects to the loopback address.
        a.sin_port = htons(quint16(u.port(5432)));
        inet_pton(AF_INET, "127.0.0.1", &a.sin_addr);
        bool aberta = ::connect(servidor, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0;
        char buf[65536];
        while (aberta && !m_fim) {
            pollfd p[2] = {{cliente, POLLIN, 0}, {servidor, POLLIN, 0}};
            if (poll(p, 2, 50) <= 0)
                continue;
            // Index 0 is the client and 1 the server, so `1 - i` is the opposite side. The test of
            // `aberta` keeps the server's turn from running after the client's has ended the
            // connection.
            for (int i = 0; i < 2 && aberta; ++i) {
                if (!p[i].revents)
                    continue;
                const ssize_t n = read(p[i].fd, buf, sizeof buf);
                // The write comes last in the chain, so the chunk that asks for the encoding is
                // dropped rather than forwarded. Only what the client sends is searched. A read of
                // zero bytes, an error or a partial write also ends the connection.
                aberta = n > 0
                    && !(i == 0 && cortar
                         && QByteArray::fromRawData(buf, n).contains(QByteArrayLiteral("client_encoding")))
                    && write(p[1 - i].fd, buf, size_t(n)) == n;
            }
        }
        // Both sockets are closed together, so that client and server each see the connection end.
        close(servidor);
        close(cliente);
    }

    QString m_url;
    int m_escuta = -1;
    int m_porta = 0;
    std::atomic<bool> m_fim {false};
    std::thread m_aceita;
    std::vector<std::thread> m_ligacoes;
};

} // namespace

TEST_F(DataSetTest, OpensWithTypedFieldsAndBoundParameters)
{
    TQuery q;
    openItems(q);
    ASSERT_EQ(q.RecordCount(), 3);
    // Names are found in either case. A numeric column reads as a float and bytea as a blob.
    EXPECT_EQ(q.FieldByName("PESO").DataType(), ftFloat);
    EXPECT_EQ(q.FieldByName("qtd").DataType(), ftInteger);
    EXPECT_EQ(q.FieldByName("Data").DataType(), ftDateTime);
    EXPECT_EQ(q.FieldByName("foto").DataType(), ftBlob);
    EXPECT_DOUBLE_EQ(q.FieldByName("peso").AsFloat(), 10.5);
    EXPECT_EQ(q.FieldByName("data").AsDateTime(), QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)));
    EXPECT_EQ(q.FieldByName("foto").AsBytes(), QByteArray("\x01\x02", 2));
    q.Next();
    EXPECT_TRUE(q.FieldByName("peso").IsNull());
    EXPECT_EQ(q.FieldByName("peso").AsString(), QString());
    EXPECT_THROW(q.FieldByName("nada"), EDatabaseError);

    // parameters keep their values when the statement's lines are edited and it is reopened
    q.Close();
    q.SQL()[3] = "/* Clausula ORDER BY */";
    q.SQL()[4] = "order by id desc";
    q.ParamByName("MINIMO").setAsInteger(2);
    q.Open();
    ASSERT_EQ(q.RecordCount(), 2);
    EXPECT_EQ(q.FieldByName("nome").AsString(), "três");

    int seen = 0;
    for (q.First(); !q.Eof(); q.Next())
        ++seen;
    EXPECT_EQ(seen, 2);
    // The last argument makes the search ignore case: `DOIS` finds `dois`, the second record in
    // descending order. RecNo counts from 1.
    EXPECT_TRUE(q.Locate("NOME", "DOIS", true));
    EXPECT_EQ(q.RecNo(), 2);
    EXPECT_FALSE(q.Locate("nome", "quatro"));
}

// Timestamps as the server writes them, with and without fractions and zones; what is no date is null.
TEST_F(DataSetTest, TimestampsReadAsTheServerWritesThem)
{
    // Each case is an SQL expression and the date expected from it. The fraction is cut to
    // milliseconds, not rounded: .1239 gives 123, where rounding would give 124. A value with a
    // zone is expected as the same instant in local time. Infinity and a five-digit year give a
    // null date.
    struct Caso
    {
        const char *sql;
        QDateTime esperado;
    } casos[] = {
        {"timestamp '2024-02-29 23:59:58.1239'", QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58, 123))},
        {"timestamp '2026-01-02 03:04:05'", QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5))},
        {"date '2026-12-31'", QDateTime(QDate(2026, 12, 31), QTime(0, 0))},
        {"timestamptz '2026-06-01 12:00:00+00'",
         QDateTime(QDate(2026, 6, 1), QTime(12, 0), QTimeZone(0)).toLocalTime()},
        {"timestamptz '2026-06-01 12:00:00.5-03:30'",
         QDateTime(QDate(2026, 6, 1), QTime(12, 0, 0, 500), QTimeZone(-(3 * 3600 + 1800))).toLocalTime()},
        {"timestamp 'infinity'", QDateTime()},
        {"timestamp '12345-01-01 00:00:00'", QDateTime()},
    };
    for (const Caso &c : casos) {
        TQuery q;
        q.SQL() << QStringLiteral("select %1 t").arg(QString::fromLatin1(c.sql));
        q.Open();
        EXPECT_EQ(q.FieldByName("t").AsDateTime(), c.esperado) << c.sql;
    }
}

TEST_F(DataSetTest, CachedUpdatesApplyCommitAndCancel)
{
    TQuery q;
    openItems(q);
    q.Edit();
    q.FieldByName("nome").setAsString("UM");
    q.Post();
    q.Next();
    q.Delete();
    q.Append();
    q.FieldByName("id").setAsInteger(4);
    q.FieldByName("nome").setAsString("quatro");
    q.Post();
    EXPECT_TRUE(q.UpdatesPending());
    // Three rows, one deleted and one added, make three again: the count follows the cache and not
    // the table.
    EXPECT_EQ(q.RecordCount(), 3);
    EXPECT_EQ(names(), "um,dois,três") << "nothing reaches the database before applying";

    db->StartTransaction();
    q.ApplyUpdates();
    db->Commit();
    // Comes after the database's own commit, because it gives up the pending changes. Run earlier,
    // it would leave nothing to retry if the commit failed.
    q.CommitUpdates();
    EXPECT_FALSE(q.UpdatesPending());
    EXPECT_EQ(names(), "UM,três,quatro");

    // after a commit the applied values are the old values of later edits
    q.First();
    q.Edit();
    q.FieldByName("id").setAsInteger(10);
    q.Post();
    EXPECT_EQ(q.FieldByName("id").OldValue().toDouble(), 1.0);
    // Takes back an edit that was already posted to the cache, so the id returns from 10 to 1.
    q.CancelUpdates();
    EXPECT_EQ(q.FieldByName("id").AsInteger(), 1);
    EXPECT_FALSE(q.UpdatesPending());
}

TEST_F(DataSetTest, FailedApplyKeepsTheCacheForCorrectionAndRetry)
{
    TQuery q;
    openItems(q);
    q.Append();
    q.FieldByName("id").setAsInteger(2); // duplicate key
    q.FieldByName("nome").setAsString("novo");
    q.Post();
    q.First();
    q.Edit();
    q.FieldByName("nome").setAsString("primeiro");
    q.Post();

    db->StartTransaction();
    // The inserted id 2 already exists, so the save fails as a whole and the rollback also undoes
    // the edit of the first row if it had been sent.
    EXPECT_THROW(q.ApplyUpdates(), EDatabaseError);
    db->Rollback();
    EXPECT_EQ(names(), "um,dois,três");
    EXPECT_TRUE(q.UpdatesPending());
    // The three rows read and the new one are all still in the cache, and the query still stands
    // on the first row, the one edited last.
    EXPECT_EQ(q.RecordCount(), 4);
    EXPECT_EQ(q.FieldByName("nome").AsString(), "primeiro");

    // The appended row is the last one. Correcting its id from 2 to 5 is enough; the pending edit
    // of the first row is applied again along with it.
    q.Last();
    q.Edit();
    q.FieldByName("id").setAsInteger(5);
    q.Post();
    db->StartTransaction();
    q.ApplyUpdates();
    db->Commit();
    q.CommitUpdates();
    EXPECT_EQ(names(), "primeiro,dois,três,novo");
}

TEST_F(DataSetTest, ModifyOfAVanishedRowFails)
{
    TQuery q;
    openItems(q);
    // Another session removes the row after the query has read it. The update then matches no row,
    // which PostgreSQL does not treat as an error, so ApplyUpdates has to notice it and raise.
    TestDatabase::instance().exec("delete from public.t_item where id = 1", "super");
    q.Edit();
    q.FieldByName("nome").setAsString("x");
    q.Post();
    EXPECT_THROW(q.ApplyUpdates(), EDatabaseError);
    EXPECT_TRUE(q.UpdatesPending());
}

TEST_F(DataSetTest, EventsMayRefuseAndInsertCancels)
{
    TQuery q;
    openItems(q);
    // Abort leaves the handler by EAbort, which Post lets through. The row stays in insert state,
    // so the user can correct it or cancel.
    q.BeforePost = [](TQuery &ds) {
        if (ds.FieldByName("nome").IsNull())
            Abort();
    };
    int scrolls = 0;
    // Attached after Open, so opening is not counted. The total of 1 at the end means that Insert,
    // the refused Post and Cancel raise no scroll event and Next raises one.
    q.AfterScroll = [&](TQuery &) { ++scrolls; };
    q.Insert();
    q.FieldByName("nome").setAsString(""); // empty text is null
    EXPECT_THROW(q.Post(), EAbort);
    EXPECT_EQ(q.State(), dsInsert);
    q.Cancel();
    EXPECT_EQ(q.State(), dsBrowse);
    EXPECT_EQ(q.RecordCount(), 3);
    EXPECT_FALSE(q.UpdatesPending());
    q.Next();
    EXPECT_EQ(scrolls, 1);
    EXPECT_THROW(q.FieldByName("nome").setAsString("x"), EDatabaseError) << "browse state";
}

TEST_F(DataSetTest, SelfCommittingBlockSurvivesTheCallersRollback)
{
    PGconn *host = TestDatabase::instance().connect(QStringLiteral("owner"));
    {
        TDatabase attached;
        attached.attachHandle(host);
        // Names a setting that a second connection must receive from this one. The self-committing
        // block below reads it there and writes its value, `x`, as the name of row 8.
        TDatabase::sessionSettingNames() << "kavro.teste";
        attached.exec("select set_config('kavro.teste', 'x', false)");
        attached.StartTransaction();
        attached.exec("insert into public.t_item (id, nome) values (7, 'no caller')");
        // Runs on a second connection with a transaction of its own, so row 8 stays while row 7
        // goes with the caller's rollback.
        attached.ExecuteSelfCommitting([](TDatabase &side) {
            side.exec("insert into public.t_item (id, nome) values (8, current_setting('kavro.teste'))");
        });
        attached.Rollback();
        // outside a transaction the block runs on the same connection and commits
        attached.ExecuteSelfCommitting(
            [](TDatabase &same) { same.exec("insert into public.t_item (id, nome) values (9, 'own')"); });
        EXPECT_FALSE(attached.InTransaction());
        // Gives the handle back before `attached` is destroyed at the end of this scope; the
        // status check that follows needs the connection still open.
        attached.detachHandle();
    }
    EXPECT_EQ(PQstatus(host), CONNECTION_OK) << "a foreign handle is never closed";
    PQfinish(host);
    EXPECT_EQ(names(), "um,dois,três,x,own");
}

TEST_F(DataSetTest, ModelFollowsTheDataSet)
{
    TQuery q;
    openItems(q);
    TDataSetModel model(&q);
    // Checks the model's rules and signals at each change made below; with Fatal, a breach ends
    // the whole test program at once.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(model.rowCount(), 3);
    q.setDisplayFormat("peso", "#,##0.00");
    EXPECT_EQ(model.data(model.index(0, model.fieldColumn("peso"))).toString(), "10.50");
    int current = -1;
    QObject::connect(&model, &TDataSetModel::currentRowChanged, [&](int r) { current = r; });
    // Model rows count from 0 and RecNo from 1, so row 2 is record 3. The link works both ways:
    // moving the query to its first record reports row 0.
    model.setCurrentRow(2);
    EXPECT_EQ(q.RecNo(), 3);
    q.First();
    EXPECT_EQ(current, 0);
    // The query stands on row 0 while the cell belongs to row 1. The write has to reach the right
    // row and put the query in edit state.
    EXPECT_TRUE(model.setData(model.index(1, model.fieldColumn("nome")), "DOIS"));
    EXPECT_EQ(q.State(), dsEdit);
    EXPECT_EQ(model.data(model.index(1, model.fieldColumn("nome"))).toString(), "DOIS");
    q.Append();
    EXPECT_EQ(model.rowCount(), 4);
    q.Cancel();
    EXPECT_EQ(model.rowCount(), 3);
}

TEST_F(DataSetTest, WithoutCachedUpdatesPostAndDeleteWriteAtOnce)
{
    TQuery q;
    openItems(q);
    // Switched off after opening, so from here Post and Delete send their statements directly.
    q.setCachedUpdates(false);
    q.Edit();
    q.FieldByName("nome").setAsString("UM");
    q.Post();
    EXPECT_FALSE(q.UpdatesPending());
    EXPECT_EQ(names(), "UM,dois,três");
    q.Next();
    q.Edit();
    q.FieldByName("id").setAsInteger(3); // duplicate key: the row stays as it was
    EXPECT_THROW(q.Post(), EDatabaseError);
    // The refused Post must not move the old value forward. It is still 2, and the later Delete,
    // which looks for OLD_ID, depends on that.
    EXPECT_EQ(q.FieldByName("id").OldValue().toDouble(), 2.0);
    q.Cancel();
    q.Delete();
    EXPECT_EQ(names(), "UM,três");
    EXPECT_EQ(q.RecordCount(), 2);
}

TEST_F(DataSetTest, DroppedIdleSideConnectionIsOpenedAgainBeforeUse)
{
    PGconn *host = TestDatabase::instance().connect(QStringLiteral("owner"));
    TDatabase attached;
    attached.attachHandle(host);
    attached.StartTransaction();
    QString lado;
    // The first block opens the second connection and notes its process id, which is needed to end
    // that backend from outside.
    attached.ExecuteSelfCommitting([&](TDatabase &side) {
        const PgResult r = side.exec("select pg_backend_pid()");
        lado = QString::fromLatin1(PQgetvalue(r.get(), 0, 0));
    });
    // the server drops the idle second connection (a restart, an idle timeout)
    TestDatabase::instance().exec(QStringLiteral("select pg_terminate_backend(%1)").arg(lado), "super");
    // pg_terminate_backend without a wait time returns before the process has ended. This looks up
    // to 200 times, 10 ms apart, so about two seconds, until it is gone.
    for (int i = 0; i < 200
         && TestDatabase::instance().scalar(
                QStringLiteral("select count(*) from pg_stat_activity where pid = %1").arg(lado), "super")
             != "0";
         ++i)
        QThread::msleep(10);
    // The kept connection is dead by now. It has to be replaced before the block runs, since the
    // block itself must not see the loss.
    EXPECT_NO_THROW(attached.ExecuteSelfCommitting(
        [](TDatabase &side) { side.exec("insert into public.t_item (id, nome) values (8, 'de novo')"); }));
    attached.Rollback();
    attached.detachHandle();
    PQfinish(host);
    EXPECT_EQ(names(), "um,dois,três,de novo");
}

TEST_F(DataSetTest, TextWithNulIsRefusedBeforeTheDatabase)
{
    TQuery q;
    openItems(q);
    q.Edit();
    q.FieldByName("nome").setAsString(QStringLiteral("ab") + QChar(0) + QStringLiteral("cd"));
    q.Post();
    db->StartTransaction();
    try {
        q.ApplyUpdates();
        FAIL() << "saved";
    } catch (const EDatabaseError &e) {
        // libpq takes text as C strings, which end at the first nul, so `ab\0cd` would be stored
        // as `ab`. The save is refused instead, and the message shows the nul as a visible \0.
        EXPECT_EQ(e.message(),
                  "O texto \"ab\\0cd\" contém um caractere nulo (\\0) e não pode ser gravado. Corrija o "
                  "texto e grave novamente.");
    }
    db->Rollback();
    EXPECT_EQ(q.FieldByName("nome").AsString(), QStringLiteral("ab") + QChar(0) + QStringLiteral("cd"))
        << "the typed text stays for a correction";
    // The check also covers a parameter passed directly and the text of a statement, not just
    // fields saved through a query.
    EXPECT_THROW(db->exec("select $1::text", {QStringLiteral("x") + QChar(0)}), EDatabaseError);
    EXPECT_THROW(db->exec(QStringLiteral("select 'x") + QChar(0) + QStringLiteral("'")), EDatabaseError);
    EXPECT_EQ(names(), "um,dois,três");
}

TEST_F(DataSetTest, RepeatedStatementsArePreparedOncePerConnection)
{
    // The view lists the prepared statements of the session that asks, so the count must be read
    // on the connection under test.
    auto preparadas = [](TDatabase &d) {
        const PgResult r = d.exec("select count(*) from pg_prepared_statements");
        return QByteArray(PQgetvalue(r.get(), 0, 0)).toInt();
    };
    // a prepared query and the dataset's update statements, saved three times
    for (int i = 0; i < 3; ++i) {
        // A new query object in each round: for the count to stay at one, the statement must be
        // remembered by the connection and not by the query. The ids 2, 3, 2 show that other
        // values do not cause another preparation.
        TQuery q;
        q.SQL() << "select nome from public.t_item where id = :ID";
        q.Prepare();
        q.ParamByName("id").setAsFloat(2 + i % 2);
        q.Open();
        EXPECT_EQ(q.FieldByName("nome").AsString(), i % 2 ? "três" : "dois");
        TQuery itens;
        // openItems appends to these lists, so without clearing them the second round would send
        // each statement's text twice over.
        for (QStringList *l : {&upd.InsertSQL, &upd.ModifySQL, &upd.DeleteSQL})
            l->clear();
        openItems(itens);
        itens.Edit();
        itens.FieldByName("nome").setAsString(QStringLiteral("um %1").arg(i));
        itens.Post();
        itens.ApplyUpdates();
        itens.CommitUpdates();
    }
    EXPECT_EQ(names(), "um 2,dois,três");
    EXPECT_EQ(preparadas(*db), 2) << "one query, one update statement";

    // the same handle attached again: the names are new, nothing clashes with the ones it holds
    PGconn *host = TestDatabase::instance().connect(QStringLiteral("owner"));
    TDatabase attached;
    // Detaching leaves the prepared statements on the server's side of the handle. The second
    // attachment must therefore choose a new name, and both statements are counted afterwards.
    for (int vez = 0; vez < 2; ++vez) {
        attached.attachHandle(host);
        EXPECT_EQ(attached.execPrepared("select $1::text || 'x'", {QStringLiteral("a")}).get() != nullptr, true);
        attached.detachHandle();
    }
    attached.attachHandle(host);
    EXPECT_EQ(preparadas(attached), 2);
    // the second connection keeps its prepared statements from one self-committing block to the next
    attached.StartTransaction();
    for (int i = 0; i < 5; ++i)
        attached.ExecuteSelfCommitting([&](TDatabase &side) {
            side.execPrepared("update public.t_item set qtd = $1 where id = 3", {QVariant(i)});
            EXPECT_EQ(preparadas(side), 1);
        });
    attached.Rollback();
    EXPECT_EQ(attached.SessionUser(), TestDatabase::instance().scalar("select session_user", "owner"));
    attached.detachHandle();
    PQfinish(host);
    // The last of the five blocks wrote 4, and it stayed although the caller's transaction was
    // rolled back.
    EXPECT_EQ(TestDatabase::instance().scalar("select qtd from public.t_item where id = 3"), "4");
}

// Another session holds a row: a statement of this connection, inside a transaction or not, gives up after the
// connection's lock timeout instead of waiting for it.
TEST_F(DataSetTest, LockWaitsEndAfterTheTimeoutInsideATransactionOrNot)
{
    PGconn *outra = TestDatabase::instance().connect(QStringLiteral("owner"));
    PQclear(PQexec(outra, "begin"));
    // Changes no value but still locks the row until this session's transaction ends.
    PQclear(PQexec(outra, "update public.t_item set qtd = qtd where id = 1"));
    db->setLockTimeout(200);
    db->exec(QStringLiteral("set statement_timeout = 5000")); // a wait without limit would end here, another error
    for (const bool transacao : {false, true}) {
        SCOPED_TRACE(transacao);
        if (transacao)
            db->StartTransaction();
        TQuery q;
        q.SQL() << "update public.t_item set nome = 'outro' where id = 1";
        try {
            q.ExecSQL();
            ADD_FAILURE() << "written through another session's lock";
        } catch (const EDatabaseError &e) {
            // 55P03 is PostgreSQL's code for a lock that could not be had, so the 200 ms limit
            // ended the wait and not the statement timeout of five seconds.
            EXPECT_EQ(e.sqlState(), "55P03") << e.message().toStdString();
        }
        if (transacao)
            db->Rollback();
    }
    PQclear(PQexec(outra, "rollback"));
    PQfinish(outra);
    // once the lock is gone the same statement goes through
    TQuery q;
    q.SQL() << "update public.t_item set nome = 'um' where id = 1";
    EXPECT_NO_THROW(q.ExecSQL());
}

// The server ends the backend of a connection handed over by the host (a restart, an administrator): the statement
// that met the loss fails with a message for the user and is not run again; the same PGconn is connected again
// with its session (role, company, session key), and a save kept in the cache goes through at the retry.
TEST_F(DataSetTest, AServerThatDoesNotTakeTheEncodingFailsTheConnectionAndItsReset)
{
    // Declared before the connection, so it is destroyed after it: the connection closes while the
    // relay still runs.
    CorteCodificacao relay(TestDatabase::instance().url(QStringLiteral("owner")));
    auto confereFalha = [](const EDatabaseError &e, const char *inicio) {
        EXPECT_TRUE(e.message().startsWith(QString::fromUtf8(inicio))) << e.message().toStdString();
        EXPECT_FALSE(e.detail().isEmpty()) << "the library's reason";
    };

    relay.cortar = true;
    TDatabase novo;
    novo.Params() << QStringLiteral("URL=") + relay.url();
    try {
        novo.Open();
        ADD_FAILURE() << "connected without UTF-8";
    } catch (const EDatabaseError &e) {
        confereFalha(e, "A conexão com o banco de dados não aceitou a codificação UTF-8.");
    }
    EXPECT_FALSE(novo.Connected());

    // connected, lost, and reset through a server that no longer takes it
    relay.cortar = false;
    // The same object opens normally after its failed attempt, so the failure left nothing behind
    // that blocks a second Open.
    novo.Open();
    PgResult r = novo.exec(QStringLiteral("select pg_backend_pid()"));
    const QString pid = QString::fromLatin1(PQgetvalue(r.get(), 0, 0));
    // Set while the connection is still up, so that it is the reset that meets the cut when the
    // new connection asks for its encoding.
    relay.cortar = true;
    TestDatabase::instance().exec(QStringLiteral("select pg_terminate_backend(%1)").arg(pid), QStringLiteral("super"));
    try {
        novo.exec(QStringLiteral("select 1"));
        ADD_FAILURE() << "ran without UTF-8";
    } catch (const EDatabaseError &e) {
        // 08006 is the SQLSTATE for a connection failure. The caller gets the loss with this code,
        // not the encoding error met during the reset.
        EXPECT_EQ(e.sqlState(), "08006");
        confereFalha(e, "A conexão com o banco de dados foi perdida e não pôde ser restabelecida.");
    }
}

TEST_F(DataSetTest, ALostConnectionIsResetWithItsSessionAndNothingIsReplayed)
{
    PGconn *host = TestDatabase::instance().connect(QStringLiteral("operator"));
    TDatabase modulo;
    // A name of its own, because the fixture's connection already holds Data_Base.
    modulo.setDatabaseName(QStringLiteral("Host_Base"));
    modulo.attachHandle(host);
    modulo.exec(QStringLiteral("call pkg_kavro.set_empresa(2)"));
    modulo.exec(QStringLiteral("set role kavro_user"));
    auto valor = [&](const char *sql) {
        PgResult r = modulo.exec(QString::fromUtf8(sql));
        return QString::fromUtf8(PQgetvalue(r.get(), 0, 0));
    };
    const QString chave = valor("select kavro.sessao_conexao()");
    // Called once company, role and session key are in place; after the loss these same three are
    // expected back.
    modulo.GuardaSessao();
    auto derruba = [&] {
        // Read anew on each call, since a reset connection is served by another backend with
        // another process id.
        const int pid = PQbackendPID(host);
        TestDatabase::instance().exec(QStringLiteral("select pg_terminate_backend(%1)").arg(pid),
                                      QStringLiteral("super"));
        // the server has let it go
        for (int i = 0; i < 200
             && TestDatabase::instance().scalar(
                    QStringLiteral("select count(*) from pg_stat_activity where pid = %1").arg(pid),
                    QStringLiteral("super"))
                 != QLatin1String("0");
             ++i)
            QThread::msleep(10);
    };

    derruba();
    try {
        modulo.exec(QStringLiteral("insert into public.t_item (id, nome) values (9, 'nove')"));
        ADD_FAILURE() << "ran on a lost connection";
    } catch (const EDatabaseError &e) {
        EXPECT_EQ(e.sqlState(), "08006");
        EXPECT_TRUE(e.message().startsWith("A conexão com o banco de dados foi perdida e foi restabelecida"))
            << e.message().toStdString();
    }
    // The reset happens inside the same PGconn, so a host that keeps the pointer can go on using
    // it.
    EXPECT_EQ(modulo.Handle(), host) << "the host's pointer stays valid";
    EXPECT_EQ(names(), "um,dois,três") << "the statement that met the loss is not replayed";
    EXPECT_EQ(valor("select current_user::text || ' ' || current_setting('kavro.empresa')"), "kavro_user 2");
    EXPECT_EQ(valor("select kavro.sessao_conexao()"), chave);

    // a save kept in the cache: refused by the loss at its start, then saved by the retry
    TQuery q;
    q.setDatabase(&modulo);
    openItems(q);
    q.Edit();
    q.FieldByName("nome").setAsString(QStringLiteral("um mudado"));
    q.Post();
    derruba();
    // A whole save. When a step throws, CommitUpdates is not reached and the cache keeps the
    // changes. No Rollback follows the failure, so the second call also shows that the failed one
    // left no transaction open.
    auto grava = [&] {
        modulo.StartTransaction();
        q.ApplyUpdates();
        modulo.Commit();
        q.CommitUpdates();
    };
    EXPECT_THROW(grava(), EDatabaseError);
    EXPECT_EQ(names(), "um,dois,três");
    EXPECT_TRUE(q.UpdatesPending()) << "the typed values wait for the retry";
    EXPECT_NO_THROW(grava());
    EXPECT_EQ(names(), "um mudado,dois,três");
    modulo.detachHandle();
    PQfinish(host);
}

// A save sends its statements in batches: BEGIN goes with the first statement, a new row's insert with the COMMIT.
// A failure anywhere in a batch ends the transaction, runs what waited for its end once, raises once (the first
// failed statement's error) and leaves nothing of the transaction behind; the same save goes through at the retry.
TEST_F(DataSetTest, ABatchFailingAnywhereRollsBackAndIsReportedOnce)
{
    PGconn *outra = TestDatabase::instance().connect(QStringLiteral("owner"));
    // Keeps the case with the locked row short: it fails after 200 ms instead of waiting for a
    // session that releases the lock only afterwards.
    db->setLockTimeout(200);
    TQuery q;
    openItems(q);
    auto novaLinha = [&](int id) {
        q.Append();
        q.FieldByName("id").setAsInteger(id);
        q.FieldByName("nome").setAsString(QStringLiteral("novo %1").arg(id));
        q.Post();
    };
    // One way for a batch to fail. `prepara` runs before the transaction starts and `desfaz` after
    // it has failed, while `antesDoCommit` adds statements between the queued insert and the
    // COMMIT. An id of 2 clashes with an existing row; 7 is free, so in those cases the error
    // comes from elsewhere.
    struct Caso
    {
        const char *nome;
        std::function<void()> prepara, desfaz;
        int id; // of the new row
        std::function<void()> antesDoCommit; // inside the transaction, after the insert was queued
        const char *estado; // SQLSTATE raised
    };
    const Caso casos[] = {
        {"the insert fails in the batch of the COMMIT", [] {}, [] {}, 2, [] {}, "23505"},
        {"a statement after the queued insert fails",
         [] {},
         [] {},
         7,
         [&] { db->exec(QStringLiteral("select 1 / (qtd - qtd) from public.t_item")); },
         "22012"},
        {"a row lock held by another session, taken in the first batch",
         [&] {
             PQclear(PQexec(outra, "begin"));
             PQclear(PQexec(outra, "update public.t_item set qtd = qtd where id = 1"));
         },
         [&] { PQclear(PQexec(outra, "rollback")); },
         7,
         [&] {
             TQuery trava;
             trava.SQL() << "select 1 from public.t_item where id = 1 for update";
             // Queued without waiting for an answer, so the lock error comes up when the next
             // statement sends the batch.
             trava.EnfileiraSQL();
             db->exec(QStringLiteral("select 1"));
         },
         "55P03"},
        {"the connection is lost before the batch",
         [&] {
             // returns once the server process has ended (its socket closed), or false after 5 s
             EXPECT_EQ(TestDatabase::instance().scalar(
                           QStringLiteral("select pg_terminate_backend(%1, 5000)").arg(PQbackendPID(db->Handle())),
                           QStringLiteral("super")),
                       QStringLiteral("t"));
         },
         [] {},
         7,
         [] {},
         "08006"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        novaLinha(c.id);
        c.prepara();
        int aposTransacao = 0, erros = 0;
        QString estado;
        db->StartTransaction();
        // Counts how often work left for the end of the transaction runs: once, even though the
        // transaction fails.
        db->AposTransacao([&] { ++aposTransacao; });
        try {
            // Passing true queues the new row's insert instead of waiting for its result. Its
            // error may therefore surface here, in a later statement or in Commit, which is why
            // one try block surrounds all three.
            q.ApplyUpdates(true);
            c.antesDoCommit();
            db->Commit();
        } catch (const EDatabaseError &e) {
            ++erros;
            estado = e.sqlState();
        }
        c.desfaz();
        EXPECT_EQ(erros, 1);
        EXPECT_EQ(estado, QString::fromLatin1(c.estado));
        EXPECT_EQ(aposTransacao, 1);
        // No Rollback was called here, so the failure itself must have ended the transaction.
        EXPECT_FALSE(db->InTransaction());
        EXPECT_EQ(names(), "um,dois,três") << "nothing of the transaction stays";
        EXPECT_TRUE(q.UpdatesPending()) << "the new row waits for a retry";
        // Drops the new row, so the next case starts again from the three rows of the table.
        q.CancelUpdates();
    }
    PQfinish(outra);

    // the retry: BEGIN, the transaction's id and the insert in one round trip, the COMMIT in a second one (a COMMIT
    // whose answer is lost is resolved by that id, so the id is back before the COMMIT leaves)
    novaLinha(7);
    // Leaves the times out of the trace, which is searched as text below. The trace goes to a
    // memory stream instead of a file.
    PQsetTraceFlags(db->Handle(), PQTRACE_SUPPRESS_TIMESTAMPS);
    char *texto = nullptr;
    size_t tamanho = 0;
    FILE *rastro = open_memstream(&texto, &tamanho);
    PQtrace(db->Handle(), rastro);
    db->StartTransaction();
    q.ApplyUpdates(true);
    db->Commit();
    PQuntrace(db->Handle());
    // Tracing stops before the stream is closed, and closing is what makes `texto` and `tamanho`
    // final. The buffer then belongs to the test, which copies it into a string and frees it.
    std::fclose(rastro);
    const QString trace = QString::fromUtf8(texto, qsizetype(tamanho));
    std::free(texto);
    q.CommitUpdates();
    EXPECT_EQ(names(), "um,dois,três,novo 7");
    // A batch ends with one Sync, so a single one means a single batch. The COMMIT goes as a
    // simple Query message, which has no Sync.
    EXPECT_EQ(trace.count(QStringLiteral("\tSync")), 1) << trace.toStdString();
    EXPECT_LT(trace.indexOf(QStringLiteral("pg_current_xact_id")), trace.indexOf(QStringLiteral("\tSync")))
        << trace.toStdString();
    // Simple statements appear in the trace as Query messages, while the batched ones use other
    // message types. Just one may remain, the COMMIT. Reading it with value(0) gives an empty
    // string when there is none, so the check fails without an index out of range.
    const QStringList apartes = trace.split(QLatin1Char('\n')).filter(QStringLiteral("\tQuery\t"));
    EXPECT_EQ(apartes.size(), 1) << "no statement went apart but the COMMIT: " << trace.toStdString();
    EXPECT_TRUE(apartes.value(0).contains(QStringLiteral("COMMIT"))) << trace.toStdString();
}
