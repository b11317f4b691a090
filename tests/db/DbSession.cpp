/*
 * Runs the tests' SQL over one libpq connection per object. Statements go through run(), whose
 * result the caller must clear: rows() turns it into optional strings or throws, error() turns it
 * into a message, and value() and exec() build on rows(). The role proof asks for a challenge and
 * answers it on the same connection before switching role.
 */
#include "DbSession.h"

#include <QCryptographicHash>
#include <fstream>
#include <stdexcept>

DbSession::DbSession(const QString &role) : m_conn(TestDatabase::instance().connect(role)) {}

DbSession DbSession::as(const std::string &user)
{
    DbSession s(QStringLiteral("super"));
    // Quotes the name as an identifier, since SET SESSION AUTHORIZATION takes no parameters. libpq
    // allocates the text, so it is copied into the statement and then released with PQfreemem.
    char *id = PQescapeIdentifier(s.m_conn, user.c_str(), user.size());
    const std::string stmt = std::string("SET SESSION AUTHORIZATION ") + id;
    PQfreemem(id);
    s.exec(stmt);
    return s;
}

// The source is left with a null connection, so its destructor skips PQfinish and the connection
// is closed once.
DbSession::DbSession(DbSession &&other) noexcept : m_conn(other.m_conn) { other.m_conn = nullptr; }

DbSession::~DbSession()
{
    if (m_conn)
        PQfinish(m_conn);
}

PGresult *DbSession::run(const std::string &sql, const std::vector<Value> &params)
{
    // These pointers borrow the strings in params, which must outlive the call; a null pointer
    // sends SQL NULL.
    std::vector<const char *> values;
    values.reserve(params.size());
    for (const Value &p : params)
        values.push_back(p ? p->c_str() : nullptr);
    // PQexecParams accepts one statement per call, so a sequence needs several calls. The final 0
    // asks for results as text.
    return PQexecParams(m_conn, sql.c_str(), static_cast<int>(values.size()), nullptr, values.data(), nullptr,
                        nullptr, 0);
}

std::vector<DbSession::Row> DbSession::rows(const std::string &sql, const std::vector<Value> &params)
{
    PGresult *r = run(sql, params);
    const auto status = PQresultStatus(r);
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
        // The message belongs to the result, so it is copied before PQclear frees it.
        const std::string msg = PQresultErrorMessage(r);
        PQclear(r);
        throw std::runtime_error(msg + "in: " + sql);
    }
    std::vector<Row> out;
    for (int i = 0; i < PQntuples(r); ++i) {
        Row row;
        // PQgetvalue returns an empty string for NULL too, so PQgetisnull is what keeps the two
        // apart.
        for (int j = 0; j < PQnfields(r); ++j)
            row.push_back(PQgetisnull(r, i, j) ? Value() : Value(PQgetvalue(r, i, j)));
        out.push_back(std::move(row));
    }
    PQclear(r);
    return out;
}

DbSession::Value DbSession::value(const std::string &sql, const std::vector<Value> &params)
{
    const auto result = rows(sql, params);
    if (result.size() != 1 || result.front().empty())
        throw std::runtime_error("expected one row from: " + sql);
    return result.front().front();
}

void DbSession::exec(const std::string &sql, const std::vector<Value> &params)
{
    rows(sql, params);
}

std::string DbSession::error(const std::string &sql, const std::vector<Value> &params, bool primary)
{
    PGresult *r = run(sql, params);
    std::string msg;
    if (PQresultStatus(r) == PGRES_FATAL_ERROR) {
        const char *text = primary ? PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY) : PQresultErrorMessage(r);
        msg = text ? text : "";
    }
    PQclear(r);
    return msg;
}

std::string demoSetting(const std::string &key)
{
    const std::string path = qEnvironmentVariable("BALANCAO_SOURCE_DIR").toStdString() + "/db/demo-settings.conf";
    std::ifstream in(path);
    std::string line;
    // The '=' is part of the prefix compared, so a key doesn't match a longer one that starts with
    // it. The first match wins, and everything after that '=' is returned unchanged.
    while (std::getline(in, line))
        if (line.rfind(key + "=", 0) == 0)
            return line.substr(key.size() + 1);
    throw std::runtime_error("no setting " + key + " in " + path);
}

// Computes SHA-256 of salt plus password, then SHA-256 of the challenge text followed by that
// digest. The inner digest goes in as 32 raw bytes; only the outer one becomes hex.
std::string DbSession::respostaDesafio()
{
    const auto r = rows("select salt, desafio from kavro.desafio_papel('kavro_user')");
    const QByteArray hash = QCryptographicHash::hash(
        QByteArray::fromStdString(r.at(0).at(0).value_or("") + demoSetting("KAVRO_USER_ROLE_PASSWORD")),
        QCryptographicHash::Sha256);
    return QCryptographicHash::hash(QByteArray::fromStdString(r.at(0).at(1).value_or("")) + hash,
                                    QCryptographicHash::Sha256)
        .toHex()
        .toStdString();
}

void DbSession::provaPapel()
{
    // PostgreSQL writes true as "t", so both false and NULL end in the exception.
    if (value("select kavro.verificar_senha_papel('kavro_user', $1)", {respostaDesafio()}) != "t")
        throw std::runtime_error("the server refused the kavro_user role's password");
    exec("set role kavro_user");
}
