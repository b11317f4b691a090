/*
 * Checks how a station's scale settings are loaded from a test database and how the scale's serial
 * port is searched for on pseudo-terminals. Rows are prepared and read back through TestDatabase,
 * while the code under test works with the database opened by the fixture. Loaded settings are
 * passed on to the search, which listens on candidate ports, reports the port through a signal and
 * stores it in the item's row when it differs from the configured one. Warnings are caught in a
 * list instead of being shown.
 */
#include "BancoModulo.h"
#include "DbError.h"
#include "PseudoTerminal.h"
#include "TDatabase.h"
#include "TestDatabase.h"
#include "U_AvisoPeriferico.h"
#include "U_ConexaoBalanca.h"
#include "U_ParametrizacaoPeriferico.h"

#include <QSerialPort>
#include <QSignalSpy>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace {

class Periferico : public ::testing::Test
{
protected:
    void SetUp() override
    {
        REQUIRE_TEST_DATABASE();
        db = std::make_unique<TDatabase>();
        db->setDatabaseName(QStringLiteral("Data_Base"));
        db->Params() << QStringLiteral("URL=") + TestDatabase::instance().url(QStringLiteral("operator"));
        // Assigned before Open, so that it is in place when the connection is made.
        db->AfterConnect = ProvaPapelModulo;
        db->Open();
        definirAvisoPeriferico([this](const QString &, const QString &texto) { avisos << texto; });
    }
    void TearDown() override
    {
        // The handler captures this fixture, so it is removed before the fixture is destroyed; a
        // later warning would otherwise write to a dead list.
        definirAvisoPeriferico({});
        db.reset();
    }

    static void owner(const QString &sql) { TestDatabase::instance().exec(sql); }
    // Reads the stored row itself, because the settings in memory do not change when a detected
    // port is written.
    static QString portaDoItem(int item)
    {
        return TestDatabase::instance().scalar(
            QStringLiteral("select porta from kavro_pcp.parametro_balanca_item where id_parametro_balanca_item = %1")
                .arg(item));
    }

    std::unique_ptr<TDatabase> db;
    QStringList avisos;
};

TEST_F(Periferico, EstacaoDemoItemPadraoPorRede)
{
    // No item key is given, so the station's default item is taken, here item 1. The result merges
    // two rows: the network address comes with the item, and what the item leaves empty comes from
    // the terminal.
    const auto p = carregarParametrizacaoPeriferico(1, QStringLiteral("DEMO-BALANCA"));
    EXPECT_TRUE(p.Parametrizado);
    EXPECT_EQ(p.Balanca, QStringLiteral("TOLEDO"));
    EXPECT_EQ(p.TipoRotinaBalanca, QStringLiteral("G"));
    EXPECT_EQ(p.balancaComunicacao, QStringLiteral("I"));
    EXPECT_EQ(p.balancaIP, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(p.balancaIpPorta, 4001);
    // the item has no port of its own: the terminal's
    EXPECT_EQ(p.PortaComunicacao, QStringLiteral("COM1"));
    EXPECT_EQ(p.CaracterEstab, QStringLiteral("E"));
    EXPECT_EQ(p.CaracterOsc, QStringLiteral("O"));
    EXPECT_EQ(p.MascaraStringPeso, QStringLiteral("###,##0"));
    EXPECT_EQ(p.PosicoesInicioPeso, 4);
    EXPECT_EQ(p.PosicoesInicioEstab, 2);
    EXPECT_EQ(p.TamanhoString, 6);
    // Start and end are kept as character codes: 2 is the \x02 and 13 the \r of the message
    // EscalaFalando sends.
    EXPECT_EQ(p.CaracterInicio, 2);
    EXPECT_EQ(p.CaracterFim, 13);
    EXPECT_EQ(p.QuantidadeVerificacaoPeso, 3);
    EXPECT_EQ(p.BitsSegundos, 9600);
    EXPECT_EQ(p.BitsDados, 8);
    EXPECT_DOUBLE_EQ(p.BitsParada, 1);
    EXPECT_EQ(p.Paridade, ppNenhum);
    EXPECT_EQ(p.UtilizaEstabilizacaoBalanca, 1);
    EXPECT_EQ(p.UtilizaEstabilizacaoBalancao, 1);
    EXPECT_EQ(p.detectar_porta_serial, 0);
    EXPECT_DOUBLE_EQ(p.id_parametro_balanca_item.toDouble(), 1);
    EXPECT_DOUBLE_EQ(p.id_parametro_balanca.toDouble(), 1);
}

TEST_F(Periferico, ItemEscolhidoPelaChave)
{
    // An explicit key selects that item instead of the default one. An unknown key such as 99
    // falls back neither to the default item nor to the terminal's own values: the result is
    // simply not configured.
    const auto p = carregarParametrizacaoPeriferico(1, QStringLiteral("DEMO-BALANCA"), 2);
    EXPECT_TRUE(p.Parametrizado);
    EXPECT_EQ(p.balancaComunicacao, QStringLiteral("S"));
    EXPECT_EQ(p.detectar_porta_serial, 1);
    EXPECT_DOUBLE_EQ(p.id_parametro_balanca_item.toDouble(), 2);
    EXPECT_FALSE(carregarParametrizacaoPeriferico(1, QStringLiteral("DEMO-BALANCA"), 99).Parametrizado);
}

TEST_F(Periferico, TerminalSemItensUsaOsValoresDoTerminal)
{
    // A terminal row is enough to be configured. The item's fields then stay empty or zero, and an
    // item key of 0 tells the caller that no item row stands behind these settings.
    const auto p = carregarParametrizacaoPeriferico(1, QStringLiteral("BALANCA-PORTARIA"));
    EXPECT_TRUE(p.Parametrizado);
    EXPECT_EQ(p.Balanca, QStringLiteral("LIDER"));
    EXPECT_EQ(p.TipoRotinaBalanca, QStringLiteral("G"));
    EXPECT_EQ(p.PortaComunicacao, QStringLiteral("COM2"));
    EXPECT_EQ(p.TempoEspera, 50);
    EXPECT_EQ(p.Paridade, ppPar);
    EXPECT_EQ(p.ControleFluxo, cfHardware);
    EXPECT_EQ(p.BitsSegundos, 4800);
    EXPECT_DOUBLE_EQ(p.VariacaoVerificacaoPeso, 10);
    EXPECT_EQ(p.UtilizaEstabilizacaoBalanca, 0);
    EXPECT_EQ(p.UtilizaEstabilizacaoBalancao, 0);
    EXPECT_EQ(p.TamanhoBuffer, 0);
    EXPECT_TRUE(p.balancaComunicacao.isEmpty());
    EXPECT_DOUBLE_EQ(p.id_parametro_balanca_item.toDouble(), 0);
}

TEST_F(Periferico, SemAjustesDevolveOsPadroes)
{
    // An unknown station, a known station under another company, and a known station in lower
    // case: company and exact spelling must both match. The defaults are not all zero, as both
    // stabilization flags come back as 1.
    for (const auto &[empresa, estacao] : std::vector<std::pair<int, QString>> {{1, QStringLiteral("ESTACAO-NOVA")},
                                                                                {2, QStringLiteral("DEMO-BALANCA")},
                                                                                {1, QStringLiteral("demo-balanca")}}) {
        const auto p = carregarParametrizacaoPeriferico(empresa, estacao);
        EXPECT_FALSE(p.Parametrizado) << estacao.toStdString();
        EXPECT_EQ(p.UtilizaEstabilizacaoBalanca, 1);
        EXPECT_EQ(p.UtilizaEstabilizacaoBalancao, 1);
        EXPECT_TRUE(p.Balanca.isEmpty());
        EXPECT_TRUE(p.PortaComunicacao.isEmpty());
        EXPECT_EQ(p.Paridade, ppNenhum);
        EXPECT_EQ(p.ControleFluxo, cfNenhum);
        EXPECT_DOUBLE_EQ(p.id_parametro_balanca_item.toDouble(), 0);
    }
}

// One terminal per case, with a default item carrying the column under test.
TEST_F(Periferico, ConversoesDasColunas)
{
    // Each odd value reaches one conversion. The parity names are compared with their accent, so
    // 'ímpar' is recognised while 'impar' ends in ppEspaco, as a null does. A stable mark of two
    // characters, 'ES', keeps its first.
    owner(QStringLiteral(
        "insert into kavro_pcp.parametro_balanca (id_parametro_balanca, codigo_empresa, estacao, balanca, porta, "
        "  caracter_estab, paridade, controle_fluxo, variacao_verificacao_peso, equip_clas_bits_parada, "
        "  bits_parada, paridade_leitor, equip_clas_paridade, usa_spool_impressao_etiqueta) values "
        " (9001, 1, 'T-CONV', 'toledo', 'ttyUSB0', 'ES', 'ímpar', 'XON/XOFF', 0.5, 1.5, 1.5, 'impar', 'marca', 1)"));
    // The item's padrao is null and still gets picked without a key, so null counts as default.
    // Its id_balanca replaces the model text of the terminal, and its null port lets ttyUSB0
    // through.
    owner(QStringLiteral(
        "insert into kavro_pcp.parametro_balanca_item (id_parametro_balanca_item, id_parametro_balanca, id_balanca, "
        "  padrao, comunicacao, ip, ip_porta, porta, protocolo_captura_peso, forma_envio_peso, sleep) values "
        " (9001, 9001, 2, null, 'I', '10.0.0.5', 40001, null, 2, null, 25)"));
    const auto p = carregarParametrizacaoPeriferico(1, QStringLiteral("T-CONV"));
    ASSERT_TRUE(p.Parametrizado);
    EXPECT_EQ(p.Balanca, QStringLiteral("LIDER")) << "the item's model wins";
    EXPECT_EQ(p.TipoRotinaBalanca, QStringLiteral("LIDER"));
    EXPECT_EQ(p.CaracterEstab, QStringLiteral("E"));
    EXPECT_EQ(p.Paridade, ppImpar);
    EXPECT_EQ(p.ParidadeLeitor, ppEspaco) << "without the accent";
    EXPECT_EQ(p.EquipClasParidade, ppMarca);
    EXPECT_EQ(p.ParidadeLeitor2, ppEspaco) << "null";
    EXPECT_EQ(p.ControleFluxo, cfNenhum);
    // The fraction is lost in this field and in EquipClasBitsParada, where 0.5 gives 0 and 1.5
    // gives 1. BitsParada keeps its 1.5.
    EXPECT_DOUBLE_EQ(p.VariacaoVerificacaoPeso, 0);
    EXPECT_DOUBLE_EQ(p.EquipClasBitsParada, 1);
    EXPECT_DOUBLE_EQ(p.BitsParada, 1.5);
    EXPECT_TRUE(p.UsaSpoolImpressaoEtiqueta);
    // A port above 32767 would turn negative in a signed 16-bit number.
    EXPECT_EQ(p.balancaIpPorta, 40001);
    EXPECT_EQ(p.protocoloCapturaPeso, 2);
    EXPECT_EQ(p.protocoloBalancaPrix, 2);
    EXPECT_EQ(p.FormaEnvioPeso, 0) << "the model's value when the item has none";
    EXPECT_EQ(p.TempoEspera, 25);
#ifndef Q_OS_WIN
    EXPECT_EQ(p.PortaComunicacao, QStringLiteral("ttyUSB0")) << "device names are case-sensitive here";
#endif
}

TEST_F(Periferico, ItemPadraoEscolhido)
{
    owner(QStringLiteral(
        "insert into kavro_pcp.parametro_balanca (id_parametro_balanca, codigo_empresa, estacao, porta) values "
        " (9002, 1, 'T-ITENS', 'COM1'), (9003, 1, 'T-SO-NAO-PADRAO', 'COM1'), (9004, 1, 'T-DOIS-PADRAO', 'COM1')"));
    // Item 9003 has to win on the first terminal although 9002 has the lower key, because 9002 is
    // marked 0. The second terminal has just a 0 item, and the third has a 1 and a null, which
    // both count as default.
    owner(QStringLiteral(
        "insert into kavro_pcp.parametro_balanca_item (id_parametro_balanca_item, id_parametro_balanca, padrao, porta)"
        " values (9002, 9002, 0, 'COM7'), (9003, 9002, 1, 'COM5'), (9004, 9003, 0, 'COM6'),"
        "        (9005, 9004, 1, 'COM8'), (9006, 9004, null, 'COM9')"));
    const auto p = carregarParametrizacaoPeriferico(1, QStringLiteral("T-ITENS"));
    EXPECT_EQ(p.PortaComunicacao, QStringLiteral("COM5"));
    EXPECT_DOUBLE_EQ(p.id_parametro_balanca_item.toDouble(), 9003);
    // With a key, the default mark plays no part: item 9002 is marked 0 and is loaded all the
    // same.
    EXPECT_EQ(carregarParametrizacaoPeriferico(1, QStringLiteral("T-ITENS"), 9002).PortaComunicacao,
              QStringLiteral("COM7"));
    // only items that are not the default: the terminal does not match
    EXPECT_FALSE(carregarParametrizacaoPeriferico(1, QStringLiteral("T-SO-NAO-PADRAO")).Parametrizado);
    // two defaults: the first row the database yields
    const auto dois = carregarParametrizacaoPeriferico(1, QStringLiteral("T-DOIS-PADRAO"));
    EXPECT_TRUE(dois.PortaComunicacao == QStringLiteral("COM8") || dois.PortaComunicacao == QStringLiteral("COM9"));
}

TEST_F(Periferico, ErroDoBancoPropaga)
{
    // A closed database must end in an exception. Returning the defaults would make a failed read
    // look like a station without settings.
    db->Close();
    EXPECT_ANY_THROW(carregarParametrizacaoPeriferico(1, QStringLiteral("DEMO-BALANCA")));
}

// Writes the scale's message on a line again and again until stopped.
class EscalaFalando
{
public:
    // Starts writing as soon as it is built. The thread keeps just the descriptor number, so the
    // pseudo-terminal has to outlive this object.
    explicit EscalaFalando(const PseudoTerminal &pty)
        : m_thread([this, fd = pty.mestre()] {
            while (!m_parar) {
                // Ten bytes: \x02, E, a blank, six digits and \r. Counted from one, E is at
                // position 2 and the digits start at 4, the positions loaded for the demo station.
                [[maybe_unused]] auto n = ::write(fd,
                                                  "\x02"
                                                  "E 012345\r",
                                                  10);
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        })
    {
    }
    ~EscalaFalando()
    {
        // The flag has to be set before the join, which would otherwise wait forever. Without the
        // join, destroying a running std::thread ends the program.
        m_parar = true;
        m_thread.join();
    }

private:
    // Declared before m_thread: members are built in this order, and the thread reads the flag
    // from its first step.
    std::atomic<bool> m_parar {false};
    std::thread m_thread;
};

// Runs the search to its end; the port found.
QString detecta(const TParametrizacaoPeriferico &p, QSerialPort &porta, const QStringList &candidatos)
{
    // A null return means that no search was started, and gives the same empty text as a search
    // that finds nothing.
    TDeteccaoPortaSerial *d = detectarPortaSerialBalanca(p, &porta, candidatos);
    if (!d)
        return QString();
    // The spy is attached after the search has begun, so the search must report from the event
    // loop, which wait runs for up to ten seconds. A signal sent before this line would be missed.
    QSignalSpy fim(d, &TDeteccaoPortaSerial::concluida);
    if (!fim.wait(10000))
        ADD_FAILURE() << "the search did not end";
    return fim.isEmpty() ? QString() : fim.first().first().toString();
}

TEST_F(Periferico, DeteccaoAchaAEscalaNoTerceiroCandidatoEGrava)
{
    PseudoTerminal a, b, c;
    auto p = carregarParametrizacaoPeriferico(1, QStringLiteral("DEMO-BALANCA"), 2);
    ASSERT_EQ(p.detectar_porta_serial, 1);
    // The configured port is the first candidate and stays silent, so finding the scale on c is a
    // change that has to be stored.
    p.PortaComunicacao = a.nome();
    QSerialPort porta;
    porta.setPortName(a.nome());
    // Declared after the terminals, so its thread is joined before they are destroyed.
    EscalaFalando escala(c);
    // QSerialPort reports names in its own form, without the leading /dev/, so the expected name
    // passes through it too. The row keeps the candidate's name as it was given.
    EXPECT_EQ(detecta(p, porta, {a.nome(), b.nome(), c.nome()}), QSerialPort(c.nome()).portName());
    EXPECT_EQ(portaDoItem(2), c.nome());
    EXPECT_TRUE(porta.isOpen());
    EXPECT_EQ(porta.portName(), QSerialPort(c.nome()).portName());
    EXPECT_TRUE(avisos.isEmpty());
    EXPECT_EQ(p.PortaComunicacao, a.nome()) << "the settings in memory stay until loaded again";
}

TEST_F(Periferico, DeteccaoNaPortaConfiguradaNaoGrava)
{
    // COM1 is a marker: it differs from both terminal names, so a write to the row would show.
    owner(QStringLiteral(
        "update kavro_pcp.parametro_balanca_item set porta = 'COM1' where id_parametro_balanca_item = 2"));
    PseudoTerminal a, b;
    auto p = carregarParametrizacaoPeriferico(1, QStringLiteral("DEMO-BALANCA"), 2);
    p.PortaComunicacao = a.nome();
    QSerialPort porta;
    porta.setPortName(a.nome());
    EscalaFalando escala(a);
    EXPECT_EQ(detecta(p, porta, {b.nome(), a.nome()}), QSerialPort(a.nome()).portName());
    EXPECT_EQ(portaDoItem(2), QStringLiteral("COM1"));
    EXPECT_EQ(porta.portName(), QSerialPort(a.nome()).portName());
    EXPECT_TRUE(avisos.isEmpty());
}

TEST_F(Periferico, DeteccaoSemEscalaAvisaENaoGrava)
{
    owner(QStringLiteral(
        "update kavro_pcp.parametro_balanca_item set porta = 'COM1' where id_parametro_balanca_item = 2"));
    PseudoTerminal a, b;
    auto p = carregarParametrizacaoPeriferico(1, QStringLiteral("DEMO-BALANCA"), 2);
    QSerialPort porta;
    porta.setPortName(a.nome());
    // The missing device must be passed over like a silent port. One warning is expected for the
    // whole search, not one for each candidate.
    EXPECT_EQ(detecta(p, porta, {a.nome(), b.nome(), QStringLiteral("/dev/nao-existe")}), QString());
    EXPECT_EQ(avisos,
              QStringList {QStringLiteral("Atenção! Balança não localizada! Verifique se a Balança está ligada e "
                                          "conectada na Estação de Trabalho!!")});
    EXPECT_EQ(portaDoItem(2), QStringLiteral("COM1"));
}

TEST_F(Periferico, SemDeteccaoNadaESondado)
{
    PseudoTerminal a, b;
    auto p = carregarParametrizacaoPeriferico(1, QStringLiteral("DEMO-BALANCA"), 2);
    p.detectar_porta_serial = 0;
    QSerialPort porta;
    porta.setPortName(a.nome());
    // The scale does talk on the one candidate, so a search started in spite of the setting would
    // find it and change the port.
    EscalaFalando escala(b);
    EXPECT_EQ(detectarPortaSerialBalanca(p, &porta, {b.nome()}), nullptr);
    EXPECT_FALSE(porta.isOpen());
    EXPECT_EQ(porta.portName(), QSerialPort(a.nome()).portName());
    EXPECT_TRUE(avisos.isEmpty());
}

TEST_F(Periferico, GravarPortaDetectada)
{
    auto p = carregarParametrizacaoPeriferico(1, QStringLiteral("DEMO-BALANCA"), 2);
    gravarPortaSerialDetectada(p, QStringLiteral("COM4"));
    EXPECT_EQ(portaDoItem(2), QStringLiteral("COM4"));
    // A blank name is ignored, and the port stored before stays.
    gravarPortaSerialDetectada(p, QStringLiteral("   "));
    EXPECT_EQ(portaDoItem(2), QStringLiteral("COM4"));
    // With this item key the write must raise an error, so that a port that could not be stored
    // does not go unnoticed.
    p.id_parametro_balanca_item = 777.0;
    EXPECT_THROW(gravarPortaSerialDetectada(p, QStringLiteral("COM3")), EDatabaseError);
}

} // namespace
