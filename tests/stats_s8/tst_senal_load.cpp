/*
 * Tests how TDMS8 loads SuperEnalotto contests into its draw buffer, up to a date with
 * LoadSenalDraws and from a date with LoadSenalDrawsFrom. Each slot writes a generated archive and
 * loads it. It then compares the buffer from Draws(), printed as date-and-numbers lines, with the
 * same lines built from the archive slice the buffer should hold. The checks cover order, counts
 * on both sides of a date, the 10000-contest cap and a read that fails part-way.
 */
#include "stats_s8/tdms8.h"
#include "storage/tdm1.h"
#include "tests/stats_s8/senal_fixture.h"
#include "tests/support/test_db.h"

#include <QtTest>

#include <memory>

namespace {

// A fresh database with one module and an engine bound to it; dm is declared before engine, so it
// is opened first.
struct LoadFixture {
    TestProgramFolder folder;
    std::unique_ptr<TDM1> dm = folder.OpenModule();
    TDMS8 engine{*dm};

    void Write(const SenalArchive& archive) {
        QString error;
        QVERIFY2(WriteSenalArchive(*dm, archive, error), qPrintable(error));
    }
};

// The contests the buffer must hold, as "date n1 ... ns" lines.
QStringList Expected(const SenalArchive& archive, size_t from, size_t to, bool newestFirst) {
    QStringList lines;
    for (size_t i = from; i < to; ++i) {
        const SenalContest& c = archive[i];
        QStringList parts{c.date.toString(Qt::ISODate)};
        for (int n : c.numbers)
            parts << QString::number(n);
        lines << parts.join(QLatin1Char(' '));
    }
    if (newestFirst) std::reverse(lines.begin(), lines.end());
    return lines;
}

// Uses the same line format as Expected, so the buffer and the archive compare as text.
QStringList Loaded(const TDMS8& engine) {
    QStringList lines;
    for (const SenalDraw& draw : engine.Draws()) {
        QStringList parts{draw.date.toString(Qt::ISODate)};
        for (int n : draw.numbers)
            parts << QString::number(n);
        lines << parts.join(QLatin1Char(' '));
    }
    return lines;
}

} // namespace

class TestSenalLoad : public QObject {
    Q_OBJECT

private slots:
    // Up to a date: newest first, the contest on the date included, a missing Jolly or
    // SuperStar read as 0. From a date: oldest first. No date: nothing.
    void loadsOnEitherSideOfADate() {
        LoadFixture f;
        SenalArchive archive = GenerateSenalArchive(30, 7);
        // The 12th and 13th contests from the newest carry 0 at index 6 and index 7 respectively;
        // the loaded lines must show the same 0.
        ContestFromNewest(archive, 12).numbers[6] = 0;
        ContestFromNewest(archive, 13).numbers[7] = 0;
        f.Write(archive);

        const QDate middle = archive[17].date;
        // Loading up to archive[17].date takes indices 0 to 17, 18 contests; a day earlier drops
        // that contest and gives 17.
        QCOMPARE(f.engine.LoadSenalDraws(middle), 18);
        QCOMPARE(Loaded(f.engine), Expected(archive, 0, 18, true));
        QCOMPARE(f.engine.LoadSenalDraws(middle.addDays(-1)), 17);

        // Loading from the same date takes indices 17 to 29, 30 - 17 = 13 contests, oldest first.
        QCOMPARE(f.engine.LoadSenalDrawsFrom(middle), 13);
        QCOMPARE(Loaded(f.engine), Expected(archive, 17, 30, false));

        // A date before the first contest and an invalid date both load 0 contests, leave the
        // buffer empty and set no error.
        QCOMPARE(f.engine.LoadSenalDraws(archive[0].date.addDays(-1)), 0);
        QCOMPARE(f.engine.LoadSenalDraws(QDate()), 0);
        QVERIFY(f.engine.Draws().empty());
        QCOMPARE(f.engine.GetErrorText(), QString());
    }

    // At most 10000 contests: the newest ones up to a date, the oldest ones from a date.
    void keepsAtMostTenThousandContests() {
        LoadFixture f;
        const SenalArchive archive = GenerateSenalArchive(10003, 11);
        f.Write(archive);
        // 10003 contests exceed the cap, so loading up to the last date keeps the newest 10000,
        // indices 3 to 10002.
        QCOMPARE(f.engine.LoadSenalDraws(archive.back().date), 10000);
        QCOMPARE(Loaded(f.engine), Expected(archive, 3, 10003, true));
        // Loading from the first date keeps the oldest 10000, indices 0 to 9999.
        QCOMPARE(f.engine.LoadSenalDrawsFrom(archive.front().date), 10000);
        QCOMPARE(Loaded(f.engine), Expected(archive, 0, 10000, false));
    }

    // A query that fails while the rows are read: -1, the buffer empty, the message kept.
    void failedReadIsReported() {
        LoadFixture f;
        f.Write(GenerateSenalArchive(5, 3));
        QString error;
        // The computed column divides by N1 - N1, which is zero on every row, so the query fails
        // while rows are fetched.
        QVERIFY2(f.dm->ExecSql(QStringLiteral("guasto"),
                               QStringLiteral("alter table SENAL81 add GUASTO computed by (1 / "
                                              "(N1 - N1))"),
                               error),
                 qPrintable(error));
        QVERIFY(f.dm->Commit());
        QCOMPARE(f.engine.LoadSenalDraws(QDate(2100, 1, 1)), -1);
        QVERIFY(f.engine.Draws().empty());
        const QString text = f.engine.GetErrorText();
        // The prefix with its CR LF is 35 characters long, so a length above 40 shows that a
        // database message follows it.
        QVERIFY2(text.startsWith(QStringLiteral("Errore in caricamento estrazioni:\r\n")) &&
                     text.size() > 40,
                 qPrintable(text));
        // Clears the first message, so the next check sees only the text of the second failure.
        f.engine.ClearErrorText();
        QCOMPARE(f.engine.LoadSenalDrawsFrom(QDate(1900, 1, 1)), -1);
        QVERIFY(f.engine.GetErrorText().startsWith(
            QStringLiteral("Errore in caricamento estrazioni:\r\n")));
    }
};

QTEST_GUILESS_MAIN(TestSenalLoad)
#include "tst_senal_load.moc"
