#include "U_BalancaRelatorio.h"

#include "DbError.h"
#include "U_Balanca.h"
#include "U_Guard.h"
#include "U_Preview.h"

#include <QApplication>

TF_BalancaRelatorio::TF_BalancaRelatorio(TF_Balanca *lista)
    : m_lista(lista)
{
    DataSet = lista->MainTable;
}

void TF_BalancaRelatorio::QuickRepBeforePrint()
{
    TCF_BalancaRelatorio::QuickRepBeforePrint();
    const int aba = m_lista->PageControl1->currentIndex();
    LinhaEmpresa().texto = tr("Empresa: ") + m_lista->DBLookupComboBox1->currentText();
    LinhaData().texto = tr("Data: ") + m_lista->AdrockDateTimeEdit1->text() + QStringLiteral("  ")
        + m_lista->AdrockDateTimeEdit2->text();
    LinhaCategoria().texto = tr("Categoria: ") + m_lista->DBLookupComboBox2->currentText();
    LinhaSituacao().texto = tr("Situação: ") + (aba == 0 ? tr("( X ) Pendentes") : tr("(   ) Pendentes"))
        + (aba == 1 ? tr("        ( X ) Fechadas") : tr("        (   ) Fechadas"));
}

void GravaListagemPesagens(const QString &arquivo, int categoria)
{
    // no dialogs here: an error of the list's own handlers comes back to the caller instead of the error screen
    QString erro;
    struct Restaura
    {
        ErrorHandler anterior = CurrentErrorHandler();
        ~Restaura() { SetErrorHandler(anterior); }
    } restaura;
    SetErrorHandler([&erro](QObject *, const std::exception &e) {
        if (erro.isEmpty())
            erro = ErrorMessage(e);
    });
    auto falhou = [&erro] {
        if (!erro.isEmpty())
            throw Exception(erro);
    };
    // the list as it opens, not shown to anyone
    TF_Balanca lista;
    lista.setAttribute(Qt::WA_DontShowOnScreen);
    lista.show();
    QApplication::processEvents();
    falhou();
    if (categoria > 0) {
        if (!lista.DBLookupComboBox2->chooseKey(categoria))
            throw Exception(TF_BalancaRelatorio::tr("Categoria %1 não cadastrada.").arg(categoria));
        lista.B_LocalizaClick();
        falhou();
    }
    if (!lista.MainTable->Active())
        throw Exception(TF_BalancaRelatorio::tr("A lista de pesagens não foi aberta."));
    TF_BalancaRelatorio relatorio(&lista);
    GravaPdf(relatorio, arquivo);
    lista.hide();
}
