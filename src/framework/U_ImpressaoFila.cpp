/*
 * Sends reports and raw bytes to a CUPS queue and, when asked, waits to learn what became of the
 * job. A report is first drawn as a PDF in a temporary folder; raw data goes as it is, and both
 * are sent as one-document jobs that return the job number. That number is then polled until the
 * job ends or a time limit passes. Failures surface as exceptions with a translated message, while
 * a job still pending at the limit is not treated as a failure.
 */
#include "U_ImpressaoFila.h"

#include "DbError.h"
#include "U_BibliotecaAdiada.h"
#include "U_Preview.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <QThread>
#include <cups/cups.h>

namespace {

// libcups is opened at the first print to a queue (and stays: it keeps process-wide state it never frees, each
// thread's globals, whose destructor it registers, and its language cache)
#define FUNCOES_CUPS(X)                                                                                                \
    X(cupsGetNamedDest)                                                                                                \
    X(cupsGetOption)                                                                                                   \
    X(cupsFreeDests)                                                                                                   \
    X(cupsCreateJob) X(cupsStartDocument) X(cupsWriteRequestData) X(cupsFinishDocument) X(cupsCancelJob2)              \
        X(cupsLastError) X(cupsLastErrorString) X(cupsGetJobs2) X(cupsFreeJobs) X(cupsServer) X(ippPort)               \
            X(cupsEncryption) X(httpConnect2) X(httpClose)
// The calls below go through cups(), so a further libcups function needs its entry in FUNCOES_CUPS
// first.
BALANCAO_BIBLIOTECA_ADIADA(TCups, cups, BALANCAO_SONAME_CUPS, FUNCOES_CUPS)

QString erroCups()
{
    // libcups keeps only the latest error, so this has to be read before another cups call
    // replaces it.
    return QString::fromUtf8(cups().cupsLastErrorString());
}

int envia(const QByteArray &dados, const QString &fila, const QString &titulo, const char *formato)
{
    // Checked before the job is created, so a missing, stopped or refusing queue gets its own
    // message and leaves no job behind.
    VerificaFila(fila);
    const QByteArray nome = fila.toUtf8();
    const QByteArray documento = titulo.toUtf8();
    const int job = cups().cupsCreateJob(CUPS_HTTP_DEFAULT, nome.constData(), documento.constData(), 0, nullptr);
    // Job numbers start at 1; cupsCreateJob returns 0 when it fails.
    if (job <= 0)
        throw Exception(TImpressaoFilaTextos::tr("A impressora %1 não aceitou o trabalho: %2").arg(fila, erroCups()));
    // one document, the whole job: a failure on the way cancels it, so nothing half-sent prints
    bool enviado = cups().cupsStartDocument(CUPS_HTTP_DEFAULT, nome.constData(), job, documento.constData(), formato, 1)
        == HTTP_STATUS_CONTINUE;
    enviado = enviado
        && cups().cupsWriteRequestData(CUPS_HTTP_DEFAULT, dados.constData(), size_t(dados.size()))
            == HTTP_STATUS_CONTINUE;
    // The IPP statuses up to IPP_STATUS_OK_CONFLICTING are the successful ones, so a higher value
    // means the job was refused even if all the bytes went through.
    const ipp_status_t fim = cups().cupsFinishDocument(CUPS_HTTP_DEFAULT, nome.constData());
    if (!enviado || fim > IPP_STATUS_OK_CONFLICTING) {
        // Kept before the cancel, which would overwrite the last error with its own result.
        const QString motivo = erroCups();
        cups().cupsCancelJob2(CUPS_HTTP_DEFAULT, nome.constData(), job, 0);
        throw Exception(TImpressaoFilaTextos::tr("A impressora %1 não aceitou o trabalho: %2").arg(fila, motivo));
    }
    return job;
}

// Whether the print service answers a connection at all.
bool ServicoAlcancavel()
{
    // A blocking connection with a limit of 5000 ms, closed at once: only whether it opens
    // matters.
    http_t *http = cups().httpConnect2(
        cups().cupsServer(), cups().ippPort(), nullptr, AF_UNSPEC, cups().cupsEncryption(), 1, 5000, nullptr);
    if (!http)
        return false;
    cups().httpClose(http);
    return true;
}

} // namespace

TFimTrabalho AcompanhaTrabalho(const QString &fila, int job, int segundos)
{
    const QByteArray nome = fila.toUtf8();
    // Widened before multiplying: 3,000,000 seconds would be 3,000,000,000 ms, too much for an
    // int.
    QDeadlineTimer prazo(qint64(segundos) * 1000);
    for (;;) {
        cups_job_t *jobs = nullptr;
        // Finished jobs of all users are asked for too; with active jobs alone, a cancelled one
        // would be absent and pass for printed.
        const int n = cups().cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nome.constData(), 0, CUPS_WHICHJOBS_ALL);
        // a job the service no longer lists has left it (no job history kept)
        ipp_jstate_t estado = IPP_JSTATE_COMPLETED;
        // A failed query gives a negative count and leaves the state at its completed default, so
        // this flag keeps it from counting as printed; the loop simply asks again.
        bool respondeu = n >= 0;
        for (int i = 0; i < n; ++i)
            if (jobs[i].id == job)
                estado = jobs[i].state;
        cups().cupsFreeJobs(n, jobs);
        if (respondeu && estado == IPP_JSTATE_COMPLETED)
            return TFimTrabalho::Impresso;
        if (respondeu && (estado == IPP_JSTATE_CANCELED || estado == IPP_JSTATE_ABORTED))
            return TFimTrabalho::NaoImpresso;
        // Tested after the query, so even a limit of 0 asks once. With 1 second, the service is
        // asked about every 200 ms until the second is over.
        if (prazo.hasExpired())
            return TFimTrabalho::EmAndamento;
        QThread::msleep(200);
    }
}

void ConfirmaTrabalho(const QString &fila, int job, int segundos)
{
    // Zero seconds skips the wait altogether. Only a cancelled or aborted job throws; one still in
    // progress when the time runs out is accepted silently.
    if (segundos > 0 && AcompanhaTrabalho(fila, job, segundos) == TFimTrabalho::NaoImpresso)
        throw Exception(
            TImpressaoFilaTextos::tr("O serviço de impressão não imprimiu o trabalho %1 da impressora %2: ele foi "
                                     "cancelado ou abortado.")
                .arg(job)
                .arg(fila));
}

void VerificaFila(const QString &fila)
{
    if (fila.trimmed().isEmpty())
        throw Exception(TImpressaoFilaTextos::tr("Nenhuma impressora informada."));
    const QByteArray nome = fila.toUtf8();
    cups_dest_t *destino = cups().cupsGetNamedDest(CUPS_HTTP_DEFAULT, nome.constData(), nullptr);
    if (!destino) {
        // The message and status are taken before ServicoAlcancavel, whose connection attempt may
        // change the last error.
        const QString motivo = erroCups();
        // A success status with no destination also counts as a queue that does not exist.
        const bool inexistente =
            cups().cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND || cups().cupsLastError() <= IPP_STATUS_OK_CONFLICTING;
        // a service that cannot be reached answers "not found" too: asked again directly
        if (!inexistente || !ServicoAlcancavel())
            throw Exception(TImpressaoFilaTextos::tr("O serviço de impressão (%1) não pôde ser alcançado: %2")
                                .arg(QString::fromUtf8(cups().cupsServer()), motivo));
        throw Exception(TImpressaoFilaTextos::tr("A impressora %1 não existe no serviço de impressão.").arg(fila));
    }
    // Copied into byte arrays because the option texts belong to the destination freed below. An
    // option the service did not report becomes an empty array and passes both tests.
    const QByteArray estado = cups().cupsGetOption("printer-state", destino->num_options, destino->options);
    const QByteArray aceita = cups().cupsGetOption("printer-is-accepting-jobs", destino->num_options, destino->options);
    cups().cupsFreeDests(1, destino);
    // Options arrive as text, so the enum is turned into its digits: a stopped queue reports "5".
    if (estado == QByteArray::number(int(IPP_PSTATE_STOPPED)))
        throw Exception(TImpressaoFilaTextos::tr("A impressora %1 está desativada.").arg(fila));
    if (aceita == "false")
        throw Exception(TImpressaoFilaTextos::tr("A impressora %1 não está aceitando trabalhos.").arg(fila));
}

int ImprimeNaFila(TRelatorioImpresso &relatorio, const QString &fila, const QString &titulo)
{
    // Checked here so that no pages are drawn for an unusable queue; envia checks again, as
    // drawing takes time and raw jobs come straight to it.
    VerificaFila(fila);
    // the pages as PDF, the same drawing as the preview and the files
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("relatorio.pdf"));
    {
        // The printer lives only in this block, so it is destroyed before the PDF is opened for
        // reading.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageLayout(relatorio.LayoutPagina());
        printer.setCreator(QStringLiteral("Balanção"));
        printer.setDocName(titulo);
        relatorio.Imprime(printer);
    }
    QFile f(pdf);
    if (!pasta.isValid() || !f.open(QIODevice::ReadOnly))
        throw Exception(TImpressaoFilaTextos::tr("Não foi possível preparar a impressão."));
    // The whole PDF is read into memory and sent before the temporary folder is removed on return.
    return envia(f.readAll(), fila, titulo, CUPS_FORMAT_PDF);
}

int ImprimeBrutoNaFila(const QByteArray &dados, const QString &fila, const QString &titulo)
{
    return envia(dados, fila, titulo, CUPS_FORMAT_RAW);
}

void EmiteRelatorio(TRelatorioImpresso &relatorio, const TDestinoImpressao &destino, const QString &titulo)
{
    // An empty queue name selects the file; otherwise the job is sent first and its number then
    // followed for up to acompanhar seconds.
    if (destino.fila.isEmpty())
        GravaPdf(relatorio, destino.arquivo);
    else
        ConfirmaTrabalho(destino.fila, ImprimeNaFila(relatorio, destino.fila, titulo), destino.acompanhar);
}

void EmiteBruto(const QByteArray &dados, const TDestinoImpressao &destino, const QString &titulo)
{
    // There is no file output here: an empty queue name ends in the exception from VerificaFila.
    ConfirmaTrabalho(destino.fila, ImprimeBrutoNaFila(dados, destino.fila, titulo), destino.acompanhar);
}
