#include "common/grid/number_text.h"

#include <QLocale>

#include <cmath>

QString NumberText(const QVariant& value, ColumnKind kind) {
    if (value.isNull()) return QString();
    bool ok = false;
    const QLocale locale; // the program's Italian locale, thousands grouped
    if (kind == ColumnKind::Integer && value.typeId() != QMetaType::Double &&
        value.typeId() != QMetaType::Float) {
        const qlonglong whole = value.toLongLong(&ok);
        return ok ? locale.toString(whole) : QString();
    }
    const double number = value.toDouble(&ok);
    if (!ok || !std::isfinite(number)) return QString();
    if (kind == ColumnKind::Amount) return locale.toString(number, 'f', 2);
    // Whole numbers stored as reals (delays, counts) print as whole numbers.
    if (number == std::trunc(number) && std::abs(number) < 1e15)
        return locale.toString(qlonglong(number));
    return locale.toString(number, 'f', 3);
}
