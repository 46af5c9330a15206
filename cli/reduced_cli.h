#pragma once

#include <QStringList>

class CliContext;

// sortavo-cli reduced CODE NUMBERS: develops catalogue system CODE on the numbers into FSISOUT.
int ReducedCommand(CliContext& context, const QStringList& args);
// sortavo-cli reduce K G: reduces the integral in FSISOUT to guarantee G into FSISREDU.
int ReduceCommand(CliContext& context, const QStringList& args);
// sortavo-cli check-coverage INTEGRAL REDUCED K G [NUMBERS]: the coverage check; with NUMBERS
// the integral is developed first. Exit 0 covered, 3 not covered, 1 failure.
int CheckCoverageCommand(CliContext& context, const QStringList& args);
