/*
 * Runs the shared routines against a live test database and compares their answers with values
 * written or read through TestDatabase. The routines called here are given no connection, so
 * whatever a test sets on `db` (company, time zone, session rows) is what they work with. Setup
 * and outside checks go through TestDatabase, under another role where one is named, which lets a
 * test end the backend of `db` and carry on. NomeTerminal and IIf work on plain values and need no
 * database.
 */
#include "BancoModulo.h"
#include "DbError.h"
#include "TDatabase.h"
#include "TQuery.h"
#include "TestDatabase.h"
#include "U_Mensagem.h"
#include "U_Rotinas.h"

#include <QBuffer>
#include <gtest/gtest.h>

namespace {

// Opens a new module connection for each test, since the tests leave session state behind: a
// current company, a time zone, even a backend that was ended.
class RotinasTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        REQUIRE_TEST_DATABASE();
        db = AbreBancoModulo();
    }
    void TearDown() override { db.reset(); }
    std::unique_ptr<TDatabase> db;
};

} // namespace

TEST_F(RotinasTest, CompanyNameAndLogo)
{
    // Width and height differ, so a logo read back with the two swapped would fail the size check
    // below.
    QImage img(4, 3, QImage::Format_RGB32);
    img.fill(Qt::red);
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    // The PNG travels inside the SQL text as hex and decode turns it back into bytes. Company 902
    // has a null logo on purpose.
    TestDatabase::instance().exec(
        QStringLiteral("insert into kavro_fis.empresa (codigo_empresa, razao_social, logotipo) values "
                       "(901, 'frigorífico ação ltda', decode('%1', 'hex')), (902, 'sem logo', null)")
            .arg(QString::fromLatin1(png.toHex())));

    EXPECT_EQ(NomeEmpresa(901), QStringLiteral("FRIGORíFICO AçãO LTDA")) << "only a to z change case";
    // Zero and negative codes stand for all companies, while a positive code without a row, 9999,
    // gives an empty name and no error.
    EXPECT_EQ(NomeEmpresa(0), "<Todas>");
    EXPECT_EQ(NomeEmpresa(-3), "<Todas>");
    EXPECT_EQ(NomeEmpresa(9999), "");

    // Has to run on `db`: the company is kept in that session, where EmpresaAtual and
    // CarregaLogotipo look for it.
    db->exec("call pkg_kavro.set_empresa(901)");
    EXPECT_EQ(EmpresaAtual().toInt(), 901);
    EXPECT_EQ(CarregaLogotipo().size(), QSize(4, 3));
    db->exec("call pkg_kavro.set_empresa(902)");
    EXPECT_TRUE(CarregaLogotipo().isNull());
}

TEST_F(RotinasTest, ConfigurationSequencesAndClock)
{
    EXPECT_EQ(UsuarioBanco(), TestDatabase::instance().scalar("select session_user", "operator"));
    // Blanks and lower case here, upper case in the next call: both must reach the same sequence,
    // so the second number is a + 1.
    const double a = ProximoSequencial(QStringLiteral("  kavro_pec.sq_pesagem "));
    EXPECT_EQ(ProximoSequencial(QStringLiteral("KAVRO_PEC.SQ_PESAGEM")), a + 1);
    try {
        ProximoSequencial(QStringLiteral(" kavro.nao_existe  "));
        FAIL() << "no error";
    } catch (const Exception &e) {
        // The message shows the name without its outer blanks but in the letter case it was given.
        EXPECT_EQ(e.message(), QStringLiteral("Sequence kavro.nao_existe não existe!"));
    }
    // names that name no sequence keep the message
    for (const char *nome : {"kavro.config_kavro", "x'); drop table kavro.config_kavro; --"}) {
        try {
            ProximoSequencial(QString::fromUtf8(nome));
            ADD_FAILURE() << nome << ": no error";
        } catch (const Exception &e) {
            EXPECT_EQ(e.message(), QStringLiteral("Sequence %1 não existe!").arg(QString::fromUtf8(nome)));
        }
    }
    // The table is still there, so the second name was handled as text and its `drop table` never
    // ran.
    EXPECT_EQ(TestDatabase::instance().scalar("select count(*) from pg_tables where tablename = 'config_kavro'"), "1");

    // a connection lost under the routine stays a lost connection
    const QString pid = QString::fromUtf8(PQgetvalue(db->exec("select pg_backend_pid()").get(), 0, 0));
    // The 5000 makes the server wait up to five seconds for the backend to end, so the next call
    // meets a connection that is already gone.
    TestDatabase::instance().exec(QStringLiteral("select pg_terminate_backend(%1, 5000)").arg(pid), "super");
    try {
        ProximoSequencial(QStringLiteral("KAVRO_PEC.SQ_PESAGEM"));
        ADD_FAILURE() << "no error";
    } catch (const EDatabaseError &e) {
        // The loss must arrive as an EDatabaseError with its SQLSTATE; this handler stands before
        // the general one, which would hide the difference.
        EXPECT_EQ(e.sqlState(), "08006") << e.message().toStdString();
    } catch (const Exception &e) {
        ADD_FAILURE() << e.message().toStdString();
    }
    // The numbers so far were a and a + 1. Getting a + 2 shows that the failed call drew none and
    // that the routine works again without a new `db`.
    EXPECT_EQ(ProximoSequencial(QStringLiteral("KAVRO_PEC.SQ_PESAGEM")), a + 2) << "connected again";

    EXPECT_LT(qAbs(DataHoraServidor().secsTo(QDateTime::currentDateTime())), 5);
    // the plant's time kept by the server, whatever time zone the module's session is in
    const QDateTime planta = QDateTime::fromString(
        TestDatabase::instance().scalar("select to_char(localtimestamp, 'YYYY-MM-DD\"T\"HH24:MI:SS')"), Qt::ISODate);
    // The two zones lie 26 hours apart, so a clock that followed the session's zone would miss the
    // five-second margin in at least one of them.
    for (const char *zona : {"+14", "-12"}) {
        db->exec(QStringLiteral("set time zone '%1'").arg(QLatin1String(zona)));
        EXPECT_LT(qAbs(DataHoraServidor().secsTo(planta)), 5) << zona;
    }
    db->exec("reset time zone");

    TestDatabase::instance().exec("insert into kavro.config_kavro (id_config, layout_ticket_balancao) values (1, 'X') "
                                  "on conflict (id_config) do update set layout_ticket_balancao = 'X'",
                                  "super");
    EXPECT_EQ(ValorConfiguracao("LAYOUT_TICKET_BALANCAO").toString(), "X");
    // Without a configuration row the routine answers a null value instead of raising an error.
    TestDatabase::instance().exec("delete from kavro.config_kavro", "super");
    EXPECT_TRUE(ValorConfiguracao("LAYOUT_TICKET_BALANCAO").isNull());
}

TEST_F(RotinasTest, SessionParametersInOrderAndDeleted)
{
    // the host writes on the connection it hands over; another host hands over at the same time on its own
    db->exec("insert into kavro.kavro_session (name, c_value, n_value) values "
             "('*BDE*LANGUAGE', '3', 2), ('*BDE*USER NAME', 'operador', 1), ('LANGUAGE', '2', 0), "
             "('*BDE*X*BDE*Y', 'v', 3)");
    TDatabase outro;
    outro.Params() << QStringLiteral("URL=") + TestDatabase::instance().url(QStringLiteral("supervisor"));
    outro.Open();
    outro.exec("insert into kavro.kavro_session (name, c_value, n_value) values ('*BDE*USER NAME', 'supervisor', 1), "
               "('*BDE*LANGUAGE', '2', 2)");
    const PgResult visiveis = outro.exec("select count(*) from kavro.kavro_session");
    EXPECT_STREQ(PQgetvalue(visiveis.get(), 0, 0), "2") << "a session sees only its own rows";

    // Rows come in n_value order (1, 2, 3) and lose each `*BDE*`, so `*BDE*X*BDE*Y` becomes `XY`.
    // The plain LANGUAGE row, with n_value 0, would come first but lacks the prefix and is left
    // out.
    EXPECT_EQ(ParametrosSessao(), "USER NAME=operador\r\nLANGUAGE=3\r\nXY=v\r\n");
    EXPECT_EQ(TestDatabase::instance().scalar(
                  "select string_agg(name || '=' || c_value, ',' order by name) from kavro.kavro_session", "super"),
              "*BDE*LANGUAGE=2,*BDE*USER NAME=supervisor,LANGUAGE=2")
        << "the other host's rows stay";
    // The first call deleted the rows it returned, so a second one finds nothing.
    EXPECT_EQ(ParametrosSessao(), "");

    // the other module gets its own parameters, and no one else's
    TDatabase::byName(QStringLiteral("Data_Base")).setDatabaseName(QString());
    // ParametrosSessao finds its connection by this name, so moving the name to `outro` makes it
    // read the other session's rows.
    outro.setDatabaseName(QStringLiteral("Data_Base"));
    EXPECT_EQ(ParametrosSessao(), "USER NAME=supervisor\r\nLANGUAGE=2\r\n");
    outro.setDatabaseName(QString());
    db->setDatabaseName(QStringLiteral("Data_Base"));
    EXPECT_EQ(TestDatabase::instance().scalar("select string_agg(name, ',') from kavro.kavro_session", "super"),
              "LANGUAGE");
}

TEST_F(RotinasTest, RoleGrantsAreDirectOnly)
{
    EXPECT_TRUE(UsuarioPossuiPapel("KAVRO_USER"));
    EXPECT_FALSE(UsuarioPossuiPapel("KAVRO_ADMIN"));
    EXPECT_FALSE(UsuarioPossuiPapel("' or 1=1 --"));
}

TEST_F(RotinasTest, RecordChangedInItsThreeStates)
{
    TQuery q;
    q.SQL() << "select 1::numeric id, 'a'::varchar nome, null::bytea foto";
    // A null pointer and a closed query both count as unchanged, so callers need not test for
    // them.
    EXPECT_FALSE(RegistroAlterado(nullptr));
    EXPECT_FALSE(RegistroAlterado(&q)) << "closed";
    q.Open();
    EXPECT_FALSE(RegistroAlterado(&q)) << "browse";
    q.Edit();
    EXPECT_FALSE(RegistroAlterado(&q));
    q.FieldByName("nome").setAsString("b");
    EXPECT_TRUE(RegistroAlterado(&q));
    q.FieldByName("nome").setAsString("a");
    EXPECT_FALSE(RegistroAlterado(&q)) << "typed back";
    // The field was null and receives empty bytes. Text is compared with its old value, as above,
    // but a blob counts as changed once it is written.
    q.FieldByName("foto").setAsBytes(QByteArray());
    EXPECT_TRUE(RegistroAlterado(&q)) << "a written large object counts";
    q.Cancel();
    q.Append();
    EXPECT_FALSE(RegistroAlterado(&q)) << "nothing filled";
    q.FieldByName("id").setAsInteger(5);
    EXPECT_TRUE(RegistroAlterado(&q));
}

TEST(NomeTerminal, ClientOrComputerName)
{
    // The computer name is cut to 15 characters and replaces a client name that is blank, too
    // short once trimmed, exactly `Console` or `MS Sans Serif`, or holds a `?`. An accepted name
    // keeps its outer blanks, and `ç` stays lower case.
    const struct
    {
        const char *client;
        const char *expected;
    } cases[] = {
        {"", "MAQUINA-LONGA-D"},
        {"   ", "MAQUINA-LONGA-D"},
        {"Console", "MAQUINA-LONGA-D"},
        {"MS Sans Serif", "MAQUINA-LONGA-D"},
        {"abc", "MAQUINA-LONGA-D"},
        {" abc ", "MAQUINA-LONGA-D"},
        {"pc?1", "MAQUINA-LONGA-D"},
        {"console", "CONSOLE"},
        {"balança1", "BALANçA1"},
        {" pc01 ", " PC01 "},
    };
    for (const auto &c : cases)
        EXPECT_EQ(NomeTerminal(QString::fromUtf8(c.client), QStringLiteral("maquina-longa-demais")),
                  QString::fromUtf8(c.expected))
            << c.client;
    EXPECT_EQ(NomeTerminal(QStringLiteral("ab") + QChar(0xFF) + QStringLiteral("cd"), QStringLiteral("pc")), "PC");
}

TEST(IIf, ChoosesByCondition)
{
    EXPECT_EQ(IIf(true, 1, "x"), QVariant(1));
    EXPECT_EQ(IIf(0, 1, "x"), QVariant("x"));
}

TEST_F(RotinasTest, ARefusedSaveEndsItsTransactionOnce)
{
    // the server's warnings on this connection
    QStringList avisos;
    // libpq hands back the previous receiver, which is put back at the end because `avisos` dies
    // with the test body while `db` lives until TearDown.
    const PQnoticeReceiver antes = PQsetNoticeReceiver(
        db->Handle(),
        [](void *destino, const PGresult *r) {
            // libpq takes a plain function pointer, so the lambda captures nothing and reaches the
            // list through the pointer registered with it.
            static_cast<QStringList *>(destino)->append(QString::fromUtf8(PQresultErrorMessage(r)).trimmed());
        },
        &avisos);
    TScriptedMessages mensagens;
    // refused after the transaction's first statement, and before anything was sent
    for (const bool enviada : {true, false}) {
        db->StartTransaction();
        if (enviada)
            db->exec(QStringLiteral("select 1"));
        try {
            // Recusa shows the text, ends the transaction and leaves by EAbort, so the Rollback in
            // the handler finds nothing open and must send nothing.
            Recusa(QStringLiteral("recusada"));
        } catch (const EAbort &) {
            // the caller's own clean-up, as a save's handler does it
            db->Rollback();
        }
        EXPECT_FALSE(db->InTransaction());
    }
    EXPECT_EQ(mensagens.texts(), QStringList({"recusada", "recusada"}));
    EXPECT_EQ(avisos, QStringList()) << "no ROLLBACK of a transaction that had already ended";
    EXPECT_EQ(TestDatabase::instance().scalar("select 1", "operator"), "1");
    PQsetNoticeReceiver(db->Handle(), antes, nullptr);
}
