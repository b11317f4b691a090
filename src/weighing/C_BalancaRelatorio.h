#pragma once

#include "U_Relatorio_Default5.h"

// Layout of the weighing listing: four header lines under the title, the column heads with "Peso" over the
// weights, one line per weighing, and at the end the count and the totals under the weights.
class TCF_BalancaRelatorio : public TF_Relatorio_Default5
{
    Q_DECLARE_TR_FUNCTIONS(TCF_BalancaRelatorio)
public:
    TCF_BalancaRelatorio();

    TItemRelatorio &LinhaEmpresa() { return *QRBand2.item(QStringLiteral("QRLabelEmpresa")); }
    TItemRelatorio &LinhaData() { return *QRBand2.item(QStringLiteral("QRLabelData")); }
    TItemRelatorio &LinhaCategoria() { return *QRBand2.item(QStringLiteral("QRLabelCategoria")); }
    TItemRelatorio &LinhaSituacao() { return *QRBand2.item(QStringLiteral("QRLabelSituacao")); }
    TItemRelatorio &TotalPesagens() { return *SummaryBand1.item(QStringLiteral("QRLabelTotalPesagens")); }
    TItemRelatorio &TotalBruto() { return *SummaryBand1.item(QStringLiteral("QRLabelTotalBruto")); }
    TItemRelatorio &TotalTara() { return *SummaryBand1.item(QStringLiteral("QRLabelTotalTara")); }
    TItemRelatorio &TotalLiquido() { return *SummaryBand1.item(QStringLiteral("QRLabelTotalLiquido")); }
};
