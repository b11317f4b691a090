/*
 * Rewrites named parameters into numbered markers in one left-to-right pass. At each position
 * translateNamedParams first tries the stretches where a colon means nothing (quoted text,
 * comments, dollar-quoted bodies) and copies them whole, then tries a parameter, and otherwise
 * copies one character. That order keeps a ':' inside a literal from becoming a parameter. An
 * unclosed stretch runs to the end of the statement.
 */
#include "SqlParams.h"

namespace {

bool isNameStart(QChar c)
{
    // A digit may start a name, so ":1" is a parameter too.
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') || c == QLatin1Char('#');
}

// Length of a dollar-quote tag starting at i ("$tag$" or "$$"), 0 when there is none.
int dollarTagLength(const QString &s, int i)
{
    if (s.at(i) != QLatin1Char('$'))
        return 0;
    int j = i + 1;
    if (j < s.size() && s.at(j) == QLatin1Char('$'))
        return 2;
    // A tag cannot start with a digit, so "$1" gives 0 and stays plain text; "$fn$" gives 4.
    if (j >= s.size() || !(s.at(j).isLetter() || s.at(j) == QLatin1Char('_')))
        return 0;
    while (j < s.size() && (s.at(j).isLetterOrNumber() || s.at(j) == QLatin1Char('_')))
        ++j;
    if (j < s.size() && s.at(j) == QLatin1Char('$'))
        return j - i + 1;
    return 0;
}

} // namespace

TranslatedSql translateNamedParams(const QString &sql)
{
    TranslatedSql out;
    QStringList lowerNames;
    out.text.reserve(sql.size() + 16);
    const int n = sql.size();
    int i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        // quoted text: copy verbatim up to the closing quote (a doubled quote stays inside)
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            int j = i + 1;
            while (j < n) {
                if (sql.at(j) == c) {
                    // Both quotes of a doubled pair are skipped, so 'it''s :x' is one literal and
                    // its :x stays as it is.
                    if (j + 1 < n && sql.at(j + 1) == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // Steps over the closing quote, but not past the end when there is none.
            j = qMin(j + 1, n);
            out.text += QStringView(sql).mid(i, j - i);
            i = j;
            continue;
        }
        if (c == QLatin1Char('-') && i + 1 < n && sql.at(i + 1) == QLatin1Char('-')) {
            int j = sql.indexOf(QLatin1Char('\n'), i);
            j = j < 0 ? n : j;
            out.text += QStringView(sql).mid(i, j - i);
            i = j;
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && sql.at(i + 1) == QLatin1Char('*')) {
            int j = sql.indexOf(QLatin1String("*/"), i + 2);
            j = j < 0 ? n : j + 2;
            out.text += QStringView(sql).mid(i, j - i);
            i = j;
            continue;
        }
        // A '$' right after a name character belongs to that identifier, as in a$b$, and opens no
        // body.
        if (const int tag = dollarTagLength(sql, i); tag > 0 && (i == 0 || !isNameChar(sql.at(i - 1)))) {
            const QString delim = sql.mid(i, tag);
            int j = sql.indexOf(delim, i + tag);
            j = j < 0 ? n : j + tag;
            out.text += QStringView(sql).mid(i, j - i);
            i = j;
            continue;
        }
        if (c == QLatin1Char(':')) {
            // The pair is copied at once; otherwise the second colon of "x::date" would start a
            // parameter named date.
            if (i + 1 < n && (sql.at(i + 1) == QLatin1Char(':') || sql.at(i + 1) == QLatin1Char('='))) {
                out.text += QStringView(sql).mid(i, 2); // cast or assignment
                i += 2;
                continue;
            }
            QString name;
            int j = i + 1;
            if (j < n && sql.at(j) == QLatin1Char('"')) {
                const int close = sql.indexOf(QLatin1Char('"'), j + 1);
                // An empty or unclosed quoted name leaves name empty: the colon is copied alone,
                // and the quote is handled as quoted text on the next turn.
                if (close > j + 1) {
                    name = sql.mid(j + 1, close - j - 1);
                    j = close + 1;
                }
            } else {
                while (j < n && (j == i + 1 ? isNameStart(sql.at(j)) : isNameChar(sql.at(j))))
                    ++j;
                name = sql.mid(i + 1, j - i - 1);
            }
            if (name.isEmpty()) {
                out.text += c;
                ++i;
                continue;
            }
            // lowerNames and out.names grow together, so an index in one is valid in the other. "a
            // = :X or b = :x or c = :Y" becomes "a = $1 or b = $1 or c = $2", with the names X and
            // Y.
            const QString key = name.toLower();
            int idx = lowerNames.indexOf(key);
            if (idx < 0) {
                idx = lowerNames.size();
                lowerNames << key;
                out.names << name;
            }
            out.text += QLatin1Char('$') + QString::number(idx + 1);
            i = j;
            continue;
        }
        out.text += c;
        ++i;
    }
    return out;
}

QStringList parseParamNames(const QString &sql)
{
    // Uses the full translation, so the names and their order match the markers exactly.
    return translateNamedParams(sql).names;
}
