/*
 * Lays out and prints reports made of bands, each a list of named items placed in units of 1/96
 * inch. Imprime drives the work: it runs the before-print event, measures the rows, counts the
 * pages and then draws each page from header to footer. The body comes from the dataset's rows
 * when the detail band is active, and from DesenhaCorpo otherwise. Printer, PDF and preview go
 * through that same method and differ in the QPrinter they pass. The text functions at the top
 * need just a painter, not a report.
 */
#include "U_Relatorio_Default5.h"

#include "DbError.h"
#include "Formats.h"
#include "TQuery.h"
#include "U_Preview.h"
#include "U_Rotinas.h"

#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QTextLayout>
#include <cmath>
#include <optional>

QFont FonteRelatorio(double pontos, bool negrito, const QString &familia)
{
    QFont f(familia);
    f.setStyleHint(familia.contains(QLatin1String("Courier")) ? QFont::TypeWriter : QFont::SansSerif);
    // report units are 1/96 inch: a point is 96/72 of them
    f.setPixelSize(qMax(1, int(std::lround(pontos * 96.0 / 72.0))));
    f.setBold(negrito);
    // no ligatures: a printed "fi" stays two letters that text tools can find
    f.setStyleStrategy(QFont::PreferNoShaping);
    return f;
}

void DesenhaTexto(
    QPainter &p, const QRectF &rect, const QString &texto, TAlinhamento alinhamento, const QFont &fonte, bool quebra)
{
    if (texto.isEmpty())
        return;
    if (p.font() != fonte)
        p.setFont(fonte);
    if (quebra) {
        const int flags = Qt::AlignTop | Qt::TextWordWrap
            | (alinhamento == TAlinhamento::Direita      ? Qt::AlignRight
                   : alinhamento == TAlinhamento::Centro ? Qt::AlignHCenter
                                                         : Qt::AlignLeft);
        // The height is extended far below the rectangle so that wrapped text is not cut at its
        // lower edge. The caller has to leave enough room, as AlturaDetalhe does for the rows.
        p.drawText(rect.adjusted(0, 0, 0, 100000), flags, texto);
        return;
    }
    // one line: placed by hand, clipped only when it does not fit (clipping costs in every output); the
    // metrics of the last font are kept, as a band draws many texts in few fonts
    static QFont ultimaFonte;
    static QPaintDevice *ultimoDevice = nullptr;
    static int ultimoDpi = 0;
    static std::optional<QFontMetricsF> metricas;
    // A new device can be created at the address of an old one, so the resolution is compared as
    // well as the pointer. The cache is static and has no lock, so calls must not come from
    // several threads at once.
    if (!metricas || ultimoDevice != p.device() || ultimoDpi != p.device()->logicalDpiY() || !(ultimaFonte == fonte)) {
        metricas.emplace(fonte, p.device());
        ultimaFonte = fonte;
        ultimoDevice = p.device();
        ultimoDpi = p.device()->logicalDpiY();
    }
    const QFontMetricsF &fm = *metricas;
    const double largura = fm.horizontalAdvance(texto);
    double x = rect.left();
    if (alinhamento == TAlinhamento::Direita)
        x = rect.right() - largura;
    else if (alinhamento == TAlinhamento::Centro)
        x = rect.left() + (rect.width() - largura) / 2;
    // Centres the line vertically and gives the baseline. For a top of 6, a height of 14, a font
    // height of 10 and an ascent of 8, y is 6 + 2 + 8 = 16.
    const double y = rect.top() + (rect.height() - fm.height()) / 2 + fm.ascent();
    // The small tolerance keeps a text that fits exactly from being clipped because of rounding.
    if (largura <= rect.width() + 0.01) {
        p.drawText(QPointF(x, y), texto);
        return;
    }
    // Save and restore confine the clip to this text; otherwise the items drawn next would be cut
    // by it.
    p.save();
    p.setClipRect(rect);
    p.drawText(QPointF(x, y), texto);
    p.restore();
}

namespace {

double inicioLinha(const QRectF &rect, double largura, TAlinhamento alinhamento)
{
    if (alinhamento == TAlinhamento::Direita)
        return rect.right() - largura;
    // For a rectangle from 100 to 300 and a text 50 wide, centred text starts at 175 and
    // right-aligned text at 250.
    if (alinhamento == TAlinhamento::Centro)
        return rect.left() + (rect.width() - largura) / 2;
    return rect.left();
}

QFont fonteReduzida(const QFont &fonte, int pixels)
{
    QFont f = fonte;
    f.setPixelSize(pixels);
    return f;
}

// The lines of a text wrapped at a width (at word boundaries, inside a word only when it is longer).
QStringList quebraLinhas(const QString &texto, const QFont &fonte, QPaintDevice *device, double largura)
{
    QString t = texto;
    // QTextLayout breaks at the line separator character and not at a plain newline. The pair is
    // reduced first so that no carriage return stays in the text.
    t.replace(QLatin1String("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(t, fonte, device);
    QTextOption opcao;
    opcao.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(opcao);
    QStringList linhas;
    layout.beginLayout();
    for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
        l.setLineWidth(largura);
        // Positions refer to the converted text, so the piece is cut from t and not from texto.
        // Trimming drops the space left at a break, which would shift centred and right-aligned
        // lines.
        linhas << t.mid(l.textStart(), l.textLength()).remove(QChar::LineSeparator).trimmed();
    }
    layout.endLayout();
    return linhas;
}

} // namespace

void DesenhaTextoAjustado(
    QPainter &p, const QRectF &rect, const QString &texto, TAlinhamento alinhamento, const QFont &fonte)
{
    if (texto.isEmpty())
        return;
    // The pixel size is -1 when a font was set in points, and 12 is used then.
    const int maior = fonte.pixelSize() > 0 ? fonte.pixelSize() : 12;
    // Shrinking stops at three quarters of the size, rounded up: 16 goes down to 12, and 10 goes
    // down to 8.
    const int menor = qMax(1, int(std::ceil(maior * 0.75)));
    for (int px = maior; px >= menor; --px) {
        const QFont f = fonteReduzida(fonte, px);
        const QFontMetricsF fm(f, p.device());
        // The second test makes the smallest size draw in any case, shortened with an ellipsis if
        // it is still too wide.
        if (fm.horizontalAdvance(texto) <= rect.width() + 0.01 || px == menor) {
            const QString t = fm.elidedText(texto, Qt::ElideRight, rect.width());
            p.setFont(f);
            const double y = rect.top() + (rect.height() - fm.height()) / 2 + fm.ascent();
            // The width is measured again on t, because an elided text is shorter and has to be
            // aligned by its own width.
            p.drawText(QPointF(inicioLinha(rect, fm.horizontalAdvance(t), alinhamento), y), t);
            return;
        }
    }
}

void DesenhaTextoNaCaixa(
    QPainter &p, const QRectF &rect, const QString &texto, TAlinhamento alinhamento, const QFont &fonte)
{
    if (texto.trimmed().isEmpty())
        return;
    const int maior = fonte.pixelSize() > 0 ? fonte.pixelSize() : 12;
    // Allows more shrinking than the one-line version, to two thirds rounded up: 12 goes down to
    // 8.
    const int menor = qMax(1, int(std::ceil(maior * 2.0 / 3.0)));
    for (int px = maior; px >= menor; --px) {
        const QFont f = fonteReduzida(fonte, px);
        const QFontMetricsF fm(f, p.device());
        QStringList linhas = quebraLinhas(texto, f, p.device(), rect.width());
        // A box 30 high with a line spacing of 14 holds 2 lines. At least one line is drawn even
        // if the box is lower than that.
        const int cabem = qMax(1, int((rect.height() + 0.01) / fm.lineSpacing()));
        if (linhas.size() > cabem && px > menor)
            continue;
        if (linhas.size() > cabem) {
            // the last line that fits ends the text with an ellipsis
            QString ultima = linhas.at(cabem - 1) + QLatin1Char(' ') + linhas.at(cabem);
            // The first line that did not fit was joined on, so the last visible line is filled up
            // to the edge before it is cut. If not even the ellipsis fits, the loop ends with an
            // empty text and the ellipsis stands alone.
            const QString reticencias(QChar(0x2026));
            while (!ultima.isEmpty() && fm.horizontalAdvance(ultima + reticencias) > rect.width())
                ultima.chop(1);
            linhas = linhas.mid(0, cabem);
            linhas.last() = ultima.trimmed() + reticencias;
        }
        p.setFont(f);
        // Lines start at the top of the box and are not centred vertically.
        double y = rect.top() + fm.ascent();
        for (const QString &l : std::as_const(linhas)) {
            p.drawText(QPointF(inicioLinha(rect, fm.horizontalAdvance(l), alinhamento), y), l);
            y += fm.lineSpacing();
        }
        return;
    }
}

// ---- TBandaRelatorio

TItemRelatorio *TBandaRelatorio::item(const QString &n)
{
    // Returns the first item with that name. The pointer leads into the list, so it must not be
    // kept across adding or removing items.
    for (TItemRelatorio &i : itens)
        if (i.nome == n)
            return &i;
    return nullptr;
}

TItemRelatorio &TBandaRelatorio::adiciona(const TItemRelatorio &i)
{
    itens.append(i);
    // The reference is good until the list changes again.
    return itens.last();
}

void TBandaRelatorio::remove(const QString &n)
{
    itens.removeIf([&](const TItemRelatorio &i) { return i.nome == n; });
}

double TBandaRelatorio::direita() const
{
    double r = 0;
    // Hidden items count too, and a band without items gives 0.
    for (const TItemRelatorio &i : itens)
        r = qMax(r, i.rect.right());
    return r;
}

// ---- TF_Relatorio_Default5

TF_Relatorio_Default5::TF_Relatorio_Default5()
{
    ReportTitle = tr("Visualização");
    // Stored as a function, so the logo is not read until the first print and a subclass or caller
    // can supply another one.
    OnCarregaLogotipo = [] { return CarregaLogotipo(); };
    // The items are laid out for the portrait width, whatever Orientacao is set to afterwards.
    const double largura = mm(190);

    QRBand2.nome = QStringLiteral("QRBand2");
    QRBand2.altura = 60;
    TItemRelatorio logo;
    logo.tipo = TItemRelatorio::Imagem;
    logo.nome = QStringLiteral("QRImage1");
    logo.rect = QRectF(0, 2, 145, 47);
    QRBand2.adiciona(logo);
    TItemRelatorio titulo;
    titulo.nome = QStringLiteral("QRLabel1");
    titulo.texto = tr("Título do Relatório");
    titulo.rect = QRectF(160, 20, largura - 160, 24);
    titulo.alinhamento = TAlinhamento::Direita;
    titulo.fonte = FonteRelatorio(14, true);
    QRBand2.adiciona(titulo);
    TItemRelatorio linha;
    linha.tipo = TItemRelatorio::Linha;
    linha.nome = QStringLiteral("QRShape2");
    linha.rect = QRectF(0, 55, largura, 0);
    QRBand2.adiciona(linha);

    ColumnHeaderBand1.nome = QStringLiteral("ColumnHeaderBand1");
    // An inactive band is not drawn and takes no height. A report that needs one of these switches
    // it on.
    ColumnHeaderBand1.ativa = false;
    DetailBand1.nome = QStringLiteral("DetailBand1");
    DetailBand1.ativa = false;
    SummaryBand1.nome = QStringLiteral("SummaryBand1");
    SummaryBand1.ativa = false;

    QRBand4.nome = QStringLiteral("QRBand4");
    QRBand4.altura = 24;
    TItemRelatorio rodape;
    rodape.tipo = TItemRelatorio::Linha;
    rodape.nome = QStringLiteral("ShapeRodape");
    rodape.rect = QRectF(0, 2, largura, 0);
    QRBand4.adiciona(rodape);
    auto texto = [&](const char *nome, const QString &t, QRectF r, TAlinhamento a, TItemRelatorio::Tipo tipo) {
        TItemRelatorio i;
        i.tipo = tipo;
        i.nome = QString::fromLatin1(nome);
        i.texto = t;
        i.rect = r;
        i.alinhamento = a;
        i.fonte = FonteRelatorio(7);
        QRBand4.adiciona(i);
    };
    texto("QRLabel4",
          tr(" KAVRO - Sistemas Corporativos"),
          QRectF(0, 6, 300, 14),
          TAlinhamento::Esquerda,
          TItemRelatorio::Rotulo);
    texto("QRLabel5", tr("Emissão:"), QRectF(390, 6, 45, 14), TAlinhamento::Esquerda, TItemRelatorio::Rotulo);
    texto("QRSysData1", QString(), QRectF(436, 6, 110, 14), TAlinhamento::Esquerda, TItemRelatorio::DataHora);
    texto("QRLabel6", tr("Página:"), QRectF(610, 6, 45, 14), TAlinhamento::Esquerda, TItemRelatorio::Rotulo);
    texto("QRSysData2",
          QString(),
          QRectF(655, 6, largura - 655, 14),
          TAlinhamento::Direita,
          TItemRelatorio::NumeroPagina);
}

TF_Relatorio_Default5::~TF_Relatorio_Default5() = default;

QPageLayout TF_Relatorio_Default5::LayoutPagina() const
{
    // A4 is 210 by 297 mm, so margins of 10 mm leave 190 by 277. LarguraPagina and AlturaPagina
    // repeat those numbers and have to change together with the margins.
    return QPageLayout(QPageSize(QPageSize::A4), Orientacao, QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
}

double TF_Relatorio_Default5::LarguraPagina() const
{
    return mm(Orientacao == QPageLayout::Portrait ? 190 : 277);
}

double TF_Relatorio_Default5::AlturaPagina() const
{
    return mm(Orientacao == QPageLayout::Portrait ? 277 : 190);
}

void TF_Relatorio_Default5::carregaLogo()
{
    // once per report instance, at the first of the two events; a missing logo prints nothing
    TItemRelatorio *logo = QRBand2.item(QStringLiteral("QRImage1"));
    if (!logo || !logo->visivel || m_logoCarregado)
        return;
    // Set before the attempt, so a loader that fails is not called again for each page. A hidden
    // logo returns earlier and leaves the flag unset, so it can still be loaded once made visible.
    m_logoCarregado = true;
    try {
        if (OnCarregaLogotipo)
            logo->imagem = OnCarregaLogotipo();
    } catch (...) {
        logo->imagem = QImage();
    }
}

void TF_Relatorio_Default5::QuickRepBeforePrint()
{
    carregaLogo();
}

void TF_Relatorio_Default5::QRBand2BeforePrint()
{
    // Runs for each page, but does the work again only while the logo has not been loaded, for
    // example when it was made visible after the first event.
    carregaLogo();
}

QString TF_Relatorio_Default5::TextoCampo(const QString &campo, int linha) const
{
    // Bands other than the detail band are drawn with row -1, so a field placed in one of them
    // prints as empty text.
    if (!DataSet || !DataSet->Active() || linha < 0 || linha >= DataSet->RecordCount())
        return QString();
    const TField *f = DataSet->FindField(campo);
    return f ? DataSet->cellDisplayText(linha, f->Index()) : QString();
}

QString TF_Relatorio_Default5::textoItem(const TItemRelatorio &item, int pagina, int linha) const
{
    switch (item.tipo) {
    case TItemRelatorio::Campo:
    case TItemRelatorio::Memo:
        return TextoCampo(item.campo, linha);
    case TItemRelatorio::DataHora:
        // With a valid Emissao the pages share one time; without it the clock is read whenever the
        // item is drawn.
        return item.texto
            + FormatDateTime(ShortDateFormat() + QStringLiteral(" hh:nn:ss"),
                             Emissao.isValid() ? Emissao : QDateTime::currentDateTime());
    case TItemRelatorio::NumeroPagina:
        // The total is known when the pages come from dataset rows. For a body drawn by
        // DesenhaCorpo it stays 0, and the footer shows "2" instead of "2 de 5".
        return item.texto
            + (m_totalPaginas > 0 ? tr("%1 de %2").arg(pagina).arg(m_totalPaginas) : QString::number(pagina));
    default:
        return item.texto;
    }
}

double TF_Relatorio_Default5::AlturaDetalhe(QPainter &p, int linha)
{
    double altura = DetailBand1.altura;
    for (const TItemRelatorio &i : std::as_const(DetailBand1.itens)) {
        if (i.tipo != TItemRelatorio::Memo || !i.visivel)
            continue;
        // Measured with the output device's metrics, so the painter must already be active.
        const QFontMetricsF fm(i.fonte, p.device());
        const QRectF r = fm.boundingRect(
            QRectF(0, 0, i.rect.width(), 1e6), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, textoItem(i, 0, linha));
        // A memo at top 1 whose text is 42 high needs 45 units, so a band of 16 grows to 45. A
        // short text keeps the band's own height.
        altura = qMax(altura, i.rect.top() + r.height() + 2);
    }
    return altura;
}

void TF_Relatorio_Default5::DesenhaBanda(
    QPainter &p, const TBandaRelatorio &banda, double y, double altura, int pagina, int linha)
{
    if (banda.fundo.isValid())
        p.fillRect(QRectF(0, y, LarguraPagina(), altura), banda.fundo);
    for (const TItemRelatorio &i : banda.itens) {
        if (!i.visivel)
            continue;
        // Item positions are relative to their band, and y moves them to the band's place on the
        // page.
        const QRectF r = i.rect.translated(0, y);
        switch (i.tipo) {
        case TItemRelatorio::Linha:
            p.setPen(QPen(i.cor, 1));
            p.drawLine(QPointF(r.left(), r.top()), QPointF(r.right(), r.top()));
            break;
        case TItemRelatorio::Imagem:
            if (!i.imagem.isNull())
                p.drawImage(r, i.imagem);
            break;
        case TItemRelatorio::Memo:
            p.setPen(i.cor);
            DesenhaTexto(p,
                         QRectF(r.left(), r.top(), r.width(), altura - i.rect.top()),
                         textoItem(i, pagina, linha),
                         i.alinhamento,
                         i.fonte,
                         true);
            break;
        default:
            p.setPen(i.cor);
            DesenhaTexto(p, r, textoItem(i, pagina, linha), i.alinhamento, i.fonte);
            break;
        }
    }
}

void TF_Relatorio_Default5::Imprime(QPrinter &printer)
{
    // The same report may be printed several times, for instance first in the preview and then on
    // paper, so the counts start again each time.
    m_paginas = 0;
    m_totalPaginas = 0;
    // Comes before the band heights are read below, so changes made in this event still affect the
    // page layout.
    QuickRepBeforePrint();
    QPainter p;
    if (!p.begin(&printer))
        throw Exception(tr("Não foi possível iniciar a impressão."));
    // At 600 dpi one report unit is 6.25 device dots.
    const double escala = printer.resolution() / 96.0;
    const bool porLinha = DetailBand1.ativa;
    const int linhas = porLinha && DataSet && DataSet->Active() ? DataSet->RecordCount() : 0;
    const double topo = (QRBand2.ativa ? QRBand2.altura : 0) + (ColumnHeaderBand1.ativa ? ColumnHeaderBand1.altura : 0);
    // The footer has a fixed place at the bottom of the page, and the body ends where it begins.
    const double limite = AlturaPagina() - (QRBand4.ativa ? QRBand4.altura : 0);
    const bool sumario = porLinha && SummaryBand1.ativa;
    // the rows' heights once, and from them the pages, so that every page can name the last one
    QVector<double> alturas(linhas);
    for (int i = 0; i < linhas; ++i)
        alturas[i] = AlturaDetalhe(p, i);
    auto paginaAte = [&](int inicio, double &y) {
        y = topo;
        int i = inicio;
        // The first row of a page is accepted even if it is taller than the page; otherwise the
        // index would never advance and the loops below would not end. With topo 100, limite 200
        // and rows of 40, two rows fit, y ends at 180 and the third starts the next page.
        while (i < linhas && (y + alturas.at(i) <= limite || i == inicio)) {
            y += alturas.at(i);
            ++i;
        }
        return i;
    };
    if (porLinha) {
        double y = topo;
        int i = 0;
        // Runs at least once, so a report without rows still counts one page.
        do {
            ++m_totalPaginas;
            i = paginaAte(i, y);
        } while (i < linhas);
        // A summary that does not fit under the last row gets a page of its own: ending at 180
        // with a summary of 30 passes a limit of 200. Without rows it stays on page one, in line
        // with the test used when drawing.
        if (sumario && y + SummaryBand1.altura > limite && linhas > 0)
            ++m_totalPaginas;
    }
    int linha = 0;
    bool corpo = true;
    // A report without a summary counts as having printed it, so the rows alone decide when the
    // loop ends.
    bool sumarioImpresso = !sumario;
    int pagina = 0;
    // page by page: nothing of a page is kept once the next one starts
    do {
        ++pagina;
        // Beginning the painter already opened page one, so a new page is asked for from the
        // second on.
        if (pagina > 1)
            printer.newPage();
        // The scale is applied anew on each page and undone by the restore at its end. Otherwise
        // it would multiply from page to page, 6.25 and then about 39.
        p.save();
        p.scale(escala, escala);
        double y = 0;
        QRBand2BeforePrint();
        if (QRBand2.ativa) {
            DesenhaBanda(p, QRBand2, y, QRBand2.altura, pagina, -1);
            y += QRBand2.altura;
        }
        if (ColumnHeaderBand1.ativa) {
            DesenhaBanda(p, ColumnHeaderBand1, y, ColumnHeaderBand1.altura, pagina, -1);
            y += ColumnHeaderBand1.altura;
        }
        if (porLinha) {
            // Uses the same function as the count above, so the pages drawn agree with the total
            // in the footer. When the rows have run out and the summary is all that is left, no
            // row is drawn.
            const int fim = linha < linhas ? paginaAte(linha, y) : linha;
            double yLinha = topo;
            for (; linha < fim; ++linha) {
                DesenhaBanda(p, DetailBand1, yLinha, alturas.at(linha), pagina, linha);
                yLinha += alturas.at(linha);
            }
            y = yLinha;
            // The second condition lets the summary print on a page without rows even if it is too
            // tall, so the loop cannot go on for ever.
            if (linha >= linhas && !sumarioImpresso && (y + SummaryBand1.altura <= limite || y <= topo)) {
                DesenhaBanda(p, SummaryBand1, y, SummaryBand1.altura, pagina, -1);
                sumarioImpresso = true;
            }
        } else {
            // The body is told where it may start and end, and its result says whether another
            // page follows.
            corpo = DesenhaCorpo(p, y, limite, pagina);
        }
        if (QRBand4.ativa)
            DesenhaBanda(p, QRBand4, limite, QRBand4.altura, pagina, -1);
        p.restore();
    } while (porLinha ? linha < linhas || !sumarioImpresso : corpo);
    p.end();
    // Stays 0 if an exception stopped the printing.
    m_paginas = pagina;
}

void TF_Relatorio_Default5::ExportaPdf(const QString &arquivo)
{
    GravaPdf(*this, arquivo);
}

void TF_Relatorio_Default5::Preview(QWidget *parent)
{
    TF_Preview preview(parent);
    // Replaces the general title that the window's constructor set.
    preview.setWindowTitle(ReportTitle);
    preview.ZoomInicial = TF_Preview::ZoomPaginaInteira;
    // The window is modal, so this report is still alive while the window points to it.
    preview.Execute(*this);
}
