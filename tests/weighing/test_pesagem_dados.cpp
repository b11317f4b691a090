#include "DbError.h"
#include "PesagemFixture.h"
#include "U_Mensagem.h"
#include "U_RegrasPesagem.h"

namespace {

// "number=value" of the listed weighings with numbers from `de` to `ate`.
QString lista(TQuery &q, const QString &campo, int de = 0, int ate = 1 << 30)
{
    QStringList out;
    for (q.First(); !q.Eof(); q.Next())
        if (const int n = int(q.FieldByName(QStringLiteral("Número Pesagem")).AsInteger()); n >= de && n <= ate)
            out << q.FieldByName(QStringLiteral("Número Pesagem")).AsString() + QLatin1Char('=')
                    + q.FieldByName(campo).AsString();
    return out.join(QLatin1Char(' '));
}

using Pesagens = PesagemFixture;

} // namespace

TEST_F(Pesagens, ListSelectsBySituationAndMatchesTheFleetRegister)
{
    pesagem(1001, "ABC 1234", 0, 14000); // pending; plate with a blank matches the dashed and bare plates
    pesagem(1002, "ABC-1234", 0, 14000); // a dash on the weighing side matches nothing
    pesagem(1003, "XYZ 9999", 40000, 12000); // closed; only an inactive vehicle
    pesagem(
        1004, "ABC 1234", 40000, 15000, 901, 1, "update kavro_pec.pesagem set cancelado = 1 where id_pesagem = 1004");
    pesagem(1005, "ABC 1234", 0, 0, 902); // another category
    pesagem(1006, "ABC 1234", 0, 0, 901, 40); // outside the dates
    sql("update kavro_pec.pesagem set cancelado = null where id_pesagem = 1001");

    TQuery q;
    abrirLista(q, "P");
    EXPECT_EQ(lista(q, "SITUACAO", 1001, 1006), "1002=PENDENTE 1001=PENDENTE") << "ordered by number, descending";
    EXPECT_EQ(lista(q, "TARA_VEICULO", 1001, 1006), "1002= 1001=16000") << "greatest active vehicle code";
    EXPECT_EQ(lista(q, "DIFERENCA_TARA", 1001, 1006), "1002=0 1001=2000");
    EXPECT_EQ(q.FieldByName("Categoria Pesagem").AsString(), "Expedição");
    EXPECT_EQ(q.FieldByName("Peso Bruto (Kg)").DataType(), ftFloat);

    abrirLista(q, "F");
    EXPECT_EQ(lista(q, "SITUACAO", 1001, 1006), "1003=FECHADA");
    EXPECT_TRUE(q.FieldByName("CAPACIDADE_CARGA").IsNull());
    abrirLista(q, "C");
    EXPECT_EQ(lista(q, "Placa", 1001, 1006), "1004=ABC 1234");
}

TEST_F(Pesagens, DivergenceAndPendingExitFields)
{
    pesagem(1101, "DIV 0001", 40000, 15000); // divergent
    pesagem(1102, "DIV 0002", 40000, 15000); // released on one of its load lists
    pesagem(1103, "DIV 0003", 40000, 15000); // differences summing to zero
    pesagem(1104, "DIV 0004", 40000, 15000); // no load list
    sql("insert into kavro_ven.romaneio (sequencial_romaneio, id_pesagem, codigo_empresa, diferenca_peso, "
        "data_liberacao_peso) values (901101, 1101, 901, 120, null), (901102, 1102, 901, 80, null), "
        "(901103, 1102, 901, 20, current_date), (901104, 1103, 901, 50, null), (901105, 1103, 901, -50, null)");
    TQuery q;
    abrirLista(q, "F");
    EXPECT_EQ(lista(q, "EXISTE_DIVERGENCIA", 1101, 1104), "1104=0 1103=0 1102=0 1101=1");

    pesagem(1105, "SAI 0001", 0, 15000);
    pesagem(1106, "SAI 0002", 0, 15000);
    sql("insert into kavro_pec.pesagem_item (id_pesagem_item, id_pesagem, data_saida, peso_saida, data_entrada) values "
        "(901, 1105, now(), 100, null), (902, 1105, now(), 100, null), (903, 1106, now(), 100, now())");
    abrirLista(q, "P");
    EXPECT_EQ(lista(q, "PENDENTE_SAIDA", 1105, 1106), "1106=Não 1105=Sim");
}

TEST_F(Pesagens, InvoicedCheckFollowsChildLoadLists)
{
    pesagem(1201, "FAT 0001", 40000, 15000);
    pesagem(1202, "FAT 0002", 40000, 15000);
    pesagem(1203, "FAT 0003", 40000, 15000);
    sql("insert into kavro_ven.romaneio (sequencial_romaneio, sequencial_romaneio_mestre, id_pesagem, codigo_empresa) "
        "values (901201, null, 1201, 901), (901202, null, 1202, 901), (901203, 901202, null, 901), "
        "(901204, null, 1203, 901);"
        "insert into kavro_ven.pedido (sequencial_pedido, sequencial_romaneio, codigo_empresa, situacao) values "
        "(901201, 901201, 901, 'F'), (901203, 901203, 901, 'F'), (901204, 901204, 901, 'A')");
    EXPECT_TRUE(RegrasPesagem::verificaRomaneioFaturado(1201));
    EXPECT_TRUE(RegrasPesagem::verificaRomaneioFaturado(1202)) << "an invoiced child load list";
    EXPECT_FALSE(RegrasPesagem::verificaRomaneioFaturado(1203));
}
