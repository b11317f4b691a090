#include "SqlParams.h"

#include <gtest/gtest.h>

struct ParamCase
{
    const char *sql;
    const char *expected;
    QStringList names;
};

TEST(NamedParams, TranslatesOnlyRealParameters)
{
    const ParamCase cases[] = {
        {"select * from t where a = :A and b = :b", "select * from t where a = $1 and b = $2", {"A", "b"}},
        // repeated names, in any case, share one number
        {"where a = :Emp or b = :EMP or c = :x", "where a = $1 or b = $1 or c = $2", {"Emp", "x"}},
        // literals, quoted identifiers and comments are left alone
        {"select ':no', \"a:b\" from t where x = :yes -- :not\n and y = :y2",
         "select ':no', \"a:b\" from t where x = $1 -- :not\n and y = $2",
         {"yes", "y2"}},
        {"select 'it''s :no' /* :nor \n here */ , :p", "select 'it''s :no' /* :nor \n here */ , $1", {"p"}},
        // casts and PL assignments are not parameters
        {"select :v::numeric, x::text from t", "select $1::numeric, x::text from t", {"v"}},
        {"do $$ begin x := :nope; end $$", "do $$ begin x := :nope; end $$", {}},
        // quoted names keep blanks and accents; numeric names are allowed
        {"update t set a = :\"Número Pesagem\" where k = :\"OLD_Número Pesagem\" and z = :1",
         "update t set a = $1 where k = $2 and z = $3",
         {"Número Pesagem", "OLD_Número Pesagem", "1"}},
        // a lone colon stays
        {"select ': ' || :a, 1 : 2", "select ': ' || $1, 1 : 2", {"a"}},
    };
    for (const auto &c : cases) {
        const TranslatedSql t = translateNamedParams(QString::fromUtf8(c.sql));
        EXPECT_EQ(t.text, QString::fromUtf8(c.expected)) << c.sql;
        EXPECT_EQ(t.names, c.names) << c.sql;
    }
}
