#pragma once

// Reference answers written straight from the definitions, independent of the program's walk
// and counters: every k-subset sorted the plain way, and each filter recounted from scratch.

#include "systems/conditions.h"

#include <QList>
#include <QStringList>

#include <algorithm>
#include <bit>
#include <set>

// All combinations of k numbers from `numbers`, each ascending, in lexicographic order.
inline QList<QList<int>> ReferenceCombinations(QList<int> numbers, int k) {
    std::sort(numbers.begin(), numbers.end());
    QList<QList<int>> all;
    const int n = int(numbers.size());
    for (quint64 mask = 0; mask < (quint64(1) << n); ++mask) {
        if (std::popcount(mask) != k) continue;
        QList<int> combination;
        for (int i = 0; i < n; ++i)
            if (mask & (quint64(1) << i)) combination << numbers[i];
        all << combination;
    }
    std::sort(all.begin(), all.end());
    return all;
}

inline bool InRange(const ConditionFilter& f, int value) {
    return !f.Enabled || (value >= f.Min && value <= f.Max);
}

// Whether a combination satisfies every enabled filter, counted from scratch.
inline bool ReferenceAdmits(const QList<int>& combination, const TConditionSet& set) {
    int odd = 0;
    std::set<int> decades, finals;
    int perDecade[10] = {};
    int perGroup[4] = {};
    for (int n : combination) {
        odd += n % 2 == 1;
        const int decade = (n - 1) / 10 + 1;
        decades.insert(decade);
        ++perDecade[decade];
        finals.insert(n % 10);
        for (int g = 1; g <= 3; ++g)
            perGroup[g] += set.GroupFilters[g].Members[n];
    }
    if (!InRange(set.OddFilter, odd) || !InRange(set.DistinctDecadesFilter, int(decades.size())) ||
        !InRange(set.DistinctFinalsFilter, int(finals.size())))
        return false;
    for (int d = 1; d <= 9; ++d)
        if (!InRange(set.DecadeFilters[d], perDecade[d])) return false;
    for (int g = 1; g <= 3; ++g) {
        const GroupConditionFilter& f = set.GroupFilters[g];
        if (f.Enabled && (perGroup[g] < f.Min || perGroup[g] > f.Max)) return false;
    }
    return true;
}

// The text file of a list of combinations numbered from 1: "RIGA,n1,...,nk" CR LF.
inline QByteArray ReferenceText(const QList<QList<int>>& combinations) {
    QByteArray text;
    for (int r = 0; r < combinations.size(); ++r) {
        text += QByteArray::number(r + 1);
        for (int n : combinations[r])
            text += ',' + QByteArray::number(n);
        text += "\r\n";
    }
    return text;
}
