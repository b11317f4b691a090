/*
 * Builds a column listing at run time from whatever a grid holds. Each CriaRelatorio overload
 * turns its grid into a list of caption, field name and width, and criaColunas sets the data set
 * and hands the list to AdicionaColuna one entry at a time. That method puts a caption in the
 * header band and a field item in the detail band, to the right of what is already there. The
 * order of the calls is therefore the order of the columns on the page.
 */
#include "U_Listagem5.h"

#include "TQuery.h"
#include "U_DBGrid.h"
#include "U_GridView.h"

#include <QHeaderView>

TF_Listagem5::TF_Listagem5()
{
    // a taller header (logo 61 high, title lower) without the lines
    QRBand2.altura = 70;
    QRImage1().rect = QRectF(0, 2, 145, 61);
    QRLabel1().rect.moveTop(38);
    QRBand2.item(QStringLiteral("QRShape2"))->visivel = false;
    QRBand4.item(QStringLiteral("ShapeRodape"))->visivel = false;

    ColumnHeaderBand1.ativa = true;
    ColumnHeaderBand1.altura = 20;
    ColumnHeaderBand1.fundo = QColor(192, 192, 192);
    DetailBand1.ativa = true;
    DetailBand1.altura = 17;
    DetailBand1.fundo = Qt::white;
}

bool TF_Listagem5::AdicionaColuna(const TColunaGrade &coluna, bool tabela)
{
    // Without a data set or a matching field the type stays ftUnknown and the column is
    // left-aligned.
    const TField *field = DataSet ? DataSet->FindField(coluna.campo) : nullptr;
    const TFieldType tipo = field ? field->DataType() : ftUnknown;
    bool direita = tipo == ftInteger || tipo == ftFloat;
    if (tabela)
        direita = direita || tipo == ftString || tipo == ftDateTime;
    const TAlinhamento alinhamento = direita ? TAlinhamento::Direita : TAlinhamento::Esquerda;

    // The next position is taken from the header band itself: the first column starts at 1, later
    // ones Espaco after its right edge.
    const double esquerda = ColumnHeaderBand1.itens.isEmpty() ? 1 : ColumnHeaderBand1.direita() + Espaco;
    const QString id = QString::number(++m_colunas);
    TItemRelatorio rotulo;
    rotulo.nome = QStringLiteral("QRLabelColuna") + id;
    rotulo.texto = coluna.caption;
    rotulo.rect = QRectF(esquerda, 3, coluna.largura, 14);
    rotulo.alinhamento = alinhamento;
    rotulo.fonte = FonteRelatorio(8, true);
    TItemRelatorio texto;
    texto.tipo = TItemRelatorio::Campo;
    texto.nome = QStringLiteral("QRDBTextColuna") + id;
    texto.campo = coluna.campo;
    texto.rect = QRectF(esquerda, 2, coluna.largura, 13);
    texto.alinhamento = alinhamento;
    texto.fonte = FonteRelatorio(8);

    const double fim = esquerda + coluna.largura;
    // The switch happens at most once, as the page is no longer portrait afterwards, and it stays
    // even if this column is then rejected. Columns placed earlier keep their positions.
    if (fim > LarguraPagina() && Orientacao == QPageLayout::Portrait) {
        Orientacao = QPageLayout::Landscape;
        for (const char *n : {"QRLabel5", "QRSysData1", "QRLabel6", "QRSysData2"})
            if (TItemRelatorio *i = QRBand4.item(QString::fromLatin1(n)))
                i->rect.translate(DeslocamentoRodape, 0);
        // the lines and the title follow the wider page
        QRLabel1().rect.setRight(LarguraPagina());
    }
    // A rejected column leaves both bands untouched, so a narrower one after it may still take the
    // place.
    if (fim > LarguraPagina())
        return false;
    ColumnHeaderBand1.adiciona(rotulo);
    DetailBand1.adiciona(texto);
    return true;
}

void TF_Listagem5::criaColunas(TQuery *dataSet, const QList<TColunaGrade> &colunas, bool tabela)
{
    // Must come before the columns are added, because AdicionaColuna looks up the field types in
    // it.
    DataSet = dataSet;
    if (!DataSet)
        return;
    for (const TColunaGrade &c : colunas)
        AdicionaColuna(c, tabela);
}

void TF_Listagem5::CriaRelatorio(TDBGrid *Grid)
{
    QList<TColunaGrade> colunas;
    TQuery *q = Grid ? Grid->DataSource() : nullptr;
    if (q && q->Active() && Grid->model()) {
        // every column, hidden ones included, in the order shown
        const QHeaderView *h = Grid->horizontalHeader();
        for (int visual = 0; visual < h->count(); ++visual) {
            // The user may have moved columns: the header counts them as shown, while model and
            // fields use the logical index.
            const int logical = h->logicalIndex(visual);
            if (logical >= q->FieldCount())
                continue;
            const TField &f = q->Field(logical);
            if (Grid->isColumnHidden(logical) && f.Visible())
                continue; // not a column of the grid, only a field it does not list
            // Qt reports a width of 0 for a hidden column, hence the default size.
            const int largura = Grid->isColumnHidden(logical) ? h->defaultSectionSize() : Grid->columnWidth(logical);
            colunas << TColunaGrade {
                Grid->model()->headerData(logical, Qt::Horizontal).toString(), f.FieldName(), double(largura)};
        }
    }
    criaColunas(q, colunas, false);
}

namespace {

QList<TF_Listagem5::TColunaGrade> colunasDe(const TGridTableView *view, const QList<TGridColumn *> &cols)
{
    QList<TF_Listagem5::TColunaGrade> out;
    for (const TGridColumn *c : cols) {
        // The first positive width wins: the column's own, then the view's, then the header's
        // default.
        int largura = c->Width();
        if (largura <= 0)
            largura = view->columnWidth(c->Index());
        if (largura <= 0)
            largura = view->horizontalHeader()->defaultSectionSize();
        out << TF_Listagem5::TColunaGrade {c->Caption(), c->FieldName(), double(largura)};
    }
    return out;
}

} // namespace

void TF_Listagem5::CriaRelatorio(TGridTableView *cxGridTV)
{
    if (!cxGridTV)
        return;
    QList<TGridColumn *> cols;
    for (int i = 0; i < cxGridTV->ColumnCount(); ++i)
        cols << cxGridTV->Column(i);
    criaColunas(cxGridTV->DataSource(), colunasDe(cxGridTV, cols), true);
}

void TF_Listagem5::CriaRelatorio(TGridBandedTableView *cxGridBDTV)
{
    if (!cxGridBDTV)
        return;
    // only the columns shown
    criaColunas(cxGridBDTV->DataSource(), colunasDe(cxGridBDTV, cxGridBDTV->VisibleColumns()), true);
}
