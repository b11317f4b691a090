#pragma once

#include <QTcpSocket>

// A weighing screen's TCP client for a network scale indicator: every chunk received arrives as text
// (Latin-1) through leitura(); socket errors raise nothing, a failed connection shows in aguardarConexaoBalanca.
class TClienteBalanca : public QTcpSocket
{
    Q_OBJECT
public:
    explicit TClienteBalanca(QObject *parent = nullptr);

signals:
    void leitura(const QString &texto);
};
