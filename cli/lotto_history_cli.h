#pragma once

#include <QStringList>

class CliContext;

// sortavo-cli history-lotto WHEEL|ALL: the historical replay of one wheel, or of every wheel in
// wheel order each in its own transaction, from 1 January 1946.
int RunHistoryLotto(CliContext& context, const QStringList& args);
