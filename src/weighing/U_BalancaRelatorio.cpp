#include "U_BalancaRelatorio.h"

#include "U_Balanca.h"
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
    // the list as it opens, not shown to anyone
    TF_Balanca lista;
    lista.setAttribute(Qt::WA_DontShowOnScreen);
    lista.show();
    QApplication::processEvents();
    if (categoria > 0) {
        lista.DBLookupComboBox2->chooseKey(categoria);
        lista.B_LocalizaClick();
    }
    TF_BalancaRelatorio relatorio(&lista);
    GravaPdf(relatorio, arquivo);
    lista.hide();
}
