#include "report/grid_sheet.h"

#include <QDate>
#include <QDateTime>

#include <cmath>

namespace {

// Spreadsheets count days from 30 December 1899 but hold a 29 February 1900 that never was:
// their day numbers agree with the calendar from 1 March 1900 on only.
const QDate FirstSpreadsheetDate(1900, 3, 1);

SheetValue NumberValue(double v) {
    SheetValue value;
    if (!std::isfinite(v)) return value;
    value.kind = SheetValue::Number;
    value.number = v;
    return value;
}

SheetValue TextValue(const QString& text) {
    SheetValue value;
    value.kind = SheetValue::Text;
    value.text = text;
    return value;
}

// A date before the spreadsheet's calendar (the Lotto archive starts in 1871) keeps the text
// the grid shows: as a number it would be a negative day or a day off by one.
SheetValue DateValue(const QDateTime& when, bool withTime) {
    if (!when.isValid()) return SheetValue();
    if (when.date() < FirstSpreadsheetDate)
        return TextValue(when.toString(withTime ? QStringLiteral("dd/MM/yyyy hh:mm:ss")
                                                : QStringLiteral("dd/MM/yyyy")));
    SheetValue value;
    value.kind = SheetValue::Date;
    value.number = double(QDate(1899, 12, 30).daysTo(when.date())) +
                   when.time().msecsSinceStartOfDay() / 86400000.0;
    value.withTime = withTime;
    return value;
}

} // namespace

GridSheet::GridSheet(const GridSnapshot& grid)
    : m_grid(grid) {
    for (int i = 0; i < grid.columns.size(); ++i) {
        if (!grid.columns[i].visible) continue;
        m_columns << grid.columns[i];
        m_source << i;
    }
    for (int first = 0; first < m_columns.size();) {
        int last = first;
        while (last + 1 < m_columns.size() && m_columns[last + 1].band == m_columns[first].band)
            ++last;
        const int band = m_columns[first].band;
        const QString caption = band >= 0 && band < grid.bandCaptions.size()
                                    ? grid.bandCaptions[band].trimmed()
                                    : QString();
        if (!caption.isEmpty()) m_bands.append({first, last, caption});
        first = last + 1;
    }
}

SheetValue GridSheet::Value(int row, int column) const {
    const QVariantList& values = m_grid.rows[row];
    const int source = m_source[column];
    if (source >= values.size()) return SheetValue();
    const QVariant& value = values[source];
    if (!value.isValid() || value.isNull()) return SheetValue();
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
    case QMetaType::Double:
    case QMetaType::Float:
        return NumberValue(value.toDouble());
    case QMetaType::QDate:
        return DateValue(value.toDate().startOfDay(), false);
    case QMetaType::QDateTime:
        return DateValue(value.toDateTime(), true);
    default:
        break;
    }
    const QString text = value.toString();
    if (text.trimmed().isEmpty()) return SheetValue();
    // A number that reaches the grid as text is still a number in a number column.
    if (IsNumericKind(m_columns[column].kind)) {
        bool ok = false;
        const double v = text.trimmed().toDouble(&ok);
        if (ok && std::isfinite(v)) return NumberValue(v);
    }
    return TextValue(text);
}
