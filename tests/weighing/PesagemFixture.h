/*
 * Loads the fixed rows once per test suite and gives each test a fresh connection in db. Fixed
 * rows and weighings are written by the super role over short connections of their own and
 * committed, which is how the separate session behind db gets to see them. TearDown closes db but
 * deletes no rows, so weighings stay for later tests and their ids must not repeat.
 */
#pragma once

#include "BancoModulo.h"
#include "TDatabase.h"
#include "TQuery.h"
#include "TestDatabase.h"
#include "U_PesagemSQL.h"

#include <QDate>
#include <gtest/gtest.h>

// A plant of its own for the weighing tests: company 901 with two categories (901 compares with the
// shipments, 902 asks for the grain classification) in which the operator types and reverses weights,
// vehicles and sales parameters; each test adds its weighings with keys of its own.
class PesagemFixture : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Without the database the suite setup stays quiet; SetUp reports the failure with its
        // reason.
        if (!TestDatabase::available())
            return;
        // Three plates differ just in the separator and each has its own tare (15000, 16000,
        // 17000), so a tare tells which vehicle was found. The batch is one transaction: a failing
        // insert leaves none of the rows.
        TestDatabase::instance().exec(QStringLiteral(R"(
            insert into kavro_fis.empresa (codigo_empresa, razao_social) values (901, 'Frigorífico Teste');
            insert into kavro_pec.categoria_pesagem (id_categoria_pesagem, descricao, confere_faturamento,
                informa_classificacao_graos) values (901, 'Expedição', 1, 0), (902, 'Grãos', 0, 1);
            insert into kavro_pec.categoria_pesagem_usuario (id_categoria_pesagem, usuario,
                permite_alterar_peso_balancao, permite_estornar_peso_balancao)
                values (901, 'operador', 1, 1), (902, 'operador', 1, 1);
            insert into kavro_ven.parametros (codigo_empresa, peso_maximo_balancao, peso_minimo_balancao)
                values (901, 50, 50);
            insert into kavro_fro.equipamento (codigo_equipamento, numero_placa, tara_kg, capacidade_carga, ativo_inativo)
                values (90110, 'ABC-1234', 15000, 30000, 'A'), (90112, 'ABC1234', 16000, 32000, 'A'),
                       (90113, 'ABC 1234', 17000, 34000, 'I'), (90114, 'XYZ 9999', 9000, 10000, 'I');
        )"),
                                      QStringLiteral("super"));
    }

    void SetUp() override
    {
        // Its fatal failure returns from SetUp, so db stays null and TearDown has nothing to
        // close.
        REQUIRE_TEST_DATABASE();
        db = AbreBancoModulo();
    }
    void TearDown() override { db.reset(); }

    static void sql(const QString &s) { TestDatabase::instance().exec(s, QStringLiteral("super")); }

    // A weighing created `dias` days ago.
    static void pesagem(int id,
                        const QString &placa,
                        double bruto,
                        double tara,
                        int categoria = 901,
                        int dias = 1,
                        const QString &extra = QString())
    {
        // A gross of 45000 and a tare of 15000 store a net of 30000. Weights are formatted with
        // six significant digits, so 45123.46 goes in as 45123.5. The plate stands between quotes
        // and must not contain an apostrophe.
        sql(QStringLiteral("insert into kavro_pec.pesagem (id_pesagem, placa, peso_bruto, tara, peso_liquido, "
                           "id_categoria_pesagem, data_criacao, codigo_empresa, usuario) values "
                           "(%1, '%2', %3, %4, %3 - %4, %5, current_date - %6, 901, 'operador')")
                .arg(id)
                .arg(placa)
                .arg(bruto)
                .arg(tara)
                .arg(categoria)
                .arg(dias));
        // Runs after the insert, so it can update the new row.
        if (!extra.isEmpty())
            sql(extra);
    }

    // The weighing list for the company over the last 30 days.
    void abrirLista(TQuery &q, const QString &situacao, int categoria = 901)
    {
        q.Close();
        q.SQL() = PesagemSQL::listaPesagens();
        q.ParamByName(QStringLiteral("SITUACAO")).setAsString(situacao);
        q.ParamByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(901);
        q.ParamByName(QStringLiteral("CATEGORIA_PESAGEM")).setAsFloat(categoria);
        // A weighing with the default dias of 1 lies inside the period and one with 31 falls
        // before it.
        q.ParamByName(QStringLiteral("DATA_INICIAL")).setAsDateTime(QDate::currentDate().addDays(-30).startOfDay());
        q.ParamByName(QStringLiteral("DATA_FINAL")).setAsDateTime(QDate::currentDate().startOfDay());
        q.Open();
    }

    std::unique_ptr<TDatabase> db;
};
