#pragma once

#include <QByteArray>
#include <QString>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

// A pseudo-terminal pair standing in for a serial line: the test writes the scale's bytes on the master side,
// the code under test opens the slave by name. The slave is kept open here too, so that a port closing and
// reopening does not hang the line up.
class PseudoTerminal
{
public:
    PseudoTerminal()
    {
        char nome[256] = {};
        termios modo {};
        cfmakeraw(&modo);
        if (openpty(&m_mestre, &m_escravo, nome, &modo, nullptr) == 0) {
            m_nome = QString::fromLocal8Bit(nome);
            fcntl(m_mestre, F_SETFL, fcntl(m_mestre, F_GETFL) | O_NONBLOCK);
        }
    }
    ~PseudoTerminal()
    {
        if (m_mestre >= 0)
            ::close(m_mestre);
        if (m_escravo >= 0)
            ::close(m_escravo);
    }
    PseudoTerminal(const PseudoTerminal &) = delete;
    PseudoTerminal &operator=(const PseudoTerminal &) = delete;

    bool valido() const { return m_mestre >= 0; }
    QString nome() const { return m_nome; }
    int mestre() const { return m_mestre; }
    // The device goes away, as an adapter pulled out: the other side's reads fail from now on.
    void desligar()
    {
        if (m_mestre >= 0)
            ::close(m_mestre);
        m_mestre = -1;
    }
    bool escrever(const QByteArray &dados) const
    {
        return ::write(m_mestre, dados.constData(), size_t(dados.size())) == dados.size();
    }

private:
    int m_mestre = -1;
    int m_escravo = -1;
    QString m_nome;
};
