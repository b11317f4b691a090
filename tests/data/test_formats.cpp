/*
 * Compares numbers and date-times formatted from picture strings with tables of literal expected
 * texts, a failure printing the picture that caused it. The results depend on Qt's default locale,
 * which is process-wide, so each test sets the one its table assumes before formatting anything.
 * The date test runs every picture twice, once for the screen text and once for the translated
 * spreadsheet format.
 */
#include "Formats.h"

#include <QLocale>
#include <gtest/gtest.h>

TEST(Formats, FloatPictures)
{
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // Pictures keep ',' for grouping and '.' for decimals, while the result uses the locale's
    // marks, so 1234567.891 under "#,##0.00" gives "1.234.567,89". Sections separated by ';' serve
    // positive, negative and zero values, and the negative one supplies its own sign: -2.5 gives
    // "(2,50)". A value that rounds to zero loses its minus, as -0.001 does.
    struct Case
    {
        const char *format;
        double value;
        const char *expected;
    } cases[] = {
        {"#,##0.00", 1234567.891, "1.234.567,89"},
        {"#,##0.00", -1234.5, "-1.234,50"},
        {"###,###,##0", 12345, "12.345"},
        {"###,###,##0", 0, "0"},
        {"0.00", 0.005, "0,01"},
        {"#.##", 0.5, ",5"},
        {"Total:,0", 1234, "Total:1.234"},
        {"#,##0.00;(#,##0.00)", -2.5, "(2,50)"},
        {"#,##0;-#,##0;zero", 0, "zero"},
        {"#,##0;-#,##0;zero", -1234, "-1.234"},
        {"#,##0;-#,##0;zero", 5, "5"},
        {"#,##0.00", -0.001, "0,00"},
        {"0", -0.2, "0"},
        {"", 1.5, "1,5"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormatFloat(QString::fromUtf8(c.format), c.value), QString::fromUtf8(c.expected)) << c.format;
    // Back to the C locale, so later tests don't inherit Brazilian separators.
    QLocale::setDefault(QLocale::c());
}

TEST(Formats, DatePicturesOnScreenAndInASpreadsheetAlike)
{
    QLocale::setDefault(QLocale::c());
    // Day, month, hour, minute and second are all single digits, so padded and unpadded pictures
    // give different texts.
    const QDateTime t(QDate(2026, 3, 7), QTime(9, 5, 4, 30));
    // each picture as the screens show it and the spreadsheet format that shows the same
    struct Case
    {
        const char *format;
        const char *shown;
        const char *spreadsheet;
    } cases[] = {
        {"dd/mm/yyyy hh:nn:ss", "07/03/2026 09:05:04", "dd/mm/yyyy hh:mm:ss"},
        {"dd/mm/yyyy hh:mm", "07/03/2026 09:05", "dd/mm/yyyy hh:mm"},
        {"d/m/yy", "7/3/26", "d/m/yy"},
        {"DD/MM/YYYY H:N", "07/03/2026 9:5", "dd/mm/yyyy h:m"},
        {"ddd, d mmm yyyy", "Sat, 7 Mar 2026", "ddd, d mmm yyyy"},
        {"dddd mmmm", "Saturday March", "dddd mmmm"},
        // a month name after the hour is the month, not the minutes
        {"hh mmm", "09 Mar", "hh mmm"},
        {"hh:nn:ss.zzz", "09:05:04.030", "hh:mm:ss.000"},
        {"c", "07/03/2026 09:05:04", "dd/mm/yyyy hh:mm:ss"},
        {"'Dia' dd", "Dia 07", "\"Dia\" dd"},
        {"'say \"x\"' dd", "say \"x\" 07", "\"say \"\\\"\"x\"\\\"\"\" dd"},
        {"yyyy-mm-ddThh", "2026-03-07T09", "yyyy-mm-dd\\Thh"},
        {"'aberto", "aberto", "\"aberto\""},
        {"", "", ""},
    };
    for (const auto &c : cases) {
        const QString format = QString::fromUtf8(c.format);
        EXPECT_EQ(FormatDateTime(format, t), QString::fromUtf8(c.shown)) << c.format;
        EXPECT_EQ(SpreadsheetDateFormat(format), QString::fromUtf8(c.spreadsheet)) << c.format;
    }
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy", QDateTime()), "");
    // At exactly midnight "c" leaves the time out, and DateTimeToStr does the same below.
    EXPECT_EQ(FormatDateTime("c", QDateTime(QDate(2026, 3, 7), QTime(0, 0))), "07/03/2026");
    EXPECT_EQ(DateTimeToStr(t), "07/03/2026 09:05:04");
    EXPECT_EQ(DateTimeToStr(QDateTime(QDate(2026, 3, 7), QTime(0, 0))), "07/03/2026");
}
