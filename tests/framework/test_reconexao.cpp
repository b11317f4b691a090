// A lost connection is connected again without freezing the screens: a notice says so, timers and painting go on,
// and nothing else runs on the connection meanwhile.
#include "DbError.h"
#include "FwTestKit.h"
#include "TDatabase.h"
#include "TestDatabase.h"
#include "U_AvisoReconexao.h"

#include <QApplication>
#include <QLabel>
#include <QTcpServer>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

TEST(Reconexao, TheScreensKeepBeingPaintedUnderANoticeWhileTheConnectionIsTriedAgain)
{
    REQUIRE_TEST_DATABASE();
    // the first host takes the connection and never answers: each attempt waits for its connect_timeout there
    QTcpServer mudo;
    // Port 0 lets the system choose a free port; serverPort() reads it back when the URL is built.
    ASSERT_TRUE(mudo.listen(QHostAddress::LocalHost, 0));
    const QUrl u(TestDatabase::instance().url(QStringLiteral("operator")));
    // libpq tries the hosts of the URL in order, so every connection passes by the silent host
    // first. User and password are percent-encoded, since an @ or a / in them would split the URL
    // elsewhere. The path brings its own slash, hence no separator before %5.
    const QString url = QStringLiteral("postgresql://%1:%2@127.0.0.1:%3,127.0.0.1:%4%5?connect_timeout=2")
                            .arg(QString::fromUtf8(QUrl::toPercentEncoding(u.userName())),
                                 QString::fromUtf8(QUrl::toPercentEncoding(u.password())))
                            .arg(mudo.serverPort())
                            .arg(u.port())
                            .arg(u.path());
    TDatabase db;
    db.Params() << QStringLiteral("URL=") + url;
    db.Open();
    TAvisoReconexao::instala(db);

    int batidas = 0;
    bool avisoVisto = false, banco = false;
    QTimer relogio;
    QObject::connect(&relogio, &QTimer::timeout, [&] {
        ++batidas;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("avisoReconexao") && w->isVisible()
                && qobject_cast<QLabel *>(w)->text() == TAvisoReconexao::texto())
                avisoVisto = true;
        // nothing else runs on the connection meanwhile
        if (batidas == 4) {
            // The fourth tick comes about 200 ms after the start, well within the two-second wait.
            // The exception is caught here because Qt does not support exceptions that leave a
            // slot.
            try {
                db.exec(QStringLiteral("select 1"));
            } catch (const EDatabaseError &e) {
                banco = e.message().contains(QStringLiteral("sendo restabelecida"));
            }
        }
    });
    relogio.start(50);

    // The pid is asked through db itself, so the backend ended next is the one serving this
    // connection. The second argument makes the server wait up to five seconds for its end.
    const QString pid = QString::fromUtf8(PQgetvalue(db.exec(QStringLiteral("select pg_backend_pid()")).get(), 0, 0));
    TestDatabase::instance().exec(QStringLiteral("select pg_terminate_backend(%1, 5000)").arg(pid), "super");
    try {
        // The statement that finds the connection lost still fails after the reconnection; the one
        // at the end of the test succeeds.
        db.exec(QStringLiteral("select 1"));
        ADD_FAILURE() << "no error";
    } catch (const EDatabaseError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("foi restabelecida"))) << e.message().toStdString();
    }
    relogio.stop();
    // Two seconds at 50 ms give about 40 ticks; half of them is enough, for slow machines.
    EXPECT_GE(batidas, 20) << "the event loop ran during the two seconds of the silent host";
    EXPECT_TRUE(avisoVisto);
    EXPECT_TRUE(banco);
    for (QWidget *w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->objectName() == QLatin1String("avisoReconexao") && w->isVisible()) << "the notice is gone";
    EXPECT_EQ(QString::fromUtf8(PQgetvalue(db.exec(QStringLiteral("select 1")).get(), 0, 0)), "1");
}
