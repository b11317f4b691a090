#pragma once

#include <QTcpSocket>

// A weighing screen's TCP client for a network scale indicator: what it receives arrives as text (Latin-1)
// through leitura(), in chunks of at most tamanhoLeitura bytes, one chunk per pass of the event loop, so that a
// flood on the link never holds the screen; the socket buffers at most tamanhoBuffer bytes (the sender waits
// meanwhile). Socket errors raise nothing; a failed connection shows in aguardarConexaoBalanca.
class TClienteBalanca : public QTcpSocket
{
    Q_OBJECT
public:
    explicit TClienteBalanca(QObject *parent = nullptr);

    static constexpr qint64 tamanhoLeitura = 4096;
    static constexpr qint64 tamanhoBuffer = 64 * 1024;

signals:
    void leitura(const QString &texto);

private:
    void lerPedaco();
    bool m_leituraAgendada = false;
};
