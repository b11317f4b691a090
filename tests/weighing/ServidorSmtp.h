/*
 * Runs the mail server as a child process: the constructor starts it and reads the port from its
 * first output line, and the destructor stops it. Server and test share a temporary folder, which
 * mensagens() reads afresh on each call, without waiting for a message still on its way.
 */
#pragma once

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A local SMTP server (tests/weighing/smtp_teste.py on Debian's aiosmtpd) for one test: it keeps what
// it accepts as JSON records (envelope, login, decoded headers and body).
class ServidorSmtp
{
public:
    struct Opcoes
    {
        QString recusa; // "", "rcpt" or "data"
        QString usuario; // a login is required when set
        QString senha;
    };

    ServidorSmtp()
        : ServidorSmtp(Opcoes {})
    {
    }
    explicit ServidorSmtp(const Opcoes &o)
    {
        QStringList args {qEnvironmentVariable("BALANCAO_SOURCE_DIR") + QStringLiteral("/tests/weighing/smtp_teste.py"),
                          m_pasta.path()};
        if (!o.recusa.isEmpty())
            args << QStringLiteral("--recusa") << o.recusa;
        if (!o.usuario.isEmpty())
            args << QStringLiteral("--usuario") << o.usuario << QStringLiteral("--senha") << o.senha;
        // Error output stays apart so it cannot be taken for the port line, and the failure below
        // can quote it.
        m_processo.setProcessChannelMode(QProcess::SeparateChannels);
        m_processo.start(QStringLiteral("/usr/bin/python3"), args);
        if (!m_processo.waitForStarted(10000) || !m_processo.waitForReadyRead(15000)) {
            // Not a fatal failure: the test goes on with porta() at 0.
            ADD_FAILURE() << "SMTP server did not start: " << m_processo.readAllStandardError().toStdString();
            return;
        }
        m_porta = m_processo.readLine().trimmed().toInt();
    }
    ~ServidorSmtp()
    {
        m_processo.terminate();
        if (!m_processo.waitForFinished(5000))
            m_processo.kill();
        // Collects the process after a kill, before the members are destroyed and the folder is
        // deleted.
        m_processo.waitForFinished(2000);
    }

    int porta() const { return m_porta; }

    // The messages accepted so far, in arrival order.
    QList<QJsonObject> mensagens() const
    {
        QList<QJsonObject> out;
        const QDir dir(m_pasta.path());
        QStringList nomes = dir.entryList({QStringLiteral("*.json")}, QDir::Files);
        // Compares the number before the first dot, since by text 10.json would come before
        // 9.json.
        std::sort(nomes.begin(), nomes.end(), [](const QString &a, const QString &b) {
            return a.section(QLatin1Char('.'), 0, 0).toInt() < b.section(QLatin1Char('.'), 0, 0).toInt();
        });
        for (const QString &n : nomes) {
            QFile f(dir.filePath(n));
            if (f.open(QIODevice::ReadOnly))
                out << QJsonDocument::fromJson(f.readAll()).object();
        }
        return out;
    }

    static QStringList textos(const QJsonArray &a)
    {
        QStringList out;
        for (const auto &v : a)
            out << v.toString();
        return out;
    }

    // A port on which nothing listens.
    static int portaFechada()
    {
        // The system picks a free port, and s stops listening on it when the function returns.
        QTcpServer s;
        s.listen(QHostAddress::LocalHost);
        return s.serverPort();
    }

private:
    // Declared before m_processo, so it is destroyed after it and the folder outlives the process
    // object.
    QTemporaryDir m_pasta;
    QProcess m_processo;
    int m_porta = 0;
};
