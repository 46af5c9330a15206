#include "stats_s8/tdms8.h"
#include "storage/tdm1.h"
#include "tests/stats_l8/lotto_db.h"
#include "tests/stats_s8/senal_fixture.h"
#include "tests/stats_s8/senal_reference.h"
#include "tests/support/test_db.h"
#include "tests/support/test_sql.h"

#include <QtTest>

#include <cmath>
#include <memory>

namespace {

const char* const NumberTables[5] = {"FS8RITAESTRA", "FS8FREQESTRA", "FS8RPRFESTRA", "FS8RIS2ESTRA",
                                     "FS8RIS3ESTRA"};
const char* const PositionTables[3] = {"FS8RITAPOS", "FS8FREQPOS", "FS8RPRFPOS"};

struct EngineFixture {
    TestProgramFolder folder;
    std::unique_ptr<TDM1> dm = folder.OpenModule();
    TDMS8 engine{*dm};

    void Write(const SenalArchive& archive) {
        QString error;
        QVERIFY2(WriteSenalArchive(*dm, archive, error), qPrintable(error));
    }
    bool Recompute(const QDate& cutOff) {
        NullProgress total, partial;
        return engine.UpdateSenalStatistics(total, partial, cutOff);
    }
    QStringList Rows(const char* table, const char* order) {
        return SenalRowTexts(*dm, QStringLiteral("select * from %1 order by %2")
                                      .arg(QLatin1String(table), QLatin1String(order)));
    }
    // Every table the recompute writes and every statistic date.
    QStringList Snapshot() {
        QStringList all;
        for (const char* table : NumberTables)
            all << Rows(table, "POS");
        all << Rows("FS8PIRAESTRA", "RIT");
        for (const char* table : PositionTables)
            all << Rows(table, "POS");
        all << Rows("FSTATLIST", "FL_TIPO");
        return all;
    }
};

// Contest i places back from the newest holds 6i + 1 .. 6i + 6 (mod 90) in N1..N6, the next
// number as Jolly and i mod 90 + 1 as SuperStar: every number comes out once every 15
// contests, number n first at age (n - 1) / 6, in column (n - 1) mod 6 + 1.
SenalArchive CyclicSenalArchive(int count) {
    SenalArchive archive(static_cast<size_t>(count));
    QDate date(2001, 1, 2);
    for (int j = 0; j < count; ++j) {
        SenalContest& contest = archive[size_t(j)];
        contest.date = date;
        date = NextContestDate(date);
        const int age = count - 1 - j;
        for (int c = 0; c < 7; ++c)
            contest.numbers[size_t(c)] = (6 * age + c) % 90 + 1;
        contest.numbers[7] = age % 90 + 1;
    }
    return archive;
}

// Keeps only the `keep` most recent outings of `number` among N1..N6 (older ones become null).
void KeepMostRecent(SenalArchive& archive, int number, int keep) {
    int seen = 0;
    for (int age = 0; age < int(archive.size()); ++age)
        for (int c = 0; c < 6; ++c) {
            int& n = ContestFromNewest(archive, age).numbers[size_t(c)];
            if (n == number && seen++ >= keep) n = 0;
        }
}

} // namespace

class TestSenalRecompute : public QObject {
    Q_OBJECT

private slots:
    // Every value a recompute stores, compared with an independent computation of the same
    // definitions on a generated archive: newest contests after the cut-off date, a number
    // that was never the SuperStar (its SuperStar left unrecorded), some Jolly missing, and a
    // number that came out in column 1 only three times.
    void storesWhatTheDefinitionsGive() {
        EngineFixture f;
        SenalArchive archive = GenerateSenalArchive(3000, 20261212);
        int kept = 0;
        for (int age = 0; age < 3000; ++age) {
            auto& numbers = ContestFromNewest(archive, age).numbers;
            if (numbers[7] == 77) numbers[7] = 0;
            if (age % 97 == 3) numbers[6] = 0;
            if (numbers[0] == 5 && kept++ >= 3) std::swap(numbers[0], numbers[1]);
        }
        f.Write(archive);
        const QDate cutOff = archive[2980].date;

        RecordingProgress total, partial;
        QVERIFY2(f.engine.UpdateSenalStatistics(total, partial, cutOff),
                 qPrintable(f.engine.GetErrorText()));
        QCOMPARE(f.engine.GetErrorText(), QString());
        QCOMPARE(f.dm->InTransaction(), false);
        QCOMPARE(total.maximum, 8);
        QCOMPARE(total.positions, QList<int>({0, 1, 2, 3, 4, 5, 6, 7, 8}));

        const SenalReference expected = ComputeSenalReference(archive, cutOff);
        QCOMPARE(expected.error, QString());
        for (int t = 0; t < 5; ++t)
            QCOMPARE(f.Rows(NumberTables[t], "POS"), expected.rankings[t]);
        QCOMPARE(f.Rows("FS8PIRAESTRA", "RIT"), expected.pyramid);
        for (int t = 0; t < 3; ++t)
            QCOMPARE(f.Rows(PositionTables[t], "POS"), expected.positions[t]);

        // The worked edge cases, read directly: 77 at the bottom of the SuperStar rankings as
        // an empty value; 5 in column 1 with frequency 1 / (contests - 1) * 100.
        QVERIFY(f.Rows("FS8RITAPOS", "POS").last().contains(QStringLiteral("|77|-1|0|0")));
        QVERIFY(f.Rows("FS8FREQPOS", "POS").last().contains(QStringLiteral("|77|1000|0|0")));
        QVERIFY(f.Rows("FS8RPRFPOS", "POS").last().contains(QStringLiteral("|77|0|0|0")));
        QCOMPARE(SenalRowTexts(*f.dm, QStringLiteral("select V1 from FS8FREQPOS where N1 = 5")),
                 QStringList{QString::number(100.0 / 2980, 'g', 15)});

        QStringList dates;
        for (const QString& code : SenalStatCodes)
            dates << code + QLatin1Char('|') + cutOff.toString(Qt::ISODate);
        dates.sort();
        QCOMPARE(
            SenalRowTexts(*f.dm, QStringLiteral("select * from FSTATLIST where FL_TIPO starting "
                                                "with 'S8' order by FL_TIPO")),
            dates);
        QCOMPARE(SenalRowTexts(*f.dm,
                               QStringLiteral("select count(*) from FSTATLIST where FL_TIPO "
                                              "starting with 'L8' and FL_LASTUPDATE is not null")),
                 QStringList{QStringLiteral("0")});
    }

    // Ties: equal delays in number order, equal frequencies and equal ratios in the order of
    // the ranking before. The number of the newest contest has delay 0 and ratio 1 / F.
    void tiesKeepThePreviousOrder() {
        EngineFixture f;
        f.Write(CyclicSenalArchive(200));
        QVERIFY2(f.Recompute(QDate(2100, 1, 1)), qPrintable(f.engine.GetErrorText()));
        const QStringList delays = f.Rows("FS8RITAESTRA", "POS");
        QCOMPARE(
            delays.mid(0, 7),
            QStringList(
                {QStringLiteral("1|85|14|0|0|0|0|0|0|0"), QStringLiteral("2|86|14|0|0|0|0|0|0|0"),
                 QStringLiteral("3|87|14|0|0|0|0|0|0|0"), QStringLiteral("4|88|14|0|0|0|0|0|0|0"),
                 QStringLiteral("5|89|14|0|0|0|0|0|0|0"), QStringLiteral("6|90|14|0|0|0|0|0|0|0"),
                 QStringLiteral("7|79|13|0|0|0|0|0|0|0")}));
        QCOMPARE(delays.last(), QStringLiteral("90|6|0|0|0|0|0|0|0|0"));
        // Six numbers share each delay d, and so the frequency 1000 / (d + 150) and the ratio
        // (d + 1) * (d + 150) / 1000: both rankings keep the order of the delays.
        const auto numbers = [&](const char* table) {
            QStringList list;
            for (const QString& row : f.Rows(table, "POS"))
                list << row.section(QLatin1Char('|'), 1, 1);
            return list;
        };
        QCOMPARE(numbers("FS8FREQESTRA"), numbers("FS8RITAESTRA"));
        QCOMPARE(numbers("FS8RPRFESTRA"), numbers("FS8RITAESTRA"));
        QCOMPARE(SenalRowTexts(*f.dm, QStringLiteral("select VA from FS8RPRFESTRA where NU = 1")),
                 QStringList{QStringLiteral("0.15")}); // 1 / (1000 / 150)
        QCOMPARE(SenalRowTexts(*f.dm, QStringLiteral("select VA from FS8FREQESTRA where NU = 1")),
                 QStringList{QString::number(1000.0 / 150, 'g', 15)});
        // The pyramid of the 15 newest contests holds every number once.
        QCOMPARE(f.Rows("FS8PIRAESTRA", "RIT").size(), 15);
        QCOMPARE(f.Rows("FS8PIRAESTRA", "RIT").first(), QStringLiteral("0|1|2|3|4|5|6"));
    }

    // A failing run leaves every table and every date of the previous run.
    void failureKeepsThePreviousStatistics_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("cutOffAge");
        QTest::addColumn<QString>("trigger"); // table|event|n
        QTest::addColumn<QString>("error");   // the text, or its beginning when it ends in '*'

        QTest::newRow("dieci uscite")
            << QString() << 9 << QString()
            << QStringLiteral("N.50 SUPERENALOTTO Non trovate 10 uscite x la frequenza ! La data "
                              "massima estrazione è troppo bassa!");
        QTest::newRow("mai estratto")
            << QStringLiteral("update SENAL81 set N3 = null where N3 = 3") << 0 << QString()
            << QStringLiteral("N.3 non trovato Ritardo SUPERENALOTTO La data massima estrazione "
                              "è troppo bassa!");
        QTest::newRow("nessun concorso") << QString() << 1000 << QString() << QString();
        QTest::newRow("guasto piramide")
            << QString() << 0 << QStringLiteral("FS8PIRAESTRA|insert|5")
            << QStringLiteral("Insert In tabella:PIRAMIDALE superEnal:*");
        QTest::newRow("guasto posizioni")
            << QString() << 0 << QStringLiteral("FS8RPRFPOS|insert|45")
            << QStringLiteral("Insert In tabella:FS8RPRFPOS:*");
        QTest::newRow("guasto date")
            << QString() << 0 << QStringLiteral("FSTATLIST|update|7")
            << QStringLiteral("AGGIORNAMENTO DATE STATISTICHE EFFETTUATE::*");
    }
    void failureKeepsThePreviousStatistics() {
        QFETCH(QString, change);
        QFETCH(int, cutOffAge);
        QFETCH(QString, trigger);
        QFETCH(QString, error);
        EngineFixture f;
        SenalArchive archive = CyclicSenalArchive(200);
        KeepMostRecent(archive, 50, 11); // first at age 8: ten outings when that is cut off
        f.Write(archive);
        QVERIFY2(f.Recompute(archive.back().date.addDays(-3)), qPrintable(f.engine.GetErrorText()));
        const QStringList before = f.Snapshot();
        QCOMPARE(before.filter(QStringLiteral("S8RITAPOS|")).size(), 1);

        QString sqlError;
        if (!change.isEmpty()) {
            QVERIFY2(f.dm->ExecSql(QStringLiteral("x"), change, sqlError), qPrintable(sqlError));
            QVERIFY(f.dm->Commit());
        }
        if (!trigger.isEmpty()) {
            const QStringList parts = trigger.split(QLatin1Char('|'));
            QVERIFY(InstallFailingTrigger(*f.dm, parts[0], parts[1], parts[2].toInt()));
        }
        const QDate cutOff = cutOffAge < 200 ? ContestFromNewest(archive, cutOffAge).date
                                             : archive.front().date.addDays(-1);
        QVERIFY(!f.Recompute(cutOff));
        QCOMPARE(f.dm->InTransaction(), false);
        const QString text = f.engine.GetErrorText();
        if (error.endsWith(QLatin1Char('*'))) {
            QVERIFY2(text.startsWith(error.chopped(1)) &&
                         text.contains(QStringLiteral("guasto di prova")),
                     qPrintable(text));
            if (!trigger.startsWith(QStringLiteral("FSTATLIST")))
                QVERIFY2(text.contains(QStringLiteral("\r\n insert into ") +
                                       trigger.section(QLatin1Char('|'), 0, 0) +
                                       QStringLiteral("  (   ")),
                         qPrintable(text));
        } else {
            QCOMPARE(text, error);
        }
        QCOMPARE(f.Snapshot(), before);
    }

    // Without an error text of its own the failure is still told, with the date used.
    void failureWithoutTextIsTold() {
        TestProgramFolder folder;
        auto dm = folder.OpenModule();
        TDMS8 engine(*dm);
        NullProgress total, partial;
        QVERIFY(!engine.UpdateSenalStatistics(total, partial, QDate(2020, 5, 2)));
        QCOMPARE(engine.RecomputeFailureText(QDate(2020, 5, 2)),
                 QStringLiteral("Aggiornamento non riuscito: nessun concorso fino al 02.05.2020."));
        QCOMPARE(engine.RecomputeFailureText(QDate()),
                 QStringLiteral("Archivio del SuperEnalotto vuoto: nessun concorso da elaborare."));
    }

    // The pyramid stops at 801 rows when a number is missing from the 801 newest contests;
    // a number drawn twice in the walk is written in its newest row only.
    void pyramidHasAtMost801Rows() {
        SenalDraws draws(900);
        for (int age = 0; age < 900; ++age)
            for (int c = 0; c < 6; ++c)
                draws[size_t(age)].numbers[size_t(c)] = (6 * age + c) % 89 + 1; // never 90
        draws[850].numbers[0] = 90;
        const auto rows = ComputeSenalPyramid(draws);
        QCOMPARE(int(rows.size()), 801);
        int written = 0;
        for (const auto& row : rows)
            for (int n : row)
                written += n != 0;
        QCOMPARE(written, 89);
        QCOMPARE(rows[14][5], 0); // 6 * 14 + 5 = 89 -> number 1 again, already in row 0
        QCOMPARE(rows[0], (std::array<int, 6>{1, 2, 3, 4, 5, 6}));

        draws.resize(20); // the walk also ends with the last contest
        QCOMPARE(int(ComputeSenalPyramid(draws).size()), 20);
    }

    // A single contest: its numbers have a stretch of no contest; the frequency counts it as
    // one (100), never a division by zero.
    void singleContestGivesFinitePositionValues() {
        SenalDraws draws(1);
        draws[0].numbers = {10, 20, 30, 40, 50, 60, 70, 0};
        const SenalPositionStats stats = ComputeSenalPositionStats(draws);
        const NumberStat& ten = stats[0][9];
        QCOMPARE(ten.delay, 0);
        QCOMPARE(ten.frequency, 100.0);
        QCOMPARE(ten.ratio, 0.01);
        for (const WheelNumberStats& position : stats)
            for (const NumberStat& stat : position)
                QVERIFY(std::isfinite(stat.frequency) && std::isfinite(stat.ratio));
        QCOMPARE(stats[7][9].delay, -1); // no SuperStar recorded
    }
};

QTEST_GUILESS_MAIN(TestSenalRecompute)
#include "tst_senal_recompute.moc"
