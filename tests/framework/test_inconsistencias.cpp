/*
 * Checks that an accounting error raised under Guard leads to the screen of recorded
 * inconsistencies and not to the ordinary error screen. The fixture opens the module's database,
 * installs the error handling and then registers that screen. Each test picks a company through
 * the database package, raises the error and looks at what was shown. The records are expected to
 * be cleared afterwards, even when the screen itself throws.
 */
#include "BancoModulo.h"
#include "DbError.h"
#include "Formats.h"
#include "FwTestKit.h"
#include "LePdf.h"
#include "TestDatabase.h"
#include "U_Erro.h"
#include "U_GridView.h"
#include "U_Guard.h"
#include "U_Preview.h"
#include "U_ProcessarContabilizacaoInconsistencia.h"
#include "U_Rotinas.h"

#include <QLabel>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The operator's connection of the demo plant, with the error screen installed as at module start.
class AccountingPath : public ::testing::Test
{
protected:
    void SetUp() override
    {
        REQUIRE_TEST_DATABASE();
        db = AbreBancoModulo();
        InstalaTratamentoErros();
        // The registration outlives the test, so the previous one is kept and put back in
        // TearDown.
        anterior = DefineTelaInconsistencias(&MostraInconsistenciasContabeis);
    }
    void TearDown() override
    {
        DefineTelaInconsistencias(anterior);
        LiberaF_Erro();
        db.reset();
    }
    int registradas()
    {
        // The result holder is a temporary that lives until the end of the full expression, long
        // enough for its rows to be counted.
        return PQntuples(db->exec(QStringLiteral("select 1 from kavro_fis.inconsistencia_contabilizacao")).get());
    }
    static void erroContabil()
    {
        Guard([] { throw Exception(QStringLiteral("ORA-20001: CTB_ONLINE lançamento")); });
    }

    std::unique_ptr<TDatabase> db;
    TTelaInconsistencias anterior;
    TScriptedMessages msgs;
};

} // namespace

TEST_F(AccountingPath, ShowsTheRecordedInconsistenciesPrintsThemAndClearsThem)
{
    db->exec(QStringLiteral("call pkg_kavro.set_empresa(1)"));
    QTemporaryDir dir;
    const QString pdf = dir.filePath("inconsistencias.pdf");
    // Sends the default printer's output to a PDF whose text can be read back; the earlier setting
    // is restored once the error has been handled.
    const TImpressoraPadrao impressora = SetImpressoraPadrao([&](QPrinter &p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
    });
    int linhas = 0;
    QString total, titulo;
    QStringList descricoes;
    // Starts as true so that the later check fails if the modal callback never ran.
    bool erroVisivel = true;
    QuandoModal([&](QWidget *modal) {
        auto *tela = qobject_cast<TF_ProcessarContabilizacaoInconsistencia *>(modal);
        ASSERT_NE(tela, nullptr);
        titulo = tela->windowTitle();
        linhas = tela->cxGrid1DBTableView1->model()->rowCount();
        total = tela->L_Total->text();
        TQuery *q = tela->Q_Inconsistencia;
        for (int r = 0; r < q->RecordCount(); ++r)
            descricoes << q->cellDisplayText(r, q->FieldByName("DESCRICAO").Index());
        erroVisivel = F_Erro->isVisible();
        tela->B_Imprime->click();
        tela->Sair1->trigger(); // Esc
    });
    erroContabil();
    SetImpressoraPadrao(impressora);
    EXPECT_EQ(titulo, "Inconsistências Contábeis");
    EXPECT_EQ(linhas, 4);
    EXPECT_EQ(total, "Total:4");
    EXPECT_TRUE(descricoes.contains("Valor do lançamento deve ser maior que zero."));
    EXPECT_FALSE(erroVisivel) << "the error screen is not shown on this path";
    EXPECT_EQ(registradas(), 0) << "cleared afterwards";

    const QString texto = TextoPdf(pdf);
    // The period comes from the server's clock, not the local one, and a single day appears as the
    // same date on both sides of " a ".
    const QString hoje = FormatDateTime(ShortDateFormat(), DataHoraServidor());
    for (const QString &t : {QStringLiteral("Relação Inconsistências Contabilização"),
                             QStringLiteral("Empresa:"),
                             NomeEmpresa(1),
                             QStringLiteral("Período:"),
                             hoje + QStringLiteral(" a ") + hoje,
                             QStringLiteral("Conta débito 1.1.99 não cadastrada"),
                             QStringLiteral("55002"),
                             QStringLiteral("Kavro - Sistemas Corporativos - RB"),
                             QStringLiteral("Pag.:")})
        EXPECT_TRUE(texto.contains(t)) << t.toStdString() << "\n" << texto.toStdString();
}

TEST_F(AccountingPath, NothingShownWithoutInconsistenciesAndClearedWhenTheScreenFails)
{
    db->exec(QStringLiteral("call pkg_kavro.set_empresa(3)"));
    bool aberta = false;
    // Closes a screen that should not have opened, which would otherwise block the test. The wait
    // of 400 ms outlasts the 300 ms timer, so the flag is final when it is checked.
    QTimer::singleShot(300, [&] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            aberta = true;
            modal->close();
        }
    });
    erroContabil();
    QTest::qWait(400);
    EXPECT_FALSE(aberta) << "company 3 has no inconsistency";
    EXPECT_TRUE(msgs.boxes().isEmpty());

    db->exec(QStringLiteral("call pkg_kavro.set_empresa(1)"));
    // Replaces the screen with one that fails; TearDown puts the original registration back.
    DefineTelaInconsistencias([] { throw Exception(QStringLiteral("tela falhou")); });
    erroContabil();
    EXPECT_EQ(registradas(), 0) << "cleared even when showing failed";
    EXPECT_EQ(msgs.lastText(), "ORA-20001: CTB_ONLINE lançamento") << "the failure still reaches the user";
}
