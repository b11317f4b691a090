#pragma once

// The scale simulator as a child process, for tests that read a scale (SCALE_SIM names its program).
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QStringList>
#include <functional>

// Processes events until the condition holds or the time is over; the condition's last value.
inline bool esperar(const std::function<bool()> &condicao, int ms = 5000)
{
    QDeadlineTimer prazo(ms);
    while (!condicao() && !prazo.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return condicao();
}

#ifdef SCALE_SIM
// Started with its arguments; prints where it listens.
class Simulador
{
public:
    explicit Simulador(const QStringList &argumentos)
    {
        m_processo.setProgram(QStringLiteral(SCALE_SIM));
        m_processo.setArguments(argumentos);
        m_processo.start();
        if (m_processo.waitForReadyRead(5000))
            m_endereco = QString::fromLatin1(m_processo.readLine()).trimmed();
    }
    ~Simulador()
    {
        m_processo.terminate();
        if (!m_processo.waitForFinished(3000))
            m_processo.kill();
    }
    // "PTY /dev/pts/N" or "TCP 127.0.0.1:PORT"
    QString pty() const { return m_endereco.startsWith(QLatin1String("PTY ")) ? m_endereco.mid(4) : QString(); }
    int portaTcp() const
    {
        return m_endereco.startsWith(QLatin1String("TCP ")) ? m_endereco.section(':', 1).toInt() : 0;
    }

private:
    QProcess m_processo;
    QString m_endereco;
};
#endif
