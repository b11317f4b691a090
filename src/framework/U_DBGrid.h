#pragma once

#include "TDataSetModel.h"

#include <QHash>
#include <QPointer>
#include <QTableView>

class TCacheCelulas;
class TDBGrid;

// A column of a data grid as its handlers see it.
struct TColumn
{
    TDBGrid *Grid = nullptr;
    int Index = -1; // among the grid's visible columns, from 0
    QString FieldName;
    QString Title;
};

// Plain data grid over a dataset: one row per record, the dataset's current record is the grid's
// current row; titles can be clicked (titleClick) and rows double-clicked (dblClick).
class TDBGrid : public QTableView
{
    Q_OBJECT
public:
    explicit TDBGrid(QWidget *parent = nullptr, const QString &name = QString());

    void setDataSource(TQuery *dataSet);
    TQuery *DataSource() const { return m_dataSet; }
    TDataSetModel *dataModel() const { return m_model; }

    // Columns shown, in order; with none, every visible field of the dataset.
    void addColumn(const QString &fieldName, const QString &title = QString(), int width = -1);
    void clearColumns();

    int ColumnCount() const;
    TColumn Column(int index) const;
    // The selected column, among the visible ones.
    int SelectedIndex() const;
    void setSelectedIndex(int index);

    bool ReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly);

    // A cell editor is open.
    bool isEditing() const { return state() == QAbstractItemView::EditingState; }
    // Clicks a column title as the user would.
    void clickTitle(int index);

signals:
    void titleClick(const TColumn &column);
    void dblClick();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    struct ColumnDef
    {
        QString fieldName;
        QString title;
        int width;
    };
    void applyColumns();
    void followDataSet(int row);
    void currentMoved(const QModelIndex &current, const QModelIndex &previous);
    QList<int> visibleLogical() const;
    QPointer<TQuery> m_dataSet;
    TCacheCelulas *m_cache;
    TDataSetModel *m_model = nullptr;
    QList<ColumnDef> m_columns;
    bool m_readOnly = false;
    bool m_syncing = false;
    int m_pendingColumn = -1;
};
