/*
 * Sends mail through Enviar, mostly to an SMTP server that the test itself starts, and compares
 * what that server recorded with what was asked for. A test fills an Envio with a port and the
 * fields it is about, then calls envia when the send must succeed, or erroDe when the raised
 * message is wanted. ServidorSmtp::mensagens() supplies the evidence, one JSON object per accepted
 * message. Failures come from servers told to refuse a step or demand a login, and from a port
 * where nothing listens.
 */
#include "DbError.h"
#include "ServidorSmtp.h"
#include "TestDatabase.h"
#include "U_Email.h"

#include <gtest/gtest.h>

namespace {

// The defaults make a send that a plain test server accepts, except for porta, which has to be
// filled from the running server. destinatarios ends in a semicolon, and the empty piece after it
// must not become a recipient.
struct Envio
{
    QString host = QStringLiteral("127.0.0.1");
    int porta = 0;
    QString usuario = QStringLiteral("balanca@frigorifico.local");
    QString senha;
    QString remetente = QStringLiteral("balanca@frigorifico.local");
    QString nomeRemetente;
    QString destinatarios = QStringLiteral("gerente@frigorifico.local;");
    QString assunto = QStringLiteral("Teste");
    QString copia;
    QString corpo = QStringLiteral("Corpo");
    int autenticacao = 0;
    int seguranca = 0;
    int confirmacaoLeitura = 0;
    int prioridade = 0;
};

// Arguments go by position and many neighbours share a type, so two swapped strings or numbers
// would still compile. The content type sits between seguranca and confirmacaoLeitura.
void envia(const Envio &e)
{
    Enviar(QStringLiteral("pop.ignorado"),
           110,
           QStringLiteral("pop-usuario"),
           QStringLiteral("pop-senha"),
           e.host,
           e.porta,
           e.usuario,
           e.senha,
           e.remetente,
           e.nomeRemetente,
           e.destinatarios,
           e.assunto,
           e.copia,
           e.corpo,
           e.autenticacao,
           e.seguranca,
           QStringLiteral("text/plain"),
           e.confirmacaoLeitura,
           e.prioridade);
}

// The message of the error raised by a send, or empty when none was raised.
QString erroDe(const Envio &e)
{
    try {
        envia(e);
    } catch (const Exception &x) {
        // An error without text becomes "?", since an empty result already means success.
        // Exceptions of other types pass through and fail the test.
        return x.message().isEmpty() ? QStringLiteral("?") : x.message();
    }
    return QString();
}

} // namespace

TEST(Email, DeliversHeadersAndUtf8BodyAsTheServerReadsThem)
{
    ServidorSmtp smtp;
    ASSERT_GT(smtp.porta(), 0);
    Envio e;
    e.porta = smtp.porta();
    e.nomeRemetente = QStringLiteral("Balança Rodoviária");
    // Split at the semicolons this gives five pieces, two of them empty; the three addresses must
    // arrive trimmed and in this order.
    e.destinatarios =
        QStringLiteral(" marina@frigorifico.local; roberto@frigorifico.local;;diretoria@frigorifico.local;");
    e.copia = QStringLiteral("auditoria@frigorifico.local");
    // long enough to need several encoded words, with accents on the boundaries
    e.assunto = QStringLiteral("Liberação Romaneio 1001, 1002, 1003 com divergência de peso — ção ção ção ção ção ção");
    // CR line breaks as the database builds them, a dot line and a line longer than SMTP allows
    const QString longa = QString(1100, QLatin1Char('x'));
    // Mixes CR, LF and CR LF endings, which must all arrive as CR LF: "liberou.\r\rPeso" is read
    // back as "liberou.\r\n\r\nPeso". A line holding just a dot ends the data in SMTP, so it has
    // to be escaped on the way and come back as one dot.
    e.corpo = QStringLiteral("Em 14/12/2026 o usuário supervisor liberou.\r\rPeso Balanção: 27000 kg\r.\r") + longa
        + QStringLiteral("\nFim\r\n");
    e.prioridade = 1;
    envia(e);

    const QList<QJsonObject> m = smtp.mensagens();
    ASSERT_EQ(m.size(), 1);
    const QJsonObject &r = m.first();
    EXPECT_EQ(r["envelope_from"].toString(), "balanca@frigorifico.local");
    // The copy address is an envelope recipient too, after the others, though among the headers it
    // belongs to cc and not to to.
    EXPECT_EQ(ServidorSmtp::textos(r["rcpt"].toArray()),
              QStringList({"marina@frigorifico.local",
                           "roberto@frigorifico.local",
                           "diretoria@frigorifico.local",
                           "auditoria@frigorifico.local"}));
    EXPECT_EQ(r["to"].toString(), "marina@frigorifico.local, roberto@frigorifico.local, diretoria@frigorifico.local");
    EXPECT_EQ(r["cc"].toString(), "auditoria@frigorifico.local");
    EXPECT_EQ(r["from"].toString(), "Balança Rodoviária <balanca@frigorifico.local>");
    EXPECT_EQ(r["subject"].toString(), e.assunto);
    EXPECT_EQ(r["content_type"].toString(), "text/plain");
    EXPECT_EQ(r["charset"].toString(), "utf-8");
    EXPECT_EQ(r["x_priority"].toString(), "1");
    EXPECT_TRUE(r["receipt"].isNull());
    EXPECT_TRUE(r["crlf_only"].toBool()) << "every line of the message ends in CR LF";
    EXPECT_EQ(r["body"].toString(),
              QStringLiteral("Em 14/12/2026 o usuário supervisor liberou.\r\n\r\nPeso Balanção: 27000 kg\r\n.\r\n")
                  + longa + QStringLiteral("\r\nFim\r\n"));
    EXPECT_TRUE(r["login"].isNull()) << "no login without the authentication flag";
}

TEST(Email, HeaderValuesCannotCarryLineBreaks)
{
    ServidorSmtp smtp;
    Envio e;
    e.porta = smtp.porta();
    e.assunto = QStringLiteral("Placa ABC 1234\r\nBcc: intruso@fora.example");
    envia(e);
    const QList<QJsonObject> m = smtp.mensagens();
    ASSERT_EQ(m.size(), 1);
    // CR and LF are dropped with nothing in their place, so "1234\r\nBcc" reads "1234Bcc" and
    // stays one subject line; the envelope check shows that no recipient was added.
    EXPECT_EQ(m.first()["subject"].toString(), "Placa ABC 1234Bcc: intruso@fora.example");
    EXPECT_EQ(ServidorSmtp::textos(m.first()["rcpt"].toArray()), QStringList {"gerente@frigorifico.local"});
}

TEST(Email, ARefusedRecipientDoesNotStopTheOthers)
{
    ServidorSmtp smtp;
    Envio e;
    e.porta = smtp.porta();
    // a list cut short inside its last address
    e.destinatarios = QStringLiteral("marina@frigorifico.local;roberto@frigorifico.local;dire@");
    // No exception may escape here: the server refuses the broken "dire@", and the message still
    // goes to the two addresses it accepted.
    envia(e);
    const QList<QJsonObject> m = smtp.mensagens();
    ASSERT_EQ(m.size(), 1);
    EXPECT_EQ(ServidorSmtp::textos(m.first()["rcpt"].toArray()),
              QStringList({"marina@frigorifico.local", "roberto@frigorifico.local"}));
}

TEST(Email, LogsInOnlyWhenTheAuthenticationFlagIsSet)
{
    ServidorSmtp smtp({QString(), QStringLiteral("balanca@frigorifico.local"), QStringLiteral("segredo-smtp")});
    Envio e;
    e.porta = smtp.porta();
    e.senha = QStringLiteral("segredo-smtp");

    // The password is already set for this first send, so the flag alone makes the difference
    // between the two.
    const QString semLogin = erroDe(e);
    EXPECT_FALSE(semLogin.isEmpty()) << "the server asks for a login";
    EXPECT_TRUE(smtp.mensagens().isEmpty());

    e.autenticacao = 1;
    EXPECT_EQ(erroDe(e), QString());
    const QList<QJsonObject> m = smtp.mensagens();
    ASSERT_EQ(m.size(), 1);
    EXPECT_EQ(m.first()["login"].toString(), "balanca@frigorifico.local");
}

TEST(Email, ServerFailuresRaiseAPortugueseErrorWithoutThePassword)
{
    const QString senha = QStringLiteral("segredo-smtp");
    ServidorSmtp recusaDestinatario({QStringLiteral("rcpt"), QString(), QString()});
    ServidorSmtp recusaMensagem({QStringLiteral("data"), QString(), QString()});
    ServidorSmtp comLogin({QString(), QStringLiteral("balanca@frigorifico.local"), QStringLiteral("outra-senha")});
    ServidorSmtp semTls;

    struct Caso
    {
        const char *nome;
        int porta;
        int autenticacao;
        int seguranca;
    };
    // Every case turns authentication on, so that a password is in play when the error text is
    // searched for it.
    const Caso casos[] = {
        {"recipient refused", recusaDestinatario.porta(), 1, 0},
        {"message refused", recusaMensagem.porta(), 1, 0},
        {"wrong password", comLogin.porta(), 1, 0},
        {"TLS required, server has none", semTls.porta(), 1, 1},
        {"nothing listening", ServidorSmtp::portaFechada(), 1, 0},
    };
    for (const Caso &c : casos) {
        Envio e;
        e.porta = c.porta;
        e.senha = senha;
        e.autenticacao = c.autenticacao;
        e.seguranca = c.seguranca;
        const QString erro = erroDe(e);
        EXPECT_TRUE(erro.startsWith(QStringLiteral("Não foi possível enviar o e-mail")))
            << c.nome << ": " << erro.toStdString();
        EXPECT_FALSE(erro.contains(senha)) << c.nome;
    }
    EXPECT_TRUE(semTls.mensagens().isEmpty()) << "nothing goes out in clear text when TLS is asked for";
    EXPECT_TRUE(recusaMensagem.mensagens().isEmpty());
}

TEST(Email, RefusesWithoutServerSenderOrRecipient)
{
    // Each function spoils one field of an otherwise filled Envio: blanks count as no host, and "
    // ; ;" splits into three pieces that are empty once trimmed.
    const QList<std::pair<const char *, std::function<void(Envio &)>>> casos = {
        {"no server", [](Envio &e) { e.host = QStringLiteral("  "); }},
        {"no sender", [](Envio &e) { e.remetente.clear(); }},
        {"no recipient", [](Envio &e) { e.destinatarios = QStringLiteral(" ; ;"); }},
    };
    for (const auto &c : casos) {
        Envio e;
        e.porta = ServidorSmtp::portaFechada();
        c.second(e);
        const QString erro = erroDe(e);
        EXPECT_FALSE(erro.isEmpty()) << c.first;
    }
}
