#pragma once

// The weighing detail screen through the list, offscreen, over the demo plant (company 1), with the scale on a
// pseudo-terminal written by the test or played by the simulator over a pseudo-terminal and over TCP.
#include "../peripherals/PseudoTerminal.h"
#include "BancoModulo.h"
#include "DbError.h"
#include "FwTestKit.h"
#include "LeitorDemo.h"
#include "SimuladorBalanca.h"
#include "TestDatabase.h"
#include "U_AvisoPeriferico.h"
#include "U_Balanca.h"
#include "U_BalancaDetalhe.h"
#include "U_ConexaoBalanca.h"
#include "U_Guard.h"
#include "U_Mensagem.h"
#include "U_Rotinas.h"

#include <QTest>
#include <gtest/gtest.h>

class TelaDetalhe : public ::testing::Test
{
protected:
    void SetUp() override
    {
        REQUIRE_TEST_DATABASE();
        // the demo plant as loaded, whatever the tests before this one saved
        TestDatabase::instance().recria();
        definirAvisoPeriferico([this](const QString &, const QString &t) { avisos << t; });
        db = std::make_unique<TDatabase>();
        db->setDatabaseName(QStringLiteral("Data_Base"));
        db->Params() << QStringLiteral("URL=") + url();
        db->AfterConnect = ProvaPapelModulo;
        db->Open();
        db->exec(QStringLiteral("call pkg_kavro.set_empresa(1)"));
        tela = std::make_unique<TF_Balanca>();
        tela->show();
        QApplication::processEvents();
        ASSERT_TRUE(pty.valido());
        tela->parametroPeriferico = serial(pty.nome());
    }
    void TearDown() override
    {
        tela.reset();
        db.reset();
        definirAvisoPeriferico({});
    }

    // the module's connection: the operator's, to the test database
    virtual QString url() { return TestDatabase::instance().url(); }

    static void sql(const QString &s) { TestDatabase::instance().exec(s, QStringLiteral("super")); }
    static QString valor(const QString &s) { return TestDatabase::instance().scalar(s, QStringLiteral("super")); }

    void categoria(int id, int aba = 0)
    {
        tela->DBLookupComboBox2->chooseKey(id);
        tela->PageControl1->setCurrentIndex(aba);
        tela->B_Localiza->click();
    }

    // Opens the detail screen on a new weighing (numero 0) or on a weighing of the list's current tab, runs the
    // action and closes it without saving what is left.
    void abrir(int numero, const std::function<void(TF_BalancaDetalhe *)> &acao)
    {
        bool aberta = false;
        QuandoModal([&](QWidget *w) {
            auto *d = qobject_cast<TF_BalancaDetalhe *>(w);
            if (!d) {
                ADD_FAILURE() << "not the detail screen";
                w->close();
                return;
            }
            aberta = true;
            detalhe = d;
            QObject::connect(d, &TF_BalancaDetalhe::pesoExibido, d, [this] { ++exibidos; });
            acao(d);
            if (d->isVisible()) {
                if (d->MainTable->UpdatesPending() || RegistroAlterado(d->MainTable))
                    msgs.answer(mrNo);
                d->B_Sair->click();
            }
        });
        if (numero == 0) {
            tela->B_Novo->click();
        } else {
            ASSERT_TRUE(tela->MainTable->Locate(QStringLiteral("Número Pesagem"), numero)) << numero;
            tela->B_Altera->click();
        }
        EXPECT_TRUE(aberta);
    }

    // The scale sends one message; true once the screen shows it.
    bool ler(bool estavel, int peso)
    {
        const int antes = exibidos;
        pty.escrever(mensagem(estavel, peso));
        return esperar([&] { return exibidos > antes; });
    }

    double campo(const char *nome) { return detalhe->MainTable->FieldByName(QString::fromUtf8(nome)).AsFloat(); }
    bool nulo(const char *nome) { return detalhe->MainTable->FieldByName(QString::fromUtf8(nome)).IsNull(); }

    PseudoTerminal pty;
    std::unique_ptr<TDatabase> db;
    std::unique_ptr<TF_Balanca> tela;
    TF_BalancaDetalhe *detalhe = nullptr;
    int exibidos = 0;
    QStringList avisos;
    TScriptedMessages msgs;
};
