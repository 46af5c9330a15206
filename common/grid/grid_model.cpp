/*
 * Serves GridData to views through a list of GridColumns. By default the columns follow the data's
 * fields, while SetColumns fixes them. MapColumns links each column to its field index (-1 when
 * missing) and sets its kind from the data. Display text and cell styles come from optional
 * callbacks, with DefaultText as the fallback, and Repaint emits dataChanged over the whole table
 * whenever a callback or the export flag changes. ComputeSummary and SummaryText compute and label
 * a column's summary value.
 */
#include "common/grid/grid_model.h"

#include "common/grid/number_text.h"
#include <QDate>
#include <QDateTime>

GridModel::GridModel(QObject* parent)
    : QAbstractTableModel(parent) {}

void GridModel::SetGridData(GridData data) {
    beginResetModel();
    m_data = std::move(data);
    // Once the columns are fixed, new data keeps them and is only remapped. Columns whose field is
    // missing from the new data show empty cells.
    if (!m_fixedColumns) {
        m_columns.clear();
        for (int i = 0; i < m_data.fields.size(); ++i) {
            GridColumn column;
            column.field = m_data.fields.at(i);
            column.caption = column.field;
            m_columns << column;
        }
    }
    MapColumns();
    endResetModel();
}

// Clear removes only the rows. The fields, kinds and column mapping stay.
void GridModel::Clear() {
    beginResetModel();
    m_data.rows.clear();
    endResetModel();
}

void GridModel::SetColumns(const QList<GridColumn>& columns) {
    beginResetModel();
    m_columns = columns;
    for (GridColumn& column : m_columns)
        column.field = column.field.toUpper();
    // From here on, SetGridData no longer rebuilds the columns from the data's fields.
    m_fixedColumns = true;
    MapColumns();
    endResetModel();
}

void GridModel::MapColumns() {
    m_fieldOfColumn.clear();
    for (GridColumn& column : m_columns) {
        const int field = m_data.FieldIndex(column.field);
        m_fieldOfColumn << field;
        if (field < 0) continue;
        // The data tells numbers from texts; that a real is a sum of money only the window knows.
        const ColumnKind stored = m_data.kinds.at(field);
        // An Amount column over Real or Integer data stays Amount, while over Text data it becomes
        // Text. Every other column takes the data's kind.
        column.kind = column.kind == ColumnKind::Amount && IsNumericKind(stored)
                          ? ColumnKind::Amount
                          : stored;
    }
}

// The search is linear and compares upper-cased names. It returns -1 when no column has the field.
int GridModel::ColumnOf(const QString& field) const {
    const QString upper = field.toUpper();
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns.at(i).field == upper) return i;
    return -1;
}

// This lookup goes by field name straight into the data, so it can read fields that no column
// shows.
QVariant GridModel::Value(int row, const QString& field) const {
    if (row < 0 || row >= m_data.rows.size()) return QVariant();
    const int at = m_data.FieldIndex(field);
    return at < 0 ? QVariant() : m_data.rows.at(row).at(at);
}

QVariant GridModel::ValueAt(int row, int column) const {
    if (row < 0 || row >= m_data.rows.size() || column < 0 || column >= m_columns.size())
        return QVariant();
    const int field = m_fieldOfColumn.at(column);
    // A column mapped to -1 yields a null value in every row.
    return field < 0 ? QVariant() : m_data.rows.at(row).at(field);
}

QString GridModel::DisplayText(int row, int column) const {
    const QVariant value = ValueAt(row, column);
    if (m_text) {
        const QString text = m_text(row, m_columns.at(column).field, value);
        // The callback returns a null string to leave the cell to DefaultText. An empty, non-null
        // string is shown as it is.
        if (!text.isNull()) return text;
    }
    return DefaultText(value, m_columns.at(column).kind);
}

CellStyle GridModel::StyleAt(int row, int column) const {
    // While exporting, styles are ignored and every cell gets a default CellStyle.
    if (m_exporting || !m_style) return CellStyle();
    return m_style(row, m_columns.at(column).field);
}

QString GridModel::DefaultText(const QVariant& value, ColumnKind kind) {
    // Null values show as empty text.
    if (value.isNull()) return QString(QLatin1String(""));
    switch (kind) {
    case ColumnKind::Integer:
    case ColumnKind::Real:
    case ColumnKind::Amount:
        return NumberText(value, kind);
    case ColumnKind::Date:
        // Date-times keep their time. Timestamps at midnight already arrive as QDate from
        // FetchGridData.
        if (value.typeId() == QMetaType::QDateTime)
            return value.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
        return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case ColumnKind::Text:
        break;
    }
    return value.toString();
}

void GridModel::SetCellStyle(CellStyleFunction function) {
    m_style = std::move(function);
    Repaint();
}

void GridModel::SetCellText(CellTextFunction function) {
    m_text = std::move(function);
    Repaint();
}

void GridModel::SetExporting(bool exporting) {
    if (m_exporting == exporting) return;
    m_exporting = exporting;
    Repaint();
}

void GridModel::Repaint() {
    // The guard avoids building index(-1, …) on an empty model.
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

int GridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_data.rows.size());
}

int GridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    // checkIndex rejects indexes that are out of range or have a parent.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    const int row = index.row();
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return DisplayText(row, column);
    case RawValueRole:
        return ValueAt(row, column);
    case Qt::TextAlignmentRole: {
        const bool number = IsNumericKind(m_columns.at(column).kind);
        return QVariant::fromValue(
            Qt::Alignment((number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
    }
    case Qt::BackgroundRole: {
        const CellStyle style = StyleAt(row, column);
        return style.background.isValid() ? QVariant(style.background) : QVariant();
    }
    case Qt::ForegroundRole: {
        const CellStyle style = StyleAt(row, column);
        return style.textColor.isValid() ? QVariant(style.textColor) : QVariant();
    }
    case Qt::FontRole: {
        const CellStyle style = StyleAt(row, column);
        return style.font ? QVariant(*style.font) : QVariant();
    }
    default:
        return QVariant();
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Vertical headers and out-of-range sections go to the base class.
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole) return m_columns.at(section).caption;
    return QVariant();
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

static bool IsNumber(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Float:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

// Meant only for values that IsNumber accepted: any numeric type except Float and Double counts as
// whole.
static bool IsWhole(const QVariant& value) {
    return value.typeId() != QMetaType::Float && value.typeId() != QMetaType::Double;
}

QVariant ComputeSummary(SummaryKind kind, const QVariantList& values) {
    if (kind == SummaryKind::None) return QVariant();
    // Count counts the non-null cells of any type, numeric or not.
    if (kind == SummaryKind::Count) {
        int count = 0;
        for (const QVariant& value : values)
            if (!value.isNull()) ++count;
        return count;
    }
    bool whole = true;
    int count = 0;
    double sum = 0, min = 0, max = 0;
    for (const QVariant& value : values) {
        // Non-numbers are skipped. For example, the values 2, "x" and 3.5 give a count of 2, a sum
        // of 5.5 and whole false.
        if (value.isNull() || !IsNumber(value)) continue;
        const double number = value.toDouble();
        whole = whole && IsWhole(value);
        min = count == 0 ? number : std::min(min, number);
        max = count == 0 ? number : std::max(max, number);
        sum += number;
        ++count;
    }
    // With no numeric values the result is null, which SummaryText shows as the label alone.
    if (count == 0) return QVariant();
    // Sums, minimums and maximums of whole numbers come back as qlonglong, while Average is always
    // a double. For example, 2 and 3 give a sum of qlonglong 5 and an average of 2.5.
    const auto typed = [whole](double number) {
        return whole ? QVariant(qlonglong(number)) : QVariant(number);
    };
    switch (kind) {
    case SummaryKind::Sum:
        return typed(sum);
    case SummaryKind::Min:
        return typed(min);
    case SummaryKind::Max:
        return typed(max);
    case SummaryKind::Average:
        return sum / count;
    default:
        return QVariant();
    }
}

QString SummaryText(SummaryKind kind, const QVariant& value, ColumnKind column) {
    QString label;
    switch (kind) {
    case SummaryKind::None:
        return QString();
    case SummaryKind::Count:
        label = QStringLiteral("Cont.: ");
        break;
    case SummaryKind::Sum:
        label = QStringLiteral("Somma: ");
        break;
    case SummaryKind::Min:
        label = QStringLiteral("Min: ");
        break;
    case SummaryKind::Max:
        label = QStringLiteral("Max: ");
        break;
    case SummaryKind::Average:
        label = QStringLiteral("Media: ");
        break;
    }
    if (value.isNull()) return label;
    // A count is always written as an integer, whatever the column's kind.
    if (kind == SummaryKind::Count) return label + NumberText(value, ColumnKind::Integer);
    // An average of whole numbers is a real; a sum of amounts is an amount.
    return label +
           NumberText(value, column == ColumnKind::Amount ? ColumnKind::Amount : ColumnKind::Real);
}
