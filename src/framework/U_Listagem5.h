#pragma once

#include "U_Relatorio_Default5.h"

class TDBGrid;
class TGridTableView;
class TGridBandedTableView;

// A listing built at run time from the columns of a grid: a column header with the captions and one detail
// line per record. Columns that do not fit in portrait turn the page to landscape; columns that do not fit
// even then are left out.
class TF_Listagem5 : public TF_Relatorio_Default5
{
    Q_DECLARE_TR_FUNCTIONS(TF_Listagem5)
public:
    TF_Listagem5();

    void CriaRelatorio(TDBGrid *Grid);
    void CriaRelatorio(TGridTableView *cxGridTV);
    void CriaRelatorio(TGridBandedTableView *cxGridBDTV);

    // A column as a grid gives it.
    struct TColunaGrade
    {
        QString caption;
        QString campo;
        double largura;
    };
    // Adds one column; numeric types (and, for table views, text and dates) are right-aligned.
    // Returns false when the column was left out.
    bool AdicionaColuna(const TColunaGrade &coluna, bool tabela);

    // Gap between columns and the footer shift of the landscape switch, in report units.
    static constexpr double Espaco = 10;
    static constexpr double DeslocamentoRodape = 328;

private:
    void criaColunas(TQuery *dataSet, const QList<TColunaGrade> &colunas, bool tabela);
    int m_colunas = 0;
};
