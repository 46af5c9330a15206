/*
 * Runs a SQL query through DM1 and copies its whole result into a GridData: the upper-cased field
 * names, one ColumnKind per field taken from the field's meta type, and one QVariantList per row.
 * Text values lose trailing spaces, and date-times at exactly midnight become plain dates. On any
 * error the GridData is left empty and errorText carries the message.
 */
#include "common/grid/grid_data.h"

#include "storage/tdm1.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

int GridData::FieldIndex(const QString& field) const {
    // Field names are stored upper-cased, so the lookup ignores case. It returns -1 when the field
    // is absent.
    return fields.indexOf(field.toUpper());
}

// Every type not listed, such as strings, falls to Text. This mapping never yields Amount.
ColumnKind KindOfType(int metaTypeId) {
    switch (metaTypeId) {
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return ColumnKind::Integer;
    case QMetaType::Float:
    case QMetaType::Double:
        return ColumnKind::Real;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return ColumnKind::Date;
    default:
        return ColumnKind::Text;
    }
}

// Only trailing space characters are removed. For example, "AB  " becomes "AB", while leading
// spaces and tabs stay.
static QString RightTrimmed(const QString& text) {
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.left(end);
}

bool FetchGridData(const QString& sql, GridData& data, QString& errorText) {
    // Resetting first means that a query that fails to open leaves no stale fields or rows behind.
    data = GridData();
    DM1().RefreshSnapshot();
    QSqlQuery query = DM1().NewQuery();
    query.setForwardOnly(true);
    if (!DM1().OpenQuery(query, sql, errorText)) return false;
    const QSqlRecord record = query.record();
    const int count = record.count();
    for (int i = 0; i < count; ++i) {
        data.fields << record.fieldName(i).toUpper();
        data.kinds << KindOfType(record.field(i).metaType().id());
    }
    while (query.next()) {
        QVariantList row;
        row.reserve(count);
        for (int i = 0; i < count; ++i) {
            QVariant value = query.value(i);
            // Any null becomes an untyped null QVariant, whatever the driver's type, so later
            // isNull checks treat all empty cells alike.
            if (value.isNull())
                value = QVariant();
            else if (data.kinds.at(i) == ColumnKind::Text)
                value = RightTrimmed(value.toString());
            else if (data.kinds.at(i) == ColumnKind::Date &&
                     value.typeId() == QMetaType::QDateTime &&
                     value.toDateTime().time().msecsSinceStartOfDay() == 0)
                value = value.toDateTime().date(); // a timestamp at midnight is a date
            row << value;
        }
        data.rows << row;
    }
    // Errors raised while fetching rows show up only after the loop. The rows read so far are
    // discarded.
    if (query.lastError().isValid()) {
        errorText = TDM1::MessageOf(query);
        data = GridData();
        return false;
    }
    return true;
}
