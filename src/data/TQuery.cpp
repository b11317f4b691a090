/*
 * Runs a PostgreSQL statement and, when opened, keeps its rows in memory as a navigable, editable
 * dataset. Open keeps the libpq result and one light Row per record; values are converted from the
 * server's text on each read, and a Row holds values of its own only once it is changed. The
 * cursor m_cur indexes m_visible, which in turn indexes m_rows, so deleted rows can stay stored
 * but hidden. Edits go to m_buffer, Post moves them into the row, and they reach the database
 * either at once (applyNow) or later through ApplyUpdates followed by CommitUpdates. Inserts may
 * be queued on the connection, so code that shifts rows first flushes that queue or bumps
 * m_geracao to make late answers harmless.
 */
#include "TQuery.h"

#include "DbError.h"
#include "Formats.h"
#include "SqlParams.h"

#include <QDateTime>
#include <QTimeZone>
#include <charconv>
#include <cstring>

namespace {

// Groups PostgreSQL type oids into field types. The listed oids are the ones valueOf converts, so
// a field's type and its variant agree; a type added here needs its case there too. Types not
// listed are shown as the server's text.
TFieldType fieldTypeOf(Oid oid)
{
    switch (oid) {
    case 20: // int8
    case 21: // int2
    case 23: // int4
    case 26: // oid
        return ftInteger;
    case 700: // float4
    case 701: // float8
    case 1700: // numeric
        return ftFloat;
    case 1082: // date
    case 1114: // timestamp
    case 1184: // timestamptz
        return ftDateTime;
    case 16:
        return ftBoolean;
    case 17:
        return ftBlob;
    default:
        return ftString;
    }
}

// Returns an invalid QDateTime for text that is not a plain date, including "infinity", which is
// under 10 characters. With withZone the result is in local time; without it the digits are taken
// as local time unchanged.
QDateTime parseTimestamp(const char *s, bool withZone)
{
    const QString t = QString::fromLatin1(s);
    if (t.size() < 10)
        return QDateTime();
    // "yyyy-MM-dd" and "HH:mm:ss" read digit by digit: the server's own layout
    const auto numero = [s](int de, int n) {
        int v = 0;
        for (int i = de; i < de + n; ++i) {
            if (s[i] < '0' || s[i] > '9')
                return -1;
            v = v * 10 + (s[i] - '0');
        }
        return v;
    };
    const int ano = numero(0, 4);
    const QDate d = ano > 0 && s[4] == '-' && s[7] == '-' ? QDate(ano, numero(5, 2), numero(8, 2)) : QDate();
    if (!d.isValid())
        return QDateTime();
    QTime time(0, 0);
    int pos = 10;
    if (t.size() >= 19 && t.at(10) == QLatin1Char(' ')) {
        time = s[13] == ':' && s[16] == ':' ? QTime(numero(11, 2), numero(14, 2), numero(17, 2)) : QTime();
        pos = 19;
        if (pos < t.size() && t.at(pos) == QLatin1Char('.')) {
            int j = pos + 1;
            while (j < t.size() && t.at(j).isDigit())
                ++j;
            // Padding before cutting gives whole milliseconds for any number of digits: ".5"
            // becomes "5000", then "500", so 500 ms; ".123456" is cut to 123 ms.
            const QString frac = (t.mid(pos + 1, j - pos - 1) + QStringLiteral("000")).left(3);
            time = time.addMSecs(frac.toInt());
            pos = j;
        }
    }
    QDateTime out(d, time);
    if (withZone && pos < t.size()) {
        // "+hh", "+hh:mm" or "+hh:mm:ss": convert to local time
        const QString z = t.mid(pos);
        const int sign = z.startsWith(QLatin1Char('-')) ? -1 : 1;
        const QStringList parts = z.mid(1).split(QLatin1Char(':'));
        // Parts that are absent count as 0. "-03:30" gives sign -1 and 3 * 3600 + 30 * 60 = 12600,
        // so an offset of -12600 seconds.
        int offset = parts.value(0).toInt() * 3600 + parts.value(1).toInt() * 60 + parts.value(2).toInt();
        out = QDateTime(d, time, QTimeZone(sign * offset)).toLocalTime();
    }
    return out;
}

// Compares a cell with a search value for Locate. Null matches only null. If either side is text
// both are compared as text, and only there do caseInsensitive and partial apply; otherwise dates
// compare as dates and numbers as doubles, so integer 5 equals 5.0.
bool sameValue(const QVariant &a, const QVariant &b, bool caseInsensitive, bool partial)
{
    const bool an = !a.isValid() || a.isNull();
    const bool bn = !b.isValid() || b.isNull();
    if (an || bn)
        return an && bn;
    if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString) {
        const QString sa = TField::variantToString(a);
        const QString sb = TField::variantToString(b);
        const auto cs = caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
        return partial ? sa.startsWith(sb, cs) : sa.compare(sb, cs) == 0;
    }
    if (a.typeId() == QMetaType::QDateTime || b.typeId() == QMetaType::QDateTime)
        return a.toDateTime() == b.toDateTime();
    bool oka = false, okb = false;
    const double da = a.toDouble(&oka), db = b.toDouble(&okb);
    if (oka && okb)
        return da == db;
    return a == b;
}

} // namespace

TQuery::TQuery(QObject *parent)
    : QObject(parent)
{
}

TQuery::TQuery(const QString &databaseName, QObject *parent)
    : QObject(parent)
    , m_databaseName(databaseName)
{
}

TQuery::~TQuery()
{
    // The database holds a registration of this dataset since Open and must not keep it past this
    // point. The QPointer is null if the database object was destroyed first.
    if (m_database)
        m_database->unregisterDataSet(this);
}

void TQuery::setDatabaseName(const QString &name)
{
    if (m_state != dsInactive)
        Close();
    m_databaseName = name;
    // From here on the name decides again, even if setDatabase had given a connection before.
    m_explicitDatabase = false;
}

void TQuery::setDatabase(TDatabase *db)
{
    if (m_state != dsInactive)
        Close();
    if (m_database)
        m_database->unregisterDataSet(this);
    m_database = db;
    // Passing null goes back to looking the database up by name.
    m_explicitDatabase = db != nullptr;
}

TDatabase &TQuery::Database() const
{
    // A connection given explicitly that has since gone is an error; falling back to the name
    // could run the statement on another database.
    if (m_explicitDatabase) {
        if (!m_database)
            throw EDatabaseError(TQuery::tr("A conexão da consulta não existe mais"));
        return *m_database;
    }
    return TDatabase::byName(m_databaseName);
}

// Drops the rows and the result without signals or events, unlike Close. m_explicitDatabase is
// left as it was, so a dataset tied to this connection makes Database() throw afterwards.
void TQuery::databaseGone(TDatabase *db)
{
    if (m_database == db) {
        esqueceFila();
        m_state = dsInactive;
        m_rows.clear();
        m_visible.clear();
        m_fields.clear();
        m_result.reset();
        m_database = nullptr;
    }
}

// Parameters are created on first use, and only for names found in the statement text. One already
// created is found even if the text has changed since. The reference points into a vector, so a
// later call that adds a parameter may invalidate it.
TParam &TQuery::ParamByName(const QString &name)
{
    for (TParam &p : m_params)
        if (p.Name().compare(name, Qt::CaseInsensitive) == 0)
            return p;
    const QStringList names = parseParamNames(Text());
    for (const QString &n : names) {
        if (n.compare(name, Qt::CaseInsensitive) == 0) {
            m_params.emplace_back(n);
            return m_params.back();
        }
    }
    throw EDatabaseError(TQuery::tr("Parâmetro '%1' não encontrado").arg(name));
}

QStringList TQuery::ParamNames() const
{
    return parseParamNames(Text());
}

// Returns the values in the order of names, as the translated statement expects them. A name that
// was never given a value yields an invalid QVariant.
QVector<QVariant> TQuery::boundValues(const QStringList &names) const
{
    QVector<QVariant> values;
    values.reserve(names.size());
    for (const QString &n : names) {
        QVariant v;
        for (const TParam &p : m_params) {
            if (p.Name().compare(n, Qt::CaseInsensitive) == 0) {
                v = p.Value();
                break;
            }
        }
        values << v;
    }
    return values;
}

// Does nothing when already open. The statement runs before any member is replaced, so an
// exception from it leaves the dataset closed.
void TQuery::Open()
{
    if (m_state != dsInactive)
        return;
    TDatabase &db = Database();
    const TranslatedSql t = translateNamedParams(Text());
    PgResult res = m_prepared ? db.execPrepared(t.text, boundValues(t.names)) : db.exec(t.text, boundValues(t.names));
    // A statement that returns no rows, such as an UPDATE, ends up here after it has run; ExecSQL
    // is the call for those.
    if (PQresultStatus(res.get()) != PGRES_TUPLES_OK)
        throw EDatabaseError(TQuery::tr("A consulta não retornou um conjunto de registros"));

    // Answers to inserts queued for the previous set of rows must not land on the new ones.
    esqueceFila();
    m_result = res;
    m_fields.clear();
    const int nf = PQnfields(res.get());
    for (int i = 0; i < nf; ++i) {
        auto f = std::make_unique<TField>(
            this, i, QString::fromUtf8(PQfname(res.get(), i)), fieldTypeOf(PQftype(res.get(), i)));
        // Fields are rebuilt on each opening, so the formats live in a map keyed by lower-case
        // name and are handed out again here.
        f->m_displayFormat = m_displayFormats.value(f->m_name.toLower());
        m_fields.push_back(std::move(f));
    }
    const int n = PQntuples(res.get());
    m_rows.assign(size_t(n), Row());
    for (int i = 0; i < n; ++i)
        m_rows[size_t(i)].src = i;
    rebuildVisible();
    m_blobModified.fill(false, nf);
    // The cursor starts on the first record with Bof true; Eof is true only when there are no
    // rows, in which case m_cur is -1.
    m_cur = n > 0 ? 0 : -1;
    m_bof = true;
    m_eof = n == 0;
    m_insertedRow = -1;
    m_database = &db;
    db.registerDataSet(this);
    setState(dsBrowse);
    if (!m_disableCount) {
        emit opened();
        emit rowsChanged();
        emit currentChanged(m_cur);
    } else {
        m_pendingReset = true;
    }
    run(AfterOpen);
    fireScroll();
}

// An edit or insert in progress is discarded, not posted. The SQL text, the parameters and the
// display formats survive for the next Open.
void TQuery::Close()
{
    if (m_state == dsInactive)
        return;
    esqueceFila();
    m_state = dsInactive;
    m_rows.clear();
    m_visible.clear();
    m_fields.clear();
    m_result.reset();
    m_buffer.clear();
    m_cur = -1;
    m_eof = m_bof = true;
    m_insertedRow = -1;
    if (!m_disableCount) {
        emit stateChanged(dsInactive);
        emit closed();
        emit rowsChanged();
    } else {
        m_pendingReset = true;
    }
    run(AfterClose);
}

void TQuery::EnfileiraSQL()
{
    const TranslatedSql t = translateNamedParams(Text());
    Database().Enfileira(t.text, boundValues(t.names), m_prepared);
}

// Queued inserts remember their row by its index in m_rows, so this has to run before rows are
// inserted or erased.
void TQuery::aguardaFila()
{
    if (m_naFila > 0)
        Database().EnviaFila();
}

// Leaves the open dataset, if there is one, untouched. Statements for which the server reports no
// count give 0 rows affected.
void TQuery::ExecSQL()
{
    TDatabase &db = Database();
    const TranslatedSql t = translateNamedParams(Text());
    PgResult res = m_prepared ? db.execPrepared(t.text, boundValues(t.names)) : db.exec(t.text, boundValues(t.names));
    m_rowsAffected = QByteArray(PQcmdTuples(res.get())).toLongLong();
}

// Goes through Close, so unposted changes are lost. Records 0 and 1 need no move, since Open
// already stands on the first; record 10 of a result that now has 7 rows becomes record 7.
void TQuery::Refresh()
{
    const int rec = RecNo();
    Close();
    Open();
    if (rec > 1 && RecordCount() > 0)
        setRecNo(qMin(rec, RecordCount()));
}

// Names compare without case and the first match wins, so of two columns with the same name only
// the first is reachable this way.
TField *TQuery::FindField(const QString &name) const
{
    for (const auto &f : m_fields)
        if (f->FieldName().compare(name, Qt::CaseInsensitive) == 0)
            return f.get();
    return nullptr;
}

TField &TQuery::FieldByName(const QString &name) const
{
    if (TField *f = FindField(name))
        return *f;
    throw EDatabaseError(TQuery::tr("Campo '%1' não encontrado").arg(name));
}

QStringList TQuery::FieldNames() const
{
    QStringList out;
    for (const auto &f : m_fields)
        out << f->FieldName();
    return out;
}

void TQuery::setDisplayFormat(const QString &field, const QString &format)
{
    m_displayFormats.insert(field.toLower(), format);
    if (TField *f = FindField(field))
        f->setDisplayFormat(format);
}

// ---- values

QVariant TQuery::resultValue(int src, int column) const
{
    return valueOf(m_result.get(), src, column);
}

// Converts one cell of any result, the loaded one or the answer to a RETURNING clause. A null
// result, a negative row (inserted rows have src -1) and SQL NULL all give an invalid QVariant.
QVariant TQuery::valueOf(const PGresult *r, int src, int column)
{
    if (!r || src < 0 || PQgetisnull(r, src, column))
        return QVariant();
    const char *s = PQgetvalue(r, src, column);
    const Oid oid = PQftype(r, column);
    switch (oid) {
    case 20:
    case 21:
    case 23:
    case 26: {
        qlonglong n = 0;
        std::from_chars(s, s + std::strlen(s), n);
        return n;
    }
    case 700:
    case 701:
    case 1700: {
        // no copy, no locale: the server's text is plain digits, sign, point and exponent (or NaN/Infinity)
        double d = 0;
        const char *end = s + std::strlen(s);
        const auto [p, ec] = std::from_chars(s, end, d);
        if (ec == std::errc() && p == end)
            return d;
        bool ok = false;
        // Reached when from_chars did not take the whole text or the number was out of range. If
        // this fails too the result is NaN, not an invalid variant, so the cell is not mistaken
        // for SQL NULL.
        d = QByteArray(s).toDouble(&ok);
        return ok ? QVariant(d) : QVariant(qQNaN());
    }
    case 1082:
    case 1114:
        return parseTimestamp(s, false);
    case 1184:
        return parseTimestamp(s, true);
    case 16:
        return *s == 't';
    case 17: {
        size_t len = 0;
        // libpq allocates the decoded bytes; they are copied into the QByteArray before PQfreemem
        // releases them.
        unsigned char *raw = PQunescapeBytea(reinterpret_cast<const unsigned char *>(s), &len);
        QByteArray out(reinterpret_cast<const char *>(raw), qsizetype(len));
        PQfreemem(raw);
        return out;
    }
    default:
        return QString::fromUtf8(s);
    }
}

// A value is looked up in layers: cur if the row was changed, then base if it was committed or
// saved in this session, then the loaded result. cur and base are either empty or hold a value for
// every column.
QVariant TQuery::rowValue(const Row &r, int column) const
{
    if (!r.cur.isEmpty())
        return r.cur.at(column);
    return rowOldValue(r, column);
}

// Skips cur, so it gives the value as last loaded or committed, which OLD_ parameters need. A row
// inserted and not yet committed has no such value and gives an invalid QVariant.
QVariant TQuery::rowOldValue(const Row &r, int column) const
{
    if (!r.base.isEmpty())
        return r.base.at(column);
    return resultValue(r.src, column);
}

QVector<QVariant> TQuery::rowValues(const Row &r) const
{
    QVector<QVariant> out(FieldCount());
    for (int i = 0; i < FieldCount(); ++i)
        out[i] = rowValue(r, i);
    return out;
}

// Positions out of range give an invalid value instead of an exception. The row being edited is
// read from the buffer, so views show changes before they are posted.
QVariant TQuery::cellValue(int row, int column) const
{
    if (row < 0 || row >= RecordCount() || column < 0 || column >= FieldCount())
        return QVariant();
    if (isEditingRow(row))
        return m_buffer.value(column);
    return rowValue(m_rows[size_t(m_visible[size_t(row)])], column);
}

// Gives -1 for a row with values of its own even after CommitUpdates, because those are in base
// while the result still has the old text.
int TQuery::serverRow(int row) const
{
    if (row < 0 || row >= RecordCount() || isEditingRow(row) || !m_result)
        return -1;
    const Row &r = m_rows[size_t(m_visible[size_t(row)])];
    return r.cur.isEmpty() && r.base.isEmpty() ? r.src : -1;
}

bool TQuery::cellServerText(int row, int column, const char *&text) const
{
    const int src = column >= 0 && column < FieldCount() ? serverRow(row) : -1;
    if (src < 0)
        return false;
    PGresult *res = m_result.get();
    text = PQgetisnull(res, src, column) ? nullptr : PQgetvalue(res, src, column);
    return true;
}

size_t TQuery::rowFingerprint(int row) const
{
    const int src = serverRow(row);
    if (src < 0)
        return 0;
    const PGresult *res = m_result.get();
    size_t h = size_t(FieldCount());
    // The null flag is hashed along with the bytes because SQL NULL and an empty string both have
    // length 0.
    for (int c = 0; c < FieldCount(); ++c)
        h = qHashMulti(
            h, PQgetisnull(res, src, c), qHashBits(PQgetvalue(res, src, c), size_t(PQgetlength(res, src, c))));
    // 0 is reserved for rows without a fingerprint, so a hash that happens to be 0 becomes 1.
    return h == 0 ? 1 : h;
}

QString TQuery::cellDisplayText(int row, int column) const
{
    const QVariant v = cellValue(row, column);
    if (!v.isValid() || v.isNull())
        return QString();
    const TField &f = Field(column);
    // A display format takes effect only on numeric and date fields; other types use the general
    // text form.
    if (!f.DisplayFormat().isEmpty()) {
        if (f.DataType() == ftFloat || f.DataType() == ftInteger)
            return FormatFloat(f.DisplayFormat(), v.toDouble());
        if (f.DataType() == ftDateTime)
            return FormatDateTime(f.DisplayFormat(), v.toDateTime());
    }
    return TField::variantToString(v);
}

QVariant TQuery::fieldValue(int column) const
{
    if (m_state == dsEdit || m_state == dsInsert)
        return m_buffer.value(column);
    if (m_state == dsInactive || m_cur < 0)
        return QVariant();
    return rowValue(m_rows[size_t(m_visible[size_t(m_cur)])], column);
}

QVariant TQuery::fieldOldValue(int column) const
{
    if (m_state == dsInactive || m_cur < 0)
        return QVariant();
    return rowOldValue(m_rows[size_t(m_visible[size_t(m_cur)])], column);
}

// Changes only the buffer; the stored row stays as it is until Post, which is why Cancel has no
// values to put back.
void TQuery::setFieldValue(int column, const QVariant &v)
{
    if (m_state != dsEdit && m_state != dsInsert)
        throw EDatabaseError(TQuery::tr("O conjunto de dados não está em modo de edição ou inserção"));
    TField &f = Field(column);
    if (f.ReadOnly())
        throw EDatabaseError(TQuery::tr("O campo '%1' não pode ser modificado").arg(f.FieldName()));
    m_buffer[column] = v;
    if (f.IsBlob())
        m_blobModified[column] = true;
    if (!m_disableCount) {
        emit fieldChanged(&f);
        emit recordChanged(m_cur);
    }
}

bool TQuery::fieldModified(int column) const
{
    return m_blobModified.value(column, false);
}

void TQuery::setFieldModified(int column, bool m)
{
    if (column >= 0 && column < m_blobModified.size())
        m_blobModified[column] = m;
}

// ---- navigation

void TQuery::requireActive() const
{
    if (m_state == dsInactive)
        throw EDatabaseError(TQuery::tr("Operação não permitida com o conjunto de dados fechado"));
}

void TQuery::requireRecord() const
{
    requireActive();
    if (m_cur < 0)
        throw EDatabaseError(TQuery::tr("Operação não permitida em um conjunto de dados vazio"));
}

// Keeps the same position where it still exists: with m_cur at 4 and the last of 5 rows gone, it
// becomes 3. An empty dataset gets -1 with both Eof and Bof set.
void TQuery::clampCurrent()
{
    m_cur = m_visible.empty() ? -1 : qBound(0, m_cur, RecordCount() - 1);
    m_eof = m_bof = m_visible.empty();
}

void TQuery::notifyRows()
{
    if (!m_disableCount) {
        emit rowsChanged();
        emit currentChanged(m_cur);
    } else {
        m_pendingReset = true;
    }
}

void TQuery::announceRow(int row, bool inserted)
{
    if (m_disableCount)
        return;
    if (inserted)
        emit rowAboutToBeInserted(row);
    else
        emit rowAboutToBeRemoved(row);
}

// While controls are disabled the single-row signals are replaced by one full reset, which
// EnableControls emits.
void TQuery::notifyRow(int row, bool inserted)
{
    if (m_disableCount) {
        m_pendingReset = true;
        return;
    }
    if (inserted)
        emit rowInserted(row);
    else
        emit rowRemoved(row);
    emit currentChanged(m_cur);
}

// Has to run after each insertion into m_rows, erasure from it or change to or from usDeleted,
// since stored indices shift or become stale. The result is in ascending order of m_rows.
void TQuery::rebuildVisible()
{
    m_visible.clear();
    m_visible.reserve(m_rows.size());
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].status != usDeleted)
            m_visible.push_back(int(i));
}

// The modified flags belong to the record just left, so they are cleared before the handler sees
// the new one.
void TQuery::fireScroll()
{
    m_blobModified.fill(false);
    run(AfterScroll);
}

// Posts a pending edit first; if that throws, the cursor does not move. The index is clamped to
// the existing rows, and AfterScroll runs only if the position really changed.
void TQuery::moveTo(int index, bool scrollEvent)
{
    CheckBrowseMode();
    const int before = m_cur;
    m_cur = m_visible.empty() ? -1 : qBound(0, index, RecordCount() - 1);
    if (m_cur != before && !m_disableCount)
        emit currentChanged(m_cur);
    if (scrollEvent && m_cur != before)
        fireScroll();
}

void TQuery::setRecNo(int recNo)
{
    requireActive();
    moveTo(recNo - 1);
    m_eof = m_visible.empty();
    m_bof = m_visible.empty();
}

void TQuery::First()
{
    requireActive();
    moveTo(0);
    m_bof = true;
    m_eof = m_visible.empty();
}

void TQuery::Last()
{
    requireActive();
    moveTo(RecordCount() - 1);
    m_eof = true;
    m_bof = m_visible.empty();
}

void TQuery::Next()
{
    requireActive();
    // Needed here as well as in moveTo, because on the last record the method returns before
    // reaching moveTo and the edit would stay open.
    CheckBrowseMode();
    // Eof is set by trying to go past the end, while the cursor stays on the last record. With 3
    // rows, Next at m_cur 2 finds 3 >= 3 and sets Eof, so a loop until Eof still visits the third
    // row.
    if (m_cur + 1 >= RecordCount()) {
        m_eof = true;
        return;
    }
    moveTo(m_cur + 1);
    m_bof = false;
    m_eof = false;
}

void TQuery::Prior()
{
    requireActive();
    CheckBrowseMode();
    if (m_cur <= 0) {
        m_bof = true;
        return;
    }
    moveTo(m_cur - 1);
    m_bof = false;
    m_eof = false;
}

// Scans the visible rows from the first, whatever the current position. Field names are separated
// by semicolons and an unknown one throws; a key field without a value in the list is matched
// against null. The cursor stays put when nothing matches, though a pending edit has been posted
// by then.
bool TQuery::Locate(const QString &keyFields, const QVariantList &values, bool caseInsensitive, bool partialKey)
{
    requireActive();
    CheckBrowseMode();
    const QStringList names = keyFields.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    QVector<int> cols;
    for (const QString &n : names)
        cols << FieldByName(n.trimmed()).Index();
    for (int row = 0; row < RecordCount(); ++row) {
        bool match = true;
        for (int k = 0; k < cols.size() && match; ++k)
            match = sameValue(cellValue(row, cols[k]), values.value(k), caseInsensitive, partialKey);
        if (match) {
            moveTo(row);
            m_eof = m_bof = false;
            return true;
        }
    }
    return false;
}

void TQuery::DisableControls()
{
    ++m_disableCount;
}

// Calls nest, and only the one matching the first DisableControls emits signals. Extra calls are
// ignored, and rows are reset only if they changed in the meantime.
void TQuery::EnableControls()
{
    if (m_disableCount > 0 && --m_disableCount == 0) {
        if (m_pendingReset) {
            m_pendingReset = false;
            emit rowsChanged();
        }
        emit stateChanged(m_state);
        emit currentChanged(m_cur);
    }
}

// ---- editing

void TQuery::setState(TDataSetState s)
{
    m_state = s;
    if (!m_disableCount)
        emit stateChanged(s);
}

void TQuery::Edit()
{
    requireActive();
    if (m_state == dsEdit || m_state == dsInsert)
        return;
    // With no record to edit, editing an empty dataset starts an insert.
    if (m_cur < 0) {
        Insert();
        return;
    }
    // Runs before anything changes, so a handler that throws leaves the dataset browsing.
    run(BeforeEdit);
    m_buffer = rowValues(m_rows[size_t(m_visible[size_t(m_cur)])]);
    m_blobModified.fill(false, FieldCount());
    setState(dsEdit);
    run(AfterEdit);
}

// Adds an empty row before the given visible row, or at the end, and enters insert mode.
// BeforeInsert comes first so that it can refuse while the rows are still untouched.
void TQuery::startInsert(int visibleIndex)
{
    requireActive();
    CheckBrowseMode();
    run(BeforeInsert);
    aguardaFila();
    Row r;
    // The row counts as a pending insert only once Post marks it usInserted; until then
    // m_insertedRow identifies it.
    r.status = usUnmodified;
    int rowsIndex;
    if (visibleIndex >= RecordCount()) {
        rowsIndex = int(m_rows.size());
        announceRow(RecordCount(), true);
    } else {
        // Hidden deleted rows make the two indices differ: with m_visible {0, 2, 3}, visible row 1
        // is m_rows index 2.
        rowsIndex = m_visible[size_t(visibleIndex)];
        announceRow(visibleIndex, true);
    }
    m_rows.insert(m_rows.begin() + rowsIndex, r);
    m_insertedRow = rowsIndex;
    rebuildVisible();
    m_cur = int(std::find(m_visible.begin(), m_visible.end(), rowsIndex) - m_visible.begin());
    m_buffer = QVector<QVariant>(FieldCount());
    m_blobModified.fill(false, FieldCount());
    m_eof = m_bof = false;
    // The state is set without a signal before the views are told, so that reading the new row
    // already finds the buffer through isEditingRow; setState below then emits the signal.
    m_state = dsInsert;
    notifyRow(m_cur, true);
    setState(dsInsert);
    run(OnNewRecord);
    run(AfterInsert);
}

void TQuery::Insert()
{
    startInsert(m_cur < 0 ? 0 : m_cur);
}

void TQuery::Append()
{
    startInsert(RecordCount());
}

void TQuery::CheckBrowseMode()
{
    if (m_state == dsEdit || m_state == dsInsert)
        Post();
}

// Moves the buffer into the current row and, without cached updates, writes it to the database at
// once. If BeforePost or the write throws, the state and the buffer are kept, so the user can
// correct the record and post again.
void TQuery::Post()
{
    requireActive();
    if (m_state != dsEdit && m_state != dsInsert)
        return;
    run(BeforePost);
    const int rowsIndex = m_visible[size_t(m_cur)];
    Row &r = m_rows[size_t(rowsIndex)];
    const Row saved = r;
    // a row posted as it was stays unmodified: nothing of it is written back
    const bool semMudanca = m_state == dsEdit && r.status == usUnmodified && m_buffer == rowValues(r);
    if (!semMudanca)
        r.cur = m_buffer;
    // A row still marked inserted keeps that status when edited again, so it goes out through
    // InsertSQL with its latest values and never through ModifySQL.
    if (m_state == dsInsert)
        r.status = usInserted;
    else if (r.status == usUnmodified && !semMudanca)
        r.status = usModified;
    if (!m_cached && m_updateObject && !semMudanca) {
        try {
            applyNow(r);
        } catch (...) {
            // Puts back the values and status from before the post, so the failed change is not
            // left behind as a pending update.
            r = saved;
            throw;
        }
        // cur may now include columns the server returned. Once written, these are the stored
        // values, so they become the base that the next OLD_ parameters use.
        r.base = r.cur;
        r.cur.clear();
        r.status = usUnmodified;
    }
    m_insertedRow = -1;
    m_buffer.clear();
    m_blobModified.fill(false);
    setState(dsBrowse);
    if (!m_disableCount)
        emit recordChanged(m_cur);
    run(AfterPost);
}

void TQuery::Cancel()
{
    if (m_state != dsEdit && m_state != dsInsert)
        return;
    run(BeforeCancel);
    if (m_state == dsInsert && m_insertedRow >= 0) {
        aguardaFila();
        const int linha = m_cur;
        announceRow(linha, false);
        m_rows.erase(m_rows.begin() + m_insertedRow);
        m_insertedRow = -1;
        rebuildVisible();
        // The cursor keeps its position, which is again the record that the insert had pushed
        // down; after a cancelled Append it falls back to the last row.
        clampCurrent();
        m_buffer.clear();
        m_blobModified.fill(false);
        // Set before the views are told, otherwise the row now at this position would be read from
        // the emptied buffer.
        m_state = dsBrowse;
        notifyRow(linha, false);
        setState(dsBrowse);
    } else {
        m_buffer.clear();
        m_blobModified.fill(false);
        setState(dsBrowse);
        if (!m_disableCount)
            emit recordChanged(m_cur);
    }
    run(AfterCancel);
}

// Deleting during an insert just cancels it, and during an edit the changes are dropped first.
void TQuery::Delete()
{
    requireActive();
    if (m_state == dsInsert) {
        Cancel();
        return;
    }
    requireRecord();
    if (m_state == dsEdit)
        Cancel();
    run(BeforeDelete);
    aguardaFila();
    const int rowsIndex = m_visible[size_t(m_cur)];
    Row &r = m_rows[size_t(rowsIndex)];
    if (r.status == usInserted) {
        m_rows.erase(m_rows.begin() + rowsIndex);
    } else if (!m_cached && m_updateObject) {
        const Row saved = r;
        // applyRow picks the statement by status, so the mark comes before the write; on failure
        // the saved copy brings the row back.
        r.status = usDeleted;
        try {
            applyNow(r);
        } catch (...) {
            r = saved;
            throw;
        }
        m_rows.erase(m_rows.begin() + rowsIndex);
    } else {
        // The row stays in m_rows but out of m_visible: ApplyUpdates still has to send its DELETE,
        // and CancelUpdates can bring it back.
        r.status = usDeleted;
    }
    rebuildVisible();
    clampCurrent();
    notifyRows();
    run(AfterDelete);
    fireScroll();
}

// ---- cached updates

bool TQuery::UpdatesPending() const
{
    for (const Row &r : m_rows)
        if (r.status != usUnmodified)
            return true;
    return false;
}

TUpdateStatus TQuery::UpdateStatus() const
{
    if (m_state == dsInsert)
        return usInserted;
    if (m_cur < 0)
        return usUnmodified;
    return m_rows[size_t(m_visible[size_t(m_cur)])].status;
}

void TQuery::execUpdate(TDatabase &db, const QStringList &sql, Row &r, bool naFila)
{
    const QString text = sql.join(QLatin1Char('\n'));
    if (text.trimmed().isEmpty())
        throw EDatabaseError(TQuery::tr("Não há instrução para gravar a alteração do registro"));
    const TranslatedSql t = translateNamedParams(text);
    QVector<QVariant> values;
    values.reserve(t.names.size());
    for (const QString &name : t.names) {
        QVariant v;
        // A field with the exact name wins over the prefix reading. Otherwise "OLD_ID" drops its
        // first 4 characters and binds the old value of ID; a name matching neither is bound as an
        // invalid QVariant.
        if (TField *f = FindField(name)) {
            v = rowValue(r, f->Index());
        } else if (name.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive)) {
            if (TField *of = FindField(name.mid(4)))
                v = rowOldValue(r, of->Index());
        }
        values << v;
    }
    if (naFila) {
        // an insert has no answer to wait for: it goes with the transaction's next statement or its COMMIT
        QPointer<TQuery> self(this);
        // The answer arrives later, when m_rows may have been reallocated, so the callback keeps
        // the index and not a pointer to the row. The generation tells it whether that index still
        // means the same row.
        const size_t linha = size_t(&r - m_rows.data());
        const quint64 geracao = m_geracao;
        ++m_naFila;
        db.Enfileira(t.text, values, true, [self, linha, geracao](const PGresult *res) {
            if (!self)
                return;
            // Counted down even when the answer is dropped, so that aguardaFila does not go on
            // seeing inserts as waiting.
            --self->m_naFila;
            if (res && self->m_geracao == geracao && linha < self->m_rows.size())
                self->aplicaRetorno(self->m_rows[linha], res);
        });
        return;
    }
    // the same statements run for every saved row
    PgResult res = db.execPrepared(t.text, values);
    // The statement ran without error but matched nothing: the key or the old values in its WHERE
    // clause no longer fit the stored row.
    if (r.status != usInserted && QByteArray(PQcmdTuples(res.get())).toLongLong() == 0)
        throw EDatabaseError(TQuery::tr("Registro não encontrado ou alterado por outro usuário"));
    aplicaRetorno(r, res.get());
}

void TQuery::aplicaRetorno(Row &r, const PGresult *ret)
{
    // the row's new change stamp; the old values stay as loaded until the changes are committed, so a retry after
    // a rollback still matches the stored row
    if (r.status != usDeleted && PQresultStatus(ret) == PGRES_TUPLES_OK && PQntuples(ret) == 1) {
        // The returned columns are written by index, so cur needs a value for every column first.
        if (r.cur.isEmpty())
            r.cur = rowValues(r);
        for (int c = 0; c < PQnfields(ret); ++c)
            if (TField *f = FindField(QString::fromUtf8(PQfname(ret, c))))
                r.cur[f->Index()] = valueOf(ret, 0, c);
    }
}

// Only inserts can be queued. Modifies and deletes wait for their answer because execUpdate has to
// check how many rows they matched.
void TQuery::applyRow(TDatabase &db, Row &r, bool naFila)
{
    switch (r.status) {
    case usInserted:
        execUpdate(db, m_updateObject->InsertSQL, r, naFila);
        break;
    case usModified:
        execUpdate(db, m_updateObject->ModifySQL, r);
        break;
    case usDeleted:
        execUpdate(db, m_updateObject->DeleteSQL, r);
        break;
    case usUnmodified:
        break;
    }
}

void TQuery::applyNow(Row &r)
{
    TDatabase &db = Database();
    // Inside the caller's transaction a failure is only passed on; rolling back is left to whoever
    // started it.
    if (db.InTransaction()) {
        applyRow(db, r);
        return;
    }
    db.StartTransaction();
    try {
        applyRow(db, r);
        db.Commit();
    } catch (...) {
        db.DescartaTransacao();
        throw;
    }
}

// Sends the pending rows in their stored order, hidden deleted ones included. Statuses and old
// values are left as they are, so after a rollback the call can be repeated; once the changes are
// committed, CommitUpdates has to follow or the same rows would be sent again.
void TQuery::ApplyUpdates(bool comOProximo)
{
    requireActive();
    CheckBrowseMode();
    if (!UpdatesPending())
        return;
    if (!m_updateObject)
        throw EDatabaseError(TQuery::tr("O conjunto de dados não tem instruções de atualização"));
    TDatabase &db = Database();
    const bool own = !db.InTransaction();
    if (own)
        db.StartTransaction();
    try {
        for (Row &r : m_rows)
            applyRow(db, r, comOProximo);
        if (own)
            db.Commit();
    } catch (...) {
        if (own)
            db.DescartaTransacao();
        throw;
    }
}

// Makes the current values the new starting point without contacting the database, apart from
// inserts still queued. The rows erased here were already hidden, so the visible rows keep their
// positions and no signal is needed.
void TQuery::CommitUpdates()
{
    requireActive();
    // Values returned by queued inserts have to reach cur before it is moved into base.
    aguardaFila();
    for (auto it = m_rows.begin(); it != m_rows.end();) {
        if (it->status == usDeleted) {
            it = m_rows.erase(it);
            continue;
        }
        if (!it->cur.isEmpty()) {
            it->base = it->cur;
            it->cur.clear();
        }
        it->status = usUnmodified;
        ++it;
    }
    rebuildVisible();
}

// Returns to the values last loaded or committed: inserted rows go, deleted ones reappear and
// changed ones lose cur.
void TQuery::CancelUpdates()
{
    requireActive();
    if (m_state == dsEdit || m_state == dsInsert)
        Cancel();
    // Inserted rows are about to be erased, so answers still on their way must not be written to
    // whatever row takes their index.
    esqueceFila();
    for (auto it = m_rows.begin(); it != m_rows.end();) {
        if (it->status == usInserted) {
            it = m_rows.erase(it);
            continue;
        }
        it->cur.clear();
        it->status = usUnmodified;
        ++it;
    }
    rebuildVisible();
    clampCurrent();
    notifyRows();
}
