#pragma once

#include <QDateTime>
#include <QString>

// Number and date formatting with the display-format pictures the screens use
// ("#,##0.00", "###,###,##0", "Total:,0", "dd/mm/yyyy hh:nn"). Separators follow the default QLocale.
QString FormatFloat(const QString &format, double value);
QString FormatDateTime(const QString &format, const QDateTime &value);

// The spreadsheet (Excel) number format that shows a number as FormatFloat shows it with the same picture
// (",0" -> "#,##0"); empty for an empty picture (the general format).
QString SpreadsheetNumberFormat(const QString &format);
// The spreadsheet date format of a FormatDateTime picture ("dd/mm/yyyy hh:nn" -> "dd/mm/yyyy hh:mm").
QString SpreadsheetDateFormat(const QString &format);

// Short date format of the module: day, month, four-digit year, slash separated.
inline const QString &ShortDateFormat()
{
    static const QString f = QStringLiteral("dd/mm/yyyy");
    return f;
}

// Default text of a date-time: the date, and the time when it is not midnight.
QString DateTimeToStr(const QDateTime &value);
