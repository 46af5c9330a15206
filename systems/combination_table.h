#pragma once

#include "systems/combinations.h"

#include <QList>
#include <QSqlQuery>
#include <QString>

class TDM1;

// The combination tables of the systems (RIGA, N1..N6, MARK): the developed system, the
// coverage check's work table, the conditioned system and the reduced system.
bool IsCombinationTable(const QString& table); // FSISOUT, FSISTEST, FSISCOND, FSISREDU

// The rows of this PC in a system table (the combination tables and FSISWINS) as the windows'
// grids and printouts read them: every column, in RIGA order.
QString SystemRowsSql(TDM1& dm, const QString& table);

struct CombinationRow {
    int riga = 0;
    Combination numbers; // N1..N6, 0 where empty or null
};

// Reads N1..N`columns` of every row of a combination table in RIGA order. False with the
// database's message in `error`.
bool ReadCombinationTable(TDM1& dm, const QString& table, int columns, QList<CombinationRow>& rows,
                          QString& error);

// The class of a combination table: how many numbers its rows have (N1..Nk not 0, the other
// columns 0 or null). 0 for an empty table; -1 with `error` (in Italian) when the rows do not
// all have the same class or the table cannot be read.
int CombinationTableClass(TDM1& dm, const QString& table, QString& error);

// Appends rows to a combination table with one prepared insert inside the caller's
// transaction.
class CombinationTableWriter final {
public:
    // `columns`: numbers written to N1..Ncolumns; with `zeroFill` the other N columns and MARK
    // get 0 (a developed system), otherwise they stay null (a reduced system).
    CombinationTableWriter(TDM1& dm, const QString& table, int columns, bool zeroFill);
    bool Prepare(QString& error);
    bool Append(int riga, const Combination& numbers, QString& error);

private:
    TDM1& m_dm;
    QString m_table;
    int m_columns;
    bool m_zeroFill;
    QSqlQuery m_insert;
};
