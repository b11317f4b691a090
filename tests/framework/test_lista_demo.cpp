// A list screen over the demo data's vehicle makes, used end to end as an operator would: opened,
// sorted, filtered, searched, exported and edited through its detail screen, in the three languages.

#include "C_DetailGrid5.h"
#include "C_EntryGrid5.h"
#include "C_FiltroGlobal2.h"
#include "C_PesquisaGlobal5.h"
#include "FwTestKit.h"
#include "TestDatabase.h"
#include "U_Clausulas.h"
#include "U_DBControls.h"
#include "U_DBCtrlGrid.h"
#include "U_Guard.h"
#include "U_InstanciasGlobais.h"
#include "U_RotinasTela.h"

#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// The edits get no data source here. The list screen binds them to its own MainTable, so list and
// detail work on the same record.
class TF_MarcaDetalhe : public TF_DetailGrid5
{
public:
    explicit TF_MarcaDetalhe(QWidget *parent)
        : TF_DetailGrid5(parent)
    {
        auto *v = new QVBoxLayout(ClientArea());
        edtCodigo = new TDBEdit(ClientArea(), QStringLiteral("edtCodigo"));
        edtDescricao = new TDBEdit(ClientArea(), QStringLiteral("edtDescricao"));
        v->addWidget(edtCodigo);
        v->addWidget(edtDescricao);
        FirstTabField = edtCodigo;
    }
    TDBEdit *edtCodigo;
    TDBEdit *edtDescricao;
};

// List screen with a plain grid over two columns. Its buttons hand MainTable to the detail screen,
// which appends or edits there, and the three UPD_MainTable statements write the change to the
// database.
class TF_Marcas : public TF_EntryGrid5
{
public:
    TF_Marcas()
    {
        setKeyPreview(true);
        // Each marker is a separate line because the filter and the title sort put their clauses
        // at these places; the ORDER BY line is the starting order.
        MainTable->SQL() << QStringLiteral("select codigo_marca, descricao from kavro_fro.marca") << MarcadorWhere()
                         << MarcadorOrderBy() << QStringLiteral("ORDER BY codigo_marca");
        UPD_MainTable.InsertSQL << QStringLiteral(
            "insert into kavro_fro.marca (codigo_marca, descricao) values (:codigo_marca, :descricao)");
        // Only descricao is written and the row is found by the key's old value, so a code altered
        // in the detail screen would not reach the table.
        UPD_MainTable.ModifySQL << QStringLiteral("update kavro_fro.marca set descricao = :descricao")
                                << QStringLiteral("where codigo_marca = :OLD_codigo_marca");
        UPD_MainTable.DeleteSQL << QStringLiteral("delete from kavro_fro.marca where codigo_marca = :OLD_codigo_marca");
        auto *v = new QVBoxLayout(ClientArea());
        DBGrid1 = new TDBGrid(ClientArea(), QStringLiteral("DBGrid1"));
        DBGrid1->setDataSource(MainTable);
        v->addWidget(DBGrid1);
        // Tells the base screen which grid is the list.
        Grid = DBGrid1;
        connectGuarded(DBGrid1, &TDBGrid::titleClick, this, [this](const TColumn &c) { CliqueTitulo(c); });
        detalhe = new TF_MarcaDetalhe(this);
        detalhe->edtCodigo->setDataSource(MainTable);
        detalhe->edtCodigo->setDataField(QStringLiteral("codigo_marca"));
        detalhe->edtDescricao->setDataSource(MainTable);
        detalhe->edtDescricao->setDataField(QStringLiteral("descricao"));
    }
    void B_NovoClick() override { detalhe->NovoRegistro(MainTable); }
    void B_AlteraClick() override
    {
        // The base class's handling of the button comes first, then the detail screen opens on the
        // current record.
        TF_EntryGrid5::B_AlteraClick();
        detalhe->AlteraRegistro(MainTable);
    }
    TDBGrid *DBGrid1;
    TF_MarcaDetalhe *detalhe;
};

QStringList coluna(TQuery &q, const QString &field)
{
    QStringList out;
    for (int r = 0; r < q.RecordCount(); ++r)
        out << TField::variantToString(q.cellValue(r, q.FieldByName(field).Index()));
    return out;
}

// Selecting everything first makes the typed text replace the old content. Real key events are
// sent, so the edit reacts as it does to an operator.
void digita(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

} // namespace

TEST(DemoListScreen, OpenSortFilterSearchExportAndEditInEachLanguage)
{
    REQUIRE_TEST_DATABASE();
    TBancoTeste banco;
    banco.restricoes(false, false, false);
    CriaPesquisasGlobais();
    QStringList erros;
    // Errors are collected during all three rounds and checked once at the end. The handler refers
    // to a local list and therefore has to be removed before the function returns.
    SetErrorHandler([&](QObject *, const std::exception &e) { erros << ErrorMessage(e); });
    TScriptedMessages boxes;
    QTemporaryDir dir;

    // The empty code stands for the untranslated texts. Every round inserts a make under its own
    // codigo, since the rows of earlier rounds stay in the table.
    const struct
    {
        const char *code;
        const char *novo;
        int codigo;
    } languages[] = {{"", "&Novo", 901}, {"es", "&Nuevo", 902}, {"en", "&New", 903}};
    for (const auto &lang : languages) {
        SCOPED_TRACE(lang.code);
        // Declared before the list screen so that it outlives it, and installed before the screen
        // is built so that the captions are translated.
        QTranslator translator;
        if (*lang.code) {
            ASSERT_TRUE(translator.load(QStringLiteral(":/i18n/balancao_%1.qm").arg(QLatin1String(lang.code))));
            QCoreApplication::installTranslator(&translator);
        }
        // Counted anew in each round, because the round before has added a make.
        const int total = banco.scalar(QStringLiteral("select count(*) from kavro_fro.marca")).toInt();
        ASSERT_GE(total, 3);

        // Opened.
        TF_Marcas marcas;
        marcas.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&marcas));
        EXPECT_EQ(marcas.B_Novo->text(), QString::fromUtf8(lang.novo));
        EXPECT_EQ(marcas.MainTable->RecordCount(), total);

        // Sorted by the description title.
        marcas.DBGrid1->clickTitle(1);
        EXPECT_EQ(marcas.MainTable->FieldByName(QStringLiteral("descricao")).AsString(),
                  banco.scalar(QStringLiteral("select min(descricao) from kavro_fro.marca")));

        // Filtered: makes containing "VO".
        QuandoModal([](QWidget *modal) {
            auto *f = qobject_cast<TF_FiltroGlobal2 *>(modal);
            ASSERT_TRUE(f);
            f->DBNavigator1->InsertButton()->click();
            f->DBComboBox1->choose(QStringLiteral("descricao"));
            f->DBComboBox2->choose(QStringLiteral("CONTENDO"));
            digita(f->DBEdit1, QStringLiteral("VO"));
            f->B_OK->click();
        });
        marcas.B_Filtro->click();
        QStringList expected;
        for (const QString &d : coluna(*marcas.MainTable, QStringLiteral("descricao")))
            expected << d;
        // The database counts the same condition independently. From the second round on the count
        // includes the VOLARE makes added before, which also contain VO.
        EXPECT_EQ(
            marcas.MainTable->RecordCount(),
            banco.scalar(QStringLiteral("select count(*) from kavro_fro.marca where descricao like '%VO%'")).toInt());
        EXPECT_GE(marcas.MainTable->RecordCount(), 1);
        // Compares the list with a sorted copy of itself, which shows that filtering kept the
        // order chosen by the title click.
        EXPECT_EQ(expected, [&] {
            QStringList s = expected;
            s.sort();
            return s;
        }());

        // Searched through the module-wide dialog.
        QuandoModal([](QWidget *modal) {
            auto *d = qobject_cast<TF_PesquisaGlobal5 *>(modal);
            ASSERT_TRUE(d);
            // Typed in lower case while the table holds SCANIA, so the word search must ignore
            // case.
            d->Word_Search->setText(QStringLiteral("scania"));
            QTest::keyClick(d->Word_Search, Qt::Key_Return);
        });
        const QVariant found = F_PesquisaGlobal5->Open(
            QStringLiteral("select codigo_marca \"Código\", descricao \"Descrição\" from kavro_fro.marca"),
            1,
            2,
            3,
            pgWordSearch);
        EXPECT_EQ(found.toString(),
                  banco.scalar(QStringLiteral("select codigo_marca from kavro_fro.marca where descricao = 'SCANIA'")));

        // Exported, both formats.
        for (const QString &ext : {QStringLiteral("xlsx"), QStringLiteral("xls")}) {
            const QString file = dir.filePath(QStringLiteral("marcas_%1.%2").arg(lang.codigo).arg(ext));
            // Supplies the answer for the file dialog before the export asks for it.
            boxes.fileName(file);
            ExportarGrid(marcas.DBGrid1);
            // One row more than the filtered table, for the column titles.
            EXPECT_EQ(LePlanilha(file).value(QStringLiteral("rows")).toArray().size(),
                      marcas.MainTable->RecordCount() + 1)
                << ext.toStdString();
        }

        // Edited through the detail screen: a new make, then its description altered.
        QuandoModal([&](QWidget *) {
            digita(marcas.detalhe->edtCodigo, QString::number(lang.codigo));
            digita(marcas.detalhe->edtDescricao, QStringLiteral("VOLARE"));
            marcas.detalhe->B_Grava->click();
        });
        marcas.B_Novo->click();
        // Makes the new record current. The alteration below works on the current record, so going
        // on without it would change another make.
        ASSERT_TRUE(marcas.MainTable->Locate(QStringLiteral("codigo_marca"), lang.codigo));
        QuandoModal([&](QWidget *) {
            digita(marcas.detalhe->edtDescricao, QStringLiteral("VOLARE %1").arg(lang.codigo));
            // Saves with Ctrl+S, where the insertion above used the button.
            QTest::keyClick(marcas.detalhe->edtDescricao, Qt::Key_S, Qt::ControlModifier);
        });
        marcas.B_Altera->click();
        // Read through the other connection object, so the change must have reached the database;
        // for 901 the text is VOLARE 901.
        EXPECT_EQ(banco.scalar(
                      QStringLiteral("select descricao from kavro_fro.marca where codigo_marca = %1").arg(lang.codigo)),
                  QStringLiteral("VOLARE %1").arg(lang.codigo));
        marcas.Close();
        QCoreApplication::removeTranslator(&translator);
    }
    SetErrorHandler({});
    LiberaPesquisasGlobais();
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('|')).toStdString();
    // Releasing the search dialogs must also reset the global pointer.
    EXPECT_FALSE(F_PesquisaGlobal5);
}
