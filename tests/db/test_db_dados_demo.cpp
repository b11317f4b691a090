// The weighing statements over load lists, run against the demo data, and the volume generator.

#include "DbSession.h"
#include "SqlParams.h"
#include "U_PesagemSQL.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using Value = DbSession::Value;

// The module's own statements, with their one parameter (ID_PESAGEM) as $1.
std::string statement(const QStringList &lines)
{
    // Joining with a newline keeps the last word of one line apart from the first word of the
    // next.
    return translateNamedParams(lines.join(QLatin1Char('\n'))).text.toStdString();
}
// Both statements are built before main, during static initialisation, so they are translated even
// when the tests find no database.
const std::string kLoadedWeight = statement(PesagemSQL::pesoCarregado());
const std::string kInvoicedCheck = statement(PesagemSQL::romaneioFaturado());

TEST(LoadedWeightStatement, GroupsAndTotalsOfTheDemoWeighings)
{
    REQUIRE_TEST_DATABASE();
    struct Group
    {
        long long loadList;
        double weight;
        // Orders by weight alone, because one load list number can head two groups, as 1001 does
        // for weighing 5. Expected groups must be listed by rising weight.
        bool operator<(const Group &o) const { return weight < o.weight; }
    };
    struct Case
    {
        std::string weighing;
        std::vector<Group> groups; // by weight
        double total;
    };
    // For weighing 5 the larger group is 21000 + 200 + 10 = 21210 and the smaller 4000 + 100 + 50
    // = 4150, together 25360.
    const std::vector<Case> cases = {
        // 1001+1002: 10000+5000+6000 + 100 hooks x 2 + pallet tare average 10; 1003: 4000 + 4 pallets x 25 + 50
        {"5", {{1001, 4150}, {1001, 21210}}, 25360},
        {"6", {{1011, 20500}}, 20500},
        {"7", {{1061, 24700}}, 24700}, // master and child with equal counts: one group
        {"18", {{1072, 12900}, {1071, 13000}}, 25900},
        {"24", {{1081, 12000}}, 12000},
        {"3", {{1041, 9000}}, 9000},
        {"1", {}, 0}, // nothing shipped
        {"2", {}, 0}, // no load list
    };
    DbSession s;
    for (const Case &c : cases) {
        std::vector<Group> got;
        std::vector<long long> positions;
        // The columns are position, load list, group weight and the weighing's total, which is
        // repeated on every row and so checked on each.
        for (const auto &row : s.rows(kLoadedWeight, {c.weighing})) {
            positions.push_back(std::stoll(row.at(0).value()));
            got.push_back({std::stoll(row.at(1).value()), std::stod(row.at(2).value())});
            EXPECT_NEAR(std::stod(row.at(3).value()), c.total, 1e-9) << "weighing " << c.weighing;
        }
        std::sort(got.begin(), got.end());
        // Positions are sorted apart from the groups: the test asks that they run 1 to n without
        // gaps or repeats, not which group has which.
        std::sort(positions.begin(), positions.end());
        // Must stop the test on a mismatch, since the loop below indexes both vectors by the same
        // i.
        ASSERT_EQ(got.size(), c.groups.size()) << "weighing " << c.weighing;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].loadList, c.groups[i].loadList) << "weighing " << c.weighing;
            EXPECT_NEAR(got[i].weight, c.groups[i].weight, 1e-9) << "weighing " << c.weighing;
            EXPECT_EQ(positions[i], static_cast<long long>(i + 1));
        }
        // The function may give null for a weighing with nothing loaded; that counts as 0,
        // matching the cases without groups.
        const auto function = s.value("select pkg_pesagem.peso_romaneio($1)", {c.weighing});
        EXPECT_NEAR(function ? std::stod(*function) : 0.0, c.total, 1e-9)
            << "the list's loaded weight agrees with the detail screen's, weighing " << c.weighing;
    }
}

TEST(InvoicedLoadListCheck, OwnOrdersAndChildOrders)
{
    REQUIRE_TEST_DATABASE();
    // The statement answers by returning rows or none, so only emptiness is compared.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"6", true}, // its load list's order is invoiced
        {"7", true}, // only the child load list's order is invoiced
        {"5", false}, // orders open
        {"1", false},
        {"2", false}, // no load list
    };
    DbSession s;
    for (const auto &[weighing, invoiced] : cases)
        EXPECT_EQ(!s.rows(kInvoicedCheck, {weighing}).empty(), invoiced) << "weighing " << weighing;
}

TEST(LoadDivergence, OfTheDemoWeighings)
{
    REQUIRE_TEST_DATABASE();
    // The flag is 1 when the differences do not sum to zero and no load list has a release date.
    // Weighing 18 gives 100 - 100 = 0, so it is not flagged. Weighing 10 still yields one row
    // through the left join, with a null difference taken as 0.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"5", "1"}, // 1640 kg, not released
        {"24", "1"}, // -200 kg, not released
        {"6", "0"}, // released
        {"7", "0"}, // within the limits
        {"18", "0"}, // +100 and -100
        {"10", "0"}, // no load list
    };
    DbSession s;
    for (const auto &[weighing, expected] : cases)
        EXPECT_EQ(s.value("SELECT CASE WHEN sum(coalesce(r.diferenca_peso, 0)) <> 0 "
                          "AND max(r.data_liberacao_peso) IS NULL THEN 1 ELSE 0 END "
                          "FROM kavro_pec.pesagem p LEFT JOIN kavro_ven.romaneio r ON r.id_pesagem = p.id_pesagem "
                          "WHERE p.id_pesagem = $1",
                          {weighing}),
                  expected)
            << "weighing " << weighing;
}

TEST(Generator, AddsWeighingsWithTheirLoadListsAndItems)
{
    REQUIRE_TEST_DATABASE();
    DbSession s(QStringLiteral("owner"));
    s.exec("begin");
    // The highest id before generating separates the new rows from the demo data in the queries
    // below.
    const std::string before = s.value("select max(id_pesagem) from kavro_pec.pesagem").value();
    EXPECT_EQ(s.value("select kavro_pec.gerar_pesagens(400, 8)"), "400");
    EXPECT_EQ(s.value("select kavro_pec.gerar_pesagens(40, 1, 2)"), "40") << "a second call in one transaction";

    const auto stats = s.rows(R"(
        SELECT count(*),
               count(*) FILTER (WHERE cancelado = 1),
               count(*) FILTER (WHERE cancelado = 0 AND (peso_bruto = 0 OR tara = 0)),
               count(*) FILTER (WHERE peso_liquido <> peso_bruto - tara),
               min(data_criacao) = CURRENT_DATE - 7, max(data_criacao) = CURRENT_DATE,
               count(DISTINCT id_categoria_pesagem)
          FROM kavro_pec.pesagem WHERE id_pesagem > $1 AND codigo_empresa = 1)",
                              {before})
                           .at(0);
    // The 40 weighings of the second call are not in company 1, so the count stays 400. Eight days
    // means today and the seven before it. Of the 400, 20 are cancelled and 40 lack a gross weight
    // or tare.
    EXPECT_EQ(stats, (DbSession::Row {"400", "20", "40", "0", "t", "t", "6"}));

    // Load lists only for closed weighings of categories compared with invoicing, items only for categories
    // with exit/entry control, and every recorded difference is the net weight minus the loaded weight.
    EXPECT_EQ(s.value(R"(
        SELECT count(*) FROM kavro_pec.pesagem p JOIN kavro_pec.categoria_pesagem c USING (id_categoria_pesagem)
         WHERE p.id_pesagem > $1
           AND (EXISTS (SELECT 1 FROM kavro_ven.romaneio r WHERE r.id_pesagem = p.id_pesagem)
                <> (c.confere_faturamento = 1 AND p.cancelado = 0 AND p.peso_bruto <> 0 AND p.tara <> 0)
                OR EXISTS (SELECT 1 FROM kavro_pec.pesagem_item i WHERE i.id_pesagem = p.id_pesagem)
                <> (c.utiliza_ctrl_pesagem_parcial = 1 AND (p.peso_bruto <> 0 OR p.tara <> 0))))",
                      {before}),
              "0");
    const auto divergences = s.rows(R"(
        SELECT count(*) FILTER (WHERE r.diferenca_peso <> 0),
               count(*) FILTER (WHERE r.diferenca_peso <> 0
                                  AND r.diferenca_peso <> p.peso_liquido - pkg_pesagem.peso_romaneio(p.id_pesagem))
          FROM kavro_ven.romaneio r JOIN kavro_pec.pesagem p ON p.id_pesagem = r.id_pesagem
         WHERE p.id_pesagem > $1)",
                                    {before})
                                 .at(0);
    // Without at least one nonzero difference the zero expected on the next line would prove
    // nothing.
    EXPECT_GT(std::stoi(divergences.at(0).value()), 0);
    EXPECT_EQ(divergences.at(1), "0");
    s.exec("rollback");

    // A count of zero must be refused. It runs after the rollback because an error inside the
    // transaction would abort it.
    EXPECT_NE(s.error("select kavro_pec.gerar_pesagens(0, 5)"), "");
}

} // namespace
