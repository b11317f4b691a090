// The weight chain: what the module's role writes is linked by the server; whatever the owner or a superuser
// changes behind its back is found by the verifier at the link it breaks; many workstations leave one chain.

#include "DbSession.h"

#include <gtest/gtest.h>
#include <thread>

namespace {

using Value = DbSession::Value;

// One verifier result as text: the number of links, then the link, weighing and problem reported.
struct Verificacao
{
    std::string elos, elo, pesagem, problema;
};

// NULL becomes "-" in the last three fields, so a problem of "-" means the chain verified. The
// caller's session is used, which lets the verifier see changes that session hasn't committed yet.
Verificacao verifica(DbSession &s)
{
    const auto r = s.rows("select elos, elo, id_pesagem, problema from kavro_pec.verificar_cadeia()");
    return {r.at(0).at(0).value_or(""),
            r.at(0).at(1).value_or("-"),
            r.at(0).at(2).value_or("-"),
            r.at(0).at(3).value_or("-")};
}

// Two captures of weighing 6 logged by the module's role (the demo plant logs none).
void capturas()
{
    // Each insert commits by itself, so both captures are visible to other connections once this
    // returns.
    DbSession s;
    s.provaPapel();
    for (const char *valor : {"45320", "45340"})
        s.exec("insert into kavro_pec.log_captura_peso (id_pesagem, peso, operacao, valor, origem, leitura, estavel, "
               "terminal) values (6, 'BRUTO', 'C', $1, 'BALANCA', 'ST,GS,+0045320kg', 1, 'BALANCA-01')",
               {valor});
}

} // namespace

using WeightChain = DemoComoCarregada;

TEST_F(WeightChain, TheDemoPlantIsChainedWhenLoadedAndTheModulesWritesAreLinked)
{
    REQUIRE_TEST_DATABASE();
    DbSession dono(QStringLiteral("owner"));
    const Verificacao limpa = verifica(dono);
    EXPECT_EQ(limpa.problema, "-") << "link " << limpa.elo;
    // A freshly loaded chain holds one link for each weighing, weighing item and capture log row.
    EXPECT_EQ(limpa.elos,
              *dono.value("select (select count(*) from kavro_pec.pesagem) + "
                          "(select count(*) from kavro_pec.pesagem_item) + "
                          "(select count(*) from kavro_pec.log_captura_peso)"));

    // These captures come from a session that never sets the module version, which is why their
    // links are expected with "-" as version.
    capturas();
    DbSession s;
    s.provaPapel();
    // The false makes the setting last for the session; a transaction-local one would be gone
    // before the next statement, as each runs in its own transaction.
    s.exec("select set_config('kavro.versao_modulo', '1.0 sha256:abc', false)");
    s.exec("update kavro_pec.pesagem set peso_bruto = 45320 where id_pesagem = 6"); // the captures above
    s.exec("update kavro_pec.pesagem set observacao = 'sem peso mudado' where id_pesagem = 6");
    s.exec("update kavro_pec.pesagem set peso_bruto = 45340 where id_pesagem = 6");
    // Links are numbered from 1 without gaps, so the old count is also the last old number. With
    // 40 links at the start, the new ones would be 41 to 44.
    const auto elos = dono.rows("select origem, id_origem::text, usuario::text, coalesce(versao, '-') "
                                "from kavro_pec.cadeia_peso where elo > $1::bigint order by elo",
                                {limpa.elos});
    // Two captures and two weight changes make four links. A nullopt id isn't compared, because
    // the log row ids are generated by the server.
    const std::vector<DbSession::Row> esperados = {
        {"LOG", std::nullopt, "operador", "-"},
        {"LOG", std::nullopt, "operador", "-"},
        {"PESAGEM", "6", "operador", "1.0 sha256:abc"},
        {"PESAGEM", "6", "operador", "1.0 sha256:abc"}, // the remark changed no weight: no link
    };
    // A fatal assertion, since the loop indexes both lists by the same position.
    ASSERT_EQ(elos.size(), esperados.size());
    for (size_t i = 0; i < elos.size(); ++i) {
        EXPECT_EQ(elos[i][0], esperados[i][0]) << i;
        if (esperados[i][1]) {
            EXPECT_EQ(elos[i][1], esperados[i][1]) << i;
        }
        EXPECT_EQ(elos[i][2], esperados[i][2]) << i;
        EXPECT_EQ(elos[i][3], esperados[i][3]) << i;
    }
    EXPECT_EQ(verifica(dono).problema, "-");

    // the module's role cannot write a link, nor move the head, any other way
    for (const std::string sql : {
             "insert into kavro_pec.cadeia_peso (elo, origem, id_origem, id_pesagem, conteudo, usuario, data_hora, "
             "hash) "
             "values (100000, 'LOG', 1, 6, '{}', 'operador', now(), '\\x00')",
             "update kavro_pec.cadeia_peso set conteudo = '{}' where elo = 1",
             "update kavro_pec.cadeia_peso_topo set elo = 0",
             "select kavro_pec.encadear('LOG', 1, 6, '{}', null)",
         })
        EXPECT_NE(s.error(sql).find("permission denied"), std::string::npos) << sql;
}

TEST_F(WeightChain, TamperingBehindTheModulesBackIsFoundAtTheLinkItBreaks)
{
    REQUIRE_TEST_DATABASE();
    capturas();
    DbSession dono(QStringLiteral("owner"));
    ASSERT_EQ(verifica(dono).problema, "-");
    // The later of the two captures just logged, whose weight is 45340.
    const std::string ultimoLog = *dono.value("select max(id_log_captura_peso)::text from kavro_pec.log_captura_peso");
    const std::string eloLog = *dono.value(
        "select elo::text from kavro_pec.cadeia_peso where origem = 'LOG' and id_origem = $1::numeric", {ultimoLog});
    // A weighing gets a link for each weight change, so its stored row is expected to be reported
    // at its newest link.
    const std::string eloPesagem = *dono.value("select max(elo)::text from kavro_pec.cadeia_peso "
                                               "where origem = 'PESAGEM' and id_origem = 6");
    // The login runs the statements in order; afterwards the reported link must equal elo exactly,
    // while problema need only occur within the message.
    struct Case
    {
        const char *who, *what;
        std::vector<std::string> sql;
        std::string elo, problema;
    };
    // The two forged-link cases recompute hashes, so they need a closer look. In the first, old
    // links from 2 on move up by one and a copy of link 1 becomes link 2, hashed correctly after
    // link 1. Old link 2, now 3, still carries a hash built on link 1, so the break shows at 3. In
    // the second, the changed link is the last one and its hash fits its content; what gives it
    // away is the log row, which still says 45340 where the link says 40000.
    const std::vector<Case> cases = {
        {"owner",
         "a stored weight",
         {"update kavro_pec.pesagem set peso_bruto = peso_bruto + 100 where id_pesagem = 6"},
         eloPesagem,
         "weighing 6: peso_bruto"},
        {"super",
         "a stored weight, triggers off",
         {"set session_replication_role = replica",
          "update kavro_pec.pesagem set tara = 0, peso_liquido = peso_bruto where id_pesagem = 6"},
         eloPesagem,
         "weighing 6: peso_liquido, tara"},
        {"owner",
         "a log row's weight",
         {"update kavro_pec.log_captura_peso set valor = 40000 where id_log_captura_peso = " + ultimoLog},
         eloLog,
         "log row " + ultimoLog + ": valor"},
        {"super",
         "a log row's time",
         {"update kavro_pec.log_captura_peso set data_hora = data_hora - interval '1 hour' "
          "where id_log_captura_peso = "
          + ultimoLog},
         eloLog,
         "log row " + ultimoLog + ": data_hora"},
        {"super",
         "a deleted log row",
         {"delete from kavro_pec.log_captura_peso where id_log_captura_peso = " + ultimoLog},
         eloLog,
         "log row " + ultimoLog + " removed"},
        {"owner",
         "a forged log row",
         {"insert into kavro_pec.log_captura_peso (id_pesagem, peso, operacao, valor, origem) "
          "values (6, 'BRUTO', 'C', 39000, 'DIGITADO')"},
         "-",
         "has no link"},
        {"super",
         "a forged link in the middle",
         {"create temp table depois as select * from kavro_pec.cadeia_peso where elo > 1",
          "delete from kavro_pec.cadeia_peso where elo > 1",
          "insert into kavro_pec.cadeia_peso select elo + 1, origem, id_origem, id_pesagem, conteudo, usuario, "
          "data_hora, versao, hash from depois",
          // a copy of link 1 that hashes right after it
          "insert into kavro_pec.cadeia_peso select 2, origem, id_origem, id_pesagem, conteudo, usuario, data_hora, "
          "versao, sha256(hash || kavro_pec.texto_elo(2, origem, id_origem, id_pesagem, conteudo, usuario, data_hora, "
          "versao)) from kavro_pec.cadeia_peso where elo = 1",
          "update kavro_pec.cadeia_peso_topo set elo = elo + 1"},
         "3",
         "link 3 does not follow link 2"},
        {"super",
         "one link's content with its hash recomputed",
         {"update kavro_pec.cadeia_peso k set conteudo = jsonb_set(k.conteudo, '{valor}', '40000'), "
          "hash = sha256((select a.hash from kavro_pec.cadeia_peso a where a.elo = k.elo - 1) || "
          "kavro_pec.texto_elo(k.elo, k.origem, k.id_origem, k.id_pesagem, "
          "jsonb_set(k.conteudo, '{valor}', '40000'), k.usuario, k.data_hora, k.versao)) where k.elo = "
          + eloLog},
         eloLog,
         "log row " + ultimoLog + ": valor"},
    };
    for (const Case &c : cases) {
        DbSession s(QString::fromUtf8(c.who));
        // Everything stays in one open transaction, so the tampering is visible to this session's
        // verifier but never committed. If a statement throws, closing the connection discards the
        // changes as well.
        s.exec("begin");
        for (const std::string &sql : c.sql)
            s.exec(sql);
        const Verificacao v = verifica(s);
        EXPECT_EQ(v.elo, c.elo) << c.who << ": " << c.what << " (" << v.problema << ")";
        EXPECT_NE(v.problema.find(c.problema), std::string::npos) << c.who << ": " << c.what << " -> " << v.problema;
        // The rollback also undoes the SET of session_replication_role and drops the temporary
        // table, and it releases the row locks before the next case touches the same rows.
        s.exec("rollback");
    }
    EXPECT_EQ(verifica(dono).problema, "-") << "every case rolled back";
}

// Concurrent writers must neither fork the chain nor lose links: the verifier has to find no
// problem, and the count must grow by exactly the number of linked writes.
TEST_F(WeightChain, EightWorkstationsAtOnceLeaveOneLinearChain)
{
    REQUIRE_TEST_DATABASE();
    DbSession dono(QStringLiteral("owner"));
    const long antes = std::stol(verifica(dono).elos);
    constexpr int estacoes = 8, gravacoes = 25;
    std::vector<std::thread> threads;
    // Sized before the threads start, so each one writes only its own slot and no lock is needed.
    std::vector<std::string> erros(estacoes);
    for (int e = 0; e < estacoes; ++e) {
        // The index is captured by value because the loop changes it while threads run. Exceptions
        // are kept as text, since one leaving a thread function would terminate the whole test
        // program.
        threads.emplace_back([e, &erros] {
            try {
                // Each thread opens its own connection, as a libpq connection can't be used by two
                // threads at once, and the role proof holds only for the connection that made it.
                DbSession s;
                s.provaPapel();
                // Ids 990000 to 990007 give every workstation its own weighing, so the threads
                // compete for the chain and not for the same row.
                const std::string id = std::to_string(990000 + e);
                s.exec("insert into kavro_pec.pesagem (id_pesagem, placa, id_categoria_pesagem, data_criacao, "
                       "codigo_empresa) values ($1::numeric, 'CAD 000' || $2, 1, current_date, 1)",
                       {id, std::to_string(e)});
                // The weight goes from 1000 to 25000 in steps of 1000, so every update really
                // changes it. Saving an unchanged weight would add no link and upset the final
                // count.
                for (int i = 1; i <= gravacoes; ++i) {
                    // a capture and the save of its weight, as the screen does them
                    s.exec("insert into kavro_pec.log_captura_peso (id_pesagem, peso, operacao, valor, origem) "
                           "values ($1::numeric, 'BRUTO', 'C', $2::numeric, 'BALANCA')",
                           {id, std::to_string(1000 * i)});
                    s.exec("begin");
                    s.exec("update kavro_pec.pesagem set peso_bruto = $2::numeric, peso_liquido = $2::numeric "
                           "where id_pesagem = $1::numeric",
                           {id, std::to_string(1000 * i)});
                    s.exec("commit");
                }
            } catch (const std::exception &ex) {
                erros[e] = ex.what();
            }
        });
    }
    // Joining first makes the error slots safe to read and ensures that all commits are done
    // before the chain is verified.
    for (auto &t : threads)
        t.join();
    for (int e = 0; e < estacoes; ++e)
        EXPECT_EQ(erros[e], "") << "workstation " << e;
    const Verificacao v = verifica(dono);
    EXPECT_EQ(v.problema, "-") << "link " << v.elo;
    // Each workstation adds one link for its new weighing and two per round, one for the capture
    // and one for the save: 8 * (1 + 2 * 25) = 408.
    EXPECT_EQ(std::stol(v.elos) - antes, estacoes * (1 + 2 * gravacoes));
}
