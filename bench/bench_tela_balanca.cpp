// The weighing detail screen reading the scale: the time from the last byte of a message written to a
// pseudo-terminal to the weight in the screen's live display (TempoEspera 0), beside the bare port -> splitter ->
// reader path measured in the same run; and the CPU time the open screen spends per second while the simulator
// streams ten readings a second, beside the same screen open with no readings. No database: the screen is shown
// without its opening sequence and connected by hand.
#include "LeitorDemo.h"
#include "U_Balanca.h"
#include "U_BalancaDetalhe.h"
#include "U_ConexaoBalanca.h"
#include "U_PortaSerialBalanca.h"
#include "U_RotinaBalanca.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <pty.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace {

using Relogio = std::chrono::steady_clock;

struct Pty
{
    int mestre = -1;
    int escravo = -1;
    QString nome;
    Pty()
    {
        char n[256] = {};
        termios modo {};
        cfmakeraw(&modo);
        if (openpty(&mestre, &escravo, n, &modo, nullptr) == 0)
            nome = QString::fromLocal8Bit(n);
    }
    ~Pty()
    {
        ::close(escravo);
        ::close(mestre);
    }
};

struct Quantis
{
    double p50 = 0, p99 = 0;
    int perdidas = 0;
};

// Writes n messages, each after the previous one arrived; `chegou` is armed by the caller's handler.
Quantis medir(int mestre, int n, QEventLoop &laco, Relogio::time_point &chegou)
{
    QTimer limite;
    limite.setSingleShot(true);
    QObject::connect(&limite, &QTimer::timeout, &laco, [&] { laco.exit(1); });
    std::vector<double> us;
    Quantis q;
    for (int i = 0; i < n; ++i) {
        char m[32];
        const int t = std::snprintf(m, sizeof m, "\x02%c %06d\r", i % 2 ? 'E' : 'O', 10000 + i % 50000);
        const auto escrito = Relogio::now();
        if (::write(mestre, m, size_t(t)) != t)
            break;
        limite.start(1000);
        if (laco.exec() != 0) {
            ++q.perdidas;
            continue;
        }
        us.push_back(std::chrono::duration<double, std::micro>(chegou - escrito).count());
    }
    std::sort(us.begin(), us.end());
    auto quantil = [&](double f) { return us.empty() ? 0.0 : us[std::min(us.size() - 1, size_t(f * us.size()))]; };
    q.p50 = quantil(0.5);
    q.p99 = quantil(0.99);
    return q;
}

double cpuSegundos()
{
    timespec t {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// CPU seconds per wall second spent while the event loop runs for `segundos`.
double cpuPorSegundo(double segundos)
{
    QEventLoop laco;
    QTimer::singleShot(int(segundos * 1000), &laco, &QEventLoop::quit);
    QElapsedTimer parede;
    parede.start();
    const double antes = cpuSegundos();
    laco.exec();
    return (cpuSegundos() - antes) / (double(parede.elapsed()) / 1000);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int amostras = argc > 1 ? std::max(10, std::atoi(argv[1])) : 2000;
    const double segundos = argc > 2 ? std::max(1.0, std::atof(argv[2])) : 10;

    // the bare path: port -> packet splitter -> reader
    Quantis base;
    {
        Pty pty;
        TPortaSerialBalanca porta;
        if (!abrirPortaBalanca(&porta, serial(pty.nome)))
            return 1;
        porta.definirDelimitadores(2, 13);
        TBalanca leitor;
        leitor.configurar(serial(pty.nome));
        QEventLoop laco;
        Relogio::time_point chegou;
        QObject::connect(&porta, &TPortaSerialBalanca::pacote, [&](const QString &m) {
            leitor.processarString(m);
            chegou = Relogio::now();
            laco.quit();
        });
        base = medir(pty.mestre, amostras, laco, chegou);
        fecharPortaBalanca(&porta);
    }

    // the screen: port -> splitter -> screen -> reader -> live display
    TF_Balanca lista;
    auto *tela = qobject_cast<TF_BalancaDetalhe *>(F_BalancaDetalhe.data());
    if (!tela)
        return 1;
    tela->OnShow = nullptr; // no opening sequence: it needs the database
    Quantis telaQ;
    {
        Pty pty;
        lista.parametroPeriferico = serial(pty.nome);
        tela->show();
        tela->conectarBalanca();
        tela->configurarBalanca();
        tela->ComPort->definirDelimitadores(2, 13);
        QEventLoop laco;
        Relogio::time_point chegou;
        QObject::connect(tela, &TF_BalancaDetalhe::pesoExibido, &laco, [&] {
            chegou = Relogio::now();
            laco.quit();
        });
        telaQ = medir(pty.mestre, amostras, laco, chegou);
        tela->liberarBalanca();
    }
    std::printf("wire to live display, %d messages, TempoEspera 0\n", amostras);
    std::printf("  bare reader path   p50 %8.1f us   p99 %8.1f us   (%d lost)\n", base.p50, base.p99, base.perdidas);
    std::printf("  detail screen      p50 %8.1f us   p99 %8.1f us   (%d lost)   goal p99 < 5000 us\n",
                telaQ.p50,
                telaQ.p99,
                telaQ.perdidas);
    std::printf("  ratio screen / bare  p50 %.2f   p99 %.2f\n",
                base.p50 > 0 ? telaQ.p50 / base.p50 : 0.0,
                base.p99 > 0 ? telaQ.p99 / base.p99 : 0.0);

    // CPU: the open screen with the simulator's slow truck cycle at ten readings a second, and with no readings
    QProcess sim;
    sim.setProgram(QStringLiteral(SCALE_SIM));
    sim.setArguments({QStringLiteral("--taxa"), QStringLiteral("10")});
    sim.start();
    if (!sim.waitForReadyRead(5000))
        return 1;
    const QString linha = QString::fromLatin1(sim.readLine()).trimmed();
    lista.parametroPeriferico = serial(linha.mid(4));
    int exibidas = 0;
    QObject::connect(tela, &TF_BalancaDetalhe::pesoExibido, tela, [&] { ++exibidas; });
    tela->conectarBalanca();
    tela->configurarBalanca();
    tela->ComPort->definirDelimitadores(2, 13);
    const double lendo = cpuPorSegundo(segundos);
    const int leituras = exibidas;
    tela->liberarBalanca();
    sim.terminate();
    sim.waitForFinished(3000);
    const double parado = cpuPorSegundo(segundos);
    std::printf("CPU of the open screen over %.0f s\n", segundos);
    std::printf("  no readings             %6.3f %% of one core\n", parado * 100);
    std::printf(
        "  10 readings a second    %6.3f %% of one core   (%d readings shown)   goal < 2 %%\n", lendo * 100, leituras);
    std::printf("  ratio reading / idle    %.2f\n", parado > 0 ? lendo / parado : 0.0);
    tela->hide();
    return 0;
}
