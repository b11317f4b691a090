// The weighing detail screen through the list, offscreen, over the demo plant (company 1), with the scale on a
// pseudo-terminal written by the test or played by the simulator over a pseudo-terminal and over TCP.
#include "C_FiltroGlobal2.h"
#include "C_Login.h"
#include "C_PesquisaGlobal.h"
#include "C_PesquisaGlobal2.h"
#include "C_PesquisaGlobal5.h"
#include "C_PesquisaGlobal5Report.h"
#include "DbError.h"
#include "FwTestKit.h"
#include "ProxyCorte.h"
#include "SimuladorBalanca.h"
#include "TelaDetalheFixture.h"
#include "TestDatabase.h"
#include "TextosCortados.h"
#include "U_AvisoPeriferico.h"
#include "U_Balanca.h"
#include "U_BalancaDetalhe.h"
#include "U_BalancaDetalheItem.h"
#include "U_BalancaDetalheItemJustificativa.h"
#include "U_ConexaoBalanca.h"
#include "U_ConfiguracaoPortaSerial.h"
#include "U_Guard.h"
#include "U_LoginOrdemCompra.h"
#include "U_Mensagem.h"
#include "U_PesagemJustificativaDivergenciaCarregamento.h"
#include "U_Rotinas.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QSerialPort>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <gtest/gtest.h>

// Drives the weighing list and its detail screen as an operator would, and compares what the
// screen shows with what the database keeps. categoria() picks the category and, when given, the
// list's tab. abrir() opens a weighing, 0 being a new one, and runs the given steps on the open
// screen, where ler() feeds it a scale reading. Results are read from the data set, the collected
// message boxes and warnings, and SQL. The detail screen is reused from one opening to the next,
// so the order of openings matters in several tests. Peripheral settings are changed before
// abrir(), because the screen connects to the scale while opening.
TEST_F(TelaDetalhe, OnlyStableReadingsAreCapturedWithTheServersTime)
{
    QString id;
    categoria(5);
    abrir(0, [&](TF_BalancaDetalhe *d) {
        EXPECT_TRUE(d->ComPort->isOpen());
        EXPECT_EQ(d->PERMITE_ALTERAR_PESO_BALANCAO, 1);
        // An unstable reading is shown, in yellow, but not kept: the display takes 12340 while
        // leitura->Numero stays 0, and that number is what the weight buttons capture.
        ASSERT_TRUE(ler(false, 12340));
        EXPECT_EQ(d->lblPesoBruto->text(), "12,340");
        EXPECT_FALSE(d->lblPesoBruto->property("estavel").toBool());
        EXPECT_EQ(d->lblPesoBruto->palette().color(QPalette::WindowText), QColor(Qt::yellow));
        EXPECT_EQ(d->leitura->Numero, 0);

        // pressed before any stable reading: refused, nothing taken
        d->SpeedButton2->click();
        EXPECT_EQ(msgs.lastText(),
                  "Peso não capturado: a balança não mostra um peso estável agora (Peso em movimento).");
        // A refused press must leave both halves of the capture untouched, the weight and its
        // date, because the date later decides whether the button captures or reverses.
        EXPECT_EQ(campo("Tara (Kg)"), 0);
        EXPECT_TRUE(nulo("Data Tara"));

        ASSERT_TRUE(ler(true, 12350));
        EXPECT_TRUE(d->lblPesoBruto->property("estavel").toBool());
        EXPECT_EQ(d->lblPesoBruto->palette().color(QPalette::WindowText), QColor(0, 255, 0));
        EXPECT_EQ(d->leitura->Numero, 12350);
        d->SpeedButton2->click();
        EXPECT_EQ(campo("Tara (Kg)"), 12350);
        // Net is gross minus tare. The gross weight is still 0 here, so the result is 0 - 12350 =
        // -12350.
        EXPECT_EQ(campo("Líquido (Kg)"), -12350);
        EXPECT_EQ(d->leitura->Numero, 0) << "consumed by the capture";
        const QDateTime servidor = DataHoraServidor();
        // The date must come from the database server and not from the workstation. The server's
        // clock is read after the click, so a few seconds may lie between the two, and five are
        // allowed.
        EXPECT_LE(std::abs(d->MainTable->FieldByName("Data Tara").AsDateTime().secsTo(servidor)), 5);
        EXPECT_EQ(d->MainTable->FieldByName("Horário Tara").AsString(), servidor.toString("HH:mm"));
        EXPECT_EQ(d->SpeedButton2->toolTip(), "Estornar Tara");
        EXPECT_EQ(d->SpeedButton2->property("imagem").toInt(), 2);
        EXPECT_FALSE(d->DBEdit3->isEnabled());

        // a second press without a new stable reading reverses
        d->SpeedButton2->click();
        EXPECT_EQ(campo("Tara (Kg)"), 0);
        EXPECT_TRUE(nulo("Data Tara"));
        EXPECT_TRUE(nulo("Horário Tara"));
        EXPECT_EQ(d->SpeedButton2->toolTip(), "Ler a tara");
        EXPECT_TRUE(d->DBEdit3->isEnabled());

        // Kept for the log queries below, which run once the screen has closed and its new record
        // has been dropped.
        id = d->MainTable->FieldByName("Número Pesagem").AsString();
    });
    // Shows each log row as one readable piece of text. The control characters of the raw reading
    // become <STX> and <CR>, and coalesce gives '-' for a missing value: in PostgreSQL a null
    // would turn the whole concatenation null, and string_agg would then skip the row. That
    // matters for the reversal (E), which has no reading and no stability.
    EXPECT_EQ(valor("select string_agg(operacao || ' ' || valor::int || ' ' || origem || ' ' || "
                    "coalesce(replace(replace(leitura, chr(2), '<STX>'), chr(13), '<CR>'), '-') || ' ' || "
                    "coalesce(estavel::text, '-') || ' ' || usuario, ' | ' order by id_log_captura_peso) "
                    "from kavro_pec.log_captura_peso where id_pesagem = "
                    + id),
              "C 12350 BALANCA <STX>E 012350<CR> 1 operador | E 0 BALANCA - - operador")
        << "logged at once: the log keeps them though the weighing was never saved";
    EXPECT_EQ(valor("select count(*) from kavro_pec.pesagem where id_pesagem = " + id), "0");
    EXPECT_EQ(msgs.texts(),
              QStringList({"Peso não capturado: a balança não mostra um peso estável agora (Peso em movimento).",
                           TF_DetailGrid5::IDS_1()}))
        << "the refusal, then only the question on closing unsaved";
    EXPECT_TRUE(avisos.isEmpty()) << avisos.join('\n').toStdString();
}

// The tare's date, not its value, decides what the button does. A typed weight has no date, so a
// stable reading replaces it; a captured one has a date, so the next press sets it back to 0.
TEST_F(TelaDetalhe, TypedWeightWithoutDateIsOverwrittenOneWithDateIsReversed)
{
    categoria(5);
    abrir(0, [&](TF_BalancaDetalhe *d) {
        // leaving the box: the write, then its exit handler
        DigitaESai(d->DBEdit3, QStringLiteral("9000"));
        EXPECT_EQ(campo("Tara (Kg)"), 9000);
        EXPECT_TRUE(nulo("Data Tara"));
        EXPECT_EQ(campo("Líquido (Kg)"), -9000) << "the tare box's exit handler";
        ASSERT_TRUE(ler(true, 11000));
        d->SpeedButton2->click();
        EXPECT_EQ(campo("Tara (Kg)"), 11000) << "no date: overwritten by the reading";
        EXPECT_FALSE(nulo("Data Tara"));
        d->SpeedButton2->click();
        EXPECT_EQ(campo("Tara (Kg)"), 0) << "with a date: reversed";
    });
    EXPECT_EQ(msgs.texts(), QStringList {TF_DetailGrid5::IDS_1()}) << "only the question on closing unsaved";
}

// Follows the two ways a weight reaches the log. The tare is captured from the scale and logged at
// the click, the gross weight is typed and logged only by the save, so the tare row comes first
// whatever order the boxes have on the form.
TEST_F(TelaDetalhe, TypedWeightsAreLoggedWhenTheWeighingIsSaved)
{
    QString id;
    categoria(5);
    abrir(0, [&](TF_BalancaDetalhe *d) {
        // Read now, since the save closes the screen and the queries below need the number.
        id = d->MainTable->FieldByName("Número Pesagem").AsString();
        EXPECT_EQ(d->DBEdit1->inputMask(), mascaraEntrada(QStringLiteral("lll9a99"))) << "no state yet";
        // The state picks the plate's mask. With MS the mask has a blank after the three letters,
        // so the plate typed as TIP4321 is stored as TIP 4321, which the query on pesagem checks
        // below.
        d->cmbUF->chooseKey(QStringLiteral("MS"));
        EXPECT_EQ(d->DBEdit1->inputMask(), mascaraEntrada(QStringLiteral("lll 9a99")));
        DigitaESai(d->DBEdit1, QStringLiteral("TIP4321"));
        ASSERT_TRUE(ler(true, 9500));
        d->SpeedButton2->click();
        DigitaESai(d->DBEdit2, QStringLiteral("21000"));
        d->B_Grava->click();
        // A successful save closes the screen. If it stays open, the last message box is printed
        // with the failure, as it tells why the save was refused.
        EXPECT_FALSE(d->isVisible()) << msgs.lastText().toStdString();
    });
    EXPECT_EQ(valor("select string_agg(peso || ' ' || valor::int || ' ' || origem, ', ' order by id_log_captura_peso) "
                    "from kavro_pec.log_captura_peso where id_pesagem = "
                    + id),
              "TARA 9500 BALANCA, BRUTO 21000 DIGITADO");
    EXPECT_EQ(valor("select placa from kavro_pec.pesagem where id_pesagem = " + id), "TIP 4321");
    // The screen object outlives its closing and serves the next weighing, so a mask left behind
    // would be applied to a plate whose state is not chosen yet.
    EXPECT_TRUE(detalhe->DBEdit1->inputMask().isEmpty()) << "cleared on closing";
}

// Three reasons to refuse a reversal, each checked by its message and by the weight staying as it
// was: the other weight was taken later, the user has no reversal right in the category, or a load
// list of the weighing is already invoiced.
TEST_F(TelaDetalhe, ReversalRefusals)
{
    // order of reversals
    categoria(5);
    abrir(0, [&](TF_BalancaDetalhe *d) {
        const QDateTime agora = DataHoraServidor();
        // Both weights and their dates are written straight into the record, which gives exact
        // control over which one is the later. The gross weight is dated now and the tare an hour
        // earlier, so the tare may not be reversed first.
        d->MainTable->FieldByName("Peso Bruto (Kg)").setAsFloat(30000);
        d->MainTable->FieldByName("Data Peso Bruto").setAsDateTime(agora);
        d->MainTable->FieldByName("Tara (Kg)").setAsFloat(10000);
        d->MainTable->FieldByName("Data Tara").setAsDateTime(agora.addSecs(-3600));
        d->SpeedButton2->click();
        EXPECT_EQ(msgs.lastText(), "Atenção! Antes de estornar a Tara é necessário estornar o Peso Bruto");
        EXPECT_EQ(campo("Tara (Kg)"), 10000);
        // Moves the gross weight to two hours ago, an hour before the tare. The same pair of
        // weights now has the tare as the later one, and the refusal switches to the other button.
        d->MainTable->FieldByName("Data Peso Bruto").setAsDateTime(agora.addSecs(-7200));
        d->SpeedButton1->click();
        EXPECT_EQ(msgs.lastText(), "Atenção! Antes de estornar o Peso Bruto é necessário estornar a Tara");
        EXPECT_EQ(campo("Peso Bruto (Kg)"), 30000);
    });

    // no reversal right in the category (the operator in category 2)
    msgs.clear();
    categoria(2);
    abrir(11, [&](TF_BalancaDetalhe *d) {
        EXPECT_EQ(d->PERMITE_ESTORNAR_PESO_BALANCAO, 0);
        d->SpeedButton1->click();
        EXPECT_EQ(msgs.lastText(),
                  "Atenção! Operação não permitida, usuário sem permissão de estorno na Categoria de Pesagem "
                  "2-Recebimento de Grãos");
        EXPECT_EQ(campo("Peso Bruto (Kg)"), 32000);
    });

    // invoiced load lists (weighing 7, closed: its buttons are disabled, the handler still refuses)
    msgs.clear();
    categoria(1, 1);
    abrir(7, [&](TF_BalancaDetalhe *d) {
        EXPECT_FALSE(d->SpeedButton1->isEnabled());
        EXPECT_FALSE(d->SpeedButton2->isEnabled());
        // In Qt, click() on a disabled button does nothing, so the handler is called directly.
        // This shows that the refusal does not depend on the button's state alone.
        Guard([&] { d->SpeedButton1Click(); });
        EXPECT_EQ(msgs.lastText(), "Atenção! A Pesagem não pode ser alterada, romaneio 7 já foi faturado.");
        EXPECT_EQ(campo("Peso Bruto (Kg)"), 40000);
    });
}

// With a weight file configured, the button reads the file in place of the scale. The table walks
// through the lengths that select different characters, contents without a number and a file that
// does not exist.
TEST_F(TelaDetalhe, WeightFileRule)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("peso.txt"));
    // Must be set before the screen opens: the opening finds the file name and leaves the serial
    // port closed and the live weight disabled.
    sql(QStringLiteral("update kavro.config_kavro set arquivo_balancao = '%1'").arg(arquivo));
    struct Caso
    {
        const char *conteudo; // null: no file
        double tara; // expected, starting from 500
        const char *mensagem; // start of the box, or empty
    };
    // Traced for the first row: trimming leaves "AB 012345XY", 11 characters, and characters 4 to
    // 9 are "012345", so 12345. The fourth row has 10 characters, and its 4 to 9 are "defghi",
    // which is no number, so the tare keeps its 500.
    const Caso casos[] = {
        {"   AB 012345XY  \n", 12345, ""}, // 9 or more after trimming: characters 4 to 9
        {"1234\n", 1234, ""}, // shorter: the first 6
        {"12345678\n", 123456, ""}, // 8: the first 6
        {"abcdefghij\n", 500, "Nenhum peso foi lido do arquivo"},
        {"", 500, "Nenhum peso foi lido do arquivo"},
        {nullptr, 500, "Arquivo "},
    };
    categoria(5);
    abrir(0, [&](TF_BalancaDetalhe *d) {
        EXPECT_FALSE(d->lblPesoBruto->isEnabled()) << "file mode";
        EXPECT_FALSE(d->ComPort->isOpen());
        for (const Caso &c : casos) {
            SCOPED_TRACE(c.conteudo ? c.conteudo : "(no file)");
            msgs.clear();
            // Gives each case the same known start, so an unchanged 500 proves that a failed
            // reading wrote nothing.
            d->MainTable->FieldByName("Tara (Kg)").setAsFloat(500);
            if (c.conteudo) {
                // The file object lives only inside this block. Its destructor flushes and closes
                // the file before the button is pressed; moved out of the block, the text could
                // still sit in the buffer when the screen reads it.
                QFile f(arquivo);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write(c.conteudo);
            }
            d->SpeedButton2->click();
            EXPECT_EQ(campo("Tara (Kg)"), c.tara);
            // Only the start of the box is compared. strlen counts bytes while left() counts
            // characters, so the expected starts must stay plain ASCII for the cut to fall in the
            // right place.
            EXPECT_EQ(msgs.lastText().left(int(strlen(c.mensagem))), QString::fromUtf8(c.mensagem));
            // The file is used up by the press, also when it held no number, so an old weight
            // cannot be taken again by a later press.
            EXPECT_FALSE(QFile::exists(arquivo)) << "the file is gone";
        }
        const QString id = d->MainTable->FieldByName("Número Pesagem").AsString();
        // Six presses leave five rows. The two files without a number are logged with a null
        // weight, shown as '-', while the missing file leaves no row.
        EXPECT_EQ(valor("select string_agg(coalesce(valor::int::text, '-') || ' ' || origem, ', ' order by "
                        "id_log_captura_peso) from kavro_pec.log_captura_peso where id_pesagem = "
                        + id),
                  "12345 ARQUIVO, 1234 ARQUIVO, 123456 ARQUIVO, - ARQUIVO, - ARQUIVO");
    });
    // Takes the file name out again, so that the setting does not outlive the test in the database
    // and switch later openings to file mode.
    sql(QStringLiteral("update kavro.config_kavro set arquivo_balancao = null"));
}

// The tare is compared with the registered one both after a capture and after a reversal, and the
// justification box opens or locks with the result. The steps run from below the range to inside
// it and then above it.
TEST_F(TelaDetalhe, TareToleranceWithAndWithoutRegisteredVehicle)
{
    // weighing 4: registered 7000 kg, 5 %: 6650 to 7350
    categoria(1);
    abrir(4, [&](TF_BalancaDetalhe *d) {
        EXPECT_EQ(campo("TARA_VEICULO"), 7000);
        // Weighing 4 already has a dated tare, so this first press reverses it. The tare of 0 lies
        // below 6650 and so asks for a justification too.
        d->SpeedButton2->click(); // reversal to 0
        EXPECT_EQ(msgs.lastText(), "A tara pesada está menor do que a permitida(6650), deve-se justificar!");
        EXPECT_FALSE(d->edtJustificativa->isReadOnly());
        ASSERT_TRUE(ler(true, 7200));
        d->SpeedButton2->click();
        EXPECT_TRUE(d->edtJustificativa->isReadOnly()) << "within the tolerance";
        // The difference is measured against the registered tare: 7200 - 7000 = 200, inside the
        // 350 that 5 % allows.
        EXPECT_EQ(campo("DIFERENCA_TARA"), 200);
        // The captured tare has to be reversed before another reading can be taken. Without this
        // press, the one after the 7400 reading would reverse the 7200 and capture nothing.
        d->SpeedButton2->click();
        ASSERT_TRUE(ler(true, 7400));
        d->SpeedButton2->click();
        EXPECT_EQ(msgs.lastText(), "A tara pesada está maior do que a permitida(7350), deve-se justificar!");
        EXPECT_FALSE(d->edtJustificativa->isReadOnly());
        EXPECT_EQ(campo("DIFERENCA_TARA"), 400);
    });
    // a new weighing has no registered vehicle: every tare asks for a justification
    msgs.clear();
    abrir(0, [&](TF_BalancaDetalhe *d) {
        // The opening above ended with the box unlocked. The screen is reused, so opening a
        // weighing has to lock it again.
        EXPECT_TRUE(d->edtJustificativa->isReadOnly()) << "not left open by the last weighing";
        ASSERT_TRUE(ler(true, 9000));
        d->SpeedButton2->click();
        // Without a registered vehicle the limit is 0, so 9000 counts as above it and the box
        // quotes 0 as the permitted weight.
        EXPECT_EQ(msgs.lastText(), "A tara pesada está maior do que a permitida(0), deve-se justificar!");
        EXPECT_FALSE(d->edtJustificativa->isReadOnly());
    });
}

// Compares the net weight with what the load lists say was loaded, and checks the labels, their
// colours, the header and the difference handed to the list. The limits come from the company
// unless the vehicle's fleet type has its own.
TEST_F(TelaDetalhe, LoadComparisonLabelsColoursAndTheLoadLists)
{
    // weighing 4: tare 7600, loaded 11000, company limits +200 / -150 (its fleet type has none)
    struct Caso
    {
        int bruto;
        const char *carregado, *diferenca;
        bool fora;
    };
    // The difference is gross - 7600 - 11000. 18500 gives -100, within -150; 18400 gives -200,
    // beyond it; 18900 gives +300, beyond +200. 18800 gives exactly +200 and still passes, so a
    // limit itself belongs to the permitted range.
    const Caso casos[] = {{18500, "11,000.0", "-100.0", false},
                          {18400, "11,000.0", "-200.0", true},
                          {18900, "11,000.0", "300.0", true},
                          {18800, "11,000.0", "200.0", false}};
    categoria(1);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.bruto);
        // These openings are never saved, so weighing 4 comes back from the database without a
        // gross weight each time and the button captures instead of reversing.
        abrir(4, [&](TF_BalancaDetalhe *d) {
            ASSERT_TRUE(ler(true, c.bruto));
            d->SpeedButton1->click();
            EXPECT_EQ(d->Label10->text(), c.carregado);
            EXPECT_EQ(d->Label11->text(), c.diferenca);
            EXPECT_EQ(d->Label11->palette().color(QPalette::WindowText), c.fora ? QColor(Qt::red) : QColor(0, 0, 128));
            EXPECT_EQ(d->Panel3->palette().color(QPalette::Window) == QColor(Qt::red), c.fora);
            // The list is given the difference only when it is outside the limits; within them it
            // gets 0, although the label still shows the real figure.
            EXPECT_EQ(tela->nDiferencaPeso, c.fora ? c.bruto - 7600 - 11000 : 0);
        });
    }
    // saved: the difference goes to the load list
    abrir(4, [&](TF_BalancaDetalhe *d) {
        // The same reading as the third case, now saved: net 18900 - 7600 = 11300, and 11300 -
        // 11000 = 300 is written to load list 1051.
        ASSERT_TRUE(ler(true, 18900));
        d->SpeedButton1->click();
        d->B_Grava->click();
        EXPECT_FALSE(d->isVisible()) << msgs.lastText().toStdString();
    });
    EXPECT_EQ(valor("select diferenca_peso::int from kavro_ven.romaneio where sequencial_romaneio = 1051"), "300");
    EXPECT_EQ(tela->PageControl1->currentIndex(), 1) << "closed: the list shows Fechadas";
    EXPECT_EQ(valor("select peso_bruto::int || ' ' || peso_liquido::int from kavro_pec.pesagem where id_pesagem = 4"),
              "18900 11300");

    // weighing 6: net 20950; its fleet type allows +300 / -200 instead of the company's +200 / -150
    const QString aumenta = QStringLiteral("update kavro_ven.item_pedido set quantidade_peso_bruto = "
                                           "quantidade_peso_bruto + %1 where sequencial_pedido in (select "
                                           "sequencial_pedido from kavro_ven.pedido where sequencial_romaneio = 1011)");
    // Raises the loaded weight so that the difference becomes 250: a net of 20950 against 20700
    // loaded. That is above the company's +200 but below the fleet type's +300, so only the use of
    // the fleet's limit keeps the label blue.
    sql(aumenta.arg(200));
    categoria(1, 1);
    abrir(6, [&](TF_BalancaDetalhe *d) {
        EXPECT_EQ(d->Label11->text(), "250.0");
        EXPECT_EQ(d->Label11->palette().color(QPalette::WindowText), QColor(0, 0, 128)) << "within the fleet's limit";
        EXPECT_EQ(tela->nDiferencaPeso, 0);
    });
    // The same statement with the opposite sign puts the quantities back to what they were.
    sql(aumenta.arg(-200));
}

// Replaces the list's statement with one whose answer can be recognised, which proves that the
// detail screen runs that very query, passes it its own weighing number and hands the difference
// back to the list.
TEST_F(TelaDetalhe, TheDetailScreenReadsTheLoadedWeightByTheListsStatementAndLeavesItsDifferenceWithTheList)
{
    // weighing 4: tare 7600; a statement of the list's own, its loaded weight 7000 + the weighing's number
    categoria(1);
    // For weighing 4 the statement returns 7000 + 4 = 7004. The 4 in the label shows that the
    // parameter was filled with the number of the weighing being opened.
    tela->Q_PesoRomaneio->SQL() =
        QStringList {QStringLiteral("SELECT 1 POSICAO, 1 SEQUENCIAL_ROMANEIO, 0 PESO_TOTAL_ROMANEIO,"),
                     QStringLiteral("       7000 + CAST(:ID_PESAGEM AS NUMERIC) PESO_TOTAL_EXPEDIDO")};
    abrir(4, [&](TF_BalancaDetalhe *d) {
        // Net is 15100 - 7600 = 7500, and 7500 - 7004 = 496.
        ASSERT_TRUE(ler(true, 15100));
        d->SpeedButton1->click();
        EXPECT_EQ(d->Label10->text(), "7,004.0");
        EXPECT_EQ(d->Label11->text(), "496.0");
        EXPECT_EQ(tela->nDiferencaPeso, 496) << "outside the company's +200";
    });
}

// A closed weighing alone does not lock the form. It is locked when the weighing is cancelled or
// when the truck's gate entry has an exit date, and the third case is the counter-example that
// stays editable.
TEST_F(TelaDetalhe, CancelledWeighingsAndTrucksThatLeftOpenLocked)
{
    struct Caso
    {
        int aba, numero;
        bool travada;
    };
    // 8 cancelled; 6 its gate entry has an exit date; 5 closed, open
    const Caso casos[] = {{2, 8, true}, {1, 6, true}, {1, 5, false}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.numero);
        categoria(1, c.aba);
        abrir(c.numero, [&](TF_BalancaDetalhe *d) {
            EXPECT_EQ(d->DBEdit1->isReadOnly(), c.travada);
            EXPECT_EQ(d->edtTransportadora->isReadOnly(), c.travada);
            EXPECT_EQ(d->btnControleVeiculo->isEnabled(), !c.travada);
            // Checked in the open case as well: the weight buttons and the gross box go by the
            // weights already set, not by the lock.
            EXPECT_FALSE(d->SpeedButton1->isEnabled()) << "both weights set";
            EXPECT_FALSE(d->SpeedButton2->isEnabled());
            EXPECT_FALSE(d->DBEdit2->isEnabled());
        });
    }
}

// The same routine can learn that a weight is stable in two ways: from the character in the
// message, or by seeing the weight repeat. The setting UtilizaEstabilizacaoBalancao chooses
// between them, and the screen is opened once with each.
TEST_F(TelaDetalhe, BrandRoutineTakesTheModulesOrTheSystemsStability)
{
    // the TOLEDO routine: STX, E or O, six digits, six zeros, CR
    auto toledo = [this](bool estavel, int peso) {
        // The count is taken before writing, so the wait ends with the display of this message and
        // not with that of an earlier one. For 15200 not stable the message is STX, O, 015200,
        // 000000, CR.
        const int antes = exibidos;
        pty.escrever(QByteArray("\x02") + (estavel ? 'E' : 'O') + QByteArray::number(peso).rightJustified(6, '0')
                     + "000000\r");
        return esperar([&] { return exibidos > antes; });
    };
    // A reference into the list's own settings, so the changes below reach the next opening. The
    // switch to the other kind of stability is therefore made between the two openings.
    TParametrizacaoPeriferico &p = tela->parametroPeriferico;
    p.TipoRotinaBalanca = QStringLiteral("TOLEDO");
    p.Balanca = QStringLiteral("TOLEDO");
    // Positions count from the STX as 0: the stability character is at 1 and the first digit of
    // the weight at 2.
    p.PosicoesInicioPeso = 2;
    p.PosicoesInicioEstab = 1;
    p.MascaraStringPeso = QStringLiteral("###,##0");
    // Used by the second opening. With 2 here a weight counts as stable at its third equal
    // reading, the first one and two that repeat it.
    p.QuantidadeVerificacaoPeso = 2;
    categoria(5);
    p.UtilizaEstabilizacaoBalancao = 1; // the module's stable character
    abrir(0, [&](TF_BalancaDetalhe *d) {
        ASSERT_TRUE(toledo(false, 15200));
        EXPECT_EQ(d->lblPesoBruto->text(), "15,200");
        EXPECT_EQ(d->leitura->Numero, 0);
        ASSERT_TRUE(toledo(true, 15210));
        EXPECT_EQ(d->leitura->Numero, 15210);
        EXPECT_TRUE(d->lblPesoBruto->property("estavel").toBool());
    });
    p.UtilizaEstabilizacaoBalancao = 0; // the system's: three readings alike
    abrir(0, [&](TF_BalancaDetalhe *d) {
        // The messages carry O, so going by the character none of them would count as stable. The
        // weight is still kept at the third, which shows that only the repetition is looked at in
        // this mode.
        ASSERT_TRUE(toledo(false, 16000));
        ASSERT_TRUE(toledo(false, 16000));
        EXPECT_EQ(d->leitura->Numero, 0);
        ASSERT_TRUE(toledo(false, 16000));
        EXPECT_EQ(d->leitura->Numero, 16000);
    });
}

// A scale that cannot be reached gives one warning per opening and no error box, whether it is
// serial or TCP. The operator can go on with the form; only the capture is refused, with the state
// of the scale as the reason.
TEST_F(TelaDetalhe, ScaleFaultsWarnAndTheScreenWorksOn)
{
    categoria(5);
    tela->parametroPeriferico.PortaComunicacao = QStringLiteral("/dev/nao-existe");
    abrir(0, [&](TF_BalancaDetalhe *d) {
        EXPECT_FALSE(d->ComPort->isOpen());
        d->SpeedButton2->click();
        EXPECT_EQ(msgs.lastText(),
                  "Peso não capturado: a balança não mostra um peso estável agora (Balança desconectada).");
        EXPECT_TRUE(nulo("Data Tara"));
        EXPECT_TRUE(d->isVisible()) << "the screen works on";
    });
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_TRUE(avisos.at(0).contains("/dev/nao-existe")) << avisos.at(0).toStdString();
    // Emptied so that the count of one further down belongs to the TCP opening alone.
    avisos.clear();
    // a TCP scale that does not answer (a port nobody listens on)
    QTcpServer fechado;
    // Listening without a port number lets the system choose a free one. The number has to be
    // noted before close(), since a closed server reports port 0.
    ASSERT_TRUE(fechado.listen(QHostAddress::LocalHost));
    const int porta = fechado.serverPort();
    fechado.close();
    // "I" switches the scale to the network; the serial port set above is then no longer what the
    // opening tries.
    tela->parametroPeriferico.balancaComunicacao = QStringLiteral("I");
    tela->parametroPeriferico.balancaIP = QStringLiteral("127.0.0.1");
    tela->parametroPeriferico.balancaIpPorta = porta;
    abrir(0, [&](TF_BalancaDetalhe *d) { EXPECT_NE(d->ssClientBalanca->state(), QAbstractSocket::ConnectedState); });
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_TRUE(avisos.at(0).contains(QStringLiteral("127.0.0.1:%1").arg(porta))) << avisos.at(0).toStdString();
    QStringList textos = msgs.texts();
    // Takes out the texts that are expected, the question on closing unsaved and the refused
    // capture. Whatever is left would be an error shown to the operator.
    textos.removeAll(TF_DetailGrid5::IDS_1());
    textos.removeAll("Peso não capturado: a balança não mostra um peso estável agora (Balança desconectada).");
    EXPECT_TRUE(textos.isEmpty()) << "no error reached the operator: " << textos.join(" | ").toStdString();
}

// The port must be free while its settings are changed and open again afterwards, with readings
// still arriving. The button is hidden from this user, so the handler is called directly.
TEST_F(TelaDetalhe, SerialSetUpButtonReopensThePort)
{
    categoria(5);
    abrir(0, [&](TF_BalancaDetalhe *d) {
        EXPECT_FALSE(d->SpeedButton3->isVisibleTo(d)) << "administrators only";
        EXPECT_TRUE(d->ComPort->isOpen());
        // Tells whether the expected dialog came up at all. Without it the test could pass with
        // the checks inside the callback never run.
        bool configurou = false;
        // Has to be registered before the handler is called, because the handler returns only once
        // the modal dialog is closed, and it is this callback that accepts it.
        QuandoModal([&](QWidget *w) {
            configurou = qobject_cast<TF_ConfiguracaoPortaSerial *>(w) != nullptr;
            EXPECT_FALSE(d->ComPort->isOpen()) << "closed while it is set up";
            static_cast<QDialog *>(w)->accept();
        });
        d->SpeedButton3Click();
        EXPECT_TRUE(configurou);
        EXPECT_TRUE(d->ComPort->isOpen());
        // Qt's portName() leaves out the leading /dev/, so the pseudo-terminal's full path can
        // only be compared by its end.
        EXPECT_TRUE(pty.nome().endsWith(d->ComPort->portName())) << d->ComPort->portName().toStdString();
        // An open port alone would not prove that the screen still listens to it; a reading that
        // arrives and is kept does.
        ASSERT_TRUE(ler(true, 5000));
        EXPECT_EQ(d->leitura->Numero, 5000);
    });
}

// Gives the user's folders and the current folder two separate temporary places, so that a file
// written to the wrong one can be seen.
TEST_F(TelaDetalhe, SerialSetUpWithoutSettingsKeepsItsCopyInTheUsersConfigurationFolder)
{
    // the copy goes to the user's configuration folder, never to whatever folder is current
    QTemporaryDir usuario, atual;
    // The current folder and the environment belong to the whole process, so the old values are
    // kept and put back once the screen has closed, before the results are checked.
    const QString anterior = QDir::currentPath();
    const QByteArray config = qgetenv("XDG_CONFIG_HOME"), cache = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(usuario.filePath(QStringLiteral("config"))));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(usuario.filePath(QStringLiteral("cache"))));
    ASSERT_TRUE(QDir::setCurrent(atual.path()));
    categoria(5);
    // Marks the peripheral as having no settings of its own, the case in which the serial set-up
    // writes its PORT.INI copy.
    tela->parametroPeriferico.Parametrizado = false;
    abrir(0, [&](TF_BalancaDetalhe *d) {
        QuandoModal([&](QWidget *w) {
            auto *dialogo = qobject_cast<TF_ConfiguracaoPortaSerial *>(w);
            ASSERT_TRUE(dialogo);
            dialogo->accept();
        });
        d->SpeedButton3Click();
    });
    QDir::setCurrent(anterior);
    qputenv("XDG_CONFIG_HOME", config);
    qputenv("XDG_CACHE_HOME", cache);
    EXPECT_FALSE(QFile::exists(atual.filePath(QStringLiteral("PORT.INI"))));
    const QString copia = usuario.filePath(QStringLiteral("config/TERVILLA/PORT.INI"));
    ASSERT_TRUE(QFile::exists(copia));
    // In Qt's permission flags the hexadecimal digits stand for owner, user, group and others. The
    // mask 0x0077 keeps the last two, so 0 means that neither the group nor others may read, write
    // or enter the folder.
    EXPECT_EQ(QFileInfo(usuario.filePath(QStringLiteral("config/TERVILLA"))).permissions() & 0x0077, 0)
        << "a folder of the user alone";
    // This port is never opened. It only receives the settings, to show that the copy can be read
    // back and not just that a file exists.
    QSerialPort lida;
    ASSERT_TRUE(carregarConfiguracaoPorta(&lida, copia));
    EXPECT_TRUE(avisos.isEmpty()) << avisos.join('\n').toStdString();
}

// Needs no screen and no database, as regraPaineis works from its four arguments alone.
TEST(PaineisOpcionais, Table)
{
    using P = TF_BalancaDetalhe::TPaineis;
    // Three answers, not two: show, hide, and no value, which means that the rule has nothing to
    // say and the panel keeps the visibility it has. In the table, graos and documento are shown
    // or left alone but never hidden, and the rows with an empty layout, or with LAYOUT_D and a G
    // of 1, leave all five panels alone.
    const std::optional<bool> S = true, N = false, X = std::nullopt;
    struct Caso
    {
        int G, D;
        const char *L;
        int CF;
        P esperado; // detalhes, adicionais, graos, documento, tara
    };
    const Caso casos[] = {
        {0, 0, "LAYOUT_B", 1, {S, S, X, X, S}},
        {0, 0, "LAYOUT_D", 0, {S, S, X, X, N}},
        {0, 0, "LAYOUT_A", 0, {N, N, X, X, N}},
        {0, 0, "LAYOUT_A", 1, {S, N, X, X, S}},
        {1, 0, "LAYOUT_C", 0, {S, S, S, X, N}},
        {1, 0, "LAYOUT_A", 1, {S, N, S, X, S}},
        {1, 0, "LAYOUT_D", 1, {X, X, X, X, X}},
        {0, 1, "LAYOUT_B", 1, {S, S, X, S, S}},
        {0, 1, "LAYOUT_A", 0, {S, N, X, S, N}},
        {1, 1, "LAYOUT_C", 1, {S, S, S, S, S}},
        {1, 1, "LAYOUT_D", 1, {X, X, X, X, X}},
        {0, 0, "", 1, {X, X, X, X, X}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << c.G << c.D << c.L << c.CF);
        // For example 0, 0, LAYOUT_A: with a last argument of 0 it hides detalhes, adicionais and
        // tara, and with 1 it shows detalhes and tara while adicionais stays hidden.
        const P p = TF_BalancaDetalhe::regraPaineis(c.G, c.D, QString::fromLatin1(c.L), c.CF);
        EXPECT_EQ(p.detalhes, c.esperado.detalhes);
        EXPECT_EQ(p.adicionais, c.esperado.adicionais);
        EXPECT_EQ(p.graos, c.esperado.graos);
        EXPECT_EQ(p.documento, c.esperado.documento);
        EXPECT_EQ(p.tara, c.esperado.tara);
    }
}

// Depends on the order of its openings. Category 2 shows the grain and document panels on the
// reused screen, and category 5 is opened next to show that they stay when no rule applies to
// them.
TEST_F(TelaDetalhe, PanelsKeepTheirVisibilityAndTheHeightFollowsThem)
{
    // category 2 shows the grain and control-document panels; category 5 (LAYOUT_C, no flags) keeps them
    int alturaGraos = 0;
    categoria(2);
    abrir(11, [&](TF_BalancaDetalhe *d) {
        EXPECT_FALSE(d->pnlDadosClassificacaoGraos->isHidden());
        EXPECT_FALSE(d->pnlDocumentoControle->isHidden());
        EXPECT_TRUE(d->PnlTaraVeiculo->isHidden()) << "not compared with the shipments";
        EXPECT_TRUE(d->pnlItemPesagem->isHidden());
        // Kept as the measure for the openings that follow: the same height for category 5, and at
        // least 162 more for category 3, where the items and the tare panel are added.
        alturaGraos = d->alturaPaineis();
    });
    categoria(5);
    abrir(0, [&](TF_BalancaDetalhe *d) {
        EXPECT_FALSE(d->pnlDadosClassificacaoGraos->isHidden()) << "no rule hides it again";
        EXPECT_FALSE(d->pnlDocumentoControle->isHidden());
        EXPECT_FALSE(d->pnlDadosAdicionais->isHidden());
        EXPECT_EQ(d->alturaPaineis(), alturaGraos);
    });
    categoria(3);
    abrir(14, [&](TF_BalancaDetalhe *d) {
        EXPECT_FALSE(d->pnlItemPesagem->isHidden()) << "category with exit and entry items";
        EXPECT_FALSE(d->PnlTaraVeiculo->isHidden());
        EXPECT_TRUE(d->btnLiberarDivergencia->isVisibleTo(d));
        EXPECT_GE(d->alturaPaineis(), alturaGraos + 162) << "the items and the tare panel add to it";
    });
}

// Readings are held back for TempoEspera, 3000 ms here, before they are shown. The wait must be a
// queue served by the event loop: if the screen slept for it, typing would stop and ten readings
// would add up to thirty seconds.
TEST_F(TelaDetalhe, ScreenAnswersWhileReadingsWaitALongTempoEspera)
{
    tela->parametroPeriferico.TempoEspera = 3000;
    categoria(5);
    abrir(0, [&](TF_BalancaDetalhe *d) {
        QElapsedTimer relogio;
        relogio.start();
        qint64 maiorPausa = 0;
        qint64 ultimo = 0;
        // ten readings a second for a second, while the operator types
        for (int i = 0; i < 10; ++i) {
            // Ten readings, 100 ms apart, rising from 20000 to 20090, so the last one can be told
            // from the others on the display.
            pty.escrever(mensagem(true, 20000 + 10 * i));
            QTest::keyClick(d->DBMemo1, Qt::Key_A);
            const qint64 fim = relogio.elapsed() + 100;
            while (relogio.elapsed() < fim) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
                // The longest gap between two passes of this loop. A handler that blocked for one
                // waiting time would push it to about 3000, while the limit of 1000 leaves room
                // for a slow machine.
                maiorPausa = std::max(maiorPausa, relogio.elapsed() - ultimo);
                ultimo = relogio.elapsed();
            }
        }
        EXPECT_LT(maiorPausa, 1000) << "the event loop never waits out a TempoEspera";
        EXPECT_EQ(d->DBMemo1->toPlainText(), "aaaaaaaaaa");
        // Only about a second has passed since the first reading, a third of its waiting time, so
        // nothing may be on the display yet and the readings must be in the queue.
        EXPECT_EQ(exibidos, 0) << "each reading waits its TempoEspera";
        EXPECT_GT(d->leiturasPendentes(), 0);
        // The waits overlap: the last reading is due about four seconds after the start, so 8000
        // ms is ample. Ending on 20,090 shows that the readings come out in the order they went
        // in.
        ASSERT_TRUE(esperar([&] { return exibidos == 10; }, 8000));
        EXPECT_GE(relogio.elapsed(), 3000);
        EXPECT_EQ(d->lblPesoBruto->text(), "20,090");
        EXPECT_EQ(d->leitura->Numero, 20090);
    });
}

// The capture log can be added to and read by the application's user but not altered. This is
// enforced by the database's grants, so the statements are sent directly and not through the
// screen.
TEST_F(TelaDetalhe, CaptureLogGrants)
{
    // Turns the outcome into a short word. Any other error comes back as the server's own text, so
    // that a misspelt column, for instance, shows in the failure and is not taken for a refusal.
    // The words "permission denied" are PostgreSQL's English message, so the server has to answer
    // in English.
    auto tenta = [this](const QString &comando) {
        try {
            db->exec(comando);
            return QStringLiteral("ok");
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what()).contains("permission denied") ? QStringLiteral("denied")
                                                                             : QString::fromUtf8(e.what());
        }
    };
    EXPECT_EQ(tenta("insert into kavro_pec.log_captura_peso (id_pesagem, peso, operacao, valor, origem) "
                    "values (999001, 'TARA', 'C', 1, 'DIGITADO')"),
              "ok");
    // The insert named no user, so the name was filled in by the table.
    EXPECT_EQ(valor("select usuario from kavro_pec.log_captura_peso where id_pesagem = 999001"), "operador");
    EXPECT_EQ(tenta("update kavro_pec.log_captura_peso set valor = 2 where id_pesagem = 999001"), "denied");
    EXPECT_EQ(tenta("delete from kavro_pec.log_captura_peso where id_pesagem = 999001"), "denied");
    EXPECT_EQ(tenta("truncate kavro_pec.log_captura_peso"), "denied");
    EXPECT_EQ(tenta("insert into kavro_pec.log_captura_peso (id_pesagem, peso, operacao, origem, usuario) "
                    "values (999001, 'TARA', 'C', 'DIGITADO', 'outro')"),
              "denied")
        << "the user is the table's own";
    // It succeeds right after several refused statements, which in PostgreSQL requires that they
    // did not run inside one open transaction: a failed statement there blocks those that follow
    // it.
    EXPECT_EQ(tenta("select count(*) from kavro_pec.log_captura_peso"), "ok");
}

// New, tare from the simulator over a pseudo-terminal, save; the truck is loaded; reopen from the list, gross
// from the simulator over TCP, save: the weighing is closed with its net weight, load difference and log.
TEST_F(TelaDetalhe, WeighsATruckThroughTheWholeCycle)
{
    categoria(1);
    QString id;
    {
        // The simulator lives as long as this block, so the first scale is gone before the second
        // one is started for the loaded truck.
        Simulador vazio({QStringLiteral("--fixo"), QStringLiteral("8000")});
        ASSERT_FALSE(vazio.pty().isEmpty());
        tela->parametroPeriferico = serial(vazio.pty());
        abrir(0, [&](TF_BalancaDetalhe *d) {
            id = d->MainTable->FieldByName("Número Pesagem").AsString();
            d->cmbUF->chooseKey(QStringLiteral("GO"));
            DigitaESai(d->DBEdit1, QStringLiteral("CIC1234"));
            // Waits for the kept number and not for the display, as pressing the button before a
            // stable reading has arrived would be refused.
            ASSERT_TRUE(esperar([&] { return d->leitura->Numero == 8000; }));
            d->SpeedButton2->click();
            EXPECT_EQ(msgs.lastText(), "A tara pesada está maior do que a permitida(0), deve-se justificar!");
            // the save writes the box it finds focused
            d->edtJustificativa->setFocus();
            QTest::keyClicks(d->edtJustificativa, QStringLiteral("Sem cadastro na frota"));
            d->B_Grava->click();
            EXPECT_FALSE(d->isVisible()) << msgs.lastText().toStdString();
        });
    }
    EXPECT_EQ(tela->PageControl1->currentIndex(), 0) << "no gross weight yet: Pendentes";
    EXPECT_EQ(valor("select placa || ' ' || tara::int || ' ' || peso_bruto::int from kavro_pec.pesagem "
                    "where id_pesagem = "
                    + id),
              "CIC 1234 8000 0");
    // the truck is loaded: a load list of 17000 kg
    sql(QStringLiteral(
            "insert into kavro_ven.romaneio (sequencial_romaneio, id_pesagem, codigo_empresa, placa_veiculo) "
            "values (9901, %1, 1, 'CIC 1234');"
            "insert into kavro_ven.pedido (sequencial_pedido, sequencial_romaneio, codigo_empresa, expedido) "
            "values (9901, 9901, 1, 1);"
            "insert into kavro_ven.item_pedido (sequencial_pedido, quantidade_peso_bruto, expedido) "
            "values (9901, 17000, 1);")
            .arg(id));
    {
        // Port 0 lets the system choose a free one, and portaTcp() tells which. A fixed number
        // could be taken by another test running at the same time.
        Simulador cheio(
            {QStringLiteral("--tcp"), QStringLiteral("0"), QStringLiteral("--fixo"), QStringLiteral("25500")});
        ASSERT_GT(cheio.portaTcp(), 0);
        // Only the way of connecting changes; the remaining settings from the first weighing stay
        // as they are.
        tela->parametroPeriferico.balancaComunicacao = QStringLiteral("I");
        tela->parametroPeriferico.balancaIP = QStringLiteral("127.0.0.1");
        tela->parametroPeriferico.balancaIpPorta = cheio.portaTcp();
        abrir(id.toInt(), [&](TF_BalancaDetalhe *d) {
            EXPECT_EQ(d->ssClientBalanca->state(), QAbstractSocket::ConnectedState);
            // Net is 25500 - 8000 = 17500, and against the 17000 of the load list the difference
            // is 500.
            ASSERT_TRUE(esperar([&] { return d->leitura->Numero == 25500; }));
            d->SpeedButton1->click();
            // in the workstation's figures (the demo runs this under pt_BR: "500,0")
            EXPECT_EQ(d->Label11->text(),
                      QStringLiteral("500") + QLocale::system().decimalPoint() + QStringLiteral("0"));
            // a picture of the screen with a stable live weight for the documentation, when asked for
            if (const QString dir = qEnvironmentVariable("BALANCAO_SCREENSHOT_DIR"); !dir.isEmpty()) {
                // The capture used up the stable reading, so the picture waits until the live
                // weight is marked as stable again.
                ASSERT_TRUE(esperar([&] { return d->lblPesoBruto->property("estavel").toBool(); }));
                d->grab().save(dir + QStringLiteral("/detalhe-balanca.png"));
            }
            d->B_Grava->click();
            EXPECT_FALSE(d->isVisible()) << msgs.lastText().toStdString();
            EXPECT_EQ(d->ssClientBalanca->state(), QAbstractSocket::UnconnectedState) << "released on close";
        });
    }
    EXPECT_EQ(tela->PageControl1->currentIndex(), 1) << "Fechadas";
    ASSERT_TRUE(tela->MainTable->Locate(QStringLiteral("Número Pesagem"), id.toInt()));
    EXPECT_EQ(tela->MainTable->FieldByName("Líquido (Kg)").AsFloat(), 17500);
    EXPECT_EQ(tela->MainTable->FieldByName("DIFERENCA_CARGA").AsFloat(), 500);
    EXPECT_EQ(valor("select diferenca_peso::int from kavro_ven.romaneio where sequencial_romaneio = 9901"), "500");
    EXPECT_EQ(valor("select string_agg(peso || ' ' || operacao || ' ' || valor::int || ' ' || origem || ' ' || estavel,"
                    " ', ' order by id_log_captura_peso) from kavro_pec.log_captura_peso where id_pesagem = "
                    + id),
              "TARA C 8000 BALANCA 1, BRUTO C 25500 BALANCA 1");
}

// No net weight without the gross weight and no difference where there is nothing to compare, in the list's grid
// and on the detail screen; the stored values stay. Weighing 5 (divergent) goes before 8 (no load lists): the
// screen is reused and must not keep the red header.
TEST_F(TelaDetalhe, NoNetWeightWithoutGrossAndNoDifferenceWithoutSomethingToCompare)
{
    enum Mostra { Vazio, Valor, NaoSeVe };
    const struct
    {
        const char *caso;
        int categoria, aba, numero;
        Mostra liquido, diferencaCarga, diferencaTara;
        bool vermelho;
    } casos[] = {
        {"pending, tare only", 1, 0, 3, Vazio, Vazio, Valor, false},
        {"closed, divergent", 1, 1, 5, Valor, Valor, Valor, true},
        {"cancelled, no load lists", 1, 2, 8, Valor, Vazio, Valor, false},
        {"loading place, closed, no load lists", 4, 1, 16, Valor, Vazio, Valor, false},
        {"closed, plate without vehicle", 2, 1, 12, Valor, Vazio, Vazio, false},
    };
    // Checks only that a text is there or not, so the table need not repeat figures which other
    // tests already compare.
    auto confere = [](Mostra m, const QString &texto, const char *onde) {
        if (m == Vazio) {
            EXPECT_TRUE(texto.isEmpty()) << onde << ": " << texto.toStdString();
        } else if (m == Valor) {
            EXPECT_FALSE(texto.isEmpty()) << onde;
        }
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        categoria(c.categoria, c.aba);
        TGridBandedTableView *grade = c.aba == 0 ? tela->cxGridPendentes
            : c.aba == 1                         ? tela->cxGridFechadas
                                                 : tela->cxGrid1;
        // RecNo counts from 1 and the grid's model from 0. A weighing missing from the tab gives
        // -1 and stops the test before a wrong row is read.
        const int linha =
            tela->MainTable->Locate(QStringLiteral("Número Pesagem"), c.numero) ? tela->MainTable->RecNo() - 1 : -1;
        ASSERT_GE(linha, 0) << c.numero;
        auto celula = [&](const char *coluna) {
            // The columns are named after their grid, for example cxGridFechadas + Liquido, so one
            // suffix finds the matching column on whichever tab is in use.
            TGridColumn *col = grade->ColumnByName(grade->objectName() + QLatin1String(coluna));
            return grade->model()->index(linha, col->Index()).data().toString();
        };
        confere(c.liquido, celula("Liquido"), "grid net");
        if (c.aba == 1)
            confere(c.diferencaCarga, celula("DiferencaCarga"), "grid load difference");
        // Read before the screen opens and compared once it has closed, to catch an opening that
        // writes the hidden figure back to the table.
        const QString guardado = valor(
            QStringLiteral("select peso_liquido::int from kavro_pec.pesagem where id_pesagem = %1").arg(c.numero));
        abrir(c.numero, [&](TF_BalancaDetalhe *d) {
            confere(c.liquido, d->DBText2->text(), "detail net");
            confere(c.diferencaCarga, d->Label11->text(), "detail load difference");
            confere(c.diferencaTara, d->TxtDiferenca_Tara->text(), "detail tare difference");
            if (d->DBText5->text().isEmpty()) {
                EXPECT_TRUE(d->TxtDiferenca_Tara->text().isEmpty()) << "no vehicle tare, no difference";
            }
            EXPECT_EQ(d->Panel3->palette().color(QPalette::Window) == QColor(Qt::red), c.vermelho);
            EXPECT_EQ(d->Label11->palette().color(QPalette::WindowText) == QColor(Qt::red), c.vermelho);
        });
        EXPECT_EQ(
            valor(
                QStringLiteral("select peso_liquido::int from kavro_pec.pesagem where id_pesagem = %1").arg(c.numero)),
            guardado)
            << "the stored net weight stays";
    }
    // typed on a new weighing: the net weight shows once the gross weight is there
    categoria(5);
    abrir(0, [&](TF_BalancaDetalhe *d) {
        // Does by hand what leaving the box does: UpdateRecord writes the text to the field and
        // the exit handler then works out the net weight. Without the second call the net weight
        // would not follow the typed one.
        auto digita = [](TDBEdit *e, const char *peso) {
            e->clear();
            QTest::keyClicks(e, QString::fromLatin1(peso));
            e->UpdateRecord();
            e->OnExit(e);
        };
        digita(d->DBEdit3, "9000");
        // The field holds 0 - 9000 = -9000 while the label stays empty. Once 11000 is typed as the
        // gross weight, the label shows 2,000.
        EXPECT_EQ(campo("Líquido (Kg)"), -9000);
        EXPECT_TRUE(d->DBText2->text().isEmpty()) << d->DBText2->text().toStdString();
        digita(d->DBEdit2, "11000");
        EXPECT_EQ(d->DBText2->text(), "2,000");
    });
}

// At 1366 x 768, in each language, with long values: the list and the detail screen are no larger than the
// monitor and no label, button, box, header or cell cuts its text. Pictures for a look, when asked for.
TEST_F(TelaDetalhe, ScreensFitTheMonitorWithWholeTextsInEachLanguage)
{
    // Fills weighing 24 with long names and numbers, since a label that fits short demo data may
    // still cut real values.
    sql(QStringLiteral(
        "update kavro_pec.pesagem set peso_bruto_conferencia = 43480, peso_tara_conferencia = 16510, "
        "transportadora = 'TRANSPORTADORA RODOVIÁRIA SÃO JOÃO', motorista = 'JOSÉ APARECIDO DOS SANTOS', "
        "marca_caminhao = 'MERCEDES-BENZ AXOR', identidade = '12.345.678-9', "
        "numero_container = 'MSCU1234567', uf_placa_container = 'SP', placa_container = 'ABC 1D23', "
        "usuario_conferencia_bruto = 'supervisor', usuario_conferencia_tara = 'supervisor' "
        "where id_pesagem = 24"));
    const QString fotos = qEnvironmentVariable("BALANCAO_SCREENSHOT_DIR");
    for (const char *idioma : {"pt", "es", "en"}) {
        SCOPED_TRACE(idioma);
        QTranslator traducao;
        // Portuguese is the language of the source texts and needs no translation file; the other
        // two are loaded from the program's resources.
        if (QLatin1String(idioma) != QLatin1String("pt")) {
            ASSERT_TRUE(traducao.load(QStringLiteral(":/i18n/balancao_%1.qm").arg(QLatin1String(idioma))));
            QCoreApplication::installTranslator(&traducao);
        }
        // the list as it opens, laid out again in this language, on each tab
        for (int aba : {0, 2, 1}) {
            // Tab 1 comes last in this loop because weighing 24 is opened from it straight
            // afterwards.
            categoria(1, aba);
            // Layout changes wait in the event queue. Handling them first makes the check measure
            // the final positions in this language and not those of the one before.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QApplication::processEvents();
            EXPECT_EQ(TextosCortados(tela.get()), QStringList()) << "list, tab " << aba;
            if (!fotos.isEmpty())
                tela->grab().save(QStringLiteral("%1/lista-%2-%3.png").arg(fotos, QLatin1String(idioma)).arg(aba));
        }
        abrir(24, [&](TF_BalancaDetalhe *d) {
            QApplication::processEvents();
            EXPECT_EQ(TextosCortados(d), QStringList()) << "detail";
            if (!fotos.isEmpty())
                d->grab().save(QStringLiteral("%1/detalhe-%2.png").arg(fotos, QLatin1String(idioma)));
        });
        categoria(4, 1);
        abrir(16, [&](TF_BalancaDetalhe *d) {
            QApplication::processEvents();
            EXPECT_EQ(TextosCortados(d), QStringList()) << "loading place";
            if (!fotos.isEmpty())
                d->grab().save(QStringLiteral("%1/local-%2.png").arg(fotos, QLatin1String(idioma)));
        });
        // Shared by the screens that follow: it lets pending events settle the layout, checks for
        // cut texts and saves a picture if a folder was given. The name serves both the failure
        // message and the file.
        auto confere = [&](QWidget *w, const char *nome) {
            QApplication::processEvents();
            EXPECT_EQ(TextosCortados(w), QStringList()) << nome;
            if (!fotos.isEmpty())
                w->grab().save(QStringLiteral("%1/%2-%3.png").arg(fotos, QLatin1String(nome), QLatin1String(idioma)));
        };
        // grains: the classification and control-document panels shown
        categoria(2, 1);
        abrir(12, [&](TF_BalancaDetalhe *d) {
            EXPECT_TRUE(d->pnlDadosClassificacaoGraos->isVisibleTo(d));
            EXPECT_TRUE(d->pnlDocumentoControle->isVisibleTo(d));
            confere(d, "graos");
        });
        // the items grid, and the item screen over it
        categoria(3);
        abrir(13, [&](TF_BalancaDetalhe *d) {
            EXPECT_TRUE(d->pnlItemPesagem->isVisibleTo(d));
            confere(d, "itens");
            // Set by the callback and checked after the click, so that a button which opens
            // nothing fails the test instead of skipping its checks.
            bool aberto = false;
            QuandoModal([&](QWidget *w) {
                auto *i = qobject_cast<TF_BalancaDetalheItem *>(w);
                ASSERT_TRUE(i);
                aberto = true;
                confere(i, "item");
                // The callback has to close the item screen itself, otherwise the click that
                // opened it would never return.
                i->B_Sair->click();
            });
            d->btnAlterarPesagens->click();
            EXPECT_TRUE(aberto);
        });
        // the divergence justification, of the weight and of the tare, with long figures
        for (const char tipo : {'P', 'T'}) {
            TF_PesagemJustificativaDivergenciaCarregamento j;
            // A reference to the dialog's own data, which must be filled before ShowModal(). The
            // weights have eight digits and three decimals to try the widest figures.
            TDadosJustificativa &dados = j.dadosJustificativa;
            dados.codigoEmpresa = 1;
            dados.tipo = QLatin1Char(tipo);
            dados.idPesagem = 24;
            dados.placa = QStringLiteral("QRS 7788 / GO");
            dados.romaneio = QStringLiteral("1071, 1072, 1073, 1074");
            dados.pesagem1 = 99999999.999;
            dados.pesagem2 = 88888888.888;
            dados.diferenca = -11111111.111;
            dados.limiteMaior = 99999999;
            dados.limiteMenor = 99999999;
            dados.ultimaPesagem = QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59));
            dados.usuario = QStringLiteral("supervisor");
            dados.strMensagem = QStringLiteral("Diferença de peso maior que o limite permitido");
            QuandoModal([&](QWidget *w) {
                confere(w, tipo == 'P' ? "justificativa-peso" : "justificativa-tara");
                // Ends the modal loop that ShowModal() starts below; the dialog is checked from
                // inside that loop, when it is laid out and visible.
                j.B_Sair->click();
            });
            j.ShowModal();
        }
        // the search dialogs over the weighings' long names, the filter of the list
        const QString pesquisa = QStringLiteral("select placa \"Placa\", transportadora \"Transportadora\", motorista "
                                                "\"Motorista\", marca_caminhao \"Marca\" from kavro_pec.pesagem");
        {
            // Each dialog has its callback registered just before it is opened, and its cancel
            // button pressed in it, so that Open() returns and the next dialog can follow.
            TF_PesquisaGlobal5 p5;
            QuandoModal([&](QWidget *w) {
                confere(w, "pesquisa5");
                p5.B_Cancela->click();
            });
            p5.Open(pesquisa, 1, 2, 1, pgWordSearch);
            TF_PesquisaGlobal2 p2;
            QuandoModal([&](QWidget *w) {
                confere(w, "pesquisa2");
                p2.B_Cancela->click();
            });
            p2.Open(pesquisa, 1, 2, 1, pgWordSearch);
            TF_PesquisaGlobal p;
            // This dialog takes its statement through its own query, with :WordSearch for the text
            // searched, while the two above receive theirs as an argument.
            p.Query->SQL() << pesquisa << QStringLiteral("where upper(transportadora) like :WordSearch");
            QuandoModal([&](QWidget *w) {
                confere(w, "pesquisa");
                p.B_Cancela->click();
            });
            p.Open();
            TF_PesquisaGlobal5Report r;
            r.parametrosPesquisa.Sql = pesquisa;
            r.parametrosPesquisa.utilizaMultiplasSelecao = true;
            QuandoModal([&](QWidget *w) {
                confere(w, "pesquisa5report");
                r.B_Cancela->click();
            });
            r.Open();
        }
        categoria(1);
        QuandoModal([&](QWidget *w) {
            auto *f = qobject_cast<TF_FiltroGlobal2 *>(w);
            ASSERT_TRUE(f);
            confere(f, "filtro");
            f->B_Cancela->click();
        });
        tela->B_Filtro->click();
        {
            TF_BalancaDetalheItemJustificativa item;
            TF_LoginOrdemCompra login;
            TCF_Login entrada;
            // These three are shown without a modal loop, so no callback is needed: show, check,
            // close. The pairs are spelled out as QWidget pointers because the three classes
            // differ.
            for (auto [w, nome] : {std::pair<QWidget *, const char *> {&item, "justificativa-item"},
                                   std::pair<QWidget *, const char *> {&login, "login-ordem-compra"},
                                   std::pair<QWidget *, const char *> {&entrada, "login"}}) {
                w->show();
                confere(w, nome);
                w->close();
            }
        }
        // Must happen in each round, before the translator goes out of scope, so that the next
        // language does not start on top of this one.
        QCoreApplication::removeTranslator(&traducao);
    }
}

namespace {

// The module's connection through a relay that can cut it at a COMMIT.
class TelaDetalheCommitPerdido : public TelaDetalhe
{
protected:
    // Sends the connection through the relay, which passes it on to the port of the test database.
    // The relay is created here, as its address is what the caller is waiting for.
    QString url() override
    {
        const QUrl u(TestDatabase::instance().url());
        proxy = std::make_unique<ProxyCorte>(u.port());
        return proxy->url(u);
    }
    void TearDown() override
    {
        // The base class goes first, so that the screens and their connection are gone before the
        // relay they talk through is destroyed.
        TelaDetalhe::TearDown();
        proxy.reset();
    }
    std::unique_ptr<ProxyCorte> proxy;
};

} // namespace

// The answer to a COMMIT is lost after the server has carried it out. The screen must find out
// that the row was written and say so, because reporting a failure would lead the operator to
// enter the weighing twice.
TEST_F(TelaDetalheCommitPerdido, AWeighingWhoseCommitAnswerIsLostIsToldSavedWithItsNumberAndListed)
{
    QString id;
    bool fechada = false;
    quint64 xmin = 0;
    categoria(5);
    abrir(0, [&](TF_BalancaDetalhe *d) {
        id = d->MainTable->FieldByName("Número Pesagem").AsString();
        d->cmbUF->chooseKey(QStringLiteral("MS"));
        DigitaESai(d->DBEdit1, QStringLiteral("CUT1234"));
        DigitaESai(d->DBEdit3, QStringLiteral("9000"));
        // Armed only now, just before the save, so that the statements of the opening and of the
        // typing pass through untouched.
        proxy->arma(ProxyCorte::DepoisDoCommit);
        d->B_Grava->click();
        fechada = !d->isVisible();
        // the stored row's stamp confirms the transaction that wrote it, whatever the id's epoch, and no other
        xmin = valor("select xmin::text from kavro_pec.pesagem where id_pesagem = " + id).toULongLong();
        EXPECT_TRUE(d->GravacaoConfirmada(xmin));
        // xmin holds only the low 32 bits of a transaction number, while the full number carries
        // an epoch above them. Adding 2^32 changes the epoch alone and must still match; adding 1
        // is another transaction and must not.
        EXPECT_TRUE(d->GravacaoConfirmada(xmin + (quint64(1) << 32)));
        EXPECT_FALSE(d->GravacaoConfirmada(xmin + 1));
    });
    EXPECT_EQ(proxy->cortes(), 1);
    EXPECT_TRUE(fechada);
    // An empty or missing answer would convert to 0, and the three checks above would then have
    // compared nothing real.
    EXPECT_NE(xmin, 0u);
    // One box and of the information kind: the cut itself must not reach the operator as an error
    // as well.
    ASSERT_EQ(msgs.boxes().size(), 1) << msgs.texts().join('|').toStdString();
    EXPECT_EQ(msgs.boxes().first().type, mtInformation);
    EXPECT_TRUE(msgs.lastText().contains(QStringLiteral("A gravação foi concluída"))) << msgs.lastText().toStdString();
    EXPECT_TRUE(msgs.lastText().endsWith(QStringLiteral("Pesagem ") + id)) << msgs.lastText().toStdString();
    // A count of 1 shows that the save was not simply repeated after the cut.
    EXPECT_EQ(valor("select count(*) || ' ' || max(placa) || ' ' || max(tara)::int from kavro_pec.pesagem where "
                    "id_pesagem = "
                    + id),
              "1 CUT 1234 9000");
    EXPECT_TRUE(tela->MainTable->Locate(QStringLiteral("Número Pesagem"), id.toDouble()))
        << "the list shows the weighing";
}

// The weight buttons look as the weights are, whatever the record shown before left: without the typing right a new
// weighing after one with both weights shows the two read looks over its empty boxes.
TEST_F(TelaDetalhe, AnEmptyWeightShowsTheReadLookAfterAnotherRecord)
{
    // Withdraws the right to type weights before the category is chosen, so that both openings run
    // without it.
    sql(QStringLiteral("update kavro_pec.categoria_pesagem_usuario set permite_alterar_peso_balancao = 0 "
                       "where usuario = 'operador'"));
    // Both weights carry dates, with the tare an hour before the gross weight, so both buttons
    // start out in the reversing look.
    sql(QStringLiteral("insert into kavro_pec.pesagem (id_pesagem, placa, uf_placa, peso_bruto, tara, peso_liquido, "
                       "id_categoria_pesagem, data_peso_bruto, data_tara, data_criacao, codigo_empresa, usuario) "
                       "values (97301, 'LOK 0001', 'GO', 30000, 9000, 21000, 5, now(), now() - interval '1 hour', "
                       "current_date, 1, 'operador')"));
    // Joins picture number and hint of both buttons in one text, so a failure shows at once which
    // half was left over from the record before.
    auto looks = [](TF_BalancaDetalhe *d) {
        return QStringLiteral("%1 %2 | %3 %4")
            .arg(d->SpeedButton1->property("imagem").toInt())
            .arg(d->SpeedButton1->toolTip())
            .arg(d->SpeedButton2->property("imagem").toInt())
            .arg(d->SpeedButton2->toolTip());
    };
    categoria(5, 1);
    abrir(97301, [&](TF_BalancaDetalhe *d) {
        EXPECT_EQ(d->PERMITE_ALTERAR_PESO_BALANCAO, 0);
        EXPECT_EQ(looks(d), "2 Estornar Peso Bruto | 2 Estornar Tara");
    });
    abrir(0, [&](TF_BalancaDetalhe *d) {
        // The reading look differs by button, picture 0 for the gross weight and 1 for the tare,
        // while picture 2 is the reversal on either.
        EXPECT_EQ(looks(d), "0 Ler o peso bruto | 1 Ler a tara");
        EXPECT_FALSE(d->DBEdit2->isEnabled() && !d->DBEdit2->isReadOnly()) << "no typing right";
    });
}

// Tab walks every box of the detail screen in reading order, an empty date box included (it lets Tab go), and a
// memo hands Tab on instead of taking it; a date box takes no letters.
TEST_F(TelaDetalhe, TabVisitsEveryBoxInReadingOrderAndDateBoxesTakeOnlyDates)
{
    categoria(5);
    abrir(0, [&](TF_BalancaDetalhe *d) {
        d->activateWindow();
        // The order expected on the form, written by hand. It is independent of the tab order set
        // in the screen, which is the thing under test.
        QWidget *ordem[] = {d->DBEdit1,
                            d->edtControleVeiculo,
                            d->DBEdit2,
                            d->adrock_peso_bruto,
                            d->DBEdit3,
                            d->adrock_tara,
                            d->DBMemo1,
                            d->EdtBrutoConferencia,
                            d->EdtTaraConferencia,
                            d->MemoObsConferencia,
                            d->edtJustificativa,
                            d->edtTransportadora,
                            d->edtMarcaCaminhao,
                            d->edtMotorista,
                            d->edtIdentidade,
                            d->edtNumeroContainer,
                            d->cmbUFContainer,
                            d->edtPlacaContainer};
        // Boxes that are hidden, disabled or outside the Tab chain in this category are left out,
        // as Tab passes over them.
        QStringList esperado;
        for (QWidget *w : ordem)
            if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
                esperado << w->objectName();
        // Guards against the filter above: if most boxes were disabled by mistake, the walk would
        // be short and still agree with itself.
        ASSERT_GE(esperado.size(), 10);
        for (const char *n : {"DBEdit1", "adrock_peso_bruto", "DBMemo1", "edtTransportadora", "edtMotorista"})
            EXPECT_TRUE(esperado.contains(QLatin1String(n))) << n << " is not reachable here";
        // the box that has the focus, by the name of the form's control it belongs to
        auto focado = [&]() -> QString {
            // The focus may sit on an inner part of a compound control, so the search climbs from
            // there through the parents until it meets a control of the list. Anything else is
            // reported by name, which points to the stray stop in the order.
            for (QWidget *w = d->focusWidget(); w; w = w->parentWidget())
                for (QWidget *o : ordem)
                    if (o == w)
                        return o->objectName();
            return d->focusWidget() ? "other: " + d->focusWidget()->objectName() : "none";
        };
        d->DBEdit1->setFocus();
        QStringList visitados {focado()};
        while (visitados.size() < esperado.size()) {
            // The key goes to the widget that has the focus at that moment, so a memo or date box
            // that kept Tab for itself would appear twice in the visited list. The loop is bounded
            // by the expected count and ends even then.
            QTest::keyClick(d->focusWidget(), Qt::Key_Tab);
            visitados << focado();
        }
        EXPECT_EQ(visitados, esperado);

        d->adrock_peso_bruto->setFocus();
        QTest::keyClicks(d->adrock_peso_bruto, QStringLiteral("ABC"));
        // The letters are dropped and do not become some default date: the box still counts as
        // empty.
        EXPECT_TRUE(d->adrock_peso_bruto->isNull()) << d->adrock_peso_bruto->text().toStdString();
        EXPECT_FALSE(d->adrock_peso_bruto->text().contains(QLatin1Char('A')));
    });
}

// The list's keys: Enter on a row opens that weighing as a double click does, F5 reads the tab again; each button's
// hint shows its key.
TEST_F(TelaDetalhe, ListKeysOpenAndReloadAndHintsShowThem)
{
    EXPECT_EQ(tela->B_Novo->toolTip(), "Cria um novo registro (Ins)");
    EXPECT_EQ(tela->B_Localiza->toolTip(), "Localiza um registro (F5)");
    EXPECT_EQ(tela->B_Print->toolTip(), "Imprime relatório de conferência (Ctrl+P)");
    categoria(1, 1);
    TQuery *q = tela->MainTable;
    ASSERT_GE(q->RecordCount(), 2);
    // The second row is chosen on purpose; on the first one, a key that merely opened the top of
    // the list would pass unnoticed.
    q->setRecNo(2);
    const int numero = q->FieldByName(QStringLiteral("Número Pesagem")).AsInteger();
    QApplication::setActiveWindow(tela.get());
    tela->cxGridFechadas->setFocus();
    ASSERT_TRUE(QApplication::focusWidget());
    // Stays -1 if no dialog opens and becomes 0 if a different one does, so the final comparison
    // tells the two failures apart.
    int aberta = -1;
    QuandoModal([&](QWidget *w) {
        auto *d = qobject_cast<TF_BalancaDetalhe *>(w);
        aberta = d ? d->MainTable->FieldByName(QStringLiteral("Número Pesagem")).AsInteger() : 0;
        w->close();
    });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(aberta, numero) << "Enter opens the current row";

    // a weighing saved elsewhere shows after F5
    categoria(1, 0);
    // Makes sure that the number is not there beforehand, otherwise finding it after F5 would
    // prove nothing.
    ASSERT_FALSE(tela->MainTable->Locate(QStringLiteral("Número Pesagem"), 97401));
    sql(QStringLiteral("insert into kavro_pec.pesagem (id_pesagem, placa, uf_placa, peso_bruto, tara, peso_liquido, "
                       "id_categoria_pesagem, data_criacao, codigo_empresa, usuario) values "
                       "(97401, 'FCN 0005', 'GO', 0, 9000, -9000, 1, current_date, 1, 'operador')"));
    // The row is in the database but the list still holds what it read earlier, so the success
    // after F5 can only come from a new reading.
    EXPECT_FALSE(tela->MainTable->Locate(QStringLiteral("Número Pesagem"), 97401));
    QApplication::setActiveWindow(tela.get());
    // The key is sent to the focused widget, as a real one would be, or to the list itself when
    // nothing has the focus.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : tela.get(), Qt::Key_F5);
    EXPECT_TRUE(tela->MainTable->Locate(QStringLiteral("Número Pesagem"), 97401)) << "read again";
    tela->B_Localiza->click();
    EXPECT_TRUE(tela->MainTable->Locate(QStringLiteral("Número Pesagem"), 97401)) << "listed on this tab";
}
