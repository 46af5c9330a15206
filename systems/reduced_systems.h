#pragma once

#include "common/number_flags.h"
#include "systems/reduced_catalogue.h"

#include <QString>

class Progress;
class TDM1;

// Texts the reduced-systems windows and the command line show about a system that cannot be
// developed; empty when it can. `game` picks the SuperEnalotto (SIS8) or Lotto (SIL8) wording.
QString ReducedSystemProblem(ReducedGame game, const QString& name, const QString& codePath);

// Develops catalogue system `name` on the chosen numbers (exactly N of them) into FSISOUT:
// FSISOUT is emptied and committed first, then the code file's lines are mapped onto the
// ascending numbers and written in one transaction. Returns the rows written, or -1 with the
// error text (a bad code line gives "SYS ERR S8RID 991" / "SYS ERR L8RID 991" and leaves
// FSISOUT empty), or -2 when the clearing failed, with the whole message
// ("Errore di sistema in cancellazione:" and the database's message).
int DevelopReducedSystem(TDM1& dm, ReducedGame game, const QString& name,
                         const NumberFlags& numbers, QString& error, Progress* progress = nullptr);
