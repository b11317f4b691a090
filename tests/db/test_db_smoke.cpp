/*
 * Runs select 1 as super and expects the answer as text.
 */
#include "TestDatabase.h"

#include <gtest/gtest.h>

TEST(TestDatabaseCopy, OperatorCanConnect)
{
    REQUIRE_TEST_DATABASE();
    EXPECT_EQ(TestDatabase::instance().scalar(QStringLiteral("select 1"), QStringLiteral("super")), QStringLiteral("1"));
}
