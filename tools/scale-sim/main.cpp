// scale-sim: a truck-scale indicator that streams its readings over a pseudo-terminal it creates or as a TCP
// server on 127.0.0.1, in the layouts the weighing module reads.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QPointer>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <termios.h>
#include <unistd.h>

namespace {

// Turns a scripted truck weight into indicator messages and writes them at a serial line's pace.
// main parses the options into a Configuracao, opens the Saida as terminal or TCP server, then
// lets a QTimer call Transmissor::tique. Each tick that finds the simulated line free asks Roteiro
// for the reading at the elapsed time, has mensagem lay it out, applies the noise and hands the
// bytes to Saida. Configuracao and Saida are held by reference in Transmissor, so both must
// outlive it. The run ends when tique returns false, on a signal, the message limit or the end of
// a single-pass script.
std::atomic<bool> g_parar {false};

// Runs in signal context, so it only sets the atomic flag. tique reads it on the next timer tick,
// which lets the event loop finish normally and the destructors run.
void pedirParada(int)
{
    g_parar = true;
}

struct Fase
{
    // lerRoteiro accepts only these five names; Roteiro::em treats a name it does not match as
    // vazio.
    QString nome; // vazio, subida, oscila, estavel, descida
    double segundos;
};

// The weight on the platform over time: phases repeat, each cycle with the next truck weight.
class Roteiro
{
public:
    // Takes its lists by value and moves them into the members. The cycle length is then summed
    // from m_fases, because the parameter fases has already been moved from.
    Roteiro(QList<Fase> fases, QList<double> pesos, double divisao, bool umaVez)
        : m_fases(std::move(fases))
        , m_pesos(std::move(pesos))
        , m_divisao(divisao)
        , m_umaVez(umaVez)
    {
        for (const Fase &f : m_fases)
            m_ciclo += f.segundos;
    }

    // One reading: the rounded weight, whether it counts as stable, the zero-based cycle it fell
    // in, and fim, which is true only once a single-pass script has run its full length.
    struct Leitura
    {
        double peso;
        bool estavel;
        int ciclo;
        bool fim;
    };

    // A pure function of t, in seconds since the start: no state carries over between calls, so
    // skipped or late ticks never make the script drift. With the default 46 s script, t = 57 is
    // cycle 1, 11 s in: 8 s of vazio are used up, leaving 3 s of the 6 s subida, so x is 0.5 and
    // the second truck's 45200 reads 22600.
    Leitura em(double t) const
    {
        // A script with no duration stays in cycle 0, which also avoids dividing by zero here and
        // in the fmod below.
        const int ciclo = m_ciclo > 0 ? int(t / m_ciclo) : 0;
        if (m_umaVez && ciclo >= 1)
            return {0, true, ciclo, true};
        // The weight list wraps around: with two weights, cycle 2 uses the first again. An empty
        // list gives an empty platform throughout.
        const double peso = m_pesos.isEmpty() ? 0 : m_pesos.at(ciclo % m_pesos.size());
        double resto = m_ciclo > 0 ? std::fmod(t, m_ciclo) : 0;
        for (const Fase &f : m_fases) {
            // resto is the time left after the phases already passed. The comparison is >=, so a
            // boundary belongs to the next phase and a phase of zero seconds is skipped.
            if (resto >= f.segundos) {
                resto -= f.segundos;
                continue;
            }
            const double x = f.segundos > 0 ? resto / f.segundos : 1;
            if (f.nome == QLatin1String("subida"))
                return {arredondar(peso * x), false, ciclo, false};
            if (f.nome == QLatin1String("descida"))
                return {arredondar(peso * (1 - x)), false, ciclo, false};
            if (f.nome == QLatin1String("oscila")) {
                // A decaying swing around the true weight: 3% at the start, so 435 kg for a 14500
                // kg truck, falling by e^-3 to about 22 kg at the end. The sine takes resto in
                // seconds, not x, so it stays at 1.5 swings per second however long the phase
                // lasts.
                const double amplitude = 0.03 * peso * std::exp(-3 * x);
                return {arredondar(peso + amplitude * std::sin(2 * M_PI * 1.5 * resto)), false, ciclo, false};
            }
            if (f.nome == QLatin1String("estavel"))
                return {arredondar(peso), true, ciclo, false};
            return {0, true, ciclo, false}; // vazio
        }
        // Reached when no phase holds the remaining time, as with an empty script or one made only
        // of zero-second phases: a stable empty platform.
        return {0, true, ciclo, false};
    }

private:
    // Rounds to the nearest scale division: with 10, 7254 becomes 7250 and 7256 becomes 7260. A
    // division of zero or less leaves the weight unrounded.
    double arredondar(double v) const { return m_divisao > 0 ? std::round(v / m_divisao) * m_divisao : v; }

    QList<Fase> m_fases;
    QList<double> m_pesos;
    double m_divisao;
    bool m_umaVez;
    double m_ciclo = 0;
};

// Fixed-width digits with an implied decimal point: 145.5 with one decimal and width 6 becomes
// 1455, then "001455". Rounding after scaling keeps a product that lands just below a whole number
// from losing one unit.
QByteArray digitos(double peso, int decimais, int largura)
{
    const long long inteiro = std::llround(std::fabs(peso) * std::pow(10.0, decimais));
    QByteArray d = QByteArray::number(inteiro).rightJustified(largura, '0', true);
    // The sign replaces the leading padding zero instead of being added, so the field keeps its
    // width and the bytes after it keep their positions: -50 becomes "-00050".
    if (peso < 0)
        d[0] = '-';
    return d;
}

// One message of a layout (see --help).
QByteArray mensagem(const QString &layout, double peso, bool estavel, int sequencia, int decimais)
{
    // The stability letter goes into posicional, toledo and lider. The sequencia layout has no
    // stability mark, and protocolo2 marks only the unstable case, with its own 'U'.
    const char estab = estavel ? 'E' : 'O';
    if (layout == QLatin1String("toledo"))
        return QByteArray("\x02") + estab + digitos(peso, decimais, 6) + "000000\r";
    if (layout == QLatin1String("lider"))
        return QByteArray("\x02") + digitos(peso, decimais, 6) + estab + "\x03";
    if (layout == QLatin1String("sequencia"))
        return QByteArray::number(sequencia) + ' ' + digitos(peso, decimais, 6) + "\r\n";
    // The one layout of variable length, with a written decimal point and no padding: an
    // oscillating 14500 is "[U14500]", a stable 145.5 with one decimal is "[145.5]". The brackets
    // alone delimit it.
    if (layout == QLatin1String("protocolo2")) {
        QByteArray valor = QByteArray::number(std::fabs(peso), 'f', decimais);
        if (peso < 0)
            valor.prepend('-');
        return QByteArray("[") + (estavel ? "" : "U") + valor + "]";
    }
    // The fallback for a name matched by no branch above; leConfiguracao has by then refused names
    // outside leiautes.
    return QByteArray("\x02") + estab + ' ' + digitos(peso, decimais, 6) + "\r"; // posicional
}

// Where the bytes go: the master side of a pseudo-terminal, or every client of a TCP server.
class Saida : public QObject
{
public:
    // Opens the terminal pair in the order POSIX asks for: grant and unlock the slave before
    // opening it. On failure it returns false with the reason, and descriptors already opened are
    // left to the destructor.
    bool abrirPty(int baud, const QString &link, QString *motivo)
    {
        // Reads errno, so it must be called straight after the failing call, before another
        // library call can change it.
        auto falha = [motivo] {
            *motivo = QStringLiteral("não foi possível criar o pseudo-terminal: %1")
                          .arg(QString::fromLocal8Bit(std::strerror(errno)));
            return false;
        };
        m_mestre = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (m_mestre < 0 || ::grantpt(m_mestre) != 0 || ::unlockpt(m_mestre) != 0)
            return falha();
        const char *nome = ::ptsname(m_mestre);
        if (!nome)
            return falha();
        m_nome = QString::fromLocal8Bit(nome);
        // The slave stays open here, raw, so a reader that closes and reopens it does not hang the line up.
        m_escravo = ::open(nome, O_RDWR | O_NOCTTY);
        if (m_escravo < 0)
            return falha();
        // Raw mode matters on the slave: default terminal settings would echo the simulator's own
        // bytes back to it, turn the CR that ends several layouts into LF, and hold data until a
        // line end. The master is then made non-blocking so that neither a write nor the draining
        // read in escrever can stall the event loop.
        termios modo {};
        ::tcgetattr(m_escravo, &modo);
        ::cfmakeraw(&modo);
        ::cfsetspeed(&modo, velocidade(baud));
        ::tcsetattr(m_escravo, TCSANOW, &modo);
        ::fcntl(m_mestre, F_SETFL, ::fcntl(m_mestre, F_GETFL) | O_NONBLOCK);
        // A name already at that path is removed first, since QFile::link does not replace one.
        // Failing to make the link is only a warning: the terminal still works under its own name.
        if (!link.isEmpty()) {
            QFile::remove(link);
            if (!QFile::link(m_nome, link))
                std::fprintf(stderr, "scale-sim: não foi possível criar o link %s\n", qPrintable(link));
            m_link = link;
        }
        // Printed once the device is ready, so that a calling program can wait for this line. The
        // flush is needed because stdout is fully buffered when it goes to a pipe.
        std::printf("PTY %s\n", qPrintable(m_nome));
        std::fflush(stdout);
        return true;
    }

    bool abrirTcp(quint16 porta, QString *motivo)
    {
        // Parented to this object, which deletes the server, and with it the client sockets it
        // owns.
        m_servidor = new QTcpServer(this);
        if (!m_servidor->listen(QHostAddress::LocalHost, porta)) {
            *motivo = QStringLiteral("não foi possível escutar em 127.0.0.1:%1: %2")
                          .arg(porta)
                          .arg(m_servidor->errorString());
            return false;
        }
        // One signal may stand for several waiting clients, so the queue is emptied each time. A
        // socket deletes itself after disconnecting, and its QPointer in m_clientes then turns
        // null.
        connect(m_servidor, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *c = m_servidor->nextPendingConnection()) {
                connect(c, &QTcpSocket::disconnected, c, &QObject::deleteLater);
                m_clientes.append(c);
            }
        });
        // Prints the port actually bound, which is how a caller learns it after asking for port 0.
        std::printf("TCP 127.0.0.1:%d\n", int(m_servidor->serverPort()));
        std::fflush(stdout);
        return true;
    }

    // An open master descriptor selects terminal mode; otherwise the bytes go to each connected
    // client, and are lost when there is none.
    void escrever(const QByteArray &dados)
    {
        if (m_mestre >= 0) {
            // Nobody reading: a full line drops the bytes, as a real line would.
            [[maybe_unused]] const auto n = ::write(m_mestre, dados.constData(), size_t(dados.size()));
            // Discards whatever the reader sends to the indicator, so its input does not pile up
            // in the terminal. The non-blocking read returns -1 once nothing is left, which ends
            // the loop.
            char lixo[256];
            while (::read(m_mestre, lixo, sizeof lixo) > 0) { }
            return;
        }
        // Clears out clients deleted since the last write while sending to the others. erase
        // returns the next position, so the iterator advances only when the entry is kept.
        for (auto it = m_clientes.begin(); it != m_clientes.end();) {
            if (!*it) {
                it = m_clientes.erase(it);
                continue;
            }
            (*it)->write(dados);
            ++it;
        }
    }

    ~Saida() override
    {
        if (!m_link.isEmpty())
            QFile::remove(m_link);
        if (m_escravo >= 0)
            ::close(m_escravo);
        if (m_mestre >= 0)
            ::close(m_mestre);
    }

private:
    // Maps a number to its termios constant, with 9600 for rates not listed. A pseudo-terminal
    // does not slow its bytes to this speed; the pacing is done in Transmissor::tique from the
    // configured number itself.
    static speed_t velocidade(int baud)
    {
        switch (baud) {
        case 1200:
            return B1200;
        case 2400:
            return B2400;
        case 4800:
            return B4800;
        case 19200:
            return B19200;
        case 38400:
            return B38400;
        case 57600:
            return B57600;
        case 115200:
            return B115200;
        default:
            return B9600;
        }
    }

    int m_mestre = -1;
    int m_escravo = -1;
    QString m_nome;
    QString m_link;
    QTcpServer *m_servidor = nullptr;
    QList<QPointer<QTcpSocket>> m_clientes;
};

// Serves both the help text and the check in leConfiguracao. A name added here also needs its
// branch in mensagem, or it would be sent as posicional.
const QStringList leiautes {QStringLiteral("posicional"),
                            QStringLiteral("toledo"),
                            QStringLiteral("lider"),
                            QStringLiteral("sequencia"),
                            QStringLiteral("protocolo2")};

// Parses "fase:segundos" pairs: "vazio:8,subida:6" gives two phases. One bad entry rejects the
// whole text with ok false and an empty list; empty text gives an empty list with ok true.
QList<Fase> lerRoteiro(const QString &texto, bool *ok)
{
    QList<Fase> fases;
    *ok = true;
    for (const QString &parte : texto.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList nv = parte.split(QLatin1Char(':'));
        const QStringList conhecidas {"vazio", "subida", "oscila", "estavel", "descida"};
        bool numero = false;
        // value(1) gives an empty string when there is no colon, which fails the conversion
        // instead of reading out of range.
        const double s = nv.value(1).toDouble(&numero);
        if (nv.size() != 2 || !conhecidas.contains(nv.at(0)) || !numero || s < 0) {
            *ok = false;
            return {};
        }
        fases.append({nv.at(0), s});
    }
    return fases;
}

// The options, with their names and texts in the module's language, as its option and phase names.
void declaraOpcoes(QCommandLineParser &cli)
{
    cli.setApplicationDescription(QStringLiteral(
        "Simulador de indicador de balança. Escreve \"PTY <dispositivo>\" ou \"TCP 127.0.0.1:<porta>\" quando "
        "está pronto.\n"
        "Leiautes (E estável, O oscilando) e a parametrização do leitor que os lê:\n"
        "  posicional  STX E|O branco dddddd CR    início 2, fim 13, peso na posição 4 (6 dígitos), estabilidade na 2\n"
        "  toledo      STX E|O dddddd 000000 CR    marca TOLEDO: início 2, fim 13, peso +2, estabilidade +1\n"
        "  lider       STX dddddd E|O ETX          marca LIDER: início 2, fim 3, peso +1, estabilidade +7\n"
        "  sequencia   <seq> branco dddddd CR LF   sequência de pesagem: indicador na 1, peso com 6 dígitos, fim 13\n"
        "  protocolo2  [U?peso]                    protocolo de captura 2: início '[', fim ']', 'U' oscilando\n"
        "Pesos em kg, com --decimais casas decimais implícitas (escritas por extenso no protocolo2).\n"
        "Fases do roteiro: vazio (plataforma vazia), subida (o caminhão sobe), oscila (a leitura oscila e "
        "assenta), estavel (peso estável), descida (o caminhão desce)."));
    cli.addHelpOption();
    const QCommandLineOption tcp(QStringLiteral("tcp"),
                                 QStringLiteral("Servidor TCP em 127.0.0.1:<porta> (0: qualquer porta livre)."),
                                 QStringLiteral("porta"));
    const QCommandLineOption link(
        QStringLiteral("link"), QStringLiteral("Link simbólico para o dispositivo pty."), QStringLiteral("caminho"));
    const QCommandLineOption layout(
        QStringLiteral("layout"),
        QStringLiteral("Leiaute das mensagens: %1 (padrão posicional).").arg(leiautes.join(QStringLiteral(", "))),
        QStringLiteral("nome"),
        QStringLiteral("posicional"));
    const QCommandLineOption taxa(QStringLiteral("taxa"),
                                  QStringLiteral("Mensagens por segundo (padrão 10)."),
                                  QStringLiteral("n"),
                                  QStringLiteral("10"));
    const QCommandLineOption baud(QStringLiteral("baud"),
                                  QStringLiteral("Velocidade da linha: limita as mensagens por segundo (padrão 9600)."),
                                  QStringLiteral("bits/s"),
                                  QStringLiteral("9600"));
    const QCommandLineOption pesos(QStringLiteral("pesos"),
                                   QStringLiteral("Pesos dos caminhões, um por ciclo (padrão 14500,45200)."),
                                   QStringLiteral("kg,kg,..."),
                                   QStringLiteral("14500,45200"));
    const QCommandLineOption fixo(
        QStringLiteral("fixo"), QStringLiteral("Um peso estável constante, sem roteiro."), QStringLiteral("kg"));
    const QCommandLineOption roteiro(
        QStringLiteral("roteiro"),
        QStringLiteral("Fases fase:segundos (padrão vazio:8,subida:6,oscila:6,estavel:20,descida:6: um caminhão "
                       "sobe, a leitura oscila e assenta, fica estável por vinte segundos, e ele desce)."),
        QStringLiteral("fases"),
        QStringLiteral("vazio:8,subida:6,oscila:6,estavel:20,descida:6"));
    const QCommandLineOption divisao(QStringLiteral("divisao"),
                                     QStringLiteral("Divisão da balança em kg (padrão 10)."),
                                     QStringLiteral("kg"),
                                     QStringLiteral("10"));
    const QCommandLineOption decimais(QStringLiteral("decimais"),
                                      QStringLiteral("Casas decimais (padrão 0)."),
                                      QStringLiteral("n"),
                                      QStringLiteral("0"));
    const QCommandLineOption umaVez(QStringLiteral("uma-vez"), QStringLiteral("Executa o roteiro uma vez e termina."));
    const QCommandLineOption ruidoByte(QStringLiteral("ruido-byte"),
                                       QStringLiteral("Chance por mensagem de um byte corrompido (0..1)."),
                                       QStringLiteral("p"),
                                       QStringLiteral("0"));
    const QCommandLineOption ruidoPartir(QStringLiteral("ruido-partir"),
                                         QStringLiteral("Chance por mensagem de sair em dois pedaços (0..1)."),
                                         QStringLiteral("p"),
                                         QStringLiteral("0"));
    const QCommandLineOption ruidoJuntar(QStringLiteral("ruido-juntar"),
                                         QStringLiteral("Chance por mensagem de sair junto com a seguinte (0..1)."),
                                         QStringLiteral("p"),
                                         QStringLiteral("0"));
    const QCommandLineOption semente(QStringLiteral("semente"),
                                     QStringLiteral("Semente aleatória (padrão 1)."),
                                     QStringLiteral("n"),
                                     QStringLiteral("1"));
    const QCommandLineOption mensagens(
        QStringLiteral("mensagens"), QStringLiteral("Termina após n mensagens."), QStringLiteral("n"));
    // The names are the link to leConfiguracao, which looks the options up again by string; a
    // rename has to be made in both places. Options without a default, such as fixo and mensagens,
    // are recognised there by isSet.
    cli.addOptions({tcp,
                    link,
                    layout,
                    taxa,
                    baud,
                    pesos,
                    fixo,
                    roteiro,
                    divisao,
                    decimais,
                    umaVez,
                    ruidoByte,
                    ruidoPartir,
                    ruidoJuntar,
                    semente,
                    mensagens});
}

// What the command line asks for, checked.
struct Configuracao
{
    QString layout;
    double mensagensPorSegundo = 10;
    int bitsPorSegundo = 9600;
    // Optional because Roteiro has no default constructor. leConfiguracao fills it before
    // returning true, and Transmissor dereferences it without checking.
    std::optional<Roteiro> roteiro;
    int casas = 0;
    double pByte = 0, pPartir = 0, pJuntar = 0;
    qint64 limite = -1; // messages; -1: no limit
    quint32 semente = 1;
    bool tcp = false;
    quint16 porta = 0;
    QString link;
};

// Reads the options into c; false with the reason when one is not valid.
bool leConfiguracao(const QCommandLineParser &cli, Configuracao &c, QString *erro)
{
    auto valor = [&cli](const char *nome) { return cli.value(QString::fromLatin1(nome)); };
    auto marcada = [&cli](const char *nome) { return cli.isSet(QString::fromLatin1(nome)); };
    c.layout = valor("layout");
    if (!leiautes.contains(c.layout)) {
        *erro = QStringLiteral("leiaute desconhecido \"%1\"; leiautes válidos: %2")
                    .arg(c.layout, leiautes.join(QStringLiteral(", ")));
        return false;
    }
    // Conversion gives 0 for text that is not a number, so the check for positive values below
    // catches that as well. Both values are later used as divisors.
    c.mensagensPorSegundo = valor("taxa").toDouble();
    c.bitsPorSegundo = valor("baud").toInt();
    if (c.mensagensPorSegundo <= 0 || c.bitsPorSegundo <= 0) {
        *erro = QStringLiteral("--taxa e --baud devem ser positivos");
        return false;
    }
    bool ok = true;
    QList<Fase> fases = lerRoteiro(valor("roteiro"), &ok);
    if (!ok) {
        *erro = QStringLiteral("roteiro inválido \"%1\": fases fase:segundos separadas por vírgula, fases "
                               "vazio, subida, oscila, estavel, descida")
                    .arg(valor("roteiro"));
        return false;
    }
    QList<double> pesos;
    for (const QString &p : valor("pesos").split(QLatin1Char(','), Qt::SkipEmptyParts))
        pesos.append(p.toDouble());
    // A fixed weight is a one-phase script with a single weight: each one-second cycle gives the
    // same stable reading. The roteiro text has been checked by then, so an invalid one is refused
    // even with --fixo.
    if (marcada("fixo")) {
        fases = {{QStringLiteral("estavel"), 1}};
        pesos = {valor("fixo").toDouble()};
    }
    c.roteiro.emplace(fases, pesos, valor("divisao").toDouble(), marcada("uma-vez"));
    c.casas = valor("decimais").toInt();
    c.pByte = valor("ruido-byte").toDouble();
    c.pPartir = valor("ruido-partir").toDouble();
    c.pJuntar = valor("ruido-juntar").toDouble();
    c.limite = marcada("mensagens") ? valor("mensagens").toLongLong() : -1;
    c.semente = valor("semente").toUInt();
    c.tcp = marcada("tcp");
    c.porta = quint16(valor("tcp").toUInt());
    c.link = valor("link");
    return true;
}

// Sends the script's readings at the configured rate, no faster than the line's baud rate allows, with the noise
// asked for: a corrupted byte, a message in two pieces, two messages together.
class Transmissor
{
public:
    Transmissor(const Configuracao &c, Saida &saida)
        : m_c(c)
        , m_saida(saida)
        , m_aleatorio(c.semente)
    {
        // Script time zero is the construction of this object, on a monotonic clock that changes
        // to the system time do not affect.
        m_relogio.start();
    }

    // Milliseconds between ticks: 10 messages per second gives 100, 3 gives 333. The floor of 1 ms
    // caps the rate at about 1000 per second.
    int intervalo() const { return std::max(1, int(1000 / m_c.mensagensPorSegundo)); }

    // One tick of the clock; false when the run is over.
    bool tique()
    {
        if (g_parar || (m_c.limite >= 0 && m_enviadas >= m_c.limite))
            return false;
        // The script position comes from real elapsed time, so a tick skipped for a busy line
        // delays a message without slowing the truck down.
        const qint64 agora = m_relogio.nsecsElapsed();
        if (agora < m_linhaLivreEm)
            return true; // the line is still busy at this baud rate
        const auto leitura = m_c.roteiro->em(agora / 1e9);
        if (leitura.fim)
            return false;
        // Each truck that settles on the platform is a new weighing.
        const bool pesando = leitura.estavel && leitura.peso > 0;
        // Counts only the change to a stable, non-zero weight; the empty platform is stable too,
        // but its weight of 0 ends the weighing. The m_enviadas test keeps number 1 when the very
        // first message is already a weighing, as with --fixo.
        if (pesando && !m_pesandoAntes && m_enviadas > 0)
            ++m_sequencia;
        m_pesandoAntes = pesando;

        QByteArray m = mensagem(m_c.layout, leitura.peso, leitura.estavel, m_sequencia, m_c.casas);
        ++m_enviadas;
        // Ten bits per byte: a start bit, eight data bits and a stop bit. A 15-byte toledo message
        // at 1200 bits/s holds the line for 125 ms, so with 100 ms ticks every second tick is
        // skipped and about 5 messages go out per second. Multiplying before dividing keeps the
        // nanoseconds exact.
        m_linhaLivreEm = agora + qint64(m.size()) * 10 * 1000000000LL / m_c.bitsPorSegundo;
        envia(m);
        return true;
    }

private:
    // Noise is applied in a fixed order: corrupt, hold back, join, split. A kind whose chance is 0
    // draws no random number, since its test stops before the generator is called.
    void envia(QByteArray m)
    {
        // The position may be a framing byte as well as a digit, and the new value can happen to
        // equal the old one.
        if (m_c.pByte > 0 && m_aleatorio.generateDouble() < m_c.pByte)
            m[m_aleatorio.bounded(int(m.size()))] = char(m_aleatorio.bounded(256));
        // Holds a message only when none is waiting, so at most two ever go out together. The next
        // call prepends the held one, keeping the order, and the joined pair can still be split
        // below.
        if (m_c.pJuntar > 0 && m_retida.isEmpty() && m_aleatorio.generateDouble() < m_c.pJuntar) {
            m_retida = m;
            return;
        }
        m.prepend(m_retida);
        m_retida.clear();
        if (m_c.pPartir > 0 && m.size() > 1 && m_aleatorio.generateDouble() < m_c.pPartir) {
            // The cut falls between 1 and size - 1, so both pieces have at least one byte: 1 to 9
            // for a 10-byte message. The size test above keeps the bound from being 0.
            const int corte = 1 + m_aleatorio.bounded(int(m.size()) - 1);
            m_saida.escrever(m.left(corte));
            const QByteArray resto = m.mid(corte);
            Saida &saida = m_saida;
            // The rest follows half an interval later, 50 ms at the default rate. It is captured
            // by value because m is gone by then, and m_saida as context object cancels the timer
            // if the output is destroyed first.
            QTimer::singleShot(std::max(1, intervalo() / 2), &m_saida, [&saida, resto] { saida.escrever(resto); });
            return;
        }
        m_saida.escrever(m);
    }

    const Configuracao &m_c;
    Saida &m_saida;
    QRandomGenerator m_aleatorio;
    QElapsedTimer m_relogio;
    // Counts messages built, including one still held for joining; --mensagens is compared with
    // this number.
    qint64 m_enviadas = 0;
    qint64 m_linhaLivreEm = 0; // ns: when the line finishes sending the previous message
    int m_sequencia = 1;
    bool m_pesandoAntes = false;
    QByteArray m_retida;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("scale-sim"));
    QCommandLineParser cli;
    declaraOpcoes(cli);
    // Prints the help or an option error and exits the process itself when the command line asks
    // for help or cannot be parsed.
    cli.process(app);

    auto erro = [](const QString &texto) {
        std::fprintf(stderr, "scale-sim: %s\n", qPrintable(texto));
        return 2;
    };
    Configuracao c;
    QString motivo;
    if (!leConfiguracao(cli, c, &motivo))
        return erro(motivo);
    // Declared after c and before transmissor, so destruction runs in the reverse order and the
    // transmitter goes before what it refers to. Leaving main also removes the symbolic link.
    Saida saida;
    if (c.tcp ? !saida.abrirTcp(c.porta, &motivo) : !saida.abrirPty(c.bitsPorSegundo, c.link, &motivo))
        return erro(motivo);

    std::signal(SIGINT, pedirParada);
    std::signal(SIGTERM, pedirParada);
    // Writing to a connection its peer has closed would otherwise end the process by signal;
    // ignored, it becomes an ordinary write error.
    std::signal(SIGPIPE, SIG_IGN);

    Transmissor transmissor(c, saida);
    QTimer relogio;
    // Qt's default coarse timer may be off by about 5%, which would show in the message rate.
    relogio.setTimerType(Qt::PreciseTimer);
    relogio.setInterval(transmissor.intervalo());
    QObject::connect(&relogio, &QTimer::timeout, &app, [&] {
        if (!transmissor.tique())
            app.quit();
    });
    relogio.start();
    return app.exec();
}
