/*
 * Drives the filter dialog against a five-row PostgreSQL table and checks which rows stay, what
 * SQL text the query holds afterwards and which messages appear. The fixture rebuilds the table
 * and opens a query with one marker for the WHERE clause and one for the ORDER BY. The helper
 * filtra() fills the dialog's criteria dataset, arranges the OK click, runs the dialog and returns
 * the ids left. The query lives as long as one test, so successive runs inside a test start from
 * the SQL the previous run left, and a new filter has to replace the old one.
 */
#include "C_FiltroGlobal2.h"
#include "FwTestKit.h"
#include "TestDatabase.h"
#include "U_Clausulas.h"
#include "U_DBControls.h"
#include "U_DBCtrlGrid.h"
#include "U_Guard.h"

#include <QLayout>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct Criterio
{
    QString conector, campo, operador, valor1, valor2;
};

class FilterDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        REQUIRE_TEST_DATABASE();
        banco = std::make_unique<TBancoTeste>();
        // Rows 3 to 5 carry the awkward data: a quote in a name and a null valor, a name that
        // would end a string literal if it were pasted into SQL, with a null date, and a null
        // name.
        banco->exec(QStringLiteral(
            "DROP TABLE IF EXISTS kavro.fwt_filtro;"
            "CREATE TABLE kavro.fwt_filtro (id numeric(4) PRIMARY KEY, nome varchar(60), data timestamp(0), "
            "valor numeric(10,2));"
            "INSERT INTO kavro.fwt_filtro VALUES"
            " (1, 'Ana', '2024-01-10 00:00', 10.5),"
            " (2, 'Bruno', '2024-02-15 00:00', 20),"
            " (3, 'O''Neil', '2024-03-20 00:00', null),"
            " (4, 'x''); drop table kavro.fwt_filtro; --', null, 5),"
            " (5, null, '2024-05-01 00:00', 7);"));
        // The inner select has its own condition and parameter. The filter goes in at the marker
        // outside it, so it sees only the columns of f and has to leave :MAXID bound. The value 99
        // lets all five rows through.
        tabela.SQL() << QStringLiteral("select * from (select id, nome, data, valor from kavro.fwt_filtro")
                     << QStringLiteral("                where id <= :MAXID) f") << MarcadorWhere() << MarcadorOrderBy()
                     << QStringLiteral("ORDER BY id");
        tabela.ParamByName(QStringLiteral("MAXID")).setAsInteger(99);
        tabela.Open();
    }

    // Runs the dialog on the table with these criteria and OK; the ids left in the table.
    QStringList filtra(const QList<Criterio> &criterios, bool *ok = nullptr)
    {
        TF_FiltroGlobal2 dialog;
        // The criteria dataset has to be open before rows can be appended; each row is posted so
        // that the dialog finds complete records.
        dialog.Q_Criterio->Open();
        for (const Criterio &c : criterios) {
            dialog.Q_Criterio->Append();
            dialog.Q_Criterio->FieldByName(QStringLiteral("CONECTOR")).setAsString(c.conector);
            dialog.Q_Criterio->FieldByName(QStringLiteral("CAMPO")).setAsString(c.campo);
            dialog.Q_Criterio->FieldByName(QStringLiteral("OPERADOR")).setAsString(c.operador);
            dialog.Q_Criterio->FieldByName(QStringLiteral("VALOR1")).setAsString(c.valor1);
            dialog.Q_Criterio->FieldByName(QStringLiteral("VALOR2")).setAsString(c.valor2);
            dialog.Q_Criterio->Post();
        }
        // Arranged before Filtro, which blocks in the modal dialog; a click placed after the call
        // would come too late.
        QuandoModal([&](QWidget *) { dialog.B_OK->click(); });
        // Guard keeps an exception inside, so the ids and the OK flag can still be read after a
        // refused filter.
        Guard([&] { dialog.Filtro(tabela); });
        if (ok)
            *ok = dialog.OK;
        return ids();
    }

    // Column 0 is id in the select list. Rows are read in the query's order, so the expected lists
    // check the sorting as well as the selection.
    QStringList ids()
    {
        QStringList out;
        for (int r = 0; r < tabela.RecordCount(); ++r)
            out << TField::variantToString(tabela.cellValue(r, 0));
        return out;
    }

    std::unique_ptr<TBancoTeste> banco;
    // Declared after banco and therefore destroyed before it.
    TQuery tabela {QStringLiteral("Data_Base")};
    TScriptedMessages boxes;
};

} // namespace

TEST_F(FilterDialog, CriteriaSelectTheRows)
{
    struct Case
    {
        const char *name;
        QList<Criterio> criterios;
        QStringList expected;
    };
    const QString E = QStringLiteral("E"), OU = QStringLiteral("OU");
    // Worked from the inserted rows: MAIOR 6 with MENOR IGUAL 10.5 keeps 10.5 and 7, ids 1 and 5,
    // while 20, 5 and the null drop out. The date range keeps 15 February and 20 March. The number
    // test matches 0.5 inside 10.50, the text form of numeric(10,2).
    const QList<Case> cases = {
        {"equal", {{E, "nome", "IGUAL", "Ana", ""}}, {"1"}},
        {"two equal joined by OR", {{E, "nome", "IGUAL", "Ana", ""}, {OU, "nome", "IGUAL", "Bruno", ""}}, {"1", "2"}},
        {"AND", {{E, "valor", "MAIOR", "6", ""}, {E, "valor", "MENOR IGUAL", "10.5", ""}}, {"1", "5"}},
        {"between dates", {{E, "data", "ENTRE", "01/02/2024", "31/03/2024"}}, {"2", "3"}},
        {"null needs no value", {{E, "valor", "NULO", "", ""}}, {"3"}},
        {"in a list, quoted or not", {{E, "id", "DENTRO", "1, '2' ,5", ""}}, {"1", "2", "5"}},
        {"quote inside a value", {{E, "nome", "CONTENDO", "'N", ""}}, {"3"}},
        {"a statement fragment is only data",
         {{E, "nome", "IGUAL", "x'); drop table kavro.fwt_filtro; --", ""}},
         {"4"}},
        {"starts with", {{E, "nome", "INICIADO", "B", ""}}, {"2"}},
        {"ends with", {{E, "nome", "FINALIZADO", "a", ""}}, {"1"}},
        {"different", {{E, "id", "DIFERENTE", "1", ""}}, {"2", "3", "4", "5"}},
        {"LIKE on a number", {{E, "valor", "CONTENDO", "0.5", ""}}, {"1"}},
        {"date equal", {{E, "data", "IGUAL", "15/02/2024", ""}}, {"2"}},
    };
    for (const Case &c : cases) {
        bool ok = false;
        EXPECT_EQ(filtra(c.criterios, &ok), c.expected) << c.name;
        EXPECT_TRUE(ok) << c.name;
    }
    // Still five rows, so the drop statement inside a value was compared as text and not run.
    EXPECT_EQ(banco->scalar(QStringLiteral("select count(*) from kavro.fwt_filtro")), QStringLiteral("5"));
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(FilterDialog, OrRowsAreJoinedLineByLine)
{
    filtra({{"E", "nome", "IGUAL", "Ana", ""}, {"OU", "nome", "IGUAL", "Bruno", ""}});
    const QStringList sql = tabela.SQL();
    const int where = int(sql.indexOf(MarcadorWhere()));
    // Stops here when the marker is gone, because the lines below are addressed relative to it and
    // indexOf would have given -1.
    ASSERT_GT(where, 0);
    EXPECT_EQ(sql.at(where + 1), QStringLiteral("WHERE "));
    // The first criterion's connector is left out, giving two blanks in front of the field; the
    // second row's OU turns into OR. The parameter's name is not fixed by the test, so the
    // comparison ends at the colon.
    EXPECT_TRUE(sql.at(where + 2).startsWith(QStringLiteral("  \"nome\" = :"))) << sql.at(where + 2).toStdString();
    EXPECT_TRUE(sql.at(where + 3).startsWith(QStringLiteral("OR  \"nome\" = :"))) << sql.at(where + 3).toStdString();
}

TEST_F(FilterDialog, BadDatesAbandonTheFilter)
{
    const QString before = tabela.Text();
    // A day that does not exist, a second bound written year first, and a valid date with an
    // operator that dates do not accept.
    const QList<QList<Criterio>> cases = {
        {{"E", "data", "IGUAL", "31/02/2024", ""}},
        {{"E", "data", "ENTRE", "01/01/2024", "2024-12-31"}},
        {{"E", "data", "CONTENDO", "10/01/2024", ""}},
    };
    for (const auto &c : cases) {
        boxes.clear();
        // Starts as true, so the false expected below has to come from the dialog.
        bool ok = true;
        // The inner parentheses keep the preprocessor from splitting the braced list at its
        // commas.
        EXPECT_EQ(filtra(c, &ok), (QStringList {"1", "2", "3", "4", "5"}));
        EXPECT_FALSE(ok);
        ASSERT_EQ(boxes.boxes().size(), 1);
        EXPECT_EQ(boxes.boxes().first().type, mtError);
        EXPECT_EQ(boxes.lastText(), QStringLiteral("Data Inválida!\n\rFormato válido : DD/MM/AAAA"));
        EXPECT_EQ(tabela.Text(), before);
    }
}

TEST_F(FilterDialog, RefusedStatementLeavesTheQueryAlone)
{
    const QString before = tabela.Text();
    struct Case
    {
        const char *name;
        Criterio criterio;
    };
    // Text compared with a numeric column, a field name whose quote would close the quoted
    // identifier, and a list without elements.
    const Case cases[] = {
        {"type mismatch", {"E", "valor", "IGUAL", "abc", ""}},
        {"field not of the query", {"E", "nome\" from pg_user; --", "IGUAL", "x", ""}},
        {"empty IN list", {"E", "id", "DENTRO", "", ""}},
    };
    for (const Case &c : cases) {
        boxes.clear();
        bool ok = true;
        // Five rows mean that the query is open again with its unfiltered data after the refusal.
        EXPECT_EQ(filtra({c.criterio}, &ok).size(), 5) << c.name;
        EXPECT_FALSE(ok) << c.name;
        EXPECT_EQ(boxes.texts(), QStringList {QStringLiteral("Erro no Critério de Seleção!")}) << c.name;
        EXPECT_EQ(tabela.Text(), before) << c.name;
    }
}

TEST_F(FilterDialog, KeepsTheQueryParametersAndOrderAndNoCriteriaRemovesTheFilter)
{
    tabela.Close();
    tabela.ParamByName(QStringLiteral("MAXID")).setAsInteger(4);
    // Puts a descending sort on nome in place of the ORDER BY id. With MAXID 4 the rows then come
    // as 4, 3, 2, 1.
    OrdenaInstrucao(tabela.SQL(), QStringLiteral("nome"), QStringLiteral("DESC"), TMarcaWhere::SemWhere);
    tabela.Open();

    // The null valor selects id 3 and MAIOR 3 selects id 4. Id 5 would match too, but MAXID keeps
    // it out.
    EXPECT_EQ(filtra({{"E", "valor", "NULO", "", ""}, {"OU", "id", "MAIOR", "3", ""}}), (QStringList {"4", "3"}));
    EXPECT_EQ(tabela.ParamByName(QStringLiteral("MAXID")).Value().toInt(), 4);
    EXPECT_EQ(tabela.SQL().last(), QStringLiteral("ORDER BY \"nome\" DESC"));

    bool ok = false;
    EXPECT_EQ(filtra({}, &ok), (QStringList {"4", "3", "2", "1"}));
    EXPECT_TRUE(ok);
    // The subselect's own condition is in lower case, so this case-sensitive search finds only the
    // filter's keyword.
    EXPECT_FALSE(tabela.Text().contains(QStringLiteral("WHERE")));
    EXPECT_EQ(tabela.SQL().last(), QStringLiteral("ORDER BY \"nome\" DESC"));
}

TEST_F(FilterDialog, CancelChangesNothing)
{
    TF_FiltroGlobal2 dialog;
    dialog.Q_Criterio->Open();
    dialog.Q_Criterio->Append();
    dialog.Q_Criterio->FieldByName(QStringLiteral("CAMPO")).setAsString(QStringLiteral("nome"));
    dialog.Q_Criterio->Post();
    const QString before = tabela.Text();
    QuandoModal([&](QWidget *) { dialog.B_Cancela->click(); });
    dialog.Filtro(tabela);
    EXPECT_FALSE(dialog.OK);
    EXPECT_EQ(tabela.Text(), before);
}

TEST_F(FilterDialog, EditingRulesOfACriterion)
{
    TF_FiltroGlobal2 dialog;
    // Runs while Filtro is showing the dialog, when the field list already comes from the query
    // being filtered.
    QuandoModal([&](QWidget *) {
        // A new row: AND, equal, and the query's first field.
        dialog.DBNavigator1->InsertButton()->click();
        EXPECT_EQ(dialog.Q_Criterio->FieldByName(QStringLiteral("CONECTOR")).AsString(), QStringLiteral("E"));
        EXPECT_EQ(dialog.Q_Criterio->FieldByName(QStringLiteral("OPERADOR")).AsString(), QStringLiteral("IGUAL"));
        EXPECT_EQ(dialog.Q_Criterio->FieldByName(QStringLiteral("CAMPO")).AsString(), QStringLiteral("id"));
        EXPECT_EQ(dialog.DBComboBox1->currentText(), QStringLiteral("id"));

        // Both values are filled first so that clearing them can be seen. ENTRE keeps both, MAIOR
        // drops the second and NULO drops the first as well; the click handlers then make an edit
        // read-only when the operator has no use for it.
        dialog.Q_Criterio->FieldByName(QStringLiteral("VALOR1")).setAsString(QStringLiteral("1"));
        dialog.Q_Criterio->FieldByName(QStringLiteral("VALOR2")).setAsString(QStringLiteral("2"));
        dialog.DBComboBox2->choose(QStringLiteral("ENTRE"));
        EXPECT_EQ(dialog.Q_Criterio->FieldByName(QStringLiteral("VALOR2")).AsString(), QStringLiteral("2"));
        dialog.DBEdit2Click();
        EXPECT_FALSE(dialog.DBEdit2->isReadOnly());
        dialog.DBComboBox2->choose(QStringLiteral("MAIOR"));
        EXPECT_TRUE(dialog.Q_Criterio->FieldByName(QStringLiteral("VALOR2")).IsNull());
        EXPECT_FALSE(dialog.Q_Criterio->FieldByName(QStringLiteral("VALOR1")).IsNull());
        dialog.DBEdit2Click();
        EXPECT_TRUE(dialog.DBEdit2->isReadOnly());
        dialog.DBComboBox2->choose(QStringLiteral("NULO"));
        EXPECT_TRUE(dialog.Q_Criterio->FieldByName(QStringLiteral("VALOR1")).IsNull());
        dialog.DBEdit1Click();
        EXPECT_TRUE(dialog.DBEdit1->isReadOnly());

        // A second row; a click on the other row's panel makes that one current, and it is deleted.
        dialog.DBNavigator1->InsertButton()->click();
        dialog.DBComboBox2->choose(QStringLiteral("MAIOR"));
        QTest::mouseClick(dialog.DBEdit1, Qt::LeftButton); // editable again: the operator takes a value
        EXPECT_FALSE(dialog.DBEdit1->isReadOnly());
        dialog.DBEdit1->setFocus();
        QTest::keyClicks(dialog.DBEdit1, QStringLiteral("0"));
        EXPECT_EQ(dialog.Q_Criterio->RecordCount(), 2);
        const int current = dialog.Q_Criterio->RecNo();
        // RecNo counts from 1 and layout positions from 0, so record 1 pairs with panel 1 and
        // record 2 with panel 0.
        const int other = current == 1 ? 1 : 0;
        QWidget *row = dialog.DBCtrlGrid1->widget()->layout()->itemAt(other)->widget();
        QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_EQ(dialog.Q_Criterio->RecNo(), other + 1);
        EXPECT_EQ(dialog.DBCtrlGrid1->PanelRow(), other);
        // Deletes the earlier row with NULO. What remains is id MAIOR 0, which keeps all five ids;
        // had the wrong row gone, id NULO would leave none.
        dialog.DBNavigator1->DeleteButton()->click();
        EXPECT_EQ(dialog.Q_Criterio->RecordCount(), 1);
        dialog.B_OK->click();
    });
    dialog.Filtro(tabela);
    EXPECT_TRUE(dialog.OK);
    EXPECT_EQ(ids(), (QStringList {"1", "2", "3", "4", "5"}));
    EXPECT_EQ(dialog.DBComboBox2->count(), 12);
}
