/*
 * Shows the rows of MainTable and offers to insert, alter, delete, filter, print and sort them.
 * Opening the screen reads the user's restrictions and then the rows; after every open, post or
 * delete the query's events call Ativa_Desativa_Botoes, which sets the buttons and copies their
 * state to the menu. Filter criteria live in Q_Criterio_Filtro2 while the screen is open and are
 * copied into the filter dialog and back. Clicking a column title rewrites the query's ordering
 * and reopens it.
 */
#include "C_EntryGrid5.h"

#include "C_FiltroGlobal2.h"
#include "U_Clausulas.h"
#include "U_Guard.h"
#include "U_Listagem5.h"
#include "U_Rotinas.h"

#include <QAction>
#include <QMenu>
#include <QVBoxLayout>
#include <memory>

// The condition 1 = 0 returns no rows, but the result still has five text columns, and rpad fixes
// their widths: 2 for conector, 30 for campo, 15 for operador and 40 for each value. The empty
// result then serves as a table in memory for the filter criteria.
QStringList InstrucaoCriterios()
{
    return {QStringLiteral("select  rpad(' ',2) conector, "),
            QStringLiteral("           rpad(' ',30) campo,"),
            QStringLiteral("           rpad(' ',15) operador,"),
            QStringLiteral("           rpad(' ',40) valor1,"),
            QStringLiteral("           rpad(' ',40) valor2"),
            QStringLiteral("where 1 = 0")};
}

TF_EntryGrid5::TF_EntryGrid5(QWidget *parent)
    : TForm(parent)
{
    setObjectName(QStringLiteral("F_EntryGrid5"));

    Template_Panel1 = new QFrame(this);
    Template_Panel1->setObjectName(QStringLiteral("Template_Panel1"));
    auto *tl = new QVBoxLayout(Template_Panel1);
    tl->setContentsMargins(0, 0, 0, 0);
    m_strip = TToolBarStrip::create(Template_Panel1);
    tl->addWidget(m_strip.Panel_ToolBar);
    Panel_ToolBar = m_strip.Panel_ToolBar;
    ToolBar1 = m_strip.ToolBar1;
    rootLayout()->addWidget(Template_Panel1);
    criaAreaCliente();

    B_Novo = m_strip.addButton(QStringLiteral("B_Novo"), QStyle::SP_FileIcon);
    B_Altera = m_strip.addButton(QStringLiteral("B_Altera"), QStyle::SP_FileDialogDetailedView);
    B_Exclui = m_strip.addButton(QStringLiteral("B_Exclui"), QStyle::SP_TrashIcon);
    B_Localiza = m_strip.addButton(QStringLiteral("B_Localiza"), QStyle::SP_BrowserReload);
    B_Pesquisa_Principal = m_strip.addButton(QStringLiteral("B_Pesquisa_Principal"), QStyle::SP_FileDialogContentsView);
    // Hidden by default, and the constructor connects no click handler to it.
    B_Pesquisa_Principal->hide();
    B_Filtro = m_strip.addButton(QStringLiteral("B_Filtro"), QStyle::SP_FileDialogListView);
    B_Print = m_strip.addButton(QStringLiteral("B_Print"), QStyle::SP_FileDialogInfoView);
    B_Sair = m_strip.addButton(QStringLiteral("B_Sair"), QStyle::SP_DialogCloseButton);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Novo1 = CriaItemMenu(this, PopupMenu1, QStringLiteral("Novo1"), QKeySequence(Qt::Key_Insert));
    Altera1 = CriaItemMenu(this, PopupMenu1, QStringLiteral("Altera1"), QKeySequence(Qt::ALT | Qt::Key_Return));
    Exclui1 = CriaItemMenu(this, PopupMenu1, QStringLiteral("Exclui1"), QKeySequence(Qt::CTRL | Qt::Key_Delete));
    N1 = CriaSeparador(this, PopupMenu1, QStringLiteral("N1"));
    Localiza1 = CriaItemMenu(this, PopupMenu1, QStringLiteral("Localiza1"), QKeySequence(Qt::Key_F5));
    Filtro1 = CriaItemMenu(this, PopupMenu1, QStringLiteral("Filtro1"), QKeySequence(Qt::CTRL | Qt::Key_F));
    Imprime1 = CriaItemMenu(this, PopupMenu1, QStringLiteral("Imprime1"), QKeySequence(Qt::CTRL | Qt::Key_P));
    N2 = CriaSeparador(this, PopupMenu1, QStringLiteral("N2"));
    Sair1 = CriaItemMenu(this, PopupMenu1, QStringLiteral("Sair1"), QKeySequence(Qt::ALT | Qt::Key_F4));
    setPopupMenu(PopupMenu1);

    MainTable = new TQuery(QStringLiteral("Data_Base"), this);
    MainTable->setObjectName(QStringLiteral("MainTable"));
    MainTable->setCachedUpdates(true);
    MainTable->setUpdateObject(&UPD_MainTable);
    // These events keep the buttons in step with the rows. They capture this, so the destructor
    // has to detach them.
    MainTable->AfterOpen = [this](TQuery &) { MainTableAfterOpen(); };
    MainTable->AfterPost = [this](TQuery &) { MainTableAfterPost(); };
    MainTable->AfterDelete = [this](TQuery &) { MainTableAfterDelete(); };

    Q_Criterio_Filtro2 = new TQuery(QStringLiteral("Data_Base"), this);
    Q_Criterio_Filtro2->setObjectName(QStringLiteral("Q_Criterio_Filtro2"));
    Q_Criterio_Filtro2->SQL() = InstrucaoCriterios();
    Q_Criterio_Filtro2->setCachedUpdates(true);
    // All three statements are plain SQL comments: the criteria rows belong to no table, so there
    // is nothing to write to the database for them.
    Upd_Criterio.InsertSQL << QStringLiteral("/* inserido para permitir inserir */");
    Upd_Criterio.ModifySQL << QStringLiteral("/* inserido para permitir alterar */");
    Upd_Criterio.DeleteSQL << QStringLiteral("/* inserido para permitir excluir */");
    Q_Criterio_Filtro2->setUpdateObject(&Upd_Criterio);

    connectGuarded(B_Novo, &QToolButton::clicked, this, [this] { B_NovoClick(); });
    connectGuarded(B_Altera, &QToolButton::clicked, this, [this] { B_AlteraClick(); });
    connectGuarded(B_Exclui, &QToolButton::clicked, this, [this] { B_ExcluiClick(); });
    connectGuarded(B_Localiza, &QToolButton::clicked, this, [this] { B_LocalizaClick(); });
    connectGuarded(B_Filtro, &QToolButton::clicked, this, [this] { B_FiltroClick(); });
    connectGuarded(B_Print, &QToolButton::clicked, this, [this] { B_PrintClick(); });
    connectGuarded(B_Sair, &QToolButton::clicked, this, [this] { B_SairClick(); });
    connectGuarded(Novo1, &QAction::triggered, this, [this] { Novo1Click(); });
    connectGuarded(Altera1, &QAction::triggered, this, [this] { Altera1Click(); });
    connectGuarded(Exclui1, &QAction::triggered, this, [this] { Exclui1Click(); });
    // Unlike the other menu items this one does not use click(), which would also work on a hidden
    // button. The test makes F5 do nothing when B_Localiza is hidden or disabled.
    connectGuarded(Localiza1, &QAction::triggered, this, [this] {
        if (B_Localiza->isVisible() && B_Localiza->isEnabled())
            B_LocalizaClick();
    });
    connectGuarded(Filtro1, &QAction::triggered, this, [this] { Filtro1Click(); });
    connectGuarded(Imprime1, &QAction::triggered, this, [this] { Imprime1Click(); });
    connectGuarded(Sair1, &QAction::triggered, this, [this] { Sair1Click(); });

    TF_EntryGrid5::retranslateUi();
}

TF_EntryGrid5::~TF_EntryGrid5()
{
    // The handlers are removed before Close so that no event reaches a screen being destroyed. The
    // query is a child object, deleted by the Qt base class only after this class's own members
    // are gone, so it is closed here while they still exist.
    MainTable->AfterOpen = nullptr;
    MainTable->AfterPost = nullptr;
    MainTable->AfterDelete = nullptr;
    MainTable->Close();
}

void TF_EntryGrid5::retranslateUi()
{
    B_Novo->setText(tr("&Novo"));
    B_Novo->setToolTip(DicaComAtalho(tr("Cria um novo registro"), Novo1));
    B_Altera->setText(tr("&Altera"));
    B_Altera->setToolTip(DicaComAtalho(tr("Altera o registro corrente"), Altera1));
    B_Exclui->setText(tr("&Exclui"));
    B_Exclui->setToolTip(DicaComAtalho(tr("Exclui o registro corrente"), Exclui1));
    B_Localiza->setText(tr("&Localiza"));
    B_Localiza->setToolTip(DicaComAtalho(tr("Localiza um registro", "reloads the rows"), Localiza1));
    B_Pesquisa_Principal->setText(tr("&Pesquisa"));
    B_Pesquisa_Principal->setToolTip(tr("Localiza um registro"));
    B_Filtro->setText(tr("&Filtro"));
    B_Filtro->setToolTip(DicaComAtalho(tr("Filtra os dados"), Filtro1));
    B_Print->setText(tr("&Imprime"));
    B_Print->setToolTip(DicaComAtalho(tr("Imprime relatório de conferência"), Imprime1));
    B_Sair->setText(tr("&Sair"));
    B_Sair->setToolTip(DicaComAtalho(tr("Fechar a janela"), Sair1));
    Localiza1->setText(tr("&Localiza"));
    Novo1->setText(tr("&Novo"));
    Altera1->setText(tr("&Altera"));
    Exclui1->setText(tr("&Exclui"));
    Filtro1->setText(tr("&Filtro"));
    Imprime1->setText(tr("&Imprime"));
    Sair1->setText(tr("&Sair"));
}

void TF_EntryGrid5::FormShow(QObject *sender)
{
    TForm::FormShow(sender);
    // Opened only if not yet active, because reopening would discard the criteria already entered.
    if (!Q_Criterio_Filtro2->Active())
        Q_Criterio_Filtro2->Open();
    // Handles waiting events, painting included, before the restrictions are read and the main
    // query runs.
    ProcessMessages();
    const TRestricoes r = LeRestricoes();
    // Set before MainTable opens, since its AfterOpen event already uses the restrictions to set
    // the buttons.
    m_noInsert = r.NO_Insert;
    m_noUpdate = r.NO_Update;
    m_noDelete = r.NO_Delete;
    if (AbreMainTableAoExibir())
        MainTable->Open();
    // Needed even though AfterOpen does the same: when AbreMainTableAoExibir returns false no open
    // takes place, and the buttons would not be set.
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::FormClose(bool &canClose)
{
    TForm::FormClose(canClose);
    // Closing drops the criteria rows, so they last only until the screen closes. MainTable stays
    // open until the destructor.
    Q_Criterio_Filtro2->Close();
}

bool TF_EntryGrid5::FormKeyPress(QKeyEvent *event)
{
    return RegraTeclaEnter(event, false);
}

void TF_EntryGrid5::B_LocalizaClick()
{
    // The base only ends the edit in the focused control; no query is reopened here.
    FinalizaEdicao(focusWidget());
}

void TF_EntryGrid5::B_SairClick()
{
    Close();
}

void TF_EntryGrid5::MainTableAfterOpen()
{
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::MainTableAfterPost()
{
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::MainTableAfterDelete()
{
    // Deleting the last row leaves the query empty, which must disable altering, printing and
    // deleting.
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::Novo1Click()
{
    B_Novo->click();
}

void TF_EntryGrid5::Altera1Click()
{
    B_Altera->click();
}

void TF_EntryGrid5::Exclui1Click()
{
    B_Exclui->click();
}

void TF_EntryGrid5::Filtro1Click()
{
    B_Filtro->click();
}

void TF_EntryGrid5::Imprime1Click()
{
    B_Print->click();
}

void TF_EntryGrid5::Sair1Click()
{
    B_Sair->click();
}

void TF_EntryGrid5::Ativa_Desativa_Botoes()
{
    B_Novo->setEnabled(!m_noInsert);
    // With rows present and deletion forbidden, altering and printing are enabled and deleting is
    // not. The update restriction is not tested here: the detail screen opens read-only in that
    // case, so the record can still be looked at.
    const bool hasRecord = MainTable->Active() && !MainTable->IsEmpty();
    // A button hidden by a derived screen keeps its present state. isVisibleTo(this) ignores
    // whether the window itself is on screen, so the result is right even before it is shown.
    auto set = [this](TSpeedButton *b, bool enabled) {
        if (b->isVisibleTo(this))
            b->setEnabled(enabled);
    };
    set(B_Altera, hasRecord);
    set(B_Print, hasRecord);
    set(B_Exclui, hasRecord && !m_noDelete);
    // The menu items follow the buttons, which also switches their shortcuts, so this has to come
    // after the buttons are set.
    Novo1->setEnabled(B_Novo->isEnabled());
    Altera1->setEnabled(B_Altera->isEnabled());
    Exclui1->setEnabled(B_Exclui->isEnabled());
    Imprime1->setEnabled(B_Print->isEnabled());
    Filtro1->setEnabled(true);
    Sair1->setEnabled(true);
}

// Replaces the rows of one criteria query with those of another. The two must be different
// objects, because the target is closed before the source is read. The source is left at its end.
void TF_EntryGrid5::copiaCriterios(TQuery &from, TQuery &to)
{
    // Closing and opening again empties a target whose statement returns no rows, as the one from
    // InstrucaoCriterios does.
    to.Close();
    to.Open();
    from.First();
    while (!from.Eof()) {
        to.Append();
        // Columns are matched by position, not by name, up to the smaller count: with five in the
        // source and three in the target, only fields 0 to 2 are copied.
        for (int i = 0; i < from.FieldCount() && i < to.FieldCount(); ++i)
            to.Field(i).setValue(from.Field(i).Value());
        from.Next();
        to.Post();
    }
}

void TF_EntryGrid5::B_FiltroClick()
{
    auto dialog = std::make_unique<TF_FiltroGlobal2>(this);
    m_filtro = dialog.get();
    // Declared after the dialog and therefore destroyed before it: m_filtro becomes null before
    // the dialog is deleted, also when an exception leaves the method.
    struct Release
    {
        TF_FiltroGlobal2 *&ref;
        ~Release() { ref = nullptr; }
    } release {m_filtro};
    if (!Q_Criterio_Filtro2->Active())
        Q_Criterio_Filtro2->Open();
    // The dialog starts with the criteria from the last accepted filter. They are copied back only
    // on OK, so a cancelled dialog leaves them as they were.
    copiaCriterios(*Q_Criterio_Filtro2, *dialog->Q_Criterio);
    dialog->Filtro(*MainTable);
    if (dialog->OK)
        copiaCriterios(*dialog->Q_Criterio, *Q_Criterio_Filtro2);
}

void TF_EntryGrid5::B_PrintClick()
{
    // Takes the first grid that is set, in the order Grid, cxGridTV, cxGridBandTV. The casts give
    // the three branches one common type.
    QWidget *grid = Grid ? static_cast<QWidget *>(Grid.data())
        : cxGridTV       ? static_cast<QWidget *>(cxGridTV.data())
                         : static_cast<QWidget *>(cxGridBandTV.data());
    if (!grid)
        return;
    MostraListagem(grid, tr("Listagem ") + windowTitle());
}

void TF_EntryGrid5::MostraListagem(QWidget *grid, const QString &titulo)
{
    // the listing lives for one print
    TF_Listagem5 listagem;
    // Comparing pointers recovers the grid's own type, which selects the CriaRelatorio overload. A
    // pointer matching neither of the first two is treated as cxGridBandTV.
    if (grid == Grid.data())
        listagem.CriaRelatorio(Grid.data());
    else if (grid == cxGridTV.data())
        listagem.CriaRelatorio(cxGridTV.data());
    else
        listagem.CriaRelatorio(cxGridBandTV.data());
    listagem.QRLabel1().texto = titulo;
    listagem.Preview(this);
}

void TF_EntryGrid5::CliqueTitulo(const TColumn &Column)
{
    TBusyCursor busy;
    if (!Column.Grid || !Column.Grid->DataSource())
        return;
    TQuery &q = *Column.Grid->DataSource();
    // The SQL text is changed while the query is closed, and the new order takes effect when it
    // opens again.
    q.Close();
    OrdenaInstrucao(q.SQL(), Column.FieldName, QString(), TMarcaWhere::SemWhere);
    q.Open();
}

void TF_EntryGrid5::CliqueTituloCxGrid(TGridTableView *pGrid, TGridColumn *Column)
{
    TBusyCursor busy;
    if (!pGrid || !pGrid->DataSource())
        return;
    // The column being pressed takes precedence over the one passed in. A column without a field
    // name cannot be sorted and is ignored.
    TGridColumn *column = pGrid->PressedColumn() ? pGrid->PressedColumn() : Column;
    if (!column || column->FieldName().isEmpty())
        return;
    // Only an ascending column turns to DESC; an unsorted or descending one gets ASC. Repeated
    // clicks on a fresh column thus give ASC, DESC, ASC.
    const QString direction =
        IIf(column->SortOrder() == soAscending, QStringLiteral("DESC"), QStringLiteral("ASC")).toString();
    TQuery &q = *pGrid->DataSource();
    q.Close();
    OrdenaInstrucao(q.SQL(), column->FieldName(), direction, TMarcaWhere::SemWhere);
    q.Open();
    // The sort marks change only after the query has opened. If it fails, they still show the old
    // state and the next click works out its direction from that. Clearing the other columns
    // leaves one mark, matching the single column just ordered by.
    for (int i = 0; i < pGrid->ColumnCount(); ++i)
        if (pGrid->Column(i) != column)
            pGrid->Column(i)->setSortOrder(soNone);
    column->setSortOrder(direction == QLatin1String("DESC") ? soDescending : soAscending);
}
