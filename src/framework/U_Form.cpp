#include "U_Form.h"

#include "U_DBControls.h"
#include "U_DBGrid.h"
#include "U_Guard.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QHash>
#include <QIcon>
#include <QIconEngine>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>
#include <utility>

// ---- TSpeedButton

TSpeedButton::TSpeedButton(QWidget *parent, const QString &name)
    : QToolButton(parent)
{
    setObjectName(name);
    setAutoRaise(true);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(70, 32);
    setIconSize(QSize(14, 14));
    QFont f = font();
    f.setBold(true);
    setFont(f);
    // navy only while enabled: the disabled group keeps the style's grey
    QPalette pal = palette();
    for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive})
        pal.setColor(g, QPalette::ButtonText, QColor(0, 0, 128));
    setPalette(pal);
}

void TSpeedButton::larguraDoTexto(QStringList textos)
{
    if (textos.isEmpty())
        textos << text();
    int largura = 70;
    for (QString &t : textos)
        largura = std::max(largura, fontMetrics().horizontalAdvance(t.remove(QLatin1Char('&'))) + 12);
    setFixedWidth(largura);
}

// ---- TToolBarStrip

namespace {

QFrame *whiteFrame(QWidget *parent, const QString &name)
{
    auto *f = new QFrame(parent);
    f->setObjectName(name);
    f->setAutoFillBackground(true);
    QPalette pal = f->palette();
    pal.setColor(QPalette::Window, Qt::white);
    f->setPalette(pal);
    return f;
}

} // namespace

TToolBarStrip TToolBarStrip::create(QWidget *parent)
{
    TToolBarStrip s;
    s.Panel_ToolBar = whiteFrame(parent, QStringLiteral("Panel_ToolBar"));
    s.Panel_ToolBar->setFixedHeight(37);
    auto *v = new QVBoxLayout(s.Panel_ToolBar);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    s.Bevel_Panel = new QFrame(s.Panel_ToolBar);
    s.Bevel_Panel->setObjectName(QStringLiteral("Bevel_Panel"));
    s.Bevel_Panel->setFrameShape(QFrame::HLine);
    s.Bevel_Panel->setFrameShadow(QFrame::Sunken);
    s.Panel_TopToolBar = whiteFrame(s.Panel_ToolBar, QStringLiteral("Panel_TopToolBar"));
    s.Panel_TopToolBar->setFixedHeight(5);
    s.ToolBar1 = whiteFrame(s.Panel_ToolBar, QStringLiteral("ToolBar1"));
    auto *h = new QHBoxLayout(s.ToolBar1);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);
    s.Panel_Separator_1 = whiteFrame(s.ToolBar1, QStringLiteral("Panel_Separator_1"));
    s.Panel_Separator_1->setFixedWidth(4);
    h->addWidget(s.Panel_Separator_1);
    h->addStretch(1);
    v->addWidget(s.Panel_TopToolBar);
    v->addWidget(s.ToolBar1, 1);
    v->addWidget(s.Bevel_Panel);
    return s;
}

namespace {

// The style's icon, asked of it the first time the icon is drawn or measured.
class TIconeAdiado : public QIconEngine
{
public:
    TIconeAdiado(QStyle *estilo, QStyle::StandardPixmap glyph)
        : m_estilo(estilo)
        , m_glyph(glyph)
    {
    }
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        icone().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icone().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icone().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return icone().pixmap(size, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icone().availableSizes(mode, state);
    }
    // the style has an icon for every standard glyph: asking need not read it
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("TIconeAdiado"); }
    QIconEngine *clone() const override { return new TIconeAdiado(*this); }

private:
    QIcon &icone()
    {
        if (!m_feito->pronto) {
            // the icon is shared by its copies: made once for all of them
            QStyle *estilo = m_estilo ? m_estilo.data() : QApplication::style();
            m_feito->icone = estilo->standardIcon(m_glyph);
            m_feito->pronto = true;
        }
        return m_feito->icone;
    }
    struct Feito
    {
        QIcon icone;
        bool pronto = false;
    };
    QPointer<QStyle> m_estilo;
    QStyle::StandardPixmap m_glyph;
    std::shared_ptr<Feito> m_feito = std::make_shared<Feito>();
};

} // namespace

QIcon IconePadrao(const QWidget *widget, QStyle::StandardPixmap glyph)
{
    // every screen shows the same few icons: each is read from its image files once per style
    static QHash<QPair<QString, int>, QIcon> icones;
    QStyle *estilo = widget ? widget->style() : QApplication::style();
    const QPair<QString, int> chave {estilo->name(), int(glyph)};
    auto it = icones.find(chave);
    if (it == icones.end())
        it = icones.insert(chave, QIcon(new TIconeAdiado(estilo, glyph)));
    return *it;
}

TSpeedButton *TToolBarStrip::addButton(const QString &name, QStyle::StandardPixmap glyph)
{
    auto *b = new TSpeedButton(ToolBar1, name);
    b->setIcon(IconePadrao(ToolBar1, glyph));
    auto *h = static_cast<QHBoxLayout *>(ToolBar1->layout());
    h->insertWidget(h->count() - 1, b);
    return b;
}

QFrame *TToolBarStrip::addDivider(const QString &name)
{
    auto *d = new QFrame(ToolBar1);
    d->setObjectName(name);
    d->setFrameShape(QFrame::VLine);
    d->setFrameShadow(QFrame::Sunken);
    d->setFixedWidth(8);
    auto *h = static_cast<QHBoxLayout *>(ToolBar1->layout());
    h->insertWidget(h->count() - 1, d);
    return d;
}

// ---- TForm

TForm::TForm(QWidget *parent)
    : QDialog(parent)
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    m_root = new QVBoxLayout(this);
    m_root->setContentsMargins(0, 0, 0, 0);
    m_root->setSpacing(0);
    OnShow = [this](QObject *sender) { FormShow(sender); };
}

TForm::~TForm()
{
    if (m_filtering)
        qApp->removeEventFilter(this);
}

void TForm::ProcessMessages()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

int TForm::ShowModal()
{
    m_modalResult = mrNone;
    exec();
    return m_modalResult == mrNone ? mrCancel : m_modalResult;
}

void TForm::finish(int result)
{
    m_modalResult = result;
    // Closing while the screen is being shown (its show handler may process events): the modal loop has
    // not started yet, so the close waits until the showing is over.
    if (m_showing) {
        m_depoisDeMostrar = [this, result] { finish(result); };
        return;
    }
    m_finishing = true;
    done(result);
    m_finishing = false;
}

void TForm::setModalResult(int result)
{
    if (result == mrNone)
        return;
    bool canClose = true;
    FormClose(canClose);
    if (canClose)
        finish(result);
}

void TForm::Close()
{
    setModalResult(mrCancel);
}

void TForm::FormShow(QObject *) { }

void TForm::FormActivate() { }

void TForm::FormClose(bool &) { }

bool TForm::FormKeyPress(QKeyEvent *)
{
    return false;
}

void TForm::reject()
{
    Guard([this] { Close(); }, this);
}

void TForm::accept()
{
    Guard([this] { setModalResult(mrOk); }, this);
}

void TForm::contextMenuEvent(QContextMenuEvent *event)
{
    if (m_popupMenu)
        m_popupMenu->popup(event->globalPos());
    else
        QDialog::contextMenuEvent(event);
}

QWidget *TForm::criaAreaCliente()
{
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("ClientArea"));
    m_root->addWidget(m_client, 1);
    return m_client;
}

void TForm::showEvent(QShowEvent *event)
{
    if (!m_centred && !parentWidget()) {
        m_centred = true;
        if (const QScreen *s = screen()) {
            QRect r = frameGeometry();
            r.moveCenter(s->availableGeometry().center());
            move(r.topLeft());
        }
    }
    if (!m_filtering) {
        qApp->installEventFilter(this);
        m_filtering = true;
    }
    QDialog::showEvent(event);
    m_showing = true;
    if (OnShow)
        Guard([this] { OnShow(this); }, this);
    m_showing = false;
    // a close asked for while the screen was being shown is made now, once
    if (m_depoisDeMostrar)
        QTimer::singleShot(0, this, std::exchange(m_depoisDeMostrar, nullptr));
}

void TForm::hideEvent(QHideEvent *event)
{
    if (m_filtering) {
        qApp->removeEventFilter(this);
        m_filtering = false;
    }
    QDialog::hideEvent(event);
}

void TForm::closeEvent(QCloseEvent *event)
{
    // Our own close (done) has asked FormClose already.
    if (m_finishing) {
        event->accept();
        return;
    }
    // A close from outside while the show handler runs: the modal loop has not started, and hiding now
    // would leave it waiting with no window. The close is made again once the showing is over.
    if (m_showing) {
        event->ignore();
        m_depoisDeMostrar = [this] { close(); };
        return;
    }
    // The window's close box or a close() from outside: FormClose decides, and Qt finishes the close
    // (hiding ends a modal loop; the last window closed lets the application quit).
    // A refusal or an error in FormClose (a failed save) keeps the screen open, as Exit does.
    bool canClose = false;
    Guard(
        [&] {
            bool agreed = true;
            FormClose(agreed);
            canClose = agreed;
        },
        this);
    if (!canClose) {
        event->ignore();
        return;
    }
    m_modalResult = mrCancel;
    setResult(mrCancel);
    event->accept();
}

void TForm::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}

void TForm::keyPressEvent(QKeyEvent *event)
{
    // Esc closes a screen only through its own menu item; Enter never presses a default button.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TForm::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        Guard([this] { FormActivate(); }, this);
    return QDialog::event(event);
}

bool TForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !m_keyPreview)
        return QDialog::eventFilter(watched, event);
    auto *w = qobject_cast<QWidget *>(watched);
    if (!w || w->window() != this)
        return false;
    // Key events climb from the focused control to its parents: act once, on the first receiver.
    QWidget *first = QApplication::focusWidget();
    if (first ? w != first : w != this)
        return false;
    bool consumed = false;
    Guard([&] { consumed = FormKeyPress(static_cast<QKeyEvent *>(event)); }, this);
    return consumed;
}

// ---- helpers

QAction *CriaItemMenu(QWidget *form, QMenu *menu, const QString &name, const QKeySequence &shortcut)
{
    auto *a = new QAction(form);
    a->setObjectName(name);
    if (!shortcut.isEmpty()) {
        a->setShortcut(shortcut);
        a->setShortcutContext(Qt::WindowShortcut);
        form->addAction(a);
    }
    menu->addAction(a);
    return a;
}

QString DicaComAtalho(const QString &dica, const QAction *acao)
{
    if (!acao || acao->shortcut().isEmpty())
        return dica;
    return dica + QStringLiteral(" (") + acao->shortcut().toString(QKeySequence::NativeText) + QLatin1Char(')');
}

QAction *CriaSeparador(QWidget *form, QMenu *menu, const QString &name)
{
    auto *a = new QAction(form);
    a->setObjectName(name);
    a->setSeparator(true);
    menu->addAction(a);
    return a;
}

TBusyCursor::TBusyCursor()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

TBusyCursor::~TBusyCursor()
{
    QApplication::restoreOverrideCursor();
}

bool TForm::RegraTeclaEnter(QKeyEvent *event, bool memoTakesEnter)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    if ((event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    QWidget *focused = QApplication::focusWidget();
    // The focus may sit in a child of a control (a grid's viewport, an editor inside a grid).
    for (QWidget *w = focused; w && w != this; w = w->parentWidget()) {
        if (auto *grid = qobject_cast<TDBGrid *>(w)) {
            if (grid->isEditing())
                return false;
            const int n = grid->ColumnCount();
            if (n > 0)
                grid->setSelectedIndex((grid->SelectedIndex() + 1) % n);
            return false;
        }
    }
    if (memoTakesEnter && (qobject_cast<QPlainTextEdit *>(focused) || qobject_cast<QTextEdit *>(focused)))
        return false;
    if (focused && focused != this) {
        if (TDBControl *control = ControleDeDados(focused))
            control->UpdateRecord();
    }
    focusNextChild();
    return true;
}

TDBControl *ControleDeDados(QWidget *widget)
{
    // The focus may sit in a part of the control (the line edit of a date edit).
    for (int level = 0; widget && level < 3; ++level, widget = widget->parentWidget()) {
        if (auto *c = dynamic_cast<TDBControl *>(widget))
            return c;
        if (widget->isWindow())
            break;
    }
    return nullptr;
}

void FinalizaEdicao(QWidget *control)
{
    if (!control)
        return;
    if (TDBControl *c = ControleDeDados(control))
        c->UpdateRecord();
    control->clearFocus();
}
