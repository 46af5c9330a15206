/*
 * Checks the delay and frequency chart data against values recounted from generated archives and
 * against the rows the statistics engines store, and checks that the command-line tool prints the
 * same tables. Each test writes an archive into a fresh database, runs the history replay or the
 * statistics update, builds chart data and compares it bar by bar. DelaysOf, WheelDraws and
 * SixNumbers turn an archive into plain (date, numbers) lists, so the expected delays come from a
 * simple independent count. The long-delay note tests fix both the probability and its Italian
 * text with a comma decimal separator.
 */
#include "common/progress.h"
#include "stats/chart_data.h"
#include "stats/history_store.h"
#include "stats_l8/lotto_charts.h"
#include "stats_l8/tdms.h"
#include "stats_s8/senal_charts.h"
#include "stats_s8/tdms8.h"
#include "storage/sql_text.h"
#include "storage/tdm1.h"
#include "tests/stats_l8/lotto_fixture.h"
#include "tests/stats_s8/senal_fixture.h"
#include "tests/support/test_db.h"
#include "tests/support/test_sql.h"

#include <QProcess>
#include <QtTest>

#include <cmath>

namespace {

// The delays of a number worked out from the draws (oldest first, each the numbers drawn):
// the gaps between the 1-based indexes of the draws it came out in, the first from the start.
struct ReferenceDelays {
    // One entry per outing, in draw order; each is the number of draws since the previous outing,
    // or since the start, so the running sum is the 1-based index of that outing's draw.
    QList<int> delays;
    // Date of the draw of each outing, parallel to delays.
    QList<QDate> dates;
    // Draws after the last outing; equals the total draw count when the number never came out.
    int current = 0;
};

// Walks the draws once, keeping last as the 1-based index of the previous outing (0 before any).
// For example, outings in draws 3 and 7 of 10 give delays 3 and 4 and a current delay of 10 - 7 =
// 3.
ReferenceDelays DelaysOf(const QList<QPair<QDate, QList<int>>>& draws, int number) {
    ReferenceDelays result;
    int last = 0;
    for (int i = 0; i < draws.size(); ++i) {
        if (!draws.at(i).second.contains(number)) continue;
        // Using i + 1 makes an outing in the very first draw a delay of 1, not 0.
        result.delays << i + 1 - last;
        result.dates << draws.at(i).first;
        last = i + 1;
    }
    // With no outing at all, last stays 0 and the current delay is the whole draw count.
    result.current = int(draws.size()) - last;
    return result;
}

// Flattens one wheel of every archive draw into a (date, numbers) pair, in archive order; index 1
// is the wheel the Lotto test checks against CA.
QList<QPair<QDate, QList<int>>> WheelDraws(const Archive& archive, int wheel) {
    QList<QPair<QDate, QList<int>>> draws;
    for (const ArchiveDraw& draw : archive) {
        const WheelNumbers& numbers = draw.wheels.at(size_t(wheel));
        draws.append({draw.date, QList<int>(numbers.begin(), numbers.end())});
    }
    return draws;
}

// Keeps only the first six numbers of each contest, so the later entries never count as outings of
// a number.
QList<QPair<QDate, QList<int>>> SixNumbers(const SenalArchive& archive) {
    QList<QPair<QDate, QList<int>>> draws;
    for (const SenalContest& contest : archive)
        draws.append(
            {contest.date, QList<int>(contest.numbers.begin(), contest.numbers.begin() + 6)});
    return draws;
}

// Checks the chart against the reference and against the rows the historical replay stored
// for the number (from its 11th outing on).
void CompareDelayChart(TDM1& dm, const DelayChartData& chart, const ReferenceDelays& reference,
                       const QString& table, const QString& wheel) {
    // One bar per outing, numbered from 1, with the reference's delay and date.
    QCOMPARE(chart.bars.size(), reference.delays.size());
    int record = 0;
    for (int i = 0; i < chart.bars.size(); ++i) {
        QCOMPARE(chart.bars.at(i).outing, i + 1);
        QCOMPARE(chart.bars.at(i).delay, reference.delays.at(i));
        QCOMPARE(chart.bars.at(i).date, reference.dates.at(i));
        record = std::max(record, reference.delays.at(i));
    }
    QCOMPARE(chart.currentDelay, reference.current);
    QCOMPARE(chart.record, record);
    // indexOf returns the first match, so the record date must be that of the earliest outing
    // reaching the record delay.
    QCOMPARE(chart.bars.at(int(reference.delays.indexOf(record))).date, chart.recordDate);

    // The replay stores rows only from a number's 11th outing, so in RIGA order the stored rows
    // match the bars from index 10 on.
    const QList<QVariantList> stored = SqlRows(
        dm, QStringLiteral("select VALUSCITE, DATAESTRA, VALRIT from %1 where RUOTA = '%2' and "
                           "NUM = %3 order by RIGA")
                .arg(table, wheel)
                .arg(chart.number));
    QCOMPARE(stored.size(), chart.bars.size() - 10);
    for (int i = 0; i < stored.size(); ++i) {
        const DelayBar& bar = chart.bars.at(i + 10);
        QCOMPARE(stored.at(i).at(0).toInt(), bar.outing);
        QCOMPARE(stored.at(i).at(1).toDate(), bar.date);
        // VALRIT comes back as a double; whole-number delays compare exactly after the cast.
        QCOMPARE(stored.at(i).at(2).toDouble(), double(bar.delay));
    }
}

// status holds the exit code, or -1 when the process did not exit normally.
struct CliRun {
    int status;
    QStringList out;
    QString err;
};

// Runs the command-line tool on the test database and waits up to two minutes; stdout is split
// with empty parts skipped, so a trailing newline adds no empty line.
CliRun RunCli(const TestProgramFolder& folder, const QStringList& args) {
    QProcess process;
    process.start(QStringLiteral(SORTAVO_PROGRAM_DIR "/sortavo-cli"),
                  QStringList{QStringLiteral("--db"), folder.DatabasePath()} + args);
    process.waitForFinished(120000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput())
                .split(QLatin1Char('\n'), Qt::SkipEmptyParts),
            QString::fromUtf8(process.readAllStandardError())};
}

} // namespace

// Each slot builds its own TestProgramFolder, so no test sees another's database.
class TestCharts : public QObject {
    Q_OBJECT

private slots:
    // The note equals the closed form (17/18)^d on a wheel, (14/15)^d at the SuperEnalotto,
    // with two decimals, two significant digits below 0,01 % and a floor.
    void longDelayNote_data() {
        // perDraw picks the game; missing is the chance a number is not drawn in one draw: 17/18 =
        // 1 - 5/90 on a wheel, 14/15 = 1 - 6/90 at the SuperEnalotto.
        QTest::addColumn<int>("perDraw");
        QTest::addColumn<int>("delay");
        QTest::addColumn<double>("missing");
        QTest::addColumn<QString>("shown");
        QTest::newRow("wheel, just out") << 5 << 0 << 17.0 / 18 << QStringLiteral("100,00 %");
        QTest::newRow("wheel, 1") << 5 << 1 << 17.0 / 18 << QStringLiteral("94,44 %");
        // (17/18)^50 is about 0.0574, shown as 5,74 % with two decimals.
        QTest::newRow("wheel, 50") << 5 << 50 << 17.0 / 18 << QStringLiteral("5,74 %");
        QTest::newRow("wheel, 100") << 5 << 100 << 17.0 / 18 << QStringLiteral("0,33 %");
        QTest::newRow("wheel, 200") << 5 << 200 << 17.0 / 18 << QStringLiteral("0,0011 %");
        // (17/18)^300 is about 3.6e-8, that is 0.0000036 %, so below 0,01 % two significant digits
        // are kept.
        QTest::newRow("wheel, 300") << 5 << 300 << 17.0 / 18 << QStringLiteral("0,0000036 %");
        QTest::newRow("wheel, 400")
            << 5 << 400 << 17.0 / 18 << QStringLiteral("meno di 0,0000001 %");
        QTest::newRow("superenalotto, 30") << 6 << 30 << 14.0 / 15 << QStringLiteral("12,62 %");
        QTest::newRow("superenalotto, 100") << 6 << 100 << 14.0 / 15 << QStringLiteral("0,10 %");
    }
    void longDelayNote() {
        QFETCH(int, perDraw);
        QFETCH(int, delay);
        QFETCH(double, missing);
        QFETCH(QString, shown);
        // qFuzzyCompare is relative, so it still holds for the very small probabilities of long
        // delays.
        QVERIFY(qFuzzyCompare(LongDelayProbability(perDraw, delay), std::pow(missing, delay)));
        QCOMPARE(LongDelayText(perDraw, delay),
                 QStringLiteral("Probabilità di un ritardo almeno così lungo: ") + shown);
        // A negative delay gives no note at all.
        QCOMPARE(LongDelayText(perDraw, -1), QString());
        // The status line says concorsi at six per draw; on a wheel only a delay of exactly 1
        // takes the singular estrazione, so 0 still reads estrazioni. The note follows the period.
        QCOMPARE(DelayStatusText(QStringLiteral("Bari"), 27, delay, perDraw),
                 QStringLiteral("Bari, numero 27: ritardo ") + QString::number(delay) +
                     (perDraw == 6 ? QStringLiteral(" concorsi. ")
                      : delay == 1 ? QStringLiteral(" estrazione. ")
                                   : QStringLiteral(" estrazioni. ")) +
                     LongDelayText(perDraw, delay));
    }

    // Every bar of the Lotto delay chart is an outing worked out from the draws, and from the
    // 11th on it equals the row the historical replay stored; the current delay and the record
    // follow. The command prints the same bars.
    void lottoDelayBarsEqualTheStoredRows() {
        TestProgramFolder folder;
        const Archive archive = GenerateArchive(300, 7);
        QList<DelayChartData> charts;
        {
            // The module and engine live in this block, so they are destroyed before the
            // command-line tool opens the same database.
            std::unique_ptr<TDM1> dm = folder.OpenModule();
            TDMS engine(*dm);
            QString error;
            QVERIFY2(WriteArchive(*dm, archive, error), qPrintable(error));
            dm->GetLottoCutOffDate();
            NullProgress progress;
            QVERIFY2(engine.BuildLottoHistory(true, QStringLiteral("CA"), HistoryStartDate, true,
                                              progress),
                     qPrintable(engine.GetErrorText()));
            for (int number : {1, 27, 90}) {
                DelayChartData chart;
                // The lowercase wheel code is accepted and resolves to Cagliari.
                QVERIFY2(LottoDelayChart(QStringLiteral("ca"), number, chart, error),
                         qPrintable(error));
                QCOMPARE(chart.place, QStringLiteral("Cagliari"));
                // drawCount covers every draw of the archive, not only those holding the number.
                QCOMPARE(chart.drawCount, int(archive.size()));
                CompareDelayChart(*dm, chart, DelaysOf(WheelDraws(archive, 1), number),
                                  LottoHistoryTable, QStringLiteral("CA"));
                charts << chart;
            }
            DelayChartData none;
            // Unknown wheel codes and numbers outside 1..90 fail with these exact messages.
            QVERIFY(!LottoDelayChart(QStringLiteral("XX"), 5, none, error));
            QCOMPARE(error, QStringLiteral("Ruota sconosciuta: XX"));
            QVERIFY(!LottoDelayChart(QStringLiteral("BA"), 91, none, error));
            QCOMPARE(error, QStringLiteral("Il numero deve essere compreso fra 1 e 90."));
        }
        const CliRun run = RunCli(
            folder, {QStringLiteral("chart-delays"), QStringLiteral("CA"), QStringLiteral("27")});
        QCOMPARE(run.status, 0);
        // Index 1 is number 27, the second in the loop above, the same number passed to the
        // command.
        const DelayChartData& chart = charts.at(1);
        // The command prints a header, then one tab-separated line per bar with the date in SQL
        // text form.
        QStringList expected = {QStringLiteral("Uscita\tData\tRitardo")};
        for (const DelayBar& bar : chart.bars)
            expected << QStringLiteral("%1\t%2\t%3")
                            .arg(bar.outing)
                            .arg(DateToSqlText(bar.date))
                            .arg(bar.delay);
        QCOMPARE(run.out, expected);
        // The notes go to stderr, so stdout holds only the table.
        QVERIFY(run.err.contains(LongDelayText(5, chart.currentDelay)));
        QVERIFY(run.err.contains(DrawMemoryNote));
        // Leaving out the number makes the command exit with status 2.
        QCOMPARE(RunCli(folder, {QStringLiteral("chart-delays"), QStringLiteral("CA")}).status, 2);
    }

    // The same for the six drawn numbers of the SuperEnalotto (the Jolly takes no part).
    void senalDelayBarsEqualTheStoredRows() {
        TestProgramFolder folder;
        // Here the module stays open for the whole test, since no command is run afterwards.
        std::unique_ptr<TDM1> dm = folder.OpenModule();
        TDMS8 engine(*dm);
        const SenalArchive archive = GenerateSenalArchive(300, 3);
        QString error;
        QVERIFY2(WriteSenalArchive(*dm, archive, error), qPrintable(error));
        dm->GetSenalCutOffDate();
        NullProgress progress;
        QVERIFY2(
            engine.BuildSenalHistory(true, SenalHistoryWheel, HistoryStartDate, true, progress),
            qPrintable(engine.GetErrorText()));
        for (int number : {2, 45, 89}) {
            DelayChartData chart;
            QVERIFY2(SenalDelayChart(number, chart, error), qPrintable(error));
            QCOMPARE(chart.numbersPerDraw, 6);
            QCOMPARE(chart.Title(), QStringLiteral("Ritardi del %1 al SuperEnalotto").arg(number));
            CompareDelayChart(*dm, chart, DelaysOf(SixNumbers(archive), number), SenalHistoryTable,
                              SenalHistoryWheel);
            // The second note is the long-delay text computed at six numbers per draw.
            QCOMPARE(DelayChartNotes(chart).at(1), LongDelayText(6, chart.currentDelay));
        }
    }

    // The frequency bars are the stored ranking: in its order (POS) or by number, a wheel's
    // pair of columns on the Lotto and a position's at the SuperEnalotto, where a number never
    // seen at the position has no bar. The command prints the same.
    void frequencyBarsEqualTheStoredRows() {
        TestProgramFolder folder;
        QList<FrequencyBar> lottoRanked;
        {
            std::unique_ptr<TDM1> dm = folder.OpenModule();
            TDMS lotto(*dm);
            TDMS8 senal(*dm);
            QString error;
            QVERIFY2(WriteArchive(*dm, GenerateArchive(600, 5), error), qPrintable(error));
            // Enough contests for the rankings, few enough for a number never seen at a position.
            QVERIFY2(WriteSenalArchive(*dm, GenerateSenalArchive(400, 8), error),
                     qPrintable(error));
            NullProgress overall, step;
            QVERIFY2(lotto.UpdateLottoStatistics(overall, step, dm->GetLottoCutOffDate()),
                     qPrintable(lotto.GetErrorText()));
            QVERIFY2(senal.UpdateSenalStatistics(overall, step, dm->GetSenalCutOffDate()),
                     qPrintable(senal.GetErrorText()));

            // rows is the stored ranking in POS order. A value equal to unseen marks a number
            // never seen, which must give a bar with seen false and value 0. byNumber must list
            // 1..90 in order and carry the same value and seen flag as the ranked bar of that
            // number.
            const auto check = [&](const QList<FrequencyBar>& ranked,
                                   const QList<FrequencyBar>& byNumber, const QString& sql,
                                   double unseen) {
                const QList<QVariantList> rows = SqlRows(*dm, sql);
                QCOMPARE(ranked.size(), 90);
                QCOMPARE(rows.size(), 90);
                for (int i = 0; i < 90; ++i) {
                    // Exact comparison with the sentinel, since the stored marker is a whole
                    // number.
                    const bool seen = rows.at(i).at(1).toDouble() != unseen;
                    QCOMPARE(ranked.at(i).number, rows.at(i).at(0).toInt());
                    QCOMPARE(ranked.at(i).seen, seen);
                    QCOMPARE(ranked.at(i).value, seen ? rows.at(i).at(1).toDouble() : 0.0);
                    QCOMPARE(byNumber.at(i).number, i + 1);
                }
                for (const FrequencyBar& bar : ranked) {
                    const FrequencyBar& same = byNumber.at(bar.number - 1);
                    QCOMPARE(same.value, bar.value);
                    QCOMPARE(same.seen, bar.seen);
                }
            };
            QList<FrequencyBar> byNumber;
            // Wheel index 3 is read from the GN and GV columns, and the command run for GE below
            // must print this same ranking.
            QVERIFY(LottoFrequencyBars(3, FrequencyOrder::ByRank, lottoRanked, error));
            QVERIFY(LottoFrequencyBars(3, FrequencyOrder::ByNumber, byNumber, error));
            check(lottoRanked, byNumber,
                  QStringLiteral("select GN, GV from FL8FREQESTRA order by POS"), -1);
            bool someUnseen = false;
            for (int position = 0; position < 8; ++position) {
                QList<FrequencyBar> ranked;
                QVERIFY(SenalFrequencyBars(position, FrequencyOrder::ByRank, ranked, error));
                QVERIFY(SenalFrequencyBars(position, FrequencyOrder::ByNumber, byNumber, error));
                // Positions 0..5 pick columns N1..N6, position 6 NJ and position 7 NS.
                const QString suffix = QStringLiteral("123456JS").mid(position, 1);
                check(ranked, byNumber,
                      QStringLiteral("select N%1, V%1 from FS8FREQPOS order by POS").arg(suffix),
                      1000);
                for (const FrequencyBar& bar : ranked)
                    someUnseen = someUnseen || !bar.seen;
            }
            // At least one unseen bar must occur, so the unseen branch of check is really
            // exercised.
            QVERIFY(someUnseen);
        }
        const CliRun run = RunCli(folder, {QStringLiteral("chart-frequencies"),
                                           QStringLiteral("GE"), QStringLiteral("--classifica")});
        QCOMPARE(run.status, 0);
        QStringList expected = {QStringLiteral("Numero\tFrequenza")};
        for (const FrequencyBar& bar : lottoRanked)
            expected << QString::number(bar.number) + QLatin1Char('\t') +
                            QString::number(bar.value, 'f', 3);
        QCOMPARE(run.out, expected);
        // Without --classifica the bars come by number: a header plus 90 lines, the first for
        // number 1.
        const CliRun senal = RunCli(folder, {QStringLiteral("chart-frequencies"),
                                             QStringLiteral("S8"), QStringLiteral("J")});
        QCOMPARE(senal.status, 0);
        QCOMPARE(senal.out.size(), 91);
        QCOMPARE(senal.out.at(1).section(QLatin1Char('\t'), 0, 0), QStringLiteral("1"));
        // Leaving out the position makes the command exit with status 2.
        QCOMPARE(RunCli(folder, {QStringLiteral("chart-frequencies"), QStringLiteral("S8")}).status,
                 2);
    }
};

// Runs the tests with a non-GUI application object, since no widget is created here.
QTEST_GUILESS_MAIN(TestCharts)
#include "tst_charts.moc"
