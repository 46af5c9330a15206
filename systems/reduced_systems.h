#pragma once

#include "common/number_flags.h"
#include "systems/reduced_catalogue.h"

#include <QString>

class Progress;
class TDM1;

// Texts the reduced-systems windows and the command line show about a system that cannot be
// developed; empty when it can. `game` picks the SuperEnalotto (SIS8) or Lotto (SIL8) wording.
QString ReducedSystemProblem(ReducedGame game, const QString& name, const QString& codePath);

// Develops catalogue system `name` on the chosen numbers (exactly N of them) into FSISOUT: in
// one transaction of its own FSISOUT is emptied and the code file's lines are mapped onto the
// ascending numbers. Returns the rows written, or -1 with the error text (a code file that is
// not the shipped one, or not C lines of distinct positions in 1..N, gives "SYS ERR S8RID
// 991" / "SYS ERR L8RID 991", the reason and the file), or -2 when the clearing failed, with
// the whole message ("Errore di sistema in cancellazione:" and the database's message). On
// failure FSISOUT keeps its previous rows.
int DevelopReducedSystem(TDM1& dm, ReducedGame game, const QString& name,
                         const NumberFlags& numbers, QString& error, Progress* progress = nullptr);
