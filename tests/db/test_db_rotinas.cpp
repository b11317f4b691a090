// Contracts of the server routines the weighing module calls, against the demo data.

#include "DbSession.h"

#include <QCryptographicHash>
#include <cctype>
#include <gtest/gtest.h>
#include <tuple>

namespace {

using Value = DbSession::Value;

std::string operatorUser()
{
    return demoSetting("DEMO_OPERATOR_USER");
}
std::string supervisorUser()
{
    return demoSetting("DEMO_SUPERVISOR_USER");
}
std::string restrictedUser()
{
    return demoSetting("DEMO_RESTRICTED_USER");
}
std::string ownerUser()
{
    return demoSetting("KAVRO_OWNER_USER");
}

// Any name other than the first three gives the owner, so a misspelt name in a case table would
// silently run as the owner.
std::string userOf(const std::string &who)
{
    if (who == "operator")
        return operatorUser();
    if (who == "supervisor")
        return supervisorUser();
    if (who == "restricted")
        return restrictedUser();
    return ownerUser();
}

// A null result becomes "<null>", so a translation that is missing shows up as a readable mismatch
// instead of an exception. The session passed in does the translating and need not be the one
// where the error arose.
std::string errorText(DbSession &s, const std::string &message)
{
    return s.value("select pkg_erro.mensagem_erro($1)", {message}).value_or("<null>");
}

// ------------------------------------------------------------------------------------------------------------
// Session state

TEST(CurrentCompany, IsTheUsersDefaultUntilTheSessionSetsOne)
{
    REQUIRE_TEST_DATABASE();
    DbSession s;
    EXPECT_EQ(s.value("select pkg_kavro.get_empresa()"), "1");

    // The session's choice overrides the user's default of 1. A second session opened afterwards
    // still reads 1, and setting null drops the choice, so the default is visible again.
    s.exec("call pkg_kavro.set_empresa($1)", {"2"});
    EXPECT_EQ(s.value("select pkg_kavro.get_empresa()"), "2");
    DbSession other;
    EXPECT_EQ(other.value("select pkg_kavro.get_empresa()"), "1") << "the company belongs to one session";

    s.exec("call pkg_kavro.set_empresa(null)");
    EXPECT_EQ(s.value("select pkg_kavro.get_empresa()"), "1");
}

// The owner login has no user row to supply a default, so the result is null rather than company 0
// or 1.
TEST(CurrentCompany, IsNullWithoutSessionCompanyAndDefault)
{
    REQUIRE_TEST_DATABASE();
    DbSession owner(QStringLiteral("owner"));
    EXPECT_EQ(owner.value("select pkg_kavro.get_empresa()"), std::nullopt);
}

TEST(CurrentCompany, UnknownCompanyIsRefusedAndTheCurrentOneStays)
{
    REQUIRE_TEST_DATABASE();
    DbSession s;
    // Company 2 is chosen first because it differs from the default. If the refused call had
    // cleared the choice, the last check would read 1 instead of 2.
    s.exec("call pkg_kavro.set_empresa($1)", {"2"});
    const std::string err = s.error("call pkg_kavro.set_empresa($1)", {"99"});
    EXPECT_EQ(errorText(s, err), "Empresa 99 não cadastrada.");
    EXPECT_EQ(s.value("select pkg_kavro.get_empresa()"), "2");
}

TEST(UserRestrictions, ComeFromTheUsersRow)
{
    REQUIRE_TEST_DATABASE();
    struct Case
    {
        std::string who;
        // These are nullable, as a missing user row gives null for all three flags, which differs
        // from a stored "0".
        Value insert, update, remove;
    };
    const std::vector<Case> cases = {
        {"operator", "0", "0", "0"},
        {"supervisor", "0", "0", "0"},
        {"restricted", "1", "1", "1"},
        {"owner", std::nullopt, std::nullopt, std::nullopt}, // no user row: null, read as 0
    };
    for (const Case &c : cases) {
        DbSession s = DbSession::as(userOf(c.who));
        const auto row = s.rows("select pkg_kavro.get_no_insert(), pkg_kavro.get_no_update(), "
                                "pkg_kavro.get_no_delete()")
                             .at(0);
        EXPECT_EQ(row.at(0), c.insert) << c.who;
        EXPECT_EQ(row.at(1), c.update) << c.who;
        EXPECT_EQ(row.at(2), c.remove) << c.who;
    }
}

TEST(CompanyPermission, ListedCompaniesForUsersEveryCompanyForAdministrators)
{
    REQUIRE_TEST_DATABASE();
    struct Case
    {
        std::string who;
        std::string company;
        std::string expected;
    };
    // The supervisor gets company 3, which the operator is refused, but company 99 is refused to
    // both, so administrators are still limited to companies that exist. The owner gets "0" and
    // not null, despite having no user row.
    const std::vector<Case> cases = {
        {"operator", "1", "1"},
        {"operator", "2", "1"},
        {"operator", "3", "0"},
        {"operator", "99", "0"},
        {"restricted", "1", "1"},
        {"restricted", "2", "0"},
        {"supervisor", "3", "1"},
        {"supervisor", "99", "0"},
        {"owner", "1", "0"},
    };
    for (const Case &c : cases) {
        DbSession s = DbSession::as(userOf(c.who));
        EXPECT_EQ(s.value("select kavro.permissao_empresa($1)", {c.company}), c.expected)
            << c.who << " in company " << c.company;
    }
}

TEST(RolePassword, TrueOnlyForTheRightPasswordOfAGrantedRole)
{
    REQUIRE_TEST_DATABASE();
    const std::string right = demoSetting("KAVRO_USER_ROLE_PASSWORD");
    // A lower-case copy shows that the password is compared with its case, while the role name is
    // accepted in either case. The demo password must contain a capital letter, or this copy would
    // equal the right one and the "f" case would fail.
    std::string lower = right;
    for (char &ch : lower)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    struct Case
    {
        std::string who;
        Value role, password;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"operator", "kavro_user", right, "t"},
        {"operator", "KAVRO_USER", right, "t"}, // role names as the module spells them
        {"restricted", "kavro_user", right, "t"},
        {"operator", "kavro_user", lower, "f"},
        {"operator", "kavro_user", "", "f"},
        {"operator", "kavro_user", std::nullopt, "f"},
        {"operator", std::nullopt, right, "f"},
        {"supervisor", "kavro_admin", right, "f"}, // a role without a password cannot be enabled this way
        {"owner", "kavro_user", right, "f"}, // not a member of the role
    };
    // the password never travels: the session answers the server's challenge with a proof of it
    auto prova = [](DbSession &s, const Value &role, const Value &password) -> Value {
        // Without a password there is nothing to prove, so the null itself is passed on and the
        // server must answer "f" to it, not null.
        if (!password)
            return std::nullopt;
        // The proof is built in two steps from the role's salt and the session's challenge:
        // hex(SHA-256(challenge + SHA-256(salt + password))). The query must return a row even for
        // a null role, or at(0) would throw before the check is made.
        const auto r = s.rows("select salt, desafio from kavro.desafio_papel($1)", {role});
        // The inner digest stays as 32 raw bytes. Only the outer one is written as hex, giving 64
        // characters. Hex-encoding the inner digest too, or swapping the order of the parts, would
        // yield a proof the server does not accept.
        const QByteArray hash = QCryptographicHash::hash(
            QByteArray::fromStdString(r.at(0).at(0).value_or("") + *password), QCryptographicHash::Sha256);
        return QCryptographicHash::hash(QByteArray::fromStdString(r.at(0).at(1).value_or("")) + hash,
                                        QCryptographicHash::Sha256)
            .toHex()
            .toStdString();
    };
    for (const Case &c : cases) {
        // The challenge and the check must share one connection. The arguments are evaluated
        // before the outer query is sent, so prova has finished fetching its challenge by the time
        // verificar_senha_papel runs.
        DbSession s = DbSession::as(userOf(c.who));
        EXPECT_EQ(s.value("select kavro.verificar_senha_papel($1, $2)", {c.role, prova(s, c.role, c.password)}),
                  c.expected)
            << c.who << " " << c.role.value_or("<null>") << " " << c.password.value_or("<null>");
    }
    // a proof is good on its own connection only, and the password itself is no proof
    DbSession primeira, segunda;
    // The proof is made from the first connection's challenge. Checking it there first shows that
    // it is valid, so the "f" on the second connection comes from the change of connection and not
    // from a badly built proof.
    const Value p = prova(primeira, "kavro_user", right);
    EXPECT_EQ(primeira.value("select kavro.verificar_senha_papel('kavro_user', $1)", {p}), "t");
    EXPECT_EQ(segunda.value("select kavro.verificar_senha_papel('kavro_user', $1)", {p}), "f");
    EXPECT_EQ(segunda.value("select kavro.verificar_senha_papel('kavro_user', $1)", {right}), "f");
}

TEST(RolePassword, TheConnectionIsTheSameWhateverRoleIsCurrent)
{
    REQUIRE_TEST_DATABASE();
    DbSession s;
    // Both identifiers are read before the role changes, to serve as the baseline. They must
    // follow the connection and not the current user, or work done after SET ROLE would appear to
    // come from another connection.
    const auto chave = s.value("select kavro.sessao_conexao()");
    const auto conexao = s.value("select kavro.conexao_servidor()");
    s.exec("set role kavro_user");
    EXPECT_EQ(s.value("select kavro.sessao_conexao()"), chave) << "after SET ROLE";
    EXPECT_EQ(s.value("select kavro.conexao_servidor()"), conexao) << "after SET ROLE";
    s.exec("reset role");
    // Opened while the first session is still connected, so the two identifiers are compared
    // between live connections.
    DbSession outra;
    EXPECT_NE(outra.value("select kavro.sessao_conexao()"), chave) << "another connection";
    EXPECT_NE(outra.value("select kavro.conexao_servidor()"), conexao) << "another connection";
    // the challenge is not the connection's key, and each one is new
    const auto desafio = s.value("select desafio from kavro.desafio_papel('kavro_user')");
    // Two requests on the same connection must give different challenges, so a proof computed for
    // an earlier one does not fit the next.
    EXPECT_NE(desafio, chave);
    EXPECT_NE(s.value("select desafio from kavro.desafio_papel('kavro_user')"), desafio);
}

TEST(RolePassword, HashesAreNotReadableByUsers)
{
    REQUIRE_TEST_DATABASE();
    DbSession s;
    EXPECT_NE(s.error("select * from kavro.papel_senha").find("permission denied"), std::string::npos);
}

TEST(NationalLanguageSettings, DatesReadDayFirstAndWrittenInIsoForm)
{
    REQUIRE_TEST_DATABASE();
    DbSession s;
    // Opened before the call, so it shows that a session already connected keeps its own date
    // style. The same text reads as 1 February in the first session and as 2 January in this one.
    DbSession other;
    s.exec("call kavro.set_nls_parameters()");
    EXPECT_EQ(s.value("select '01/02/2026 10:15'::timestamp::text"), "2026-02-01 10:15:00");
    EXPECT_EQ(other.value("select '01/02/2026 10:15'::timestamp::text"), "2026-01-02 10:15:00")
        << "other sessions keep their styles";
}

// ------------------------------------------------------------------------------------------------------------
// Error texts

TEST(ErrorText, ServerErrorsBecomeShortPortugueseTexts)
{
    REQUIRE_TEST_DATABASE();
    struct Case
    {
        const char *what;
        QString role;
        std::string failing;
        std::string expected; // for the whole message (severity, primary text, DETAIL)
        std::string expectedFromPrimary; // for the primary text alone; empty: the same
    };
    const QString op = QStringLiteral("operator"), owner = QStringLiteral("owner");
    // A few cases need two expected texts because the key values stand in the DETAIL part. With
    // it, the duplicate state reads "UF = SP"; from the primary text alone just the constraint
    // name ESTADO_PK can be given.
    const std::vector<Case> cases = {
        {"registered unique",
         op,
         "insert into kavro_pec.pesagem (id_pesagem, id_categoria_pesagem, codigo_empresa, data_criacao) "
         "values (1, 1, 1, current_date)",
         "Número de pesagem já utilizado! Grave novamente.",
         ""},
        {"unique",
         owner,
         "insert into kavro_mat.estado (uf, nome) values ('SP', 'x')",
         "Registro duplicado! Já existe um registro com UF = SP.",
         "Registro duplicado! (ESTADO_PK)"},
        {"gate entry of another weighing",
         op,
         "update kavro_pec.pesagem set sequencial_controle_veiculo = 503 where id_pesagem = 1",
         "Controle de Veículo já vinculado a outra pesagem!",
         ""},
        {"registered foreign key",
         op,
         "insert into kavro_pec.pesagem (id_pesagem, id_categoria_pesagem, codigo_empresa, data_criacao) "
         "values (900, 99, 1, current_date)",
         "Categoria de pesagem não cadastrada!",
         ""},
        {"foreign key, text registered only for dependents",
         op,
         "insert into kavro_pec.pesagem_item (id_pesagem_item, id_pesagem) values (900, 999999)",
         "Registro relacionado não encontrado! ID_PESAGEM 999999 não está cadastrado em PESAGEM.",
         "Registro relacionado não encontrado! (PESAGEM_ITEM_PESAGEM_FK)"},
        {"weighing with items",
         op,
         "delete from kavro_pec.pesagem where id_pesagem = 13",
         "A pesagem possui pesagens de saída/entrada e não pode ser excluída.",
         ""},
        {"weighing with a load list",
         op,
         "delete from kavro_pec.pesagem where id_pesagem = 5",
         "A pesagem está vinculada a um romaneio e não pode ser excluída.",
         ""},
        {"dependents",
         owner,
         "delete from kavro_fro.tipo_frota where codigo_tipo = 1",
         "Registro de TIPO_FROTA não pode ser excluído ou alterado: existem registros dependentes em EQUIPAMENTO.",
         ""},
        {"not null",
         op,
         "insert into kavro_pec.pesagem (id_pesagem, id_categoria_pesagem, codigo_empresa) values (901, 1, 1)",
         "O campo DATA_CRIACAO é de preenchimento obrigatório.",
         ""},
        {"check",
         op,
         "update kavro_pec.pesagem set cancelado = 2 where id_pesagem = 1",
         "Valor inválido! O registro de PESAGEM não atende à regra PESAGEM_CANCELADO_CK.",
         ""},
        {"too long",
         op,
         "update kavro_pec.pesagem set uf_placa = 'GOX' where id_pesagem = 1",
         "Texto maior que o permitido (2 caracteres).",
         ""},
        {"raised by a routine",
         op,
         "call pkg_parametro_balanca_item.setar_porta_serial_balanca(999, 'COM1')",
         "Item de balança 999 não cadastrado.",
         ""},
    };
    // Translating in a separate session shows that the result depends on the message text alone,
    // not on anything left behind in the session that failed.
    DbSession translator;
    for (const Case &c : cases) {
        // A fresh session per case gives each statement the login it needs and keeps one failure
        // from affecting the next case.
        DbSession s(c.role);
        if (c.role == op)
            s.provaPapel(); // the module's writes, refused for what they are
        // The statement is run twice, once for the whole message and once for the primary text.
        // That works because each case is meant to fail and so changes nothing, leaving the second
        // run to meet the same error.
        const std::string whole = s.error(c.failing);
        const std::string primary = s.error(c.failing, {}, true);
        // An empty text means the statement succeeded. The test stops here, since translating
        // nothing would only add misleading failures.
        ASSERT_FALSE(whole.empty()) << c.what << ": the statement did not fail";
        EXPECT_EQ(errorText(translator, whole), c.expected) << c.what << "\n" << whole;
        EXPECT_EQ(errorText(translator, primary), c.expectedFromPrimary.empty() ? c.expected : c.expectedFromPrimary)
            << c.what << "\n"
            << primary;
    }
}

TEST(ErrorText, OtherMessagesComeBackUnchanged)
{
    REQUIRE_TEST_DATABASE();
    DbSession s;
    // Errors outside the translated kinds must pass through word for word: a division by zero, a
    // refused permission and a missing table. The checks after the loop add a text that did not
    // come from a failed statement, and null, which stays null.
    for (const std::string failing : {"select 1 / 0", "select * from kavro.papel_senha", "select * from nada"}) {
        const std::string message = s.error(failing);
        ASSERT_FALSE(message.empty()) << failing;
        EXPECT_EQ(errorText(s, message), message);
    }
    EXPECT_EQ(errorText(s, "CTB_ONLINE: lançamento sem conta"), "CTB_ONLINE: lançamento sem conta");
    EXPECT_EQ(s.value("select pkg_erro.mensagem_erro(null)"), std::nullopt);
}

// ------------------------------------------------------------------------------------------------------------
// Accounting inconsistencies

std::vector<std::string> inconsistencies(DbSession &s)
{
    // The query names no company: it lists what the session itself can see. The order by clause is
    // needed because callers compare whole lists. A null in either joined column makes the joined
    // text null, which is listed as an empty string.
    std::vector<std::string> out;
    for (const auto &row : s.rows("select documento || ': ' || descricao_erro from "
                                  "kavro_fis.inconsistencia_contabilizacao order by data, documento, descricao_erro"))
        out.push_back(row.at(0).value_or(""));
    return out;
}

TEST(AccountingInconsistencies, RecordedForTheSessionsCompany)
{
    REQUIRE_TEST_DATABASE();
    DbSession s; // company 1 by default
    // The routine takes no argument and works for the session's current company, here 1 by
    // default, giving four rows.
    s.exec("call pkg_inconsistencia_contabil.grava_inconsistencia()");
    EXPECT_EQ(inconsistencies(s),
              (std::vector<std::string> {
                  "55002: Conta débito 1.1.99 não cadastrada no plano de contas.",
                  "7001: Conta crédito 4.1.09 está inativa.",
                  "7001: Conta débito 1.1 é sintética e não aceita lançamentos.",
                  "7001: Valor do lançamento deve ser maior que zero.",
              }));

    // After the switch to company 2 just its two rows may remain. If recording added to the
    // earlier rows, the list would hold six.
    s.exec("call pkg_kavro.set_empresa(2)");
    s.exec("call pkg_inconsistencia_contabil.grava_inconsistencia()");
    EXPECT_EQ(inconsistencies(s),
              (std::vector<std::string> {
                  "880: Conta crédito 9.9.99 não cadastrada no plano de contas.",
                  "880: Conta débito 1.1.01 não cadastrada no plano de contas.",
              }))
        << "recording again replaces the session's earlier rows";

    DbSession owner(QStringLiteral("owner")); // no company: every company
    owner.exec("call pkg_inconsistencia_contabil.grava_inconsistencia()");
    // With no company the routine covers all of them: four rows of company 1 plus two of company
    // 2.
    EXPECT_EQ(inconsistencies(owner).size(), 6u);
}

TEST(AccountingInconsistencies, PrivateToTheSessionAndClearedByEitherWay)
{
    REQUIRE_TEST_DATABASE();
    // Both sessions use the same login, so any separation between their rows comes from the
    // session and not from the user.
    DbSession a, b;
    a.exec("call pkg_inconsistencia_contabil.grava_inconsistencia()");
    EXPECT_TRUE(inconsistencies(b).empty());
    b.exec("call pkg_inconsistencia_contabil.grava_inconsistencia()");

    a.exec("call pkg_inconsistencia_contabil.zera_inconsistencia()");
    EXPECT_TRUE(inconsistencies(a).empty());
    // Session b recorded its own four rows before a was cleared, so finding them here shows that
    // clearing reaches no further than the calling session. The plain delete below must empty b in
    // the same way.
    EXPECT_EQ(inconsistencies(b).size(), 4u);

    b.exec("delete from kavro_fis.inconsistencia_contabilizacao");
    EXPECT_TRUE(inconsistencies(b).empty());
}

// ------------------------------------------------------------------------------------------------------------
// Load lists

std::optional<double> number(const Value &v)
{
    // Null is kept apart from zero, since "nothing shipped" and "weighs 0" are different answers.
    // Comparing as numbers also makes "30" and "30.000" equal.
    if (!v)
        return std::nullopt;
    return std::stod(*v);
}

TEST(LoadingStatus, FollowsTheTareAndTheShippedOrders)
{
    REQUIRE_TEST_DATABASE();
    struct Case
    {
        std::string weighing;
        Value tare;
        std::string expected;
    };
    // The tare is an argument and is not read from the weighing's row, which is why weighing 2 can
    // be tried with 0, null and 5000. Without a tare the answer is "A" whatever else holds in
    // these cases; with one, the shipped orders decide. An unknown weighing with a tare counts as
    // having no load list and gives "L".
    const std::vector<Case> cases = {
        {"2", "0", "A"},
        {"2", std::nullopt, "A"}, // no tare yet
        {"2", "5000", "L"}, // tare, no load list
        {"1", "14900", "L"}, // load list, nothing shipped
        {"3", "15500", "E"}, // one order shipped, one not (a cancelled one ignored)
        {"4", "7600", "C"}, // every order shipped
        {"5", "16500", "E"}, // master shipped, one order of it not
        {"999999", "100", "L"},
    };
    DbSession s;
    for (const Case &c : cases)
        EXPECT_EQ(s.value("select pkg_pesagem.status_veiculo($1, $2)", {c.weighing, c.tare}), c.expected)
            << "weighing " << c.weighing;
}

TEST(LoadedWeight, TotalOfTheShippedLoadOfAWeighing)
{
    REQUIRE_TEST_DATABASE();
    const std::vector<std::pair<std::string, std::optional<double>>> cases = {
        {"5", 25360}, // masters, children, hooks, pallets and pallet tares
        {"6", 20500},
        {"7", 24700},
        {"18", 25900},
        {"3", 9000},
        {"1", std::nullopt}, // nothing shipped
        {"2", std::nullopt}, // no load list
    };
    DbSession s;
    for (const auto &[weighing, expected] : cases) {
        const auto got = number(s.value("select pkg_pesagem.peso_romaneio($1)", {weighing}));
        // This must be an ASSERT: it leaves the test when one side is null and the other is not,
        // so *got below is not read from an empty optional.
        ASSERT_EQ(got.has_value(), expected.has_value()) << "weighing " << weighing;
        if (expected) {
            EXPECT_NEAR(*got, *expected, 1e-9) << "weighing " << weighing;
        }
    }
}

TEST(PalletTare, SumOfThePalletsOfAnOrderItem)
{
    REQUIRE_TEST_DATABASE();
    // Item 3006 mixes both sources: 30 from the pallet's type plus 20 actually weighed gives 50.
    // An item without pallets gives null, not 0, and so does an unknown item.
    const std::vector<std::pair<std::string, Value>> cases = {
        {"3001", "30"}, // the type's tare
        {"3006", "50"}, // 30 from the type, 20 weighed
        {"3002", std::nullopt},
        {"999999", std::nullopt},
    };
    DbSession s;
    for (const auto &[item, expected] : cases) {
        const auto got = number(s.value("select pkg_pallet.tara_pallet_pesagem($1)", {item}));
        // Exact comparison is fine here because the expected tares are whole numbers, which a
        // double holds exactly. Two nulls also compare equal.
        EXPECT_EQ(got, number(expected)) << "item " << item;
    }
}

TEST(LoadListNames, TheWeighingsLoadListsAndTheirChildren)
{
    REQUIRE_TEST_DATABASE();
    // The text is compared whole, so the ascending order and the ", " separator are part of the
    // contract. A single load list has no separator, and a weighing without any gives null rather
    // than an empty text.
    const std::vector<std::pair<std::string, Value>> cases = {
        {"5", "1001, 1002, 1003"},
        {"18", "1071, 1072"},
        {"6", "1011"},
        {"2", std::nullopt},
    };
    DbSession s;
    for (const auto &[weighing, expected] : cases)
        EXPECT_EQ(s.value("select kavro_ven.concatena_romaneio($1)", {weighing}), expected) << "weighing " << weighing;
}

// ------------------------------------------------------------------------------------------------------------
// Peripherals and mail

TEST(SerialPortOfScaleItem, StoredWithWhoAndWhen)
{
    REQUIRE_TEST_DATABASE();
    DbSession s;
    s.provaPapel();
    s.exec("begin");
    // The port is passed with a blank on each side and expected back without them, so the routine
    // trims before storing. The rollback at the end leaves the item's port as it was.
    s.exec("call pkg_parametro_balanca_item.setar_porta_serial_balanca($1, $2)", {"2", " /dev/ttyUSB0 "});
    const auto row = s.rows("select porta, usuario_alteracao_porta, data_alteracao_porta is not null "
                            "from kavro_pcp.parametro_balanca_item where id_parametro_balanca_item = 2")
                         .at(0);
    EXPECT_EQ(row.at(0), "/dev/ttyUSB0");
    EXPECT_EQ(row.at(1), operatorUser());
    EXPECT_EQ(row.at(2), "t");
    s.exec("rollback");
}

TEST(SerialPortOfScaleItem, RefusesUnknownItemsAndBlankPorts)
{
    REQUIRE_TEST_DATABASE();
    // A port of blanks gets the same message as a null one, so the check is made on the trimmed
    // text. Item 2 exists, which leaves the port as the sole reason for refusal.
    const std::vector<std::tuple<std::string, Value, std::string>> cases = {
        {"999", "COM1", "Item de balança 999 não cadastrado."},
        {"2", "   ", "Porta serial da balança não informada."},
        {"2", std::nullopt, "Porta serial da balança não informada."},
    };
    DbSession s;
    s.provaPapel();
    for (const auto &[item, port, expected] : cases) {
        const std::string err =
            s.error("call pkg_parametro_balanca_item.setar_porta_serial_balanca($1, $2)", {item, port});
        EXPECT_EQ(errorText(s, err), expected);
    }
    // The same login, also after provaPapel, stores a port through the routine in the test above,
    // so the refusal here concerns direct updates of the table.
    EXPECT_NE(s.error("update kavro_pcp.parametro_balanca_item set porta = 'COM9'").find("permission denied"),
              std::string::npos)
        << "the port is stored only through the routine";
}

TEST(ReleaseMailBodies, FilledTemplates)
{
    REQUIRE_TEST_DATABASE();
    // The expected bodies are compared character for character, including the padding, the double
    // blanks and the bare \r line ends, so any change to a template's spacing must be repeated
    // here.
    DbSession s;
    // figures with decimals the plant's way, whatever the server's numeric locale
    for (const char *local : {"C", "en_US.UTF-8", "pt_BR.UTF-8"}) {
        SCOPED_TRACE(local);
        // SET takes no bound parameters in PostgreSQL, so the locale name is joined into the
        // statement. The server must have each of these locales installed, or the SET fails.
        s.exec(std::string("set lc_numeric = '") + local + "'");
        // The difference and the loaded weight are written with a point for thousands and a comma
        // for decimals, so 1640 becomes 1.640,000, even under en_US, where the separators are the
        // other way round. The scale weight 27000 stays a plain whole number.
        EXPECT_EQ(s.value("select pkg_notificacao_pesagem.corpo_divergencia_peso($1, $2, $3, $4, $5, $6, $7)",
                          {"2026-03-17 10:15:00", "supervisor", "1001", "1640", "27000", "25360", "Carga conferida"}),
                  "Em 17/03/2026 10:15:00 o usuário supervisor, liberou para faturamento o romaneio 1001 que "
                  "apresenta uma diferença de pesagem no Balanção de    1.640,000 kg. \r\r"
                  "Peso Balanção:       27000 kg \r"
                  "Peso Carregamento:   25.360,000 kg \r\r"
                  "Justificativa da liberação: Carga conferida\r\r"
                  "Para maiores detalhes sobre as diferenças apresentadas, utilizar o  "
                  "\"Relatório de Divergências Balanção X Carregamento\"");
        // The minus sign must stand right next to the first digit, with the padding before it.
        // Both "1.640,000" and "-200,000" fill twelve characters, so the negative figure has four
        // blanks in front and the positive one three.
        const std::string negativo =
            s.value("select pkg_notificacao_pesagem.corpo_divergencia_peso($1, $2, $3, $4, $5, $6, $7)",
                    {"2026-03-17 10:15:00", "supervisor", "1001", "-200", "11800", "12000", "Carga conferida"})
                .value_or("");
        EXPECT_NE(negativo.find("no Balanção de     -200,000 kg."), std::string::npos) << negativo;
        EXPECT_NE(negativo.find("Peso Carregamento:   12.000,000 kg"), std::string::npos) << negativo;
    }
    // The second body is checked under the session's starting locale, not the last one set by the
    // loop.
    s.exec("reset lc_numeric");
    // The last argument, the justification, is null. In SQL, joining a null with || makes the
    // whole text null, so the routine has to treat it as empty for the body to survive. The
    // difference is the old tare less the new one: 7000 - 7600 = -600.
    EXPECT_EQ(s.value("select pkg_notificacao_pesagem.corpo_divergencia_tara($1, $2, $3, $4, $5, $6, $7, $8, $9, $10)",
                      {"2026-03-17 10:15:00",
                       "supervisor",
                       "VWX 1122",
                       "7000",
                       "2026-03-10",
                       "7600",
                       "-600",
                       "300",
                       "200",
                       std::nullopt}),
              "Em 17/03/2026 10:15:00 o usuário supervisor, pesou o caminhão VWX 1122 com diferença de tara "
              "referente a última pesagem.\r\r"
              "Tara Anterior:    7000 kg \r"
              "Data Pesagem:   10/03/2026\r"
              "Tara Atual:       7600 kg \r"
              "Diferença:        -600 kg \r"
              "Limite Maior:      300 kg \r"
              "Limite Menor:      200 kg \r\r"
              "Justificativa da diferença: \r\r"
              "Para maiores detalhes sobre as diferenças apresentadas, utilizar o  "
              "\"Relatório de Divergências Tara de Caminhões\"");
}

} // namespace
