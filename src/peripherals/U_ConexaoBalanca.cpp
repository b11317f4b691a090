/*
 * Opens, closes, probes and configures the link to a weighing scale, a serial port or a TCP
 * socket, and holds text helpers for plates, masks and padding. Opening closes first and then
 * branches on the object's type; a socket only starts connecting there, and aguardarConexaoBalanca
 * later tells whether it got through. Serial detection is a self-deleting object driven by a
 * timer, which borrows the caller's port and silences its signals meanwhile. Port settings travel
 * between a QSerialPort and PORT.INI.
 */
#include "U_ConexaoBalanca.h"

#include "TQuery.h"
#include "U_Arquivo.h"
#include "U_AvisoPeriferico.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSerialPort>
#include <QSettings>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QThread>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Dynamic properties where abrirCliente leaves the requested address, so that
// aguardarConexaoBalanca can name it in its warning.
const char *const propriedadeHost = "Host";
const char *const propriedadePorta = "Port";

QString textoIndisponivel(const QString &porta)
{
    return QCoreApplication::translate("U_ConexaoBalanca",
                                       "Porta de Comunicação parametrizada \"%1\" não existe ou está indisponível.")
        .arg(porta);
}

// Sets the port up while it is closed; open() then applies the values. A speed outside the table
// or data bits outside 5 to 8 are passed over and the port keeps what it had, while an unlisted
// parity ends as space parity.
void aplicarParametros(QSerialPort *porta, const TParametrizacaoPeriferico &p)
{
    static const int velocidades[] = {
        110, 300, 600, 1200, 2400, 4800, 9600, 14400, 19200, 38400, 56000, 57600, 115200, 128000, 256000};
    porta->setPortName(p.PortaComunicacao);
    if (std::find(std::begin(velocidades), std::end(velocidades), p.BitsSegundos) != std::end(velocidades))
        porta->setBaudRate(p.BitsSegundos);
    if (p.BitsDados >= 5 && p.BitsDados <= 8)
        porta->setDataBits(QSerialPort::DataBits(p.BitsDados));
    if (p.BitsParada == 1)
        porta->setStopBits(QSerialPort::OneStop);
    else if (p.BitsParada == 1.5)
        porta->setStopBits(QSerialPort::OneAndHalfStop);
    else
        porta->setStopBits(QSerialPort::TwoStop);
    switch (p.Paridade) {
    case ppNenhum:
        porta->setParity(QSerialPort::NoParity);
        break;
    case ppPar:
        porta->setParity(QSerialPort::EvenParity);
        break;
    case ppImpar:
        porta->setParity(QSerialPort::OddParity);
        break;
    case ppMarca:
        porta->setParity(QSerialPort::MarkParity);
        break;
    default:
        porta->setParity(QSerialPort::SpaceParity);
        break;
    }
    switch (p.ControleFluxo) {
    case cfHardware:
        porta->setFlowControl(QSerialPort::HardwareControl);
        break;
    case cfSoftware:
        porta->setFlowControl(QSerialPort::SoftwareControl);
        break;
    default:
        porta->setFlowControl(QSerialPort::NoFlowControl);
        break;
    }
}

// Sets aberta only after a successful open; every other way out leaves the caller's false in
// place.
void abrirSerial(QSerialPort *porta, const TParametrizacaoPeriferico &p, const QString &pasta, bool &aberta)
{
    if (!p.Parametrizado) {
        if (!pasta.isEmpty())
            carregarConfiguracaoPorta(porta, pasta + QStringLiteral("PORT.INI"));
    } else
        aplicarParametros(porta, p);

    if (p.PortaComunicacao.isEmpty())
        return;
    // The test opens the name through a port object of its own, so it needs this port closed, as
    // abrirPortaBalanca has done.
    if (!portaSerialExiste(p.PortaComunicacao)) {
        avisoPeriferico(textoIndisponivel(p.PortaComunicacao));
        return;
    }
    if (porta->open(QIODevice::ReadWrite)) {
        porta->clear();
        aberta = true;
    }
}

void abrirCliente(QTcpSocket *cliente, const TParametrizacaoPeriferico &p)
{
    // abort() drops any connection at once and leaves the socket unconnected, as connectToHost
    // needs; the pause then blocks the calling thread for 250 ms.
    cliente->abort();
    QThread::msleep(250);
    cliente->setProperty(propriedadeHost, p.balancaIP);
    cliente->setProperty(propriedadePorta, p.balancaIpPorta);
    QString erro;
    // The range check also keeps the quint16 cast below exact: 70000 would otherwise wrap to 4464.
    if (p.balancaIP.trimmed().isEmpty())
        erro = QCoreApplication::translate("U_ConexaoBalanca", "Endereço da balança não informado.");
    else if (p.balancaIpPorta < 1 || p.balancaIpPorta > 65535)
        erro = QCoreApplication::translate("U_ConexaoBalanca", "Porta TCP inválida.");
    if (erro.isEmpty()) {
        cliente->connectToHost(p.balancaIP, quint16(p.balancaIpPorta));
        return;
    }
    avisoPeriferico(
        QCoreApplication::translate("U_ConexaoBalanca", "Não foi possível abrir a porta de comunicação \"%1:%2\n%3")
            .arg(p.balancaIP)
            .arg(p.balancaIpPorta)
            .arg(erro));
}

// gravarConfiguracaoPorta writes these words and carregarConfiguracaoPorta compares against them,
// so changing one makes existing PORT.INI files lose that setting when read.
QString textoParidade(QSerialPort::Parity p)
{
    switch (p) {
    case QSerialPort::EvenParity:
        return QStringLiteral("Even");
    case QSerialPort::OddParity:
        return QStringLiteral("Odd");
    case QSerialPort::MarkParity:
        return QStringLiteral("Mark");
    case QSerialPort::SpaceParity:
        return QStringLiteral("Space");
    default:
        return QStringLiteral("None");
    }
}

QString textoFluxo(QSerialPort::FlowControl f)
{
    switch (f) {
    case QSerialPort::HardwareControl:
        return QStringLiteral("Hardware");
    case QSerialPort::SoftwareControl:
        return QStringLiteral("Software");
    default:
        return QStringLiteral("None");
    }
}

QString textoParada(QSerialPort::StopBits s)
{
    switch (s) {
    case QSerialPort::OneAndHalfStop:
        return QStringLiteral("1.5");
    case QSerialPort::TwoStop:
        return QStringLiteral("2");
    default:
        return QStringLiteral("1");
    }
}

} // namespace

// Returns true only for a serial port that opened. For a socket the result is false even with the
// connection under way; aguardarConexaoBalanca gives the outcome.
bool abrirPortaBalanca(QObject *conexao, const TParametrizacaoPeriferico &parametros)
{
    bool aberta = false;
    const QString pasta = pastaTemporaria();
    // Closing comes first because it writes an open serial port's settings to PORT.INI, which
    // abrirSerial may read back, and because a port still open would fail the availability test.
    fecharPortaBalanca(conexao);
    if (auto *porta = qobject_cast<QSerialPort *>(conexao))
        abrirSerial(porta, parametros, pasta, aberta);
    else if (auto *cliente = qobject_cast<QTcpSocket *>(conexao))
        abrirCliente(cliente, parametros);
    else
        avisoPeriferico(QCoreApplication::translate(
            "U_ConexaoBalanca", "Dispositivo desconhecido.\nEntre em contato com o suporte técnico!"));
    return aberta;
}

void fecharPortaBalanca(QObject *conexao)
{
    if (auto *porta = qobject_cast<QSerialPort *>(conexao)) {
        if (porta->isOpen()) {
            gravarConfiguracaoPorta(porta, QString(), QStringLiteral("PORT.INI"));
            porta->clear();
            porta->close();
        }
    } else if (auto *cliente = qobject_cast<QTcpSocket *>(conexao)) {
        if (cliente->state() != QAbstractSocket::UnconnectedState)
            cliente->abort();
    }
}

// Gives a started connection about 600 ms: two sleeps of 300 ms, each followed by processEvents so
// that the socket's state can move on. Other pending events run there too, so unrelated handlers
// may be entered during the wait.
bool aguardarConexaoBalanca(QTcpSocket *cliente)
{
    for (int i = 0; i < 2; ++i) {
        QThread::msleep(300);
        QCoreApplication::processEvents();
    }
    if (cliente && cliente->state() == QAbstractSocket::ConnectedState)
        return true;
    QString host;
    int porta = 0;
    if (cliente) {
        host = cliente->property(propriedadeHost).toString();
        porta = cliente->property(propriedadePorta).toInt();
        if (host.isEmpty()) {
            host = cliente->peerName();
            porta = cliente->peerPort();
        }
    }
    avisoPeriferico(textoIndisponivel(QStringLiteral("%1:%2").arg(host).arg(porta)));
    return false;
}

// Twenty fixed names, COM1 to COM20 on Windows and /dev/ttyS0 to /dev/ttyS19 elsewhere; whether a
// port exists shows when the probe opens it.
QStringList portasSeriaisCandidatas()
{
    QStringList nomes;
    for (int i = 0; i < 20; ++i) {
#ifdef Q_OS_WIN
        nomes << QStringLiteral("COM%1").arg(i + 1);
#else
        nomes << QStringLiteral("/dev/ttyS%1").arg(i);
#endif
    }
    return nomes;
}

// Null means that detection is switched off or no port was given. Otherwise the object belongs to
// porta, starts by itself and deletes itself when done.
TDeteccaoPortaSerial *detectarPortaSerialBalanca(const TParametrizacaoPeriferico &parametros,
                                                 QSerialPort *porta,
                                                 const QStringList &candidatos)
{
    if (parametros.detectar_porta_serial != 1 || !porta)
        return nullptr;
    return new TDeteccaoPortaSerial(parametros, porta, candidatos);
}

// The port's own name goes in front of the candidates, so a hit at index 0 is the port as it was
// and stores nothing.
TDeteccaoPortaSerial::TDeteccaoPortaSerial(const TParametrizacaoPeriferico &parametros,
                                           QSerialPort *porta,
                                           const QStringList &candidatos)
    : QObject(porta)
    , m_parametros(parametros)
    , m_porta(porta)
    , m_original(porta->portName())
    , m_nomes(QStringList {porta->portName()} + candidatos)
{
    // what the probe reads is not a packet for the screen
    porta->blockSignals(true);
    m_relogio.setInterval(4);
    connect(&m_relogio, &QTimer::timeout, this, &TDeteccaoPortaSerial::escuta);
    // The first probe waits for the event loop, which lets the caller connect to concluida before
    // it can be emitted.
    QTimer::singleShot(0, this, &TDeteccaoPortaSerial::sondaProxima);
}

// Covers a probe deleted before termina ran: with its signals still blocked the port would no
// longer announce data to the screen.
TDeteccaoPortaSerial::~TDeteccaoPortaSerial()
{
    if (m_porta)
        m_porta->blockSignals(false);
}

// Moves to the next name that opens and listens there, passing over those that do not. Control
// goes back to the event loop meanwhile, and escuta calls here again when a port stays silent.
void TDeteccaoPortaSerial::sondaProxima()
{
    m_relogio.stop();
    while (m_porta && ++m_indice < m_nomes.size()) {
        m_porta->close();
        m_porta->setPortName(m_nomes.at(m_indice));
        if (m_porta->open(QIODevice::ReadWrite)) {
            m_vezes = 0;
            m_relogio.start();
            return;
        }
    }
    if (!m_porta) {
        deleteLater();
        return;
    }
    // none answered: the port goes back to its own name
    m_porta->close();
    m_porta->setPortName(m_original);
    // The close above must come first, since this test opens the same name through another object.
    if (portaSerialExiste(m_original))
        m_porta->open(QIODevice::ReadWrite);
    avisoPeriferico(QCoreApplication::translate("U_ConexaoBalanca",
                                                "Atenção! Balança não localizada! Verifique se a Balança está ligada "
                                                "e conectada na Estação de Trabalho!!"),
                    QCoreApplication::translate("U_ConexaoBalanca", "Aviso"));
    termina(QString());
}

// Runs on each 4 ms tick for the port being tried. Any byte counts as the scale's answer; its
// content is not looked at.
void TDeteccaoPortaSerial::escuta()
{
    if (!m_porta) {
        m_relogio.stop();
        deleteLater();
        return;
    }
    m_porta->waitForReadyRead(0);
    if (!m_porta->read(1024).isEmpty()) {
        m_relogio.stop();
        const QString nome = m_nomes.at(m_indice);
        // found on a candidate other than the port's own name and the settings': stored for the workstation
        if (m_indice > 0 && nome != m_parametros.PortaComunicacao) {
            // A failed store becomes a warning, so the probe still ends with the port it found.
            try {
                gravarPortaSerialDetectada(m_parametros, nome);
            } catch (const std::exception &e) {
                avisoPeriferico(QString::fromUtf8(e.what()));
            }
        }
        termina(m_porta->portName());
        return;
    }
    // Thirty-one silent ticks of 4 ms make about 124 ms per port; the own name plus twenty
    // candidates take roughly 2.6 s when all open and none answers.
    if (++m_vezes >= 31 || !m_porta->isOpen())
        sondaProxima();
}

void TDeteccaoPortaSerial::termina(const QString &encontrada)
{
    if (m_porta) {
        // Clearing before the signals return keeps leftover probe bytes from reaching the screen
        // as a packet.
        m_porta->clear();
        m_porta->blockSignals(false);
    }
    emit concluida(encontrada);
    // Deletion is deferred because sondaProxima or escuta, which called this, is still running on
    // the object.
    deleteLater();
}

bool portaSerialExiste(const QString &nome)
{
    if (nome.trimmed().isEmpty())
        return false;
    // Opening is the test: the port must exist and nobody (another program or another port object of this
    // module) may hold it.
    QSerialPort teste;
    teste.setPortName(nome);
    if (!teste.open(QIODevice::ReadWrite))
        return false;
    teste.close();
    return true;
}

// Probes one name while the caller waits: up to 31 waits of 4 ms, about 124 ms, for a first chunk
// of at most 1024 bytes. Empty means that the port did not open or stayed silent. The port keeps
// the new name and is not closed again here.
QString lerStringPorta(QSerialPort *porta, const QString &nome)
{
    if (!porta)
        return {};
    porta->close();
    porta->setPortName(nome);
    if (!porta->open(QIODevice::ReadWrite))
        return {};
    // What the probe reads is not a packet for the screen.
    const QSignalBlocker silencio(porta);
    for (int i = 0; i < 31; ++i) {
        porta->waitForReadyRead(4);
        const QByteArray dados = porta->read(1024);
        if (!dados.isEmpty())
            return QString::fromLatin1(dados);
        if (!porta->isOpen())
            break;
    }
    return {};
}

// A blank name stores nothing. Exceptions from the query are not caught here; escuta turns them
// into a warning.
void gravarPortaSerialDetectada(const TParametrizacaoPeriferico &parametros, const QString &porta)
{
    if (porta.trimmed().isEmpty())
        return;
    TQuery q;
    q.SQL() << QStringLiteral(
        "CALL pkg_parametro_balanca_item.setar_porta_serial_balanca(:p_id_parametro_balanca_item, ")
            << QStringLiteral(":p_porta)");
    q.ParamByName(QStringLiteral("p_id_parametro_balanca_item"))
        .setAsFloat(parametros.id_parametro_balanca_item.toDouble());
    q.ParamByName(QStringLiteral("p_porta")).setAsString(porta);
    q.ExecSQL();
}

// Does nothing for an object that is not a serial port. A given pasta is joined to the file name
// as it stands, so it must end in a separator, as pastaTemporaria's result does.
void gravarConfiguracaoPorta(QObject *porta, const QString &pasta, const QString &arquivo)
{
    auto *serial = qobject_cast<QSerialPort *>(porta);
    if (!serial)
        return;
    // told when the port was opened; closing stays silent
    const QString folder = pasta.trimmed().isEmpty() ? pastaTemporaria(false) : pasta;
    if (folder.isEmpty())
        return;
    // a new file beside the old one takes its name: a symlink in its place is replaced, never followed
    try {
        GravaArquivo(
            folder + arquivo,
            [serial](const QString &temporario) {
                QSettings ini(temporario, QSettings::IniFormat);
                ini.beginGroup(QStringLiteral("ComPort"));
                ini.setValue(QStringLiteral("Port"), serial->portName());
                ini.setValue(QStringLiteral("BaudRate"), serial->baudRate());
                ini.setValue(QStringLiteral("DataBits"), int(serial->dataBits()));
                ini.setValue(QStringLiteral("StopBits"), textoParada(serial->stopBits()));
                ini.setValue(QStringLiteral("Parity"), textoParidade(serial->parity()));
                ini.setValue(QStringLiteral("FlowControl"), textoFluxo(serial->flowControl()));
                ini.endGroup();
                // sync() forces the write now, so that status() can report a failure before the
                // temporary file is handed back.
                ini.sync();
                return ini.status() == QSettings::NoError;
            },
            TLinkSimbolico::Substitui);
    } catch (const std::exception &) {
        // a settings file that cannot be written is ignored
    }
}

// Applies what the file holds and leaves the port's own value where a key is missing or out of
// range. True means that the file was accepted, not that it held a setting.
bool carregarConfiguracaoPorta(QSerialPort *porta, const QString &caminho)
{
    if (!porta || caminho.isEmpty())
        return false;
    struct stat st = {};
    // lstat looks at the name itself, so a symlink is seen as one and refused below. A missing
    // file gives no warning.
    if (::lstat(QFile::encodeName(caminho).constData(), &st) != 0)
        return false;
    if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
        avisoPeriferico(
            QCoreApplication::translate("U_ConexaoBalanca",
                                        "O arquivo \"%1\" não foi lido: é um link simbólico, não é um arquivo "
                                        "comum ou pertence a outro usuário.")
                .arg(caminho));
        return false;
    }
    QSettings ini(caminho, QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("ComPort"));
    const QString nome = ini.value(QStringLiteral("Port")).toString();
    if (!nome.isEmpty())
        porta->setPortName(nome);
    bool ok = false;
    const int velocidade = ini.value(QStringLiteral("BaudRate")).toInt(&ok);
    if (ok && velocidade > 0)
        porta->setBaudRate(velocidade);
    const int dados = ini.value(QStringLiteral("DataBits")).toInt(&ok);
    if (ok && dados >= 5 && dados <= 8)
        porta->setDataBits(QSerialPort::DataBits(dados));
    const QString parada = ini.value(QStringLiteral("StopBits")).toString();
    if (parada == QLatin1String("1"))
        porta->setStopBits(QSerialPort::OneStop);
    else if (parada == QLatin1String("1.5"))
        porta->setStopBits(QSerialPort::OneAndHalfStop);
    else if (parada == QLatin1String("2"))
        porta->setStopBits(QSerialPort::TwoStop);
    const QString paridade = ini.value(QStringLiteral("Parity")).toString();
    // "Even" selects EvenParity through the writer's own words; an unknown or missing text matches
    // nothing and leaves the parity alone.
    for (auto p : {QSerialPort::NoParity,
                   QSerialPort::EvenParity,
                   QSerialPort::OddParity,
                   QSerialPort::MarkParity,
                   QSerialPort::SpaceParity}) {
        if (paridade == textoParidade(p))
            porta->setParity(p);
    }
    const QString fluxo = ini.value(QStringLiteral("FlowControl")).toString();
    for (auto f : {QSerialPort::NoFlowControl, QSerialPort::HardwareControl, QSerialPort::SoftwareControl}) {
        if (fluxo == textoFluxo(f))
            porta->setFlowControl(f);
    }
    return true;
}

namespace {

// A folder of the user's own under a per-user base, made 0700 when missing; empty (and the user told, when
// asked) when the name is taken by a symlink, something else than a folder, or a folder of another user.
QString pastaPropria(const QString &base, const QString &nome, bool avisar)
{
    if (base.isEmpty())
        return QString();
    const QString pasta = QDir(base).filePath(nome);
    const QByteArray caminho = QFile::encodeName(pasta);
    QDir().mkpath(base);
    // mkdir also fails when the folder already exists; the lstat below then judges what is there.
    // The chmod restores owner bits that the process's umask may have removed.
    if (::mkdir(caminho.constData(), 0700) == 0)
        ::chmod(caminho.constData(), 0700);
    struct stat st = {};
    if (::lstat(caminho.constData(), &st) != 0) {
        if (avisar)
            avisoPeriferico(QCoreApplication::translate(
                                "U_ConexaoBalanca",
                                "Não foi possível criar a pasta \"%1\": o arquivo PORT.INI não será lido nem "
                                "gravado.")
                                .arg(pasta));
        return QString();
    }
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) {
        if (avisar)
            avisoPeriferico(QCoreApplication::translate(
                                "U_ConexaoBalanca",
                                "A pasta \"%1\" não é uma pasta do usuário (pertence a outro usuário ou é um "
                                "link simbólico): o arquivo PORT.INI não será lido nem gravado.")
                                .arg(pasta));
        return QString();
    }
    // An existing folder open to group or others is narrowed: 0755 becomes 0700.
    if ((st.st_mode & 077) != 0)
        ::chmod(caminho.constData(), 0700);
    return pasta + QLatin1Char('/');
}

} // namespace

QString pastaTemporaria(bool avisar)
{
    return pastaPropria(
        QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation), QStringLiteral("TERVILLA"), avisar);
}

// Follows the rules of pastaTemporaria under the configuration base instead of the cache, and a
// refusal is always told to the user.
QString pastaConfiguracao()
{
    return pastaPropria(
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation), QStringLiteral("TERVILLA"), true);
}

// A given uf decides alone: one in the list takes the mask with a space, another the mask without.
// Otherwise the plate's fifth character chooses: ABC1234 has the digit 2 there and gets the space,
// ABC1D23 has D and does not. A shorter plate, or none, gets no space.
QString mascaraPlaca(const QString &uf, const QString &placa)
{
    static const QStringList ufs {
        QStringLiteral("AC"), QStringLiteral("AL"), QStringLiteral("AP"), QStringLiteral("AM"), QStringLiteral("BA"),
        QStringLiteral("CE"), QStringLiteral("DF"), QStringLiteral("ES"), QStringLiteral("GO"), QStringLiteral("MA"),
        QStringLiteral("MT"), QStringLiteral("MS"), QStringLiteral("MG"), QStringLiteral("PA"), QStringLiteral("PB"),
        QStringLiteral("PR"), QStringLiteral("PE"), QStringLiteral("PI"), QStringLiteral("RJ"), QStringLiteral("RN"),
        QStringLiteral("RS"), QStringLiteral("RO"), QStringLiteral("RR"), QStringLiteral("SC"), QStringLiteral("SP"),
        QStringLiteral("SE"), QStringLiteral("TO")};
    const QString comEspaco = QStringLiteral("lll 9a99");
    const QString semEspaco = QStringLiteral("lll9a99");
    if (!uf.isEmpty())
        return ufs.contains(uf) ? comEspaco : semEspaco;
    if (!placa.isEmpty()) {
        const bool digito = placa.size() >= 5 && placa.at(4) >= QLatin1Char('0') && placa.at(4) <= QLatin1Char('9');
        return digito ? comEspaco : semEspaco;
    }
    return semEspaco;
}

// Translates optional (l, 9, a) and required (L, 0, A) mask signs into Qt's input mask alphabet,
// where the digit signs are the other way round: 9 becomes 0 and 0 becomes 9. "lll 9a99" turns
// into "aaa 0n00".
QString mascaraEntrada(const QString &mascara)
{
    QString r;
    for (const QChar c : mascara) {
        switch (c.unicode()) {
        case 'l':
            r += QLatin1Char('a');
            break;
        case 'L':
            r += QLatin1Char('A');
            break;
        case '9':
            r += QLatin1Char('0');
            break;
        case '0':
            r += QLatin1Char('9');
            break;
        case 'a':
            r += QLatin1Char('n');
            break;
        case 'A':
            r += QLatin1Char('N');
            break;
        default:
            // These characters have a meaning of their own in a Qt mask, so a backslash makes them
            // literal.
            if (QStringLiteral("NnXxDd#HhBb{}[]\\").contains(c))
                r += QLatin1Char('\\');
            r += c;
            break;
        }
    }
    return r;
}

// alinharDireita relies on the empty result for a negative count when its text is wider than the
// column.
QString replicarCaracter(QChar caracter, int quantidade)
{
    if (quantidade <= 0)
        return {};
    return QString(quantidade, caracter);
}

// Strips the space character only; tabs and line breaks stay, unlike with QString::trimmed.
QString removerEspacosEsquerda(const QString &texto)
{
    qsizetype i = 0;
    while (i < texto.size() && texto.at(i) == QLatin1Char(' '))
        ++i;
    return texto.mid(i);
}

QString removerEspacosDireita(const QString &texto)
{
    qsizetype n = texto.size();
    while (n > 0 && texto.at(n - 1) == QLatin1Char(' '))
        --n;
    return texto.left(n);
}

QString removerEspacos(const QString &texto)
{
    return removerEspacosEsquerda(removerEspacosDireita(texto));
}

// Pads on the left: "123" in a width of 6 gets three spaces in front. A longer text is not cut.
QString alinharDireita(const QString &texto, int largura)
{
    return replicarCaracter(QLatin1Char(' '), largura - int(texto.size())) + removerEspacos(texto);
}
