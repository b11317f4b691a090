// Messages per second of the scale readers on one core.
#include "U_PacoteSerial.h"
#include "U_RotinaBalanca.h"

#include <QStringList>
#include <benchmark/benchmark.h>
#include <functional>

namespace {

// A scale settling: weights that swing, then repeat; E marks a stable reading, O a moving one.
QStringList mensagens(const std::function<QString(bool estavel, int peso)> &formato)
{
    QStringList r;
    // The count is a power of two, so the benchmarks can go round the list with & 63. The first 32
    // messages are moving and the last 32 stable.
    for (int i = 0; i < 64; ++i) {
        const bool estavel = i >= 32;
        // Moving weights run from 44910 to 45090 in steps of 30 and differ from one message to the
        // next; the stable ones are all 45200.
        r << formato(estavel, estavel ? 45200 : 45000 + (i % 7) * 30 - 90);
    }
    return r;
}

QString marca(bool estavel)
{
    return estavel ? QStringLiteral("E") : QStringLiteral("O");
}

// Zero-padded to six places, so 45200 becomes 045200 and the fields after it keep their positions.
QString digitos(int peso)
{
    return QString::number(peso).rightJustified(6, QLatin1Char('0'));
}

// Start character, mark, space, six digits, carriage return: counted from one, the mark is at 2
// and the weight at 4, which the two benchmarks that use these messages rely on.
QStringList posicionais()
{
    return mensagens([](bool e, int p) {
        return QStringLiteral("\x02") + marca(e) + QLatin1Char(' ') + digitos(p) + QStringLiteral("\r");
    });
}

void ProcessarStringPosicional(benchmark::State &estado)
{
    const QStringList m = posicionais();
    TBalanca leitor;
    leitor.setPosicaoInicioPeso(4);
    leitor.setTamanhoPeso(6);
    leitor.setPosicaoCaracterEstabilizacao(2);
    leitor.setCaracterPesoEstavel(QStringLiteral("E"));
    leitor.setUtilizaEstabilizacaoBalanca(1);
    qsizetype i = 0;
    for (auto _ : estado) {
        // The message list is built before the timed loop, so only the fetch of a message and the
        // reader's work are timed.
        leitor.processarString(m.at(i++ & 63));
        benchmark::DoNotOptimize(leitor.Peso());
    }
    estado.SetItemsProcessed(estado.iterations());
}
BENCHMARK(ProcessarStringPosicional);

// Reads the same messages as the positional benchmark, with the stability mark switched off and
// three checks of the weight asked for instead.
void ProcessarStringRepeticao(benchmark::State &estado)
{
    const QStringList m = posicionais();
    TBalanca leitor;
    leitor.setPosicaoInicioPeso(4);
    leitor.setTamanhoPeso(6);
    leitor.setUtilizaEstabilizacaoBalanca(0);
    leitor.setQuantidadeVerificacoesPeso(3);
    qsizetype i = 0;
    for (auto _ : estado) {
        leitor.processarString(m.at(i++ & 63));
        benchmark::DoNotOptimize(leitor.Peso());
    }
    estado.SetItemsProcessed(estado.iterations());
}
BENCHMARK(ProcessarStringRepeticao);

void ProcessarStringProtocolo2(benchmark::State &estado)
{
    // Moving weights look like [U45030.0] and stable ones like [45200.0]. The U shifts the digits
    // by one place, and no positions are set for this protocol.
    const QStringList m = mensagens([](bool e, int p) {
        return QStringLiteral("[") + (e ? QString() : QStringLiteral("U")) + QString::number(p) + QStringLiteral(".0]");
    });
    TBalanca leitor;
    leitor.setProtocoloCapturaPeso(2);
    leitor.setUtilizaEstabilizacaoBalanca(1);
    qsizetype i = 0;
    for (auto _ : estado) {
        leitor.processarString(m.at(i++ & 63));
        benchmark::DoNotOptimize(leitor.Peso());
    }
    estado.SetItemsProcessed(estado.iterations());
}
BENCHMARK(ProcessarStringProtocolo2);

void ProcessarStringBalancaToledo(benchmark::State &estado)
{
    // Positions here count from the character after the start one: mark at 1, weight at 2 to 7.
    // The six zeros that follow lie outside the weight field.
    const QStringList m = mensagens(
        [](bool e, int p) { return QStringLiteral("\x02") + marca(e) + digitos(p) + QStringLiteral("000000\r"); });
    TParametrizacaoPeriferico p;
    p.Balanca = QStringLiteral("TOLEDO");
    p.CaracterInicio = 2;
    p.CaracterFim = 13;
    p.PosicoesInicioPeso = 2;
    p.PosicoesInicioEstab = 1;
    p.CaracterEstab = QStringLiteral("E");
    p.TamanhoString = 6;
    p.QuantidadeVerificacaoPeso = 3;
    p.VariacaoVerificacaoPeso = 10;
    p.MascaraStringPeso = QStringLiteral("###,##0");
    // One object serves all the messages, so what a reading leaves in it is there for the next.
    TPesagem pesagem;
    qsizetype i = 0;
    for (auto _ : estado) {
        processarStringBalanca(pesagem, p, m.at(i++ & 63));
        benchmark::DoNotOptimize(pesagem.Peso);
    }
    estado.SetItemsProcessed(estado.iterations());
}
BENCHMARK(ProcessarStringBalancaToledo);

void ProcessarStringBalancaLider(benchmark::State &estado)
{
    // The weight comes first here, at 1 to 6, which puts the mark at 7; the message ends with
    // character 3 rather than a carriage return.
    const QStringList m = mensagens(
        [](bool e, int p) { return QStringLiteral("\x02") + digitos(p) + marca(e) + QStringLiteral("\x03"); });
    TParametrizacaoPeriferico p;
    p.Balanca = QStringLiteral("LIDER");
    p.CaracterInicio = 2;
    p.CaracterFim = 3;
    p.PosicoesInicioPeso = 1;
    p.PosicoesInicioEstab = 7;
    p.CaracterEstab = QStringLiteral("E");
    p.TamanhoString = 6;
    p.MascaraStringPeso = QStringLiteral("###,##0");
    TPesagem pesagem;
    qsizetype i = 0;
    for (auto _ : estado) {
        processarStringBalanca(pesagem, p, m.at(i++ & 63));
        benchmark::DoNotOptimize(pesagem.Peso);
    }
    estado.SetItemsProcessed(estado.iterations());
}
BENCHMARK(ProcessarStringBalancaLider);

void PacoteSerial(benchmark::State &estado)
{
    // The line feed after the stop character falls between two packets, so the splitter also meets
    // text that belongs to none.
    const QStringList m = mensagens([](bool e, int p) {
        return QStringLiteral("\x02") + marca(e) + QLatin1Char(' ') + digitos(p) + QStringLiteral("\r\n");
    });
    TPacoteSerial separador;
    separador.setStartString(QStringLiteral("\x02"));
    separador.setStopString(QStringLiteral("\r"));
    qint64 pacotes = 0;
    QObject::connect(&separador, &TPacoteSerial::pacote, [&](const QString &) { ++pacotes; });
    qsizetype i = 0;
    for (auto _ : estado)
        separador.receber(m.at(i++ & 63));
    // Counts the packets emitted rather than the pieces received, so a message the splitter did
    // not emit would not raise the rate.
    estado.SetItemsProcessed(pacotes);
}
BENCHMARK(PacoteSerial);

void GeraStringLeitura(benchmark::State &estado)
{
    // The 26 characters are fed as two pieces of 13, of which only the first has the start
    // character; a piece counts only when the call returns text.
    const QString fluxo = QStringLiteral("\x02") + QString(25, QLatin1Char('0'));
    TBalanca leitor;
    leitor.setCaracterInicioString(2);
    qint64 mensagens = 0;
    for (auto _ : estado) {
        if (!leitor.geraStringLeitura(fluxo.mid(0, 13)).isEmpty())
            ++mensagens;
        if (!leitor.geraStringLeitura(fluxo.mid(13)).isEmpty())
            ++mensagens;
    }
    estado.SetItemsProcessed(mensagens);
}
BENCHMARK(GeraStringLeitura);

} // namespace

BENCHMARK_MAIN();
