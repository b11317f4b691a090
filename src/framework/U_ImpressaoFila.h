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
};
// A report as a PDF file, or printed on the queue.
void EmiteRelatorio(TRelatorioImpresso &relatorio, const TDestinoImpressao &destino, const QString &titulo);

// Raises when the queue cannot take a job now (missing, disabled, rejecting jobs, or no print service).
void VerificaFila(const QString &fila);

class TImpressaoFilaTextos
{
    Q_DECLARE_TR_FUNCTIONS(TImpressaoFilaTextos)
};
