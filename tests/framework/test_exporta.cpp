/*
 * Exports grids to .xlsx and .xls through ExportarGrid and reads the files back with LePlanilha,
 * comparing cell types, values, number formats and merged cells. The fixture opens a small query
 * on the test database, binds a grid to it and gives a temporary folder. Dialogs are scripted
 * through boxes, so a file name, and an answer where one is needed, must be queued before the
 * export runs. The last test needs no database: it checks that a date parsed from the server's
 * text gives the same serial number as the date value.
 */
#include "FwTestKit.h"
#include "TestDatabase.h"
#include "U_DBGrid.h"
#include "U_ExportaPlanilha.h"
#include "U_GridView.h"
#include "U_Guard.h"
#include "U_Mensagem.h"
#include "U_RotinasTela.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <cstring>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/stat.h>

namespace {

// Returns a cell as a pair of type and value, such as ["number", 1234.5]. Indexes start at 0 and
// row 0 holds titles. An index past the end gives an empty array, since QJsonArray::at returns an
// undefined value there, so a missing cell fails the comparison instead of crashing.
QJsonArray celula(const QJsonObject &sheet, int row, int col)
{
    return sheet.value(QStringLiteral("rows")).toArray().at(row).toArray().at(col).toArray();
}

class GridExport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        REQUIRE_TEST_DATABASE();
        banco = std::make_unique<TBancoTeste>();
        ASSERT_TRUE(dir.isValid());
        // The rows cover the cases that are easy to lose: a negative and a large number, accents
        // and quotes, nulls, an empty string beside a null, midnight beside a time of day, and 1
        // March 1900. Spreadsheets count a 29 February 1900 that never existed, so that day is the
        // first one after the gap in their numbering.
        dados.SQL() << QStringLiteral(
            "select * from (values (1, 1234.5::numeric(10,2), 'Ação ''de'' teste'::text, "
            "timestamp '2024-03-05 14:30:15', timestamp '2024-03-06 00:00', true, null::text),"
            " (2, -0.25, 'Linha 2', null, timestamp '1999-12-31', false, null),"
            " (3, 1e9, '', timestamp '1900-03-01 06:00', null, null, null)) "
            "t(codigo, valor, nome, quando, dia, ativo, vazio) order by codigo");
        // The format must affect only how the number looks: the exported cell is still expected to
        // hold 1234.5 as a number, not the text "1.234,50".
        dados.setDisplayFormat(QStringLiteral("valor"), QStringLiteral("#,##0.00"));
        dados.Open();
        grade = new TDBGrid(&tela);
        grade->setDataSource(&dados);
    }
    QString arquivo(const QString &name) const { return dir.filePath(name); }

    // Members are destroyed in reverse order, so tela goes first and deletes its child grade, then
    // dados, and banco last. Reordering them could leave the grid or the query pointing at
    // something already gone.
    std::unique_ptr<TBancoTeste> banco;
    QTemporaryDir dir;
    TQuery dados {QStringLiteral("Data_Base")};
    QWidget tela;
    TDBGrid *grade = nullptr;
    TScriptedMessages boxes;
};

} // namespace

TEST_F(GridExport, BothFormatsKeepValuesAndTypes)
{
    for (const QString &name : {QStringLiteral("grade.xlsx"), QStringLiteral("grade.xls")}) {
        // Drops the messages of the previous format, so texts() can be compared with exactly one
        // message.
        boxes.clear();
        boxes.fileName(arquivo(name));
        ExportarGrid(grade);
        EXPECT_EQ(boxes.texts(), QStringList {QStringLiteral("Exportação do grid concluída.")});
        const QJsonObject sheet = LePlanilha(arquivo(name));
        const QJsonArray rows = sheet.value(QStringLiteral("rows")).toArray();
        // Three records plus the title row. The sizes are asserted first because the cell checks
        // below depend on them.
        ASSERT_EQ(rows.size(), 4) << name.toStdString();
        ASSERT_EQ(rows.at(0).toArray().size(), 7) << name.toStdString();
        const QStringList titles {QStringLiteral("codigo"),
                                  QStringLiteral("valor"),
                                  QStringLiteral("nome"),
                                  QStringLiteral("quando"),
                                  QStringLiteral("dia"),
                                  QStringLiteral("ativo"),
                                  QStringLiteral("vazio")};
        for (int c = 0; c < titles.size(); ++c)
            EXPECT_EQ(celula(sheet, 0, c), (QJsonArray {QStringLiteral("text"), titles.at(c)})) << name.toStdString();
        struct Cell
        {
            int row, col;
            QJsonArray expected;
        };
        // A timestamp at midnight is still a date cell, a null is "empty" whatever its column
        // type, and false is a real bool, not an empty cell.
        const Cell cells[] = {
            {1, 0, {QStringLiteral("number"), 1}},
            {1, 1, {QStringLiteral("number"), 1234.5}},
            {1, 2, {QStringLiteral("text"), QStringLiteral("Ação 'de' teste")}},
            {1, 3, {QStringLiteral("date"), QStringLiteral("2024-03-05T14:30:15")}},
            {1, 4, {QStringLiteral("date"), QStringLiteral("2024-03-06T00:00:00")}},
            {1, 5, {QStringLiteral("bool"), true}},
            {1, 6, {QStringLiteral("empty"), QStringLiteral("")}},
            {2, 1, {QStringLiteral("number"), -0.25}},
            {2, 3, {QStringLiteral("empty"), QStringLiteral("")}},
            {2, 4, {QStringLiteral("date"), QStringLiteral("1999-12-31T00:00:00")}},
            {2, 5, {QStringLiteral("bool"), false}},
            {3, 1, {QStringLiteral("number"), 1e9}},
            {3, 3, {QStringLiteral("date"), QStringLiteral("1900-03-01T06:00:00")}},
        };
        for (const Cell &c : cells)
            EXPECT_EQ(celula(sheet, c.row, c.col), c.expected)
                << name.toStdString() << " " << c.row << "," << c.col << " "
                << QJsonDocument(celula(sheet, c.row, c.col)).toJson().toStdString();
    }
}

// A text longer than a cell holds is cut at the limit in both formats, and the message says how many were cut.
TEST_F(GridExport, ATextLongerThanACellHoldsIsCutAndTold)
{
    TQuery longos {QStringLiteral("Data_Base")};
    // The first text loses 7,233 of its 40,000 characters. The second has exactly 32,767 and must
    // pass whole and uncounted, so the message reports 1: it counts texts, not characters.
    longos.SQL() << QStringLiteral("select repeat('x', 40000) longo, repeat('y', 32767) exato, 'curto' curto");
    longos.Open();
    TDBGrid *g = new TDBGrid(&tela);
    g->setDataSource(&longos);
    for (const QString &name : {QStringLiteral("longo.xlsx"), QStringLiteral("longo.xls")}) {
        boxes.clear();
        boxes.fileName(arquivo(name));
        ExportarGrid(g);
        EXPECT_EQ(
            boxes.texts(),
            QStringList {QStringLiteral(
                "Exportação do grid concluída. Textos cortados no limite de 32.767 caracteres de uma célula: 1.")})
            << name.toStdString();
        const QJsonObject sheet = LePlanilha(arquivo(name));
        EXPECT_EQ(celula(sheet, 1, 0), (QJsonArray {QStringLiteral("text"), QString(32767, QLatin1Char('x'))}));
        EXPECT_EQ(celula(sheet, 1, 1), (QJsonArray {QStringLiteral("text"), QString(32767, QLatin1Char('y'))}));
        EXPECT_EQ(celula(sheet, 1, 2), (QJsonArray {QStringLiteral("text"), QStringLiteral("curto")}));
    }
}

TEST_F(GridExport, RowsChangedInThisSessionExportTheirOwnValues)
{
    // Switched on before the first Edit, because the query reads a VALUES list and has no table to
    // write changes to.
    dados.setCachedUpdates(true);
    dados.Locate(QStringLiteral("codigo"), 2);
    dados.Edit();
    dados.FieldByName(QStringLiteral("nome")).setAsString(QStringLiteral("Editada"));
    dados.FieldByName(QStringLiteral("valor")).setAsFloat(7.5);
    dados.Post();
    // The appended row stays last, as the query is not run again. Its valor is not set, which
    // leaves an empty cell and explains the two spaces in "4  Nova".
    dados.Append();
    dados.FieldByName(QStringLiteral("codigo")).setAsFloat(4);
    dados.FieldByName(QStringLiteral("nome")).setAsString(QStringLiteral("Nova"));
    dados.Post();
    boxes.fileName(arquivo(QStringLiteral("editada.xlsx")));
    ExportarGrid(grade);
    const QJsonObject sheet = LePlanilha(arquivo(QStringLiteral("editada.xlsx")));
    const QStringList esperado {QStringLiteral("1 1234.5 Ação 'de' teste"),
                                QStringLiteral("2 7.5 Editada"),
                                QStringLiteral("3 1000000000 "),
                                QStringLiteral("4  Nova")};
    QStringList lido;
    for (int r = 1; r <= 4; ++r) {
        QStringList campos;
        for (int c = 0; c < 3; ++c) {
            const QJsonValue v = celula(sheet, r, c).at(1);
            // Twelve significant digits keep 1e9 as "1000000000"; the default of six would give
            // "1e+09".
            campos << (v.isDouble() ? QString::number(v.toDouble(), 'g', 12) : v.toString());
        }
        lido << campos.join(QLatin1Char(' '));
    }
    EXPECT_EQ(lido, esperado);
}

TEST_F(GridExport, BandedViewExportsBandsAndOnlyShownColumns)
{
    TGridBandedTableView view(&tela);
    view.setDataSource(&dados);
    TGridBand *chave = view.CreateBand(QStringLiteral("bndChave"));
    chave->setCaption(QStringLiteral("Chave"));
    TGridBand *dadosBand = view.CreateBand(QStringLiteral("bndDados"));
    dadosBand->setCaption(QStringLiteral("Dados"));
    TGridBand *oculta = view.CreateBand(QStringLiteral("bndOculta"));
    oculta->setVisible(false);
    const struct
    {
        const char *field;
        const char *caption;
        int band;
        // A column is exported when both it and its band are visible: quando is hidden itself,
        // ativo sits in the hidden band 2. The order follows the bands first and creation second,
        // so Código (band 0) comes before Nome and Valor although nome was created first.
        bool visible;
    } columns[] = {{"nome", "Nome", 1, true},
                   {"codigo", "Código", 0, true},
                   {"valor", "Valor", 1, true},
                   {"quando", "Quando", 1, false},
                   {"ativo", "Ativo", 2, true}};
    for (const auto &c : columns) {
        TGridColumn *col = view.CreateColumn();
        col->setFieldName(QString::fromLatin1(c.field));
        col->setCaption(QString::fromUtf8(c.caption));
        col->setBandIndex(c.band);
        col->setVisible(c.visible);
    }
    for (const QString &name : {QStringLiteral("bandas.xlsx"), QStringLiteral("bandas.xls")}) {
        boxes.fileName(arquivo(name));
        ExportarGrid(&view);
        const QJsonObject sheet = LePlanilha(arquivo(name));
        const QJsonArray rows = sheet.value(QStringLiteral("rows")).toArray();
        // One row of bands, one of column titles and three records, which puts codigo 3 in row 4.
        ASSERT_EQ(rows.size(), 5) << name.toStdString();
        ASSERT_EQ(rows.at(0).toArray().size(), 3) << name.toStdString();
        EXPECT_EQ(celula(sheet, 0, 0), (QJsonArray {QStringLiteral("text"), QStringLiteral("Chave")}));
        EXPECT_EQ(celula(sheet, 0, 1), (QJsonArray {QStringLiteral("text"), QStringLiteral("Dados")}));
        EXPECT_EQ(celula(sheet, 1, 0), (QJsonArray {QStringLiteral("text"), QStringLiteral("Código")}));
        EXPECT_EQ(celula(sheet, 1, 1), (QJsonArray {QStringLiteral("text"), QStringLiteral("Nome")}));
        EXPECT_EQ(celula(sheet, 1, 2), (QJsonArray {QStringLiteral("text"), QStringLiteral("Valor")}));
        EXPECT_EQ(celula(sheet, 4, 0), (QJsonArray {QStringLiteral("number"), 3}));
        // The range is start and end row, then start and end column, with the ends excluded: row
        // 0, columns 1 and 2, the width of Dados. Chave covers a single column and needs no merge.
        EXPECT_EQ(sheet.value(QStringLiteral("merged")).toArray(), (QJsonArray {QJsonArray {0, 1, 1, 3}}))
            << name.toStdString();
    }
}

TEST_F(GridExport, ManyRowsAndTheLimitOfTheOlderFormat)
{
    TQuery muitas(QStringLiteral("Data_Base"));
    muitas.SQL() << QStringLiteral("select n, 'linha ' || n texto from generate_series(1, %1) n");
    // An .xls sheet holds 65,536 rows. With the title row this export needs 65,537, one too many,
    // while .xlsx takes it without trouble.
    muitas.SQL()[0] = muitas.SQL()[0].arg(65536);
    muitas.Open();
    // Declared after the query, so the grid is destroyed first and removes itself from tela.
    TDBGrid g(&tela);
    g.setDataSource(&muitas);

    boxes.fileName(arquivo(QStringLiteral("muitas.xlsx")));
    ExportarGrid(&g);
    const QJsonArray rows = LePlanilha(arquivo(QStringLiteral("muitas.xlsx"))).value(QStringLiteral("rows")).toArray();
    ASSERT_EQ(rows.size(), 65537);
    EXPECT_EQ(rows.last().toArray().at(1).toArray().at(1).toString(), QStringLiteral("linha 65536"));

    boxes.fileName(arquivo(QStringLiteral("muitas.xls")));
    QStringList erros;
    // Guard hands the exception to this handler, which keeps its text instead of opening a screen.
    SetErrorHandler([&](QObject *, const std::exception &e) { erros << ErrorMessage(e); });
    Guard([&] { ExportarGrid(&g); });
    // Reset before the assertion, because a failed ASSERT leaves the test at once and the handler
    // would keep a reference to the local erros.
    SetErrorHandler({});
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros.first().contains(QStringLiteral("XLS"))) << erros.first().toStdString();
    // The refusal must not leave a partial file under the chosen name.
    EXPECT_FALSE(QFile::exists(arquivo(QStringLiteral("muitas.xls"))));
}

TEST_F(GridExport, ChoosingTheFile)
{
    // Cancelled: nothing happens.
    boxes.fileName(QString());
    ExportarGrid(grade);
    EXPECT_TRUE(boxes.boxes().isEmpty());
    EXPECT_EQ(boxes.fileTitles(), QStringList {QStringLiteral("Exportar dados do grid")});

    // A name without extension gets "Null" and is refused.
    boxes.fileName(arquivo(QStringLiteral("sem_extensao")));
    try {
        ExportarGrid(grade);
        ADD_FAILURE() << "no error";
    } catch (const Exception &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Extensão de arquivo não suportada!"));
    }
    // Hidden entries are listed too, so a leftover temporary file with a dot name would also be
    // caught.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());

    // An existing file is replaced only when the user agrees.
    const QString existing = arquivo(QStringLiteral("existe.xlsx"));
    QFile f(existing);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Six bytes, so the size check after the "no" answer shows that the file was left as it was.
    f.write("antigo");
    f.close();
    boxes.fileName(existing).answer(mrNo);
    ExportarGrid(grade);
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Arquivo já existe. Deseja substituí-lo?"));
    EXPECT_EQ(QFileInfo(existing).size(), 6);
    boxes.fileName(existing).answer(mrYes);
    ExportarGrid(grade);
    EXPECT_EQ(LePlanilha(existing).value(QStringLiteral("rows")).toArray().size(), 4);
}

TEST_F(GridExport, AFileThatCannotBeWrittenLeavesNothingBehind)
{
    struct Case
    {
        const char *name;
        QString file;
    };
    // A folder that already bears the target's name: the export can neither write into it as a
    // file nor remove it.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("pasta.xls")));
    const Case cases[] = {
        {"missing folder", dir.filePath(QStringLiteral("nao/existe/grade.xlsx"))},
        {"a folder in the way", dir.filePath(QStringLiteral("pasta.xls"))},
    };
    for (const Case &c : cases) {
        // The "yes" gets past a question about replacing, so that the failure comes from the
        // writing itself.
        boxes.fileName(c.file).answer(mrYes);
        try {
            ExportarGrid(grade);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const Exception &e) {
            // Only the beginning with the full path is compared; whatever follows it in the
            // message is left open.
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("Não foi possível gravar o arquivo \"") + c.file))
                << c.name << ": " << e.message().toStdString();
        }
        // Lists files, not folders, so pasta.xls does not count as a leftover; its survival is
        // checked after the loop.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList {}) << c.name;
    }
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("pasta.xls"))).isDir());
}

TEST_F(GridExport, ANewFileFollowsTheUmaskAndAReplacedOneKeepsItsMode)
{
    const struct
    {
        const char *nome;
        mode_t umask;
        mode_t antigo; // 0: a new file
        mode_t esperado;
    } casos[] = {
        {"nova.xlsx", 022, 0, 0644},
        {"nova.xls", 022, 0, 0644},
        {"restrita.xlsx", 022, 0600, 0600},
        {"grupo.xls", 077, 0640, 0640},
    };
    for (const auto &c : casos) {
        const QString file = arquivo(QString::fromLatin1(c.nome));
        if (c.antigo) {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.close();
            // chmod is not filtered by the umask, so the old file has exactly the mode in the
            // table, unlike one left as open created it.
            ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), c.antigo), 0);
        }
        boxes.fileName(file).answer(mrYes);
        // The umask belongs to the whole process, so it is changed just around the export and put
        // back before anything else creates files.
        const mode_t anterior = ::umask(c.umask);
        ExportarGrid(grade);
        ::umask(anterior);
        struct stat st = {};
        // lstat does not follow links, so the mode checked is that of the entry at this path.
        ASSERT_EQ(::lstat(QFile::encodeName(file).constData(), &st), 0) << c.nome;
        // The mask removes the file type bits and keeps the permissions with setuid, setgid and
        // sticky.
        EXPECT_EQ(st.st_mode & 07777, c.esperado) << c.nome << std::oct << " got " << (st.st_mode & 07777);
        EXPECT_EQ(LePlanilha(file).value(QStringLiteral("rows")).toArray().size(), 4) << c.nome;
    }
}

TEST_F(GridExport, EveryDisplayFormatOfTheGridsBecomesTheSpreadsheetsOwn)
{
    // the grids' display formats (weights, grain percentages, tares, loads, parameters), the module's format
    // language around them, and the dates, read back from both files
    const struct
    {
        const char *valor; // SQL
        const char *formato; // the grid's display format
        const char *planilha; // the spreadsheet's number format
    } casos[] = {
        {"36540::numeric", ",0", "#,##0"},
        {"-4947::numeric", ",0", "#,##0"},
        {"12.3456::numeric", "##,###,##0.00", "#,##0.00"},
        {"1234.56::numeric", "###,##0.0", "#,##0.0"},
        {"1234567.25::numeric", "##,###,##0.0", "#,##0.0"},
        {"98765::numeric", "##,##0", "#,##0"},
        {"1234.5::numeric", "#,##0.00", "#,##0.00"},
        {"7.5::numeric", "0.0#", "0.0#"},
        {"0.25::numeric", "#.##", "#.##"},
        {"42::numeric", "0000", "0000"},
        {"1234567::numeric", "#,000000", "000,000"},
        {"36540::numeric", "Total:,0", "\"Total:\"#,##0"},
        {"-14900::numeric", "#,0.00;-#,0.00", "#,##0.00;\"-\"#,##0.00"},
        {"0::numeric", "0;;\"zero\"", "0;-0;\"zero\""},
        {"timestamp '2024-03-05 14:30:15'", "", "dd/mm/yyyy hh:mm:ss"},
        {"timestamp '2024-03-06 00:00'", "", "dd/mm/yyyy"},
        {"timestamp '2024-03-05 14:30:15'", "dd/mm/yyyy hh:nn", "dd/mm/yyyy hh:mm"},
        {"timestamp '2024-03-05 14:30:15'", "d/m/yy", "d/m/yy"},
    };
    QStringList colunas;
    // The aliases c0, c1 and so on tie a case to its field name and, in the same order, to its
    // column in the sheet. All cases fit in one record.
    for (size_t i = 0; i < std::size(casos); ++i)
        colunas << QStringLiteral("%1 c%2").arg(QString::fromUtf8(casos[i].valor)).arg(i);
    TQuery q(QStringLiteral("Data_Base"));
    q.SQL() << QStringLiteral("select ") + colunas.join(QStringLiteral(", "));
    q.Open();
    for (size_t i = 0; i < std::size(casos); ++i)
        if (*casos[i].formato)
            q.setDisplayFormat(QStringLiteral("c%1").arg(i), QString::fromUtf8(casos[i].formato));
    TDBGrid g(&tela);
    g.setDataSource(&q);
    for (const QString &name : {QStringLiteral("formatos.xlsx"), QStringLiteral("formatos.xls")}) {
        boxes.fileName(arquivo(name));
        ExportarGrid(&g);
        const QJsonObject sheet = LePlanilha(arquivo(name));
        // Row 0 holds the formats of the titles, so the record's formats are in row 1.
        const QJsonArray formatos = sheet.value(QStringLiteral("formats")).toArray().at(1).toArray();
        for (size_t i = 0; i < std::size(casos); ++i) {
            EXPECT_EQ(formatos.at(int(i)).toString(), QString::fromUtf8(casos[i].planilha))
                << name.toStdString() << " " << casos[i].formato;
            // A matching format is not enough: a value written as ready-formatted text would look
            // right but could not be summed or sorted as a number.
            EXPECT_NE(celula(sheet, 1, int(i)).at(0).toString(), QStringLiteral("text"))
                << name.toStdString() << " " << casos[i].formato << ": a number or a date";
        }
        EXPECT_EQ(celula(sheet, 1, 0), (QJsonArray {QStringLiteral("number"), 36540}));
        EXPECT_EQ(celula(sheet, 1, 1), (QJsonArray {QStringLiteral("number"), -4947}));
    }
}

TEST_F(GridExport, ValuesTheSpreadsheetCannotHoldAndDatesOfItsFirstMonths)
{
    TQuery q(QStringLiteral("Data_Base"));
    // In spreadsheet numbering 1 January 1900 is day 1, 28 February is 59 and 1 March is 61,
    // because day 60 is the invented 29 February. Dates on both sides of that gap must come back
    // unchanged, and 31 December 1899 lies before the first day.
    q.SQL() << QStringLiteral(
        "select 'NaN'::numeric nan, 'Infinity'::float8 inf, '-Infinity'::float8 menos_inf, 12.5::float8 numero, "
        "timestamp 'infinity' ts_inf, timestamp '-infinity' ts_menos_inf, timestamp '1900-02-28 12:00' fev, "
        "timestamp '1900-01-01' primeiro, timestamp '1899-12-31 08:00' antes, timestamp '1900-03-01' marco, "
        "date '1900-02-01' so_data");
    q.Open();
    // The infinite value must come out as text even when its column has a number format.
    q.setDisplayFormat(QStringLiteral("inf"), QStringLiteral(",0"));
    TDBGrid g(&tela);
    g.setDataSource(&q);
    const QJsonArray vazio {QStringLiteral("empty"), QStringLiteral("")};
    const struct
    {
        const char *coluna;
        QJsonArray esperado;
    } casos[] = {
        {"nan", {QStringLiteral("text"), QStringLiteral("NAN")}},
        {"inf", {QStringLiteral("text"), QStringLiteral("INF")}},
        {"menos_inf", {QStringLiteral("text"), QStringLiteral("-INF")}},
        {"numero", {QStringLiteral("number"), 12.5}},
        {"ts_inf", vazio},
        {"ts_menos_inf", vazio},
        {"fev", {QStringLiteral("date"), QStringLiteral("1900-02-28T12:00:00")}},
        {"primeiro", {QStringLiteral("date"), QStringLiteral("1900-01-01T00:00:00")}},
        {"antes", {QStringLiteral("text"), QStringLiteral("31/12/1899 08:00:00")}},
        {"marco", {QStringLiteral("date"), QStringLiteral("1900-03-01T00:00:00")}},
        {"so_data", {QStringLiteral("date"), QStringLiteral("1900-02-01T00:00:00")}},
    };
    for (const QString &name : {QStringLiteral("limites.xlsx"), QStringLiteral("limites.xls")}) {
        boxes.fileName(arquivo(name));
        ExportarGrid(&g);
        const QJsonObject sheet = LePlanilha(arquivo(name));
        for (int c = 0; c < int(std::size(casos)); ++c) {
            EXPECT_EQ(celula(sheet, 0, c).at(1).toString(), QString::fromLatin1(casos[c].coluna));
            EXPECT_EQ(celula(sheet, 1, c), casos[c].esperado)
                << name.toStdString() << " " << casos[c].coluna << ": "
                << QJsonDocument(celula(sheet, 1, c)).toJson(QJsonDocument::Compact).toStdString();
        }
    }
}

TEST(ExportSerial, TheServersDateTextBecomesTheSameSerialAsItsValue)
{
    const struct
    {
        const char *texto;
        // Whether the text must be accepted. Refused are a day that does not exist, a time zone
        // offset, "infinity" and the form with a T; fractions of a second are accepted.
        bool lido;
        QDateTime valor;
    } casos[] = {
        {"2024-03-05 14:30:15", true, QDateTime(QDate(2024, 3, 5), QTime(14, 30, 15))},
        {"2024-03-06", true, QDate(2024, 3, 6).startOfDay()},
        {"1900-03-01 06:00:00", true, QDateTime(QDate(1900, 3, 1), QTime(6, 0))},
        {"2024-03-05 14:30:15.5", true, QDateTime(QDate(2024, 3, 5), QTime(14, 30, 15, 500))},
        {"2024-03-05 14:30:15.123456", true, QDateTime(QDate(2024, 3, 5), QTime(14, 30, 15, 123))},
        {"2024-02-30", false, {}},
        {"2024-03-05 14:30:15+00", false, {}},
        {"infinity", false, {}},
        {"2024-03-05T14:30", false, {}},
    };
    for (const auto &c : casos) {
        double serial = 0;
        bool soData = false;
        EXPECT_EQ(SerialDoTexto(c.texto, std::strlen(c.texto), serial, soData), c.lido) << c.texto;
        // The two outputs are checked only for accepted text, so nothing is required of them after
        // a refusal.
        if (c.lido) {
            EXPECT_DOUBLE_EQ(serial, SerialExcel(c.valor)) << c.texto;
            // Midnight counts as a date alone, which fits the grid's default of showing no time
            // for it.
            EXPECT_EQ(soData, c.valor.time() == QTime(0, 0)) << c.texto;
        }
    }
}
