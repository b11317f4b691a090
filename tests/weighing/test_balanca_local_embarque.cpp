// The loading-place weighing screen through the list, offscreen, over the demo plant's category 4 (weighings 15
// partial only, 16 closed by hand, 17 both places, 28 tare only), with the scale on a pseudo-terminal.
#include "TelaDetalheFixture.h"
#include "U_BalancaDetalheLocalEmbarque.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

namespace {

using Tela = TF_BalancaDetalheLocalEmbarque;

// Full text of the refusal, compared with the last message shown. Saving, closing and reopening
// all have to give this same sentence, so one constant serves the four cases that use it.
const QString kMesmoLocal =
    QStringLiteral("A \"1ª Pesagem\" e a \"2ª Pesagem\" não podem ter o mesmo \"Local de carregamento\".");

} // namespace

// Adds typed access to the loading-place screen on top of the shared detail fixture. Checks run
// inside the callback handed to abrirLocal, while the screen is open and its record can still be
// read.
class TelaLocalEmbarque : public TelaDetalhe
{
protected:
    // Opens a weighing of category 4 (on the tab where it stands) on the loading-place screen.
    void abrirLocal(int numero, int aba, const std::function<void(Tela *)> &acao)
    {
        // The category and tab are chosen first because the weighing is opened from that list. In
        // these tests tab 0 holds weighings without a final gross weight, tab 1 those with one,
        // and tab 2 the cancelled ones.
        categoria(4, aba);
        abrir(numero, [&](TF_BalancaDetalhe *d) {
            // The cast proves which screen class the list created. If it fails, ASSERT_NE leaves
            // this lambda only: acao is skipped, but the test body goes on after abrirLocal.
            auto *t = qobject_cast<Tela *>(d);
            ASSERT_NE(t, nullptr) << "the list opens the loading-place screen for category 4";
            acao(t);
        });
    }
    // Gives the field itself, so a test can write to the record as well as read text, dates and
    // integers. It dereferences detalhe, so call it while a detail screen is open. Names go
    // through fromUtf8 because some carry accents, such as "Usuário".
    TField &f(const char *nome) { return detalhe->MainTable->FieldByName(QString::fromUtf8(nome)); }
};

// Both gross weighings at one place: saving, closing and reopening are refused and the screen stays open.
TEST_F(TelaLocalEmbarque, TwoGrossWeighingsAtOnePlaceAreRefused)
{
    // Each row makes the two places equal by changing one of them and then presses one button.
    // Weighing 15 appears twice because both closing and saving must refuse it.
    const struct
    {
        int numero, aba;
        const char *local; // set to the other weighing's place
        const char *acao;
    } casos[] = {
        {17, 1, "LOCAL_PESAGEM_FINAL", "grava"}, // both places, made equal
        {15, 0, "LOCAL_PESAGEM_FINAL", "fecha"}, // partial only: close
        {15, 0, "LOCAL_PESAGEM_FINAL", "grava"}, //   and save
        {16, 1, "LOCAL_PESAGEM_PARCIAL", "reabre"} // closed by hand: reopen
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::to_string(c.numero) + " " + c.acao);
        abrirLocal(c.numero, c.aba, [&](Tela *t) {
            // The caption switches between closing and reopening, so an unchanged caption
            // afterwards shows that the weighing did not change state.
            const QString antes = t->btnFecharPesagem->text();
            f(c.local).setAsInteger(1);
            // Writing 1 creates the conflict only if the other place is already 1. This stops the
            // case when the demo data no longer says so, as the refusal would then have no cause.
            ASSERT_EQ(f("LOCAL_PESAGEM_PARCIAL").AsInteger(), f("LOCAL_PESAGEM_FINAL").AsInteger());
            const double bruto = campo("Peso Bruto (Kg)");
            // Closing and reopening share one button, and the weighing's state decides which
            // happens. "fecha" and "reabre" therefore take the same branch and differ only in the
            // trace.
            if (QLatin1String(c.acao) == QLatin1String("grava"))
                t->B_Grava->click();
            else
                t->btnFecharPesagem->click();
            EXPECT_EQ(msgs.lastText(), kMesmoLocal);
            EXPECT_TRUE(t->isVisible());
            EXPECT_EQ(t->btnFecharPesagem->text(), antes);
            EXPECT_EQ(campo("Peso Bruto (Kg)"), bruto) << "nothing moved";
        });
    }
}

// Closing is offered with a partial and no final gross weight, reopening whenever the stamp is set; closing
// and reopening move the values unchanged.
TEST_F(TelaLocalEmbarque, ClosingAndReopeningByHand)
{
    // Weighing 17 is not offered closing because it already has a final gross weight, and 28
    // because it has no partial one to move. Weighing 16 carries the stamp of a manual closing, so
    // its button is enabled for reopening.
    const struct
    {
        int numero, aba;
        bool oferecido;
        const char *texto;
    } casos[] = {
        {15, 0, true, "&Fechar Pesagem"},
        {17, 1, false, "&Fechar Pesagem"},
        {28, 0, false, "&Fechar Pesagem"},
        {16, 1, true, "&Reabrir Pesagem"},
    };
    for (const auto &c : casos)
        abrirLocal(c.numero, c.aba, [&](Tela *t) {
            EXPECT_EQ(t->btnFecharPesagem->isEnabled(), c.oferecido) << c.numero;
            EXPECT_EQ(t->btnFecharPesagem->text(), c.texto) << c.numero;
        });

    // A full round trip on one open screen. B_Grava is not pressed, so these checks concern the
    // fields of the record being edited and not what is stored.
    abrirLocal(15, 0, [&](Tela *t) {
        // Kept for comparison after both moves: closing must carry the time of the partial
        // weighing over to the final one, not put in the time of the click.
        const QDateTime data = f("Data Peso Bruto Parcial").AsDateTime();
        ASSERT_TRUE(data.isValid());
        t->btnFecharPesagem->click();
        EXPECT_EQ(campo("Peso Bruto (Kg)"), 25000);
        EXPECT_EQ(f("Data Peso Bruto").AsDateTime(), data);
        EXPECT_EQ(f("LOCAL_PESAGEM_FINAL").AsInteger(), 1);
        // The partial fields must end up null, not merely zero, since the weighing now counts as
        // having a final gross weight alone.
        EXPECT_TRUE(nulo("Peso Bruto Parcial (Kg)"));
        EXPECT_TRUE(nulo("Data Peso Bruto Parcial"));
        EXPECT_TRUE(nulo("LOCAL_PESAGEM_PARCIAL"));
        EXPECT_FALSE(nulo("DATA_ENCERRAMENTO_MANUAL"));
        EXPECT_EQ(f("USUARIO_ENCERRAMENTO_MANUAL").AsString(), "operador");
        // The net weight stays the same because the same 25000 kg is now the final gross weight:
        // 25000 minus a tare of 15000 is 10000.
        EXPECT_EQ(campo("Líquido (Kg)"), 10000);
        EXPECT_EQ(t->btnFecharPesagem->text(), "&Reabrir Pesagem");
        EXPECT_TRUE(t->btnFecharPesagem->isEnabled());

        // The second press acts on the stamp set by the first. It has to bring back weight, time
        // and place and remove both the stamp and its user, or the weighing would still count as
        // closed by hand.
        t->btnFecharPesagem->click();
        EXPECT_EQ(campo("Peso Bruto Parcial (Kg)"), 25000);
        EXPECT_EQ(f("Data Peso Bruto Parcial").AsDateTime(), data);
        EXPECT_EQ(f("LOCAL_PESAGEM_PARCIAL").AsInteger(), 1);
        EXPECT_EQ(campo("Peso Bruto (Kg)"), 0);
        EXPECT_TRUE(nulo("Data Peso Bruto"));
        EXPECT_TRUE(nulo("LOCAL_PESAGEM_FINAL"));
        EXPECT_TRUE(nulo("DATA_ENCERRAMENTO_MANUAL"));
        EXPECT_TRUE(nulo("USUARIO_ENCERRAMENTO_MANUAL"));
        EXPECT_EQ(campo("Líquido (Kg)"), 10000) << "partial minus tare";
        EXPECT_EQ(t->btnFecharPesagem->text(), "&Fechar Pesagem");
    });
    // Covers the whole test, the four openings of the table included. Collected warnings are
    // joined into the failure text.
    EXPECT_TRUE(avisos.isEmpty()) << avisos.join('\n').toStdString();
}

// With the tare and the final gross weight the partial controls are off; without the final one they are on.
TEST_F(TelaLocalEmbarque, PartialControlsFollowTheTareAndTheFinalGrossWeight)
{
    // The second value of each pair is the expected enabled state. Weighing 17 has its final gross
    // weight and is found on tab 1; 15 has none and is on tab 0.
    for (const auto &c : {std::pair {17, false}, std::pair {15, true}})
        abrirLocal(c.first, c.first == 17 ? 1 : 0, [&](Tela *t) {
            EXPECT_EQ(t->btnBrutoParcial->isEnabled(), c.second) << c.first;
            EXPECT_EQ(t->adrock_bruto_parcial->isEnabled(), c.second) << c.first;
            EXPECT_EQ(t->cbmPesagem1->isEnabled(), c.second) << c.first;
            // Read-only is checked just for the weighing whose partial controls are off; for 15
            // the test makes no claim about this box.
            if (!c.second) {
                EXPECT_TRUE(t->DBEdit8->isReadOnly());
            }
            // isVisibleTo asks whether the widget would show when the screen does, so the result
            // depends on what was hidden within the screen and not on the state of the window.
            EXPECT_TRUE(t->PnlTaraVeiculo->isVisibleTo(t));
            EXPECT_FALSE(t->Pnl_Conferencia->isVisibleTo(t));
            EXPECT_FALSE(t->DBText2->isVisibleTo(t)) << "no net weight on this screen";
        });
}

// The reversal right is asked at every press, also for the first capture.
TEST_F(TelaLocalEmbarque, WithoutTheReversalRightNoWeightIsCaptured)
{
    // The right belongs to a user within a category, so it is withdrawn for exactly the pair used
    // below, before the screens are opened.
    sql(QStringLiteral("update kavro_pec.categoria_pesagem_usuario set permite_estornar_peso_balancao = 0 "
                       "where id_categoria_pesagem = 4 and usuario = 'operador'"));
    abrirLocal(28, 0, [&](Tela *t) {
        // A reading is supplied before the press, so that the refusal cannot be put down to a
        // scale with nothing to read.
        ASSERT_TRUE(ler(true, 30000));
        t->btnBrutoParcial->click();
        EXPECT_EQ(msgs.lastText(),
                  "Atenção! Operação não permitida, usuário sem permissão de estorno na Categoria de Pesagem "
                  "4-Caixaria / Carne com Osso");
        EXPECT_EQ(campo("Peso Bruto Parcial (Kg)"), 0);
        EXPECT_TRUE(nulo("Data Peso Bruto Parcial"));
    });
    // The same rule on a new weighing, opened with number 0, where the tare is the first capture.
    // No tare exists yet to be reversed, and the press is still refused.
    categoria(4);
    abrir(0, [&](TF_BalancaDetalhe *d) {
        ASSERT_TRUE(ler(true, 9000));
        d->SpeedButton2->click();
        EXPECT_TRUE(msgs.lastText().contains("sem permissão de estorno"));
        EXPECT_EQ(campo("Tara (Kg)"), 0);
    });
    // Gives the right back, as other tests here capture weights in category 4. A failed ASSERT
    // inside the callbacks leaves just the callback, so this line is still reached.
    sql(QStringLiteral("update kavro_pec.categoria_pesagem_usuario set permite_estornar_peso_balancao = 1 "
                       "where id_categoria_pesagem = 4 and usuario = 'operador'"));
}

// A partial weighing keeps Usuário, nets partial minus tare and stores the server's time; the tare cannot be
// reversed before it; a second press without a new reading reverses it.
TEST_F(TelaLocalEmbarque, PartialWeighingAndTheOrderOfReversals)
{
    abrirLocal(28, 0, [&](Tela *t) {
        // A name other than the logged-in operator's, so that a capture overwriting the field
        // would be noticed.
        f("Usuário").setAsString(QStringLiteral("fulano"));
        ASSERT_TRUE(ler(true, 21000));
        t->btnBrutoParcial->click();
        EXPECT_EQ(campo("Peso Bruto Parcial (Kg)"), 21000);
        // 21000 partial minus the tare of 9200 that weighing 28 already has.
        EXPECT_EQ(campo("Líquido (Kg)"), 11800);
        EXPECT_EQ(f("Usuário").AsString(), "fulano");
        // The comparison uses the server's clock and allows five seconds either way for the time
        // that passes between the capture and this check.
        EXPECT_LE(std::abs(f("Data Peso Bruto Parcial").AsDateTime().secsTo(DataHoraServidor())), 5);
        EXPECT_EQ(t->btnBrutoParcial->toolTip(), "Estornar Peso Bruto Parcial");
        EXPECT_TRUE(t->btnFecharPesagem->isEnabled()) << "a partial and no final gross weight";

        // The tare is already set, so this press asks for its reversal. It is refused while the
        // partial gross weight, whose net depends on the tare, is still there.
        t->SpeedButton2->click();
        EXPECT_EQ(msgs.lastText(), "Atenção! Antes de estornar a Tara é necessário estornar o Peso Bruto Parcial");
        EXPECT_EQ(campo("Tara (Kg)"), 9200);

        // No reading has arrived since the capture, so the same button now reverses. The tooltip
        // announces what the next press will do, and closing is withdrawn together with the
        // partial weight.
        t->btnBrutoParcial->click();
        EXPECT_EQ(campo("Peso Bruto Parcial (Kg)"), 0);
        EXPECT_TRUE(nulo("Data Peso Bruto Parcial"));
        EXPECT_EQ(t->btnBrutoParcial->toolTip(), "Ler o Peso Bruto Parcial");
        EXPECT_FALSE(t->btnFecharPesagem->isEnabled());

        t->SpeedButton2->click();
        EXPECT_EQ(campo("Tara (Kg)"), 0) << "now the tare may go";
        EXPECT_TRUE(nulo("Data Tara"));
        // With the tare gone the final gross weight cannot be captured either, which completes the
        // order: tare first when weighing, tare last when reversing.
        t->SpeedButton1->click();
        EXPECT_EQ(msgs.lastText(), "Primeiro deve-se registrar a pesagem da \"Tara\".");
    });
}

// New weighing: tare from the simulator, save; partial gross at the box room, save; final gross at the hanging
// room, save: the weighing is closed with both places, its net weight and its capture log.
TEST_F(TelaLocalEmbarque, WeighsATruckAtTwoLoadingPlaces)
{
    categoria(4);
    QString id;
    // One row for each visit to the scale, all for the same weighing. The expected net weight is
    // 33100 - 9100 = 24000; the partial 21000 does not enter into it.
    const struct
    {
        int peso;
        int local; // 0 the tare
    } passos[] = {{9100, 0}, {21000, 1}, {33100, 2}};
    for (const auto &p : passos) {
        SCOPED_TRACE(p.peso);
        // A new simulator for each pass, fixed at that pass's weight. It is declared before the
        // screen is opened and so outlives it, and its terminal must be set on tela before abrir
        // for the screen to read from it.
        Simulador sim({QStringLiteral("--fixo"), QString::number(p.peso)});
        ASSERT_FALSE(sim.pty().isEmpty());
        tela->parametroPeriferico = serial(sim.pty());
        // id is empty on the first pass only, which opens a new weighing; the later passes reopen
        // that one by its number.
        abrir(id.isEmpty() ? 0 : id.toInt(), [&](TF_BalancaDetalhe *d) {
            auto *t = qobject_cast<Tela *>(d);
            ASSERT_NE(t, nullptr);
            if (id.isEmpty()) {
                // The number is already in the record before the first save, so it can be kept
                // here for the later passes and the queries.
                id = d->MainTable->FieldByName("Número Pesagem").AsString();
                d->cmbUF->chooseKey(QStringLiteral("GO"));
                DigitaESai(d->DBEdit1, QStringLiteral("LCE1616"));
            }
            // Readings arrive on their own time. Pressing a capture button before the expected
            // weight is in could record something else.
            ASSERT_TRUE(esperar([&] { return d->leitura->Numero == p.peso; }));
            if (p.local == 0) {
                // 9100 is above the permitted tare of 0 named in the message, so a justification
                // is typed before the save further down.
                t->SpeedButton2->click();
                EXPECT_EQ(msgs.lastText(), "A tara pesada está maior do que a permitida(0), deve-se justificar!");
                t->edtJustificativa->setFocus();
                QTest::keyClicks(t->edtJustificativa, QStringLiteral("Sem cadastro na frota"));
            } else if (p.local == 1) {
                // The first save is tried without a place and must be refused with the screen
                // still open. Choosing place 1 then lets the common save below go through.
                t->btnBrutoParcial->click();
                t->B_Grava->click();
                EXPECT_EQ(msgs.lastText(), "Informe o Local de Carregamento da \"1ª Pesagem\".");
                ASSERT_TRUE(t->cbmPesagem1->chooseKey(1));
            } else {
                // Place 2 differs from the partial weighing's place 1; equal places would be
                // refused on saving. The difference shown is 0.0 because the net 24000 matches the
                // 24000 kg of the load list.
                t->SpeedButton1->click();
                ASSERT_TRUE(t->cbmPesagem2->chooseKey(2));
                EXPECT_EQ(t->Label11->text(), "0.0") << "no load difference";
                // a picture of the screen for the documentation, when asked for
                if (const QString dir = qEnvironmentVariable("BALANCAO_SCREENSHOT_DIR"); !dir.isEmpty()) {
                    // Waits until the weight label reports itself settled, so the picture is not
                    // taken halfway. Without the environment variable the whole block is skipped.
                    ASSERT_TRUE(esperar([&] { return t->lblPesoBruto->property("estavel").toBool(); }));
                    t->grab().save(dir + QStringLiteral("/detalhe-local-embarque.png"));
                }
            }
            // A successful save closes the screen. If it stays open, the last message is printed
            // as the likely reason.
            t->B_Grava->click();
            EXPECT_FALSE(t->isVisible()) << msgs.lastText().toStdString();
        });
        // A failed ASSERT in the callback does not end the loop, so the number is checked again
        // here before it is built into SQL.
        ASSERT_FALSE(id.isEmpty());
        if (p.local == 2)
            break;
        // The load list goes in after the partial weighing and before the final one, so the last
        // pass has something to compare its net weight with.
        if (p.local == 1)
            // loaded at both places: a load list of 24000 kg
            sql(QStringLiteral(
                    "insert into kavro_ven.romaneio (sequencial_romaneio, id_pesagem, codigo_empresa, placa_veiculo) "
                    "values (9961, %1, 1, 'LCE 1616');"
                    "insert into kavro_ven.pedido (sequencial_pedido, sequencial_romaneio, codigo_empresa, expedido) "
                    "values (9961, 9961, 1, 1);"
                    "insert into kavro_ven.item_pedido (sequencial_pedido, quantidade_peso_bruto, expedido) "
                    "values (9961, 24000, 1);")
                    .arg(id));
        // Selects the list of weighings without a final gross weight again, where the next pass
        // has to find this one.
        categoria(4, 0);
    }
    // The row is joined into one string. In SQL a null part makes the whole result null, so a
    // missing weight or place also fails the comparison.
    EXPECT_EQ(valor("select tara::int || ' ' || peso_bruto_parcial::int || ' ' || local_pesagem_parcial || ' ' || "
                    "peso_bruto::int || ' ' || local_pesagem_final || ' ' || peso_liquido::int || ' ' || "
                    "(data_peso_bruto_parcial is not null and data_peso_bruto >= data_peso_bruto_parcial) "
                    "from kavro_pec.pesagem where id_pesagem = "
                    + id),
              "9100 21000 1 33100 2 24000 true");
    // Exactly one log line for each captured weight, in the order of capture. The save refused for
    // want of a place must not have added another.
    EXPECT_EQ(valor("select string_agg(peso || ' ' || operacao || ' ' || valor::int, ', ' order by "
                    "id_log_captura_peso) from kavro_pec.log_captura_peso where id_pesagem = "
                    + id),
              "TARA C 9100, BRUTO_PARCIAL C 21000, BRUTO C 33100");
}

// Closed by hand and saved: the partial weighing is stored as the final one with the stamp, and moving the
// weights logs nothing as typed.
TEST_F(TelaLocalEmbarque, ClosedByHandIsSavedAsTheFinalWeighing)
{
    // The net weight, 21000 - 9000 = 12000, equals the load list's 12000 kg. The partial weighing
    // is dated 08:00 at place 2, values that must turn up again as those of the final one.
    sql(QStringLiteral(
        "insert into kavro_pec.pesagem (id_pesagem, placa, uf_placa, peso_bruto, tara, data_tara, peso_liquido, "
        "id_categoria_pesagem, data_criacao, codigo_empresa, usuario, peso_bruto_parcial, data_peso_bruto_parcial, "
        "local_pesagem_parcial) values (996201, 'LCF 1717', 'GO', 0, 9000, current_date + time '06:00', 12000, 4, "
        "current_date, 1, 'operador', 21000, current_date + time '08:00', 2);"
        "insert into kavro_ven.romaneio (sequencial_romaneio, id_pesagem, codigo_empresa, placa_veiculo) "
        "values (9962, 996201, 1, 'LCF 1717');"
        "insert into kavro_ven.pedido (sequencial_pedido, sequencial_romaneio, codigo_empresa, expedido) "
        "values (9962, 9962, 1, 1);"
        "insert into kavro_ven.item_pedido (sequencial_pedido, quantidade_peso_bruto, expedido) "
        "values (9962, 12000, 1);"));
    abrirLocal(996201, 0, [&](Tela *t) {
        t->btnFecharPesagem->click();
        t->B_Grava->click();
        EXPECT_FALSE(t->isVisible()) << msgs.lastText().toStdString();
    });
    // The partial columns are expected to be null, so coalesce turns them into "-"; otherwise they
    // would make the whole string null. The 08:00 shows that the time was moved and not taken
    // anew.
    EXPECT_EQ(valor("select peso_bruto::int || ' ' || local_pesagem_final || ' ' || to_char(data_peso_bruto, "
                    "'HH24:MI') || ' ' || coalesce(peso_bruto_parcial::int::text, '-') || ' ' || "
                    "coalesce(local_pesagem_parcial::text, '-') || ' ' || peso_liquido::int || ' ' || "
                    "usuario_encerramento_manual || ' ' || (data_encerramento_manual is not null) "
                    "from kavro_pec.pesagem where id_pesagem = 996201"),
              "21000 2 08:00 - - 12000 operador true");
    // Closing by hand only moves a weight from one field to another. A log line here would mean
    // that the save had taken the moved value for a newly entered one.
    EXPECT_EQ(valor("select count(*) from kavro_pec.log_captura_peso where id_pesagem = 996201"), "0");
}

// Weight file: each press reads the file again; a failed read is told and keeps the weight; both are logged.
TEST_F(TelaLocalEmbarque, PartialWeightFromTheWeightFile)
{
    // The folder is deleted when this object goes out of scope, so it has to last until the final
    // press has read the file.
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("peso.txt"));
    sql(QStringLiteral("update kavro.config_kavro set arquivo_balancao = '%1'").arg(arquivo));
    // Opening with WriteOnly empties the file, so each call replaces the earlier content. The
    // local QFile closes on return, which puts the text on disk before the button is pressed.
    auto escreve = [&](const QByteArray &conteudo) {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    };
    abrirLocal(28, 0, [&](Tela *t) {
        escreve("21000\n");
        t->btnBrutoParcial->click();
        EXPECT_EQ(campo("Peso Bruto Parcial (Kg)"), 21000);
        EXPECT_EQ(campo("Líquido (Kg)"), 11800);
        EXPECT_FALSE(nulo("Data Peso Bruto Parcial"));
        // Text that gives no weight. Unlike a second press on the scale without a new reading,
        // this press does not reverse the partial weight: 21000 stays.
        escreve("xyz\n");
        t->btnBrutoParcial->click();
        EXPECT_TRUE(msgs.lastText().startsWith("Nenhum peso foi lido do arquivo"));
        EXPECT_EQ(campo("Peso Bruto Parcial (Kg)"), 21000);
    });
    // Clears the configured path, since it points into a folder that disappears with this test.
    sql(QStringLiteral("update kavro.config_kavro set arquivo_balancao = null"));
    // The failed read is logged with a null value, shown here as "-". The filter on the origin
    // keeps captures from other sources for weighing 28 out of the result.
    EXPECT_EQ(
        valor("select string_agg(peso || ' ' || coalesce(valor::int::text, '-') || ' ' || origem, ', ' order "
              "by id_log_captura_peso) from kavro_pec.log_captura_peso where id_pesagem = 28 and origem = 'ARQUIVO'"),
        "BRUTO_PARCIAL 21000 ARQUIVO, BRUTO_PARCIAL - ARQUIVO");
}

// A locked weighing (cancelled, or its truck gone through the gate) offers neither closing nor reopening nor any
// capture, whatever its weights allow, and a click on them changes nothing; the same weighing unlocked closes or
// reopens.
TEST_F(TelaLocalEmbarque, ALockedWeighingOffersNoClosingReopeningOrCapture)
{
    enum Trava { Livre, Cancelada, CaminhaoSaiu };
    // Three lock states, each with an open and a closed weighing. The free ones are the control:
    // they show that the button works on the same weights when nothing locks them. A cancelled
    // weighing is on tab 2 whether closed or not.
    const struct
    {
        int id;
        Trava trava;
        bool encerrada; // closed by hand (else only the partial gross weight)
        int aba;
    } casos[] = {
        {996301, Livre, false, 0},
        {996302, Cancelada, false, 2},
        {996303, CaminhaoSaiu, false, 0},
        {996304, Livre, true, 1},
        {996305, Cancelada, true, 2},
        {996306, CaminhaoSaiu, true, 1},
    };
    for (const auto &c : casos) {
        // The id serves as key for both the gate entry and the weighing, and its last four digits
        // make the plate: 996301 gives LCT 6301. The 21000 kg goes into either the final or the
        // partial columns, so the net is 12000 both ways.
        SCOPED_TRACE(c.id);
        // its own gate entry, left an hour ago when the truck is gone
        sql(QStringLiteral("insert into kavro_pec.controle_veiculo (sequencial_controle_veiculo, codigo_empresa, "
                           "placa_veiculo, motorista, destino, data_chegada, data_entrada, data_saida) values "
                           "(%1, 1, 'LCT %2', 'Motorista', 'Expedição', localtimestamp(0) - interval '3 hours', "
                           "localtimestamp(0) - interval '2 hours', %3);"
                           "insert into kavro_pec.pesagem (id_pesagem, placa, uf_placa, tara, data_tara, peso_bruto, "
                           "data_peso_bruto, local_pesagem_final, peso_bruto_parcial, data_peso_bruto_parcial, "
                           "local_pesagem_parcial, data_encerramento_manual, usuario_encerramento_manual, "
                           "peso_liquido, id_categoria_pesagem, data_criacao, codigo_empresa, usuario, cancelado, "
                           "sequencial_controle_veiculo) values (%1, 'LCT %2', 'GO', 9000, current_date + time "
                           "'06:00', %4, %5, %6, %7, %8, %9, %10, %11, 12000, 4, current_date, 1, 'operador', %12, %1)")
                .arg(c.id)
                .arg(c.id % 10000)
                .arg(c.trava == CaminhaoSaiu ? "localtimestamp(0) - interval '1 hour'" : "null")
                .arg(c.encerrada ? "21000" : "0")
                .arg(c.encerrada ? "current_date + time '08:00'" : "null")
                .arg(c.encerrada ? "1" : "null")
                .arg(c.encerrada ? "null" : "21000")
                .arg(c.encerrada ? "null" : "current_date + time '08:00'")
                .arg(c.encerrada ? "null" : "1")
                .arg(c.encerrada ? "current_date + time '09:00'" : "null")
                .arg(c.encerrada ? "'outro'" : "null")
                .arg(c.trava == Cancelada ? 1 : 0));
        abrirLocal(c.id, c.aba, [&](Tela *t) {
            const bool livre = c.trava == Livre;
            // The caption follows the manual closing even when the weighing is locked; the lock
            // affects only whether the button is enabled.
            EXPECT_EQ(t->btnFecharPesagem->text(), c.encerrada ? "&Reabrir Pesagem" : "&Fechar Pesagem");
            EXPECT_EQ(t->btnFecharPesagem->isEnabled(), livre);
            // Checked for locked weighings alone, because on a free one some of these controls are
            // off for other reasons, such as a final gross weight already present.
            if (!livre) {
                for (QWidget *w : {static_cast<QWidget *>(t->btnBrutoParcial),
                                   static_cast<QWidget *>(t->SpeedButton1),
                                   static_cast<QWidget *>(t->SpeedButton2),
                                   static_cast<QWidget *>(t->cbmPesagem1),
                                   static_cast<QWidget *>(t->cbmPesagem2)})
                    EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
                // Either being disabled or being read-only is enough to keep a weight from being
                // typed, so the test accepts both.
                EXPECT_FALSE(t->DBEdit8->isEnabled() && !t->DBEdit8->isReadOnly());
            }
            // Drops messages from opening the screen, so that the last check sees only those
            // caused by the clicks.
            msgs.clear();
            // Writes out each field of the record as name=value, so a change in a field nobody
            // thought of would show up too.
            auto registro = [&] {
                QStringList v;
                for (int i = 0; i < t->MainTable->FieldCount(); ++i)
                    v << t->MainTable->Field(i).FieldName() + QLatin1Char('=') + t->MainTable->Field(i).AsString();
                return v.join(QLatin1Char('\n')).toStdString();
            };
            const std::string antes = registro();
            t->btnFecharPesagem->click();
            // The stamp must be null when livre equals encerrada. Free and closed: reopened, so
            // null. Free and open: just closed, so set. Locked and closed: untouched, so still
            // set. Locked and open: untouched, so still null.
            EXPECT_EQ(nulo("DATA_ENCERRAMENTO_MANUAL"), livre == c.encerrada);
            if (livre)
                return;
            // Reached by locked weighings only, since the free ones have rightly changed by now.
            // click() on a disabled button does nothing, so the record must match the snapshot and
            // no message may appear.
            for (TSpeedButton *b : {t->btnBrutoParcial, t->SpeedButton1, t->SpeedButton2})
                b->click();
            EXPECT_EQ(registro(), antes) << "nothing moved";
            EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(" | ").toStdString();
        });
    }
}

// The gate-entry box of this screen has no F3 key (the search button stays).
TEST_F(TelaLocalEmbarque, TheGateEntryBoxHasNoF3Key)
{
    abrirLocal(28, 0, [&](Tela *t) {
        // Makes sure the gate entry can be used on this weighing, so that a silent F3 is not
        // explained by a control that was off anyway.
        ASSERT_TRUE(t->btnControleVeiculo->isEnabled());
        bool abriu = false;
        // Started before the key press because a modal search would hold up keyClick in its own
        // event loop. The timer still fires inside that loop, notes the window and closes it; m !=
        // t leaves out the weighing screen itself.
        QTimer::singleShot(300, [&] {
            if (QWidget *m = QApplication::activeModalWidget(); m && m != t) {
                abriu = true;
                m->close();
            }
        });
        msgs.clear();
        t->edtControleVeiculo->setFocus();
        QTest::keyClick(t->edtControleVeiculo, Qt::Key_F3);
        // Longer than the timer's 300 ms, so the timer has run before abriu is checked and before
        // the variables it captured by reference go away.
        QTest::qWait(500);
        EXPECT_FALSE(abriu) << "a search opened";
        EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.lastText().toStdString();
    });
}
