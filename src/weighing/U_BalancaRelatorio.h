#pragma once

#include "C_BalancaRelatorio.h"
#include "U_ImpressaoFila.h"

#include <QDate>

class TQuery;

// The list's selection as the listing's header shows it.
struct TSelecaoListagem
{
    QString empresa, dataInicial, dataFinal, categoria;
    int aba = 0; // 0 pending, 1 closed, 2 cancelled
};

// The weighing listing over the rows of the list's current tab, with the list's company, dates, category
// and tab in its header.
class TF_BalancaRelatorio : public TCF_BalancaRelatorio
{
    Q_DECLARE_TR_FUNCTIONS(TF_BalancaRelatorio)
public:
    TF_BalancaRelatorio(TQuery *pesagens, const TSelecaoListagem &selecao);

protected:
    void QuickRepBeforePrint() override;
    QString TextoCampo(const QString &campo, int linha) const override;

private:
    TSelecaoListagem m_selecao;
};

// What a listing written without dialogs selects; unset values keep the list's own (all categories, the last
// seven days, the pending tab).
struct TOpcoesListagem
{
    int categoria = 0;
    int aba = 0; // 0 pending, 1 closed, 2 cancelled
    QDate de, ate;
};
// Writes the listing of the weighing list's selection as a PDF file, or prints it on a queue; raises when the user may
// not work with the session's company, the category does not exist or the file cannot be written.
void GravaListagemPesagens(const TDestinoImpressao &destino, const TOpcoesListagem &opcoes = {});
