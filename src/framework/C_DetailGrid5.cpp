/*
 * Lends another screen's query a modal window for one record. The opening methods store the query
 * in MainTable, read the user's restrictions and undo what an earlier read-only opening left
 * behind; then the query enters insert or edit mode and the window is shown. Saving runs through
 * ExecutaOnExit, which finishes the focused control, and then Grava, which hands the transaction
 * to GravaRegistro. FormClose asks about changes still unsaved, and an edit left open when the
 * window ends is cancelled. The read-only mode depends on m_saved, filled when the window is shown
 * and emptied before the next insert or alter opening.
 */
#include "C_DetailGrid5.h"

#include "U_Clausulas.h"
#include "U_DBControls.h"
#include "U_Guard.h"
#include "U_Mensagem.h"
#include "U_Rotinas.h"

#include <QAction>
#include <QMenu>
#include <typeinfo>

TF_DetailGrid5::TF_DetailGrid5(QWidget *parent)
    : TForm(parent)
{
    setObjectName(QStringLiteral("F_DetailGrid5"));
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, true);
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);
    setKeyPreview(true);

    m_strip = TToolBarStrip::create(this);
    Panel_ToolBar = m_strip.Panel_ToolBar;
    Bevel_Panel = m_strip.Bevel_Panel;
    Panel_TopToolBar = m_strip.Panel_TopToolBar;
    ToolBar1 = m_strip.ToolBar1;
    rootLayout()->addWidget(Panel_ToolBar);
    criaAreaCliente();

    B_Novo = m_strip.addButton(QStringLiteral("B_Novo"), QStyle::SP_FileIcon);
    B_Grava = m_strip.addButton(QStringLiteral("B_Grava"), QStyle::SP_DialogSaveButton);
    B_Sair = m_strip.addButton(QStringLiteral("B_Sair"), QStyle::SP_DialogCloseButton);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Novo1 = CriaItemMenu(this, PopupMenu1, QStringLiteral("Novo1"), QKeySequence(Qt::Key_Insert));
    Grava1 = CriaItemMenu(this, PopupMenu1, QStringLiteral("Grava1"), QKeySequence(Qt::CTRL | Qt::Key_S));
    N1 = CriaSeparador(this, PopupMenu1, QStringLiteral("N1"));
    Sair1 = CriaItemMenu(this, PopupMenu1, QStringLiteral("Sair1"), QKeySequence(Qt::Key_Escape));
    setPopupMenu(PopupMenu1);

    // The spare menu's shortcuts act only where a derived screen attaches it.
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Adiciona1 = CriaItemMenu(this, PopupMenu2, QStringLiteral("Adiciona1"));
    Modifica1 = CriaItemMenu(this, PopupMenu2, QStringLiteral("Modifica1"));
    Exclui1 = CriaItemMenu(this, PopupMenu2, QStringLiteral("Exclui1"));
    Adiciona1->setShortcut(QKeySequence(Qt::Key_Insert));
    Modifica1->setShortcut(QKeySequence(Qt::Key_Return));
    Exclui1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    for (QAction *a : {Adiciona1, Modifica1, Exclui1})
        a->setShortcutContext(Qt::WidgetShortcut);

    // Empty callbacks make both members callable from the start; calling a std::function that
    // holds nothing would throw.
    OnCommit = [](bool) {};
    OnCancel = [] {};

    connectGuarded(B_Novo, &QToolButton::clicked, this, [this] { B_NovoClick(); });
    connectGuarded(B_Grava, &QToolButton::clicked, this, [this] { B_GravaClick(); });
    connectGuarded(B_Sair, &QToolButton::clicked, this, [this] { B_SairClick(); });
    connectGuarded(Novo1, &QAction::triggered, this, [this] { Novo1Click(); });
    connectGuarded(Grava1, &QAction::triggered, this, [this] { Grava1Click(); });
    connectGuarded(Sair1, &QAction::triggered, this, [this] { Sair1Click(); });

    // Runs last because it writes to buttons and actions created above. The qualified name states
    // what a constructor does anyway: an override in a derived class cannot run yet.
    TF_DetailGrid5::retranslateUi();
}

TF_DetailGrid5::~TF_DetailGrid5() = default;

QString TF_DetailGrid5::IDS_0()
{
    return tr("Deseja excluir registro?");
}

QString TF_DetailGrid5::IDS_1()
{
    return tr("Dados alterados. Deseja gravar o registro?");
}

QString TF_DetailGrid5::IDS_2()
{
    return tr("Usuário sem permissão para excluir registros!");
}

void TF_DetailGrid5::retranslateUi()
{
    B_Novo->setText(tr("&Novo"));
    B_Novo->setToolTip(DicaComAtalho(tr("Gravar e inserir um registro"), Novo1));
    B_Grava->setText(tr("&Grava"));
    B_Grava->setToolTip(DicaComAtalho(tr("Gravar e fechar a tela"), Grava1));
    B_Sair->setText(tr("&Sair"));
    B_Sair->setToolTip(DicaComAtalho(tr("Fechar a janela"), Sair1));
    Novo1->setText(tr("&Novo"));
    Grava1->setText(tr("&Grava"));
    Sair1->setText(tr("&Sair"));
    Adiciona1->setText(tr("&Adiciona"));
    Modifica1->setText(tr("&Modifica"));
    Exclui1->setText(tr("&Exclui"));
}

// ---- entry points

void TF_DetailGrid5::executaModal()
{
    // The destructor runs whether ShowModal returns or throws, so an insert or edit still open
    // never stays behind in the caller's query. After a save and close the query is no longer in
    // those states and nothing is cancelled.
    struct CancelPending
    {
        TF_DetailGrid5 *self;
        ~CancelPending()
        {
            TQuery *q = self->MainTable;
            if (q && (q->State() == dsEdit || q->State() == dsInsert))
                q->Cancel();
        }
    } cancelPending {this};
    ShowModal();
}

void TF_DetailGrid5::NovoRegistro(TQuery *MTable)
{
    MainTable = MTable;
    const TRestricoes r = LeRestricoes();
    NO_Insert = r.NO_Insert;
    NO_Update = r.NO_Update;
    NO_Delete = r.NO_Delete;
    // The same screen object can be opened again, so controls disabled by a previous read-only
    // opening get their old state back first.
    restauraEstados();
    Novo();
    executaModal();
}

void TF_DetailGrid5::AlteraRegistro(TQuery *MTable)
{
    MainTable = MTable;
    const TRestricoes r = LeRestricoes();
    NO_Insert = r.NO_Insert;
    NO_Update = r.NO_Update;
    NO_Delete = r.NO_Delete;
    restauraEstados();
    // Must follow restauraEstados, which resets this flag to false; set earlier, the read-only
    // mode would be lost.
    m_saveObjectsNow = NO_Update;
    // The query enters edit mode even under NO_Update. In that case FormClose returns early and
    // the guard in executaModal cancels the edit.
    Altera();
    executaModal();
}

void TF_DetailGrid5::ExcluiRegistro(TQuery *MTable, bool Pergunta, int Retorno)
{
    // the user's restriction holds whatever state the caller's buttons are in
    if (LeRestricoes().NO_Delete) {
        MensagemAdvertencia(IDS_2());
        Abort();
    }
    // Retorno counts only when nothing is asked: with Pergunta false and the default mrNone the
    // method returns without deleting, while mrYes deletes at once.
    const int answer = Pergunta ? Confirma(IDS_0()) : Retorno;
    if (answer != mrYes)
        return;
    MainTable = MTable;
    ApagaRegistro(*MTable, OnCommit);
}

// Shows the record without putting the query into insert or edit mode. Saving and inserting are
// switched off for this one showing, and afterwards each button and its menu action both get back
// the state the action had before.
void TF_DetailGrid5::ConsultaRegistro(TQuery *MTable)
{
    MainTable = MTable;
    const bool grava = Grava1->isEnabled();
    const bool novo = Novo1->isEnabled();
    B_Grava->setEnabled(false);
    B_Novo->setEnabled(false);
    Grava1->setEnabled(false);
    Novo1->setEnabled(false);
    ShowModal();
    B_Grava->setEnabled(grava);
    Grava1->setEnabled(grava);
    B_Novo->setEnabled(novo);
    Novo1->setEnabled(novo);
}

// ---- building blocks

void TF_DetailGrid5::Novo()
{
    MainTable->Append();
}

void TF_DetailGrid5::Altera()
{
    MainTable->Edit();
}

void TF_DetailGrid5::Grava()
{
    // DescricaoRegistro is evaluated before the save starts, so the text describes the record as
    // it stood then. GravacaoConfirmada is called only if the commit's answer was lost and the
    // commit is found to have been carried out.
    GravaRegistro(
        *MainTable, OnCommit, [this](quint64 xid) { return GravacaoConfirmada(xid); }, DescricaoRegistro());
}

bool TF_DetailGrid5::GravacaoConfirmada(quint64)
{
    // Accepts the reported outcome without looking at the stored record; a derived screen
    // overrides this to compare it with what the transaction wrote.
    return true;
}

QString TF_DetailGrid5::DescricaoRegistro()
{
    return QString();
}

void TF_DetailGrid5::GravaRegistro(TQuery &tabela,
                                   const std::function<void(bool excluindo)> &aoGravar,
                                   const std::function<bool(quint64 xid)> &confirma,
                                   const QString &registro)
{
    TDatabase &db = tabela.Database();
    // A transaction that was already open is also ended by the commit or rollback below, so the
    // caller's earlier work in it shares the fate of this save.
    if (!db.InTransaction())
        db.StartTransaction();
    try {
        tabela.CheckBrowseMode();
        // a new row's insert goes to the server with the commit
        tabela.ApplyUpdates(true);
        if (aoGravar)
            aoGravar(false);
        // Tested again because the callback may have ended the transaction itself.
        if (db.InTransaction())
            db.Commit();
    } catch (const ECommitPerdido &e) {
        // the transaction has ended: the boxes below hold no lock
        const auto comRegistro = [&](const QString &texto) {
            return registro.isEmpty() ? texto : texto + QStringLiteral("\n\n") + registro;
        };
        // Without a confirma function the reported outcome is enough. If it is Gravado but
        // confirma returns false, the code goes on below, reopens the record for editing and
        // reports the result as Desconhecido.
        if (e.desfecho() == ECommitPerdido::Gravado && (!confirma || confirma(e.xid()))) {
            // The rows are already stored, so the cache is cleared here too; otherwise they would
            // still count as pending and could be sent a second time.
            tabela.CommitUpdates();
            MensagemInformacao(comRegistro(e.message()));
            return;
        }
        tabela.Edit();
        if (e.desfecho() == ECommitPerdido::Gravado)
            throw ECommitPerdido(comRegistro(tr("A conexão com o banco de dados foi perdida durante a gravação e não "
                                                "se sabe se os dados foram gravados. Confira-os antes de tentar "
                                                "novamente.")),
                                 ECommitPerdido::Desconhecido,
                                 e.xid());
        throw ECommitPerdido(comRegistro(e.message()), e.desfecho(), e.xid(), e.detail());
    } catch (...) {
        // The rollback comes before the record is reopened, so no transaction stays open while the
        // user corrects the data.
        if (db.InTransaction())
            db.Rollback();
        tabela.Edit();
        throw;
    }
    // Reached only after the commit. Until then the cache keeps the changes, which lets a failed
    // save be tried again.
    tabela.CommitUpdates();
}

void TF_DetailGrid5::ApagaRegistro(TQuery &tabela, const std::function<void(bool excluindo)> &aoGravar)
{
    TDatabase &db = tabela.Database();
    if (!db.InTransaction())
        db.StartTransaction();
    try {
        tabela.Delete();
        tabela.ApplyUpdates();
        if (aoGravar)
            aoGravar(true);
        if (db.InTransaction())
            db.Commit();
    } catch (...) {
        if (db.InTransaction())
            db.Rollback();
        // Brings the deleted row back into the local result, matching the rollback on the server.
        tabela.CancelUpdates();
        throw;
    }
    tabela.CommitUpdates();
}

void TF_DetailGrid5::Cancela()
{
    MainTable->CancelUpdates();
}

// A shortcut can start a save while the focus is still in a field, so this ends that field's edit
// and runs its OnExit by hand. It does nothing when no control has the focus.
void TF_DetailGrid5::ExecutaOnExit()
{
    QWidget *focused = focusWidget();
    if (!focused)
        return;
    // The exit handler may destroy the control; the QPointer then turns null and giveBack leaves
    // it alone.
    QPointer<QWidget> control = focused;
    auto *edit = dynamic_cast<TDBEdit *>(ControleDeDados(focused));
    TNotifyEvent handler;
    if (edit) {
        // The handler is taken out of the control while the edit is finished, so a focus change
        // along the way cannot run it a second time. giveBack puts it back on success and on
        // error.
        handler = std::move(edit->OnExit);
        edit->OnExit = nullptr;
    }
    auto giveBack = [&] {
        if (edit && control)
            edit->OnExit = handler;
        if (control && control->isEnabled() && control->isVisible() && control->focusPolicy() != Qt::NoFocus)
            control->setFocus();
    };
    try {
        FinalizaEdicao(focused);
        if (handler)
            handler(edit);
    } catch (...) {
        giveBack();
        throw;
    }
    giveBack();
}

void TF_DetailGrid5::CliqueTitulo(const TColumn &Column)
{
    TBusyCursor busy;
    if (!Column.Grid || !Column.Grid->DataSource())
        return;
    TQuery &q = *Column.Grid->DataSource();
    // The query is closed before its SQL text changes and opened again so that the rows come back
    // in the new order.
    q.Close();
    OrdenaInstrucao(q.SQL(), Column.FieldName, QString(), TMarcaWhere::SemOrderBy);
    q.Open();
}

// ---- read-only mode

void TF_DetailGrid5::restauraEstados()
{
    for (size_t i = 0; i < m_saved.size(); ++i) {
        TSavedObject &s = m_saved[i];
        // The first entry stands for the form itself and carries only its OnShow; salvaEDesabilita
        // pushes it before any control.
        if (i == 0) {
            OnShow = s.OnShow;
            continue;
        }
        // A control destroyed since it was saved has left a null QPointer and is skipped.
        if (!s.SavedObject)
            continue;
        // SavedClass records which exact type was matched when saving, and that is what makes each
        // static_cast below valid. A new kind of control needs a branch in both methods.
        if (s.SavedClass == QLatin1String("TSpeedButton"))
            static_cast<TSpeedButton *>(s.SavedObject.data())->setEnabled(s.Enabled);
        else if (s.SavedClass == QLatin1String("TMenuItem"))
            static_cast<QAction *>(s.SavedObject.data())->setEnabled(s.Enabled);
        else if (s.SavedClass == QLatin1String("TDBGrid"))
            static_cast<TDBGrid *>(s.SavedObject.data())->setReadOnly(s.ReadOnly);
    }
    m_saved.clear();
    m_saveObjectsNow = false;
}

void TF_DetailGrid5::salvaEDesabilita()
{
    raise();
    activateWindow();
    TSavedObject form;
    form.SavedObject = this;
    form.OnShow = OnShow;
    m_saved.push_back(form);
    OnShow = nullptr;
    const QList<QObject *> owned = findChildren<QObject *>();
    for (QObject *o : owned) {
        TSavedObject s;
        s.SavedObject = o;
        // typeid matches the exact class, so objects of derived classes are left as they are.
        // B_Sair and Sair1 stay enabled, otherwise the user could not leave the read-only screen
        // through them.
        if (typeid(*o) == typeid(TSpeedButton) && o != B_Sair) {
            auto *b = static_cast<TSpeedButton *>(o);
            s.SavedClass = QStringLiteral("TSpeedButton");
            s.Enabled = b->isEnabled();
            b->setEnabled(false);
        } else if (typeid(*o) == typeid(QAction) && o != Sair1) {
            auto *a = static_cast<QAction *>(o);
            // A QMenu owns an action that represents the menu itself rather than one of its items;
            // that one is left alone.
            if (auto *menu = qobject_cast<QMenu *>(a->parent()); menu && menu->menuAction() == a)
                continue;
            s.SavedClass = QStringLiteral("TMenuItem");
            s.Enabled = a->isEnabled();
            a->setEnabled(false);
        } else if (typeid(*o) == typeid(TDBGrid)) {
            auto *g = static_cast<TDBGrid *>(o);
            s.SavedClass = QStringLiteral("TDBGrid");
            s.ReadOnly = g->ReadOnly();
            g->setReadOnly(true);
        } else {
            continue;
        }
        m_saved.push_back(s);
    }
    // Disarmed so that FormActivate does not repeat the work after showEvent. A second pass would
    // save every button as disabled, and restauraEstados would then leave them that way.
    m_saveObjectsNow = false;
}

// ---- handlers

void TF_DetailGrid5::showEvent(QShowEvent *event)
{
    TForm::showEvent(event);
    // Read-only before the user can touch anything, even where the window is activated late.
    if (m_saveObjectsNow)
        salvaEDesabilita();
}

void TF_DetailGrid5::FormShow(QObject *sender)
{
    TForm::FormShow(sender);
    if (FirstTabField && FirstTabField->isEnabled() && FirstTabField->isVisibleTo(this)
        && FirstTabField->focusPolicy() != Qt::NoFocus)
        FirstTabField->setFocus();
}

void TF_DetailGrid5::FormActivate()
{
    TForm::FormActivate();
    if (m_saveObjectsNow)
        salvaEDesabilita();
}

void TF_DetailGrid5::FormClose(bool &canClose)
{
    TForm::FormClose(canClose);
    // Under NO_Update the user is asked nothing.
    if (!MainTable || NO_Update)
        return;
    // Finishing the focused control first lets text just typed there count in the test for changes
    // below.
    if (MainTable->State() == dsEdit || MainTable->State() == dsInsert)
        ExecutaOnExit();
    // UpdatesPending covers changes already posted to the cache, RegistroAlterado those in the
    // record still being edited. Any answer other than yes or no keeps the window open.
    if (MainTable->CachedUpdates() && (MainTable->UpdatesPending() || RegistroAlterado(MainTable))) {
        switch (ConfirmaCancela(IDS_1())) {
        case mrYes:
            Grava();
            break;
        case mrNo:
            Cancela();
            break;
        default:
            canClose = false;
            break;
        }
    }
}

bool TF_DetailGrid5::FormKeyPress(QKeyEvent *event)
{
    return RegraTeclaEnter(event, true);
}

void TF_DetailGrid5::B_NovoClick()
{
    // The order matters: an error in Grava leaves before Novo, so the record being typed is not
    // replaced by an empty one. OnShow then runs again to prepare the new record, with B_Novo as
    // sender.
    ExecutaOnExit();
    Grava();
    Novo();
    if (OnShow)
        OnShow(B_Novo);
}

void TF_DetailGrid5::B_GravaClick()
{
    ExecutaOnExit();
    // An error here skips Close, and the window stays open with the record.
    Grava();
    Close();
}

void TF_DetailGrid5::B_SairClick()
{
    Close();
}

void TF_DetailGrid5::Novo1Click()
{
    // Going through the button makes the shortcut obey it, since click() does nothing on a
    // disabled button.
    B_Novo->click();
}

void TF_DetailGrid5::Grava1Click()
{
    B_Grava->click();
}

void TF_DetailGrid5::Sair1Click()
{
    B_Sair->click();
}
