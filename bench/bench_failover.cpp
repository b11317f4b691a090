// Time from a standby's promotion to the first save (bench/run-failover makes the primary and its synchronous
// standby). A workstation saves new weighings through the module's connection over a multi-host URI while the
// primary is stopped at once and the standby promoted; beside it, in the same failover, a plain libpq client polls
// the same URI for a read-write connection (the least any save must wait). Prints each pair, then the medians with
// their spread and the load average.
// Usage: bench_failover [runs]; BALANCAO_BENCH_SOURCE (the checkout), BALANCAO_BENCH_DIRS and BALANCAO_BENCH_PORTS
// (two each, space-separated: the primary's first), BALANCAO_BENCH_URL (the operator over both, password-less).
#include "DbError.h"
#include "Medidas.h"
#include "TDatabase.h"
#include "U_Datamodule_Library.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>

namespace {

using medidas::carga;
using medidas::faixa;
using medidas::mediana;

QString g_source, g_url;
// Index 0 is the first primary. The roles swap after each run, so the code passes the current
// primary's index and takes 1 minus it as the standby's.
QString g_dirs[2];
int g_ports[2];

// Runs scripts/db with the environment naming server `primario` as the primary and the other as
// the standby: with 1, the script gets g_dirs[1] as its database and g_dirs[0] as its standby.
// Returns false after five minutes, a crash or a non-zero exit, and prints the script's output.
bool scriptDb(const QStringList &args, int primario)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("BALANCAO_DB_DIR"), g_dirs[primario]);
    env.insert(QStringLiteral("BALANCAO_DB_PORT"), QString::number(g_ports[primario]));
    env.insert(QStringLiteral("BALANCAO_STANDBY_DIR"), g_dirs[1 - primario]);
    env.insert(QStringLiteral("BALANCAO_STANDBY_PORT"), QString::number(g_ports[1 - primario]));
    p.setProcessEnvironment(env);
    // The error stream joins the standard output, so the readAll below shows the script's errors
    // as well.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("bash"), QStringList {g_source + QStringLiteral("/scripts/db")} + args);
    const bool ok = p.waitForFinished(300000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (!ok)
        std::fprintf(stderr, "scripts/db %s: %s\n", qPrintable(args.join(' ')), p.readAll().constData());
    return ok;
}

// Stops the server much as a crash would: immediate mode skips the shutdown checkpoint and drops
// the clients. pg_ctl refuses to run as root, hence runuser.
bool paraImediato(int primario)
{
    const QString dados = g_dirs[primario] + QStringLiteral("/data");
    QProcess p;
    // The postgres user may have no access to the directory the benchmark was started from.
    p.setWorkingDirectory(QStringLiteral("/"));
    p.start(QStringLiteral("runuser"),
            {QStringLiteral("-u"),
             QStringLiteral("postgres"),
             QStringLiteral("--"),
             QStringLiteral("/usr/lib/postgresql/15/bin/pg_ctl"),
             QStringLiteral("-D"),
             dados,
             QStringLiteral("-m"),
             QStringLiteral("immediate"),
             QStringLiteral("stop")});
    return p.waitForFinished(60000) && p.exitCode() == 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    g_source = qEnvironmentVariable("BALANCAO_BENCH_SOURCE");
    g_url = qEnvironmentVariable("BALANCAO_BENCH_URL");
    const QStringList dirs = qEnvironmentVariable("BALANCAO_BENCH_DIRS").split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QStringList ports = qEnvironmentVariable("BALANCAO_BENCH_PORTS").split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (g_source.isEmpty() || g_url.isEmpty() || dirs.size() != 2 || ports.size() != 2) {
        std::fprintf(stderr, "run it through bench/run-failover\n");
        return 2;
    }
    for (int i = 0; i < 2; ++i) {
        g_dirs[i] = dirs[i];
        g_ports[i] = ports[i].toInt();
    }
    const int corridas = app.arguments().size() > 1 ? app.arguments()[1].toInt() : 5;

    // the workstation: saves new weighings one after another; the time of each save's end
    std::atomic<bool> parar {false};
    // Nanoseconds on relogio when the latest save ended, 0 before the first. The workstation's
    // thread writes it and the main thread compares it with the start of the promotion.
    std::atomic<qint64> ultimaGravacao {0};
    QElapsedTimer relogio;
    relogio.start();
    double categoria = 0;
    {
        TDatabase d;
        d.Params() << QStringLiteral("URL=") + g_url;
        d.AfterConnect = TDataModule_Library::AtivaPapelUsuario;
        d.Open();
        // The temporary result lives until the end of the whole expression, so the text is copied
        // and converted before it is freed.
        categoria = QByteArray(PQgetvalue(d.exec(QStringLiteral("select min(id_categoria_pesagem) from "
                                                                "kavro_pec.categoria_pesagem"))
                                              .get(),
                                          0,
                                          0))
                        .toDouble();
    }
    std::thread estacao([&] {
        TDatabase d;
        d.Params() << QStringLiteral("URL=") + g_url;
        d.AfterConnect = TDataModule_Library::AtivaPapelUsuario;
        d.Open();
        for (int i = 0; !parar; ++i) {
            try {
                d.StartTransaction();
                d.exec(QStringLiteral("insert into kavro_pec.pesagem (id_pesagem, placa, peso_bruto, tara, "
                                      "peso_liquido, id_categoria_pesagem, data_criacao, codigo_empresa, cancelado, "
                                      "observacao) values (nextval('kavro_pec.sq_pesagem'), $1, 0, 15000, 0, $2, "
                                      "current_date, 1, 0, 'bench failover')"),
                       {QStringLiteral("BF %1").arg(i), categoria});
                d.Commit();
                // Taken only after Commit returns, so a save still waiting for its answer does not
                // count.
                ultimaGravacao = relogio.nsecsElapsed();
            } catch (const ECommitPerdido &e) {
                // A commit that ended in this exception still counts when its outcome is Gravado;
                // with another outcome the time stays as it was and the loop tries a new save.
                if (e.desfecho() == ECommitPerdido::Gravado)
                    ultimaGravacao = relogio.nsecsElapsed();
            } catch (const EDatabaseError &) {
                // Drops the failed transaction so that the next StartTransaction begins a new one.
                // The 5 ms pause equals the baseline's, so both wait the same time between tries.
                d.DescartaTransacao();
                QThread::msleep(5);
            }
        }
    });

    std::printf("time from the promotion to the first save (ms); load average before each run\n");
    std::vector<double> modulo, base;
    int primario = 0;
    for (int k = 0; k < corridas; ++k) {
        const QString antes = carga();
        QThread::msleep(1000);
        if (!paraImediato(primario))
            return 1;
        // the baseline polls from the promotion on, in the same failover
        const qint64 t0 = relogio.nsecsElapsed();
        std::atomic<qint64> conexao {0};
        std::thread basal([&] {
            while (conexao == 0) {
                PGconn *c = PQconnectdb(g_url.toUtf8().constData());
                if (PQstatus(c) == CONNECTION_OK) {
                    // A connection counts only once it has answered a query.
                    PGresult *r = PQexec(c, "select 1");
                    if (PQresultStatus(r) == PGRES_TUPLES_OK)
                        conexao = relogio.nsecsElapsed();
                    PQclear(r);
                }
                // libpq needs PQfinish for a failed connection too, or each try would leak one.
                PQfinish(c);
                if (conexao == 0)
                    QThread::msleep(5);
            }
        });
        if (!scriptDb({QStringLiteral("standby"), QStringLiteral("promote")}, primario))
            return 1;
        // A value below t0 is a save made on the old primary, before its stop had finished.
        while (ultimaGravacao < t0)
            QThread::msleep(1);
        // Counted from the end of the stop, so it takes in the promotion script's work but not the
        // stop's.
        const double m = double(ultimaGravacao - t0) / 1e6;
        basal.join();
        const double b = double(conexao - t0) / 1e6;
        modulo.push_back(m);
        base.push_back(b);
        std::printf("run %d (load %s): first save %.0f ms, first read-write connection %.0f ms\n",
                    k + 1,
                    qPrintable(antes),
                    m,
                    b);
        std::fflush(stdout);
        // The promoted server is the primary from here on, and the script then starts the stopped
        // one as its standby. Without the swap the next run would try to stop the wrong server.
        primario = 1 - primario;
        if (!scriptDb({QStringLiteral("standby"), QStringLiteral("start")}, primario))
            return 1;
    }
    // The flag is read between saves, so the thread finishes its current try; it must be joined
    // while the variables it captured still exist.
    parar = true;
    estacao.join();
    std::printf("load average: %s\n", qPrintable(carga()));
    std::printf("first save after the promotion: median %.0f ms (spread %s ms)\n",
                mediana(modulo),
                qPrintable(faixa(modulo, 0)));
    std::printf("first read-write connection (baseline): median %.0f ms (spread %s ms)\n",
                mediana(base),
                qPrintable(faixa(base, 0)));
    // Differences are taken run by run before the median: module times of 900, 1500 and 1000 over
    // 800, 1450 and 700 give 100, 50 and 300, median 100, while the medians themselves differ by
    // 200.
    std::vector<double> diferencas;
    for (size_t i = 0; i < modulo.size(); ++i)
        diferencas.push_back(modulo[i] - base[i]);
    std::printf("module's save after the baseline: median %.0f ms\n", mediana(diferencas));
    return 0;
}
