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

// The connection was lost while a COMMIT was on its way; once connected again, what became of the transaction.
class ECommitPerdido : public EDatabaseError
{
public:
    enum Desfecho { Gravado, NaoGravado, Desconhecido };
    ECommitPerdido(QString message, Desfecho desfecho, quint64 xid, QString detail = {})
        : EDatabaseError(std::move(message), QStringLiteral("08006"), std::move(detail))
        , m_desfecho(desfecho)
        , m_xid(xid)
    {
    }
    Desfecho desfecho() const noexcept { return m_desfecho; }
    // the transaction's id (0 when it was not known)
    quint64 xid() const noexcept { return m_xid; }

private:
    Desfecho m_desfecho;
    quint64 m_xid;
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
