// The load figures the weighing list reads from kavro_pec.pesagem_carga, against the per-row routines.

#include "DbSession.h"

#include <future>
#include <gtest/gtest.h>
#include <thread>

namespace {

// Weighings of company 904 whose stored figures differ from the per-row routines, "id: stored / routines";
// empty when they all agree. A weighing without a row counts as one without load lists.
const char *const divergentes = R"(
    SELECT string_agg(x.id_pesagem || ': ' || x.guardado || ' / ' || x.rotinas, '; ' ORDER BY x.id_pesagem)
      FROM (SELECT p.id_pesagem,
                   concat_ws(' ', coalesce(k.existe_divergencia, 0),
                             CASE WHEN coalesce(k.expedidos, 0) = 0 THEN 'L'
                                  WHEN k.expedidos < k.pedidos THEN 'E' ELSE 'C' END,
                             coalesce(k.peso_carregado::text, '-')) guardado,
                   concat_ws(' ', (SELECT CASE WHEN sum(coalesce(r.diferenca_peso, 0)) <> 0
                                                AND max(r.data_liberacao_peso) IS NULL THEN 1 ELSE 0 END
                                     FROM kavro_ven.romaneio r WHERE r.id_pesagem = p.id_pesagem),
                             pkg_pesagem.status_veiculo(p.id_pesagem, 1),
                             coalesce(pkg_pesagem.peso_romaneio(p.id_pesagem)::text, '-')) rotinas
              FROM kavro_pec.pesagem p
              LEFT JOIN kavro_pec.pesagem_carga k ON k.id_pesagem = p.id_pesagem
             WHERE p.codigo_empresa = 904) x
     WHERE x.guardado IS DISTINCT FROM x.rotinas)";

// Several statements separated by semicolons, one at a time.
void lote(DbSession &s, const std::string &sql)
{
    // The text is cut at every semicolon, even a quoted one, so no statement may hold one inside a
    // literal. For "a;b" the first pass finds ate = 1 and runs "a"; the second finds none, takes
    // ate = 3, runs "b" and leaves de = 4, which ends the loop.
    std::size_t de = 0;
    while (de < sql.size()) {
        std::size_t ate = sql.find(';', de);
        if (ate == std::string::npos)
            ate = sql.size();
        // Skips a piece of only spaces and newlines: the first other character is then the
        // semicolon itself, at ate, or there is none and npos is not below ate. The raw strings
        // can therefore end in a semicolon and an indented line.
        if (sql.find_first_not_of(" \n", de) < ate)
            s.exec(sql.substr(de, ate - de));
        de = ate + 1;
    }
}

// Company 904: weighings 9401-9404, load lists 9401 (master of 9402) and 9403 on weighing 9401, 9404 on 9402;
// orders shipped and not, items with pallets.
void planta(DbSession &s)
{
    // Rows go in before the rows that point to them, such as master 9401 before child 9402. The
    // child has no weighing of its own and reaches 9401 through its master, so weighing 9401 has
    // three orders, of which 9401 and 9403 are shipped.
    lote(s, R"(
        insert into kavro_fis.empresa (codigo_empresa, razao_social) values (904, 'Frigorífico Carga');
        insert into kavro_ven.parametros (codigo_empresa, peso_maximo_balancao, peso_minimo_balancao,
                                          peso_medio_gancho, peso_medio_pallet, ativar_peso_pallet_expedicao)
            values (904, 50, 50, 1.5, 20, 1);
        insert into kavro_pec.pesagem (id_pesagem, placa, peso_bruto, tara, peso_liquido, id_categoria_pesagem,
                                       data_criacao, codigo_empresa, usuario)
        select 9400 + g, 'CAR 000' || g, 40000, 15000, 25000, 1, current_date, 904, 'operador'
          from generate_series(1, 4) g;
        insert into kavro_ven.romaneio (sequencial_romaneio, sequencial_romaneio_mestre, id_pesagem, codigo_empresa,
                                        quantidade_gancho, quantidade_pallet, diferenca_peso)
            values (9401, null, 9401, 904, 4, 1, 120), (9402, 9401, null, 904, 2, 0, null),
                   (9403, null, 9401, 904, 0, 2, 0), (9404, null, 9402, 904, 0, 0, -80);
        insert into kavro_ven.pedido (sequencial_pedido, sequencial_romaneio, codigo_empresa, expedido, situacao)
            values (9401, 9401, 904, 1, 'A'), (9402, 9402, 904, 0, 'A'), (9403, 9403, 904, 1, 'F'),
                   (9404, 9404, 904, 1, 'A'), (9405, 9404, 904, 1, 'A');
        insert into kavro_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, quantidade_peso_bruto, expedido)
            values (9401, 9401, 1000.5, 1), (9402, 9401, 2000, 1), (9403, 9402, 700, 1), (9404, 9403, 300, 1),
                   (9405, 9404, 5000, 1), (9406, 9405, 250, 0);
        insert into kavro_pcp.tipo_pallet (id_tipo_pallet, descricao, peso_tara) values (940, 'PBR', 30);
        insert into kavro_pcp.pallet (id_pallet, id_tipo_pallet, sequencial_item_pedido, tara)
            values (9401, 940, 9401, null), (9402, 940, 9402, 27.5);
    )");
}

// Whatever a test left of the plant, committed, is gone after it.
class CargaPesagem : public ::testing::Test
{
protected:
    // GoogleTest runs this after a failed assertion too, so a committed plant does not stay for
    // the next test. After a rollback the deletes match no rows.
    void TearDown() override
    {
        if (!TestDatabase::available())
            return;
        DbSession s(QStringLiteral("super"));
        // Items are found through the company's orders, so they must go while those orders still
        // exist. The link from child to master is cleared before the load lists are deleted. A
        // table added to the plant needs its own delete here.
        lote(s, R"(
            delete from kavro_pcp.pallet where id_tipo_pallet = 940;
            delete from kavro_pcp.tipo_pallet where id_tipo_pallet = 940;
            delete from kavro_ven.item_pedido where sequencial_pedido in
                (select sequencial_pedido from kavro_ven.pedido where codigo_empresa = 904);
            delete from kavro_ven.pedido where codigo_empresa = 904;
            update kavro_ven.romaneio set sequencial_romaneio_mestre = null where codigo_empresa = 904;
            delete from kavro_ven.romaneio where codigo_empresa = 904;
            delete from kavro_pec.pesagem where codigo_empresa = 904;
            delete from kavro_ven.parametros where codigo_empresa = 904;
            delete from kavro_fis.empresa where codigo_empresa = 904;
        )");
    }
};

// Everything runs in one transaction, and each comparison covers all the company's weighings, so
// moving a load list is caught if either the old or the new weighing is stale.
TEST_F(CargaPesagem, StoredFiguresFollowEveryKindOfWrite)
{
    REQUIRE_TEST_DATABASE();
    DbSession s(QStringLiteral("super"));
    s.exec("begin");
    planta(s);
    // string_agg over no rows gives null, so nullopt means that no weighing differs. A difference
    // already present here would blur every later comparison, hence the assertion that stops the
    // test.
    ASSERT_EQ(s.value(divergentes), std::nullopt) << "after the plant was loaded";
    // Weighings 9403 and 9404 have no load lists yet and so no row; the comparison reads them as
    // 0, L and no weight.
    ASSERT_EQ(s.value("select count(*) from kavro_pec.pesagem_carga where id_pesagem between 9401 and 9404"), "2");

    // Each entry builds on the state left by those before it, so their order matters. The reset
    // puts 300 on both load lists of weighing 9401, a sum of 600 without a release, which is a
    // divergence; the next entry turns 9403's into -300, the sum is 0 and the flag must fall.
    const std::pair<const char *, const char *> escritas[] = {
        {"ship an order", "update kavro_ven.pedido set expedido = 1 where sequencial_pedido = 9402"},
        {"unship an order", "update kavro_ven.pedido set expedido = 0 where sequencial_pedido = 9401"},
        {"cancel an order", "update kavro_ven.pedido set situacao = 'C' where sequencial_pedido = 9405"},
        {"release",
         "update kavro_ven.romaneio set data_liberacao_peso = now(), usuario_liberacao_peso = 'supervisor'"
         " where sequencial_romaneio = 9401"},
        {"reset the difference",
         "update kavro_ven.romaneio set diferenca_peso = 300, data_liberacao_peso = null"
         " where id_pesagem = 9401"},
        {"differences summing to zero",
         "update kavro_ven.romaneio set diferenca_peso = -300"
         " where sequencial_romaneio = 9403"},
        {"cancel the weighing", "update kavro_pec.pesagem set cancelado = 1 where id_pesagem = 9402"},
        {"item weight",
         "update kavro_ven.item_pedido set quantidade_peso_bruto = 1234.25"
         " where sequencial_item_pedido = 9403"},
        {"item shipped", "update kavro_ven.item_pedido set expedido = 1 where sequencial_item_pedido = 9406"},
        {"item added",
         "insert into kavro_ven.item_pedido (sequencial_item_pedido, sequencial_pedido,"
         " quantidade_peso_bruto, expedido) values (9407, 9402, 99, 1)"},
        {"item moved to another order",
         "update kavro_ven.item_pedido set sequencial_pedido = 9404"
         " where sequencial_item_pedido = 9404"},
        {"item removed",
         "delete from kavro_pcp.pallet where sequencial_item_pedido = 9402;"
         "delete from kavro_ven.item_pedido where sequencial_item_pedido = 9402"},
        {"pallet added",
         "insert into kavro_pcp.pallet (id_pallet, id_tipo_pallet, sequencial_item_pedido)"
         " values (9403, 940, 9403)"},
        {"pallet tare", "update kavro_pcp.pallet set tara = 31 where id_pallet = 9401"},
        {"pallet type tare", "update kavro_pcp.tipo_pallet set peso_tara = 35 where id_tipo_pallet = 940"},
        {"hooks and pallets counted",
         "update kavro_ven.romaneio set quantidade_gancho = 10, quantidade_pallet = 3"
         " where sequencial_romaneio = 9402"},
        {"company's average weights",
         "update kavro_ven.parametros set peso_medio_gancho = 2.25,"
         " ativar_peso_pallet_expedicao = 0 where codigo_empresa = 904"},
        {"child moved to another master",
         "update kavro_ven.romaneio set sequencial_romaneio_mestre = 9404"
         " where sequencial_romaneio = 9402"},
        {"load list moved to another weighing",
         "update kavro_ven.romaneio set id_pesagem = 9403"
         " where sequencial_romaneio = 9403"},
        {"order moved to another load list",
         "update kavro_ven.pedido set sequencial_romaneio = 9401"
         " where sequencial_pedido = 9404"},
        {"new load list with an order",
         "insert into kavro_ven.romaneio (sequencial_romaneio, id_pesagem,"
         " codigo_empresa, diferenca_peso) values (9405, 9404, 904, 15);"
         "insert into kavro_ven.pedido (sequencial_pedido, sequencial_romaneio,"
         " codigo_empresa, expedido) values (9406, 9405, 904, 0)"},
        {"order removed",
         "delete from kavro_ven.item_pedido where sequencial_pedido = 9406;"
         "delete from kavro_ven.pedido where sequencial_pedido = 9406"},
        {"load list removed", "delete from kavro_ven.romaneio where sequencial_romaneio = 9405"},
    };
    // An entry with two statements is compared only after both have run. The loop goes on after a
    // mismatch, and a stale figure may fail later entries too, so look at the first name reported.
    for (const auto &[caso, sql] : escritas) {
        lote(s, sql);
        EXPECT_EQ(s.value(divergentes), std::nullopt) << caso;
    }
    s.exec("rollback");
}

// Order 9401 counts towards weighing 9401 through its load list and order 9402 through the child
// list, so both updates change the same stored row.
TEST_F(CargaPesagem, TwoSessionsChangingOrdersOfOneWeighingLeaveBothChanges)
{
    REQUIRE_TEST_DATABASE();
    {
        // There is no begin here, so each insert commits as it runs; sessions a and b could not
        // see the plant otherwise.
        DbSession s(QStringLiteral("super"));
        planta(s);
    }
    // one session ships an order of weighing 9401, the other unships another one of it and waits for the first
    DbSession a(QStringLiteral("super")), b(QStringLiteral("super"));
    a.exec("begin");
    a.exec("update kavro_ven.pedido set expedido = 1 where sequencial_pedido = 9402");
    // The update blocks, so it needs a thread of its own; launch::async guarantees one, where a
    // deferred task would not start before get.
    auto segunda = std::async(std::launch::async, [&b] {
        b.exec("update kavro_ven.pedido set expedido = 0 where sequencial_pedido = 9401");
    });
    // The updates touch different order rows, so the wait comes from something they share. This
    // check must stand before a's commit, which lets b go on.
    EXPECT_EQ(segunda.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout)
        << "the second session waits for the weighing's figures";
    a.exec("commit");
    // Joins the thread and rethrows here whatever b's update threw.
    segunda.get();

    DbSession s(QStringLiteral("super"));
    EXPECT_EQ(s.value(divergentes), std::nullopt);
    // Order 9402 is now shipped, 9401 is not, and 9403 was shipped throughout: 2 of 3. Had b's
    // count missed a's change it would be 1; had b's change been lost, 3.
    EXPECT_EQ(s.value("select pedidos || ' ' || expedidos"
                      " from kavro_pec.pesagem_carga where id_pesagem = 9401"),
              "3 2");
}

TEST_F(CargaPesagem, OperatorsReadTheFiguresAndCannotWriteThem)
{
    REQUIRE_TEST_DATABASE();
    DbSession s(QStringLiteral("operator"));
    // error gives an empty text when the statement succeeds, so the read must pass, while the
    // table update and the direct function call must both be refused.
    EXPECT_EQ(s.error("select count(*) from kavro_pec.pesagem_carga"), "");
    EXPECT_NE(s.error("update kavro_pec.pesagem_carga set existe_divergencia = 0"), "");
    EXPECT_NE(s.error("select kavro_pec.atualiza_pesagem_carga(array[1]::numeric[])"), "");
}

} // namespace
