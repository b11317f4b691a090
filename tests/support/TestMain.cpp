#include <QApplication>
#include <QLocale>
#include <gtest/gtest.h>

// Every test program runs inside a QApplication (offscreen in ctest) so screen and device tests share one main.
int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
