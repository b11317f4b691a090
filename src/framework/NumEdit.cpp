/*
 * Edits a decimal number in a line edit whose text is the only store of the value: Value parses it
 * and setValue rewrites it. While focused, the field shows the plain number and keyPressEvent
 * decides what may be typed; without focus, paintEvent draws TextoFormatado instead and leaves the
 * text alone. Leaving the field checks the range and brings the focus back when the value is
 * outside it.
 */
#include "NumEdit.h"

#include "Formats.h"
#include "U_Guard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QStyleOptionFrame>
#include <QTimer>

TNumEdit::TNumEdit(QWidget *parent, const QString &name)
    : QLineEdit(parent)
{
    setObjectName(name);
    QLineEdit::setAlignment(m_alignment | Qt::AlignVCenter);
    setValue(0);
}

QChar TNumEdit::separador() const
{
    const QString s = QLocale().decimalPoint();
    return s.isEmpty() ? QLatin1Char('.') : s.at(0);
}

void TNumEdit::bipe()
{
    ++m_bipes;
    QApplication::beep();
}

// Other characters are skipped, so with a comma as separator "-1.234,5" gives -1234.5. Empty text
// gives 0.
double TNumEdit::Value() const
{
    // the digits and the first decimal separator; negative when the text starts with "-"
    const QString t = text();
    const QChar sep = separador();
    QString n;
    bool ponto = false;
    for (QChar c : t) {
        if (c.isDigit()) {
            n += c;
        } else if (c == sep && !ponto) {
            n += QLatin1Char('.');
            ponto = true;
        }
    }
    const double v = n.toDouble();
    return t.startsWith(QLatin1Char('-')) ? -v : v;
}

void TNumEdit::setValue(double value)
{
    // QString::number writes a point in any locale, hence the replacement. With two decimals
    // 1234.5 becomes "1234,50" where the comma is the separator.
    QString t = QString::number(value, 'f', m_decimals);
    t.replace(QLatin1Char('.'), separador());
    setText(t);
    update();
}

void TNumEdit::setDecimals(int decimals)
{
    // Read before m_decimals changes, then written back rounded: 1.26 cut to one decimal becomes
    // 1.3, and the lost digit does not return.
    const double v = Value();
    m_decimals = qBound(0, decimals, 255);
    setValue(v);
}

void TNumEdit::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    QLineEdit::setAlignment(alignment | Qt::AlignVCenter);
    update();
}

void TNumEdit::setShowSeparator(bool on)
{
    m_showSeparator = on;
    update();
}

QString TNumEdit::TextoFormatado() const
{
    // With the separator on and two decimals the picture is "#,##0.00".
    QString picture = m_showSeparator ? QStringLiteral("#,##0") : QStringLiteral("0");
    if (m_decimals > 0)
        picture += QLatin1Char('.') + QString(m_decimals, QLatin1Char('0'));
    return FormatFloat(picture, Value());
}

bool TNumEdit::foraDaFaixa() const
{
    // Both limits at zero mean no range at all. Otherwise the limits themselves are allowed.
    if (MinValue == 0 && MaxValue == 0)
        return false;
    const double v = Value();
    return v < MinValue || v > MaxValue;
}

void TNumEdit::keyPressEvent(QKeyEvent *event)
{
    // Passed on first, because these shortcuts can carry a control character that the filter below
    // would refuse.
    if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Cut)
        || event->matches(QKeySequence::Paste)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QString typed = event->text();
    // keys without a character (arrows, Home, End, Delete) and Enter, Tab, Esc keep their usual meaning
    if (typed.isEmpty() || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter
        || event->key() == Qt::Key_Tab || event->key() == Qt::Key_Escape || event->key() == Qt::Key_Delete) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QChar sep = separador();
    QChar ch = typed.at(0);
    if (ch == QLatin1Char(',') || ch == QLatin1Char('.'))
        ch = sep;
    const bool backspace = event->key() == Qt::Key_Backspace;
    if (!backspace && !ch.isDigit() && ch != QLatin1Char('-') && ch != sep) {
        bipe();
        return;
    }
    QString t = text();
    const int caret = cursorPosition();
    const bool selecao = hasSelectedText();
    const bool tudo = selecao && selectedText() == t;
    // A digit here would land in front of the minus sign.
    if (ch.isDigit() && caret == 0 && !selecao && t.startsWith(QLatin1Char('-'))) {
        bipe();
        return;
    }
    if (ch == sep && m_decimals == 0) {
        bipe();
        return;
    }
    if (ch == QLatin1Char('-') && !tudo) {
        // the sign toggles; the caret stays on the same digit
        if (t.startsWith(QLatin1Char('-'))) {
            t.remove(0, 1);
            setText(t);
            setCursorPosition(qMax(0, caret - 1));
        } else {
            t.prepend(QLatin1Char('-'));
            setText(t);
            setCursorPosition(caret + 1);
        }
        return;
    }
    if (ch == sep && !tudo) {
        // A second separator is never inserted; the caret jumps past the existing one, so in
        // "12,50" it goes to 3.
        const int pos = int(t.indexOf(sep));
        if (pos >= 0) {
            setCursorPosition(pos + 1);
            return;
        }
        if (selecao) {
            del();
            t = text();
        }
        const int c = cursorPosition();
        // Splits the number at the caret and keeps only as many digits as there are decimals:
        // "12345" with the caret at 2 and two decimals becomes "12,34".
        setText(t.left(c) + sep + t.mid(c, m_decimals));
        setCursorPosition(c + 1);
        return;
    }
    const int pos = int(t.indexOf(sep));
    if (!backspace && !selecao && pos >= 0 && caret > pos && int(t.size()) - pos - 1 >= m_decimals) {
        // decimals complete: at the end nothing more goes in, elsewhere the last digit makes room
        if (caret >= t.size()) {
            bipe();
            return;
        }
        // In "1,25" with two decimals and the caret at 2, typing 7 first cuts the text to "1,2"
        // and then gives "1,72".
        t.chop(1);
        setText(t);
        setCursorPosition(caret);
    }
    QLineEdit::keyPressEvent(event);
}

void TNumEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    setValue(Value());
    // Delayed because the mouse press that gave the focus still places the caret afterwards and
    // would undo a selection made now.
    QTimer::singleShot(0, this, [this] {
        if (hasFocus())
            selectAll();
    });
}

void TNumEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (foraDaFaixa()) {
        if (OnOutOfRange)
            Guard([this] { OnOutOfRange(this); }, this);
        else
            bipe();
        selectAll();
        // Focus is requested after this event ends, since the change to the other widget is still
        // under way. The value is not clamped.
        QTimer::singleShot(0, this, [this] { setFocus(); });
    }
    update();
}

void TNumEdit::mousePressEvent(QMouseEvent *event)
{
    const bool tinhaFoco = hasFocus();
    QLineEdit::mousePressEvent(event);
    if (!tinhaFoco)
        selectAll();
}

void TNumEdit::paintEvent(QPaintEvent *event)
{
    // The plain text is painted only during editing, which is why losing the focus calls update.
    if (hasFocus()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter p(this);
    QStyleOptionFrame opt;
    initStyleOption(&opt);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &opt, &p, this);
    const QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &opt, this).adjusted(2, 0, -2, 0);
    p.setPen(isEnabled() ? palette().color(QPalette::Text) : QColor(Qt::gray));
    p.drawText(r, int(m_alignment | Qt::AlignVCenter), TextoFormatado());
}
