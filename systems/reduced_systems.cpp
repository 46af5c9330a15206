/*
 * Checks whether a catalogue reduced system can be developed, and develops it into the FSISOUT
 * table. The system's code file is read and checked, each stored row of positions is mapped onto
 * the chosen numbers in ascending order, and the rows are appended through a combination-table
 * writer, all inside one transaction. ReducedSystemProblem gives the error text both to the
 * windows and to the develop path when the catalogue lookup or the file-existence check fails;
 * only the first problem found is reported.
 */
#include "systems/reduced_systems.h"

#include "common/progress.h"
#include "storage/tdm1.h"
#include "systems/combination_table.h"
#include "systems/system_development.h"

#include <QFileInfo>

QString ReducedSystemProblem(ReducedGame game, const QString& name, const QString& codePath) {
    if (!LookupReducedSystem(game, name).found)
        return QStringLiteral("Il sistema ridotto ") + name +
               QStringLiteral(" non è gestito dal programma: impossibile svilupparlo.");
    if (!QFileInfo::exists(codePath))
        return QStringLiteral("Manca il file del sistema ridotto ") + name +
               QStringLiteral(" (il programma è stato manomesso?): impossibile svilupparlo.");
    return {};
}

int DevelopReducedSystem(TDM1& dm, ReducedGame game, const QString& name,
                         const NumberFlags& numbers, QString& error, Progress* progress) {
    const QString table = QStringLiteral("FSISOUT");
    const bool senal = game == ReducedGame::Senal;
    const ReducedSystemInfo info = LookupReducedSystem(game, name);
    const QString codePath = dm.ReducedCodePath(senal, name);
    // Built by scanning 1..90, so `chosen` is ascending and position p picks the p-th smallest
    // chosen number: with chosen {5, 12, 40, ...}, position 2 gives 12.
    QList<int> chosen;
    for (int n = 1; n <= 90; ++n)
        if (numbers[n]) chosen.append(n);
    const QString badFile =
        senal ? QStringLiteral("SYS ERR S8RID 991") : QStringLiteral("SYS ERR L8RID 991");
    int count = 0;
    bool clearFailed = false;
    // Emptying FSISOUT and writing the system are one job: a failure leaves the previous
    // system, and rolls back nothing but this job.
    const bool ok = dm.RunInOwnTransaction(WorkKind::Systems, [&] {
        // Clearing runs first, inside the transaction, so any later failure that returns false
        // also undoes the clearing and FSISOUT keeps its previous rows.
        if (!dm.ClearTable(table)) {
            clearFailed = true;
            dm.SetLastError(QStringLiteral("Errore di sistema in cancellazione:") +
                            dm.PeekLastError());
            return false;
        }
        // For an unknown system the catalogue text is set; for a known system with the wrong count
        // the count message is set after it.
        if (!info.found || chosen.size() != info.numbers) {
            dm.SetLastError(ReducedSystemProblem(game, name, codePath));
            if (info.found)
                dm.SetLastError(QStringLiteral("Servono esattamente ") +
                                QString::number(info.numbers) + QStringLiteral(" numeri."));
            return false;
        }
        const QString shipped =
            (senal ? QStringLiteral("s8Ricode/") : QStringLiteral("l8Ricode/")) + name +
            QStringLiteral(".txt");
        const CodeFileResult file = ReadCodeFile(codePath, info, ShippedCodeFileDigest(shipped));
        if (file.missing) {
            dm.SetLastError(ReducedSystemProblem(game, name, codePath));
            return false;
        }
        if (!file.ok) {
            dm.SetLastError(badFile + QStringLiteral(": file del sistema danneggiato (") +
                            file.reason + QStringLiteral("): ") + codePath);
            return false;
        }
        CombinationTableWriter writer(dm, table, info.length, true);
        QString dbError;
        if (!writer.Prepare(dbError)) {
            dm.SetLastError(QStringLiteral("Errore DB:") + dbError);
            return false;
        }
        // Progress moves and reaches a checkpoint only every `step` rows, not on every row.
        const int step = int(ProgressStep(info.combinations));
        if (progress) progress->SetRange(0, info.combinations);
        for (const std::array<int, 6>& positions : file.rows) {
            Combination row;
            for (int j = 0; j < info.length; ++j)
                row.n[j] = chosen[positions[j] - 1];
            if (!writer.Append(count + 1, row, dbError)) {
                dm.SetLastError(QStringLiteral("Errore DB:") + dbError);
                return false;
            }
            ++count;
            if (progress && count % step == 0) {
                progress->SetPosition(count);
                progress->Checkpoint();
            }
        }
        return true;
    });
    if (!ok) {
        error = dm.TakeLastError();
        // -2 marks a clearing failure, whose message the caller shows unchanged; every other
        // failure gives -1.
        return clearFailed ? -2 : -1;
    }
    // The bar ends at C even when C is not a multiple of `step`.
    if (progress) progress->SetPosition(info.combinations);
    return count;
}
