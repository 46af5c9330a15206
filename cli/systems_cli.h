#pragma once

#include <QStringList>

class CliContext;

// sortavo-cli develop-integral NUMBERS CLASS [--txt FILE]
// sortavo-cli count-conditioned NUMBERS CLASS CONDFILE
// sortavo-cli develop-conditioned NUMBERS CLASS CONDFILE [--txt FILE]
// The jobs of the integral and conditioned system windows. Exit status 0 only on success;
// on failure nothing is changed.
int DevelopIntegralCommand(CliContext& context, const QStringList& args);
int CountConditionedCommand(CliContext& context, const QStringList& args);
int DevelopConditionedCommand(CliContext& context, const QStringList& args);
