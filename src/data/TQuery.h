#pragma once

#include "TDatabase.h"
#include "TField.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

enum TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert };
enum TUpdateStatus { usUnmodified, usModified, usInserted, usDeleted };

// A named statement parameter and its bound value.
class TParam
{
public:
    explicit TParam(QString name = {})
        : m_name(std::move(name))
    {
    }
    const QString &Name() const { return m_name; }
    const QVariant &Value() const { return m_value; }
    bool IsNull() const { return !m_value.isValid() || m_value.isNull(); }
    void setValue(const QVariant &v) { m_value = v; }
    void setAsString(const QString &v) { m_value = v; }
    void setAsFloat(double v) { m_value = v; }
    void setAsInteger(qint64 v) { m_value = v; }
    void setAsDateTime(const QDateTime &v) { m_value = v; }
    void setAsBytes(const QByteArray &v) { m_value = v; }
    void Clear() { m_value = QVariant(); }
    QString AsString() const { return TField::variantToString(m_value); }

private:
    QString m_name;
    QVariant m_value;
};

// Insert, modify and delete statements that apply a dataset's cached rows; parameters are bound by
// field name to the new values and by "OLD_" + field name to the values as loaded. A modify or delete that
// matches no row fails with "alterado por outro usuário" (statements match the row's change stamp for that);
// the columns an insert or modify returns (RETURNING) become the row's values.
class TUpdateSQL
{
public:
    QStringList InsertSQL;
    QStringList ModifySQL;
    QStringList DeleteSQL;
};

// A query and, when opened, a dataset of its rows in memory: navigation, edit/insert states,
// cached updates applied through an update object, events that may refuse with Abort().
class TQuery : public QObject
{
    Q_OBJECT
public:
    using Event = std::function<void(TQuery &)>;

    explicit TQuery(QObject *parent = nullptr);
    explicit TQuery(const QString &databaseName, QObject *parent = nullptr);
    ~TQuery() override;

    // The database by name (default "Data_Base", case-insensitive) or a given one.
    QString DatabaseName() const { return m_databaseName; }
    void setDatabaseName(const QString &name);
    void setDatabase(TDatabase *db);
    TDatabase &Database() const;

    // The statement, line by line.
    QStringList &SQL() { return m_sql; }
    const QStringList &SQL() const { return m_sql; }
    QString Text() const { return m_sql.join(QLatin1Char('\n')); }

    // Parameters of the statement; values survive edits of the statement text.
    TParam &ParamByName(const QString &name);
    QStringList ParamNames() const;
    void ClearParams() { m_params.clear(); }

    void Open();
    void Close();
    void ExecSQL();
    // Runs the statement with the connection's next statement that waits for an answer, in the same round trip;
    // its failure is raised there.
    void EnfileiraSQL();
    // Statements run again and again: parsed and planned once per connection (the text may still change).
    void Prepare() { m_prepared = true; }
    bool Prepared() const { return m_prepared; }
    bool Active() const { return m_state != dsInactive; }
    void setActive(bool a) { a ? Open() : Close(); }
    qint64 RowsAffected() const { return m_rowsAffected; }
    // Reopens keeping the current record number where possible.
    void Refresh();

    // Fields
    int FieldCount() const { return int(m_fields.size()); }
    TField &Field(int i) const { return *m_fields.at(size_t(i)); }
    TField *FindField(const QString &name) const;
    TField &FieldByName(const QString &name) const;
    QStringList FieldNames() const;
    // Display settings kept by field name across reopenings.
    void setDisplayFormat(const QString &field, const QString &format);

    // Navigation over the visible (not deleted) rows
    int RecordCount() const { return int(m_visible.size()); }
    bool IsEmpty() const { return m_visible.empty(); }
    int RecNo() const { return m_cur + 1; }
    void setRecNo(int recNo);
    bool Eof() const { return m_eof; }
    bool Bof() const { return m_bof; }
    void First();
    void Last();
    void Next();
    void Prior();
    bool
    Locate(const QString &keyFields, const QVariantList &values, bool caseInsensitive = false, bool partialKey = false);
    bool Locate(const QString &keyField, const QVariant &value, bool caseInsensitive = false, bool partialKey = false)
    {
        return Locate(keyField, QVariantList {value}, caseInsensitive, partialKey);
    }
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return m_disableCount > 0; }

    // Editing
    TDataSetState State() const { return m_state; }
    void Edit();
    void Insert();
    void Append();
    void Post();
    void Cancel();
    void Delete();
    // Post when editing or inserting; nothing otherwise.
    void CheckBrowseMode();

    // Cached updates
    bool CachedUpdates() const { return m_cached; }
    void setCachedUpdates(bool c) { m_cached = c; }
    TUpdateSQL *UpdateObject() const { return m_updateObject; }
    void setUpdateObject(TUpdateSQL *u) { m_updateObject = u; }
    bool UpdatesPending() const;
    TUpdateStatus UpdateStatus() const;
    // comOProximo: inserts wait for no answer of their own and go to the server with the transaction's next
    // statement or its COMMIT (one round trip), which raises their failure.
    void ApplyUpdates(bool comOProximo = false);
    void CommitUpdates();
    void CancelUpdates();

    // Events, run in the order of the operations
    Event AfterOpen, AfterClose, AfterScroll, BeforeInsert, AfterInsert, OnNewRecord, BeforeEdit, AfterEdit, BeforePost,
        AfterPost, BeforeCancel, AfterCancel, BeforeDelete, AfterDelete;

    // Cell access for models: row is a 0-based visible row.
    QVariant cellValue(int row, int column) const;
    // The text of a cell as the server sent it (null for SQL NULL), for readers that need no conversion;
    // false when the cell holds a value of this session (edited, inserted) instead.
    bool cellServerText(int row, int column, const char *&text) const;
    QString cellDisplayText(int row, int column) const;
    // A fingerprint of a row's values as the server sent them, to tell whether a row read again changed;
    // 0 when the row holds values of this session (edited, inserted).
    size_t rowFingerprint(int row) const;
    bool isEditingRow(int row) const { return m_state != dsBrowse && m_state != dsInactive && row == m_cur; }

    void databaseGone(TDatabase *db);

signals:
    void opened();
    void closed();
    void rowsChanged(); // rows reloaded, or several added or removed
    // one row enters at, or leaves, a visible row: announced before the rows change, told after
    void rowAboutToBeInserted(int row);
    void rowInserted(int row);
    void rowAboutToBeRemoved(int row);
    void rowRemoved(int row);
    void recordChanged(int row); // values of a visible row changed
    void currentChanged(int row); // the current record moved
    void stateChanged(TDataSetState state);
    void fieldChanged(TField *field);

private:
    friend class TField;
    struct Row
    {
        int src = -1; // row of the loaded result, -1 for inserted rows
        QVector<QVariant> base; // values as last loaded or committed (empty: from the result)
        QVector<QVariant> cur; // values changed since (empty: same as base)
        TUpdateStatus status = usUnmodified;
    };

    void requireActive() const;
    void requireRecord() const;
    QVector<QVariant> boundValues(const QStringList &names) const;
    QVariant resultValue(int src, int column) const;
    static QVariant valueOf(const PGresult *r, int src, int column);
    // the row of the loaded result a visible row shows, or -1 when it holds values of this session
    int serverRow(int row) const;
    QVariant rowValue(const Row &r, int column) const;
    QVariant rowOldValue(const Row &r, int column) const;
    QVector<QVariant> rowValues(const Row &r) const;
    void rebuildVisible();
    // Keeps the current record within the rows after rows came or went.
    void clampCurrent();
    // Tells the views that rows came or went (later, while the controls are disabled).
    void notifyRows();
    // The same for one row that comes or goes at a visible row, before the rows change and after.
    void announceRow(int row, bool inserted);
    void notifyRow(int row, bool inserted);
    void moveTo(int index, bool scrollEvent = true);
    void fireScroll();
    void setState(TDataSetState s);
    void startInsert(int visibleIndex);
    void applyRow(TDatabase &db, Row &r, bool naFila = false);
    // Applies one row at once (datasets without cached updates), in its own transaction when none is open.
    void applyNow(Row &r);
    void execUpdate(TDatabase &db, const QStringList &sql, Row &r, bool naFila = false);
    // what an insert or modify returned (RETURNING) becomes the row's new values
    void aplicaRetorno(Row &r, const PGresult *ret);
    // Before rows change place: inserts still queued on the connection are sent first, so that what they return
    // lands on their rows. Rows dropped (reload, close, cancel) just forget them.
    void aguardaFila();
    void esqueceFila() { ++m_geracao; }
    void run(const Event &e)
    {
        if (e)
            e(*this);
    }

    QVariant fieldValue(int column) const;
    QVariant fieldOldValue(int column) const;
    void setFieldValue(int column, const QVariant &v);
    bool fieldModified(int column) const;
    void setFieldModified(int column, bool m);

    QString m_databaseName = QStringLiteral("Data_Base");
    QPointer<TDatabase> m_database;
    bool m_explicitDatabase = false;
    QStringList m_sql;
    std::vector<TParam> m_params;
    PgResult m_result;
    std::vector<std::unique_ptr<TField>> m_fields;
    QHash<QString, QString> m_displayFormats;
    std::vector<Row> m_rows;
    std::vector<int> m_visible; // indices of m_rows
    int m_cur = -1; // index into m_visible
    bool m_eof = true;
    bool m_bof = true;
    TDataSetState m_state = dsInactive;
    QVector<QVariant> m_buffer;
    QVector<bool> m_blobModified;
    int m_insertedRow = -1; // m_rows index of the record being inserted
    bool m_cached = false;
    bool m_prepared = false;
    TUpdateSQL *m_updateObject = nullptr;
    qint64 m_rowsAffected = 0;
    int m_disableCount = 0;
    bool m_pendingReset = false;
    // inserts of ApplyUpdates queued on the connection, and the rows' generation they belong to
    int m_naFila = 0;
    quint64 m_geracao = 0;
};
