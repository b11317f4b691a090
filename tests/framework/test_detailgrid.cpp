/*
 * Drives a list screen and the modal detail screen opened from it, and checks what saving,
 * closing, deleting and read-only use leave in the screen, in the list's dataset and in the
 * database table. A test gives QuandoModal the operator's actions before it opens the screen,
 * because the opening call returns only after the modal screen has closed; what was seen inside
 * comes out through captured locals. Answers to message boxes are queued in boxes beforehand, and
 * errors reported by the screens gather in erros. A second fixture repeats the setup over a relay
 * that cuts the connection around a COMMIT.
 */
#include "FwTestKit.h"
#include "ProxyCorte.h"
#include "TelasTeste.h"
#include "TestDatabase.h"

#include <QAction>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// A grid class of a derived screen: the read-only mode leaves it alone.
class TGradeDerivada : public TDBGrid
{
public:
    using TDBGrid::TDBGrid;
};

// Gives a test its own connection, list and detail screen over a freshly built table of three
// records. The tests count on code 1 being Carne and code 3 being Maminha, and on the total of 3.
class DetailScreen : public ::testing::Test
{
protected:
    // The order matters: the connection has to exist before the table is created through it, and
    // the table and the restrictions have to be in place before the list is shown, because the
    // tests position in its dataset right after this.
    void SetUp() override
    {
        REQUIRE_TEST_DATABASE();
        banco = std::make_unique<TBancoTeste>(url());
        CriaTabelaProdutos([this](const QString &sql) { banco->exec(sql); });
        banco->restricoes(false, false, false);
        SetErrorHandler([this](QObject *, const std::exception &e) { erros << ErrorMessage(e); });
        lista = std::make_unique<TF_ListaTeste>();
        lista->show();
        detalhe = lista->detalhe;
    }
    void TearDown() override
    {
        // The list goes first, while the connection and the error handler it may still need exist.
        // The handler captures this fixture, so it is cleared before the fixture dies; otherwise a
        // later error would reach a destroyed object.
        lista.reset();
        SetErrorHandler({});
    }
    // Where the connection goes; a derived fixture overrides it. It is called from SetUp and not
    // from a constructor, so the override is the one that runs.
    virtual QString url() { return QString(); }
    // Asks the table itself and not the screen's dataset, so a value that was only typed, or is
    // still pending, does not pass for a saved one.
    QString nomeNoBanco(int codigo)
    {
        return banco->scalar(QStringLiteral("select nome from kavro.fwt_produto where codigo = %1").arg(codigo));
    }
    QString conta() { return banco->scalar(QStringLiteral("select count(*) from kavro.fwt_produto")); }
    void vaiPara(int codigo) { lista->MainTable->Locate(QStringLiteral("codigo"), codigo); }
    // Types into an edit box as the user does, replacing its text.
    static void digita(TDBEdit *edit, const QString &text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    std::unique_ptr<TBancoTeste> banco;
    TScriptedMessages boxes;
    // Texts of the exceptions given to the error handler, in order of arrival. Tests of a
    // successful path check that it stayed empty.
    QStringList erros;
    std::unique_ptr<TF_ListaTeste> lista;
    // Borrowed from lista: it is not deleted here and must not be used after TearDown has reset
    // the list.
    TF_DetalheTeste *detalhe = nullptr;
};

} // namespace

TEST_F(DetailScreen, NewSavesAndOpensAFreshRecordThatClosesWithoutAsking)
{
    bool open = false;
    int shows = 0;
    QString fresh;
    QuandoModal([&](QWidget *) {
        digita(detalhe->edtCodigo, QStringLiteral("10"));
        digita(detalhe->edtNome, QStringLiteral("Picanha"));
        // Saves record 10 and moves the same open screen on to an empty record, so mostras reaches
        // 2: once for the opening and once for this.
        detalhe->B_Novo->click();
        open = detalhe->isVisible();
        shows = detalhe->mostras;
        fresh = detalhe->edtNome->text();
        EXPECT_EQ(detalhe->MainTable->State(), dsInsert);
        // The second record is untouched, so leaving drops it without a question, and the table
        // grows from 3 to 4 records, not to 5.
        detalhe->B_Sair->click();
    });
    lista->B_Novo->click();
    EXPECT_TRUE(open);
    EXPECT_EQ(shows, 2);
    EXPECT_TRUE(fresh.isEmpty());
    EXPECT_EQ(nomeNoBanco(10), QStringLiteral("Picanha"));
    EXPECT_EQ(conta(), QStringLiteral("4"));
    EXPECT_EQ(lista->MainTable->State(), dsBrowse);
    EXPECT_EQ(lista->MainTable->RecordCount(), 4);
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('|')).toStdString();
}

TEST_F(DetailScreen, ClosingWithChangesAsksToSave)
{
    struct Case
    {
        const char *name;
        int answer;
        bool staysOpen;
        QString saved;
    };
    const Case cases[] = {
        {"cancel keeps the screen", mrCancel, true, QStringLiteral("Carne")},
        {"yes saves and closes", mrYes, false, QStringLiteral("Carne Nova")},
        {"no discards and closes", mrNo, false, QStringLiteral("Carne")},
    };
    for (const Case &c : cases) {
        // Each pass needs its own table, because the yes case leaves Carne Nova in record 1 while
        // the case after it expects Carne. The list is refreshed next, since it still holds the
        // rows loaded before the rebuild.
        CriaTabelaProdutos([this](const QString &sql) { banco->exec(sql); });
        lista->MainTable->Refresh();
        vaiPara(1);
        boxes.clear();
        bool open = false;
        QuandoModal([&](QWidget *) {
            digita(detalhe->edtNome, QStringLiteral("Carne Nova"));
            // Queued before the click because the question is asked and answered inside it.
            boxes.answer(c.answer);
            detalhe->B_Sair->click();
            open = detalhe->isVisible();
            // Reached when cancel kept the screen open. It has to close for B_Altera's click to
            // return, so the change is now dropped by answering no. That makes two boxes in this
            // case, which is why the checks below read the first one.
            if (open) {
                boxes.answer(mrNo);
                detalhe->Sair1->trigger();
            }
        });
        lista->B_Altera->click();
        EXPECT_EQ(open, c.staysOpen) << c.name;
        EXPECT_EQ(nomeNoBanco(1), c.saved) << c.name;
        EXPECT_EQ(lista->MainTable->FieldByName(QStringLiteral("nome")).AsString(), c.saved) << c.name;
        ASSERT_FALSE(boxes.boxes().isEmpty()) << c.name;
        EXPECT_EQ(boxes.boxes().first().text, QStringLiteral("Dados alterados. Deseja gravar o registro?"));
        EXPECT_EQ(boxes.boxes().first().buttons, mbYesNoCancel);
        EXPECT_FALSE(detalhe->isVisible());
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('|')).toStdString();
}

// With preencheNovo false the new record has nothing to lose and Esc closes with 0 boxes; with it
// true there is 1 box, answered no. Either way the list is back to 3 records.
TEST_F(DetailScreen, ANewRecordAsksOnlyWhenAFieldWasFilled)
{
    for (const bool filled : {false, true}) {
        boxes.clear();
        detalhe->preencheNovo = filled;
        QuandoModal([&](QWidget *) {
            boxes.answer(mrNo);
            QTest::keyClick(detalhe->edtNome, Qt::Key_Escape);
        });
        lista->B_Novo->click();
        EXPECT_FALSE(detalhe->isVisible()) << filled;
        EXPECT_EQ(boxes.boxes().size(), filled ? 1 : 0) << filled;
        EXPECT_EQ(lista->MainTable->RecordCount(), 3) << filled;
    }
}

TEST_F(DetailScreen, FailingApplyLeavesTheRecordEditable)
{
    vaiPara(2);
    TDataSetState state = dsInactive;
    QString kept;
    bool open = false, inTransaction = true;
    QuandoModal([&](QWidget *) {
        // The table's check constraint rejects this value, so the save fails on the server and not
        // in the screen. The edit must survive that: same text, dsEdit, update still pending.
        digita(detalhe->edtNome, QStringLiteral("PROIBIDO"));
        detalhe->B_Grava->click();
        open = detalhe->isVisible();
        state = detalhe->MainTable->State();
        kept = detalhe->MainTable->FieldByName(QStringLiteral("nome")).AsString();
        // The failed save has to end its own transaction, or the retry below would run inside the
        // failed one.
        inTransaction = banco->db().InTransaction();
        EXPECT_TRUE(detalhe->MainTable->UpdatesPending());
        digita(detalhe->edtNome, QStringLiteral("Fraldinha"));
        // The retry goes through the menu action instead of the button, and must save and close
        // just the same. One error in total shows that it added none.
        detalhe->Grava1->trigger();
    });
    lista->B_Altera->click();
    EXPECT_TRUE(open);
    EXPECT_EQ(state, dsEdit);
    EXPECT_EQ(kept, QStringLiteral("PROIBIDO"));
    EXPECT_FALSE(inTransaction);
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros.first().contains(QStringLiteral("check"), Qt::CaseInsensitive)) << erros.first().toStdString();
    EXPECT_EQ(nomeNoBanco(2), QStringLiteral("Fraldinha"));
    EXPECT_FALSE(detalhe->isVisible());
    EXPECT_FALSE(lista->MainTable->UpdatesPending());
}

TEST_F(DetailScreen, AFailedSaveKeepsTheScreenOpenHoweverItIsClosed)
{
    // Three routes out of the screen that must treat a failed save alike. Each is used twice in a
    // pass, first with the rejected value and then with a good one.
    const struct
    {
        const char *name;
        std::function<void(TF_DetalheTeste *)> fecha;
    } formas[] = {
        {"close box", [](TF_DetalheTeste *d) { d->close(); }},
        {"Exit button", [](TF_DetalheTeste *d) { d->B_Sair->click(); }},
        {"Esc", [](TF_DetalheTeste *d) { d->Sair1->trigger(); }},
    };
    for (const auto &forma : formas) {
        CriaTabelaProdutos([this](const QString &sql) { banco->exec(sql); });
        lista->MainTable->Refresh();
        vaiPara(2);
        erros.clear();
        bool open = false;
        QString kept;
        QuandoModal([&](QWidget *) {
            digita(detalhe->edtNome, QStringLiteral("PROIBIDO"));
            // Yes asks for a save, which the server refuses. The close must then be called off, or
            // the typed text would be lost with the screen.
            boxes.answer(mrYes);
            forma.fecha(detalhe);
            open = detalhe->isVisible();
            kept = detalhe->edtNome->text();
            // a good value saves and closes the same way
            digita(detalhe->edtNome, QStringLiteral("Fraldinha"));
            boxes.answer(mrYes);
            forma.fecha(detalhe);
            // A screen that is still open here would keep B_Altera's click from returning and hang
            // the run. The failure is recorded without leaving the lambda, and the screen is then
            // closed by discarding.
            if (detalhe->isVisible()) {
                ADD_FAILURE() << forma.name << ": the second close did not close";
                boxes.answer(mrNo);
                detalhe->Sair1->trigger();
            }
        });
        lista->B_Altera->click();
        EXPECT_TRUE(open) << forma.name;
        EXPECT_EQ(kept, QStringLiteral("PROIBIDO")) << forma.name;
        EXPECT_EQ(erros.size(), 1) << forma.name;
        EXPECT_EQ(nomeNoBanco(2), QStringLiteral("Fraldinha")) << forma.name;
        EXPECT_EQ(lista->MainTable->FieldByName(QStringLiteral("nome")).AsString(), QStringLiteral("Fraldinha"))
            << forma.name;
        EXPECT_FALSE(lista->MainTable->UpdatesPending()) << forma.name;
        EXPECT_FALSE(detalhe->isVisible()) << forma.name;
    }
}

TEST_F(DetailScreen, OnCommitRunsInsideTheTransactionAndCanRefuse)
{
    QList<bool> calls;
    QString seenInside;
    // The hook gets false for a save and true for a deletion. It reads record 3 over the same
    // connection before the commit, so it sees Cupim although nothing is final yet.
    detalhe->OnCommit = [&](bool excluindo) {
        calls << excluindo;
        seenInside = banco->scalar(QStringLiteral("select nome from kavro.fwt_produto where codigo = 3"));
        // Refuses the first save only. Abort stops it silently: the database goes back to Maminha,
        // the screen stays open and erros stays empty. The second click then passes, giving two
        // calls, both with false.
        if (calls.size() == 1)
            Abort();
    };
    vaiPara(3);
    bool open = false;
    QuandoModal([&](QWidget *) {
        digita(detalhe->edtNome, QStringLiteral("Cupim"));
        detalhe->B_Grava->click();
        open = detalhe->isVisible();
        EXPECT_EQ(nomeNoBanco(3), QStringLiteral("Maminha"));
        detalhe->B_Grava->click();
    });
    lista->B_Altera->click();
    EXPECT_TRUE(open);
    EXPECT_EQ(calls, (QList<bool> {false, false}));
    EXPECT_EQ(seenInside, QStringLiteral("Cupim"));
    EXPECT_EQ(nomeNoBanco(3), QStringLiteral("Cupim"));
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('|')).toStdString();
}

TEST_F(DetailScreen, ReadOnlyModeAndItsUndoing)
{
    // Placed in the screen before its first opening, so that the switch to read-only meets it.
    // grdItens must become read-only while this grid keeps its own setting.
    auto *derivada = new TGradeDerivada(detalhe->ClientArea());
    // The arguments forbid inserting, updating and deleting, in that order, so only changes are
    // blocked here. The restriction is set with the list already showing and takes effect when the
    // detail screen opens.
    banco->restricoes(false, true, false);
    struct Seen
    {
        bool novo, grava, sair, novo1, grava1, sair1, grade, derivada;
        int saved;
    };
    // Takes a snapshot while the screen is open, since the states are put back later. The values
    // must stand in the order in which Seen declares its fields.
    auto look = [&] {
        return Seen {detalhe->B_Novo->isEnabled(),
                     detalhe->B_Grava->isEnabled(),
                     detalhe->B_Sair->isEnabled(),
                     detalhe->Novo1->isEnabled(),
                     detalhe->Grava1->isEnabled(),
                     detalhe->Sair1->isEnabled(),
                     detalhe->grdItens->ReadOnly(),
                     derivada->ReadOnly(),
                     detalhe->SavedObjectsCount()};
    };
    QList<Seen> seen;
    // Opened twice in a row to show that the second read-only opening behaves like the first and
    // does not take the disabled state for the normal one.
    for (int i = 0; i < 2; ++i) {
        vaiPara(1);
        QuandoModal([&](QWidget *) {
            seen << look();
            // Typing must have no effect: Sair1 then closes without a question, and record 1 is
            // still Carne at the end.
            digita(detalhe->edtNome, QStringLiteral("Outro nome"));
            detalhe->Sair1->trigger();
        });
        lista->B_Altera->click();
        EXPECT_EQ(lista->MainTable->State(), dsBrowse);
    }
    // With the restriction lifted, the same screen object must have its buttons, actions and grid
    // back, and SavedObjectsCount must be 0 again.
    banco->restricoes(false, false, false);
    QuandoModal([&](QWidget *) {
        seen << look();
        detalhe->B_Sair->click();
    });
    lista->B_Novo->click();

    ASSERT_EQ(seen.size(), 3);
    for (int i = 0; i < 2; ++i) {
        const Seen &s = seen.at(i);
        EXPECT_FALSE(s.novo || s.grava || s.novo1 || s.grava1) << i;
        EXPECT_TRUE(s.sair && s.sair1) << i;
        EXPECT_TRUE(s.grade) << i;
        EXPECT_FALSE(s.derivada) << i;
        EXPECT_GT(s.saved, 1) << i;
    }
    const Seen &after = seen.at(2);
    EXPECT_TRUE(after.novo && after.grava && after.novo1 && after.grava1 && after.sair && after.sair1);
    EXPECT_FALSE(after.grade);
    EXPECT_EQ(after.saved, 0);
    EXPECT_EQ(nomeNoBanco(1), QStringLiteral("Carne"));
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(DetailScreen, DeleteWithAndWithoutAsking)
{
    struct Case
    {
        const char *name;
        bool pergunta;
        int retorno;
        int answer;
        bool deleted;
    };
    // When pergunta is true the box decides and retorno is mrNone. When it is false no box appears
    // and retorno decides: mrYes deletes, mrNo does not.
    const Case cases[] = {
        {"asked, yes", true, mrNone, mrYes, true},
        {"asked, no", true, mrNone, mrNo, false},
        {"told yes", false, mrYes, mrNone, true},
        {"told no", false, mrNo, mrNone, false},
    };
    for (const Case &c : cases) {
        CriaTabelaProdutos([this](const QString &sql) { banco->exec(sql); });
        lista->MainTable->Refresh();
        vaiPara(2);
        boxes.clear();
        if (c.answer != mrNone)
            boxes.answer(c.answer);
        QList<bool> commits;
        // Set again in each pass because it refers to commits, which lives for one pass only. A
        // deletion calls it once with true; a declined one does not call it.
        detalhe->OnCommit = [&](bool excluindo) { commits << excluindo; };
        detalhe->ExcluiRegistro(lista->MainTable, c.pergunta, c.retorno);
        EXPECT_EQ(conta(), c.deleted ? QStringLiteral("2") : QStringLiteral("3")) << c.name;
        EXPECT_EQ(commits, c.deleted ? QList<bool> {true} : QList<bool> {}) << c.name;
        EXPECT_EQ(boxes.texts(), c.pergunta ? QStringList {QStringLiteral("Deseja excluir registro?")} : QStringList {})
            << c.name;
        EXPECT_FALSE(lista->MainTable->UpdatesPending()) << c.name;
        EXPECT_FALSE(detalhe->isVisible()) << c.name;
    }

    // A refused deletion puts the record back.
    vaiPara(1);
    // The last case above deleted nothing, so three records are still there. An exception from the
    // hook reaches the caller of ExcluiRegistro, after the deletion has been undone in both the
    // table and the list and the transaction has ended.
    detalhe->OnCommit = [](bool) { throw Exception(QStringLiteral("não pode")); };
    EXPECT_THROW(detalhe->ExcluiRegistro(lista->MainTable, false, mrYes), Exception);
    EXPECT_EQ(conta(), QStringLiteral("3"));
    EXPECT_EQ(lista->MainTable->RecordCount(), 3);
    EXPECT_FALSE(lista->MainTable->UpdatesPending());
    EXPECT_FALSE(banco->db().InTransaction());
}

TEST_F(DetailScreen, ConsultationDisablesNewAndSaveForItsDuration)
{
    // Disabled beforehand to tell restoring from plain enabling: after the consultation Novo1 and
    // B_Novo must still be off, while B_Grava and Grava1 come back on.
    detalhe->Novo1->setEnabled(false);
    QList<bool> during;
    QuandoModal([&](QWidget *) {
        during << detalhe->B_Novo->isEnabled() << detalhe->B_Grava->isEnabled() << detalhe->Novo1->isEnabled()
               << detalhe->Grava1->isEnabled();
        EXPECT_EQ(detalhe->MainTable->State(), dsBrowse);
        detalhe->B_Sair->click();
    });
    detalhe->ConsultaRegistro(lista->MainTable);
    EXPECT_EQ(during, (QList<bool> {false, false, false, false}));
    EXPECT_FALSE(detalhe->B_Novo->isEnabled());
    EXPECT_FALSE(detalhe->Novo1->isEnabled());
    EXPECT_TRUE(detalhe->B_Grava->isEnabled());
    EXPECT_TRUE(detalhe->Grava1->isEnabled());
}

TEST_F(DetailScreen, SavingRunsTheFocusedBoxsExitValidationOnce)
{
    vaiPara(1);
    QuandoModal([&](QWidget *) {
        // Focus changes reach a widget only in an active window, so the exit count means nothing
        // before this.
        ASSERT_TRUE(QTest::qWaitForWindowActive(detalhe));
        digita(detalhe->edtNome, QStringLiteral("Carne de sol"));
        // Reset after typing, so that only exits caused by the save count. click() does not move
        // the focus, so the save itself has to run the box's OnExit, and the closing that follows
        // must not run it again.
        detalhe->saidasNome = 0;
        detalhe->B_Grava->click();
    });
    lista->B_Altera->click();
    EXPECT_EQ(detalhe->saidasNome, 1);
    EXPECT_EQ(nomeNoBanco(1), QStringLiteral("Carne de sol"));
    EXPECT_TRUE(detalhe->edtNome->OnExit != nullptr);
}

namespace {

// The screens' connection through a relay that can cut it at a COMMIT.
class DetailScreenCommitPerdido : public DetailScreen
{
protected:
    // The relay has to exist before the connection is opened, because the address returned here
    // leads through it.
    QString url() override
    {
        const QUrl u(TestDatabase::instance().url(QStringLiteral("owner")));
        proxy = std::make_unique<ProxyCorte>(u.port());
        return proxy->url(u);
    }
    // The connection must close before the relay it runs through. Left to the destructors the
    // order would be the reverse, since proxy is a member of the derived class and dies before
    // banco.
    void TearDown() override
    {
        DetailScreen::TearDown();
        banco.reset();
        proxy.reset();
    }
    std::unique_ptr<ProxyCorte> proxy;
};

} // namespace

TEST_F(DetailScreenCommitPerdido, ASaveWhoseCommitAnswerIsLostIsReportedByWhatTheServerDid)
{
    // carried out: the operator is told it was saved, the screen closes and the list shows it
    vaiPara(2);
    QuandoModal([&](QWidget *) {
        digita(detalhe->edtNome, QStringLiteral("Maminha"));
        // The server carries out the COMMIT but its answer is lost. The save must find that out
        // and end as a success: one information box, no error.
        proxy->arma(ProxyCorte::DepoisDoCommit);
        detalhe->B_Grava->click();
    });
    lista->B_Altera->click();
    EXPECT_EQ(proxy->cortes(), 1);
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes().first().type, mtInformation);
    EXPECT_TRUE(boxes.lastText().contains(QStringLiteral("A gravação foi concluída")))
        << boxes.lastText().toStdString();
    EXPECT_FALSE(detalhe->isVisible());
    EXPECT_EQ(nomeNoBanco(2), QStringLiteral("Maminha"));
    EXPECT_FALSE(lista->MainTable->UpdatesPending());
    vaiPara(2);
    EXPECT_EQ(lista->MainTable->FieldByName(QStringLiteral("nome")).AsString(), QStringLiteral("Maminha"));
    boxes.clear();

    // not carried out: told so, the typed value stays in the open screen, and trying again saves it once
    QString mantido;
    bool aberta = false;
    QuandoModal([&](QWidget *) {
        digita(detalhe->edtNome, QStringLiteral("Cupim"));
        // Now the cut comes before the COMMIT, so nothing was stored. The relay cuts once for each
        // arming: the second click gets through, and cortes ends at 2 over both halves of the
        // test.
        proxy->arma(ProxyCorte::AntesDoCommit);
        detalhe->B_Grava->click();
        aberta = detalhe->isVisible();
        mantido = detalhe->MainTable->FieldByName(QStringLiteral("nome")).AsString();
        EXPECT_EQ(detalhe->MainTable->State(), dsEdit);
        detalhe->B_Grava->click();
    });
    lista->B_Altera->click();
    EXPECT_EQ(proxy->cortes(), 2);
    EXPECT_TRUE(aberta);
    EXPECT_EQ(mantido, QStringLiteral("Cupim"));
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros.first().contains(QStringLiteral("não foram gravados"))) << erros.first().toStdString();
    EXPECT_EQ(nomeNoBanco(2), QStringLiteral("Cupim"));
    EXPECT_EQ(conta(), QStringLiteral("3"));
    EXPECT_FALSE(detalhe->isVisible());
}

TEST_F(DetailScreenCommitPerdido, ACarriedOutCommitThatTheRecordDoesNotConfirmIsReportedAsUnknown)
{
    // a promoted standby may have given the lost transaction's id to another one: the record's own check decides
    vaiPara(3);
    lista->MainTable->Edit();
    lista->MainTable->FieldByName(QStringLiteral("nome")).setAsString(QStringLiteral("Acém"));
    proxy->arma(ProxyCorte::DepoisDoCommit);
    quint64 perguntado = 0;
    try {
        // Called without a screen, on the list's dataset. The COMMIT is carried out, yet the
        // callback that checks the record answers false, so the outcome may be reported neither as
        // saved nor as not saved. The last argument must end the message, to tell the operator
        // which record is meant.
        TF_DetailGrid5::GravaRegistro(
            *lista->MainTable,
            {},
            [&](quint64 xid) {
                perguntado = xid;
                return false;
            },
            QStringLiteral("Produto 3"));
        ADD_FAILURE() << "no error";
    } catch (const ECommitPerdido &e) {
        EXPECT_EQ(e.desfecho(), ECommitPerdido::Desconhecido);
        EXPECT_TRUE(e.message().contains(QStringLiteral("não se sabe"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().endsWith(QStringLiteral("Produto 3"))) << e.message().toStdString();
        EXPECT_EQ(e.xid(), perguntado);
    }
    // It starts at 0, so another value proves that the callback was asked.
    EXPECT_NE(perguntado, 0u);
    EXPECT_EQ(lista->MainTable->State(), dsEdit) << "what was typed stays";
    EXPECT_TRUE(lista->MainTable->UpdatesPending());
    EXPECT_TRUE(boxes.boxes().isEmpty());
    // Drops the edit that was kept on purpose, before TearDown destroys the list.
    lista->MainTable->CancelUpdates();
}
