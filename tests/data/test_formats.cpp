#include "Formats.h"

#include <QLocale>
#include <gtest/gtest.h>

TEST(Formats, FloatPictures)
{
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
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
        {"0", -0.2, "0"},
        {"", 1.5, "1,5"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormatFloat(QString::fromUtf8(c.format), c.value), QString::fromUtf8(c.expected)) << c.format;
    QLocale::setDefault(QLocale::c());
}

TEST(Formats, DatePictures)
{
    const QDateTime t(QDate(2026, 3, 7), QTime(9, 5, 4));
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn:ss", t), "07/03/2026 09:05:04");
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:mm", t), "07/03/2026 09:05");
    EXPECT_EQ(FormatDateTime("d/m/yy", t), "7/3/26");
    EXPECT_EQ(DateTimeToStr(t), "07/03/2026 09:05:04");
    EXPECT_EQ(DateTimeToStr(QDateTime(QDate(2026, 3, 7), QTime(0, 0))), "07/03/2026");
}
