/*
 * Drives the error screen as a user meets it: an exception thrown inside Guard reaches the
 * installed handler, which opens F_Erro as a modal window, and a callback armed beforehand reads
 * the memo and closes it. With a database, the server function pkg_erro.mensagem_erro supplies the
 * text, and tests swap its body to translate, return null or fail. F_Erro and the accounting
 * callback are shared state, so both are put back after use.
 */
#include "FwTestKit.h"
#include "TestDatabase.h"
#include "U_Erro.h"
#include "U_Guard.h"

#include <QAction>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>
#include <QTranslator>
#include <gtest/gtest.h>
#include <libpq-fe.h>

namespace {

// PostgreSQL refuses CREATE OR REPLACE when the parameter name or the return type differs, so both
// stay fixed here. The body must not contain $$, which delimits it. The two-argument arg fills
// both places in one pass, leaving a %1 inside the body alone.
void defineTraducao(const QString &body, const QString &language = QStringLiteral("sql"))
{
    TestDatabase::instance().exec(QStringLiteral("CREATE OR REPLACE FUNCTION pkg_erro.mensagem_erro(p_mensagem text) "
                                                 "RETURNS text LANGUAGE %1 AS $$ %2 $$")
                                      .arg(language, body));
}

// Shows an error through the installed handler and returns what the screen showed; closes it with Enter.
QString mostra(const QString &message, bool *shown = nullptr)
{
    QString memo;
    bool opened = false;
    // Armed before the throw, because Guard does not return until the modal screen has closed; the
    // captured locals are therefore still alive when this runs.
    QuandoModal([&](QWidget *modal) {
        opened = modal == F_Erro.data();
        memo = F_Erro->Memo1->toPlainText();
        QTest::keyClick(modal, Qt::Key_Return);
    });
    Guard([&] { throw Exception(message); });
    if (shown)
        *shown = opened;
    return memo;
}

class ErrorScreen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        REQUIRE_TEST_DATABASE();
        banco = std::make_unique<TBancoTeste>();
        InstalaTratamentoErros();
    }
    // The closed screen stays allocated so that a test can still query it. It is released here,
    // before the fixture destroys banco.
    void TearDown() override { LiberaF_Erro(); }
    std::unique_ptr<TBancoTeste> banco;
};

} // namespace

TEST_F(ErrorScreen, ShowsTheDatabasesTextAndKeepsTheRawMessage)
{
    defineTraducao(QStringLiteral("SELECT 'Traduzida: ' || p_mensagem"));
    bool shown = false;
    EXPECT_EQ(mostra(QStringLiteral("ORA-00001 unique"), &shown), QStringLiteral("Traduzida: ORA-00001 unique"));
    EXPECT_TRUE(shown);
    EXPECT_FALSE(F_Erro->isVisible());
    F_Erro->Copiarinformaestcnicas1->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(),
              QStringLiteral("****** Mensagem Exibida ******\r\nTraduzida: ORA-00001 unique\r\n\r\n"
                             "****** Mensagem Técnica ******\r\nORA-00001 unique\r\n"));
}

TEST_F(ErrorScreen, NullTranslationShowsNothingButKeepsTheTechnicalMessage)
{
    defineTraducao(QStringLiteral("SELECT NULL::text"));
    // A null and an empty QString compare equal, so this accepts either.
    EXPECT_EQ(mostra(QStringLiteral("erro cru")), QString());
    EXPECT_TRUE(
        F_Erro->InformacoesTecnicas().endsWith(QStringLiteral("****** Mensagem Técnica ******\r\nerro cru\r\n")));
}

TEST_F(ErrorScreen, FailingTranslationShowsTheRawMessage)
{
    // RAISE exists in plpgsql but not in plain SQL, hence the second argument.
    defineTraducao(QStringLiteral("BEGIN RAISE EXCEPTION 'quebrou'; END"), QStringLiteral("plpgsql"));
    EXPECT_EQ(mostra(QStringLiteral("mensagem original")), QStringLiteral("mensagem original"));
    // The connection is still usable afterwards.
    EXPECT_EQ(banco->scalar(QStringLiteral("select 1")), QStringLiteral("1"));
}

// A write the server refuses for the login's rights reaches the screen in the user's language; the raw message
// stays the technical information.
TEST_F(ErrorScreen, TheServersRefusalsOfRightsAreShownInTheUsersLanguage)
{
    // the server's own message, as the operator's login gets it without the role's proof
    PGconn *operador = TestDatabase::instance().connect(QStringLiteral("operator"));
    // Both statements go in one PQexec, which stops at the first error and returns that result.
    // "where false" matches no row, so no data would change even if the update were allowed.
    PGresult *r = PQexec(operador, "set role kavro_user; update kavro_pec.pesagem set observacao = '' where false");
    // The text belongs to the result, so it is copied before PQclear.
    const QString recusa = QString::fromUtf8(PQresultErrorMessage(r));
    PQclear(r);
    PQfinish(operador);
    ASSERT_TRUE(recusa.contains(QLatin1String("KAVRO-20007"))) << recusa.toStdString();
    // The screen drops the "ERROR:" prefix, the KAVRO code and the CONTEXT lines: "ERROR:
    // KAVRO-20008: Usuário sem permissão para incluir registros." in Spanish becomes "Usuario sin
    // permiso para incluir registros." An empty idioma installs no translator and expects
    // Portuguese.
    const struct
    {
        const char *idioma;
        QString mensagem;
        QString mostrada;
    } casos[] = {
        {"", recusa, QStringLiteral("Papel KAVRO_USER não habilitado nesta conexão.")},
        {"en", recusa, QStringLiteral("Role KAVRO_USER not enabled on this connection.")},
        {"es",
         QStringLiteral("ERROR:  KAVRO-20012: Usuário sem permissão para digitar o peso na categoria da pesagem: o "
                        "peso não foi capturado da balança.\nCONTEXT:  PL/pgSQL function"),
         QStringLiteral("Usuario sin permiso para digitar el peso en la categoría del pesaje: el peso no fue capturado "
                        "de la báscula.")},
        {"en",
         QStringLiteral("ERROR:  KAVRO-20011: Usuário sem permissão para estornar o peso na categoria da pesagem."),
         QStringLiteral("User not allowed to reverse the weight in the weighing's category.")},
        {"es",
         QStringLiteral("ERROR:  KAVRO-20008: Usuário sem permissão para incluir registros."),
         QStringLiteral("Usuario sin permiso para incluir registros.")},
    };
    for (const auto &c : casos) {
        QTranslator traducao;
        if (*c.idioma) {
            ASSERT_TRUE(traducao.load(QStringLiteral(":/i18n/balancao_") + QLatin1String(c.idioma) + ".qm"));
            QCoreApplication::installTranslator(&traducao);
        }
        EXPECT_EQ(mostra(c.mensagem), c.mostrada) << c.idioma;
        EXPECT_EQ(F_Erro->MensagemTecnica(), c.mensagem) << c.idioma;
        QCoreApplication::removeTranslator(&traducao);
    }
}

TEST_F(ErrorScreen, AccountingErrorsGoToTheirOwnPathOnlyWithTheUpperCaseMarker)
{
    defineTraducao(QStringLiteral("SELECT p_mensagem"));
    int accounting = 0;
    // The callback captures a local counter by reference, so the previous one is restored before
    // the test returns.
    const TTelaInconsistencias anterior = DefineTelaInconsistencias([&] { ++accounting; });
    Guard([] { throw Exception(QStringLiteral("falha CTB_ONLINE no lançamento")); });
    EXPECT_EQ(accounting, 1);
    bool shown = false;
    EXPECT_EQ(mostra(QStringLiteral("falha ctb_online"), &shown), QStringLiteral("falha ctb_online"));
    EXPECT_TRUE(shown);
    EXPECT_EQ(accounting, 1);
    DefineTelaInconsistencias(anterior);
}

TEST(ErrorScreenWithoutDatabase, ShowsTheRawMessageAndOkCloses)
{
    InstalaTratamentoErros();
    QString memo;
    QuandoModal([&](QWidget *) {
        memo = F_Erro->Memo1->toPlainText();
        F_Erro->SpeedButton1->click();
    });
    Guard([] { throw Exception(QStringLiteral("Banco indisponível")); });
    EXPECT_EQ(memo, QStringLiteral("Banco indisponível"));
    EXPECT_FALSE(F_Erro->isVisible());
    // There is no fixture here to release the screen in TearDown.
    LiberaF_Erro();
}
