/*
 * Turns a grid's visible columns and bands into the fixed-size TreportVett a report prints from,
 * and turns each value into the text of its cell. ReportValueText builds the base text of any
 * value. ReportCellText applies the layout's rules to that text, and passes numbers through
 * NumberText so numeric cells read as the grid shows them.
 */
#include "report/report_layout.h"

#include "common/grid/number_text.h"
#include "common/helpers.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>

#include <cmath>

namespace {

// The user's locale with the group separator turned off, so 1234.5 prints without grouping but
// with the locale's decimal mark.
QLocale NumberLocale() {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

} // namespace

bool FillReportVett(const QList<GridColumn>& columns, const QStringList& bandCaptions,
                    TreportVett& vett) {
    vett = TreportVett();
    QList<const GridColumn*> described;
    int visible = 0;
    for (const GridColumn& column : columns) {
        if (!column.visible) continue;
        ++visible;
        // Every visible column is counted, but only the first MaxColumns are kept: a grid with 30
        // visible columns keeps 24, and the function returns false.
        if (described.size() < TreportVett::MaxColumns) described << &column;
    }
    // Negative widths count as zero. With widths 100, 50 and 50 the shares become 0.5, 0.25 and
    // 0.25.
    double widthSum = 0;
    for (const GridColumn* column : std::as_const(described))
        widthSum += std::max(0, column->width);

    vett.ColumnCount = int(described.size());
    vett.BandCount = std::min<int>(int(bandCaptions.size()), TreportVett::MaxBands);
    for (int i = 0; i < vett.ColumnCount; ++i) {
        const GridColumn& column = *described[i];
        vett.FieldNames[i] = column.field;
        vett.Captions[i] = column.caption;
        // Columns without any width share the page evenly.
        vett.RelWidths[i] =
            widthSum > 0 ? std::max(0, column.width) / widthSum : 1.0 / vett.ColumnCount;
        vett.IsInteger[i] = column.kind == ColumnKind::Integer;
        vett.IsReal[i] = column.kind == ColumnKind::Real;
        vett.Kinds[i] = column.kind;
        vett.IsNumeric[i] = IsNumericKind(column.kind);
        // A band number that is negative or past the kept bands leaves the column in no band.
        vett.BandIndex[i] = column.band >= 0 && column.band < vett.BandCount ? column.band : -1;
    }
    for (int b = 0; b < vett.BandCount; ++b)
        vett.BandCaptions[b] = bandCaptions[b].trimmed();
    return visible <= TreportVett::MaxColumns && bandCaptions.size() <= TreportVett::MaxBands;
}

QString ReportValueText(const QVariant& value) {
    if (!value.isValid() || value.isNull()) return QString();
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return NumberLocale().toString(value.toDouble(), 'f', QLocale::FloatingPointShortest);
    case QMetaType::QDate:
        return ReportDateText(value.toDate());
    case QMetaType::QDateTime:
        return ReportDateText(value.toDateTime().date());
    case QMetaType::QString:
        return value.toString().trimmed();
    default:
        return value.toString();
    }
}

QString ReportCellText(const TreportVett& vett, int column, const QVariant& value) {
    const QString text = ReportValueText(value);
    // A column outside the layout gets the plain text, with none of the rules below.
    if (column < 0 || column >= vett.ColumnCount) return text;
    if (!vett.HideValue.isEmpty() && text.trimmed() == vett.HideValue) return QString();
    if (!vett.IsNumeric[column] || text.isEmpty()) return text;
    bool ok = false;
    // The number comes from the value itself when it converts; otherwise it is read back from the
    // text already built.
    double number = value.toDouble(&ok);
    if (!ok) number = TextToFloatOrZero(text);
    if (vett.BlankNonPositive && number <= 0) return QString();
    const ColumnKind kind = vett.Kinds[column];
    // A real such as 2.5 keeps its stored text here, while 3.0 goes on to NumberText.
    if (kind == ColumnKind::Real && !vett.FormatReals && number != std::trunc(number)) return text;
    const QString shown = NumberText(ok ? value : QVariant(number), kind);
    return shown.isEmpty() ? text : shown;
}

QString ReportDateText(const QDate& date) {
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}
