// Loading an archive file through sortavo-cli against the plainest way of writing the same
// rows: one prepared insert with bound values in one transaction, into a fresh database. Also
// reading and checking the file alone (it should cost no more than about a tenth of the
// inserts) and an update that adds one draw to the full archive (well under a second).
//
//   bench_archive_import lotto|senal FILE [REPEAT]
//
// Prints the best time of each over REPEAT runs (3 by default) and their ratio.

#include "archive/archive_file.h"
#include "common/helpers.h"
#include "common/progress.h"
#include "storage/database_creation.h"
#include "storage/tdm1.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>

namespace {

[[noreturn]] void Fail(const QString& text) {
    std::fprintf(stderr, "%s\n", qPrintable(text));
    std::exit(1);
}

QString FreshDatabase(const QTemporaryDir& dir, const QString& name) {
    const QString path = dir.filePath(name);
    QFile::remove(path);
    QString error;
    if (!CreateDatabaseFile(path, error)) Fail(error);
    return path;
}

// The file read and checked, as the load does it before writing anything.
ArchiveFileContent ReadRows(ArchiveGame game, const QString& path) {
    ArchiveFileContent content = ReadArchiveFile(game, path);
    if (!content.ok) Fail(content.message);
    return content;
}

// The baseline: the rows already in memory, one prepared insert, one transaction.
qint64 PreparedInsert(ArchiveGame game, const QString& database, const QList<ArchiveDraw>& rows) {
    TDM1 dm(QCoreApplication::applicationDirPath());
    dm.SetDatabaseName(database);
    if (!dm.OpenDatabase()) Fail(dm.PeekLastError());
    const QString sql =
        game == ArchiveGame::Lotto
            ? QStringLiteral("insert into LOTTO1 (DATAESTRA, RUOTA, N1, N2, N3, N4, N5, NUMESTRA, "
                             "APPD1, APPD2) values (?, ?, ?, ?, ?, ?, ?, ?, 0.0, 0.0)")
            : QStringLiteral("insert into SENAL81 (DATAESTRA, CONCORSO, N1, N2, N3, N4, N5, N6, "
                             "NJ, NS) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    const bool lotto = game == ArchiveGame::Lotto;
    QElapsedTimer timer;
    timer.start();
    const bool written = dm.RunInOwnTransaction([&] {
        QSqlQuery insert = dm.NewQuery();
        if (!insert.prepare(sql)) Fail(TDM1::MessageOf(insert));
        for (const ArchiveDraw& row : rows) {
            insert.bindValue(0, row.date);
            insert.bindValue(1, lotto ? QVariant(WheelCodes.at(row.wheel)) : QVariant(row.number));
            for (int k = 0; k < (lotto ? 5 : 8); ++k)
                insert.bindValue(2 + k, row.n[k]);
            if (lotto) insert.bindValue(7, row.number);
            if (!insert.exec()) Fail(TDM1::MessageOf(insert));
        }
        return true;
    });
    if (!written) Fail(dm.PeekLastError());
    return timer.elapsed();
}

// The whole command, process start and file reading included.
qint64 CliImport(ArchiveGame game, const QString& database, const QString& file) {
    QProcess process;
    QElapsedTimer timer;
    timer.start();
    process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/../sortavo-cli"),
                  {QStringLiteral("--db"), database,
                   game == ArchiveGame::Lotto ? QStringLiteral("import-lotto")
                                              : QStringLiteral("import-senal"),
                   file});
    if (!process.waitForFinished(-1) || process.exitCode() != 0)
        Fail(QString::fromUtf8(process.readAllStandardError()));
    return timer.elapsed();
}

// The load again, in process, over a full archive: the old rows are deleted first.
qint64 Reload(ArchiveGame game, const QString& database, const QString& file) {
    TDM1 dm(QCoreApplication::applicationDirPath());
    dm.SetDatabaseName(database);
    if (!dm.OpenDatabase()) Fail(dm.PeekLastError());
    NullProgress progress;
    QElapsedTimer timer;
    timer.start();
    const ArchiveLoadResult result = LoadArchiveFile(dm, game, file, progress);
    if (!result.ok) Fail(result.message);
    return timer.elapsed();
}

// Reading and checking the file alone, as every load and update does before writing.
qint64 ReadAndCheck(ArchiveGame game, const QString& file) {
    QElapsedTimer timer;
    timer.start();
    const ArchiveFileContent content = ReadArchiveFile(game, file);
    if (!content.ok) Fail(content.message);
    return timer.elapsed();
}

// A file with one draw after the archive's last: eleven wheel lines, or one contest.
QString NextDrawFile(const QTemporaryDir& dir, ArchiveGame game,
                     const ArchiveFileContent& content) {
    const QDate date = content.last.addDays(2);
    const QString day = date.toString(QStringLiteral("dd.MM.yyyy"));
    QByteArray text;
    if (game == ArchiveGame::Lotto) {
        for (const QString& wheel : WheelCodes)
            text += (day + QLatin1Char('|') + wheel + QStringLiteral("|1|2|3|4|5\n")).toLatin1();
    } else {
        text = (day +
                QStringLiteral("|%1|1|2|3|4|5|6|7|8\n").arg(content.draws.constLast().number + 1))
                   .toLatin1();
    }
    const QString path = dir.filePath(QStringLiteral("nuova.txt"));
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size())
        Fail(QStringLiteral("file non scritto"));
    return path;
}

// sortavo-cli update-* with one new draw on a full archive, process start included.
qint64 CliUpdate(ArchiveGame game, const QString& database, const QString& file) {
    QProcess process;
    QElapsedTimer timer;
    timer.start();
    process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/../sortavo-cli"),
                  {QStringLiteral("--db"), database,
                   game == ArchiveGame::Lotto ? QStringLiteral("update-lotto")
                                              : QStringLiteral("update-senal"),
                   file});
    if (!process.waitForFinished(-1) || process.exitCode() != 0)
        Fail(QString::fromUtf8(process.readAllStandardError()));
    return timer.elapsed();
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 2 || (args[0] != QLatin1String("lotto") && args[0] != QLatin1String("senal")))
        Fail(QStringLiteral("uso: bench_archive_import lotto|senal FILE [REPEAT]"));
    const ArchiveGame game =
        args[0] == QLatin1String("lotto") ? ArchiveGame::Lotto : ArchiveGame::Senal;
    const QString file = args[1];
    const int repeat = args.size() > 2 ? qMax(1, args[2].toInt()) : 3;
    const ArchiveFileContent content = ReadRows(game, file);
    const QList<ArchiveDraw>& rows = content.draws;

    QTemporaryDir dir;
    const QString nextDraw = NextDrawFile(dir, game, content);
    qint64 baseline = -1, reading = -1, import = -1, reload = -1, update = -1;
    const auto best = [](qint64& kept, qint64 value) {
        kept = kept < 0 ? value : qMin(kept, value);
    };
    for (int run = 0; run < repeat; ++run) {
        best(baseline, PreparedInsert(game, FreshDatabase(dir, QStringLiteral("base.gdb")), rows));
        best(reading, ReadAndCheck(game, file));
        const QString database = FreshDatabase(dir, QStringLiteral("cli.gdb"));
        best(import, CliImport(game, database, file));
        best(reload, Reload(game, database, file));
        best(update, CliUpdate(game, database, nextDraw));
    }
    std::printf("formato                                  %s\n",
                qPrintable(LayoutDescription(content.layout)));
    std::printf("righe                                    %lld\n", qlonglong(rows.size()));
    std::printf("insert preparato, una transazione (base) %6lld ms\n", baseline);
    std::printf("lettura e controllo del file             %6lld ms  %.2fx\n", reading,
                double(reading) / double(baseline));
    std::printf("sortavo-cli import, archivio vuoto       %6lld ms  %.2fx\n", import,
                double(import) / double(baseline));
    std::printf("ricarica su archivio pieno (in processo) %6lld ms  %.2fx\n", reload,
                double(reload) / double(baseline));
    std::printf("sortavo-cli update, una estrazione nuova %6lld ms\n", update);
    return 0;
}
