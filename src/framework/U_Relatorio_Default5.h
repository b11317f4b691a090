#pragma once

#include <QColor>
#include <QCoreApplication>
#include <QDateTime>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <functional>

class QPainter;
class QPrinter;
class QWidget;
class TQuery;

// Something printed page by page on a QPrinter (screen preview, printer and PDF share this path).
class TRelatorioImpresso
{
public:
    virtual ~TRelatorioImpresso() = default;
    // Paper, orientation and margins of the pages.
    virtual QPageLayout LayoutPagina() const = 0;
    // Prints every page on a printer already set to LayoutPagina(); pages are drawn one after another.
    virtual void Imprime(QPrinter &printer) = 0;
    // Runs once the preview printed the report or wrote it as a PDF file (not when the dialog was cancelled).
    std::function<void()> AoEmitir;
};

// Report units: 1/96 inch, the screen's pixels, in which grid widths come.
constexpr double UnidadesPorMm = 96.0 / 25.4;
inline double mm(double v)
{
    return v * UnidadesPorMm;
}
// A font of a report in points (sized for the report units).
QFont FonteRelatorio(double pontos, bool negrito = false, const QString &familia = QStringLiteral("Arial"));

enum class TAlinhamento { Esquerda, Direita, Centro };

// An item of a band: a label, a data field text, a memo that grows downward, a line, a picture, the
// date and time of printing or the page number. Positions in report units from the band's top left.
struct TItemRelatorio
{
    enum Tipo { Rotulo, Campo, Memo, Linha, Imagem, DataHora, NumeroPagina };
    Tipo tipo = Rotulo;
    QString nome;
    QRectF rect;
    QString texto; // label text, or the text before a system value
    QString campo; // field of a data field text or memo
    TAlinhamento alinhamento = TAlinhamento::Esquerda;
    QFont fonte = FonteRelatorio(8);
    bool visivel = true;
    QImage imagem;
    QColor cor = Qt::black;
};

// A band: a strip of the page with its items.
struct TBandaRelatorio
{
    QString nome;
    double altura = 0;
    QColor fundo; // invalid: transparent
    bool ativa = true;
    QList<TItemRelatorio> itens;

    TItemRelatorio *item(const QString &nome);
    TItemRelatorio &adiciona(const TItemRelatorio &item);
    void remove(const QString &nome);
    // Right edge of the rightmost item (0 when empty).
    double direita() const;
};

// Base of the module's banded reports: a page header with the company logo and a title, a page footer with
// issue date and time and the page number; A4 portrait, 10 mm margins, printed even when empty. A derived
// report adds a column header and a detail band over DataSet, or draws its own body.
class TF_Relatorio_Default5 : public TRelatorioImpresso
{
    Q_DECLARE_TR_FUNCTIONS(TF_Relatorio_Default5)
public:
    TF_Relatorio_Default5();
    ~TF_Relatorio_Default5() override;

    TBandaRelatorio QRBand2; // page header: QRImage1 (logo), QRLabel1 (title), QRShape2 (line)
    TBandaRelatorio ColumnHeaderBand1; // column titles, on every page (inactive in the base)
    TBandaRelatorio DetailBand1; // one per record of DataSet (inactive in the base)
    TBandaRelatorio SummaryBand1; // once after the last record, on a page of its own when it does not fit (inactive)
    TBandaRelatorio QRBand4; // page footer: ShapeRodape, QRLabel4, QRLabel5 + QRSysData1, QRLabel6 + QRSysData2

    TQuery *DataSet = nullptr;
    QPageLayout::Orientation Orientacao = QPageLayout::Portrait;
    QString ReportTitle;
    QDateTime Emissao; // date and time printed in the footer (now, when not set)

    // The logo's source; CarregaLogotipo by default.
    std::function<QImage()> OnCarregaLogotipo;

    TItemRelatorio &QRLabel1() { return *QRBand2.item(QStringLiteral("QRLabel1")); }
    TItemRelatorio &QRImage1() { return *QRBand2.item(QStringLiteral("QRImage1")); }

    QPageLayout LayoutPagina() const override;
    void Imprime(QPrinter &printer) override;
    // Width and height of the printable area in report units.
    double LarguraPagina() const;
    double AlturaPagina() const;
    // Pages of the last printing.
    int Paginas() const { return m_paginas; }
    // Pages of the printing under way, known before its first page with a detail band (0 otherwise).
    int TotalPaginas() const { return m_totalPaginas; }

    // Writes the report as a PDF file; errors raise.
    void ExportaPdf(const QString &arquivo);
    // Shows the report's preview (maximised, zoomed to fit) and returns when it closes.
    void Preview(QWidget *parent = nullptr);

protected:
    // Before the report prints and before each page header; both load the logo once.
    virtual void QuickRepBeforePrint();
    virtual void QRBand2BeforePrint();
    // Height of the detail band for a row of DataSet (memos grow it).
    virtual double AlturaDetalhe(QPainter &p, int linha);
    // Draws a band at y; data items show the row of DataSet (none when linha < 0).
    void DesenhaBanda(QPainter &p, const TBandaRelatorio &banda, double y, double altura, int pagina, int linha);
    // The text of a data item in a row of DataSet.
    virtual QString TextoCampo(const QString &campo, int linha) const;
    // Body of a report without a detail band: draws from y on the page and returns false when done.
    virtual bool DesenhaCorpo(QPainter &, double &, double, int) { return false; }

private:
    void carregaLogo();
    QString textoItem(const TItemRelatorio &item, int pagina, int linha) const;
    int m_paginas = 0;
    int m_totalPaginas = 0;
    bool m_logoCarregado = false;
};

// Sets the font of a painter and draws a text in a rectangle with the report's alignment (one line, clipped
// at the rectangle unless wrap).
void DesenhaTexto(QPainter &p,
                  const QRectF &rect,
                  const QString &texto,
                  TAlinhamento alinhamento,
                  const QFont &fonte,
                  bool quebra = false);
// Draws a text on one line inside its rectangle and never past it: a text that does not fit is drawn in a
// smaller font (down to three quarters of the size), then cut with an ellipsis.
void DesenhaTextoAjustado(
    QPainter &p, const QRectF &rect, const QString &texto, TAlinhamento alinhamento, const QFont &fonte);
// Draws a text wrapped inside its rectangle and never below it: a smaller font first (down to two thirds of the
// size), then the lines that fit, the last one ended by an ellipsis.
void DesenhaTextoNaCaixa(
    QPainter &p, const QRectF &rect, const QString &texto, TAlinhamento alinhamento, const QFont &fonte);
