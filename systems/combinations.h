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

// The same order as nested loops, one loop per position, for the long walks (developments,
// counts, text saves over up to C(90,6) combinations). A visitor has three members:
//   void Enter(int depth, int number)  number now stands at position `depth` (0..k-1)
//   void Leave(int depth, int number)  it leaves that position
//   bool Visit(const Combination&)     a whole combination, after Enter of its last number;
//                                      false stops the walk
// so a visitor can keep counters that change only where a loop index changes.
// Returns the count of combinations visited (the one that stopped the walk included).
namespace combinations_detail {
template <int Depth, int K, typename Visitor>
bool Loop(const int* numbers, int count, int start, Combination& current, qint64& visited,
          Visitor& visitor) {
    for (int i = start; i <= count - (K - Depth); ++i) {
        const int number = numbers[i];
        current.n[Depth] = number;
        visitor.Enter(Depth, number);
        bool go;
        if constexpr (Depth + 1 == K) {
            ++visited;
            go = visitor.Visit(current);
        } else {
            go = Loop<Depth + 1, K>(numbers, count, i + 1, current, visited, visitor);
        }
        visitor.Leave(Depth, number);
        if (!go) return false;
    }
    return true;
}

template <int K, typename Visitor> qint64 Walk(const QList<int>& numbers, Visitor& visitor) {
    Combination current;
    qint64 visited = 0;
    Loop<0, K>(numbers.constData(), int(numbers.size()), 0, current, visited, visitor);
    return visited;
}
} // namespace combinations_detail

template <typename Visitor>
qint64 WalkCombinations(const QList<int>& numbers, int k, Visitor& visitor) {
    if (k > numbers.size()) return 0;
    switch (k) {
    case 1:
        return combinations_detail::Walk<1>(numbers, visitor);
    case 2:
        return combinations_detail::Walk<2>(numbers, visitor);
    case 3:
        return combinations_detail::Walk<3>(numbers, visitor);
    case 4:
        return combinations_detail::Walk<4>(numbers, visitor);
    case 5:
        return combinations_detail::Walk<5>(numbers, visitor);
    case 6:
        return combinations_detail::Walk<6>(numbers, visitor);
    default:
        return 0;
    }
}

// Calls `visit(const Combination&)` for every combination in the program's order; `visit`
// returns false to stop early. Returns the count visited.
template <typename VisitFunction>
qint64 ForEachCombination(const QList<int>& numbers, int k, VisitFunction&& visit) {
    struct Adapter {
        VisitFunction& visit;
        void Enter(int, int) {}
        void Leave(int, int) {}
        bool Visit(const Combination& combination) { return visit(combination); }
    } adapter{visit};
    return WalkCombinations(numbers, k, adapter);
}
