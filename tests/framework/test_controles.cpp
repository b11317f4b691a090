/*
 * Checks the data-aware boxes, the two kinds of grid and the helpers that enable or lock them.
 * Most tests share a fixture that opens a two-row query, binds one control of each kind to it on a
 * visible screen and collects reported errors in a list. They then act from one side, by typing,
 * moving or reopening the dataset, and look at the other side. The grid tests also compare model
 * signals and painted images, because a grid that keeps rows and drawn cells between reads must
 * never show old ones.
 */
#include "C_Form5.h"
#include "FwTestKit.h"
#include "TestDatabase.h"
#include "U_CacheCelulas.h"
#include "U_DBControls.h"
#include "U_DBGrid.h"
#include "U_GridView.h"
#include "U_Guard.h"
#include "U_RotinasTela.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

// Single-line edits are made read-only but stay enabled, while buttons, memos, dates, lookups and
// grids are disabled outright. Combo boxes other than the lookup are left alone.
TEST(HabilitaControles, LocksEditsDisablesTheRestAndLeavesContainers)
{
    QWidget panel;
    auto *group = new QGroupBox(&panel);
    auto *inner = new QWidget(group);
    auto *edit = new QLineEdit(inner);
    auto *dbEdit = new TDBEdit(group);
    auto *button = new QPushButton(group);
    auto *speed = new TSpeedButton(group);
    auto *check = new QCheckBox(group);
    auto *radio = new QRadioButton(group);
    auto *memo = new QPlainTextEdit(&panel);
    auto *date = new QDateEdit(&panel);
    auto *dbDate = new TDBDateEdit(&panel);
    auto *lookup = new TDBLookupComboBox(&panel);
    auto *grid = new TDBGrid(&panel);
    auto *view = new TGridTableView(&panel);
    auto *combo = new QComboBox(&panel);
    auto *dbCombo = new TDBComboBox(&panel);
    auto *label = new QLabel(&panel);

    // Locking comes first, so the second pass also proves that unlocking undoes it.
    for (const bool flag : {false, true}) {
        HabilitaControles(&panel, flag);
        EXPECT_EQ(edit->isReadOnly(), !flag);
        EXPECT_EQ(dbEdit->isReadOnly(), !flag);
        EXPECT_TRUE(edit->isEnabled() && dbEdit->isEnabled());
        for (QWidget *w :
             std::initializer_list<QWidget *> {button, speed, check, radio, memo, date, dbDate, lookup, grid, view})
            EXPECT_EQ(w->isEnabled(), flag) << w->metaObject()->className();
        // Containers must stay enabled: Qt disables the children of a disabled widget, which would
        // also disable the edits that should only be read-only.
        for (QWidget *w : std::initializer_list<QWidget *> {&panel, group, inner, combo, dbCombo, label})
            EXPECT_TRUE(w->isEnabled()) << w->metaObject()->className();
    }
}

// A toolbar button's caption is navy while enabled and greys with the icon once disabled.
TEST(TSpeedButton, DisabledCaptionIsNotNavy)
{
    QWidget strip;
    auto *button = new TSpeedButton(&strip);
    button->setText(QStringLiteral("Cancela"));
    button->setIcon(button->style()->standardIcon(QStyle::SP_DialogCancelButton));
    auto navyPixels = [&] {
        const QImage image = button->grab().toImage();
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // Counts a pixel as navy when blue is above 90 and both red and green are below
                // 60. Black fails on blue, and a mid grey such as 128, 128, 128 fails on red and
                // green.
                n += c.blue() > 90 && c.red() < 60 && c.green() < 60;
            }
        return n;
    };
    for (const bool enabled : {true, false}) {
        button->setEnabled(enabled);
        if (enabled)
            EXPECT_GT(navyPixels(), 10);
        else
            EXPECT_EQ(navyPixels(), 0);
    }
}

namespace {

// Opens the data, binds the controls and shows the screen before each test. Row 1 has a value in
// every field; row 2 has null in data and obs, so a move from one to the other also tests
// clearing.
class DataControls : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Has to come before the connection is made, since everything below needs the test
        // database.
        REQUIRE_TEST_DATABASE();
        banco = std::make_unique<TBancoTeste>();
        // The casts in the first row give the columns their types; the plain literals and nulls of
        // the second row take them over.
        dados.SQL() << QStringLiteral("select * from (values (1, 'Carne'::text, 10.5::numeric, timestamp '2024-01-02 "
                                      "00:00', 'obs 1'::text, 'GO'::text),"
                                      " (2, 'Osso', 2, null, null, 'SP')) t(codigo, nome, preco, data, obs, uf)");
        dados.setDisplayFormat(QStringLiteral("preco"), QStringLiteral("#,##0.00"));
        // The rows come from a VALUES list with no table behind it, so posted changes have to stay
        // in the cache. Closing and opening the query brings the original rows back.
        dados.setCachedUpdates(true);
        dados.Open();
        ufs.SQL() << QStringLiteral(
            "select * from (values ('GO'::text, 'Goiás'::text), ('SP', 'São Paulo')) u(sigla, nome)");
        // The lookup list is opened before uf is bound to it, so keys can be turned into names
        // from the start.
        ufs.Open();
        auto *v = new QVBoxLayout(tela.ClientArea());
        for (QWidget *w : std::initializer_list<QWidget *> {nome, preco, obs, uf, data, rotulo, grade})
            v->addWidget(w);
        nome->setDataSource(&dados);
        nome->setDataField(QStringLiteral("nome"));
        preco->setDataSource(&dados);
        preco->setDataField(QStringLiteral("preco"));
        obs->setDataSource(&dados);
        obs->setDataField(QStringLiteral("obs"));
        uf->setDataSource(&dados);
        uf->setDataField(QStringLiteral("uf"));
        uf->setListSource(&ufs, QStringLiteral("sigla"), QStringLiteral("nome"));
        data->setDataSource(&dados);
        data->setDataField(QStringLiteral("data"));
        rotulo->setDataSource(&dados);
        rotulo->setDataField(QStringLiteral("preco"));
        grade->setDataSource(&dados);
        // Errors are collected here, so a test can count them and read their text.
        SetErrorHandler([this](QObject *, const std::exception &e) { erros << ErrorMessage(e); });
        tela.show();
        // Typing and focus changes only work in the active window, so a test does not start
        // without it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&tela));
    }
    // The handler captures this fixture, so it must be removed before the fixture is destroyed.
    void TearDown() override { SetErrorHandler({}); }

    // Members are destroyed in reverse order: the screen with its controls goes first, then the
    // queries, and the connection they use goes last. Keep this declaration first.
    std::unique_ptr<TBancoTeste> banco;
    TQuery dados {QStringLiteral("Data_Base")};
    TQuery ufs {QStringLiteral("Data_Base")};
    TF_Single_Form5 tela;
    // Qt's default tab order follows creation order, and one test expects Enter in nome to land on
    // preco, so these two stay in this order.
    TDBEdit *nome = new TDBEdit(tela.ClientArea(), QStringLiteral("nome"));
    TDBEdit *preco = new TDBEdit(tela.ClientArea(), QStringLiteral("preco"));
    TDBMemo *obs = new TDBMemo(tela.ClientArea(), QStringLiteral("obs"));
    TDBLookupComboBox *uf = new TDBLookupComboBox(tela.ClientArea(), QStringLiteral("uf"));
    TDBDateEdit *data = new TDBDateEdit(tela.ClientArea(), QStringLiteral("data"));
    TDBText *rotulo = new TDBText(tela.ClientArea(), QStringLiteral("rotulo"));
    TDBGrid *grade = new TDBGrid(tela.ClientArea(), QStringLiteral("grade"));
    QStringList erros;
};

} // namespace

TEST_F(DataControls, ShowTheCurrentRecord)
{
    EXPECT_EQ(nome->text(), QStringLiteral("Carne"));
    // The display format gives 10.5 two decimals; the separator is taken from the running locale,
    // so the test passes under either convention.
    EXPECT_EQ(rotulo->text(), QStringLiteral("10,50").replace(QLatin1Char(','), QLocale().decimalPoint()));
    EXPECT_EQ(obs->toPlainText(), QStringLiteral("obs 1"));
    EXPECT_EQ(uf->currentText(), QStringLiteral("Goiás"));
    EXPECT_EQ(data->date(), QDate(2024, 1, 2));
    dados.Next();
    EXPECT_EQ(nome->text(), QStringLiteral("Osso"));
    EXPECT_EQ(uf->currentText(), QStringLiteral("São Paulo"));
    // The null fields of row 2 must empty their controls, not leave the values of row 1 on show.
    EXPECT_TRUE(data->isNull());
    EXPECT_TRUE(obs->toPlainText().isEmpty());
    EXPECT_EQ(grade->currentIndex().row(), 1);
    // The other direction: choosing a grid cell moves the dataset and with it the other boxes.
    // Grid rows count from 0 and RecNo from 1, so row 0 is record 1.
    grade->setCurrentIndex(grade->model()->index(0, 1));
    EXPECT_EQ(dados.RecNo(), 1);
    EXPECT_EQ(nome->text(), QStringLiteral("Carne"));
}

// A closed screen's controls follow the dataset again when the screen shows: moves, field writes, a new record
// and a reopened dataset made while it was hidden all show, and a value typed before it closed does not survive a
// move.
TEST_F(DataControls, AHiddenScreensControlsShowTheCurrentRecordWhenItShowsAgain)
{
    // One change made while the screen is hidden, and what each control must show afterwards. A
    // null or missing value is expected as an empty string.
    struct Caso
    {
        const char *nome;
        std::function<void()> mudanca;
        QString nome_, preco, obs;
        bool dataNula;
    };
    const QString dezMeio = QStringLiteral("10,50").replace(QLatin1Char(','), QLocale().decimalPoint());
    const Caso casos[] = {
        {"a move",
         [&] { dados.Next(); },
         QStringLiteral("Osso"),
         QStringLiteral("2,00").replace(QLatin1Char(','), QLocale().decimalPoint()),
         QString(),
         true},
        {"a field written",
         [&] {
             dados.Edit();
             dados.FieldByName(QStringLiteral("nome")).setAsString(QStringLiteral("Picanha"));
             dados.FieldByName(QStringLiteral("obs")).setAsString(QStringLiteral("nova"));
             dados.Post();
         },
         QStringLiteral("Picanha"),
         dezMeio,
         QStringLiteral("nova"),
         false},
        {"a new record", [&] { dados.Append(); }, QString(), QString(), QString(), true},
        {"the dataset read again",
         [&] {
             dados.Close();
             dados.Open();
         },
         QStringLiteral("Carne"),
         dezMeio,
         QStringLiteral("obs 1"),
         false},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Reading the data again puts every case back on record 1 with its original values,
        // dropping what the case before it posted to the cache.
        dados.Close();
        dados.Open();
        // Sets the text without leaving the box. Each case expects something other than this text,
        // so a box that is not refreshed on showing fails.
        nome->setText(QStringLiteral("digitado"));
        tela.hide();
        caso.mudanca();
        tela.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&tela));
        EXPECT_EQ(nome->text(), caso.nome_);
        EXPECT_EQ(preco->text(), caso.preco);
        EXPECT_EQ(rotulo->text(), caso.preco);
        EXPECT_EQ(obs->toPlainText(), caso.obs);
        EXPECT_EQ(data->isNull(), caso.dataNula);
        // The case that appends leaves its new record pending; it is cancelled so that the next
        // case starts from browsing.
        if (dados.State() == dsInsert)
            dados.Cancel();
    }
}

// Header sections are measured once per caption, and again for a new caption, a larger font or more digits.
TEST_F(DataControls, GridHeadersAreMeasuredAgainForANewCaptionFontOrRowNumber)
{
    TGridBandedTableView view;
    TGridColumn *c = view.CreateColumn();
    c->setCaption(QStringLiteral("Nº"));
    view.setDataSource(&dados);
    QHeaderView *colunas = view.horizontalHeader();
    QHeaderView *linhas = view.verticalHeader();
    // The hint is read before each change as well as after, so a size kept from the earlier
    // caption would be caught.
    const int curta = colunas->sectionSizeHint(0);
    c->setCaption(QStringLiteral("Número da pesagem no balanção"));
    const int longa = colunas->sectionSizeHint(0);
    EXPECT_GT(longa, curta);
    c->setCaption(QStringLiteral("Nº"));
    // Returning to the short caption must give the first width again; a width that could only grow
    // would fail here.
    EXPECT_EQ(colunas->sectionSizeHint(0), curta);
    c->setCaption(QStringLiteral("Número da pesagem no balanção"));
    QFont f = view.font();
    f.setPointSize(f.pointSize() * 2);
    // The font is set on the header itself, not on the view, and the caption stays the same, so
    // only the font can explain the larger size.
    colunas->setFont(f);
    EXPECT_GT(colunas->sectionSizeHint(0), longa);

    // With two rows the widest row number has one digit; the 20000 rows below need five.
    const int umDigito = linhas->sizeHint().width();
    TQuery muitas {QStringLiteral("Data_Base")};
    muitas.SQL() << QStringLiteral("select g codigo from generate_series(1, 20000) g");
    muitas.Open();
    view.setDataSource(&muitas);
    EXPECT_GT(linhas->sizeHint().width(), umDigito) << "five-digit row numbers";
}

// Follows one record through a single edit: each box writes its field in turn, and the post at the
// end covers them all.
TEST_F(DataControls, TypedValuesReachTheFieldOnLeavingOrEnter)
{
    nome->setFocus();
    nome->selectAll();
    QTest::keyClicks(nome, QStringLiteral("Picanha"));
    // The first key already puts the dataset in edit state, but the field keeps its old value
    // until the box is left.
    EXPECT_EQ(dados.State(), dsEdit);
    EXPECT_EQ(dados.FieldByName(QStringLiteral("nome")).AsString(), QStringLiteral("Carne"));
    QTest::keyClick(nome, Qt::Key_Return); // writes and moves on
    EXPECT_EQ(dados.FieldByName(QStringLiteral("nome")).AsString(), QStringLiteral("Picanha"));
    EXPECT_EQ(QApplication::focusWidget(), preco);

    obs->setFocus();
    // The cursor goes to the end so that the typed text is added to the existing text.
    obs->moveCursor(QTextCursor::End);
    QTest::keyClicks(obs, QStringLiteral(" mais"));
    nome->setFocus();
    EXPECT_EQ(dados.FieldByName(QStringLiteral("obs")).AsString(), QStringLiteral("obs 1 mais"));

    // Choosing a key writes the field at once, with no need to leave the box.
    uf->chooseKey(QStringLiteral("SP"));
    EXPECT_EQ(dados.FieldByName(QStringLiteral("uf")).AsString(), QStringLiteral("SP"));

    data->setFocus();
    data->setUserValue(QDateTime(QDate(2025, 6, 7), QTime(0, 0)));
    nome->setFocus();
    EXPECT_EQ(dados.FieldByName(QStringLiteral("data")).AsDateTime().date(), QDate(2025, 6, 7));
    data->setFocus();
    // Ctrl+Delete empties the date and Enter writes it, so the field becomes null rather than
    // keeping the date set above.
    QTest::keyClick(data, Qt::Key_Delete, Qt::ControlModifier);
    QTest::keyClick(data, Qt::Key_Return);
    EXPECT_TRUE(dados.FieldByName(QStringLiteral("data")).IsNull());

    dados.Post();
    EXPECT_EQ(dados.UpdateStatus(), usModified);
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('|')).toStdString();
}

TEST_F(DataControls, ABadValueIsReportedAndReadOnlyFieldsRefuseTyping)
{
    preco->setFocus();
    preco->selectAll();
    QTest::keyClicks(preco, QStringLiteral("abc"));
    // Leaving the box is what tries to write abc. The conversion fails, one error is reported with
    // the text in it, and the field keeps 10.5.
    nome->setFocus();
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros.first().contains(QStringLiteral("abc")));
    EXPECT_EQ(dados.FieldByName(QStringLiteral("preco")).AsFloat(), 10.5);
    // Ends the edit that typing began, so that the grid part starts from browsing.
    dados.Cancel();

    // The same in a grid cell.
    const QModelIndex cell = grade->model()->index(1, 2);
    // Row 1, column 2 is preco of the second record. A refused value makes setData return false
    // and reports one more error.
    EXPECT_FALSE(grade->model()->setData(cell, QStringLiteral("xyz")));
    EXPECT_EQ(erros.size(), 2);
    EXPECT_TRUE(grade->model()->setData(cell, QStringLiteral("3")));
    // The field reads 3 because writing to a cell of row 1 also made that record the current one.
    EXPECT_EQ(dados.FieldByName(QStringLiteral("preco")).AsFloat(), 3.0);
    dados.Cancel();
    dados.First();

    dados.FieldByName(QStringLiteral("nome")).setReadOnly(true);
    nome->setFocus();
    QTest::keyClicks(nome, QStringLiteral("x"));
    EXPECT_EQ(nome->text(), QStringLiteral("Carne"));
    // A read-only field must not even start an edit: the text stays and the dataset is still
    // browsing.
    EXPECT_EQ(dados.State(), dsBrowse);
}

TEST_F(DataControls, GridViewModelColumnsAndCheckBoxes)
{
    TGridTableView view;
    view.setDataSource(&dados);
    // The tester checks the model's own consistency whenever it signals a change and aborts the
    // program on a violation.
    QAbstractItemModelTester tester(view.viewModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    TGridColumn *codigo = view.CreateColumn(QStringLiteral("colCodigo"));
    codigo->setFieldName(QStringLiteral("codigo"));
    TGridColumn *marca = view.CreateColumn(QStringLiteral("colMarca"));
    marca->setFieldName(QStringLiteral("codigo"));
    // This column shows the same field as codigo but as a check box: 1 is checked and 2 unchecked,
    // so the first row starts checked and the second does not.
    marca->setCheckBox(QStringLiteral("1"), QStringLiteral("2"));
    TGridColumn *oculta = view.CreateColumn(QStringLiteral("colOculta"));
    oculta->setFieldName(QStringLiteral("nome"));
    oculta->setVisible(false);
    TGridColumn *preco = view.CreateColumn(QStringLiteral("colPreco"));
    preco->setFieldName(QStringLiteral("preco"));
    preco->setEditing(false);
    preco->setStyle(TGridStyle {QColor(Qt::yellow), QColor(Qt::blue), true});

    // The hidden column is missing from this list but keeps its place in the model, which is why
    // preco is model column 3 in the checks below.
    EXPECT_EQ(view.VisibleColumns(), (QList<TGridColumn *> {codigo, marca, preco}));
    QAbstractItemModel *m = view.viewModel();
    EXPECT_EQ(m->rowCount(), 2);
    EXPECT_EQ(m->index(0, 1).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    EXPECT_EQ(m->index(1, 1).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    EXPECT_FALSE(m->flags(m->index(0, 3)) & Qt::ItemIsEditable);
    EXPECT_EQ(m->index(0, 3).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::yellow));

    // A click on the check box writes the checked value into the row.
    EXPECT_TRUE(m->setData(m->index(1, 1), Qt::Checked, Qt::CheckStateRole));
    // Checking the second row writes 1 over its codigo of 2 and makes it the current record.
    EXPECT_EQ(TField::variantToString(dados.cellValue(1, 0)), QStringLiteral("1"));
    EXPECT_EQ(dados.RecNo(), 2);

    int drawn = 0;
    view.OnCustomDrawCell = [&](QPainter *, const QStyleOptionViewItem &, const QModelIndex &, TGridColumn *c) {
        ++drawn;
        return c == preco;
    };
    view.resize(400, 200);
    // Grabbing paints the view without showing it, which is enough to call the drawing hook.
    view.grab();
    EXPECT_GT(drawn, 0);
}

TEST_F(DataControls, GridColumnsFollowTheirFieldsWhenTheDataSetOpensWithOthers)
{
    TGridTableView view;
    view.setDataSource(&dados);
    TGridColumn *coluna = view.CreateColumn(QStringLiteral("colNome"));
    coluna->setFieldName(QStringLiteral("nome"));
    QAbstractItemModel *m = view.viewModel();
    EXPECT_EQ(m->index(0, 0).data().toString(), "Carne");

    // the same field at another place, then the column bound to another field, then a closed dataset
    dados.Close();
    dados.SQL().clear();
    // The column is bound by field name, so it finds nome in the new statement and shows Boi
    // without being set again.
    dados.SQL() << QStringLiteral("select 'x'::text outro, 'Boi'::text nome");
    dados.Open();
    EXPECT_EQ(m->index(0, 0).data().toString(), "Boi");
    coluna->setFieldName(QStringLiteral("outro"));
    EXPECT_EQ(m->index(0, 0).data().toString(), "x");
    // closed and left closed: the rows go when the event loop turns
    dados.Close();
    // A closed dataset gives no cell values at once, even though the row count only drops on the
    // next turn of the event loop.
    EXPECT_FALSE(m->index(0, 0).data().isValid());
    QCoreApplication::processEvents();
    EXPECT_EQ(m->rowCount(), 0);
}

// A list read again (closed and opened in one go) keeps its rows: the view hears only of the rows whose values
// differ, of the rows that came or went, and of rows changed here since; the model then reads as a new one would.
TEST_F(DataControls, AGridReadAgainTellsOnlyOfTheRowsThatChanged)
{
    TQuery q {QStringLiteral("Data_Base")};
    // ATE sets the number of rows and MUDA the one whose name differs: 5 and 3 give five rows with
    // novo in the third; a MUDA of 0 changes none.
    q.SQL() << QStringLiteral("select g codigo, case when g = :MUDA then 'novo' else 'nome ' || g end nome")
            << QStringLiteral("  from generate_series(1, :ATE) g order by g");
    q.setCachedUpdates(true);
    // Closes and opens without a turn of the event loop in between, so the view never gets to drop
    // its rows.
    const auto abre = [&](int ate, int muda) {
        q.Close();
        q.ParamByName(QStringLiteral("ATE")).setAsInteger(ate);
        q.ParamByName(QStringLiteral("MUDA")).setAsInteger(muda);
        q.Open();
    };
    abre(5, 0);
    TGridTableView view;
    view.setDataSource(&q);
    for (const char *campo : {"codigo", "nome"})
        view.CreateColumn()->setFieldName(QString::fromLatin1(campo));
    view.resize(300, 200);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QAbstractItemModel *m = view.viewModel();
    QAbstractItemModelTester tester(m, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Each model signal is noted with its first and last row, counted from 0, so a case can
    // compare the exact set and order of notices.
    QStringList avisos;
    QObject::connect(m, &QAbstractItemModel::modelReset, [&] { avisos << QStringLiteral("reset"); });
    QObject::connect(m, &QAbstractItemModel::dataChanged, [&](const QModelIndex &a, const QModelIndex &b) {
        avisos << QStringLiteral("changed %1-%2").arg(a.row()).arg(b.row());
    });
    QObject::connect(m, &QAbstractItemModel::rowsInserted, [&](const QModelIndex &, int a, int b) {
        avisos << QStringLiteral("in %1-%2").arg(a).arg(b);
    });
    QObject::connect(m, &QAbstractItemModel::rowsRemoved, [&](const QModelIndex &, int a, int b) {
        avisos << QStringLiteral("out %1-%2").arg(a).arg(b);
    });
    struct Caso
    {
        const char *nome;
        int ate, muda;
        std::function<void()> antes;
        QStringList avisos;
    };
    // The cases build on each other, each compared with the rows the one before left. Starting
    // from five rows, changing record 3 gives row 2, growing to seven inserts rows 5 to 6, and
    // shrinking to two removes rows 2 to 6. The order of the entries therefore matters.
    const Caso casos[] = {
        {"the same rows", 5, 0, {}, {}},
        {"one row's value", 5, 3, {}, {"changed 2-2"}},
        {"rows added", 7, 3, {}, {"in 5-6"}},
        {"rows gone, the current one among them", 2, 0, [&] { q.Last(); }, {"out 2-6"}},
        {"a row edited here, read back as it was",
         2,
         0,
         [&] {
             q.First();
             q.Edit();
             q.FieldByName(QStringLiteral("nome")).setAsString(QStringLiteral("editado"));
             q.Post();
         },
         {"changed 0-0"}},
        {"a column given its own settings again",
         2,
         0,
         [&] {
             view.Column(1)->setVisible(true);
             view.Column(1)->setFieldName(QStringLiteral("nome"));
         },
         {}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        if (caso.antes)
            caso.antes();
        // Cleared after the preparation, so only notices caused by the reload are compared.
        avisos.clear();
        abre(caso.ate, caso.muda);
        EXPECT_EQ(avisos, caso.avisos);
        ASSERT_EQ(m->rowCount(), caso.ate);
        for (int r = 0; r < caso.ate; ++r)
            EXPECT_EQ(m->index(r, 1).data().toString(), q.cellDisplayText(r, 1)) << r;
        // Opening goes back to the first record, also where the preparation had moved to the last,
        // and the view's current row must follow.
        EXPECT_EQ(q.RecNo(), 1);
        EXPECT_EQ(view.currentIndex().row(), 0);
        // Closing schedules the removal of the rows for the next turn of the loop. Turning it here
        // shows that the reopening called that off.
        QCoreApplication::processEvents();
        EXPECT_EQ(m->rowCount(), caso.ate);
    }

    // a best fit does not outlast a reload: the columns' own widths apply again, as after a reset
    view.Column(0)->setWidth(70);
    view.ApplyBestFit();
    // Without this the check after the reload would prove nothing, since the width would never
    // have left 70.
    ASSERT_NE(view.columnWidth(0), 70);
    abre(2, 0);
    EXPECT_EQ(view.columnWidth(0), 70);

    // another statement's fields: the model is made again
    avisos.clear();
    q.Close();
    q.SQL().clear();
    q.SQL() << QStringLiteral("select 'x'::text nome, 1 codigo");
    q.Open();
    EXPECT_EQ(avisos, QStringList {QStringLiteral("reset")});
    // The fields now come in the opposite order, yet column 1 is still bound to nome and shows its
    // value.
    EXPECT_EQ(m->index(0, 1).data().toString(), QStringLiteral("x"));

    // a grid not shown keeps no fingerprints: every row is told of as changed (nothing is drawn)
    view.hide();
    avisos.clear();
    q.Close();
    q.Open();
    EXPECT_EQ(avisos, QStringList {QStringLiteral("changed 0-0")});
    view.show();
    avisos.clear();
    q.Close();
    q.Open();
    // Once the view is shown again, a reload with the same row is silent as before.
    EXPECT_EQ(avisos, QStringList());
}

// A grid's cells painted once, then changed, look as those of a grid made after the change (nothing kept from
// before is shown), and as the style paints them with nothing kept.
TEST_F(DataControls, AGridPaintedAgainAfterAChangeShowsTheNewText)
{
    QString sufixo; // what the display hook adds, as a language would
    // Makes a new grid of either kind over the fixture's data. The name column is index 1 in both,
    // so a case can address it the same way. Only the grid view gets the display hook.
    const auto grade = [&](bool dbGrid) -> std::unique_ptr<QTableView> {
        if (dbGrid) {
            auto g = std::make_unique<TDBGrid>();
            g->setDataSource(&dados);
            return g;
        }
        auto g = std::make_unique<TGridTableView>();
        g->setDataSource(&dados);
        for (const char *campo : {"codigo", "nome", "preco"}) {
            TGridColumn *c = g->CreateColumn();
            c->setFieldName(QString::fromLatin1(campo));
            if (qstrcmp(campo, "nome") == 0)
                c->OnGetText = [&](int, const QString &texto) { return texto + sufixo; };
        }
        return g;
    };
    // Gives every grid the same size, row height and column widths, since the images are compared
    // pixel by pixel.
    const auto medidas = [](QTableView &g) {
        g.resize(420, 160);
        g.verticalHeader()->setDefaultSectionSize(60); // room for the larger font's line
        for (int c = 0; c < g.model()->columnCount(); ++c)
            g.setColumnWidth(c, 90);
    };
    struct Caso
    {
        const char *nome;
        std::function<void()> dados; // on the data, before painting again
        std::function<void(QTableView &)> grade; // on the grid, both the painted one and the new one
        bool soGridView; // the display hook is the grid view's
    };
    const Caso casos[] = {
        {"changed row",
         [&] {
             dados.First();
             dados.Edit();
             dados.FieldByName(QStringLiteral("nome")).setAsString(QStringLiteral("Picanha"));
             dados.Post();
         },
         {},
         false},
        // the name column, in both grids
        {"narrower column", {}, [](QTableView &g) { g.setColumnWidth(1, 34); }, false},
        {"larger font",
         {},
         [](QTableView &g) {
             QFont f = g.font();
             f.setPointSize(f.pointSize() * 2);
             g.setFont(f);
         },
         false},
        {"display hook after a language change",
         [&] { sufixo = QStringLiteral(" (en)"); },
         [](QTableView &g) {
             QEvent e(QEvent::LanguageChange);
             // Sent directly, so the grid has handled it before the next painting.
             QApplication::sendEvent(&g, &e);
         },
         true},
    };
    for (const bool dbGrid : {true, false}) {
        for (const Caso &caso : casos) {
            if (caso.soGridView && dbGrid)
                continue;
            SCOPED_TRACE(std::string(dbGrid ? "TDBGrid, " : "TGridTableView, ") + caso.nome);
            // Starts each case from the original rows, dropping the name an earlier case posted to
            // the cache.
            dados.Close();
            dados.Open();
            sufixo.clear();
            auto pintada = grade(dbGrid);
            medidas(*pintada);
            // This first painting matters beyond its image: it gives the grid something to keep,
            // which the change must then make it discard.
            const QImage antes = pintada->viewport()->grab().toImage();
            if (caso.dados)
                caso.dados();
            if (caso.grade)
                caso.grade(*pintada);
            // A grid built after the data changed has painted nothing before, so it serves as the
            // reference. Only the grid part of the change is repeated; the data is shared.
            const auto nova = [&] {
                auto g = grade(dbGrid);
                medidas(*g);
                if (caso.grade)
                    caso.grade(*g);
                return g->viewport()->grab().toImage();
            };
            const QImage depois = nova();
            // Guards the comparison: if the change were invisible, a grid still showing old cells
            // would pass too.
            EXPECT_NE(antes, depois) << "the change shows no difference";
            EXPECT_EQ(pintada->viewport()->grab().toImage(), depois);
            // The switch is shared by all grids, so it is turned back on right after the
            // comparison; otherwise the later cases would run without the cache and test nothing.
            TCacheCelulas::setLigado(false);
            EXPECT_EQ(nova(), depois) << "painted unlike the style";
            TCacheCelulas::setLigado(true);
        }
    }
}

TEST(BandedHeader, BandsSpanTheirShownColumns)
{
    TGridBandedTableView view;
    TGridBand *a = view.CreateBand();
    a->setCaption(QStringLiteral("A"));
    TGridBand *b = view.CreateBand();
    b->setCaption(QStringLiteral("B"));
    TGridBand *c = view.CreateBand();
    c->setCaption(QStringLiteral("C"));
    c->setVisible(false);
    // Band of each column, by creation order. Column 2 is hidden by itself and column 3 through
    // its band C, so A keeps columns 1 and 4 and B keeps only column 0.
    const int bands[] = {1, 0, 1, 2, 0};
    QList<TGridColumn *> columns;
    for (int band : bands) {
        columns << view.CreateColumn();
        columns.last()->setBandIndex(band);
    }
    columns.at(2)->setVisible(false);
    const auto spans = static_cast<TBandedHeader *>(view.horizontalHeader())->spans();
    ASSERT_EQ(spans.size(), 2);
    EXPECT_EQ(spans.at(0).caption, QStringLiteral("A"));
    // Spans count shown positions, not column indexes: A covers positions 0 to 1 and B position 2,
    // although B's column was created first.
    EXPECT_EQ(spans.at(0).first, 0);
    EXPECT_EQ(spans.at(0).last, 1);
    EXPECT_EQ(spans.at(1).caption, QStringLiteral("B"));
    EXPECT_EQ(spans.at(1).first, 2);
    EXPECT_EQ(spans.at(1).last, 2);
    EXPECT_EQ(view.VisibleColumns(), (QList<TGridColumn *> {columns.at(1), columns.at(4), columns.at(0)}));
}

TEST_F(DataControls, AnUnboundLookupKeepsItsChoiceAndMovesItsList)
{
    // Declared on the stack with the screen as parent: it is destroyed when the test ends, before
    // the screen, and so leaves its parent in time.
    TDBLookupComboBox livre(tela.ClientArea());
    livre.setListSource(&ufs, QStringLiteral("sigla"), QStringLiteral("nome"));
    livre.chooseKey(QStringLiteral("SP"));
    EXPECT_EQ(livre.KeyValue().toString(), QStringLiteral("SP"));
    // Choosing a key also moves the list's dataset to the chosen row.
    EXPECT_EQ(ufs.FieldByName(QStringLiteral("sigla")).AsString(), QStringLiteral("SP"));
    ufs.Refresh();
    // The choice must survive a refresh of the list, although there is no field to read it back
    // from.
    EXPECT_EQ(livre.currentText(), QStringLiteral("São Paulo"));
    // With no data source set, choosing must not start an edit in the fixture's data.
    EXPECT_EQ(dados.State(), dsBrowse);
}
