/*
 * Builds a three-row product table, a list screen that reads it and a detail screen that edits it.
 * The list creates the detail and binds it to its own MainTable, so both screens work on one
 * dataset and one record position. The table has to exist before the list's query is opened.
 * Counters and recorded calls let a test see which handlers ran.
 */
#pragma once

// A small list screen and its detail screen over a table the test creates, built as the module's screens are.

#include "C_DetailGrid5.h"
#include "C_EntryGrid5.h"
#include "U_Clausulas.h"
#include "U_DBControls.h"
#include "U_DBGrid.h"
#include "U_Guard.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

// kavro.fwt_produto: codigo (key), nome (required, not 'PROIBIDO'), cidade, obs, criado.
inline void CriaTabelaProdutos(const std::function<void(const QString &)> &exec)
{
    // Dropping first gives each call the same three rows, whatever an earlier test left. The CHECK
    // lets a test provoke a refusal by the database itself, and the nulls in obs and criado cover
    // empty fields.
    exec(QStringLiteral(
        "DROP TABLE IF EXISTS kavro.fwt_produto;"
        "CREATE TABLE kavro.fwt_produto (codigo numeric(6) PRIMARY KEY, nome varchar(40) NOT NULL "
        "CHECK (nome <> 'PROIBIDO'), cidade varchar(40), obs text, criado timestamp(0));"
        "INSERT INTO kavro.fwt_produto VALUES (1, 'Carne', 'Goiânia', null, '2024-01-10 08:00'),"
        "(2, 'Alcatra', 'Anápolis', null, '2024-02-11 09:30'), (3, 'Maminha', 'Rio Verde', null, null);"));
}

class TF_DetalheTeste : public TF_DetailGrid5
{
public:
    explicit TF_DetalheTeste(QWidget *parent = nullptr)
        : TF_DetailGrid5(parent)
    {
        auto *v = new QVBoxLayout(ClientArea());
        edtCodigo = new TDBEdit(ClientArea(), QStringLiteral("edtCodigo"));
        edtNome = new TDBEdit(ClientArea(), QStringLiteral("edtNome"));
        edtCidade = new TDBEdit(ClientArea(), QStringLiteral("edtCidade"));
        memObs = new TDBMemo(ClientArea(), QStringLiteral("memObs"));
        grdItens = new TDBGrid(ClientArea(), QStringLiteral("grdItens"));
        v->addWidget(edtCodigo);
        v->addWidget(edtNome);
        v->addWidget(edtCidade);
        v->addWidget(memObs);
        v->addWidget(grdItens);
        FirstTabField = edtNome;
        // Counts the exits from edtNome, so a test can tell whether its exit handler ran.
        edtNome->OnExit = [this](QObject *) { ++saidasNome; };
    }

    // Binds the four boxes and the grid to the same query, so they share its current record.
    void liga(TQuery *q)
    {
        for (TDBControl *c : std::initializer_list<TDBControl *> {edtCodigo, edtNome, edtCidade, memObs})
            c->setDataSource(q);
        edtCodigo->setDataField(QStringLiteral("codigo"));
        edtNome->setDataField(QStringLiteral("nome"));
        edtCidade->setDataField(QStringLiteral("cidade"));
        memObs->setDataField(QStringLiteral("obs"));
        grdItens->setDataSource(q);
    }

    void FormShow(QObject *sender) override
    {
        TF_DetailGrid5::FormShow(sender);
        ++mostras;
        // Fills the key only for a new record that has none yet, so showing the screen on an
        // existing row changes nothing. The first new record gets 100 and the next 101, clear of
        // the table's rows 1 to 3.
        if (preencheNovo && MainTable && MainTable->State() == dsInsert
            && MainTable->FieldByName(QStringLiteral("codigo")).IsNull())
            MainTable->FieldByName(QStringLiteral("codigo")).setAsInteger(proximoCodigo++);
    }

    TDBEdit *edtCodigo;
    TDBEdit *edtNome;
    TDBEdit *edtCidade;
    TDBMemo *memObs;
    TDBGrid *grdItens;
    int mostras = 0;
    int saidasNome = 0;
    bool preencheNovo = false;
    int proximoCodigo = 100;
};

class TF_ListaTeste : public TF_EntryGrid5
{
public:
    explicit TF_ListaTeste(QWidget *parent = nullptr)
        : TF_EntryGrid5(parent)
    {
        // The order clause comes last because a sort replaces what follows its marker.
        MainTable->SQL() << QStringLiteral("select codigo, nome, cidade, obs, criado from kavro.fwt_produto")
                         << MarcadorWhere() << MarcadorOrderBy() << QStringLiteral("ORDER BY codigo");
        UPD_MainTable.InsertSQL << QStringLiteral("insert into kavro.fwt_produto (codigo, nome, cidade, obs, criado)")
                                << QStringLiteral("values (:codigo, :nome, :cidade, :obs, :criado)");
        // The row is found by the key it had before the edit: changing codigo from 1 to 9 sets 9
        // where codigo is still 1.
        UPD_MainTable.ModifySQL << QStringLiteral("update kavro.fwt_produto set codigo = :codigo, nome = :nome,")
                                << QStringLiteral("cidade = :cidade, obs = :obs, criado = :criado")
                                << QStringLiteral("where codigo = :OLD_codigo");
        UPD_MainTable.DeleteSQL << QStringLiteral("delete from kavro.fwt_produto where codigo = :OLD_codigo");
        auto *v = new QVBoxLayout(ClientArea());
        DBGrid1 = new TDBGrid(ClientArea(), QStringLiteral("DBGrid1"));
        DBGrid1->setDataSource(MainTable);
        v->addWidget(DBGrid1);
        Grid = DBGrid1;
        connectGuarded(DBGrid1, &TDBGrid::titleClick, this, [this](const TColumn &c) { CliqueTitulo(c); });
        detalhe = new TF_DetalheTeste(this);
        detalhe->liga(MainTable);
        // Called here because a virtual call made in the base constructor cannot reach this
        // class's override.
        retranslateUi();
    }

    void B_NovoClick() override { detalhe->NovoRegistro(MainTable); }
    void B_AlteraClick() override
    {
        // The inherited handler goes first; if it throws, the detail screen does not open.
        TF_EntryGrid5::B_AlteraClick();
        detalhe->AlteraRegistro(MainTable);
    }
    void B_ExcluiClick() override
    {
        TF_EntryGrid5::B_ExcluiClick();
        detalhe->ExcluiRegistro(MainTable, true);
    }

    QList<QPair<QWidget *, QString>> listagens;
    TDBGrid *DBGrid1;
    TF_DetalheTeste *detalhe;

protected:
    // Records the grid and title of a requested listing instead of showing one, so a test can
    // compare them.
    void MostraListagem(QWidget *grid, const QString &titulo) override { listagens.append({grid, titulo}); }
    void retranslateUi() override
    {
        // The title is set after the inherited call, so this one stands.
        TF_EntryGrid5::retranslateUi();
        setWindowTitle(QStringLiteral("Produtos"));
    }
};
