#include "LePdf.h"
#include "TestDatabase.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Saida
{
    int codigo;
    QString erro;
};

Saida roda(const QStringList &args)
{
    QProcess host;
    host.start(QStringLiteral(BALANCAO_HOST_PATH), QStringList {"--url", TestDatabase::instance().url()} + args);
    if (!host.waitForFinished(60000))
        return {-1, QStringLiteral("timeout")};
    return {host.exitCode(), QString::fromUtf8(host.readAllStandardError())};
}

} // namespace

TEST(HostPrinting, WritesTicketsAndTheListingAndExits)
{
    REQUIRE_TEST_DATABASE();
    QTemporaryDir dir;
    // A: the text page; B, C, D: PDF
    const QString txt = dir.filePath("ticket.txt");
    Saida s = roda({"--ticket", "6", "--layout", "A", "--out", txt});
    ASSERT_EQ(s.codigo, 0) << s.erro.toStdString();
    QFile f(txt);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> linhas = f.readAll().split('\n');
    EXPECT_EQ(linhas.size(), 37) << "36 lines of 80 columns";
    EXPECT_TRUE(linhas.at(12).startsWith("Categoria Expedicao Mercado Interno")) << "method C positions, accents gone";
    for (const char *layout : {"B", "C", "D"}) {
        const QString pdf = dir.filePath(QStringLiteral("ticket-%1.pdf").arg(layout));
        s = roda({"--ticket", "6", "--layout", layout, "--out", pdf});
        ASSERT_EQ(s.codigo, 0) << layout << s.erro.toStdString();
        EXPECT_TRUE(TextoPdf(pdf).contains("MNO 7890")) << layout;
    }
    const QString configurado = dir.filePath("configurado.pdf");
    s = roda({"--ticket", "6", "--out", configurado});
    ASSERT_EQ(s.codigo, 0) << s.erro.toStdString();
    EXPECT_TRUE(TextoPdf(configurado).contains("PESO ENTRADA")) << "the demo plant is configured for layout C";

    const QString listagem = dir.filePath("listagem.pdf");
    s = roda({"--listing", "--category", "1", "--out", listagem});
    ASSERT_EQ(s.codigo, 0) << s.erro.toStdString();
    const QString texto = TextoPdf(listagem);
    EXPECT_TRUE(texto.contains("Balança"));
    EXPECT_TRUE(texto.contains("Categoria: Expedição Mercado Interno"));
}

TEST(HostPrinting, FailsWithAMessage)
{
    REQUIRE_TEST_DATABASE();
    QTemporaryDir dir;
    const struct
    {
        QStringList args;
        const char *mensagem;
    } casos[] = {
        {{"--ticket", "99999", "--out", dir.filePath("x.pdf")}, "Pesagem 99999 não encontrada."},
        {{"--ticket", "6", "--layout", "B", "--out", dir.filePath("nao/existe/x.pdf")}, "Não foi possível gravar"},
        {{"--ticket", "6", "--layout", "A", "--out", dir.filePath("nao/existe/x.txt")}, "Não foi possível gravar"},
        {{"--ticket", "6", "--layout", "E", "--out", dir.filePath("x.pdf")}, "--layout must be A, B, C or D"},
        {{"--ticket", "6"}, "--out FILE is required"},
        {{"--listing", "--out", dir.filePath("nao/existe/l.pdf")}, "Não foi possível gravar"},
        {{"--listing", "--category", "999", "--out", dir.filePath("l.pdf")}, "Categoria 999 não cadastrada."},
    };
    for (const auto &c : casos) {
        const Saida s = roda(c.args);
        EXPECT_NE(s.codigo, 0) << c.args.join(' ').toStdString();
        EXPECT_TRUE(s.erro.contains(QString::fromUtf8(c.mensagem))) << s.erro.toStdString();
    }
}
