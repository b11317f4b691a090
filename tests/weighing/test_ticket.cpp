/*
 * Checks the weighing tickets and the weighing listing, from single formatted values to finished
 * PDFs. The text ticket is built as a page of 36 lines by 80 columns, compared by position and
 * then followed into a plain text file and a PDF. Layouts B, C and D and the listing are written
 * from the demo plant's rows and read back as text or as word boxes, and a screen test reaches the
 * same output through buttons and scripted dialogs. Weights follow the default locale, so a test
 * holds a Localidade while it formats them.
 */
#include "BancoModulo.h"
#include "DbError.h"
#include "FwTestKit.h"
#include "LePdf.h"
#include "TestDatabase.h"
#include "U_Balanca.h"
#include "U_BalancaRelatorio.h"
#include "U_BalancaTicket.h"
#include "U_Preview.h"

#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {

// Portuguese separators, as on the plant's workstations.
struct Localidade
{
    Localidade() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }
    // Goes back to the C locale and not to the one found before, so an inner Localidade would end
    // the Portuguese formatting of an outer one.
    ~Localidade() { QLocale::setDefault(QLocale::c()); }
};

// The weights agree: 45320 - 14550.5 = 30769.5. Dates are finished text while weights are numbers,
// so the locale touches the weights alone. The tests compare with literals taken from here, so a
// change has to be carried into them.
TValoresTicket valores()
{
    TValoresTicket v;
    v.numero = "1234";
    v.dataCriacao = "10/03/2026";
    v.categoria = "Expedição";
    v.placa = "ABC 1234";
    v.ufPlaca = "GO";
    v.dataBruto = "10/03/2026 09:30:00";
    v.dataTara = "10/03/2026 08:00:00";
    v.bruto = 45320;
    v.tara = 14550.5;
    v.liquido = 30769.5;
    v.usuario = "operador";
    v.razaoEmpresa = "Frigorífico Kavro";
    v.endereco = "Rodovia BR-153";
    v.cidade = "Rio Verde - GO";
    // 160 characters: 52 'a', 52 'b', 52 'c', then 4 that are not printed
    v.observacao = QString(52, 'a') + QString(52, 'b') + QString(52, 'c') + "XXXX";
    return v;
}

// A line of the page comes back 80 columns wide, blanks included, so expected texts are padded
// before they are compared. leftJustified does not cut, so an expected text that is too long
// fails.
QString linha(const QString &t)
{
    return t.leftJustified(80, ' ');
}

} // namespace

// LAYOUT_A, an empty setting and the lower-case layout_b give the text ticket: the name has to
// match exactly, and one that does not is no error.
TEST(Ticket, LayoutFromTheConfiguration)
{
    const std::pair<const char *, TLayoutTicket> casos[] = {{"LAYOUT_D", TLayoutTicket::D},
                                                            {"LAYOUT_B", TLayoutTicket::B},
                                                            {"LAYOUT_C", TLayoutTicket::C},
                                                            {"LAYOUT_A", TLayoutTicket::Texto},
                                                            {"", TLayoutTicket::Texto},
                                                            {"layout_b", TLayoutTicket::Texto}};
    for (const auto &[config, layout] : casos)
        EXPECT_EQ(LayoutTicket(QString::fromLatin1(config)), layout) << config;
}

// Two decimals, right-aligned to ten characters: 45.320,00 has nine and gets one blank, 0,00 has
// four and gets six.
TEST(Ticket, WeightFormat)
{
    Localidade pt;
    EXPECT_EQ(PesoTicket(45320), " 45.320,00");
    EXPECT_EQ(PesoTicket(0), "      0,00");
    EXPECT_EQ(PesoTicket(12345678.9), "12.345.678,90") << "longer than 10: no leading blanks";
}

// The first flag of MontaTicketTexto chooses method C, the second says whether the header box is
// ticked.
TEST(Ticket, TextTicketPositionsOfBothMethods)
{
    Localidade pt;
    const TValoresTicket v = valores();
    // other methods: from line 5 on, no company
    const TPaginaTexto outro = MontaTicketTexto(v, false, true);
    const QString regua(54, '_');
    const std::pair<int, QString> esperado[] = {
        {5, "  Pesagem 1234          Data  10/03/2026"},
        {6, "Categoria Expedição"},
        {7, "    Placa ABC 1234        UF  GO"},
        {8, regua},
        {9, "                   Data    Hora      Peso"},
        {10, regua},
        {11, "Peso Bruto  10/03/2026 09:30:00   45.320,00 Kg"},
        {12, ""},
        {13, "      Tara  10/03/2026 08:00:00   14.550,50 Kg"},
        {14, regua},
        {15, "Liquido                           30.769,50 Kg"},
        {19, QString(52, 'a')},
        {20, QString(52, 'b')},
        {21, QString(52, 'c')},
        {24, "           operador"},
    };
    for (int l = 1; l <= 36; ++l) {
        QString e;
        for (const auto &[n, t] : esperado)
            if (n == l)
                e = t;
        EXPECT_EQ(outro.Linha(l), linha(e)) << "other methods, line " << l;
    }
    EXPECT_TRUE(outro.Negrito(5, 3)) << "labels are bold";
    EXPECT_FALSE(outro.Negrito(5, 11)) << "values are not";
    EXPECT_FALSE(outro.Negrito(15, 36));

    // method C: seven lines lower, the company on 7 to 9 when the header box is ticked, the net weight bold
    const TPaginaTexto c = MontaTicketTexto(v, true, true);
    // The whole ticket moves down together; its lowest line becomes 24 + 7 = 31 and still fits the
    // page.
    for (const auto &[n, t] : esperado)
        EXPECT_EQ(c.Linha(n + 7), linha(t)) << "method C, line " << n + 7;
    // The company's lines start in columns 20, 17 and 18. Address and city are both 14 characters
    // long and yet start apart, so they are not simply centred.
    EXPECT_EQ(c.Linha(7), linha(QString(19, ' ') + "Frigorífico Kavro"));
    EXPECT_EQ(c.Linha(8), linha(QString(16, ' ') + "Rodovia BR-153"));
    EXPECT_EQ(c.Linha(9), linha(QString(17, ' ') + "Rio Verde - GO"));
    EXPECT_TRUE(c.Negrito(7, 20));
    EXPECT_TRUE(c.Negrito(22, 36));
    const TPaginaTexto semCabecalho = MontaTicketTexto(v, true, false);
    EXPECT_EQ(semCabecalho.Linha(7), linha(""));
    EXPECT_EQ(MontaTicketTexto(v, false, true).Linha(7), linha("    Placa ABC 1234        UF  GO"))
        << "no company outside method C";
}

TEST(Ticket, TextTicketAsPlainTextAndAsPdf)
{
    Localidade pt;
    const TPaginaTexto p = MontaTicketTexto(valores(), true, true);
    const QByteArray plano = p.TextoPlano();
    const QList<QByteArray> linhas = plano.split('\n');
    // Splitting at LF leaves an empty piece after the last line end, hence 37 pieces for 36 lines.
    ASSERT_EQ(linhas.size(), 37) << "36 lines ended by CR LF";
    for (int i = 0; i < 36; ++i) {
        // 80 columns and the CR. The size is in bytes, so it also shows that no accent takes up
        // two of them.
        EXPECT_EQ(linhas.at(i).size(), 81) << i;
        EXPECT_TRUE(linhas.at(i).endsWith('\r')) << i;
    }
    EXPECT_EQ(linhas.at(12).left(19), "Categoria Expedicao") << "accents transliterated, columns kept";
    EXPECT_EQ(linhas.at(6).mid(19, 17), "Frigorifico Kavro");
    // One character for one character, 13 in and 13 out; otherwise the columns to the right of an
    // accent would move.
    EXPECT_EQ(Translitera("ÇÃÉÍÓÚçãéíóúº"), "CAEIOUcaeiouo");

    QTemporaryDir dir;
    const QString txt = dir.filePath("ticket.txt");
    GravaTicketTexto(p, txt);
    QFile f(txt);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), plano);
    // The folder does not exist, so the file cannot be created, and the caller has to hear of it.
    EXPECT_THROW(GravaTicketTexto(p, dir.filePath("nao/existe.txt")), Exception);
    // a device is refused, not written into (a null device of our own where we may make one)
    QString dispositivo = dir.filePath("impressora");
    // Making a device node takes privileges. Without them the test uses /dev/full, where a write
    // fails for lack of space.
    if (::mknod(QFile::encodeName(dispositivo).constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        dispositivo = QStringLiteral("/dev/full");
    try {
        GravaTicketTexto(p, dispositivo);
        ADD_FAILURE() << "written into a device";
    } catch (const Exception &e) {
        // The exception by itself would not be enough, since a failed write could raise one too.
        // These words show that the target was refused for what it is.
        EXPECT_TRUE(e.message().contains("não é um arquivo comum")) << e.message().toStdString();
    }

    // printed graphically in a monospaced font, every character in its column
    TTicketTexto ticket(p);
    const QString pdf = dir.filePath("ticket.pdf");
    GravaPdf(ticket, pdf);
    const QStringList texto = TextoPdf(pdf).split('\n');
    // value(0) gives an empty string when no line matches, which the next check reports.
    const QString bruto = texto.filter("Peso Bruto").value(0);
    ASSERT_FALSE(bruto.isEmpty());
    // pdftotext only approximates columns: the exact ones are those of the page above
    EXPECT_EQ(bruto.simplified(), "Peso Bruto 10/03/2026 09:30:00 45.320,00 Kg");
    // A single match shows that the third line of the remark is neither wrapped nor printed twice.
    EXPECT_EQ(texto.filter(QString(52, 'c')).size(), 1);
    EXPECT_TRUE(texto.filter("XXXX").isEmpty()) << "the remarks stop at 156 characters";
}

namespace {

// The demo plant's weighing 6 (closed), with the configuration and dates a test sets.
class TicketBanco : public ::testing::Test
{
protected:
    void SetUp() override
    {
        REQUIRE_TEST_DATABASE();
        // the operator's connection, as the host hands it over
        db = AbreBancoModulo();
        // Puts the session on company 1, the one whose rows the listing test adds up.
        db->exec(QStringLiteral("call pkg_kavro.set_empresa(1)"));
        ASSERT_TRUE(dir.isValid());
    }
    // GoogleTest calls this even when SetUp stopped early, so db may be null. The layout setting
    // is put back for the tests that follow; the updates to weighing 6 are not undone here, so a
    // test sets the weights it compares.
    void TearDown() override
    {
        if (db)
            exec("update kavro.config_kavro set layout_ticket_balancao = 'LAYOUT_C'");
        db.reset();
    }
    // Goes through the test database helper and not through db. fromUtf8 keeps accents in the
    // statements intact.
    static void exec(const char *sql) { TestDatabase::instance().exec(QString::fromUtf8(sql)); }
    // Prints weighing 6 from what the database holds at the time of the call. A second call for
    // the same layout writes over the first PDF.
    QString texto(const QString &layout)
    {
        const QString pdf = dir.filePath(layout + ".pdf");
        GravaTicketPesagem(6, layout, pdf);
        return TextoPdf(pdf);
    }
    // Finds a row by its label and collapses its blanks, because the extracted text only
    // approximates columns. Without a match the result is empty and the comparison fails.
    static QString linhaCom(const QString &texto, const QString &inicio)
    {
        for (const QString &l : texto.split('\n'))
            if (l.trimmed().startsWith(inicio))
                return l.simplified();
        return QString();
    }
    // As a member it outlasts TearDown, so the whole of a test runs with Portuguese separators.
    Localidade pt;
    std::unique_ptr<TDatabase> db;
    QTemporaryDir dir;
};

} // namespace

// Looks for the texts anywhere in the ticket, so it proves that they are there and not where. B
// and D have Spanish labels, C Portuguese ones.
TEST_F(TicketBanco, PageLayoutsCarryTheirTextsAndTheWeighingsValues)
{
    // Set once for the three layouts, with weights that agree: 45320 - 14550 = 30770.
    exec("update kavro_pec.pesagem set observacao = 'Carga conferida no pátio', identidade = '1234567', "
         "peso_bruto = 45320, tara = 14550, peso_liquido = 30770 where id_pesagem = 6");
    const QString b = texto("B");
    for (const char *t : {"PESAJES GENERALES",
                          "EMPRESA",
                          "Nº PESAJE",
                          "PRODUCTO",
                          "MATRICULA",
                          "MARCA",
                          "CHOFER",
                          "C.I.",
                          "1234567",
                          "FECHA / HORA",
                          "PESO KG",
                          "45.320,00",
                          "14.550,00",
                          "30.770,00",
                          "OBSERVACIONES",
                          "Carga conferida no pátio",
                          "MNO 7890"})
        EXPECT_TRUE(b.contains(QString::fromUtf8(t))) << "B: " << t;
    const QString d = texto("D");
    for (const char *t : {"PESAJES GENERALES",
                          "CHAPA",
                          "CONTENEDOR",
                          "CHAPA CONTENEDOR / FURGON",
                          "PRECINTO NAVIERA",
                          "PRECINTO FRIGORIFICO",
                          "PRECINTO ADUANA",
                          "PRECINTO INSPECCION",
                          "FIRMA DEL CHOFER",
                          "ENCARGADO DE AREA",
                          "45.320,00",
                          "Carga conferida no pátio"})
        EXPECT_TRUE(d.contains(QString::fromUtf8(t))) << "D: " << t;
    const QString c = texto("C");
    for (const char *t : {"Frigorífico Kavro Ltda",
                          "Rio Verde",
                          "FORNECEDOR",
                          "PRODUTO",
                          "Nº PESAGEM",
                          "MOTORISTA",
                          "PLACA",
                          "OPERADOR",
                          "PESO BRUTO",
                          "LIQUIDO",
                          "OBSERVAÇÕES",
                          "BALANÇA",
                          "30.770,00"})
        EXPECT_TRUE(c.contains(QString::fromUtf8(t))) << "C: " << t;
    // A weighing that does not exist has to raise an error instead of giving an empty ticket.
    EXPECT_THROW(GravaTicketPesagem(99999, "B", dir.filePath("x.pdf")), Exception);
}

// The rows go by the time of weighing and not by the kind of weight, so either weight can be the
// entry.
TEST_F(TicketBanco, LayoutCPutsTheWeightTakenFirstInTheEntryRow)
{
    // Tare at 08:00 and gross at 09:30: the truck came in empty, and the tare is its entry weight.
    exec("update kavro_pec.pesagem set peso_bruto = 45320, tara = 14550, "
         "data_tara = '2026-03-10 08:00', data_peso_bruto = '2026-03-10 09:30' where id_pesagem = 6");
    QString c = texto("C");
    EXPECT_EQ(linhaCom(c, "PESO ENTRADA"), "PESO ENTRADA 14.550,00 KG 10/03/2026 08:00");
    EXPECT_EQ(linhaCom(c, "PESO SAIDA"), "PESO SAIDA 45.320,00 KG 10/03/2026 09:30");
    // The times change places and the weights stay, so it is the times that have to turn the rows
    // round.
    exec("update kavro_pec.pesagem set data_peso_bruto = '2026-03-10 08:00', data_tara = '2026-03-10 09:30' "
         "where id_pesagem = 6");
    c = texto("C");
    EXPECT_EQ(linhaCom(c, "PESO ENTRADA"), "PESO ENTRADA 45.320,00 KG 10/03/2026 08:00");
    EXPECT_EQ(linhaCom(c, "PESO SAIDA"), "PESO SAIDA 14.550,00 KG 10/03/2026 09:30");
}

// Follows an operator through the list screen: choose a weighing, print it, save it as text,
// preview layout B, print the listing. The steps share one screen and one setting in the database,
// so their order counts.
TEST_F(TicketBanco, ListScreenPrintsTheConfiguredTicketAndItsListing)
{
    TScriptedMessages msgs;
    TF_Balanca tela;
    tela.show();
    // Lets the events queued by show() run before the controls are used.
    QApplication::processEvents();
    // Category 1 and then the second tab, where the closed weighing 6 is listed.
    tela.DBLookupComboBox2->chooseKey(1);
    tela.PageControl1->setCurrentIndex(1);
    TQuery *q = tela.MainTable;
    // Stays at -1 when no row shows the number, which the assertion catches before the cursor is
    // moved.
    int linha = -1;
    for (int r = 0; r < q->RecordCount(); ++r)
        if (q->cellDisplayText(r, q->FieldByName("Número Pesagem").Index()) == "6")
            linha = r;
    ASSERT_GE(linha, 0);
    // Rows count from 0 here, record numbers from 1.
    q->setRecNo(linha + 1);

    // text ticket: the print dialog, cancelled prints nothing
    exec("update kavro.config_kavro set layout_ticket_balancao = NULL");
    const QString impresso = dir.filePath("impresso.pdf");
    // The dialog hook reads this by reference, so setting it to true lets the second click print
    // without a new hook.
    bool aceita = false;
    int dialogos = 0;
    // Gives back the dialog used until now, to be restored after this step: the lambda refers to
    // locals of the test and must not outlive them.
    const TDialogoImpressao anterior = SetDialogoImpressao([&](QPrinter &printer, QWidget *) {
        ++dialogos;
        // The output is set even for the cancelled run, so a ticket printed in spite of the cancel
        // would leave a file to be found.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(impresso);
        return aceita;
    });
    tela.SpeedButton11->click();
    EXPECT_EQ(dialogos, 1);
    EXPECT_FALSE(QFile::exists(impresso));
    aceita = true;
    tela.CheckBox3->setChecked(true);
    tela.SpeedButton11->click();
    const QString texto = TextoPdf(impresso);
    EXPECT_TRUE(texto.contains("Frigorífico Kavro Ltda")) << "method C with the header box ticked";
    EXPECT_TRUE(texto.contains("MNO 7890"));
    SetDialogoImpressao(anterior);

    // the text file for dot-matrix printers
    const QString txt = dir.filePath("ticket.txt");
    // The file dialog takes its name from here, so it has to be set before the action that opens
    // the dialog.
    msgs.fileName(txt);
    tela.SalvaTicketTexto1->trigger();
    QFile f(txt);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Without accents, because the text file holds the transliterated page.
    EXPECT_TRUE(f.readAll().contains("Expedicao Mercado Interno"));

    // layout B in the preview, saved as PDF from there
    exec("update kavro.config_kavro set layout_ticket_balancao = 'LAYOUT_B'");
    const QString ticketB = dir.filePath("b.pdf");
    msgs.fileName(ticketB);
    // Registered before the click, which returns once the modal preview is closed. The PDF has to
    // be saved before B_Sair closes the window.
    QuandoModal([](QWidget *modal) {
        Filho<QToolButton>(modal, "B_SalvaPdf")->click();
        Filho<QToolButton>(modal, "B_Sair")->click();
    });
    tela.SpeedButton11->click();
    EXPECT_TRUE(TextoPdf(ticketB).contains("PESAJES GENERALES"));

    // the listing from "Canceladas": both situation boxes empty
    tela.PageControl1->setCurrentIndex(2);
    const QString listagem = dir.filePath("listagem.pdf");
    msgs.fileName(listagem);
    QuandoModal([](QWidget *modal) {
        Filho<QToolButton>(modal, "B_SalvaPdf")->click();
        Filho<QToolButton>(modal, "B_Sair")->click();
    });
    tela.B_Print->click();
    const QString l = TextoPdf(listagem);
    // Nothing but blanks may stand between the brackets; an X in either of them breaks the match.
    EXPECT_TRUE(l.contains(QRegularExpression("Situação: \\(\\s+\\) Pendentes\\s+\\(\\s+\\) Fechadas")))
        << l.toStdString();
    EXPECT_TRUE(l.contains("Categoria: Expedição Mercado Interno"));
    EXPECT_TRUE(l.contains("Empresa: " + tela.DBLookupComboBox1->currentText())) << l.toStdString();
    // Compared with what the two date fields show, so the test does not depend on the range the
    // screen starts with.
    EXPECT_TRUE(l.contains(QRegularExpression("Data: " + QRegularExpression::escape(tela.AdrockDateTimeEdit1->text())
                                              + "\\s+" + QRegularExpression::escape(tela.AdrockDateTimeEdit2->text()))))
        << l.toStdString();
    EXPECT_TRUE(l.contains("TERVILLA - Sistemas Corporativos"));
    for (const char *t : {"Nº Pesagem", "Placa", "Bruto", "Tara", "Líquido", "Usuário", "Observação", "Peso"})
        EXPECT_TRUE(l.contains(QString::fromUtf8(t))) << t;
}

// A line break let through from a value would push the text below it down and add lines to the
// plain file. A space in its place keeps both the line and the columns to its right.
TEST(Ticket, ControlCharactersInValuesBecomeSpacesAndKeepEveryPosition)
{
    Localidade pt;
    const struct
    {
        const char *nome;
        QString controle;
    } casos[] = {
        {"CR LF", "\r\n"},
        {"LF", "\n"},
        {"TAB", "\t"},
        {"form feed", "\f"},
        {"next line", QString(QChar(0x85))},
        {"line separator", QString(QChar(0x2028))},
        {"paragraph separator", QString(QChar(0x2029))},
    };
    for (const auto &c : casos) {
        TValoresTicket v = valores();
        v.observacao = "Carga" + c.controle + "conferida" + c.controle + "no patio";
        v.categoria = "Expedi" + c.controle + "cao";
        const TPaginaTexto p = MontaTicketTexto(v, false, false);
        // One blank for each control character, so CR LF gives two and the single characters give
        // one.
        const QString branco = QString(c.controle.size(), ' ');
        EXPECT_EQ(p.Linha(19), linha("Carga" + branco + "conferida" + branco + "no patio")) << c.nome;
        EXPECT_EQ(p.Linha(6), linha("Categoria Expedi" + branco + "cao")) << c.nome;
        EXPECT_EQ(p.Linha(24), linha("           operador")) << c.nome << ": the user stays on its line";
        const QList<QByteArray> linhas = p.TextoPlano().split('\n');
        ASSERT_EQ(linhas.size(), 37) << c.nome << ": 36 lines, no more";
        for (int i = 0; i < 36; ++i)
            EXPECT_EQ(linhas.at(i).size(), 81) << c.nome << ", line " << i + 1;
    }
}

// Cabecalho prints the bold labels and, for method C, the company, but leaves the places of the
// values blank. No weight is formatted, so no Localidade is needed.
TEST(Ticket, HeaderRoutinePrintsTheLabelsOfAPage)
{
    const TValoresTicket v = valores();
    for (const bool metodoC : {false, true}) {
        // Method C's labels stand seven lines lower, as in the full ticket.
        const int d = metodoC ? 7 : 0;
        TPaginaTexto p;
        Cabecalho(p, v, metodoC, true);
        EXPECT_EQ(p.Linha(5 + d), linha("  Pesagem               Data")) << metodoC;
        EXPECT_EQ(p.Linha(11 + d), linha("Peso Bruto                                  Kg")) << metodoC;
        EXPECT_EQ(p.Linha(15 + d), linha("Liquido                                     Kg")) << metodoC;
        EXPECT_TRUE(p.Negrito(5 + d, 3));
        EXPECT_EQ(p.Linha(19 + d), linha("")) << "no values: " << metodoC;
        EXPECT_EQ(p.Linha(7),
                  metodoC ? linha(QString(19, ' ') + "Frigorífico Kavro")
                          : linha(QString("    Placa").leftJustified(24) + "  UF"));
    }
    TPaginaTexto semEmpresa;
    Cabecalho(semEmpresa, v, true, false);
    EXPECT_EQ(semEmpresa.Linha(7), linha("")) << "the company only when the header box is ticked";
}

// The text ticket's labels speak the session's language in the columns the Portuguese takes: right-aligned labels
// end where theirs end, a longer word is cut at the next column, and the values stay where they are.
TEST(Ticket, TextTicketLabelsInTheSessionsLanguage)
{
    const TValoresTicket v = valores();
    const struct
    {
        const char *idioma;
        // Matricula has nine letters and fills columns 1 to 9, where Placa takes 5 to 9 behind
        // four blanks. Dpto and St. end in column 28, as UF does, and the state stays in column
        // 31.
        QString linha5, linha7, linha11, linha13, linha15;
    } casos[] = {
        {"es",
         "   Pesaje 1234          Fecha 10/03/2026",
         "Matricula ABC 1234      Dpto  GO",
         "Peso Bruto  10/03/2026 09:30:00   45.320,00 kg",
         "      Tara  10/03/2026 08:00:00   14.550,50 kg",
         "Neto                              30.769,50 kg"},
        {"en",
         " Weighing 1234          Date  10/03/2026",
         "    Plate ABC 1234       St.  GO",
         "Gross       10/03/2026 09:30:00   45.320,00 kg",
         "      Tare  10/03/2026 08:00:00   14.550,50 kg",
         "Net                               30.769,50 kg"},
    };
    // The separators stay Portuguese in both languages, since the locale is set apart from the
    // translation.
    Localidade pt;
    for (const auto &c : casos) {
        QTranslator t;
        // Loaded before it is installed, so a failed load ends the test with no translator in
        // place.
        ASSERT_TRUE(t.load(QStringLiteral(":/i18n/balancao_") + QString::fromLatin1(c.idioma)));
        QCoreApplication::installTranslator(&t);
        const TPaginaTexto p = MontaTicketTexto(v, false, false);
        // The labels are translated while the page is built. The translator goes at once, so the
        // next language cannot fall back on this one.
        QCoreApplication::removeTranslator(&t);
        // The expected texts are written without accents, so the page's line is transliterated
        // before the comparison.
        EXPECT_EQ(Translitera(p.Linha(5)), linha(c.linha5)) << c.idioma;
        EXPECT_EQ(Translitera(p.Linha(7)), linha(c.linha7)) << c.idioma;
        EXPECT_EQ(Translitera(p.Linha(11)), linha(c.linha11)) << c.idioma;
        EXPECT_EQ(Translitera(p.Linha(13)), linha(c.linha13)) << c.idioma;
        EXPECT_EQ(Translitera(p.Linha(15)), linha(c.linha15)) << c.idioma;
    }
}

namespace {

// Two words whose boxes cross: one is drawn over the other.
QString sobreposicao(const QList<PalavraPdf> &palavras)
{
    // Takes each pair once and returns the first one that crosses, as text for the failure
    // message; an empty string means that none does.
    for (int i = 0; i < palavras.size(); ++i)
        for (int j = i + 1; j < palavras.size(); ++j) {
            const PalavraPdf &a = palavras.at(i), &b = palavras.at(j);
            // The length shared in each direction, negative when the boxes are apart. Both must
            // exceed 0.5: a box ending at 50 and one starting at 49.8 share 0.2 and pass as
            // neighbours.
            const double dx = qMin(a.x1, b.x1) - qMax(a.x0, b.x0);
            const double dy = qMin(a.y1, b.y1) - qMax(a.y0, b.y0);
            if (a.pagina == b.pagina && dx > 0.5 && dy > 0.5)
                return a.texto + " / " + b.texto;
        }
    return QString();
}

} // namespace

// Fills weighing 6 with very long values and looks at the boxes of the printed words: none over
// another, none past the margin, none on a second page.
TEST_F(TicketBanco, LongValuesStayInsideTheirBoxes)
{
    const QString motorista = "Joaquim Aparecido Bernardino Fagundes de Albuquerque Cavalcanti Neto";
    const QString transportadora =
        "Transportadora Rodoviária Interestadual de Cargas Frigorificadas Centro-Oeste Brasil Ltda";
    QString observacao;
    // Adds whole sentences until 2000 characters are reached; left(2000) then cuts the text to
    // exactly that length.
    while (observacao.size() < 2000)
        observacao += "Carga conferida no pátio com lacres íntegros e temperatura registrada. ";
    // The values are placed between quotes in the statement as they are, so they must not contain
    // a quote themselves.
    TestDatabase::instance().exec(
        QStringLiteral(
            "update kavro_pec.pesagem set motorista = '%1', transportadora = '%2', observacao = '%3', "
            "identidade = '123456789012345678901234567890', marca_caminhao = 'Mercedes-Benz Actros 2651 LS 6x4 "
            "Megaspace', numero_container = 'MSCU1234567-MSCU7654321-MSCU00' where id_pesagem = 6")
            .arg(motorista, transportadora, observacao.left(2000)));
    for (const char *layout : {"B", "C", "D"}) {
        const QString pdf = dir.filePath(QStringLiteral("longo-%1.pdf").arg(layout));
        GravaTicketPesagem(6, layout, pdf);
        const QList<PalavraPdf> palavras = PalavrasPdf(pdf);
        ASSERT_FALSE(palavras.isEmpty()) << layout;
        EXPECT_EQ(sobreposicao(palavras), QString()) << layout << ": no text over another";
        for (const PalavraPdf &p : palavras) {
            // An A4 page is 595.3 points wide and 17 are kept free, so a word has to end at 578.3
            // or before.
            EXPECT_LE(p.x1, 595.3 - 17) << layout << ": " << p.texto.toStdString() << " past the right margin";
            EXPECT_EQ(p.pagina, 1) << layout << ": one page";
        }
        // a value that does not fit is shrunk, or cut with an ellipsis: never mid-letter without one
        const QString texto = TextoPdf(pdf).simplified();
        // simplified() turns line ends into blanks, so a name wrapped over two lines still counts
        // as whole.
        EXPECT_TRUE(texto.contains(motorista) || (texto.contains("Joaquim Aparecido") && texto.contains(QChar(0x2026))))
            << layout;
        EXPECT_TRUE(texto.contains(QStringLiteral("Carga conferida no pátio"))) << layout;
    }
    // layout D: the signatures under a remark of 2 000 characters
    const QList<PalavraPdf> d = PalavrasPdf(dir.filePath("longo-D.pdf"));
    // Heights grow down the page: y0 is the top of a word and y1 its bottom. The top of the
    // signature is compared with the lowest word found for the remark.
    double firma = 0, ultimaObservacao = 0;
    for (const PalavraPdf &p : d) {
        if (p.texto == "FIRMA")
            firma = p.y0;
        // The word lacres comes back in each sentence of the remark and an ellipsis marks a cut,
        // so the lowest of them tells how far down the remark reaches.
        if (p.texto.startsWith("lacres") || p.texto.startsWith(QChar(0x2026)) || p.texto.endsWith(QChar(0x2026)))
            ultimaObservacao = qMax(ultimaObservacao, p.y1);
    }
    // Still 0 if the label was not found, and then there would be nothing to compare with.
    ASSERT_GT(firma, 0);
    EXPECT_LT(ultimaObservacao, firma) << "the remark ends above the signatures";
}

// The expected figures are summed by the database under the same conditions, so the test does not
// depend on the exact weights in the demo plant.
TEST_F(TicketBanco, ListingEndsWithTheCountAndTheTotalsAndNamesTheLastPage)
{
    const QString pdf = dir.filePath("listagem.pdf");
    TOpcoesListagem opcoes;
    opcoes.categoria = 1;
    opcoes.aba = 1;
    // A range of a hundred years, because the queries below do not filter by date.
    opcoes.de = QDate(2000, 1, 1);
    opcoes.ate = QDate(2100, 1, 1);
    GravaListagemPesagens(pdf, opcoes);
    // One null sum makes the whole string null, and the check for four parts then stops the test.
    const QString soma = TestDatabase::instance().scalar(
        "select count(*) || ';' || sum(peso_bruto) || ';' || sum(tara) || ';' || sum(peso_liquido) "
        "from kavro_pec.pesagem where codigo_empresa = 1 and id_categoria_pesagem = 1 and peso_bruto <> 0 and tara <> "
        "0 "
        "and coalesce(cancelado, 0) = 0");
    const QStringList s = soma.split(';');
    ASSERT_EQ(s.size(), 4) << soma.toStdString();
    // With a single row the totals could not be told from that row's own weights.
    ASSERT_GT(s.at(0).toInt(), 1);
    const QString texto = TextoPdf(pdf);
    const QString fechadas = QRegularExpression::escape(QStringLiteral("( X ) Fechadas"));
    EXPECT_TRUE(texto.contains(QRegularExpression(fechadas))) << "the closed tab";
    auto peso = [](const QString &v) { return QLocale().toString(v.toDouble(), 'f', 0); };
    // Count, gross, tare and net, in that order. The weights are escaped because the point in
    // 45.320 would match any character.
    const QRegularExpression totais(QStringLiteral("Pesagens: %1\\s+%2\\s+%3\\s+%4")
                                        .arg(s.at(0),
                                             QRegularExpression::escape(peso(s.at(1))),
                                             QRegularExpression::escape(peso(s.at(2))),
                                             QRegularExpression::escape(peso(s.at(3)))));
    EXPECT_TRUE(texto.contains(totais)) << texto.toStdString();
    const int paginas = InfoPdf(pdf, "Pages").toInt();
    ASSERT_GE(paginas, 1);
    // The line end in the pattern keeps page 1 de 1 from matching the beginning of 1 de 12.
    for (int n = 1; n <= paginas; ++n)
        EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("Página:\\s+%1 de %2\\n").arg(n).arg(paginas))))
            << n;

    // pending rows have no net weight yet: the net total leaves them out
    const QString pendentes = dir.filePath("pendentes.pdf");
    // The first tab lists the pending weighings, so the condition turns round: gross or tare is 0.
    opcoes.aba = 0;
    GravaListagemPesagens(pendentes, opcoes);
    // Reads the count, the gross and the tare; the net total is not queried because it has to
    // print as 0.
    const QString liquido = TestDatabase::instance().scalar(
        "select count(*) || ';' || sum(peso_bruto) || ';' || sum(tara) from kavro_pec.pesagem "
        "where codigo_empresa = 1 and id_categoria_pesagem = 1 and (peso_bruto = 0 or tara = 0) "
        "and coalesce(cancelado, 0) = 0");
    const QStringList p = liquido.split(';');
    // nor do they show one: no tare shows as a negative net weight
    const QString negativos = TestDatabase::instance().scalar(
        "select string_agg(peso_liquido::bigint::text, ';') from kavro_pec.pesagem where codigo_empresa = 1 "
        "and id_categoria_pesagem = 1 and peso_bruto = 0 and peso_liquido < 0 and coalesce(cancelado, 0) = 0");
    ASSERT_FALSE(negativos.isEmpty()) << "the demo's pending rows with a tare";
    // A stored net weight of -14550 would print as -14.550, and that text must not turn up.
    for (const QString &n : negativos.split(';'))
        EXPECT_FALSE(TextoPdf(pendentes).contains(peso(n))) << n.toStdString();
    // The line end after the 0 makes it the whole total and not the first digit of something
    // longer.
    EXPECT_TRUE(TextoPdf(pendentes).contains(QRegularExpression(
        QStringLiteral("Pesagens: %1\\s+%2\\s+%3\\s+0\\n")
            .arg(p.at(0), QRegularExpression::escape(peso(p.at(1))), QRegularExpression::escape(peso(p.at(2)))))))
        << TextoPdf(pendentes).toStdString();
}
