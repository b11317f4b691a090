/*
 * Shows a dataset in a table view and keeps the view's current cell and the dataset's current
 * record together in both directions. followDataSet carries the dataset's row to the view and
 * currentMoved carries the user's move back; m_syncing stops one from setting off the other.
 * applyColumns turns the column definitions into hidden, moved and titled header sections, and
 * runs again after a model reset. Column numbers given to callers are positions among the visible
 * columns, which visibleLogical translates to model columns.
 */
#include "U_DBGrid.h"

#include "U_CacheCelulas.h"
#include "U_Guard.h"

#include <QHeaderView>
#include <QMouseEvent>

namespace {

// The dataset model with the grid's own column titles.
class TDBGridModel : public TDataSetModel
{
public:
    using TDataSetModel::TDataSetModel;
    QHash<QString, QString> titles; // lower-case field name -> title
    TCacheCelulas *cache = nullptr;

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::DisplayRole && cache && index.isValid())
            return cache->texto(index, [&] { return TDataSetModel::data(index, role).toString(); });
        return TDataSetModel::data(index, role);
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role == Qt::DisplayRole && orientation == Qt::Horizontal && dataSet() && dataSet()->Active()
            && section < dataSet()->FieldCount()) {
            const QString t = titles.value(dataSet()->Field(section).FieldName().toLower());
            if (!t.isEmpty())
                return t;
        }
        return TDataSetModel::headerData(section, orientation, role);
    }

    // Edits come from the view's delegate: a refused value must not leave through Qt.
    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        // Stays false when Guard stops an exception, so the view is told that the value was not
        // set.
        bool done = false;
        Guard([&] { done = TDataSetModel::setData(index, value, role); }, this);
        return done;
    }
};

} // namespace

TDBGrid::TDBGrid(QWidget *parent, const QString &name)
    : QTableView(parent)
    , m_cache(new TCacheCelulas(this))
{
    setObjectName(name);
    setItemDelegate(new TDelegateCelulas(this, m_cache));
    m_cache->observa(horizontalHeader());
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed);
    TCabecalhoMedido::linhas(this);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionsClickable(true);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int logical) {
        // The header reports the model column, while handlers get the position among the visible
        // ones; a column that is not visible gives -1 and no signal.
        const int index = visibleLogical().indexOf(logical);
        if (index >= 0)
            emit titleClick(Column(index));
    });
}

void TDBGrid::setDataSource(TQuery *dataSet)
{
    if (m_model) {
        setModel(nullptr);
        delete m_model;
        m_model = nullptr;
    }
    m_cache->limpa();
    m_dataSet = dataSet;
    if (!dataSet)
        return;
    auto *model = new TDBGridModel(dataSet, this);
    model->cache = m_cache;
    m_cache->observa(model);
    m_model = model;
    model->setReadOnly(m_readOnly);
    setModel(model);
    // Connected after setModel, so on a reset the view and its header have already renewed their
    // sections when applyColumns moves them. The selection model connected below must also be the
    // one that setModel has just installed.
    connect(model, &QAbstractItemModel::modelReset, this, &TDBGrid::applyColumns);
    connect(model, &TDataSetModel::currentRowChanged, this, &TDBGrid::followDataSet);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, &TDBGrid::currentMoved);
    applyColumns();
}

void TDBGrid::addColumn(const QString &fieldName, const QString &title, int width)
{
    m_columns.append(ColumnDef {fieldName, title, width});
    applyColumns();
}

void TDBGrid::clearColumns()
{
    m_columns.clear();
    applyColumns();
}

void TDBGrid::applyColumns()
{
    if (!m_model)
        return;
    auto *model = static_cast<TDBGridModel *>(m_model);
    model->titles.clear();
    QHeaderView *header = horizontalHeader();
    const int n = m_model->columnCount();
    // Back to the natural order, then hide and move as the definitions say.
    for (int logical = 0; logical < n; ++logical)
        header->moveSection(header->visualIndex(logical), logical);
    if (m_columns.isEmpty()) {
        for (int c = 0; c < n; ++c)
            setColumnHidden(c, !m_dataSet->Field(c).Visible());
    } else {
        for (int c = 0; c < n; ++c)
            setColumnHidden(c, true);
        // For fields A, B, C and definitions C, A, column C moves to position 0 and A to position
        // 1, giving C, A, B with B hidden. The counter advances only for fields that are found, so
        // an unknown name leaves no gap.
        int visual = 0;
        for (const ColumnDef &d : std::as_const(m_columns)) {
            const int logical = m_model->fieldColumn(d.fieldName);
            if (logical < 0)
                continue;
            setColumnHidden(logical, false);
            header->moveSection(header->visualIndex(logical), visual++);
            if (!d.title.isEmpty())
                model->titles.insert(d.fieldName.toLower(), d.title);
            if (d.width > 0)
                setColumnWidth(logical, d.width);
        }
        // The titles map was filled behind the view's back, so the header must be told to read its
        // texts again.
        emit model->headerDataChanged(Qt::Horizontal, 0, qMax(0, n - 1));
    }
    followDataSet(m_model->currentRow());
}

// The position in the list is the visible index and the value is the model column: with C, A shown
// from fields A, B, C the result is 2, 0.
QList<int> TDBGrid::visibleLogical() const
{
    QList<int> out;
    if (!m_model)
        return out;
    const QHeaderView *header = horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (!isColumnHidden(logical))
            out << logical;
    }
    return out;
}

int TDBGrid::ColumnCount() const
{
    return int(visibleLogical().size());
}

TColumn TDBGrid::Column(int index) const
{
    TColumn c;
    const QList<int> logical = visibleLogical();
    if (index < 0 || index >= logical.size() || !m_dataSet || !m_dataSet->Active())
        return c;
    c.Grid = const_cast<TDBGrid *>(this);
    c.Index = index;
    c.FieldName = m_dataSet->Field(logical.at(index)).FieldName();
    c.Title = m_model->headerData(logical.at(index), Qt::Horizontal, Qt::DisplayRole).toString();
    return c;
}

int TDBGrid::SelectedIndex() const
{
    const int index = visibleLogical().indexOf(currentIndex().column());
    return index < 0 ? 0 : index;
}

void TDBGrid::setSelectedIndex(int index)
{
    const QList<int> logical = visibleLogical();
    if (index < 0 || index >= logical.size())
        return;
    const int row = m_model ? qMax(0, m_model->currentRow()) : 0;
    // Without rows there is no cell to select, so the model column is kept for followDataSet to
    // use once a row arrives.
    if (m_model && m_model->rowCount() > 0)
        setCurrentIndex(m_model->index(row, logical.at(index)));
    else
        m_pendingColumn = logical.at(index);
}

void TDBGrid::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    if (m_model)
        m_model->setReadOnly(readOnly);
    setEditTriggers(readOnly ? QAbstractItemView::NoEditTriggers
                             : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                            | QAbstractItemView::AnyKeyPressed);
}

void TDBGrid::clickTitle(int index)
{
    const QList<int> logical = visibleLogical();
    // Emitting the header's own signal takes the same path as a mouse click; the constructor's
    // handler turns the model column back into the visible index.
    if (index >= 0 && index < logical.size())
        emit horizontalHeader()->sectionClicked(logical.at(index));
}

void TDBGrid::followDataSet(int row)
{
    // A row change reported while currentMoved is moving the dataset is ignored, as the view is
    // already on its new cell.
    if (!m_model || m_syncing)
        return;
    m_syncing = true;
    const QList<int> logical = visibleLogical();
    int column = currentIndex().isValid() ? currentIndex().column() : m_pendingColumn;
    if (!logical.contains(column))
        column = logical.isEmpty() ? 0 : logical.first();
    if (row >= 0 && row < m_model->rowCount())
        setCurrentIndex(m_model->index(row, column));
    m_syncing = false;
}

void TDBGrid::currentMoved(const QModelIndex &current, const QModelIndex &)
{
    if (m_syncing || !m_model || !current.isValid())
        return;
    m_pendingColumn = current.column();
    // A move along the same row changes only the column, so the dataset is not touched.
    if (current.row() == m_model->currentRow())
        return;
    m_syncing = true;
    Guard([&] { m_model->setCurrentRow(current.row()); }, this);
    // Must be cleared before the check below, since followDataSet returns at once while it is set.
    // If a move from row 2 to row 5 is refused, the model still says 2 and the view goes back
    // there.
    m_syncing = false;
    // A refused move (a post that failed) leaves the grid on the dataset's record.
    if (m_model->currentRow() != current.row())
        followDataSet(m_model->currentRow());
}

void TDBGrid::paintEvent(QPaintEvent *event)
{
    // A named object lives until the base class has finished painting; an unnamed temporary would
    // be destroyed before the painting started.
    const TCacheCelulas::Pintura pintura(m_cache);
    QTableView::paintEvent(event);
}

void TDBGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTableView::mouseDoubleClickEvent(event);
    // A double click on the empty area outside the cells gives no dblClick. The base class has run
    // first, so a cell editor may already be open when the handlers are called.
    if (indexAt(event->position().toPoint()).isValid())
        Guard([&] { emit dblClick(); }, this);
}
