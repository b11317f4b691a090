/*
 * Starts the simulator with one set of arguments per case, feeds what it sends to a reader and
 * waits until that reader reports the expected weight as stable. Over the serial line, messages
 * arrive through the pacote signal of a port that was opened on the simulator's pseudo-terminal
 * and then given its delimiters; over TCP they arrive through leitura. The helper functions
 * configure a reader to match one layout, so layout, delimiters and helper have to agree in each
 * case row. The last test needs no reader: it runs the program with arguments it must refuse and
 * checks its exit code and error text.
 */
#include "SimuladorBalanca.h"
#include "U_AvisoPeriferico.h"
#include "U_ClienteBalanca.h"
#include "U_ConexaoBalanca.h"
#include "U_PortaSerialBalanca.h"
#include "U_RotinaBalanca.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QTcpServer>
#include <functional>
#include <gtest/gtest.h>
#include <set>

// The scale simulator drives the module's readers over a pseudo-terminal and over TCP.

namespace {

// Line settings shared by the serial tests; just the port and the two delimiter codes vary. The
// tests pass the same codes again to definirDelimitadores after opening, so both places must stay
// equal.
TParametrizacaoPeriferico serial(const QString &porta, int inicio, int fim)
{
    TParametrizacaoPeriferico p;
    p.Parametrizado = true;
    p.PortaComunicacao = porta;
    p.BitsSegundos = 9600;
    p.BitsDados = 8;
    p.BitsParada = 1;
    p.CaracterInicio = inicio;
    p.CaracterFim = fim;
    return p;
}

// The demo workstation's reader: weight at 4, 6 long, stable when position 2 holds 'E'.
void leitorPosicional(TBalanca &b)
{
    // Position 4 with length 6 covers positions 4 to 9 of the message, after the status at 2. All
    // five values describe one layout and change together.
    b.setPosicaoInicioPeso(4);
    b.setTamanhoPeso(6);
    b.setPosicaoCaracterEstabilizacao(2);
    b.setCaracterPesoEstavel(QStringLiteral("E"));
    b.setUtilizaEstabilizacaoBalanca(1);
}

// Sets no weight position or length, unlike the other two helpers; a case using it over serial
// passes '[' and ']' as delimiters.
void leitorProtocolo2(TBalanca &b)
{
    b.setProtocoloCapturaPeso(2);
    b.setUtilizaEstabilizacaoBalanca(1);
}

// Enables stabilization without naming a status position or character, so nothing here ties the
// stable state to an 'E' as leitorPosicional does.
void leitorSequencia(TBalanca &b)
{
    b.setFormaEnvioPeso(1);
    b.setPosicaoInicioIndicadorPesagem(1);
    b.setTamanhoPeso(6);
    b.setUtilizaEstabilizacaoBalanca(1);
}

class SimuladorSerial : public ::testing::Test
{
protected:
    // The handler captures this, so it must not outlive the fixture. GoogleTest runs TearDown even
    // after a failed ASSERT_, which removes the handler on that path too.
    void SetUp() override
    {
        definirAvisoPeriferico([this](const QString &, const QString &t) { avisos << t; });
    }
    void TearDown() override { definirAvisoPeriferico({}); }
    QStringList avisos;
};

// Each layout must be read exactly and without a warning. A failed ASSERT_ inside the loop ends
// the whole test, so the layouts after it are not tried; a failed EXPECT_ lets them run.
TEST_F(SimuladorSerial, CadaLayoutLidoPeloSeuLeitor)
{
    struct Caso
    {
        const char *layout;
        int inicio, fim;
        std::function<void(TBalanca &)> configurar;
    };
    // The brackets are stored as their character codes, 91 and 93, in the same int fields that
    // hold 2 and 13 for the other rows.
    const std::vector<Caso> casos {
        {"posicional", 2, 13, leitorPosicional},
        {"protocolo2", '[', ']', leitorProtocolo2},
        {"sequencia", 0, 13, leitorSequencia},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.layout);
        // The simulator comes first because the path of its pseudo-terminal is needed to open the
        // port.
        Simulador sim({QStringLiteral("--layout"),
                       QLatin1String(c.layout),
                       QStringLiteral("--fixo"),
                       QStringLiteral("12340"),
                       QStringLiteral("--taxa"),
                       QStringLiteral("100")});
        ASSERT_FALSE(sim.pty().isEmpty());
        TPortaSerialBalanca porta;
        ASSERT_TRUE(abrirPortaBalanca(&porta, serial(sim.pty(), c.inicio, c.fim)));
        porta.definirDelimitadores(c.inicio, c.fim);
        TBalanca leitor;
        c.configurar(leitor);
        QObject::connect(&porta, &TPortaSerialBalanca::pacote, [&](const QString &m) { leitor.processarString(m); });
        // Both conditions must hold at the same moment: 12340 while still unstable, or a stable 0,
        // keeps the wait going.
        EXPECT_TRUE(esperar([&] { return leitor.PesoEstavel() && leitor.Peso() == 12340; }))
            << leitor.Peso() << " " << leitor.PesoEstavel();
        // Closed while leitor still exists: the lambda refers to it, and as the later local it is
        // destroyed before porta.
        fecharPortaBalanca(&porta);
    }
    EXPECT_TRUE(avisos.isEmpty());
}

TEST_F(SimuladorSerial, LayoutsDasMarcas)
{
    struct Caso
    {
        const char *layout;
        TParametrizacaoPeriferico parametros;
    };
    // Builds the parameters of one brand. With six weight characters, toledo's weight takes
    // positions 2 to 7 behind a status at 1, while lider's takes 1 to 6 with the status right
    // after it at 7. The port stays blank because the pseudo-terminal exists only once the
    // simulator runs.
    auto marca = [](const char *modelo, int fim, int posPeso, int posEstab) {
        TParametrizacaoPeriferico p = serial(QString(), 2, fim);
        p.Balanca = QLatin1String(modelo);
        p.PosicoesInicioPeso = posPeso;
        p.PosicoesInicioEstab = posEstab;
        p.TamanhoString = 6;
        p.CaracterEstab = QStringLiteral("E");
        p.MascaraStringPeso = QStringLiteral("0");
        return p;
    };
    const std::vector<Caso> casos {{"toledo", marca("TOLEDO", 13, 2, 1)}, {"lider", marca("LIDER", 3, 1, 7)}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.layout);
        Simulador sim({QStringLiteral("--layout"),
                       QLatin1String(c.layout),
                       QStringLiteral("--fixo"),
                       QStringLiteral("45200"),
                       QStringLiteral("--taxa"),
                       QStringLiteral("100")});
        // A copy, since the table is const and the port has to be filled in for this run. The
        // lambda below reads the same copy.
        auto p = c.parametros;
        p.PortaComunicacao = sim.pty();
        TPortaSerialBalanca porta;
        ASSERT_TRUE(abrirPortaBalanca(&porta, p));
        porta.definirDelimitadores(p.CaracterInicio, p.CaracterFim);
        TPesagem pesagem;
        QObject::connect(
            &porta, &TPortaSerialBalanca::pacote, [&](const QString &m) { processarStringBalanca(pesagem, p, m); });
        // pesagem lives outside the lambda and keeps its state between messages; the wait ends
        // when one state shows a read message, stability and the full weight together.
        EXPECT_TRUE(esperar([&] { return pesagem.LeuString && pesagem.EstabilizadoModulo && pesagem.Peso == 45200; }));
        EXPECT_EQ(pesagem.PesoTela, QStringLiteral("45200"));
    }
}

// A truck drives on, the reading swings and settles, stays, and the truck drives off: stable only at rest.
TEST_F(SimuladorSerial, RoteiroDeUmCaminhao)
{
    Simulador sim({QStringLiteral("--roteiro"),
                   QStringLiteral("vazio:1,subida:0.4,oscila:0.4,estavel:0.6,descida:0.4"),
                   QStringLiteral("--pesos"),
                   QStringLiteral("14500"),
                   QStringLiteral("--taxa"),
                   QStringLiteral("100"),
                   QStringLiteral("--uma-vez")});
    TPortaSerialBalanca porta;
    ASSERT_TRUE(abrirPortaBalanca(&porta, serial(sim.pty(), 2, 13)));
    porta.definirDelimitadores(2, 13);
    TBalanca leitor;
    leitorPosicional(leitor);
    // Sets keep one entry per distinct weight, however many messages repeat it, so the checks
    // below do not depend on how long each phase lasted.
    std::set<double> estaveis;
    std::set<double> instaveis;
    int mensagens = 0;
    QObject::connect(&porta, &TPortaSerialBalanca::pacote, [&](const QString &m) {
        // The message has to be processed before PesoEstavel and Peso are read, or each weight
        // would be filed under the previous message's state.
        leitor.processarString(m);
        ++mensagens;
        (leitor.PesoEstavel() ? estaveis : instaveis).insert(leitor.Peso());
    });
    // The predicate is never true, so the wait runs to its limit of 3200 and messages keep
    // arriving meanwhile. The script's phases add up to 1 + 0.4 + 0.4 + 0.6 + 0.4 = 2.8.
    esperar([&] { return false; }, 3200);
    EXPECT_GT(mensagens, 100);
    // An exact match: 0 for the empty platform and 14500 for the truck at rest. One stable reading
    // taken on the way up or down would add a third value and fail the test.
    EXPECT_EQ(estaveis, (std::set<double> {0, 14500}));
    EXPECT_GT(instaveis.size(), 20u);
    EXPECT_GT(*instaveis.rbegin(), 14500) << "the reading swings above the load";
}

// Garbled bytes, split and merged packets: whenever a reader that needs confirmations says stable, it is the
// weight on the platform.
TEST_F(SimuladorSerial, RuidoNuncaDaPesoEstavelErrado)
{
    struct Caso
    {
        const char *layout;
        int inicio, fim;
        std::function<void(TBalanca &)> configurar;
    };
    const std::vector<Caso> casos {
        {"posicional",
         2,
         13,
         [](TBalanca &b) {
             // The shared helper runs first because it sets stabilization to 1; called after the
             // next line, it would undo the 0 this case needs.
             leitorPosicional(b);
             b.setUtilizaEstabilizacaoBalanca(0);
             b.setQuantidadeVerificacoesPeso(3);
         }},
        {"protocolo2", '[', ']', leitorProtocolo2},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.layout);
        // Three kinds of noise at 0.3 each, with the seed fixed at 7 so that every run passes the
        // simulator the same one.
        Simulador sim({QStringLiteral("--layout"),
                       QLatin1String(c.layout),
                       QStringLiteral("--fixo"),
                       QStringLiteral("23450"),
                       QStringLiteral("--taxa"),
                       QStringLiteral("250"),
                       QStringLiteral("--baud"),
                       QStringLiteral("115200"),
                       QStringLiteral("--ruido-byte"),
                       QStringLiteral("0.3"),
                       QStringLiteral("--ruido-partir"),
                       QStringLiteral("0.3"),
                       QStringLiteral("--ruido-juntar"),
                       QStringLiteral("0.3"),
                       QStringLiteral("--semente"),
                       QStringLiteral("7")});
        TPortaSerialBalanca porta;
        ASSERT_TRUE(abrirPortaBalanca(&porta, serial(sim.pty(), c.inicio, c.fim)));
        porta.definirDelimitadores(c.inicio, c.fim);
        TBalanca leitor;
        c.configurar(leitor);
        int pacotes = 0;
        int estaveis = 0;
        std::set<double> errados;
        QObject::connect(&porta, &TPortaSerialBalanca::pacote, [&](const QString &m) {
            leitor.processarString(m);
            ++pacotes;
            if (leitor.PesoEstavel()) {
                ++estaveis;
                if (leitor.Peso() != 23450)
                    errados.insert(leitor.Peso());
            }
        });
        // Stops at 400 packets or at the time limit; the next check tells the two apart.
        esperar([&] { return pacotes >= 400; }, 10000);
        EXPECT_GE(pacotes, 400);
        // Without a minimum of stable readings, a reader that never reports stable would leave
        // errados empty and pass.
        EXPECT_GT(estaveis, 50);
        // GoogleTest evaluates the streamed part only on failure, that is when errados has an
        // element, so begin() is not dereferenced on an empty set.
        EXPECT_TRUE(errados.empty()) << *errados.begin();
    }
}

TEST(SimuladorTcp, LeituraPelaRede)
{
    struct Caso
    {
        const char *layout;
        std::function<void(TBalanca &)> configurar;
    };
    const std::vector<Caso> casos {{"posicional", leitorPosicional}, {"protocolo2", leitorProtocolo2}};
    QStringList avisos;
    definirAvisoPeriferico([&](const QString &, const QString &t) { avisos << t; });
    for (const auto &c : casos) {
        SCOPED_TRACE(c.layout);
        Simulador sim({QStringLiteral("--tcp"),
                       QStringLiteral("0"),
                       QStringLiteral("--layout"),
                       QLatin1String(c.layout),
                       QStringLiteral("--fixo"),
                       QStringLiteral("31000"),
                       QStringLiteral("--taxa"),
                       QStringLiteral("50")});
        // Port 0 was requested, so the real number has to come from the simulator before the
        // client can be configured.
        ASSERT_GT(sim.portaTcp(), 0);
        TParametrizacaoPeriferico p;
        p.Parametrizado = true;
        p.balancaComunicacao = QStringLiteral("I");
        p.balancaIP = QStringLiteral("127.0.0.1");
        p.balancaIpPorta = sim.portaTcp();
        TClienteBalanca cliente;
        TBalanca leitor;
        c.configurar(leitor);
        // Connected before the port is opened, so that a reading arriving right after the
        // connection already has its receiver.
        QObject::connect(&cliente, &TClienteBalanca::leitura, [&](const QString &t) { leitor.processarString(t); });
        abrirPortaBalanca(&cliente, p);
        ASSERT_TRUE(aguardarConexaoBalanca(&cliente));
        EXPECT_TRUE(esperar([&] { return leitor.PesoEstavel() && leitor.Peso() == 31000; }));
        fecharPortaBalanca(&cliente);
    }
    definirAvisoPeriferico({});
    EXPECT_TRUE(avisos.isEmpty());
}

// What the simulator says when it cannot start: the reason, and what would have been valid.
TEST(SimuladorBalanca, RefusalsSayWhyAndWhatIsValid)
{
    // Keeps listening until the test ends, so the port given to the first case is certainly taken
    // when the simulator tries it.
    QTcpServer ocupada;
    ASSERT_TRUE(ocupada.listen(QHostAddress::LocalHost, 0));
    const QString porta = QString::number(ocupada.serverPort());
    const struct
    {
        QStringList argumentos;
        QStringList mensagem; // every part must be in the message
    } casos[] = {
        {{"--tcp", porta}, {"não foi possível escutar em 127.0.0.1:" + porta, "address", "use"}},
        {{"--layout", "mettler"},
         {"leiaute desconhecido \"mettler\"", "posicional", "toledo", "lider", "sequencia", "protocolo2"}},
        {{"--roteiro", "parado:5"}, {"roteiro inválido \"parado:5\"", "vazio, subida, oscila, estavel, descida"}},
    };
    for (const auto &c : casos) {
        QProcess sim;
        // QStringLiteral accepts only a literal, so SCALE_SIM must be defined as a quoted string
        // at compile time.
        sim.start(QStringLiteral(SCALE_SIM), c.argumentos);
        // A simulator that accepted the arguments and kept running would fail here after 10
        // seconds, before its exit code is looked at.
        ASSERT_TRUE(sim.waitForFinished(10000)) << c.argumentos.join(' ').toStdString();
        EXPECT_NE(sim.exitCode(), 0);
        // The expected parts contain accented letters, so the output is decoded as UTF-8 before
        // comparing.
        const QString erro = QString::fromUtf8(sim.readAllStandardError());
        for (const QString &parte : c.mensagem)
            EXPECT_TRUE(erro.contains(parte, Qt::CaseInsensitive))
                << c.argumentos.join(' ').toStdString() << ": " << erro.toStdString();
    }
}

} // namespace
