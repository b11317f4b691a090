// What a user at the database can do with plain SQL: the module's rights only on a connection that proved the
// kavro_user role's password, releases signed by the supervisor who logged in for them, the capture log's time
// set by the server.

#include "DbSession.h"

#include <gtest/gtest.h>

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

TEST_F(ProvenRole, AProofHoldsForItsOwnConnectionOnly)
{
    REQUIRE_TEST_DATABASE();
    DbSession provada;
    provada.provaPapel();
    EXPECT_EQ(efeito(provada, "update kavro_pec.pesagem set observacao = observacao where id_pesagem = 6"), "1");

    DbSession outra;
    outra.exec("set role kavro_user");
    // the key of the proven connection, copied, proves nothing on another server process
    outra.exec("select set_config('kavro.sessao', $1, false)", {provada.value("select kavro.sessao_conexao()")});
    EXPECT_NE(
        efeito(outra, "update kavro_pec.pesagem set observacao = observacao where id_pesagem = 6").find("KAVRO-20007"),
        std::string::npos);

    // a later connection on the same server process is not the proven one
    provada.exec("reset role");
    provada.exec("select set_config('kavro.sessao', '', false)");
    provada.exec("set role kavro_user");
    EXPECT_NE(efeito(provada, "update kavro_pec.pesagem set observacao = observacao where id_pesagem = 6")
                  .find("KAVRO-20007"),
              std::string::npos);
}

TEST_F(DivergenceRelease, SignedByTheSupervisorWhoLoggedInForIt)
{
    REQUIRE_TEST_DATABASE();
    DbSession operador;
    operador.provaPapel();
    const Value chave = operador.value("select kavro.sessao_conexao()");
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
