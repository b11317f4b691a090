/*
 * Gives a serial port its starting line settings and passes on the packets of the splitter it owns
 * as a child.
 */
#include "U_PortaSerialBalanca.h"

namespace {
QString delimitador(int codigo)
{
    // Out-of-range codes count as none instead of being cut to 16 bits, where 65538 would become
    // character 2.
    if (codigo <= 0 || codigo > 0xFFFF)
        return {};
    return QString(QChar(char16_t(codigo)));
}
} // namespace

TPortaSerialBalanca::TPortaSerialBalanca(QObject *parent)
    : QSerialPort(parent)
    , m_pacote(new TPacoteSerial(this))
{
#ifdef Q_OS_WIN
    setPortName(QStringLiteral("COM1"));
#else
    setPortName(QStringLiteral("/dev/ttyS0"));
#endif
    setBaudRate(2400);
    setDataBits(Data8);
    setParity(NoParity);
    setStopBits(OneStop);
    setFlowControl(NoFlowControl);
    m_pacote->setDispositivo(this);
    // Signal chained to signal: each packet is re-emitted unchanged.
    connect(m_pacote, &TPacoteSerial::pacote, this, &TPortaSerialBalanca::pacote);
}

void TPortaSerialBalanca::definirDelimitadores(int caracterInicio, int caracterFim)
{
    m_pacote->setStartString(delimitador(caracterInicio));
    m_pacote->setStopString(delimitador(caracterFim));
}
