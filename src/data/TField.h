#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>

class TQuery;

enum TFieldType { ftUnknown, ftString, ftInteger, ftFloat, ftDateTime, ftBoolean, ftMemo, ftBlob };

// One column of an open dataset; reads and writes the dataset's current record
// (its edit buffer while editing or inserting).
class TField
{
public:
    TField(TQuery *dataSet, int index, QString name, TFieldType type);

    TQuery *DataSet() const { return m_dataSet; }
    int Index() const { return m_index; }
    const QString &FieldName() const { return m_name; }
    TFieldType DataType() const { return m_type; }
    bool IsBlob() const { return m_type == ftMemo || m_type == ftBlob; }

    QVariant Value() const;
    QVariant OldValue() const;
    QVariant NewValue() const { return Value(); }
    bool IsNull() const;

    QString AsString() const;
    double AsFloat() const;
    qint64 AsInteger() const;
    QDateTime AsDateTime() const;
    bool AsBoolean() const;
    QByteArray AsBytes() const;
    QVariant AsVariant() const { return Value(); }

    void setValue(const QVariant &v);
    void setAsString(const QString &v);
    void setAsFloat(double v);
    void setAsInteger(qint64 v);
    void setAsDateTime(const QDateTime &v);
    void setAsBoolean(bool v);
    void setAsBytes(const QByteArray &v);
    void setAsVariant(const QVariant &v) { setValue(v); }
    void Clear() { setValue(QVariant()); }

    // Text for display: DisplayFormat applied to numbers and dates.
    QString DisplayText() const;
    const QString &DisplayFormat() const { return m_displayFormat; }
    void setDisplayFormat(const QString &f) { m_displayFormat = f; }
    const QString &DisplayLabel() const { return m_displayLabel.isEmpty() ? m_name : m_displayLabel; }
    void setDisplayLabel(const QString &l) { m_displayLabel = l; }
    bool Visible() const { return m_visible; }
    void setVisible(bool v) { m_visible = v; }
    bool ReadOnly() const { return m_readOnly; }
    void setReadOnly(bool v) { m_readOnly = v; }

    // Large objects: set when a value was written since the record was last posted or cancelled.
    bool Modified() const;
    void setModified(bool m);

    // Converts a value to this field's type; an empty text becomes null, as the host database treats it.
    QVariant convert(const QVariant &v) const;
    static QString variantToString(const QVariant &v);

private:
    friend class TQuery;
    TQuery *m_dataSet;
    int m_index;
    QString m_name;
    TFieldType m_type;
    QString m_displayFormat;
    QString m_displayLabel;
    bool m_visible = true;
    bool m_readOnly = false;
};
