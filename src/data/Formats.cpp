/*
 * Turns numbers and date-times into text by display pictures, and translates the same pictures
 * into spreadsheet formats. A number picture is cut into its ';' sections, each parsed into a
 * Picture; FormatFloat then chooses a section by the value's sign, while SpreadsheetNumberFormat
 * writes the sections out side by side. Date pictures go through one scanner, which hands each
 * part to a visitor, so that the text and the spreadsheet format read a picture alike. The only
 * state kept between calls is the cache of parsed number pictures, guarded by a mutex.
 */
#include "Formats.h"

#include <QHash>
#include <QLocale>
#include <QMutex>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace {

// Splits a picture into its ';' sections, quotes respected.
QStringList sections(const QString &format)
{
    QStringList out;
    QString cur;
    QChar quote;
    for (QChar c : format) {
        // Inside quotes a ';' is plain text, and only the quote character that opened the run
        // closes it. The quotes stay in the section because parse needs them to tell literal
        // digits from placeholders.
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
    // The last piece is added even when empty, so the list has at least one section, and "0;"
    // gives two.
    out << cur;
    return out;
}

QString stripQuotes(const QString &s)
{
    // Drops the quote marks and keeps what they enclose; the other kind of quote inside a run is
    // kept as text.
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

// The parts of one section of a picture: literal text around the digit placeholders, the least integer
// digits, grouping, the least and most decimals.
struct Picture
{
    bool digits = false;
    QString prefix, suffix; // without quotes; the whole text when there are no digits
    int minInt = 0;
    bool thousands = false;
    // Invariant: minDec <= maxDec. Decimals between the two are shown only when they are not
    // trailing zeros.
    int minDec = 0, maxDec = 0;
};

Picture parse(const QString &section)
{
    // For example "Total:,0" gives the prefix "Total:", minInt 1 and thousands set, while "0.0#"
    // gives minInt 1, minDec 1 and maxDec 2.
    Picture p;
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
            // The span runs from the first placeholder to the last, so unquoted text between two
            // placeholders falls inside it and does not reach the prefix or the suffix.
            last = i;
        }
    }
    if (first < 0) {
        p.prefix = stripQuotes(section);
        return p;
    }
    p.digits = true;
    p.prefix = stripQuotes(section.left(first));
    p.suffix = stripQuotes(section.mid(last + 1));
    const QString pic = section.mid(first, last - first + 1);

    const int point = pic.indexOf(QLatin1Char('.'));
    const QString intPic = point < 0 ? pic : pic.left(point);
    const QString decPic = point < 0 ? QString() : pic.mid(point + 1);
    p.minInt = int(intPic.count(QLatin1Char('0')));
    p.thousands = intPic.contains(QLatin1Char(','));
    p.maxDec = int(decPic.count(QLatin1Char('0')) + decPic.count(QLatin1Char('#')));
    // The position of the last '0' decides, not the number of zeros: "#0" forces two decimals,
    // because the forced second one needs the first.
    for (int i = 0; i < decPic.size(); ++i)
        if (decPic.at(i) == QLatin1Char('0'))
            p.minDec = i + 1;
    // The loop counts positions, so a ',' among the decimals could push minDec past maxDec: "0,0"
    // would give 3 against 2.
    p.minDec = qMin(p.minDec, p.maxDec);
    return p;
}

// A picture's sections, parsed once per picture. One cache for the process, not thread-local storage: the module is
// loaded and unloaded at run time, and LeakSanitizer's exit scan crashes on the dynamic TLS an unloaded library
// leaves behind.
struct Pictures
{
    QList<Picture> sections;
    // Kept beside the parsed sections because a section of just two quote marks also parses to
    // empty text, yet it is a real section that shows nothing, while an empty one falls back to
    // the first.
    QList<bool> empty;
};

Pictures picturesOf(const QString &format)
{
    static QMutex guarda;
    static QHash<QString, Pictures> kept;
    // Held until the result is copied out, so callers get their own Pictures and a later clear
    // cannot touch it.
    const QMutexLocker trava(&guarda);
    auto it = kept.constFind(format);
    if (it != kept.constEnd())
        return *it;
    // Bounds the memory when pictures are built at run time: past 256 entries the whole cache is
    // dropped and filled again on demand.
    if (kept.size() > 256)
        kept.clear();
    Pictures out;
    for (const QString &section : sections(format)) {
        out.sections << parse(section);
        out.empty << section.isEmpty();
    }
    return *kept.insert(format, out);
}

QString formatSection(const Picture &p, double value, bool withMinus)
{
    // A section without placeholders shows its text alone, with neither the number nor a minus.
    if (!p.digits)
        return p.prefix;
    const int minInt = p.minInt;
    const bool thousands = p.thousands;
    const int maxDec = p.maxDec;
    const int minDec = p.minDec;
    const QString &prefix = p.prefix;
    const QString &suffix = p.suffix;

    const QLocale loc;
    // Rounds to the most decimals the picture allows. QString::number writes '.' whatever the
    // locale, so the split below can rely on it; the locale's separators go in afterwards.
    QString digits = QString::number(std::fabs(value), 'f', maxDec);
    QString intPart = digits, decPart;
    if (const int dot = digits.indexOf(QLatin1Char('.')); dot >= 0) {
        intPart = digits.left(dot);
        decPart = digits.mid(dot + 1);
    }
    // Trailing zeros go only down to the forced decimals: 1.50 becomes "1.5" with "0.0#" and stays
    // "1.50" with "0.00".
    while (decPart.size() > minDec && decPart.endsWith(QLatin1Char('0')))
        decPart.chop(1);
    // Without a forced integer digit the lone zero disappears: 0.5 with "#.##" gives ".5".
    if (intPart == QLatin1String("0") && minInt == 0)
        intPart.clear();
    while (intPart.size() < minInt)
        intPart.prepend(QLatin1Char('0'));
    if (thousands && intPart.size() > 3) {
        const QString sep = loc.groupSeparator();
        // Inserting from the right keeps the positions further left valid: 1234567 takes a
        // separator at 4, then at 1, giving 1,234,567.
        for (int i = int(intPart.size()) - 3; i > 0; i -= 3)
            intPart.insert(i, sep);
    }
    QString out = intPart;
    if (!decPart.isEmpty())
        out += loc.decimalPoint() + decPart;
    // Looks at the rounded text, not the value, so -0.001 with "0.00" shows "0.00" and not
    // "-0.00".
    const bool negative =
        withMinus && value < 0 && std::any_of(out.cbegin(), out.cend(), [](QChar c) { return c >= u'1' && c <= u'9'; });
    return prefix + (negative ? QStringLiteral("-") : QString()) + out + suffix;
}

} // namespace

QString FormatFloat(const QString &format, double value)
{
    // NaN and the infinities have no digits to lay out, so they are answered before the picture is
    // looked at.
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    // No picture means up to 15 significant digits, with the locale's decimal point and no
    // grouping.
    if (format.isEmpty()) {
        QLocale loc;
        loc.setNumberOptions(QLocale::OmitGroupSeparator);
        return loc.toString(value, 'g', 15);
    }
    const Pictures secs = picturesOf(format);
    // The negative section gets the absolute value and no minus, as its own text must mark the
    // sign: -1.5 with "0.00;(0.00)" gives "(1.50)". An empty section falls through to the first
    // one, which adds the minus.
    if (value < 0 && secs.sections.size() >= 2 && !secs.empty.at(1))
        return formatSection(secs.sections.at(1), -value, false);
    if (value == 0 && secs.sections.size() >= 3 && !secs.empty.at(2))
        return formatSection(secs.sections.at(2), value, false);
    return formatSection(secs.sections.at(0), value, true);
}

namespace {

// Literal text in a spreadsheet format.
QString literal(const QString &text)
{
    if (text.isEmpty())
        return QString();
    // A quote inside the text closes the literal, is written escaped, and opens the literal again:
    // a"b becomes "a"\""b".
    QString out = QStringLiteral("\"");
    for (QChar c : text)
        out += c == QLatin1Char('"') ? QStringLiteral("\"\\\"\"") : QString(c);
    return out + QLatin1Char('"');
}

QString spreadsheetSection(const Picture &p, bool minus)
{
    const QString sign = minus ? QStringLiteral("-") : QString();
    if (!p.digits)
        return literal(p.prefix);
    QString integer;
    if (p.thousands) {
        // "#,##0": grouped, with as many forced digits as the picture asks
        const int n = qMax(4, p.minInt);
        // Four positions are the least that can show where the separator goes: ",0" has minInt 1,
        // so "###0" becomes "#,##0", and six forced zeros become "000,000".
        integer = QString(n - p.minInt, QLatin1Char('#')) + QString(p.minInt, QLatin1Char('0'));
        integer.insert(integer.size() - 3, QLatin1Char(','));
    } else {
        integer = p.minInt > 0 ? QString(p.minInt, QLatin1Char('0')) : QStringLiteral("#");
    }
    QString decimals;
    if (p.maxDec > 0)
        decimals =
            QLatin1Char('.') + QString(p.minDec, QLatin1Char('0')) + QString(p.maxDec - p.minDec, QLatin1Char('#'));
    return literal(p.prefix) + sign + integer + decimals + literal(p.suffix);
}

} // namespace

QString SpreadsheetNumberFormat(const QString &format)
{
    if (format.isEmpty())
        return QString();
    const QStringList secs = sections(format);
    const Picture positive = parse(secs.at(0));
    const bool negative = secs.size() >= 2 && !secs.at(1).isEmpty();
    const bool zero = secs.size() >= 3 && !secs.at(2).isEmpty();
    // Spreadsheet sections are told apart by position, so a zero section needs a negative one
    // before it. When the picture has none, the first section is repeated with a minus: 0.00;;"-"
    // becomes 0.00;-0.00;"-".
    QString out = spreadsheetSection(positive, false);
    // an empty section hides the value in a spreadsheet, so it gets the first one, as FormatFloat does
    if (negative || zero)
        out += QLatin1Char(';')
            + (negative ? spreadsheetSection(parse(secs.at(1)), false) : spreadsheetSection(positive, true));
    if (zero)
        out += QLatin1Char(';') + spreadsheetSection(parse(secs.at(2)), false);
    return out;
}

namespace {

// One element of a date picture: a run of one letter in either case ("dd", "MMM"), quoted text, or "c".
struct DatePart
{
    enum Kind { Day, Month, Year, Hour, Minute, Second, Msec, Whole, Quoted, Other } kind;
    int count = 1; // letters in the run
    QChar letter; // Other: the character, as written
    QString text; // Quoted: the text between the quotes
};

// Walks a date picture part by part. "m" or "mm" right after an hour is the minutes, as "n" is; an unclosed
// quote runs to the end.
template<class Visit>
void scanDatePicture(const QString &format, Visit visit)
{
    // Separators leave this set, so the "mm" of "hh:mm" is still read as minutes. A run of "m" or
    // "n" clears it, so a second "mm" is a month again.
    bool afterHour = false;
    int i = 0;
    const int n = format.size();
    while (i < n) {
        const QChar c = format.at(i);
        const QChar lc = c.toLower();
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            int j = format.indexOf(c, i + 1);
            if (j < 0)
                j = n;
            visit(DatePart {DatePart::Quoted, 1, c, format.mid(i + 1, j - i - 1)});
            // For an unclosed quote j is n, so this steps past the end and the loop stops.
            i = j + 1;
            continue;
        }
        // Handled before runs are counted, so "cc" yields two Whole parts and not one of count 2.
        if (lc == QLatin1Char('c')) {
            visit(DatePart {DatePart::Whole, 1, c, {}});
            ++i;
            continue;
        }
        int k = 1;
        while (i + k < n && format.at(i + k).toLower() == lc)
            ++k;
        DatePart::Kind kind = DatePart::Other;
        switch (lc.unicode()) {
        case 'd':
            kind = DatePart::Day;
            break;
        case 'm':
            // Three or more letters name a month even after an hour, since minutes have no such
            // form.
            kind = afterHour && k <= 2 ? DatePart::Minute : DatePart::Month;
            afterHour = false;
            break;
        case 'y':
            kind = DatePart::Year;
            break;
        case 'h':
            kind = DatePart::Hour;
            afterHour = true;
            break;
        case 'n':
            kind = DatePart::Minute;
            afterHour = false;
            break;
        case 's':
            kind = DatePart::Second;
            break;
        case 'z':
            kind = DatePart::Msec;
            break;
        default:
            break;
        }
        visit(DatePart {kind, k, c, {}});
        i += k;
    }
}

QString twoDigits(int v)
{
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

} // namespace

QString SpreadsheetDateFormat(const QString &format)
{
    QString out;
    // Rewrites each part in the spreadsheet's letters. Minutes become "m", which a spreadsheet
    // tells from the month by the hour or second beside it.
    scanDatePicture(format, [&out](const DatePart &p) {
        const bool one = p.count == 1;
        switch (p.kind) {
        case DatePart::Day:
            // Runs longer than four letters are cut to four, the full name, as FormatDateTime also
            // shows for them.
            out += QString(qMin(p.count, 4), QLatin1Char('d'));
            break;
        case DatePart::Month:
            out += QString(qMin(p.count, 4), QLatin1Char('m'));
            break;
        case DatePart::Year:
            out += p.count <= 2 ? QStringLiteral("yy") : QStringLiteral("yyyy");
            break;
        case DatePart::Hour:
            out += one ? QStringLiteral("h") : QStringLiteral("hh");
            break;
        case DatePart::Minute:
            out += one ? QStringLiteral("m") : QStringLiteral("mm");
            break;
        case DatePart::Second:
            out += one ? QStringLiteral("s") : QStringLiteral("ss");
            break;
        case DatePart::Msec:
            out += QStringLiteral("000");
            break;
        case DatePart::Whole:
            // A format is fixed before the value is known, so the time is included even at
            // midnight, where FormatDateTime leaves it out.
            out += QStringLiteral("dd/mm/yyyy hh:mm:ss");
            break;
        case DatePart::Quoted:
            out += literal(p.text);
            break;
        case DatePart::Other:
            // separators as they are, any other character escaped
            if (QStringLiteral(" /:-.,()").contains(p.letter))
                out += QString(p.count, p.letter);
            else
                for (int j = 0; j < p.count; ++j)
                    out += QLatin1Char('\\') + p.letter;
            break;
        }
    });
    return out;
}

QString FormatDateTime(const QString &format, const QDateTime &value)
{
    // An invalid date-time, the usual form of a null column, shows as empty text.
    if (!value.isValid())
        return QString();
    const QDate d = value.date();
    const QTime t = value.time();
    const QLocale loc;
    QString out;
    scanDatePicture(format, [&](const DatePart &p) {
        const bool one = p.count == 1;
        switch (p.kind) {
        case DatePart::Day:
            // One or two letters give the number (5 or 05), three the short name in the default
            // locale, four or more the long name.
            if (p.count <= 2)
                out += one ? QString::number(d.day()) : twoDigits(d.day());
            else
                out += loc.dayName(d.dayOfWeek(), p.count == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
            break;
        case DatePart::Month:
            if (p.count <= 2)
                out += one ? QString::number(d.month()) : twoDigits(d.month());
            else
                out += loc.monthName(d.month(), p.count == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
            break;
        case DatePart::Year:
            out +=
                p.count <= 2 ? twoDigits(d.year() % 100) : QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0'));
            break;
        case DatePart::Hour:
            out += one ? QString::number(t.hour()) : twoDigits(t.hour());
            break;
        case DatePart::Minute:
            out += one ? QString::number(t.minute()) : twoDigits(t.minute());
            break;
        case DatePart::Second:
            out += one ? QString::number(t.second()) : twoDigits(t.second());
            break;
        case DatePart::Msec:
            out +=
                p.count >= 3 ? QStringLiteral("%1").arg(t.msec(), 3, 10, QLatin1Char('0')) : QString::number(t.msec());
            break;
        case DatePart::Whole:
            // Calls itself once at most: the short date picture holds no "c", so the recursion
            // ends there.
            out += FormatDateTime(ShortDateFormat(), value);
            if (t != QTime(0, 0))
                out += QLatin1Char(' ') + t.toString(QStringLiteral("HH:mm:ss"));
            break;
        case DatePart::Quoted:
            out += p.text;
            break;
        case DatePart::Other:
            out += QString(p.count, p.letter);
            break;
        }
    });
    return out;
}

QString DateTimeToStr(const QDateTime &value)
{
    if (!value.isValid())
        return QString();
    // Midnight stands for a date without a time, so a value at exactly 00:00 shows the date alone.
    if (value.time() == QTime(0, 0))
        return FormatDateTime(ShortDateFormat(), value);
    return FormatDateTime(ShortDateFormat() + QStringLiteral(" hh:nn:ss"), value);
}
