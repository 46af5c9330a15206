#include "tests/stats_s8/history_test_support.h"

QString CompareHistoryRows(const QStringList& actual, const QStringList& expected) {
    if (actual.size() != expected.size())
        return QStringLiteral("%1 righe invece di %2").arg(actual.size()).arg(expected.size());
    // Every value to the last digit, the averages of the summary rows included.
    for (qsizetype i = 0; i < actual.size(); ++i)
        if (actual[i] != expected[i])
            return QStringLiteral("riga %1:\n  %2\nattesa\n  %3")
                .arg(i)
                .arg(actual[i], expected[i]);
    return QString();
}
