/*
 * Gives a test program a PostgreSQL database of its own, cloned from the template kavro and named
 * after the program and its process id. The first call of instance() creates it, and the static
 * object's destructor drops it at exit. Connections take a role's URL from the environment and
 * swap in that name; creating and dropping go through the postgres database as super instead. exec
 * and scalar each open and close their own connection, so session settings and temporary tables do
 * not carry over between calls.
 */
#include "TestDatabase.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <stdexcept>
#include <unistd.h>

namespace {

QString envUrl(const QString &role)
{
    const char *var = role == QLatin1String("supervisor") ? "BALANCAO_DB_SUPERVISOR_URL"
        : role == QLatin1String("owner")                  ? "BALANCAO_DB_OWNER_URL"
        : role == QLatin1String("super")                  ? "BALANCAO_DB_SUPER_URL"
                                                          : "BALANCAO_DB_URL";
    return qEnvironmentVariable(var);
}

PGconn *open(const QString &url)
{
    PGconn *c = PQconnectdb(url.toUtf8().constData());
    if (PQstatus(c) != CONNECTION_OK) {
        // libpq frees this text with the connection, so it is copied first.
        const std::string msg = PQerrorMessage(c);
        PQfinish(c);
        throw std::runtime_error("cannot connect to the test database: " + msg);
    }
    return c;
}

void run(PGconn *c, const QString &sql)
{
    PGresult *r = PQexec(c, sql.toUtf8().constData());
    const auto st = PQresultStatus(r);
    const std::string msg = PQresultErrorMessage(r);
    PQclear(r);
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK)
        throw std::runtime_error("test database: " + msg + " in: " + sql.toStdString());
}

} // namespace

QString withDatabase(const QString &url, const QString &database)
{
    QString out = url;
    // Group 1 keeps scheme, login and host, and the match ends before a query string, so
    // /kavro?a=b becomes /t_x_7?a=b for the database t_x_7. A URL with no slash after the host
    // stays as it is.
    static const QRegularExpression re(QStringLiteral("^(postgres(?:ql)?://[^/]*)/([^?]*)"));
    out.replace(re, QStringLiteral("\\1/") + database);
    return out;
}

bool TestDatabase::available(QString *why)
{
    if (envUrl(QStringLiteral("super")).isEmpty() || envUrl(QStringLiteral("operator")).isEmpty()) {
        if (why)
            *why = QStringLiteral("no test database: run through scripts/test");
        return false;
    }
    return true;
}

TestDatabase &TestDatabase::instance()
{
    static TestDatabase db;
    return db;
}

TestDatabase::TestDatabase()
{
    // The pid keeps programs running at the same time apart. The name goes unquoted into SQL, so
    // it is lowercased and other characters become underscores: Peso-Teste with pid 42 gives
    // t_peso_teste_42.
    m_name = QStringLiteral("t_%1_%2")
                 .arg(QCoreApplication::applicationName().isEmpty() ? QStringLiteral("test")
                                                                    : QCoreApplication::applicationName())
                 .arg(getpid())
                 .toLower();
    m_name.replace(QRegularExpression(QStringLiteral("[^a-z0-9_]")), QStringLiteral("_"));
    recria();
}

void TestDatabase::recria()
{
    // PostgreSQL cannot drop the database a session is connected to, hence the connection to
    // postgres.
    PGconn *c = open(withDatabase(envUrl(QStringLiteral("super")), QStringLiteral("postgres")));
    try {
        run(c, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_name));
        // Sent apart from the DROP because PostgreSQL refuses CREATE DATABASE inside a
        // transaction, which a joint batch would form. It also fails while another session is
        // connected to kavro.
        run(c, QStringLiteral("CREATE DATABASE %1 TEMPLATE kavro").arg(m_name));
    } catch (...) {
        PQfinish(c);
        throw;
    }
    PQfinish(c);
}

TestDatabase::~TestDatabase()
{
    // An exception leaving a destructor would end the program, so a failed drop is ignored.
    try {
        PGconn *c = open(withDatabase(envUrl(QStringLiteral("super")), QStringLiteral("postgres")));
        run(c, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_name));
        PQfinish(c);
    } catch (...) {
    }
}

QString TestDatabase::senhaPapel()
{
    QFile f(qEnvironmentVariable("BALANCAO_SOURCE_DIR") + QStringLiteral("/db/demo-settings.conf"));
    if (f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        while (!f.atEnd()) {
            const QString line = QString::fromUtf8(f.readLine()).trimmed();
            if (line.startsWith(QLatin1String("KAVRO_USER_ROLE_PASSWORD=")))
                return line.section(QLatin1Char('='), 1);
        }
    }
    throw std::runtime_error("no KAVRO_USER_ROLE_PASSWORD in db/demo-settings.conf");
}

QString TestDatabase::url(const QString &role) const
{
    return withDatabase(envUrl(role), m_name);
}

PGconn *TestDatabase::connect(const QString &role) const
{
    return open(url(role));
}

void TestDatabase::exec(const QString &sql, const QString &role) const
{
    PGconn *c = connect(role);
    try {
        run(c, sql);
    } catch (...) {
        PQfinish(c);
        throw;
    }
    PQfinish(c);
}

QString TestDatabase::scalar(const QString &sql, const QString &role) const
{
    PGconn *c = connect(role);
    PGresult *r = PQexec(c, sql.toUtf8().constData());
    const auto st = PQresultStatus(r);
    QString out;
    std::string msg;
    // The error text is kept and thrown after both handles are freed.
    if (st != PGRES_TUPLES_OK)
        msg = PQresultErrorMessage(r);
    else if (PQntuples(r) > 0 && !PQgetisnull(r, 0, 0))
        out = QString::fromUtf8(PQgetvalue(r, 0, 0));
    else if (PQntuples(r) > 0)
        out = QLatin1String(""); // null value: empty, not null
    PQclear(r);
    PQfinish(c);
    if (!msg.empty())
        throw std::runtime_error("test database: " + msg);
    return out;
}
