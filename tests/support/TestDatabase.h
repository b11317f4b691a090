#pragma once

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <ostream>

// A private copy of the demo database for one test program: created from the loaded database on first
// use and dropped when the program ends. The cluster's URLs come from the environment set by scripts/test.
class TestDatabase
{
public:
    static TestDatabase &instance();

    // False (and the reason) when no throwaway cluster is configured; database tests fail then.
    static bool available(QString *why = nullptr);

    QString name() const { return m_name; }
    // libpq URI of this copy for a role of the demo data: "operator", "supervisor", "owner" or "super".
    QString url(const QString &role = QStringLiteral("operator")) const;
    // A new connection, owned by the caller (PQfinish it); throws std::runtime_error on failure.
    PGconn *connect(const QString &role = QStringLiteral("operator")) const;
    // Password of the kavro_user role in the demo settings (db/demo-settings.conf).
    static QString senhaPapel();
    // Runs statements as the owner of the schemas, one autocommitted batch; throws on error.
    void exec(const QString &sql, const QString &role = QStringLiteral("owner")) const;
    // First column of the first row, or a null QString when no row.
    QString scalar(const QString &sql, const QString &role = QStringLiteral("owner")) const;

    // A fresh copy of the demo database, as loaded, under the same name: what earlier tests wrote is gone and
    // their connections to it are ended. For fixtures over the demo plant, in their SetUp before connecting.
    void recria();

    ~TestDatabase();

private:
    TestDatabase();
    QString m_name;
};

// Replaces the database name of a libpq URI.
QString withDatabase(const QString &url, const QString &database);

// A database test without its cluster fails: green must mean the test ran. In a SetUp, the fatal failure
// keeps the test body from running; a derived SetUp checks HasFatalFailure() after its base's.
#define REQUIRE_TEST_DATABASE()                                                                                        \
    do {                                                                                                               \
        QString why_;                                                                                                  \
        if (!TestDatabase::available(&why_))                                                                           \
            GTEST_FAIL() << why_.toStdString();                                                                        \
    } while (0)

// Readable QString values in test failures.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

// A test over the demo database as loaded: each test starts on a fresh copy, whatever the tests before it wrote.
class DemoComoCarregada : public ::testing::Test
{
protected:
    void SetUp() override
    {
        REQUIRE_TEST_DATABASE();
        TestDatabase::instance().recria();
    }
};
