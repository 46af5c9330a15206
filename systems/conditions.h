#pragma once

#include "common/number_flags.h"

#include <QString>
#include <QtGlobal>

// The conditions (filters) that a conditioned system applies to the combinations of an
// integral system: how many odd numbers, over how many decades and finals, how many in each
// decade and in up to three groups chosen by the user. Min and Max are the admitted values
// themselves (not the positions in the editor's drop-downs).
struct ConditionFilter {
    quint8 Enabled = 0;
    quint8 CountInSystem = 0; // the quantity measured on the system's numbers
    quint8 Bound = 0;         // the largest value a combination can reach: min(k, CountInSystem)
    quint8 Min = 0;
    quint8 Max = 0;
};

struct GroupConditionFilter {
    quint8 Enabled = 0;
    quint8 CountInSystem = 0; // members of the group
    quint8 Bound = 0;
    NumberFlags Members{};
    quint8 Min = 0;
    quint8 Max = 0;
};

struct TConditionSet {
    ConditionFilter OddFilter;
    ConditionFilter DistinctDecadesFilter;
    ConditionFilter DistinctFinalsFilter;
    ConditionFilter DecadeFilters[10];    // 1..9
    GroupConditionFilter GroupFilters[4]; // 1..3

    // Filters taking part in the test, 0..15.
    int EnabledCount() const;
};

// The one condition set of the program, edited by the conditions editor and applied by the
// conditioned systems.
extern TConditionSet ConditionSet;

// Recomputes every count and bound from the system's numbers and class k and writes the
// defaults: the first three filters Min = Max = Bound, the decades 0 and 0, the groups empty;
// every filter disabled.
void ResetConditions(TConditionSet& set, const NumberFlags& system, int k);
void ResetConditions(const NumberFlags& system, int k);

// Group g (1..3) takes `members` (a subset of the system): its count and bound follow, Min 0,
// Max = Bound.
void SetGroupMembers(TConditionSet& set, int g, const NumberFlags& members, int k);

// The checks of the editor's APPLICA in their order, with the text of the first failure;
// empty when the set can be applied. Groups are not checked: a group with Min > Max admits
// no combination.
QString ConditionsError(const TConditionSet& set);

// The test of one combination (k ascending numbers) against a condition set, with counters
// that can follow a walk incrementally: Add a number when it enters a combination, Remove it
// when it leaves, Passes() for the combination now counted. No allocation after construction.
class ConditionCounter final {
public:
    explicit ConditionCounter(const TConditionSet& set);

    void Add(int n) {
        const NumberInfo& info = m_info[n];
        m_counts[OddSlot] += info.odd;
        if (m_counts[DecadeSlot + info.decade]++ == 0) ++m_counts[DecadesSlot];
        if (m_finals[info.final]++ == 0) ++m_counts[FinalsSlot];
        m_counts[GroupSlot] += info.group[0];
        m_counts[GroupSlot + 1] += info.group[1];
        m_counts[GroupSlot + 2] += info.group[2];
    }
    void Remove(int n) {
        const NumberInfo& info = m_info[n];
        m_counts[OddSlot] -= info.odd;
        if (--m_counts[DecadeSlot + info.decade] == 0) --m_counts[DecadesSlot];
        if (--m_finals[info.final] == 0) --m_counts[FinalsSlot];
        m_counts[GroupSlot] -= info.group[0];
        m_counts[GroupSlot + 1] -= info.group[1];
        m_counts[GroupSlot + 2] -= info.group[2];
    }
    // The enabled filters in their order, first failure ends the test.
    bool Passes() const {
        for (int i = 0; i < m_checkCount; ++i) {
            const quint8 value = m_counts[m_checks[i].slot];
            if (value < m_checks[i].min || value > m_checks[i].max) return false;
        }
        return true;
    }
    // Counts one combination from scratch and tests it.
    bool Test(const int* numbers, int k);

private:
    // Slots of m_counts: odd, distinct decades, distinct finals, decades 1..9, groups 1..3.
    enum { OddSlot = 0, DecadesSlot = 1, FinalsSlot = 2, DecadeSlot = 2, GroupSlot = 12 };
    struct NumberInfo {
        quint8 odd = 0;
        quint8 decade = 0; // 1..9
        quint8 final = 0;  // 0..9
        quint8 group[3] = {};
    };
    struct Check {
        int slot = 0;
        quint8 min = 0;
        quint8 max = 0;
    };
    NumberInfo m_info[91];
    quint8 m_counts[15] = {};
    quint8 m_finals[10] = {};
    Check m_checks[15];
    int m_checkCount = 0;
};

// The test of one combination of k ascending numbers against the program's condition set.
// With no filter enabled every combination passes.
bool PassesConditions(const int* numbers, int k);
