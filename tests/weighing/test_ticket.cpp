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
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {

// Portuguese separators, as on the plant's workstations.
struct Localidade
{
    Localidade() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }
    ~Localidade() { QLocale::setDefault(QLocale::c()); }
};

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

QString linha(const QString &t)
{
    return t.leftJustified(80, ' ');
}

} // namespace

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

TEST(Ticket, WeightFormat)
{
    Localidade pt;
    EXPECT_EQ(PesoTicket(45320), " 45.320,00");
    EXPECT_EQ(PesoTicket(0), "      0,00");
    EXPECT_EQ(PesoTicket(12345678.9), "12.345.678,90") << "longer than 10: no leading blanks";
}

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
    for (const auto &[n, t] : esperado)
        EXPECT_EQ(c.Linha(n + 7), linha(t)) << "method C, line " << n + 7;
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
    ASSERT_EQ(linhas.size(), 37) << "36 lines ended by CR LF";
    for (int i = 0; i < 36; ++i) {
        EXPECT_EQ(linhas.at(i).size(), 81) << i;
        EXPECT_TRUE(linhas.at(i).endsWith('\r')) << i;
    }
    EXPECT_EQ(linhas.at(12).left(19), "Categoria Expedicao") << "accents transliterated, columns kept";
    EXPECT_EQ(linhas.at(6).mid(19, 17), "Frigorifico Kavro");
    EXPECT_EQ(Translitera("ÇÃÉÍÓÚçãéíóúº"), "CAEIOUcaeiouo");

    QTemporaryDir dir;
    const QString txt = dir.filePath("ticket.txt");
    GravaTicketTexto(p, txt);
    QFile f(txt);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), plano);
    EXPECT_THROW(GravaTicketTexto(p, dir.filePath("nao/existe.txt")), Exception);
    // a device is refused, not written into (a null device of our own where we may make one)
    QString dispositivo = dir.filePath("impressora");
    if (::mknod(QFile::encodeName(dispositivo).constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        dispositivo = QStringLiteral("/dev/full");
    try {
        GravaTicketTexto(p, dispositivo);
        ADD_FAILURE() << "written into a device";
    } catch (const Exception &e) {
        EXPECT_TRUE(e.message().contains("não é um arquivo comum")) << e.message().toStdString();
    }

    // printed graphically in a monospaced font, every character in its column
    TTicketTexto ticket(p);
    const QString pdf = dir.filePath("ticket.pdf");
    GravaPdf(ticket, pdf);
    const QStringList texto = TextoPdf(pdf).split('\n');
    const QString bruto = texto.filter("Peso Bruto").value(0);
    ASSERT_FALSE(bruto.isEmpty());
    // pdftotext only approximates columns: the exact ones are those of the page above
    EXPECT_EQ(bruto.simplified(), "Peso Bruto 10/03/2026 09:30:00 45.320,00 Kg");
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
        db->exec(QStringLiteral("call pkg_kavro.set_empresa(1)"));
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override
    {
        if (db)
            exec("update kavro.config_kavro set layout_ticket_balancao = 'LAYOUT_C'");
        db.reset();
    }
    static void exec(const char *sql) { TestDatabase::instance().exec(QString::fromUtf8(sql)); }
    QString texto(const QString &layout)
    {
        const QString pdf = dir.filePath(layout + ".pdf");
        GravaTicketPesagem(6, layout, pdf);
        return TextoPdf(pdf);
    }
    static QString linhaCom(const QString &texto, const QString &inicio)
    {
        for (const QString &l : texto.split('\n'))
            if (l.trimmed().startsWith(inicio))
                return l.simplified();
        return QString();
    }
    Localidade pt;
    std::unique_ptr<TDatabase> db;
    QTemporaryDir dir;
};

} // namespace

TEST_F(TicketBanco, PageLayoutsCarryTheirTextsAndTheWeighingsValues)
{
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
    EXPECT_THROW(GravaTicketPesagem(99999, "B", dir.filePath("x.pdf")), Exception);
}

TEST_F(TicketBanco, LayoutCPutsTheWeightTakenFirstInTheEntryRow)
{
    exec("update kavro_pec.pesagem set peso_bruto = 45320, tara = 14550, "
         "data_tara = '2026-03-10 08:00', data_peso_bruto = '2026-03-10 09:30' where id_pesagem = 6");
    QString c = texto("C");
    EXPECT_EQ(linhaCom(c, "PESO ENTRADA"), "PESO ENTRADA 14.550,00 KG 10/03/2026 08:00");
    EXPECT_EQ(linhaCom(c, "PESO SAIDA"), "PESO SAIDA 45.320,00 KG 10/03/2026 09:30");
    exec("update kavro_pec.pesagem set data_peso_bruto = '2026-03-10 08:00', data_tara = '2026-03-10 09:30' "
         "where id_pesagem = 6");
    c = texto("C");
    EXPECT_EQ(linhaCom(c, "PESO ENTRADA"), "PESO ENTRADA 45.320,00 KG 10/03/2026 08:00");
    EXPECT_EQ(linhaCom(c, "PESO SAIDA"), "PESO SAIDA 14.550,00 KG 10/03/2026 09:30");
}

TEST_F(TicketBanco, ListScreenPrintsTheConfiguredTicketAndItsListing)
{
    TScriptedMessages msgs;
    TF_Balanca tela;
    tela.show();
    QApplication::processEvents();
    tela.DBLookupComboBox2->chooseKey(1);
    tela.PageControl1->setCurrentIndex(1);
    TQuery *q = tela.MainTable;
    int linha = -1;
    for (int r = 0; r < q->RecordCount(); ++r)
        if (q->cellDisplayText(r, q->FieldByName("Número Pesagem").Index()) == "6")
            linha = r;
    ASSERT_GE(linha, 0);
    q->setRecNo(linha + 1);

    // text ticket: the print dialog, cancelled prints nothing
    exec("update kavro.config_kavro set layout_ticket_balancao = NULL");
    const QString impresso = dir.filePath("impresso.pdf");
    bool aceita = false;
    int dialogos = 0;
    const TDialogoImpressao anterior = SetDialogoImpressao([&](QPrinter &printer, QWidget *) {
        ++dialogos;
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
    msgs.fileName(txt);
    tela.SalvaTicketTexto1->trigger();
    QFile f(txt);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("Expedicao Mercado Interno"));

    // layout B in the preview, saved as PDF from there
    exec("update kavro.config_kavro set layout_ticket_balancao = 'LAYOUT_B'");
    const QString ticketB = dir.filePath("b.pdf");
    msgs.fileName(ticketB);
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
    EXPECT_TRUE(l.contains(QRegularExpression("Situação: \\(\\s+\\) Pendentes\\s+\\(\\s+\\) Fechadas")))
        << l.toStdString();
    EXPECT_TRUE(l.contains("Categoria: Expedição Mercado Interno"));
    EXPECT_TRUE(l.contains("TERVILLA - Sistemas Corporativos"));
    for (const char *t : {"Nº Pesagem", "Placa", "Bruto", "Tara", "Líquido", "Usuário", "Observação", "Peso"})
        EXPECT_TRUE(l.contains(QString::fromUtf8(t))) << t;
}
