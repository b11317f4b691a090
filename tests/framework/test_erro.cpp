#include "FwTestKit.h"
#include "TestDatabase.h"
#include "U_Erro.h"
#include "U_Guard.h"

#include <QAction>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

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
    EXPECT_EQ(mostra(QStringLiteral("erro cru")), QString());
    EXPECT_TRUE(
        F_Erro->InformacoesTecnicas().endsWith(QStringLiteral("****** Mensagem Técnica ******\r\nerro cru\r\n")));
}

TEST_F(ErrorScreen, FailingTranslationShowsTheRawMessage)
{
    defineTraducao(QStringLiteral("BEGIN RAISE EXCEPTION 'quebrou'; END"), QStringLiteral("plpgsql"));
    EXPECT_EQ(mostra(QStringLiteral("mensagem original")), QStringLiteral("mensagem original"));
    // The connection is still usable afterwards.
    EXPECT_EQ(banco->scalar(QStringLiteral("select 1")), QStringLiteral("1"));
}

TEST_F(ErrorScreen, AccountingErrorsGoToTheirOwnPathOnlyWithTheUpperCaseMarker)
{
    defineTraducao(QStringLiteral("SELECT p_mensagem"));
    int accounting = 0;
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
    LiberaF_Erro();
}
