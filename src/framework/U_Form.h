#pragma once

#include "U_Mensagem.h"

#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>
#include <functional>

class QAction;
class QKeyEvent;
class QMenu;
class QVBoxLayout;

// Handler taking the object that caused the event.
using TNotifyEvent = std::function<void(QObject *sender)>;

// Flat toolbar button: glyph above the text, bold navy caption.
class TSpeedButton : public QToolButton
{
    Q_OBJECT
public:
    explicit TSpeedButton(QWidget *parent = nullptr, const QString &name = QString());
    // As wide as the widest of texts (its own text when empty), never narrower than the toolbar's 70.
    void larguraDoTexto(QStringList textos = {});
};

// The white toolbar strip at the top of a screen: Panel_ToolBar holding Bevel_Panel (bottom line),
// Panel_TopToolBar (5-pixel strip) and ToolBar1 (buttons 70 wide) holding Panel_Separator_1.
struct TToolBarStrip
{
    QFrame *Panel_ToolBar = nullptr;
    QFrame *Bevel_Panel = nullptr;
    QFrame *Panel_TopToolBar = nullptr;
    QFrame *ToolBar1 = nullptr;
    QFrame *Panel_Separator_1 = nullptr;

    // Builds the strip inside parent.
    static TToolBarStrip create(QWidget *parent);
    // Adds a button before the trailing space of ToolBar1.
    TSpeedButton *addButton(const QString &name, QStyle::StandardPixmap glyph);
    // A thin divider between buttons.
    QFrame *addDivider(const QString &name);
};

// A window of the module, shown modally (ShowModal) or not (show). Its handlers run through the guard;
// closing asks FormClose first; with KeyPreview on, FormKeyPress sees keys before the focused control.
class TForm : public QDialog
{
    Q_OBJECT
public:
    explicit TForm(QWidget *parent = nullptr);
    ~TForm() override;

    // Shows the screen modally; returns the modal result (mrCancel when closed by Close).
    int ShowModal();
    // Ends the modal loop with a result, after FormClose agrees.
    void setModalResult(int result);
    int ModalResult() const { return m_modalResult; }
    // The show handler is running (the screen is not fully shown yet).
    bool Showing() const { return m_showing; }
    // Closes the screen after FormClose agrees; errors of FormClose propagate.
    void Close();

    bool KeyPreview() const { return m_keyPreview; }
    void setKeyPreview(bool on) { m_keyPreview = on; }

    // The form's show handler; FormShow by default. Cleared and restored by the read-only mode of details.
    TNotifyEvent OnShow;

    // Handlers a derived screen overrides, calling the inherited one first.
    virtual void FormShow(QObject *sender);
    virtual void FormActivate();
    // canClose false keeps the screen open.
    virtual void FormClose(bool &canClose);
    // Returns true when the key was consumed.
    virtual bool FormKeyPress(QKeyEvent *event);

    // The Enter key rule: in a data grid the selected column moves right (wrapping) and the key goes on;
    // in a memo (when memoTakesEnter) nothing happens; elsewhere the focus moves to the next control
    // and the key is consumed. Returns true when consumed.
    bool RegraTeclaEnter(QKeyEvent *event, bool memoTakesEnter);

    // The area below the toolbar where a screen puts its controls.
    QWidget *ClientArea() const { return m_client; }

    // The form's pop-up menu (right click on the form).
    QMenu *PopupMenu() const { return m_popupMenu; }
    void setPopupMenu(QMenu *menu) { m_popupMenu = menu; }

    // Lets the window process pending events (so it is painted before long work).
    static void ProcessMessages();

protected:
    // Texts in the active language; called at creation and on every language change.
    virtual void retranslateUi() { }
    QVBoxLayout *rootLayout() const { return m_root; }
    void setClientArea(QWidget *w) { m_client = w; }

    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void reject() override;
    void accept() override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    // Adds the client area below what the root layout holds.
    QWidget *criaAreaCliente();

private:
    void finish(int result);
    bool m_keyPreview = false;
    bool m_filtering = false;
    bool m_centred = false;
    bool m_showing = false;
    bool m_finishing = false;
    // a close that arrived while the show handler ran, made when it ends
    std::function<void()> m_depoisDeMostrar;
    int m_modalResult = mrNone;
    QVBoxLayout *m_root = nullptr;
    QWidget *m_client = nullptr;
    QMenu *m_popupMenu = nullptr;
};

// Creates a menu item owned by the form, added to the menu and to the form (so its shortcut works there).
QAction *CriaItemMenu(QWidget *form, QMenu *menu, const QString &name, const QKeySequence &shortcut = {});
// A button's hint followed by its menu item's shortcut in the user's language, as "Grava (Ctrl+S)".
QString DicaComAtalho(const QString &dica, const QAction *acao);
QAction *CriaSeparador(QWidget *form, QMenu *menu, const QString &name);

// The busy cursor of database work, restored when it goes out of scope.
class TBusyCursor
{
public:
    TBusyCursor();
    ~TBusyCursor();
    TBusyCursor(const TBusyCursor &) = delete;
    TBusyCursor &operator=(const TBusyCursor &) = delete;
};

// A style's standard icon for a widget, made once per style and glyph and read from its image files only when it
// is first drawn (the style reads every size it has when the icon is made).
QIcon IconePadrao(const QWidget *widget, QStyle::StandardPixmap glyph);

class TDBControl;
// The data-aware control a widget is (or is part of), or null.
TDBControl *ControleDeDados(QWidget *widget);

// Finishes a pending edit in a control (data-aware controls write their text into the field).
void FinalizaEdicao(QWidget *control);
