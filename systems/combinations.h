#pragma once

#include <QList>

#include <array>

// One combination of at most six numbers, ascending in n[0..k-1]; the rest hold 0.
struct Combination {
    std::array<int, 6> n{};
};

// Walks the combinations of k numbers taken from `numbers` (ascending, distinct) in the
// program's one order: lexicographic order of the sorted numbers, so 1,2,3 comes before
// 1,2,4 and combination r is the r-th visited (from 1). `positions` holds the k indexes into
// `numbers` of the current combination, ascending.
class CombinationWalker final {
public:
    CombinationWalker(const QList<int>& numbers, int k);

    // False when there is no combination at all (k < 1 or k > the count of numbers).
    bool IsValid() const { return m_valid; }
    // The current combination's numbers, ascending; the slots after k hold 0.
    const Combination& Current() const { return m_current; }
    const std::array<int, 6>& Positions() const { return m_positions; }
    // The first position (0..k-1) that changed in the last Next(); 0 after the start.
    int FirstChanged() const { return m_firstChanged; }
    // Moves to the next combination; false after the last one.
    bool Next();

private:
    QList<int> m_numbers;
    int m_k = 0;
    bool m_valid = false;
    int m_firstChanged = 0;
    std::array<int, 6> m_positions{};
    Combination m_current;
};

// Calls `visit(const Combination&)` for every combination in the program's order; `visit`
// returns false to stop early. Returns the count visited.
template <typename Visit>
qint64 ForEachCombination(const QList<int>& numbers, int k, Visit&& visit) {
    CombinationWalker walker(numbers, k);
    if (!walker.IsValid()) return 0;
    qint64 count = 0;
    do {
        ++count;
        if (!visit(walker.Current())) break;
    } while (walker.Next());
    return count;
}
