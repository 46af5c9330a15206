#pragma once

#include <QString>
#include <QVariant>

// A restriction of the rows a report prints: one field of the report's own query compared with
// a value. It is applied to the rows as they are read, so nothing of it reaches the SQL text.
struct ReportFilter {
    enum class Compare { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual };

    QString field; // a field of the query (any case); empty: every row
    Compare compare = Compare::Equal;
    QVariant value;

    bool IsEmpty() const { return field.trimmed().isEmpty(); }
    // Whether a row with `fieldValue` in the field is printed; a null value never is.
    bool Accepts(const QVariant& fieldValue) const;
};
