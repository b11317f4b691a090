/*
 * Shows the rows of a TQuery in a table view whose columns and bands are objects with their own
 * settings. The dataset's signals reach the model, which keeps the row count, a map from column to
 * field and a fingerprint per row, and reads cell values from the dataset when the view asks for
 * them. A column or band setting that changes goes through columnChanged, which refreshes the
 * model first and then arranges the header. The current record travels both ways between dataset
 * and view, and m_syncing keeps one direction from answering the other. The banded view reuses all
 * this, changing the column order, the rule for hidden columns and the header.
 */
#include "U_GridView.h"

#include "U_CacheCelulas.h"
#include "U_Guard.h"
#include "U_Localizer.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <utility>

namespace {

// Draws cells through the view's hooks.
class TGridDelegate : public TDelegateCelulas
{
public:
    TGridDelegate(TGridTableView *view, TCacheCelulas *cache)
        : TDelegateCelulas(view, cache)
        , m_view(view)
    {
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        TGridColumn *column = m_view->Column(index.column());
        if (m_view->OnCustomDrawCell) {
            // The hook gets a filled copy of the option, cell style included. If it returns false,
            // or raises before done is set, the standard drawing below starts again from the
            // untouched option.
            QStyleOptionViewItem opt = option;
            initStyleOption(&opt, index);
            bool done = false;
            Guard([&] { done = m_view->OnCustomDrawCell(painter, opt, index, column); }, m_view);
            if (done)
                return;
        }
        TDelegateCelulas::paint(painter, option, index);
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        // The index's own colours, font and text go in first, so what OnGetCellStyle sets wins
        // over the column's style.
        QStyledItemDelegate::initStyleOption(option, index);
        if (m_view->OnGetCellStyle)
            Guard([&] { m_view->OnGetCellStyle(*option, index, m_view->Column(index.column())); }, m_view);
    }

private:
    TGridTableView *m_view;
};

} // namespace

// ---- TGridColumn

TGridColumn::TGridColumn(TGridTableView *view, const QString &name)
    : QObject(view)
    , m_view(view)
{
    setObjectName(name);
}

namespace {

// A setting given its own value again changes nothing: the rows are not drawn again.
template<class T>
bool muda(T &campo, const T &valor)
{
    // False tells the setter to skip changed(), which would refresh every cell and arrange the
    // header again.
    if (campo == valor)
        return false;
    campo = valor;
    return true;
}

} // namespace

void TGridColumn::changed()
{
    m_view->columnChanged();
}

void TGridColumn::setCaption(const QString &caption)
{
    if (muda(m_caption, caption))
        changed();
}

void TGridColumn::setFieldName(const QString &fieldName)
{
    if (muda(m_fieldName, fieldName))
        changed();
}

void TGridColumn::setVisible(bool visible)
{
    if (muda(m_visible, visible))
        changed();
}

void TGridColumn::setSortOrder(TSortOrder order)
{
    if (muda(m_sortOrder, order))
        changed();
}

void TGridColumn::setWidth(int width)
{
    if (muda(m_width, width))
        changed();
}

void TGridColumn::setBandIndex(int band)
{
    if (muda(m_bandIndex, band))
        changed();
}

void TGridColumn::setStyle(const TGridStyle &style)
{
    // The style is not compared with the old one, so each call counts as a change, even with equal
    // values.
    m_style = style;
    changed();
}

void TGridColumn::setCheckBox(const QString &checked, const QString &unchecked)
{
    // From now on the model gives this column a check state and no text. With "S" and "N", a field
    // holding "S " shows ticked, since the value is trimmed before comparing; any other value
    // shows unticked, and clearing the box writes "N".
    m_checkBox = true;
    m_checked = checked;
    m_unchecked = unchecked;
    changed();
}

void TGridColumn::setMemoPopup(bool on)
{
    // Such a cell shows only the first line of its text; a double click, F4 or Alt+Down opens the
    // whole of it in AbreMemo.
    m_memoPopup = on;
    changed();
}

int TGridColumn::Index() const
{
    // The position in creation order, which is also the column's logical section in the header and
    // its column in the model. It is not the place on screen, which layoutColumns decides.
    for (int i = 0; i < m_view->ColumnCount(); ++i)
        if (m_view->Column(i) == this)
            return i;
    return -1;
}

// ---- TGridBand

TGridBand::TGridBand(TGridTableView *view, const QString &name)
    : QObject(view)
    , m_view(view)
{
    setObjectName(name);
}

void TGridBand::setCaption(const QString &caption)
{
    if (muda(m_caption, caption))
        m_view->columnChanged();
}

void TGridBand::setVisible(bool visible)
{
    // The band's columns keep their own Visible setting; columnShown combines the two when the
    // header is arranged.
    if (muda(m_visible, visible))
        m_view->columnChanged();
}

// ---- TGridViewModel

TGridViewModel::TGridViewModel(TGridTableView *view)
    : TDataSetRowsModel(view)
    , m_view(view)
{
    // rows changed one by one are not known to equal anything any more
    connect(this, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &de, const QModelIndex &ate) {
        // A mark of 0 means the row's values are unknown, so comparaLinhas reports that row as
        // changed. m_mantemMarcas is on while the model sends signals that must leave the marks
        // alone.
        if (!m_mantemMarcas)
            for (int r = qMax(de.row(), 0); r <= ate.row() && r < m_marcas.size(); ++r)
                m_marcas[r] = 0;
    });
    connect(this, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex &, int de, int ate) {
        // Marks move with their rows: a row inserted at 2 pushes the marks from 2 on down by one
        // and starts at 0 itself. The range check is there because a long list has no marks.
        if (!m_mantemMarcas && de <= m_marcas.size())
            m_marcas.insert(de, ate - de + 1, 0);
    });
    connect(this, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex &, int de, int ate) {
        if (!m_mantemMarcas && ate < m_marcas.size())
            m_marcas.remove(de, ate - de + 1);
    });
}

void TGridViewModel::reset()
{
    const TQuery *q = m_view->DataSource();
    const bool mesmasColunas = m_columns == m_view->ColumnCount();
    // Closing and reopening a dataset would otherwise empty and refill the grid, losing its
    // selection. Waiting needs a mark for each row shown, so lists without marks, changed column
    // counts and grids already empty are rebuilt at once.
    if (q && !q->Active() && mesmasColunas && !m_fechado && m_marcas.size() == m_rows && m_rows > 0) {
        // the rows stay until the dataset opens again; left closed, it shows none when the loop turns
        m_fechado = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                // The flag is cleared by whoever acts first. If the dataset has reopened
                // meanwhile, reset has already dealt with it and this queued call does nothing.
                if (std::exchange(m_fechado, false))
                    refaz();
            },
            Qt::QueuedConnection);
        return;
    }
    // The flag is cleared even when the comparison cannot be made. A second signal with the
    // dataset still closed therefore falls through to refaz and empties the grid without waiting.
    if (std::exchange(m_fechado, false) && q && q->Active() && mesmasColunas && comparaLinhas())
        return;
    refaz();
}

void TGridViewModel::refaz()
{
    // The complete rebuild: the view drops its selection, and the modelReset handler then arranges
    // the columns and selects the dataset's record again. m_columns has to be set before
    // mapeiaCampos, which sizes the map by it.
    beginResetModel();
    const TQuery *q = m_view->DataSource();
    m_rows = q && q->Active() ? q->RecordCount() : 0;
    m_columns = m_view->ColumnCount();
    mapeiaCampos();
    m_marcas = marcas();
    m_assinatura = assinatura();
    endResetModel();
}

bool TGridViewModel::comparaLinhas()
{
    // Tries to show the reopened dataset by reporting only the differences. False means the view
    // has been told nothing and the caller must rebuild; the map already replaced here is made
    // again by refaz. The caller has checked that the dataset is present and active.
    const QVector<int> campos = m_campos;
    mapeiaCampos();
    QVector<size_t> novas = marcas();
    const TQuery *q = m_view->DataSource();
    if (campos != m_campos || assinatura() != m_assinatura || novas.size() != q->RecordCount())
        return false;
    const int linhas = int(novas.size());
    // Removing rows can move the view's current index; with the flag on, currentMoved does not
    // pass that on to the dataset as a change of record.
    const QScopedValueRollback sincronizando(m_view->m_syncing, true);
    // The old marks are still needed for the comparison below, so the signals sent here must not
    // shift or clear them.
    const QScopedValueRollback mantem(m_mantemMarcas, true);
    // Rows are added or removed only at the end, whatever changed in the dataset: going from 5
    // rows to 3 drops rows 3 and 4, and the loop below then finds which of the first three differ.
    // m_rows changes between the begin and end calls because rowCount answers with it.
    if (linhas < m_rows) {
        beginRemoveRows({}, linhas, m_rows - 1);
        m_rows = linhas;
        endRemoveRows();
    } else if (linhas > m_rows) {
        beginInsertRows({}, m_rows, linhas - 1);
        m_rows = linhas;
        endInsertRows();
    }
    // the rows shown before and now: those whose values differ are drawn again, in runs
    m_marcas.resize(qMin(m_marcas.size(), novas.size()));
    // With old marks a, b, c, d and new ones a, x, y, d, row 0 is skipped, rows 1 and 2 go out in
    // one dataChanged, and the loop goes on at row 3. An unknown mark (0) joins a run even when
    // both sides are 0.
    for (int r = 0; r < int(m_marcas.size());) {
        if (m_marcas.at(r) != 0 && m_marcas.at(r) == novas.at(r)) {
            ++r;
            continue;
        }
        int fim = r;
        while (fim + 1 < int(m_marcas.size())
               && (m_marcas.at(fim + 1) == 0 || m_marcas.at(fim + 1) != novas.at(fim + 1)))
            ++fim;
        if (m_columns > 0)
            emit dataChanged(index(r, 0), index(fim, m_columns - 1));
        r = fim + 1;
    }
    m_marcas = std::move(novas);
    // the columns' own widths and places, as after a reset (a best fit since then does not stay)
    m_view->layoutColumns();
    return true;
}

QVector<size_t> TGridViewModel::marcas() const
{
    // long lists are made again: fingerprinting them costs more than laying them out; the rows of a grid not
    // shown are not known (all told of as changed, which draws nothing)
    constexpr int maximoLinhas = 5000;
    const TQuery *q = m_view->DataSource();
    // With more than 5000 rows the empty list fails the size checks in reset and comparaLinhas,
    // and this is what leads to the full rebuild.
    if (!q || !q->Active() || q->RecordCount() > maximoLinhas)
        return {};
    // The list has its full length even for a hidden grid, so comparaLinhas can still run and keep
    // the selection.
    QVector<size_t> out(q->RecordCount(), 0);
    if (m_view->isVisible())
        for (int r = 0; r < q->RecordCount(); ++r)
            out[r] = q->rowFingerprint(r);
    return out;
}

void TGridViewModel::mostrada()
{
    // Replaces the zeros taken while the grid was hidden by real fingerprints. It is skipped while
    // a closed dataset is being waited for or the counts differ, since the marks must describe the
    // rows the model shows.
    const TQuery *q = m_view->DataSource();
    if (!m_fechado && q && q->Active() && m_rows == q->RecordCount())
        m_marcas = marcas();
}

size_t TGridViewModel::assinatura() const
{
    // what the rows' texts depend on besides their values
    const TQuery *q = m_view->DataSource();
    size_t h = 0;
    // Each field's hash takes in the one before, so the order of the fields counts too. A new
    // display format would change the texts of rows whose values are the same; the different
    // result makes comparaLinhas give up.
    for (int f = 0; q && q->Active() && f < q->FieldCount(); ++f)
        h = qHashMulti(h, q->Field(f).FieldName(), int(q->Field(f).DataType()), q->Field(f).DisplayFormat());
    return h;
}

const TQuery *TGridViewModel::linhasDe() const
{
    return m_view->DataSource();
}

void TGridViewModel::columnsChanged()
{
    // A different number of columns changes the model's shape, which only a reset can report; with
    // the counts unequal, reset does not wait for a reopening. Otherwise the setter does not say
    // what changed, so the header and all cells are refreshed.
    if (m_columns != m_view->ColumnCount()) {
        reset();
        return;
    }
    mapeiaCampos();
    if (m_columns > 0) {
        // the rows' values are what they were
        const QScopedValueRollback mantem(m_mantemMarcas, true);
        emit headerDataChanged(Qt::Horizontal, 0, m_columns - 1);
        if (m_rows > 0)
            emit dataChanged(index(0, 0), index(m_rows - 1, m_columns - 1));
    }
}

void TGridViewModel::mapeiaCampos()
{
    const TQuery *q = m_view->DataSource();
    // An entry stays -1 when no dataset is open, the column has no field name or the dataset has
    // no such field; such columns show empty cells.
    m_campos.fill(-1, m_columns);
    for (int i = 0; i < m_columns && q && q->Active(); ++i) {
        const TGridColumn *c = m_view->Column(i);
        if (const TField *f = c && !c->FieldName().isEmpty() ? q->FindField(c->FieldName()) : nullptr)
            m_campos[i] = f->Index();
    }
}

int TGridViewModel::fieldIndex(int column) const
{
    // the map is made again when the dataset opens; a dataset closed (or opened again) while its controls are
    // disabled gives no field until then
    const TQuery *q = m_view->DataSource();
    // The last test covers a map left from an earlier opening: an entry of 7 gives -1 once the
    // dataset has only 5 fields.
    if (!q || !q->Active() || column < 0 || column >= m_campos.size() || m_campos.at(column) >= q->FieldCount())
        return -1;
    return m_campos.at(column);
}

int TGridViewModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int TGridViewModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QVariant TGridViewModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows || index.column() >= m_columns)
        return QVariant();
    const TQuery *q = m_view->DataSource();
    const TGridColumn *c = m_view->Column(index.column());
    const int fi = fieldIndex(index.column());
    if (!q || !c)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        if (c->isCheckBox() || fi < 0)
            return QVariant();
        return m_view->m_cache->texto(index, [&] {
            const QString texto = c->OnGetText ? c->OnGetText(index.row(), q->cellDisplayText(index.row(), fi))
                                               : q->cellDisplayText(index.row(), fi);
            if (!c->MemoPopup())
                return texto;
            // the first line, marked when more follows
            const qsizetype fim = texto.indexOf(QLatin1Char('\n'));
            // "Linha um", a line break and "Linha dois" show as "Linha um …". The trim also takes
            // off a carriage return left before the line feed.
            return fim < 0 ? texto : texto.left(fim).trimmed() + QStringLiteral(" …");
        });
    // These roles give the field's value itself, without OnGetText or the display format, so an
    // editor starts from the real data.
    case Qt::EditRole:
    case ValueRole:
        return fi < 0 ? QVariant() : q->cellValue(index.row(), fi);
    case Qt::CheckStateRole:
        if (!c->isCheckBox())
            return QVariant();
        return fi >= 0 && TField::variantToString(q->cellValue(index.row(), fi)).trimmed() == c->ValueChecked()
            ? Qt::Checked
            : Qt::Unchecked;
    case Qt::TextAlignmentRole: {
        if (fi < 0)
            return QVariant();
        // Numbers go to the right; every other type, dates included, goes to the left.
        const TFieldType t = q->Field(fi).DataType();
        return t == ftFloat || t == ftInteger ? int(Qt::AlignRight | Qt::AlignVCenter)
                                              : int(Qt::AlignLeft | Qt::AlignVCenter);
    }
    case Qt::BackgroundRole:
        // An invalid colour means the style sets none, and the empty answer leaves the choice to
        // the view's palette.
        return c->Style().Color.isValid() ? QVariant(QBrush(c->Style().Color)) : QVariant();
    case Qt::ForegroundRole:
        return c->Style().TextColor.isValid() ? QVariant(QBrush(c->Style().TextColor)) : QVariant();
    case Qt::FontRole:
        if (c->Style().Bold) {
            QFont f = m_view->font();
            f.setBold(true);
            return f;
        }
        return QVariant();
    default:
        return QVariant();
    }
}

QVariant TGridViewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        if (const TGridColumn *c = m_view->Column(section))
            return c->Caption();
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool TGridViewModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // flags holds the whole rule for what may be changed: the view, the column and the field must
    // all allow it.
    if (!index.isValid() || !(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)))
        return false;
    TQuery *q = m_view->DataSource();
    const TGridColumn *c = m_view->Column(index.column());
    const int fi = fieldIndex(index.column());
    if (!q || !c || fi < 0)
        return false;
    return Guard(
        [&] {
            // Edit works on the dataset's current record, so the row written to has to become
            // current first. Records count from 1 and rows from 0: row 4 is record 5.
            if (q->RecNo() - 1 != index.row())
                q->setRecNo(index.row() + 1);
            if (role == Qt::CheckStateRole && c->isCheckBox()) {
                // A click on a check box is posted at once. A typed value, in the branch below,
                // only goes into the record being edited and waits for a later Post.
                q->Edit();
                const bool checked = value.toInt() == Qt::Checked;
                q->Field(fi).setAsString(checked ? c->ValueChecked() : c->ValueUnchecked());
                q->Post();
            } else if (role == Qt::EditRole) {
                q->Edit();
                q->Field(fi).setValue(value);
            }
        },
        m_view);
}

Qt::ItemFlags TGridViewModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    const TGridColumn *c = m_view->Column(index.column());
    const int fi = fieldIndex(index.column());
    const TQuery *q = m_view->DataSource();
    // The field index is tested before the field is read, because Field must not be asked for -1.
    if (!c || fi < 0 || !q || !m_view->Editing() || !c->Editing() || q->Field(fi).ReadOnly())
        return f;
    // A check box column is never marked editable, so no text editor opens over the box.
    if (c->isCheckBox())
        return f | Qt::ItemIsUserCheckable;
    return f | Qt::ItemIsEditable;
}

// ---- TGridTableView

TGridTableView::TGridTableView(QWidget *parent, const QString &name)
    : QTableView(parent)
    , m_model(new TGridViewModel(this))
    , m_cache(new TCacheCelulas(this))
{
    setObjectName(name);
    setItemDelegate(new TGridDelegate(this, m_cache));
    m_cache->observa(m_model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Has to come before the connection to selectionModel() below, because setModel gives the view
    // a new selection model.
    setModel(m_model);
    TCabecalhoMedido::linhas(this);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        // The columns are arranged first because followDataSet may need the first column shown.
        // Without an open dataset the -1 selects nothing.
        layoutColumns();
        followDataSet(m_dataSet && m_dataSet->Active() ? m_dataSet->RecNo() - 1 : -1);
    });
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, &TGridTableView::currentMoved);
    connectHeader();
}

TGridTableView::~TGridTableView() = default;

QString TGridTableView::NoDataInfoText()
{
    return cxText(QStringLiteral("scxGridNoDataInfoText"), tr("<Sem dados para exibir>"));
}

void TGridTableView::showEvent(QShowEvent *event)
{
    QTableView::showEvent(event);
    // The view already counts as visible inside its show event, so the fingerprints can be taken
    // now.
    m_model->mostrada();
}

void TGridTableView::paintEvent(QPaintEvent *event)
{
    {
        const TCacheCelulas::Pintura pintura(m_cache);
        QTableView::paintEvent(event);
    }
    if (model() && model()->rowCount() > 0)
        return;
    // Made only after the base class has finished, as a widget takes one active painter at a time.
    QPainter p(viewport());
    p.setPen(palette().color(QPalette::Disabled, QPalette::Text));
    p.drawText(viewport()->rect().adjusted(4, 8, -4, -4), Qt::AlignHCenter | Qt::AlignTop, NoDataInfoText());
}

void TGridTableView::connectHeader()
{
    // Runs once for each header the view gets: a replaced header takes its connections with it, so
    // the banded view calls this again after installing its own.
    m_cache->observa(horizontalHeader());
    horizontalHeader()->setSectionsClickable(true);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int logical) {
        m_pressed = Column(logical);
        if (m_pressed)
            Guard([&] { emit columnHeaderClick(m_pressed); }, this);
    });
}

void TGridTableView::setDataSource(TQuery *dataSet)
{
    // The previous dataset is cut off before the new one is connected; otherwise its signals would
    // go on changing this grid.
    for (const auto &c : std::as_const(m_connections))
        disconnect(c);
    m_connections.clear();
    m_dataSet = dataSet;
    if (dataSet) {
        m_connections << connect(dataSet, &TQuery::rowsChanged, m_model, &TGridViewModel::reset)
                      // the selection moves with the rows: the dataset's current record is not moved by that
                      << connect(dataSet,
                                 &TQuery::rowAboutToBeInserted,
                                 this,
                                 [this](int row) {
                                     // Stays on until the matching rowInserted. The view may shift
                                     // its current index while the row goes in, and that must not
                                     // reach the dataset as a move to another record. Removal
                                     // below works the same way.
                                     m_syncing = true;
                                     m_model->anuncia(row, true);
                                 })
                      << connect(dataSet,
                                 &TQuery::rowInserted,
                                 this,
                                 [this] {
                                     m_model->linha(true);
                                     m_syncing = false;
                                 })
                      << connect(dataSet,
                                 &TQuery::rowAboutToBeRemoved,
                                 this,
                                 [this](int row) {
                                     m_syncing = true;
                                     m_model->anuncia(row, false);
                                 })
                      << connect(dataSet,
                                 &TQuery::rowRemoved,
                                 this,
                                 [this] {
                                     m_model->linha(false);
                                     m_syncing = false;
                                 })
                      << connect(dataSet,
                                 &TQuery::recordChanged,
                                 this,
                                 [this](int row) {
                                     // A record outside the rows the model shows now is ignored,
                                     // since no valid index could be made for it.
                                     if (row >= 0 && row < m_model->rowCount() && m_model->columnCount() > 0)
                                         emit m_model->dataChanged(m_model->index(row, 0),
                                                                   m_model->index(row, m_model->columnCount() - 1));
                                 })
                      << connect(dataSet, &TQuery::currentChanged, this, &TGridTableView::followDataSet);
    }
    // Also done for a null dataset, which leaves the grid with its columns and no rows.
    m_model->reset();
}

TGridColumn *TGridTableView::CreateColumn(const QString &name)
{
    // The view is the column's parent and deletes it. The reset that follows gives the header a
    // section for the new column.
    auto *c = new TGridColumn(this, name);
    m_columns.append(c);
    m_model->reset();
    return c;
}

TGridColumn *TGridTableView::ColumnByName(const QString &name) const
{
    for (TGridColumn *c : m_columns)
        if (c->objectName() == name)
            return c;
    return nullptr;
}

TGridColumn *TGridTableView::ColumnByFieldName(const QString &fieldName) const
{
    // Case does not matter here, unlike in ColumnByName, and the first column created wins when
    // several show the same field.
    for (TGridColumn *c : m_columns)
        if (c->FieldName().compare(fieldName, Qt::CaseInsensitive) == 0)
            return c;
    return nullptr;
}

QList<TGridColumn *> TGridTableView::VisibleColumns() const
{
    QList<TGridColumn *> out;
    const QHeaderView *header = horizontalHeader();
    // Goes by place on screen, left to right, so the result follows the band grouping and not the
    // creation order.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (!isColumnHidden(logical))
            if (TGridColumn *c = Column(logical))
                out << c;
    }
    return out;
}

void TGridTableView::setEditing(bool editing)
{
    m_editing = editing;
    // These triggers decide only when an editor opens; which cells accept one is still up to the
    // model's flags.
    setEditTriggers(editing ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                            | QAbstractItemView::AnyKeyPressed
                            : QAbstractItemView::NoEditTriggers);
}

void TGridTableView::setColumnAutoWidth(bool on)
{
    // While stretched, the header shares out the view's width itself and the columns' own widths
    // have no effect.
    horizontalHeader()->setSectionResizeMode(on ? QHeaderView::Stretch : QHeaderView::Interactive);
}

void TGridTableView::ApplyBestFit()
{
    // Lasts until the next layoutColumns for columns with a width of their own, which is then set
    // again.
    resizeColumnsToContents();
}

void TGridTableView::clickHeader(TGridColumn *column)
{
    // Sends the header's own signal, so a click made by code takes the same path as one with the
    // mouse, m_pressed included. Null is ignored.
    if (column && column->Index() >= 0)
        emit horizontalHeader()->sectionClicked(column->Index());
}

void TGridTableView::columnChanged()
{
    // The model goes first: layoutColumns skips columns for which the header has no section yet.
    m_model->columnsChanged();
    layoutColumns();
}

QList<TGridColumn *> TGridTableView::orderedColumns() const
{
    return m_columns;
}

void TGridTableView::layoutColumns()
{
    // Arranging the header can set off events that lead back here; the nested call is dropped.
    if (m_layingOut)
        return;
    m_layingOut = true;
    QHeaderView *header = horizontalHeader();
    const QList<TGridColumn *> order = orderedColumns();
    {
        // the view lays itself out once for all the moves, not at each
        bool moveu = false;
        const QSignalBlocker quieto(header);
        // Places are settled from left to right, so a later move never disturbs an earlier one.
        // For logical order 2, 0, 1 and a header at 0, 1, 2, moving section 2 to the front already
        // puts the other two in place.
        for (int visual = 0; visual < order.size(); ++visual) {
            const int logical = order.at(visual)->Index();
            if (logical >= 0 && logical < header->count() && header->visualIndex(logical) != visual) {
                header->moveSection(header->visualIndex(logical), visual);
                moveu = true;
            }
        }
        if (moveu) {
            // The blocked header could not tell the view about the moves, so the view is brought
            // up to date by hand.
            updateGeometries();
            viewport()->update();
        }
    }
    for (int visual = 0; visual < order.size(); ++visual) {
        const int logical = order.at(visual)->Index();
        if (logical < 0 || logical >= header->count())
            continue;
        setColumnHidden(logical, !columnShown(order.at(visual)));
        // A width of 0 or less means none was set, and the section keeps the one it has.
        if (order.at(visual)->Width() > 0)
            setColumnWidth(logical, order.at(visual)->Width());
    }
    int sorted = -1;
    Qt::SortOrder direction = Qt::AscendingOrder;
    for (const TGridColumn *c : m_columns) {
        // The header has a single arrow: if several columns have a sort order, the last one
        // created gets it. Only the arrow is set here; the rows keep the dataset's order.
        if (c->SortOrder() != soNone) {
            sorted = c->Index();
            direction = c->SortOrder() == soAscending ? Qt::AscendingOrder : Qt::DescendingOrder;
        }
    }
    header->setSortIndicatorShown(sorted >= 0);
    if (sorted >= 0)
        header->setSortIndicator(sorted, direction);
    m_layingOut = false;
    header->viewport()->update();
}

void TGridTableView::followDataSet(int row)
{
    if (m_syncing)
        return;
    m_syncing = true;
    // A row outside the model leaves the selection as it is.
    if (row >= 0 && row < m_model->rowCount()) {
        int column = currentIndex().isValid() ? currentIndex().column() : -1;
        // The current column is kept while it is shown, so moving through records does not jump
        // sideways; otherwise the first column shown is taken.
        if (column < 0 || isColumnHidden(column)) {
            const QList<TGridColumn *> shown = VisibleColumns();
            column = shown.isEmpty() ? 0 : shown.first()->Index();
        }
        setCurrentIndex(m_model->index(row, column));
    }
    m_syncing = false;
}

void TGridTableView::currentMoved(const QModelIndex &current)
{
    if (m_syncing || !m_dataSet || !m_dataSet->Active() || !current.isValid())
        return;
    if (current.row() == m_dataSet->RecNo() - 1)
        return;
    // Moving the dataset makes it signal the new record; the flag stops followDataSet from
    // answering that.
    m_syncing = true;
    Guard([&] { m_dataSet->setRecNo(current.row() + 1); }, this);
    m_syncing = false;
    // The dataset may have stayed where it was, or gone elsewhere, if the move raised an error.
    // The selection then returns to the real record. This comes after the flag is cleared, because
    // followDataSet does nothing while it is set.
    if (m_dataSet->RecNo() - 1 != current.row())
        followDataSet(m_dataSet->RecNo() - 1);
}

void TGridTableView::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTableView::mouseDoubleClickEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    // A double click outside the cells sends no signal, and on a memo column the popup takes the
    // place of cellDblClick.
    if (index.isValid()) {
        TGridColumn *c = Column(index.column());
        if (c && c->MemoPopup()) {
            AbreMemo(index);
            return;
        }
        Guard([&] { emit cellDblClick(c); }, this);
    }
}

void TGridTableView::keyPressEvent(QKeyEvent *event)
{
    const bool abre =
        event->key() == Qt::Key_F4 || (event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier));
    const TGridColumn *c = currentIndex().isValid() ? Column(currentIndex().column()) : nullptr;
    if (abre && c && c->MemoPopup()) {
        AbreMemo(currentIndex());
        return;
    }
    QTableView::keyPressEvent(event);
}

void TGridTableView::AbreMemo(const QModelIndex &index)
{
    const int fi = m_model->fieldIndex(index.column());
    if (!m_dataSet || fi < 0)
        return;
    delete m_memo;
    auto *popup = new QFrame(this, Qt::Popup);
    popup->setObjectName(QStringLiteral("popupMemo"));
    // A popup window closes when the user clicks outside it, and this attribute then frees it.
    popup->setAttribute(Qt::WA_DeleteOnClose);
    popup->setFrameShape(QFrame::Box);
    auto *layout = new QVBoxLayout(popup);
    layout->setContentsMargins(1, 1, 1, 1);
    auto *texto = new QPlainTextEdit(popup);
    texto->setObjectName(QStringLiteral("memoTexto"));
    texto->setReadOnly(true);
    // The whole value comes straight from the dataset, since the cell's own text was cut to its
    // first line.
    texto->setPlainText(TField::variantToString(m_dataSet->cellValue(index.row(), fi)));
    layout->addWidget(texto);
    const QRect celula = visualRect(index);
    // At least 320 wide: a cell of 200 gets a popup of 320, one of 500 a popup of 500.
    popup->resize(qMax(celula.width(), 320), 160);
    popup->move(viewport()->mapToGlobal(celula.bottomLeft()));
    m_memo = popup;
    popup->show();
    texto->setFocus();
}

// ---- TGridBandedTableView

TGridBandedTableView::TGridBandedTableView(QWidget *parent, const QString &name)
    : TGridTableView(parent, name)
{
    setHorizontalHeader(new TBandedHeader(this));
    // The base constructor connected the header that has just been replaced, so clicks need
    // connecting again.
    connectHeader();
}

TGridBand *TGridBandedTableView::CreateBand(const QString &name)
{
    auto *b = new TGridBand(this, name);
    m_bands.append(b);
    // A column may already carry this band's index. Until the band exists such a column counts as
    // having none, so the order has to be worked out again.
    columnChanged();
    return b;
}

QList<TGridColumn *> TGridBandedTableView::orderedColumns() const
{
    // Columns without a band first, then band by band, each in creation order.
    QList<TGridColumn *> out;
    // With two bands and columns A (band 1), B (none), C (band 0) and D (band 1), the order is B,
    // C, A, D. An index past the last band counts as none. Keeping a band's columns side by side
    // is what lets spans describe it by a first and a last place.
    for (TGridColumn *c : m_columns)
        if (c->BandIndex() < 0 || c->BandIndex() >= m_bands.size())
            out << c;
    for (int b = 0; b < m_bands.size(); ++b)
        for (TGridColumn *c : m_columns)
            if (c->BandIndex() == b)
                out << c;
    return out;
}

bool TGridBandedTableView::columnShown(const TGridColumn *column) const
{
    if (!column->Visible())
        return false;
    const int b = column->BandIndex();
    // A column without a valid band depends on its own setting alone.
    return b < 0 || b >= m_bands.size() || m_bands.at(b)->Visible();
}

// ---- TBandedHeader

TBandedHeader::TBandedHeader(TGridBandedTableView *view)
    : TCabecalhoMedido(Qt::Horizontal, view)
    , m_view(view)
{
}

QSize TBandedHeader::sizeHint() const
{
    QSize s = QHeaderView::sizeHint();
    // Room for two rows of equal height: band captions above, column titles below.
    s.setHeight(s.height() * 2);
    return s;
}

QList<TBandedHeader::Span> TBandedHeader::spans() const
{
    QList<Span> out;
    for (int b = 0; b < m_view->BandCount(); ++b) {
        const TGridBand *band = m_view->Band(b);
        if (!band->Visible())
            continue;
        // These are places on screen, not logical sections. A band whose columns are all hidden
        // keeps -1 and gets no caption.
        int first = -1, last = -1;
        for (int i = 0; i < m_view->ColumnCount(); ++i) {
            const TGridColumn *c = m_view->Column(i);
            if (c->BandIndex() != b || isSectionHidden(i))
                continue;
            const int visual = visualIndex(i);
            first = first < 0 ? visual : qMin(first, visual);
            last = qMax(last, visual);
        }
        if (first >= 0)
            out << Span {band->Caption(), first, last};
    }
    return out;
}

void TBandedHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    QRect lower = rect;
    // Leaves the upper half free for the band: in a header 40 high, the title is drawn from 20
    // down.
    lower.setTop(rect.top() + rect.height() / 2);
    QHeaderView::paintSection(painter, lower, logicalIndex);
}

void TBandedHeader::paintEvent(QPaintEvent *event)
{
    QHeaderView::paintEvent(event);
    QPainter painter(viewport());
    const int h = height() / 2;
    for (const Span &s : spans()) {
        // The caption covers the band from the left edge of its first column to the right edge of
        // its last: columns at 100 (80 wide) and 180 (60 wide) give 100 to 240. Spans hold visual
        // places, while these calls take logical sections, hence the conversion.
        const int x1 = sectionViewportPosition(logicalIndex(s.first));
        const int x2 = sectionViewportPosition(logicalIndex(s.last)) + sectionSize(logicalIndex(s.last));
        QStyleOptionHeader opt;
        initStyleOption(&opt);
        opt.rect = QRect(x1, 0, x2 - x1, h);
        opt.text = s.caption;
        opt.textAlignment = Qt::AlignCenter;
        opt.section = 0;
        style()->drawControl(QStyle::CE_Header, &opt, &painter, this);
    }
}
