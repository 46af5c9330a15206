#include "systems/reduced_systems.h"

#include "common/progress.h"
#include "storage/tdm1.h"
#include "systems/combination_table.h"
#include "systems/system_development.h"

#include <QFileInfo>

namespace {

QString GameTag(ReducedGame game) {
    return game == ReducedGame::Senal ? QStringLiteral("SIS8") : QStringLiteral("SIL8");
}

} // namespace

QString ReducedSystemProblem(ReducedGame game, const QString& name, const QString& codePath) {
    if (!LookupReducedSystem(game, name).found)
        return QStringLiteral("SYSTEM ERROR ") + GameTag(game) + QStringLiteral(" NOT MANAGED:") +
               name + QStringLiteral(" IMPOSSIBILE SVILUPPARLO");
    if (!QFileInfo::exists(codePath))
        return QStringLiteral("SYSTEM ERROR ") + GameTag(game) +
               QStringLiteral(" NOT FOUND (Il programma e' stato manomesso!):") + name +
               QStringLiteral(" IMPOSSIBILE SVILUPPARLO");
    return {};
}

int DevelopReducedSystem(TDM1& dm, ReducedGame game, const QString& name,
                         const NumberFlags& numbers, QString& error, Progress* progress) {
    const QString table = QStringLiteral("FSISOUT");
    const bool senal = game == ReducedGame::Senal;
    const ReducedSystemInfo info = LookupReducedSystem(game, name);
    const QString codePath = dm.ReducedCodePath(senal, name);
    // The emptied table is committed on its own: a development that fails leaves it empty.
    if (!dm.ClearTable(table)) {
        error = QStringLiteral("Errore di sistema in cancellazione:") + dm.TakeLastError();
        dm.Rollback();
        return -2;
    }
    QList<int> chosen;
    for (int n = 1; n <= 90; ++n)
        if (numbers[n]) chosen.append(n);
    const QString badLine =
        senal ? QStringLiteral("SYS ERR S8RID 991") : QStringLiteral("SYS ERR L8RID 991");
    int count = 0;
    const bool ok = dm.RunInOwnTransaction([&] {
        if (!info.found || chosen.size() != info.numbers) {
            dm.SetLastError(ReducedSystemProblem(game, name, codePath));
            if (info.found)
                dm.SetLastError(QStringLiteral("Servono esattamente ") +
                                QString::number(info.numbers) + QStringLiteral(" numeri."));
            return false;
        }
        const CodeFileResult file = ReadCodeFile(codePath, info.length);
        if (file.missing) {
            dm.SetLastError(ReducedSystemProblem(game, name, codePath));
            return false;
        }
        if (!file.ok) {
            dm.SetLastError(badLine);
            return false;
        }
        CombinationTableWriter writer(dm, table, info.length, true);
        QString dbError;
        if (!writer.Prepare(dbError)) {
            dm.SetLastError(QStringLiteral("Errore DB:") + dbError);
            return false;
        }
        const int step = int(ProgressStep(info.combinations));
        if (progress) progress->SetRange(0, info.combinations);
        for (const std::array<int, 6>& positions : file.rows) {
            Combination row;
            for (int j = 0; j < info.length; ++j) {
                const int p = positions[j];
                if (p < 0 || p > chosen.size()) {
                    dm.SetLastError(badLine);
                    return false;
                }
                row.n[j] = p == 0 ? 0 : chosen[p - 1];
            }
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
        return -1;
    }
    if (progress) progress->SetPosition(info.combinations);
    return count;
}
