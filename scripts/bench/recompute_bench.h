#pragma once

#include "common/progress.h"

#include <QElapsedTimer>
#include <QString>

#include <functional>

class TDM1;

// One game's recompute benchmark.
struct RecomputeBench {
    QString executable; // bench_recompute_lotto, for the usage line
    QString table;      // the archive table the baseline reads: LOTTO1, SENAL81
    QString command;    // the sortavo-cli command: recompute-lotto, recompute-senal
    // Prepares the game's engine on `dm`, starts `timer` just before the full recompute up to
    // the archive's latest draw, and runs it with `overall` as its overall progress. False with
    // the engine's text on failure.
    std::function<bool(TDM1& dm, Progress& overall, QElapsedTimer& timer, QString& error)>
        recompute;
};

// The benchmark's main: arguments DATABASE [REPEAT].
int RunRecomputeBench(int argc, char* argv[], const RecomputeBench& bench);
