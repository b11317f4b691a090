// Printing through the print service: the host's --printer and the list's ticket printer of the workstation, on
// a cupsd of the test's own with a PDF queue (cups-pdf), a raw queue whose device is a file, and a disabled queue.
#include "BancoModulo.h"
#include "FwTestKit.h"
#include "LePdf.h"
#include "ServicoImpressao.h"
#include "TestDatabase.h"
#include "U_Balanca.h"
#include "U_Preview.h"

#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Shared by the tests of the suite: created before the first one, deleted after the last and null
// outside that span.
ServicoImpressao *servico = nullptr;

class ImpressaoFila : public ::testing::Test
{
protected:
    // gtest calls this once for the whole suite, so one print service serves all its tests. A
    // failed start is kept in erro() and reported by SetUp, where it fails each test with its
    // reason.
    static void SetUpTestSuite() { servico = new ServicoImpressao; }
    static void TearDownTestSuite()
    {
        delete servico;
        servico = nullptr;
    }
    void SetUp() override
    {
        REQUIRE_TEST_DATABASE();
        // the demo plant as loaded: no printing logged by an earlier test, the ticket settings as shipped
        TestDatabase::instance().recria();
        // the print service is part of the test machine (scripts/install-deps): without it the test fails
        ASSERT_TRUE(servico->erro().isEmpty()) << servico->erro().toStdString();
        // The raw queue's device is a file that outlives a test; emptied here, it holds nothing
        // but what the coming test prints.
        servico->limpaBruto();
    }
    struct Saida
    {
        // The host's exit code, or -1 when waiting for it failed.
        int codigo;
        QString erro;
    };
    // Runs the real host program as a separate process against the test database and waits for its
    // end, so by the time it returns the exit code and the error output are final. A program that
    // cannot be started also gives -1, because waitForFinished returns false for it too.
    static Saida host(const QStringList &args)
    {
        QProcess p;
        p.start(QStringLiteral(BALANCAO_HOST_PATH), QStringList {"--url", TestDatabase::instance().url()} + args);
        if (!p.waitForFinished(120000))
            return {-1, QStringLiteral("timeout")};
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardError())};
    }
    // The raw ticket without the printer's codes, line by line (36 lines of 80 columns).
    static QList<QByteArray> linhasSemCodigos(QByteArray bruto)
    {
        // The literals are split because a \x escape in C++ takes every hex digit that follows:
        // "\x1bE" would be read as one number, not as ESC and the letter E. "\x1b@" needs no
        // split, as @ is no hex digit.
        for (const char *codigo : {"\x1b@",
                                   "\x1b"
                                   "2",
                                   "\x1b"
                                   "E",
                                   "\x1b"
                                   "F",
                                   "\x0f",
                                   "\x0c"})
            bruto.replace(codigo, "");
        // The form length is a binary byte after ESC C, so the three bytes are removed together;
        // taking out ESC C alone would leave a stray "$", the character with code 36, on the first
        // line.
        bruto.replace(QByteArray("\x1b"
                                 "C")
                          + char(36),
                      "");
        // Splitting at LF leaves the CR at the end of each line. With the form feed gone the text
        // ends in a line break, which gives one empty last piece; it is dropped so that the count
        // is the number of printed lines.
        QList<QByteArray> linhas = bruto.split('\n');
        if (!linhas.isEmpty() && linhas.last().isEmpty())
            linhas.removeLast();
        return linhas;
    }
    // A new directory for each test, removed with the fixture, so output files of one test cannot
    // be taken for those of another.
    QTemporaryDir dir;
};

} // namespace

TEST_F(ImpressaoFila, TextTicketGoesRawWithThePrintersCodesAtItsPositions)
{
    const Saida s = host({"--ticket", "6", "--layout", "A", "--header", "--printer", servico->filaBruta()});
    ASSERT_EQ(s.codigo, 0) << s.erro.toStdString();
    const QByteArray bruto = servico->bruto();
    ASSERT_FALSE(bruto.isEmpty()) << "nothing reached the raw queue's device";
    // reset, 6 lines per inch, a form of 36 lines, condensed; a form feed at the end
    EXPECT_TRUE(bruto.startsWith(QByteArray("\x1b@\x1b"
                                            "2\x1b"
                                            "C")
                                 + char(36) + "\x0f"))
        << bruto.left(8).toHex().data();
    // The form feed comes right after the last line's break, with no text between them.
    EXPECT_TRUE(bruto.endsWith("\r\n\x0c"));
    // bold labels between ESC E and ESC F, values plain (method C: the weighing on line 12)
    const QList<QByteArray> comCodigos = bruto.split('\n');
    ASSERT_GT(comCodigos.size(), 18);
    EXPECT_TRUE(comCodigos.at(11).startsWith("\x1b"
                                             "E  Pesagem\x1b"
                                             "F 6"))
        << comCodigos.at(11).data();
    EXPECT_TRUE(comCodigos.at(17).startsWith("\x1b"
                                             "EPeso Bruto\x1b"
                                             "F"))
        << comCodigos.at(17).data();
    // the same characters at the same columns as the text page written to a file
    const QString txt = dir.filePath("ticket.txt");
    // The order of the two runs matters: each successful one is logged as a printing of weighing
    // 6, so the queue gets the first copy and this file the second. Swapped, the copy mark would
    // be on the raw ticket.
    const Saida arquivo = host({"--ticket", "6", "--layout", "A", "--header", "--out", txt});
    ASSERT_EQ(arquivo.codigo, 0) << arquivo.erro.toStdString();
    QFile f(txt);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The lines keep their CR here as in the raw ticket, so whole lines can be compared. The count
    // may exceed 36 because a final line break adds an empty piece.
    const QList<QByteArray> esperado = f.readAll().split('\n');
    const QList<QByteArray> linhas = linhasSemCodigos(bruto);
    ASSERT_EQ(linhas.size(), 36);
    ASSERT_GE(esperado.size(), 36);
    // the file is the weighing's second printing: its verification line also carries the copy mark
    for (int i = 0; i < 36; ++i) {
        if (i == 33) {
            EXPECT_TRUE(linhas.at(i).startsWith("Codigo de verificacao: ")) << linhas.at(i).data();
            EXPECT_FALSE(linhas.at(i).contains("VIA")) << "the first printing is no copy";
            EXPECT_TRUE(esperado.at(i).startsWith(linhas.at(i).trimmed())) << esperado.at(i).data();
            EXPECT_TRUE(esperado.at(i).contains("2a VIA")) << esperado.at(i).data();
        } else {
            EXPECT_EQ(linhas.at(i), esperado.at(i)) << "line " << i + 1;
        }
    }
    // mid counts from zero: 19 is column 20, and the 17 characters taken are exactly the length of
    // the expected name.
    EXPECT_EQ(linhas.at(6).mid(19, 17), "Frigorifico Kavro") << "the company header";
    EXPECT_TRUE(linhas.at(17).mid(33, 10).trimmed().startsWith("35")) << "the gross weight at column 34";
}

TEST_F(ImpressaoFila, PageLayoutsAndTheListingGoAsPdf)
{
    // The texts identify each page: layouts B and D are in Spanish, C in Portuguese, and all three
    // must show the plate of weighing 6. The accented words also check that the text can be read
    // back from the PDF.
    const struct
    {
        QStringList args;
        QStringList textos;
    } casos[] = {
        {{"--ticket", "6", "--layout", "B"}, {"PESAJES GENERALES", "MATRICULA", "MNO 7890"}},
        {{"--ticket", "6", "--layout", "C"}, {"PESO ENTRADA", "BALANÇA", "MNO 7890"}},
        {{"--ticket", "6", "--layout", "D"}, {"FIRMA DEL CHOFER", "CHAPA", "MNO 7890"}},
        {{"--listing", "--category", "1", "--tab", "closed"}, {"Balança", "Fechadas", "BRA 2E19", "Pesagens:"}},
    };
    for (const auto &c : casos) {
        // Taken before the host runs, because proximoPdf finds the new file by comparing the
        // folder with this list; taken later, it might already hold the file being waited for.
        const QStringList antes = servico->pdfs();
        const Saida s = host(c.args + QStringList {"--printer", servico->filaPdf()});
        ASSERT_EQ(s.codigo, 0) << c.args.join(' ').toStdString() << ": " << s.erro.toStdString();
        const QString pdf = servico->proximoPdf(antes);
        ASSERT_FALSE(pdf.isEmpty()) << c.args.join(' ').toStdString() << ": no PDF from the queue";
        const QString texto = TextoPdf(pdf);
        for (const QString &t : c.textos)
            EXPECT_TRUE(texto.contains(t)) << c.args.join(' ').toStdString() << ": " << t.toStdString() << "\n"
                                           << texto.toStdString();
    }
}

TEST_F(ImpressaoFila, MissingOrDisabledQueueIsToldAndNothingPrints)
{
    // Built from a queue name in use plus a suffix, so that it differs from the queues the service
    // set up.
    const QString inexistente = servico->filaBruta() + QStringLiteral("-nao-existe");
    // Covers the text ticket, page layouts and the listing, since each kind has to report a
    // refused queue.
    const struct
    {
        QStringList args;
        QString fila;
        QString mensagem;
    } casos[] = {
        {{"--ticket", "6", "--layout", "A"}, inexistente, "A impressora " + inexistente + " não existe"},
        {{"--ticket", "6", "--layout", "B"}, inexistente, "A impressora " + inexistente + " não existe"},
        {{"--ticket", "6", "--layout", "A"}, servico->filaDesativada(), " está desativada."},
        {{"--ticket", "6", "--layout", "D"}, servico->filaDesativada(), " está desativada."},
        {{"--listing", "--category", "1"}, servico->filaDesativada(), " está desativada."},
    };
    for (const auto &c : casos) {
        const Saida s = host(c.args + QStringList {"--printer", c.fila});
        // A timeout also gives a code other than 0, but its text is just "timeout", so the message
        // check below tells a real refusal from a host that hung.
        EXPECT_NE(s.codigo, 0) << c.args.join(' ').toStdString();
        EXPECT_TRUE(s.erro.contains(c.mensagem)) << s.erro.toStdString();
    }
    EXPECT_EQ(servico->trabalhos(servico->filaDesativada()), QString()) << "no job left waiting on the queue";
    // The disabled queue's device file may be absent or empty; either way nothing was printed to
    // it.
    EXPECT_FALSE(QFile::exists(servico->pasta() + "/off.out") && QFile(servico->pasta() + "/off.out").size() > 0);
}

TEST_F(ImpressaoFila, WorkstationTicketPrinterTakesTheListsTicketWithoutADialog)
{
    // the list's workstation, its ticket printer set
    qputenv("ClientName", "BALANCA-PORTARIA");
    auto banco = AbreBancoModulo();
    banco->exec(QStringLiteral("call pkg_kavro.set_empresa(1)"));
    TScriptedMessages msgs;
    int dialogos = 0;
    // Stands in for the print dialog and answers "cancelled". It refers to locals of this test, so
    // the earlier hook is put back before they go out of scope.
    const TDialogoImpressao anterior = SetDialogoImpressao([&](QPrinter &, QWidget *) {
        ++dialogos;
        return false;
    });
    const struct
    {
        const char *layout; // configured
        QString fila;
    } casos[] = {{"", servico->filaBruta()}, {"LAYOUT_C", servico->filaPdf()}};
    for (const auto &c : casos) {
        // The printer and the layout are written before the screen is created, so it finds this
        // case's values whenever it reads them. The empty layout gives the text ticket, which
        // suits the raw queue; layout C is a page and goes to the PDF queue.
        TestDatabase::instance().exec(QStringLiteral("update kavro_pcp.parametro_balanca set impressora_ticket = '%1' "
                                                     "where estacao = 'BALANCA-PORTARIA'; "
                                                     "update kavro.config_kavro set layout_ticket_balancao = '%2'")
                                          .arg(c.fila, QString::fromLatin1(c.layout)));
        servico->limpaBruto();
        const QStringList antes = servico->pdfs();
        TF_Balanca tela;
        tela.show();
        QApplication::processEvents();
        tela.DBLookupComboBox2->chooseKey(1);
        tela.PageControl1->setCurrentIndex(1);
        TQuery *q = tela.MainTable;
        // Rows are numbered from 0 in cellDisplayText but from 1 in setRecNo, hence r + 1.
        for (int r = 0; r < q->RecordCount(); ++r)
            if (q->cellDisplayText(r, q->FieldByName("Número Pesagem").Index()) == "6")
                q->setRecNo(r + 1);
        // Without this stop, a weighing missing from the list would have the button print whatever
        // row is current.
        ASSERT_EQ(q->FieldByName("Número Pesagem").AsString(), "6");
        tela.SpeedButton11->click();
        EXPECT_EQ(dialogos, 0) << c.layout << ": no dialog and no preview";
        EXPECT_TRUE(msgs.texts().isEmpty()) << c.layout;
        if (c.fila == servico->filaBruta()) {
            EXPECT_TRUE(servico->bruto().contains("MNO 7890")) << "the text ticket on the raw queue";
        } else {
            const QString pdf = servico->proximoPdf(antes);
            ASSERT_FALSE(pdf.isEmpty());
            EXPECT_TRUE(TextoPdf(pdf).contains("PESO ENTRADA")) << "layout C on the PDF queue";
        }
        tela.close();
    }
    // without a ticket printer the print dialog stays
    TestDatabase::instance().exec("update kavro_pcp.parametro_balanca set impressora_ticket = NULL; "
                                  "update kavro.config_kavro set layout_ticket_balancao = NULL");
    {
        // No row is chosen this time: whichever weighing is current will do, as the dialog is
        // cancelled and just its count is checked.
        TF_Balanca tela;
        tela.show();
        QApplication::processEvents();
        tela.DBLookupComboBox2->chooseKey(1);
        tela.PageControl1->setCurrentIndex(1);
        tela.SpeedButton11->click();
        // The counter runs over the whole test, so 1 also confirms that the two rounds with a
        // printer set opened no dialog.
        EXPECT_EQ(dialogos, 1);
        tela.close();
    }
    SetDialogoImpressao(anterior);
    TestDatabase::instance().exec("update kavro.config_kavro set layout_ticket_balancao = 'LAYOUT_C'");
    qunsetenv("ClientName");
}

// A printing counts once it went out: a refused queue, a missing folder or a job the print service cancels while the
// host follows it leave no printing behind, so the next ticket that prints is the first copy.
TEST_F(ImpressaoFila, TheHostCountsAPrintingOnlyWhenItPrinted)
{
    // Gives the number of logged printings of weighing 6 and its highest copy number: "0/0" before
    // any, "1/1" after the original, "2/2" after one copy. coalesce is needed because max over no
    // rows is null, which would make the whole text null.
    auto impressoes = [] {
        return TestDatabase::instance().scalar(
            "select count(*) || '/' || coalesce(max(via), 0) from kavro_pec.impressao_ticket where id_pesagem = 6",
            "super");
    };
    const QString inexistente = servico->filaBruta() + QStringLiteral("-nao-existe");
    // The first two runs are refused by the queue, the last two by a missing folder, once for a
    // text file and once for a PDF.
    const struct
    {
        QStringList args;
        QString mensagem;
    } recusas[] = {
        {{"--layout", "A", "--printer", servico->filaDesativada()}, " está desativada."},
        {{"--layout", "C", "--printer", inexistente}, " não existe"},
        {{"--layout", "A", "--out", dir.filePath("nao-existe/ticket.txt")}, "nao-existe"},
        {{"--layout", "B", "--out", dir.filePath("nao-existe/ticket.pdf")}, "nao-existe"},
    };
    for (const auto &r : recusas) {
        const Saida s = host(QStringList {"--ticket", "6"} + r.args);
        EXPECT_NE(s.codigo, 0) << r.args.join(' ').toStdString();
        EXPECT_TRUE(s.erro.contains(r.mensagem)) << s.erro.toStdString();
        EXPECT_EQ(impressoes(), "0/0") << r.args.join(' ').toStdString();
    }

    // the printer does not answer: the job waits until someone cancels it, and the host says it did not print
    QProcess p;
    // Started directly and not through host(), which would wait for the end: the job has to be
    // cancelled while this process is still following it.
    p.start(QStringLiteral(BALANCAO_HOST_PATH),
            {"--url",
             TestDatabase::instance().url(),
             "--ticket",
             "6",
             "--layout",
             "A",
             "--printer",
             servico->filaSemResposta()});
    // Looks every 200 ms for up to 100 rounds, about 20 seconds, until the job shows on the queue.
    // Cancelling sooner would find nothing to cancel and leave the host waiting.
    for (int t = 0; t < 100 && servico->trabalhos(servico->filaSemResposta()).isEmpty(); ++t)
        QThread::msleep(200);
    ASSERT_FALSE(servico->trabalhos(servico->filaSemResposta()).isEmpty()) << "the job reached the queue";
    QProcess cancela;
    cancela.start(QStringLiteral("cancel"), {"-a", servico->filaSemResposta()});
    ASSERT_TRUE(cancela.waitForFinished(10000));
    ASSERT_TRUE(p.waitForFinished(20000)) << "the host ends once the job is cancelled";
    EXPECT_NE(p.exitCode(), 0);
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardError()).contains(" não imprimiu o trabalho "));
    EXPECT_EQ(impressoes(), "0/0");

    // the first paper that prints is the original
    const QStringList antes = servico->pdfs();
    // Five attempts have failed by now, and this ticket must still come out as number 1: a failed
    // attempt uses up no copy number.
    const Saida s = host({"--ticket", "6", "--layout", "C", "--printer", servico->filaPdf()});
    ASSERT_EQ(s.codigo, 0) << s.erro.toStdString();
    const QString pdf = servico->proximoPdf(antes);
    ASSERT_FALSE(pdf.isEmpty());
    EXPECT_FALSE(TextoPdf(pdf).contains("VIA")) << TextoPdf(pdf).toStdString();
    EXPECT_EQ(impressoes(), "1/1");
}

// The list's "Imprimir Ticket" counts a printing when the ticket was printed or written: a cancelled print dialog,
// a preview closed without printing and a refused job do not count.
TEST_F(ImpressaoFila, TheListsTicketCountsOnlyWhatWentOut)
{
    auto impressoes = [] {
        return TestDatabase::instance().scalar(
            "select count(*) || '/' || coalesce(max(via), 0) from kavro_pec.impressao_ticket where id_pesagem = 6",
            "super");
    };
    qputenv("ClientName", "BALANCA-PORTARIA");
    auto banco = AbreBancoModulo();
    banco->exec(QStringLiteral("call pkg_kavro.set_empresa(1)"));
    TScriptedMessages msgs;
    // aceita and saida are the dialog's next answer and target file. The hook reads them by
    // reference when it is called, so they have to be set before each imprime that may open the
    // dialog.
    bool aceita = false;
    QString saida;
    const TDialogoImpressao anterior = SetDialogoImpressao([&](QPrinter &printer, QWidget *) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(saida);
        return aceita;
    });
    // Prints weighing 6 once from a newly created list screen, with the given layout and
    // workstation printer. An empty fila is written as an unquoted NULL, meaning no ticket
    // printer, and so leads to the dialog or the preview.
    auto imprime = [&](const char *layout, const QString &fila) {
        TestDatabase::instance().exec(
            QStringLiteral("update kavro_pcp.parametro_balanca set impressora_ticket = %1 "
                           "where estacao = 'BALANCA-PORTARIA'; "
                           "update kavro.config_kavro set layout_ticket_balancao = '%2'")
                .arg(fila.isEmpty() ? QStringLiteral("NULL") : "'" + fila + "'", QString::fromLatin1(layout)));
        TF_Balanca tela;
        tela.show();
        QApplication::processEvents();
        tela.DBLookupComboBox2->chooseKey(1);
        tela.PageControl1->setCurrentIndex(1);
        TQuery *q = tela.MainTable;
        for (int r = 0; r < q->RecordCount(); ++r)
            if (q->cellDisplayText(r, q->FieldByName("Número Pesagem").Index()) == "6")
                q->setRecNo(r + 1);
        tela.SpeedButton11->click();
        tela.close();
    };

    // the text ticket: the print dialog cancelled, then printed
    saida = dir.filePath("cancelado.pdf");
    imprime("", QString());
    EXPECT_EQ(impressoes(), "0/0") << "a cancelled dialog";
    aceita = true;
    saida = dir.filePath("impresso.pdf");
    imprime("", QString());
    EXPECT_EQ(impressoes(), "1/1");

    // the workstation's printer refuses the job
    imprime("", servico->filaDesativada());
    EXPECT_EQ(impressoes(), "1/1") << "a refused job";
    EXPECT_TRUE(msgs.texts().join('\n').contains(" está desativada.")) << msgs.texts().join('\n').toStdString();

    // the page layout's preview: closed without printing, then saved as PDF (the second printing, a copy)
    for (const bool salva : {false, true}) {
        // Armed before imprime because that call does not come back until the preview is closed;
        // the timer fires inside the preview's own event loop. salva is copied, the rest is
        // referenced, which holds as imprime ends within the same round.
        QTimer::singleShot(300, [&, salva] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                auto *preview = qobject_cast<TF_Preview *>(w);
                if (!preview || !preview->isVisible())
                    continue;
                if (salva) {
                    // The file name has to be queued before the click, since the save asks for it
                    // at once.
                    msgs.fileName(dir.filePath("copia.pdf"));
                    preview->B_SalvaPdf->click();
                }
                preview->close();
            }
        });
        imprime("LAYOUT_C", QString());
        // Closing alone leaves the count at "1/1"; saving adds the second printing, which is why
        // the PDF checked below must carry the copy mark.
        EXPECT_EQ(impressoes(), salva ? "2/2" : "1/1") << (salva ? "saved as PDF" : "closed without printing");
    }
    EXPECT_TRUE(TextoPdf(dir.filePath("copia.pdf")).contains("2ª VIA"));

    SetDialogoImpressao(anterior);
    TestDatabase::instance().exec("update kavro_pcp.parametro_balanca set impressora_ticket = NULL; "
                                  "update kavro.config_kavro set layout_ticket_balancao = 'LAYOUT_C'");
    qunsetenv("ClientName");
}
