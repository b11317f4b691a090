/*
 * Presents a dataset's records to Qt views as a flat table. Row and column counts are cached here
 * instead of asked of the dataset each time, so they change only between Qt's begin and end calls.
 * Dataset signals drive the updates: an "about to" signal leads to anuncia, the matching "done"
 * signal to linha, and rowsChanged to a full reset. Cell reads go straight to the dataset by row
 * and column, while edits first move its current record.
 */
#include "TDataSetModel.h"

#include <utility>

void TDataSetRowsModel::anuncia(int row, bool inserida)
{
    const TQuery *q = linhasDe();
    // Counted before the dataset changes, so it must still equal m_rows. With 5 rows, an insert
    // may name row 5 (append), but a removal stops at 4.
    const int linhas = q && q->Active() ? q->RecordCount() : 0;
    // a model out of step with its dataset is made again when the row is in
    m_anunciada = linhas == m_rows && row >= 0 && row <= (inserida ? m_rows : m_rows - 1);
    if (!m_anunciada)
        return;
    if (inserida)
        beginInsertRows({}, row, row);
    else
        beginRemoveRows({}, row, row);
}

void TDataSetRowsModel::linha(bool inserida)
{
    // The flag is cleared before the end call, so setCurrentRow works again for whatever the views
    // do in response to it.
    if (!std::exchange(m_anunciada, false)) {
        reset();
        return;
    }
    // Must precede endInsertRows or endRemoveRows: views ask for rowCount as soon as these signal.
    m_rows += inserida ? 1 : -1;
    if (inserida)
        endInsertRows();
    else
        endRemoveRows();
}

TDataSetModel::TDataSetModel(TQuery *dataSet, QObject *parent)
    : TDataSetRowsModel(parent)
    , m_dataSet(dataSet)
{
    connect(dataSet, &TQuery::rowsChanged, this, &TDataSetModel::reset);
    connect(dataSet, &TQuery::rowAboutToBeInserted, this, [this](int row) { anuncia(row, true); });
    connect(dataSet, &TQuery::rowInserted, this, [this] { linha(true); });
    connect(dataSet, &TQuery::rowAboutToBeRemoved, this, [this](int row) { anuncia(row, false); });
    connect(dataSet, &TQuery::rowRemoved, this, [this] { linha(false); });
    connect(dataSet, &TQuery::recordChanged, this, [this](int row) {
        // Without columns, the second index would ask for column -1.
        if (row >= 0 && row < m_rows && m_columns > 0)
            emit dataChanged(index(row, 0), index(row, m_columns - 1));
    });
    connect(dataSet, &TQuery::currentChanged, this, &TDataSetModel::currentRowChanged);
    reset();
}

void TDataSetModel::reset()
{
    beginResetModel();
    m_rows = m_dataSet && m_dataSet->Active() ? m_dataSet->RecordCount() : 0;
    m_columns = m_dataSet && m_dataSet->Active() ? m_dataSet->FieldCount() : 0;
    endResetModel();
}

int TDataSetModel::fieldColumn(const QString &fieldName) const
{
    // The QPointer turns null once the dataset is destroyed, which can happen before the model
    // goes.
    if (!m_dataSet)
        return -1;
    const TField *f = m_dataSet->FindField(fieldName);
    return f ? f->Index() : -1;
}

int TDataSetModel::currentRow() const
{
    // RecNo counts from 1, rows from 0: RecNo 1 is row 0.
    return m_dataSet && m_dataSet->Active() ? m_dataSet->RecNo() - 1 : -1;
}

void TDataSetModel::setCurrentRow(int row)
{
    // while a row comes or goes the views move their selection with it: the dataset stays where it is
    if (anunciando())
        return;
    // Skipping the row already current ends the echo when a view answers currentRowChanged by
    // calling back here.
    if (m_dataSet && m_dataSet->Active() && row >= 0 && row != currentRow())
        m_dataSet->setRecNo(row + 1);
}

int TDataSetModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int TDataSetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QVariant TDataSetModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !m_dataSet || index.row() >= m_rows || index.column() >= m_columns)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return m_dataSet->cellDisplayText(index.row(), index.column());
    case Qt::EditRole:
    case ValueRole:
        return m_dataSet->cellValue(index.row(), index.column());
    case Qt::TextAlignmentRole: {
        const TFieldType t = m_dataSet->Field(index.column()).DataType();
        if (t == ftFloat || t == ftInteger)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    }
    default:
        return QVariant();
    }
}

QVariant TDataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || !m_dataSet || section >= m_columns)
        return QAbstractTableModel::headerData(section, orientation, role);
    return m_dataSet->Field(section).DisplayLabel();
}

bool TDataSetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || !m_dataSet || m_readOnly)
        return false;
    setCurrentRow(index.row());
    // An edit or insert already under way is kept; only a browsing dataset is put into edit mode.
    if (m_dataSet->State() == dsBrowse)
        m_dataSet->Edit();
    m_dataSet->Field(index.column()).setValue(value);
    return true;
}

Qt::ItemFlags TDataSetModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && !m_readOnly && m_dataSet && !m_dataSet->Field(index.column()).ReadOnly())
        f |= Qt::ItemIsEditable;
    return f;
}
