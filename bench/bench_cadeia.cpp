// The weight chain's cost: a capture and a save with the chain beside the same without it (its triggers disabled
// in the same run), eight workstations saving at once with and without it, and the server's verification of a
// million links. With and without run in interleaved pairs, the first of each pair taking turns; each figure is
// printed beside its baseline with the median ratio of the pairs, its spread and the load average (run through
// bench/run-cadeia).
#include "DbError.h"
#include "Medidas.h"
#include "TDatabase.h"
#include "U_Datamodule_Library.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QString g_url, g_urlDono;

std::unique_ptr<TDatabase> conecta(bool dono)
{
    auto d = std::make_unique<TDatabase>();
    d->Params() << QStringLiteral("URL=") + (dono ? g_urlDono : g_url);
    if (!dono)
        d->AfterConnect = TDataModule_Library::AtivaPapelUsuario;
    d->Open();
    return d;
}

QString valor(TDatabase &d, const QString &sql)
{
    const PgResult r = d.exec(sql);
    return QString::fromUtf8(PQgetvalue(r.get(), 0, 0));
}

void cadeia(bool ligada)
{
    auto dono = conecta(true);
    const char *acao = ligada ? "enable" : "disable";
    dono->exec(QStringLiteral("alter table kavro_pec.pesagem %1 trigger cadeia_pesagem; "
                              "alter table kavro_pec.log_captura_peso %1 trigger cadeia_log")
                   .arg(QLatin1String(acao)));
}

// One workstation: a capture logged at once, then the save of its weight, n times over its own weighing.
void grava(TDatabase &d, qint64 id, int n)
{
    d.exec(QStringLiteral(
               "insert into kavro_pec.pesagem (id_pesagem, placa, id_categoria_pesagem, data_criacao, "
               "codigo_empresa) values ($1, 'BCH ' || right($1::text, 6), 1, current_date, 1) on conflict do nothing"),
           {id});
    for (int i = 1; i <= n; ++i) {
        d.execPrepared(QStringLiteral("insert into kavro_pec.log_captura_peso (id_pesagem, peso, operacao, valor, "
                                      "origem, leitura, estavel, terminal) values ($1, 'BRUTO', 'C', $2, 'BALANCA', "
                                      "'ST,GS,+0045320kg', 1, 'BENCH')"),
                       {id, double(i)});
        d.StartTransaction();
        d.execPrepared(QStringLiteral("update kavro_pec.pesagem set peso_bruto = $2, peso_liquido = $2 - tara "
                                      "where id_pesagem = $1"),
                       {id, double(i)});
        d.Commit();
    }
}

// Time per capture + save of n of them over one weighing, in ms.
double capturaGravacao(TDatabase &d, int n)
{
    QElapsedTimer t;
    t.start();
    grava(d, 970000000, n);
    return double(t.nsecsElapsed()) / 1e6 / n;
}

// Runs `medida` with the chain and without it in `pares` pairs, the first of each pair taking turns, and prints
// the medians, the median of the pairs' ratios and its spread. The chain is on when it returns.
template<class F>
void pares(const char *titulo, const char *unidade, int quantos, const char *meta, F medida)
{
    std::vector<double> com, sem, razao;
    for (int i = 0; i < quantos; ++i) {
        for (const bool ligada : {i % 2 == 0, i % 2 != 0}) {
            cadeia(ligada);
            (ligada ? com : sem).push_back(medida());
        }
        razao.push_back(com.back() / sem.back());
    }
    cadeia(true);
    std::printf("%-32s %8.3f %s with the chain, %8.3f without: %.2fx (median of %d interleaved pairs, spread %s; "
                "load average %s) %s\n",
                titulo,
                medidas::mediana(com),
                unidade,
                medidas::mediana(sem),
                medidas::mediana(razao),
                quantos,
                qPrintable(medidas::faixa(razao)),
                qPrintable(medidas::carga()),
                meta);
}

double estacoes(int quantas, int saves, qint64 base)
{
    QElapsedTimer t;
    t.start();
    QList<pid_t> filhos;
    for (int k = 0; k < quantas; ++k) {
        const pid_t pid = fork();
        if (pid == 0) {
            int rc = 0;
            try {
                auto d = conecta(false);
                grava(*d, base + k, saves);
            } catch (const std::exception &e) {
                std::fprintf(stderr, "workstation %d: %s\n", k, e.what());
                rc = 1;
            }
            _exit(rc);
        }
        filhos << pid;
    }
    for (pid_t pid : filhos)
        waitpid(pid, nullptr, 0);
    return double(quantas) * saves * 1000.0 / double(qMax<qint64>(1, t.elapsed()));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    g_url = qEnvironmentVariable("BALANCAO_BENCH_URL");
    g_urlDono = qEnvironmentVariable("BALANCAO_BENCH_OWNER_URL");
    if (g_url.isEmpty() || g_urlDono.isEmpty()) {
        std::fprintf(stderr, "set BALANCAO_BENCH_URL and BALANCAO_BENCH_OWNER_URL (bench/run-cadeia does)\n");
        return 2;
    }
    const QStringList a = app.arguments();
    const int n = a.size() > 1 ? a[1].toInt() : 1000;
    const int saves = a.size() > 2 ? a[2].toInt() : 1000;
    const qint64 links = a.size() > 3 ? a[3].toLongLong() : 1000000;
    try {
        {
            // pairs of short runs over one connection: both sides meet the same load and the same cache
            auto d = conecta(false);
            capturaGravacao(*d, 50); // warm-up
            const int bloco = qMax(1, qMin(n, 20));
            pares(qPrintable(QStringLiteral("capture + save, %1 times:").arg(n)),
                  "ms",
                  qMax(1, n / bloco),
                  "goal <= 1.2x",
                  [&] { return capturaGravacao(*d, bloco); });
        }
        // eight workstations: the saves split in rounds, with and without the chain in turn
        const int rodadas = saves >= 50 ? 5 : 1;
        qint64 proxima = 971000000;
        pares(qPrintable(QStringLiteral("8 workstations x %1 saves:").arg(saves)),
              "saves/s",
              rodadas,
              "goal >= 0.8x",
              [&] {
                  proxima += 100;
                  return estacoes(8, saves / rodadas, proxima);
              });

        // the rows written while the chain was off join it, as the demo's did at loading
        auto dono = conecta(true);
        dono->exec(QStringLiteral("select kavro_pec.encadear_existentes()"));

        // a million links: log rows written by the module's role, each one linked
        auto d = conecta(false);
        qint64 faltam = links - valor(*d, QStringLiteral("select count(*) from kavro_pec.cadeia_peso")).toLongLong();
        if (faltam > 0)
            std::fprintf(stderr, "bench: linking %lld log rows...\n", faltam);
        // in batches: every link rewrites the chain's head, whose versions pile up until the transaction ends
        for (; faltam > 0; faltam -= 10000)
            d->exec(QStringLiteral("insert into kavro_pec.log_captura_peso (id_pesagem, peso, operacao, valor, origem) "
                                   "select 970000000, 'BRUTO', 'C', g, 'BALANCA' from generate_series(1, $1) g"),
                    {qMin<qint64>(faltam, 10000)});
        dono->exec(QStringLiteral("vacuum analyze kavro_pec.cadeia_peso"));
        QElapsedTimer t;
        t.start();
        const PgResult base = d->exec(QStringLiteral(
            "select count(*), sum(length(sha256(convert_to(conteudo::text, 'UTF8')))) from kavro_pec.cadeia_peso"));
        const double msBase = double(t.nsecsElapsed()) / 1e6;
        t.restart();
        const PgResult v = d->exec(QStringLiteral("select elos, problema from kavro_pec.verificar_cadeia()"));
        const double ms = double(t.nsecsElapsed()) / 1e6;
        const double elos = QString::fromUtf8(PQgetvalue(v.get(), 0, 0)).toDouble();
        std::printf("verification of %.0f links:  %8.0f links/s (%s), reading and hashing them alone %8.0f links/s: "
                    "%.2fx; goal >= 200000 links/s\n",
                    elos,
                    elos * 1000.0 / ms,
                    PQgetisnull(v.get(), 0, 1) ? "the chain holds" : PQgetvalue(v.get(), 0, 1),
                    elos * 1000.0 / msBase,
                    msBase / ms);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_cadeia: %s\n", e.what());
        return 1;
    }
    return 0;
}
