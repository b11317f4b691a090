/*
 * Tests the listing report made from a grid, the preview window, the numeric edit box and the
 * writing of reports to PDF files. In the listing tests a generated query feeds a grid,
 * CriaRelatorio turns the grid's columns into header and detail items, and ExportaPdf writes a
 * file whose text and page data are read back. The numeric edit tests change the default locale of
 * the whole process and set it to the C locale at the end. The last tests use a small report that
 * can fail while printing, to see what happens to the target file.
 */
#include "C_EntryGrid5.h"
#include "DbError.h"
#include "FwTestKit.h"
#include "LePdf.h"
#include "NumEdit.h"
#include "TestDatabase.h"
#include "U_DBGrid.h"
#include "U_GridView.h"
#include "U_Listagem5.h"
#include "U_Preview.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// 120 rows: a number, a text and a date, enough for three pages of a listing.
class Listagem : public ::testing::Test
{
protected:
    void SetUp() override
    {
        REQUIRE_TEST_DATABASE();
        banco = std::make_unique<TBancoTeste>();
        q = std::make_unique<TQuery>();
        // The rows are computed, so no table is needed: g = 2 gives Produto 2, 2024-03-03 08:00
        // and 2001.00. Produto 120 comes last, and finding it in a PDF shows that the listing ran
        // to the end.
        q->SQL() << QStringLiteral("select g codigo, 'Produto ' || g nome, timestamp '2024-03-01 08:00' + g * interval "
                                   "'1 day' criado, (g * 1000.5)::numeric(12,2) peso")
                 << QStringLiteral("from generate_series(1, 120) g order by g");
        q->Open();
        ASSERT_TRUE(dir.isValid());
    }
    QString arquivo(const QString &nome) const { return dir.filePath(nome); }

    // A table view (or banded view) over q with captions and widths.
    template<class View>
    std::unique_ptr<View> grade(const QList<std::tuple<const char *, const char *, int>> &colunas)
    {
        auto v = std::make_unique<View>(nullptr, QStringLiteral("grade"));
        // The view only borrows the query, which stays with the fixture; tests also reopen q with
        // other SQL under an existing view.
        v->setDataSource(q.get());
        for (const auto &[caption, campo, largura] : colunas) {
            TGridColumn *c = v->CreateColumn();
            c->setCaption(QString::fromUtf8(caption));
            c->setFieldName(QString::fromUtf8(campo));
            c->setWidth(largura);
        }
        return v;
    }

    // Declared before q, so the query is destroyed first.
    std::unique_ptr<TBancoTeste> banco;
    std::unique_ptr<TQuery> q;
    QTemporaryDir dir;
};

TEST_F(Listagem, PortraitWhileColumnsFitThenLandscapeThenColumnsDropped)
{
    // 1 + 200 + 10 + 200 + 10 + 200 = 621 fits the 718 units of portrait; a fourth turns the page; a sixth does
    // not fit even in landscape
    const struct
    {
        int colunas;
        QPageLayout::Orientation orientacao;
        // By the same sum four columns take 831 units, five take 1041 and six take 1251, and the
        // sixth is the one left out.
        int listadas;
    } casos[] = {{3, QPageLayout::Portrait, 3}, {4, QPageLayout::Landscape, 4}, {6, QPageLayout::Landscape, 5}};
    const char *captions[] = {"Primeira", "Segunda", "Terceira", "Quarta", "Quinta", "Sexta"};
    for (const auto &c : casos) {
        QList<std::tuple<const char *, const char *, int>> cols;
        // All columns show the same field and differ only in their captions, so a caption missing
        // from the PDF identifies a dropped column.
        for (int i = 0; i < c.colunas; ++i)
            cols << std::make_tuple(captions[i], "nome", 200);
        auto view = grade<TGridTableView>(cols);
        TF_Listagem5 listagem;
        // Taken before CriaRelatorio, which moves these two footer items when it turns the page.
        const double emissao = listagem.QRBand4.item("QRLabel5")->rect.left();
        const double pagina = listagem.QRBand4.item("QRSysData2")->rect.left();
        listagem.CriaRelatorio(view.get());
        EXPECT_EQ(listagem.Orientacao, c.orientacao) << c.colunas;
        EXPECT_EQ(listagem.ColumnHeaderBand1.itens.size(), c.listadas) << c.colunas;
        EXPECT_EQ(listagem.DetailBand1.itens.size(), c.listadas) << c.colunas;
        // In landscape the items on the right of the footer move by the width gained, 328 units,
        // and in portrait they stay.
        const double desvio = c.orientacao == QPageLayout::Landscape ? 328 : 0;
        EXPECT_EQ(listagem.QRBand4.item("QRLabel5")->rect.left(), emissao + desvio);
        EXPECT_EQ(listagem.QRBand4.item("QRSysData2")->rect.left(), pagina + desvio);
        EXPECT_EQ(listagem.QRBand4.item("QRLabel4")->rect.left(), 0) << "the left footer text stays";

        listagem.QRLabel1().texto = QStringLiteral("Listagem Produtos");
        const QString pdf = arquivo(QStringLiteral("l%1.pdf").arg(c.colunas));
        listagem.ExportaPdf(pdf);
        const QString texto = TextoPdf(pdf);
        EXPECT_TRUE(texto.contains("Listagem Produtos"));
        EXPECT_TRUE(texto.contains("Produto 120")) << "every row is listed";
        // Works in both directions: captions of listed columns must be present and all others
        // absent.
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(texto.contains(QString::fromUtf8(captions[i])), i < c.listadas) << c.colunas << " " << i;
        // A4 measures 595 by 842 points and the width comes first, so a leading 842 means
        // landscape.
        EXPECT_EQ(InfoPdf(pdf, "Page size").startsWith("842"), c.orientacao == QPageLayout::Landscape)
            << InfoPdf(pdf, "Page size").toStdString();
    }
}

TEST_F(Listagem, AlignmentByFieldTypePerGridKind)
{
    // numbers right everywhere; text and dates right only in the table views
    TDBGrid plano(nullptr, QStringLiteral("plano"));
    plano.setDataSource(q.get());
    TF_Listagem5 porGrade;
    porGrade.CriaRelatorio(&plano);
    auto view = grade<TGridTableView>(
        {{"Código", "codigo", 60}, {"Nome", "nome", 120}, {"Criado", "criado", 120}, {"Peso", "peso", 80}});
    TF_Listagem5 porTabela;
    porTabela.CriaRelatorio(view.get());
    const struct
    {
        const char *campo;
        TAlinhamento plano;
        TAlinhamento tabela;
    } casos[] = {{"codigo", TAlinhamento::Direita, TAlinhamento::Direita},
                 {"nome", TAlinhamento::Esquerda, TAlinhamento::Direita},
                 {"criado", TAlinhamento::Esquerda, TAlinhamento::Direita},
                 {"peso", TAlinhamento::Direita, TAlinhamento::Direita}};
    // Finds the detail item by field name and takes the header item at the same index, relying on
    // both bands listing their columns in the same order.
    auto alinhamentos = [](TF_Listagem5 &l, const char *campo) {
        for (int i = 0; i < l.DetailBand1.itens.size(); ++i)
            if (l.DetailBand1.itens.at(i).campo == QLatin1String(campo))
                return std::make_pair(l.ColumnHeaderBand1.itens.at(i).alinhamento,
                                      l.DetailBand1.itens.at(i).alinhamento);
        // Records the failure without leaving the lambda, which still has to return a value; no
        // case expects Centro, so the comparison fails too.
        ADD_FAILURE() << "no column " << campo;
        return std::make_pair(TAlinhamento::Centro, TAlinhamento::Centro);
    };
    for (const auto &c : casos) {
        EXPECT_EQ(alinhamentos(porGrade, c.campo), std::make_pair(c.plano, c.plano)) << c.campo;
        EXPECT_EQ(alinhamentos(porTabela, c.campo), std::make_pair(c.tabela, c.tabela)) << c.campo;
    }
    // a right-aligned number ends at its column's right edge on the page
    const QString pdf = arquivo(QStringLiteral("alinhado.pdf"));
    porTabela.ExportaPdf(pdf);
    const QStringList linhas = TextoPdf(pdf).split('\n');
    // The word boundary keeps Produto 10 and Produto 100 from matching, and value(0) gives an
    // empty string when nothing matches, which the assertions below catch.
    const auto l1 = linhas.filter(QRegularExpression("Produto 1\\b")).value(0);
    const auto l100 = linhas.filter(QRegularExpression("Produto 100\\b")).value(0);
    ASSERT_FALSE(l1.isEmpty());
    ASSERT_FALSE(l100.isEmpty());
    // The text ends at its start plus its length, 9 characters for Produto 1 and 11 for Produto
    // 100.
    const int fim1 = int(l1.indexOf("Produto 1")) + 9, fim100 = int(l100.indexOf("Produto 100")) + 11;
    // One character of tolerance, because positions on the page are rounded to text columns.
    EXPECT_LE(std::abs(fim1 - fim100), 1) << "text right-aligned in a table view";
    // With equal right edges the text that is two characters shorter starts further right; one
    // character is enough after rounding.
    EXPECT_GE(l1.indexOf("Produto 1") - l100.indexOf("Produto 100"), 1);
}

TEST_F(Listagem, HiddenColumnsPerGridKind)
{
    // a banded view lists only what it shows; a plain grid and a table view list hidden columns too
    auto banded = grade<TGridBandedTableView>({{"Código", "codigo", 60}, {"Oculta", "nome", 120}});
    banded->CreateBand();
    banded->Column(1)->setVisible(false);
    TF_Listagem5 porBanda;
    porBanda.CriaRelatorio(banded.get());
    // Stops the test unless there is exactly one item, as the next line reads item 0.
    ASSERT_EQ(porBanda.DetailBand1.itens.size(), 1);
    EXPECT_EQ(porBanda.DetailBand1.itens.at(0).campo, "codigo");

    auto tabela = grade<TGridTableView>({{"Código", "codigo", 60}, {"Oculta", "nome", 120}});
    tabela->Column(1)->setVisible(false);
    TF_Listagem5 porTabela;
    porTabela.CriaRelatorio(tabela.get());
    EXPECT_EQ(porTabela.DetailBand1.itens.size(), 2);

    q->FieldByName("nome").setVisible(false);
    TDBGrid plano(nullptr, QStringLiteral("plano"));
    plano.setDataSource(q.get());
    ASSERT_EQ(plano.ColumnCount(), 3) << "the grid hides the field";
    TF_Listagem5 porGrade;
    porGrade.CriaRelatorio(&plano);
    // The hidden field is listed although the grid shows three columns, so for a plain grid the
    // listing follows the dataset's fields and not the visible columns.
    EXPECT_EQ(porGrade.DetailBand1.itens.size(), 4);

    TDBGrid semDados(nullptr, QStringLiteral("semDados"));
    TF_Listagem5 vazia;
    vazia.CriaRelatorio(&semDados);
    // A grid without a data source gives a report with neither dataset nor columns, and building
    // it must not fail.
    EXPECT_EQ(vazia.DataSet, nullptr);
    EXPECT_TRUE(vazia.DetailBand1.itens.isEmpty());
}

TEST_F(Listagem, LogoQueriedOnceForManyPagesAndEmptyReportsStillPrint)
{
    auto view = grade<TGridTableView>({{"Nome", "nome", 200}});
    TF_Listagem5 listagem;
    int consultas = 0;
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::red);
    // Counts how often the logo is asked for; the second export below must use the image already
    // fetched.
    listagem.OnCarregaLogotipo = [&] {
        ++consultas;
        return logo;
    };
    listagem.CriaRelatorio(view.get());
    const QString pdf = arquivo(QStringLiteral("paginas.pdf"));
    listagem.ExportaPdf(pdf);
    EXPECT_GE(listagem.Paginas(), 3);
    EXPECT_EQ(InfoPdf(pdf, "Pages").toInt(), listagem.Paginas());
    listagem.ExportaPdf(pdf);
    EXPECT_EQ(consultas, 1) << "once per report instance, however many pages and printings";
    const QString texto = TextoPdf(pdf);
    // every page names the last one
    for (int pagina = 1; pagina <= listagem.Paginas(); ++pagina)
        EXPECT_TRUE(texto.contains(
            QRegularExpression(QStringLiteral("Página:\\s+%1 de %2\\n").arg(pagina).arg(listagem.Paginas()))))
            << pagina;
    EXPECT_TRUE(texto.contains("Emissão:"));

    TF_Listagem5 semLogo;
    // A logo that cannot be loaded must not stop the report.
    semLogo.OnCarregaLogotipo = []() -> QImage { throw std::runtime_error("no logo"); };
    // The query is closed before its text changes. A series from 1 to 0 has no rows, and replacing
    // the last line also removes its order by.
    q->Close();
    q->SQL().last() = QStringLiteral("from generate_series(1, 0) g");
    q->Open();
    semLogo.CriaRelatorio(view.get());
    semLogo.ExportaPdf(pdf);
    EXPECT_EQ(semLogo.Paginas(), 1) << "printed even when empty, without the logo";
    EXPECT_EQ(InfoPdf(pdf, "Pages"), "1");

    // The folder does not exist, so the export must throw and not end quietly.
    EXPECT_THROW(semLogo.ExportaPdf(arquivo("nao/existe/x.pdf")), Exception);
}

TEST_F(Listagem, PreviewNavigatesZoomsPrintsAndSavesAsPdf)
{
    auto view = grade<TGridTableView>({{"Nome", "nome", 200}});
    TF_Listagem5 listagem;
    listagem.CriaRelatorio(view.get());
    TScriptedMessages msgs;
    const QString salvo = arquivo(QStringLiteral("salvo.pdf"));
    const QString impresso = arquivo(QStringLiteral("impresso.pdf"));
    msgs.fileName(salvo);
    int dialogos = 0;
    bool aceita = false;
    // Stands in for the print dialog: it counts the calls, directs the printer to a PDF and
    // answers with the current value of aceita, which is false for the first print and true for
    // the second.
    const TDialogoImpressao anterior = SetDialogoImpressao([&](QPrinter &printer, QWidget *) {
        ++dialogos;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(impresso);
        return aceita;
    });
    // Puts the previous dialog back when the test ends by any route, since the replacement refers
    // to local variables of this function.
    struct Restaura
    {
        TDialogoImpressao d;
        ~Restaura() { SetDialogoImpressao(d); }
    } restaura {anterior};

    TF_Preview preview;
    int total = 0, aposUltima = 0, aposPrimeira = 0, geracoes = 0;
    QString zoom, status;
    // Runs inside preview.Execute. Results are copied to locals and compared after the preview has
    // closed.
    QuandoModal([&](QWidget *) {
        QApplication::processEvents();
        total = preview.TotalPaginas();
        zoom = preview.CB_Zoom->currentText();
        // Read before any navigation, so it counts only the generation made while opening.
        geracoes = preview.Geracoes();
        // Ctrl+End in the page box jumps to the last page.
        QTest::keyClick(preview.E_Pagina, Qt::Key_End, Qt::ControlModifier);
        aposUltima = int(preview.E_Pagina->Value());
        status = preview.L_Status->text();
        preview.B_Primeira->click();
        aposPrimeira = preview.PaginaAtual();
        preview.E_Pagina->setFocus();
        preview.E_Pagina->selectAll();
        // Typing replaces the selected number, and Return makes the preview go to that page.
        QTest::keyClicks(preview.E_Pagina, "2");
        QTest::keyClick(preview.E_Pagina, Qt::Key_Return);
        preview.B_Imprime->click(); // cancelled
        aceita = true;
        preview.Imprime1->trigger();
        preview.B_SalvaPdf->click();
        // Esc closes through the pop-up menu's item (a window shortcut)
        EXPECT_EQ(preview.Sair1->shortcut(), QKeySequence(Qt::Key_Escape));
        preview.Sair1->trigger();
    });
    int paginaDigitada = 0;
    preview.Execute(listagem);
    // Read after printing and saving, so it also shows that neither moved the preview away from
    // page 2.
    paginaDigitada = preview.PaginaAtual();
    EXPECT_GE(total, 3);
    EXPECT_EQ(zoom, "Largura da Página") << "the page-number box's preview opens at page width";
    EXPECT_EQ(geracoes, 1);
    EXPECT_EQ(aposUltima, total);
    EXPECT_EQ(status, QStringLiteral("Página %1 de %1").arg(total));
    EXPECT_EQ(aposPrimeira, 1);
    EXPECT_EQ(paginaDigitada, 2);
    EXPECT_EQ(dialogos, 2);
    EXPECT_EQ(InfoPdf(impresso, "Pages").toInt(), total) << "the accepted dialog printed every page";
    EXPECT_EQ(InfoPdf(salvo, "Pages").toInt(), total);
    EXPECT_FALSE(preview.isVisible());
}

// ---- TNumEdit

struct Digitacao
{
    const char *nome;
    const char *texto; // before
    int caret;
    // When set, the whole text is selected and caret is not used.
    bool tudoSelecionado;
    int decimais;
    // Sent one by one; the character \b means the Backspace key.
    QString teclas;
    const char *depois;
    int bipes;
};

TEST(NumEdit, TypingRules)
{
    // The Brazilian locale makes the comma the decimal separator and the dot the thousands
    // separator, as the expected texts assume.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // Some traces: a comma typed after the 1 of 12345 gives 1,2345, cut to 1,23. A 7 typed right
    // after the comma of 12,50 gives 12,750, cut to 12,75. A comma typed inside 12,50 only moves
    // the caret behind the existing one, so the 9 gives 12,950 and then 12,95.
    const Digitacao casos[] = {
        {"digits go in", "12", 2, false, 2, "3", "123", 0},
        {"a letter beeps", "12", 2, false, 2, "a", "12", 1},
        {"a dot becomes the comma", "12", 2, false, 2, ".5", "12,5", 0},
        {"minus toggles to negative", "12,50", 5, false, 2, "-", "-12,50", 0},
        {"minus toggles back", "-12,50", 6, false, 2, "-", "12,50", 0},
        {"minus over a full selection replaces", "12,50", 0, true, 2, "-", "-", 0},
        {"digit in front of the minus beeps", "-12", 0, false, 2, "5", "-12", 1},
        {"separator without decimals beeps", "12", 2, false, 0, ",", "12", 1},
        {"second separator moves behind the first", "12,50", 1, false, 2, ",9", "12,95", 0},
        {"separator cuts to the decimals", "12345", 1, false, 2, ",", "1,23", 0},
        {"decimals complete at the end beep", "12,50", 5, false, 2, "7", "12,50", 1},
        {"decimals complete inside drop the last", "12,50", 3, false, 2, "7", "12,75", 0},
        {"backspace always works", "12,50", 5, false, 2, "\b", "12,5", 0},
    };
    for (const Digitacao &c : casos) {
        // A new window and edit for each case, so the beeps start again from zero.
        QWidget janela;
        TNumEdit e(&janela, QStringLiteral("e"));
        janela.show();
        e.setDecimals(c.decimais);
        e.setFocus();
        QApplication::processEvents();
        // Set before the caret or the selection, because setText moves the cursor to the end.
        e.setText(QString::fromUtf8(c.texto));
        if (c.tudoSelecionado)
            e.selectAll();
        else
            e.setCursorPosition(c.caret);
        for (QChar ch : c.teclas) {
            if (ch == QLatin1Char('\b'))
                QTest::keyClick(&e, Qt::Key_Backspace);
            else
                QTest::keyClick(&e, ch.toLatin1());
        }
        EXPECT_EQ(e.text(), QString::fromUtf8(c.depois)) << c.nome;
        EXPECT_EQ(e.Bipes(), c.bipes) << c.nome;
    }
    QLocale::setDefault(QLocale::c());
}

TEST(NumEdit, ValuePaintingAndRange)
{
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    QWidget janela;
    TNumEdit e(&janela, QStringLiteral("e"));
    QLineEdit outro(&janela);
    janela.show();
    // Focus changes are tested below, and they need a window that is really active.
    janela.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    e.setValue(-45320);
    EXPECT_EQ(e.text(), "-45320,00");
    // The formatted text has the thousands separator, while the text being edited does not.
    EXPECT_EQ(e.TextoFormatado(), "-45.320,00");
    e.setShowSeparator(false);
    EXPECT_EQ(e.TextoFormatado(), "-45320,00");
    // Reads as -12.34: the dot is dropped, the first comma becomes the decimal separator and the
    // second is ignored.
    e.setText("-1.2,3,4");
    EXPECT_DOUBLE_EQ(e.Value(), -12.34) << "digits and the first separator";

    int foraDaFaixa = 0;
    e.MinValue = 1;
    e.MaxValue = 10;
    e.OnOutOfRange = [&](QObject *) { ++foraDaFaixa; };
    e.setFocus();
    e.setValue(11);
    // Leaving the edit with 11, above the maximum of 10, calls the handler once and brings the
    // focus back.
    outro.setFocus();
    QApplication::processEvents();
    EXPECT_EQ(foraDaFaixa, 1);
    EXPECT_TRUE(e.hasFocus()) << "the focus stays";
    // A value within 1 to 10 lets the focus go, so the count stays at one.
    e.setValue(5);
    outro.setFocus();
    QApplication::processEvents();
    EXPECT_EQ(foraDaFaixa, 1);
    QLocale::setDefault(QLocale::c());
}

} // namespace

namespace {

// A list screen that lists its plain grid through the base screen's Print button.
class ListaComGrade : public TF_EntryGrid5
{
public:
    explicit ListaComGrade(TQuery *dados)
    {
        auto *g = new TDBGrid(ClientArea(), QStringLiteral("DBGrid1"));
        g->setDataSource(dados);
        // The base screen's Print button takes its listing from this grid.
        Grid = g;
        // The listing's heading is built from this title: Produtos becomes Listagem Produtos.
        setWindowTitle(QStringLiteral("Produtos"));
    }
};

} // namespace

TEST_F(Listagem, PrintButtonOfAListScreenShowsTheListingOfItsGrid)
{
    ListaComGrade lista(q.get());
    TScriptedMessages msgs;
    const QString pdf = arquivo(QStringLiteral("lista.pdf"));
    msgs.fileName(pdf);
    QString titulo;
    // Arranged before B_PrintClick, which does not return until the preview closes. Saving uses
    // the file name given to msgs above.
    QuandoModal([&](QWidget *modal) {
        titulo = modal->windowTitle();
        Filho<QToolButton>(modal, "B_SalvaPdf")->click();
        Filho<QToolButton>(modal, "B_Sair")->click();
    });
    lista.B_PrintClick();
    EXPECT_EQ(titulo, "Visualização");
    const QString texto = TextoPdf(pdf);
    EXPECT_TRUE(texto.contains("Listagem Produtos"));
    EXPECT_TRUE(texto.contains("Produto 120"));
}

namespace {

// Draws one page, or fails halfway through.
struct RelatorioTeste : TRelatorioImpresso
{
    bool falha = false;
    QPageLayout LayoutPagina() const override
    {
        return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
    }
    void Imprime(QPrinter &printer) override
    {
        // The failure comes after the drawing has begun, so output has already been started when
        // the exception leaves; the painter ends while the stack unwinds.
        QPainter p(&printer);
        p.drawText(QPointF(100, 100), QStringLiteral("Página de teste"));
        if (falha)
            throw Exception(QStringLiteral("falhou no meio"));
    }
};

} // namespace

TEST(GravaPdf, AFailedReportLeavesTheChosenFileAsItWas)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("relatorio.pdf"));
    {
        // The inner block closes the file, so its content is on disk before the report is written.
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("anterior");
    }
    RelatorioTeste falho;
    falho.falha = true;
    EXPECT_THROW(GravaPdf(falho, arquivo), Exception);
    QFile lido(arquivo);
    ASSERT_TRUE(lido.open(QIODevice::ReadOnly));
    EXPECT_EQ(lido.readAll(), QByteArray("anterior"));
    lido.close();
    // Hidden files are counted as well, so a leftover temporary file with a leading dot would be
    // noticed.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << "no file left beside it";

    RelatorioTeste bom;
    GravaPdf(bom, arquivo);
    ASSERT_TRUE(lido.open(QIODevice::ReadOnly));
    // The same file is now replaced by a real PDF, recognised by its signature.
    EXPECT_TRUE(lido.readAll().startsWith("%PDF"));
    EXPECT_THROW(GravaPdf(bom, dir.filePath(QStringLiteral("nao/existe/x.pdf"))), Exception);
}

TEST(GravaPdf, OnlyRegularFilesAreReplacedWithTheModeTheyHad)
{
    QTemporaryDir dir;
    const QByteArray fila = QFile::encodeName(dir.filePath(QStringLiteral("fila.pdf")));
    // A named pipe is neither a regular file nor a link to one; GravaPdf must refuse it and leave
    // it in place.
    ASSERT_EQ(::mkfifo(fila.constData(), 0600), 0);
    const QString antigo = dir.filePath(QStringLiteral("antigo.pdf"));
    {
        QFile f(antigo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Mode 0600, narrower than the 0640 a new file gets below, so a replacement that took the
        // default mode would show.
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    ASSERT_TRUE(QFile::link(antigo, dir.filePath(QStringLiteral("link.pdf"))));

    // A new file asks for 0666, and the mask 027 reduces that to 0640, the mode expected of
    // novo.pdf. The old mask is put back because it applies to the whole process.
    const mode_t umaskAnterior = ::umask(027);
    RelatorioTeste bom;
    EXPECT_THROW(GravaPdf(bom, QFile::decodeName(fila)), Exception);
    // Writing through the link must replace the content of antigo.pdf and leave the link a link.
    GravaPdf(bom, dir.filePath(QStringLiteral("link.pdf")));
    GravaPdf(bom, dir.filePath(QStringLiteral("novo.pdf")));
    ::umask(umaskAnterior);

    const struct
    {
        const char *nome;
        bool (*tipo)(mode_t);
        mode_t modo;
    } casos[] = {
        {"fila.pdf", [](mode_t m) { return S_ISFIFO(m); }, 0600},
        {"link.pdf", [](mode_t m) { return S_ISLNK(m); }, 0777},
        {"antigo.pdf", [](mode_t m) { return S_ISREG(m); }, 0600},
        {"novo.pdf", [](mode_t m) { return S_ISREG(m); }, 0640},
    };
    for (const auto &c : casos) {
        struct stat st = {};
        // Looks at the link itself, where stat would follow it to antigo.pdf; Linux reports 0777
        // for symbolic links.
        ASSERT_EQ(::lstat(QFile::encodeName(dir.filePath(QString::fromLatin1(c.nome))).constData(), &st), 0) << c.nome;
        EXPECT_TRUE(c.tipo(st.st_mode)) << c.nome;
        // The mask removes the file type and keeps the permission and special bits.
        EXPECT_EQ(st.st_mode & 07777, c.modo) << c.nome << std::oct << " got " << (st.st_mode & 07777);
    }
    EXPECT_TRUE(TextoPdf(antigo).contains(QStringLiteral("Página de teste")));
}
