/*
 * Feeds text pieces to TPacoteSerial and compares the packets delivered by its pacote signal, in
 * order. Delimiters are set first, a collector is connected, and then text arrives through receber
 * or from a device. Between pieces the splitter holds the unfinished packet, so the tests also
 * look at when that remainder is dropped: past the maximum size, or when a delimiter changes.
 */
#include "U_PacoteSerial.h"

#include <QBuffer>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

QStringList pacotes(TPacoteSerial &s, const QStringList &pedacos)
{
    QStringList recebidos;
    QObject::connect(&s, &TPacoteSerial::pacote, [&](const QString &p) { recebidos << p; });
    for (const QString &p : pedacos)
        s.receber(p);
    return recebidos;
}

struct Caso
{
    const char *nome;
    QString inicio, fim;
    QStringList pedacos;
    QStringList esperados;
};

TEST(TPacoteSerial, SeparaPorInicioEFim)
{
    const QString STX = QStringLiteral("\x02");
    const QString CR = QStringLiteral("\r");
    // Literals are split after \x02 because the A that follows is a hex digit and would become
    // part of the escape. Delimiters stay in the packet; with a start but no stop, [1][2][ yields
    // two packets and the last [ waits.
    const std::vector<Caso> casos {
        {"lixo antes do inicio e dois pacotes",
         STX,
         CR,
         {"lixo\x02"
          "A1\r\n\x02"
          "A2\r"},
         {"\x02"
          "A1\r",
          "\x02"
          "A2\r"}},
        {"pacote partido entre leituras",
         STX,
         CR,
         {"\x02"
          "A",
          "1",
          "\r\x02"},
         {"\x02"
          "A1\r"}},
        {"so fim: o pacote comeca depois do anterior", {}, CR, {"A1\r\nA2\r"}, {"A1\r", "\nA2\r"}},
        {"so inicio: o pacote termina no inicio seguinte", "[", {}, {"[1][2]["}, {"[1]", "[2]"}},
        {"nenhum: cada leitura e um pacote", {}, {}, {"abc", "de"}, {"abc", "de"}},
        {"inicio de dois caracteres partido", "<<", ">", {"x<", "<A>"}, {"<<A>"}},
        {"inicio repetido dentro do pacote fica", "[", "]", {"[1[2]"}, {"[1[2]"}},
        {"fim antes de qualquer inicio e descartado", "[", "]", {"]]x[5]"}, {"[5]"}},
    };
    for (const auto &c : casos) {
        TPacoteSerial s;
        s.setStartString(c.inicio);
        s.setStopString(c.fim);
        EXPECT_EQ(pacotes(s, c.pedacos), c.esperados) << c.nome;
    }
}

TEST(TPacoteSerial, PacoteSemFimAlemDoMaximoEDescartado)
{
    TPacoteSerial s;
    s.setStartString(QStringLiteral("["));
    s.setStopString(QStringLiteral("]"));
    s.setTamanhoMaximo(16);
    // The 41 characters pass the limit of 16 without a stop. Were they kept, [7] would end that
    // packet and come out joined to it.
    const QStringList r = pacotes(s, {QStringLiteral("[") + QString(40, QLatin1Char('x')), QStringLiteral("[7]")});
    EXPECT_EQ(r, QStringList {QStringLiteral("[7]")});
}

TEST(TPacoteSerial, TrocarDelimitadoresDescartaOPedacoPendente)
{
    TPacoteSerial s;
    s.setStartString(QStringLiteral("["));
    s.setStopString(QStringLiteral("]"));
    QStringList r;
    QObject::connect(&s, &TPacoteSerial::pacote, [&](const QString &p) { r << p; });
    s.receber(QStringLiteral("[12"));
    // Without the discard here, [12 and 3) would join into the packet [123). With it, 3) stands
    // before any start and is dropped.
    s.setStopString(QStringLiteral(")"));
    s.receber(QStringLiteral("3)[4)"));
    EXPECT_EQ(r, QStringList {QStringLiteral("[4)")});
}

// A handler may feed the splitter again (a nested event loop delivering more data).
TEST(TPacoteSerial, ManipuladorPodeAlimentarDeNovo)
{
    TPacoteSerial s;
    s.setStopString(QStringLiteral(";"));
    QStringList r;
    QObject::connect(&s, &TPacoteSerial::pacote, [&](const QString &p) {
        r << p;
        // The condition ends the recursion: c; does not feed the splitter again. The nested c;
        // comes out before b;, which must survive the inner call.
        if (p == QStringLiteral("a;"))
            s.receber(QStringLiteral("c;"));
    });
    s.receber(QStringLiteral("a;b;"));
    EXPECT_EQ(r, (QStringList {QStringLiteral("a;"), QStringLiteral("c;"), QStringLiteral("b;")}));
}

TEST(TPacoteSerial, LeODispositivoComoLatin1)
{
    QBuffer dispositivo;
    dispositivo.open(QIODevice::ReadWrite);
    TPacoteSerial s;
    s.setDispositivo(&dispositivo);
    s.setStopString(QStringLiteral("\r"));
    QSignalSpy espiao(&s, &TPacoteSerial::pacote);
    dispositivo.write("\xe9"
                      "100\r");
    // QBuffer has one position for reading and writing, so it goes back to the first byte before
    // the signal.
    dispositivo.seek(0);
    emit dispositivo.readyRead();
    ASSERT_EQ(espiao.count(), 1);
    EXPECT_EQ(espiao.at(0).at(0).toString(), QStringLiteral("é100\r"));
}

} // namespace
