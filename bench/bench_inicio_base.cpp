// The start-up benchmark's baseline: a trivial Qt Widgets and libpq program that connects, reads the weighings the
// list opens on for a category (company 1, pending, created from seven days ago to today's start, as the list's
// default window), shows them in a table in a modal dialog and ends as soon as the dialog shows; it prints how many
// rows it showed. BALANCAO_DB_URL names the database.
//   bench_inicio_base CATEGORY
#include <QApplication>
#include <QDialog>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdio>
#include <libpq-fe.h>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    PGconn *conn = PQconnectdb(qgetenv("BALANCAO_DB_URL").constData());
    if (PQstatus(conn) != CONNECTION_OK) {
        std::fprintf(stderr, "%s", PQerrorMessage(conn));
        PQfinish(conn);
        return 1;
    }
    const QByteArray categoria = argc > 1 ? QByteArray(argv[1]) : QByteArray("0");
    const char *valores[] = {categoria.constData()};
    PGresult *res = PQexecParams(conn,
                                 "select id_pesagem, placa, peso_bruto, tara, peso_liquido, data_criacao, usuario"
                                 "  from kavro_pec.pesagem"
                                 " where codigo_empresa = 1 and id_categoria_pesagem = $1::numeric"
                                 "   and data_criacao between current_date - 7 and current_date"
                                 "   and coalesce(cancelado, 0) = 0 and (peso_bruto = 0 or tara = 0)"
                                 " order by id_pesagem desc",
                                 1,
                                 nullptr,
                                 valores,
                                 nullptr,
                                 nullptr,
                                 0);
    if (PQresultStatus(res) != PGRES_TUPLES_OK) {
        std::fprintf(stderr, "%s", PQerrorMessage(conn));
        PQclear(res);
        PQfinish(conn);
        return 1;
    }
    QDialog janela;
    auto *tabela = new QTableWidget(PQntuples(res), PQnfields(res), &janela);
    for (int c = 0; c < PQnfields(res); ++c)
        tabela->setHorizontalHeaderItem(c, new QTableWidgetItem(QString::fromUtf8(PQfname(res, c))));
    for (int r = 0; r < PQntuples(res); ++r)
        for (int c = 0; c < PQnfields(res); ++c)
            tabela->setItem(r, c, new QTableWidgetItem(QString::fromUtf8(PQgetvalue(res, r, c))));
    (new QVBoxLayout(&janela))->addWidget(tabela);
    janela.resize(1100, 640);
    QTimer::singleShot(0, &janela, &QDialog::close);
    janela.exec();
    std::printf("%d\n", PQntuples(res));
    PQclear(res);
    PQfinish(conn);
    return 0;
}
