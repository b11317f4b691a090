#pragma once

#include <QDialog>

class QComboBox;
class QSerialPort;

// Set-up dialog of a serial port: port, speed, data bits, stop bits, parity and flow control.
class TF_ConfiguracaoPortaSerial : public QDialog
{
    Q_OBJECT
public:
    explicit TF_ConfiguracaoPortaSerial(QWidget *parent = nullptr);

    // Shows the port's settings and applies the edited ones when confirmed; true when confirmed.
    static bool executar(QSerialPort *porta, QWidget *parent = nullptr);

    void carregar(const QSerialPort &porta);
    void aplicar(QSerialPort &porta) const;

private:
    QComboBox *CB_Porta;
    QComboBox *CB_Velocidade;
    QComboBox *CB_BitsDados;
    QComboBox *CB_BitsParada;
    QComboBox *CB_Paridade;
    QComboBox *CB_ControleFluxo;
};
