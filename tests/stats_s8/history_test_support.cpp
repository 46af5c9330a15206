#include "tests/stats_s8/history_test_support.h"

#include <QtMath>

QString CompareHistoryRows(const QStringList& actual, const QStringList& expected) {
    if (actual.size() != expected.size())
        return QStringLiteral("%1 righe invece di %2").arg(actual.size()).arg(expected.size());
    for (qsizetype i = 0; i < actual.size(); ++i) {
        if (actual[i] == expected[i]) continue;
        const QStringList a = actual[i].split(QLatin1Char('|'));
        const QStringList e = expected[i].split(QLatin1Char('|'));
        bool close = e.value(2) == QLatin1String("MEDIE") && a.size() == e.size();
        for (qsizetype k = 0; close && k < a.size(); ++k)
            close = a[k] == e[k] ||
                    qAbs(a[k].toDouble() - e[k].toDouble()) <= 1e-9 * qAbs(e[k].toDouble());
        if (!close)
            return QStringLiteral("riga %1:\n  %2\nattesa\n  %3")
                .arg(i)
                .arg(actual[i], expected[i]);
    }
    return QString();
}
