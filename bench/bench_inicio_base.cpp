// The start-up benchmark's baseline: a trivial Qt Widgets and libpq program that connects, reads 50 weighings,
// shows them in a table in a modal dialog and ends as soon as the dialog shows (BALANCAO_DB_URL names the database).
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
    PGresult *res = PQexec(conn,
                           "select id_pesagem, placa, peso_bruto, tara, peso_liquido, data_criacao, usuario"
                           "  from kavro_pec.pesagem order by id_pesagem desc limit 50");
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
    PQclear(res);
    PQfinish(conn);
    return 0;
}
