/*
 * Compares, for each visible descendant of a window, the pixels its text needs with those its
 * current geometry offers, and collects the mismatches as lines of text. A chain of casts picks
 * the measurement by widget type, and two lambdas build the messages. Needs come from font metrics
 * and the style, so results vary with both. Layouts must have been applied before the call,
 * because sizes are read as they stand. An empty list means no mismatch was found.
 */
#pragma once

// What an operator would find cut on a screen: labels, buttons, boxes, combo boxes, grid headers and grid cells
// whose text does not fit the room the widget gives it, widgets that lie outside the window, and a window larger
// than the monitor (its title bar counted). One line per fault, naming the widget and the text.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSize>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTableView>
#include <QTextDocument>
#include <QToolButton>
#include <QWidget>
#include <algorithm>

inline QStringList TextosCortados(const QWidget *janela, const QSize &monitor = QSize(1366, 768))
{
    QStringList faltas;
    // width() and height() leave out the window frame. With the default monitor a window 738 px
    // high passes (738 + 30 = 768) and one of 739 is reported.
    constexpr int barraTitulo = 30;
    if (janela->width() > monitor.width() || janela->height() + barraTitulo > monitor.height())
        faltas << QStringLiteral("%1: window %2 x %3 larger than %4 x %5")
                      .arg(janela->objectName())
                      .arg(janela->width())
                      .arg(janela->height())
                      .arg(monitor.width())
                      .arg(monitor.height());
    auto nome = [](const QWidget *w) {
        return QStringLiteral("%1 %2").arg(QLatin1String(w->metaObject()->className()), w->objectName());
    };
    auto falta = [&](const QWidget *w, const QString &texto, int precisa, int tem) {
        faltas << QStringLiteral("%1 \"%2\": needs %3 px, has %4").arg(nome(w), texto).arg(precisa).arg(tem);
    };
    const QRect area = janela->rect();
    for (const QWidget *w : janela->findChildren<QWidget *>()) {
        // isVisibleTo answers as if the window were shown, so one that was never shown can be
        // checked, while pages hidden behind other tabs are skipped. Child dialogs are windows of
        // their own and are left out.
        if (!w->isVisibleTo(janela) || w->isWindow())
            continue;
        const QRect onde(w->mapTo(janela, QPoint(0, 0)), w->size());
        // The children and grandchildren of an item view, such as its viewport and the cell
        // editors inside it, are exempt because scrolling may move them out of view. Elsewhere,
        // partly outside counts as outside.
        if (!area.contains(onde) && !qobject_cast<const QAbstractItemView *>(w->parentWidget())
            && !qobject_cast<const QAbstractItemView *>(w->parentWidget() ? w->parentWidget()->parentWidget()
                                                                          : nullptr))
            faltas << QStringLiteral("%1: outside the window").arg(nome(w));
        const QFontMetrics fm = w->fontMetrics();
        if (const auto *l = qobject_cast<const QLabel *>(w)) {
            const QString t = l->text();
            // Font metrics would count the tags of rich text as visible characters.
            if (t.isEmpty() || Qt::mightBeRichText(t) || l->textFormat() == Qt::RichText)
                continue;
            const QRect dentro = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
            // heightForWidth includes margins and frame, so it is compared with the full height,
            // not with dentro. Text that wraps to three 16 px lines is cut in a label 32 px high.
            if (l->wordWrap()) {
                if (l->heightForWidth(l->width()) > l->height())
                    falta(l, t, l->heightForWidth(l->width()), l->height());
                continue;
            }
            // An ampersand marks a shortcut only in a label with a buddy; otherwise it is drawn
            // and must be measured.
            const QSize precisa = fm.size(l->buddy() ? Qt::TextShowMnemonic : 0, t);
            const int indent = l->indent() > 0 ? l->indent() : 0;
            if (precisa.width() + indent > dentro.width())
                falta(l, t, precisa.width() + indent, dentro.width());
            else if (precisa.height() > dentro.height())
                falta(l, t, precisa.height(), dentro.height());
        } else if (const auto *b = qobject_cast<const QAbstractButton *>(w)) {
            if (b->text().isEmpty())
                continue;
            if (const auto *t = qobject_cast<const QToolButton *>(b)) {
                // text and icon against the button's width: beside each other or one under the other
                QString texto = t->text();
                // &Salvar becomes Salvar and A && B becomes A & B, as the button draws them.
                texto.replace(QRegularExpression(QStringLiteral("&(.)")), QStringLiteral("\\1"));
                const int tw = fm.horizontalAdvance(texto);
                const int iw = t->icon().isNull() ? 0 : t->iconSize().width();
                // A 16 px icon and a 50 px text need 70 px side by side, with 4 px between them,
                // but 50 px one under the other.
                const int precisa = t->toolButtonStyle() == Qt::ToolButtonTextBesideIcon ? iw + 4 + tw
                    : t->toolButtonStyle() == Qt::ToolButtonTextUnderIcon                ? std::max(iw, tw)
                                                                                         : tw;
                if (precisa > t->contentsRect().width())
                    falta(t, t->text(), precisa, t->contentsRect().width());
                continue;
            }
            // the style's own room for the check mark, the text and the frame
            const QSize precisa = b->sizeHint();
            if (precisa.width() > b->width())
                falta(b, b->text(), precisa.width(), b->width());
        } else if (const auto *e = qobject_cast<const QLineEdit *>(w)) {
            const QString t = e->displayText();
            if (t.isEmpty())
                continue;
            const QMargins m = e->textMargins();
            // Contents 100 px wide without margins and with a 1 px frame leave 100 - 2 - 4 = 94 px
            // for the text.
            const int moldura =
                e->hasFrame() ? 2 * e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, e) : 0;
            // QLineEdit keeps 2 px on each side of its text
            const int tem = e->contentsRect().width() - m.left() - m.right() - moldura - 4;
            if (fm.horizontalAdvance(t) > tem)
                falta(e, t, fm.horizontalAdvance(t), tem);
        } else if (const auto *c = qobject_cast<const QComboBox *>(w)) {
            // An editable combo box holds a QLineEdit, which the loop visits as a widget of its
            // own.
            if (c->isEditable() || c->currentText().isEmpty())
                continue;
            QStyleOptionComboBox opt;
            opt.initFrom(c);
            opt.editable = false;
            opt.frame = c->hasFrame();
            // The style knows how much the arrow and frame take; the rest is the room for the
            // current text. Other entries of the list are not measured.
            const QRect campo = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
            if (fm.horizontalAdvance(c->currentText()) > campo.width())
                falta(c, c->currentText(), fm.horizontalAdvance(c->currentText()), campo.width());
        } else if (const auto *v = qobject_cast<const QTableView *>(w)) {
            const QAbstractItemModel *modelo = v->model();
            const QHeaderView *h = v->horizontalHeader();
            if (!modelo)
                continue;
            const int margem = 2 * v->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
            // Follows the style's text margin in cells: with a focus margin of 2 px that is 2 * (2
            // + 1) = 6 px.
            const int margemCelula = 2 * (v->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, v) + 1);
            for (int col = 0; col < modelo->columnCount(); ++col) {
                if (v->isColumnHidden(col) || h->sectionSize(col) == 0)
                    continue;
                const QString titulo = modelo->headerData(col, Qt::Horizontal, Qt::DisplayRole).toString();
                QFont fonte = h->font();
                if (const QVariant f = modelo->headerData(col, Qt::Horizontal, Qt::FontRole); f.isValid())
                    fonte = f.value<QFont>();
                const int precisa = QFontMetrics(fonte).size(0, titulo).width() + margem;
                if (h->isVisible() && precisa > h->sectionSize(col))
                    falta(h, titulo, precisa, h->sectionSize(col));
                // Rows scrolled out of sight are measured too, in the view's font and by their
                // display text.
                for (int row = 0; row < modelo->rowCount(); ++row) {
                    const QString t = modelo->index(row, col).data().toString();
                    const int largura = v->fontMetrics().horizontalAdvance(t) + margemCelula;
                    if (!t.isEmpty() && largura > v->columnWidth(col))
                        falta(v, titulo + QStringLiteral(": ") + t, largura, v->columnWidth(col));
                }
            }
        }
    }
    return faltas;
}
