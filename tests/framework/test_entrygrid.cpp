/*
 * Checks a list screen over a small product table: which buttons and menu items are enabled,
 * sorting by title click, printing, filtering and where Enter takes the focus, plus how a grid
 * view keeps its place when a row comes or goes. The fixture supplies only the connection, the
 * table and the scripted message boxes. Each test builds its own screen or view afterwards,
 * because restrictions and table contents have to be set before the screen is shown. The sorting
 * tests read the query text as well as the rows, since a click works by rewriting the SQL.
 */
#include "C_FiltroGlobal2.h"
#include "C_Form5.h"
#include "FwTestKit.h"
#include "TelasTeste.h"
#include "TestDatabase.h"
#include "U_DBCtrlGrid.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class ListScreen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        REQUIRE_TEST_DATABASE();
        banco = std::make_unique<TBancoTeste>();
        CriaTabelaProdutos([this](const QString &sql) { banco->exec(sql); });
        banco->restricoes(false, false, false);
    }
    // Collects one column in dataset order, so the result also shows how the rows are sorted.
    // Cells are read by row number; an empty dataset gives an empty list.
    QStringList rows(TQuery &q, const QString &field)
    {
        QStringList out;
        for (int r = 0; r < q.RecordCount(); ++r)
            out << TField::variantToString(q.cellValue(r, q.FieldByName(field).Index()));
        return out;
    }
    std::unique_ptr<TBancoTeste> banco;
    TScriptedMessages boxes;
};

// One type for both buttons and menu items, so that a single expected value can be compared with
// the two of them.
struct Estado
{
    bool novo, altera, exclui, print;
};

Estado botoes(const TF_EntryGrid5 &l)
{
    return {l.B_Novo->isEnabled(), l.B_Altera->isEnabled(), l.B_Exclui->isEnabled(), l.B_Print->isEnabled()};
}

Estado menu(const TF_EntryGrid5 &l)
{
    return {l.Novo1->isEnabled(), l.Altera1->isEnabled(), l.Exclui1->isEnabled(), l.Imprime1->isEnabled()};
}

// This and the output operator stand in the same namespace as Estado, where the test macros find
// them through the argument's type.
bool operator==(const Estado &a, const Estado &b)
{
    return a.novo == b.novo && a.altera == b.altera && a.exclui == b.exclui && a.print == b.print;
}

std::ostream &operator<<(std::ostream &o, const Estado &e)
{
    return o << "novo " << e.novo << " altera " << e.altera << " exclui " << e.exclui << " print " << e.print;
}

} // namespace

TEST_F(ListScreen, ButtonRuleFollowsRowsAndRestrictions)
{
    struct Case
    {
        const char *name;
        bool rows, noInsert, noUpdate, noDelete, hidePrint;
        Estado expected;
    };
    // New depends only on the insert restriction, Alter only on having rows, Delete on rows and
    // its restriction, Print on rows. A ban on updates leaves Alter enabled, because the record
    // can still be opened for reading. In the last case the table is empty, yet a hidden Print
    // stays enabled: its state is not touched.
    const Case cases[] = {
        {"empty", false, false, false, false, false, {true, false, false, false}},
        {"records", true, false, false, false, false, {true, true, true, true}},
        {"records, no delete", true, false, false, true, false, {true, true, false, true}},
        {"no insert", true, true, false, false, false, {false, true, true, true}},
        {"no update keeps Alter", true, false, true, false, false, {true, true, true, true}},
        {"empty, no insert", false, true, false, false, false, {false, false, false, false}},
        {"hidden Print keeps its state", false, false, false, false, true, {true, false, false, true}},
    };
    for (const Case &c : cases) {
        CriaTabelaProdutos([this](const QString &sql) { banco->exec(sql); });
        if (!c.rows)
            banco->exec(QStringLiteral("delete from kavro.fwt_produto"));
        banco->restricoes(c.noInsert, c.noUpdate, c.noDelete);
        TF_ListaTeste lista;
        if (c.hidePrint)
            lista.B_Print->hide();
        lista.show();
        EXPECT_EQ(botoes(lista), c.expected) << c.name;
        EXPECT_EQ(menu(lista), c.expected) << c.name;
        EXPECT_TRUE(lista.Filtro1->isEnabled() && lista.Sair1->isEnabled()) << c.name;
        // isHidden tells whether the button itself was hidden, whatever the state of its parents.
        EXPECT_EQ(lista.B_Print->isHidden(), c.hidePrint) << c.name;
        lista.Close();
    }
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(ListScreen, PostingTheFirstRecordEnablesTheRecordButtons)
{
    banco->exec(QStringLiteral("delete from kavro.fwt_produto"));
    TF_ListaTeste lista;
    lista.show();
    ASSERT_FALSE(lista.B_Altera->isEnabled());
    lista.MainTable->Append();
    lista.MainTable->FieldByName(QStringLiteral("codigo")).setAsInteger(9);
    lista.MainTable->FieldByName(QStringLiteral("nome")).setAsString(QStringLiteral("Picanha"));
    // Nothing reopens the query here: posting into the empty dataset must be enough to update the
    // buttons.
    lista.MainTable->Post();
    // The parentheses keep the commas inside the braces from being taken as separate macro
    // arguments.
    EXPECT_EQ(botoes(lista), (Estado {true, true, true, true}));
    EXPECT_EQ(menu(lista), (Estado {true, true, true, true}));
}

TEST_F(ListScreen, TitleClickSortsOnTheMarkers)
{
    TF_ListaTeste lista;
    lista.show();
    lista.DBGrid1->clickTitle(1); // nome
    // The second click on the same title must replace the ORDER BY line and not add another, and
    // it does not turn the direction round. Sorted by code the names would be Carne, Alcatra,
    // Maminha, so the order checked below can only come from the name.
    lista.DBGrid1->clickTitle(1);
    const QStringList &sql = lista.MainTable->SQL();
    EXPECT_EQ(sql.filter(MarcadorOrderBy()).size(), 1);
    EXPECT_EQ(sql.filter(QStringLiteral("ORDER BY \"")).size(), 1);
    EXPECT_EQ(sql.filter(MarcadorWhere()).size(), 1);
    EXPECT_EQ(sql.last(), QStringLiteral("ORDER BY \"nome\""));
    EXPECT_EQ(rows(*lista.MainTable, QStringLiteral("nome")),
              (QStringList {QStringLiteral("Alcatra"), QStringLiteral("Carne"), QStringLiteral("Maminha")}));

    // A marker on the first line is not a section to replace.
    lista.MainTable->Close();
    lista.MainTable->SQL() = {MarcadorOrderBy() + QStringLiteral(" select codigo, nome from kavro.fwt_produto")};
    lista.MainTable->Open();
    lista.DBGrid1->clickTitle(0);
    // One line becomes four: the first is kept whole, with the marker it contains, and a new pair
    // of markers and the ORDER BY are added after it.
    EXPECT_EQ(lista.MainTable->SQL(),
              (QStringList {MarcadorOrderBy() + QStringLiteral(" select codigo, nome from kavro.fwt_produto"),
                            MarcadorWhere(),
                            MarcadorOrderBy(),
                            QStringLiteral("ORDER BY \"codigo\"")}));
    EXPECT_EQ(lista.MainTable->RecordCount(), 3);
}

TEST_F(ListScreen, HeaderClickOfATableViewTogglesTheDirection)
{
    TF_ListaTeste lista;
    auto *view = new TGridTableView(lista.ClientArea(), QStringLiteral("cxGridTV1"));
    view->setDataSource(lista.MainTable);
    view->CreateColumn(QStringLiteral("colCodigo"))->setFieldName(QStringLiteral("codigo"));
    TGridColumn *nome = view->CreateColumn(QStringLiteral("colNome"));
    nome->setFieldName(QStringLiteral("nome"));
    // The view is made by the test, so its header clicks are passed on to the list's handler here;
    // without this a click would not reach the query.
    QObject::connect(
        view, &TGridTableView::columnHeaderClick, &lista, [&](TGridColumn *c) { lista.CliqueTituloCxGrid(view, c); });
    lista.show();
    const struct
    {
        TSortOrder order;
        const char *first;
    } steps[] = {{soAscending, "Alcatra"}, {soDescending, "Maminha"}, {soAscending, "Alcatra"}};
    for (const auto &s : steps) {
        view->clickHeader(nome);
        EXPECT_EQ(nome->SortOrder(), s.order);
        // Reads the current record, so it also requires the dataset to stand on the first row
        // after each new sort.
        EXPECT_EQ(lista.MainTable->FieldByName(QStringLiteral("nome")).AsString(), QString::fromUtf8(s.first));
        EXPECT_EQ(lista.MainTable->SQL().filter(MarcadorOrderBy()).size(), 1);
    }
    EXPECT_EQ(lista.MainTable->SQL().last(), QStringLiteral("ORDER BY \"nome\" ASC"));
}

TEST_F(ListScreen, PrintListsTheFirstGridSetWithItsTitle)
{
    TF_ListaTeste lista;
    lista.show();
    lista.B_Print->click();
    auto *view = new TGridTableView(lista.ClientArea());
    // With Grid empty the listing falls to cxGridTV. The third click finds neither and must list
    // nothing, hence two listings for three clicks.
    lista.Grid = nullptr;
    lista.cxGridTV = view;
    lista.B_Print->click();
    lista.cxGridTV = nullptr;
    lista.B_Print->click();
    ASSERT_EQ(lista.listagens.size(), 2);
    EXPECT_EQ(lista.listagens.at(0).first, lista.DBGrid1);
    EXPECT_EQ(lista.listagens.at(0).second, QStringLiteral("Listagem Produtos"));
    EXPECT_EQ(lista.listagens.at(1).first, view);
}

TEST_F(ListScreen, FilterCriteriaLiveWhileTheScreenIsOpen)
{
    TF_ListaTeste lista;
    lista.show();
    QuandoModal([](QWidget *modal) {
        auto *f = qobject_cast<TF_FiltroGlobal2 *>(modal);
        ASSERT_TRUE(f);
        f->DBNavigator1->InsertButton()->click();
        f->DBComboBox1->choose(QStringLiteral("nome"));
        f->Q_Criterio->FieldByName(QStringLiteral("VALOR1")).setAsString(QStringLiteral("Carne"));
        f->B_OK->click();
    });
    lista.B_Filtro->click();
    EXPECT_EQ(rows(*lista.MainTable, QStringLiteral("nome")), QStringList {QStringLiteral("Carne")});
    // The dialog is gone by now; the criterion lives on in the list's own dataset, from which the
    // next dialog is filled.
    EXPECT_EQ(lista.Q_Criterio_Filtro2->RecordCount(), 1);
    EXPECT_EQ(lista.F_FiltroGlobal2(), nullptr);

    // The next use starts from the same criteria; cancelling keeps them.
    int seen = -1;
    QString valor;
    QuandoModal([&](QWidget *modal) {
        auto *f = qobject_cast<TF_FiltroGlobal2 *>(modal);
        seen = f->Q_Criterio->RecordCount();
        valor = f->Q_Criterio->FieldByName(QStringLiteral("VALOR1")).AsString().trimmed();
        // The dialog edits its own set of criteria, so cancelling leaves Carne in the list's set
        // and the one filtered row in place.
        f->Q_Criterio->Edit();
        f->Q_Criterio->FieldByName(QStringLiteral("VALOR1")).setAsString(QStringLiteral("Alcatra"));
        f->B_Cancela->click();
    });
    lista.B_Filtro->click();
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(valor, QStringLiteral("Carne"));
    EXPECT_EQ(lista.Q_Criterio_Filtro2->FieldByName(QStringLiteral("VALOR1")).AsString().trimmed(),
              QStringLiteral("Carne"));
    EXPECT_EQ(lista.MainTable->RecordCount(), 1);

    // Closing forgets them.
    lista.Close();
    // The same screen object is shown again, so the criteria are tied to one opening and not to
    // the life of the object.
    lista.show();
    EXPECT_EQ(lista.Q_Criterio_Filtro2->RecordCount(), 0);
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
}

namespace {

// Screens with an edit, a memo, another edit and a grid, to press Enter in.
template<class Base>
struct EnterScreen : Base
{
    QLineEdit *edit1;
    QPlainTextEdit *memo;
    QLineEdit *edit2;
    TDBGrid *grid;
    explicit EnterScreen(TQuery *data)
    {
        // Uses the layout the base screen already has, if it is a vertical one, and otherwise
        // installs one. The calls need this-> because the base class depends on the template
        // parameter.
        auto *v = qobject_cast<QVBoxLayout *>(this->ClientArea()->layout());
        if (!v)
            v = new QVBoxLayout(this->ClientArea());
        // Created in the order in which Enter should visit them, since the tab order follows the
        // order of creation.
        edit1 = new QLineEdit(this->ClientArea());
        memo = new QPlainTextEdit(this->ClientArea());
        edit2 = new QLineEdit(this->ClientArea());
        grid = new TDBGrid(this->ClientArea());
        grid->setDataSource(data);
        v->addWidget(edit1);
        v->addWidget(memo);
        v->addWidget(edit2);
        v->addWidget(grid);
    }
};

template<class Screen>
QWidget *pressEnterIn(Screen &s, QWidget *w)
{
    s.activateWindow();
    w->setFocus();
    // The key goes to the widget that really has the focus, which need not be w if w passes its
    // focus on. There is none unless the window is active, so callers wait for activation first.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    return QApplication::focusWidget();
}

} // namespace

TEST_F(ListScreen, EnterMovesOnExceptInMemosOfSimpleScreensAndInGrids)
{
    // Declared before the screens so that it outlives the grids that show it.
    TQuery data(QStringLiteral("Data_Base"));
    data.SQL() << QStringLiteral("select codigo, nome, cidade from kavro.fwt_produto order by codigo");
    data.Open();

    EnterScreen<TF_Single_Form5> simple(&data);
    simple.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&simple));
    EXPECT_EQ(pressEnterIn(simple, simple.edit1), simple.memo);
    EXPECT_EQ(pressEnterIn(simple, simple.memo), simple.memo);
    EXPECT_EQ(simple.memo->toPlainText(), QStringLiteral("\n"));
    // The grid has columns 0 to 2. Enter goes from 1 to 2 and then wraps round to 0, with the
    // focus staying in the grid.
    simple.grid->setSelectedIndex(1);
    EXPECT_EQ(pressEnterIn(simple, simple.grid), simple.grid);
    EXPECT_EQ(simple.grid->SelectedIndex(), 2);
    EXPECT_EQ(pressEnterIn(simple, simple.grid), simple.grid);
    EXPECT_EQ(simple.grid->SelectedIndex(), 0);
    simple.Close();

    EnterScreen<TF_ListaTeste> list(&data);
    // On the list screen Enter is handled through the key preview: with it on, even the memo
    // passes the focus on and gets no line break; with it off, Enter leaves the focus in the edit.
    list.setKeyPreview(true);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&list));
    EXPECT_EQ(pressEnterIn(list, list.memo), list.edit2);
    EXPECT_TRUE(list.memo->toPlainText().isEmpty());
    list.setKeyPreview(false);
    EXPECT_EQ(pressEnterIn(list, list.edit1), list.edit1);
    list.Close();
}

// A row entered at the current row, and the same row cancelled, come and go as one row: the grid keeps where the
// operator scrolled to, its current row follows the dataset's, and the model stays consistent for the views.
TEST_F(ListScreen, ARowEnteredOrCancelledKeepsTheGridWhereItWas)
{
    TQuery q;
    q.SQL() << QStringLiteral("select g codigo, 'linha ' || g nome from generate_series(1, 300) g order by g");
    q.Open();
    TGridTableView view;
    view.resize(420, 300);
    view.setDataSource(&q);
    view.CreateColumn()->setFieldName(QStringLiteral("codigo"));
    view.CreateColumn()->setFieldName(QStringLiteral("nome"));
    view.show();
    // Checks the model at each change it signals and ends the run at the first inconsistency, so
    // it has to be attached before the row is inserted.
    QAbstractItemModelTester tester(view.model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    // the operator scrolled to the middle, a row near the top of what shows is current
    view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum() / 2);
    const int linha = view.rowAt(view.viewport()->height() / 4);
    // rowAt gives -1 where there is no row, and row 0 would mean that the view had not scrolled.
    ASSERT_GT(linha, 0);
    view.setCurrentIndex(view.model()->index(linha, 1));
    ASSERT_EQ(q.RecNo() - 1, linha);
    // Taken after the current row was set, because setting it may itself scroll the view.
    const int rolagem = view.verticalScrollBar()->value();
    const struct
    {
        const char *nome;
        std::function<void()> faz;
        QString texto; // of the current row after it
    } passos[] = {
        {"a row entered at the current row", [&] { q.Insert(); }, QString()},
        {"the entered row cancelled", [&] { q.Cancel(); }, QStringLiteral("linha %1").arg(linha + 1)},
    };
    for (const auto &p : passos) {
        SCOPED_TRACE(p.nome);
        p.faz();
        // Lets pending layout and scroll updates happen first, so that a late jump of the view
        // would be noticed.
        QApplication::processEvents();
        EXPECT_EQ(view.verticalScrollBar()->value(), rolagem);
        EXPECT_EQ(view.currentIndex().row(), linha);
        EXPECT_EQ(view.currentIndex().column(), 1);
        EXPECT_EQ(view.model()->data(view.currentIndex()).toString(), p.texto);
    }
    EXPECT_EQ(view.model()->rowCount(), 300);
}
