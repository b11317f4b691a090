/*
 * Runs the weighing rules through the save and delete calls that the screens use, against the test
 * database. A fixture hooks the rules into a cached query's post and delete events and gives them
 * a context object with the settings they depend on. A test inserts rows, opens the list on one
 * weighing, edits it and saves: the checks run before the post, the follow-up writes after it, and
 * the apply and commit close the path. A refusal shows as an EAbort, with its text, if it has one,
 * in the scripted messages. The notification text is checked by itself, without the fixture.
 */
#include "C_DetailGrid5.h"
#include "DbError.h"
#include "PesagemFixture.h"
#include "U_Mensagem.h"
#include "U_RegrasPesagem.h"

namespace {

// The query, the context and the messages last for one test. The rules read ctx during the post,
// so a test has to fill it before it calls gravar.
class Regras : public PesagemFixture
{
protected:
    // Opens the list on one weighing, ready to be edited through the cache.
    void abrir(int id, const QString &situacao = QStringLiteral("P"), int categoria = 901)
    {
        // The cache and the update SQL are in place before the list opens, so an edit waits in the
        // cache until gravar applies it.
        mt.setCachedUpdates(true);
        PesagemSQL::preencherAtualizacao(upd);
        mt.setUpdateObject(&upd);
        abrirLista(mt, situacao, categoria);
        // An ASSERT in a helper returns from the helper alone: when the row is not found the
        // failure is recorded, but the calling test runs on.
        ASSERT_TRUE(mt.Locate(QStringLiteral("Número Pesagem"), id)) << id;
    }
    // Saves as the detail screen does: post (checks and after-post writes), apply, commit.
    void gravar() { TF_DetailGrid5::GravaRegistro(mt, {}); }
    // Deletes as the list's delete button does, without its question.
    void excluir() { TF_DetailGrid5::ApagaRegistro(mt, {}); }
    // Reads what the database holds and not what mt shows, so an edit that is still in the cache
    // cannot satisfy a check.
    QString scalar(const QString &s) { return TestDatabase::instance().scalar(s, QStringLiteral("super")); }

    TQuery mt;
    TUpdateSQL upd;
    TContextoPesagem ctx;
    TScriptedMessages msgs;

    void SetUp() override
    {
        PesagemFixture::SetUp();
        // A fatal failure in the base leaves just the base's SetUp, so it has to be asked for here
        // before the fixture goes on.
        if (HasFatalFailure())
            return;
        // The hooks capture this and pass ctx by reference, so a test may change or replace the
        // context between two saves without setting them again.
        mt.BeforePost = [this](TQuery &q) { RegrasPesagem::AntesGravar(q, ctx); };
        mt.AfterPost = [this](TQuery &q) { RegrasPesagem::DepoisGravar(q, ctx); };
        mt.BeforeDelete = [](TQuery &q) { RegrasPesagem::AntesExcluir(q); };
        ctx.codigoEmpresa = 901;
    }
};

} // namespace

// The cases run in table order on the same rows, and one that saves changes the row for those
// after it: the second case leaves 2001 with the plate CHK 0003. A new case belongs where the
// stored values still suit it.
TEST_F(Regras, ChecksBeforeSavingInOrder)
{
    // Gross comes before tare: 0 and 15000 is a truck weighed empty whose gross is still to come.
    pesagem(2001, "CHK 0001", 0, 15000);
    pesagem(2002, "CHK 0002", 0, 15000, 901, 14); // open weighing of the same plate, 14 days old
    pesagem(2003, "CHK 0003", 0, 15000, 901, 16); // 16 days old: no conflict
    pesagem(2004, "CHK 0004", 0, 0, 902);

    struct Case
    {
        int id;
        int categoria;
        std::function<void(TQuery &, TContextoPesagem &)> prepare;
        const char *message; // empty: saves
    };
    const Case cases[] = {
        {2001,
         901,
         [](TQuery &q, TContextoPesagem &) { q.FieldByName("Placa").setAsString("CHK 0002"); },
         "Operação não Permitida! Já existe uma pesagem aberta para este caminhão!"},
        {2001, 901, [](TQuery &q, TContextoPesagem &) { q.FieldByName("Placa").setAsString("CHK 0003"); }, ""},
        {2001,
         901,
         [](TQuery &q, TContextoPesagem &) { q.FieldByName("Peso Bruto (Kg)").setAsFloat(40000); },
         "Não foi localizado nenhum Romaneio ligado a este caminhão! Verifique se foi digitado a placa do caminhão no "
         "Romaneio!"},
        {2001,
         901,
         [](TQuery &, TContextoPesagem &c) { c.justificativaEditavel = true; },
         "É necessário justificar a diferença de peso da tara, por favor verifique!"},
        {2001,
         901,
         [](TQuery &q, TContextoPesagem &c) {
             // With ufVisivel set the form of the plate counts: AB is refused, while ABC 9A99 in
             // the next case passes with a letter among its digits.
             c.ufVisivel = true;
             q.FieldByName("Placa").setAsString("AB");
         },
         "Atenção! A placa não foi informada corretamente! Por favor verifique"},
        {2001,
         901,
         [](TQuery &q, TContextoPesagem &c) {
             c.ufVisivel = true;
             q.FieldByName("Placa").setAsString("ABC 9A99");
         },
         ""},
        {2001,
         901,
         [](TQuery &, TContextoPesagem &c) { c.obrigatorioEntradaVeiculo = 1; },
         "Atenção! Obrigatório informar a Entrada do Veículo no Balanção!"},
        {2001,
         901,
         [](TQuery &q, TContextoPesagem &c) {
             // Filled in but not registered, so the message differs from that of the case before,
             // where the required entry is empty.
             c.obrigatorioEntradaVeiculo = 1;
             q.FieldByName("SEQUENCIAL_CONTROLE_VEICULO").setAsFloat(999999);
         },
         "Controle de Veículo não cadastrado no Sistema!"},
        // a gate entry that is filled is checked even where none is required
        {2001,
         901,
         [](TQuery &q, TContextoPesagem &) { q.FieldByName("SEQUENCIAL_CONTROLE_VEICULO").setAsFloat(999999); },
         "Controle de Veículo não cadastrado no Sistema!"},
        {2004,
         902,
         [](TQuery &q, TContextoPesagem &c) {
             // Two rules are broken at once: IMPUREZA is empty and the net weight is 30000 - 32000
             // = -2000. The grain message has to win, which fixes the order of the two checks. The
             // next case keeps the weights, drops the grain setting and gets the net weight
             // message.
             c.informaClassificacaoGraos = 1;
             q.FieldByName("Peso Bruto (Kg)").setAsFloat(30000);
             q.FieldByName("Tara (Kg)").setAsFloat(32000);
             q.FieldByName("IMPUREZA").Clear();
         },
         "É necessário informar TODOS os campos de classificação de grãos!"},
        {2004,
         902,
         [](TQuery &q, TContextoPesagem &) {
             // The last case enters the same tare but leaves the gross at 0. With one weight still
             // to come the net weight is not held against it, and it saves.
             q.FieldByName("Peso Bruto (Kg)").setAsFloat(30000);
             q.FieldByName("Tara (Kg)").setAsFloat(32000);
         },
         "Operação não permitida! O Peso líquido não pode ser menor que zero! Verifique!"},
        {2004, 902, [](TQuery &q, TContextoPesagem &) { q.FieldByName("Tara (Kg)").setAsFloat(32000); }, ""},
    };
    for (const Case &c : cases) {
        // A setting made by one case would carry over to the next. The assignment clears the
        // company as well, so it is put back.
        ctx = TContextoPesagem();
        ctx.codigoEmpresa = 901;
        abrir(c.id, "P", c.categoria);
        mt.Edit();
        c.prepare(mt, ctx);
        msgs.clear();
        const std::string expected = c.message;
        if (expected.empty()) {
            EXPECT_NO_THROW(gravar()) << msgs.lastText().toStdString();
            EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.lastText().toStdString();
        } else {
            EXPECT_THROW(gravar(), EAbort) << expected;
            EXPECT_EQ(msgs.lastText().toStdString(), expected);
            EXPECT_EQ(mt.State(), dsEdit) << "the record stays in edit";
            // Drops the refused edit, so that the next pass opens the list again from the stored
            // row.
            mt.Cancel();
        }
    }
}

// Both weighings belong to a load list whose order has the situation 'F'. The first has no tare
// and refuses even a new remark; the second has both weights, takes the remark and refuses a tare
// going from 15000 to 15500.
TEST_F(Regras, InvoicedWeighingKeepsItsWeights)
{
    pesagem(2101, "FAT 0101", 40000, 0);
    pesagem(2102, "FAT 0102", 40000, 15000);
    sql("insert into kavro_ven.romaneio (sequencial_romaneio, id_pesagem, codigo_empresa) values "
        "(902101, 2101, 901), (902102, 2102, 901);"
        "insert into kavro_ven.pedido (sequencial_pedido, sequencial_romaneio, codigo_empresa, situacao, expedido) "
        "values (902101, 902101, 901, 'F', 1), (902102, 902102, 901, 'F', 1);"
        "insert into kavro_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, quantidade_peso_bruto, "
        "expedido) "
        "values (902102, 902102, 24000, 1)");
    abrir(2101);
    mt.Edit();
    mt.FieldByName("OBSERVACAO").setAsString("x");
    EXPECT_THROW(gravar(), EAbort);
    EXPECT_TRUE(msgs.texts().isEmpty()) << "a zero tare is refused without a message";
    mt.Cancel();

    // This F picks the list the weighing is looked up in; it is not the order's situation inserted
    // above.
    abrir(2102, "F");
    mt.Edit();
    mt.FieldByName("OBSERVACAO").setAsString("nova observação");
    EXPECT_NO_THROW(gravar());
    // The save ended the edit, so a new one is opened. Its refusal must leave the remark that is
    // already committed, which the last check reads back.
    mt.Edit();
    mt.FieldByName("Tara (Kg)").setAsFloat(15500);
    EXPECT_THROW(gravar(), EAbort);
    EXPECT_EQ(msgs.lastText(), "Atenção! A Pesagem não pode ser alterada, romaneio 2102 já foi faturado.");
    mt.Cancel();
    EXPECT_EQ(scalar("select observacao from kavro_pec.pesagem where id_pesagem = 2102"), "nova observação");
}

// The write to the load list after the post and the apply of the weighing have to stand or fall
// together.
TEST_F(Regras, LoadListResetIsUndoneWithAFailingSave)
{
    pesagem(2201, "RST 0001", 0, 15000);
    sql("insert into kavro_ven.romaneio (sequencial_romaneio, id_pesagem, codigo_empresa, diferenca_peso, "
        "data_liberacao_peso, usuario_liberacao_peso) values (902201, 2201, 901, 10, current_date, 'supervisor');"
        "insert into kavro_ven.pedido (sequencial_pedido, sequencial_romaneio, codigo_empresa, expedido) values "
        "(902201, 902201, 901, 1)");
    // The divergence that the save writes to the load list. The row starts with 10, so the old and
    // the new value can be told apart.
    ctx.nDiferencaPeso = -350;
    abrir(2201);
    mt.Edit();
    mt.FieldByName("Peso Bruto (Kg)").setAsFloat(40000);
    mt.FieldByName("UF Placa").setAsString("XYZ"); // too long for the column: the apply fails
    // The error comes from the apply, when the post and its follow-up writes are done, so undoing
    // the save has to take those writes back too.
    EXPECT_THROW(gravar(), EDatabaseError);
    EXPECT_EQ(mt.State(), dsEdit);
    // the weighing keeps its old weight, and its load lists keep their divergence and the supervisor's release
    EXPECT_EQ(scalar("select diferenca_peso::int || coalesce(usuario_liberacao_peso, '-') from kavro_ven.romaneio "
                     "where sequencial_romaneio = 902201"),
              "10supervisor");
    EXPECT_EQ(scalar("select peso_bruto::int from kavro_pec.pesagem where id_pesagem = 2201"), "0");
    // The record is still in edit with its gross of 40000, so correcting the one column is enough
    // for a second save.
    mt.FieldByName("UF Placa").setAsString("MS");
    EXPECT_NO_THROW(gravar());
    EXPECT_EQ(scalar("select peso_bruto::int from kavro_pec.pesagem where id_pesagem = 2201"), "40000");
    // The number and the user run together: -350 and then the dash for a null user, so the new
    // divergence is stored and the release is gone.
    EXPECT_EQ(scalar("select diferenca_peso::int || coalesce(usuario_liberacao_peso, '-') from kavro_ven.romaneio "
                     "where sequencial_romaneio = 902201"),
              "-350-");
}

TEST_F(Regras, TareNotificationQueuedOrRefusedWithoutSender)
{
    pesagem(2301, "TAR 0001", 0, 14000);
    sql("insert into kavro.auto_texto (id_auto_texto, descricao, assunto, mensagem) values (9901, 'Tara', "
        "'Tara divergente', 'Placa <placa_veiculo>: <TARA_PESAGEM> contra <Tara_Veiculo> (<DIFERENCA_TARA>) - "
        "<MOTIVO_LIBERACAO>')");
    ctx.idAutoTextoTaraLogistica = 9901;
    ctx.assuntoTaraLogistica = "Tara divergente";
    ctx.mensagemTaraLogistica = "Placa <placa_veiculo>: <TARA_PESAGEM> contra <Tara_Veiculo> (<DIFERENCA_TARA>) - "
                                "<MOTIVO_LIBERACAO>";
    ctx.emailDestTaraLogistica = "logistica@planta.example";
    ctx.justificativaEditavel = true;

    // Removes the places a sender could come from: the default of process 5 and the operator's own
    // addresses. The process's notifications go before the process they refer to.
    sql("delete from kavro.notificacao where id_processo_notificacao = 5;"
        "delete from kavro.processo_notificacao where id_processo_notificacao = 5;"
        "delete from kavro_ven.entidade_email where id_entidade in "
        "(select id_entidade from kavro_rh.funcionario where trim(username) = 'operador')");
    abrir(2301);
    mt.Edit();
    // The justification meets the check that justificativaEditavel turns on and also fills
    // <MOTIVO_LIBERACAO>. The weights agree: 15000.5 - 14000 = 1000.5.
    mt.FieldByName("JUSTIFICATIVA_TARA").setAsString("pneu trocado");
    mt.FieldByName("DIFERENCA_TARA").setAsFloat(1000.5);
    mt.FieldByName("TARA_VEICULO").setAsFloat(15000.5);
    EXPECT_THROW(gravar(), EAbort);
    EXPECT_EQ(msgs.lastText(),
              "Email do Remetente não configurado para envio das Divergências de Taras, verifique as "
              "configurações no \"Notify\"!");
    EXPECT_EQ(mt.State(), dsEdit);

    sql("insert into kavro.processo_notificacao (id_processo_notificacao, descricao, remetente_default) values "
        "(5, 'Tara', 'balanca@planta.example')");
    // Nothing is typed again: the refused save kept the edits, and this one finds the new default
    // sender.
    EXPECT_NO_THROW(gravar());
    // The key is the weighing's number, and enviado is 0 because the message is queued and not yet
    // sent. Weights enter the text with a decimal point and no grouping.
    EXPECT_EQ(scalar("select remetente || '|' || destinatario || '|' || assunto || '|' || mensagem || '|' || enviado "
                     "|| '|' || chave from kavro.notificacao where chave = 2301"),
              "balanca@planta.example|logistica@planta.example|Tara divergente|Placa TAR 0001: 14000 contra 15000.5 "
              "(1000.5) - pneu trocado|0|2301");
}

// A delete takes the rows away, items included. A cancel keeps the row and marks it, and is
// refused while a document points to the weighing.
TEST_F(Regras, DeleteRemovesItemsAndCancelRefusesLinkedWeighings)
{
    pesagem(2401, "DEL 0001", 0, 15000);
    sql("insert into kavro_pec.pesagem_item (id_pesagem_item, id_pesagem, data_saida, peso_saida) values "
        "(92401, 2401, now(), 100)");
    abrir(2401);
    EXPECT_NO_THROW(excluir());
    EXPECT_EQ(scalar("select count(*) from kavro_pec.pesagem_item where id_pesagem = 2401"), "0");
    EXPECT_EQ(scalar("select count(*) from kavro_pec.pesagem where id_pesagem = 2401"), "0");

    // The first three get one kind of linked document each, and 2405 gets none.
    pesagem(2402, "CAN 0001", 40000, 15000);
    pesagem(2403, "CAN 0002", 40000, 15000);
    pesagem(2404, "CAN 0003", 40000, 15000);
    pesagem(2405, "CAN 0004", 40000, 15000);
    sql("insert into kavro_ven.romaneio (sequencial_romaneio, id_pesagem, codigo_empresa) values (902402, 2402, 901);"
        "insert into kavro_ven.recepcao_produto (id_recepcao_produto, codigo_empresa, id_pesagem) values "
        "(92403, 901, 2403);"
        "insert into kavro_mat.nota_saida (sequencial_nota_saida, codigo_empresa, nota_saida, data_emissao, "
        "id_pesagem) "
        "values (92404, 901, 123, '2026-12-01', 2404)");
    const struct
    {
        int id;
        const char *message;
    } cases[] = {
        {2402, "Não foi possível cancelar a Pesagem porque ela já está vinculada ao Romaneio 902402!"},
        {2403, "Não foi possível cancelar a Pesagem porque ela já está vinculada a Recepção de Produtos 92403!"},
        {2404, "Não foi possível cancelar a Pesagem porque ela já está vinculada a Nota de Saída 123, de 01/12/2026!"},
    };
    for (const auto &c : cases) {
        abrir(c.id, "F");
        // Yes is scripted beforehand, so the EAbort has to come from the link and not from an
        // unanswered question.
        msgs.answer(mrYes);
        EXPECT_THROW(RegrasPesagem::Cancelar(mt), EAbort);
        EXPECT_EQ(msgs.lastText().toStdString(), c.message);
    }
    abrir(2405, "F");
    // Drops the refusals collected so far, so that the first text below is the question about
    // 2405.
    msgs.clear();
    msgs.answer(mrNo);
    // A No gives a plain false without an exception and leaves the weighing open to the second
    // try.
    EXPECT_FALSE(RegrasPesagem::Cancelar(mt));
    msgs.answer(mrYes);
    db->StartTransaction(); // the cancel commits on its own even when the caller rolls back
    EXPECT_TRUE(RegrasPesagem::Cancelar(mt));
    db->Rollback();
    EXPECT_EQ(msgs.texts().first(), "Confirma o cancelamento da Pesagem 2405?");
    // Flag, user and weight run together: cancelled, by operador, with the gross of 40000 left as
    // it was.
    EXPECT_EQ(scalar("select cancelado || usuario_cancelamento || peso_bruto::int from kavro_pec.pesagem "
                     "where id_pesagem = 2405"),
              "1operador40000");
    EXPECT_EQ(scalar("select cancelado from kavro_pec.pesagem where id_pesagem in (2402, 2403, 2404) "
                     "and cancelado = 1"),
              QString());
}

// A plain TEST, as the text is built from the arguments alone. The weights 1, 2 and 3 do not show
// because neither text has a placeholder for them.
TEST(CorpoNotificacao, PlaceholdersIgnoreCase)
{
    EXPECT_EQ(RegrasPesagem::corpoNotificacao("sem marcadores", 1, 2, 3, "P", "M"), "sem marcadores");
    EXPECT_EQ(RegrasPesagem::corpoNotificacao("<placa_VEICULO> <Placa_Veiculo>", 1, 2, 3, "ABC 1234", ""),
              "ABC 1234 ABC 1234");
}
