/*
 * Replays an archive one draw at a time, oldest first, keeping for each number its running delay
 * and its last two delays, and hands every outing from the configured one on to the caller's
 * recorder. The counters carry over between AddDraw calls, so the draws must arrive in order.
 */
#include "stats/history_replay.h"

#include <algorithm>

HistoryReplay::HistoryReplay(int numbersPerDraw, int firstRecorded)
    : m_numbersPerDraw(std::clamp(numbersPerDraw, 1, 6))
    , m_firstRecorded(std::max(1, firstRecorded)) {}

int HistoryReplay::RunningDelay(int number) const {
    return number >= 1 && number <= 90 ? int(m_state[size_t(number)].running) : 0;
}

bool HistoryReplay::AddDraw(const HistoryDraw& draw, const Recorder& record) {
    const auto first = draw.numbers.begin();
    const auto last = first + m_numbersPerDraw;
    if (std::none_of(first, last, [](int x) { return x >= 1 && x <= 90; })) return true;

    const int d = ++m_draws;
    for (int x = 1; x <= 90; ++x)
        m_state[size_t(x)].running += 1;

    for (auto it = first; it != last; ++it) {
        const int x = *it;
        if (x < 1 || x > 90) continue;
        NumberState& state = m_state[size_t(x)];
        const int h = ++state.outings;
        ++m_riga;
        const double r = state.running;
        double twoDelays = 0;
        double threeDelays = 0;
        // The sums use the delays as they stood before this outing: with earlier delays 4 and 7
        // and now r = 2 on the third outing, threeDelays is 2+7+4 = 13 and twoDelays 9, then
        // beforePrevious becomes 7 and previous 2.
        if (h >= 3) threeDelays = r + state.previous + state.beforePrevious;
        if (h >= 2) {
            twoDelays = r + state.previous;
            state.beforePrevious = state.previous;
        }
        state.previous = r;
        state.running = 0;
        if (h < m_firstRecorded) continue;

        HistoryOuting outing;
        outing.number = x;
        outing.riga = m_riga;
        outing.outings = h;
        outing.delay = r;
        outing.frequency = double(h) / double(d) * 100;
        outing.ratio = r / outing.frequency;
        outing.twoDelays = twoDelays;
        outing.threeDelays = threeDelays;
        outing.date = draw.date;
        if (!record(outing)) return false;
    }
    return true;
}
