#pragma once

#include <QStringList>

class CliContext;

// sortavo-cli progression TIPOUTILE UTILE TIPOSVILUPPO SVILUPPO FRAZIONAMENTO PUNTATA PREMIO:
// develops a plan of bets into FUTPROGRES as "Avvia Sviluppo" does and prints it.
int ProgressionCommand(CliContext& context, const QStringList& args);

// sortavo-cli prize GIOCATA NUMERI: the prize calculator's answer for one kind of bet.
int PrizeCommand(CliContext& context, const QStringList& args);
