/*
 * Holds the program's single condition set and the rules around it: defaults computed from a
 * system's numbers and class, group membership, and the checks run before a set is applied.
 * ConditionCounter turns a set into a fixed table of per-number attributes (odd, decade, final,
 * group membership) and a list of the enabled checks in a fixed order. A combination is tested by
 * adding its numbers to slot counters and comparing each enabled slot with its Min and Max. Test
 * and PassesConditions count one combination from scratch; Add and Remove let a caller update the
 * counters one number at a time instead.
 */
#include "systems/conditions.h"

#include "common/helpers.h"

#include <algorithm>

TConditionSet ConditionSet;

// Enabled of the first three filters is added as a number, so it is expected to be 0 or 1; the
// total goes up to 15.
int TConditionSet::EnabledCount() const {
    int count = OddFilter.Enabled + DistinctDecadesFilter.Enabled + DistinctFinalsFilter.Enabled;
    for (int d = 1; d <= 9; ++d)
        count += DecadeFilters[d].Enabled ? 1 : 0;
    for (int g = 1; g <= 3; ++g)
        count += GroupFilters[g].Enabled ? 1 : 0;
    return count;
}

namespace {

// The most of a quantity that k numbers can reach, e.g. k 6 with 4 odd numbers in the system gives
// 4.
quint8 BoundOf(int k, int count) {
    return quint8(std::min(k, count));
}

// Assigning a fresh filter clears Enabled, Min and Max as well.
void SetCount(ConditionFilter& filter, int count, int k) {
    filter = ConditionFilter();
    filter.CountInSystem = quint8(count);
    filter.Bound = BoundOf(k, count);
}

} // namespace

// Index 0 of inDecade is never counted as a decade; only 1..9 take part. The first three filters
// default to Min = Max = Bound, so enabling one without values admits only combinations that reach
// its bound.
void ResetConditions(TConditionSet& set, const NumberFlags& system, int k) {
    int odd = 0;
    int inDecade[10] = {};
    bool finals[10] = {};
    for (int n = 1; n <= 90; ++n) {
        if (!system[n]) continue;
        odd += n % 2;
        ++inDecade[DecadeOf(n)];
        finals[n % 10] = true;
    }
    SetCount(set.OddFilter, odd, k);
    SetCount(set.DistinctDecadesFilter,
             int(std::count_if(inDecade + 1, inDecade + 10, [](int c) { return c > 0; })), k);
    SetCount(set.DistinctFinalsFilter, int(std::count(finals, finals + 10, true)), k);
    for (ConditionFilter* filter :
         {&set.OddFilter, &set.DistinctDecadesFilter, &set.DistinctFinalsFilter})
        filter->Min = filter->Max = filter->Bound;
    for (int d = 1; d <= 9; ++d)
        SetCount(set.DecadeFilters[d], inDecade[d], k); // Min 0, Max 0
    for (int g = 1; g <= 3; ++g)
        set.GroupFilters[g] = GroupConditionFilter();
}

void ResetConditions(const NumberFlags& system, int k) {
    ResetConditions(ConditionSet, system, k);
}

// Index 0 is cleared so it never counts as a member. Min 0 and Max = Bound admit every count until
// the user narrows them; Enabled is left as it was.
void SetGroupMembers(TConditionSet& set, int g, const NumberFlags& members, int k) {
    GroupConditionFilter& group = set.GroupFilters[g];
    group.Members = members;
    group.Members[0] = false;
    group.CountInSystem = quint8(CountOf(group.Members));
    group.Bound = BoundOf(k, group.CountInSystem);
    group.Min = 0;
    group.Max = group.Bound;
}

// The first failing filter in this order decides the message: odd, distinct decades, distinct
// finals, decades 1..9.
QString ConditionsError(const TConditionSet& set) {
    const QString tail = QStringLiteral(" maggiore del massimo ! Correggere o escludere il filtro");
    if (set.OddFilter.Enabled && set.OddFilter.Max < set.OddFilter.Min)
        return QStringLiteral("Minimo dispari") + tail;
    if (set.DistinctDecadesFilter.Enabled &&
        set.DistinctDecadesFilter.Max < set.DistinctDecadesFilter.Min)
        return QStringLiteral("Minimo decine diverse") + tail;
    if (set.DistinctFinalsFilter.Enabled &&
        set.DistinctFinalsFilter.Max < set.DistinctFinalsFilter.Min)
        return QStringLiteral("Minimo Finali diverse") + tail;
    for (int d = 1; d <= 9; ++d) {
        const ConditionFilter& filter = set.DecadeFilters[d];
        if (filter.Enabled && filter.Max < filter.Min)
            return QStringLiteral("Minimo decina ") + QString::number(d) + tail;
    }
    return QString();
}

// Group flags are set only for enabled groups, so disabled groups keep a count of 0. Decade d maps
// to slot 2 + d, i.e. 3..11, so it never meets the finals slot; groups take 12..14.
ConditionCounter::ConditionCounter(const TConditionSet& set) {
    for (int n = 1; n <= 90; ++n) {
        NumberInfo& info = m_info[n];
        info.odd = quint8(n % 2);
        info.decade = quint8(DecadeOf(n));
        info.final = quint8(n % 10);
        for (int g = 0; g < 3; ++g)
            info.group[g] = set.GroupFilters[g + 1].Enabled && set.GroupFilters[g + 1].Members[n];
    }
    auto addCheck = [this](bool enabled, int slot, quint8 min, quint8 max) {
        if (enabled) m_checks[m_checkCount++] = Check{slot, min, max};
    };
    addCheck(set.OddFilter.Enabled, OddSlot, set.OddFilter.Min, set.OddFilter.Max);
    addCheck(set.DistinctDecadesFilter.Enabled, DecadesSlot, set.DistinctDecadesFilter.Min,
             set.DistinctDecadesFilter.Max);
    addCheck(set.DistinctFinalsFilter.Enabled, FinalsSlot, set.DistinctFinalsFilter.Min,
             set.DistinctFinalsFilter.Max);
    for (int d = 1; d <= 9; ++d)
        addCheck(set.DecadeFilters[d].Enabled, DecadeSlot + d, set.DecadeFilters[d].Min,
                 set.DecadeFilters[d].Max);
    for (int g = 1; g <= 3; ++g)
        addCheck(set.GroupFilters[g].Enabled, GroupSlot + g - 1, set.GroupFilters[g].Min,
                 set.GroupFilters[g].Max);
}

// Counters are zeroed first, so one counter can test any number of combinations in turn.
bool ConditionCounter::Test(const int* numbers, int k) {
    std::fill(std::begin(m_counts), std::end(m_counts), quint8(0));
    std::fill(std::begin(m_finals), std::end(m_finals), quint8(0));
    for (int i = 0; i < k; ++i)
        Add(numbers[i]);
    return Passes();
}

// Builds a counter from the global set on every call, so it always tests against the set as it is
// now.
bool PassesConditions(const int* numbers, int k) {
    ConditionCounter counter(ConditionSet);
    return counter.Test(numbers, k);
}
