#include "U_ImpressaoFila.h"

#include "DbError.h"
#include "U_BibliotecaAdiada.h"
#include "U_Preview.h"

#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <cups/cups.h>

namespace {

// libcups is opened at the first print to a queue (and stays: it keeps process-wide state it never frees, each
// thread's globals, whose destructor it registers, and its language cache)
#define FUNCOES_CUPS(X)                                                                                                \
    X(cupsGetNamedDest)                                                                                                \
    X(cupsGetOption)                                                                                                   \
    X(cupsFreeDests) X(cupsCreateJob) X(cupsStartDocument) X(cupsWriteRequestData) X(cupsFinishDocument)               \
        X(cupsCancelJob2) X(cupsLastError) X(cupsLastErrorString)
BALANCAO_BIBLIOTECA_ADIADA(TCups, cups, BALANCAO_SONAME_CUPS, FUNCOES_CUPS)

QString erroCups()
{
    return QString::fromUtf8(cups().cupsLastErrorString());
}

int envia(const QByteArray &dados, const QString &fila, const QString &titulo, const char *formato)
{
    VerificaFila(fila);
    const QByteArray nome = fila.toUtf8();
    const QByteArray documento = titulo.toUtf8();
    const int job = cups().cupsCreateJob(CUPS_HTTP_DEFAULT, nome.constData(), documento.constData(), 0, nullptr);
    if (job <= 0)
        throw Exception(TImpressaoFilaTextos::tr("A impressora %1 não aceitou o trabalho: %2").arg(fila, erroCups()));
    // one document, the whole job: a failure on the way cancels it, so nothing half-sent prints
    bool enviado = cups().cupsStartDocument(CUPS_HTTP_DEFAULT, nome.constData(), job, documento.constData(), formato, 1)
        == HTTP_STATUS_CONTINUE;
    enviado = enviado
        && cups().cupsWriteRequestData(CUPS_HTTP_DEFAULT, dados.constData(), size_t(dados.size()))
            == HTTP_STATUS_CONTINUE;
    const ipp_status_t fim = cups().cupsFinishDocument(CUPS_HTTP_DEFAULT, nome.constData());
    if (!enviado || fim > IPP_STATUS_OK_CONFLICTING) {
        const QString motivo = erroCups();
        cups().cupsCancelJob2(CUPS_HTTP_DEFAULT, nome.constData(), job, 0);
        throw Exception(TImpressaoFilaTextos::tr("A impressora %1 não aceitou o trabalho: %2").arg(fila, motivo));
    }
    return job;
}

} // namespace

void VerificaFila(const QString &fila)
{
    if (fila.trimmed().isEmpty())
        throw Exception(TImpressaoFilaTextos::tr("Nenhuma impressora informada."));
    const QByteArray nome = fila.toUtf8();
    cups_dest_t *destino = cups().cupsGetNamedDest(CUPS_HTTP_DEFAULT, nome.constData(), nullptr);
    if (!destino) {
        if (cups().cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND || cups().cupsLastError() <= IPP_STATUS_OK_CONFLICTING)
            throw Exception(TImpressaoFilaTextos::tr("A impressora %1 não existe no serviço de impressão.").arg(fila));
        throw Exception(TImpressaoFilaTextos::tr("O serviço de impressão não respondeu: %1").arg(erroCups()));
    }
    const QByteArray estado = cups().cupsGetOption("printer-state", destino->num_options, destino->options);
    const QByteArray aceita = cups().cupsGetOption("printer-is-accepting-jobs", destino->num_options, destino->options);
    cups().cupsFreeDests(1, destino);
    if (estado == QByteArray::number(int(IPP_PSTATE_STOPPED)))
        throw Exception(TImpressaoFilaTextos::tr("A impressora %1 está desativada.").arg(fila));
    if (aceita == "false")
        throw Exception(TImpressaoFilaTextos::tr("A impressora %1 não está aceitando trabalhos.").arg(fila));
}

int ImprimeNaFila(TRelatorioImpresso &relatorio, const QString &fila, const QString &titulo)
{
    VerificaFila(fila);
    // the pages as PDF, the same drawing as the preview and the files
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("relatorio.pdf"));
    {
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
    return envia(f.readAll(), fila, titulo, CUPS_FORMAT_PDF);
}

int ImprimeBrutoNaFila(const QByteArray &dados, const QString &fila, const QString &titulo)
{
    return envia(dados, fila, titulo, CUPS_FORMAT_RAW);
}

void EmiteRelatorio(TRelatorioImpresso &relatorio, const TDestinoImpressao &destino, const QString &titulo)
{
    if (destino.fila.isEmpty())
        GravaPdf(relatorio, destino.arquivo);
    else
        ImprimeNaFila(relatorio, destino.fila, titulo);
}
