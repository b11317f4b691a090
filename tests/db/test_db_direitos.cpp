// What a user at the database can do with plain SQL: the module's writes only on a connection that proved the
// kavro_user role's password itself, and only what the login may do; releases signed by the supervisor who logged
// in for them; the times the server stamps.

#include "DbSession.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {

using Value = DbSession::Value;

// Rows a statement changed, or its error.
std::string efeito(DbSession &s, const std::string &sql)
{
    const std::string erro = s.error("with m as (" + sql + " returning 1) select count(*) from m", {}, true);
    if (!erro.empty())
        return "error: " + erro;
    return *s.value("with m as (" + sql + " returning 1) select count(*) from m");
}

std::string usuario(const std::string &who)
{
    return demoSetting(who == "restricted"       ? "DEMO_RESTRICTED_USER"
                           : who == "supervisor" ? "DEMO_SUPERVISOR_USER"
                                                 : "DEMO_OPERATOR_USER");
}

const char *const kLiberaSupervisor =
    "update kavro_ven.romaneio set data_liberacao_peso = localtimestamp, usuario_liberacao_peso = 'supervisor', "
    "justificativa_liberacao_peso = 'liberado sem ninguém ver' where id_pesagem = 5";

} // namespace

using ProvenRole = DemoComoCarregada;
using DivergenceRelease = DemoComoCarregada;
using CaptureLog = DemoComoCarregada;
using ServerStamps = DemoComoCarregada;

TEST_F(ProvenRole, WithoutTheProofNoLoginWritesWhatTheModuleWrites)
{
    REQUIRE_TEST_DATABASE();
    const std::vector<std::string> escritas = {
        "update kavro_pec.pesagem set peso_bruto = 1 where id_pesagem = 6",
        "delete from kavro_pec.pesagem_item where true",
        kLiberaSupervisor,
        "update kavro_ven.romaneio set diferenca_peso = 0 where id_pesagem = 5",
        "insert into kavro_pec.log_captura_peso (id_pesagem, peso, operacao, valor, origem) "
        "values (6, 'BRUTO', 'C', 1, 'DIGITADO')",
        "insert into kavro.notificacao (id_notificacao) values (nextval('kavro.sq_notificacao'))",
    };
    DbSession dono(QStringLiteral("owner"));
    const Value bruto = dono.value("select peso_bruto from kavro_pec.pesagem where id_pesagem = 6");
    for (const std::string who : {"operator", "restricted", "supervisor"}) {
        for (const bool setRole : {false, true}) {
            DbSession s = DbSession::as(usuario(who));
            if (setRole)
                s.exec("set role kavro_user"); // a member may, without any password
            for (const std::string &sql : escritas) {
                const std::string r = efeito(s, sql);
                EXPECT_NE(r.find("KAVRO-20007"), std::string::npos)
                    << who << (setRole ? " after SET ROLE: " : ": ") << sql << " -> " << r;
            }
            EXPECT_EQ(s.value("select count(*) > 0 from kavro_pec.pesagem"), "t") << who << " still reads";
        }
    }
    EXPECT_EQ(dono.value("select peso_bruto from kavro_pec.pesagem where id_pesagem = 6"), bruto);
    EXPECT_EQ(dono.value("select count(*) from kavro_pec.log_captura_peso"), "0");
}

namespace {

// The proof an ended connection sent for the role, read back from the server's statement log.
std::string provaDoRegistro()
{
    TestDatabase &tdb = TestDatabase::instance();
    const QString log = qEnvironmentVariable("BALANCAO_DB_DIR") + QStringLiteral("/server.log");
    if (!QFile::exists(log))
        throw std::runtime_error("no server log of the test cluster: " + log.toStdString());
    tdb.exec(QStringLiteral("alter database %1 set log_statement = 'all'").arg(tdb.name()), "super");
    const qint64 inicio = QFileInfo(log).size();
    DbSession(QStringLiteral("operator")).provaPapel();
    tdb.exec(QStringLiteral("alter database %1 reset log_statement").arg(tdb.name()), "super");
    static const QRegularExpression parametro(QStringLiteral("\\$1 = '([0-9a-f]{64})'"));
    for (int i = 0; i < 50; ++i) {
        QFile f(log);
        if (f.open(QIODevice::ReadOnly) && f.seek(inicio)) {
            const auto m = parametro.match(QString::fromUtf8(f.readAll()));
            if (m.hasMatch())
                return m.captured(1).toStdString();
        }
        QThread::msleep(100);
    }
    throw std::runtime_error("the proof was not logged");
}

} // namespace

// Each demo login, with each kind of proof, tries each write: only its own proof opens writes, and then only
// what the login may do. A refusal is the server's own (KAVRO-2nnnn), never some other error.
TEST_F(ProvenRole, EachLoginWritesOnlyWhatItMayAndOnlyWithItsOwnProof)
{
    REQUIRE_TEST_DATABASE();
    DbSession dono(QStringLiteral("owner"));
    // weighing 1 (category 1, no gross weight) has a scale capture of 12340 kg; weighing 12 (category 2) a gross
    // weight of 38000 kg; the operator may neither type weights in category 1 nor reverse them in category 2
    dono.exec("insert into kavro_pec.log_captura_peso (id_pesagem, peso, operacao, valor, origem, leitura, estavel) "
              "values (1, 'BRUTO', 'C', 12340, 'BALANCA', 'i 12340', 1)");
    const std::vector<std::pair<std::string, std::string>> acoes = {
        {"insert",
         "insert into kavro_pec.pesagem (id_pesagem, id_categoria_pesagem, data_criacao, codigo_empresa) "
         "values (nextval('kavro_pec.sq_pesagem'), 1, kavro.hora_planta(), 1)"},
        {"captured weight", "update kavro_pec.pesagem set peso_bruto = 12340 where id_pesagem = 1"},
        {"typed weight", "update kavro_pec.pesagem set peso_bruto = 12345 where id_pesagem = 1"},
        {"reversal", "update kavro_pec.pesagem set peso_bruto = 0 where id_pesagem = 12"},
        {"delete", "delete from kavro_pec.pesagem_item where id_pesagem_item = 4"},
        {"port change", "call pkg_parametro_balanca_item.setar_porta_serial_balanca(1, '/dev/ttyS9')"},
        {"release", kLiberaSupervisor},
    };
    const std::map<std::string, std::set<std::string>> pode = {
        {"operator", {"insert", "captured weight", "delete", "port change", "release"}},
        {"restricted", {}},
        {"supervisor", {"insert", "captured weight", "typed weight", "reversal", "delete", "port change", "release"}},
    };
    const std::string estado =
        "select peso_bruto || '/' || coalesce(porta, '-') from kavro_pec.pesagem, "
        "kavro_pcp.parametro_balanca_item where id_pesagem = 1 and id_parametro_balanca_item = 1";
    const Value antes = dono.value(estado);
    const std::string doRegistro = provaDoRegistro();
    DbSession supervisor(QStringLiteral("supervisor"));
    for (const std::string who : {"operator", "restricted", "supervisor"}) {
        for (const std::string prova : {"none", "own", "another connection's", "the server log's"}) {
            DbSession s = DbSession::as(usuario(who));
            if (prova == "own") {
                s.provaPapel();
            } else {
                DbSession outra = DbSession::as(usuario(who));
                const std::string alheia = prova == "none" ? ""
                    : prova == "the server log's"
                    ? doRegistro
                    : [&] {
                          const std::string r = outra.respostaDesafio();
                          EXPECT_EQ(outra.value("select kavro.verificar_senha_papel('kavro_user', $1)", {r}), "t");
                          // the other connection's settings too
                          s.exec("select set_config('kavro.sessao', $1, false)",
                                 {outra.value("select kavro.sessao_conexao()")});
                          return r;
                      }();
                if (!alheia.empty()) {
                    s.respostaDesafio(); // a challenge of its own is out: the replayed answer is not its answer
                    EXPECT_EQ(s.value("select kavro.verificar_senha_papel('kavro_user', $1)", {alheia}), "f")
                        << who << " replaying " << prova << " proof";
                    EXPECT_EQ(s.value("select kavro.verificar_senha_papel('kavro_user', $1)", {alheia}), "f")
                        << who << " replaying " << prova << " proof without a challenge";
                }
                s.exec("set role kavro_user");
            }
            supervisor.exec("select kavro.autorizar_liberacao($1, 5)", {s.value("select kavro.conexao_servidor()")});
            s.exec("begin");
            for (const auto &[acao, sql] : acoes) {
                s.exec("savepoint a");
                const std::string erro = s.error(sql, {}, true);
                const bool deveria = prova == "own" && pode.at(who).count(acao) > 0;
                if (deveria)
                    EXPECT_EQ(erro, "") << who << " with " << prova << " proof: " << acao;
                else
                    EXPECT_NE(erro.find("KAVRO-20"), std::string::npos)
                        << who << " with " << prova << " proof: " << acao << " -> " << (erro.empty() ? "done" : erro);
                s.exec("rollback to savepoint a");
            }
            s.exec("rollback");
        }
    }
    EXPECT_EQ(dono.value(estado), antes);
}

TEST_F(ProvenRole, AChallengeIsUsedOnceAndExpires)
{
    REQUIRE_TEST_DATABASE();
    DbSession s;
    const std::string resposta = s.respostaDesafio();
    // a wrong answer uses the challenge up too
    EXPECT_EQ(s.value("select kavro.verificar_senha_papel('kavro_user', repeat('0', 64))"), "f");
    EXPECT_EQ(s.value("select kavro.verificar_senha_papel('kavro_user', $1)", {resposta}), "f");
    // a later challenge of the same connection is another one
    const std::string segunda = s.respostaDesafio();
    EXPECT_NE(segunda, resposta);
    // past its time it proves nothing
    DbSession(QStringLiteral("owner"))
        .exec("update kavro.desafio_conexao set validade = clock_timestamp() - interval '1 second' where conexao = $1",
              {s.value("select kavro.conexao_servidor()")});
    EXPECT_EQ(s.value("select kavro.verificar_senha_papel('kavro_user', $1)", {segunda}), "f");
    // the challenges and proofs are the server's alone
    for (const char *tabela : {"kavro.desafio_conexao", "kavro.papel_sessao"})
        EXPECT_NE(s.error(std::string("select * from ") + tabela).find("permission denied"), std::string::npos)
            << tabela;
    // the proof holds for the connection as the server tells it, which no setting moves
    s.provaPapel();
    EXPECT_EQ(efeito(s, "update kavro_pec.pesagem set observacao = observacao where id_pesagem = 6"), "1");
    const Value conexao = s.value("select kavro.conexao_servidor()");
    s.exec("reset role");
    s.exec("select set_config('kavro.sessao', '', false)");
    s.exec("set role kavro_user");
    EXPECT_EQ(s.value("select kavro.conexao_servidor()"), conexao);
    EXPECT_EQ(efeito(s, "update kavro_pec.pesagem set observacao = observacao where id_pesagem = 6"), "1");
}

TEST_F(DivergenceRelease, SignedByTheSupervisorWhoLoggedInForIt)
{
    REQUIRE_TEST_DATABASE();
    DbSession operador;
    operador.provaPapel();
    const Value chave = operador.value("select kavro.conexao_servidor()");
    auto liberacao = [] {
        DbSession dono(QStringLiteral("owner"));
        const auto r = dono.rows("select coalesce(usuario_liberacao_peso, '-'), data_liberacao_peso is not null "
                                 "from kavro_ven.romaneio where id_pesagem = 5");
        return r.at(0).at(0).value_or("") + "/" + r.at(0).at(1).value_or("");
    };

    // the operator's own proven role signs no release, and cannot allow one
    EXPECT_NE(operador.error(kLiberaSupervisor).find("KAVRO-20006"), std::string::npos);
    EXPECT_NE(operador.error("select kavro.autorizar_liberacao($1, 5)", {chave}).find("KAVRO-20005"),
              std::string::npos);
    EXPECT_EQ(liberacao(), "-/f");

    // the supervisor's own login allows it: the server signs it with him, whatever the statement says
    DbSession supervisor(QStringLiteral("supervisor"));
    supervisor.exec("select kavro.autorizar_liberacao($1, 18)", {chave});
    EXPECT_NE(operador.error(kLiberaSupervisor).find("KAVRO-20006"), std::string::npos) << "another weighing's";
    supervisor.exec("select kavro.autorizar_liberacao($1, 5)", {chave});
    DbSession terceira;
    terceira.provaPapel();
    EXPECT_NE(terceira.error(kLiberaSupervisor).find("KAVRO-20006"), std::string::npos) << "another connection";
    operador.exec("update kavro_ven.romaneio set data_liberacao_peso = timestamp '2001-01-01', "
                  "usuario_liberacao_peso = 'operador', justificativa_liberacao_peso = 'justificada pelo supervisor' "
                  "where id_pesagem = 5");
    EXPECT_EQ(liberacao(), "supervisor/t");
    DbSession dono(QStringLiteral("owner"));
    EXPECT_EQ(dono.value("select data_liberacao_peso > timestamp '2001-01-01' from kavro_ven.romaneio "
                         "where id_pesagem = 5"),
              "t");

    // used once; a re-save's reset needs nobody
    EXPECT_NE(operador
                  .error("update kavro_ven.romaneio set justificativa_liberacao_peso = 'outro texto' "
                         "where id_pesagem = 5")
                  .find("KAVRO-20006"),
              std::string::npos);
    EXPECT_EQ(efeito(operador,
                     "update kavro_ven.romaneio set usuario_liberacao_peso = null, data_liberacao_peso = null, "
                     "justificativa_liberacao_peso = null where id_pesagem = 5"),
              "1");
    EXPECT_EQ(liberacao(), "-/f");
}

TEST_F(CaptureLog, TheServerStampsTheTimeWhateverTheSessionsZone)
{
    REQUIRE_TEST_DATABASE();
    DbSession s;
    s.provaPapel();
    for (const char *zona : {"+14", "-12", "UTC"}) {
        s.exec(std::string("set time zone '") + zona + "'");
        s.exec("insert into kavro_pec.log_captura_peso (id_pesagem, peso, operacao, valor, origem, terminal) "
               "values (6, 'BRUTO', 'C', 1, 'DIGITADO', $1)",
               {zona});
    }
    // the client may not send the time
    EXPECT_NE(s.error("insert into kavro_pec.log_captura_peso (id_pesagem, peso, operacao, valor, origem, data_hora) "
                      "values (6, 'BRUTO', 'C', 1, 'DIGITADO', now() - interval '1 day')")
                  .find("permission denied"),
              std::string::npos);

    // read by another session in another zone: every row is within a minute of the server's clock
    DbSession leitor(QStringLiteral("owner"));
    leitor.exec("set time zone 'America/Sao_Paulo'");
    const auto linhas = leitor.rows("select terminal, abs(extract(epoch from clock_timestamp() - data_hora)) < 60 "
                                    "from kavro_pec.log_captura_peso where id_pesagem = 6 order by 1");
    ASSERT_EQ(linhas.size(), 3u);
    for (const auto &l : linhas)
        EXPECT_EQ(l.at(1), "t") << "written under time zone " << l.at(0).value_or("");

    // not even the owner sets another time
    leitor.exec("insert into kavro_pec.log_captura_peso (id_pesagem, peso, operacao, valor, origem, data_hora) "
                "values (7, 'BRUTO', 'C', 1, 'DIGITADO', timestamp '2001-01-01')");
    EXPECT_EQ(leitor.value("select extract(year from data_hora)::int = extract(year from now())::int "
                           "from kavro_pec.log_captura_peso where id_pesagem = 7"),
              "t");
}

// What the server stamps is the plant's local time (the server's zone) whatever the writing session's zone: the
// weighing's change, the port's change, the release, a notification's day and the time the module takes for its
// weighing dates.
TEST_F(ServerStamps, ThePlantsTimeWhateverTheSessionsZone)
{
    REQUIRE_TEST_DATABASE();
    DbSession dono(QStringLiteral("owner")); // the server's own zone
    DbSession supervisor(QStringLiteral("supervisor"));
    const struct
    {
        const char *carimbo;
        std::string escrita;
        const char *leitura;
        bool dia = false; // the stamp is a day
    } casos[] = {
        {"weighing changed",
         "update kavro_pec.pesagem set observacao = 'x' where id_pesagem = 6",
         "select data_alteracao from kavro_pec.pesagem where id_pesagem = 6"},
        {"port changed",
         "call pkg_parametro_balanca_item.setar_porta_serial_balanca(1, 'COM7')",
         "select data_alteracao_porta from kavro_pcp.parametro_balanca_item where id_parametro_balanca_item = 1"},
        {"release", kLiberaSupervisor, "select max(data_liberacao_peso) from kavro_ven.romaneio where id_pesagem = 5"},
        {"notification's day",
         "insert into kavro.notificacao (id_notificacao, id_processo_notificacao) "
         "values (nextval('kavro.sq_notificacao'), 5)",
         "select max(data_criacao) from kavro.notificacao",
         true},
        {"the module's server time", "select 1", "select kavro.hora_planta()"},
    };
    for (const char *zona : {"+14", "-12"}) {
        DbSession s;
        s.provaPapel();
        s.exec(std::string("set time zone '") + zona + "'");
        for (const auto &c : casos) {
            if (c.escrita == kLiberaSupervisor)
                supervisor.exec("select kavro.autorizar_liberacao($1, 5)",
                                {s.value("select kavro.conexao_servidor()")});
            s.exec(c.escrita);
            const Value carimbo = s.value(c.leitura);
            const Value diferenca =
                dono.value(c.dia ? "select $1::timestamp = current_date"
                                 : "select abs(extract(epoch from $1::timestamp - localtimestamp(0))) < 60",
                           {carimbo});
            EXPECT_EQ(diferenca, "t") << c.carimbo << " written under time zone " << zona << ": "
                                      << carimbo.value_or("null");
        }
    }
}
