/*
 * Edits a serial port's settings in a modal dialog. The constructor builds the combo boxes; apart
 * from the port names, their items carry the value to set as item data behind the shown label.
 * executar drives one round: carregar copies the port's settings into the boxes, exec waits for
 * the user, and aplicar writes the boxes back only on confirmation, so cancelling leaves the port
 * as it was.
 */
#include "U_ConfiguracaoPortaSerial.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QIntValidator>
#include <QPushButton>
#include <QSerialPort>
#include <QSerialPortInfo>
#include <QVBoxLayout>

namespace {

QComboBox *novaCaixa(QWidget *pai, const char *nome)
{
    auto *c = new QComboBox(pai);
    c->setObjectName(QLatin1String(nome));
    return c;
}

// Selects by item data, not by label; a value that is not in the list leaves the current choice
// unchanged.
void selecionar(QComboBox *caixa, const QVariant &valor)
{
    const int i = caixa->findData(valor);
    if (i >= 0)
        caixa->setCurrentIndex(i);
}

} // namespace

TF_ConfiguracaoPortaSerial::TF_ConfiguracaoPortaSerial(QWidget *parent)
    : QDialog(parent)
    , CB_Porta(novaCaixa(this, "CB_Porta"))
    , CB_Velocidade(novaCaixa(this, "CB_Velocidade"))
    , CB_BitsDados(novaCaixa(this, "CB_BitsDados"))
    , CB_BitsParada(novaCaixa(this, "CB_BitsParada"))
    , CB_Paridade(novaCaixa(this, "CB_Paridade"))
    , CB_ControleFluxo(novaCaixa(this, "CB_ControleFluxo"))
{
    setObjectName(QStringLiteral("F_ConfiguracaoPortaSerial"));
    setWindowTitle(tr("Configuração da porta serial"));

    // Editable, so a port the system does not list at the moment can still be typed or shown.
    CB_Porta->setEditable(true);
    const auto portas = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo &info : portas)
        CB_Porta->addItem(info.portName());

    CB_Velocidade->setEditable(true);
    // The validator limits typing but still lets an unfinished entry such as an empty text stand,
    // so aplicar checks the number again.
    CB_Velocidade->setValidator(new QIntValidator(1, 4000000, CB_Velocidade));
    for (int v : {110, 300, 600, 1200, 2400, 4800, 9600, 14400, 19200, 38400, 56000, 57600, 115200, 128000, 256000})
        CB_Velocidade->addItem(QString::number(v), v);

    for (int b : {5, 6, 7, 8})
        CB_BitsDados->addItem(QString::number(b), b);

    // The label is not the stored value: "1,5" carries OneAndHalfStop, whose number is 3, so the
    // data has to be read back and never the text.
    CB_BitsParada->addItem(QStringLiteral("1"), int(QSerialPort::OneStop));
    CB_BitsParada->addItem(QStringLiteral("1,5"), int(QSerialPort::OneAndHalfStop));
    CB_BitsParada->addItem(QStringLiteral("2"), int(QSerialPort::TwoStop));

    CB_Paridade->addItem(tr("Nenhuma"), int(QSerialPort::NoParity));
    CB_Paridade->addItem(tr("Par"), int(QSerialPort::EvenParity));
    CB_Paridade->addItem(tr("Ímpar"), int(QSerialPort::OddParity));
    CB_Paridade->addItem(tr("Marca"), int(QSerialPort::MarkParity));
    CB_Paridade->addItem(tr("Espaço"), int(QSerialPort::SpaceParity));

    CB_ControleFluxo->addItem(tr("Nenhum"), int(QSerialPort::NoFlowControl));
    CB_ControleFluxo->addItem(tr("Hardware"), int(QSerialPort::HardwareControl));
    CB_ControleFluxo->addItem(tr("Software"), int(QSerialPort::SoftwareControl));

    auto *formulario = new QFormLayout;
    formulario->addRow(tr("Porta:"), CB_Porta);
    formulario->addRow(tr("Velocidade (bits/s):"), CB_Velocidade);
    formulario->addRow(tr("Bits de dados:"), CB_BitsDados);
    formulario->addRow(tr("Bits de parada:"), CB_BitsParada);
    formulario->addRow(tr("Paridade:"), CB_Paridade);
    formulario->addRow(tr("Controle de fluxo:"), CB_ControleFluxo);

    auto *botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    botoes->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("B_OK"));
    botoes->button(QDialogButtonBox::Ok)->setText(tr("OK"));
    botoes->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("B_Cancelar"));
    botoes->button(QDialogButtonBox::Cancel)->setText(tr("Cancelar"));
    connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *principal = new QVBoxLayout(this);
    principal->addLayout(formulario);
    principal->addWidget(botoes);
}

// Has to run before aplicar: until then each list stands on its first item, for example 5 data
// bits.
void TF_ConfiguracaoPortaSerial::carregar(const QSerialPort &porta)
{
    CB_Porta->setCurrentText(porta.portName());
    const int velocidade = porta.baudRate();
    // A speed outside the standard list, say 31250, is added as an item; otherwise selecionar
    // would leave another speed showing and confirming would change the port.
    if (CB_Velocidade->findData(velocidade) < 0)
        CB_Velocidade->addItem(QString::number(velocidade), velocidade);
    selecionar(CB_Velocidade, velocidade);
    selecionar(CB_BitsDados, int(porta.dataBits()));
    selecionar(CB_BitsParada, int(porta.stopBits()));
    selecionar(CB_Paridade, int(porta.parity()));
    selecionar(CB_ControleFluxo, int(porta.flowControl()));
}

void TF_ConfiguracaoPortaSerial::aplicar(QSerialPort &porta) const
{
    // A blank name keeps the port's present one.
    const QString nome = CB_Porta->currentText().trimmed();
    if (!nome.isEmpty())
        porta.setPortName(nome);
    bool ok = false;
    // Reads the text because a typed speed has no item data of its own; an empty or zero entry
    // leaves the port's speed unchanged.
    const int velocidade = CB_Velocidade->currentText().toInt(&ok);
    if (ok && velocidade > 0)
        porta.setBaudRate(velocidade);
    // These lists are not editable, so their data is one of the values stored by the constructor
    // and can be cast back to the enum.
    porta.setDataBits(QSerialPort::DataBits(CB_BitsDados->currentData().toInt()));
    porta.setStopBits(QSerialPort::StopBits(CB_BitsParada->currentData().toInt()));
    porta.setParity(QSerialPort::Parity(CB_Paridade->currentData().toInt()));
    porta.setFlowControl(QSerialPort::FlowControl(CB_ControleFluxo->currentData().toInt()));
}

bool TF_ConfiguracaoPortaSerial::executar(QSerialPort *porta, QWidget *parent)
{
    if (!porta)
        return false;
    TF_ConfiguracaoPortaSerial dialogo(parent);
    dialogo.carregar(*porta);
    if (dialogo.exec() != QDialog::Accepted)
        return false;
    dialogo.aplicar(*porta);
    return true;
}
