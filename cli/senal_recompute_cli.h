#pragma once

#include <QStringList>

class CliContext;

// sortavo-cli recompute-senal: the full SuperEnalotto recompute up to the latest contest.
int RunRecomputeSenal(CliContext& context, const QStringList& args);
