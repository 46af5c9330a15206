#pragma once

#include "stats/history_replay.h"

#include <QDate>
#include <QSqlQuery>
#include <QString>

class Progress;
class DatabaseConnection;

// Writing a replay into FL8STORISTAT or FS8STORISTAT, for the Lotto and SuperEnalotto modules.

// The two tables of the historical statistics; no other name reaches the SQL text.
inline const QString LottoHistoryTable = QStringLiteral("FL8STORISTAT");
inline const QString SenalHistoryTable = QStringLiteral("FS8STORISTAT");
// The wheel code of the SuperEnalotto in the historical table and in the annotations.
inline const QString SenalHistoryWheel = QStringLiteral("S8");
// Every replay starts from this date: in practice, from the first draw in the archive.
inline const QDate HistoryStartDate = QDate(1946, 1, 1);

// One prepared insert of history rows with bound values, for the whole replay.
class HistoryRowWriter final {
public:
    HistoryRowWriter(DatabaseConnection& dm, const QString& table);
    HistoryRowWriter(const HistoryRowWriter&) = delete;
    HistoryRowWriter& operator=(const HistoryRowWriter&) = delete;

    // One row. On failure ErrorText() is "Inserimento in tabella: " + table + ":" + the database's
    // message, CR LF, and the statement with its values written out.
    bool InsertHistoryRow(const QString& wheel, int num, int riga, const QString& descri,
                          int rigaSum, double attrit, double delay, double frequency, double ratio,
                          double twoDelays, double threeDelays, int outings, const QDate& date);
    QString ErrorText() const { return m_errorText; }

private:
    DatabaseConnection& m_dm;
    QString m_table;
    QSqlQuery m_insert;
    bool m_prepared = false;
    QString m_errorText;
};

// What differs between the replays of the two games.
struct HistoryJob {
    QString table;          // LottoHistoryTable or SenalHistoryTable
    QString wheel;          // BA .. RN, or S8
    int numbersPerDraw = 5; // 5 for the Lotto, 6 for the SuperEnalotto
    QDate cutOff;           // the date of the summary rows: the game's latest draw
    bool summary = true;    // add MASSIMI, MINIMI and MEDIE
};

// The replay of `draws` (oldest first) into the job's table inside the current transaction:
// deletes the wheel's rows, writes one row per outing from a number's 11th on and the three
// summary rows. `progress` runs 0..draws and lets the user interface run every 100 draws.
// False at the first failure, with its reason in `errorText`; `rows` counts the outing rows.
bool StoreHistory(DatabaseConnection& dm, const HistoryJob& job, const HistoryDraws& draws,
                  Progress& progress, QString& errorText, int& rows);

// The same, in a transaction of its own when `manageTransaction` (committed on success, rolled
// back on failure, so the wheel keeps its previous rows), else in the caller's.
bool BuildHistory(DatabaseConnection& dm, const HistoryJob& job, const HistoryDraws& draws,
                  bool manageTransaction, Progress& progress, QString& errorText, int& rows);
