#pragma once

#include "systems/combinations.h"
#include "systems/system_builder.h"

#include <QList>
#include <QString>

class TDM1;

// What happens to a system the builder made: it goes into FSISOUT or into a text file, and
// the user reads one line about it.

// "Sistema costruito: n combinazioni, garanzia T punti con P numeri estratti tra i V giocati,
// verificata su C casi".
QString BuiltSystemSummary(const BuildRequest& request, const BuildResult& result);

// Rewrites FSISOUT with the rows in one transaction: RIGA 1..n, N1..Nk, the other N columns
// 0, MARK 0. False with the database's message; FSISOUT then keeps its previous content.
bool StoreBuiltSystem(TDM1& dm, const QList<Combination>& rows, int k, QString& error);

// Writes the rows as "RIGA,n1,...,nk" lines ended by CR LF; the file appears only whole.
bool SaveBuiltSystemText(const QString& path, const QList<Combination>& rows, int k,
                         QString& error);
