/*
 * Decides whether one field value passes a report filter by ordering it against the filter's value
 * with QVariant::compare.
 */
#include "report/report_filter.h"

bool ReportFilter::Accepts(const QVariant& fieldValue) const {
    // A null on either side never passes, whatever the comparison, NotEqual included.
    if (fieldValue.isNull() || value.isNull()) return false;
    const QPartialOrdering order = QVariant::compare(fieldValue, value);
    // Values that cannot be ordered are rejected before the switch, which lets LessOrEqual be
    // written as not Greater.
    if (order == QPartialOrdering::Unordered) return false;
    switch (compare) {
    case Compare::Equal:
        return order == QPartialOrdering::Equivalent;
    case Compare::NotEqual:
        return order != QPartialOrdering::Equivalent;
    case Compare::Less:
        return order == QPartialOrdering::Less;
    case Compare::LessOrEqual:
        return order != QPartialOrdering::Greater;
    case Compare::Greater:
        return order == QPartialOrdering::Greater;
    case Compare::GreaterOrEqual:
        return order != QPartialOrdering::Less;
    }
    return false;
}
