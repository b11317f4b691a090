#include "U_ClienteBalanca.h"

#include <QTimer>

TClienteBalanca::TClienteBalanca(QObject *parent)
    : QTcpSocket(parent)
{
    setReadBufferSize(tamanhoBuffer);
    connect(this, &QIODevice::readyRead, this, [this] {
        if (!m_leituraAgendada)
            lerPedaco();
    });
}

void TClienteBalanca::lerPedaco()
{
    m_leituraAgendada = false;
    const QByteArray dados = read(tamanhoLeitura);
    // the rest waits for the next pass of the event loop: timers, paints and input come first
    if (bytesAvailable() > 0) {
        m_leituraAgendada = true;
        QTimer::singleShot(0, this, [this] { lerPedaco(); });
    }
    if (!dados.isEmpty())
        emit leitura(QString::fromLatin1(dados));
}
