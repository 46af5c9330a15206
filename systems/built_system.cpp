/*
 * Turns a built system into its outputs: a one-line Italian summary, a rewrite of FSISOUT through
 * a zero-filling CombinationTableWriter inside one transaction, and a text file. Rows are numbered
 * RIGA 1..n in list order in both the table and the file.
 */
#include "systems/built_system.h"

#include "storage/tdm1.h"
#include "systems/combination_table.h"
#include "systems/system_development.h"

#include <QSaveFile>

QString BuiltSystemSummary(const BuildRequest& request, const BuildResult& result) {
    QString text = QStringLiteral("Sistema costruito: %1 combinazioni, garanzia %2 punti con %3 "
                                  "numeri estratti tra i %4 giocati, verificata su %5 casi")
                       .arg(result.rows.size())
                       .arg(request.t)
                       .arg(request.p)
                       .arg(request.numbers.size())
                       .arg(result.cases);
    if (!request.fixed.isEmpty())
        text += QStringLiteral(" (%1 numeri fissi in ogni combinazione)").arg(request.fixed.size());
    return text;
}

bool StoreBuiltSystem(TDM1& dm, const QList<Combination>& rows, int k, QString& error) {
    const QString table = QStringLiteral("FSISOUT");
    const bool ok = dm.RunInOwnTransaction(WorkKind::Systems, [&] {
        if (!dm.ClearTable(table)) return false;
        CombinationTableWriter writer(dm, table, k, true);
        QString detail;
        bool written = writer.Prepare(detail);
        // The loop stops at the first failed insert; three rows get RIGA 1, 2 and 3.
        for (qsizetype i = 0; written && i < rows.size(); ++i)
            written = writer.Append(int(i + 1), rows[i], detail);
        // The writer's message is kept as the manager's last error so the caller can take it with
        // TakeLastError once the transaction call returns.
        if (!written) dm.SetLastError(QStringLiteral("Errore DB: ") + detail);
        return written;
    });
    if (!ok) error = dm.TakeLastError();
    return ok;
}

bool SaveBuiltSystemText(const QString& path, const QList<Combination>& rows, int k,
                         QString& error) {
    QSaveFile file(path);
    bool ok = file.open(QIODevice::WriteOnly);
    for (qsizetype i = 0; ok && i < rows.size(); ++i) {
        const QByteArray line = SystemTextLine(i + 1, rows[i], k);
        ok = file.write(line) == line.size();
    }
    // commit() publishes the file only after every line was written in full; on any failure
    // cancelWriting drops the partial output.
    if (ok && file.commit()) return true;
    error = file.errorString();
    file.cancelWriting();
    return false;
}
