/*
 * Gives typed access to one column of a dataset's current record. No value is stored here: getters
 * fetch a QVariant from the dataset by column index and convert it on the way out, while setters
 * pass through setValue, which converts to the column's type before the dataset receives it. Null
 * travels as an invalid or null QVariant, and the typed getters turn it into zero, false or an
 * empty value. Text that does not parse as a number raises EDatabaseError when read or written as
 * one.
 */
#include "TField.h"

#include "DbError.h"
#include "Formats.h"
#include "TQuery.h"

#include <QCoreApplication>
#include <QLocale>

// The dataset pointer is not owned and is used unchecked by every read and write, so a field must
// not be used once its dataset is gone.
TField::TField(TQuery *dataSet, int index, QString name, TFieldType type)
    : m_dataSet(dataSet)
    , m_index(index)
    , m_name(std::move(name))
    , m_type(type)
{
}

QVariant TField::Value() const
{
    return m_dataSet->fieldValue(m_index);
}

QVariant TField::OldValue() const
{
    return m_dataSet->fieldOldValue(m_index);
}

bool TField::IsNull() const
{
    const QVariant v = Value();
    return !v.isValid() || v.isNull();
}

// Ignores the column's display format, being static. Dates without a time become the start of
// their day so that one formatter serves both kinds, and each byte of a byte array becomes one
// Latin-1 character.
QString TField::variantToString(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return QString();
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return FormatFloat(QString(), v.toDouble());
    case QMetaType::QDateTime:
        return DateTimeToStr(v.toDateTime());
    case QMetaType::QDate:
        return DateTimeToStr(v.toDate().startOfDay());
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QByteArray:
        return QString::fromLatin1(v.toByteArray());
    default:
        return v.toString();
    }
}

QString TField::AsString() const
{
    return variantToString(Value());
}

double TField::AsFloat() const
{
    const QVariant v = Value();
    if (!v.isValid() || v.isNull())
        return 0.0;
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        bool ok = false;
        // The user's locale goes first and the C locale only when that fails. With decimal comma
        // and dot grouping, "1,5" gives 1.5 and "1.5" falls through to 1.5, but "1.234" is read as
        // 1234.
        double d = QLocale().toDouble(s, &ok);
        if (!ok)
            d = QLocale::c().toDouble(s, &ok);
        if (!ok)
            throw EDatabaseError(QCoreApplication::translate("TField", "'%1' não é um valor numérico válido").arg(s));
        return d;
    }
    if (v.typeId() == QMetaType::QDateTime)
        throw EDatabaseError(QCoreApplication::translate("TField", "Campo '%1' não é numérico").arg(m_name));
    return v.toDouble();
}

qint64 TField::AsInteger() const
{
    const QVariant v = Value();
    if (!v.isValid() || v.isNull())
        return 0;
    // A stored double of 2.5 reads as 3, whereas the text "2.5" raises below, since only
    // whole-number text is accepted.
    if (v.typeId() == QMetaType::Double)
        return qRound64(v.toDouble());
    if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        const qint64 i = v.toString().trimmed().toLongLong(&ok);
        if (!ok)
            throw EDatabaseError(
                QCoreApplication::translate("TField", "'%1' não é um valor inteiro válido").arg(v.toString()));
        return i;
    }
    return v.toLongLong();
}

QDateTime TField::AsDateTime() const
{
    const QVariant v = Value();
    if (!v.isValid() || v.isNull())
        return QDateTime();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    // The first moment of the day, which is not 00:00 where a clock change skips midnight.
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().startOfDay();
    // The column's own type decides here: text is matched against the date formats only in an
    // ftDateTime column.
    const QVariant c = convert(v);
    return c.toDateTime();
}

bool TField::AsBoolean() const
{
    const QVariant v = Value();
    if (!v.isValid() || v.isNull())
        return false;
    // Other text is false and never raises. QVariant's own toBool would take "yes" as true.
    if (v.typeId() == QMetaType::QString)
        return v.toString() == QLatin1String("1")
            || v.toString().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    return v.toBool();
}

QByteArray TField::AsBytes() const
{
    const QVariant v = Value();
    if (v.typeId() == QMetaType::QString)
        return v.toString().toUtf8();
    return v.toByteArray();
}

QVariant TField::convert(const QVariant &v) const
{
    if (!v.isValid() || v.isNull())
        return QVariant();
    const bool text = v.typeId() == QMetaType::QString;
    const QString s = text ? v.toString() : QString();
    // Only truly empty text becomes null; a single blank stays as text in a string column and
    // raises in a numeric or date one.
    if (text && s.isEmpty())
        return QVariant();
    switch (m_type) {
    case ftString:
    case ftMemo:
        return text ? v : QVariant(variantToString(v));
    case ftFloat:
        if (text) {
            bool ok = false;
            double d = QLocale().toDouble(s.trimmed(), &ok);
            if (!ok)
                d = QLocale::c().toDouble(s.trimmed(), &ok);
            if (!ok)
                throw EDatabaseError(
                    QCoreApplication::translate("TField", "'%1' não é um valor numérico válido").arg(s));
            return d;
        }
        if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate)
            throw EDatabaseError(QCoreApplication::translate("TField", "Campo '%1' não é numérico").arg(m_name));
        return v.toDouble();
    case ftInteger:
        if (text) {
            bool ok = false;
            const qint64 i = s.trimmed().toLongLong(&ok);
            if (!ok)
                throw EDatabaseError(
                    QCoreApplication::translate("TField", "'%1' não é um valor inteiro válido").arg(s));
            return i;
        }
        if (v.typeId() == QMetaType::Double)
            return qint64(qRound64(v.toDouble()));
        return v.toLongLong();
    case ftDateTime:
        if (text) {
            const QString t = s.trimmed();
            // A format must match the whole text: "05/03/2024 14:30" fails the first and matches
            // the second, as 5 March. Without a time part the result is midnight.
            for (const char *f : {"dd/MM/yyyy HH:mm:ss",
                                  "dd/MM/yyyy HH:mm",
                                  "dd/MM/yyyy",
                                  "yyyy-MM-dd HH:mm:ss",
                                  "yyyy-MM-ddTHH:mm:ss",
                                  "yyyy-MM-dd"}) {
                const QDateTime d = QDateTime::fromString(t, QString::fromLatin1(f));
                if (d.isValid())
                    return d;
            }
            throw EDatabaseError(QCoreApplication::translate("TField", "'%1' não é uma data válida").arg(s));
        }
        if (v.typeId() == QMetaType::QDate)
            return v.toDate().startOfDay();
        return v.toDateTime();
    case ftBoolean:
        return text ? QVariant(s == QLatin1String("1") || s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
                    : QVariant(v.toBool());
    case ftBlob:
        return text ? QVariant(s.toUtf8()) : QVariant(v.toByteArray());
    case ftUnknown:
        break;
    }
    return v;
}

void TField::setValue(const QVariant &v)
{
    // The conversion runs before the dataset is called, so a value that raises leaves the record
    // untouched.
    m_dataSet->setFieldValue(m_index, convert(v));
}

void TField::setAsString(const QString &v)
{
    setValue(v);
}

void TField::setAsFloat(double v)
{
    setValue(v);
}

void TField::setAsInteger(qint64 v)
{
    setValue(v);
}

void TField::setAsDateTime(const QDateTime &v)
{
    setValue(v.isValid() ? QVariant(v) : QVariant());
}

void TField::setAsBoolean(bool v)
{
    setValue(v);
}

void TField::setAsBytes(const QByteArray &v)
{
    // A null array is stored as null, while an empty but non-null one stays an empty value.
    setValue(v.isNull() ? QVariant() : QVariant(v));
}

QString TField::DisplayText() const
{
    const QVariant v = Value();
    // Tested before the blob case, so a null blob shows as empty and not as the placeholder.
    if (!v.isValid() || v.isNull())
        return QString();
    if (!m_displayFormat.isEmpty()) {
        if (m_type == ftFloat || m_type == ftInteger)
            return FormatFloat(m_displayFormat, v.toDouble());
        if (m_type == ftDateTime)
            return FormatDateTime(m_displayFormat, v.toDateTime());
    }
    if (m_type == ftBlob)
        return QStringLiteral("(BLOB)");
    return variantToString(v);
}

bool TField::Modified() const
{
    return m_dataSet->fieldModified(m_index);
}

void TField::setModified(bool m)
{
    m_dataSet->setFieldModified(m_index, m);
}
