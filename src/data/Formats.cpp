#include "Formats.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <cmath>

namespace {

// Splits a picture into its ';' sections, quotes respected.
QStringList sections(const QString &format)
{
    QStringList out;
    QString cur;
    QChar quote;
    for (QChar c : format) {
        if (!quote.isNull()) {
            cur += c;
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
            cur += c;
        } else if (c == QLatin1Char(';')) {
            out << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    out << cur;
    return out;
}

QString stripQuotes(const QString &s)
{
    QString out;
    QChar quote;
    for (QChar c : s) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                out += c;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else {
            out += c;
        }
    }
    return out;
}

QString formatSection(const QString &section, double value, bool withMinus)
{
    // locate the digit placeholders; text before the first and after the last is literal
    int first = -1, last = -1;
    QChar quote;
    for (int i = 0; i < section.size(); ++i) {
        const QChar c = section.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
            continue;
        }
        if (c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char('.') || c == QLatin1Char(',')) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    if (first < 0)
        return stripQuotes(section);
    const QString prefix = stripQuotes(section.left(first));
    const QString suffix = stripQuotes(section.mid(last + 1));
    const QString pic = section.mid(first, last - first + 1);

    const int point = pic.indexOf(QLatin1Char('.'));
    const QString intPic = point < 0 ? pic : pic.left(point);
    const QString decPic = point < 0 ? QString() : pic.mid(point + 1);
    const int minInt = int(intPic.count(QLatin1Char('0')));
    const bool thousands = intPic.contains(QLatin1Char(','));
    const int maxDec = int(decPic.count(QLatin1Char('0')) + decPic.count(QLatin1Char('#')));
    int minDec = 0;
    for (int i = 0; i < decPic.size(); ++i)
        if (decPic.at(i) == QLatin1Char('0'))
            minDec = i + 1;
    minDec = qMin(minDec, maxDec);

    const QLocale loc;
    QString digits = QString::number(std::fabs(value), 'f', maxDec);
    QString intPart = digits, decPart;
    if (const int dot = digits.indexOf(QLatin1Char('.')); dot >= 0) {
        intPart = digits.left(dot);
        decPart = digits.mid(dot + 1);
    }
    while (decPart.size() > minDec && decPart.endsWith(QLatin1Char('0')))
        decPart.chop(1);
    if (intPart == QLatin1String("0") && minInt == 0)
        intPart.clear();
    while (intPart.size() < minInt)
        intPart.prepend(QLatin1Char('0'));
    if (thousands && intPart.size() > 3) {
        const QString sep = loc.groupSeparator();
        for (int i = int(intPart.size()) - 3; i > 0; i -= 3)
            intPart.insert(i, sep);
    }
    QString out = intPart;
    if (!decPart.isEmpty())
        out += loc.decimalPoint() + decPart;
    const bool negative = withMinus && value < 0 && (out.contains(QRegularExpression(QStringLiteral("[1-9]"))));
    return prefix + (negative ? QStringLiteral("-") : QString()) + out + suffix;
}

} // namespace

QString FormatFloat(const QString &format, double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    if (format.isEmpty()) {
        QLocale loc;
        loc.setNumberOptions(QLocale::OmitGroupSeparator);
        return loc.toString(value, 'g', 15);
    }
    const QStringList secs = sections(format);
    if (value < 0 && secs.size() >= 2 && !secs.at(1).isEmpty())
        return formatSection(secs.at(1), -value, false);
    if (value == 0 && secs.size() >= 3 && !secs.at(2).isEmpty())
        return formatSection(secs.at(2), value, false);
    return formatSection(secs.at(0), value, true);
}

QString FormatDateTime(const QString &format, const QDateTime &value)
{
    if (!value.isValid())
        return QString();
    const QDate d = value.date();
    const QTime t = value.time();
    const QLocale loc;
    QString out;
    bool afterHour = false;
    int i = 0;
    const int n = format.size();
    auto run = [&](QChar c) {
        int j = i;
        while (j < n && format.at(j).toLower() == c)
            ++j;
        return j - i;
    };
    while (i < n) {
        const QChar c = format.at(i);
        const QChar lc = c.toLower();
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            int j = format.indexOf(c, i + 1);
            if (j < 0)
                j = n;
            out += format.mid(i + 1, j - i - 1);
            i = j + 1;
            continue;
        }
        if (lc == QLatin1Char('c')) {
            out += FormatDateTime(ShortDateFormat(), value);
            if (t != QTime(0, 0))
                out += QLatin1Char(' ') + t.toString(QStringLiteral("HH:mm:ss"));
            ++i;
            continue;
        }
        const int k = run(lc);
        if (lc == QLatin1Char('d')) {
            if (k == 1)
                out += QString::number(d.day());
            else if (k == 2)
                out += QStringLiteral("%1").arg(d.day(), 2, 10, QLatin1Char('0'));
            else if (k == 3)
                out += loc.dayName(d.dayOfWeek(), QLocale::ShortFormat);
            else
                out += loc.dayName(d.dayOfWeek(), QLocale::LongFormat);
        } else if (lc == QLatin1Char('m')) {
            if (afterHour && k <= 2) {
                out += k == 1 ? QString::number(t.minute())
                              : QStringLiteral("%1").arg(t.minute(), 2, 10, QLatin1Char('0'));
            } else if (k == 1) {
                out += QString::number(d.month());
            } else if (k == 2) {
                out += QStringLiteral("%1").arg(d.month(), 2, 10, QLatin1Char('0'));
            } else if (k == 3) {
                out += loc.monthName(d.month(), QLocale::ShortFormat);
            } else {
                out += loc.monthName(d.month(), QLocale::LongFormat);
            }
            afterHour = false;
        } else if (lc == QLatin1Char('y')) {
            out += k <= 2 ? QStringLiteral("%1").arg(d.year() % 100, 2, 10, QLatin1Char('0'))
                          : QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0'));
        } else if (lc == QLatin1Char('h')) {
            out += k == 1 ? QString::number(t.hour()) : QStringLiteral("%1").arg(t.hour(), 2, 10, QLatin1Char('0'));
            afterHour = true;
        } else if (lc == QLatin1Char('n')) {
            out += k == 1 ? QString::number(t.minute()) : QStringLiteral("%1").arg(t.minute(), 2, 10, QLatin1Char('0'));
            afterHour = false;
        } else if (lc == QLatin1Char('s')) {
            out += k == 1 ? QString::number(t.second()) : QStringLiteral("%1").arg(t.second(), 2, 10, QLatin1Char('0'));
        } else if (lc == QLatin1Char('z')) {
            out += k >= 3 ? QStringLiteral("%1").arg(t.msec(), 3, 10, QLatin1Char('0')) : QString::number(t.msec());
        } else {
            out += QString(k, c);
        }
        i += k;
    }
    return out;
}

QString DateTimeToStr(const QDateTime &value)
{
    if (!value.isValid())
        return QString();
    if (value.time() == QTime(0, 0))
        return FormatDateTime(ShortDateFormat(), value);
    return FormatDateTime(ShortDateFormat() + QStringLiteral(" hh:nn:ss"), value);
}
