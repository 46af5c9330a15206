// The historical replay of every Lotto wheel against the plainest way of writing the same rows:
// one prepared insert with bound values in one transaction, measured in the same run.
//
//   bench_history_lotto DATABASE [REPEAT]
//
// DATABASE holds a Lotto archive (scripts/bench/history-lotto makes one of 10,000 draws per
// wheel). Prints the best time of each over REPEAT runs (3 by default), rows per second and
// the ratios.

#include "common/helpers.h"
#include "common/progress.h"
#include "stats/history_store.h"
#include "stats_l8/tdms.h"
#include "storage/tdm1.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSqlQuery>

#include <cstdio>
#include <memory>

namespace {

[[noreturn]] void Fail(const QString& text) {
    std::fprintf(stderr, "%s\n", qPrintable(text));
    std::exit(1);
}

std::unique_ptr<TDM1> Open(const QString& database) {
    auto dm = std::make_unique<TDM1>(QCoreApplication::applicationDirPath());
    dm->SetDatabaseName(database);
    if (!dm->OpenDatabase()) Fail(dm->PeekLastError());
    dm->GetLottoCutOffDate();
    return dm;
}

void EmptyTable(TDM1& dm) {
    if (!dm.RunInOwnTransaction([&] { return dm.ClearTable(LottoHistoryTable); }))
        Fail(dm.TakeLastError());
}

struct Row {
    QString wheel;
    HistoryOuting outing;
};

// The rows every replay writes, computed in memory once (not timed).
QList<Row> ReplayedRows(TDM1& dm) {
    TDMS engine(dm);
    QList<Row> rows;
    for (const QString& wheel : WheelCodes) {
        if (engine.LoadWheelDrawsFrom(wheel, HistoryStartDate) < 0) Fail(engine.GetErrorText());
        HistoryReplay replay(5);
        for (const LottoDraw& draw : engine.Draws()) {
            HistoryDraw history;
            history.date = draw.date;
            std::copy(draw.numbers.begin(), draw.numbers.end(), history.numbers.begin());
            replay.AddDraw(history, [&](const HistoryOuting& outing) {
                rows.append({wheel, outing});
                return true;
            });
        }
    }
    dm.Commit();
    return rows;
}

// The baseline: the same rows already in memory, one prepared insert, one transaction.
qint64 PlainInsert(TDM1& dm, const QList<Row>& rows) {
    EmptyTable(dm);
    QElapsedTimer timer;
    timer.start();
    dm.StartTransaction();
    QSqlQuery insert = dm.NewQuery();
    if (!insert.prepare(QStringLiteral(
            "insert into FL8STORISTAT (RUOTA, NUM, RIGA, DESCRI, RIGASUM, ATTRIT, VALRIT, "
            "VALFREQ, VALRAPP, VAL2RIT, VAL3RIT, VALUSCITE, DATAESTRA) "
            "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")))
        Fail(TDM1::MessageOf(insert));
    for (const Row& row : rows) {
        const HistoryOuting& o = row.outing;
        const QVariantList values = {row.wheel,     o.number,  o.riga,      row.wheel, 0,
                                     0.0,           o.delay,   o.frequency, o.ratio,   o.twoDelays,
                                     o.threeDelays, o.outings, o.date};
        for (int k = 0; k < values.size(); ++k)
            insert.bindValue(k, values.at(k));
        if (!insert.exec()) Fail(TDM1::MessageOf(insert));
    }
    insert.finish();
    if (!dm.Commit()) Fail(QStringLiteral("commit non riuscito"));
    return timer.elapsed();
}

// Every wheel replayed in process, each in its own transaction, draws loaded, summary rows.
qint64 ReplayAll(TDM1& dm, bool emptyFirst) {
    if (emptyFirst) EmptyTable(dm);
    TDMS engine(dm);
    NullProgress progress;
    QElapsedTimer timer;
    timer.start();
    for (const QString& wheel : WheelCodes)
        if (!engine.BuildLottoHistory(true, wheel, HistoryStartDate, true, progress))
            Fail(engine.GetErrorText());
    return timer.elapsed();
}

// The whole command, process start included.
qint64 CliReplay(const QString& database) {
    QProcess process;
    QElapsedTimer timer;
    timer.start();
    process.start(
        QCoreApplication::applicationDirPath() + QStringLiteral("/../sortavo-cli"),
        {QStringLiteral("--db"), database, QStringLiteral("history-lotto"), QStringLiteral("ALL")});
    if (!process.waitForFinished(-1) || process.exitCode() != 0)
        Fail(QString::fromUtf8(process.readAllStandardError()));
    return timer.elapsed();
}

void Print(const char* label, qint64 ms, qint64 rows, qint64 baseline) {
    std::printf("%-44s %7lld ms  %9.0f righe/s  %.2fx\n", label, qlonglong(ms),
                double(rows) * 1000.0 / double(qMax<qint64>(ms, 1)),
                double(ms) / double(qMax<qint64>(baseline, 1)));
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) Fail(QStringLiteral("uso: bench_history_lotto DATABASE [REPEAT]"));
    const QString database = args[0];
    const int repeat = args.size() > 1 ? qMax(1, args[1].toInt()) : 3;

    qint64 baseline = -1, fresh = -1, again = -1, cli = -1;
    qint64 rowCount = 0;
    {
        auto dm = Open(database);
        const QList<Row> rows = ReplayedRows(*dm);
        rowCount = rows.size();
        for (int run = 0; run < repeat; ++run) {
            const qint64 b = PlainInsert(*dm, rows);
            const qint64 f = ReplayAll(*dm, true);
            const qint64 a = ReplayAll(*dm, false);
            baseline = baseline < 0 ? b : qMin(baseline, b);
            fresh = fresh < 0 ? f : qMin(fresh, f);
            again = again < 0 ? a : qMin(again, a);
        }
    }
    for (int run = 0; run < repeat; ++run) {
        const qint64 c = CliReplay(database);
        cli = cli < 0 ? c : qMin(cli, c);
    }
    std::printf("righe di uscita (11 ruote)                   %lld\n", qlonglong(rowCount));
    Print("insert preparato, una transazione (base)", baseline, rowCount, baseline);
    Print("replay di tutte le ruote, tabella vuota", fresh, rowCount, baseline);
    Print("replay di tutte le ruote sulle righe vecchie", again, rowCount, baseline);
    Print("sortavo-cli history-lotto ALL", cli, rowCount, baseline);
    return 0;
}
