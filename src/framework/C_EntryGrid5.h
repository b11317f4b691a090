#pragma once

#include "TQuery.h"
#include "U_DBGrid.h"
#include "U_Form.h"
#include "U_GridView.h"

#include <QPointer>

class QAction;
class QMenu;
class TF_FiltroGlobal2;

// Base of the list screens: one query (MainTable) with New, Alter, Delete, Find, Filter, Print and Exit,
// the user's insert and delete rights, sorting by column title, the filter dialog and a listing of the grid.
// A derived screen gives MainTable its statement and update statements, handles New (B_NovoClick),
// opens its detail screens from New, Alter and Delete, and sets Grid, cxGridTV or cxGridBandTV.
class TF_EntryGrid5 : public TForm
{
    Q_OBJECT
public:
    explicit TF_EntryGrid5(QWidget *parent = nullptr);
    ~TF_EntryGrid5() override;

    QFrame *Template_Panel1 = nullptr;
    QFrame *Panel_ToolBar = nullptr;
    QFrame *ToolBar1 = nullptr;
    TSpeedButton *B_Novo = nullptr;
    TSpeedButton *B_Altera = nullptr;
    TSpeedButton *B_Exclui = nullptr;
    TSpeedButton *B_Localiza = nullptr;
    TSpeedButton *B_Pesquisa_Principal = nullptr;
    TSpeedButton *B_Filtro = nullptr;
    TSpeedButton *B_Print = nullptr;
    TSpeedButton *B_Sair = nullptr;

    QMenu *PopupMenu1 = nullptr;
    QAction *Novo1 = nullptr;
    QAction *Altera1 = nullptr;
    QAction *Exclui1 = nullptr;
    QAction *N1 = nullptr;
    QAction *Localiza1 = nullptr;
    QAction *Filtro1 = nullptr;
    QAction *Imprime1 = nullptr;
    QAction *N2 = nullptr;
    QAction *Sair1 = nullptr;

    TQuery *MainTable = nullptr;
    TUpdateSQL UPD_MainTable;
    // The filter criteria kept while the screen is open.
    TQuery *Q_Criterio_Filtro2 = nullptr;
    TUpdateSQL Upd_Criterio;

    // The grid the Print button lists (the first one set).
    QPointer<TDBGrid> Grid;
    QPointer<TGridTableView> cxGridTV;
    QPointer<TGridBandedTableView> cxGridBandTV;

    bool NO_Insert() const { return m_noInsert; }
    bool NO_Update() const { return m_noUpdate; }
    bool NO_Delete() const { return m_noDelete; }
    // The filter dialog while the Filter button runs.
    TF_FiltroGlobal2 *F_FiltroGlobal2() const { return m_filtro; }

    // Handlers; a derived screen calls the inherited one first.
    void FormShow(QObject *sender) override;
    void FormClose(bool &canClose) override;
    bool FormKeyPress(QKeyEvent *event) override;
    virtual void B_NovoClick() { }
    virtual void B_AlteraClick() { }
    virtual void B_ExcluiClick() { }
    virtual void B_LocalizaClick();
    virtual void B_FiltroClick();
    virtual void B_PrintClick();
    virtual void B_SairClick();
    virtual void MainTableAfterOpen();
    virtual void MainTableAfterPost();
    // The show opens MainTable; a screen whose show loads the list itself right after answers false.
    virtual bool AbreMainTableAoExibir() const { return true; }
    virtual void MainTableAfterDelete();
    void Novo1Click();
    void Altera1Click();
    void Exclui1Click();
    void Filtro1Click();
    void Imprime1Click();
    void Sair1Click();

    // The button rule.
    void Ativa_Desativa_Botoes();
    // Title click of a data grid: sorts its query by the column, ascending.
    void CliqueTitulo(const TColumn &Column);
    // Header click of a table view: sorts its query by the pressed column, toggling the direction.
    void CliqueTituloCxGrid(TGridTableView *pGrid, TGridColumn *Column = nullptr);

protected:
    void retranslateUi() override;
    // Shows the listing of a grid with its title (the listing report).
    virtual void MostraListagem(QWidget *grid, const QString &titulo);

private:
    static void copiaCriterios(TQuery &from, TQuery &to);
    TToolBarStrip m_strip;
    TF_FiltroGlobal2 *m_filtro = nullptr;
    bool m_noInsert = false;
    bool m_noUpdate = false;
    bool m_noDelete = false;
};

// Statement of the empty criteria table: connector, field, operator, first and second value.
QStringList InstrucaoCriterios();
