/*
 * Drives the search dialogs as a user would, against a small table of four vehicles that SetUp
 * builds again for each database test. A test queues a script with QuandoModal and then calls
 * Open, which blocks while the script types, searches, sorts and finally confirms or cancels. What
 * the script sees inside the loop is copied to local variables and compared after Open returns,
 * together with the value or list it gives back. The variants differ in how they get their
 * statement, in whether a single match confirms by itself, and in what they show. One test checks
 * the search predicate alone and needs no database.
 */
#include "C_PesquisaGlobal.h"
#include "C_PesquisaGlobal2.h"
#include "C_PesquisaGlobal5.h"
#include "C_PesquisaGlobal5Report.h"
#include "FwTestKit.h"
#include "TestDatabase.h"
#include "U_Clausulas.h"
#include "U_DBGrid.h"
#include "U_Guard.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTranslator>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The quoted aliases keep their capitals and are the names offered in the column list. The third
// column, rowid, is the one that the variants treat differently.
const QString sqlVeiculos =
    QStringLiteral("select placa \"Placa\", motorista \"Motorista\", ctid::text rowid from kavro.fwt_veiculo");

class SearchDialogs : public ::testing::Test
{
protected:
    void SetUp() override
    {
        REQUIRE_TEST_DATABASE();
        banco = std::make_unique<TBancoTeste>();
        // The rows are chosen to tell the rules apart. D'Ávila 100% (the doubled quote is SQL for
        // one) has a quote, an accent and a percent sign, Pedro has 100 without the sign, and
        // XYZ0001 is the one inactive vehicle.
        banco->exec(QStringLiteral("DROP TABLE IF EXISTS kavro.fwt_veiculo;"
                                   "CREATE TABLE kavro.fwt_veiculo (placa varchar(8) PRIMARY KEY, motorista "
                                   "varchar(40), ativo numeric(1), peso numeric(8));"
                                   "INSERT INTO kavro.fwt_veiculo VALUES ('ABC1234', 'João Silva', 1, 100),"
                                   "('ABD5678', 'Maria Souza', 1, 200), ('XYZ0001', 'D''Ávila 100%', 0, 300),"
                                   "('XYZ0002', 'Pedro 100 porcento', 1, 400);"));
    }
    // Created in SetUp after the database requirement, not as a plain member, which would connect
    // before that check.
    std::unique_ptr<TBancoTeste> banco;
    TScriptedMessages boxes;
};

// Types a value and searches with Enter in the edit box, as the user does.
void procura(TPesquisaDialogo &d, const QString &text)
{
    // Setting the text comes first, since it is what enables the search button. The search is done
    // when this returns, and the dialog may already have closed on a single match.
    d.Word_Search->setText(text);
    QTest::keyClick(d.Word_Search, Qt::Key_Return);
}

} // namespace

TEST_F(SearchDialogs, OneMatchConfirmsAtOnce)
{
    TF_PesquisaGlobal5 d;
    bool stillOpen = true;
    QuandoModal([&](QWidget *) {
        EXPECT_EQ(d.ComboBox1->currentText(), QStringLiteral("Motorista"));
        EXPECT_EQ(d.ComboBox2->currentText(), QStringLiteral("Contendo"));
        EXPECT_FALSE(d.B_Localiza->isEnabled());
        d.Word_Search->setText(QStringLiteral("s"));
        EXPECT_TRUE(d.B_Localiza->isEnabled());
        // The default mode ignores case: "silva" finds João Silva, the one match, and the dialog
        // confirms without a click.
        procura(d, QStringLiteral("silva"));
        stillOpen = d.isVisible();
    });
    // The numbers count from 1: result column (Placa), column first chosen for the search
    // (Motorista) and operator, where 3 is "Contendo" in this variant.
    EXPECT_EQ(d.Open(sqlVeiculos, 1, 2, 3, pgWordSearch).toString(), QStringLiteral("ABC1234"));
    EXPECT_FALSE(stillOpen && d.isVisible());
    // The query is closed once Open returns, so rows have to be read inside the script.
    EXPECT_FALSE(d.Query->Active());
}

TEST_F(SearchDialogs, CaseOptionsQuotesAndPercentSigns)
{
    struct Case
    {
        const char *name;
        const char *radio;
        const char *op;
        QString text;
        int rows; // rows left when the dialog stays open
        QVariant result;
    };
    // Blanks around the text are dropped and LIKE adds its own signs: "100%" with "Contendo"
    // becomes "%100%%", which matches both D'Ávila 100% and Pedro 100 porcento, hence 2 rows. For
    // "d'á" the typed text becomes "D'á", as the accented letter keeps its case, and misses the
    // "Á" of the data.
    const QList<Case> cases = {
        {"upper case finds mixed case", "RadioMaiuscula", "Contendo", "maria", 1, QStringLiteral("ABD5678")},
        {"lower case", "RadioMinuscula", "Contendo", "MARIA", 1, QStringLiteral("ABD5678")},
        {"exact misses other case", "RadioIdentico", "Contendo", "maria", 0, QVariant()},
        {"exact", "RadioIdentico", "Iniciado", "Maria", 1, QStringLiteral("ABD5678")},
        {"single quote is data", "RadioMaiuscula", "Contendo", "d'", 1, QStringLiteral("XYZ0001")},
        {"only a to z change case", "RadioMaiuscula", "Contendo", "d'á", 0, QVariant()},
        {"percent is a wildcard of LIKE", "RadioIdentico", "Contendo", "100%", 2, QVariant()},
        {"percent is data for =", "RadioIdentico", "=", "D'Ávila 100%", 1, QStringLiteral("XYZ0001")},
        {"blanks around the value", "RadioIdentico", "Finalizado", "  porcento ", 1, QStringLiteral("XYZ0002")},
        {"statement text is data", "RadioIdentico", "=", "x') or ('1'='1", 0, QVariant()},
    };
    for (const Case &c : cases) {
        TF_PesquisaGlobal5 d;
        int rows = -1;
        QuandoModal([&](QWidget *) {
            Filho<QRadioButton>(&d, QString::fromLatin1(c.radio))->setChecked(true);
            d.ComboBox2->setCurrentText(QString::fromLatin1(c.op));
            procura(d, c.text);
            // Still open means zero or several matches: the count is read and the dialog
            // cancelled, which gives an invalid QVariant. Closed means it confirmed a single
            // match, and as the query may be gone by then, 1 is noted instead.
            if (d.isVisible()) {
                rows = d.Query->RecordCount();
                d.B_Cancela->click();
            } else {
                rows = 1;
            }
        });
        EXPECT_EQ(d.Open(sqlVeiculos, 1, 2, 3, pgWordSearch), c.result) << c.name;
        EXPECT_EQ(rows, c.rows) << c.name;
    }
    // The four rows are still there, so none of the typed texts acted as a statement.
    EXPECT_EQ(banco->scalar(QStringLiteral("select count(*) from kavro.fwt_veiculo")), QStringLiteral("4"));
}

TEST_F(SearchDialogs, SearchAndSortKeepEachOther)
{
    TF_PesquisaGlobal5 d;
    QStringList afterSearches, afterSort, afterSearchAgain;
    QString firstAfterSort;
    QuandoModal([&](QWidget *) {
        d.ComboBox2->setCurrentText(QStringLiteral("Iniciado"));
        d.ComboBox1->setCurrentText(QStringLiteral("Placa"));
        // "X" and "A" match two plates each, and "AB" below does too, so no search confirms by
        // itself and the script can go on.
        procura(d, QStringLiteral("X"));
        procura(d, QStringLiteral("A"));
        afterSearches = d.Query->SQL();
        d.DBGrid1->clickTitle(1); // Motorista
        afterSort = d.Query->SQL();
        firstAfterSort = d.Query->FieldByName(QStringLiteral("Motorista")).AsString();
        procura(d, QStringLiteral("AB"));
        afterSearchAgain = d.Query->SQL();
        // Takes the current row, the first by Motorista among the two AB plates: João Silva,
        // ABC1234.
        d.B_OK->click();
    });
    EXPECT_EQ(d.Open(sqlVeiculos, 1, 2, 3, pgWordSearch).toString(), QStringLiteral("ABC1234"));
    // Counts the condition lines. A search must replace the earlier condition; adding to it would
    // give 2 here.
    auto conditions = [](const QStringList &sql) {
        return std::count_if(
            sql.begin(), sql.end(), [](const QString &l) { return l.startsWith(QLatin1String("WHERE ")); });
    };
    EXPECT_EQ(conditions(afterSearches), 1);
    EXPECT_EQ(conditions(afterSort), 1);
    // The order has to stay behind the condition for the statement to be valid, and it must
    // survive the next search.
    EXPECT_EQ(afterSort.last(), QStringLiteral("ORDER BY \"Motorista\""));
    EXPECT_EQ(firstAfterSort, QStringLiteral("João Silva"));
    EXPECT_EQ(conditions(afterSearchAgain), 1);
    EXPECT_EQ(afterSearchAgain.last(), QStringLiteral("ORDER BY \"Motorista\""));
}

TEST_F(SearchDialogs, RowidIsHiddenOnlyInTheCurrentVariant)
{
    TF_PesquisaGlobal5 d5;
    QStringList columns5;
    bool hidden5 = false;
    QuandoModal([&](QWidget *) {
        for (int i = 0; i < d5.ComboBox1->count(); ++i)
            columns5 << d5.ComboBox1->itemText(i);
        // Index 2 is rowid, counting from 0. This variant hides it in the grid and leaves it out
        // of the column list.
        hidden5 = d5.DBGrid1->isColumnHidden(2);
        d5.B_Cancela->click();
    });
    EXPECT_FALSE(d5.Open(sqlVeiculos, 1, 1, 1, pgWordSearch).isValid());
    EXPECT_EQ(columns5, (QStringList {QStringLiteral("Placa"), QStringLiteral("Motorista")}));
    EXPECT_TRUE(hidden5);

    TF_PesquisaGlobal2 d2;
    int columns2 = 0;
    bool hidden2 = true;
    QString op2;
    QuandoModal([&](QWidget *) {
        columns2 = d2.ComboBox1->count();
        hidden2 = d2.DBGrid1->isColumnHidden(2);
        op2 = d2.ComboBox2->currentText();
        d2.Cancela1->trigger();
    });
    // The same operator number 3 means "Finalizado" here and "Contendo" in the newer variant, so
    // the number cannot be carried over from one to the other.
    EXPECT_FALSE(d2.Open(sqlVeiculos, 1, 1, 3, pgWordSearch).isValid());
    EXPECT_EQ(columns2, 3);
    EXPECT_FALSE(hidden2);
    EXPECT_EQ(op2, QStringLiteral("Finalizado"));
}

TEST_F(SearchDialogs, EarlierVariantNeverConfirmsByItself)
{
    TF_PesquisaGlobal2 d;
    bool open = false;
    int rows = 0;
    QuandoModal([&](QWidget *) {
        d.ComboBox1->setCurrentText(QStringLiteral("Motorista"));
        d.ComboBox2->setCurrentText(QStringLiteral("Contendo"));
        procura(d, QStringLiteral("silva"));
        // One match, yet this variant stays open; Enter on the grid is what confirms the row.
        open = d.isVisible();
        rows = d.Query->RecordCount();
        QTest::keyClick(d.DBGrid1, Qt::Key_Return);
    });
    EXPECT_EQ(d.Open(sqlVeiculos, 1, 2, 1, pgWordSearch).toString(), QStringLiteral("ABC1234"));
    EXPECT_TRUE(open);
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(d.B_Pesquisa()->objectName(), QStringLiteral("B_Pesquisa"));
}

TEST_F(SearchDialogs, GridOnlyStyleAndInitialOrder)
{
    TF_PesquisaGlobal5 d;
    bool panel = true, search = true;
    QString first;
    QuandoModal([&](QWidget *) {
        // pgSingle shows the grid alone: the search panel is hidden and its action disabled, so
        // F3-like access is closed as well.
        panel = d.Panel1->isVisible();
        search = d.Pesquisar1->isEnabled();
        first = d.Query->FieldByName(QStringLiteral("Motorista")).AsString();
        d.DBGrid1->setFocus();
        QTest::keyClick(d.DBGrid1, Qt::Key_Return);
    });
    // Result column 2 returns the name instead of the plate. The order field is given with blanks
    // around it and must still sort, which puts D'Ávila first.
    EXPECT_EQ(d.Open(sqlVeiculos, 2, 1, 1, pgSingle, QStringLiteral(" Motorista ")).toString(),
              QStringLiteral("D'Ávila 100%"));
    EXPECT_FALSE(panel);
    EXPECT_FALSE(search);
    EXPECT_EQ(first, QStringLiteral("D'Ávila 100%"));
}

TEST_F(SearchDialogs, ReportVariantMultipleSelection)
{
    TF_PesquisaGlobal5Report d;
    d.parametrosPesquisa.Sql = QStringLiteral("select 0 sel, placa, motorista, ativo from kavro.fwt_veiculo");
    d.parametrosPesquisa.utilizaMultiplasSelecao = true;
    // With the marker column sel in front, 1 yields placa.
    d.parametrosPesquisa.ResultField = 1;
    int shown = 0;
    QStringList searchColumns;
    QuandoModal([&](QWidget *) {
        shown = d.Query->RecordCount();
        for (int i = 0; i < d.ComboBox1->count(); ++i)
            searchColumns << d.ComboBox1->itemText(i);
        // Marking all and then inverting leaves nothing marked, so the single tick below gives
        // exactly one plate.
        d.b_SelecionarTodos->click();
        d.b_InverterSelecao->click();
        // Only the second row selected, through its check box.
        const QModelIndex check = d.grdPesquisa->viewModel()->index(1, d.grdColunSelecionado->Index());
        d.grdPesquisa->viewModel()->setData(check, Qt::Checked, Qt::CheckStateRole);
        d.B_OK->click();
    });
    const std::unique_ptr<QStringList> result = d.Open();
    ASSERT_TRUE(result);
    EXPECT_EQ(shown, 3); // the inactive vehicle is left out
    EXPECT_EQ(*result, QStringList {QStringLiteral("ABD5678")});
    // The marker sel and the status ativo are not offered as search columns.
    EXPECT_EQ(searchColumns, (QStringList {QStringLiteral("placa"), QStringLiteral("motorista")}));
    EXPECT_EQ(d.CampoAtivo(), QStringLiteral("ATIVO"));
    // Open empties the parameters on its way out, so a caller has to fill them again before the
    // next Open.
    EXPECT_FALSE(d.parametrosPesquisa.utilizaMultiplasSelecao);
    EXPECT_TRUE(d.parametrosPesquisa.Sql.isEmpty());
    EXPECT_EQ(banco->scalar(QStringLiteral("select count(*) from kavro.fwt_veiculo where ativo = 1")),
              QStringLiteral("3"));
}

TEST_F(SearchDialogs, ReportVariantActiveFilter)
{
    TF_PesquisaGlobal5Report d;
    d.parametrosPesquisa.Sql = QStringLiteral("select placa, motorista, ativo from kavro.fwt_veiculo");
    int both = 0;
    QuandoModal([&](QWidget *) {
        // The dialog starts with the active vehicles; adding the inactive one gives 4 rows.
        d.chkInativos->click();
        both = d.Query->RecordCount();
        // setChecked does not emit clicked(), so these two lines change the boxes without starting
        // a search. The button then searches with neither chosen, which gives the first of the two
        // warnings.
        d.chkAtivos->setChecked(false);
        d.chkInativos->setChecked(false);
        d.B_Localiza->click();
        // Checked without a signal and then clicked off, which is the second warning. The last
        // click leaves the inactive box alone, and its one row, XYZ0001, closes the dialog.
        d.chkInativos->setChecked(true);
        d.chkInativos->click(); // unchecks: neither
        d.chkInativos->click(); // only inactive: one row, confirmed
    });
    const std::unique_ptr<QStringList> result = d.Open();
    ASSERT_TRUE(result);
    EXPECT_EQ(both, 4);
    EXPECT_EQ(*result, QStringList {QStringLiteral("XYZ0001")});
    EXPECT_EQ(boxes.texts(), QStringList(2, QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !")));
}

TEST_F(SearchDialogs, ReportVariantSwallowsErrorsAndCancelGivesNoList)
{
    QStringList handled;
    SetErrorHandler([&](QObject *, const std::exception &e) { handled << ErrorMessage(e); });
    TF_PesquisaGlobal5Report d;
    d.parametrosPesquisa.Sql = QStringLiteral("select nada from tabela_que_nao_existe");
    d.parametrosPesquisa.utilizaMultiplasSelecao = true;
    // No script is queued, so Open has to return by itself with an empty pointer when the
    // statement fails.
    EXPECT_FALSE(d.Open());
    EXPECT_FALSE(d.parametrosPesquisa.utilizaMultiplasSelecao);

    d.parametrosPesquisa.Sql = QStringLiteral("select placa, motorista from kavro.fwt_veiculo");
    QuandoModal([&](QWidget *) { d.B_Cancela->click(); });
    EXPECT_FALSE(d.Open());
    // The handler holds a reference to the local list and must be gone before the list is.
    SetErrorHandler({});
    // The failed statement reached neither the handler nor a box: the null result is the only sign
    // of it.
    EXPECT_TRUE(handled.isEmpty());
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_F(SearchDialogs, AFailedSearchLeavesTheDialogSearchingNormally)
{
    // text on a numeric column compared with "=" fails in the server; the next search works as usual
    QStringList handled;
    SetErrorHandler([&](QObject *, const std::exception &e) { handled << ErrorMessage(e); });
    const QString sql = QStringLiteral("select placa \"Placa\", peso \"Peso\" from kavro.fwt_veiculo");
    // Runs the same two searches on either dialog: first the one the server refuses, then a valid
    // one. The parameter procura hides the function of that name, as each dialog starts its search
    // in its own way.
    auto falhaEDepois = [](QComboBox *campo,
                           QComboBox *operador,
                           QRadioButton *identico,
                           QLineEdit *texto,
                           const std::function<void()> &procura) {
        campo->setCurrentText(QStringLiteral("Peso"));
        operador->setCurrentText(QStringLiteral("="));
        identico->setChecked(true);
        texto->setText(QStringLiteral("abc"));
        procura();
        campo->setCurrentText(QStringLiteral("Placa"));
        operador->setCurrentText(QStringLiteral("Iniciado"));
        // Two plates start with XYZ, so the dialog does not confirm by itself and its rows can
        // still be read.
        texto->setText(QStringLiteral("XYZ"));
        procura();
    };

    TF_PesquisaGlobal5 d;
    int rows = -1;
    QString first;
    QuandoModal([&](QWidget *) {
        falhaEDepois(d.ComboBox1, d.ComboBox2, d.RadioIdentico, d.Word_Search, [&] {
            QTest::keyClick(d.Word_Search, Qt::Key_Return);
        });
        rows = d.Query->RecordCount();
        first = d.Query->FieldByName(QStringLiteral("Placa")).AsString();
        d.B_Cancela->click();
    });
    d.Open(sql, 1, 1, 1, pgWordSearch);
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(first, QStringLiteral("XYZ0001"));
    // The error is reported once. The list goes on collecting, so after the second dialog the
    // count is 2.
    EXPECT_EQ(handled.size(), 1);

    TF_PesquisaGlobal5Report r;
    r.parametrosPesquisa.Sql = sql;
    QuandoModal([&](QWidget *) {
        falhaEDepois(r.ComboBox1, r.ComboBox2, r.RadioIdentico, r.Word_Search, [&] { r.B_Localiza->click(); });
        rows = r.Query->RecordCount();
        r.B_Cancela->click();
    });
    EXPECT_FALSE(r.Open());
    EXPECT_EQ(rows, 2) << "only the plates starting with the typed text";
    EXPECT_EQ(handled.size(), 2);
    SetErrorHandler({});
}

TEST_F(SearchDialogs, OldestVariantBindsTheTypedTextAndKeepsTheChosenRow)
{
    TF_PesquisaGlobal d;
    // Here the caller writes the whole statement and the dialog fills in :WordSearch. As the
    // column is compared in capitals, the typed text has to be bound in capitals too.
    d.Query->SQL() << QStringLiteral("select placa, motorista from kavro.fwt_veiculo")
                   << QStringLiteral("where upper(motorista) like :WordSearch order by placa");
    d.ResultField = 1;
    d.WordSearch = true;
    struct Step
    {
        const char *radio;
        QString text;
        int rows;
    };
    // "silva" is found anywhere, "mar" at the start and "porcento" at the end, one row each. Blank
    // text brings back all 4 rows, and no name starts with "100". The steps can follow each other
    // because a single match does not close this variant.
    const Step steps[] = {{"rbConteudo", "silva", 1},
                          {"rbIniciado", "mar", 1},
                          {"rbFinalizado", "porcento", 1},
                          {"rbConteudo", "  ", 4},
                          {"rbIniciado", "100", 0}};
    QList<int> rows;
    int shownRows = 0;
    QuandoModal([&](QWidget *) {
        shownRows = d.Query->RecordCount();
        for (const Step &s : steps) {
            Filho<QRadioButton>(&d, QString::fromLatin1(s.radio))->setChecked(true);
            d.Word_Search->setText(s.text);
            d.B_Pesquisa->click();
            rows << d.Query->RecordCount();
        }
        Filho<QRadioButton>(&d, QStringLiteral("rbFinalizado"))->setChecked(true);
        d.Word_Search->setText(QStringLiteral("souza"));
        d.B_Pesquisa->click();
        d.B_OK->click();
    });
    EXPECT_EQ(d.Open().toString(), QStringLiteral("ABD5678"));
    EXPECT_EQ(shownRows, 4);
    EXPECT_EQ(rows, (QList<int> {1, 1, 1, 4, 0}));
    // Other columns of the chosen row can be read after the dialog has closed, counting from 1.
    EXPECT_EQ(d.GetResults(2).toString(), QStringLiteral("Maria Souza"));

    // Second opening of the same dialog: the edit box is empty again. Cancelling returns nothing,
    // but GetResults still answers from the row chosen the first time.
    QuandoModal([&](QWidget *) {
        EXPECT_TRUE(d.Word_Search->text().isEmpty());
        d.B_Cancela->click();
    });
    EXPECT_FALSE(d.Open().isValid());
    EXPECT_EQ(d.GetResults(1).toString(), QStringLiteral("ABD5678"));
}

// Enter in the edit box, F3 and the edit box's menu all search with the chosen mode; Enter on the grid keeps the row.
TEST_F(SearchDialogs, OldestVariantSearchesFromTheKeyboardAndMenus)
{
    TF_PesquisaGlobal d;
    d.Query->SQL() << QStringLiteral("select placa, motorista from kavro.fwt_veiculo")
                   << QStringLiteral("where upper(motorista) like :WordSearch order by placa");
    struct Way
    {
        const char *name;
        std::function<void()> search;
        // Enter and the menu move the focus to the grid after searching; F3 leaves it where it
        // was.
        bool focusesGrid;
    };
    const Way ways[] = {{"Enter", [&] { QTest::keyClick(d.Word_Search, Qt::Key_Return); }, true},
                        {"F3", [&] { d.Pesquisar1->trigger(); }, false},
                        {"menu", [&] { d.Localizar1->trigger(); }, true}};
    for (const Way &w : ways) {
        SCOPED_TRACE(w.name);
        QList<int> rows;
        bool gridFocused = false;
        QuandoModal([&](QWidget *) {
            // Two searches in different modes, so a way that ignored the chosen mode would show:
            // "souza" is found only at the end of a name.
            d.rbIniciado->setChecked(true);
            d.Word_Search->setText(QStringLiteral("mar"));
            w.search();
            rows << d.Query->RecordCount();
            d.rbFinalizado->setChecked(true);
            d.Word_Search->setText(QStringLiteral("souza"));
            w.search();
            rows << d.Query->RecordCount();
            // Read before the script itself puts the focus on the grid, which would hide the
            // difference.
            gridFocused = QApplication::focusWidget() == d.DBGrid1;
            d.DBGrid1->setFocus();
            QTest::keyClick(d.DBGrid1, Qt::Key_Return);
        });
        EXPECT_EQ(d.Open().toString(), QStringLiteral("ABD5678"));
        EXPECT_EQ(rows, (QList<int> {1, 1}));
        EXPECT_EQ(gridFocused, w.focusesGrid);
        // The dialog is closed by now, so isVisible() would be false in any case; isVisibleTo
        // tells whether the box would show with the dialog open.
        EXPECT_FALSE(d.ComboBox1->isVisibleTo(&d)) << "no column choice in this dialog";
    }
    EXPECT_TRUE(boxes.texts().isEmpty());
}

TEST_F(SearchDialogs, OldestVariantTitleSortRewritesTheOrderClause)
{
    TF_PesquisaGlobal d;
    d.Query->SQL() << QStringLiteral("select placa, motorista from kavro.fwt_veiculo")
                   << QStringLiteral("where upper(motorista) like :WordSearch order by placa");
    QStringList texts;
    QStringList firsts;
    QuandoModal([&](QWidget *) {
        // "a" is contained in three of the names but not in Pedro 100 porcento, which is why the
        // descending sort starts with Maria Souza.
        d.Word_Search->setText(QStringLiteral("a"));
        d.B_Pesquisa->click();
        // Clicks on the same title alternate between ascending and descending; the last name is no
        // column and must be refused.
        for (const char *field : {"motorista", "motorista", "motorista", "nao_existe"}) {
            d.DBGrid1TitleClick(QString::fromLatin1(field));
            texts << d.Query->Text();
            firsts << d.Query->FieldByName(QStringLiteral("motorista")).AsString();
        }
        d.B_Cancela->click();
    });
    d.Open();
    // The caller's "order by placa" is gone, replaced by the chosen order, while the condition
    // with its parameter stays untouched.
    const QString base = QStringLiteral("select placa, motorista from kavro.fwt_veiculo\nwhere upper(motorista) like "
                                        ":WordSearch");
    ASSERT_EQ(texts.size(), 4);
    EXPECT_EQ(texts.at(0), base + QStringLiteral(" order by \"motorista\" ASC /* ORDER ASC */"));
    EXPECT_EQ(texts.at(1), base + QStringLiteral(" order by \"motorista\" DESC /* ORDER DESC */"));
    EXPECT_EQ(texts.at(2), base + QStringLiteral(" order by \"motorista\" ASC /* ORDER ASC */"));
    EXPECT_EQ(texts.at(3), texts.at(2)); // refused: the previous statement is back
    EXPECT_EQ(firsts,
              (QStringList {QStringLiteral("D'Ávila 100%"),
                            QStringLiteral("Maria Souza"),
                            QStringLiteral("D'Ávila 100%"),
                            QStringLiteral("D'Ávila 100%")}));
    EXPECT_EQ(boxes.texts(), QStringList {QStringLiteral("Erro no filtro!")});
}

TEST(SearchDialogsWithoutDatabase, PredicatesBindTheValue)
{
    struct Case
    {
        const char *op;
        const char *condition;
        const char *value;
    };
    // The value is trimmed, then the word operators add the percent signs: " a'b " with "Contendo"
    // gives "%a'b%". The quote is not doubled because the value is bound, and "<>" passes through
    // as it is.
    const Case cases[] = {{"Contendo", "LIKE :VALOR_PESQUISA", "%a'b%"},
                          {"Iniciado", "LIKE :VALOR_PESQUISA", "a'b%"},
                          {"Finalizado", "LIKE :VALOR_PESQUISA", "%a'b"},
                          {"<>", "<> :VALOR_PESQUISA", "a'b"}};
    for (const Case &c : cases) {
        const TPredicado p = Predicado(QString::fromLatin1(c.op), QStringLiteral(" a'b "));
        EXPECT_EQ(p.condicao, QString::fromLatin1(c.condition));
        EXPECT_EQ(p.valor, QString::fromLatin1(c.value));
    }
}

// The word operators show in the user's language in every variant; the search still takes the operator chosen.
TEST_F(SearchDialogs, OperatorsShowInTheUsersLanguageAndSearchAlike)
{
    const struct
    {
        const char *idioma;
        QStringList nomes; // Iniciado, Finalizado, Contendo
    } casos[] = {
        {"es", {"Empieza por", "Termina por", "Contiene"}},
        {"en", {"Starts with", "Ends with", "Contains"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.idioma);
        QTranslator traducao;
        ASSERT_TRUE(traducao.load(QStringLiteral(":/i18n/balancao_") + QLatin1String(c.idioma) + ".qm"));
        // Installed before the dialogs are created, so that their operator lists are filled with
        // the translated names.
        QCoreApplication::installTranslator(&traducao);
        TF_PesquisaGlobal5Report relatorio;
        EXPECT_EQ((QStringList {relatorio.ComboBox2->itemText(0),
                                relatorio.ComboBox2->itemText(1),
                                relatorio.ComboBox2->itemText(2),
                                relatorio.ComboBox2->itemText(3)}),
                  c.nomes + QStringList {QStringLiteral("=")});
        TF_PesquisaGlobal5 d;
        QStringList vistos;
        QuandoModal([&](QWidget *) {
            for (int i = 0; i < 3; ++i)
                vistos << d.ComboBox2->itemText(i);
            // The first name means "Iniciado" in either language. "mar" then matches Maria Souza
            // alone and the dialog confirms with her plate.
            d.ComboBox2->setCurrentText(c.nomes.at(0));
            procura(d, QStringLiteral("mar"));
            // If the search did not confirm, this lets Open return, so the test fails on the
            // result instead of waiting.
            if (d.isVisible())
                d.B_Cancela->click();
        });
        EXPECT_EQ(d.Open(sqlVeiculos, 1, 2, 3, pgWordSearch).toString(), QStringLiteral("ABD5678"));
        EXPECT_EQ(vistos, c.nomes);
        // Taken off before the next language is installed, so the two are not active together.
        QCoreApplication::removeTranslator(&traducao);
    }
}
