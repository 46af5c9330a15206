/*
 * Table model for the rows of one Lotto draw, one row per wheel, with a wheel column, a list
 * column and five number columns N1..N5. Load fills m_rows from the database through ReadEditTable
 * inside a model reset. setData changes a copy of a row, writes it with SaveEditRow and only then
 * replaces the cached row; when the write is refused it emits saveFailed with the reason.
 * RowsChanged refreshes the views after the rows were changed outside setData, and
 * SetNumbersEditable switches the number columns between read-only and editable.
 */
#include "archive/lotto_edit_model.h"

#include "storage/tdm1.h"

#include <QColor>

TLottoEditModel::TLottoEditModel(TDM1& dm, QObject* parent)
    : QAbstractTableModel(parent)
    , m_dm(dm) {}

bool TLottoEditModel::Load(QString& message) {
    beginResetModel();
    // The reset brackets the read, so views drop their indexes before m_rows is replaced; message
    // receives the reason on failure.
    const bool ok = ReadEditTable(m_dm, m_rows, message);
    endResetModel();
    return ok;
}

// An empty reset, so views re-read every cell after the rows were changed outside setData.
void TLottoEditModel::RowsChanged() {
    beginResetModel();
    endResetModel();
}

void TLottoEditModel::SetNumbersEditable(bool editable) {
    m_numbersEditable = editable;
    // Only the editable state of the number cells changes, so one dataChanged over N1..N5 of all
    // rows is enough; with no rows, index(-1, ...) would be invalid, hence the check.
    if (!m_rows.isEmpty()) emit dataChanged(index(0, ColN1), index(int(m_rows.size()) - 1, ColN5));
}

int TLottoEditModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

int TLottoEditModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TLottoEditModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return QVariant();
    const LottoEditRow& row = m_rows.at(index.row());
    // A number no draw can hold is marked as soon as it is typed.
    if (role == Qt::BackgroundRole || role == Qt::ToolTipRole) {
        // Only number columns can carry the warning; the column's offset from ColN1 picks the
        // slot, e.g. column ColN1 + 2 reads numbers[2].
        if (index.column() < ColN1 || index.column() > ColN5 ||
            !IsOutOfRange(row.numbers[index.column() - ColN1]))
            return QVariant();
        return role == Qt::BackgroundRole
                   ? QVariant(QColor(255, 150, 150))
                   : QVariant(QStringLiteral("Numero fuori dai limiti (1-90): ruota ") + row.wheel);
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole) return QVariant();
    switch (index.column()) {
    case ColWheel:
        return row.wheel;
    case ColNums:
        return row.nums;
    default: {
        // Edited as text, so that a cell can be emptied.
        const QVariant& n = row.numbers[index.column() - ColN1];
        // An empty slot is a null QVariant and shows as an empty string in both roles.
        if (n.isNull()) return QString();
        return role == Qt::EditRole ? QVariant(QString::number(n.toInt())) : n;
    }
    }
}

bool TLottoEditModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // The wheel column is never written, in line with flags(), which never makes it editable.
    if (!index.isValid() || role != Qt::EditRole || index.column() == ColWheel) return false;
    // Works on a copy, so the cached row stays unchanged if the save fails.
    LottoEditRow row = m_rows.at(index.row());
    if (index.column() == ColNums) {
        row.nums = value.toString();
    } else {
        const QString text = value.toString().trimmed();
        bool ok = true;
        const int n = text.toInt(&ok);
        if (!text.isEmpty() && !ok) return false; // a number cell takes integers only
        // Empty text clears the slot to null; e.g. " 7 " is trimmed and stored as 7, while "x" was
        // refused above.
        row.numbers[index.column() - ColN1] = text.isEmpty() ? QVariant() : QVariant(n);
    }
    QString message;
    if (!SaveEditRow(m_dm, row, message)) {
        emit saveFailed(message);
        return false;
    }
    // The cache changes only after the database accepted the row.
    m_rows[index.row()] = row;
    emit dataChanged(index, index);
    return true;
}

QVariant TLottoEditModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return QVariant();
    switch (section) {
    case ColWheel:
        return QStringLiteral("RUOTA");
    case ColNums:
        return QStringLiteral("Con separatore");
    default:
        return QStringLiteral("N%1").arg(section - ColN1 + 1);
    }
}

Qt::ItemFlags TLottoEditModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    const bool number = index.column() >= ColN1 && index.column() <= ColN5;
    // ColNums is always editable; number cells only while m_numbersEditable is set, which the
    // entry window sets in grid mode.
    if (index.column() == ColNums || (number && m_numbersEditable)) flags |= Qt::ItemIsEditable;
    return flags;
}
