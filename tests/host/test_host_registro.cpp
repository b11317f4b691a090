// The host's checks of the weight record and of the build: --verify-log over a clean chain and after a weight was
// changed behind the module's back, --version beside the library's own sha256.

#include "LePdf.h"
#include "TestDatabase.h"

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// What one run of the host left behind. A codigo of -1 with "timeout" in erro stands for any run
// for which waitForFinished gave false, a host that could not be started included.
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
    // Counted in the table instead of fixed in the test, so the check holds whatever number of
    // links the chain has by now.
    const QString elos = tdb.scalar(QStringLiteral("select count(*) from kavro_pec.cadeia_peso"));
    EXPECT_EQ(s.texto, QStringLiteral("links checked: %1\nthe chain holds\n").arg(elos));

    // the owner changes a stored weight: its last link no longer holds it
    const QString elo = tdb.scalar(
        QStringLiteral("select max(elo) from kavro_pec.cadeia_peso where origem = 'PESAGEM' and id_origem = 6"));
    // The update goes straight to the table and is expected to add no link: the count stays at
    // elos while the newest link of weighing 6 no longer agrees with the row.
    tdb.exec(QStringLiteral("update kavro_pec.pesagem set peso_bruto = peso_bruto + 50 where id_pesagem = 6"));
    s = roda(verifica);
    EXPECT_EQ(s.codigo, 1);
    EXPECT_EQ(s.texto,
              QStringLiteral("links checked: %1\nfirst broken link: %2 (weighing 6): weighing 6: peso_bruto\n")
                  .arg(elos, elo));
    // The exact inverse of the update above; without it the chain would stay broken for later
    // checks, and the ticket test uses weighing 6 too.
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
    // Hashed from the file on disk as lower-case hex, so the host must report the very library
    // named by BALANCAO_MODULE_PATH.
    const QString sha =
        QString::fromLatin1(QCryptographicHash::hash(lib.readAll(), QCryptographicHash::Sha256).toHex());
    const Saida s = roda({QStringLiteral("--version")});
    EXPECT_EQ(s.codigo, 0) << s.erro.toStdString();
    EXPECT_EQ(s.texto, QStringLiteral("balancao-host 1.0\nlibbalancao 1.0 sha256:%1\n").arg(sha));
}

// The steps build on each other: three printings, the check of their shared code, a changed tare,
// then false codes. The expected copy numbers 1 to 3 need a weighing with no earlier row in
// impressao_ticket.
TEST(HostVerifyTicket, ACodeVerifiesAfterPrintingAndNamesTheWeightChangedSince)
{
    REQUIRE_TEST_DATABASE();
    TestDatabase &tdb = TestDatabase::instance();
    QTemporaryDir dir;
    // Layout A gives a plain file read as Latin-1; another layout is taken as a PDF and goes
    // through TextoPdf. A text file that cannot be opened gives an empty string, in which no code
    // is found.
    auto imprime = [&](const QString &layout, const QString &arquivo) {
        const Saida s = roda({QStringLiteral("--url"),
                              tdb.url(),
                              QStringLiteral("--ticket"),
                              QStringLiteral("6"),
                              QStringLiteral("--layout"),
                              layout,
                              QStringLiteral("--out"),
                              dir.filePath(arquivo)});
        EXPECT_EQ(s.codigo, 0) << s.erro.toStdString();
        if (layout == QLatin1String("A")) {
            QFile f(dir.filePath(arquivo));
            return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
        }
        return TextoPdf(dir.filePath(arquivo));
    };
    // Accepts the label with or without accents, so one pattern serves both the text and the PDF;
    // the code runs up to the next white space.
    static const QRegularExpression codigo(QStringLiteral("(?:Codigo de verificacao|Código de verificação): (\\S+)"));

    // the first printing carries the code of the weighing's last link and no copy mark; every later one is a copy
    const QString primeira = imprime(QStringLiteral("A"), QStringLiteral("1.txt"));
    const QString elo = tdb.scalar(QStringLiteral("select max(elo) from kavro_pec.cadeia_peso where id_pesagem = 6"));
    const QString code = codigo.match(primeira).captured(1);
    // A code is the link number, a dash and a remainder. The dash in the comparison keeps link 5
    // from passing for link 57, and an unmatched pattern gives an empty code, which fails here.
    EXPECT_TRUE(code.startsWith(elo + QLatin1Char('-'))) << primeira.toStdString();
    EXPECT_FALSE(primeira.contains(QStringLiteral("2a VIA")));
    EXPECT_TRUE(imprime(QStringLiteral("A"), QStringLiteral("2.txt")).contains(QStringLiteral("2a VIA")));
    const QString pdf = imprime(QStringLiteral("C"), QStringLiteral("3.pdf"));
    EXPECT_EQ(codigo.match(pdf).captured(1), code) << "the same state, the same code";
    EXPECT_TRUE(pdf.contains(QStringLiteral("2ª VIA")));
    // Each row becomes via, layout, origem and usuario run together: 3CHOSToperador is via 3,
    // layout C, HOST, operador. The number goes on from layout A to layout C instead of starting
    // again.
    EXPECT_EQ(tdb.scalar(QStringLiteral("select string_agg(via || layout || origem || usuario, ',' order by via) "
                                        "from kavro_pec.impressao_ticket where id_pesagem = 6")),
              "1AHOSToperador,2AHOSToperador,3CHOSToperador");

    const QStringList verifica {QStringLiteral("--url"), tdb.url(), QStringLiteral("--verify-ticket"), code};
    Saida s = roda(verifica);
    EXPECT_EQ(s.codigo, 0) << s.texto.toStdString() << s.erro.toStdString();
    EXPECT_EQ(s.texto, QStringLiteral("ticket %1 of weighing 6: the database holds what it printed\n").arg(code));

    tdb.exec(QStringLiteral("update kavro_pec.pesagem set tara = tara - 100 where id_pesagem = 6"));
    s = roda(verifica);
    EXPECT_EQ(s.codigo, 1);
    EXPECT_EQ(s.texto, QStringLiteral("ticket %1: weighing 6 changed since it was printed: tara\n").arg(code));
    // Restored before the false codes are tried, so that each refusal comes from the code and not
    // from the changed tare.
    tdb.exec(QStringLiteral("update kavro_pec.pesagem set tara = tara + 100 where id_pesagem = 6"));

    // A made-up link, the real code with its last character replaced, and the real link with
    // another remainder. With a code 12-4f5e6d7c the last two are 12-4f5e6d7X and 12-00000000.
    for (const QString &falso : {QStringLiteral("999999-00000000"),
                                 code.left(code.size() - 1) + QLatin1Char('X'),
                                 code.left(code.indexOf(QLatin1Char('-')) + 1) + QStringLiteral("00000000")}) {
        s = roda({QStringLiteral("--url"), tdb.url(), QStringLiteral("--verify-ticket"), falso});
        EXPECT_EQ(s.codigo, 1) << falso.toStdString() << ": " << s.texto.toStdString();
    }
}
