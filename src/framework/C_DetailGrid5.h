#pragma once

#include "TQuery.h"
#include "U_DBGrid.h"
#include "U_Form.h"

#include <QPointer>
#include <functional>
#include <vector>

class QAction;
class QMenu;

// A state saved by a read-only opening of a detail screen.
struct TSavedObject
{
    QPointer<QObject> SavedObject;
    QString SavedClass;
    bool Enabled = false;
    bool ReadOnly = false;
    TNotifyEvent OnShow;
};

// Base of the screens that insert, alter or delete one record of a query owned by another screen.
// The screen edits the current record of the query it is given, modally, and saves with the query's
// cached updates inside one database transaction. With the user's NO_Update restriction, Alter opens
// it read-only.
class TF_DetailGrid5 : public TForm
{
    Q_OBJECT
public:
    explicit TF_DetailGrid5(QWidget *parent = nullptr);
    ~TF_DetailGrid5() override;

    QFrame *Panel_ToolBar = nullptr;
    QFrame *Bevel_Panel = nullptr;
    QFrame *Panel_TopToolBar = nullptr;
    QFrame *ToolBar1 = nullptr;
    TSpeedButton *B_Novo = nullptr;
    TSpeedButton *B_Grava = nullptr;
    TSpeedButton *B_Sair = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QAction *Novo1 = nullptr;
    QAction *Grava1 = nullptr;
    QAction *N1 = nullptr;
    QAction *Sair1 = nullptr;
    // Spare menu for an item grid of a derived screen (no handlers in the base).
    QMenu *PopupMenu2 = nullptr;
    QAction *Adiciona1 = nullptr;
    QAction *Modifica1 = nullptr;
    QAction *Exclui1 = nullptr;

    // The query whose current record the screen edits.
    QPointer<TQuery> MainTable;
    // The control focused when the screen is shown.
    QPointer<QWidget> FirstTabField;
    // Runs inside the save or delete transaction, after the cached updates are applied and before the
    // commit; true for a deletion.
    std::function<void(bool excluindo)> OnCommit;
    std::function<void()> OnCancel;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;

    // Entry points of the screen that owns the query.
    void NovoRegistro(TQuery *MTable);
    void AlteraRegistro(TQuery *MTable);
    // Deletes the current record without showing the screen; asks first when Pergunta, otherwise
    // deletes only when Retorno is mrYes.
    void ExcluiRegistro(TQuery *MTable, bool Pergunta, int Retorno = mrNone);
    void ConsultaRegistro(TQuery *MTable);

    // Building blocks.
    void Novo();
    void Altera();
    void Grava();
    // The save of Grava for any query with cached updates: its record posted and its updates applied, then
    // aoGravar(false), in one transaction (one already open is joined); on a failure the transaction is rolled
    // back, the record is put back into editing and the error goes on.
    // A COMMIT that met a lost connection is resolved once connected again: carried out (and, when confirma is
    // given, confirmed by it for the transaction's id), the save stands and the user is told; otherwise the record
    // stays in editing with what was typed and the user is told whether it was not saved or cannot be known
    // (naming registro, the record as the user knows it).
    static void GravaRegistro(TQuery &tabela,
                              const std::function<void(bool excluindo)> &aoGravar,
                              const std::function<bool(quint64 xid)> &confirma = {},
                              const QString &registro = {});
    // The delete of ExcluiRegistro, asking nothing: the current record deleted and the deletion applied, then
    // aoGravar(true), in one transaction (one already open is joined); on a failure the transaction is rolled
    // back, the cached deletion undone and the error goes on.
    static void ApagaRegistro(TQuery &tabela, const std::function<void(bool excluindo)> &aoGravar);
    void Cancela();
    void ExecutaOnExit();
    void CliqueTitulo(const TColumn &Column);

    // For Grava after a COMMIT whose answer was lost: true when the stored record is the one the transaction xid
    // wrote (another transaction may have taken the same id on a promoted standby that never saw this one).
    virtual bool GravacaoConfirmada(quint64 xid);
    // The record being saved as the user knows it, for the messages of a lost COMMIT; empty by default.
    virtual QString DescricaoRegistro();

    // Handlers; a derived screen calls the inherited one first.
    void FormShow(QObject *sender) override;
    void FormActivate() override;
    void FormClose(bool &canClose) override;
    bool FormKeyPress(QKeyEvent *event) override;
    virtual void B_NovoClick();
    virtual void B_GravaClick();
    virtual void B_SairClick();
    void Novo1Click();
    void Grava1Click();
    void Sair1Click();

    // Read-only mode: armed by AlteraRegistro, carried out at the next activation.
    bool SaveObjectsNow() const { return m_saveObjectsNow; }
    int SavedObjectsCount() const { return int(m_saved.size()); }

    static QString IDS_0();
    static QString IDS_1();
    static QString IDS_2();

protected:
    void retranslateUi() override;
    void showEvent(QShowEvent *event) override;

private:
    void restauraEstados();
    void salvaEDesabilita();
    void executaModal();
    std::vector<TSavedObject> m_saved;
    bool m_saveObjectsNow = false;
    TToolBarStrip m_strip;
};
