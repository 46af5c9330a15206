#pragma once

#include <QStringList>

class CliContext;

// sortavo-cli build-system NUMERI K P T [--fissi LISTA] [--secondi S] [--righe R] [--seme N]
// [--txt FILE]
int BuildSystemCommand(CliContext& context, const QStringList& args);
