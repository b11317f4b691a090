// Several workstations on one database: two sessions saving one weighing, saves of new weighings racing over
// shared plates, and texts the database would cut short.
#include "C_DetailGrid5.h"
#include "DbError.h"
#include "PesagemFixture.h"
#include "U_LeituraBalanca.h"
#include "U_Mensagem.h"
#include "U_RegrasPesagem.h"

#include <QThread>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const char *const kAlterado = "Registro não encontrado ou alterado por outro usuário";

class Concorrencia : public PesagemFixture
{
protected:
    void SetUp() override
    {
        PesagemFixture::SetUp();
        if (HasFatalFailure())
            return;
        outra.Params() << QStringLiteral("URL=") + TestDatabase::instance().url(QStringLiteral("supervisor"));
        outra.AfterConnect = ProvaPapelModulo;
        outra.Open();
        PesagemSQL::preencherAtualizacao(upd);
        PesagemSQL::preencherAtualizacaoItens(updItens);
    }

    // The list of a session on one weighing, editing through the cache.
    void abrir(TQuery &q, TDatabase *sessao, int id)
    {
        q.setDatabase(sessao);
        q.setCachedUpdates(true);
        q.setUpdateObject(&upd);
        abrirLista(q, QStringLiteral("P"));
        ASSERT_TRUE(q.Locate(QStringLiteral("Número Pesagem"), id)) << id;
    }
    void abrirItens(TQuery &q, TDatabase *sessao, int id)
    {
        q.setDatabase(sessao);
        q.setCachedUpdates(true);
        q.setUpdateObject(&updItens);
        q.SQL() = PesagemSQL::itensPesagem();
        q.ParamByName(QStringLiteral("id_pesagem")).setAsFloat(id);
        q.Open();
        ASSERT_FALSE(q.IsEmpty());
    }
    // Saves as the detail screen does; after a failure the record is back in edit with what was typed.
    static void grava(TQuery &q) { TF_DetailGrid5::GravaRegistro(q, {}); }
    static QString erroAoGravar(TQuery &q)
    {
        try {
            grava(q);
        } catch (const Exception &e) {
            return e.message();
        }
        return QString();
    }
    static QString scalar(const QString &s) { return TestDatabase::instance().scalar(s, QStringLiteral("super")); }

    TDatabase outra;
    TUpdateSQL upd, updItens;
};

} // namespace

TEST_F(Concorrencia, SecondSessionSavingAnOldCopyIsRefusedAndKeepsWhatWasTyped)
{
    pesagem(3001, "LOST 001", 0, 15000);
    TQuery balanca, escritorio;
    abrir(balanca, db.get(), 3001);
    abrir(escritorio, &outra, 3001);

    balanca.Edit();
    balanca.FieldByName("Tara (Kg)").setAsFloat(15500);
    grava(balanca);

    escritorio.Edit();
    escritorio.FieldByName("OBSERVACAO").setAsString("nota do escritório");
    EXPECT_EQ(erroAoGravar(escritorio), kAlterado);
    EXPECT_EQ(escritorio.State(), dsEdit);
    EXPECT_EQ(escritorio.FieldByName("OBSERVACAO").AsString(), "nota do escritório") << "kept for a retry";
    EXPECT_EQ(scalar("select tara::int || '|' || coalesce(observacao, '-') from kavro_pec.pesagem "
                     "where id_pesagem = 3001"),
              "15500|-");

    // the same session saves twice more within the second: each save keeps the stamp it wrote
    balanca.Edit();
    balanca.FieldByName("OBSERVACAO").setAsString("primeira");
    ASSERT_EQ(erroAoGravar(balanca), QString());
    balanca.Edit();
    balanca.FieldByName("MOTORISTA").setAsString("José");
    ASSERT_EQ(erroAoGravar(balanca), QString());

    // the office loads the weighing again and saves its remark over the scale's work
    escritorio.Cancel();
    escritorio.CancelUpdates();
    abrir(escritorio, &outra, 3001);
    escritorio.Edit();
    escritorio.FieldByName("OBSERVACAO").setAsString("nota do escritório");
    EXPECT_EQ(erroAoGravar(escritorio), QString());
    EXPECT_EQ(scalar("select tara::int || '|' || observacao || '|' || motorista from kavro_pec.pesagem "
                     "where id_pesagem = 3001"),
              "15500|nota do escritório|José");

    // a deletion from an old copy is refused as well
    try {
        TF_DetailGrid5::ApagaRegistro(balanca, {});
        ADD_FAILURE() << "deleted";
    } catch (const EDatabaseError &e) {
        EXPECT_EQ(e.message(), kAlterado);
    }
    EXPECT_FALSE(db->InTransaction());
    EXPECT_EQ(scalar("select count(*) from kavro_pec.pesagem where id_pesagem = 3001"), "1");
}

TEST_F(Concorrencia, ItemsSavedFromAnOldCopyAreRefused)
{
    pesagem(3101, "LOST 101", 0, 15000);
    sql("insert into kavro_pec.pesagem_item (id_pesagem_item, id_pesagem, data_saida, peso_saida) values "
        "(93101, 3101, now(), 16000)");
    TQuery balanca, escritorio;
    abrirItens(balanca, db.get(), 3101);
    abrirItens(escritorio, &outra, 3101);
    balanca.Edit();
    balanca.FieldByName("peso_entrada").setAsFloat(15000);
    ASSERT_EQ(erroAoGravar(balanca), QString());
    escritorio.Edit();
    escritorio.FieldByName("justificativa").setAsString("pneu trocado");
    EXPECT_EQ(erroAoGravar(escritorio), kAlterado);
    EXPECT_EQ(escritorio.FieldByName("justificativa").AsString(), "pneu trocado");
    balanca.Edit();
    balanca.FieldByName("justificativa").setAsString("conferido");
    EXPECT_EQ(erroAoGravar(balanca), QString()) << "a second save of the same session";
    EXPECT_EQ(scalar("select peso_entrada::int || '|' || justificativa from kavro_pec.pesagem_item "
                     "where id_pesagem_item = 93101"),
              "15000|conferido");
}

TEST_F(Concorrencia, TextThatCannotBeStoredWholeIsRefusedAndStaysOnScreen)
{
    pesagem(3201, "NUL 0001", 0, 15000);
    TQuery q;
    abrir(q, db.get(), 3201);
    const struct
    {
        QString texto;
        const char *mensagem;
    } textos[] = {
        {QStringLiteral("ABC") + QChar(0) + QStringLiteral("DEF"), "caractere nulo"},
        {QStringLiteral("ABC") + QChar(0xD83D) + QStringLiteral("DEF"), "metade de um par UTF-16"},
        {QStringLiteral("ABC") + QChar(0xDE00), "metade de um par UTF-16"},
    };
    for (const auto &t : textos) {
        for (const char *campo : {"OBSERVACAO", "MOTORISTA", "Placa"}) {
            SCOPED_TRACE(std::string(campo) + " " + t.mensagem);
            q.Edit();
            q.FieldByName(QString::fromUtf8(campo)).setAsString(t.texto);
            EXPECT_TRUE(erroAoGravar(q).contains(QString::fromUtf8(t.mensagem)));
            EXPECT_EQ(q.FieldByName(QString::fromUtf8(campo)).AsString(), t.texto);
            q.Cancel();
            q.CancelUpdates();
        }
        // the scale message of the capture log
        TCapturaPeso c;
        c.idPesagem = 3201;
        c.peso = QStringLiteral("TARA");
        c.operacao = QStringLiteral("C");
        c.valor = 15000.0;
        c.origem = QStringLiteral("BALANCA");
        c.leitura = t.texto;
        c.estavel = 1;
        try {
            registrarCapturaPeso(*db, c);
            ADD_FAILURE() << "logged: " << t.mensagem;
        } catch (const EDatabaseError &e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(t.mensagem))) << e.message().toStdString();
        }
    }
    // a whole pair is a character like any other
    q.Edit();
    q.FieldByName("OBSERVACAO").setAsString(QStringLiteral("carga \U0001F69A"));
    EXPECT_EQ(erroAoGravar(q), QString());
    EXPECT_EQ(scalar("select placa || '|' || coalesce(observacao, '-') || '|' || coalesce(motorista, '-') "
                     "from kavro_pec.pesagem where id_pesagem = 3201"),
              QStringLiteral("NUL 0001|carga \U0001F69A|-"));
    EXPECT_EQ(scalar("select count(*) from kavro_pec.log_captura_peso where id_pesagem = 3201"), "0");
}

TEST_F(Concorrencia, APlateHeldByAnotherWorkstationEndsInARefusalNotAFreeze)
{
    TScriptedMessages mensagens;
    // the other workstation's save holds the plate while its operator reads a message box
    outra.StartTransaction();
    {
        TQuery trava;
        trava.setDatabase(&outra);
        trava.SQL() = PesagemSQL::bloquearPlaca();
        trava.ParamByName(QStringLiteral("PLACA")).setAsString(QStringLiteral("TRV 0001"));
        trava.Open();
    }
    db->setLockTimeout(300);
    db->StartTransaction();
    EXPECT_THROW(RegrasPesagem::verificaPesagemAberta(QStringLiteral("TRV-0001"), 3301), EAbort);
    db->Rollback();
    EXPECT_EQ(mensagens.lastText(), "Outra estação está gravando uma pesagem deste caminhão. Tente novamente.");
    outra.Rollback();
    // once the other save ended, the plate is free again
    db->StartTransaction();
    EXPECT_NO_THROW(RegrasPesagem::verificaPesagemAberta(QStringLiteral("TRV 0001"), 3301));
    db->Rollback();
}

// A refusal met inside a save ends the save's transaction before its box waits for the operator: while the box is
// open another workstation takes the plate, or the weighing, at once; the record stays in edit as typed.
TEST_F(Concorrencia, ARefusalEndsTheSaveBeforeItsBoxWaits)
{
    pesagem(3501, "BOX 3501", 0, 15000);
    pesagem(3502, "BOX 3502", 0, 15000);
    pesagem(3503, "BOX 3503", 0, 15000);
    sql("insert into kavro_pec.pesagem_item (id_pesagem_item, id_pesagem, data_saida, peso_saida) values "
        "(93503, 3503, now(), 16000)");
    outra.setLockTimeout(100);
    // what the other workstation manages to take while the box is open
    QStringList tomados;
    auto toma = [&](const QString &instrucao, const QString &placa) {
        outra.StartTransaction();
        try {
            TQuery t;
            t.setDatabase(&outra);
            t.SQL() = QStringList {instrucao};
            if (!placa.isEmpty())
                t.ParamByName(QStringLiteral("PLACA")).setAsString(placa);
            t.Open();
            tomados << QStringLiteral("tomado");
        } catch (const EDatabaseError &e) {
            tomados << e.sqlState();
        }
        outra.Rollback();
    };
    struct Caso
    {
        const char *nome;
        std::function<void(TQuery &)> salva; // posts inside the save's transaction; refused
        QString tomar, placa;
        const char *mensagem;
    };
    TQuery lista, itens;
    const Caso casos[] = {
        {"the plate held by the open-weighing check",
         [&](TQuery &) {
             abrir(lista, db.get(), 3502);
             lista.BeforePost = [](TQuery &q) { RegrasPesagem::AntesGravar(q, TContextoPesagem()); };
             lista.Edit();
             lista.FieldByName("Placa").setAsString("BOX 3501");
             grava(lista);
         },
         PesagemSQL::bloquearPlaca().join(QLatin1Char(' ')),
         QStringLiteral("BOX 3501"),
         "Operação não Permitida! Já existe uma pesagem aberta para este caminhão!"},
        {"the weighing held by the new item's check",
         [&](TQuery &) {
             abrirItens(itens, db.get(), 3503);
             itens.BeforePost = [](TQuery &q) { RegrasPesagem::AntesGravarItem(q, 15000); };
             itens.Append();
             itens.FieldByName("ID_PESAGEM_ITEM").setAsFloat(93504);
             itens.FieldByName("ID_PESAGEM").setAsFloat(3503);
             itens.FieldByName("DATA_SAIDA").setAsDateTime(QDateTime::currentDateTime());
             itens.FieldByName("PESO_SAIDA").setAsFloat(17000);
             grava(itens);
         },
         QStringLiteral("select 1 from kavro_pec.pesagem where id_pesagem = 3503 for update"),
         QString(),
         "Atenção! Possui um registro de saída sem o peso de Entrada!"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TScriptedMessages mensagens;
        tomados.clear();
        mensagens.onBox = [&](const TScriptedMessages::Box &) { toma(c.tomar, c.placa); };
        TQuery nenhum;
        EXPECT_THROW(c.salva(nenhum), EAbort);
        EXPECT_EQ(mensagens.texts(), QStringList {QString::fromUtf8(c.mensagem)});
        EXPECT_EQ(tomados, QStringList {"tomado"}) << "the other workstation waited for the box";
        EXPECT_FALSE(db->InTransaction());
    }
    EXPECT_EQ(lista.State(), dsEdit);
    EXPECT_EQ(lista.FieldByName("Placa").AsString(), "BOX 3501") << "kept for a retry";
    EXPECT_EQ(itens.State(), dsInsert);
    EXPECT_EQ(itens.FieldByName("PESO_SAIDA").AsFloat(), 17000);
    EXPECT_EQ(scalar("select placa from kavro_pec.pesagem where id_pesagem = 3502"), "BOX 3502");
    EXPECT_EQ(scalar("select count(*) from kavro_pec.pesagem_item where id_pesagem = 3503"), "1");
}

// The save of a new weighing goes in two round trips (BEGIN, plate lock and open-weighing check | insert and
// COMMIT). A failure in either batch ends the save's transaction before anything else happens: the plate is free
// at once for the other workstation, nothing of the weighing is stored, and the failure is told once.
TEST_F(Concorrencia, ANewWeighingFailingInEitherBatchLeavesNothingAndIsToldOnce)
{
    TQuery lista;
    lista.setCachedUpdates(true);
    lista.setUpdateObject(&upd);
    abrirLista(lista, QStringLiteral("P"));
    lista.BeforePost = [](TQuery &q) { RegrasPesagem::AntesGravar(q, TContextoPesagem()); };
    db->setLockTimeout(200);
    outra.setLockTimeout(100);
    auto placaLivre = [&] {
        outra.StartTransaction();
        bool livre = true;
        try {
            TQuery t;
            t.setDatabase(&outra);
            t.SQL() = PesagemSQL::bloquearPlaca();
            t.ParamByName(QStringLiteral("PLACA")).setAsString(QStringLiteral("NOV 3601"));
            t.Open();
        } catch (const EDatabaseError &) {
            livre = false;
        }
        outra.Rollback();
        return livre;
    };
    struct Caso
    {
        const char *nome;
        std::function<void()> prepara, desfaz;
        QString erro; // SQLSTATE of the error raised, or empty for a refusal
        QStringList caixas;
    };
    const Caso casos[] = {
        {"the plate held by another workstation (first batch)",
         [&] {
             outra.StartTransaction();
             TQuery t;
             t.setDatabase(&outra);
             t.SQL() = PesagemSQL::bloquearPlaca();
             t.ParamByName(QStringLiteral("PLACA")).setAsString(QStringLiteral("NOV 3601"));
             t.Open();
         },
         [&] { outra.Rollback(); },
         QString(),
         {QStringLiteral("Outra estação está gravando uma pesagem deste caminhão. Tente novamente.")}},
        {"the insert refused by the server (second batch)",
         [&] { pesagem(3601, "OUT 3601", 40000, 15000); },
         [&] { sql(QStringLiteral("delete from kavro_pec.pesagem where id_pesagem = 3601")); },
         QStringLiteral("23505"),
         {}},
    };
    auto novaPesagem = [&] {
        lista.Append();
        lista.FieldByName("Número Pesagem").setAsFloat(3601);
        lista.FieldByName("Placa").setAsString(QStringLiteral("NOV 3601"));
        lista.FieldByName("CONFERE_FATURAMENTO").setAsFloat(1);
        lista.FieldByName("ID_CATEGORIA_PESAGEM").setAsFloat(901);
        lista.FieldByName("CODIGO_EMPRESA").setAsFloat(901);
        lista.FieldByName("DATA_CRIACAO").setAsDateTime(QDate::currentDate().startOfDay());
        for (const char *campo : {"Peso Bruto (Kg)", "Tara (Kg)", "Líquido (Kg)"})
            lista.FieldByName(QString::fromUtf8(campo)).setAsFloat(0);
    };
    // as the detail screen saves
    auto grava = [&] {
        db->StartTransaction();
        try {
            lista.CheckBrowseMode();
            lista.ApplyUpdates(true);
            db->Commit();
        } catch (...) {
            if (db->InTransaction())
                db->Rollback();
            throw;
        }
        lista.CommitUpdates();
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TScriptedMessages mensagens;
        novaPesagem();
        c.prepara();
        QStringList erros;
        bool recusada = false;
        try {
            grava();
        } catch (const EAbort &) {
            recusada = true;
        } catch (const EDatabaseError &e) {
            erros << e.sqlState();
        }
        EXPECT_FALSE(db->InTransaction());
        c.desfaz();
        EXPECT_EQ(recusada, c.erro.isEmpty());
        EXPECT_EQ(erros, c.erro.isEmpty() ? QStringList() : QStringList {c.erro});
        EXPECT_EQ(mensagens.texts(), c.caixas);
        EXPECT_TRUE(placaLivre()) << "the save's plate lock ended with it";
        EXPECT_EQ(scalar("select count(*) from kavro_pec.pesagem where placa = 'NOV 3601'"), "0");
        lista.Cancel();
        lista.CancelUpdates();
    }
    // the same weighing saved at the retry
    novaPesagem();
    EXPECT_NO_THROW(grava());
    EXPECT_EQ(scalar("select count(*) from kavro_pec.pesagem where placa = 'NOV 3601' and id_pesagem = 3601"), "1");
}

TEST_F(Concorrencia, ALoadListBeingLinkedStopsTheCancellation)
{
    TScriptedMessages mensagens;
    pesagem(3401, "CAN 3401", 40000, 15000);
    // sales links a load list to the weighing; its transaction is still open
    PGconn *vendas = TestDatabase::instance().connect(QStringLiteral("owner"));
    PQclear(PQexec(vendas, "begin"));
    PQclear(PQexec(vendas,
                   "insert into kavro_ven.romaneio (sequencial_romaneio, id_pesagem, codigo_empresa) "
                   "values (903401, 3401, 901)"));
    TQuery q;
    abrirLista(q, QStringLiteral("F"));
    ASSERT_TRUE(q.Locate(QStringLiteral("Número Pesagem"), 3401));
    db->setLockTimeout(300);
    mensagens.answer(mrYes);
    EXPECT_THROW(RegrasPesagem::Cancelar(q), EDatabaseError) << "the cancellation waits for the link, then gives up";
    EXPECT_EQ(scalar("select coalesce(cancelado, 0) from kavro_pec.pesagem where id_pesagem = 3401"), "0");
    PQclear(PQexec(vendas, "commit"));
    PQfinish(vendas);
    // once linked, the cancellation is refused
    mensagens.answer(mrYes);
    EXPECT_THROW(RegrasPesagem::Cancelar(q), EAbort);
    EXPECT_EQ(mensagens.lastText(),
              "Não foi possível cancelar a Pesagem porque ela já está vinculada ao Romaneio 903401!");
    EXPECT_EQ(scalar("select coalesce(cancelado, 0) from kavro_pec.pesagem where id_pesagem = 3401"), "0");
}

namespace {

// One workstation in a process of its own: new weighings over shared plates, each checked as the save checks it
// and written in the same transaction; a refused plate's truck then leaves (its open weighings close, and more
// than one open weighing closing at once is counted). Writes "saved refused double" to the pipe.
int estacao(int numero, int tentativas, int placas, int saida)
{
    TScriptedMessages mensagens;
    TDatabase d;
    d.setDatabaseName(QStringLiteral("Data_Base"));
    d.Params() << QStringLiteral("URL=") + TestDatabase::instance().url();
    d.AfterConnect = ProvaPapelModulo;
    d.Open();
    std::mt19937 sorteio(unsigned(numero) * 7919u + 1u);
    int gravadas = 0, recusadas = 0, duplas = 0;
    for (int i = 0; i < tentativas; ++i) {
        const QString placa = QStringLiteral("DUP %1").arg(int(sorteio() % unsigned(placas)), 4, 10, QLatin1Char('0'));
        const qint64 id = 500000 + numero * 10000 + i;
        d.StartTransaction();
        try {
            RegrasPesagem::verificaPesagemAberta(placa, double(id));
            QThread::usleep(1000); // the rest of the save: other checks, the list's statements
            d.exec(QStringLiteral("insert into kavro_pec.pesagem (id_pesagem, placa, peso_bruto, tara, peso_liquido, "
                                  "id_categoria_pesagem, data_criacao, codigo_empresa, cancelado) "
                                  "values ($1, $2, 0, 15000, 0, 901, current_date, 901, 0)"),
                   {id, placa});
            d.Commit();
            ++gravadas;
        } catch (const EAbort &) {
            d.Rollback();
            ++recusadas;
            const PgResult r = d.exec(QStringLiteral("update kavro_pec.pesagem set peso_bruto = 40000 "
                                                     "where placa = $1 and peso_bruto = 0 returning id_pesagem"),
                                      {placa});
            duplas += qMax(0, PQntuples(r.get()) - 1);
        }
    }
    const QByteArray linha =
        QByteArray::number(gravadas) + ' ' + QByteArray::number(recusadas) + ' ' + QByteArray::number(duplas) + '\n';
    return write(saida, linha.constData(), size_t(linha.size())) == linha.size() ? 0 : 3;
}

} // namespace

TEST_F(Concorrencia, EightWorkstationsNeverOpenTwoWeighingsOfOnePlate)
{
    const int estacoes = 8, tentativas = 60, placas = 12;
    int tubo[2];
    ASSERT_EQ(pipe(tubo), 0);
    QList<pid_t> filhos;
    for (int k = 0; k < estacoes; ++k) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(tubo[0]);
            int rc = 2;
            try {
                rc = estacao(k, tentativas, placas, tubo[1]);
            } catch (...) {
            }
            _exit(rc);
        }
        filhos << pid;
    }
    close(tubo[1]);
    for (pid_t pid : filhos) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "workstation process failed";
    }
    QByteArray saida;
    char buf[256];
    for (ssize_t n; (n = read(tubo[0], buf, sizeof buf)) > 0;)
        saida.append(buf, n);
    close(tubo[0]);
    int gravadas = 0, recusadas = 0, duplas = 0;
    for (const QByteArray &l : saida.split('\n')) {
        const QList<QByteArray> v = l.split(' ');
        if (v.size() == 3) {
            gravadas += v[0].toInt();
            recusadas += v[1].toInt();
            duplas += v[2].toInt();
        }
    }
    EXPECT_EQ(gravadas + recusadas, estacoes * tentativas);
    EXPECT_GT(recusadas, 0);
    duplas += scalar("select count(*) from (select placa from kavro_pec.pesagem where placa like 'DUP %' "
                     "and peso_bruto = 0 group by placa having count(*) > 1) x")
                  .toInt();
    EXPECT_EQ(duplas, 0) << "plates seen with two open weighings";
    EXPECT_EQ(scalar("select count(*) from kavro_pec.pesagem where placa like 'DUP %'").toInt(), gravadas)
        << "every reported save is stored";
}
