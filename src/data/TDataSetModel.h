#pragma once

#include "TQuery.h"

#include <QAbstractTableModel>
#include <QPointer>

// A table model over a dataset: one column per field, display text by the field's display format,
// edits written to the dataset's current record. The dataset's current record and the model's
// current row move together (setCurrentRow / currentRowChanged).
class TDataSetModel : public QAbstractTableModel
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
    void reset();
    // one row comes or goes: the views keep their place
    void anuncia(int row, bool inserida);
    void linha(bool inserida);
    bool m_anunciada = false;
    QPointer<TQuery> m_dataSet;
    int m_rows = 0;
    int m_columns = 0;
    bool m_readOnly = false;
};
