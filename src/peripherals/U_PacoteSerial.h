#pragma once

#include <QIODevice>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

// Packet splitter of a serial stream: a packet runs from the start string to the stop string, both included.
// Without a start string a packet begins right after the previous one; without a stop string it ends where the
// next start string begins; with neither, every received chunk is a packet. Bytes are read as Latin-1.
class TPacoteSerial : public QObject
{
    Q_OBJECT
public:
    explicit TPacoteSerial(QObject *parent = nullptr);

    // Reads the device whenever it has data.
    void setDispositivo(QIODevice *dispositivo);
    QIODevice *Dispositivo() const { return m_dispositivo; }

    QString StartString() const { return m_inicio; }
    void setStartString(const QString &inicio);
    QString StopString() const { return m_fim; }
    void setStopString(const QString &fim);
    // A packet growing past this length without its stop string is dropped.
    int TamanhoMaximo() const { return m_tamanhoMaximo; }
    void setTamanhoMaximo(int tamanho) { m_tamanhoMaximo = tamanho; }

    // Feeds received text; emits one pacote() per complete packet.
    void receber(const QString &texto);
    // Drops a partial packet.
    void limpar();

signals:
    void pacote(const QString &texto);

private:
    void lerDispositivo();
    QStringList separar();

    QPointer<QIODevice> m_dispositivo;
    QString m_inicio;
    QString m_fim;
    int m_tamanhoMaximo = 4096;
    QString m_buffer;
    bool m_dentro = false; // the buffer starts with a packet's start string
};
