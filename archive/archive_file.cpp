/*
 * Writes draws already read from an archive file into the Lotto or SuperEnalotto table, either
 * replacing the whole archive or adding only the draws the table lacks. Both paths read the
 * table's rows with ReadArchiveRows and pair them with the file's draws by key in Match. They then
 * hand what must be written to Write, which runs the inserts in one transaction of the data
 * module, together with ApplyUpdateExtras' renumbering and statistics marking for an update.
 * ArchiveTable holds each game's statements and messages, so the same code serves both games.
 * Failures come back as the message of an ArchiveLoadResult.
 */
#include "archive/archive_file.h"

#include "common/helpers.h"
#include "common/progress.h"
#include "storage/tdm1.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>

const QString ArchiveReloadedText = QStringLiteral("Archivio ricaricato da file !");

namespace {

const QString CrLf = QStringLiteral("\r\n");
constexpr int ListedDifferences = 20;

// One set of statements and texts per game; TableOf returns the static instance for the game.
struct ArchiveTable {
    QString statPrefix;  // the game's rows of FSTATLIST
    QString renumberSql; // gives every row of a date its draw or contest number
    QString clearSql;
    QString clearFailure; // the archive could not be emptied
    QString insertLabel;  // label of a failing insert, as the database module writes it
    QString insertSql;
    QString selectSql; // the rows from a date on, in the order of ArchiveDraw
};

const ArchiveTable& TableOf(ArchiveGame game) {
    static const ArchiveTable lotto = {
        QStringLiteral("L8"),
        QStringLiteral("update LOTTO1 set NUMESTRA = ? where DATAESTRA = ?"),
        QStringLiteral("delete from LOTTO1 where 1=1 "),
        QStringLiteral("Errore in caricamento archivio del Lotto 01"),
        QStringLiteral("Errore inserimento estrazione del Lotto"),
        QStringLiteral("insert into LOTTO1 (DATAESTRA, RUOTA, N1, N2, N3, N4, N5, NUMESTRA, "
                       "APPD1, APPD2) values (?, ?, ?, ?, ?, ?, ?, ?, 0.0, 0.0)"),
        QStringLiteral("select DATAESTRA, RUOTA, NUMESTRA, N1, N2, N3, N4, N5 from LOTTO1 "
                       "where DATAESTRA >= ?")};
    // The SuperEnalotto select puts an empty string where Lotto has the wheel, so for both games
    // column 2 is the draw or contest number and the numbers start at column 3, as ReadArchiveRows
    // reads them.
    static const ArchiveTable senal = {
        QStringLiteral("S8"),
        QStringLiteral("update SENAL81 set CONCORSO = ? where DATAESTRA = ?"),
        QStringLiteral("delete from SENAL81 where 1=1 "),
        QStringLiteral("Errore in caricamento archivio del SuperEnalotto 01"),
        QStringLiteral("Errore inserimento estrazione del SuperEnalotto"),
        QStringLiteral("insert into SENAL81 (DATAESTRA, CONCORSO, N1, N2, N3, N4, N5, N6, NJ, "
                       "NS) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        QStringLiteral("select DATAESTRA, '', CONCORSO, N1, N2, N3, N4, N5, N6, NJ, NS from "
                       "SENAL81 where DATAESTRA >= ?")};
    return game == ArchiveGame::Lotto ? lotto : senal;
}

WorkKind KindOf(ArchiveGame game) {
    return game == ArchiveGame::Lotto ? WorkKind::Lotto : WorkKind::Senal;
}

int NumberCount(ArchiveGame game) {
    // Lotto stores five numbers per wheel row; SuperEnalotto stores eight, N1 to N6, NJ and NS, in
    // the order of its insert statement.
    return game == ArchiveGame::Lotto ? 5 : 8;
}

bool SameNumbers(const ArchiveDraw& a, const ArchiveDraw& b) {
    // Only the numbers are compared, because Match has already paired the two draws by key.
    return a.n == b.n;
}

// The archive's rows from `from` on, as draws (null numbers read as 0).
bool ReadArchiveRows(TDM1& dm, ArchiveGame game, const QDate& from, QList<ArchiveDraw>& rows,
                     QString& message) {
    QSqlQuery query = dm.NewQuery();
    query.setForwardOnly(true);
    if (!query.prepare(TableOf(game).selectSql)) {
        message = TDM1::MessageOf(query);
        return false;
    }
    query.bindValue(0, from);
    if (!query.exec()) {
        message = TDM1::MessageOf(query);
        return false;
    }
    const int count = NumberCount(game);
    while (query.next()) {
        ArchiveDraw draw;
        draw.date = query.value(0).toDate();
        if (game == ArchiveGame::Lotto)
            draw.wheel = int(WheelCodes.indexOf(query.value(1).toString().trimmed()));
        draw.number = query.value(2).toInt();
        // Rows of the table always carry a number, so each counts as numbered.
        draw.numbered = true;
        for (int k = 0; k < count; ++k)
            draw.n[k] = query.value(3 + k).toInt();
        rows << draw;
    }
    return true;
}

QString ArchiveReadFailure(const QString& message) {
    return QStringLiteral("Errore in lettura archivio:") + message;
}

QString Difference(ArchiveGame game, const ArchiveDraw& inArchive, const ArchiveDraw& inFile) {
    return DrawName(inFile) + QStringLiteral(": archivio ") + DrawNumbers(game, inArchive) +
           QStringLiteral(", file ") + DrawNumbers(game, inFile) +
           QStringLiteral(" (riga %1)").arg(inFile.line);
}

// The file's rows sorted into new, identical and differing against the archive's rows.
struct Matched {
    QList<ArchiveDraw> added;
    int identical = 0;
    int differing = 0;
    int onlyInArchive = 0;
    QStringList differences;
};

Matched Match(ArchiveGame game, const QList<ArchiveDraw>& file, const QList<ArchiveDraw>& archive) {
    // The index is keyed by Key(); if two archive rows share a key, the later one replaces the
    // earlier, since insert overwrites.
    QHash<qint64, qsizetype> index;
    index.reserve(archive.size());
    for (qsizetype i = 0; i < archive.size(); ++i)
        index.insert(archive.at(i).Key(), i);
    Matched matched;
    qsizetype matchedInArchive = 0;
    for (const ArchiveDraw& draw : file) {
        const auto found = index.constFind(draw.Key());
        if (found == index.constEnd()) {
            matched.added << draw;
            continue;
        }
        ++matchedInArchive;
        if (SameNumbers(archive.at(*found), draw)) {
            ++matched.identical;
            continue;
        }
        // Every differing draw is counted, but only the first ListedDifferences (20) are
        // described.
        if (++matched.differing <= ListedDifferences)
            matched.differences << Difference(game, archive.at(*found), draw);
    }
    // Example: an archive of 100 rows of which the file matches 98 leaves 2 rows only in the
    // archive, which a replace would drop.
    matched.onlyInArchive = int(archive.size() - matchedInArchive);
    return matched;
}

int DistinctDates(const QList<ArchiveDraw>& draws) {
    // Lotto rows of one date, one per wheel, collapse into a single draw here.
    QSet<qint64> days;
    for (const ArchiveDraw& draw : draws)
        days.insert(draw.date.toJulianDay());
    return int(days.size());
}

// What an update changes besides adding its draws.
struct UpdateExtras {
    QList<QPair<QDate, int>> renumbered; // dates of the archive that take another number
    QDate earliestAdded;                 // the oldest draw added
};

// Gives dates of the archive their new numbers, and marks the game's statistics as computed
// before the oldest added draw when they were computed from a later date: they miss it, and
// the statistics windows and `--ricalcola` then see them older than the archive.
bool ApplyUpdateExtras(TDM1& dm, const ArchiveTable& table, const UpdateExtras& extras,
                       QString& message) {
    QSqlQuery renumber = dm.NewQuery();
    // The statement is prepared only when some date needs a new number, so an update without
    // renumbering skips it.
    if (!extras.renumbered.isEmpty() && !renumber.prepare(table.renumberSql)) {
        message = TDM1::MessageOf(renumber);
        return false;
    }
    // Each pair binds the number first and the date second, in the order of renumberSql's
    // placeholders; the statement renumbers every row of that date.
    for (const auto& [date, number] : extras.renumbered) {
        renumber.bindValue(0, number);
        renumber.bindValue(1, date);
        if (!renumber.exec()) {
            message = TDM1::MessageOf(renumber);
            return false;
        }
    }
    if (!extras.earliestAdded.isValid()) return true;
    QSqlQuery stale = dm.NewQuery();
    if (!stale.prepare(QStringLiteral("update FSTATLIST set FL_LASTUPDATE = ? where FL_TIPO "
                                      "starting with ? and FL_LASTUPDATE >= ?"))) {
        message = TDM1::MessageOf(stale);
        return false;
    }
    // Example: with the oldest added draw on 10 March, the game's statistics dated 15 March are
    // set back to 9 March, while those dated 5 March stay as they are, being already older than
    // the new draw.
    stale.bindValue(0, extras.earliestAdded.addDays(-1));
    stale.bindValue(1, table.statPrefix);
    stale.bindValue(2, extras.earliestAdded);
    if (!stale.exec()) {
        message = TDM1::MessageOf(stale);
        return false;
    }
    return true;
}

// Writes `draws` (after emptying the archive when `clear`) in one transaction of its own.
ArchiveLoadResult Write(TDM1& dm, ArchiveGame game, const QList<ArchiveDraw>& draws, bool clear,
                        Progress& progress, const UpdateExtras& extras = {}) {
    const ArchiveTable& table = TableOf(game);
    QString failure;
    const auto fail = [&](const QString& message) {
        // fail stores the text both locally and in the data module and returns false, so a return
        // fail(...) inside the transaction body ends it with false.
        failure = message;
        dm.SetLastError(message);
        return false;
    };
    const bool ok = dm.RunInOwnTransaction(KindOf(game), [&] {
        QString errorText;
        if (clear && !dm.ExecSql(QString(), table.clearSql, errorText))
            return fail(table.clearFailure + CrLf + errorText);
        // Every value was checked when the file was read: one prepared insert serves all.
        QSqlQuery insert = dm.NewQuery();
        // A failed prepare is reported under the clear-failure heading as well as the insert's
        // label.
        if (!insert.prepare(table.insertSql))
            return fail(table.clearFailure + CrLf + table.insertLabel + QLatin1Char(':') +
                        TDM1::MessageOf(insert));
        progress.SetRange(0, int(draws.size()));
        const int count = NumberCount(game);
        for (qsizetype i = 0; i < draws.size(); ++i) {
            const ArchiveDraw& draw = draws.at(i);
            insert.bindValue(0, draw.date);
            // Lotto binds the date, wheel code, N1 to N5 and NUMESTRA in positions 0 to 7;
            // SuperEnalotto binds the date, CONCORSO and its eight numbers in positions 0 to 9.
            // WheelCodes.at needs a valid wheel index.
            if (game == ArchiveGame::Lotto) {
                insert.bindValue(1, WheelCodes.at(draw.wheel));
                for (int k = 0; k < count; ++k)
                    insert.bindValue(2 + k, draw.n[k]);
                insert.bindValue(7, draw.number);
            } else {
                insert.bindValue(1, draw.number);
                for (int k = 0; k < count; ++k)
                    insert.bindValue(2 + k, draw.n[k]);
            }
            if (!insert.exec())
                return fail(LineFailureLabel(game) + CrLf + QStringLiteral("riga estrazione:") +
                            Shown(draw.text) + CrLf + table.insertLabel + QLatin1Char(':') +
                            TDM1::MessageOf(insert));
            // Progress moves every 100 rows: with 250 draws it checkpoints at 100 and 200, and the
            // line after the loop sets it to 250.
            if ((i + 1) % 100 == 0) {
                progress.SetPosition(int(i + 1));
                progress.Checkpoint();
            }
        }
        progress.SetPosition(int(draws.size()));
        QString message;
        // The extras run inside the same transaction, so the added draws, the renumbering and the
        // statistics marking are written together.
        if (!ApplyUpdateExtras(dm, table, extras, message))
            return fail(QStringLiteral("Errore in aggiornamento numeri delle estrazioni:") +
                        message);
        return true;
    });
    ArchiveLoadResult result;
    if (!ok) {
        const QString kept = dm.TakeLastError();
        // Never started (another job, another PC's load, the server away), or the server went
        // away: the kept text says so.
        if (!dm.LastJobStarted() || !dm.LostServerMessage().isEmpty()) failure = kept;
        // When the body itself failed, its text is the message. When failure is still empty, the
        // body succeeded but the transaction did not, and the message reports the unconfirmed
        // transaction with the data module's kept text.
        result.message = !failure.isEmpty()
                             ? failure
                             : table.clearFailure + CrLf + QStringLiteral(":") +
                                   QStringLiteral("conferma della transazione non riuscita ") +
                                   kept;
        return result;
    }
    result.ok = true;
    result.rows = int(draws.size());
    result.draws = DistinctDates(draws);
    // The latest date is read back from the data module after the write, not taken from the file.
    result.latest = game == ArchiveGame::Lotto ? dm.GetLottoCutOffDate() : dm.GetSenalCutOffDate();
    return result;
}

// Only the message is set; nothing has been written.
ArchiveLoadResult Refusal(const QString& message) {
    ArchiveLoadResult result;
    result.message = message;
    return result;
}

} // namespace

ArchiveComparison CompareWithArchive(TDM1& dm, ArchiveGame game, const ArchiveFileContent& file) {
    ArchiveComparison comparison;
    QList<ArchiveDraw> archive;
    QString message;
    // QDate(1, 1, 1) reads the whole table, since a replace affects every row.
    if (!ReadArchiveRows(dm, game, QDate(1, 1, 1), archive, message)) {
        comparison.message = ArchiveReadFailure(message);
        return comparison;
    }
    const Matched matched = Match(game, file.draws, archive);
    comparison.ok = true;
    comparison.added = int(matched.added.size());
    comparison.identical = matched.identical;
    comparison.differing = matched.differing;
    comparison.onlyInArchive = matched.onlyInArchive;
    comparison.differences = matched.differences;
    return comparison;
}

QString ReplacePreviewText(ArchiveGame game, const ArchiveFileContent& file,
                           const ArchiveComparison& comparison) {
    const bool lotto = game == ArchiveGame::Lotto;
    const QString rows = lotto ? QStringLiteral("righe (ruote)") : QStringLiteral("concorsi");
    QString text = QStringLiteral("Contenuto del file") + CrLf +
                   QStringLiteral("Formato riconosciuto: ") + LayoutDescription(file.layout) +
                   CrLf +
                   QStringLiteral("Righe lette: %1; saltate: %2 di intestazione o di testo, %3 "
                                  "doppie identiche")
                       .arg(file.lines)
                       .arg(file.skipped)
                       .arg(file.duplicates) +
                   CrLf;
    // Lotto shows distinct dates besides rows because each date has one row per wheel;
    // SuperEnalotto has one row per contest.
    if (lotto)
        text += QStringLiteral("Estrazioni: %1 (%2 righe ruota)")
                    .arg(DistinctDates(file.draws))
                    .arg(file.draws.size());
    else
        text += QStringLiteral("Concorsi: %1").arg(file.draws.size());
    text += QStringLiteral(" dal %1 al %2")
                .arg(file.first.toString(QStringLiteral("dd/MM/yyyy")),
                     file.last.toString(QStringLiteral("dd/MM/yyyy"))) +
            CrLf + CrLf + QStringLiteral("Rispetto all'archivio attuale, ") + rows +
            QStringLiteral(":") + CrLf +
            QStringLiteral("nuove: %1; diverse: %2; identiche: %3; solo nell'archivio "
                           "(verranno eliminate): %4")
                .arg(comparison.added)
                .arg(comparison.differing)
                .arg(comparison.identical)
                .arg(comparison.onlyInArchive);
    for (const QString& difference : comparison.differences)
        text += CrLf + QStringLiteral("  ") + difference;
    return text + CrLf + CrLf + QStringLiteral("Sostituire l'archivio con il contenuto del file ?");
}

ArchiveLoadResult ReplaceArchive(TDM1& dm, ArchiveGame game, const ArchiveFileContent& file,
                                 Progress& progress) {
    // A file that failed to parse is refused with its own message before anything is read from the
    // table.
    if (!file.ok) return Refusal(file.message);
    // clear is true and no extras are passed: the table is emptied and then filled with the file's
    // draws.
    return Write(dm, game, file.draws, true, progress);
}

ArchiveLoadResult UpdateArchive(TDM1& dm, ArchiveGame game, const ArchiveFileContent& file,
                                Progress& progress) {
    if (!file.ok) return Refusal(file.message);
    // Only the archive from the start of the file's first year matters: there the new draws
    // get their numbers and there a draw in both can differ.
    QList<ArchiveDraw> archive;
    QString message;
    if (!ReadArchiveRows(dm, game, QDate(file.first.year(), 1, 1), archive, message))
        return Refusal(ArchiveReadFailure(message));
    Matched matched = Match(game, file.draws, archive);
    // A single differing draw refuses the whole update. Example: 23 differing draws list 20 of
    // them and end with '... e altre 3'.
    if (matched.differing > 0) {
        QString text =
            QStringLiteral("Aggiornamento rifiutato: %1 estrazioni del file sono diverse da quelle "
                           "dell'archivio, che resta com'era.")
                .arg(matched.differing);
        for (const QString& difference : std::as_const(matched.differences))
            text += CrLf + difference;
        if (matched.differing > ListedDifferences)
            text +=
                CrLf + QStringLiteral("... e altre %1").arg(matched.differing - ListedDifferences);
        return Refusal(text);
    }
    QList<QDate> archiveDates;
    archiveDates.reserve(archive.size());
    for (const ArchiveDraw& row : std::as_const(archive))
        archiveDates << row.date;
    NumberByDate(matched.added, archiveDates);

    // Numbers follow the dates within a year: a draw added before others of its year moves
    // theirs on, to the number the file gives them or else to the rank of their date.
    UpdateExtras extras;
    QHash<int, QDate> earliestInYear;
    for (const ArchiveDraw& draw : std::as_const(matched.added)) {
        // operator[] creates a null date for a year met for the first time, which the next test
        // then replaces.
        QDate& earliest = earliestInYear[draw.date.year()];
        if (!earliest.isValid() || draw.date < earliest) earliest = draw.date;
        if (!extras.earliestAdded.isValid() || draw.date < extras.earliestAdded)
            extras.earliestAdded = draw.date;
    }
    if (!matched.added.isEmpty()) {
        // Numbers the file itself gives its draws, keyed like the archive rows; they take
        // precedence when renumbering.
        QHash<qint64, int> fileNumbers;
        for (const ArchiveDraw& draw : file.draws)
            if (draw.numbered) fileNumbers.insert(draw.Key(), draw.number);
        QList<QDate> allDates = archiveDates;
        for (const ArchiveDraw& draw : std::as_const(matched.added))
            allDates << draw.date;
        const QHash<qint64, int> ranks = DateRanks(allDates);
        QSet<qint64> renumberedDays;
        for (ArchiveDraw& row : archive) {
            const QDate earliest = earliestInYear.value(row.date.year());
            // Rows of a year with no added draw, and rows on or before that year's earliest added
            // date, keep their number.
            if (!earliest.isValid() || row.date <= earliest) continue;
            // The number comes from the file when the file has this draw, otherwise from the rank
            // of the date, otherwise it stays as it is.
            const int number =
                fileNumbers.value(row.Key(), ranks.value(row.date.toJulianDay(), row.number));
            if (number == row.number) continue;
            row.number = number;
            // Lotto has a row per wheel on each date, but the renumber statement updates all rows
            // of a date, so each date is recorded once.
            if (!renumberedDays.contains(row.date.toJulianDay())) {
                renumberedDays.insert(row.date.toJulianDay());
                extras.renumbered << qMakePair(row.date, number);
            }
        }
    }
    // The check runs against the archive rows after the loop above has given them their new
    // numbers.
    if (game == ArchiveGame::Senal) {
        QHash<qint64, QDate> contests; // year and contest number
        // The key puts the year in the upper 32 bits and the contest number in the lower ones, so
        // contest 5 of two different years gives two different keys.
        for (const ArchiveDraw& row : std::as_const(archive))
            contests.insert(qint64(row.date.year()) << 32 | row.number, row.date);
        for (const ArchiveDraw& draw : std::as_const(matched.added)) {
            const QDate used = contests.value(qint64(draw.date.year()) << 32 | draw.number);
            // The first added contest whose number is already taken in its year refuses the whole
            // update, naming the file line.
            if (used.isValid())
                return Refusal(LineRefusal(
                    game, draw.text,
                    QStringLiteral("Concorso %1 del %2 già presente nell'archivio alla data %3")
                        .arg(draw.number)
                        .arg(draw.date.year())
                        .arg(used.toString(QStringLiteral("dd/MM/yyyy"))),
                    draw.line));
        }
    }
    // clear is false: only the new draws are inserted, together with the extras.
    ArchiveLoadResult result = Write(dm, game, matched.added, false, progress, extras);
    // Write does not know the identical count, so it is copied from the match.
    result.identical = matched.identical;
    return result;
}

ArchiveLoadResult LoadArchiveFile(TDM1& dm, ArchiveGame game, const QString& path,
                                  Progress& progress) {
    return ReplaceArchive(dm, game, ReadArchiveFile(game, path), progress);
}

ArchiveLoadResult UpdateArchiveFromFile(TDM1& dm, ArchiveGame game, const QString& path,
                                        Progress& progress) {
    return UpdateArchive(dm, game, ReadArchiveFile(game, path), progress);
}

bool StatisticsBehindArchive(TDM1& dm, ArchiveGame game) {
    const QDate latest =
        game == ArchiveGame::Lotto ? dm.GetLottoCutOffDate() : dm.GetSenalCutOffDate();
    // An empty archive has nothing for the statistics to lag behind.
    if (!latest.isValid()) return false;
    QSqlQuery query = dm.NewQuery();
    // A failure to prepare, run or read the count is treated as statistics being behind.
    if (!query.prepare(QStringLiteral("select count(*) from FSTATLIST where FL_TIPO starting "
                                      "with ? and (FL_LASTUPDATE is null or FL_LASTUPDATE < ?)")))
        return true;
    query.bindValue(0, TableOf(game).statPrefix);
    query.bindValue(1, latest);
    return !query.exec() || !query.next() || query.value(0).toInt() > 0;
}

QString UpdateSummary(ArchiveGame game, const ArchiveLoadResult& result) {
    const QString latest = result.latest.isValid()
                               ? result.latest.toString(QStringLiteral("dd/MM/yyyy"))
                               : QStringLiteral("nessuna");
    // Lotto reports distinct draws and wheel rows; SuperEnalotto's rows are its contests, so only
    // the row count is shown.
    if (game == ArchiveGame::Lotto)
        return QStringLiteral("Archivio aggiornato: aggiunte %1 estrazioni (%2 righe), %3 righe "
                              "già presenti e identiche; ultima estrazione %4")
            .arg(result.draws)
            .arg(result.rows)
            .arg(result.identical)
            .arg(latest);
    return QStringLiteral("Archivio aggiornato: aggiunti %1 concorsi, %2 già presenti e "
                          "identici; ultima estrazione %3")
        .arg(result.rows)
        .arg(result.identical)
        .arg(latest);
}
