/*
 * Locks or unlocks the input controls of a screen, and exports a grid to an Excel file. The lock
 * walks the widget tree from a container and chooses for each widget between read-only, disabled
 * and untouched. The export asks for a file, reads the grid into a table, writes it under a
 * progress dialog and reports the outcome.
 */
#include "U_RotinasTela.h"

#include "DbError.h"
#include "U_Arquivo.h"
#include "U_DBControls.h"
#include "U_DBGrid.h"
#include "U_ExportaPlanilha.h"
#include "U_GridView.h"
#include "U_Guard.h"
#include "U_Mensagem.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QTextEdit>

namespace {

// Controls whose children are parts of them, not controls of their own.
bool ehFolha(const QWidget *w)
{
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QAbstractSpinBox *>(w)
        || qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractButton *>(w)
        || qobject_cast<const QPlainTextEdit *>(w) || qobject_cast<const QTextEdit *>(w)
        || qobject_cast<const QLabel *>(w);
}

// A plain QComboBox is missing here yet is a leaf for ehFolha, so it is neither entered nor
// switched.
bool habilitavel(const QWidget *w)
{
    return qobject_cast<const QPlainTextEdit *>(w) || qobject_cast<const QTextEdit *>(w)
        || qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QAbstractButton *>(w)
        || qobject_cast<const TDBLookupComboBox *>(w) || qobject_cast<const TDBGrid *>(w)
        || qobject_cast<const TGridTableView *>(w);
}

} // namespace

void HabilitaControles(QWidget *container, bool flag)
{
    if (!container)
        return;
    const QList<QWidget *> children = container->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *child : children) {
        if (child->isWindow())
            continue;
        // Entering a spin box would reach its inner line edit and lock that separately. Grids are
        // not leaves: their children are visited first, then the grid itself is switched below.
        if (!ehFolha(child) && !child->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).isEmpty())
            HabilitaControles(child, flag);
        if (auto *edit = qobject_cast<QLineEdit *>(child))
            edit->setReadOnly(!flag);
        else if (habilitavel(child))
            child->setEnabled(flag);
    }
}

QString SelecionaArquivoExportacao()
{
    const QString file =
        Mensagens().SaveFileName(TExportacaoTextos::titulo(), TExportacaoTextos::filtro(), QStringLiteral("Null"));
    if (file.isEmpty())
        return QString();
    // Any answer but Yes gives the same empty name as a cancelled dialog, so callers test one
    // thing.
    if (QFileInfo::exists(file) && Confirma(TExportacaoTextos::substituir()) != mrYes)
        return QString();
    return file;
}

void ExportarGrid(QWidget *grid)
{
    const QString file = SelecionaArquivoExportacao();
    if (file.isEmpty())
        return;
    // The text after the last dot decides: vendas.v2.xlsx gives .XLSX, while a name without a dot
    // gives a bare "." and is refused.
    const QString ext = QStringLiteral(".") + QFileInfo(file).suffix().toUpper();
    const bool xls = ext == QLatin1String(".XLS");
    if (!xls && ext != QLatin1String(".XLSX"))
        throw Exception(TExportacaoTextos::extensaoInvalida());

    const TTabelaExportacao tabela = TabelaDoGrid(grid);

    // A maximum of 0 would make Qt show a busy bar, hence at least 1 for an empty grid.
    QProgressDialog progress(TExportacaoTextos::exportando(),
                             TExportacaoTextos::cancela(),
                             0,
                             qMax(1, tabela.linhas),
                             grid ? grid->window() : nullptr);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(700);
    progress.setAutoClose(false);
    // On a window-modal dialog setValue also processes events, so a click on the cancel button is
    // noticed here; false then tells the writer to stop.
    const TProgresso step = [&progress](int rows) {
        progress.setValue(rows);
        return !progress.wasCanceled();
    };
    int cortados = 0;
    const bool finished = GravaArquivo(file, [&](const QString &temporario) {
        return xls ? GravaXls(tabela, temporario, step, &cortados) : GravaXlsx(tabela, temporario, step, &cortados);
    });
    progress.reset();
    if (!finished)
        Abort();
    MensagemInformacao(cortados ? TExportacaoTextos::concluidaComCortes(cortados) : TExportacaoTextos::concluida());
}
