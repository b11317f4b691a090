#pragma once

#include "TField.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstddef>
#include <functional>

class QWidget;

// A grid's contents as exported: visible columns in the order shown, every row.
struct TTabelaExportacao
{
    struct Coluna
    {
        QString titulo;
        TFieldType tipo = ftString;
        QString formato; // the field's display format
        int banda = -1; // index into bandas, -1 when the column has none
    };
    QStringList bandas;
    QList<Coluna> colunas;
    int linhas = 0;
    std::function<QVariant(int linha, int coluna)> valor;
    // Optional: the text of a cell as the server sent it (null for SQL NULL); false sends the writer to valor.
    std::function<bool(int linha, int coluna, const char *&texto)> textoServidor;
    // Optional: true when the grid shows the cell otherwise than its value (its display hook), with that text:
    // the sheet then holds the text shown, and an empty cell where the grid shows nothing.
    std::function<bool(int linha, int coluna, QString &texto)> textoExibido;
};

// The contents of a data grid or a grid table view (banded or not).
TTabelaExportacao TabelaDoGrid(QWidget *grid);

// Called every few rows with the rows written; false cancels the export.
using TProgresso = std::function<bool(int linhasGravadas)>;

// Writes an Excel workbook of one sheet: band captions (when there are bands), column titles, then the
// rows with native cell types (numbers, dates, booleans, text). Raise Exception on failure; the file
// may then be incomplete (the caller writes to a temporary file). A text longer than a cell holds (32 767
// characters) is cut there and counted in cortados.
// Returns false when cancelled.
bool GravaXlsx(const TTabelaExportacao &tabela,
               const QString &arquivo,
               const TProgresso &progresso = {},
               int *cortados = nullptr);
bool GravaXls(const TTabelaExportacao &tabela,
              const QString &arquivo,
              const TProgresso &progresso = {},
              int *cortados = nullptr);
// The most characters a cell of either format holds.
constexpr int MaxCaracteresCelula = 32767;

// Excel's serial number of a date and time in its 1900 date system (which counts a 29 February 1900); NaN
// for a date it cannot hold (invalid, before 1900 or after 9999): such a cell is written as the grid's text.
double SerialExcel(const QDateTime &value);
// The serial of a date or timestamp as the server writes it ("YYYY-MM-DD[ HH:MM:SS[.ffffff]]"); false for any
// other text and for dates the format cannot hold. soData: no time of day.
bool SerialDoTexto(const char *texto, size_t tamanho, double &serial, bool &soData);
// The Excel number format of a display format, empty for the general format.
QString FormatoExcel(TFieldType tipo, const QString &formato, const QDateTime &valor = QDateTime());
// A cell's text as the grid shows it.
QString TextoDaGrade(const TTabelaExportacao::Coluna &coluna, const QVariant &valor);
