/*
 * Moves k indexes through the numbers like an odometer, rewriting only the numbers whose index
 * changed.
 */
#include "systems/combinations.h"

CombinationWalker::CombinationWalker(const QList<int>& numbers, int k)
    : m_numbers(numbers)
    , m_k(k) {
    m_valid = k >= 1 && k <= 6 && k <= numbers.size();
    if (!m_valid) return;
    for (int i = 0; i < k; ++i) {
        m_positions[i] = i;
        m_current.n[i] = m_numbers[i];
    }
}

bool CombinationWalker::Next() {
    if (!m_valid) return false;
    const int count = int(m_numbers.size());
    int i = m_k - 1;
    // Index i's ceiling is count - k + i: with 5 numbers and k 3, positions 0,3,4 leave index 0 to
    // advance, giving positions 1,2,3.
    while (i >= 0 && m_positions[i] == count - m_k + i)
        --i;
    if (i < 0) return false;
    ++m_positions[i];
    for (int j = i + 1; j < m_k; ++j)
        m_positions[j] = m_positions[j - 1] + 1;
    for (int j = i; j < m_k; ++j)
        m_current.n[j] = m_numbers[m_positions[j]];
    m_firstChanged = i;
    return true;
}
