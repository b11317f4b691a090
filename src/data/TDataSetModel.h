#pragma once

#include "TQuery.h"

#include <QAbstractTableModel>
#include <QPointer>

// A table model whose rows are a dataset's records. One record that comes or goes is announced to the
// views as one row inserted or removed, so they keep their scroll position and current row; a model out
// of step with its dataset is made again (reset) instead.
class TDataSetRowsModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // before the dataset inserts (inserida) or removes the record at row
    void anuncia(int row, bool inserida);
    // after it did
    void linha(bool inserida);

protected:
    // the dataset whose records are the rows
    virtual const TQuery *linhasDe() const = 0;
    virtual void reset() = 0;
    bool anunciando() const { return m_anunciada; }
    int m_rows = 0;

private:
    bool m_anunciada = false;
};

// A table model over a dataset: one column per field, display text by the field's display format,
// edits written to the dataset's current record. The dataset's current record and the model's
// current row move together (setCurrentRow / currentRowChanged).
class TDataSetModel : public TDataSetRowsModel
{
    Q_OBJECT
public:
    static constexpr int ValueRole = Qt::UserRole + 1; // the field's value as a QVariant

    explicit TDataSetModel(TQuery *dataSet, QObject *parent = nullptr);

    TQuery *dataSet() const { return m_dataSet; }
    int fieldColumn(const QString &fieldName) const;
    bool readOnly() const { return m_readOnly; }
    void setReadOnly(bool r) { m_readOnly = r; }

    int currentRow() const;
    void setCurrentRow(int row);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // Raises when the dataset or the field refuses the value: views call it inside the handler guard.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

signals:
    void currentRowChanged(int row);

private:
    const TQuery *linhasDe() const override { return m_dataSet; }
    void reset() override;
    QPointer<TQuery> m_dataSet;
    int m_columns = 0;
    bool m_readOnly = false;
};
