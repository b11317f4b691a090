#include "PseudoTerminal.h"
#include "U_AvisoPeriferico.h"
#include "U_ClienteBalanca.h"
#include "U_ConexaoBalanca.h"
#include "U_ConfiguracaoPortaSerial.h"
#include "U_PortaSerialBalanca.h"
#include "U_RotinaBalanca.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>
#include <arpa/inet.h>
#include <atomic>
#include <cstdio>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

struct Aviso
{
    QString titulo, texto;
};

// Records every warning instead of showing a box, and points the temporary folder at a private one.
class Conexao : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_tmp.isValid());
        for (const char *v : {"TMPDIR", "XDG_CACHE_HOME", "XDG_CONFIG_HOME"}) {
            m_ambiente.push_back({v, qgetenv(v)});
            qputenv(v, QFile::encodeName(m_tmp.path()));
        }
        definirAvisoPeriferico([this](const QString &titulo, const QString &texto) {
            avisos.push_back({titulo, texto});
        });
    }
    void TearDown() override
    {
        definirAvisoPeriferico({});
        for (const auto &[v, valor] : m_ambiente) {
            if (valor.isNull())
                qunsetenv(v);
            else
                qputenv(v, valor);
        }
    }

    QStringList textos() const
    {
        QStringList r;
        for (const auto &a : avisos)
            r << a.texto;
        return r;
    }

    static TParametrizacaoPeriferico serial(const QString &porta)
    {
        TParametrizacaoPeriferico p;
        p.Parametrizado = true;
        p.balancaComunicacao = QStringLiteral("S");
        p.PortaComunicacao = porta;
        p.BitsSegundos = 9600;
        p.BitsDados = 8;
        p.BitsParada = 1;
        p.Paridade = ppNenhum;
        p.ControleFluxo = cfNenhum;
        return p;
    }

    static TParametrizacaoPeriferico tcp(const QString &host, int porta)
    {
        TParametrizacaoPeriferico p;
        p.Parametrizado = true;
        p.balancaComunicacao = QStringLiteral("I");
        p.balancaIP = host;
        p.balancaIpPorta = porta;
        return p;
    }

    std::vector<Aviso> avisos;
    // the user's own folders (cache, configuration, temporary) of the test
    QTemporaryDir m_tmp;

private:
    std::vector<std::pair<const char *, QByteArray>> m_ambiente;
};

QString indisponivel(const QString &porta)
{
    return QStringLiteral("Porta de Comunicação parametrizada \"") + porta
        + QStringLiteral("\" não existe ou está indisponível.");
}

TEST_F(Conexao, SerialAbreComOsAjustesDaEstacao)
{
    PseudoTerminal pty;
    ASSERT_TRUE(pty.valido());
    QSerialPort porta;
    ASSERT_TRUE(abrirPortaBalanca(&porta, serial(pty.nome())));
    EXPECT_TRUE(porta.isOpen());
    EXPECT_EQ(porta.baudRate(), 9600);
    EXPECT_TRUE(avisos.empty());
    // opening again closes first
    ASSERT_TRUE(abrirPortaBalanca(&porta, serial(pty.nome())));
    EXPECT_TRUE(porta.isOpen());
    fecharPortaBalanca(&porta);
    EXPECT_FALSE(porta.isOpen());
}

// What the port is asked for; the pseudo-terminal refuses some line settings, which only makes the open fail
// quietly.
TEST_F(Conexao, SerialTraduzOsAjustes)
{
    struct Caso
    {
        int bitsSegundos, bitsDados;
        double bitsParada;
        TParidadePeriferico paridade;
        TControleFluxo fluxo;
        qint32 velocidade;
        QSerialPort::DataBits dados;
        QSerialPort::StopBits parada;
        QSerialPort::Parity paridadePorta;
        QSerialPort::FlowControl fluxoPorta;
    };
    const std::vector<Caso> casos {
        {9600,
         8,
         1,
         ppNenhum,
         cfNenhum,
         9600,
         QSerialPort::Data8,
         QSerialPort::OneStop,
         QSerialPort::NoParity,
         QSerialPort::NoFlowControl},
        {7200,
         4,
         2,
         ppPar,
         cfHardware,
         2400,
         QSerialPort::Data8,
         QSerialPort::TwoStop,
         QSerialPort::EvenParity,
         QSerialPort::HardwareControl},
        {115200,
         7,
         0,
         ppImpar,
         cfSoftware,
         115200,
         QSerialPort::Data7,
         QSerialPort::TwoStop,
         QSerialPort::OddParity,
         QSerialPort::SoftwareControl},
        {256000,
         5,
         1.5,
         ppMarca,
         cfNenhum,
         256000,
         QSerialPort::Data5,
         QSerialPort::OneAndHalfStop,
         QSerialPort::MarkParity,
         QSerialPort::NoFlowControl},
        {0,
         9,
         3,
         ppEspaco,
         cfNenhum,
         2400,
         QSerialPort::Data8,
         QSerialPort::TwoStop,
         QSerialPort::SpaceParity,
         QSerialPort::NoFlowControl},
    };
    PseudoTerminal pty;
    for (const auto &c : casos) {
        TPortaSerialBalanca porta; // 2400 8N1 by design
        auto p = serial(pty.nome());
        p.BitsSegundos = c.bitsSegundos;
        p.BitsDados = c.bitsDados;
        p.BitsParada = c.bitsParada;
        p.Paridade = c.paridade;
        p.ControleFluxo = c.fluxo;
        abrirPortaBalanca(&porta, p);
        SCOPED_TRACE(c.bitsSegundos);
        EXPECT_EQ(porta.baudRate(), c.velocidade);
        EXPECT_EQ(porta.dataBits(), c.dados);
        EXPECT_EQ(porta.stopBits(), c.parada);
        EXPECT_EQ(porta.parity(), c.paridadePorta);
        EXPECT_EQ(porta.flowControl(), c.fluxoPorta);
        fecharPortaBalanca(&porta);
    }
    EXPECT_TRUE(avisos.empty());
}

TEST_F(Conexao, PortaOcupadaOuInexistenteAvisa)
{
    PseudoTerminal pty;
    QSerialPort outro;
    outro.setPortName(pty.nome());
    ASSERT_TRUE(outro.open(QIODevice::ReadWrite));
    EXPECT_FALSE(portaSerialExiste(pty.nome()));

    QSerialPort porta;
    EXPECT_FALSE(abrirPortaBalanca(&porta, serial(pty.nome())));
    EXPECT_FALSE(porta.isOpen());
    EXPECT_FALSE(abrirPortaBalanca(&porta, serial(QStringLiteral("/dev/nao-existe"))));
    ASSERT_EQ(avisos.size(), 2u);
    EXPECT_EQ(avisos[0].titulo, QStringLiteral(".:: Advertência ::."));
    EXPECT_EQ(avisos[0].texto, indisponivel(pty.nome()));
    EXPECT_EQ(avisos[1].texto, indisponivel(QStringLiteral("/dev/nao-existe")));

    outro.close();
    EXPECT_TRUE(portaSerialExiste(pty.nome()));
}

TEST_F(Conexao, EstacaoSemAjustesCarregaPortIniSemAbrirNemAvisar)
{
    {
        QSettings ini(pastaTemporaria() + QStringLiteral("PORT.INI"), QSettings::IniFormat);
        ini.setValue(QStringLiteral("ComPort/Port"), QStringLiteral("ttyUSB7"));
        ini.setValue(QStringLiteral("ComPort/BaudRate"), 4800);
        ini.setValue(QStringLiteral("ComPort/Parity"), QStringLiteral("Odd"));
    }
    QSerialPort porta;
    EXPECT_FALSE(abrirPortaBalanca(&porta, TParametrizacaoPeriferico {}));
    EXPECT_FALSE(porta.isOpen());
    EXPECT_EQ(porta.portName(), QStringLiteral("ttyUSB7"));
    EXPECT_EQ(porta.baudRate(), 4800);
    EXPECT_EQ(porta.parity(), QSerialPort::OddParity);
    EXPECT_TRUE(avisos.empty());
}

TEST_F(Conexao, FecharGravaPortIniNaPastaTemporaria)
{
    PseudoTerminal pty;
    QSerialPort porta;
    ASSERT_TRUE(abrirPortaBalanca(&porta, serial(pty.nome())));
    fecharPortaBalanca(&porta);
    QSerialPort lida;
    ASSERT_TRUE(carregarConfiguracaoPorta(&lida, pastaTemporaria() + QStringLiteral("PORT.INI")));
    EXPECT_EQ(lida.portName(), porta.portName());
    EXPECT_EQ(lida.baudRate(), 9600);
}

TEST_F(Conexao, PortIniIdaEVolta)
{
    struct Caso
    {
        QString nome;
        qint32 velocidade;
        QSerialPort::DataBits dados;
        QSerialPort::StopBits parada;
        QSerialPort::Parity paridade;
        QSerialPort::FlowControl fluxo;
    };
    const std::vector<Caso> casos {
        {"ttyUSB0", 2400, QSerialPort::Data8, QSerialPort::OneStop, QSerialPort::NoParity, QSerialPort::NoFlowControl},
        {"ttyS3",
         19200,
         QSerialPort::Data7,
         QSerialPort::OneAndHalfStop,
         QSerialPort::EvenParity,
         QSerialPort::HardwareControl},
        {"ttyACM1",
         115200,
         QSerialPort::Data5,
         QSerialPort::TwoStop,
         QSerialPort::SpaceParity,
         QSerialPort::SoftwareControl},
        {"ttyS0", 300, QSerialPort::Data6, QSerialPort::OneStop, QSerialPort::MarkParity, QSerialPort::NoFlowControl},
        {"ttyS1", 1200, QSerialPort::Data8, QSerialPort::OneStop, QSerialPort::OddParity, QSerialPort::NoFlowControl},
    };
    QTemporaryDir pasta;
    const QString dir = pasta.path() + QLatin1Char('/');
    for (const auto &c : casos) {
        QSerialPort porta;
        porta.setPortName(c.nome);
        porta.setBaudRate(c.velocidade);
        porta.setDataBits(c.dados);
        porta.setStopBits(c.parada);
        porta.setParity(c.paridade);
        porta.setFlowControl(c.fluxo);
        gravarConfiguracaoPorta(&porta, dir, QStringLiteral("PORT.INI"));
        QSerialPort lida;
        ASSERT_TRUE(carregarConfiguracaoPorta(&lida, dir + QStringLiteral("PORT.INI")));
        EXPECT_EQ(lida.portName(), c.nome);
        EXPECT_EQ(lida.baudRate(), c.velocidade);
        EXPECT_EQ(lida.dataBits(), c.dados);
        EXPECT_EQ(lida.stopBits(), c.parada);
        EXPECT_EQ(lida.parity(), c.paridade);
        EXPECT_EQ(lida.flowControl(), c.fluxo);
    }
    // a blank folder means the temporary folder; a folder that cannot be written is ignored
    QSerialPort porta;
    porta.setBaudRate(4800);
    gravarConfiguracaoPorta(&porta, QStringLiteral("  "), QStringLiteral("X.INI"));
    EXPECT_TRUE(QFile::exists(pastaTemporaria() + QStringLiteral("X.INI")));
    gravarConfiguracaoPorta(&porta, QStringLiteral("/proc/nao/"), QStringLiteral("X.INI"));
    QObject outro;
    gravarConfiguracaoPorta(&outro, dir, QStringLiteral("Y.INI"));
    EXPECT_FALSE(QFile::exists(dir + QStringLiteral("Y.INI")));
    EXPECT_FALSE(carregarConfiguracaoPorta(&porta, dir + QStringLiteral("nenhum.ini")));
}

TEST_F(Conexao, DispositivoDesconhecido)
{
    QObject coisa;
    EXPECT_FALSE(abrirPortaBalanca(&coisa, serial(QStringLiteral("/dev/ttyS0"))));
    EXPECT_FALSE(abrirPortaBalanca(nullptr, serial(QStringLiteral("/dev/ttyS0"))));
    EXPECT_EQ(textos(),
              QStringList(2, QStringLiteral("Dispositivo desconhecido.\nEntre em contato com o suporte técnico!")));
    fecharPortaBalanca(&coisa);
    fecharPortaBalanca(nullptr);
}

TEST_F(Conexao, PacotesDaPortaChegamAoLeitor)
{
    PseudoTerminal pty;
    TPortaSerialBalanca porta;
    ASSERT_TRUE(abrirPortaBalanca(&porta, serial(pty.nome())));
    porta.definirDelimitadores(2, 13);
    TBalanca leitor;
    leitor.setPosicaoInicioPeso(3);
    leitor.setTamanhoPeso(6);
    leitor.setPosicaoCaracterEstabilizacao(2);
    leitor.setCaracterPesoEstavel(QStringLiteral("E"));
    leitor.setUtilizaEstabilizacaoBalanca(1);
    QStringList recebidos;
    QObject::connect(&porta, &TPortaSerialBalanca::pacote, [&](const QString &p) {
        recebidos << p;
        leitor.processarString(p);
    });
    ASSERT_TRUE(pty.escrever("\n\x02M001200\r\n\x02"));
    ASSERT_TRUE(pty.escrever("E001210\r"));
    QElapsedTimer t;
    t.start();
    while (recebidos.size() < 2 && t.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(recebidos,
              (QStringList {QStringLiteral("\x02M001200\r"),
                            QStringLiteral("\x02"
                                           "E001210\r")}));
    EXPECT_DOUBLE_EQ(leitor.Peso(), 1210);
    EXPECT_TRUE(leitor.PesoEstavel());
}

TEST_F(Conexao, LerStringPorta)
{
    PseudoTerminal comEscala;
    PseudoTerminal muda;
    QSerialPort porta;
    ASSERT_TRUE(comEscala.escrever("\x02"
                                   "E001500\r"));
    EXPECT_EQ(lerStringPorta(&porta, comEscala.nome()),
              QStringLiteral("\x02"
                             "E001500\r"));
    EXPECT_TRUE(porta.isOpen());
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(lerStringPorta(&porta, muda.nome()), QString());
    EXPECT_LT(t.elapsed(), 1000);
    EXPECT_TRUE(porta.isOpen());
    EXPECT_EQ(lerStringPorta(&porta, QStringLiteral("/dev/nao-existe")), QString());
    EXPECT_FALSE(porta.isOpen());
    EXPECT_EQ(lerStringPorta(nullptr, comEscala.nome()), QString());
    EXPECT_TRUE(avisos.empty());
}

TEST_F(Conexao, TcpConectaELeituraChega)
{
    QTcpServer servidor;
    ASSERT_TRUE(servidor.listen(QHostAddress::LocalHost, 0));
    TClienteBalanca cliente;
    // Valid ports above 32767 must reach the right port.
    EXPECT_FALSE(abrirPortaBalanca(&cliente, tcp(QStringLiteral("127.0.0.1"), servidor.serverPort())));
    ASSERT_TRUE(aguardarConexaoBalanca(&cliente));
    ASSERT_TRUE(servidor.hasPendingConnections() || servidor.waitForNewConnection(1000));
    QTcpSocket *lado = servidor.nextPendingConnection();
    QSignalSpy leituras(&cliente, &TClienteBalanca::leitura);
    lado->write("[U12.5]\xe9");
    lado->flush();
    ASSERT_TRUE(leituras.wait(2000));
    EXPECT_EQ(leituras.at(0).at(0).toString(), QStringLiteral("[U12.5]é"));
    fecharPortaBalanca(&cliente);
    EXPECT_EQ(cliente.state(), QAbstractSocket::UnconnectedState);
    EXPECT_TRUE(avisos.empty());
}

TEST_F(Conexao, TcpInundadoNaoTravaATelaNemCresceAMemoria)
{
    // a thread floods the link with garbage as fast as the socket takes it
    const int escuta = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(escuta, 0);
    sockaddr_in endereco {};
    endereco.sin_family = AF_INET;
    endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t tamanho = sizeof endereco;
    ASSERT_EQ(bind(escuta, reinterpret_cast<sockaddr *>(&endereco), tamanho), 0);
    ASSERT_EQ(listen(escuta, 1), 0);
    ASSERT_EQ(getsockname(escuta, reinterpret_cast<sockaddr *>(&endereco), &tamanho), 0);
    std::atomic<bool> parar {false};
    std::atomic<qint64> enviados {0};
    std::thread inundacao([&] {
        const int c = accept(escuta, nullptr, nullptr);
        if (c < 0)
            return;
        const std::vector<char> lixo(65536, '\x7f');
        while (!parar) {
            const ssize_t n = send(c, lixo.data(), lixo.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n > 0)
                enviados += n;
            else
                std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        ::close(c);
    });

    TClienteBalanca cliente;
    EXPECT_FALSE(abrirPortaBalanca(&cliente, tcp(QStringLiteral("127.0.0.1"), ntohs(endereco.sin_port))));
    ASSERT_TRUE(aguardarConexaoBalanca(&cliente));
    qint64 recebidos = 0, maiorPedaco = 0, maiorBuffer = 0;
    QObject::connect(&cliente, &TClienteBalanca::leitura, [&](const QString &texto) {
        recebidos += texto.size();
        maiorPedaco = qMax<qint64>(maiorPedaco, texto.size());
    });
    // the screen's clock: ticks keep coming while the flood lasts
    QElapsedTimer relogio;
    relogio.start();
    qint64 ultimo = 0, maiorIntervalo = 0;
    int batidas = 0;
    QTimer batida;
    QObject::connect(&batida, &QTimer::timeout, [&] {
        ++batidas;
        maiorIntervalo = qMax(maiorIntervalo, relogio.elapsed() - ultimo);
        ultimo = relogio.elapsed();
        maiorBuffer = qMax(maiorBuffer, cliente.bytesAvailable());
    });
    batida.start(10);
    QEventLoop laco;
    QTimer::singleShot(1500, &laco, &QEventLoop::quit);
    laco.exec();
    parar = true;
    fecharPortaBalanca(&cliente);
    inundacao.join();
    ::close(escuta);

    std::printf("flood: %lld bytes read, %d ticks, longest pause %lld ms, largest chunk %lld, largest buffer %lld\n",
                recebidos,
                batidas,
                maiorIntervalo,
                maiorPedaco,
                maiorBuffer);
    EXPECT_GT(recebidos, 1 << 20) << "the flood went through";
    // generous bounds: the machine may be busy with other work
    EXPECT_GE(batidas, 30) << "the clock kept ticking";
    EXPECT_LT(maiorIntervalo, 500) << "longest pause of the event loop (ms)";
    EXPECT_LE(maiorPedaco, TClienteBalanca::tamanhoLeitura);
    EXPECT_LE(maiorBuffer, TClienteBalanca::tamanhoBuffer) << "bytes held by the socket";
    EXPECT_LT(enviados - recebidos, 16 << 20) << "what was sent waits in the kernel, not in the process";
}

TEST_F(Conexao, TcpRecusadoAvisa)
{
    quint16 livre = 0;
    {
        QTcpServer s;
        ASSERT_TRUE(s.listen(QHostAddress::LocalHost, 0));
        livre = s.serverPort();
    }
    QTcpSocket cliente;
    EXPECT_FALSE(abrirPortaBalanca(&cliente, tcp(QStringLiteral("127.0.0.1"), livre)));
    EXPECT_FALSE(aguardarConexaoBalanca(&cliente));
    EXPECT_EQ(textos(), QStringList {indisponivel(QStringLiteral("127.0.0.1:%1").arg(livre))});
    EXPECT_EQ(avisos[0].titulo, QStringLiteral(".:: Advertência ::."));
}

TEST_F(Conexao, TcpEnderecoInvalidoAvisaAoAbrir)
{
    struct Caso
    {
        QString host;
        int porta;
        QString erro;
    };
    const std::vector<Caso> casos {
        {"127.0.0.1", 70000, "Porta TCP inválida."},
        {"127.0.0.1", 0, "Porta TCP inválida."},
        {"", 4001, "Endereço da balança não informado."},
    };
    for (const auto &c : casos) {
        avisos.clear();
        QTcpSocket cliente;
        EXPECT_FALSE(abrirPortaBalanca(&cliente, tcp(c.host, c.porta)));
        EXPECT_EQ(cliente.state(), QAbstractSocket::UnconnectedState);
        ASSERT_EQ(avisos.size(), 1u);
        EXPECT_EQ(avisos[0].texto,
                  QStringLiteral("Não foi possível abrir a porta de comunicação \"%1:%2\n%3")
                      .arg(c.host)
                      .arg(c.porta)
                      .arg(c.erro));
    }
}

TEST_F(Conexao, PastaTemporariaDoProprioUsuario)
{
    // in the user's cache folder (here the test's), mode 0700, made again when removed
    const QString pasta = pastaTemporaria();
    EXPECT_EQ(pasta, m_tmp.filePath(QStringLiteral("TERVILLA")) + QLatin1Char('/'));
    struct stat st = {};
    ASSERT_EQ(::lstat(QFile::encodeName(pasta).constData(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 07777, 0700u);
    EXPECT_EQ(st.st_uid, ::geteuid());
    QDir(pasta).removeRecursively();
    EXPECT_TRUE(QDir(pastaTemporaria()).exists());
    // a folder of the user's own left open to others is closed again
    ASSERT_EQ(::chmod(QFile::encodeName(pasta).constData(), 0777), 0);
    EXPECT_EQ(pastaTemporaria(), pasta);
    ASSERT_EQ(::lstat(QFile::encodeName(pasta).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0700u);
    // the configuration folder on the same terms
    EXPECT_EQ(pastaConfiguracao(), pasta);
    EXPECT_TRUE(avisos.empty());
}

TEST_F(Conexao, PastaOuPortIniPlantadosNaoSaoLidosNemSeguidos)
{
    // Another local user plants the folder, or a PORT.INI, or a symlink: the settings planted there must not
    // reach the port, no write may land on the symlink's target, and the user is told.
    constexpr uid_t outroUsuario = 65534;
    ASSERT_EQ(::geteuid(), 0u) << "planting files of another user needs root, as the project's scripts run";
    const QString base = m_tmp.path();
    const QString pasta = base + QStringLiteral("/TERVILLA");
    const QString alheio = base + QStringLiteral("/alheio");
    ASSERT_TRUE(QDir().mkpath(alheio));
    auto ini = [](const QString &caminho, const QString &porta) {
        QSettings s(caminho, QSettings::IniFormat);
        s.setValue(QStringLiteral("ComPort/Port"), porta);
        s.setValue(QStringLiteral("ComPort/BaudRate"), 1200);
    };
    auto conteudo = [](const QString &caminho) {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray p = QFile::encodeName(pasta);
    const struct
    {
        const char *caso;
        std::function<void()> planta;
        const char *aviso; // what the user is told
        QString alvo; // a file that must stay as planted
    } casos[] = {
        {"folder of another user",
         [&] {
             ASSERT_TRUE(QDir().mkpath(pasta));
             ini(pasta + QStringLiteral("/PORT.INI"), QStringLiteral("ttyPLANTADA"));
             ASSERT_EQ(::chown(p.constData(), outroUsuario, outroUsuario), 0);
             ASSERT_EQ(::chmod(p.constData(), 0777), 0);
         },
         "pertence a outro usuário ou é um link simbólico",
         pasta + QStringLiteral("/PORT.INI")},
        {"folder is a symlink",
         [&] {
             ini(alheio + QStringLiteral("/PORT.INI"), QStringLiteral("ttyPLANTADA"));
             ASSERT_TRUE(QFile::link(alheio, pasta));
         },
         "pertence a outro usuário ou é um link simbólico",
         alheio + QStringLiteral("/PORT.INI")},
        {"PORT.INI is a symlink",
         [&] {
             ASSERT_TRUE(QDir().mkpath(pasta));
             ini(alheio + QStringLiteral("/alvo.ini"), QStringLiteral("ttyPLANTADA"));
             ASSERT_TRUE(QFile::link(alheio + QStringLiteral("/alvo.ini"), pasta + QStringLiteral("/PORT.INI")));
         },
         "é um link simbólico, não é um arquivo comum ou pertence a outro usuário",
         alheio + QStringLiteral("/alvo.ini")},
        {"PORT.INI of another user",
         [&] {
             ASSERT_TRUE(QDir().mkpath(pasta));
             ini(pasta + QStringLiteral("/PORT.INI"), QStringLiteral("ttyPLANTADA"));
             ASSERT_EQ(::chown(QFile::encodeName(pasta + QStringLiteral("/PORT.INI")).constData(), outroUsuario, 0), 0);
         },
         "é um link simbólico, não é um arquivo comum ou pertence a outro usuário",
         QString()},
    };
    for (const auto &c : casos) {
        avisos.clear();
        QFile::remove(pasta);
        QDir(pasta).removeRecursively();
        QDir(alheio).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(alheio));
        c.planta();
        const QByteArray plantado = c.alvo.isEmpty() ? QByteArray() : conteudo(c.alvo);

        // read: a workstation without settings takes nothing from the planted file
        QSerialPort porta;
        porta.setPortName(QStringLiteral("ttyS0"));
        EXPECT_FALSE(abrirPortaBalanca(&porta, TParametrizacaoPeriferico {})) << c.caso;
        EXPECT_EQ(porta.portName(), QStringLiteral("ttyS0")) << c.caso;
        EXPECT_EQ(porta.baudRate(), 9600) << c.caso;
        ASSERT_EQ(avisos.size(), 1u) << c.caso;
        EXPECT_TRUE(avisos[0].texto.contains(QString::fromUtf8(c.aviso)))
            << c.caso << ": " << avisos[0].texto.toStdString();
        EXPECT_EQ(avisos[0].titulo, QStringLiteral(".:: Advertência ::.")) << c.caso;

        // write: closing an open port leaves the planted target as it was
        PseudoTerminal pty;
        QSerialPort aberta;
        ASSERT_TRUE(abrirPortaBalanca(&aberta, serial(pty.nome()))) << c.caso;
        fecharPortaBalanca(&aberta);
        if (!c.alvo.isEmpty()) {
            EXPECT_EQ(conteudo(c.alvo), plantado) << c.caso;
        }
    }
    // the symlink in place of PORT.INI was replaced by the user's own file, its target untouched
    QFile::remove(pasta);
    QDir(pasta).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(pasta));
    ini(alheio + QStringLiteral("/alvo.ini"), QStringLiteral("ttyPLANTADA"));
    ASSERT_TRUE(QFile::link(alheio + QStringLiteral("/alvo.ini"), pasta + QStringLiteral("/PORT.INI")));
    PseudoTerminal pty;
    QSerialPort aberta;
    ASSERT_TRUE(abrirPortaBalanca(&aberta, serial(pty.nome())));
    fecharPortaBalanca(&aberta);
    EXPECT_TRUE(QFileInfo(pasta + QStringLiteral("/PORT.INI")).isFile());
    EXPECT_FALSE(QFileInfo(pasta + QStringLiteral("/PORT.INI")).isSymLink());
    QSerialPort lida;
    ASSERT_TRUE(carregarConfiguracaoPorta(&lida, pasta + QStringLiteral("/PORT.INI")));
    EXPECT_EQ(lida.portName(), aberta.portName());
    EXPECT_TRUE(conteudo(alheio + QStringLiteral("/alvo.ini")).contains("ttyPLANTADA"));
}

TEST(TextosDaBalanca, MascaraPlaca)
{
    struct Caso
    {
        QString uf, placa, mascara;
    };
    const std::vector<Caso> casos {
        {"SP", "", "lll 9a99"},
        {"TO", "ABC1D23", "lll 9a99"},
        {"sp", "", "lll9a99"},
        {"PY", "ABC1234", "lll9a99"},
        {"", "ABC 1234", "lll 9a99"},
        {"", "ABC1D23", "lll9a99"},
        {"", "ABC", "lll9a99"},
        {"", "", "lll9a99"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(mascaraPlaca(c.uf, c.placa), c.mascara) << c.uf.toStdString() << "/" << c.placa.toStdString();
    EXPECT_EQ(mascaraEntrada(QStringLiteral("lll 9a99")), QStringLiteral("aaa 0n00"));
    EXPECT_EQ(mascaraEntrada(QStringLiteral("lll9a99")), QStringLiteral("aaa0n00"));
}

TEST(TextosDaBalanca, AlinharEEspacos)
{
    struct Caso
    {
        QString texto;
        int largura;
        QString alinhado;
    };
    const std::vector<Caso> casos {
        {"abc", 10, "       abc"},
        {"abcdefghijkl", 10, "abcdefghijkl"},
        {"  ab ", 6, " ab"}, // counts the untrimmed length
        {"", 3, "   "},
        {"abc", -5, "abc"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(alinharDireita(c.texto, c.largura), c.alinhado) << c.texto.toStdString();

    EXPECT_EQ(removerEspacos(QStringLiteral("   texto  ")), QStringLiteral("texto"));
    EXPECT_EQ(removerEspacos(QStringLiteral("\t a b \t")), QStringLiteral("\t a b \t"));
    EXPECT_EQ(removerEspacos(QStringLiteral("    ")), QString());
    EXPECT_EQ(removerEspacosEsquerda(QStringLiteral("  a  ")), QStringLiteral("a  "));
    EXPECT_EQ(removerEspacosDireita(QStringLiteral("  a  ")), QStringLiteral("  a"));
    EXPECT_EQ(replicarCaracter(QLatin1Char('*'), 3), QStringLiteral("***"));
    EXPECT_EQ(replicarCaracter(QLatin1Char('*'), 0), QString());
    EXPECT_EQ(replicarCaracter(QLatin1Char('*'), -2), QString());
}

// Acts on the set-up dialog once it is shown modally.
template<typename F>
void quandoAbrir(F acao)
{
    QTimer::singleShot(0, [acao] {
        auto *d = qobject_cast<TF_ConfiguracaoPortaSerial *>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        acao(d);
    });
}

TEST(ConfiguracaoPortaSerial, ConfirmarAplicaCancelarNao)
{
    QSerialPort porta;
    porta.setPortName(QStringLiteral("ttyS0"));
    porta.setBaudRate(2400);
    quandoAbrir([](TF_ConfiguracaoPortaSerial *d) {
        d->findChild<QComboBox *>(QStringLiteral("CB_Porta"))->setCurrentText(QStringLiteral("ttyUSB1"));
        auto *velocidade = d->findChild<QComboBox *>(QStringLiteral("CB_Velocidade"));
        EXPECT_EQ(velocidade->currentText(), QStringLiteral("2400"));
        velocidade->setCurrentText(QStringLiteral("9600"));
        auto *paridade = d->findChild<QComboBox *>(QStringLiteral("CB_Paridade"));
        paridade->setCurrentIndex(paridade->findData(int(QSerialPort::EvenParity)));
        auto *dados = d->findChild<QComboBox *>(QStringLiteral("CB_BitsDados"));
        dados->setCurrentIndex(dados->findData(7));
        auto *parada = d->findChild<QComboBox *>(QStringLiteral("CB_BitsParada"));
        parada->setCurrentIndex(parada->findData(int(QSerialPort::TwoStop)));
        auto *fluxo = d->findChild<QComboBox *>(QStringLiteral("CB_ControleFluxo"));
        fluxo->setCurrentIndex(fluxo->findData(int(QSerialPort::HardwareControl)));
        d->findChild<QPushButton *>(QStringLiteral("B_OK"))->click();
    });
    ASSERT_TRUE(TF_ConfiguracaoPortaSerial::executar(&porta));
    EXPECT_EQ(porta.portName(), QStringLiteral("ttyUSB1"));
    EXPECT_EQ(porta.baudRate(), 9600);
    EXPECT_EQ(porta.parity(), QSerialPort::EvenParity);
    EXPECT_EQ(porta.dataBits(), QSerialPort::Data7);
    EXPECT_EQ(porta.stopBits(), QSerialPort::TwoStop);
    EXPECT_EQ(porta.flowControl(), QSerialPort::HardwareControl);

    quandoAbrir([](TF_ConfiguracaoPortaSerial *d) {
        d->findChild<QComboBox *>(QStringLiteral("CB_Velocidade"))->setCurrentText(QStringLiteral("300"));
        d->findChild<QPushButton *>(QStringLiteral("B_Cancelar"))->click();
    });
    EXPECT_FALSE(TF_ConfiguracaoPortaSerial::executar(&porta));
    EXPECT_EQ(porta.baudRate(), 9600);
}

} // namespace
