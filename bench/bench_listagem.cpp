// The weighing listing rendered to PDF over 10 000 weighings (bench/run-listagem prepares them).
// Prints: the time to fetch the rows into the dataset, the time to render them to PDF with pages per second,
// and the ratio; and the memory the renderer takes for a quarter of the rows and for all of them (page by page,
// it should not grow with the pages).
#include "C_BalancaRelatorio.h"
#include "TDatabase.h"
#include "TQuery.h"
#include "U_Preview.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Resident memory of the process in MB.
double residente()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &l : f.readAll().split('\n'))
        if (l.startsWith("VmRSS:"))
            return l.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

QStringList instrucao(int linhas)
{
    // the columns of the weighing listing, newest first
    return {QStringLiteral("SELECT P.ID_PESAGEM \"Número Pesagem\", P.PLACA \"Placa\", P.DATA_CRIACAO,"),
            QStringLiteral(
                "       P.PESO_BRUTO \"Peso Bruto (Kg)\", TO_CHAR(P.DATA_PESO_BRUTO, 'HH24:MI') \"Horário Peso\","),
            QStringLiteral("       P.TARA \"Tara (Kg)\", TO_CHAR(P.DATA_TARA, 'HH24:MI') \"Horário Tara\","),
            QStringLiteral("       P.PESO_LIQUIDO \"Líquido (Kg)\", P.USUARIO \"Usuário\", P.OBSERVACAO"),
            QStringLiteral("  FROM KAVRO_PEC.PESAGEM P WHERE P.CODIGO_EMPRESA = 1"),
            QStringLiteral(" ORDER BY P.ID_PESAGEM DESC LIMIT %1").arg(linhas)};
}

struct Medida
{
    int linhas;
    double busca_ms;
    double render_ms;
    int paginas;
    double memoria_mb;
};

Medida mede(int linhas, const QString &pdf)
{
    Medida m {};
    TQuery q;
    q.SQL() = instrucao(linhas);
    QElapsedTimer t;
    t.start();
    q.Open();
    m.busca_ms = t.nsecsElapsed() / 1e6;
    m.linhas = q.RecordCount();
    TCF_BalancaRelatorio relatorio;
    relatorio.OnCarregaLogotipo = [] { return QImage(); };
    relatorio.DataSet = &q;
    const double antes = residente();
    t.restart();
    GravaPdf(relatorio, pdf);
    m.render_ms = t.nsecsElapsed() / 1e6;
    m.memoria_mb = residente() - antes;
    m.paginas = relatorio.Paginas();
    return m;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString url = qEnvironmentVariable("BALANCAO_BENCH_URL");
    if (url.isEmpty()) {
        std::fprintf(stderr, "set BALANCAO_BENCH_URL (bench/run-listagem does)\n");
        return 2;
    }
    TDatabase db;
    db.setDatabaseName(QStringLiteral("Data_Base"));
    db.Params() << QStringLiteral("URL=") + url;
    db.Open();
    QTemporaryDir dir;
    mede(500, dir.filePath(QStringLiteral("aquece.pdf"))); // fonts and caches
    const Medida quarto = mede(2500, dir.filePath(QStringLiteral("quarto.pdf")));
    const Medida todas = mede(10000, dir.filePath(QStringLiteral("todas.pdf")));
    for (const Medida &m : {quarto, todas}) {
        const double porSegundo = m.paginas / (m.render_ms / 1000.0);
        std::printf("%6d rows %4d pages  fetch %8.1f ms  render %8.1f ms (%6.1f pages/s)  render/fetch %.2f  "
                    "memory while rendering %+.1f MB\n",
                    m.linhas,
                    m.paginas,
                    m.busca_ms,
                    m.render_ms,
                    porSegundo,
                    m.render_ms / m.busca_ms,
                    m.memoria_mb);
    }
    std::printf("goals: render/fetch at most 1; memory while rendering not growing with the pages\n");
    return 0;
}
