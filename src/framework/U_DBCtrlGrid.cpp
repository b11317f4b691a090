/*
 * Repeats one panel of bound controls over the records of a dataset, with a single live panel and
 * painted look-alikes for the other rows. Dataset signals lead to rebuild, which puts the live
 * panel into the current record's row and creates the rest anew. A click on a painted row goes to
 * clickRow, which finishes the pending edit and then changes RecNo. The navigator keeps its own
 * pointer to a dataset and also finishes an edit before it inserts or deletes.
 */
#include "U_DBCtrlGrid.h"

#include "TQuery.h"
#include "U_DBControls.h"
#include "U_Guard.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// A record's row outside the current one: the panel's controls drawn with the record's values.
class TCtrlGridRow : public QWidget
{
public:
    TCtrlGridRow(TDBCtrlGrid *grid, int row, QWidget *parent)
        : QWidget(parent)
        , m_grid(grid)
        , m_row(row)
    {
        // The height is read once here, so a later change of the panel's height reaches the
        // painted rows only at the next rebuild.
        setFixedHeight(grid->Panel()->height());
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Window));
        const TQuery *q = m_grid->DataSource();
        // A row can still be painted after its record is gone, until a rebuild replaces it, so the
        // index is checked at every paint.
        if (!q || !q->Active() || m_row >= q->RecordCount())
            return;
        const auto children = m_grid->Panel()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        for (const QWidget *w : children) {
            const auto *control = dynamic_cast<const TDBControl *>(w);
            if (!control)
                continue;
            const TField *f = q->FindField(control->DataLink()->FieldName());
            // Panel coordinates serve unchanged here because rebuild places the panel at the left
            // edge of its holder without margins.
            const QRect r = w->geometry();
            p.setPen(palette().color(QPalette::Mid));
            p.drawRect(r.adjusted(0, 0, -1, -1));
            p.setPen(palette().color(QPalette::Text));
            if (f)
                p.drawText(r.adjusted(4, 0, -4, 0),
                           Qt::AlignVCenter | Qt::AlignLeft,
                           q->cellDisplayText(m_row, f->Index()).trimmed());
        }
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        m_grid->clickRow(m_row);
        event->accept();
    }

private:
    TDBCtrlGrid *m_grid;
    int m_row;
};

} // namespace

TDBCtrlGrid::TDBCtrlGrid(QWidget *parent, const QString &name)
    : QScrollArea(parent)
    , m_panel(new QWidget)
    , m_rows(new QWidget)
{
    setObjectName(name);
    m_panel->setObjectName(name + QStringLiteral("_Panel"));
    m_panel->setFixedHeight(26);
    auto *v = new QVBoxLayout(m_rows);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(1);
    setWidget(m_rows);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Without a dataset this makes one row with the disabled panel, which also gives the so far
    // parentless panel its place in the widget tree.
    rebuild();
}

void TDBCtrlGrid::setDataSource(TQuery *dataSet)
{
    for (const auto &c : std::as_const(m_connections))
        disconnect(c);
    m_connections.clear();
    m_dataSet = dataSet;
    if (dataSet) {
        // A change of rows or of the current record can move the panel and needs a rebuild;
        // recordChanged only repaints the rows already there.
        m_connections << connect(dataSet, &TQuery::rowsChanged, this, &TDBCtrlGrid::rebuild)
                      << connect(dataSet, &TQuery::currentChanged, this, &TDBCtrlGrid::rebuild)
                      << connect(dataSet, &TQuery::recordChanged, m_rows, qOverload<>(&QWidget::update));
    }
    rebuild();
}

void TDBCtrlGrid::setRowCount(int rows)
{
    m_rowCount = qMax(1, rows);
    updateGeometry();
}

QSize TDBCtrlGrid::sizeHint() const
{
    // With the initial panel height of 26 and 8 rows the height is 8 * (26 + 1) + 4 = 220; the
    // added 1 is the layout's spacing between rows.
    return QSize(m_panel->width() + verticalScrollBar()->sizeHint().width() + 4,
                 m_rowCount * (m_panel->height() + 1) + 4);
}

void TDBCtrlGrid::rebuild()
{
    auto *layout = static_cast<QVBoxLayout *>(m_rows->layout());
    // Take the live panel out before the rows are thrown away.
    m_panel->setParent(nullptr);
    // A row may be rebuilt away from inside its own click: delete the old rows later.
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    const int records = m_dataSet && m_dataSet->Active() ? m_dataSet->RecordCount() : 0;
    // RecNo counts from 1 and rows from 0, so RecNo 3 gives row 2. A RecNo of 0 is held at row 0.
    m_panelRow = m_dataSet && m_dataSet->Active() && records > 0 ? qMax(0, m_dataSet->RecNo() - 1) : 0;
    for (int row = 0; row < qMax(records, 1); ++row) {
        if (row == m_panelRow) {
            auto *holder = new QWidget(m_rows);
            holder->setFixedHeight(m_panel->height());
            auto *h = new QHBoxLayout(holder);
            h->setContentsMargins(0, 0, 0, 0);
            h->addWidget(m_panel);
            h->addStretch(1);
            QPalette pal = holder->palette();
            pal.setColor(QPalette::Window, palette().color(QPalette::AlternateBase));
            holder->setAutoFillBackground(true);
            holder->setPalette(pal);
            layout->addWidget(holder);
            // Changing the parent hides a widget in Qt, so the panel must be shown again after the
            // move.
            m_panel->show();
        } else {
            layout->addWidget(new TCtrlGridRow(this, row, m_rows));
        }
    }
    m_panel->setEnabled(records > 0);
    layout->addStretch(1);
    if (QWidget *holder = m_panel->parentWidget())
        ensureWidgetVisible(holder, 0, 0);
}

void TDBCtrlGrid::clickRow(int row)
{
    if (!m_dataSet || !m_dataSet->Active() || row < 0 || row >= m_dataSet->RecordCount())
        return;
    Guard(
        [&] {
            // Must come before setRecNo, while the dataset is still on the old record, so that
            // typed text goes to the record it was typed for. An exception here skips the move.
            // Focus outside the panel is passed on as null.
            FinalizaEdicao(QApplication::focusWidget() && m_panel->isAncestorOf(QApplication::focusWidget())
                               ? QApplication::focusWidget()
                               : nullptr);
            m_dataSet->setRecNo(row + 1);
        },
        this);
}

TDBNavigator::TDBNavigator(QWidget *parent, const QString &name)
    : QWidget(parent)
{
    setObjectName(name);
    auto *h = new QHBoxLayout(this);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);
    m_insert = new QToolButton(this);
    m_insert->setObjectName(QStringLiteral("nbInsert"));
    m_insert->setText(QStringLiteral("+"));
    m_delete = new QToolButton(this);
    m_delete->setObjectName(QStringLiteral("nbDelete"));
    m_delete->setText(QStringLiteral("−"));
    h->addWidget(m_insert);
    h->addWidget(m_delete);
    // A pending edit in a control is written before the dataset moves.
    auto finish = [this] {
        QWidget *focused = QApplication::focusWidget();
        if (focused && focused->window() == window())
            FinalizaEdicao(focused);
    };
    connectGuarded(m_insert, &QToolButton::clicked, this, [this, finish] {
        // The dataset is looked up at click time, so the buttons can be connected before
        // setDataSource is called; the QPointer turns null once the dataset is destroyed.
        if (!m_dataSet)
            return;
        finish();
        if (!m_dataSet->Active())
            m_dataSet->Open();
        m_dataSet->Insert();
    });
    connectGuarded(m_delete, &QToolButton::clicked, this, [this, finish] {
        // On a closed or empty dataset the button does nothing, not even finish an edit.
        if (!m_dataSet || !m_dataSet->Active() || m_dataSet->IsEmpty())
            return;
        finish();
        m_dataSet->Delete();
    });
}
