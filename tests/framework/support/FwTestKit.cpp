#include "FwTestKit.h"

#include "TestDatabase.h"
#include "U_Form.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

QJsonObject LePlanilha(const QString &file)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {qEnvironmentVariable("BALANCAO_SOURCE_DIR") + QStringLiteral("/tests/framework/le_planilha.py"), file});
    p.waitForFinished(60000);
    const QByteArray out = p.readAllStandardOutput();
    if (p.exitCode() != 0)
        ADD_FAILURE() << p.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(out).object();
}

namespace {

int falhasDoTeste()
{
    const ::testing::TestInfo *info = ::testing::UnitTest::GetInstance()->current_test_info();
    if (!info)
        return 0;
    const ::testing::TestResult *r = info->result();
    int n = 0;
    for (int i = 0; i < r->total_part_count(); ++i)
        n += r->GetTestPartResult(i).failed() ? 1 : 0;
    return n;
}

// Hides every modal screen down to and including tela (those opened by the action first).
void fechaAteTela(const QPointer<QWidget> &tela)
{
    for (int guarda = 0; guarda < 20 && tela && tela->isVisible(); ++guarda) {
        QWidget *topo = QApplication::activeModalWidget();
        if (!topo)
            topo = tela;
        topo->hide();
    }
}

} // namespace

void QuandoModal(std::function<void(QWidget *modal)> action, int timeoutMs)
{
    QPointer<QWidget> before = QApplication::activeModalWidget();
    auto *timer = new QTimer;
    auto *clock = new QElapsedTimer;
    clock->start();
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, clock, before, action, timeoutMs] {
        QWidget *modal = QApplication::activeModalWidget();
        // A screen whose show handler is still running is not ready for the user.
        const auto *form = qobject_cast<TForm *>(modal);
        if (modal && modal != before && modal->isVisible() && !(form && form->Showing())) {
            timer->stop();
            timer->deleteLater();
            delete clock;
            // Focus moves (and the writes of data-aware boxes on leaving) need the window active.
            (void)QTest::qWaitForWindowActive(modal, 2000);
            const int falhasAntes = falhasDoTeste();
            QPointer<QWidget> tela = modal;
            try {
                action(modal);
            } catch (const std::exception &e) {
                ADD_FAILURE() << "the action on the modal screen failed: " << e.what();
            }
            // A failed check (an ASSERT returns from the action) ends the screen, so that the test fails at once
            // instead of waiting in its modal loop; hide() ends exec() even where the screen refuses to close.
            if (falhasDoTeste() != falhasAntes)
                fechaAteTela(tela);
            return;
        }
        if (clock->elapsed() > timeoutMs) {
            timer->stop();
            timer->deleteLater();
            delete clock;
            ADD_FAILURE() << "no modal screen opened";
        }
    });
    timer->start();
}

namespace {

// The focus moves only in the active window: the user's click on it (a closed dialog may leave none active).
void ativaJanela(QWidget *caixa)
{
    if (caixa->isActiveWindow())
        return;
    caixa->activateWindow();
    (void)QTest::qWaitForWindowActive(caixa->window(), 2000);
}

} // namespace

void DigitaESai(QWidget *caixa, const QString &texto)
{
    ativaJanela(caixa);
    caixa->setFocus();
    QApplication::processEvents();
    if (auto *linha = qobject_cast<QLineEdit *>(caixa))
        linha->selectAll();
    QTest::keyClicks(caixa, texto);
    SaiDaCaixa(caixa);
}

void SaiDaCaixa(QWidget *caixa)
{
    if (!caixa->hasFocus()) {
        ativaJanela(caixa);
        caixa->setFocus();
        QApplication::processEvents();
    }
    QTest::keyClick(caixa, Qt::Key_Tab);
    // a refusal gives the focus back on the next turn of the loop
    QApplication::processEvents();
}

namespace {

// Restriction functions that answer from the session's settings, installed once per test database.
void instalaRestricoes()
{
    static bool done = false;
    if (done)
        return;
    TestDatabase::instance().exec(
        QStringLiteral("CREATE OR REPLACE FUNCTION pkg_kavro.get_no_insert() RETURNS numeric LANGUAGE sql STABLE AS "
                       "$$ SELECT nullif(current_setting('fwteste.no_insert', true), '')::numeric $$;"
                       "CREATE OR REPLACE FUNCTION pkg_kavro.get_no_update() RETURNS numeric LANGUAGE sql STABLE AS "
                       "$$ SELECT nullif(current_setting('fwteste.no_update', true), '')::numeric $$;"
                       "CREATE OR REPLACE FUNCTION pkg_kavro.get_no_delete() RETURNS numeric LANGUAGE sql STABLE AS "
                       "$$ SELECT nullif(current_setting('fwteste.no_delete', true), '')::numeric $$;"));
    done = true;
}

} // namespace

TBancoTeste::TBancoTeste(const QString &url)
{
    instalaRestricoes();
    m_db = std::make_unique<TDatabase>();
    m_db->setDatabaseName(QStringLiteral("Data_Base"));
    m_db->Params() << QStringLiteral("URL=")
            + (url.isEmpty() ? TestDatabase::instance().url(QStringLiteral("owner")) : url);
    m_db->Open();
}

TBancoTeste::~TBancoTeste()
{
    if (m_db->InTransaction())
        m_db->Rollback();
    m_db->Close();
}

void TBancoTeste::restricoes(bool noInsert, bool noUpdate, bool noDelete)
{
    exec(QStringLiteral("SELECT set_config('fwteste.no_insert', '%1', false), set_config('fwteste.no_update', '%2', "
                        "false), set_config('fwteste.no_delete', '%3', false)")
             .arg(int(noInsert))
             .arg(int(noUpdate))
             .arg(int(noDelete)));
}

void TBancoTeste::exec(const QString &sql)
{
    m_db->exec(sql);
}

QString TBancoTeste::scalar(const QString &sql)
{
    PgResult r = m_db->exec(sql);
    if (PQntuples(r.get()) == 0 || PQgetisnull(r.get(), 0, 0))
        return QString();
    return QString::fromUtf8(PQgetvalue(r.get(), 0, 0));
}
