// Workstations saving new weighings at once over shared plates (bench/run-concorrencia prepares the database).
// Each workstation is a process with its own connection; a save checks the plate as the module does and writes
// the weighing in the same transaction; a refused plate's truck then leaves (its open weighings close).
// Prints, for the module's check (the plate held until the save ends) and for the plain check before it: saves
// per second, and the lost, duplicated and double-open weighings (all must be 0 with the module's check).
// Usage: bench_concorrencia [workstations] [saves per workstation] [plates]; BALANCAO_BENCH_URL: the operator.
#include "DbError.h"
#include "TDatabase.h"
#include "TQuery.h"
#include "U_Datamodule_Library.h"
#include "U_Mensagem.h"
#include "U_PesagemSQL.h"
#include "U_RegrasPesagem.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// One workstation's tally, which its process sends to the parent as four numbers over a pipe. Each
// attempt that ends normally is either stored or refused, so tentativas is then the sum of
// gravadas and recusadas.
struct Contagem
{
    qint64 tentativas = 0, gravadas = 0, recusadas = 0, duplasNoFechamento = 0;
};

QString g_url;

// The check as it was: a plain read before the write.
void verificaSemTrava(const QString &placa, double id)
{
    TQuery q;
    q.SQL() = PesagemSQL::pesagemAberta();
    q.ParamByName(QStringLiteral("PLACA")).setAsString(placa);
    q.ParamByName(QStringLiteral("ID_PESAGEM")).setAsFloat(id);
    q.Open();
    // Raises the EAbort that estacao counts as a refusal, so both checks leave by the same path.
    // Nothing holds the plate between this read and the insert, so two workstations may both find
    // it free.
    if (!q.IsEmpty())
        Abort();
}

Contagem estacao(int numero, int saves, int placas, bool trava, double categoria)
{
    TScriptedMessages mensagens;
    TDatabase d;
    d.setDatabaseName(QStringLiteral("Data_Base"));
    d.Params() << QStringLiteral("URL=") + g_url;
    d.AfterConnect = TDataModule_Library::AtivaPapelUsuario;
    // Opened in the child after the fork, since processes cannot share one libpq connection.
    d.Open();
    // A fixed seed makes a workstation draw the same plates in each run: workstation 3 seeds with
    // 23758 when the plate is held and 23759 when it is not.
    std::mt19937 sorteio(unsigned(numero) * 7919u + (trava ? 1u : 2u));
    Contagem c;
    for (int i = 0; i < saves; ++i) {
        // Four digits at least, so 37 gives BEN 0037; the BEN prefix is what rodada deletes and
        // counts by.
        const QString placa = QStringLiteral("BEN %1").arg(int(sorteio() % unsigned(placas)), 4, 10, QLatin1Char('0'));
        // Ids come from ranges that stay apart up to 100000 saves and 500 workstations: save 12 of
        // workstation 3 gets 900300012 with the plate held and 950300012 without.
        const qint64 id = 900000000LL + (trava ? 0 : 50000000LL) + numero * 100000LL + i;
        ++c.tentativas;
        // Begun before the check, so that a plate held by it stays held through the insert until
        // the commit or the rollback.
        d.StartTransaction();
        try {
            if (trava)
                RegrasPesagem::verificaPesagemAberta(placa, double(id));
            else
                verificaSemTrava(placa, double(id));
            // A gross weight of 0 marks the weighing as open. The note, such as bench 3/12, is
            // unique to the attempt within a round, which lets rodada find a save stored twice.
            d.exec(QStringLiteral("insert into kavro_pec.pesagem (id_pesagem, placa, peso_bruto, tara, peso_liquido, "
                                  "id_categoria_pesagem, data_criacao, codigo_empresa, cancelado, observacao) "
                                  "values ($1, $2, 0, 15000, 0, $3, current_date, 1, 0, $4)"),
                   {id, placa, categoria, QStringLiteral("bench %1/%2").arg(numero).arg(i)});
            d.Commit();
            ++c.gravadas;
            mensagens.clear();
        } catch (const EAbort &) {
            d.Rollback();
            ++c.recusadas;
            mensagens.clear();
            const PgResult r = d.exec(QStringLiteral("update kavro_pec.pesagem set peso_bruto = 40000, peso_liquido = "
                                                     "25000 where placa = $1 and peso_bruto = 0 returning id_pesagem"),
                                      {placa});
            // One row closed is the usual case, and none means the plate had no open weighing
            // left; three rows add 2. They are counted here because the update hides them from
            // rodada's final query.
            c.duplasNoFechamento += qMax(0, PQntuples(r.get()) - 1);
        }
    }
    return c;
}

QString valor(TDatabase &d, const QString &sql)
{
    const PgResult r = d.exec(sql);
    return QString::fromUtf8(PQgetvalue(r.get(), 0, 0));
}

struct Resultado
{
    double savesPorSegundo = 0;
    qint64 tentativas = 0, gravadas = 0, perdidas = 0, duplicadas = 0, duplasAbertas = 0;
};

Resultado rodada(int estacoes, int saves, int placas, bool trava, double categoria)
{
    TDatabase dono;
    dono.Params() << QStringLiteral("URL=") + g_url;
    dono.AfterConnect = TDataModule_Library::AtivaPapelUsuario;
    dono.Open();
    dono.exec(QStringLiteral("delete from kavro_pec.pesagem where placa like 'BEN %'"));

    // All the children share this pipe: 32 bytes in a single write stay whole, and the order of
    // arrival does not matter because the parent only adds them up.
    int tubo[2];
    if (pipe(tubo) != 0)
        throw Exception(QStringLiteral("pipe"));
    QElapsedTimer relogio;
    relogio.start();
    QList<pid_t> filhos;
    for (int k = 0; k < estacoes; ++k) {
        const pid_t pid = fork();
        if (pid == 0) {
            close(tubo[0]);
            int rc = 2;
            try {
                const Contagem c = estacao(k, saves, placas, trava, categoria);
                const qint64 v[4] = {c.tentativas, c.gravadas, c.recusadas, c.duplasNoFechamento};
                rc = write(tubo[1], v, sizeof v) == sizeof v ? 0 : 3;
            } catch (const std::exception &e) {
                std::fprintf(stderr, "workstation %d: %s\n", k, e.what());
            }
            // Leaves without running destructors or exit handlers, so the child does not close the
            // connection dono that it inherited from the parent.
            _exit(rc);
        }
        filhos << pid;
    }
    // With its own write end open the parent would never see end of file, and would wait forever
    // for a child that died before reporting.
    close(tubo[1]);
    Resultado r;
    qint64 duplasNoFechamento = 0;
    for (int k = 0; k < estacoes; ++k) {
        qint64 v[4];
        if (read(tubo[0], v, sizeof v) != sizeof v)
            break;
        r.tentativas += v[0];
        r.gravadas += v[1];
        duplasNoFechamento += v[3];
    }
    for (pid_t pid : filhos)
        waitpid(pid, nullptr, 0);
    close(tubo[0]);
    // Refused saves count in the rate too, and the time includes forking and connecting. 8000
    // attempts in 4000 ms give 2000 per second.
    r.savesPorSegundo = double(r.tentativas) * 1000.0 / double(qMax<qint64>(1, relogio.elapsed()));

    const qint64 guardadas =
        valor(dono, QStringLiteral("select count(*) from kavro_pec.pesagem where placa like 'BEN %'")).toLongLong();
    r.perdidas = qMax<qint64>(0, r.gravadas - guardadas);
    // A save stored twice adds to both terms, as a repeated note and as a row beyond the commits
    // reported, so what matters is whether the sum is zero.
    r.duplicadas = valor(dono,
                         QStringLiteral("select count(*) from (select observacao from kavro_pec.pesagem where placa "
                                        "like 'BEN %' group by observacao having count(*) > 1) x"))
                       .toLongLong()
        + qMax<qint64>(0, guardadas - r.gravadas);
    // Adds the extra rows met at closings to the plates that still have several open weighings at
    // the end.
    r.duplasAbertas = duplasNoFechamento
        + valor(dono,
                QStringLiteral("select count(*) from (select placa from kavro_pec.pesagem where placa like 'BEN %' "
                               "and peso_bruto = 0 group by placa having count(*) > 1) x"))
              .toLongLong();
    dono.exec(QStringLiteral("delete from kavro_pec.pesagem where placa like 'BEN %'"));
    return r;
}

void imprime(const char *nome, const Resultado &r)
{
    std::printf("%-34s %9.0f saves/s  (%lld saves, %lld stored)  lost %lld  duplicated %lld  double-open %lld\n",
                nome,
                r.savesPorSegundo,
                r.tentativas,
                r.gravadas,
                r.perdidas,
                r.duplicadas,
                r.duplasAbertas);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    g_url = qEnvironmentVariable("BALANCAO_BENCH_URL");
    if (g_url.isEmpty()) {
        std::fprintf(stderr, "BALANCAO_BENCH_URL is not set (run bench/run-concorrencia)\n");
        return 2;
    }
    const QStringList a = app.arguments();
    const int estacoes = a.size() > 1 ? a[1].toInt() : 8;
    const int saves = a.size() > 2 ? a[2].toInt() : 1000;
    const int placas = a.size() > 3 ? a[3].toInt() : 1000;
    try {
        TDatabase d;
        d.Params() << QStringLiteral("URL=") + g_url;
        d.AfterConnect = TDataModule_Library::AtivaPapelUsuario;
        d.Open();
        const double categoria = valor(d,
                                       QStringLiteral("select min(id_categoria_pesagem) from "
                                                      "kavro_pec.categoria_pesagem"))
                                     .toDouble();
        d.Close();
        std::printf("%d workstations x %d saves of new weighings over %d plates\n", estacoes, saves, placas);
        const Resultado sem = rodada(estacoes, saves, placas, false, categoria);
        imprime("plain check (before the lock)", sem);
        const Resultado com = rodada(estacoes, saves, placas, true, categoria);
        imprime("plate held until the save ends", com);
        std::printf("ratio (held / plain): %.2f\n", com.savesPorSegundo / qMax(1.0, sem.savesPorSegundo));
        // Only the round with the plate held decides between 0, when its three counts are all
        // zero, and 1. Code 2 is for a missing setting or an exception.
        return com.perdidas + com.duplicadas + com.duplasAbertas == 0 ? 0 : 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench: %s\n", e.what());
        return 2;
    }
}
