/*
 * Checks the weighing list, its items, the ticket and the invoicing rule against a real database.
 * A test writes its rows with SQL or lets a database routine generate them, opens the module's own
 * statement, and compares what comes back with literal text or with a second, independent query.
 * Hand-written weighings take a number range per test, such as 1001 to 1006, because rows left by
 * other tests may sit in the same lists. The last two tests tie the module's field name constants
 * to what the statements return and to what the detail form's boxes ask for.
 */
#include "C_BalancaDetalhe.h"
#include "DbError.h"
#include "PesagemFixture.h"
#include "U_BalancaTicket.h"
#include "U_CamposPesagem.h"
#include "U_Mensagem.h"
#include "U_RegrasPesagem.h"

#include <QFile>

namespace {

// "number=value" of the listed weighings with numbers from `de` to `ate`.
QString lista(TQuery &q, const QString &campo, int de = 0, int ate = 1 << 30)
{
    // The number range keeps rows of other tests out of the result, and the order of the list
    // survives into the text, so one comparison checks selection, order and value together. A null
    // value leaves nothing after the equals sign, as in "1002=". The query is left at its end, so
    // a caller that reads it again must call First.
    QStringList out;
    for (q.First(); !q.Eof(); q.Next())
        if (const int n = int(q.FieldByName(QStringLiteral("Número Pesagem")).AsInteger()); n >= de && n <= ate)
            out << q.FieldByName(QStringLiteral("Número Pesagem")).AsString() + QLatin1Char('=')
                    + q.FieldByName(campo).AsString();
    return out.join(QLatin1Char(' '));
}

// Every field of every row, "name=value" joined, of a list opened for company 903 over the last 20 days.
QStringList linhas(TQuery &q, const QStringList &sql, const QString &situacao, int categoria)
{
    // The query may still be open from an earlier call, so it is closed before its text changes.
    // The parameters are set after the text because they are looked up by the names that occur in
    // it.
    q.Close();
    q.SQL() = sql;
    q.ParamByName(QStringLiteral("SITUACAO")).setAsString(situacao);
    q.ParamByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(903);
    q.ParamByName(QStringLiteral("CATEGORIA_PESAGEM")).setAsFloat(categoria);
    // The start lies 20 days back, the same span that is passed to the generator for company 903,
    // and both bounds are midnights.
    q.ParamByName(QStringLiteral("DATA_INICIAL")).setAsDateTime(QDate::currentDate().addDays(-20).startOfDay());
    q.ParamByName(QStringLiteral("DATA_FINAL")).setAsDateTime(QDate::currentDate().startOfDay());
    q.Open();
    QStringList out;
    for (q.First(); !q.Eof(); q.Next()) {
        QStringList campos;
        // Names go into the text along with the values, so a moved or renamed column shows up as a
        // difference. Null gets a mark of its own, since AsString alone could not tell it from an
        // empty text.
        for (int i = 0; i < q.FieldCount(); ++i)
            campos << q.Field(i).FieldName() + QLatin1Char('=')
                    + (q.Field(i).IsNull() ? QStringLiteral("<null>") : q.Field(i).AsString());
        out << campos.join(QLatin1Char(' '));
    }
    return out;
}

using Pesagens = PesagemFixture;

} // namespace

// Six weighings differ in one respect or another, and the three situations P, F and C must share
// them out without overlap. The vehicles behind plate ABC 1234 are not written here; they come
// with the fixture.
TEST_F(Pesagens, ListSelectsBySituationAndMatchesTheFleetRegister)
{
    pesagem(1001, "ABC 1234", 0, 14000); // pending; plate with a blank matches the dashed and bare plates
    pesagem(1002, "ABC-1234", 0, 14000); // a dash on the weighing side matches nothing
    pesagem(1003, "XYZ 9999", 40000, 12000); // closed; only an inactive vehicle
    pesagem(
        1004, "ABC 1234", 40000, 15000, 901, 1, "update kavro_pec.pesagem set cancelado = 1 where id_pesagem = 1004");
    pesagem(1005, "ABC 1234", 0, 0, 902); // another category
    pesagem(1006, "ABC 1234", 0, 0, 901, 40); // outside the dates
    // A null flag has to count as not cancelled: 1001 must still appear among the pending ones
    // below.
    sql("update kavro_pec.pesagem set cancelado = null where id_pesagem = 1001");

    TQuery q;
    // Of the six, 1003 and 1004 have both weights, 1005 is in category 902 and 1006 is dated too
    // far back, which leaves 1002 and 1001.
    abrirLista(q, "P");
    EXPECT_EQ(lista(q, "SITUACAO", 1001, 1006), "1002=PENDENTE 1001=PENDENTE") << "ordered by number, descending";
    EXPECT_EQ(lista(q, "TARA_VEICULO", 1001, 1006), "1002= 1001=16000") << "greatest active vehicle code";
    // The difference is the register's tare less the weighed one: 16000 - 14000 = 2000 for 1001.
    // Without a matching vehicle, as for 1002, it is 0 and not empty.
    EXPECT_EQ(lista(q, "DIFERENCA_TARA", 1001, 1006), "1002=0 1001=2000");
    EXPECT_EQ(q.FieldByName("Categoria Pesagem").AsString(), "Expedição");
    EXPECT_EQ(q.FieldByName("Peso Bruto (Kg)").DataType(), ftFloat);

    // 1004 has both weights too, but its cancellation takes it out of the closed list and into the
    // cancelled one.
    abrirLista(q, "F");
    EXPECT_EQ(lista(q, "SITUACAO", 1001, 1006), "1003=FECHADA");
    // An inactive vehicle must not lend its capacity to the weighing, so the field stays null.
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
    // Weighing 1101 has 120 unreleased and diverges. For 1102 the release date on the list with 20
    // also clears the one with 80. For 1103 the sum 50 - 50 = 0 counts, not the single
    // differences, and 1104 has nothing to sum.
    sql("insert into kavro_ven.romaneio (sequencial_romaneio, id_pesagem, codigo_empresa, diferenca_peso, "
        "data_liberacao_peso) values (901101, 1101, 901, 120, null), (901102, 1102, 901, 80, null), "
        "(901103, 1102, 901, 20, current_date), (901104, 1103, 901, 50, null), (901105, 1103, 901, -50, null)");
    TQuery q;
    abrirLista(q, "F");
    EXPECT_EQ(lista(q, "EXISTE_DIVERGENCIA", 1101, 1104), "1104=0 1103=0 1102=0 1101=1");

    pesagem(1105, "SAI 0001", 0, 15000);
    pesagem(1106, "SAI 0002", 0, 15000);
    // An item that has left and has no entry date makes the exit pending. 1105 has two of them and
    // must still be listed once, which a plain join to the items would break; the single item of
    // 1106 has come back.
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
    // Load list 901202 has no order of its own. Its child 901203 has the invoiced one but carries
    // no weighing number, so 1202 can be found invoiced only by going from the weighing to the
    // master list and on to its children. The order behind 1203 is in situation A and must not
    // count.
    sql("insert into kavro_ven.romaneio (sequencial_romaneio, sequencial_romaneio_mestre, id_pesagem, codigo_empresa) "
        "values (901201, null, 1201, 901), (901202, null, 1202, 901), (901203, 901202, null, 901), "
        "(901204, null, 1203, 901);"
        "insert into kavro_ven.pedido (sequencial_pedido, sequencial_romaneio, codigo_empresa, situacao) values "
        "(901201, 901201, 901, 'F'), (901203, 901203, 901, 'F'), (901204, 901204, 901, 'A')");
    EXPECT_TRUE(RegrasPesagem::verificaRomaneioFaturado(1201));
    EXPECT_TRUE(RegrasPesagem::verificaRomaneioFaturado(1202)) << "an invoiced child load list";
    EXPECT_FALSE(RegrasPesagem::verificaRomaneioFaturado(1203));
}

// The list works out the loaded weight for many rows at once, and the database routine does it for
// one weighing; both must agree on data with many combinations. The remainders spread the cases:
// an order item with key 4 gets a pallet with its own tare of 28.125, key 5 a pallet with a null
// tare whose type has 31.5, and key 6 no pallet. Orders whose key divides by 11 are marked as not
// shipped.
TEST_F(Pesagens, ListsLoadedWeightEqualsThePerRowRoutineOnGeneratedData)
{
    // generated weighings of company 901 whose load lists carry hooks, pallets and pallet tares
    sql(QStringLiteral(R"(
        -- keys above the ones the other tests of this plant write by hand
        select setval(s, 5000000) from unnest(array['kavro_pec.sq_pesagem', 'kavro_pec.sq_pesagem_item',
               'kavro_ven.sq_romaneio', 'kavro_ven.sq_pedido', 'kavro_ven.sq_item_pedido']::regclass[]) s;
        select kavro_pec.gerar_pesagens(3000, 20, 901);
        update kavro_ven.parametros set peso_medio_gancho = 1.5, peso_medio_pallet = 22.25,
               ativar_peso_pallet_expedicao = 1 where codigo_empresa = 901;
        update kavro_ven.romaneio set quantidade_gancho = sequencial_romaneio % 7,
               quantidade_pallet = sequencial_romaneio % 3 where codigo_empresa = 901;
        insert into kavro_pcp.tipo_pallet (id_tipo_pallet, descricao, peso_tara) values (9010, 'PBR', 31.5);
        insert into kavro_pcp.pallet (id_pallet, id_tipo_pallet, sequencial_item_pedido, tara)
        select 9010000 + row_number() over (order by ip.sequencial_item_pedido), 9010, ip.sequencial_item_pedido,
               case when ip.sequencial_item_pedido % 2 = 0 then 28.125 end
          from kavro_ven.item_pedido ip join kavro_ven.pedido pd using (sequencial_pedido)
         where pd.codigo_empresa = 901 and ip.sequencial_item_pedido % 3 <> 0;
        update kavro_ven.pedido set expedido = 0 where codigo_empresa = 901 and sequencial_pedido % 11 = 0;
    )"));
    // the per-row routine kept for the callers that need one value
    TQuery porLinha;
    // The conditions repeat the closed list's selection: company, category, the last 30 days, both
    // weights present, not cancelled. If the list's selection changes, this text must change with
    // it, or the row counts below part. The difference is net weight less loaded weight, and 0
    // when nothing is loaded: net 25000 with 24800 loaded gives 200.
    porLinha.SQL() << QStringLiteral(
        "select p.id_pesagem, coalesce(pkg_pesagem.peso_romaneio(p.id_pesagem), 0) peso,"
        "       case when coalesce(pkg_pesagem.peso_romaneio(p.id_pesagem), 0) <> 0"
        "            then coalesce(p.peso_liquido, 0) - pkg_pesagem.peso_romaneio(p.id_pesagem) else 0 end diferenca"
        "  from kavro_pec.pesagem p"
        " where p.codigo_empresa = 901 and p.id_categoria_pesagem = 901"
        "   and p.data_criacao between current_date - 30 and current_date"
        "   and p.peso_bruto <> 0 and p.tara <> 0 and coalesce(p.cancelado, 0) = 0"
        " order by p.id_pesagem desc");
    porLinha.Open();
    TQuery q;
    abrirLista(q, "F");
    // A minimum number of rows keeps the comparison from passing on a nearly empty list.
    ASSERT_GT(q.RecordCount(), 100);
    // The loop below tests the end of one query while it advances both, so equal counts are a
    // precondition for it.
    ASSERT_EQ(q.RecordCount(), porLinha.RecordCount());
    int comPeso = 0;
    for (q.First(), porLinha.First(); !q.Eof(); q.Next(), porLinha.Next()) {
        const QString n = q.FieldByName(QStringLiteral("Número Pesagem")).AsString();
        // Both queries run by descending number, so rows at the same position must be the same
        // weighing. A mismatch ends the test here, because the values after it would belong to
        // different weighings.
        ASSERT_EQ(n, porLinha.FieldByName(QStringLiteral("id_pesagem")).AsString());
        EXPECT_EQ(q.FieldByName(QStringLiteral("PESO_CARREGADO")).AsFloat(),
                  porLinha.FieldByName(QStringLiteral("peso")).AsFloat())
            << n.toStdString();
        EXPECT_EQ(q.FieldByName(QStringLiteral("DIFERENCA_CARGA")).AsFloat(),
                  porLinha.FieldByName(QStringLiteral("diferenca")).AsFloat())
            << n.toStdString();
        // The comparison adds 1 for a row with a loaded weight and 0 for one without.
        comPeso += q.FieldByName(QStringLiteral("PESO_CARREGADO")).AsFloat() != 0;
    }
    // If both sides gave 0 throughout, the loop would pass without proving anything; more than 50
    // rows must really carry a weight.
    EXPECT_GT(comPeso, 50);

    // the loading status of pending and cancelled weighings against the per-row routine, with load lists of every
    // kind on them: orders shipped, not shipped and cancelled, on masters and children
    sql(QStringLiteral(R"(
        insert into kavro_ven.romaneio (sequencial_romaneio, id_pesagem, codigo_empresa)
        select nextval('kavro_ven.sq_romaneio'), p.id_pesagem, 901 from kavro_pec.pesagem p
         where p.codigo_empresa = 901 and (p.peso_bruto = 0 or p.cancelado = 1) and p.id_pesagem % 5 <> 0;
        insert into kavro_ven.romaneio (sequencial_romaneio, sequencial_romaneio_mestre, codigo_empresa)
        select nextval('kavro_ven.sq_romaneio'), r.sequencial_romaneio, 901 from kavro_ven.romaneio r
          join kavro_pec.pesagem p on p.id_pesagem = r.id_pesagem
         where p.codigo_empresa = 901 and (p.peso_bruto = 0 or p.cancelado = 1) and p.id_pesagem % 3 = 0;
        insert into kavro_ven.pedido (sequencial_pedido, sequencial_romaneio, codigo_empresa, expedido, situacao)
        select nextval('kavro_ven.sq_pedido'), r.sequencial_romaneio, 901,
               case when (r.sequencial_romaneio + k) % 3 = 0 then 0 else 1 end,
               case when (r.sequencial_romaneio + k) % 7 = 0 then 'C' else 'A' end
          from kavro_ven.romaneio r cross join generate_series(0, r.sequencial_romaneio % 4) k
         where r.codigo_empresa = 901 and r.sequencial_romaneio % 6 <> 0
           and not exists (select 1 from kavro_ven.pedido x where x.sequencial_romaneio = r.sequencial_romaneio);
        -- the keys above follow the order rows are read in, which other tests' rows can change: one pending weighing
        -- with a tare has every order shipped whatever keys it took
        with alvo as (
            select min(p.id_pesagem) id from kavro_pec.pesagem p
             where p.codigo_empresa = 901 and p.id_categoria_pesagem = 901 and p.peso_bruto = 0 and p.tara <> 0
               and coalesce(p.cancelado, 0) = 0 and p.data_criacao between current_date - 30 and current_date
               and exists (select 1 from kavro_ven.romaneio r
                             join kavro_ven.pedido x on x.sequencial_romaneio = r.sequencial_romaneio
                            where r.id_pesagem = p.id_pesagem and x.situacao <> 'C'))
        update kavro_ven.pedido set expedido = 1
         where sequencial_romaneio in (
                   select r.sequencial_romaneio from kavro_ven.romaneio r join alvo on r.id_pesagem = alvo.id
                   union
                   select f.sequencial_romaneio from kavro_ven.romaneio m join alvo on m.id_pesagem = alvo.id
                     join kavro_ven.romaneio f on f.sequencial_romaneio_mestre = m.sequencial_romaneio);
    )"));
    // The orders inserted above get their state from key arithmetic. A load list with key 10 that
    // has no order yet takes three, for k from 0 to 2, since 10 % 4 = 2. The third is not shipped
    // because 12 % 3 = 0, and none is cancelled because 10, 11 and 12 do not divide by 7. Keys
    // that divide by 6 stay without orders.
    for (const char *situacao : {"P", "C"}) {
        abrirLista(q, QString::fromLatin1(situacao));
        // Inside this loop the local name hides the helper function of the same name, so the text
        // is put together by hand further down.
        QStringList lista, esperado;
        TQuery st;
        // The server builds the whole expected text in one value, with the same separators and the
        // same descending order as the text made from the list. The letters of the per-row routine
        // are turned into the wording the list shows, so a change of that wording must be made
        // here as well.
        st.SQL() << QStringLiteral(
            "select string_agg(p.id_pesagem || '=' || case pkg_pesagem.status_veiculo(p.id_pesagem, p.tara)"
            "  when 'A' then 'Aguardando Pesagem' when 'L' then 'Liberado para Carregamento'"
            "  when 'E' then 'Em Carregamento' when 'C' then 'Carregamento Concluído' end, ' '"
            "  order by p.id_pesagem desc) lista"
            "  from kavro_pec.pesagem p where p.codigo_empresa = 901 and p.id_categoria_pesagem = 901"
            "   and p.data_criacao between current_date - 30 and current_date"
            "   and case when :S = 'P' then coalesce(p.cancelado, 0) = 0 and (p.peso_bruto = 0 or p.tara = 0)"
            "            else p.cancelado = 1 end");
        st.ParamByName(QStringLiteral("S")).setAsString(QString::fromLatin1(situacao));
        st.Open();
        for (q.First(); !q.Eof(); q.Next())
            lista << q.FieldByName(QStringLiteral("Número Pesagem")).AsString() + QLatin1Char('=')
                    + q.FieldByName(QStringLiteral("STATUS_VEICULO")).AsString();
        EXPECT_EQ(lista.join(QLatin1Char(' ')), st.FieldByName(QStringLiteral("lista")).AsString()) << situacao;
        // The pending list has to contain all four states, otherwise the equality above could hold
        // on data that exercises few of them. The cancelled list is exempt, as the second half of
        // the condition lets it pass.
        for (const char *estado : {"Aguardando", "Liberado", "Em Carregamento", "Concluído"})
            EXPECT_TRUE(lista.join(QLatin1Char(' ')).contains(QString::fromUtf8(estado)) || *situacao == 'C')
                << situacao << " " << estado;
    }

    // other tabs and a category that does not compare with shipments list no loaded weight
    for (const auto &[situacao, categoria] : {std::pair {"P", 901}, std::pair {"F", 902}}) {
        // The pending list is tried with category 901, which does show loaded weights on closed
        // weighings, and the closed list with category 902, so each pair varies one of the two
        // conditions.
        abrirLista(q, QString::fromLatin1(situacao), categoria);
        for (q.First(); !q.Eof(); q.Next())
            ASSERT_EQ(q.FieldByName(QStringLiteral("PESO_CARREGADO")).AsFloat(), 0) << situacao << categoria;
    }
}

// A plate with two register rows (another state, another fleet type): each item once, its divergence by the
// vehicle of the weighing's state; the justification read whole, and a row posted unchanged is not written.
TEST_F(Pesagens, ItemsOnceWithTheirWholeJustification)
{
    // The two limits stand on either side of the 100 kg that the item below differs by (20000 out,
    // 19900 in): over the 10 of the SP vehicle's type, within the 1000 of the GO one. The result
    // therefore tells which vehicle was used.
    sql("insert into kavro_fro.tipo_frota (codigo_tipo, descricao, peso_maximo_frota_balancao, "
        "peso_minimo_frota_balancao) values (9131, 'Estreito', 10, 10), (9132, 'Largo', 1000, 1000);"
        "insert into kavro_fro.equipamento (codigo_equipamento, numero_placa, uf_placa, ativo_inativo, codigo_tipo) "
        "values (91301, 'ITM 0001', 'SP', 'A', 9131), (91302, 'ITM 0001', 'GO', 'A', 9132)");
    pesagem(1301, "ITM 0001", 0, 15000, 901, 1, "update kavro_pec.pesagem set uf_placa = 'GO' where id_pesagem = 1301");
    // It must equal the text that repeat('j', 300) writes on the server, as the two are compared
    // in full below.
    const QString longa = QString(300, QLatin1Char('j'));
    sql("insert into kavro_pec.pesagem_item (id_pesagem_item, id_pesagem, data_saida, peso_saida, data_entrada, "
        "peso_entrada, justificativa) values (91301, 1301, now(), 20000, now(), 19900, repeat('j', 300))");

    TUpdateSQL upd;
    PesagemSQL::preencherAtualizacaoItens(upd);
    TQuery q;
    // With cached updates a Post stays in memory until ApplyUpdates sends it through the update
    // object, which is what lets the test see whether anything is pending.
    q.setCachedUpdates(true);
    q.setUpdateObject(&upd);
    q.SQL() = PesagemSQL::itensPesagem();
    q.ParamByName(QStringLiteral("id_pesagem")).setAsFloat(1301);
    q.Open();
    // The plate matches two vehicles, so a join on the plate alone would give the item twice.
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName("DIVERGENTE").AsInteger(), 0) << "100 kg within the limit of the GO vehicle's type";
    EXPECT_EQ(q.FieldByName("JUSTIFICATIVA").AsString(), longa);

    // The order matters: the changes are sent inside the transaction, and the cache is told to let
    // go of them after the commit has succeeded. Were it cleared first, a failed commit would lose
    // the edits.
    const auto salva = [&] {
        db->StartTransaction();
        q.ApplyUpdates();
        db->Commit();
        q.CommitUpdates();
    };
    // PostgreSQL's xmin holds the transaction that wrote the current version of the row. Even an
    // update with identical values gives a new one, so an unchanged xmin proves that no update
    // reached the row, which comparing the columns could not show.
    auto estado = [] {
        return TestDatabase::instance().scalar(
            "select xmin::text || ' ' || length(justificativa) || ' ' || peso_entrada::int "
            "from kavro_pec.pesagem_item where id_pesagem_item = 91301",
            QStringLiteral("super"));
    };
    const QString antes = estado();
    // Edit and Post with no assignment in between must leave nothing pending, and the save that
    // follows must then send nothing.
    q.Edit();
    q.Post();
    EXPECT_FALSE(q.UpdatesPending());
    salva();
    EXPECT_EQ(estado(), antes) << "posted unchanged: not written";
    q.Edit();
    q.FieldByName("PESO_ENTRADA").setAsFloat(19950);
    q.Post();
    salva();
    // The row is really written this time, so xmin is new and just the end of the text can be
    // compared. The 300 shows that the justification was not cut when the row went back with
    // another field changed.
    EXPECT_TRUE(estado().endsWith(" 300 19950")) << estado().toStdString();
}

// The module's list statement is held against a reference statement read from a file, over
// generated data: for each category and situation both must give the same fields, types, rows and
// order. The updates force rare plates: a weighing whose key divides by 97 gets GER0004, which is
// on an active and an inactive vehicle, and one whose key divides by 101 gets none. Where both
// apply, the null wins because it is written last.
TEST_F(Pesagens, ListGivesTheRowsOfTheStatementThatReadTheSelectionTwice)
{
    // a company of its own with generated weighings whose plates come from a register holding the same plate
    // under several codes, written with blanks and dashes, inactive rows and a vehicle without weights
    sql(QStringLiteral(R"(
        insert into kavro_fis.empresa (codigo_empresa, razao_social) values (903, 'Frigorífico Gerado');
        insert into kavro_fro.equipamento (codigo_equipamento, numero_placa, tara_kg, capacidade_carga, ativo_inativo)
        values (90301, 'GER 0001', 11000, 20000, 'A'), (90302, 'GER-0001', 11500, 21000, 'A'),
               (90303, 'GER0002', 12000, 22000, 'A'), (90304, 'GER-0003', 13000, 23000, 'A'),
               (90305, 'GER 0004', 14000, 24000, 'A'), (90306, 'GER0004', 14500, 25000, 'I'),
               (90307, 'GER 0005', null, null, 'A');
        -- generated keys clear of the keys the other tests give their weighings, before or after this one
        select setval('kavro_pec.sq_pesagem', greatest((select max(id_pesagem) from kavro_pec.pesagem), 100000)::bigint);
        select kavro_pec.gerar_pesagens(4000, 20, 903);
        update kavro_pec.pesagem set placa = 'GER0004' where codigo_empresa = 903 and id_pesagem % 97 = 0;
        update kavro_pec.pesagem set placa = null where codigo_empresa = 903 and id_pesagem % 101 = 0;
    )"));
    QFile arquivo(QString::fromUtf8(LISTA_DUAS_LEITURAS));
    // Without the reference statement there is nothing to compare with, so the test ends here.
    // Text mode turns line ends into a bare newline, which the split relies on.
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList duasLeituras = QString::fromUtf8(arquivo.readAll()).split(QLatin1Char('\n'));

    TQuery categorias;
    // The union adds the value 0 to the registered categories, so the two statements are compared
    // for that parameter too, and it removes a duplicate if 0 is registered already.
    categorias.SQL() << QStringLiteral("select id_categoria_pesagem from kavro_pec.categoria_pesagem union select 0");
    categorias.Open();
    int comVeiculo = 0, semVeiculo = 0;
    for (categorias.First(); !categorias.Eof(); categorias.Next()) {
        const int categoria = int(categorias.Field(0).AsInteger());
        for (const char *situacao : {"P", "F", "C"}) {
            TQuery q, referencia;
            // Both queries stay open after the call, which the field checks and the count of
            // vehicles below depend on.
            const QStringList lista = linhas(q, PesagemSQL::listaPesagens(), QString::fromLatin1(situacao), categoria);
            const QStringList esperado = linhas(referencia, duasLeituras, QString::fromLatin1(situacao), categoria);
            // Names are checked before the rows, and types separately, because the rows are
            // compared as text and a number returned as a string would look the same there.
            ASSERT_EQ(q.FieldNames(), referencia.FieldNames());
            for (int i = 0; i < q.FieldCount(); ++i)
                EXPECT_EQ(q.Field(i).DataType(), referencia.Field(i).DataType())
                    << q.Field(i).FieldName().toStdString();
            // Equal sizes are required before the loop, which indexes both lists by the length of
            // the first.
            ASSERT_EQ(lista.size(), esperado.size()) << situacao << " " << categoria;
            for (int i = 0; i < lista.size(); ++i)
                ASSERT_EQ(lista.at(i), esperado.at(i)) << situacao << " " << categoria;
            // The condition picks which of the two counters to increment. A weighing matched to
            // GER 0005 counts as without a vehicle, since that vehicle's tare is null.
            for (q.First(); !q.Eof(); q.Next())
                ++(q.FieldByName(QStringLiteral("TARA_VEICULO")).IsNull() ? semVeiculo : comVeiculo);
        }
    }
    // These totals run over the categories and situations together and make sure that both kinds
    // of rows, with and without a register tare, were really compared.
    EXPECT_GT(comVeiculo, 100);
    EXPECT_GT(semVeiculo, 1000);
}

// The field names the module uses are those the statements return, spelt as they spell them: a name that the
// list or the ticket does not return would read as an empty field.
TEST_F(Pesagens, TheWeighingsFieldNamesAreTheOnesTheListAndTheTicketReturn)
{
    // A closed weighing, so that the list opened with F has it and the ticket has a net weight to
    // show.
    pesagem(1901, "NOM 0001", 40000, 14000);
    // the server gives unquoted names in lower case
    auto mesmoNome = [](const TField &f, const QString &nome) {
        // Either the exact spelling or its lower-case form passes. "SITUACAO" may come back as
        // "situacao", but a field returned as "Situacao" would be refused.
        return f.FieldName() == nome.toLower() || f.FieldName() == nome;
    };

    TQuery lista;
    abrirLista(lista, "F");
    for (const QString &nome : campos::todos()) {
        // FindField gives a null pointer for an unknown name, so the check after it must come
        // before the pointer is used.
        const TField *f = lista.FindField(nome);
        ASSERT_NE(f, nullptr) << nome.toStdString();
        EXPECT_TRUE(mesmoNome(*f, nome)) << f->FieldName().toStdString() << " / " << nome.toStdString();
    }
    // The same check in the other direction: a column added to the list without a constant for it
    // is reported here. Case is ignored because the spelling was tested above.
    QStringList semNome;
    for (int i = 0; i < lista.FieldCount(); ++i)
        if (!campos::todos().contains(lista.Field(i).FieldName(), Qt::CaseInsensitive))
            semNome << lista.Field(i).FieldName();
    EXPECT_TRUE(semNome.isEmpty()) << "fields of the list without a name: "
                                   << semNome.join(QLatin1Char(' ')).toStdString();

    // The ticket returns a part of the weighing's fields, so it is checked against a list of its
    // own and not against the full set of constants.
    TQuery ticket;
    AbreTicket(ticket, 1901);
    for (const QString &nome :
         {campos::Numero,        campos::DataCriacao,     campos::CategoriaPesagem, campos::Placa,
          campos::UfPlaca,       campos::PesoBruto,       campos::DataPesoBruto,    campos::Tara,
          campos::DataTara,      campos::Liquido,         campos::Usuario,          campos::Observacao,
          campos::CodigoEmpresa, campos::Transportadora,  campos::MarcaCaminhao,    campos::Motorista,
          campos::Identidade,    campos::NumeroContainer, campos::PlacaContainer,   campos::UfPlacaContainer}) {
        const TField *f = ticket.FindField(nome);
        ASSERT_NE(f, nullptr) << nome.toStdString();
        EXPECT_TRUE(mesmoNome(*f, nome)) << f->FieldName().toStdString() << " / " << nome.toStdString();
    }
    // Gross less tare: 40000 - 14000 = 26000.
    EXPECT_EQ(ticket.FieldByName(campos::Liquido).AsFloat(), 26000);
}

// The detail form names the field of each of its data boxes: every one is a field of the weighing, spelt as the
// header spells it (a box bound to a name the dataset lacks would stay empty).
TEST_F(Pesagens, TheDetailFormsBoxesNameFieldsOfTheWeighing)
{
    TCF_BalancaDetalhe form;
    QStringList fora;
    int caixas = 0;
    for (const QWidget *w : form.findChildren<QWidget *>()) {
        // A widget without this property returns an invalid value and is skipped, so labels,
        // buttons and the like need no list of exceptions. The search goes through nested children
        // as well, which finds boxes inside panels.
        const QVariant campo = w->property("campo");
        if (!campo.isValid())
            continue;
        ++caixas;
        // The comparison respects case here, unlike the one for the list's columns, so a box must
        // use the constant's exact spelling. Names that fail are collected first, so that one run
        // reports them together.
        if (!campos::todos().contains(campo.toString()))
            fora << w->objectName() + QLatin1Char('=') + campo.toString();
    }
    // If the property were renamed on the form, no box would be found and the list of wrong names
    // would be empty; this count makes the test fail then.
    EXPECT_GT(caixas, 0);
    EXPECT_TRUE(fora.isEmpty()) << fora.join(QLatin1Char(' ')).toStdString();
}
