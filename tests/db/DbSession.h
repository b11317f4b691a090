#pragma once

#include "TestDatabase.h"

#include <libpq-fe.h>
#include <optional>
#include <string>
#include <vector>

// One connection to the test program's copy of the database, closed when the object goes. Values travel as text;
// parameters are sent untyped, so the server gives them the type their place in the statement asks for.
class DbSession
{
public:
    using Value = std::optional<std::string>;
    using Row = std::vector<Value>;

    // A login of the demo data: "operator", "supervisor", "owner" or "super".
    explicit DbSession(const QString &role = QStringLiteral("operator"));
    // A superuser connection that became the given database user (SET SESSION AUTHORIZATION).
    static DbSession as(const std::string &user);

    DbSession(DbSession &&other) noexcept;
    DbSession(const DbSession &) = delete;
    DbSession &operator=(const DbSession &) = delete;
    ~DbSession();

    // Throw std::runtime_error with the server's message when the statement fails.
    std::vector<Row> rows(const std::string &sql, const std::vector<Value> &params = {});
    Value value(const std::string &sql, const std::vector<Value> &params = {}); // first column of the only row
    void exec(const std::string &sql, const std::vector<Value> &params = {});

    // Proves the kavro_user role's password on this connection as the module does (the password itself never
    // travels), then SET ROLE kavro_user: the module's writes are allowed from then on.
    void provaPapel();
    // The answer to a fresh challenge of this connection (kavro.desafio_papel), not yet sent.
    std::string respostaDesafio();

    // The message of the error the statement raises, as libpq reports it ("ERROR:  ...", DETAIL lines); empty when
    // it does not fail. primary: only the primary message.
    std::string error(const std::string &sql, const std::vector<Value> &params = {}, bool primary = false);

private:
    explicit DbSession(PGconn *conn)
        : m_conn(conn)
    {
    }
    PGresult *run(const std::string &sql, const std::vector<Value> &params);
    PGconn *m_conn = nullptr;
};

// A setting of db/demo-settings.conf (user names and passwords of the demo data).
std::string demoSetting(const std::string &key);
