#pragma once

#include <QStringList>

class CliContext;

// sortavo-cli chart-delays RUOTA|S8 NUMERO: the bars of the delay chart, one tab-separated line
// per outing (ordinal, date, delay); the current delay, the record and how rare the current
// delay is go to standard error.
int ChartDelaysCommand(CliContext& context, const QStringList& args);

// sortavo-cli chart-frequencies RUOTA [--classifica] | S8 POSIZIONE [--classifica]: the bars of
// the frequency chart, one tab-separated line per number (number, frequency), by number or in
// the ranking's order.
int ChartFrequenciesCommand(CliContext& context, const QStringList& args);
