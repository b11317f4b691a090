/*
 * Checks how OrdenaInstrucao rewrites the order section of a statement kept as a list of lines.
 * Each case is sorted in place by column a and compared line by line, markers included. A last
 * check covers quoting and direction.
 */
#include "U_Clausulas.h"

#include <gtest/gtest.h>

TEST(Clausulas, SortingReplacesTheOrderSectionByTheRulesOfListsAndDetails)
{
    const QString W = MarcadorWhere(), O = MarcadorOrderBy();
    struct Case
    {
        const char *name;
        QStringList sql;
        // Decides when a WHERE marker is added: SemWhere adds one if the statement has none,
        // SemOrderBy if it has no ORDER BY marker. The fourth case therefore ends up with two
        // WHERE markers.
        TMarcaWhere rule;
        QStringList expected;
    };
    const QList<Case> cases = {
        {"list: the section after the marker is replaced",
         {"select a from t", W, "WHERE a > 0", O, "ORDER BY b"},
         TMarcaWhere::SemWhere,
         {"select a from t", W, "WHERE a > 0", O, "ORDER BY \"a\""}},
        {"list: no markers at all",
         {"select a from t"},
         TMarcaWhere::SemWhere,
         {"select a from t", W, O, "ORDER BY \"a\""}},
        {"list: a marker on the first line stays",
         {O + " select a from t"},
         TMarcaWhere::SemWhere,
         {O + " select a from t", W, O, "ORDER BY \"a\""}},
        {"detail: the WHERE marker follows a missing ORDER BY marker",
         {"select a from t", W, "WHERE a > 0"},
         TMarcaWhere::SemOrderBy,
         {"select a from t", W, "WHERE a > 0", W, O, "ORDER BY \"a\""}},
        {"detail: an ORDER BY marker means no WHERE marker is added",
         {"select a from t", O, "ORDER BY b"},
         TMarcaWhere::SemOrderBy,
         {"select a from t", O, "ORDER BY \"a\""}},
        {"the last marker counts",
         {"select a from (select b from u", O, "order by b) x", W, O, "ORDER BY c"},
         TMarcaWhere::SemWhere,
         {"select a from (select b from u", O, "order by b) x", W, O, "ORDER BY \"a\""}},
    };
    for (const Case &c : cases) {
        QStringList sql = c.sql;
        OrdenaInstrucao(sql, QStringLiteral("a"), QString(), c.rule);
        EXPECT_EQ(sql, c.expected) << c.name;
    }
    QStringList sql {"select 1"};
    // Quotes inside a column name are doubled within the quoted identifier, and the direction
    // follows outside it.
    OrdenaInstrucao(sql, QStringLiteral("Peso \"Bruto\""), QStringLiteral("DESC"), TMarcaWhere::SemWhere);
    EXPECT_EQ(sql.last(), QStringLiteral("ORDER BY \"Peso \"\"Bruto\"\"\" DESC"));
}
