// Weighing list and save, on a database holding a million weighings (bench/run-lista prepares it; --dias names the
// days they spread over). Prints: the default list (seven days, one category, pending tab: 38 rows over ten years,
// about 2 200 on the dense plant) and the closed list of about 100 000 rows, each reloaded with the same rows and
// with other rows (medians and spread), both beside psql running the same statement warm and a plain fetch of the
// same rows' stored columns in the same run; the grid's repaint with its kept
// cell texts beside the same repaint making them again; the export of the large list beside libxlsxwriter writing
// the same cells alone; one save of a new weighing (the new record with its key, checks, apply, commit) beside a
// bare insert and commit in interleaved pairs (median ratio and spread), and the part after the new record was
// made. The load average is printed before each group. Each line with a goal ends with it and
// whether this run met it.
#include "Medidas.h"
#include "SqlParams.h"
#include "TDatabase.h"
#include "TQuery.h"
#include "U_Balanca.h"
#include "U_CacheCelulas.h"
#include "U_Datamodule_Library.h"
#include "U_ExportaPlanilha.h"
#include "U_Mensagem.h"
#include "U_PesagemSQL.h"
#include "U_RegrasPesagem.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <xlsxwriter.h>

namespace {

using medidas::faixa;
using medidas::mediana;

QString literal(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDateTime)
        return QStringLiteral("'") + v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
            + QStringLiteral("'");
    if (v.typeId() == QMetaType::QString)
        return QStringLiteral("'") + v.toString() + QStringLiteral("'");
    return v.toString();
}

// psql's own time for the statement, warm: the median of `vezes` runs after two unmeasured ones (prepared once, so
// parsing is not counted; the first runs of a new connection plan with cold caches).
double tempoPsql(const QString &url, const QString &sql, const QMap<QString, QVariant> &params, int vezes)
{
    const TranslatedSql t = translateNamedParams(sql);
    QStringList args;
    for (const QString &n : t.names)
        args << literal(params.value(n.toUpper()));
    QStringList cmd {QStringLiteral("-X"),
                     QStringLiteral("-q"),
                     QStringLiteral("-o"),
                     QStringLiteral("/dev/null"),
                     QStringLiteral("-d"),
                     url,
                     QStringLiteral("-c"),
                     QStringLiteral("PREPARE p AS ") + t.text,
                     QStringLiteral("-c"),
                     QStringLiteral("\\timing on")};
    const int aquece = 2;
    for (int i = 0; i < aquece + vezes; ++i)
        cmd << QStringLiteral("-c")
            << QStringLiteral("EXECUTE p(") + args.join(QStringLiteral(", ")) + QStringLiteral(")");
    QProcess psql;
    psql.start(QStringLiteral("/usr/bin/psql"), cmd);
    psql.waitForFinished(600000);
    const QString out = QString::fromUtf8(psql.readAllStandardOutput());
    std::vector<double> tempos;
    static const QRegularExpression re(QStringLiteral("Time: ([0-9.]+) ms"));
    for (auto it = re.globalMatch(out); it.hasNext();)
        tempos.push_back(it.next().captured(1).toDouble());
    if (tempos.size() <= size_t(aquece)) {
        std::fprintf(stderr, "psql gave no timing: %s\n", qPrintable(QString::fromUtf8(psql.readAllStandardError())));
        return -1;
    }
    return mediana(std::vector<double>(tempos.begin() + aquece, tempos.end()));
}

QMap<QString, QVariant> parametrosLista(int tab, const QDate &de, const QDate &ate)
{
    QMap<QString, QVariant> p;
    p.insert(QStringLiteral("SITUACAO"), tab == 0 ? QStringLiteral("P") : QStringLiteral("F"));
    p.insert(QStringLiteral("CODIGO_EMPRESA"), 1);
    p.insert(QStringLiteral("CATEGORIA_PESAGEM"), 1);
    p.insert(QStringLiteral("DATA_INICIAL"), de.startOfDay());
    p.insert(QStringLiteral("DATA_FINAL"), ate.startOfDay());
    return p;
}

// The same rows' stored columns, fetched plainly: what the list cannot beat.
QString buscaSimples(int tab)
{
    return QStringLiteral("SELECT P.* FROM KAVRO_PEC.PESAGEM P WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA"
                          " AND P.ID_CATEGORIA_PESAGEM = :CATEGORIA_PESAGEM"
                          " AND P.DATA_CRIACAO BETWEEN :DATA_INICIAL AND :DATA_FINAL AND ")
        + (tab == 0 ? QStringLiteral("COALESCE(P.CANCELADO, 0) = 0 AND (P.PESO_BRUTO = 0 OR P.TARA = 0)")
                    : QStringLiteral("P.PESO_BRUTO <> 0 AND P.TARA <> 0 AND COALESCE(P.CANCELADO, 0) = 0"))
        + QStringLiteral(" AND :SITUACAO = :SITUACAO ORDER BY P.ID_PESAGEM DESC");
}

const char *cumprida(bool sim)
{
    return sim ? "met" : "NOT met";
}

struct Lista
{
    int linhas = 0;
    std::vector<double> tela; // reloads with the same rows
    std::vector<double> outros; // reloads that each give other rows
    double psql = 0, simples = 0;
};

Lista lista(TF_Balanca &tela, const QString &url, int tab, const QDate &de, const QDate &ate)
{
    tela.AdrockDateTimeEdit1->setDate(de);
    tela.AdrockDateTimeEdit2->setDate(ate);
    {
        const QSignalBlocker b(tela.PageControl1);
        tela.PageControl1->setCurrentIndex(tab);
    }
    std::vector<double> tempos;
    // the short lists are read more often: their median needs more runs on a noisy machine
    const int vezes = tab == 0 ? 21 : 5;
    for (int i = 0; i < vezes; ++i) {
        QElapsedTimer t;
        t.start();
        tela.B_LocalizaClick();
        QApplication::processEvents();
        tempos.push_back(t.nsecsElapsed() / 1e6);
    }
    // the same reload with other rows each time: the window moved back a day and forth again
    std::vector<double> outros;
    for (int i = 0; i < (tab == 0 ? 21 : 6); ++i) {
        tela.AdrockDateTimeEdit1->setDate(de.addDays(i % 2 ? 0 : -1));
        tela.AdrockDateTimeEdit2->setDate(ate.addDays(i % 2 ? 0 : -1));
        QElapsedTimer t;
        t.start();
        tela.B_LocalizaClick();
        QApplication::processEvents();
        outros.push_back(t.nsecsElapsed() / 1e6);
    }
    const QMap<QString, QVariant> p = parametrosLista(tab, de, ate);
    Lista l;
    l.linhas = tela.MainTable->RecordCount();
    l.tela = tempos;
    l.outros = outros;
    l.psql = tempoPsql(url, tela.MainTable->Text(), p, vezes);
    l.simples = tempoPsql(url, buscaSimples(tab), p, vezes);
    return l;
}

// A list's reloads, with the same rows and with other rows, each beside the same warm psql run and plain fetch of
// the list's rows; the goal is judged on both.
void imprimeLista(const char *titulo, const Lista &l, const char *meta, const std::function<bool(double)> &cumpre)
{
    std::printf("load average %s\n", qPrintable(medidas::carga()));
    const struct
    {
        QString nome;
        const std::vector<double> &tempos;
    } recargas[] = {{QStringLiteral("%1, %2 rows").arg(QString::fromUtf8(titulo)).arg(l.linhas), l.tela},
                    {QStringLiteral("  reloaded with other rows"), l.outros}};
    for (const auto &r : recargas) {
        const double ms = mediana(r.tempos);
        std::printf("%-34s %8.1f ms (spread %s)  baseline: psql %8.1f ms ratio %.2f; plain fetch %8.1f ms ratio %.2f"
                    "  goal: %s: %s\n",
                    qPrintable(r.nome),
                    ms,
                    qPrintable(faixa(r.tempos, 1)),
                    l.psql,
                    ms / l.psql,
                    l.simples,
                    ms / l.simples,
                    meta,
                    cumprida(cumpre(ms)));
    }
}

// The shown grid painted again (as on an expose or a scroll back), its cell texts kept and made again in turn.
void pintura(QTableView *grade)
{
    std::vector<double> guardados, refeitos, razao;
    grade->viewport()->repaint();
    for (int i = 0; i < 41; ++i) {
        QElapsedTimer t;
        TCacheCelulas::setLigado(true);
        t.start();
        grade->viewport()->repaint();
        guardados.push_back(t.nsecsElapsed() / 1e6);
        TCacheCelulas::setLigado(false);
        t.start();
        grade->viewport()->repaint();
        refeitos.push_back(t.nsecsElapsed() / 1e6);
        razao.push_back(guardados.back() / refeitos.back());
    }
    TCacheCelulas::setLigado(true);
    std::printf("%-34s kept texts %7.2f ms  baseline: made at each paint %7.2f ms  ratio %.2f (median of 41 "
                "interleaved pairs)\n",
                "repaint of the list's grid",
                mediana(guardados),
                mediana(refeitos),
                mediana(razao));
}

// The closed grid written to .xlsx by the module, beside libxlsxwriter alone writing the same cells with the
// same formats (the cells read beforehand).
void exportacao(TF_Balanca &tela)
{
    const TTabelaExportacao tabela = TabelaDoGrid(tela.cxGridFechadas);
    const QString arquivo = QDir::temp().filePath(QStringLiteral("bench-lista.xlsx"));
    std::vector<double> modulo, sozinho;
    for (int vez = 0; vez < 3; ++vez) {
        QElapsedTimer t;
        t.start();
        GravaXlsx(tabela, arquivo);
        modulo.push_back(t.nsecsElapsed() / 1e6);
    }
    // the cells as plain values
    struct Celula
    {
        int tipo = 0; // 0 empty, 1 number, 2 text
        double numero = 0;
        std::string texto;
    };
    std::vector<Celula> celulas;
    celulas.reserve(size_t(tabela.linhas) * size_t(tabela.colunas.size()));
    for (int r = 0; r < tabela.linhas; ++r) {
        for (int c = 0; c < tabela.colunas.size(); ++c) {
            const QVariant v = tabela.valor(r, c);
            Celula cel;
            if (v.isNull() || !v.isValid()) {
            } else if (tabela.colunas.at(c).tipo == ftFloat || tabela.colunas.at(c).tipo == ftInteger) {
                cel.tipo = 1;
                cel.numero = v.toDouble();
            } else if (tabela.colunas.at(c).tipo == ftDateTime) {
                cel.tipo = 1;
                cel.numero = SerialExcel(v.toDateTime());
            } else {
                cel.tipo = 2;
                cel.texto = v.toString().toStdString();
            }
            celulas.push_back(std::move(cel));
        }
    }
    const std::string destino = arquivo.toStdString();
    for (int vez = 0; vez < 3; ++vez) {
        QElapsedTimer t;
        t.start();
        lxw_workbook *book = workbook_new(destino.c_str());
        lxw_worksheet *ws = workbook_add_worksheet(book, nullptr);
        lxw_format *numero = workbook_add_format(book);
        format_set_num_format(numero, "#,##0.00");
        size_t i = 0;
        for (int c = 0; c < tabela.colunas.size(); ++c)
            worksheet_write_string(ws, 0, lxw_col_t(c), tabela.colunas.at(c).titulo.toUtf8().constData(), nullptr);
        for (int r = 0; r < tabela.linhas; ++r) {
            for (int c = 0; c < tabela.colunas.size(); ++c, ++i) {
                const Celula &cel = celulas[i];
                if (cel.tipo == 1)
                    worksheet_write_number(ws, lxw_row_t(r + 1), lxw_col_t(c), cel.numero, numero);
                else if (cel.tipo == 2)
                    worksheet_write_string(ws, lxw_row_t(r + 1), lxw_col_t(c), cel.texto.c_str(), nullptr);
            }
        }
        workbook_close(book);
        sozinho.push_back(t.nsecsElapsed() / 1e6);
    }
    QFile::remove(arquivo);
    const double m = mediana(modulo), l = mediana(sozinho);
    std::printf("%-34s %6d rows %8.1f ms  baseline: libxlsxwriter alone %8.1f ms  ratio %.2f  goal: <= 1.3x: %s\n",
                "export of the closed list",
                tabela.linhas,
                m,
                l,
                l > 0 ? m / l : 0.0,
                cumprida(m <= 1.3 * l));
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString url = qEnvironmentVariable("BALANCAO_BENCH_URL");
    if (url.isEmpty()) {
        std::fprintf(stderr, "set BALANCAO_BENCH_URL (bench/run-lista does)\n");
        return 2;
    }
    TScriptedMessages mensagens;
    TDatabase db;
    db.setDatabaseName(QStringLiteral("Data_Base"));
    db.Params() << QStringLiteral("URL=") + url;
    db.AfterConnect = TDataModule_Library::AtivaPapelUsuario;
    db.Open();
    db.exec(QStringLiteral("call pkg_kavro.set_empresa(1)"));

    TF_Balanca tela;
    tela.show();
    QApplication::processEvents();
    tela.DBLookupComboBox2->chooseKey(1);
    const QDate hoje = QDate::currentDate();
    // the dense plant: a million weighings in 60 days
    const qsizetype arg = app.arguments().indexOf(QStringLiteral("--dias"));
    const bool denso = arg > 0 && arg + 1 < app.arguments().size() && app.arguments().at(arg + 1).toInt() <= 60;
    if (app.arguments().contains(QStringLiteral("--sql"))) {
        // the list's statement as the server gets it, for EXPLAIN
        std::printf("%s\n", qPrintable(translateNamedParams(tela.MainTable->Text()).text));
        return 0;
    }
    const Lista padrao = lista(tela, url, 0, hoje.addDays(-7), hoje);
    if (denso)
        imprimeLista("default list, dense 60-day plant", padrao, "< 50 ms and <= 3x the plain fetch", [&](double ms) {
            return ms < 50 && ms <= 3 * padrao.simples;
        });
    else
        imprimeLista("default list", padrao, "<= 2x psql", [&](double ms) { return ms <= 2 * padrao.psql; });
    pintura(tela.cxGridPendentes);
    if (app.arguments().contains(QStringLiteral("--default-only")))
        return 0;

    // a range of closed weighings of about 100 000 rows
    TQuery conta;
    conta.SQL() << QStringLiteral(
        "SELECT d FROM (SELECT data_criacao::date d, sum(count(*)) OVER (ORDER BY data_criacao::date DESC) n")
                << QStringLiteral("  FROM kavro_pec.pesagem WHERE codigo_empresa = 1 AND id_categoria_pesagem = 1")
                << QStringLiteral("   AND peso_bruto <> 0 AND tara <> 0 AND coalesce(cancelado, 0) = 0")
                << QStringLiteral(" GROUP BY 1) x WHERE n >= 100000 ORDER BY d DESC LIMIT 1");
    conta.Open();
    const QDate inicio =
        conta.IsEmpty() ? hoje.addDays(-60) : conta.FieldByName(QStringLiteral("d")).AsDateTime().date();
    const Lista grande = lista(tela, url, 1, inicio, hoje);
    imprimeLista("\"Fechadas\" list", grande, "<= 2x the plain fetch and < 2 s on a quiet machine", [&](double ms) {
        return ms <= 2 * grande.simples && ms < 2000;
    });
    exportacao(tela);

    // one save through the record rules against a bare insert
    {
        const QSignalBlocker b(tela.PageControl1);
        tela.PageControl1->setCurrentIndex(0);
    }
    tela.AdrockDateTimeEdit1->setDate(hoje.addDays(1));
    tela.AdrockDateTimeEdit2->setDate(hoje.addDays(1));
    tela.B_LocalizaClick();
    TQuery &mt = *tela.MainTable;
    const int n = 200;
    // plates of this run only: an open weighing of the same plate would refuse the save
    const int run = int(QDateTime::currentSecsSinceEpoch() % 676);
    // a digit among the letters: never a plate of the generated weighings
    const QString prefixo = QStringLiteral("Z%1").arg(run % 100, 2, 10, QLatin1Char('0'));
    const double antes =
        QByteArray(PQgetvalue(db.exec(QStringLiteral("select max(id_pesagem) from kavro_pec.pesagem")).get(), 0, 0))
            .toDouble();
    // interleaved pairs of one save through the module and one bare insert, the first of each pair taking turns,
    // so both meet the same load
    std::vector<double> salvar, nua, razao, gravar, razaoGravar;
    QElapsedTimer t;
    auto salva = [&](int i) {
        t.start();
        mt.Append();
        mt.FieldByName(QStringLiteral("Placa"))
            .setAsString(prefixo + QStringLiteral(" %1").arg(i, 4, 10, QLatin1Char('0')));
        // the new record is made (its key read) when the operator asks for it; what follows runs on "save"
        const double criado = t.nsecsElapsed() / 1e6;
        db.StartTransaction();
        mt.Post();
        // as the detail screen saves
        mt.ApplyUpdates(true);
        db.Commit();
        mt.CommitUpdates();
        salvar.push_back(t.nsecsElapsed() / 1e6);
        gravar.push_back(salvar.back() - criado);
    };
    auto insereNua = [&](int i) {
        t.start();
        db.exec(QStringLiteral("BEGIN"));
        db.exec(
            QStringLiteral("insert into kavro_pec.pesagem (id_pesagem, placa, id_categoria_pesagem, data_criacao, "
                           "codigo_empresa, usuario) values (nextval('kavro_pec.sq_pesagem'), $1, 1, current_date, 1, "
                           "session_user)"),
            {QStringLiteral("NUA %1").arg(i, 4, 10, QLatin1Char('0'))});
        db.exec(QStringLiteral("COMMIT"));
        nua.push_back(t.nsecsElapsed() / 1e6);
    };
    try {
        for (int i = 0; i < n; ++i) {
            if (i % 2 == 0) {
                salva(i);
                insereNua(i);
            } else {
                insereNua(i);
                salva(i);
            }
            razao.push_back(salvar.back() / nua.back());
            razaoGravar.push_back(gravar.back() / nua.back());
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "save failed: %s %s\n", e.what(), qPrintable(mensagens.lastText()));
        return 1;
    }
    if (!mensagens.texts().isEmpty())
        std::fprintf(stderr, "a save was refused: %s\n", qPrintable(mensagens.lastText()));
    // the next run measures the same lists
    db.exec(QStringLiteral("delete from kavro_pec.pesagem where id_pesagem > $1"), {antes});
    std::printf("load average %s\n", qPrintable(medidas::carga()));
    std::printf("%-34s %8.2f ms  baseline: bare insert + commit %.2f ms  ratio %.2f (median of %d interleaved "
                "pairs, spread %s)  goal: <= 1.5x: %s\n",
                "one save of a new weighing",
                mediana(salvar),
                mediana(nua),
                mediana(razao),
                n,
                qPrintable(faixa(razao)),
                cumprida(mediana(razao) <= 1.5));
    std::printf("%-34s %8.2f ms  baseline: bare insert + commit %.2f ms  ratio %.2f (the same pairs, spread %s; the "
                "new record and its key made before)\n",
                "  of which the save itself",
                mediana(gravar),
                mediana(nua),
                mediana(razaoGravar),
                qPrintable(faixa(razaoGravar)));
    return 0;
}
