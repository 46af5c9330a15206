/*
 * Exercises the win check, which scores each combination of a system table against the draws of
 * one wheel and writes one FSISWINS row per winning draw, holding the count of combinations at
 * each score. It also exercises the check-wins and check-coverage commands of the command-line
 * program. Each test builds a Fixture that owns a fresh program folder and its opened module,
 * writes a system and an archive, runs RunWinCheck and reads FSISWINS back as pipe-joined text.
 * ExpectedRows recounts wins the plain way, so randomized cases can be compared row by row. A
 * sentinel row shows that a refused, failed or stopped check keeps the earlier result, while a
 * completed one replaces it.
 */
#include "storage/tdm1.h"
#include "systems/win_check.h"
#include "tests/stats_l8/lotto_db.h"
#include "tests/stats_l8/lotto_fixture.h"
#include "tests/support/test_db.h"
#include "tests/support/test_sql.h"
#include "tests/systems/win_check_support.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QtTest>

#include <algorithm>

namespace {

// Ordered by RIGA so the row lists compare in check order; each row reads back as pipe-joined
// fields, as in SentinelRow.
const QString WinsSql = QStringLiteral(
    "select RIGA, DATAESTRA, N1, N2, N3, N4, N5, N6, MARK from FSISWINS order by RIGA");
// Text form of the row PutSentinel inserts: row 77, dated 1999-09-09, with N2 = 5 and every other
// count and MARK at 0.
const QString SentinelRow = QStringLiteral("77|1999-09-09|0|5|0|0|0|0|0");
// Message expected when the system table holds no rows, both from RunWinCheck and, with a trailing
// newline, on the command line's standard error.
const QString EmptySystem =
    QStringLiteral("Errore interno. Sistema da verificare senza righe disponibili.");

// Members are initialized in declaration order, so the folder exists before OpenModule runs on it,
// and the module is destroyed before the folder.
struct Fixture {
    TestProgramFolder folder;
    std::unique_ptr<TDM1> dm = folder.OpenModule();

    // Commits after each statement so later reads, and command-line runs on the same database, see
    // the change; on failure QVERIFY2 records it and returns from this helper only.
    void Exec(const QString& sql) {
        QString error;
        QVERIFY2(dm->ExecSql(QStringLiteral("test"), sql, error), qPrintable(error));
        dm->Commit();
    }
    // A row left by an earlier check, which a failed check must keep.
    void PutSentinel() {
        // The date is given in dd.mm.yyyy form and reads back as 1999-09-09; the row carries the
        // module's workstation in POSTAZIONE.
        Exec(QStringLiteral("insert into FSISWINS (RIGA, DATAESTRA, N1, N2, N3, N4, N5, N6, MARK, "
                            "POSTAZIONE) values (77, '09.09.1999', 0, 5, 0, 0, 0, 0, 0, '%1')")
                 .arg(dm->Workstation()));
    }
    // Writes the combinations as one system into the given table, FSISOUT unless told otherwise.
    void System(const QList<QList<int>>& combinations,
                const QString& table = QStringLiteral("FSISOUT")) {
        QString error;
        QVERIFY2(WriteSystem(*dm, table, combinations, error), qPrintable(error));
    }
    // Stores the archive's draws for the wheel at index wheel; Draws fills only that wheel's slot.
    void Wheel(const Archive& archive, int wheel = 0) {
        QString error;
        QVERIFY2(WriteArchiveWheel(*dm, archive, wheel, error), qPrintable(error));
    }
    // Runs a check with a progress object that is never read here; lotto is true for every wheel
    // code except "S8", so "S8" alone takes the SuperEnalotto path.
    WinCheckResult Check(int k, int minimum, bool lastOnly = false,
                         const QString& wheel = QStringLiteral("BA"),
                         const QString& table = QStringLiteral("FSISOUT")) {
        WinCheckRequest request;
        request.table = table;
        request.k = k;
        request.lotto = wheel != QLatin1String("S8");
        request.wheel = wheel;
        request.minimum = minimum;
        request.lastOnly = lastOnly;
        NullProgress progress;
        return RunWinCheck(*dm, request, progress);
    }
    // Current FSISWINS content as text rows, read through the fixture's own module.
    QStringList Wins() { return RowTexts(*dm, WinsSql); }
};

// A wheel archive from given draws, dated from 3 January 2000, three days apart.
Archive Draws(const QList<std::array<int, 5>>& draws, int wheel = 0) {
    // Example: two draws give dates 2000-01-03 and 2000-01-06; the other wheels of each draw stay
    // as ArchiveDraw default-initializes them.
    Archive archive;
    QDate date(2000, 1, 3);
    for (const auto& numbers : draws) {
        ArchiveDraw draw;
        draw.date = date;
        draw.wheels[size_t(wheel)] = numbers;
        archive.push_back(draw);
        date = date.addDays(3);
    }
    return archive;
}

// Rows FSISWINS must hold, counted the plain way: every combination against every draw.
QStringList ExpectedRows(const QList<QList<int>>& system, const QList<QDate>& dates,
                         const QList<QList<int>>& draws, int minimum) {
    // Only scores at or above minimum are counted, and a draw with none yields no row, so RIGA
    // numbers only the winning draws, from 1 upward. Example: combinations {10,20} and {10,21} on
    // the draw 20 33 10 81 5 with minimum 2 score 2 and 1, giving "1|2000-01-03|0|1|0|0|0|0|0".
    // counts has seven slots because a combination holds at most six numbers; MARK is always 0.
    QStringList rows;
    for (int d = 0; d < draws.size(); ++d) {
        int counts[7] = {};
        bool any = false;
        for (const QList<int>& combination : system) {
            int hits = 0;
            for (int n : combination)
                hits += draws[d].contains(n) ? 1 : 0;
            if (hits >= minimum) {
                ++counts[hits];
                any = true;
            }
        }
        if (!any) continue;
        QStringList fields = {QString::number(rows.size() + 1), dates[d].toString(Qt::ISODate)};
        for (int h = 1; h <= 6; ++h)
            fields << QString::number(counts[h]);
        fields << QStringLiteral("0");
        rows << fields.join(QLatin1Char('|'));
    }
    return rows;
}

// Draws distinct numbers from 1 to 90, since the upper bound 91 is exclusive, and returns them
// sorted; count must not exceed 90 or the loop never ends.
QList<int> RandomNumbers(QRandomGenerator& random, int count) {
    QList<int> numbers;
    while (numbers.size() < count) {
        const int n = int(random.bounded(1, 91));
        if (!numbers.contains(n)) numbers << n;
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// Progress that asks to stop once the reported position reaches m_step; the range is ignored.
class StopAt final : public Progress {
public:
    explicit StopAt(int step)
        : m_step(step) {}
    void SetRange(int, int) override {}
    void SetPosition(int position) override { m_position = position; }
    bool StopRequested() const override { return m_position >= m_step; }

private:
    int m_step;
    int m_position = 0;
};

// Outcome of one command-line run: exit code, or -1 when the process did not end normally, plus
// its decoded output streams.
struct CliRun {
    int status;
    QString out;
    QString err;
};

// Runs the command-line program's check-wins on the folder's database with args appended, waiting
// up to two minutes; the test must close its own module first.
CliRun RunCli(const TestProgramFolder& folder, const QStringList& args) {
    QProcess process;
    process.start(
        QStringLiteral(SORTAVO_PROGRAM_DIR "/sortavo-cli"),
        QStringList{QStringLiteral("--db"), folder.DatabasePath(), QStringLiteral("check-wins")} +
            args);
    process.waitForFinished(120000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

} // namespace

class TestWinCheck : public QObject {
    Q_OBJECT

private slots:
    // Each case is a system, a minimum score and the single FSISWINS row expected against the
    // first draw 20 33 10 81 5.
    void countsCombinationsByScore_data() {
        QTest::addColumn<QList<QList<int>>>("system");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<QString>("row");
        // The pair 10-20 on the draw 20 33 10 81 5.
        QTest::newRow("ambo") << QList<QList<int>>{{1, 2}, {10, 20}, {10, 21}} << 2
                              << QStringLiteral("1|2000-01-03|0|1|0|0|0|0|0");
        // Minimum 3, class 4: one combination scores 4, two score 3, the others less.
        QTest::newRow("minimum 3") << QList<QList<int>>{{5, 10, 20, 33},
                                                        {5, 10, 20, 60},
                                                        {10, 33, 70, 81},
                                                        {5, 10, 61, 62}}
                                   << 3 << QStringLiteral("1|2000-01-03|0|0|2|1|0|0|0");
        // Class 6 on the Lotto: five numbers drawn, so five points at most.
        QTest::newRow("class 6") << QList<QList<int>>{{5, 10, 20, 33, 81, 90}} << 6 - 1
                                 << QStringLiteral("1|2000-01-03|0|0|0|0|1|0|0");
        // No score chosen (0) counts as the lowest score, 2.
        QTest::newRow("minimum 0") << QList<QList<int>>{{10, 20, 50}, {10, 60, 70}} << 0
                                   << QStringLiteral("1|2000-01-03|0|1|0|0|0|0|0");
    }
    // The second draw, 1 3 4 6 7, gives no combination of any case its minimum, so exactly one row
    // comes back; the class K is taken from the first combination's size.
    void countsCombinationsByScore() {
        QFETCH(QList<QList<int>>, system);
        QFETCH(int, minimum);
        QFETCH(QString, row);
        Fixture f;
        f.System(system);
        f.Wheel(Draws({{20, 33, 10, 81, 5}, {1, 3, 4, 6, 7}}));
        const WinCheckResult result = f.Check(int(system.first().size()), minimum);
        QCOMPARE(result.messages, QStringList());
        QCOMPARE(result.rows, 1);
        QCOMPARE(f.Wins(), QStringList(row));
    }

    // A draw of five numbers holds C(5,2) = 10 pairs, so every draw wins with N2 = 10.
    void checksTheNewestDrawsInDateOrder() {
        Fixture f;
        // Every pair of 1..90: each draw has exactly ten winning pairs.
        QList<int> all;
        for (int n = 1; n <= 90; ++n)
            all << n;
        f.System(IntegralSystem(all, 2));
        // Three more draws than the limit, so the check must drop the three oldest and start at
        // archive[3].
        const Archive archive = GenerateArchive(MaxWinCheckDraws + 3, 11);
        f.Wheel(archive, 3);

        WinCheckResult result = f.Check(2, 2, false, QStringLiteral("GE"));
        QCOMPARE(result.rows, MaxWinCheckDraws);
        const QStringList rows = f.Wins();
        QCOMPARE(rows.size(), MaxWinCheckDraws);
        QCOMPARE(rows.first(),
                 QStringLiteral("1|%1|0|10|0|0|0|0|0").arg(archive[3].date.toString(Qt::ISODate)));
        // RIGA counts from 1, so the last row's 10000 matches the row count compared above only
        // when MaxWinCheckDraws is 10000.
        QCOMPARE(rows.last(), QStringLiteral("10000|%1|0|10|0|0|0|0|0")
                                  .arg(archive.back().date.toString(Qt::ISODate)));
        // Counts neighbouring rows whose later RIGA does not carry a strictly later date; 0 means
        // dates rise with RIGA.
        QCOMPARE(RowTexts(*f.dm, QStringLiteral("select count(*) from FSISWINS a join FSISWINS b "
                                                "on b.RIGA = a.RIGA + 1 "
                                                "where b.DATAESTRA <= a.DATAESTRA")),
                 QStringList(QStringLiteral("0")));

        // "Ultima estrazione in archivio": one row, the latest draw.
        result = f.Check(2, 2, true, QStringLiteral("GE"));
        // With lastOnly the table is replaced by a single row for the newest draw, and only one
        // draw is reported as checked.
        QCOMPARE(result.rows, 1);
        QCOMPARE(f.Wins(), QStringList(QStringLiteral("1|%1|0|10|0|0|0|0|0")
                                           .arg(archive.back().date.toString(Qt::ISODate))));
        QCOMPARE(result.drawsChecked, 1);
    }

    // The Nazionale was not drawn before it began: its rows hold 0 and are no draws.
    void aDateWithoutTheWheelIsNoDraw() {
        // Draws on wheel index 10, read as "RN"; the second, later date holds only zeros, so the
        // last real draw is the first one and it alone is checked.
        Fixture f;
        f.System({{10, 20}});
        f.Wheel(Draws({{20, 33, 10, 81, 5}, {0, 0, 0, 0, 0}}, 10), 10);
        const WinCheckResult result = f.Check(2, 2, true, QStringLiteral("RN"));
        QCOMPARE(f.Wins(), QStringList(QStringLiteral("1|2000-01-03|0|1|0|0|0|0|0")));
        QCOMPARE(result.drawsChecked, 1);
    }

    // Each case gives how many random numbers to develop, the class K, the minimum score, the
    // wheel index and the system table.
    void equalsAnIndependentCount_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("k");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("wheel");
        QTest::addColumn<QString>("table");
        QTest::newRow("ambi su 14 numeri, Bari") << 14 << 2 << 2 << 0 << QStringLiteral("FSISOUT");
        QTest::newRow("terzine, minimo 2, Nazionale")
            << 11 << 3 << 2 << 10 << QStringLiteral("FSISCOND");
        QTest::newRow("cinquine, minimo 3, Venezia")
            << 10 << 5 << 3 << 9 << QStringLiteral("FSISREDU");
        QTest::newRow("sestine, minimo 3, Roma") << 14 << 6 << 3 << 7 << QStringLiteral("FSISOUT");
    }
    void equalsAnIndependentCount() {
        QFETCH(int, count);
        QFETCH(int, k);
        QFETCH(int, minimum);
        QFETCH(int, wheel);
        QFETCH(QString, table);
        Fixture f;
        // Seeds from count and K, for example 14 * 100 + 2 = 1402, so every case is repeatable;
        // the archive is seeded by K.
        QRandomGenerator random(quint32(count * 100 + k));
        const QList<QList<int>> system = IntegralSystem(RandomNumbers(random, count), k);
        f.System(system, table);
        const Archive archive = GenerateArchive(700, quint32(k));
        f.Wheel(archive, wheel);
        QList<QDate> dates;
        QList<QList<int>> draws;
        for (const ArchiveDraw& draw : archive) {
            dates << draw.date;
            const auto& numbers = draw.wheels[size_t(wheel)];
            draws << QList<int>(numbers.begin(), numbers.end());
        }
        const QStringList expected = ExpectedRows(system, dates, draws, minimum);
        // Guards against a trivial pass in which both the check and the recount find nothing.
        QVERIFY(expected.size() > 3);
        // WheelCodes maps the wheel index to the code the request expects.
        const WinCheckResult result = f.Check(k, minimum, false, WheelCodes[wheel], table);
        QCOMPARE(result.rows, int(expected.size()));
        QCOMPARE(f.Wins(), expected);
    }

    // Ten numbers developed in sixes give C(10,6) = 210 combinations, played against 400
    // six-number contests.
    void checksTheSuperEnalottoOnItsSixNumbers() {
        Fixture f;
        QRandomGenerator random(8);
        const QList<QList<int>> system = IntegralSystem(RandomNumbers(random, 10), 6);
        f.System(system);
        std::vector<std::array<int, 6>> contests;
        QList<QDate> dates;
        QList<QList<int>> draws;
        for (int d = 0; d < 400; ++d) {
            const QList<int> numbers = RandomNumbers(random, 6);
            contests.push_back(
                {numbers[0], numbers[1], numbers[2], numbers[3], numbers[4], numbers[5]});
            // The recount uses dates three days apart from 1 January 2005, so the comparison holds
            // only if WriteSenalDraws dates the contests the same way.
            dates << QDate(2005, 1, 1).addDays(3 * d);
            draws << numbers;
        }
        QString error;
        QVERIFY2(WriteSenalDraws(*f.dm, contests, QDate(2005, 1, 1), error), qPrintable(error));
        const QStringList expected = ExpectedRows(system, dates, draws, 3);
        QVERIFY(expected.size() > 3);
        // "S8" clears request.lotto, so the six-number contests are read instead of a Lotto wheel.
        QCOMPARE(f.Check(6, 3, false, QStringLiteral("S8")).rows, int(expected.size()));
        QCOMPARE(f.Wins(), expected);
    }

    void failedOrStoppedCheckKeepsThePreviousRows() {
        // All three draws contain 10 and 20, so once the pair is written each draw would give a
        // row.
        Fixture f;
        f.Wheel(Draws({{20, 33, 10, 81, 5}, {20, 10, 1, 2, 3}, {20, 10, 4, 6, 7}}));
        f.PutSentinel();

        // An empty system table: nothing changes.
        WinCheckResult result = f.Check(2, 2);
        // No system has been written yet, so the check refuses with rows -1 and the sentinel
        // stays.
        QCOMPARE(result.rows, -1);
        QCOMPARE(result.messages, QStringList(EmptySystem));
        QCOMPARE(f.Wins(), QStringList(SentinelRow));

        // The draws cannot be loaded: both messages, nothing changes.
        f.System({{10, 20}});
        // An unknown wheel code yields the loading error followed by a general message, in that
        // order.
        result = f.Check(2, 2, false, QStringLiteral("XX"));
        QCOMPARE(result.rows, -1);
        QCOMPARE(result.messages,
                 QStringList({QStringLiteral("Errore in caricamento estrazioni:\r\nRuota "
                                             "sconosciuta: XX"),
                              QStringLiteral("Errore interno. Caricamento estrazioni.")}));
        QCOMPARE(f.Wins(), QStringList(SentinelRow));

        // Stopped after the second draw.
        WinCheckRequest request;
        // Only table and wheel are set; K and minimum keep WinCheckRequest's defaults.
        request.table = QStringLiteral("FSISOUT");
        request.wheel = QStringLiteral("BA");
        // Stops once the reported position reaches 2; a stop is not an error, so no message is
        // expected.
        StopAt stop(2);
        result = RunWinCheck(*f.dm, request, stop);
        QCOMPARE(result.rows, -1);
        QVERIFY(result.stopped);
        QCOMPARE(result.messages, QStringList());
        QCOMPARE(f.Wins(), QStringList(SentinelRow));

        // The database refuses the second row.
        QString error;
        // A trigger on FSISWINS refuses the second insert, so the failure comes partway through
        // writing rows.
        QVERIFY(
            InstallFailingTrigger(*f.dm, QStringLiteral("FSISWINS"), QStringLiteral("insert"), 2));
        result = f.Check(2, 2);
        QCOMPARE(result.rows, -1);
        QCOMPARE(result.messages.size(), 1);
        QVERIFY2(result.messages.first().startsWith(
                     QStringLiteral("Errore DB durante la ricerca vincite:")) &&
                     result.messages.first().contains(QStringLiteral("guasto di prova")),
                 qPrintable(result.messages.first()));
        QCOMPARE(f.Wins(), QStringList(SentinelRow));
    }

    // Neither draw gives a combination two hits: {10,89} scores 1 on the first draw, {88,89}
    // scores 0.
    void noWinningDrawEmptiesTheTable() {
        Fixture f;
        f.Wheel(Draws({{20, 33, 10, 81, 5}, {1, 2, 3, 4, 6}}));
        f.System({{88, 89}, {10, 89}});
        f.PutSentinel();
        const WinCheckResult result = f.Check(2, 2);
        // A completed check with no wins reports 0 rows and empties the table, sentinel included.
        QCOMPARE(result.rows, 0);
        QCOMPARE(f.Wins(), QStringList());
        // The completion text has one wording for no winning draws and another that appends the
        // count, joined by CRLF.
        QCOMPARE(WinCheckCompletedText(result.rows),
                 QStringLiteral("=== VERIFICA COMPLETATA ===\r\nNessuna vincita."));
        QCOMPARE(WinCheckCompletedText(4),
                 QStringLiteral("=== VERIFICA COMPLETATA ===\r\nEstrazioni con vincite:4"));
    }

    // Four terzine of 1, 2, 3, 4 played for two draws: the first draw has 1 2 3, so one
    // combination scores 3 and three score 2; the second draw pays nothing.
    void economicLineMatchesAHandComputation_data() {
        // Each case gives the minimum score and the expected economic line for it.
        QTest::addColumn<int>("minimum");
        QTest::addColumn<QString>("line");
        // Ambo: 235 / C(3,2) per pair; 3 pairs from the 2-point combinations, C(3,2) = 3 from
        // the 3-point one: 6 x 235 / 3 = 470 on a cost of 4 x 2 = 8.
        QTest::newRow("ambo") << 2
                              << QStringLiteral("Spesa: 8 (4 combinazioni x 2 estrazioni, 1 per "
                                                "ambo) - Vincite: 470.00 - Resa: 5875.00%");
        // Terno: one terno at 4230 / C(3,3).
        QTest::newRow("terno") << 3
                               << QStringLiteral("Spesa: 8 (4 combinazioni x 2 estrazioni, 1 "
                                                 "per terno) - Vincite: 4230.00 - Resa: "
                                                 "52875.00%");
    }
    // The C locale without group separators keeps amounts such as 52875.00 free of thousands
    // separators; 3 is the class passed alongside the result.
    void economicLineMatchesAHandComputation() {
        QFETCH(int, minimum);
        QFETCH(QString, line);
        Fixture f;
        f.System(IntegralSystem({1, 2, 3, 4}, 3));
        f.Wheel(Draws({{1, 2, 3, 40, 50}, {60, 61, 62, 63, 64}}));
        const WinCheckResult result = f.Check(3, minimum);
        QLocale plain = QLocale::c();
        plain.setNumberOptions(QLocale::OmitGroupSeparator);
        QCOMPARE(WinCheckEconomicLine(result, 3, plain), line);
    }

    // The sentinel is written, then the module closed so the command-line process opens the
    // database alone; wins reopens a module for each read.
    void commandLine() {
        Fixture f;
        f.Wheel(Draws({{20, 33, 10, 81, 5}, {20, 10, 1, 2, 3}, {7, 8, 9, 11, 12}}));
        f.PutSentinel();
        f.dm->CloseDatabase();
        const auto wins = [&] {
            std::unique_ptr<TDM1> dm = f.folder.OpenModule();
            return RowTexts(*dm, WinsSql);
        };

        // Each set differs from the valid FSISOUT 2 BA 2 tutto in one field: the wins table as
        // system, class 7, unknown wheel, minimum 3 above class 2, range "oggi"; the last is the
        // valid set itself, refused because FSISOUT is still empty.
        const QList<QStringList> refused = {
            {QStringLiteral("FSISWINS"), QStringLiteral("2"), QStringLiteral("BA"),
             QStringLiteral("2"), QStringLiteral("tutto")},
            {QStringLiteral("FSISOUT"), QStringLiteral("7"), QStringLiteral("BA"),
             QStringLiteral("2"), QStringLiteral("tutto")},
            {QStringLiteral("FSISOUT"), QStringLiteral("2"), QStringLiteral("XX"),
             QStringLiteral("2"), QStringLiteral("tutto")},
            {QStringLiteral("FSISOUT"), QStringLiteral("2"), QStringLiteral("BA"),
             QStringLiteral("3"), QStringLiteral("tutto")},
            {QStringLiteral("FSISOUT"), QStringLiteral("2"), QStringLiteral("BA"),
             QStringLiteral("2"), QStringLiteral("oggi")},
            // The system table is still empty.
            {QStringLiteral("FSISOUT"), QStringLiteral("2"), QStringLiteral("BA"),
             QStringLiteral("2"), QStringLiteral("tutto")}};
        for (const QStringList& args : refused) {
            const CliRun run = RunCli(f.folder, args);
            QCOMPARE(run.status, 1);
            QVERIFY(!run.err.isEmpty());
            QCOMPARE(run.out, QString());
            QCOMPARE(wins(), QStringList(SentinelRow));
        }
        // The command line writes the same empty-system message as RunWinCheck, ending in a plain
        // newline.
        QCOMPARE(RunCli(f.folder, refused.last()).err, EmptySystem + QLatin1Char('\n'));

        {
            // Scoped so this module is destroyed before the command-line program runs.
            std::unique_ptr<TDM1> dm = f.folder.OpenModule();
            QString error;
            QVERIFY2(WriteSystem(*dm, QStringLiteral("FSISOUT"), {{10, 20}, {1, 2}}, error),
                     qPrintable(error));
        }
        CliRun run =
            RunCli(f.folder, {QStringLiteral("FSISOUT"), QStringLiteral("2"), QStringLiteral("BA"),
                              QStringLiteral("2"), QStringLiteral("tutto")});
        // The first draw gives {10,20} one ambo, the second gives both pairs one each, the third
        // none: two winning draws, cost 2 x 3 = 6, winnings 3 x 235 = 705, return 705 / 6 = 117.5,
        // printed as 11750.00%.
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out, QStringLiteral("=== VERIFICA COMPLETATA ===\nEstrazioni con vincite:2\n"
                                         "Spesa: 6 (2 combinazioni x 3 estrazioni, 1 per ambo) - "
                                         "Vincite: 705.00 - Resa: 11750.00%\n"));
        QCOMPARE(wins(), QStringList({QStringLiteral("1|2000-01-03|0|1|0|0|0|0|0"),
                                      QStringLiteral("2|2000-01-06|0|2|0|0|0|0|0")}));

        run =
            RunCli(f.folder, {QStringLiteral("FSISOUT"), QStringLiteral("2"), QStringLiteral("BA"),
                              QStringLiteral("2"), QStringLiteral("ultima")});
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out, QStringLiteral("=== VERIFICA COMPLETATA ===\nNessuna vincita.\n"
                                         "Spesa: 2 (2 combinazioni x 1 estrazioni, 1 per ambo) - "
                                         "Vincite: 0.00 - Resa: 0.00%\n"));
        QCOMPARE(wins(), QStringList());

        // The class is the table's: a system of twos is not checked as threes, nor as fives.
        for (const QString& k : {QStringLiteral("3"), QStringLiteral("5")}) {
            run = RunCli(f.folder, {QStringLiteral("FSISOUT"), k, QStringLiteral("BA"),
                                    QStringLiteral("2"), QStringLiteral("tutto")});
            QCOMPARE(run.status, 1);
            QCOMPARE(run.err, QStringLiteral("Il sistema in FSISOUT ha combinazioni da 2 numeri, "
                                             "non da %1: indicare K = 2.\n")
                                  .arg(k));
        }
    }

    // The coverage check reads the integral's class from its table and refuses an empty one.
    void coverageCheckTrustsNoClass() {
        // FSISTEST holds a five-number integral and FSISOUT the system; the arguments are integral
        // table, system table, class and 3.
        Fixture f;
        f.System({{1, 2, 3, 4, 5}, {1, 2, 3, 4, 6}}, QStringLiteral("FSISTEST"));
        f.System({{1, 2, 3, 4, 5}}, QStringLiteral("FSISOUT"));
        f.dm->CloseDatabase();
        const auto coverage = [&](const QString& k) {
            QProcess process;
            process.start(QStringLiteral(SORTAVO_PROGRAM_DIR "/sortavo-cli"),
                          {QStringLiteral("--db"), f.folder.DatabasePath(),
                           QStringLiteral("check-coverage"), QStringLiteral("FSISTEST"),
                           QStringLiteral("FSISOUT"), k, QStringLiteral("3")});
            process.waitForFinished(120000);
            return CliRun{process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                          QString::fromUtf8(process.readAllStandardError())};
        };
        // Class 6 is refused because FSISTEST's combinations hold five numbers.
        CliRun run = coverage(QStringLiteral("6"));
        QCOMPARE(run.status, 1);
        QCOMPARE(run.err, QStringLiteral("Il sistema integrale in FSISTEST ha combinazioni da 5 "
                                         "numeri, non da 6: indicare K = 5.\n"));
        QCOMPARE(coverage(QStringLiteral("5")).status, 0);
        {
            std::unique_ptr<TDM1> dm = f.folder.OpenModule();
            QVERIFY(dm->ClearTable(QStringLiteral("FSISTEST")));
            QVERIFY(dm->Commit());
        }
        // After FSISTEST is cleared, even the matching class 5 is refused as empty.
        run = coverage(QStringLiteral("5"));
        QCOMPARE(run.status, 1);
        QCOMPARE(run.err, QStringLiteral("Il sistema integrale in FSISTEST è vuoto: niente da "
                                         "verificare.\n"));
        // Developed from too few numbers, it would be empty too.
        QProcess process;
        // Here the integral is developed from the numbers 1,2,3 in sixes; three numbers give no
        // combination of six, so the run is refused.
        process.start(QStringLiteral(SORTAVO_PROGRAM_DIR "/sortavo-cli"),
                      {QStringLiteral("--db"), f.folder.DatabasePath(),
                       QStringLiteral("check-coverage"), QStringLiteral("FSISTEST"),
                       QStringLiteral("FSISOUT"), QStringLiteral("6"), QStringLiteral("5"),
                       QStringLiteral("1,2,3")});
        QVERIFY(process.waitForFinished(120000));
        QCOMPARE(process.exitCode(), 1);
        QCOMPARE(QString::fromUtf8(process.readAllStandardError()),
                 QStringLiteral("Per combinazioni da 6 servono almeno 6 numeri: ne sono stati "
                                "dati 3.\n"));
    }
};

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestWinCheck)
#include "tst_win_check.moc"
