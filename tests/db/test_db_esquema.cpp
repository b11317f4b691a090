// Sequences, defaults, change stamps and privileges of the host database, seen from the module's logins.

#include "DbSession.h"

#include <gtest/gtest.h>

namespace {

using Value = DbSession::Value;

// Throws if the value is SQL null or does not start with a number, so max() over an empty table
// ends the test with an exception instead of being compared as zero.
long long toLong(const Value &v) { return std::stoll(v.value()); }

// Checks that sequences were set past the keys already loaded. If the highest id_pesagem were 22,
// the first number drawn would have to be 23 or more, or the next insert would hit an existing
// key.
TEST(Sequences, NextValuesFollowTheExistingKeys)
{
    REQUIRE_TEST_DATABASE();
    struct Case {
        std::string sequence, table, key;
    };
    const std::vector<Case> cases = {
        {"kavro_pec.sq_pesagem", "kavro_pec.pesagem", "id_pesagem"},
        {"kavro_pec.sq_pesagem_item", "kavro_pec.pesagem_item", "id_pesagem_item"},
        {"kavro.sq_notificacao", "kavro.notificacao", "id_notificacao"},
    };
    DbSession s;
    for (const Case &c : cases) {
        const long long highest = toLong(s.value("select max(" + c.key + ") from " + c.table));
        // nextval is not undone by a rollback, so each run uses up two numbers per sequence. The
        // step of exactly one between the draws also needs no other session to draw from the same
        // sequence in between.
        const long long first = toLong(s.value("select nextval('" + c.sequence + "')"));
        const long long second = toLong(s.value("select nextval('" + c.sequence + "')"));
        EXPECT_GT(first, highest) << c.sequence;
        EXPECT_EQ(second, first + 1) << c.sequence;
    }
}

// Every column the module inserts, in the order of its insert statement.
const std::vector<std::string> kInsertedColumns = {
    "id_pesagem", "placa", "uf_placa", "peso_bruto", "data_peso_bruto", "tara", "data_tara", "peso_liquido",
    "id_categoria_pesagem", "data_criacao", "observacao", "codigo_empresa", "usuario", "transportadora",
    "marca_caminhao", "motorista", "identidade", "diferenca_peso_tara", "usuario_divergencia_tara",
    "justificativa_divergencia_tara", "numero_container", "placa_container", "uf_placa_container", "umidade",
    "ard_avar", "impureza", "esverdeado", "documento_controle", "justificativa_tara", "peso_bruto_conferencia",
    "peso_tara_conferencia", "data_conferencia_bruto", "data_conferencia_tara", "usuario_conferencia_bruto",
    "usuario_conferencia_tara", "observacao_conferencia", "sequencial_controle_veiculo", "peso_bruto_parcial",
    "data_peso_bruto_parcial", "local_pesagem_parcial", "local_pesagem_final", "data_encerramento_manual",
    "usuario_encerramento_manual"};

// Inserts one weighing with every listed column bound, then reads mainly columns the insert leaves
// out, to see what the server fills in by itself. An update in the same transaction then shows the
// change stamps, and the rollback removes the row.
TEST(NewWeighing, DefaultsAndChangeStamps)
{
    REQUIRE_TEST_DATABASE();
    // The numeric indexes below are positions in kInsertedColumns, so adding or moving a name
    // shifts their meaning. The count of 43 stops the test when a column is added or dropped, but
    // a reordering keeps the count and needs the indexes checked by hand.
    ASSERT_EQ(kInsertedColumns.size(), 43u);
    std::string columns, marks;
    // Entries start as nullopt and are bound as explicit nulls, for which PostgreSQL does not
    // apply a column default. A default can therefore show only in columns absent from the list,
    // such as cancelado.
    std::vector<Value> values(kInsertedColumns.size());
    // Builds both lists in step: the first pass gives "id_pesagem" and "$1", the second appends ",
    // placa" and ", $2", and the last one ends with $43.
    for (size_t i = 0; i < kInsertedColumns.size(); ++i) {
        columns += (i ? ", " : "") + kInsertedColumns[i];
        marks += (i ? ", $" : "$") + std::to_string(i + 1);
    }
    DbSession s;
    const std::string id = s.value("select nextval('kavro_pec.sq_pesagem')").value();
    values[0] = id;
    values[3] = values[5] = values[7] = values[37] = "0";   // weights
    values[8] = "1";                                        // category
    values[9] = s.value("select current_date::text");
    values[11] = "1";                                       // company
    values[12] = s.value("select current_user::text");
    values[36] = "0";                                       // no gate entry typed as 0

    s.provaPapel();
    s.exec("begin");
    s.exec("insert into kavro_pec.pesagem (" + columns + ") values (" + marks + ")", values);
    auto row = s.rows("select cancelado, usuario_cancelamento, data_cancelamento, usuario_alteracao, "
                      "data_alteracao, sequencial_controle_veiculo from kavro_pec.pesagem where id_pesagem = $1",
                      {id})
                   .at(0);
    // The row was inserted with sequencial_controle_veiculo = 0, yet null is expected back: the
    // server turns the typed zero into "no gate entry". Cancelado comes back as 0, and the change
    // stamps stay null because an insert is not a change.
    EXPECT_EQ(row, (DbSession::Row{"0", std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt}));

    s.exec("update kavro_pec.pesagem set observacao = 'alterada' where id_pesagem = $1", {id});
    // In PostgreSQL localtimestamp is the start time of the transaction, so the stamp and this
    // query agree exactly however long the test takes. The precision of 0 matches a stamp kept in
    // whole seconds. Reading it after a commit would break the equality.
    row = s.rows("select usuario_alteracao, data_alteracao = localtimestamp(0) from kavro_pec.pesagem "
                 "where id_pesagem = $1",
                 {id})
              .at(0);
    // The stamp must name the login, so it is compared with session_user, which SET ROLE leaves
    // alone, and not with current_user.
    EXPECT_EQ(row.at(0), s.value("select session_user::text"));
    EXPECT_EQ(row.at(1), "t");
    s.exec("rollback");
}

// What the weighing screens write, as the operator; each group runs and is rolled back.
TEST(Privileges, TheModulesWritesAreAllowed)
{
    REQUIRE_TEST_DATABASE();
    // Statements in one group depend on their order: the items of weighing 14 must go before the
    // weighing itself, since a weighing with items cannot be deleted.
    const std::vector<std::vector<std::string>> writes = {
        {"update kavro_pec.pesagem set cancelado = 1, usuario_cancelamento = current_user, "
         "data_cancelamento = localtimestamp where id_pesagem = 22"},
        {"delete from kavro_pec.pesagem_item where id_pesagem = 14",
         "delete from kavro_pec.pesagem where id_pesagem = 14"},
        {"insert into kavro_pec.pesagem_item (id_pesagem_item, id_pesagem, data_saida, usuario_saida) "
         "values (nextval('kavro_pec.sq_pesagem_item'), 13, localtimestamp, current_user)"},
        {"update kavro_ven.romaneio set diferenca_peso = 10, usuario_liberacao_peso = null, "
         "data_liberacao_peso = null, justificativa_liberacao_peso = null where sequencial_romaneio in "
         "(select sequencial_romaneio from kavro_ven.romaneio where id_pesagem = 5)"},
        {"update kavro_ven.romaneio set data_liberacao_peso = localtimestamp, usuario_liberacao_peso = current_user, "
         "justificativa_liberacao_peso = 'conferido' where id_pesagem = 5"},
        {"insert into kavro.notificacao (id_notificacao, id_processo_notificacao, data_criacao, usuario_criacao, tipo, "
         "remetente, destinatario, assunto, mensagem, enviado, tabela, chave, codigo_empresa) values "
         "(nextval('kavro.sq_notificacao'), 5, current_date, trim(current_user), 'E', 'a@b', 'c@d', 's', 'm', 0, "
         "null, 4, 1)"},
        {"insert into kavro.kavro_session (name, c_value, n_value) values ('*BDE*LANGUAGE', '3', 1)"},
        {"delete from kavro.kavro_session where name like '*BDE*%'"},
    };
    DbSession s;
    s.provaPapel();
    // a release is allowed by the supervisor's own login
    DbSession(QStringLiteral("supervisor"))
        .exec("select kavro.autorizar_liberacao($1, 5)", {s.value("select kavro.conexao_servidor()")});
    s.exec("begin");
    for (const auto &statements : writes) {
        // A failed statement aborts a PostgreSQL transaction until it is rolled back. The
        // savepoint lets the next group run after a failure, and it also hides one group's changes
        // from the following ones. Reusing the name is fine, because the newest savepoint of that
        // name is the one used.
        s.exec("savepoint w");
        for (const std::string &w : statements)
            EXPECT_EQ(s.error(w), "") << w;
        s.exec("rollback to savepoint w");
    }
    s.exec("rollback");
}

TEST(Privileges, WritesOutsideTheModuleAreRefused)
{
    REQUIRE_TEST_DATABASE();
    // Several entries sit right beside a write that is allowed. The operator may set
    // diferenca_peso on the load lists of weighing 5 but not quantidade_gancho, and may insert a
    // notification but not delete one, so the rights are per column and per action.
    const std::vector<std::pair<QString, std::string>> refused = {
        {QStringLiteral("operator"), "update kavro_ven.romaneio set quantidade_gancho = 1 where id_pesagem = 5"},
        {QStringLiteral("operator"), "update kavro_pcp.parametro_balanca_item set porta = 'COM9'"},
        {QStringLiteral("operator"), "delete from kavro.notificacao"},
        {QStringLiteral("operator"), "update kavro.usuario set no_insert = 0"},
        {QStringLiteral("operator"), "update kavro_pec.categoria_pesagem_usuario set permite_alterar_peso_balancao = 1"},
        {QStringLiteral("operator"), "insert into kavro_fis.empresa (codigo_empresa, razao_social) values (9, 'x')"},
        {QStringLiteral("operator"), "select kavro_pec.gerar_pesagens(1, 1)"},
        {QStringLiteral("supervisor"), "delete from kavro_pec.controle_veiculo"},
    };
    for (const auto &[role, sql] : refused) {
        DbSession s(role);
        // The reason matters, not just the failure: a constraint or syntax error would fail the
        // test too. So would a statement that succeeds, because its error text is empty. The
        // search relies on the server reporting in English.
        EXPECT_NE(s.error(sql).find("permission denied"), std::string::npos) << sql;
    }
}

// Counterpart of the refusal above: the operator is denied an update of this same column, while
// the supervisor's login may make it.
TEST(Privileges, AdministratorsMaintainCategoryRights)
{
    REQUIRE_TEST_DATABASE();
    DbSession s(QStringLiteral("supervisor"));
    s.exec("begin");
    EXPECT_EQ(s.error("update kavro_pec.categoria_pesagem_usuario set permite_alterar_peso_balancao = 1 "
                      "where id_categoria_pesagem = 1"),
              "");
    s.exec("rollback");
}

} // namespace
