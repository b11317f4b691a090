/*
 * Checks how text from a scale becomes a weight and a stability flag, along two paths. TBalanca is
 * configured once and fed message after message, remembering the weight shown and the run of equal
 * readings; processarStringBalanca takes the station settings on each call and keeps its state in
 * the caller's TPesagem. The functions that cut messages, parse numbers and format them by mask
 * are tested apart. Order matters in the tables of steps, because a result depends on the messages
 * before it. Texts that follow the regional settings are built from the system's own marks.
 */
#include "U_RotinaBalanca.h"

#include <QLocale>
#include <clocale>
#include <functional>
#include <gtest/gtest.h>
#include <random>

// The reader runs under the workstation's regional settings: ctest runs this program in the C locale and in a
// Portuguese one.

namespace {

const QString STX = QStringLiteral("\x02");
const QString ETX = QStringLiteral("\x03");
const QString CR = QStringLiteral("\r");
const QString LF = QStringLiteral("\n");

// Expected texts are put together with this mark, so one table holds both where the system writes
// 12.5 and where it writes 12,5.
QString decimal()
{
    return QLocale::system().decimalPoint();
}

QString grupo()
{
    return QLocale::system().groupSeparator();
}

// One message and the reader's state after it. Weight and stability are checked even when the
// message was not processed, because they must then still hold what was shown before.
struct Passo
{
    QString mensagem;
    double peso;
    bool estavel;
    // False when the message is shorter than the fixed size, refused by the protocol 2 screening,
    // or still waiting for its confirmation.
    bool processada;
};

// The settings are applied once and all steps run on the same reader, so inserting or moving a
// step changes what the later ones must expect.
struct Cenario
{
    const char *nome;
    std::function<void(TBalanca &)> configurar;
    std::vector<Passo> passos;
};

// Weight at positions 2..7, repeated readings decide.
void posicionalRepeticao(TBalanca &b)
{
    // Positions count from one: in X012340 the X is position 1 and the field is 012340.
    b.setPosicaoInicioPeso(2);
    b.setTamanhoPeso(6);
    b.setCasasDecimaisPeso(0);
    b.setUtilizaEstabilizacaoBalanca(0);
    b.setQuantidadeVerificacoesPeso(3);
}

// Weight at 3..8, stable when position 2 holds 'E'.
void posicionalCaracter(TBalanca &b)
{
    // Line breaks are left out before positions are counted, but \x02 is counted. So
    // \nXE001500\r\n and \x02E004010\r both have E at position 2 and the weight at 3 to 8.
    b.setPosicaoInicioPeso(3);
    b.setTamanhoPeso(6);
    b.setPosicaoCaracterEstabilizacao(2);
    b.setCaracterPesoEstavel(QStringLiteral("E"));
    b.setUtilizaEstabilizacaoBalanca(1);
}

std::vector<Cenario> cenarios()
{
    // A count of three asks for three repeats after the first reading: 12340 is stable at its
    // fourth message, and 12350 starts a new run. Changing the count moves the step where
    // stability first appears.
    return {
        {"EstavelNaQuartaLeituraIgual",
         posicionalRepeticao,
         {{QStringLiteral("X012340"), 12340, false, true},
          {QStringLiteral("X012340"), 12340, false, true},
          {QStringLiteral("X012340"), 12340, false, true},
          {QStringLiteral("X012340"), 12340, true, true},
          {QStringLiteral("X012340"), 12340, true, true},
          {QStringLiteral("X012350"), 12350, false, true}}},
        {"SeparadoresDeMilharEDecimal",
         [](TBalanca &b) {
             posicionalRepeticao(b);
             // Seven characters are needed for 1.234,5. With no decimals set, both marks are
             // dropped and the digits give 12345; the shorter 12.345 is accepted as well.
             b.setTamanhoPeso(7);
         },
         {{QStringLiteral("X1.234,5"), 12345, false, true}, {QStringLiteral("X12.345"), 12345, false, true}}},
        {"CasasDecimaisImplicitas",
         [](TBalanca &b) {
             posicionalRepeticao(b);
             b.setTamanhoPeso(7);
             // The last digit is the decimal, whether or not the message has a mark: 1.234,5 and
             // 0012345 both become 12345 divided by 10, or 1234.5.
             b.setCasasDecimaisPeso(1);
         },
         {{QStringLiteral("X1.234,5"), 1234.5, false, true}, {QStringLiteral("X0012345"), 1234.5, false, true}}},
        // A field that is not a clean number keeps the weight shown, is never stable and breaks the run of
        // equal readings.
        {"CampoSujoMantemPesoSemEstabilidade",
         [](TBalanca &b) {
             posicionalRepeticao(b);
             // At the start 1000 is stable at the third message, because the first one still
             // differs from the initial 0. After the bad fields the run is back at zero but 1000
             // is still shown, so the first good message already counts as a repeat and the second
             // one is stable.
             b.setQuantidadeVerificacoesPeso(2);
         },
         {{QStringLiteral("X001000"), 1000, false, true},
          {QStringLiteral("X001000"), 1000, false, true},
          {QStringLiteral("X001000"), 1000, true, true},
          {QStringLiteral("X-01000"), 1000, false, true},
          {QStringLiteral("X00A000"), 1000, false, true},
          {QStringLiteral("X00 000"), 1000, false, true},
          {QStringLiteral("X1.2.30"), 1000, false, true},
          {QStringLiteral("X1,2,30"), 1000, false, true},
          {QStringLiteral("X"), 1000, false, true},
          {QStringLiteral("X001000"), 1000, false, true},
          {QStringLiteral("X001000"), 1000, true, true}}},
        {"CampoSujoComCaracterEstavelNaoEstabiliza",
         posicionalCaracter,
         {{QStringLiteral("\x02M004000\r"), 4000, false, true},
          {QStringLiteral("\x02"
                          "E00#000\r"),
           4000,
           false,
           true},
          {QStringLiteral("\x02"
                          "E004010\r"),
           4010,
           true,
           true}}},
        {"SemMetodoDeEstabilidadeNuncaEstavel",
         [](TBalanca &b) {
             posicionalRepeticao(b);
             // Neither the character nor the repetition is in use, so there is no ground for
             // calling a weight stable, however often it repeats.
             b.setQuantidadeVerificacoesPeso(0);
         },
         {{QStringLiteral("X000500"), 500, false, true}, {QStringLiteral("X000500"), 500, false, true}}},
        {"Protocolo1ForcaEstavel",
         [](TBalanca &b) {
             posicionalRepeticao(b);
             b.setQuantidadeVerificacoesPeso(0);
             // Here stability does not depend on the readings: even the first 600 after 500 is
             // stable.
             b.setUtilizaProtocoloPrt1(true);
         },
         {{QStringLiteral("X000500"), 500, true, true}, {QStringLiteral("X000600"), 600, true, true}}},
        {"CaracterEstavelContadoSemQuebras",
         posicionalCaracter,
         {{QStringLiteral("\nXE001500\r\n"), 1500, true, true},
          {QStringLiteral("XE001500"), 1500, true, true},
          {QStringLiteral("\r\nXM001600"), 1600, false, true},
          {QStringLiteral("XM001600"), 1600, false, true}}},
        // With no stable character configured, a message too short to carry one is not stable.
        {"CaracterAusenteNaoConfere",
         [](TBalanca &b) {
             posicionalCaracter(b);
             // Position 20 lies past the end of the 8-character message, so the character found is
             // as empty as the one configured. Two empty texts must not count as a match.
             b.setCaracterPesoEstavel(QString());
             b.setPosicaoCaracterEstabilizacao(20);
         },
         {{QStringLiteral("XE001500"), 1500, false, true}}},
        {"TamanhoFixoDaMensagem",
         [](TBalanca &b) {
             posicionalCaracter(b);
             // Ten is a minimum: the 7-character message is skipped and leaves 1500 and its
             // stability as they were, while the 13-character one is read and its extra characters
             // ignored.
             b.setTamanhoBuffer(10);
         },
         {{QStringLiteral("XE001500ab"), 1500, true, true},
          {QStringLiteral("XE00160"), 1500, true, false},
          {QStringLiteral("XE00170012"), 1700, true, true},
          {QStringLiteral("XM00180099999"), 1800, false, true}}},
        {"SequenciaDePesagem",
         [](TBalanca &b) {
             // The text before the blank identifies the weighing. When 7 or 8 first arrives, the
             // weight goes to 0 and stays there for that message; the next message with the same
             // indicator brings the value. Without a usable indicator the old weight remains, no
             // longer stable.
             b.setFormaEnvioPeso(1);
             b.setPosicaoInicioIndicadorPesagem(1);
             b.setTamanhoPeso(6);
             b.setUtilizaEstabilizacaoBalanca(1);
         },
         {{QStringLiteral("7 001230"), 0, true, true},
          {QStringLiteral("7 001230"), 1230, true, true},
          {QStringLiteral("7 001230\r\n"), 1230, true, true},
          {QStringLiteral("8 001250"), 0, true, true},
          {QStringLiteral("8 001250"), 1250, true, true},
          // no blank: no indicator, so no new weighing
          {QStringLiteral("9001260"), 1250, false, true},
          {QStringLiteral("X 001270"), 1250, false, true}}},
        // Confirmation by three equal messages; until then the weight shown before stays and is not stable.
        {"Protocolo2Confirmacao",
         [](TBalanca &b) {
             // A U or a blank after the bracket marks the weight as unstable but does not count as
             // a difference: [12.6] followed by two [U12.6] makes the three equal messages that
             // confirm 12.6. Once confirmed, a plain [12.6] is stable at once.
             b.setProtocoloCapturaPeso(2);
             b.setUtilizaEstabilizacaoBalanca(1);
         },
         {{QStringLiteral("[12.5]"), 0, false, false},
          {QStringLiteral("[12.5]"), 0, false, false},
          {QStringLiteral("[12.5]"), 12.5, true, true},
          {QStringLiteral("[12.5]\r\n"), 12.5, true, true},
          {QStringLiteral("[12.6]"), 12.5, false, false},
          {QStringLiteral("[U12.6]"), 12.5, false, false},
          {QStringLiteral("[U12.6]"), 12.6, false, true},
          {QStringLiteral("[ 12.6]"), 12.6, false, true},
          {QStringLiteral("[12.6]"), 12.6, true, true},
          {QStringLiteral("[-3.5]"), 12.6, false, false}}},
        {"Protocolo2Rejeicoes",
         [](TBalanca &b) {
             // After 7.5 is confirmed, messages with two bracket pairs, two points or a U in the
             // middle are refused and change nothing, not even the stability. The run also
             // survives them, as the last [7.5] needs no new confirmation.
             b.setProtocoloCapturaPeso(2);
             b.setUtilizaEstabilizacaoBalanca(1);
         },
         {{QStringLiteral("[7.5]"), 0, false, false},
          {QStringLiteral("[7.5]"), 0, false, false},
          {QStringLiteral("[7.5]"), 7.5, true, true},
          {QStringLiteral("[12.5][12.6]"), 7.5, true, false},
          {QStringLiteral("[1.2.5]"), 7.5, true, false},
          {QStringLiteral("[12U5]"), 7.5, true, false},
          // passes the screening but is no number: shown weight stays, not stable
          {QStringLiteral("[7x5]"), 7.5, false, true},
          {QStringLiteral("[7.5]"), 7.5, true, true}}},
        {"Protocolo2RepeticaoSemCaracter",
         [](TBalanca &b) {
             b.setProtocoloCapturaPeso(2);
             b.setUtilizaEstabilizacaoBalanca(0);
             // Two waits follow one another: the third message confirms 5 and shows it, and the
             // repetition then makes it stable at the fifth.
             b.setQuantidadeVerificacoesPeso(1);
         },
         {{QStringLiteral("[5]"), 0, false, false},
          {QStringLiteral("[5]"), 0, false, false},
          {QStringLiteral("[5]"), 5, false, true},
          {QStringLiteral("[5]"), 5, false, true},
          {QStringLiteral("[5]"), 5, true, true}}},
    };
}

// GoogleTest finds this by name in the namespace of Cenario. Without it a failure would print the
// raw bytes of the structure.
void PrintTo(const Cenario &c, std::ostream *os)
{
    *os << c.nome;
}

// Carries the parameter type for TEST_P. The plain TEST cases under the same suite name do not use
// this class.
class LeituraTBalanca : public ::testing::TestWithParam<Cenario>
{
};

TEST_P(LeituraTBalanca, SegueAsRegras)
{
    const Cenario &c = GetParam();
    TBalanca b;
    c.configurar(b);
    int i = 0;
    for (const Passo &p : c.passos) {
        // The expectations below are the same lines for all steps, so the trace is what tells
        // which message failed.
        SCOPED_TRACE(::testing::Message() << "mensagem " << i++ << ": " << p.mensagem.toStdString());
        b.processarString(p.mensagem);
        EXPECT_DOUBLE_EQ(b.Peso(), p.peso);
        EXPECT_EQ(b.PesoEstavel(), p.estavel);
        EXPECT_EQ(b.StringProcessada(), p.processada);
    }
}

// GoogleTest accepts just letters, digits and underscores in these names and needs them to be
// unique, which binds the nome of each scenario.
INSTANTIATE_TEST_SUITE_P(Cenarios, LeituraTBalanca, ::testing::ValuesIn(cenarios()), [](const auto &info) {
    return std::string(info.param.nome);
});

TEST(LeituraTBalancaRegional, Protocolo2AceitaOSeparadorDaEstacao)
{
    TBalanca b;
    b.setProtocoloCapturaPeso(2);
    b.setUtilizaEstabilizacaoBalanca(1);
    // The scenarios write a point whatever the locale; here the station's own mark is used, so
    // under a Portuguese locale the message is [12,5].
    const QString m = QStringLiteral("[12") + decimal() + QStringLiteral("5]");
    for (int i = 0; i < 3; ++i)
        b.processarString(m);
    EXPECT_DOUBLE_EQ(b.Peso(), 12.5);
    EXPECT_TRUE(b.PesoEstavel());
}

TEST(LeituraTBalanca, MensagemEmBytesLidaComoLatin1)
{
    TBalanca b;
    posicionalCaracter(b);
    b.setCaracterPesoEstavel(QStringLiteral("é"));
    // Byte E9 is é in Latin-1, but alone it is not valid UTF-8, so another decoding would miss the
    // stable character. The literal is split because the zeros after it are hex digits.
    b.processarString(QVariant(QByteArray("X\xe9"
                                          "002000")));
    EXPECT_DOUBLE_EQ(b.Peso(), 2000);
    EXPECT_TRUE(b.PesoEstavel());
}

TEST(LeituraTBalanca, ConfigurarCopiaOsSeteAjustesDaEstacao)
{
    TParametrizacaoPeriferico p;
    p.PosicoesInicioEstab = 2;
    p.CaracterEstab = QStringLiteral("E");
    p.PosicoesInicioPeso = 3;
    p.TamanhoString = 6;
    p.NumeroDecimais = 1;
    p.UtilizaEstabilizacaoBalanca = 1;
    // Four repeats are asked for, yet one message is enough below, because the flag above selects
    // the stable character instead. The count is therefore checked through its getter.
    p.QuantidadeVerificacaoPeso = 4;
    TBalanca b;
    b.configurar(p);
    b.processarString(QStringLiteral("\x02"
                                     "E012345\r"));
    // The field 012345 with one decimal gives 1234.5; wrong positions, size or decimals would
    // change the figure.
    EXPECT_DOUBLE_EQ(b.Peso(), 1234.5);
    EXPECT_TRUE(b.PesoEstavel());
    EXPECT_EQ(b.QuantidadeVerificacoesPeso(), 4);
}

// Random bytes under random settings: nothing escapes, the weight stays a number.
TEST(LeituraTBalanca, BytesAleatoriosNuncaQuebram)
{
    // A fixed seed repeats the same sequence on each run, so a failure can be followed up.
    std::mt19937 gerador(20240611);
    std::uniform_int_distribution<int> byte(0, 255);
    // Reaches below zero and past the longest message, which has 29 characters, so positions fall
    // outside the text on both sides.
    std::uniform_int_distribution<int> pequeno(-3, 40);
    for (int leitor = 0; leitor < 200; ++leitor) {
        TBalanca b;
        b.setPosicaoInicioPeso(pequeno(gerador));
        b.setTamanhoPeso(pequeno(gerador));
        // The remainder keeps the sign, so the range is -3 to 7 and negative decimals are tried
        // too.
        b.setCasasDecimaisPeso(pequeno(gerador) % 8);
        b.setPosicaoCaracterEstabilizacao(pequeno(gerador));
        b.setCaracterPesoEstavel(QString(QChar(byte(gerador))));
        b.setUtilizaEstabilizacaoBalanca(byte(gerador) % 3);
        b.setQuantidadeVerificacoesPeso(byte(gerador) % 4);
        b.setProtocoloCapturaPeso(byte(gerador) % 3);
        b.setFormaEnvioPeso(byte(gerador) % 2);
        b.setPosicaoInicioIndicadorPesagem(pequeno(gerador));
        // About half of the readers get no fixed size; the others may still draw zero or a
        // negative one, which must act the same way.
        b.setTamanhoBuffer(byte(gerador) % 2 ? 0 : pequeno(gerador));
        b.setCaracterInicioString(byte(gerador));
        const char alfabeto[] = "0123456789 .,-+[]UE\r\n\x02\x03";
        for (int m = 0; m < 100; ++m) {
            QByteArray bytes;
            const int n = byte(gerador) % 30;
            // Three draws in four come from the alphabet, so that many messages look almost valid
            // and get past the first checks. The size of the array includes its closing zero,
            // hence the minus one.
            for (int k = 0; k < n; ++k)
                bytes += byte(gerador) % 4 ? alfabeto[byte(gerador) % (sizeof alfabeto - 1)] : char(byte(gerador));
            const QString texto = QString::fromLatin1(bytes);
            b.processarString(texto);
            // Stops at the first bad message and prints its bytes in hex, as they may not be
            // printable.
            ASSERT_TRUE(std::isfinite(b.Peso())) << bytes.toHex().constData();
            const QString pedaco = b.geraStringLeitura(texto);
            // A piece is either nothing or a whole message: the configured size when it is at
            // least 1, and 25 characters otherwise.
            ASSERT_TRUE(pedaco.isEmpty() || pedaco.size() == (b.TamanhoBuffer() >= 1 ? b.TamanhoBuffer() : 25));
        }
    }
}

TEST(GeraStringLeitura, MensagensDeTamanhoFixo)
{
    TBalanca b;
    // No size is set, so the 25 characters of the default apply. The start character marks where
    // counting begins and is not part of the result.
    b.setCaracterInicioString(2);
    const QString corpo = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXY"); // 25
    // buffered until 25 characters are there
    EXPECT_EQ(b.geraStringLeitura(QStringLiteral("lixo") + STX + corpo.left(10)), QString());
    // characters before the start character were dropped while the message was incomplete
    EXPECT_EQ(b.geraStringLeitura(corpo.mid(10, 10)), QString());
    // The third piece brings the text to 27 characters. The first 25 come out and zz waits in the
    // buffer, where the next start character makes it droppable.
    EXPECT_EQ(b.geraStringLeitura(corpo.mid(20) + QStringLiteral("zz")), corpo);
    // the rest after the message stays for the next one
    EXPECT_EQ(b.geraStringLeitura(STX + corpo), corpo);
}

TEST(GeraStringLeitura, TamanhoConfigurado)
{
    TBalanca b;
    b.setCaracterInicioString('#');
    b.setTamanhoBuffer(4);
    EXPECT_EQ(b.geraStringLeitura(QStringLiteral("#12")), QString());
    // The buffer now holds #1234#. The message is taken and the last # stays behind as the start
    // of the next one, so 5678 is complete without a # of its own.
    EXPECT_EQ(b.geraStringLeitura(QStringLiteral("34#")), QStringLiteral("1234"));
    EXPECT_EQ(b.geraStringLeitura(QStringLiteral("5678")), QStringLiteral("5678"));
}

TEST(GeraStringLeitura, BufferGuardaNoMaximo200Caracteres)
{
    TBalanca b;
    b.setCaracterInicioString(2);
    const QString a(25, QLatin1Char('a'));
    const QString resto = QStringLiteral("zz") + STX + QString(201, QLatin1Char('b')); // 204 after the message
    // The message is taken out before the limit is applied. Of the 204 characters left, the newest
    // 200 are kept; z, z, the start character and one b are lost.
    EXPECT_EQ(b.geraStringLeitura(STX + a + resto), a);
    // the start character was among the 4 oldest characters, cut away
    EXPECT_EQ(b.geraStringLeitura(QString()), QString());
    // The 200 leftover characters do not block the reader: a new start character is enough to pick
    // up again.
    EXPECT_EQ(b.geraStringLeitura(STX + QString(25, QLatin1Char('c'))), QString(25, QLatin1Char('c')));
}

TEST(GeraStringLeitura, SemCaracterDeInicioNadaSai)
{
    TBalanca b;
    b.setCaracterInicioString(2);
    // Sixty characters are more than a full message, but without a start character there is no
    // place to count from.
    EXPECT_EQ(b.geraStringLeitura(QString(60, QLatin1Char('x'))), QString());
}

struct CasoDelimitado
{
    QString inicio, fim, texto, esperado;
};

TEST(ExtrairStringDelimitada, UltimaMensagemCompleta)
{
    // Delimiters belong to the result and an unfinished tail is passed over, so x)(a)(b gives (a).
    // A repeated start stays inside, as in ((a), and an empty start text finds nothing.
    const std::vector<CasoDelimitado> casos {
        {"(", ")", "x)(a)(b", "(a)"},
        {"(", ")", "(a)(b)", "(b)"},
        {"(", ")", "((a)", "((a)"},
        {"(", ")", ")))", ""},
        {"(", ")", "", ""},
        {"(", ")", "sem marcas", ""},
        {"", ")", "(a)", ""},
        {"\x02",
         "\r",
         "\x02"
         "001\r\x02"
         "002\r\x02"
         "00",
         "\x02"
         "002\r"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(extrairStringDelimitada(c.inicio, c.fim, c.texto), c.esperado) << c.texto.toStdString();
}

TEST(SomenteNumeros, SoOsDigitosAscii)
{
    EXPECT_EQ(somenteNumeros(QStringLiteral("a1b2 c3-4,5")), QStringLiteral("12345"));
    EXPECT_EQ(somenteNumeros(QString()), QString());
    // Superscripts and an Arabic-Indic digit: a Unicode digit test such as QChar::isDigit would
    // let the last one through, so the range has to be 0 to 9.
    EXPECT_EQ(somenteNumeros(QStringLiteral("¹²³٣")), QString());
}

TEST(ConverterNumero, SintaxeRegional)
{
    struct Caso
    {
        QString texto;
        bool ok;
        double valor;
    };
    const QString d = decimal();
    // Blanks around the number are accepted, a tab is not, and the mark may stand first or last.
    // Exponents, inf and nan are refused although common C parsers read them. The 400 nines exceed
    // the range of a double and must fail instead of giving infinity.
    const std::vector<Caso> casos {
        {"  12 ", true, 12},
        {"-3" + d + "5", true, -3.5},
        {"+7", true, 7},
        {"12" + d, true, 12},
        {d + "5", true, 0.5},
        {"1 2", false, 0},
        {"", false, 0},
        {"  ", false, 0},
        {"-", false, 0},
        {"1e5", false, 0},
        {"inf", false, 0},
        {"nan", false, 0},
        {"1" + d + "2" + d + "3", false, 0},
        {"\t1", false, 0},
        {QString(400, QLatin1Char('9')), false, 0},
    };
    for (const auto &c : casos) {
        double v = 0;
        EXPECT_EQ(converterNumero(c.texto, d, v), c.ok) << c.texto.toStdString();
        // The value is compared just on success, so what a failed conversion leaves in the
        // variable is not fixed here.
        if (c.ok) {
            EXPECT_DOUBLE_EQ(v, c.valor) << c.texto.toStdString();
        }
    }
}

TEST(FormatarNumero, MascarasDePeso)
{
    const QString d = decimal();
    const QString g = grupo();
    struct Caso
    {
        double valor;
        QString mascara, esperado;
    };
    // A 0 forces a digit and a # shows it when needed: 0.5 under #.## has no leading zero.
    // Sections after a semicolon serve negatives and then zero, and a negative section writes its
    // own sign, so -5 gives (5). An empty mask writes the plain number without grouping.
    const std::vector<Caso> casos {
        {1500, "#,##0", "1" + g + "500"},
        {1234567, "#,##0", "1" + g + "234" + g + "567"},
        {0, "#,##0", "0"},
        {12.5, "0.000", "12" + d + "500"},
        {12.5, "#,##0.0#", "12" + d + "5"},
        {0.5, "#.##", d + "5"},
        {1500, "", "1500"},
        {12.5, "", "12" + d + "5"},
        {1500, "0 'kg'", "1500 kg"},
        {-5, "0;(0)", "(5)"},
        {-5, "0", "-5"},
        {0, "0;-0;'zero'", "zero"},
        {7, "000000", "000007"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(formatarNumero(c.valor, c.mascara), c.esperado) << c.mascara.toStdString();
}

// Under the workstation's real regional settings (ctest runs this program under pt_BR, es_ES and en_US, which
// must be installed: scripts/install-deps generates them) every digit pattern comes out with that language's
// marks: the C library's own number formatting, which follows the locale, must not leak into the figures.
TEST(FormatarNumeroRegional, CadaPadraoDeAlgarismosComAsMarcasDaLingua)
{
    const QByteArray pedido = qgetenv("LC_ALL");
    if (!pedido.isEmpty()) {
        // Called with a null pointer, setlocale just reports the locale in force. A locale that is
        // not installed leaves another one active, and the test has to stop there instead of
        // passing under the wrong marks.
        ASSERT_STREQ(std::setlocale(LC_NUMERIC, nullptr), pedido.constData())
            << "the locale is not installed on this machine (scripts/install-deps generates it)";
    }
    const QString lingua = QLocale::system().name();
    const bool virgula = lingua.startsWith(QLatin1String("pt")) || lingua.startsWith(QLatin1String("es"));
    // as written in English; Portuguese and Spanish swap the two marks
    struct Caso
    {
        double valor;
        const char *mascara, *ingles;
    };
    // 999.95 with one decimal becomes 1,000.0, so the group mark depends on the rounded figure.
    // Four-digit numbers are grouped too, in each language.
    const Caso casos[] = {
        {0, "#,##0.0", "0.0"},
        {5, "#,##0.0", "5.0"},
        {16.4, "#,##0.0", "16.4"},
        {164, "#,##0.0", "164.0"},
        {1640, "#,##0.0", "1,640.0"},
        {25360, "#,##0.0", "25,360.0"},
        {253600.5, "#,##0.0", "253,600.5"},
        {2536000.25, "#,##0.00", "2,536,000.25"},
        {-1640, "#,##0.0", "-1,640.0"},
        {-25360.5, "#,##0.0", "-25,360.5"},
        {0.5, "#,##0.000", "0.500"},
        {12345.678, "#,##0.000", "12,345.678"},
        {1234, "#,##0", "1,234"},
        {1234567, "#,##0", "1,234,567"},
        {999.95, "#,##0.0", "1,000.0"},
        {12.5, "0.00", "12.50"},
        {1640, "0.0", "1640.0"},
        {-200, "#,##0.000 'kg'", "-200.000 kg"},
        {12000, "#,##0.000 'kg'", "12,000.000 kg"},
    };
    for (const Caso &c : casos) {
        QString esperado = QString::fromLatin1(c.ingles);
        if (virgula) {
            // The swap goes through #, which is absent from the English texts. Replacing commas by
            // points directly would mix them with the decimal points: 1,640.0 becomes 1#640.0,
            // then 1#640,0, then 1.640,0.
            esperado.replace(QLatin1Char(','), QLatin1Char('#'));
            esperado.replace(QLatin1Char('.'), QLatin1Char(','));
            esperado.replace(QLatin1Char('#'), QLatin1Char('.'));
        }
        EXPECT_EQ(formatarNumero(c.valor, QString::fromLatin1(c.mascara)), esperado)
            << lingua.toStdString() << " " << c.mascara << " " << c.valor;
    }
}

// Brand routine: start 2, end 13, weight at 2 characters after the start, 6 long, stable mark right after
// the start.
TParametrizacaoPeriferico toledo()
{
    TParametrizacaoPeriferico p;
    p.Balanca = QStringLiteral("TOLEDO");
    p.CaracterInicio = 2;
    p.CaracterFim = 13;
    // Here the start character is position 0, so the mark is at 1 and the weight at 2. TBalanca
    // counts the same message from one and needs 2 and 3.
    p.PosicoesInicioPeso = 2;
    p.PosicoesInicioEstab = 1;
    p.CaracterEstab = QStringLiteral("E");
    p.TamanhoString = 6;
    p.NumeroDecimais = 0;
    p.QuantidadeVerificacaoPeso = 2;
    p.VariacaoVerificacaoPeso = 10;
    p.MascaraStringPeso = QStringLiteral("#,##0");
    return p;
}

TEST(ProcessarStringBalanca, ToledoLeMensagemCompleta)
{
    TPesagem r;
    processarStringBalanca(r, toledo(), STX + QStringLiteral("E001500") + CR);
    EXPECT_TRUE(r.LeuString);
    EXPECT_DOUBLE_EQ(r.Peso, 1500);
    EXPECT_EQ(r.PesoTela, QStringLiteral("1") + grupo() + QStringLiteral("500"));
    // The E in the message settles this flag at once. The system's own flag needs earlier readings
    // that agree, and this is the first. The text read is cleared once the message has been used.
    EXPECT_TRUE(r.EstabilizadoModulo);
    EXPECT_FALSE(r.EstabilizadoSistema);
    EXPECT_TRUE(r.StringLida.isEmpty());
}

TEST(ProcessarStringBalanca, EstabilidadeDoSistemaPedeLeiturasConcordantes)
{
    // readings of the same weight, and the index of the first one reported stable (-1: none)
    const struct
    {
        int verificacoes;
        // A count of n is met at index n, that is after n readings agreeing with the first. Zero
        // or a negative count turns the method off, instead of being met at once.
        int primeiraEstavel;
    } casos[] = {{0, -1}, {-1, -1}, {1, 1}, {2, 2}, {3, 3}};
    for (const auto &c : casos) {
        auto p = toledo();
        p.QuantidadeVerificacaoPeso = c.verificacoes;
        p.UtilizaEstabilizacaoBalancao = 0;
        // Built anew for each case, because the run of agreeing readings lives in it.
        TPesagem r;
        int primeira = -1;
        // Six readings are more than the largest count of 3 needs, so -1 at the end does mean
        // never stable.
        for (int i = 0; i < 6 && primeira < 0; ++i) {
            processarStringBalanca(r, p, STX + QStringLiteral("I001500") + CR);
            ASSERT_TRUE(r.LeuString);
            if (r.EstabilizadoSistema)
                primeira = i;
        }
        EXPECT_EQ(primeira, c.primeiraEstavel) << "QuantidadeVerificacaoPeso=" << c.verificacoes;
    }
}

TEST(ProcessarStringBalanca, SemFimNadaLidoEASeguinteSubstitui)
{
    TPesagem r;
    processarStringBalanca(r, toledo(), STX + QStringLiteral("E0015"));
    EXPECT_FALSE(r.LeuString);
    // Without accumulation the unfinished text remains visible, but the next call replaces it
    // instead of adding to it.
    EXPECT_EQ(r.StringLida, STX + QStringLiteral("E0015"));
    processarStringBalanca(r, toledo(), STX + QStringLiteral("E001600") + CR);
    EXPECT_TRUE(r.LeuString);
    EXPECT_DOUBLE_EQ(r.Peso, 1600);
}

TEST(ProcessarStringBalanca, AcumulacaoJuntaPedacos)
{
    auto p = toledo();
    p.ArmazenaBuffer = true;
    TPesagem r;
    processarStringBalanca(r, p, STX + QStringLiteral("E00"));
    EXPECT_FALSE(r.LeuString);
    // This piece has no start character of its own; joined to the one before, it completes
    // E001700.
    processarStringBalanca(r, p, QStringLiteral("1700") + CR);
    EXPECT_TRUE(r.LeuString);
    EXPECT_DOUBLE_EQ(r.Peso, 1700);
    EXPECT_TRUE(r.StringLida.isEmpty());
}

TEST(ProcessarStringBalanca, AcumulacaoSemMensagemCompletaTemLimite)
{
    auto p = toledo();
    p.ArmazenaBuffer = true;
    p.CaracterFim = 0; // never completes
    TPesagem r;
    // Nine characters 2000 times would make 18,000. The text must stay within 4096 and lose its
    // oldest part, so that the newest message is still whole at the end.
    for (int i = 0; i < 2000; ++i)
        processarStringBalanca(r, p, STX + QStringLiteral("E001500") + CR);
    EXPECT_FALSE(r.LeuString);
    EXPECT_LE(r.StringLida.size(), 4096);
    EXPECT_TRUE(r.StringLida.endsWith(STX + QStringLiteral("E001500") + CR));
}

TEST(ProcessarStringBalanca, EstabilizacaoPeloSistemaDentroDaVariacao)
{
    TPesagem r;
    const auto p = toledo();
    struct Passo
    {
        const char *peso;
        int identicas;
        bool sistema;
    };
    // With a tolerance of 10 and two agreeing readings required, 1505 and 1510 bring the count to
    // 2 and the flag on. 1530 is 20 away from the last reading, so the count returns to 0.
    const std::vector<Passo> passos {
        {"001500", 0, false}, {"001505", 1, false}, {"001510", 2, true}, {"001530", 0, false}, {"000000", 0, false}};
    for (const auto &s : passos) {
        processarStringBalanca(r, p, STX + QStringLiteral("M") + QLatin1String(s.peso) + CR);
        EXPECT_EQ(r.LeiturasIdenticas, s.identicas) << s.peso;
        EXPECT_EQ(r.EstabilizadoSistema, s.sistema) << s.peso;
        EXPECT_FALSE(r.EstabilizadoModulo);
    }
}

TEST(ProcessarStringBalanca, SinaisESeparadoresIgnoradosCasasDecimais)
{
    auto p = toledo();
    p.NumeroDecimais = 2;
    p.MascaraStringPeso = QStringLiteral("0.00");
    TPesagem r;
    // The field is -15.00. Its digits, 1500, are divided by 100 for the two decimals, so neither
    // the sign nor the point has a part in the result.
    processarStringBalanca(r, p, STX + QStringLiteral("E-15.00") + CR);
    EXPECT_TRUE(r.LeuString);
    EXPECT_DOUBLE_EQ(r.Peso, 15);
    EXPECT_EQ(r.PesoTela, QStringLiteral("15") + decimal() + QStringLiteral("00"));
}

// A message whose weight field has no digits reads no weight, so neither stability flag may be on.
TEST(ProcessarStringBalanca, SemPesoNadaEstavel)
{
    auto p = toledo();
    // The message carries the stable mark E, and a count of zero could pass as already met, so
    // both flags have a reason to come on wrongly.
    p.QuantidadeVerificacaoPeso = 0;
    TPesagem r;
    processarStringBalanca(r, p, STX + QStringLiteral("E------") + CR);
    EXPECT_FALSE(r.LeuString);
    EXPECT_DOUBLE_EQ(r.Peso, 0);
    EXPECT_FALSE(r.EstabilizadoModulo);
    EXPECT_FALSE(r.EstabilizadoSistema);
}

TEST(ProcessarStringBalanca, LiderUsaAUltimaMensagemDelimitada)
{
    TParametrizacaoPeriferico p;
    p.Balanca = QStringLiteral("LIDER");
    p.CaracterInicio = 2;
    p.CaracterFim = 3;
    // Counted from the start character at 0: six digits at 1 to 6 and the stable mark right after
    // them at 7.
    p.PosicoesInicioPeso = 1;
    p.TamanhoString = 6;
    p.PosicoesInicioEstab = 7;
    p.CaracterEstab = QStringLiteral("S");
    TPesagem r;
    // The text holds the tail of a message, two whole ones and a beginning. The last whole one,
    // 1300, is the most recent complete weight; the 0014 after it must not be read.
    processarStringBalanca(r,
                           p,
                           QStringLiteral("00E") + ETX + STX + QStringLiteral("001200S") + ETX + STX
                               + QStringLiteral("001300S") + ETX + STX + QStringLiteral("0014"));
    EXPECT_TRUE(r.LeuString);
    EXPECT_DOUBLE_EQ(r.Peso, 1300);
    EXPECT_TRUE(r.EstabilizadoModulo);
}

TEST(ProcessarStringBalanca, OutroModeloNuncaLe)
{
    auto p = toledo();
    // Settings and message are the ones read successfully above, so the model name alone decides
    // that nothing is read, neither a weight nor the stable mark.
    p.Balanca = QStringLiteral("FILIZOLA");
    TPesagem r;
    processarStringBalanca(r, p, STX + QStringLiteral("E001500") + CR);
    EXPECT_FALSE(r.LeuString);
    EXPECT_DOUBLE_EQ(r.Peso, 0);
    EXPECT_FALSE(r.EstabilizadoModulo);
}

} // namespace
