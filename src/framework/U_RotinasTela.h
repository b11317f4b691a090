#pragma once

#include <QCoreApplication>
#include <QString>

class QWidget;

// Enables (flag true) or locks (false) the controls inside a container, recursively: edit boxes become
// read-only but stay enabled; memos, buttons, check and radio boxes, date edits, lookup combos and data
// grids are enabled or disabled; containers, labels and anything else are left as they are.
void HabilitaControles(QWidget *container, bool flag);

// Exports every row of a data grid or grid table view to the .xlsx or .xls file the user chooses.
// A file that cannot be written raises a clear error and leaves no partial file behind.
void ExportarGrid(QWidget *grid);

// Asks for the export file (confirming the replacement of an existing one); empty when cancelled.
QString SelecionaArquivoExportacao();

// Texts of the export.
class TExportacaoTextos
{
    Q_DECLARE_TR_FUNCTIONS(TExportacaoTextos)
public:
    static QString titulo() { return tr("Exportar dados do grid"); }
    static QString filtro() { return tr("Excel XLSX (*.xlsx);;Excel XLS (*.xls)"); }
    static QString substituir() { return tr("Arquivo já existe. Deseja substituí-lo?"); }
    static QString extensaoInvalida() { return tr("Extensão de arquivo não suportada!"); }
    static QString concluida() { return tr("Exportação do grid concluída."); }
    static QString concluidaComCortes(int n)
    {
        return tr("Exportação do grid concluída. Textos cortados no limite de 32.767 caracteres de uma célula: %1.")
            .arg(n);
    }
    static QString exportando() { return tr("Exportando o grid..."); }
    static QString cancela() { return tr("Cancela"); }
};
