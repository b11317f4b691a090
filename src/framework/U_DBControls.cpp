/*
 * Binds Qt controls to one field of a TQuery. A TFieldDataLink listens to the dataset and tells
 * its control through dataChanged to read the field again; the flag sent along says whether typed
 * text not yet written may be replaced. In the other direction, a user's change first calls Edit
 * on the link to bring the dataset into edit state. The text, memo and date boxes then mark
 * themselves modified and write later in UpdateRecord, while bound combos write at once. The event
 * handlers run these edits and writes inside Guard.
 */
#include "U_DBControls.h"

#include "TQuery.h"
#include "U_Guard.h"

#include <QEvent>
#include <QKeyEvent>
#include <QTimer>

// ---- TFieldDataLink

TFieldDataLink::TFieldDataLink(QObject *parent)
    : QObject(parent)
{
}

void TFieldDataLink::setDataSet(TQuery *dataSet)
{
    // The old dataset's connections go first; otherwise it would keep refreshing the control, and
    // setting the same dataset twice would double each notice.
    for (const auto &c : std::as_const(m_connections))
        disconnect(c);
    m_connections.clear();
    m_dataSet = dataSet;
    if (dataSet) {
        // A control holding typed text keeps it when only another field or the state changed.
        auto hard = [this] {
            if (!m_writing)
                avisa(true);
        };
        m_connections << connect(dataSet, &TQuery::opened, this, hard) << connect(dataSet, &TQuery::closed, this, hard)
                      << connect(dataSet, &TQuery::rowsChanged, this, hard)
                      << connect(dataSet, &TQuery::currentChanged, this, hard)
                      << connect(dataSet,
                                 &TQuery::stateChanged,
                                 this,
                                 [this](TDataSetState state) {
                                     // Entering edit or insert state sends an unforced notice, so
                                     // text already marked as modified survives. Any other state,
                                     // as after a post or a cancel, forces the control back to the
                                     // field's value.
                                     if (!m_writing)
                                         avisa(state != dsEdit && state != dsInsert);
                                 })
                      << connect(dataSet,
                                 &TQuery::fieldChanged,
                                 this,
                                 [this](TField *field) {
                                     if (!m_writing && field == Field())
                                         avisa(true);
                                 })
                      << connect(dataSet, &TQuery::recordChanged, this, [this](int row) {
                             // RecNo counts from 1 and the signal's row from 0: row 4 is the
                             // current record when RecNo is 5.
                             if (!m_writing && m_dataSet && row == m_dataSet->RecNo() - 1)
                                 avisa(false);
                         });
    }
    // The forced notice below covers whatever was waiting, so showing the control later does not
    // refresh it a second time.
    m_pendente = m_pendenteForcado = false;
    emit dataChanged(true);
}

// Opt-in: without this call m_controle stays unset and notices go out at once, as they do for the
// two combos.
void TFieldDataLink::adiaEnquantoOculto(QWidget *controle)
{
    m_controle = controle;
    controle->installEventFilter(this);
}

void TFieldDataLink::avisa(bool force)
{
    if (m_controle && !m_controle->isVisible()) {
        m_pendente = true;
        // Waiting notices merge into one, and force sticks: a forced one followed by an unforced
        // one is delivered as forced.
        m_pendenteForcado = m_pendenteForcado || force;
        return;
    }
    emit dataChanged(force);
}

bool TFieldDataLink::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_controle && event->type() == QEvent::Show && m_pendente) {
        const bool force = m_pendenteForcado;
        // Reset before the signal goes out, so a notice put off while it is handled stays pending.
        m_pendente = m_pendenteForcado = false;
        emit dataChanged(force);
    }
    return QObject::eventFilter(watched, event);
}

void TFieldDataLink::setFieldName(const QString &name)
{
    m_fieldName = name;
    m_pendente = m_pendenteForcado = false;
    emit dataChanged(true);
}

// Null when there is no dataset, it is closed, or no field name is set. The controls show that as
// empty and skip writing.
TField *TFieldDataLink::Field() const
{
    if (!m_dataSet || !m_dataSet->Active() || m_fieldName.isEmpty())
        return nullptr;
    return m_dataSet->FindField(m_fieldName);
}

bool TFieldDataLink::Active() const
{
    return m_dataSet && m_dataSet->Active();
}

bool TFieldDataLink::Editing() const
{
    return m_dataSet && (m_dataSet->State() == dsEdit || m_dataSet->State() == dsInsert);
}

bool TFieldDataLink::Edit()
{
    TField *f = Field();
    if (!f || f->ReadOnly())
        return false;
    if (!Editing())
        m_dataSet->Edit();
    // Asks the dataset again instead of assuming success, so callers learn whether it really
    // entered edit state.
    return Editing();
}

void TFieldDataLink::write(const QVariant &value)
{
    TField *f = Field();
    if (!f)
        return;
    if (!Editing())
        m_dataSet->Edit();
    // Silences this link only, so the control does not reload itself halfway through its own
    // write. Other controls on the same field have their own links and do refresh.
    m_writing = true;
    try {
        f->setValue(value);
    } catch (...) {
        // Without this reset a refused value would leave the link deaf to the dataset from then
        // on.
        m_writing = false;
        throw;
    }
    m_writing = false;
}

// ---- TDBEdit

TDBEdit::TDBEdit(QWidget *parent, const QString &name)
    : QLineEdit(parent)
    , m_link(new TFieldDataLink(this))
{
    setObjectName(name);
    m_link->adiaEnquantoOculto(this);
    connect(m_link, &TFieldDataLink::dataChanged, this, &TDBEdit::refresh);
    connect(this, &QLineEdit::textEdited, this, &TDBEdit::userEdited);
}

void TDBEdit::refresh(bool force)
{
    // Text typed but not yet written survives an unforced notice.
    if (!force && m_modified)
        return;
    const TField *f = m_link->Field();
    m_modified = false;
    if (!f) {
        clear();
        return;
    }
    // While the box has the focus it holds the plain value for editing, otherwise the formatted
    // one.
    setText(hasFocus() ? f->AsString() : f->DisplayText());
}

void TDBEdit::userEdited()
{
    // Taken before Edit, because the state change it causes comes back to refresh while m_modified
    // is still false, and that puts the field's old value in the box.
    const QString typed = m_maiusculas ? text().toUpper() : text();
    const int pos = cursorPosition();
    bool editing = false;
    // The flag stays false unless Edit returns true, so a failure inside Guard is treated like a
    // read-only field.
    Guard([&] { editing = m_link->Edit(); }, this);
    if (!editing) {
        refresh(true);
        return;
    }
    // Entering edit state may have refreshed the box: keep what the user typed.
    if (text() != typed) {
        // setText does not emit textEdited, so this does not come back here; it does move the
        // cursor to the end, hence the saved position.
        setText(typed);
        setCursorPosition(pos);
    }
    m_modified = true;
}

void TDBEdit::UpdateRecord()
{
    if (!m_modified || !m_link->Field())
        return;
    m_link->write(m_maiusculas ? text().toUpper() : text());
    // Reached only when the write did not throw. After a refused value the text still counts as
    // modified and is written again on the next try.
    m_modified = false;
}

void TDBEdit::focusInEvent(QFocusEvent *event)
{
    if (!m_modified)
        refresh(true);
    QLineEdit::focusInEvent(event);
}

void TDBEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // The window losing activation (a box, a pop-up, closing) is not leaving the box.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    const bool ok = Guard(
        [&] {
            UpdateRecord();
            // The focus is already gone here, so this refresh swaps the plain value for the
            // formatted one.
            if (!m_modified)
                refresh(true);
            if (OnExit)
                OnExit(this);
        },
        this);
    // a refused value or a refused exit keeps the focus in the box
    if (!ok)
        QTimer::singleShot(0, this, [this] { setFocus(); });
}

void TDBEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Enter does not move the focus, so the value is written here instead of on leaving.
        Guard([&] { UpdateRecord(); }, this);
        // Ignored so that the key goes on to the parent widget.
        event->ignore();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

// ---- TDBMemo

TDBMemo::TDBMemo(QWidget *parent, const QString &name)
    : QPlainTextEdit(parent)
    , m_link(new TFieldDataLink(this))
{
    setObjectName(name);
    // Tab moves on to the next box, as in every other box of a form
    setTabChangesFocus(true);
    m_link->adiaEnquantoOculto(this);
    connect(m_link, &TFieldDataLink::dataChanged, this, &TDBMemo::refresh);
    connect(this, &QPlainTextEdit::textChanged, this, &TDBMemo::userEdited);
}

void TDBMemo::refresh(bool force)
{
    if (!force && m_modified)
        return;
    const TField *f = m_link->Field();
    // setPlainText emits textChanged just as typing does; the flag keeps userEdited from taking a
    // load for an edit.
    m_loading = true;
    setPlainText(f ? f->AsString() : QString());
    m_loading = false;
    m_modified = false;
}

void TDBMemo::userEdited()
{
    // Only the first change after a load asks for edit state; later ones find the memo already
    // modified.
    if (m_loading || m_modified)
        return;
    const QString typed = toPlainText();
    bool editing = false;
    Guard([&] { editing = m_link->Edit(); }, this);
    if (!editing) {
        refresh(true);
        return;
    }
    if (toPlainText() != typed) {
        m_loading = true;
        setPlainText(typed);
        // Setting the text puts the cursor at the start, so it is moved to the end, where typing
        // usually goes on.
        moveCursor(QTextCursor::End);
        m_loading = false;
    }
    m_modified = true;
}

void TDBMemo::UpdateRecord()
{
    if (!m_modified || !m_link->Field())
        return;
    m_link->write(toPlainText());
    m_modified = false;
}

void TDBMemo::focusOutEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusOutEvent(event);
    Guard([&] { UpdateRecord(); }, this);
}

// ---- TDBText

TDBText::TDBText(QWidget *parent, const QString &name)
    : QLabel(parent)
    , m_link(new TFieldDataLink(this))
{
    setObjectName(name);
    m_link->adiaEnquantoOculto(this);
    connect(m_link, &TFieldDataLink::dataChanged, this, &TDBText::refresh);
}

void TDBText::setDataSource(TQuery *dataSet)
{
    m_link->setDataSet(dataSet);
    // The extra connection belongs to the old dataset and has to be made again for the new one.
    followRecord();
}

void TDBText::setOnGetText(std::function<QString(const TField &, const QString &)> f)
{
    m_onGetText = std::move(f);
    followRecord();
    refresh(true);
}

// A text made by the caller's function may depend on other fields than the bound one, which the
// link does not report. With such a function set, a change of any field therefore refreshes the
// label.
void TDBText::followRecord()
{
    disconnect(m_record);
    if (m_onGetText && m_link->DataSet())
        m_record = connect(m_link->DataSet(), &TQuery::fieldChanged, this, [this] { refresh(true); });
}

void TDBText::refresh(bool)
{
    const TField *f = m_link->Field();
    if (!f)
        setText(QString());
    else
        setText(m_onGetText ? m_onGetText(*f, f->DisplayText()) : f->DisplayText());
}

// ---- TDBComboBox

TDBComboBox::TDBComboBox(QWidget *parent, const QString &name)
    : QComboBox(parent)
    , m_link(new TFieldDataLink(this))
{
    setObjectName(name);
    setEditable(false);
    connect(m_link, &TFieldDataLink::dataChanged, this, &TDBComboBox::refresh);
    connect(this, &QComboBox::activated, this, &TDBComboBox::userChose);
}

void TDBComboBox::refresh(bool)
{
    const TField *f = m_link->Field();
    // Keeps the index change from reaching listeners as if someone had chosen an item.
    const QSignalBlocker block(this);
    // Trimmed, so a padded value such as "A  " finds the item "A". A missing field or an unknown
    // value gives -1, no choice.
    setCurrentIndex(f ? findText(f->AsString().trimmed()) : -1);
}

void TDBComboBox::userChose(int index)
{
    Guard(
        [&] {
            if (!m_link->Edit()) {
                // The combo already shows the refused pick, so it is put back to the field's
                // value.
                refresh(true);
                return;
            }
            m_link->write(itemText(index));
            emit changed();
        },
        this);
}

void TDBComboBox::choose(const QString &text)
{
    const int index = findText(text);
    if (index < 0)
        return;
    setCurrentIndex(index);
    // setCurrentIndex does not emit activated, so the choice has to be passed on by hand.
    userChose(index);
}

// ---- TDBLookupComboBox

TDBLookupComboBox::TDBLookupComboBox(QWidget *parent, const QString &name)
    : QComboBox(parent)
    , m_link(new TFieldDataLink(this))
{
    setObjectName(name);
    setEditable(false);
    connect(m_link, &TFieldDataLink::dataChanged, this, &TDBLookupComboBox::refresh);
    connect(this, &QComboBox::activated, this, &TDBLookupComboBox::userChose);
}

void TDBLookupComboBox::setListSource(TQuery *list, const QString &keyField, const QString &listField)
{
    for (const auto &c : std::as_const(m_listConnections))
        disconnect(c);
    m_listConnections.clear();
    m_list = list;
    m_keyField = keyField;
    m_listField = listField;
    if (list)
        m_listConnections << connect(list, &TQuery::rowsChanged, this, &TDBLookupComboBox::reload)
                          << connect(list, &TQuery::rowInserted, this, &TDBLookupComboBox::reload)
                          << connect(list, &TQuery::rowRemoved, this, &TDBLookupComboBox::reload);
    // Runs for a null list too, which empties the combo.
    reload();
}

void TDBLookupComboBox::reload()
{
    const QSignalBlocker block(this);
    clear();
    if (m_list && m_list->Active()) {
        const TField *key = m_list->FindField(m_keyField);
        const TField *shown = m_list->FindField(m_listField.isEmpty() ? m_keyField : m_listField);
        if (key && shown) {
            // Each item shows the list field and carries the key field as its data; the lookups
            // below compare that data and not the shown text.
            for (int row = 0; row < m_list->RecordCount(); ++row)
                addItem(m_list->cellDisplayText(row, shown->Index()), m_list->cellValue(row, key->Index()));
        }
    }
    // Clearing the items lost the current index, so it is found again from the field, or from
    // m_key when unbound.
    refresh(true);
}

void TDBLookupComboBox::refresh(bool)
{
    if (!m_link->DataSet()) {
        // unbound: the choice is the combo's own; keep it across reloads of the list
        setKeyValue(m_key);
        return;
    }
    const TField *f = m_link->Field();
    const QSignalBlocker block(this);
    int found = -1;
    if (f && !f->IsNull()) {
        const QString key = f->AsString();
        for (int i = 0; i < count() && found < 0; ++i)
            if (TField::variantToString(itemData(i)) == key)
                found = i;
    }
    // A null field or a key missing from the list leaves the combo without a choice.
    setCurrentIndex(found);
}

void TDBLookupComboBox::setKeyValue(const QVariant &key)
{
    // Kept even when no item matches, so a key set before the list is filled is found at the next
    // reload.
    m_key = key;
    int found = -1;
    const QString text = TField::variantToString(key);
    // An empty key text matches nothing, so a null key clears the choice.
    for (int i = 0; i < count() && found < 0 && !text.isEmpty(); ++i)
        if (TField::variantToString(itemData(i)) == text)
            found = i;
    {
        const QSignalBlocker block(this);
        setCurrentIndex(found);
    }
    // an unbound combo moves its list to the chosen row
    if (found >= 0 && !m_link->DataSet() && m_list && m_list->Active() && !m_keyField.isEmpty())
        m_list->Locate(m_keyField, itemData(found));
}

QVariant TDBLookupComboBox::KeyValue() const
{
    return currentIndex() < 0 ? QVariant() : itemData(currentIndex());
}

void TDBLookupComboBox::userChose(int index)
{
    Guard(
        [&] {
            if (!m_link->DataSet()) {
                // Unbound, there is no field to write: the pick becomes m_key, and setKeyValue
                // moves the list to its row.
                setKeyValue(itemData(index));
                emit changed();
                return;
            }
            if (!m_link->Edit()) {
                refresh(true);
                return;
            }
            m_link->write(itemData(index));
            emit changed();
        },
        this);
    // a pick from the open list is followed by the close-up hidePopup has queued
    if (!m_popupOpen && !m_closeUpPending)
        emitCloseUp();
}

void TDBLookupComboBox::showPopup()
{
    m_popupOpen = true;
    QComboBox::showPopup();
}

void TDBLookupComboBox::hidePopup()
{
    QComboBox::hidePopup();
    // Hiding a list that was not open must not announce a close-up.
    if (!m_popupOpen)
        return;
    m_popupOpen = false;
    // Qt hides the list before it reports the pick: the close-up waits until the pick is applied.
    m_closeUpPending = true;
    // With a pick from the list the order is: hidePopup queues this call, userChose applies the
    // pick and sees the pending flag, then closeUp goes out once. Closing the list without a pick
    // still gives one closeUp.
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_closeUpPending = false;
            emitCloseUp();
        },
        Qt::QueuedConnection);
}

void TDBLookupComboBox::emitCloseUp()
{
    emit closeUp();
}

// The result tells whether the key is in the list; a refused edit still returns true.
bool TDBLookupComboBox::chooseKey(const QVariant &key)
{
    for (int i = 0; i < count(); ++i) {
        if (TField::variantToString(itemData(i)) == TField::variantToString(key)) {
            setCurrentIndex(i);
            userChose(i);
            return true;
        }
    }
    return false;
}

// ---- TDBDateEdit

namespace {
const QDate nullDate(1900, 1, 1);
}

TDBDateEdit::TDBDateEdit(QWidget *parent, const QString &name, bool withTime)
    : QDateTimeEdit(parent)
    , m_link(new TFieldDataLink(this))
    , m_withTime(withTime)
{
    setObjectName(name);
    setDisplayFormat(withTime ? QStringLiteral("dd/MM/yyyy HH:mm") : QStringLiteral("dd/MM/yyyy"));
    setCalendarPopup(true);
    // The earliest date stands for null. Qt shows the special text instead of the date at the
    // minimum, so a blank special text makes the box look empty.
    setMinimumDateTime(nullDate.startOfDay());
    setSpecialValueText(QStringLiteral(" "));
    m_link->adiaEnquantoOculto(this);
    connect(m_link, &TFieldDataLink::dataChanged, this, &TDBDateEdit::refresh);
    connect(this, &QDateTimeEdit::dateTimeChanged, this, &TDBDateEdit::userEdited);
    refresh(true);
}

bool TDBDateEdit::isNull() const
{
    return dateTime() == minimumDateTime();
}

void TDBDateEdit::refresh(bool force)
{
    if (!force && m_modified)
        return;
    const TField *f = m_link->Field();
    m_loading = true;
    // Goes through m_loading because setDateTime emits dateTimeChanged, which would otherwise
    // count as a user's edit.
    setDateTime(f && !f->IsNull() ? f->AsDateTime() : minimumDateTime());
    m_loading = false;
    m_modified = false;
}

void TDBDateEdit::userEdited()
{
    if (m_loading)
        return;
    if (m_modified)
        return;
    // Saved before Edit for the same reason as in TDBEdit: entering edit state may load the
    // field's old value over it.
    const QDateTime typed = dateTime();
    bool editing = false;
    Guard([&] { editing = m_link->Edit(); }, this);
    if (!editing) {
        refresh(true);
        return;
    }
    if (dateTime() != typed) {
        m_loading = true;
        setDateTime(typed);
        m_loading = false;
    }
    m_modified = true;
}

void TDBDateEdit::setUserValue(const QDateTime &value)
{
    setDateTime(value.isValid() ? value : minimumDateTime());
    // Called directly as well, because setting the date already shown emits no signal. When the
    // signal did mark the box as modified, this second call returns at once.
    userEdited();
}

void TDBDateEdit::UpdateRecord()
{
    if (!m_modified || !m_link->Field())
        return;
    if (isNull())
        m_link->write(QVariant());
    else
        m_link->write(m_withTime ? dateTime() : date().startOfDay());
    m_modified = false;
}

void TDBDateEdit::focusOutEvent(QFocusEvent *event)
{
    QDateTimeEdit::focusOutEvent(event);
    Guard([&] { UpdateRecord(); }, this);
}

bool TDBDateEdit::focusNextPrevChild(bool next)
{
    // Tab leaves the box, also while it is empty (its sections are walked with the arrow keys)
    return QWidget::focusNextPrevChild(next);
}

void TDBDateEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Guard([&] { UpdateRecord(); }, this);
        event->ignore();
        return;
    }
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::ControlModifier) {
        // An invalid date becomes the minimum in setUserValue, so Ctrl+Delete empties the box and
        // UpdateRecord later writes null.
        setUserValue(QDateTime());
        return;
    }
    // only digits and the date's own separators are typed
    const QString texto = event->text();
    // Keys without printable text, such as Backspace and the arrows, and Ctrl or Alt combinations
    // skip this check and reach the base class.
    if (!texto.isEmpty() && texto.at(0).isPrint() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        const QChar c = texto.at(0);
        if (!c.isDigit() && c != QLatin1Char('/') && c != QLatin1Char(':') && c != QLatin1Char(' ')) {
            // Accepted so that the refused character does not travel on to the parent widget.
            event->accept();
            return;
        }
    }
    QDateTimeEdit::keyPressEvent(event);
}
