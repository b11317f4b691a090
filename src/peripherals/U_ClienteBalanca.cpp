#include "U_ClienteBalanca.h"

TClienteBalanca::TClienteBalanca(QObject *parent)
    : QTcpSocket(parent)
{
    connect(this, &QIODevice::readyRead, this, [this] {
        const QByteArray dados = readAll();
        if (!dados.isEmpty())
            emit leitura(QString::fromLatin1(dados));
    });
}
