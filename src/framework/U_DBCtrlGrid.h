#pragma once

#include <QPointer>
#include <QScrollArea>
#include <QToolButton>

class TQuery;

// A repeating panel per record: the panel of the current record holds the live data-aware controls,
// the other records are drawn with the same layout. Clicking a record makes it current.
class TDBCtrlGrid : public QScrollArea
{
    Q_OBJECT
public:
    explicit TDBCtrlGrid(QWidget *parent = nullptr, const QString &name = QString());

    void setDataSource(TQuery *dataSet);
    TQuery *DataSource() const { return m_dataSet; }
    // The panel whose child controls (with fixed geometry) are repeated on every row.
    QWidget *Panel() const { return m_panel; }
    // Rows visible without scrolling.
    void setRowCount(int rows);
    int RowCount() const { return m_rowCount; }
    // Index of the row that holds the live panel.
    int PanelRow() const { return m_panelRow; }
    // Makes a record current as a click on its row would.
    void clickRow(int row);

    QSize sizeHint() const override;

private:
    void rebuild();
    QPointer<TQuery> m_dataSet;
    QWidget *m_panel;
    QWidget *m_rows;
    int m_rowCount = 8;
    int m_panelRow = 0;
    QList<QMetaObject::Connection> m_connections;
};

// Navigator over a dataset with Insert and Delete buttons (delete without confirmation).
class TDBNavigator : public QWidget
{
    Q_OBJECT
public:
    explicit TDBNavigator(QWidget *parent = nullptr, const QString &name = QString());
    void setDataSource(TQuery *dataSet) { m_dataSet = dataSet; }
    QToolButton *InsertButton() const { return m_insert; }
    QToolButton *DeleteButton() const { return m_delete; }

private:
    QPointer<TQuery> m_dataSet;
    QToolButton *m_insert;
    QToolButton *m_delete;
};
