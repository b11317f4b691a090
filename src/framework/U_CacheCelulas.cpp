/*
 * Speeds up the painting of table views by keeping what is costly to work out: cell texts,
 * laid-out lines, text rectangles and header sizes. TDelegateCelulas::paint asks the cache for the
 * rectangle first, since its width is part of the line's key, then for the line, and draws that
 * over a background made by the style. Model and column changes drop only the cell texts, while a
 * font, style or language change on the view drops all three stores of TCacheCelulas. Each store
 * is emptied whole when it reaches the common limit.
 */
#include "U_CacheCelulas.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QPainter>
#include <QTableView>
#include <QtMath>

namespace {
// a long scroll keeps no more than this many cells
constexpr qsizetype maximoCelulas = 20000;
} // namespace

TCacheCelulas::TCacheCelulas(QTableView *view)
    : QObject(view)
{
    view->installEventFilter(this);
}

// Cell texts are keyed by row and column alone, so after a sort or an inserted row the same key
// stands for another cell. That is why each of these signals drops them all.
void TCacheCelulas::observa(QAbstractItemModel *model)
{
    const auto tudo = [this] { limpa(); };
    connect(model, &QAbstractItemModel::dataChanged, this, tudo);
    connect(model, &QAbstractItemModel::modelReset, this, tudo);
    connect(model, &QAbstractItemModel::layoutChanged, this, tudo);
    connect(model, &QAbstractItemModel::rowsInserted, this, tudo);
    connect(model, &QAbstractItemModel::rowsRemoved, this, tudo);
    connect(model, &QAbstractItemModel::rowsMoved, this, tudo);
    connect(model, &QAbstractItemModel::columnsInserted, this, tudo);
    connect(model, &QAbstractItemModel::columnsRemoved, this, tudo);
    connect(model, &QAbstractItemModel::columnsMoved, this, tudo);
}

void TCacheCelulas::observa(QHeaderView *header)
{
    // The kept lines need no clearing here: the width is part of their key, so a resized column
    // simply looks up other entries.
    connect(header, &QHeaderView::sectionResized, this, [this] { limpa(); });
}

bool TCacheCelulas::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::LanguageChange:
    case QEvent::LocaleChange:
        limpa();
        m_linhas.clear();
        m_areas.clear();
        break;
    default:
        break;
    }
    // The event is only watched, so the view still handles it.
    return QObject::eventFilter(watched, event);
}

TCacheCelulas::Celula &TCacheCelulas::celula(const QModelIndex &index)
{
    if (m_celulas.size() >= maximoCelulas)
        m_celulas.clear();
    // Creates an empty entry when there is none. The reference holds only until the next insertion
    // or clearing of the hash, so fill it at once.
    return m_celulas[chave(index)];
}

const TCacheCelulas::Linha &
TCacheCelulas::linha(const QString &texto, int largura, Qt::TextElideMode modo, const QFont &fonte)
{
    ChaveLinha k {texto, largura, int(modo), fonte};
    if (const auto it = m_linhas.constFind(k); it != m_linhas.cend())
        return *it;
    if (m_linhas.size() >= maximoCelulas)
        m_linhas.clear();
    Linha l;
    const QFontMetricsF fm(fonte);
    const qreal inteira = fm.horizontalAdvance(texto);
    l.cabe = inteira <= largura;
    // Only a text wider than the line is elided; one that fits is kept as it is, with the width
    // already measured.
    const QString elidido = l.cabe ? texto : QFontMetrics(fonte).elidedText(texto, modo, largura);
    l.largura = l.cabe ? inteira : fm.horizontalAdvance(elidido);
    // Rounded up, so a width of 62.3 takes 63 pixels and the last one is not lost.
    l.tamanho = QSize(qCeil(l.largura), QFontMetrics(fonte).height());
    l.elidido = QStaticText(elidido);
    l.elidido.setTextFormat(Qt::PlainText);
    // Lays the text out now, with the same font the painter gets later, so drawing does not have
    // to do it.
    l.elidido.prepare(QTransform(), fonte);
    // The caller gets a reference into the hash, good only until the next call that inserts or
    // clears.
    return *m_linhas.insert(std::move(k), std::move(l));
}

QRect TCacheCelulas::areaTexto(const QStyle *style, const QStyleOptionViewItem &opt, const QWidget *widget)
{
    ChaveArea k {opt.rect.size(),
                 opt.decorationSize,
                 int(opt.features),
                 int(opt.decorationPosition),
                 int(opt.displayAlignment),
                 int(opt.direction),
                 opt.font,
                 style};
    auto it = m_areas.constFind(k);
    if (it == m_areas.cend()) {
        if (m_areas.size() >= maximoCelulas)
            m_areas.clear();
        // a blank spares the style laying a text out to measure it
        QStyleOptionViewItem branco = opt;
        branco.text = QStringLiteral(" ");
        // Kept relative to the cell's corner, so cells of equal layout share one entry. A text
        // area at (203, 60) in a cell at (200, 60) is kept as (3, 0), and for the cell at (200,
        // 90) it comes back as (203, 90).
        it = m_areas.insert(
            std::move(k),
            style->subElementRect(QStyle::SE_ItemViewItemText, &branco, widget).translated(-opt.rect.topLeft()));
    }
    return it->translated(opt.rect.topLeft());
}

TDelegateCelulas::TDelegateCelulas(QObject *parent, TCacheCelulas *cache)
    : QStyledItemDelegate(parent)
    , m_cache(cache)
{
}

void TDelegateCelulas::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QWidget *widget = opt.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    // several lines and text being edited are drawn by the style as they come
    if (!TCacheCelulas::ligado() || opt.text.isEmpty() || (opt.state & QStyle::State_Editing)
        || opt.text.contains(QLatin1Char('\n')) || opt.text.contains(QChar::LineSeparator)) {
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
        return;
    }
    const int margem = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    // the style places one line by the cell's rectangle alone
    const QString texto = opt.text;
    // The margin comes off both sides before the width is used, so fitting and eliding are judged
    // on the room the text really has.
    const QRect area = m_cache->areaTexto(style, opt, widget).adjusted(margem, 0, -margem, 0);
    const TCacheCelulas::Linha &c = m_cache->linha(texto, area.width(), opt.textElideMode, opt.font);
    // a line taller than the cell, or one that wraps, is laid out by the style
    if ((!c.cabe && (opt.features & QStyleOptionViewItem::WrapText)) || c.tamanho.height() > area.height()) {
        opt.text = texto;
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
        return;
    }
    // background, check box and focus by the style; then the kept text where the style puts it
    opt.text.clear();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

    // Disabled wins over inactive: only an enabled cell is checked for its window being active.
    QPalette::ColorGroup grupo = opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    if (grupo == QPalette::Normal && !(opt.state & QStyle::State_Active))
        grupo = QPalette::Inactive;
    painter->save();
    painter->setClipRect(opt.rect);
    painter->setFont(opt.font);
    painter->setPen(
        opt.palette.color(grupo, opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    // the line across the whole area, aligned in it to the fraction of a pixel, as the style lays it out
    const Qt::Alignment alinhamento = QStyle::visualAlignment(opt.direction, opt.displayAlignment);
    // Right-aligned text 62.5 wide in an area 100 wide starts 37.5 to the right of area.x();
    // centred, it starts at 18.75.
    qreal x = area.x();
    if (alinhamento & Qt::AlignRight)
        x += area.width() - c.largura;
    else if (alinhamento & Qt::AlignHCenter)
        x += (area.width() - c.largura) / 2;
    // Gives only the vertical position; its whole-pixel x would lose the fraction worked out
    // above.
    const QRect linha = QStyle::alignedRect(opt.direction, alinhamento, c.tamanho, area);
    painter->drawStaticText(QPointF(x, linha.top()), c.elidido);
    painter->restore();
}

TCabecalhoMedido::TCabecalhoMedido(Qt::Orientation orientation, QWidget *parent)
    : QHeaderView(orientation, parent)
{
}

TCabecalhoMedido *TCabecalhoMedido::linhas(QTableView *view)
{
    // A header made by hand does not react to clicks or highlight the selection until told to,
    // unlike the one a table view makes itself.
    auto *h = new TCabecalhoMedido(Qt::Vertical, view);
    h->setSectionsClickable(true);
    h->setHighlightSections(true);
    view->setVerticalHeader(h);
    return h;
}

QSize TCabecalhoMedido::sectionSizeFromContents(int logicalIndex) const
{
    // Sections with the same caption share one size; the index is left out of the key.
    const QPair<QString, bool> chave {model() ? model()->headerData(logicalIndex, orientation()).toString() : QString(),
                                      isSortIndicatorShown()};
    auto it = m_tamanhos.constFind(chave);
    if (it == m_tamanhos.cend()) {
        if (m_tamanhos.size() >= maximoCelulas)
            m_tamanhos.clear();
        it = m_tamanhos.insert(chave, QHeaderView::sectionSizeFromContents(logicalIndex));
    }
    return *it;
}

void TCabecalhoMedido::changeEvent(QEvent *event)
{
    // Cleared before the base class sees the event, so sizes it asks for while handling it are
    // measured anew.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        m_tamanhos.clear();
    QHeaderView::changeEvent(event);
}
