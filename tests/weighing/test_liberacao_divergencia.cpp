/*
 * Drives the supervisor login, the justification screen and the weighing list through their real
 * widgets, then checks the database rows, the mail received by a local SMTP server and the
 * messages shown. Modal screens block their caller, so a test first registers with QuandoModal
 * what to do on the next one and then opens it. Banco supplies the operator's connection and
 * collects messages and errors; Justificativa and Liberacao add the mail server and put the demo
 * rows back with estadoInicial. Test data is written and read on the "super" connection, apart
 * from the operator's.
 */
#include "BancoModulo.h"
#include "DbError.h"
#include "FwTestKit.h"
#include "ServidorSmtp.h"
#include "TestDatabase.h"
#include "U_Balanca.h"
#include "U_Guard.h"
#include "U_LoginOrdemCompra.h"
#include "U_Mensagem.h"
#include "U_PesagemJustificativaDivergenciaCarregamento.h"

#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

// The divergence release on the demo plant: the supervisor's login, the justification screen with its
// record and mail, and the release from the weighing list. "Data_Base" is the operator's connection.

namespace {

using TJustificativa = TF_PesagemJustificativaDivergenciaCarregamento;

// Works under another role than the screens, so preparing and checking data does not depend on the
// rights of the operator being tested.
void sql(const QString &s)
{
    TestDatabase::instance().exec(s, QStringLiteral("super"));
}

QString valor(const QString &s)
{
    return TestDatabase::instance().scalar(s, QStringLiteral("super"));
}

// Demo state every test starts from: the divergent load lists not released, mail to a given port.
void estadoInicial(int portaSmtp)
{
    // Undoes what the tests change in these rows: the releases of weighings 5, 18 and 24, the
    // stored difference of load list 1001 and the several-load-lists switch. Both companies send
    // through the given port with no login and no TLS, which a plain ServidorSmtp accepts.
    sql(QStringLiteral(
            "update kavro_ven.romaneio set data_liberacao_peso = null, usuario_liberacao_peso = null, "
            "justificativa_liberacao_peso = null where id_pesagem in (5, 18, 24);"
            "update kavro_ven.romaneio set diferenca_peso = 1640 where sequencial_romaneio = 1001;"
            "update kavro_ven.parametros set permite_pesagem_mult_romaneio = 0 where codigo_empresa = 1;"
            "update kavro_fis.empresa set smtp = '127.0.0.1', porta = %1, utiliza_autenticacao_servidor = 0, "
            "possui_conexao_segura_ssl = 0 where codigo_empresa in (1, 2);")
            .arg(portaSmtp));
}

// What the load lists of a weighing hold about their release, one line per load list.
QString liberacao(int idPesagem)
{
    // A line reads "1071|supervisor|text|true". The last field tells whether the release was
    // stamped within 120 seconds of now, which avoids comparing exact times; an old stamp gives
    // false. Missing values become "-", so an unreleased list is "1071|-|-|-".
    return valor(QStringLiteral("select string_agg(sequencial_romaneio || '|' || coalesce(usuario_liberacao_peso, '-') "
                                "|| '|' || coalesce(justificativa_liberacao_peso, '-') || '|' || "
                                "coalesce((abs(extract(epoch from localtimestamp - data_liberacao_peso)) < 120)::text, "
                                "'-'), E'\\n' order by sequencial_romaneio) from kavro_ven.romaneio "
                                "where id_pesagem = %1")
                     .arg(idPesagem));
}

// Base of the fixtures here. What the code under test tells the user ends up in msgs, and
// exceptions that reach the application's handler in erros, so a test can require that both stay
// empty.
class Banco : public ::testing::Test
{
protected:
    void SetUp() override
    {
        REQUIRE_TEST_DATABASE();
        db = AbreBancoModulo();
        db->exec(QStringLiteral("call pkg_kavro.set_empresa(1)"));
        SetErrorHandler([this](QObject *, const std::exception &e) { erros << ErrorMessage(e); });
    }
    void TearDown() override
    {
        // The handler holds a pointer to this fixture, so it is removed before the fixture goes
        // away.
        SetErrorHandler({});
        db.reset();
    }

    std::unique_ptr<TDatabase> db;
    TScriptedMessages msgs;
    // Fed by the error handler alone; errors that a screen catches and shows itself arrive in
    // msgs.
    QStringList erros;
};

// ---- supervisor login

class Login : public Banco
{
};

TEST_F(Login, TriesTheTypedUserAndPasswordOnASecondConnection)
{
    // The role's id as the server knows it, to compare with the codigo_user the login screen
    // reports.
    const QString oidSupervisor = valor(QStringLiteral("select oid from pg_roles where rolname = 'supervisor'"));
    struct Caso
    {
        const char *usuario;
        const char *digitado;
        bool conecta;
    };
    const Caso casos[] = {
        {"supervisor", "supervisor2026", true},
        {"supervisor", "SuperVisor2026", true}, // the box turns capitals into lower case
        {"supervisor", "errada", false},
        {"ninguem", "supervisor2026", false},
        {"supervisor", "", false},
    };
    // an empty box must not fall back on a password from the environment
    qputenv("PGPASSWORD", "supervisor2026");
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.usuario) + " / " + c.digitado);
        msgs.clear();
        TF_LoginOrdemCompra login;
        bool abertaAposFalha = false;
        QString usuarioInicial;
        QString senhaNaCaixa;
        // Registered before ShowModal, which blocks: this runs inside the modal loop once the
        // screen is up, and the locals it refers to outlive that call.
        QuandoModal([&](QWidget *) {
            // the screen fills the user box when it becomes active
            EXPECT_TRUE(QTest::qWaitFor([&] { return !login.Edit1->text().isEmpty(); }, 3000));
            usuarioInicial = login.Edit1->text();
            login.Edit1->setText(QString::fromLatin1(c.usuario));
            // Typed key by key, as a user would, so that the box gets its chance to turn
            // "SuperVisor2026" into "supervisor2026".
            QTest::keyClicks(login.Edit2, QString::fromLatin1(c.digitado));
            senhaNaCaixa = login.Edit2->text();
            login.B_Ok->click();
            // A successful login has closed the screen by now. After a failure it is still open
            // and must be cancelled here, or ShowModal would not return.
            abertaAposFalha = login.isVisible();
            if (login.isVisible())
                login.B_Cancel->click();
        });
        login.ShowModal();
        EXPECT_EQ(usuarioInicial, "operador") << "the box starts with the connected user";
        EXPECT_EQ(senhaNaCaixa, QString::fromLatin1(c.digitado).toLower());
        EXPECT_EQ(login.conectou, c.conecta);
        EXPECT_TRUE(login.Database_Login->ParamValue(QStringLiteral("PASSWORD")).isNull())
            << "the password is not kept in the connection's parameters";
        // Requires an empty password box after a successful login; after a failed one its content
        // is left open.
        EXPECT_TRUE(login.Edit2->text().isEmpty() || !c.conecta);
        if (c.conecta) {
            EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.lastText().toStdString();
            EXPECT_EQ(login.current_user, "supervisor");
            EXPECT_EQ(QString::number(login.codigo_user), oidSupervisor);
            ASSERT_TRUE(login.Database_Login->Connected()) << "stays connected until the screen is freed";
            // Asks the server itself who is logged in on the second connection, then compares the
            // database names: another user, but the same database as the operator.
            PgResult r = login.Database_Login->exec(QStringLiteral("select current_user"));
            EXPECT_STREQ(PQgetvalue(r.get(), 0, 0), "supervisor");
            EXPECT_EQ(QString::fromUtf8(PQdb(login.Database_Login->Handle())), QString::fromUtf8(PQdb(db->Handle())));
        } else {
            EXPECT_EQ(msgs.texts(), QStringList {"Senha e usuário não combinam !"});
            EXPECT_EQ(msgs.boxes().value(0).type, mtError);
            EXPECT_TRUE(abertaAposFalha) << "the screen stays open for another try";
            EXPECT_TRUE(login.current_user.isEmpty());
            EXPECT_FALSE(login.Database_Login->Connected());
        }
    }
    qunsetenv("PGPASSWORD");
}

TEST_F(Login, EnterActsAsOkAndEscAsCancel)
{
    {
        TF_LoginOrdemCompra login;
        QuandoModal([&](QWidget *) {
            login.Edit1->setText(QStringLiteral("supervisor"));
            QTest::keyClicks(login.Edit2, QStringLiteral("supervisor2026"));
            QTest::keyClick(login.Edit2, Qt::Key_Return);
        });
        login.ShowModal();
        EXPECT_TRUE(login.conectou);
    }
    {
        TF_LoginOrdemCompra login;
        QuandoModal([&](QWidget *) {
            // The user box keeps its initial value here, as Esc must leave without trying to
            // connect whatever the boxes hold.
            QTest::keyClicks(login.Edit2, QStringLiteral("supervisor2026"));
            QTest::keyClick(login.Edit2, Qt::Key_Escape);
        });
        EXPECT_EQ(login.ShowModal(), mrCancel);
        EXPECT_FALSE(login.conectou);
        EXPECT_FALSE(login.Database_Login->Connected());
    }
    EXPECT_TRUE(msgs.texts().isEmpty());
}

// ---- justification screen

class Justificativa : public Banco
{
protected:
    void SetUp() override
    {
        Banco::SetUp();
        // A fatal failure in Banco::SetUp returns from that function alone, so without this check
        // the lines below would run with no connection.
        if (HasFatalFailure())
            return;
        smtp = std::make_unique<ServidorSmtp>();
        // Needs the server running, as its port goes into the companies' mail settings.
        estadoInicial(smtp->porta());
        autoriza();
    }
    // The supervisor's own login allows this connection to release weighing 18 once, as "Liberar Divergência" does.
    void autoriza()
    {
        // Opens a connection of the supervisor's own, asks the operator's connection for its
        // identifier and allows that one to release weighing 18. The supervisor's connection
        // closes on return, and the allowance still holds. It serves one release, so a test that
        // releases several times calls this again before each.
        TDatabase supervisor;
        supervisor.Params() << QStringLiteral("URL=") + TestDatabase::instance().url(QStringLiteral("supervisor"));
        supervisor.Open();
        const PgResult chave = db->exec(QStringLiteral("select kavro.conexao_servidor()"));
        supervisor.exec(QStringLiteral("select kavro.autorizar_liberacao($1, 18)"),
                        {QString::fromUtf8(PQgetvalue(chave.get(), 0, 0))});
    }
    void TearDown() override
    {
        smtp.reset();
        Banco::TearDown();
    }

    // Weighing 18 of company 2 (two master load lists), released by the supervisor.
    static TDadosJustificativa peso()
    {
        // carimboRomaneio joins each load list with its xmin, which PostgreSQL changes whenever a
        // row is updated. It is read at this call, so rows reset by estadoInicial must be reset
        // before it; an update made between this call and the release makes the release be
        // refused.
        TDadosJustificativa d;
        d.codigoEmpresa = 2;
        d.tipo = QLatin1Char('P');
        d.idPesagem = 18;
        d.placa = QStringLiteral("ABC 1234 / GO");
        d.romaneio = QStringLiteral("1071, 1072");
        // the load lists as the list screen read them
        d.carimboRomaneio = valor(
            QStringLiteral("select string_agg(sequencial_romaneio || ':' || xmin, ',' order by sequencial_romaneio) "
                           "from kavro_ven.romaneio where id_pesagem = 18"));
        // The figures agree with each other: 26000 - 25900.5 = 99.5.
        d.pesagem1 = 26000;
        d.pesagem2 = 25900.5;
        d.diferenca = 99.5;
        d.limiteMaior = 300;
        d.limiteMenor = 200;
        d.usuario = QStringLiteral("supervisor");
        d.strMensagem = QStringLiteral("\"Diferença de peso maior que o limite permitido\"");
        return d;
    }
    static TDadosJustificativa tara()
    {
        // A tare difference: 7600 - 7000 = 600, above both limits of 350. There are no load lists,
        // so romaneio and carimboRomaneio stay unset.
        TDadosJustificativa d;
        d.codigoEmpresa = 1;
        d.tipo = QLatin1Char('T');
        d.idPesagem = 4;
        d.placa = QStringLiteral("VWX 1122");
        d.pesagem1 = 7000;
        d.pesagem2 = 7600;
        d.diferenca = 600;
        d.limiteMaior = 350;
        d.limiteMenor = 350;
        d.ultimaPesagem = QDateTime(QDate(2026, 3, 2), QTime(8, 15));
        d.usuario = QStringLiteral("supervisor");
        d.strMensagem = QStringLiteral("Tara diferente da última pesagem");
        return d;
    }

    // Shows the screen, types the justification and presses "Gravar"; returns the modal result.
    int grava(TJustificativa &tela, const QString &texto, bool *ficouAberta = nullptr)
    {
        // Set up before ShowModal blocks. ficouAberta is read between "Gravar" and "Sair", the one
        // moment that tells a screen that stayed open from one that closed itself.
        QuandoModal([&](QWidget *) {
            tela.memoJustificativa->setPlainText(texto);
            tela.btnGravar->click();
            if (ficouAberta)
                *ficouAberta = tela.isVisible();
            // A refused save leaves the screen open; pressing "Sair" ends the modal loop, and the
            // result is then mrCancel where a successful save gives mrOk.
            if (tela.isVisible())
                tela.B_Sair->click();
        });
        return tela.ShowModal();
    }

    std::unique_ptr<ServidorSmtp> smtp;
};

TEST_F(Justificativa, NeedsTenCharactersAfterTrimming)
{
    struct Caso
    {
        QString texto;
        bool aceita;
    };
    // The first text is 15 characters long but has 9 after trimming, one too few; the last has
    // exactly the 10 needed. Just one case is accepted, so the single allowance given in SetUp is
    // enough.
    const Caso casos[] = {
        {QStringLiteral("   123456789 \n  "), false},
        {QString(), false},
        {QStringLiteral("\n1234567890\n"), true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        estadoInicial(smtp->porta());
        msgs.clear();
        TJustificativa tela;
        tela.dadosJustificativa = peso();
        bool aberta = false;
        const int resultado = grava(tela, c.texto, &aberta);
        if (c.aceita) {
            EXPECT_EQ(resultado, mrOk);
            EXPECT_TRUE(msgs.texts().isEmpty());
            EXPECT_TRUE(liberacao(18).contains(QStringLiteral("|supervisor|")));
        } else {
            EXPECT_TRUE(aberta);
            EXPECT_EQ(resultado, mrCancel) << "closed by Sair";
            EXPECT_EQ(msgs.texts(), QStringList {"A justificativa deverá conter pelo menos 10 (Dez) caracteres!"});
            EXPECT_EQ(msgs.boxes().value(0).type, mtWarning);
            EXPECT_EQ(liberacao(18), "1071|-|-|-\n1072|-|-|-") << "nothing recorded";
        }
    }
}

TEST_F(Justificativa, WeightReleaseStampsEveryLoadListAndMailsTheSuperiors)
{
    TJustificativa tela;
    tela.dadosJustificativa = peso();
    // The spaces and the line break around the text matter: the load lists must keep it exactly as
    // typed, while the screen's data and the mail carry it trimmed.
    const QString digitado = QStringLiteral("  Embalagens retornáveis conferidas na doca 3  \n");
    EXPECT_EQ(grava(tela, digitado), mrOk);
    EXPECT_TRUE(erros.isEmpty()) << erros.join(' ').toStdString();

    const QString comoDigitado = QStringLiteral("|supervisor|") + digitado + QStringLiteral("|true");
    // Both load lists of the weighing get the same user, text and stamp, not just the first.
    EXPECT_EQ(liberacao(18), QStringLiteral("1071") + comoDigitado + QStringLiteral("\n1072") + comoDigitado);
    EXPECT_EQ(liberacao(5), "1001|-|-|-") << "other weighings untouched";
    EXPECT_EQ(tela.dadosJustificativa.strJustificativa, "Embalagens retornáveis conferidas na doca 3");

    const QList<QJsonObject> m = smtp->mensagens();
    ASSERT_EQ(m.size(), 1);
    const QJsonObject &r = m.first();
    EXPECT_EQ(r["envelope_from"].toString(), "expedicao@kavro-alimentos.local");
    QStringList rcpt = ServidorSmtp::textos(r["rcpt"].toArray());
    // Sorted because the test does not depend on the order in which the superiors are read.
    rcpt.sort();
    EXPECT_EQ(rcpt,
              QStringList({"diretoria@frigorifico-kavro.local",
                           "marina.logistica@frigorifico-kavro.local",
                           "roberto.diretor@frigorifico-kavro.local"}));
    EXPECT_EQ(r["subject"].toString(), "Liberação Romaneio 1071, 1072 com divergência de peso");
    const QString corpo = r["body"].toString();
    // The date comes from the database, so the check does not rest on the test machine's clock.
    // What follows the date is checked from the user's name on.
    EXPECT_TRUE(corpo.startsWith(QStringLiteral("Em ")
                                 + valor(QStringLiteral("select to_char(current_date, 'dd/mm/yyyy')"))
                                 + QStringLiteral(" ")))
        << corpo.toStdString();
    // The difference and the load weight use a decimal comma, the latter also a point for
    // thousands (25.900,500), while the screen's grid writes the same number as 25,900.500. The
    // padding before the numbers is part of the expected text.
    EXPECT_TRUE(corpo.contains(QStringLiteral(
        " o usuário supervisor, liberou para faturamento o romaneio 1071, 1072 que apresenta uma diferença de "
        "pesagem no Balanção de       99,500 kg. \r\n\r\nPeso Balanção:       26000 kg \r\nPeso Carregamento:  "
        " 25.900,500 kg \r\n\r\nJustificativa da liberação: Embalagens retornáveis conferidas na doca 3\r\n")))
        << corpo.toStdString();
}

TEST_F(Justificativa, TareKindChangesNoTableAndMailsTheTrimmedText)
{
    // the tables a release or a notification could touch
    const auto conteudo = [] {
        // Reduces every row of three tables to one hash, so a change to any column of any row
        // shows. Sorting the rows by their text keeps the hash independent of the order in which
        // they are read.
        return valor(QStringLiteral(
            "select md5(string_agg(t, '|' order by t)) from (select r::text t from kavro_ven.romaneio r "
            "union all select p::text from kavro_pec.pesagem p union all select n::text from kavro.notificacao n) x"));
    };
    const QString antes = conteudo();
    TJustificativa tela;
    tela.dadosJustificativa = tara();
    EXPECT_EQ(grava(tela, QStringLiteral("   Estrado adicional instalado na carroceria   ")), mrOk);
    EXPECT_EQ(tela.dadosJustificativa.strJustificativa, "Estrado adicional instalado na carroceria");
    EXPECT_EQ(conteudo(), antes);

    const QList<QJsonObject> m = smtp->mensagens();
    ASSERT_EQ(m.size(), 1);
    EXPECT_EQ(m.first()["subject"].toString(), "Divergência de Tara do caminhão VWX 1122");
    const QString corpo = m.first()["body"].toString();
    // Dates are written day first: 2 March 2026 appears as 02/03/2026. The time of the last
    // weighing, 8:15, is not part of this text.
    EXPECT_TRUE(corpo.contains(QStringLiteral(
        ", pesou o caminhão VWX 1122 com diferença de tara referente a última pesagem.\r\n\r\nTara Anterior:    "
        "7000 kg \r\nData Pesagem:   02/03/2026\r\nTara Atual:       7600 kg \r\nDiferença:         600 kg \r\n"
        "Limite Maior:      350 kg \r\nLimite Menor:      350 kg \r\n\r\nJustificativa da diferença: Estrado "
        "adicional instalado na carroceria\r\n")))
        << corpo.toStdString();
}

TEST_F(Justificativa, RecipientListIsCutAt255Characters)
{
    // the supervisor's superiors get ten addresses of 30 characters: 31 with the separator
    sql(QStringLiteral("delete from kavro_ven.entidade_email where id_entidade in (9004, 9005) and tipo_mail = 'PE';"
                       "insert into kavro_ven.entidade_email (id_entidade, email, tipo_mail) "
                       "select 9004 + n % 2, 'dest' || to_char(n, 'FM00') || '@frigorifico-kavro.local', 'PE' "
                       "from generate_series(1, 10) n;"));
    // The inserted rows spread over both superiors, n % 2 giving five addresses to each. Joined
    // with separators, the ten take more than the 255 characters the list may have.
    TJustificativa tela;
    tela.dadosJustificativa = peso();
    EXPECT_EQ(grava(tela, QStringLiteral("Conferido com o motorista")), mrOk);
    // Puts the original addresses back before the checks that can end the test early, so that a
    // failure here does not spill over into the tests that expect them.
    sql(QStringLiteral("delete from kavro_ven.entidade_email where email like 'dest__@frigorifico-kavro.local';"
                       "insert into kavro_ven.entidade_email (id_entidade, email, tipo_mail) values "
                       "(9004, 'marina.logistica@frigorifico-kavro.local', 'PE'), "
                       "(9005, 'roberto.diretor@frigorifico-kavro.local', 'PE'), "
                       "(9005, 'diretoria@frigorifico-kavro.local', 'PE');"));

    EXPECT_TRUE(erros.isEmpty()) << erros.join(' ').toStdString();
    const QList<QJsonObject> m = smtp->mensagens();
    ASSERT_EQ(m.size(), 1);
    // 8 x 31 = 248: seven characters of the ninth address are left, which the server refuses
    const QStringList para = m.first()["to"].toString().split(QStringLiteral(", "));
    ASSERT_EQ(para.size(), 9);
    // Eight whole addresses of 30, the rest of 7 and eight separators: 240 + 7 + 8 = 255.
    EXPECT_EQ(para.join(';').size(), 255);
    EXPECT_EQ(para.last().size(), 7);
    EXPECT_TRUE(para.last().startsWith(QStringLiteral("dest")));
    EXPECT_EQ(ServidorSmtp::textos(m.first()["rcpt"].toArray()), para.mid(0, 8));
}

TEST_F(Justificativa, WithoutMailSettingsOrRecipientsNothingIsMailedAndTheScreenClosesOk)
{
    struct Caso
    {
        const char *nome;
        double empresa;
        const char *usuario;
    };
    // Two ways to have nowhere to send: company 99 has no mail settings, and "consulta" has no
    // superiors to write to. Neither may hold up the release or show a message.
    const Caso casos[] = {
        {"company without a settings row", 99, "supervisor"},
        {"user without superiors", 2, "consulta"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        estadoInicial(smtp->porta());
        // Each round uses up an allowance, so every one needs its own.
        autoriza();
        TJustificativa tela;
        tela.dadosJustificativa = peso();
        tela.dadosJustificativa.codigoEmpresa = c.empresa;
        tela.dadosJustificativa.usuario = QString::fromLatin1(c.usuario);
        EXPECT_EQ(grava(tela, QStringLiteral("Carga conferida na expedição")), mrOk);
        // signed on the server by the supervisor who allowed it, whatever user the screen names
        EXPECT_TRUE(liberacao(18).contains(QStringLiteral("|supervisor|")));
        EXPECT_TRUE(erros.isEmpty()) << erros.join(' ').toStdString();
        EXPECT_TRUE(msgs.texts().isEmpty());
    }
    EXPECT_TRUE(smtp->mensagens().isEmpty());
}

TEST_F(Justificativa, ARefusedMailIsToldAsNotSentAndTheReleaseStays)
{
    ServidorSmtp recusa({QStringLiteral("rcpt"), QString(), QString()});
    // One port refuses every recipient, the other has no listener; the user must be told the same
    // in both cases. estadoInicial writes the port into the settings the screen sends with.
    for (const int porta : {recusa.porta(), ServidorSmtp::portaFechada()}) {
        estadoInicial(porta);
        autoriza();
        erros.clear();
        msgs.clear();
        TJustificativa tela;
        tela.dadosJustificativa = peso();
        EXPECT_EQ(grava(tela, QStringLiteral("Carga conferida na expedição")), mrOk);
        EXPECT_TRUE(erros.isEmpty()) << erros.join(' ').toStdString();
        ASSERT_EQ(msgs.texts().size(), 1);
        // The first line says that the release was recorded, the second why the mail failed. The
        // result is still mrOk, as the release does not depend on the mail.
        const QStringList linhas = msgs.lastText().split(QLatin1Char('\n'));
        EXPECT_EQ(linhas.first(), "A liberação foi gravada, mas o e-mail de aviso não foi enviado.");
        EXPECT_TRUE(linhas.value(1).startsWith(QStringLiteral("Não foi possível enviar o e-mail")))
            << msgs.lastText().toStdString();
        EXPECT_TRUE(liberacao(18).contains(QStringLiteral("|supervisor|Carga conferida na expedição|true")));
    }
}

TEST_F(Justificativa, FailedUpdateShowsTheErrorKeepsTheScreenOpenAndMailsNothing)
{
    // Makes the server refuse any update of weighing 18's rows. It has to come after the SetUp of
    // the fixture, whose reset updates those same rows.
    sql(QStringLiteral("create function kavro_ven.bloqueia_romaneio() returns trigger language plpgsql as "
                       "$$begin raise exception 'Romaneio bloqueado para alteração'; end$$;"
                       "create trigger bloqueia before update on kavro_ven.romaneio for each row "
                       "when (old.id_pesagem = 18) execute function kavro_ven.bloqueia_romaneio();"));
    TJustificativa tela;
    tela.dadosJustificativa = peso();
    bool aberta = false;
    EXPECT_EQ(grava(tela, QStringLiteral("Carga conferida na expedição"), &aberta), mrCancel);
    // Dropped before the checks, since the ASSERT below may leave the test and the trigger would
    // then block the resets of later tests.
    sql(QStringLiteral("drop trigger bloqueia on kavro_ven.romaneio; drop function kavro_ven.bloqueia_romaneio();"));
    EXPECT_TRUE(aberta);
    ASSERT_EQ(msgs.boxes().size(), 1);
    EXPECT_EQ(msgs.boxes().first().type, mtError);
    EXPECT_EQ(msgs.lastText(), "Operação Cancelada! Erro ao gravar justificativa. \nRomaneio bloqueado para alteração");
    EXPECT_TRUE(erros.isEmpty());
    EXPECT_TRUE(smtp->mensagens().isEmpty());
    // The failed update must not leave a transaction open on the operator's connection, which the
    // rest of the program goes on using.
    EXPECT_FALSE(db->InTransaction());
}

// Another workstation re-saves the weighing while the supervisor reads the difference: its load lists now hold
// another difference, unreleased; the release of what was shown is refused. One that waits behind another
// workstation's open transaction gives up after the module's timeout.
TEST_F(Justificativa, ReleaseOfLoadListsChangedOrHeldElsewhereIsRefused)
{
    struct Caso
    {
        const char *outraEstacao;
        bool emAberto; // the other workstation's transaction stays open during the release
        const char *mensagem;
    };
    // The first update is committed and changes the rows, so the stamp no longer matches. The
    // second writes the same values but stays uncommitted: it holds the row locks, and the release
    // has to wait for them.
    const Caso casos[] = {
        {"update kavro_ven.romaneio set diferenca_peso = 2140, data_liberacao_peso = null where id_pesagem = 18",
         false,
         "Os romaneios desta pesagem foram alterados por outro usuário"},
        {"update kavro_ven.romaneio set diferenca_peso = diferenca_peso where id_pesagem = 18",
         true,
         "Operação Cancelada! Erro ao gravar justificativa."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.outraEstacao);
        estadoInicial(smtp->porta());
        msgs.clear();
        TJustificativa tela;
        // Reads the load lists' stamp before the other workstation writes, as a supervisor who
        // already has the difference on screen. Read after a committed change, it would match and
        // the release would not be refused.
        tela.dadosJustificativa = peso();
        PGconn *outra = TestDatabase::instance().connect(QStringLiteral("owner"));
        PQclear(PQexec(outra, "begin"));
        PQclear(PQexec(outra, c.outraEstacao));
        if (!c.emAberto)
            PQclear(PQexec(outra, "commit"));
        // Shortens the wait to 300 ms, so the case with the open transaction ends quickly with a
        // lock error.
        db->setLockTimeout(300);
        bool aberta = false;
        EXPECT_EQ(grava(tela, QStringLiteral("Carga conferida na expedição"), &aberta), mrCancel);
        // Ends the transaction still open in the second case. In the first it was committed
        // already, and PostgreSQL answers a rollback with a mere warning.
        PQclear(PQexec(outra, "rollback"));
        PQfinish(outra);
        EXPECT_TRUE(aberta);
        EXPECT_TRUE(msgs.lastText().startsWith(QString::fromUtf8(c.mensagem))) << msgs.lastText().toStdString();
        EXPECT_EQ(liberacao(18), "1071|-|-|-\n1072|-|-|-") << "nothing released";
        EXPECT_TRUE(smtp->mensagens().isEmpty());
        EXPECT_FALSE(db->InTransaction());
    }
    // The first update left 2140 in both load lists; this gives 1071 back its 100 and 1072 its
    // -100, which estadoInicial does not reset.
    sql(QStringLiteral("update kavro_ven.romaneio set diferenca_peso = case sequencial_romaneio when 1071 then 100 "
                       "else -100 end where id_pesagem = 18"));
}

TEST_F(Justificativa, FiguresGridByKind)
{
    struct Caso
    {
        TDadosJustificativa dados;
        QStringList titulos;
        QStringList valores;
    };
    // The kind decides the first two titles; the other three are shared. Whole values show no
    // decimals (26,000) and the others show three (25,900.500).
    const Caso casos[] = {
        {peso(),
         {"Pesagem Caminhão", "Peso Carregamento", "Diferença", "Limite Maior", "Limite Menor"},
         {"26,000 Kg", "25,900.500 Kg", "99.500 Kg", "300 Kg", "200 Kg"}},
        {tara(),
         {"Pesagem Anterior", "Pesagem Atual", "Diferença", "Limite Maior", "Limite Menor"},
         {"7,000 Kg", "7,600 Kg", "600 Kg", "350 Kg", "350 Kg"}},
    };
    for (const Caso &c : casos) {
        TJustificativa tela;
        tela.dadosJustificativa = c.dados;
        // Shown without a modal loop, as nothing is typed or saved here; processing the events
        // lets the screen fill its cells first.
        tela.show();
        QApplication::processEvents();
        EXPECT_EQ(tela.pnlMensagemSuperior->text(), c.dados.strMensagem);
        const QList<QLabel *> titulos {tela.pnlCol01, tela.pnlCol02, tela.pnlCol03, tela.pnlCol04, tela.pnlCol05};
        const QList<QLabel *> valores {tela.pnlLin01, tela.pnlLin02, tela.pnlLin03, tela.pnlLin04, tela.pnlLin05};
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(titulos[i]->text(), c.titulos[i]);
            EXPECT_EQ(valores[i]->text(), c.valores[i]);
        }
        tela.close();
    }
}

TEST_F(Justificativa, CellsShareTheRowWidth)
{
    TJustificativa tela;
    tela.dadosJustificativa = peso();
    tela.show();
    // a width that divides by five and one either side, above the row's minimum (the widest figure five times)
    const int base = (tela.pnlLinhas->minimumWidth() / 5 + 2) * 5;
    for (const int largura : {base + 3, base, base - 3}) {
        // The window is made 40 wider than the row so that the row has room, then the row gets the
        // exact width under test.
        tela.resize(largura + 40, 320);
        tela.pnlLinhas->resize(largura, 28);
        QApplication::processEvents();
        // The first four cells take the rounded fifth and the last one what is left. With a row of
        // 513, each gets 103 and the last 513 - 412 = 101; with 507 it is 101 and 103. The cells
        // thus fill the row without a gap or overlap.
        const int cada = qRound(largura / 5.0);
        const QList<QLabel *> celulas {tela.pnlLin01, tela.pnlLin02, tela.pnlLin03, tela.pnlLin04, tela.pnlLin05};
        int x = 0;
        for (int i = 0; i < 5; ++i) {
            const QRect g = celulas[i]->geometry();
            EXPECT_EQ(g.x(), x) << largura << " cell " << i;
            EXPECT_EQ(g.width(), i < 4 ? cada : largura - 4 * cada) << largura << " cell " << i;
            EXPECT_EQ(g.height(), tela.pnlLinhas->height());
            x += g.width();
        }
    }
}

TEST_F(Justificativa, MemoTakesAtMost1020Characters)
{
    TJustificativa tela;
    tela.memoJustificativa->setPlainText(QString(1015, QLatin1Char('a')));
    // setPlainText leaves the cursor at the start, so without this the letters typed next would go
    // in front of the text.
    tela.memoJustificativa->moveCursor(QTextCursor::End);
    QTest::keyClicks(tela.memoJustificativa, QStringLiteral("bbbbbbbbbb"));
    // Of the ten letters typed after 1015 characters, five fit. The limit also applies to text set
    // by code, as the 1100 characters below show.
    EXPECT_EQ(tela.memoJustificativa->toPlainText(), QString(1015, QLatin1Char('a')) + QStringLiteral("bbbbb"));
    tela.memoJustificativa->setPlainText(QString(1100, QLatin1Char('c')));
    EXPECT_EQ(tela.memoJustificativa->toPlainText().size(), 1020);
}

// ---- release from the weighing list

class Liberacao : public Banco
{
protected:
    void SetUp() override
    {
        Banco::SetUp();
        if (HasFatalFailure())
            return;
        // The demo rows and the mail port are in place before the list screen is created, so its
        // first load already shows the divergent weighings.
        smtp = std::make_unique<ServidorSmtp>();
        estadoInicial(smtp->porta());
        tela = std::make_unique<TF_Balanca>();
        tela->show();
        QApplication::processEvents();
        tela->DBLookupComboBox2->chooseKey(1);
        tela->PageControl1->setCurrentIndex(1);
    }
    void TearDown() override
    {
        // The screen goes first, while the server and the connection it works with still exist;
        // Banco::TearDown closes the connection last.
        tela.reset();
        smtp.reset();
        Banco::TearDown();
    }

    // Makes a weighing of the closed tab current; false when it is not listed.
    bool seleciona(int numero)
    {
        // Goes by the text shown in the list, and moves the record so that the buttons act on that
        // weighing. The rows count from 0 here and from 1 in setRecNo.
        TQuery *q = tela->MainTable;
        for (int r = 0; r < q->RecordCount(); ++r)
            if (q->cellDisplayText(r, q->FieldByName(QStringLiteral("Número Pesagem")).Index())
                == QString::number(numero)) {
                q->setRecNo(r + 1);
                return true;
            }
        return false;
    }

    // Logs in on the next login screen; then `justificativa` runs on the justification screen if one opens.
    void login(const QString &usuario,
               const QString &senha,
               std::function<void(TJustificativa &)> justificativa = nullptr,
               bool cancela = false)
    {
        // Only registers the steps and returns; they run later, when a click opens the login.
        // Hence everything is captured by copy. Call it right before the click.
        QuandoModal([=, this](QWidget *w) {
            auto *l = qobject_cast<TF_LoginOrdemCompra *>(w);
            if (!l) {
                ADD_FAILURE() << "not the login screen";
                w->close();
                return;
            }
            // The list publishes the open login screen through this global pointer, which must be
            // null again once the screen has been freed.
            EXPECT_EQ(F_LoginOrdemCompra.data(), l);
            if (cancela) {
                l->B_Cancel->click();
                return;
            }
            // the screen fills the user box when it becomes active
            EXPECT_TRUE(QTest::qWaitFor([l] { return !l->Edit1->text().isEmpty(); }, 3000));
            l->Edit1->setText(usuario);
            QTest::keyClicks(l->Edit2, senha);
            // Registered before "Ok" is pressed, because a successful login leads to the
            // justification screen. Without a function nothing is registered, and such a screen
            // would stay open unless something like Vigia closes it.
            if (justificativa)
                QuandoModal([=](QWidget *j) {
                    auto *t = qobject_cast<TJustificativa *>(j);
                    if (!t) {
                        ADD_FAILURE() << "not the justification screen";
                        j->close();
                        return;
                    }
                    justificativa(*t);
                    // Lets a test just look at the screen: if its function did not save, "Sair"
                    // closes it and the button's click can return.
                    if (t->isVisible())
                        t->B_Sair->click();
                });
            l->B_Ok->click();
        });
    }

    // Closes (and counts) any justification screen that opens while the list works.
    struct Vigia
    {
        // Counts screens that should not have opened. The timer also fires inside modal loops, so
        // a screen opened by mistake is closed and the test fails on the count and does not hang.
        int abertas = 0;
        QTimer timer;
        Vigia()
        {
            timer.setInterval(10);
            // The function keeps a pointer to this object, so a Vigia has to stay where it was
            // created. The connection ends when its timer is destroyed with it.
            QObject::connect(&timer, &QTimer::timeout, [this] {
                if (auto *t = qobject_cast<TJustificativa *>(QApplication::activeModalWidget())) {
                    ++abertas;
                    t->B_Sair->click();
                }
            });
            timer.start();
        }
    };

    std::unique_ptr<ServidorSmtp> smtp;
    std::unique_ptr<TF_Balanca> tela;
};

TEST_F(Liberacao, SupervisorReleasesADivergentWeighing)
{
    ASSERT_TRUE(seleciona(5));
    ASSERT_GT(tela->MainTable->RecNo(), 1) << "weighing 5 must not be the first row, or the reload shows nothing";
    ASSERT_TRUE(tela->btnLiberarDivergencia->isEnabled());
    TDadosJustificativa recebidos;
    login(QStringLiteral("supervisor"), QStringLiteral("supervisor2026"), [&](TJustificativa &t) {
        // Copied while the screen exists, since it is gone by the time the click below returns.
        recebidos = t.dadosJustificativa;
        t.memoJustificativa->setPlainText(QStringLiteral("Diferença de embalagens conferida"));
        t.btnGravar->click();
    });
    // Returns after both the login and the justification screens have closed, so the checks that
    // follow see the finished release.
    tela->btnLiberarDivergencia->click();

    EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.lastText().toStdString();
    EXPECT_TRUE(erros.isEmpty()) << erros.join(' ').toStdString();
    EXPECT_EQ(recebidos.codigoEmpresa, 1);
    EXPECT_EQ(recebidos.tipo, QLatin1Char('P'));
    EXPECT_EQ(recebidos.placa, "TUV 9900 / PR");
    EXPECT_EQ(recebidos.romaneio, "1001, 1002, 1003");
    EXPECT_EQ(recebidos.idPesagem, 5);
    EXPECT_EQ(recebidos.pesagem1, 27000);
    EXPECT_EQ(recebidos.pesagem2, 25360);
    // Matches 27000 - 25360, the truck's weight less the load's.
    EXPECT_EQ(recebidos.diferenca, 1640);
    EXPECT_EQ(recebidos.usuario, "supervisor");
    EXPECT_EQ(recebidos.strMensagem, "\"Diferença de peso maior que o limite permitido\"");
    EXPECT_EQ(F_LoginOrdemCompra.data(), nullptr) << "the login screen is freed";

    // The screen names three load lists, but the weighing is tied to the row of 1001 alone, so a
    // single line is stamped.
    EXPECT_EQ(liberacao(5), "1001|supervisor|Diferença de embalagens conferida|true");
    const QList<QJsonObject> m = smtp->mensagens();
    ASSERT_EQ(m.size(), 1);
    EXPECT_EQ(m.first()["subject"].toString(), "Liberação Romaneio 1001, 1002, 1003 com divergência de peso");
    EXPECT_EQ(m.first()["envelope_from"].toString(), "balanca@frigorifico-kavro.local");

    // reloaded on the weighing released: it is no longer divergent
    EXPECT_EQ(tela->MainTable->FieldByName(QStringLiteral("Número Pesagem")).AsInteger(), 5);
    ASSERT_TRUE(seleciona(5));
    EXPECT_FALSE(tela->btnLiberarDivergencia->isEnabled());
}

TEST_F(Liberacao, LimitsComeFromTheFleetTypeWhenItHasBothElseFromTheSalesParameters)
{
    // weighing 6: vehicle of a type with both limits; weighing 5: a type with only the upper one
    sql(QStringLiteral("update kavro_ven.romaneio set data_liberacao_peso = null, usuario_liberacao_peso = null, "
                       "justificativa_liberacao_peso = null where id_pesagem = 6"));
    // Loads the list again so that weighing 6, just made unreleased, can be released from the
    // screen.
    tela->B_Localiza->click();
    // Weighing 5 must get 200 and 150 together from the sales parameters: a fleet type with one
    // limit missing is passed over as a whole, and its upper limit is not mixed with the general
    // lower one.
    const QList<std::tuple<int, double, double>> casos = {{6, 300, 200}, {5, 200, 150}};
    for (const auto &[numero, maior, menor] : casos) {
        ASSERT_TRUE(seleciona(numero));
        TDadosJustificativa recebidos;
        // Just reads the data; nothing is saved, so the login helper closes the screen and no
        // release is recorded.
        login(QStringLiteral("supervisor"), QStringLiteral("supervisor2026"), [&](TJustificativa &t) {
            recebidos = t.dadosJustificativa;
        });
        tela->btnLiberarDivergencia->click();
        EXPECT_EQ(recebidos.idPesagem, numero);
        EXPECT_EQ(recebidos.limiteMaior, maior) << numero;
        EXPECT_EQ(recebidos.limiteMenor, menor) << numero;
    }
    // Gives weighing 6 a release again, as estadoInicial does not cover it.
    sql(QStringLiteral("update kavro_ven.romaneio set data_liberacao_peso = localtimestamp, usuario_liberacao_peso = "
                       "'supervisor' where id_pesagem = 6"));
}

TEST_F(Liberacao, DifferenceIsRecomputedWhenAWeighingMayServeSeveralLoadLists)
{
    // the stored difference no longer matches the loaded weight
    sql(QStringLiteral("update kavro_ven.romaneio set diferenca_peso = 999 where sequencial_romaneio = 1001"));
    // With the switch off, the difference is the stored 999; with it on, it is worked out again as
    // 27000 - 25360 = 1640. The loaded weight is 25360 in both.
    const QList<std::pair<int, double>> casos = {{0, 999}, {1, 27000 - 25360}};
    for (const auto &[permite, diferenca] : casos) {
        sql(QStringLiteral("update kavro_ven.parametros set permite_pesagem_mult_romaneio = %1 "
                           "where codigo_empresa = 1")
                .arg(permite));
        // The list is loaded again after each change of the switch, so the button works on current
        // data.
        tela->B_Localiza->click();
        ASSERT_TRUE(seleciona(5));
        TDadosJustificativa recebidos;
        login(QStringLiteral("supervisor"), QStringLiteral("supervisor2026"), [&](TJustificativa &t) {
            recebidos = t.dadosJustificativa;
        });
        tela->btnLiberarDivergencia->click();
        EXPECT_EQ(recebidos.diferenca, diferenca) << "PERMITE_PESAGEM_MULT_ROMANEIO " << permite;
        EXPECT_EQ(recebidos.pesagem2, 25360);
    }
}

TEST_F(Liberacao, RefusedOrAbandonedLoginsReleaseNothingAndReloadTheList)
{
    struct Caso
    {
        const char *nome;
        QString usuario;
        QString senha;
        bool cancela;
        QStringList mensagens;
    };
    // The operator logs in with a correct password but lacks the right, which calls for a warning;
    // cancelling the login is no error and shows nothing.
    const Caso casos[] = {
        {"user without the release right",
         QStringLiteral("operador"),
         QStringLiteral("balanca2026"),
         false,
         {"Usuário sem permissão para Liberar Divergência de Peso!"}},
        {"login cancelled", QString(), QString(), true, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        estadoInicial(smtp->porta());
        // Brings the reset rows into the list, where weighing 5 must be divergent again and its
        // button enabled before the release made behind it.
        tela->B_Localiza->click();
        ASSERT_TRUE(seleciona(5));
        ASSERT_TRUE(tela->btnLiberarDivergencia->isEnabled());
        // released behind the screen's back: only a reload shows it
        sql(QStringLiteral("update kavro_ven.romaneio set data_liberacao_peso = localtimestamp where id_pesagem = 5"));
        msgs.clear();
        // Lives for this round only, covering the click below.
        Vigia vigia;
        login(c.usuario, c.senha, nullptr, c.cancela);
        tela->btnLiberarDivergencia->click();
        EXPECT_EQ(vigia.abertas, 0) << "no justification screen";
        EXPECT_EQ(msgs.texts(), c.mensagens);
        if (!c.mensagens.isEmpty()) {
            EXPECT_EQ(msgs.boxes().first().type, mtWarning);
        }
        EXPECT_TRUE(erros.isEmpty());
        ASSERT_TRUE(seleciona(5));
        EXPECT_FALSE(tela->btnLiberarDivergencia->isEnabled()) << "the list was reloaded";
        // The update above set the date and no user. A user name here would mean that the refused
        // or cancelled login had signed the release.
        EXPECT_EQ(valor(QStringLiteral("select usuario_liberacao_peso from kavro_ven.romaneio "
                                       "where sequencial_romaneio = 1001")),
                  QString());
    }
    EXPECT_TRUE(smtp->mensagens().isEmpty());
}

} // namespace
