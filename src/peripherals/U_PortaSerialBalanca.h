#pragma once

#include "U_PacoteSerial.h"

#include <QSerialPort>

// A weighing screen's serial port: the screens' design settings (2400 bit/s, 8N1, no flow control) and its
// packet splitter, whose packets arrive through pacote().
class TPortaSerialBalanca : public QSerialPort
{
    Q_OBJECT
public:
    explicit TPortaSerialBalanca(QObject *parent = nullptr);

    TPacoteSerial *Pacote() const { return m_pacote; }
    // Start and stop strings from character codes (0: none).
    void definirDelimitadores(int caracterInicio, int caracterFim);

signals:
    void pacote(const QString &texto);

private:
    TPacoteSerial *m_pacote;
};
