#pragma once

#include "C_BalancaRelatorio.h"

class TF_Balanca;

// The weighing listing over the rows of the list's current tab, with the list's company, dates, category
// and tab in its header.
class TF_BalancaRelatorio : public TCF_BalancaRelatorio
{
    Q_DECLARE_TR_FUNCTIONS(TF_BalancaRelatorio)
public:
    explicit TF_BalancaRelatorio(TF_Balanca *lista);

protected:
    void QuickRepBeforePrint() override;

private:
    TF_Balanca *m_lista;
};

// Writes the listing of the weighing list's default selection (optionally of one category) as a PDF file.
void GravaListagemPesagens(const QString &arquivo, int categoria = 0);
