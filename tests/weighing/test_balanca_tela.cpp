#include "BancoModulo.h"
#include "DbError.h"
#include "FwTestKit.h"
#include "TestDatabase.h"
#include "U_Balanca.h"
#include "U_Datamodule_Library.h"
#include "U_Guard.h"
#include "U_Mensagem.h"
#include "U_Modulo.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The list over the demo plant, as the operator, company 1.
class TelaBalanca : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The order matters: the company is set on the connection before the screen is built, and
        // the events posted by showing it are handled before the test body looks at anything.
        REQUIRE_TEST_DATABASE();
        db = AbreBancoModulo();
        db->exec(QStringLiteral("call pkg_kavro.set_empresa(1)"));
        tela = std::make_unique<TF_Balanca>();
        tela->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // The screen goes first, while the connection it was opened over still exists.
        tela.reset();
        db.reset();
    }

    // Does both steps of a search: the key is chosen in the category box, then the search button
    // is clicked. The screen opens without a category, so tests that need rows call this first.
    void categoria(int id)
    {
        tela->DBLookupComboBox2->chooseKey(id);
        tela->B_Localiza->click();
    }
    // Returns the weighing numbers as displayed text, in list order, so tests can compare order as
    // well as content. Cells are read by row index, and the helper itself never asks the query to
    // move its current record.
    QStringList numeros()
    {
        QStringList out;
        TQuery *q = tela->MainTable;
        for (int r = 0; r < q->RecordCount(); ++r)
            out << q->cellDisplayText(r, q->FieldByName(QStringLiteral("Número Pesagem")).Index());
        return out;
    }
    // Gives a row counted from zero, or -1 when the weighing is not on the current tab. The
    // query's record numbers start at one, so callers add 1 before passing the result to setRecNo.
    int linhaDe(int numero)
    {
        const QStringList n = numeros();
        return int(n.indexOf(QString::number(numero)));
    }

    std::unique_ptr<TDatabase> db;
    std::unique_ptr<TF_Balanca> tela;
    // Built with the fixture, before SetUp runs, and kept for the whole test. Texts accumulate, so
    // a check that nothing was said needs clear() first if an earlier step has already raised a
    // message.
    TScriptedMessages msgs;
};

} // namespace

TEST_F(TelaBalanca, OpensOnPendingWithTheLastSevenDaysAndNoCategory)
{
    EXPECT_EQ(tela->PageControl1->currentIndex(), 0);
    EXPECT_EQ(tela->PageControl1->tabText(2), "Canceladas");
    EXPECT_EQ(tela->DBLookupComboBox1->KeyValue().toInt(), 1);
    EXPECT_TRUE(tela->DBLookupComboBox2->currentText().isEmpty());
    // The distance between the two dates is seven days, so a range starting on the 10th ends on
    // the 17th.
    EXPECT_EQ(tela->AdrockDateTimeEdit1->date().daysTo(tela->AdrockDateTimeEdit2->date()), 7);
    EXPECT_TRUE(tela->MainTable->IsEmpty()) << "no category: no rows";
    EXPECT_TRUE(tela->B_Novo->isEnabled());
    EXPECT_FALSE(tela->B_Altera->isEnabled());
    EXPECT_FALSE(tela->B_Exclui->isEnabled());
    EXPECT_FALSE(tela->btnCancela->isEnabled());
    EXPECT_FALSE(tela->b_excel->isEnabled());
    EXPECT_TRUE(tela->CheckBox3->isVisibleTo(tela.get())) << "billing method METODO_C";
    EXPECT_EQ(tela->parametroPeriferico.Parametrizado, false) << "this workstation has no settings";

    // The button is enabled even without a category; the refusal comes as a message when it is
    // clicked.
    tela->B_Novo->click();
    EXPECT_EQ(msgs.lastText(), "É necessário selecionar a Categoria !");
}

TEST_F(TelaBalanca, TabsButtonsAndDivergentRows)
{
    categoria(1);
    EXPECT_TRUE(tela->btnLiberarDivergencia->isVisibleTo(tela.get()));
    EXPECT_FALSE(tela->MainTable->IsEmpty());
    for (int r = 0; r < tela->MainTable->RecordCount(); ++r)
        EXPECT_EQ(tela->MainTable->cellDisplayText(r, tela->MainTable->FieldByName("SITUACAO").Index()), "PENDENTE");
    EXPECT_TRUE(tela->B_Exclui->isEnabled());
    EXPECT_TRUE(tela->b_excel->isEnabled());
    EXPECT_TRUE(tela->cxGridPendentes->ColumnByName("cxGridPendentesStatusVeiculo")->Visible());
    EXPECT_FALSE(tela->cxGridPendentes->ColumnByName("cxGridPendentesSaidaPendente")->Visible());

    // Nothing is searched again by hand here: changing the tab is enough to bring its rows and set
    // the buttons, so cancelling becomes possible and deleting does not.
    tela->PageControl1->setCurrentIndex(1);
    EXPECT_TRUE(tela->btnCancela->isEnabled());
    EXPECT_FALSE(tela->B_Exclui->isEnabled());
    EXPECT_TRUE(tela->cxGridFechadas->ColumnByName("cxGridFechadasPesoCarregado")->Visible());
    // Weighings 5 and 6 are both on the closed tab and form the contrast: 5 is painted red and can
    // be released, 6 keeps the normal colour and cannot.
    const int divergente = linhaDe(5);
    const int liberada = linhaDe(6);
    ASSERT_GE(divergente, 0);
    ASSERT_GE(liberada, 0);

    // Calls the grid's style handler directly instead of reading pixels. The text starts out
    // black, so a row the handler leaves alone comes back black and only a deliberate change gives
    // another colour.
    auto corTexto = [&](int row) {
        QStyleOptionViewItem opt;
        opt.palette.setColor(QPalette::Text, Qt::black);
        tela->cxGridFechadas->OnGetCellStyle(opt, tela->cxGridFechadas->model()->index(row, 0), nullptr);
        return opt.palette.color(QPalette::Text);
    };
    EXPECT_EQ(corTexto(divergente), QColor(Qt::red));
    EXPECT_EQ(corTexto(liberada), QColor(Qt::black));

    // Moving the record is what updates the release button; for a weighing at row 0 the record
    // number is 1.
    tela->MainTable->setRecNo(divergente + 1);
    EXPECT_TRUE(tela->btnLiberarDivergencia->isEnabled());
    // a picture of the closed tab for the documentation, when asked for
    if (const QString dir = qEnvironmentVariable("BALANCAO_SCREENSHOT_DIR"); !dir.isEmpty())
        tela->grab().save(dir + QStringLiteral("/lista-fechadas.png"));
    tela->MainTable->setRecNo(liberada + 1);
    EXPECT_FALSE(tela->btnLiberarDivergencia->isEnabled());
    EXPECT_TRUE(tela->SpeedButton11->isEnabled()) << "net weight above zero";

    // On the cancelled tab neither cancelling nor deleting is offered, and weighing 8 proves that
    // the tab really lists its own rows.
    tela->PageControl1->setCurrentIndex(2);
    EXPECT_FALSE(tela->btnCancela->isEnabled());
    EXPECT_FALSE(tela->B_Exclui->isEnabled());
    EXPECT_GE(linhaDe(8), 0);
}

TEST_F(TelaBalanca, TheFooterNamesTheVersionAndTheWholeSha256OfTheRunningCodeInEachLanguage)
{
    // linked into this program, the module's code is loaded from the program's own file
    QFile programa(QCoreApplication::applicationFilePath());
    ASSERT_TRUE(programa.open(QIODevice::ReadOnly));
    // The expected hash is computed from the file at run time, so the test holds for every build
    // without a stored value to update.
    QCryptographicHash h(QCryptographicHash::Sha256);
    ASSERT_TRUE(h.addData(&programa));
    const QString sha = QString::fromLatin1(h.result().toHex());

    // An empty code means no translator is installed, which leaves the source texts in Portuguese.
    // Any other code selects a resource, so "es" loads balancao_es.qm.
    const struct
    {
        const char *code;
        const char *versao;
    } idiomas[] = {{"", "Versão"}, {"es", "Versión"}, {"en", "Version"}};
    tela->resize(1366, 768);
    categoria(1);
    for (const auto &c : idiomas) {
        SCOPED_TRACE(c.code);
        QTranslator traducao;
        if (*c.code) {
            ASSERT_TRUE(traducao.load(QStringLiteral(":/i18n/balancao_%1.qm").arg(QLatin1String(c.code))));
            QCoreApplication::installTranslator(&traducao);
        }
        // the language change, then the layout request it posts
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_EQ(tela->L_Versao->text(), QStringLiteral("%1 1.0 · sha256 %2").arg(QString::fromUtf8(c.versao), sha));
        EXPECT_TRUE(tela->L_Versao->isVisible());
        // The label's text would compare equal even if it were cut off on screen, so the geometry
        // is checked too: wide enough for its content, and, once mapped to window coordinates,
        // wholly inside the window.
        EXPECT_GE(tela->L_Versao->width(), tela->L_Versao->sizeHint().width()) << "the hash shown whole";
        const QRect naTela(tela->L_Versao->mapTo(tela.get(), QPoint(0, 0)), tela->L_Versao->size());
        EXPECT_TRUE(tela->rect().contains(naTela)) << "inside the window";
        if (const QString dir = qEnvironmentVariable("BALANCAO_SCREENSHOT_DIR"); !dir.isEmpty())
            tela->grab().save(dir + QStringLiteral("/lista-versao-%1.png").arg(*c.code ? c.code : "pt"));
        // Removed before the next pass, so each language is tested over the source texts and not
        // on top of the previous one.
        QCoreApplication::removeTranslator(&traducao);
    }
}

TEST_F(TelaBalanca, TheExportedListShowsItsWeightsAsTheGridDoes)
{
    // weights grouped without decimals, loads with one, in both files: never the grid's own ",0" code
    categoria(1);
    tela->PageControl1->setCurrentIndex(1);
    ASSERT_FALSE(tela->MainTable->IsEmpty());
    // The titles are matched against the sheet's own heading row, so the order of the columns may
    // change without touching this table.
    const struct
    {
        const char *titulo;
        const char *formato;
    } casos[] = {
        {"Peso Bruto (Kg)", "#,##0"},
        {"Tara (Kg)", "#,##0"},
        {"Líquido (Kg)", "#,##0"},
        {"Peso Carregado", "#,##0.0"},
        {"Diferença Carga", "#,##0.0"},
    };
    QTemporaryDir dir;
    for (const QString &nome : {QStringLiteral("lista.xlsx"), QStringLiteral("lista.xls")}) {
        // The file name is queued before the click, because the export asks for it while the click
        // is being handled.
        msgs.fileName(dir.filePath(nome));
        tela->b_excel->click();
        // In the sheet as read back, row 1 holds the titles and row 2 the first weighing. Each
        // cell is a pair with its kind at 0 and its value at 1, while the formats are plain
        // strings at the same row and column.
        const QJsonObject planilha = LePlanilha(dir.filePath(nome));
        const QJsonArray titulos = planilha.value(QStringLiteral("rows")).toArray().at(1).toArray();
        const QJsonArray formatos = planilha.value(QStringLiteral("formats")).toArray().at(2).toArray();
        const QJsonArray celulas = planilha.value(QStringLiteral("rows")).toArray().at(2).toArray();
        for (const auto &c : casos) {
            // Stays at -1 when no title matches, and the assertion below then stops the test
            // before that value is used as an index.
            int coluna = -1;
            for (int i = 0; i < titulos.size(); ++i)
                if (titulos.at(i).toArray().at(1).toString() == QString::fromUtf8(c.titulo))
                    coluna = i;
            ASSERT_GE(coluna, 0) << nome.toStdString() << " " << c.titulo;
            EXPECT_EQ(formatos.at(coluna).toString(), QString::fromUtf8(c.formato))
                << nome.toStdString() << " " << c.titulo;
            // The cell must be a real number carrying a format; text that merely looks like
            // "1.234" would fail here.
            EXPECT_EQ(celulas.at(coluna).toArray().at(0).toString(), QStringLiteral("number"))
                << nome.toStdString() << " " << c.titulo;
        }
    }
}

// The pending tab hides the net weight of a truck without its gross weight (and, where it shows it, the load
// difference of a weighing without load lists): the sheet holds an empty cell wherever the grid shows none, and the
// number where it shows one.
TEST_F(TelaBalanca, TheExportedPendingTabIsEmptyWhereTheGridIs)
{
    categoria(1);
    tela->PageControl1->setCurrentIndex(0);
    ASSERT_FALSE(tela->MainTable->IsEmpty());
    TGridBandedTableView *grade = tela->cxGridPendentes;
    QTemporaryDir dir;
    for (const QString &nome : {QStringLiteral("pendentes.xlsx"), QStringLiteral("pendentes.xls")}) {
        msgs.fileName(dir.filePath(nome));
        tela->b_excel->click();
        const QJsonArray linhas = LePlanilha(dir.filePath(nome)).value(QStringLiteral("rows")).toArray();
        const QJsonArray titulos = linhas.at(1).toArray();
        // Two heading rows come before the data, so three weighings make five rows. This is an
        // assertion because the loop below reads row 2 + r for every record.
        ASSERT_EQ(linhas.size(), 2 + tela->MainTable->RecordCount()) << nome.toStdString();
        // Counts the blank cells met, so the test cannot pass merely because every figure happened
        // to be filled in.
        int vazias = 0;
        for (const char *titulo : {"Líquido (Kg)", "Diferença Carga"}) {
            // The sheet follows the visible columns in their order, whereas the grid's model is
            // indexed by the column's own number. The position found in the titles is therefore
            // turned into a model index through this list.
            const QList<TGridColumn *> colunas = grade->VisibleColumns();
            int coluna = -1;
            for (int i = 0; i < titulos.size(); ++i)
                if (titulos.at(i).toArray().at(1).toString() == QString::fromUtf8(titulo))
                    coluna = i;
            // the load difference shows on the tabs that list load lists
            if (coluna < 0 && QByteArray(titulo) == "Diferença Carga")
                continue;
            ASSERT_GE(coluna, 0) << titulo;
            const int modelo = colunas.at(coluna)->Index();
            for (int r = 0; r < tela->MainTable->RecordCount(); ++r) {
                // Reads the text from the grid's view model, where the hiding of figures shows;
                // the query's own value would not tell whether the grid leaves the cell blank.
                const QString naGrade = grade->viewModel()->index(r, modelo).data().toString();
                const QJsonArray celula = linhas.at(2 + r).toArray().at(coluna).toArray();
                SCOPED_TRACE(nome.toStdString() + " " + titulo + " row " + std::to_string(r) + " grid \""
                             + naGrade.toStdString() + "\"");
                if (naGrade.isEmpty()) {
                    ++vazias;
                    EXPECT_EQ(celula.at(0).toString(), QStringLiteral("empty"));
                } else {
                    EXPECT_EQ(celula.at(0).toString(), QStringLiteral("number"));
                }
            }
        }
        EXPECT_GT(vazias, 0) << "the pending tab of the demo shows blank figures";
        EXPECT_EQ(msgs.texts().last(), QStringLiteral("Exportação do grid concluída."));
    }
}

TEST_F(TelaBalanca, ThePlateBoxNarrowsTheCurrentTabAsTheOperatorTypes)
{
    // closed tab of category 1: 5 TUV 9900, 6 MNO 7890, 7 BRA 2E19; pending 1 HIJ 2233
    categoria(1);
    tela->PageControl1->setCurrentIndex(1);
    const QStringList todas = numeros();
    ASSERT_TRUE(todas.contains("5") && todas.contains("6") && todas.contains("7"));
    // Case, spaces and hyphens do not count, and a part of the plate is enough: "2e1" finds BRA
    // 2E19 and " tuv 99" finds TUV 9900. Each entry replaces the one before it, so the last, empty
    // one also shows that the full list comes back.
    const struct
    {
        const char *placa;
        QStringList esperadas;
    } casos[] = {
        {"mno-7890", {"6"}},
        {"MNO7890", {"6"}},
        {" tuv 99", {"5"}},
        {"2e1", {"7"}},
        {"hij", {}}, // pending, not on this tab
        {"'; drop table x; --", {}},
        {"%", todas}, // nothing left to compare: no narrowing
        {"", todas},
    };
    for (const auto &c : casos) {
        tela->edtPlaca->setFocus();
        // No search click follows: changing the text alone must narrow the list.
        tela->edtPlaca->setText(QString::fromUtf8(c.placa));
        EXPECT_EQ(numeros(), c.esperadas) << c.placa;
    }

    // typing keeps the box's focus; a tab change and a reload keep the narrowing
    tela->activateWindow();
    tela->edtPlaca->clear();
    tela->edtPlaca->setFocus();
    // Keys are sent one by one, so the list is narrowed again after each character and the box
    // must keep both its text and its focus through all of them.
    QTest::keyClicks(tela->edtPlaca, QStringLiteral("hij-22"));
    EXPECT_EQ(numeros(), QStringList());
    EXPECT_EQ(tela->edtPlaca->text(), "hij-22");
    EXPECT_TRUE(tela->edtPlaca->hasFocus());
    // Weighing 1, plate HIJ 2233, is pending. The same text that matched nothing on the closed tab
    // therefore finds it here.
    tela->PageControl1->setCurrentIndex(0);
    EXPECT_EQ(numeros(), QStringList {"1"});
    tela->B_Localiza->click();
    EXPECT_EQ(numeros(), QStringList {"1"});
}

// A filter's conditions stay whole beside the plate's (its OR does not escape the plate).
TEST_F(TelaBalanca, ThePlateConditionKeepsAFiltersOrInside)
{
    categoria(1);
    tela->PageControl1->setCurrentIndex(1);
    QStringList sql = tela->MainTable->SQL();
    // The search compares whole lines, so the marker must stand alone on its line in the query.
    // The filter goes in directly below it.
    const int where = sql.indexOf(QStringLiteral("/* Clausula WHERE */"));
    ASSERT_GE(where, 0);
    sql.insert(where + 1, QStringLiteral("WHERE "));
    sql.insert(where + 2, QStringLiteral("  \"Número Pesagem\" = 5"));
    sql.insert(where + 3, QStringLiteral("OR  \"Número Pesagem\" = 7"));
    // The query is closed before its text is replaced; setting the plate afterwards opens it with
    // the new conditions.
    tela->MainTable->Close();
    tela->MainTable->SQL() = sql;
    tela->edtPlaca->setText(QStringLiteral("tuv"));
    // AND binds tighter than OR, so "plate AND 5 OR 7" without brackets would also return 7, whose
    // plate is BRA 2E19. Getting only 5 shows that the filter is kept together as one condition.
    EXPECT_EQ(numeros(), QStringList {"5"});
    tela->edtPlaca->clear();
    EXPECT_EQ(numeros(), (QStringList {"7", "5"}));
    EXPECT_EQ(tela->MainTable->SQL(), sql) << "the filter given back as it was";
}

TEST_F(TelaBalanca, CategoryRightsAreChecked)
{
    // The category can be selected and searched, but the user's right to it is checked when a new
    // weighing is requested.
    categoria(6);
    tela->B_Novo->click();
    EXPECT_EQ(msgs.lastText(), "Usuário operador sem permissão na categoria selecionada para realizar a operação!");
}

TEST_F(TelaBalanca, DeleteFollowsTheUsersRestrictionAndAnEmptyListOffersNone)
{
    // Writes the user's setting through a separate connection with higher rights. The open screen
    // does not notice the change until it is shown again.
    auto naoExcluir = [](int v) {
        TestDatabase::instance().exec(
            QStringLiteral("update kavro.usuario set no_delete = %1 where username = 'operador'").arg(v), "super");
    };
    naoExcluir(1);
    tela->hide();
    tela->show(); // the restrictions are read at every showing
    categoria(1);
    // Kept to prove later that the refused delete removed nothing.
    const qsizetype linhas = tela->MainTable->RecordCount();
    ASSERT_GT(linhas, 0);
    EXPECT_FALSE(tela->B_Exclui->isEnabled()) << "after a reload";
    tela->PageControl1->setCurrentIndex(1);
    tela->PageControl1->setCurrentIndex(0);
    EXPECT_FALSE(tela->B_Exclui->isEnabled()) << "after a tab change";
    EXPECT_FALSE(tela->Exclui1->isEnabled());
    // the delete path refuses on its own, whatever the button shows
    EXPECT_FALSE(Guard([&] { tela->B_ExcluiClick(); }));
    EXPECT_EQ(msgs.lastText(), "Usuário sem permissão para excluir registros!");
    tela->B_Localiza->click();
    EXPECT_EQ(tela->MainTable->RecordCount(), linhas);
    // The setting lives in the database and outlasts the fixture, so it is put back for the tests
    // that follow.
    naoExcluir(0);

    // an empty "Pendentes" tab after a tab change
    tela->AdrockDateTimeEdit1->setDate(QDate(2001, 1, 1));
    tela->AdrockDateTimeEdit2->setDate(QDate(2001, 1, 2));
    tela->PageControl1->setCurrentIndex(1);
    tela->PageControl1->setCurrentIndex(0);
    EXPECT_TRUE(tela->MainTable->IsEmpty());
    EXPECT_FALSE(tela->B_Exclui->isEnabled());
    // Drops the refusal received earlier, so that any text found below can only come from the
    // delete on the empty list.
    msgs.clear();
    EXPECT_TRUE(Guard([&] { tela->B_ExcluiClick(); }));
    EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.lastText().toStdString();
}

TEST_F(TelaBalanca, ClosingTheCompanyListReloadsEvenWithoutAPick)
{
    categoria(1);
    // Esc on the open list: no pick, but closing the list reloads the weighings and the peripheral settings
    tela->MainTable->Close();
    tela->parametroPeriferico.Balanca = QStringLiteral("OUTRA");
    tela->DBLookupComboBox1->showPopup();
    QApplication::processEvents();
    // The key goes to the list's view, which takes the keyboard while the popup is open, and not
    // to the box itself.
    QTest::keyClick(tela->DBLookupComboBox1->view(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(tela->DBLookupComboBox1->view()->isVisible());
    EXPECT_TRUE(tela->MainTable->Active());
    EXPECT_NE(tela->parametroPeriferico.Balanca, "OUTRA");
    EXPECT_EQ(tela->DBLookupComboBox1->KeyValue().toInt(), 1);
}

TEST_F(TelaBalanca, ListOpensOnceAtEachReloadAndTheSalesParametersFollowTheCompany)
{
    EXPECT_EQ(tela->findChild<TCF_BalancaDetalhe *>(), nullptr) << "detail screens are made when first needed";
    categoria(1);
    int aberturas = 0;
    // Counts openings at the query itself, so a reload that runs twice is caught even though the
    // rows would look the same.
    QObject::connect(tela->MainTable, &TQuery::opened, tela.get(), [&] { ++aberturas; });
    // The steps run in this order on one screen and build on each other: the fourth returns from
    // company 2 to company 1, so the weight limit goes from 200 to 300 and back to 200.
    const struct
    {
        const char *acao;
        std::function<void()> faz;
        double pesoMaximo; // of the company's sales parameters
    } casos[] = {
        {"reload", [&] { tela->B_Localiza->click(); }, 200},
        {"tab change", [&] { tela->PageControl1->setCurrentIndex(1); }, 200},
        {"another company", [&] { tela->DBLookupComboBox1->chooseKey(2); }, 300},
        {"back to the first", [&] { tela->DBLookupComboBox1->chooseKey(1); }, 200},
        {"shown again",
         [&] {
             tela->close();
             tela->show();
             QApplication::processEvents();
         },
         200},
    };
    for (const auto &c : casos) {
        aberturas = 0;
        c.faz();
        // Lets posted work run before counting, so a second reload arriving late is included.
        QApplication::processEvents();
        EXPECT_EQ(aberturas, 1) << c.acao;
        EXPECT_EQ(tela->Q_ParametrosVenda->FieldByName(QStringLiteral("PESO_MAXIMO_BALANCAO")).AsFloat(), c.pesoMaximo)
            << c.acao;
    }
}

TEST_F(TelaBalanca, AnotherListComingAndGoingLeavesThisListItsDetailScreens)
{
    {
        // Leaves the inner block by being destroyed, not just closed, so anything it owned is gone
        // before the first list asks for its detail screen.
        TF_Balanca outra;
        outra.show();
        QApplication::processEvents();
        outra.close();
    }
    // The detail screen is made on this first request. Its parent must be this list, because a Qt
    // parent deletes its children and a screen owned by another list would vanish with that one.
    TCF_BalancaDetalhe *detalhe = tela->telaDetalhe();
    ASSERT_NE(detalhe, nullptr);
    EXPECT_EQ(detalhe->parent(), tela.get());
    // and a list closed and shown again has them again
    tela->close();
    tela->show();
    QApplication::processEvents();
    ASSERT_NE(tela->telaDetalhe(), nullptr);
    EXPECT_EQ(tela->telaDetalhe()->parent(), tela.get());
}

TEST_F(TelaBalanca, NewWeighingIsSavedThroughTheDetailScreen)
{
    categoria(5);
    const int antes = int(tela->MainTable->RecordCount());
    // Registered before the click, because the click does not return until the modal screen has
    // closed. For the same reason every path through the callback must close the window, even
    // after a failure.
    QuandoModal([](QWidget *w) {
        auto *d = qobject_cast<TCF_BalancaDetalhe *>(w);
        if (!d) {
            ADD_FAILURE() << "not the detail screen: " << w->metaObject()->className();
            w->close();
            return;
        }
        EXPECT_EQ(d->MainTable->State(), dsInsert);
        EXPECT_EQ(d->MainTable->FieldByName("Peso Bruto (Kg)").AsFloat(), 0);
        EXPECT_EQ(d->MainTable->FieldByName("Usuário").AsString(), "operador");
        // typed as the operator would; the boxes write their fields when they are left; the state's plate
        // mask puts the blank in
        d->cmbUF->chooseKey(QStringLiteral("SP"));
        DigitaESai(d->DBEdit1, QStringLiteral("TST1234"));
        DigitaESai(d->DBEdit3, QStringLiteral("14000"));
        d->B_Grava->click();
        if (d->isVisible()) {
            ADD_FAILURE() << "the detail screen stayed open";
            // The pending insert is cancelled before hiding, so a failed save leaves no
            // half-entered record and the modal call can end.
            d->MainTable->Cancel();
            d->hide();
        }
    });
    tela->B_Novo->click();
    EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.lastText().toStdString();
    EXPECT_EQ(tela->MainTable->RecordCount(), antes + 1);
    EXPECT_EQ(tela->MainTable->FieldByName("Placa").AsString(), "TST 1234") << "the list stays on the new weighing";
    // Reads the row through the test's own connection, which shows that it was really saved and is
    // not just held by the screen. The three values are joined by spaces: tare 14000, user
    // operador, category 5.
    EXPECT_EQ(TestDatabase::instance().scalar(
                  "select tara::int || ' ' || usuario || ' ' || id_categoria_pesagem from kavro_pec.pesagem "
                  "where placa = 'TST 1234'"),
              "14000 operador 5");
}

// However the detail screen closes, the list reloads and stays on the weighing that was open, so the ticket
// printed next is that weighing's.
TEST_F(TelaBalanca, TheListStaysOnTheWeighingThatWasOpenAfterItsDetailScreenCloses)
{
    const struct
    {
        const char *como;
        std::function<void(TCF_BalancaDetalhe *)> fecha;
    } casos[] = {
        {"Sair", [](TCF_BalancaDetalhe *d) { d->B_Sair->click(); }},
        {"close box", [](TCF_BalancaDetalhe *d) { d->close(); }},
        {"Esc", [](TCF_BalancaDetalhe *d) { QTest::keyClick(d, Qt::Key_Escape); }},
    };
    categoria(1);
    tela->PageControl1->setCurrentIndex(1);
    for (const auto &c : casos) {
        SCOPED_TRACE(c.como);
        tela->MainTable->First();
        // Were weighing 5 in the first row, a list that jumped back to the top after reloading
        // would pass unnoticed.
        ASSERT_GT(linhaDe(5), 0) << "weighing 5 is not the first row of the closed tab";
        ASSERT_TRUE(tela->MainTable->Locate(QStringLiteral("Número Pesagem"), 5));
        // Set inside the callback; if no screen opened, the checks in there would be skipped
        // silently and only this flag would show it.
        bool aberta = false;
        QuandoModal([&](QWidget *w) {
            auto *d = qobject_cast<TCF_BalancaDetalhe *>(w);
            if (!d) {
                ADD_FAILURE() << "not the detail screen";
                w->close();
                return;
            }
            aberta = true;
            EXPECT_EQ(d->MainTable->FieldByName("Número Pesagem").AsInteger(), 5);
            c.fecha(d);
            if (d->isVisible()) {
                ADD_FAILURE() << "the detail screen stayed open";
                d->B_Sair->click();
            }
        });
        tela->B_Altera->click();
        EXPECT_TRUE(aberta);
        EXPECT_EQ(tela->PageControl1->currentIndex(), 1);
        EXPECT_EQ(tela->MainTable->FieldByName("Número Pesagem").AsInteger(), 5);
        // The grid counts rows from zero and the query counts records from one, so record 3 must
        // be highlighted as row 2.
        EXPECT_EQ(tela->cxGridFechadas->currentIndex().row(), tela->MainTable->RecNo() - 1);
        EXPECT_TRUE(tela->SpeedButton11->isEnabled()) << "the ticket button follows the row";
    }
}

TEST(ExFBalancao, AnErrorWhileOpeningReachesTheErrorHandlerAndLeavesNoScreen)
{
    REQUIRE_TEST_DATABASE();
    TScriptedMessages msgs;
    // Looks through all top-level windows for list screens, which also finds one that F_Balanca no
    // longer points to.
    auto telasBalanca = [] {
        int n = 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            n += qobject_cast<TF_Balanca *>(w) != nullptr;
        return n;
    };
    QStringList erros;
    // Installed again after ModuleStartup and after each ModuleDBSync, so the handler in force
    // when the screen is opened is the one that collects errors here.
    auto captura = [&] { SetErrorHandler([&](QObject *, const std::exception &e) { erros << ErrorMessage(e); }); };

    // DBSync never called
    ModuleStartup();
    captura();
    ModuleExFBalancao(true);
    // Exactly one error is required, and the test stops otherwise, since the next line reads the
    // first entry.
    ASSERT_EQ(erros.size(), 1);
    EXPECT_EQ(erros.first(), MensagemSemConexao());
    EXPECT_EQ(F_Balanca.data(), nullptr);

    // the host's connection lost before the call, modal and not
    for (const bool modal : {true, false}) {
        PGconn *host = TestDatabase::instance().connect();
        ModuleDBSync(host);
        captura();
        erros.clear();
        // Ends the session on the server only. The PGconn object remains, still looks usable to
        // the caller, and must be released with PQfinish below.
        TestDatabase::instance().exec(QStringLiteral("select pg_terminate_backend(%1)").arg(PQbackendPID(host)),
                                      "super");
        ModuleExFBalancao(modal);
        // Qt holds back deletions requested with deleteLater until an event loop deals with them.
        // They are forced through here so that the count of remaining screens is final.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(erros.size(), 1) << modal;
        EXPECT_EQ(F_Balanca.data(), nullptr) << modal;
        EXPECT_EQ(telasBalanca(), 0) << modal;
        PQfinish(host);
    }
    ModuleLibExit();
}

TEST(ExFBalancao, ModalCallRefusedWhenTheClocksDifferMoreThanThreeHours)
{
    REQUIRE_TEST_DATABASE();
    TScriptedMessages msgs;
    ModuleStartup();
    PGconn *host = TestDatabase::instance().connect();
    ModuleDBSync(host);
    // the server's time, four hours ahead of the workstation: the plant's zone the server keeps (the session's
    // own zone does not move it)
    TestDatabase &tdb = TestDatabase::instance();
    // The function's settings are stored as "name=value" entries; the part after the equals sign
    // is the zone to restore at the end.
    const QString zonaPlanta =
        tdb.scalar(QStringLiteral("select split_part(c, '=', 2) from pg_proc, unnest(proconfig) c "
                                  "where proname = 'hora_planta' and c like 'TimeZone=%'"));
    // Sets the function's zone as a number of hours from UTC. On a workstation at UTC-3, a request
    // for 4 gives -3 + 4 = 1, so the plant's clock reads four hours later than the local one.
    const auto zonaServidor = [&](int horas) {
        tdb.exec(QStringLiteral("alter function kavro.hora_planta() set timezone = '%1'")
                     .arg(QDateTime::currentDateTime().offsetFromUtc() / 3600 + horas));
    };
    zonaServidor(4);
    ModuleExFBalancao(true);
    EXPECT_EQ(msgs.lastText(), "Data/hora do servidor é muito diferente do computador local.");
    EXPECT_EQ(F_Balanca.data(), nullptr) << "freed without being shown";

    // Two hours is within the limit of three, so the same call now shows the screen. The callback
    // closes it, which lets the modal call return.
    zonaServidor(2);
    bool mostrada = false;
    QuandoModal([&](QWidget *w) {
        mostrada = qobject_cast<TF_Balanca *>(w) != nullptr;
        static_cast<TForm *>(w)->Close();
    });
    msgs.clear();
    ModuleExFBalancao(true);
    EXPECT_TRUE(mostrada);
    EXPECT_TRUE(msgs.texts().isEmpty());
    // The altered function belongs to the shared database, so its own zone is restored before the
    // non-modal calls.
    tdb.exec(QStringLiteral("alter function kavro.hora_planta() set timezone = '%1'").arg(zonaPlanta));

    ModuleExFBalancao(false);
    // The non-modal call returns with its screen still open, so it is remembered here before the
    // second call makes F_Balanca point to another. A QPointer turns null if its screen is
    // deleted, and deleting null does nothing.
    QPointer<TF_Balanca> primeira = F_Balanca;
    ModuleExFBalancao(false);
    EXPECT_NE(F_Balanca.data(), primeira.data()) << "F_Balanca is the latest screen";
    EXPECT_TRUE(F_Balanca->isVisible());
    // Taken down from the inside out: both screens, then the module, and last the host connection,
    // which the test opened and must close itself.
    delete primeira.data();
    delete F_Balanca.data();
    ModuleLibExit();
    PQfinish(host);
}
