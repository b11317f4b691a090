// The detail screen's vehicle lookup, gate entry, check weighings and exit/entry items over the demo plant, with
// the scale on a pseudo-terminal written by the test or played by the simulator.
#include "C_PesquisaGlobal5.h"
#include "TelaDetalheFixture.h"
#include "U_BalancaDetalheItem.h"
#include "U_BalancaDetalheItemJustificativa.h"
#include "U_GridView.h"
#include "U_LoginOrdemCompra.h"

#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// Adds three shortcuts to the detail screen's fixture for the tests below. Two of them look at the
// open screen: texto reads its current row and digitaPlaca drives its boxes. The third, item, goes
// to the database instead, so it sees what was stored and not what is still being edited. The
// tests compare the two views to tell a value that is shown from one that was saved.
class ItensDetalhe : public TelaDetalhe
{
protected:
    // Goes through detalhe, the screen under test, so it is called inside the callback given to
    // abrir. The name is taken as UTF-8 so that a column name may hold accents.
    QString texto(const char *nome) { return detalhe->MainTable->FieldByName(QString::fromUtf8(nome)).AsString(); }
    // Typing the plate and leaving its box: the write, then its exit handler.
    void digitaPlaca(TF_BalancaDetalhe *d, const QString &uf, const QString &placa)
    {
        // The state is chosen before the plate because leaving the plate box starts the lookup,
        // and the lookup takes the chosen state as a condition. An empty uf becomes a null key,
        // which chooses no state, instead of a search for a state with an empty name.
        d->cmbUF->chooseKey(uf.isEmpty() ? QVariant() : QVariant(uf));
        DigitaESai(d->DBEdit1, placa);
    }
    // Both arguments are pasted into the statement as SQL. That lets a whole expression stand for
    // the column, such as peso_saida::int || ' ' || usuario_saida, which checks two columns in one
    // comparison. The condition should match a single item, as each weighing asked about here has
    // one.
    static QString item(const QString &coluna, const QString &condicao)
    {
        return valor(QStringLiteral("select ") + coluna + QStringLiteral(" from kavro_pec.pesagem_item where ")
                     + condicao);
    }
};

} // namespace

// ---- vehicle by its plate

TEST_F(ItensDetalhe, PlateLookupFillsTheVehicleFromTheRegisterOrTheLatestWeighing)
{
    // Two rows share the plate and both are inactive, so the refusal is tested against a plate
    // with several register rows. The plate is stored with a space and typed below without one, so
    // the lookup has to match the two forms.
    sql(QStringLiteral(
        "insert into kavro_fro.equipamento (codigo_equipamento, numero_placa, uf_placa, tara_kg, "
        "ativo_inativo) values (9501, 'INA 0001', 'GO', 8000, 'I'), (9502, 'INA 0001', 'GO', 8100, 'I')"));
    // One plate to type, with the state of the row expected after leaving the box. An empty
    // mensagem means the lookup is accepted and the plate stays; any other text selects the checks
    // of a refusal.
    struct Caso
    {
        const char *uf, *placa;
        double tara;
        const char *marca, *transportadora, *motorista; // after typing "DIGITADO" in the three boxes
        const char *mensagem;
    };
    const Caso casos[] = {
        // the register (the usual driver from the staff)
        {"GO", "ABC1234", 15000, "VOLVO", "Transportadora Rio Verde Ltda", "João da Silva", ""},
        // not in the register, weighed before: the latest weighing
        {"GO", "EFG3344", 9000, "IVECO", "Transportes Avulsos", "Fábio Nunes", ""},
        // the state is a condition when chosen: no vehicle nor weighing of this plate in SP
        {"SP", "ABC1234", 0, "", "", "", ""},
        // every register row inactive: refused, the plate cleared
        {"GO", "INA0001", 0, "DIGITADO", "DIGITADO", "DIGITADO", "Veículo encontra-se Inativo no sistema. Verifique!"},
    };
    categoria(5);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.placa);
        // Messages pile up over the cases, so the list is emptied for lastText to speak of this
        // one.
        msgs.clear();
        abrir(0, [&](TF_BalancaDetalhe *d) {
            // The marker put in the three fields tells three outcomes apart: VOLVO or IVECO means
            // the lookup filled the field, an empty text means it cleared it, and DIGITADO means
            // it left it alone. The unknown plate in SP clears the fields, while the inactive one
            // leaves them.
            for (const char *f : {"MARCA_CAMINHAO", "TRANSPORTADORA", "MOTORISTA"})
                d->MainTable->FieldByName(QString::fromLatin1(f)).setAsString(QStringLiteral("DIGITADO"));
            digitaPlaca(d, QString::fromLatin1(c.uf), QString::fromLatin1(c.placa));
            EXPECT_EQ(campo("TARA_VEICULO"), c.tara);
            EXPECT_EQ(texto("MARCA_CAMINHAO"), QString::fromUtf8(c.marca));
            EXPECT_EQ(texto("TRANSPORTADORA"), QString::fromUtf8(c.transportadora));
            EXPECT_EQ(texto("MOTORISTA"), QString::fromUtf8(c.motorista));
            if (*c.mensagem) {
                EXPECT_EQ(msgs.lastText(), QString::fromUtf8(c.mensagem));
                // Trimmed because a cleared plate may still hold blanks; either form counts as no
                // plate.
                EXPECT_TRUE(texto("Placa").trimmed().isEmpty()) << "the plate is cleared";
            } else {
                // The plate is kept as "ABC 1234" when "ABC1234" is typed, so the blank is taken
                // out before comparing.
                EXPECT_EQ(texto("Placa").remove(' '), QString::fromLatin1(c.placa));
            }
        });
    }
}

TEST_F(ItensDetalhe, ALoadedValueSurvivesTheLookupATypedOrFilledOneDoesNot)
{
    // weighing 4 (VWX 1122: MERCEDES-BENZ, TransKavro, Antônio Ferreira) loaded with another make
    sql(QStringLiteral("update kavro_pec.pesagem set marca_caminhao = 'FORD' where id_pesagem = 4"));
    categoria(1);
    abrir(4, [&](TF_BalancaDetalhe *d) {
        // A value written through the field counts as entered during this edit, just as one typed
        // in the box would. The make and the driver are not touched, so they remain the loaded
        // ones and the lookup has to respect them.
        d->MainTable->FieldByName("TRANSPORTADORA").setAsString(QStringLiteral("DIGITADA AGORA"));
        digitaPlaca(d, QStringLiteral("GO"), QStringLiteral("ABC1234"));
        EXPECT_EQ(campo("TARA_VEICULO"), 15000);
        EXPECT_EQ(texto("MARCA_CAMINHAO"), "FORD") << "loaded: stays";
        EXPECT_EQ(texto("TRANSPORTADORA"), "Transportadora Rio Verde Ltda") << "typed during this edit: replaced";
        EXPECT_EQ(texto("MOTORISTA"), "Antônio Ferreira") << "loaded: stays";
        // The second lookup shows that a value placed by the first one does not become protected.
        // The carrier goes from Transportadora Rio Verde to TransKavro and the tare from 15000 to
        // 7000, while the make stays FORD through both lookups because it came with the weighing.
        digitaPlaca(d, QStringLiteral("GO"), QStringLiteral("VWX1122"));
        EXPECT_EQ(campo("TARA_VEICULO"), 7000);
        EXPECT_EQ(texto("TRANSPORTADORA"), "TransKavro Logística Ltda") << "filled during this edit: replaced";
        EXPECT_EQ(texto("MARCA_CAMINHAO"), "FORD");
    });
    // Puts the demo make back for whatever uses weighing 4 next. A failed ASSERT inside the
    // callback would leave just the callback, so this line still runs.
    sql(QStringLiteral("update kavro_pec.pesagem set marca_caminhao = 'MERCEDES-BENZ' where id_pesagem = 4"));
}

TEST_F(ItensDetalhe, UpperCaseBoxesStoreCapitals)
{
    categoria(1);
    abrir(1, [&](TF_BalancaDetalhe *d) {
        // A hidden widget cannot take the keyboard focus in Qt, and the loop below types into each
        // box after focusing it.
        d->pnlDocumentoControle->setVisible(true);
        // A box, the field behind it, the keys typed and the text expected. The same gravado is
        // compared twice, first with the box and then with the field.
        struct Caso
        {
            TDBEdit *caixa;
            const char *campo, *digitado, *gravado;
        };
        const Caso casos[] = {
            {d->DBEdit1, "Placa", "tip4321", "TIP 4321"},
            {d->edtTransportadora, "TRANSPORTADORA", "trans ágil", "TRANS ÁGIL"},
            {d->edtMarcaCaminhao, "MARCA_CAMINHAO", "volvo", "VOLVO"},
            {d->edtMotorista, "MOTORISTA", "josé", "JOSÉ"},
            {d->edtNumeroContainer, "NUMERO_CONTAINER", "msku1234567", "MSKU1234567"},
            {d->edtPlacaContainer, "PLACA_CONTAINER", "abc1d23", "ABC1D23"},
            {d->edtDocumentoControle, "DOCUMENTO_CONTROLE", "nf 123a", "NF 123A"},
            // the identity document keeps what was typed
            {d->edtIdentidade, "IDENTIDADE", "mg-12.345", "mg-12.345"},
        };
        for (const Caso &c : casos) {
            SCOPED_TRACE(c.campo);
            c.caixa->setFocus();
            // With the whole text selected the first key replaces what weighing 1 brought, so the
            // result comes from the typed keys alone.
            c.caixa->selectAll();
            // key by key, accents included (QTest types ASCII only)
            for (const QChar ch : QString::fromUtf8(c.digitado)) {
                // The key code is 0 and the character travels in the event's text, which is what a
                // Qt line edit inserts. That way "trans ágil" and "josé" arrive with their
                // accents.
                QKeyEvent tecla(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
                QApplication::sendEvent(c.caixa, &tecla);
            }
            // Checked before the box is left, so the capitals have to appear while typing and not
            // first in the exit handler. For the plate this includes the blank: "tip4321" already
            // reads "TIP 4321".
            EXPECT_EQ(c.caixa->text(), QString::fromUtf8(c.gravado)) << "shown as it will be stored";
            SaiDaCaixa(c.caixa);
            EXPECT_EQ(texto(c.campo), QString::fromUtf8(c.gravado));
        }
    });
}

// A look-up that fails (here its table is away) is not remembered: leaving the box again looks the plate up.
TEST_F(ItensDetalhe, AFailedPlateLookupRunsAgainAtTheNextExit)
{
    categoria(5);
    abrir(0, [&](TF_BalancaDetalhe *d) {
        // With the table renamed, the lookup's statement fails in the database, which is different
        // from a lookup that runs and finds nothing.
        sql(QStringLiteral("alter table kavro_fro.equipamento rename to equipamento_fora"));
        digitaPlaca(d, QStringLiteral("GO"), QStringLiteral("ABC1234"));
        // The name is restored before anything is checked, because the second exit needs the table
        // and so do the other tests of the demo plant.
        sql(QStringLiteral("alter table kavro_fro.equipamento_fora rename to equipamento"));
        EXPECT_EQ(msgs.texts().size(), 1) << "the failure is told";
        EXPECT_EQ(campo("TARA_VEICULO"), 0);
        // The box is left again with its text unchanged. Had the failed plate been remembered as
        // looked up, this exit would do nothing and the tare would stay 0.
        SaiDaCaixa(d->DBEdit1);
        EXPECT_EQ(campo("TARA_VEICULO"), 15000);
        EXPECT_EQ(texto("MARCA_CAMINHAO"), "VOLVO");
    });
}

// ---- gate entry

TEST_F(ItensDetalhe, GateEntrySearchBindsItsValuesAndTheCheckRefusesUsedOrExitedEntries)
{
    categoria(1);
    abrir(1, [&](TF_BalancaDetalhe *d) {
        // weighing 1 (HIJ 2233, company 1): only the free, open entry 501 of its plate
        QString instrucao;
        // Starts at -1 so that a search that never opened cannot be taken for one that found no
        // rows.
        int linhas = -1;
        // The step for the dialog is set up before the click, because the click opens a modal
        // window and returns only after that window closes. The callback therefore has to close
        // the dialog itself, here with B_OK, which takes the selected entry. This pattern repeats
        // in the tests below.
        QuandoModal([&](QWidget *w) {
            auto *p = qobject_cast<TF_PesquisaGlobal5 *>(w);
            ASSERT_TRUE(p);
            // The statement and the row count are copied while the dialog is open, and are judged
            // after the click has returned.
            instrucao = p->Query->Text();
            linhas = p->Query->RecordCount();
            EXPECT_EQ(p->ComboBox1->currentText(), "Motorista");
            EXPECT_EQ(p->ComboBox2->currentText(), "Contendo");
            EXPECT_TRUE(p->Panel1->isVisibleTo(p));
            p->B_OK->click();
        });
        d->btnControleVeiculo->click();
        EXPECT_EQ(linhas, 1) << msgs.lastText().toStdString();
        EXPECT_FALSE(instrucao.contains("HIJ")) << "the plate is bound, not written into the statement";
        EXPECT_EQ(campo("SEQUENCIAL_CONTROLE_VEICULO"), 501);
        // Only the beginning is compared, since the date and time of the entry follow it.
        EXPECT_TRUE(texto("DESCRICAO_CONTROLE").startsWith("Marcos Vieira - Data Entrada: "))
            << texto("DESCRICAO_CONTROLE").toStdString();

        // F3 in the box searches too; a plate with a quote is just a value
        d->MainTable->FieldByName("Placa").setAsString(QStringLiteral("H'J 2233"));
        // Set back to -1, otherwise the 1 left by the first search would hide a second one that
        // did not open.
        linhas = -1;
        QuandoModal([&](QWidget *w) {
            auto *p = qobject_cast<TF_PesquisaGlobal5 *>(w);
            ASSERT_TRUE(p);
            linhas = p->Query->RecordCount();
            p->B_Cancela->click();
        });
        d->edtControleVeiculo->setFocus();
        QTest::keyClick(d->edtControleVeiculo, Qt::Key_F3);
        // 0 rows, and not -1, shows that the dialog opened and the statement ran with the quote in
        // its value.
        EXPECT_EQ(linhas, 0);
        EXPECT_EQ(campo("SEQUENCIAL_CONTROLE_VEICULO"), 501) << "cancelled: unchanged";

        // typed entries: 503 used by weighing 2, 502 exited, 0 none
        struct Caso
        {
            const char *digitado;
            bool recusado;
        };
        // Each number replaces the one before, and the valid 501 comes last so that an accepted
        // entry is also seen after two refusals and an empty one. 0 means no entry: it brings no
        // message, but it does clear the description.
        for (const Caso &c : {Caso {"503", true}, Caso {"502", true}, Caso {"0", false}, Caso {"501", false}}) {
            SCOPED_TRACE(c.digitado);
            msgs.clear();
            DigitaESai(d->edtControleVeiculo, QString::fromLatin1(c.digitado));
            EXPECT_EQ(msgs.lastText(), c.recusado ? "Controle de Veículo não cadastrado no Sistema!" : "");
            // The description is empty in two situations: after a refusal (503, 502) and for 0.
            // Only 501 leaves it filled.
            EXPECT_EQ(texto("DESCRICAO_CONTROLE").isEmpty(), c.recusado || QLatin1String(c.digitado) == "0");
        }

        // A single blank counts as no plate. No step for a dialog is set up here, because the
        // button has to stop at its message before opening the search.
        d->MainTable->FieldByName("Placa").setAsString(QStringLiteral(" "));
        msgs.clear();
        d->btnControleVeiculo->click();
        EXPECT_EQ(msgs.lastText(), "Informe a placa!");
    });
}

// Company 1 does not require a gate entry: a refused one does not stay (the focus stays in its box, the entry goes
// back to what the weighing had) and the save checks any entry that is filled.
TEST_F(ItensDetalhe, ARefusedGateEntryIsNotKeptNorSaved)
{
    categoria(1);
    abrir(1, [&](TF_BalancaDetalhe *d) {
        // 502 has left the plant
        d->edtControleVeiculo->setFocus();
        // Lets the focus change be handled before the keys arrive, so that typing and Tab act on a
        // box that has really been entered.
        QApplication::processEvents();
        QTest::keyClicks(d->edtControleVeiculo, QStringLiteral("502"));
        QTest::keyClick(d->edtControleVeiculo, Qt::Key_Tab);
        EXPECT_EQ(msgs.lastText(), "Controle de Veículo não cadastrado no Sistema!");
        // Waits up to two seconds, which leaves room for a focus change that is still queued when
        // the Tab key has been handled.
        EXPECT_TRUE(QTest::qWaitFor([&] { return d->edtControleVeiculo->hasFocus(); }, 2000))
            << "the focus stays in the box";
        // Null, not 0: the field goes back to the value weighing 1 had, which was no entry.
        EXPECT_TRUE(nulo("SEQUENCIAL_CONTROLE_VEICULO")) << "the refused number is gone";
        EXPECT_TRUE(d->edtControleVeiculo->text().isEmpty());
        // set without the box (503 is used by weighing 2): the save refuses it
        d->DBMemo1->setFocus();
        // Lets the exit from the gate entry box finish first, so that its handler cannot touch the
        // value written next.
        QApplication::processEvents();
        // Written straight to the field, so the exit check of the box does not run and the check
        // made by the save is the one being tested.
        d->MainTable->FieldByName("SEQUENCIAL_CONTROLE_VEICULO").setAsFloat(503);
        msgs.clear();
        d->B_Grava->click();
        EXPECT_EQ(msgs.lastText(), "Controle de Veículo não cadastrado no Sistema!");
        // A refused save leaves the screen open with the row still in editing.
        EXPECT_TRUE(d->isVisible());
        // Takes the refused number out again, so that nothing of it is left in the row when the
        // callback returns.
        d->MainTable->FieldByName("SEQUENCIAL_CONTROLE_VEICULO").Clear();
    });
    // The coalesce turns null into "-", so a stored null can be told from a query that returned no
    // row.
    EXPECT_EQ(valor("select coalesce(sequencial_controle_veiculo::text, '-') from kavro_pec.pesagem "
                    "where id_pesagem = 1"),
              "-");
}

// ---- check weighings

TEST_F(ItensDetalhe, CheckWeighingsOfTheGrossWeightAndOfTheTareWhileTheGrossIsZero)
{
    categoria(1);
    abrir(1, [&](TF_BalancaDetalhe *d) {
        // weighing 1: tare 14900, gross 0
        ASSERT_TRUE(d->Spd_Bruto->isEnabled());
        // A gross weight of 0 counts as not captured, so the check weighing has nothing to be
        // compared with and is refused.
        d->Spd_Bruto->click();
        EXPECT_EQ(msgs.lastText(),
                  "Não é possível conferir o Peso Bruto, pois o mesmo ainda não foi capturado! Verifique! ");
        ASSERT_TRUE(ler(true, 14950));
        d->Spd_Tara->click();
        EXPECT_EQ(campo("PESO_TARA_CONFERENCIA"), 14950);
        EXPECT_EQ(texto("USUARIO_CONFERENCIA_TARA"), "operador");
        // The stamp is compared with the server's clock, as the workstation's may differ. The
        // absolute value allows the five seconds in either direction.
        EXPECT_LE(std::abs(d->MainTable->FieldByName("DATA_CONFERENCIA_TARA").AsDateTime().secsTo(DataHoraServidor())),
                  5);
        // Capturing a weight sets the reading to zero. This is what makes the next press fail
        // until the scale sends another one, so that one reading cannot serve two captures.
        EXPECT_EQ(d->leitura->Numero, 0);
        EXPECT_EQ(campo("Tara (Kg)"), 14900) << "the tare itself is untouched";
        d->Spd_Tara->click();
        EXPECT_EQ(msgs.lastText(),
                  "Peso não capturado: esta leitura já foi capturada; aguarde a próxima leitura estável.")
            << "the reading was taken by the first press";
        EXPECT_EQ(campo("PESO_TARA_CONFERENCIA"), 14950);
        // A new reading makes the button work again; 14960 then replaces 14950 in the field, while
        // both remain in the log checked below.
        ASSERT_TRUE(ler(true, 14960));
        d->Spd_Tara->click();
        EXPECT_EQ(campo("PESO_TARA_CONFERENCIA"), 14960) << "a further press overwrites";

        // A gross weight other than 0 swaps the two buttons' roles: the tare can no longer be
        // checked and the gross can. The value goes straight into the field, so this step adds no
        // row to the capture log.
        d->MainTable->FieldByName("Peso Bruto (Kg)").setAsFloat(30000);
        d->Spd_Tara->click();
        EXPECT_EQ(msgs.lastText(), "Não é possível conferir a Tara pois o Peso Bruto já foi capturado! Verifique! ");
        ASSERT_TRUE(ler(true, 30010));
        d->Spd_Bruto->click();
        EXPECT_EQ(campo("PESO_BRUTO_CONFERENCIA"), 30010);
        // Three accepted presses give three log rows; the refused ones leave none, and the
        // overwritten 14950 is still there. The log is read while the weighing is still being
        // edited, so the rows are written at the press and do not wait for the save.
        EXPECT_EQ(valor("select string_agg(peso || ' ' || valor::int, ', ' order by id_log_captura_peso) from "
                        "kavro_pec.log_captura_peso where id_pesagem = 1"),
                  "TARA_CONFERENCIA 14950, TARA_CONFERENCIA 14960, BRUTO_CONFERENCIA 30010");
    });
    msgs.clear();
    abrir(0, [&](TF_BalancaDetalhe *d) {
        d->Spd_Tara->click();
        EXPECT_EQ(msgs.lastText(), "Não é possível conferir a Tara pois a mesma ainda não foi capturada! Verifique! ");
    });
}

// ---- items

TEST_F(ItensDetalhe, NewItemsAreRefusedWithoutTareWithAnOpenItemOrAnUnjustifiedDivergence)
{
    // A weighing with tare 0, which stands for a tare not yet taken. Weighings 13 and 14 of the
    // demo plant supply the other two reasons for a refusal.
    sql(QStringLiteral("insert into kavro_pec.pesagem (id_pesagem, placa, uf_placa, peso_bruto, tara, peso_liquido, "
                       "id_categoria_pesagem, data_criacao, codigo_empresa, usuario) values "
                       "(9301, 'TES 0001', 'GO', 0, 0, 0, 3, current_date, 1, 'operador')"));
    struct Caso
    {
        int pesagem;
        const char *mensagem;
    };
    const Caso casos[] = {
        {9301, "É Necessário informar a tara!"},
        {13, "Atenção! Possui um registro de saída sem o peso de Entrada!"},
        {14, "Atenção! É necessário justificar o ultimo registro divergente!"},
    };
    categoria(3);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.pesagem);
        msgs.clear();
        abrir(c.pesagem, [&](TF_BalancaDetalhe *d) {
            // The panel has to be enabled, so that the refusal comes from the button's own checks
            // and not from a click that did nothing.
            ASSERT_TRUE(d->pnlItens->isEnabled());
            // The count taken before the press is compared afterwards to show that no item was
            // added.
            const int itens = d->Q_PesagemItem->RecordCount();
            d->btnInserirPesagens->click();
            EXPECT_EQ(msgs.lastText(), QString::fromUtf8(c.mensagem));
            EXPECT_EQ(d->Q_PesagemItem->RecordCount(), itens);
            EXPECT_TRUE(d->ComPort->isOpen()) << "the scale stays with the detail screen";
        });
    }
}

TEST_F(ItensDetalhe, ItemRowStatesAndTheGridColours)
{
    categoria(3);
    abrir(13, [&](TF_BalancaDetalhe *d) {
        // newest first: 3 open, 2 divergent and justified, 1 within the limits; once each, though the plate has two
        // register rows
        ASSERT_EQ(d->Q_PesagemItem->RecordCount(), 3);
        EXPECT_EQ(d->Q_PesagemItem->FieldByName("peso_saida").DisplayText(), "22,000");
        // Calls the grid's style handler directly with an empty style option and reads back the
        // text colour it sets, so the colours can be checked without painting the grid. Rows count
        // from 0 here.
        auto cor = [&](int linha) {
            QStyleOptionViewItem opt;
            const QModelIndex i = d->grdPesagens->model()->index(linha, 0);
            d->grdPesagens->OnGetCellStyle(opt, i, nullptr);
            return opt.palette.color(QPalette::Text);
        };
        // A divergent item stays red even after it has been justified.
        EXPECT_EQ(cor(1), QColor(Qt::red));
        EXPECT_EQ(cor(2), QColor(Qt::black));
        // A grid row, counted from 0, and which of the two weighing buttons its item screen should
        // offer.
        struct Caso
        {
            int linha;
            bool saida, entrada;
        };
        // The open item may only receive its entry weight. The divergent one already justified is
        // closed on both sides. The one within the limits may still be weighed again on either
        // side.
        for (const Caso &c : {Caso {0, false, true}, Caso {1, false, false}, Caso {2, true, true}}) {
            SCOPED_TRACE(c.linha);
            // Record numbers count from 1 and the rows of the table above from 0, so row 2 is
            // record 3.
            d->Q_PesagemItem->setRecNo(c.linha + 1);
            // The expectations about the item screen sit inside a callback. Were the screen never
            // to open they would be skipped without a failure, so this flag proves that they ran.
            bool aberto = false;
            QuandoModal([&](QWidget *w) {
                auto *i = qobject_cast<TF_BalancaDetalheItem *>(w);
                ASSERT_TRUE(i);
                aberto = true;
                EXPECT_EQ(i->btnPesoBrutoSaida->isEnabled(), c.saida);
                EXPECT_EQ(i->btnPesoBrutoEntrada->isEnabled(), c.entrada);
                EXPECT_TRUE(i->edtPesoBrutoSaida->isReadOnly()) << "no typing right in category 3";
                EXPECT_FALSE(i->B_Novo->isVisibleTo(i));
                i->B_Sair->click();
            });
            d->btnAlterarPesagens->click();
            EXPECT_TRUE(aberto);
        }
    });
}

// The hand-over: the detail screen reads the simulator over a pseudo-terminal, gives the port to the item screen,
// which reads the exit weight, and takes it back; at no moment do both hold it. Then the entry weight, a divergence
// and its release by a supervisor (an operator is refused).
TEST_F(ItensDetalhe, ExitAndEntryThroughTheItemScreenAndTheSupervisorsRelease)
{
    // The net weight is gross less tare, so with no gross weight yet it is 0 - 9000 = -9000. The
    // tare of 9000 is also the lower limit for the weights of the items.
    sql(QStringLiteral("insert into kavro_pec.pesagem (id_pesagem, placa, uf_placa, peso_bruto, tara, peso_liquido, "
                       "id_categoria_pesagem, data_criacao, codigo_empresa, usuario) values "
                       "(9302, 'TES 0002', 'GO', 0, 9000, -9000, 3, current_date, 1, 'operador')"));
    categoria(3);
    {
        // The simulator lives just within this block, so it is gone before the second half of the
        // test moves to the pseudo-terminal written by the test itself.
        Simulador sim({QStringLiteral("--fixo"), QStringLiteral("12000")});
        ASSERT_FALSE(sim.pty().isEmpty());
        // The connection settings are replaced before abrir, because the screen connects to the
        // scale when it opens.
        tela->parametroPeriferico = serial(sim.pty());
        abrir(9302, [&](TF_BalancaDetalhe *d) {
            ASSERT_TRUE(esperar([&] { return d->leitura->Numero == 12000; }));
            int ambos = 0;
            QTimer vigia;
            // The timer looks every 2 ms whether both screens are connected at once. It also fires
            // inside the item screen's modal loop, so it covers the opening and the closing of
            // that screen. It can only see states that last until the event loop turns.
            QObject::connect(&vigia, &QTimer::timeout, [&] {
                if (d->leitura->conectada() && d->F_BalancaDetalheItem->leitura->conectada())
                    ++ambos;
            });
            vigia.start(2);
            bool leuItem = false;
            QuandoModal([&](QWidget *w) {
                auto *i = qobject_cast<TF_BalancaDetalheItem *>(w);
                ASSERT_TRUE(i);
                // By the time the item screen is shown the port must already be free, since the
                // item screen opens the same one.
                EXPECT_FALSE(d->leitura->conectada()) << "the detail screen let the port go";
                EXPECT_TRUE(i->ComPort->isOpen());
                EXPECT_TRUE(i->btnPesoBrutoSaida->isEnabled());
                EXPECT_FALSE(i->btnPesoBrutoEntrada->isEnabled());
                // Waiting keeps the event loop running so that the readings can arrive. The result
                // goes into leuItem and is checked outside, together with the proof that the
                // callback ran at all.
                leuItem = esperar([&] { return i->leitura->Numero == 12000; });
                i->btnPesoBrutoSaida->click();
                EXPECT_EQ(i->MainTable->FieldByName("PESO_SAIDA").AsFloat(), 12000);
                EXPECT_EQ(i->leitura->Numero, 0);
                // A successful save closes the item screen by itself, which also ends the modal
                // loop; the last message is printed if it did not.
                i->B_Grava->click();
                EXPECT_FALSE(i->isVisible()) << msgs.lastText().toStdString();
                // a COMMIT whose answer was lost is confirmed by the stored item's stamp, and by no other
                const QString chave = item("id_pesagem_item::text", "id_pesagem = 9302");
                // In PostgreSQL xmin is the number of the transaction that wrote this version of
                // the row. The save's own number is therefore accepted, while the next number
                // belongs to another transaction and must be refused. The row has to be stored
                // before this can be read, hence the place after the save.
                const quint64 xmin = item("xmin::text", "id_pesagem = 9302").toULongLong();
                EXPECT_TRUE(i->GravacaoConfirmada(xmin));
                EXPECT_FALSE(i->GravacaoConfirmada(xmin + 1));
                EXPECT_EQ(i->DescricaoRegistro(), QStringLiteral("Pesagem 9302, item ") + chave);
            });
            d->btnInserirPesagens->click();
            EXPECT_TRUE(leuItem);
            EXPECT_TRUE(d->ComPort->isOpen()) << "taken back";
            // The reading may still hold the 12000 from before the hand-over, so the value alone
            // proves nothing. A count of displayed readings higher than this one shows that a new
            // reading really came in.
            const int antes = exibidos;
            EXPECT_TRUE(esperar([&] { return exibidos > antes && d->leitura->Numero == 12000; }))
                << "the detail screen reads again";
            vigia.stop();
            EXPECT_EQ(ambos, 0) << "both screens held the scale";
            ASSERT_EQ(d->Q_PesagemItem->RecordCount(), 1);
            EXPECT_EQ(d->Q_PesagemItem->FieldByName("PESO_SAIDA").AsFloat(), 12000);
        });
    }
    EXPECT_EQ(item("peso_saida::int || ' ' || usuario_saida", "id_pesagem = 9302"), "12000 operador");
    // The join goes through the item's own key, so it also shows that a weight captured before the
    // new item was stored ended up linked to it.
    EXPECT_EQ(valor("select peso || ' ' || valor::int || ' ' || estavel from kavro_pec.log_captura_peso l join "
                    "kavro_pec.pesagem_item i using (id_pesagem_item) where i.id_pesagem = 9302"),
              "SAIDA_ITEM 12000 1");

    // the truck comes back 2000 kg lighter: divergent (limit 200)
    tela->parametroPeriferico = serial(pty.nome());
    // The item now has an exit and no entry, so the alter button opens it with just the entry side
    // enabled. 12000 out and 10000 back give a difference of 2000, above the limit of 200.
    abrir(9302, [&](TF_BalancaDetalhe *d) {
        QuandoModal([&](QWidget *w) {
            auto *i = qobject_cast<TF_BalancaDetalheItem *>(w);
            ASSERT_TRUE(i);
            EXPECT_FALSE(i->btnPesoBrutoSaida->isEnabled());
            ASSERT_TRUE(i->btnPesoBrutoEntrada->isEnabled());
            pty.escrever(mensagem(true, 10000));
            ASSERT_TRUE(esperar([&] { return i->leitura->Numero == 10000; }));
            i->btnPesoBrutoEntrada->click();
            EXPECT_EQ(i->txtDiferenca->palette().color(QPalette::WindowText), QColor(0, 0, 128));
            i->B_Grava->click();
            EXPECT_FALSE(i->isVisible()) << msgs.lastText().toStdString();
        });
        d->btnAlterarPesagens->click();
        // These values come from the detail screen's own query, so its list must have been read
        // again after the item screen closed.
        EXPECT_EQ(d->Q_PesagemItem->FieldByName("DIVERGENTE").AsInteger(), 1);
        EXPECT_EQ(d->Q_PesagemItem->FieldByName("DIFERENCA").AsFloat(), 2000);

        // an operator may not release; a supervisor may, with more than fifteen characters
        auto libera = [&](const QString &usuario, const QString &senha, const QStringList &textos) {
            QuandoModal([=](QWidget *w) {
                auto *login = qobject_cast<TF_LoginOrdemCompra *>(w);
                ASSERT_TRUE(login);
                // The login screen fills in a user name itself. The test waits for that, because a
                // name set earlier could be overwritten by it.
                EXPECT_TRUE(QTest::qWaitFor([&] { return !login->Edit1->text().isEmpty(); }, 3000));
                login->Edit1->setText(usuario);
                QTest::keyClicks(login->Edit2, senha);
                // The justification window gets a step only when there are texts to enter. The
                // refused operator must not reach that window, and an unused step would wait for
                // some later one.
                if (!textos.isEmpty())
                    QuandoModal([=](QWidget *j) {
                        auto *dj = qobject_cast<TF_BalancaDetalheItemJustificativa *>(j);
                        ASSERT_TRUE(dj);
                        // Each text is followed by Ok. A refused one leaves the window open for
                        // the next text, an accepted one closes it.
                        for (const QString &t : textos) {
                            dj->edtJustificativa->setPlainText(t);
                            dj->btnOk->click();
                        }
                    });
                login->B_Ok->click();
            });
            d->btnLiberarDivergencia->click();
        };
        msgs.clear();
        libera(QStringLiteral("operador"), QStringLiteral("balanca2026"), {});
        EXPECT_EQ(msgs.lastText(), "Usuário sem permissão para Liberar Divergência de Peso!");
        // The refused login leaves the item unjustified, which the supervisor's attempt below
        // depends on.
        EXPECT_TRUE(d->Q_PesagemItem->FieldByName("JUSTIFICATIVA").IsNull());
        msgs.clear();
        // The first text has 17 characters with its blanks but 13 without them, so it fails only
        // if the outer blanks are not counted. The second has 23 and passes.
        libera(QStringLiteral("supervisor"),
               QStringLiteral("supervisor2026"),
               {QStringLiteral("  quinze letras  "), QStringLiteral("Voltou sem 2 t de carga")});
        // The whole list is compared: exactly one refusal, and nothing said when the second text
        // is accepted.
        EXPECT_EQ(msgs.texts(), QStringList {"É necessário informar uma justificativa maior que quinze caracteres!"});
        EXPECT_EQ(d->Q_PesagemItem->FieldByName("JUSTIFICATIVA").AsString(), "Voltou sem 2 t de carga");
        // Back in browse state, so the justification has been posted and no edit is left open on
        // the list.
        EXPECT_EQ(d->Q_PesagemItem->State(), dsBrowse);
    });
    // Read from the database after the screen has closed. The user stored with the justification
    // is operador, the one working at the screen, although the supervisor's login released it. The
    // not-null test appears as the word true because PostgreSQL turns a boolean joined to text
    // into that word.
    EXPECT_EQ(item("justificativa || ' ' || usuario_justificativa || ' ' || (data_justificativa is not null) || ' ' "
                   "|| peso_entrada::int || ' ' || usuario_entrada",
                   "id_pesagem = 9302"),
              "Voltou sem 2 t de carga operador true 10000 operador");
}

// The same hand-over with a TCP scale (the demo workstation's): the item screen connects as the workstation says.
TEST_F(ItensDetalhe, TheItemScreenTakesATcpScaleAndGivesItBack)
{
    sql(QStringLiteral("insert into kavro_pec.pesagem (id_pesagem, placa, uf_placa, peso_bruto, tara, peso_liquido, "
                       "id_categoria_pesagem, data_criacao, codigo_empresa, usuario) values "
                       "(9305, 'TES 0005', 'GO', 0, 9000, -9000, 3, current_date, 1, 'operador')"));
    // Port 0 asks the system for a free one, so the test cannot collide with a port already in
    // use; portaTcp then gives the number chosen.
    Simulador sim({QStringLiteral("--tcp"), QStringLiteral("0"), QStringLiteral("--fixo"), QStringLiteral("13000")});
    ASSERT_GT(sim.portaTcp(), 0);
    // These settings are changed before the screen opens. The item screen is given no address by
    // the test, so it has to find the scale through the same workstation settings.
    tela->parametroPeriferico.balancaComunicacao = QStringLiteral("I");
    tela->parametroPeriferico.balancaIP = QStringLiteral("127.0.0.1");
    tela->parametroPeriferico.balancaIpPorta = sim.portaTcp();
    categoria(3);
    abrir(9305, [&](TF_BalancaDetalhe *d) {
        ASSERT_TRUE(esperar([&] { return d->leitura->Numero == 13000; }));
        QuandoModal([&](QWidget *w) {
            auto *i = qobject_cast<TF_BalancaDetalheItem *>(w);
            ASSERT_TRUE(i);
            // The detail screen's socket is already closed when the item screen is running, as
            // with the serial port.
            EXPECT_EQ(d->ssClientBalanca->state(), QAbstractSocket::UnconnectedState);
            EXPECT_TRUE(esperar([&] { return i->leitura->Numero == 13000; }));
            i->btnPesoBrutoSaida->click();
            i->B_Grava->click();
            EXPECT_FALSE(i->isVisible()) << msgs.lastText().toStdString();
            EXPECT_FALSE(i->leitura->conectada()) << "released on closing";
        });
        d->btnInserirPesagens->click();
        // Counted after the item screen has closed, so the next display comes from the link the
        // detail screen has just taken back and not from a value left over.
        const int antes = exibidos;
        EXPECT_TRUE(esperar([&] { return exibidos > antes && d->leitura->Numero == 13000; }))
            << "the detail screen reads again";
    });
    EXPECT_EQ(item("peso_saida::int::text", "id_pesagem = 9305"), "13000");
}

TEST_F(ItensDetalhe, AnItemBelowTheTareIsNotSavedAndAFileReadIsLogged)
{
    sql(QStringLiteral("insert into kavro_pec.pesagem (id_pesagem, placa, uf_placa, peso_bruto, tara, peso_liquido, "
                       "id_categoria_pesagem, data_criacao, codigo_empresa, usuario) values "
                       "(9303, 'TES 0003', 'GO', 0, 9000, -9000, 3, current_date, 1, 'operador')"));
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("peso.txt"));
    categoria(3);
    abrir(9303, [&](TF_BalancaDetalhe *d) {
        QuandoModal([&](QWidget *w) {
            auto *i = qobject_cast<TF_BalancaDetalheItem *>(w);
            ASSERT_TRUE(i);
            // a reading below the tare
            pty.escrever(mensagem(true, 5000));
            ASSERT_TRUE(esperar([&] { return i->leitura->Numero == 5000; }));
            // The press takes the weight although 5000 is below the tare of 9000, and stamps the
            // date. The limit is checked at the save, so the captured value stays visible and can
            // be replaced by weighing again.
            i->btnPesoBrutoSaida->click();
            EXPECT_EQ(i->MainTable->FieldByName("PESO_SAIDA").AsFloat(), 5000);
            EXPECT_FALSE(i->MainTable->FieldByName("DATA_SAIDA").IsNull());
            i->B_Grava->click();
            EXPECT_EQ(msgs.lastText(), "Atenção! O peso de Saída não pode ser menor que a Tara");
            EXPECT_TRUE(i->isVisible());
            EXPECT_EQ(i->MainTable->State(), dsInsert) << "the row stays in editing";
            // the weight file: read, logged, deleted; a file without a weight is told and changes nothing
            i->arquivo_balancao = arquivo;
            // Both rounds expect 12345 for different reasons. The first file holds the digits
            // 012345 between other characters and gives that weight; the second has no digits, so
            // the weight of the first round has to survive. The file is deleted in both cases.
            for (const char *conteudo : {"   AB 012345XY  \n", "abcdefghij\n"}) {
                QFile f(arquivo);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write(conteudo);
                // Closing writes the buffered text out, so that the button finds the complete
                // file.
                f.close();
                msgs.clear();
                i->btnPesoBrutoSaida->click();
                EXPECT_EQ(i->MainTable->FieldByName("PESO_SAIDA").AsFloat(), 12345);
                EXPECT_FALSE(QFile::exists(arquivo));
            }
            EXPECT_TRUE(msgs.lastText().startsWith("Nenhum peso foi lido do arquivo")) << msgs.lastText().toStdString();
            // 12345 is above the tare of 9000, so the same row that was refused before can now be
            // saved.
            i->B_Grava->click();
            EXPECT_FALSE(i->isVisible()) << msgs.lastText().toStdString();
        });
        d->btnInserirPesagens->click();
    });
    EXPECT_EQ(item("peso_saida::int::text", "id_pesagem = 9303"), "12345");
    // The log keeps three presses: the reading of 5000, whose save was refused, the weight read
    // from the file, and the failed read. The last has no value, which the coalesce shows as "-";
    // without it the joined text would be null and string_agg would leave that row out.
    EXPECT_EQ(valor("select string_agg(peso || ' ' || coalesce(valor::int::text, '-') || ' ' || origem, ', ' order "
                    "by id_log_captura_peso) from kavro_pec.log_captura_peso where id_pesagem = 9303"),
              "SAIDA_ITEM 5000 BALANCA, SAIDA_ITEM 12345 ARQUIVO, SAIDA_ITEM - ARQUIVO");
}

// A weight file that gives no weight keeps the item's weight and date but the press goes on: the side's user is the
// database user and the difference is worked out again; a missing file stops the press before anything changes.
TEST_F(ItensDetalhe, AnItemsFailedFileReadKeepsTheWeightAndStampsTheUser)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("peso.txt"));
    // Here the path comes from the configuration table, whereas the test before set it on the item
    // screen. It is written before the screens open.
    sql(QStringLiteral("update kavro.config_kavro set arquivo_balancao = '%1'").arg(arquivo));
    // Two files without a weight, one on each side of the item, and a missing file. The first two
    // presses change the side's user from outro to operador; the third stops earlier and leaves
    // outro in place.
    const struct
    {
        int id;
        bool saida; // the exit button, else the entry button
        const char *conteudo; // null: no file
        const char *mensagem;
        const char *usuario; // the side's user afterwards
    } casos[] = {
        {9311, true, "abcdefghij\n", "Nenhum peso foi lido do arquivo", "operador"},
        {9312, false, "\n", "Nenhum peso foi lido do arquivo", "operador"},
        {9313, false, nullptr, "não encontrado!", "outro"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.id);
        // exit 31 000 and entry 29 000 by another user
        sql(QStringLiteral(
                "insert into kavro_pec.pesagem (id_pesagem, placa, uf_placa, peso_bruto, tara, peso_liquido, "
                "id_categoria_pesagem, data_criacao, codigo_empresa, usuario) values (%1, 'TES %1', 'GO', 0, 9000, "
                "-9000, 3, current_date, 1, 'operador');"
                "insert into kavro_pec.pesagem_item (id_pesagem_item, id_pesagem, data_saida, peso_saida, "
                "usuario_saida, data_entrada, peso_entrada, usuario_entrada) values (%1, %1, current_date + time "
                "'07:00', 31000, 'outro', current_date + time '09:00', 29000, 'outro')")
                .arg(c.id));
        // A null conteudo writes no file. The press of the case before has deleted its own, so the
        // third case really finds none.
        if (c.conteudo) {
            // The file object ends with this block, which closes it and writes its text out before
            // the button looks for it.
            QFile f(arquivo);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.conteudo);
        }
        const char *peso = c.saida ? "PESO_SAIDA" : "PESO_ENTRADA";
        const char *data = c.saida ? "DATA_SAIDA" : "DATA_ENTRADA";
        const char *usuario = c.saida ? "USUARIO_SAIDA" : "USUARIO_ENTRADA";
        categoria(3);
        abrir(c.id, [&](TF_BalancaDetalhe *d) {
            bool pressionou = false;
            QuandoModal([&](QWidget *w) {
                auto *i = qobject_cast<TF_BalancaDetalheItem *>(w);
                ASSERT_TRUE(i);
                TSpeedButton *botao = c.saida ? i->btnPesoBrutoSaida : i->btnPesoBrutoEntrada;
                // Both weights are present and differ by 2000, but there is no justification, so
                // the side can still be weighed again. The justified divergent item of weighing 13
                // had both buttons locked.
                ASSERT_TRUE(botao->isEnabled());
                // Taken before the press, as a failed read must leave the stored date alone even
                // where it changes the user.
                const QDateTime dataAntes = i->MainTable->FieldByName(data).AsDateTime();
                msgs.clear();
                botao->click();
                pressionou = true;
                EXPECT_TRUE(msgs.lastText().contains(QString::fromUtf8(c.mensagem))) << msgs.lastText().toStdString();
                EXPECT_FALSE(QFile::exists(arquivo));
                EXPECT_EQ(i->MainTable->FieldByName(peso).AsFloat(), c.saida ? 31000 : 29000);
                EXPECT_EQ(i->MainTable->FieldByName(data).AsDateTime(), dataAntes);
                EXPECT_EQ(i->MainTable->FieldByName(usuario).AsString(), QString::fromUtf8(c.usuario));
                // 31000 out less 29000 back. The stored row was inserted without a difference, and
                // the third case, whose press stops early, must show it as well.
                EXPECT_EQ(i->MainTable->FieldByName("DIFERENCA").AsFloat(), 2000);
                i->B_Grava->click();
                EXPECT_FALSE(i->isVisible()) << msgs.lastText().toStdString();
            });
            d->btnAlterarPesagens->click();
            // An ASSERT that fails in the callback leaves just the callback, so this flag shows
            // that the button was really pressed.
            EXPECT_TRUE(pressionou);
        });
        EXPECT_EQ(
            item(QStringLiteral("peso_saida::int || ' ' || peso_entrada::int || ' ' || ") + QString::fromUtf8(usuario),
                 QStringLiteral("id_pesagem = %1").arg(c.id)),
            QStringLiteral("31000 29000 %1").arg(QString::fromUtf8(c.usuario)));
    }
    // Takes the path away again; with it in place the weighing buttons of the item screen would go
    // on reading the file instead of the scale.
    sql(QStringLiteral("update kavro.config_kavro set arquivo_balancao = null"));
}

// Another workstation adds an open item while this one's item screen is open: the save checks again, holding the
// weighing, and refuses.
// With the typing right, the exit weight and date may be typed; a typed weight is logged with the save.
TEST_F(ItensDetalhe, ATypedItemWeightIsLoggedWithTheSave)
{
    // Besides the weighing, this gives operador the right to type weights in category 3. It has to
    // be in place before the item screen opens and decides which boxes are read-only.
    sql(QStringLiteral("insert into kavro_pec.pesagem (id_pesagem, placa, uf_placa, peso_bruto, tara, peso_liquido, "
                       "id_categoria_pesagem, data_criacao, codigo_empresa, usuario) values "
                       "(9306, 'TES 0006', 'GO', 0, 9000, -9000, 3, current_date, 1, 'operador');"
                       "update kavro_pec.categoria_pesagem_usuario set permite_alterar_peso_balancao = 1 "
                       "where id_categoria_pesagem = 3 and usuario = 'operador'"));
    categoria(3);
    abrir(9306, [&](TF_BalancaDetalhe *d) {
        QuandoModal([&](QWidget *w) {
            auto *i = qobject_cast<TF_BalancaDetalheItem *>(w);
            ASSERT_TRUE(i);
            EXPECT_FALSE(i->edtPesoBrutoSaida->isReadOnly());
            EXPECT_TRUE(i->edtDataSaida->isEnabled());
            EXPECT_TRUE(i->edtPesoBrutoEntrada->isReadOnly()) << "a new item: the entry side is locked";
            DigitaESai(i->edtPesoBrutoSaida, QStringLiteral("15000"));
            i->B_Grava->click();
            EXPECT_FALSE(i->isVisible()) << msgs.lastText().toStdString();
        });
        d->btnInserirPesagens->click();
    });
    // The right is taken back because the test of the row states expects the same boxes to be
    // read-only in category 3.
    sql(QStringLiteral("update kavro_pec.categoria_pesagem_usuario set permite_alterar_peso_balancao = 0 "
                       "where id_categoria_pesagem = 3 and usuario = 'operador'"));
    // The origin DIGITADO tells a typed weight from one taken from the scale or the file. The
    // condition on id_pesagem_item limits the result to rows linked to an item, so the log row
    // must carry the key the save gave to the new item.
    EXPECT_EQ(valor("select string_agg(peso || ' ' || valor::int || ' ' || origem, ', ') from "
                    "kavro_pec.log_captura_peso where id_pesagem = 9306 and id_pesagem_item is not null"),
              "SAIDA_ITEM 15000 DIGITADO");
}

TEST_F(ItensDetalhe, AnItemAddedMeanwhileElsewhereIsCheckedAgainOnSaving)
{
    sql(QStringLiteral("insert into kavro_pec.pesagem (id_pesagem, placa, uf_placa, peso_bruto, tara, peso_liquido, "
                       "id_categoria_pesagem, data_criacao, codigo_empresa, usuario) values "
                       "(9304, 'TES 0004', 'GO', 0, 9000, -9000, 3, current_date, 1, 'operador')"));
    categoria(3);
    abrir(9304, [&](TF_BalancaDetalhe *d) {
        QuandoModal([&](QWidget *w) {
            auto *i = qobject_cast<TF_BalancaDetalheItem *>(w);
            ASSERT_TRUE(i);
            // Plays the other workstation. The row goes in after the item screen has opened, so
            // the check made by the insert button has already passed and the save is left to
            // notice it. The item has an exit and no entry, which makes it an open one.
            sql(QStringLiteral("insert into kavro_pec.pesagem_item (id_pesagem_item, id_pesagem, data_saida, "
                               "peso_saida, usuario_saida) values (nextval('kavro_pec.sq_pesagem_item'), 9304, "
                               "localtimestamp, 15000, 'outro')"));
            pty.escrever(mensagem(true, 12000));
            ASSERT_TRUE(esperar([&] { return i->leitura->Numero == 12000; }));
            i->btnPesoBrutoSaida->click();
            i->B_Grava->click();
            // The same message the insert button gives for weighing 13, now raised by the save,
            // and the screen stays open with its row.
            EXPECT_EQ(msgs.lastText(), "Atenção! Possui um registro de saída sem o peso de Entrada!");
            EXPECT_TRUE(i->isVisible());
            // The answer is prepared before the click, because leaving with an unsaved row asks a
            // question. With No the row is dropped and the screen closes.
            msgs.answer(mrNo);
            i->B_Sair->click();
        });
        d->btnInserirPesagens->click();
        EXPECT_EQ(d->Q_PesagemItem->RecordCount(), 1) << "only the other workstation's item";
    });
    EXPECT_EQ(item("count(*)", "id_pesagem = 9304"), "1");
}

// The release of an item asked on a weighing without items: told, as for an item without weights.
TEST_F(ItensDetalhe, ReleaseWithoutItemsIsTold)
{
    sql(QStringLiteral("insert into kavro_pec.pesagem (id_pesagem, placa, uf_placa, peso_bruto, tara, peso_liquido, "
                       "id_categoria_pesagem, data_criacao, codigo_empresa, usuario) values "
                       "(9307, 'TES 0007', 'GO', 0, 9000, -9000, 3, current_date, 1, 'operador')"));
    categoria(3);
    abrir(9307, [&](TF_BalancaDetalhe *d) {
        // The test depends on an empty list, where there is no current item to justify.
        ASSERT_EQ(d->Q_PesagemItem->RecordCount(), 0);
        QuandoModal([&](QWidget *w) {
            auto *login = qobject_cast<TF_LoginOrdemCompra *>(w);
            ASSERT_TRUE(login);
            EXPECT_TRUE(QTest::qWaitFor([&] { return !login->Edit1->text().isEmpty(); }, 3000));
            login->Edit1->setText(QStringLiteral("supervisor"));
            QTest::keyClicks(login->Edit2, QStringLiteral("supervisor2026"));
            // The supervisor has the right to release, so the login passes and the message has to
            // come from the check of the item. No step is set up for the justification window,
            // which must not open.
            login->B_Ok->click();
        });
        msgs.clear();
        d->btnLiberarDivergencia->click();
        EXPECT_EQ(
            msgs.texts(),
            QStringList {"Atenção! Para Justificar a Pesagem é Necessário informar o Peso Saída e o Peso Entrada!"});
    });
}

// The justification column shows the first line; a double click or F4 drops the whole text down, read-only.
TEST_F(ItensDetalhe, TheJustificationColumnDropsTheWholeTextDown)
{
    // The text is one short line, a line break, then "motivo " forty times, 280 characters. It is
    // long enough to differ clearly from the single line shown in the cell.
    sql(QStringLiteral("insert into kavro_pec.pesagem (id_pesagem, placa, uf_placa, peso_bruto, tara, peso_liquido, "
                       "id_categoria_pesagem, data_criacao, codigo_empresa, usuario) values "
                       "(9308, 'TES 0008', 'GO', 0, 9000, -9000, 3, current_date, 1, 'operador');"
                       "insert into kavro_pec.pesagem_item (id_pesagem_item, id_pesagem, data_saida, peso_saida, "
                       "data_entrada, peso_entrada, justificativa) values (93081, 9308, now(), 20000, now(), 17000, "
                       "'Carga devolvida pelo cliente' || chr(10) || repeat('motivo ', 40))"));
    // The expected text is read from the database, so the pop-up is compared with what is stored
    // and not with a second copy of the text.
    const QString inteira = valor(QStringLiteral("select justificativa from kavro_pec.pesagem_item "
                                                 "where id_pesagem_item = 93081"));
    categoria(3);
    abrir(9308, [&](TF_BalancaDetalhe *d) {
        TGridTableView *g = d->grdPesagens;
        TGridColumn *coluna = g->ColumnByName(QStringLiteral("colJustificativa"));
        const QModelIndex i = g->model()->index(0, coluna->Index());
        // The cell stops at the line break and ends in an ellipsis to show that more text follows.
        EXPECT_EQ(i.data().toString(), QStringLiteral("Carga devolvida pelo cliente …"));
        // The cell has to be on screen, because visualRect gives a place to click only for a cell
        // within the visible part of the grid.
        g->scrollTo(i);
        // Sent to the viewport, since that is the widget in which a Qt item view receives its
        // mouse events.
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(i).center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return g->MemoAberto() && g->MemoAberto()->isVisible(); }, 2000));
        auto *memo = g->MemoAberto()->findChild<QPlainTextEdit *>();
        ASSERT_TRUE(memo);
        EXPECT_EQ(memo->toPlainText(), inteira);
        EXPECT_TRUE(memo->isReadOnly());
        // pictures of the screen and of the pop-up, when asked for
        if (const QString dir = qEnvironmentVariable("BALANCAO_SCREENSHOT_DIR"); !dir.isEmpty()) {
            d->grab().save(dir + QStringLiteral("/detalhe-itens.png"));
            g->MemoAberto()->grab().save(dir + QStringLiteral("/detalhe-itens-justificativa.png"));
        }
        g->MemoAberto()->close();
        // The grid drops its pointer some time after the pop-up closes. Waiting for that makes
        // sure that the pop-up found after F4 is a new one.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !g->MemoAberto(); }, 2000));
        // F4 acts on the current cell, so the cell is made current and the grid given the focus
        // first.
        g->setCurrentIndex(i);
        g->setFocus();
        QTest::keyClick(g, Qt::Key_F4);
        // Checked without waiting: the key has to open the pop-up before keyClick returns.
        ASSERT_TRUE(g->MemoAberto());
        g->MemoAberto()->close();
    });
}

// With the port search on and a silent scale, taking the link (as the item screen does at its opening and the
// detail screen when it gets the scale back) leaves the event loop running: what was queued before runs while the
// ports are listened to, before the search ends with its warning.
TEST_F(ItensDetalhe, ThePortSearchNeverHoldsUpTheScreen)
{
    QLabel visor;
    TParametrizacaoPeriferico p = serial(pty.nome());
    p.detectar_porta_serial = 1;
    // The lambda names its return type so that it hands out p itself; without it a copy would be
    // returned and the reference would point to something already gone. p and visor are declared
    // before the reader, so they outlive it.
    TLeituraBalanca leitura(
        &visor, [&]() -> const TParametrizacaoPeriferico & { return p; }, nullptr);
    bool antesDoFim = false;
    // Queued before the link is taken, it runs at the first turn of the event loop. If the search
    // held the loop until its end, the warning would already be in avisos and the flag would be
    // false.
    QTimer::singleShot(0, [&] { antesDoFim = avisos.isEmpty(); });
    leitura.conectarBalanca();
    // The twenty seconds are a ceiling for the whole search over the machine's ports; the wait
    // ends as soon as a warning arrives.
    EXPECT_TRUE(esperar([&] { return !avisos.isEmpty(); }, 20000));
    EXPECT_TRUE(antesDoFim) << "the search held the event loop";
    EXPECT_FALSE(leitura.detectandoPorta());
    EXPECT_TRUE(leitura.ComPort->isOpen()) << "back on the workstation's port";
    // a search going on ends with the link
    leitura.conectarBalanca();
    // The search is still going on when conectarBalanca has returned, so it can be interrupted
    // here before it ends by itself.
    EXPECT_TRUE(leitura.detectandoPorta());
    leitura.liberarBalanca();
    EXPECT_FALSE(leitura.detectandoPorta());
    // An object whose signals are blocked announces nothing in Qt. If the interrupted search left
    // the port that way, later data would arrive unnoticed.
    EXPECT_FALSE(leitura.ComPort->signalsBlocked());
}

TEST(JustificativaItem, MoreThanFifteenCharactersAndOnlyOkConfirms)
{
    // These tests use no screen fixture, so they bring their own collector of messages; it has to
    // exist before the window shows its first one.
    TScriptedMessages msgs;
    struct Caso
    {
        const char *texto;
        bool confirma;
    };
    // The two texts sit on either side of the limit: 15 characters padded with blanks to 19 are
    // refused, 16 without padding are accepted.
    for (const Caso &c : {Caso {"  123456789012345  ", false}, Caso {"1234567890123456", true}}) {
        // A new window for each case, so that the confirmation of one cannot pass to the next.
        TF_BalancaDetalheItemJustificativa j;
        bool aberta = false;
        QuandoModal([&](QWidget *) {
            aberta = true;
            j.edtJustificativa->setPlainText(QString::fromLatin1(c.texto));
            j.btnOk->click();
            // After a refusal the window is still open and ShowModal would not return. Closing it
            // this way must also leave vConfirma false.
            if (j.isVisible())
                j.close(); // the title bar after a refused Ok
        });
        j.ShowModal();
        EXPECT_TRUE(aberta);
        EXPECT_EQ(j.vConfirma, c.confirma) << c.texto;
    }
    // One message for the two cases together, so the accepted text brought none.
    EXPECT_EQ(msgs.texts(), QStringList {"É necessário informar uma justificativa maior que quinze caracteres!"});
}

// Ctrl+S confirms the justification as its Ok does, and its hint says so.
TEST(JustificativaItem, CtrlSConfirms)
{
    TScriptedMessages msgs;
    TF_BalancaDetalheItemJustificativa j;
    EXPECT_EQ(j.btnOk->toolTip(), "Confirma e Fecha (Ctrl+S)");
    bool aberta = false;
    QuandoModal([&](QWidget *) {
        aberta = true;
        j.edtJustificativa->setPlainText(QStringLiteral("Peso conferido na doca dois"));
        // The key goes to the text box, where the user is typing, so the shortcut has to work
        // while the box has the focus. The text has 27 characters, enough to be accepted.
        QTest::keyClick(j.edtJustificativa, Qt::Key_S, Qt::ControlModifier);
        // Reached only when the shortcut did not close the window; closing it here lets the test
        // fail on vConfirma instead of waiting for ever in ShowModal.
        if (j.isVisible())
            j.close();
    });
    j.ShowModal();
    EXPECT_TRUE(aberta);
    EXPECT_TRUE(j.vConfirma);
}
