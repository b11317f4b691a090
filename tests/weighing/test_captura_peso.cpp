// The weight buttons of the four screens that take a weight (detail, check weighing, loading place, item) share one
// capture: a reading of the scale, a reading of the weight file, a reversal, a weight typed by hand; the same
// refusals, the same rule for a file that gives no weight, the same capture log.
#include "TelaDetalheFixture.h"
#include "U_BalancaDetalheItem.h"
#include "U_BalancaDetalheLocalEmbarque.h"

#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTranslator>

namespace {

enum class Tela { Detalhe, Conferencia, LocalEmbarque, Item };
enum class Acao {
    Balanca, // a stable reading of 31 000, then the press
    Instavel, // only a reading in motion: refused
    Zero, // a stable empty platform: refused
    Estorno, // a reading, the press, and a second press
    Arquivo, // the weight file holds 31 000
    ArquivoFalho, // the weight file holds no weight
    Digitado // typed in the box, then saved
};

const QString kSemEstavel =
    QStringLiteral("Peso não capturado: a balança não mostra um peso estável agora (Peso em movimento).");
const QString kZero = QStringLiteral("Peso não capturado: o peso estável da balança é 0.");
const QString kArquivoFalho = QStringLiteral("Nenhum peso foi lido do arquivo");

// What one screen's button writes.
struct Alvo
{
    TQuery *ds = nullptr;
    TLeituraBalanca *leitura = nullptr;
    TSpeedButton *botao = nullptr;
    TDBEdit *caixa = nullptr; // the typed weight's box (none for a check weighing)
    QWidget *tela = nullptr;
    TSpeedButton *grava = nullptr;
    const char *peso, *data, *usuario;
    bool marcaUsuario; // the press stamps the database user
};

class CapturaPeso : public TelaDetalhe
{
protected:
    void SetUp() override
    {
        TelaDetalhe::SetUp();
        if (HasFatalFailure())
            return;
        // every screen's typing right, the check right and the reversal right (this program's own database)
        sql(QStringLiteral("update kavro_pec.categoria_pesagem_usuario set permite_alterar_peso_balancao = 1, "
                           "permite_conferir_pesagem = 1, permite_estornar_peso_balancao = 1 "
                           "where usuario = 'operador'"));
        ASSERT_TRUE(pasta.isValid());
    }

    // A weighing of its own for each case, opened on the screen the case names; the action runs on the button's
    // target and the screen is closed without saving what is left.
    void naTela(Tela tela, int id, const std::function<void(const Alvo &)> &acao)
    {
        // the check weighing needs a gross weight; the others a tare
        // category 1 checks the gross weight
        const int categoriaDaTela = tela == Tela::LocalEmbarque ? 4
            : tela == Tela::Item                                ? 3
            : tela == Tela::Conferencia                         ? 1
                                                                : 5;
        const bool bruto = tela == Tela::Conferencia;
        sql(QStringLiteral("insert into kavro_pec.pesagem (id_pesagem, placa, uf_placa, peso_bruto, tara, "
                           "peso_liquido, id_categoria_pesagem, data_criacao, codigo_empresa, usuario) values "
                           "(%1, 'CAP %2', 'GO', %3, %4, %5, %6, current_date, 1, 'outro')")
                .arg(id)
                .arg(id % 10000, 4, 10, QLatin1Char('0'))
                .arg(bruto ? 30000 : 0)
                .arg(bruto ? 0 : 9000)
                .arg(bruto ? 30000 : -9000)
                .arg(categoriaDaTela));
        categoria(categoriaDaTela);
        abrir(id, [&](TF_BalancaDetalhe *d) {
            switch (tela) {
            case Tela::Detalhe:
                acao({d->MainTable,
                      d->leitura,
                      d->SpeedButton1,
                      d->DBEdit2,
                      d,
                      d->B_Grava,
                      "Peso Bruto (Kg)",
                      "Data Peso Bruto",
                      "Usuário",
                      true});
                break;
            case Tela::Conferencia:
                acao({d->MainTable,
                      d->leitura,
                      d->Spd_Bruto,
                      nullptr,
                      d,
                      d->B_Grava,
                      "PESO_BRUTO_CONFERENCIA",
                      "DATA_CONFERENCIA_BRUTO",
                      "USUARIO_CONFERENCIA_BRUTO",
                      true});
                break;
            case Tela::LocalEmbarque: {
                auto *t = qobject_cast<TF_BalancaDetalheLocalEmbarque *>(d);
                ASSERT_TRUE(t);
                acao({t->MainTable,
                      t->leitura,
                      t->btnBrutoParcial,
                      t->DBEdit8,
                      t,
                      t->B_Grava,
                      "Peso Bruto Parcial (Kg)",
                      "Data Peso Bruto Parcial",
                      "Usuário",
                      false});
                break;
            }
            case Tela::Item:
                QuandoModal([&](QWidget *w) {
                    auto *i = qobject_cast<TF_BalancaDetalheItem *>(w);
                    ASSERT_TRUE(i);
                    acao({i->MainTable,
                          i->leitura,
                          i->btnPesoBrutoSaida,
                          i->edtPesoBrutoSaida,
                          i,
                          i->B_Grava,
                          "PESO_SAIDA",
                          "DATA_SAIDA",
                          "USUARIO_SAIDA",
                          true});
                    if (i->isVisible()) {
                        msgs.answer(mrNo);
                        i->B_Sair->click();
                    }
                });
                d->btnInserirPesagens->click();
                break;
            }
        });
    }

    // The scale sends one message; true once the screen that holds the scale shows it.
    bool lerEm(const Alvo &a, bool estavel, int peso)
    {
        int exibidas = 0;
        const auto ligacao = QObject::connect(a.leitura, &TLeituraBalanca::pesoExibido, a.leitura, [&] { ++exibidas; });
        pty.escrever(mensagem(estavel, peso));
        const bool ok = esperar([&] { return exibidas > 0; });
        QObject::disconnect(ligacao);
        return ok;
    }

    void arquivo(const QByteArray &conteudo)
    {
        QFile f(pasta.filePath(QStringLiteral("peso.txt")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    }

    QTemporaryDir pasta;
};

} // namespace

TEST_F(CapturaPeso, EveryWeightButtonCapturesRefusesReversesAndLogsAlike)
{
    const struct Caso
    {
        Tela tela;
        Acao acao;
        double peso; // the weight afterwards
        bool data; // its date set by the press (else: a reversal clears it, anything else leaves it)
        const char *log; // the capture log of the weighing, in order
        const QString *mensagem; // the box shown (null: none)
    } casos[] = {
        {Tela::Detalhe, Acao::Balanca, 31000, true, "C 31000 BALANCA 1", nullptr},
        {Tela::Detalhe, Acao::Instavel, 0, false, "", &kSemEstavel},
        {Tela::Detalhe, Acao::Zero, 0, false, "", &kZero},
        {Tela::Detalhe, Acao::Estorno, 0, false, "C 31000 BALANCA 1, E 0 BALANCA -", nullptr},
        {Tela::Detalhe, Acao::Arquivo, 31000, true, "C 31000 ARQUIVO -", nullptr},
        {Tela::Detalhe, Acao::ArquivoFalho, 0, false, "C - ARQUIVO -", &kArquivoFalho},
        {Tela::Detalhe, Acao::Digitado, 31000, false, "C 31000 DIGITADO -", nullptr},
        {Tela::Conferencia, Acao::Balanca, 31000, true, "C 31000 BALANCA 1", nullptr},
        {Tela::Conferencia, Acao::Instavel, 0, false, "", &kSemEstavel},
        {Tela::Conferencia, Acao::Zero, 0, false, "", &kZero},
        {Tela::Conferencia, Acao::Arquivo, 31000, true, "C 31000 ARQUIVO -", nullptr},
        {Tela::Conferencia, Acao::ArquivoFalho, 0, false, "C - ARQUIVO -", &kArquivoFalho},
        {Tela::LocalEmbarque, Acao::Balanca, 31000, true, "C 31000 BALANCA 1", nullptr},
        {Tela::LocalEmbarque, Acao::Instavel, 0, false, "", &kSemEstavel},
        {Tela::LocalEmbarque, Acao::Zero, 0, false, "", &kZero},
        {Tela::LocalEmbarque, Acao::Estorno, 0, false, "C 31000 BALANCA 1, E 0 BALANCA -", nullptr},
        {Tela::LocalEmbarque, Acao::Arquivo, 31000, true, "C 31000 ARQUIVO -", nullptr},
        {Tela::LocalEmbarque, Acao::ArquivoFalho, 0, false, "C - ARQUIVO -", &kArquivoFalho},
        {Tela::LocalEmbarque, Acao::Digitado, 31000, false, "C 31000 DIGITADO -", nullptr},
        {Tela::Item, Acao::Balanca, 31000, true, "C 31000 BALANCA 1", nullptr},
        {Tela::Item, Acao::Instavel, 0, false, "", &kSemEstavel},
        {Tela::Item, Acao::Zero, 0, false, "", &kZero},
        {Tela::Item, Acao::Arquivo, 31000, true, "C 31000 ARQUIVO -", nullptr},
        {Tela::Item, Acao::ArquivoFalho, 0, false, "C - ARQUIVO -", &kArquivoFalho},
        {Tela::Item, Acao::Digitado, 31000, false, "C 31000 DIGITADO -", nullptr},
    };
    const char *telas[] = {"detail", "check weighing", "loading place", "item"};
    int id = 97000;
    for (const Caso &c : casos) {
        ++id;
        SCOPED_TRACE(std::string(telas[int(c.tela)]) + " case " + std::to_string(id));
        const bool modoArquivo = c.acao == Acao::Arquivo || c.acao == Acao::ArquivoFalho;
        sql(modoArquivo ? QStringLiteral("update kavro.config_kavro set arquivo_balancao = '%1'")
                              .arg(pasta.filePath(QStringLiteral("peso.txt")))
                        : QStringLiteral("update kavro.config_kavro set arquivo_balancao = null"));
        msgs.clear();
        bool pressionou = false;
        naTela(c.tela, id, [&](const Alvo &a) {
            pressionou = true;
            TField &usuario = a.ds->FieldByName(QString::fromUtf8(a.usuario));
            if (a.ds->State() != dsEdit && a.ds->State() != dsInsert)
                a.ds->Edit();
            usuario.setAsString(QStringLiteral("outro"));
            const QVariant dataAntes = a.ds->FieldByName(QString::fromUtf8(a.data)).Value();
            switch (c.acao) {
            case Acao::Balanca:
            case Acao::Estorno:
                ASSERT_TRUE(lerEm(a, true, 31000));
                a.botao->click();
                if (c.acao == Acao::Estorno) {
                    EXPECT_EQ(a.ds->FieldByName(QString::fromUtf8(a.peso)).AsFloat(), 31000);
                    a.botao->click();
                }
                break;
            case Acao::Instavel:
                ASSERT_TRUE(lerEm(a, false, 31000));
                a.botao->click();
                break;
            case Acao::Zero:
                ASSERT_TRUE(lerEm(a, true, 0));
                a.botao->click();
                break;
            case Acao::Arquivo:
                arquivo("031000\n");
                a.botao->click();
                EXPECT_FALSE(QFile::exists(pasta.filePath(QStringLiteral("peso.txt")))) << "deleted";
                break;
            case Acao::ArquivoFalho:
                arquivo("xyz\n");
                a.botao->click();
                EXPECT_FALSE(QFile::exists(pasta.filePath(QStringLiteral("peso.txt")))) << "deleted";
                break;
            case Acao::Digitado:
                ASSERT_TRUE(a.caixa);
                ASSERT_FALSE(a.caixa->isReadOnly());
                DigitaESai(a.caixa, QStringLiteral("31000"));
                if (c.tela == Tela::LocalEmbarque)
                    a.ds->FieldByName(QStringLiteral("LOCAL_PESAGEM_PARCIAL")).setAsInteger(1);
                a.grava->click();
                EXPECT_FALSE(a.tela->isVisible()) << "saved: " << msgs.lastText().toStdString();
                return;
            }
            EXPECT_EQ(a.ds->FieldByName(QString::fromUtf8(a.peso)).AsFloat(), c.peso);
            const TField &data = a.ds->FieldByName(QString::fromUtf8(a.data));
            if (c.data)
                EXPECT_FALSE(data.IsNull());
            else if (c.acao == Acao::Estorno)
                EXPECT_TRUE(data.IsNull());
            else
                EXPECT_EQ(data.Value(), dataAntes);
            // a refusal changes nothing; any press that went on stamps the user where the weight has one
            const bool seguiu = c.mensagem != &kSemEstavel && c.mensagem != &kZero;
            EXPECT_EQ(usuario.AsString(), seguiu && a.marcaUsuario ? QStringLiteral("operador") : "outro");
            EXPECT_EQ(a.tela->isVisible(), true);
            if (c.mensagem)
                EXPECT_TRUE(msgs.lastText().startsWith(*c.mensagem)) << msgs.lastText().toStdString();
            else
                EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(" | ").toStdString();
        });
        EXPECT_TRUE(pressionou);
        if (c.acao == Acao::Digitado) {
            EXPECT_EQ(valor(QStringLiteral("select %1::int from kavro_pec.%2 where id_pesagem = %3")
                                .arg(c.tela == Tela::Item                ? "peso_saida"
                                         : c.tela == Tela::LocalEmbarque ? "peso_bruto_parcial"
                                                                         : "peso_bruto",
                                     c.tela == Tela::Item ? "pesagem_item" : "pesagem")
                                .arg(id)),
                      "31000")
                << "saved as typed";
        }
        EXPECT_EQ(
            valor(QStringLiteral("select coalesce(string_agg(operacao || ' ' || coalesce(valor::int::text, '-') "
                                 "|| ' ' || origem || ' ' || coalesce(estavel::text, '-'), ', ' order by "
                                 "id_log_captura_peso), '') from kavro_pec.log_captura_peso where id_pesagem = %1")
                      .arg(id)),
            c.log);
    }
    sql(QStringLiteral("update kavro.config_kavro set arquivo_balancao = null"));
}

// The live display says in words and colour what the scale is doing: none configured, not connected (serial port
// missing, TCP down), connected without a reading for some seconds, moving, stable.
TEST_F(CapturaPeso, TheLiveDisplayTellsTheScalesState)
{
    const QString nenhuma = QStringLiteral("Sem balança configurada");
    const QString desconectada = QStringLiteral("Balança desconectada: reconectando...");
    const QString semLeitura = QStringLiteral("Sem leitura da balança");
    const QString movimento = QStringLiteral("Peso em movimento");
    const QString estavel = QStringLiteral("Peso estável");
    auto estado = [](TF_BalancaDetalhe *d) {
        QLabel *l = d->leitura->rotuloEstado();
        return l->text() + QLatin1Char(' ') + l->palette().color(QPalette::WindowText).name();
    };
    auto cor = [](const QString &palavras, const char *cor) { return palavras + QLatin1Char(' ') + cor; };

    QTcpServer indicador;
    ASSERT_TRUE(indicador.listen(QHostAddress::LocalHost));
    QTcpServer fechado;
    ASSERT_TRUE(fechado.listen(QHostAddress::LocalHost));
    const quint16 semNinguem = fechado.serverPort();
    fechado.close();
    auto tcp = [&](quint16 porta) {
        TParametrizacaoPeriferico p = serial(QString());
        p.balancaComunicacao = QStringLiteral("I");
        p.balancaIP = QStringLiteral("127.0.0.1");
        p.balancaIpPorta = porta;
        return p;
    };
    TParametrizacaoPeriferico semBalanca = serial(pty.nome());
    semBalanca.balancaComunicacao.clear();
    TParametrizacaoPeriferico portaAusente = serial(QStringLiteral("/dev/nao-existe"));

    const struct
    {
        const char *nome;
        TParametrizacaoPeriferico parametros;
        QString esperado;
    } aberturas[] = {
        {"no workstation or no scale", semBalanca, cor(nenhuma, "#aaaaaa")},
        {"serial port missing", portaAusente, cor(desconectada, "#ff5050")},
        {"TCP nobody listens", tcp(semNinguem), cor(desconectada, "#ff5050")},
        {"serial, nothing read yet", serial(pty.nome()), cor(semLeitura, "#ffa500")},
        {"TCP, nothing read yet", tcp(indicador.serverPort()), cor(semLeitura, "#ffa500")},
    };
    categoria(5);
    for (const auto &a : aberturas) {
        SCOPED_TRACE(a.nome);
        tela->parametroPeriferico = a.parametros;
        abrir(0, [&](TF_BalancaDetalhe *d) { EXPECT_EQ(estado(d), a.esperado); });
        delete indicador.nextPendingConnection();
    }
    avisos.clear();

    // over the pseudo-terminal: moving, stable, then silent for longer than the display waits
    tela->parametroPeriferico = serial(pty.nome());
    abrir(0, [&](TF_BalancaDetalhe *d) {
        d->leitura->msSemLeitura = 400;
        ASSERT_TRUE(ler(false, 12000));
        EXPECT_EQ(estado(d), cor(movimento, "#ffff00"));
        ASSERT_TRUE(ler(true, 12010));
        EXPECT_EQ(estado(d), cor(estavel, "#00ff00"));
        EXPECT_EQ(d->lblPesoBruto->text(), "12,010") << "the weight beside its state";
        EXPECT_TRUE(esperar([&] { return estado(d) == cor(semLeitura, "#ffa500"); }, 3000)) << estado(d).toStdString();
    });

    // over TCP: stable, then the indicator drops the link
    tela->parametroPeriferico = tcp(indicador.serverPort());
    abrir(0, [&](TF_BalancaDetalhe *d) {
        ASSERT_TRUE(indicador.waitForNewConnection(3000) || indicador.hasPendingConnections());
        std::unique_ptr<QTcpSocket> lado(indicador.nextPendingConnection());
        ASSERT_TRUE(lado);
        lado->write(mensagem(true, 8000));
        lado->flush();
        EXPECT_TRUE(esperar([&] { return estado(d) == cor(estavel, "#00ff00"); })) << estado(d).toStdString();
        lado->disconnectFromHost();
        EXPECT_TRUE(esperar([&] { return estado(d) == cor(desconectada, "#ff5050"); })) << estado(d).toStdString();
        // a dropped link ends what was read over it
        d->SpeedButton2->click();
        EXPECT_EQ(msgs.lastText(),
                  "Peso não capturado: a balança não mostra um peso estável agora (Balança desconectada).");
        EXPECT_EQ(campo("Tara (Kg)"), 0);
    });
    EXPECT_TRUE(avisos.isEmpty()) << avisos.join('\n').toStdString();
}

// In Spanish and English the texts made outside the screens are shown translated: a loading status made by the
// list's statement on the server, a scale warning with its box title, a message of the data layer.
TEST_F(CapturaPeso, TextsMadeOutsideTheScreensAreShownInTheUsersLanguage)
{
    sql(QStringLiteral("insert into kavro_pec.pesagem (id_pesagem, placa, uf_placa, peso_bruto, tara, peso_liquido, "
                       "id_categoria_pesagem, data_criacao, codigo_empresa, usuario) values "
                       "(97901, 'TRA 0001', 'GO', 0, 0, 0, 1, current_date, 1, 'operador')"));
    // the loading status the grid shows for that weighing
    auto status = [&] {
        categoria(1);
        if (!tela->MainTable->Locate(QStringLiteral("Número Pesagem"), 97901))
            return QStringLiteral("(not listed)");
        TGridBandedTableView *g = tela->cxGridPendentes;
        const int coluna = g->ColumnByName(QStringLiteral("cxGridPendentesStatusVeiculo"))->Index();
        return g->viewModel()->data(g->viewModel()->index(tela->MainTable->RecNo() - 1, coluna)).toString();
    };
    // the warning of a serial port that is not there, with its title
    auto aviso = [&] {
        QString visto;
        definirAvisoPeriferico([&](const QString &titulo, const QString &texto) { visto = titulo + " | " + texto; });
        TParametrizacaoPeriferico p = serial(QStringLiteral("/dev/nao-existe"));
        TPortaSerialBalanca porta;
        abrirPortaBalanca(&porta, p);
        definirAvisoPeriferico({});
        return visto;
    };
    // a save over a row another workstation changed meanwhile
    auto alterado = [&] {
        categoria(1);
        EXPECT_TRUE(tela->MainTable->Locate(QStringLiteral("Número Pesagem"), 97901));
        tela->MainTable->Edit();
        tela->MainTable->FieldByName(QStringLiteral("OBSERVACAO")).setAsString(QStringLiteral("daqui"));
        tela->MainTable->Post();
        sql(QStringLiteral("update kavro_pec.pesagem set observacao = 'de lá' where id_pesagem = 97901"));
        QString erro;
        db->StartTransaction();
        try {
            tela->MainTable->ApplyUpdates();
        } catch (const EDatabaseError &e) {
            erro = e.message();
        }
        db->Rollback();
        tela->MainTable->CancelUpdates();
        return erro;
    };
    // the gate entry's description the server makes, on the detail screen of demo weighing 2 (entry 503)
    auto entrada = [&] {
        QString visto;
        categoria(1);
        abrir(2, [&](TF_BalancaDetalhe *d) { visto = d->DBText6->text(); });
        return visto.section(QLatin1Char(' '), 0, -3) + QLatin1Char(' '); // without the date and hour
    };
    const struct
    {
        const char *code;
        QString status, aviso, alterado, entrada;
    } casos[] = {
        {"es",
         "Esperando pesaje",
         ".:: Advertencia ::. | El puerto de comunicación configurado \"/dev/nao-existe\" no existe o no está "
         "disponible.",
         "Registro no encontrado o modificado por otro usuario",
         "Luiz Carvalho - Fecha de entrada: "},
        {"en",
         "Awaiting weighing",
         ".:: Warning ::. | The configured communication port \"/dev/nao-existe\" does not exist or is unavailable.",
         "Record not found or changed by another user",
         "Luiz Carvalho - Entry date: "},
        {"pt",
         "Aguardando Pesagem",
         ".:: Advertência ::. | Porta de Comunicação parametrizada \"/dev/nao-existe\" não existe ou está "
         "indisponível.",
         "Registro não encontrado ou alterado por outro usuário",
         "Luiz Carvalho - Data Entrada: "},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.code);
        QTranslator traducao;
        const bool pt = QLatin1String(c.code) == QLatin1String("pt");
        if (!pt) {
            ASSERT_TRUE(traducao.load(QStringLiteral(":/i18n/balancao_") + QLatin1String(c.code) + ".qm"));
            QCoreApplication::installTranslator(&traducao);
        }
        EXPECT_EQ(status(), c.status);
        EXPECT_EQ(aviso(), c.aviso);
        EXPECT_EQ(alterado(), c.alterado);
        EXPECT_EQ(entrada(), c.entrada);
        QCoreApplication::removeTranslator(&traducao);
    }
    EXPECT_EQ(valor("select observacao from kavro_pec.pesagem where id_pesagem = 97901"), "de lá");
}

// A weight button takes the scale's weight only from the reading shown now, while it is stable and current:
// a truck driving off after a stable reading, a silent indicator, a link that is down, an empty platform and a
// negative weight are refused with the state named; a message the reader rejects leaves nothing to take, and the
// log keeps the text of the message the weight came from.
TEST_F(CapturaPeso, OnlyTheCurrentStableReadingIsTakenOnEveryScreen)
{
    const QString emMovimento =
        QStringLiteral("Peso não capturado: a balança não mostra um peso estável agora (Peso em movimento).");
    const QString semLeitura =
        QStringLiteral("Peso não capturado: a balança não mostra um peso estável agora (Sem leitura da balança).");
    const QString desconectada =
        QStringLiteral("Peso não capturado: a balança não mostra um peso estável agora (Balança desconectada).");
    const QString negativo = QStringLiteral("Peso não capturado: o peso da balança é negativo (-1,500).");
    const QString tomada =
        QStringLiteral("Peso não capturado: esta leitura já foi capturada; aguarde a próxima leitura estável.");
    // the bracketed protocol: a weight counts once three messages agree; a "U" inside marks a broken message
    auto protocolo2 = [this](const Alvo &a, const QByteArray &corpo, int vezes) {
        // its messages end with CR and start with the bracket itself
        a.leitura->objBalanca->setProtocoloCapturaPeso(2);
        a.leitura->ComPort->definirDelimitadores(0, 13);
        int exibidas = 0;
        const auto ligacao = QObject::connect(a.leitura, &TLeituraBalanca::pesoExibido, a.leitura, [&] { ++exibidas; });
        for (int i = 0; i < vezes; ++i)
            pty.escrever(corpo + "\r");
        const bool ok = esperar([&] { return exibidas >= vezes; });
        QObject::disconnect(ligacao);
        return ok;
    };
    enum class Leitura { Estavel, MovimentoAposEstavel, Silencio, Desconectada, Zero, Negativo, Rejeitada, Duas };
    const struct
    {
        Leitura leitura;
        double peso; // the weight afterwards
        const QString *mensagem; // the refusal (null: taken)
        const char *log; // the rows the presses left: value and the raw text of the reading
    } casos[] = {
        {Leitura::Estavel, 31000, nullptr, "31000 <STX>E 031000<CR>"},
        {Leitura::MovimentoAposEstavel, 0, &emMovimento, ""},
        {Leitura::Silencio, 0, &semLeitura, ""},
        {Leitura::Desconectada, 0, &desconectada, ""},
        {Leitura::Zero, 0, &kZero, ""},
        {Leitura::Negativo, 0, &negativo, ""},
        {Leitura::Rejeitada, 0, &emMovimento, ""},
        {Leitura::Duas, 31000, &tomada, "31000 <STX>E 031000<CR>"},
    };
    const char *telas[] = {"detail", "check weighing", "loading place", "item"};
    int id = 97100;
    sql(QStringLiteral("update kavro.config_kavro set arquivo_balancao = null"));
    for (Tela tela : {Tela::Detalhe, Tela::Conferencia, Tela::LocalEmbarque, Tela::Item}) {
        for (const auto &c : casos) {
            // there a second press reverses the weight just taken
            if (c.leitura == Leitura::Duas && (tela == Tela::Detalhe || tela == Tela::LocalEmbarque))
                continue;
            ++id;
            SCOPED_TRACE(std::string(telas[int(tela)]) + " reading " + std::to_string(int(c.leitura)));
            msgs.clear();
            naTela(tela, id, [&](const Alvo &a) {
                // a screen kept from the case before reads the positional layout again
                a.leitura->objBalanca->setProtocoloCapturaPeso(0);
                switch (c.leitura) {
                case Leitura::Estavel:
                case Leitura::Duas:
                    ASSERT_TRUE(lerEm(a, true, 31000));
                    ASSERT_TRUE(esperar([&] { return a.leitura->Numero == 31000; }));
                    if (c.leitura == Leitura::Duas)
                        a.botao->click();
                    break;
                case Leitura::MovimentoAposEstavel:
                    ASSERT_TRUE(lerEm(a, true, 45200));
                    ASSERT_TRUE(lerEm(a, false, 14020));
                    break;
                case Leitura::Silencio:
                    a.leitura->msSemLeitura = 300;
                    ASSERT_TRUE(lerEm(a, true, 31000));
                    QTest::qWait(500);
                    break;
                case Leitura::Desconectada:
                    ASSERT_TRUE(lerEm(a, true, 31000));
                    a.leitura->ComPort->close();
                    break;
                case Leitura::Zero:
                    ASSERT_TRUE(lerEm(a, true, 0));
                    break;
                case Leitura::Negativo:
                    ASSERT_TRUE(protocolo2(a, "[-1500]", 3));
                    break;
                case Leitura::Rejeitada:
                    ASSERT_TRUE(protocolo2(a, "[31000]", 3));
                    ASSERT_EQ(a.leitura->Numero, 31000);
                    ASSERT_TRUE(protocolo2(a, "[31U00]", 1));
                    break;
                }
                a.botao->click();
                EXPECT_EQ(a.ds->FieldByName(QString::fromUtf8(a.peso)).AsFloat(), c.peso);
                if (c.mensagem)
                    EXPECT_EQ(msgs.lastText(), *c.mensagem);
                else
                    EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(" | ").toStdString();
            });
            EXPECT_EQ(valor(QStringLiteral("select coalesce(string_agg(valor::int::text || ' ' || "
                                           "replace(replace(leitura, chr(2), '<STX>'), chr(13), '<CR>'), ', ' "
                                           "order by id_log_captura_peso), '') from kavro_pec.log_captura_peso "
                                           "where id_pesagem = %1")
                                .arg(id)),
                      QString::fromLatin1(c.log));
        }
    }
}

namespace {

TParametrizacaoPeriferico porTcp(quint16 porta)
{
    TParametrizacaoPeriferico p = serial(QString());
    p.balancaComunicacao = QStringLiteral("I");
    p.balancaIP = QStringLiteral("127.0.0.1");
    p.balancaIpPorta = porta;
    return p;
}

} // namespace

// An adapter pulled out of the serial port is a disconnected scale, as a dropped TCP link: the state says so, the
// display keeps no weight, nothing read before is taken; and no box.
TEST_F(CapturaPeso, AnUnpluggedSerialPortIsADisconnectedScale)
{
    PseudoTerminal adaptador;
    ASSERT_TRUE(adaptador.valido());
    QWidget painel;
    auto *visor = new QLabel(&painel);
    TParametrizacaoPeriferico p = serial(adaptador.nome());
    TLeituraBalanca leitura(
        visor, [&]() -> const TParametrizacaoPeriferico & { return p; }, nullptr);
    leitura.iniciar(true);
    ASSERT_TRUE(leitura.ComPort->isOpen());
    adaptador.escrever(mensagem(true, 12000));
    ASSERT_TRUE(esperar([&] { return leitura.Numero == 12000; }));
    EXPECT_EQ(leitura.estado(), TEstadoBalanca::Estavel);

    adaptador.desligar();
    EXPECT_TRUE(esperar([&] { return leitura.estado() == TEstadoBalanca::Desconectada; }, 3000));
    EXPECT_FALSE(leitura.ComPort->isOpen());
    EXPECT_EQ(leitura.Numero, 0);
    EXPECT_EQ(visor->text(), "---");
    EXPECT_EQ(leitura.rotuloEstado()->text(), "Balança desconectada: reconectando...");
    QTest::qWait(200);
    EXPECT_TRUE(avisos.isEmpty()) << avisos.join('\n').toStdString();
    leitura.liberarBalanca();
}

// A TCP indicator that stops and starts again is connected again on its own while the screen holds the scale,
// without a box; meanwhile the display shows no weight and says it is reconnecting. Released, it stays down.
TEST_F(CapturaPeso, ALostTcpLinkComesBackOnItsOwn)
{
    QTcpServer indicador;
    ASSERT_TRUE(indicador.listen(QHostAddress::LocalHost));
    const quint16 porta = indicador.serverPort();
    QWidget painel;
    auto *visor = new QLabel(&painel);
    TParametrizacaoPeriferico p = porTcp(porta);
    TLeituraBalanca leitura(
        visor, [&]() -> const TParametrizacaoPeriferico & { return p; }, nullptr);
    leitura.msReconexao = 300;
    leitura.iniciar(true);
    ASSERT_TRUE(indicador.waitForNewConnection(3000) || indicador.hasPendingConnections());
    std::unique_ptr<QTcpSocket> lado(indicador.nextPendingConnection());
    lado->write(mensagem(true, 8000));
    lado->flush();
    ASSERT_TRUE(esperar([&] { return leitura.Numero == 8000; }));
    EXPECT_EQ(visor->text(), "8,000");

    // the indicator stops
    lado->disconnectFromHost();
    lado.reset();
    indicador.close();
    ASSERT_TRUE(esperar([&] { return leitura.estado() == TEstadoBalanca::Desconectada; }));
    EXPECT_EQ(visor->text(), "---");
    EXPECT_EQ(leitura.rotuloEstado()->text(), "Balança desconectada: reconectando...");
    QTest::qWait(1000); // a few tries meet nobody
    EXPECT_EQ(leitura.estado(), TEstadoBalanca::Desconectada);

    // and starts again
    ASSERT_TRUE(indicador.listen(QHostAddress::LocalHost, porta));
    ASSERT_TRUE(esperar([&] { return indicador.hasPendingConnections(); }, 3000)) << "not tried again";
    lado.reset(indicador.nextPendingConnection());
    lado->write(mensagem(true, 9100));
    lado->flush();
    EXPECT_TRUE(esperar([&] { return leitura.Numero == 9100; }));
    EXPECT_EQ(leitura.estado(), TEstadoBalanca::Estavel);
    EXPECT_EQ(leitura.rotuloEstado()->text(), "Peso estável");
    EXPECT_TRUE(avisos.isEmpty()) << avisos.join('\n').toStdString();

    // released: no more tries
    leitura.liberarBalanca();
    lado.reset();
    QTest::qWait(800);
    EXPECT_FALSE(indicador.hasPendingConnections());
}
