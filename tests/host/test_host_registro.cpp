// The host's checks of the weight record and of the build: --verify-log over a clean chain and after a weight was
// changed behind the module's back, --version beside the library's own sha256.

#include "TestDatabase.h"

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

struct Saida
{
    int codigo;
    QString texto, erro;
};

Saida roda(const QStringList &args)
{
    QProcess host;
    host.start(QStringLiteral(BALANCAO_HOST_PATH), args);
    if (!host.waitForFinished(60000))
        return {-1, QString(), QStringLiteral("timeout")};
    return {host.exitCode(),
            QString::fromUtf8(host.readAllStandardOutput()),
            QString::fromUtf8(host.readAllStandardError())};
}

} // namespace

TEST(HostVerifyLog, ExitsZeroOnlyWhenTheChainHoldsAndNamesTheFirstBrokenLink)
{
    REQUIRE_TEST_DATABASE();
    TestDatabase &tdb = TestDatabase::instance();
    const QStringList verifica {QStringLiteral("--url"), tdb.url(), QStringLiteral("--verify-log")};
    Saida s = roda(verifica);
    EXPECT_EQ(s.codigo, 0) << s.erro.toStdString();
    const QString elos = tdb.scalar(QStringLiteral("select count(*) from kavro_pec.cadeia_peso"));
    EXPECT_EQ(s.texto, QStringLiteral("links checked: %1\nthe chain holds\n").arg(elos));

    // the owner changes a stored weight: its last link no longer holds it
    const QString elo = tdb.scalar(
        QStringLiteral("select max(elo) from kavro_pec.cadeia_peso where origem = 'PESAGEM' and id_origem = 6"));
    tdb.exec(QStringLiteral("update kavro_pec.pesagem set peso_bruto = peso_bruto + 50 where id_pesagem = 6"));
    s = roda(verifica);
    EXPECT_EQ(s.codigo, 1);
    EXPECT_EQ(s.texto,
              QStringLiteral("links checked: %1\nfirst broken link: %2 (weighing 6): weighing 6: peso_bruto\n")
                  .arg(elos, elo));
    tdb.exec(QStringLiteral("update kavro_pec.pesagem set peso_bruto = peso_bruto - 50 where id_pesagem = 6"));
    EXPECT_EQ(roda(verifica).codigo, 0) << "the weight put back";

    EXPECT_NE(
        roda({QStringLiteral("--url"), tdb.url(), QStringLiteral("--verify-log"), QStringLiteral("--listing")}).codigo,
        0)
        << "options that do not go together";
}

TEST(HostVersion, PrintsTheVersionAndTheLibrarysSha256)
{
    QFile lib(QStringLiteral(BALANCAO_MODULE_PATH));
    ASSERT_TRUE(lib.open(QIODevice::ReadOnly));
    const QString sha =
        QString::fromLatin1(QCryptographicHash::hash(lib.readAll(), QCryptographicHash::Sha256).toHex());
    const Saida s = roda({QStringLiteral("--version")});
    EXPECT_EQ(s.codigo, 0) << s.erro.toStdString();
    EXPECT_EQ(s.texto, QStringLiteral("libbalancao 1.0 sha256:%1\n").arg(sha));
}
