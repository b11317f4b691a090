#pragma once

#include <QString>
#include <exception>
#include <string>

// An error carrying a user-readable (Portuguese) message.
class Exception : public std::exception
{
public:
    explicit Exception(QString message)
        : m_message(std::move(message))
        , m_utf8(m_message.toStdString())
    {
    }
    const QString &message() const noexcept { return m_message; }
    const char *what() const noexcept override { return m_utf8.c_str(); }

private:
    QString m_message;
    std::string m_utf8;
};

// An error reported by the database server or the client library.
class EDatabaseError : public Exception
{
public:
    explicit EDatabaseError(QString message, QString sqlState = {}, QString detail = {})
        : Exception(std::move(message))
        , m_sqlState(std::move(sqlState))
        , m_detail(std::move(detail))
    {
    }
    const QString &sqlState() const noexcept { return m_sqlState; }
    const QString &detail() const noexcept { return m_detail; }

private:
    QString m_sqlState;
    QString m_detail;
};

// The silent refusal: raised after a message box has told the user why; handlers swallow it.
class EAbort : public std::exception
{
public:
    const char *what() const noexcept override { return "Operation aborted"; }
};

[[noreturn]] inline void Abort()
{
    throw EAbort();
}
