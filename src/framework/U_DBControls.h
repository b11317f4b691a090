#pragma once

#include "U_Form.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <functional>

class TQuery;
class TField;

// Binds a control to one field of a dataset and tells it when the shown value must change.
class TFieldDataLink : public QObject
{
    Q_OBJECT
public:
    explicit TFieldDataLink(QObject *parent = nullptr);

    TQuery *DataSet() const { return m_dataSet; }
    void setDataSet(TQuery *dataSet);
    const QString &FieldName() const { return m_fieldName; }
    void setFieldName(const QString &name);

    // The bound field of the open dataset, or null.
    TField *Field() const;
    bool Active() const;
    bool Editing() const;
    // Puts the dataset into edit state (insert when empty); false when it cannot be edited.
    bool Edit();

    // Writes a value into the field without refreshing the control that writes it.
    void write(const QVariant &value);
    bool writing() const { return m_writing; }

    // A control that only shows its field: while it is hidden (a closed screen, another tab) the dataset's changes
    // are kept and announced once when it shows, instead of laying its text out again at every row and field.
    void adiaEnquantoOculto(QWidget *controle);

signals:
    // force: the shown value must change even when the control holds typed text.
    void dataChanged(bool force);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void avisa(bool force);

    QPointer<TQuery> m_dataSet;
    QString m_fieldName;
    QList<QMetaObject::Connection> m_connections;
    bool m_writing = false;
    QWidget *m_controle = nullptr;
    bool m_pendente = false;
    bool m_pendenteForcado = false;
};

// A control that keeps typed text until it writes it into its field.
class TDBControl
{
public:
    virtual ~TDBControl() = default;
    // Writes pending changes into the field.
    virtual void UpdateRecord() = 0;
    virtual TFieldDataLink *DataLink() const = 0;
    void setDataSource(TQuery *dataSet) { DataLink()->setDataSet(dataSet); }
    void setDataField(const QString &field) { DataLink()->setFieldName(field); }
};

// Edit box bound to a field; writes on leaving or Enter; OnExit runs after the write.
class TDBEdit : public QLineEdit, public TDBControl
{
    Q_OBJECT
public:
    explicit TDBEdit(QWidget *parent = nullptr, const QString &name = QString());
    void UpdateRecord() override;
    TFieldDataLink *DataLink() const override { return m_link; }
    bool Modified() const { return m_modified; }
    // Upper case: what is typed shows and is written in capitals.
    bool Maiusculas() const { return m_maiusculas; }
    void setMaiusculas(bool m) { m_maiusculas = m; }

    TNotifyEvent OnExit;

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void refresh(bool force);
    void userEdited();
    TFieldDataLink *m_link;
    bool m_modified = false;
    bool m_maiusculas = false;
};

// Memo bound to a text field; writes on leaving.
class TDBMemo : public QPlainTextEdit, public TDBControl
{
    Q_OBJECT
public:
    explicit TDBMemo(QWidget *parent = nullptr, const QString &name = QString());
    void UpdateRecord() override;
    TFieldDataLink *DataLink() const override { return m_link; }
    bool Modified() const { return m_modified; }

protected:
    void focusOutEvent(QFocusEvent *event) override;

private:
    void refresh(bool force);
    void userEdited();
    TFieldDataLink *m_link;
    bool m_modified = false;
    bool m_loading = false;
};

// Label showing a field's display text.
class TDBText : public QLabel
{
    Q_OBJECT
public:
    explicit TDBText(QWidget *parent = nullptr, const QString &name = QString());
    TFieldDataLink *DataLink() const { return m_link; }
    void setDataSource(TQuery *dataSet);
    void setDataField(const QString &field) { m_link->setFieldName(field); }
    // The text shown from the field and its display text; set, the label follows every field of the record,
    // as the text may depend on them.
    void setOnGetText(std::function<QString(const TField &, const QString &texto)> f);

private:
    void refresh(bool force);
    void followRecord();
    TFieldDataLink *m_link;
    std::function<QString(const TField &, const QString &)> m_onGetText;
    QMetaObject::Connection m_record;
};

// Drop-down list of fixed texts bound to a field; the chosen text is written at once.
class TDBComboBox : public QComboBox, public TDBControl
{
    Q_OBJECT
public:
    explicit TDBComboBox(QWidget *parent = nullptr, const QString &name = QString());
    void UpdateRecord() override { }
    TFieldDataLink *DataLink() const override { return m_link; }
    // Chooses an entry as the user would.
    void choose(const QString &text);

signals:
    // The user chose an entry (after it was written).
    void changed();

private:
    void refresh(bool force);
    void userChose(int index);
    TFieldDataLink *m_link;
};

// Drop-down list of the rows of another dataset: shows ListField, writes KeyField into the field.
class TDBLookupComboBox : public QComboBox, public TDBControl
{
    Q_OBJECT
public:
    explicit TDBLookupComboBox(QWidget *parent = nullptr, const QString &name = QString());
    void UpdateRecord() override { }
    TFieldDataLink *DataLink() const override { return m_link; }

    void setListSource(TQuery *list, const QString &keyField, const QString &listField);
    TQuery *ListSource() const { return m_list; }
    QVariant KeyValue() const;
    // Shows the entry with this key without telling anyone (no entry: blank). Without a bound field the
    // combo keeps the choice itself and moves its list to the chosen row.
    void setKeyValue(const QVariant &key);
    // Chooses the row with this key as the user would; false when the list has no such key.
    Q_INVOKABLE bool chooseKey(const QVariant &key);

    void showPopup() override;
    void hidePopup() override;

signals:
    void changed();
    // The user is done with the list: it closed (with a pick, Esc or a click elsewhere), or an entry was
    // chosen without opening it. Emitted once, after the pick has been applied.
    void closeUp();

private:
    void emitCloseUp();
    void reload();
    void refresh(bool force);
    void userChose(int index);
    TFieldDataLink *m_link;
    QPointer<TQuery> m_list;
    QString m_keyField;
    QString m_listField;
    QVariant m_key;
    QList<QMetaObject::Connection> m_listConnections;
    bool m_popupOpen = false;
    bool m_closeUpPending = false;
};

// Date (or date and time) edit bound to a field; a null value shows blank. Writes on leaving or Enter.
class TDBDateEdit : public QDateTimeEdit, public TDBControl
{
    Q_OBJECT
public:
    explicit TDBDateEdit(QWidget *parent = nullptr, const QString &name = QString(), bool withTime = false);
    void UpdateRecord() override;
    TFieldDataLink *DataLink() const override { return m_link; }
    bool Modified() const { return m_modified; }
    bool isNull() const;
    // Sets the value as the user would (an invalid value clears it).
    void setUserValue(const QDateTime &value);

protected:
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void refresh(bool force);
    void userEdited();
    TFieldDataLink *m_link;
    bool m_withTime;
    bool m_modified = false;
    bool m_loading = false;
};

// Date and time edit bound to a field.
class TDBDateTimeEdit : public TDBDateEdit
{
    Q_OBJECT
public:
    explicit TDBDateTimeEdit(QWidget *parent = nullptr, const QString &name = QString())
        : TDBDateEdit(parent, name, true)
    {
    }
};
