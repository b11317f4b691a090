/*
 * Cuts a stream of text into packets and emits each one. Data comes from the device's readyRead or
 * straight through receber, gathers in m_buffer, and is cut by separar; an unfinished packet waits
 * there for the next chunk, with m_dentro remembering that its beginning was already found.
 */
#include "U_PacoteSerial.h"

#include <QIODevice>
#include <algorithm>

TPacoteSerial::TPacoteSerial(QObject *parent)
    : QObject(parent)
{
}

void TPacoteSerial::setDispositivo(QIODevice *dispositivo)
{
    // Without this the former device would go on feeding the buffer, and setting the same device
    // twice would deliver its signal twice.
    if (m_dispositivo)
        disconnect(m_dispositivo, nullptr, this, nullptr);
    m_dispositivo = dispositivo;
    if (dispositivo)
        connect(dispositivo, &QIODevice::readyRead, this, &TPacoteSerial::lerDispositivo);
}

void TPacoteSerial::setStartString(const QString &inicio)
{
    m_inicio = inicio;
    // Text gathered under the old marker is dropped, since m_dentro would no longer hold for it.
    limpar();
}

void TPacoteSerial::setStopString(const QString &fim)
{
    m_fim = fim;
    limpar();
}

void TPacoteSerial::limpar()
{
    m_buffer.clear();
    m_dentro = false;
}

void TPacoteSerial::lerDispositivo()
{
    if (m_dispositivo)
        receber(QString::fromLatin1(m_dispositivo->readAll()));
}

void TPacoteSerial::receber(const QString &texto)
{
    if (texto.isEmpty())
        return;
    m_buffer += texto;
    // Packets are cut first and delivered afterwards, so a handler may feed or reconfigure the splitter.
    const QStringList pacotes = separar();
    for (const QString &p : pacotes)
        emit pacote(p);
}

// With start "S" and stop "E", "xxS12ES3" yields "S12E" and leaves "S3" buffered with m_dentro
// set.
QStringList TPacoteSerial::separar()
{
    QStringList pacotes;
    if (m_inicio.isEmpty() && m_fim.isEmpty()) {
        pacotes.append(m_buffer);
        m_buffer.clear();
        return pacotes;
    }
    qsizetype pos = 0; // start of the unread rest of the buffer
    for (;;) {
        if (!m_dentro) {
            if (!m_inicio.isEmpty()) {
                const qsizetype i = m_buffer.indexOf(m_inicio, pos);
                if (i < 0) {
                    // Keeps only what may still be the beginning of a start string.
                    pos = std::max(pos, m_buffer.size() - (m_inicio.size() - 1));
                    break;
                }
                pos = i;
            }
            m_dentro = true;
        }
        // The search starts after the start string, so identical start and stop strings do not
        // match on the same characters.
        const qsizetype corpo = pos + m_inicio.size();
        qsizetype fim = -1;
        if (!m_fim.isEmpty()) {
            const qsizetype f = m_buffer.indexOf(m_fim, corpo);
            if (f >= 0)
                fim = f + m_fim.size();
        } else {
            // The next start string is left in place to open the following packet; the last packet
            // therefore waits until another one begins.
            fim = m_buffer.indexOf(m_inicio, corpo);
        }
        if (fim < 0) {
            // Only an unfinished packet is measured: with the default limit 4096 characters are
            // kept and 4097 are dropped.
            if (m_buffer.size() - pos > m_tamanhoMaximo) {
                pos = m_buffer.size();
                m_dentro = false;
            }
            break;
        }
        pacotes.append(m_buffer.mid(pos, fim - pos));
        pos = fim;
        m_dentro = false;
    }
    m_buffer.remove(0, pos);
    return pacotes;
}
