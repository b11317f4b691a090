#pragma once

#include "U_Relatorio_Default5.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

// Printing without a dialog to a named queue of the system's print service (CUPS): reports as PDF, text pages
// as raw bytes for the printer. Each refuses with a message, before anything is sent, a queue that does not
// exist, is disabled or rejects jobs; a job the service does not take raises too. Returns the job's number.
int ImprimeNaFila(TRelatorioImpresso &relatorio, const QString &fila, const QString &titulo);
int ImprimeBrutoNaFila(const QByteArray &dados, const QString &fila, const QString &titulo);

// Where a report goes without dialogs: a file, or a queue of the print service.
struct TDestinoImpressao
{
    TDestinoImpressao(const QString &arquivo = QString())
        : arquivo(arquivo)
    {
    }
    static TDestinoImpressao Fila(const QString &fila)
    {
        TDestinoImpressao d;
        d.fila = fila;
        return d;
    }
    QString arquivo;
    QString fila;
    int acompanhar = 0; // seconds a job on the queue is followed to its end (0: taken once accepted)
};
// A report as a PDF file, or printed on the queue; raises when the job was not printed (see ConfirmaTrabalho).
void EmiteRelatorio(TRelatorioImpresso &relatorio, const TDestinoImpressao &destino, const QString &titulo);
// Raw bytes on the destination's queue, followed as EmiteRelatorio follows its job.
void EmiteBruto(const QByteArray &dados, const TDestinoImpressao &destino, const QString &titulo);

// How a job ended while it was followed: printed (or left the service), cancelled or aborted by the service, or
// still waiting or printing when the time was up.
enum class TFimTrabalho { Impresso, NaoImpresso, EmAndamento };
TFimTrabalho AcompanhaTrabalho(const QString &fila, int job, int segundos);
// Follows a job for up to segundos (none when 0) and raises when the service cancelled or aborted it; a job still
// on its way then counts as printed.
void ConfirmaTrabalho(const QString &fila, int job, int segundos);

// Raises when the queue cannot take a job now (missing, disabled, rejecting jobs, or no print service).
void VerificaFila(const QString &fila);

class TImpressaoFilaTextos
{
    Q_DECLARE_TR_FUNCTIONS(TImpressaoFilaTextos)
};
