#pragma once

#include <QDate>

#include <array>
#include <functional>
#include <vector>

// The historical replay of an archive, oldest draw first: for every outing of every number the
// delay with which it came out, its frequency so far, the delay/frequency ratio and the sums of
// its last two and three delays. The same walk serves the Lotto wheels (five numbers a draw)
// and the SuperEnalotto contests (six numbers). It touches no database.

// One draw of a wheel or one contest: the numbers in column order, 0 where there is none.
struct HistoryDraw {
    QDate date;
    std::array<int, 6> numbers{};
};
using HistoryDraws = std::vector<HistoryDraw>;

// An outing of a number from its 11th on: the row the replay stores.
struct HistoryOuting {
    int number = 0;
    int riga = 0;           // ordinal of the outing among every outing of the wheel, counted from 1
    int outings = 0;        // outings of the number so far, this one included (always above 10)
    double delay = 0;       // draws since its previous outing, this draw included
    double frequency = 0;   // outings / draws so far x 100
    double ratio = 0;       // delay / frequency
    double twoDelays = 0;   // this delay + the previous one
    double threeDelays = 0; // this delay + the two previous ones
    QDate date;
};

// Outings before a number's 11th count in the ordinal but are not recorded.
constexpr int HistoryFirstRecordedOuting = 11;

class HistoryReplay final {
public:
    // `numbersPerDraw`: 5 for a Lotto wheel, 6 for the SuperEnalotto. `firstRecorded`: the
    // outing of a number from which `record` is called (1 for every outing).
    explicit HistoryReplay(int numbersPerDraw, int firstRecorded = HistoryFirstRecordedOuting);

    using Recorder = std::function<bool(const HistoryOuting&)>;
    // The next draw. A draw without any number (a wheel not drawn on that date) is no draw and
    // leaves every counter as it is; a number outside 1..90 counts as missing. `record` gets
    // every outing to store; the first one it refuses ends the draw with false.
    bool AddDraw(const HistoryDraw& draw, const Recorder& record);

    int DrawCount() const { return m_draws; }
    int OutingCount() const { return m_riga; }
    // Draws since the number's last outing (since the first draw when it never came out).
    int RunningDelay(int number) const;

private:
    struct NumberState {
        int outings = 0;
        double running = 0;        // draws since the last outing (or since the start)
        double previous = 0;       // delay of the last outing
        double beforePrevious = 0; // delay of the one before
    };
    int m_numbersPerDraw;
    int m_firstRecorded;
    int m_draws = 0;
    int m_riga = 0;
    std::array<NumberState, 91> m_state{};
};
