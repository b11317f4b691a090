// Time from the last byte of a scale message written to a pseudo-terminal to the weight being available in the
// screen-side handler (serial port -> packet splitter -> reader), on the UI thread's event loop.
#include "U_ConexaoBalanca.h"
#include "U_PortaSerialBalanca.h"
#include "U_RotinaBalanca.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int amostras = argc > 1 ? std::max(10, std::atoi(argv[1])) : 5000;

    int mestre = -1;
    int escravo = -1;
    char nome[256] = {};
    termios modo {};
    // Raw mode keeps the terminal from turning the closing carriage return into a line feed, which
    // would not match the end delimiter set below.
    cfmakeraw(&modo);
    if (openpty(&mestre, &escravo, nome, &modo, nullptr) != 0) {
        std::perror("openpty");
        return 1;
    }

    TParametrizacaoPeriferico p;
    p.Parametrizado = true;
    p.PortaComunicacao = QString::fromLocal8Bit(nome);
    // A pseudo-terminal does not pace bytes by the baud rate, so the figures hold no transmission
    // time.
    p.BitsSegundos = 9600;
    p.BitsDados = 8;
    p.BitsParada = 1;
    // Positions count from one with the start character first: the mark is at 2, a space at 3 and
    // the six digits from 4.
    p.PosicoesInicioPeso = 4;
    p.PosicoesInicioEstab = 2;
    p.CaracterEstab = QStringLiteral("E");
    p.TamanhoString = 6;
    p.UtilizaEstabilizacaoBalanca = 1;

    TPortaSerialBalanca porta;
    if (!abrirPortaBalanca(&porta, p)) {
        std::fprintf(stderr, "cannot open %s\n", nome);
        return 1;
    }
    porta.definirDelimitadores(2, 13);
    TBalanca leitor;
    leitor.configurar(p);

    using Relogio = std::chrono::steady_clock;
    Relogio::time_point lido;
    QEventLoop laco;
    QObject::connect(&porta, &TPortaSerialBalanca::pacote, [&](const QString &m) {
        leitor.processarString(m);
        // Stamped after the reader has processed the message, so its work is part of the figure.
        lido = Relogio::now();
        laco.quit();
    });
    QTimer limite;
    limite.setSingleShot(true);
    // Exit code 1 tells a timeout from a packet, whose quit gives 0.
    QObject::connect(&limite, &QTimer::timeout, &laco, [&] { laco.exit(1); });

    std::vector<double> us;
    us.reserve(size_t(amostras));
    int perdidas = 0;
    for (int i = 0; i < amostras; ++i) {
        char m[32];
        // The literal is split because \x02E in one piece would be read as a single escape for hex
        // 2E. The weight changes from message to message, so one left over from the message before
        // is not taken for the new one: i = 7 sends 010007.
        const int n = std::snprintf(m,
                                    sizeof m,
                                    "\x02"
                                    "E %06d\r",
                                    10000 + i % 50000);
        const auto escrito = Relogio::now();
        if (::write(mestre, m, size_t(n)) != n)
            return 1;
        // Also restarts a timer still running from the message before.
        limite.start(1000);
        if (laco.exec() != 0 || leitor.Peso() != 10000 + i % 50000) {
            ++perdidas;
            continue;
        }
        us.push_back(std::chrono::duration<double, std::micro>(lido - escrito).count());
    }
    std::sort(us.begin(), us.end());
    // Takes the sorted sample at the fraction's index, capped at the last: with 5000 samples the
    // median is the one at index 2500.
    auto q = [&](double f) { return us.empty() ? 0.0 : us[std::min(us.size() - 1, size_t(f * double(us.size())))]; };
    std::printf("wire to weight over a pseudo-terminal, %zu messages (%d lost)\n", us.size(), perdidas);
    std::printf("  min %.1f us   median %.1f us   p90 %.1f us   p99 %.1f us   max %.1f us\n",
                us.empty() ? 0.0 : us.front(),
                q(0.5),
                q(0.9),
                q(0.99),
                us.empty() ? 0.0 : us.back());
    fecharPortaBalanca(&porta);
    ::close(escravo);
    ::close(mestre);
    return 0;
}
