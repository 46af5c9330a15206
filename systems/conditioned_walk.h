#pragma once

#include "systems/combinations.h"

#include <QList>
#include <QtGlobal>

#include <array>
#include <cstdint>
#include <functional>

class Progress;
struct TConditionSet;

// The combinations of a system that pass a condition set, in the program's order (the order of
// WalkCombinations over the same list), found without walking the ones that cannot pass:
// - a number that would take a filter over its maximum is never placed;
// - a beginning is dropped as soon as the positions left cannot bring a filter up to its
//   minimum, or too few numbers are left to fill them;
// - the last position is settled in one step, as the set of numbers that can close the
//   combination;
// - a count takes a branch at once, past the event depth, when no filter can still reject it
//   (C(numbers left, positions left)) or only one that counts the numbers of a fixed set
//   (odd numbers, a decade, a group): a sum of products C(in the set, j) C(outside, left - j).
// The user interface runs where the walk places a number at `eventDepth` (0-based position),
// for every beginning that can still pass; a stop ends the walk there. `numbers` are distinct,
// in 1..90.
class ConditionedWalk final {
public:
    ConditionedWalk(const QList<int>& numbers, int k, const TConditionSet& set, int eventDepth);

    // The number of passing combinations; -1 when the user stopped.
    qint64 Count(Progress& progress);
    // Hands every passing combination to `take` in order; `take` returns false to end the
    // walk. False only when the user stopped.
    bool ForEach(Progress& progress, const std::function<bool(const Combination&)>& take);

    // A set of positions (0..127) in the list of numbers.
    struct Positions {
        std::uint64_t low = 0;
        std::uint64_t high = 0;
    };

private:
    // The value of each filter: odd numbers, distinct decades, distinct finals, the count in
    // decades 1..9, the members of groups 1..3.
    enum { OddSlot = 0, DecadesSlot = 1, FinalsSlot = 2, DecadeSlot = 2, GroupSlot = 12 };
    static constexpr int SlotCount = 15;
    // A beginning of a combination: the values so far and what may still follow.
    struct Level {
        Positions allowed;   // positions that take no filter over its maximum
        Positions newDecade; // positions in a decade not yet present
        Positions newFinal;  // positions with a final not yet present
        int last = -1;       // position of the last number placed
        std::array<quint8, SlotCount> value{};
    };
    struct Limit {
        int slot = 0;
        int min = 0;
        int max = 0;
    };

    Positions Grows(const Level& level, int slot) const;
    void Place(Level& level, int position) const;
    Positions Closing(const Level& level, Positions candidates) const;
    qint64 Settle(const Level& level, Positions candidates, int left) const;
    bool Event();
    template <bool Emit> bool Run(Progress& progress);
    template <int K, bool Emit> void Start();
    template <int Depth, int K, bool Emit> bool Walk(const Level& level);

    int m_number[90] = {};
    int m_size = 0; // of the list of numbers
    int m_k = 0;
    int m_eventDepth = 0;
    Level m_root;
    Positions m_above[91];        // positions from i on
    Positions m_grow[SlotCount];  // positions that raise each additive filter by one
    Positions m_decadeOf[10];     // positions in decade d
    Positions m_finalOf[10];      // positions with final f
    quint8 m_max[SlotCount] = {}; // 255 for a filter that is off
    struct NumberInfo {
        quint8 odd = 0;
        quint8 decade = 0;
        quint8 final = 0;
        quint8 group[3] = {};
    };
    NumberInfo m_info[90];
    Limit m_limits[SlotCount]; // the enabled filters
    int m_limitCount = 0;
    Limit m_minimums[SlotCount]; // the enabled filters with a minimum above 0
    int m_minimumCount = 0;

    Progress* m_progress = nullptr;
    const std::function<bool(const Combination&)>* m_take = nullptr;
    Combination m_current;
    qint64 m_count = 0;
    bool m_stopped = false;
};
