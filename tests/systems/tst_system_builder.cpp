#include "common/progress.h"
#include "systems/coverage_check.h"
#include "systems/reduced_catalogue.h"
#include "systems/system_builder.h"
#include "tests/support/test_parts.h"

#include <QElapsedTimer>
#include <QtTest>

#include <algorithm>

namespace {

QList<int> Range(int first, int count, int step = 1) {
    QList<int> list;
    for (int i = 0; i < count; ++i)
        list.append(first + i * step);
    return list;
}

// An independent proof: every p-set of `numbers`, walked by an odometer of indexes, has t of
// its numbers in some row; the first set that has not, as text, else empty.
QString Uncovered(const QList<int>& numbers, int p, const QList<Combination>& rows, int k, int t) {
    QList<int> at = Range(0, p);
    const int v = int(numbers.size());
    while (true) {
        bool covered = false;
        for (const Combination& row : rows) {
            int common = 0;
            for (int i : at)
                common += std::count(row.n.begin(), row.n.begin() + k, numbers[i]) > 0 ? 1 : 0;
            covered = covered || common >= t;
        }
        if (!covered) {
            QStringList set;
            for (int i : at)
                set << QString::number(numbers[i]);
            return set.join(QLatin1Char(' '));
        }
        int j = p - 1;
        while (j >= 0 && at[j] == v - p + j)
            --j;
        if (j < 0) return {};
        ++at[j];
        for (int i = j + 1; i < p; ++i)
            at[i] = at[i - 1] + 1;
    }
}

// Each row holds k distinct numbers of the request, ascending.
bool RowsWellFormed(const BuildRequest& r, const QList<Combination>& rows) {
    for (const Combination& row : rows)
        for (int j = 0; j < 6; ++j) {
            if (j >= r.k) {
                if (row.n[j] != 0) return false;
            } else if (!r.numbers.contains(row.n[j]) || (j > 0 && row.n[j] <= row.n[j - 1])) {
                return false;
            }
        }
    return true;
}

class StopAtOnce final : public Progress {
public:
    void SetRange(int, int) override {}
    void SetPosition(int) override {}
    bool StopRequested() const override { return true; }
};

} // namespace

class TestSystemBuilder : public QObject {
    Q_OBJECT

private:
    // Builds the system of a catalogue entry from scratch, as `build-system ... --righe C`
    // would, and checks that it is no larger than the shipped one and covers every case.
    void BuildCatalogueGroup(ReducedGame game, const QString& group) {
        const QStringList names = [&] {
            QStringList list;
            for (const auto& [g, name] : AllReducedSystemNames())
                if (g == game && name.contains(QStringLiteral("-") + group + QLatin1Char('-')))
                    list << name;
            return list;
        }();
        QVERIFY(!names.isEmpty());
        for (const QString& name : names) {
            const ReducedSystemInfo info = LookupReducedSystem(game, name);
            BuildRequest r;
            r.numbers = Range(3, info.numbers, 2);
            r.k = info.length;
            // The full promise of the page: RDS-G3-P4-N14-C12 gives 3 points on any 4 of its
            // numbers; RDS-G3-P4-N15-C12 only on most of them, so its promise is about 6.
            r.p = name == QLatin1String("RDS-G3-P4-N14-C12") ? 4 : DrawSizeOf(game);
            r.t = info.guarantee;
            r.targetRows = info.combinations;
            r.seconds = 60;
            QElapsedTimer clock;
            clock.start();
            const BuildResult result = BuildSystem(r);
            qInfo("%s: %lld righe in %.2f s", qPrintable(name), qint64(result.rows.size()),
                  double(clock.elapsed()) / 1000.0);
            QVERIFY2(result.ok, qPrintable(name + QLatin1Char(' ') + result.error));
            QVERIFY2(result.rows.size() <= info.combinations, qPrintable(name));
            QVERIFY(RowsWellFormed(r, result.rows));
            QCOMPARE(Uncovered(r.numbers, r.p, result.rows, r.k, r.t), QString());
        }
    }

private slots:
    // Known optimal or published sizes are reached, and every result covers every set.
    void buildsProvedSystems_data() {
        QTest::addColumn<int>("v");
        QTest::addColumn<int>("k");
        QTest::addColumn<int>("p");
        QTest::addColumn<int>("t");
        QTest::addColumn<int>("fixed");
        QTest::addColumn<int>("rows");
        QTest::newRow("Fano plane") << 7 << 3 << 2 << 2 << 0 << 7;
        QTest::newRow("Steiner S(2,3,9)") << 9 << 3 << 2 << 2 << 0 << 12;
        QTest::newRow("pairs in fours of 10") << 10 << 4 << 2 << 2 << 0 << 9;
        QTest::newRow("one number of 10") << 10 << 3 << 1 << 1 << 0 << 4;
        QTest::newRow("rows as long as the numbers") << 6 << 6 << 3 << 2 << 0 << 1;
        QTest::newRow("integral itself") << 7 << 3 << 3 << 3 << 0 << 35;
        QTest::newRow("Lotto 20 in fives at 3") << 20 << 5 << 5 << 3 << 0 << 42;
        QTest::newRow("two fixed, 12 in fours") << 14 << 6 << 6 << 3 << 2 << 40;
    }
    void buildsProvedSystems() {
        QFETCH(int, v);
        QFETCH(int, k);
        QFETCH(int, p);
        QFETCH(int, t);
        QFETCH(int, fixed);
        QFETCH(int, rows);
        BuildRequest r;
        r.numbers = Range(90, v, -1); // any order
        r.fixed = r.numbers.mid(3, fixed);
        r.k = k;
        r.p = p;
        r.t = t;
        r.targetRows = rows;
        r.seconds = 30;
        const BuildResult result = BuildSystem(r);
        QVERIFY2(result.ok, qPrintable(result.error));
        QVERIFY2(result.rows.size() <= rows, qPrintable(QString::number(result.rows.size())));
        QVERIFY(RowsWellFormed(r, result.rows));
        QCOMPARE(result.cases, cover::Binomial(v, p));
        QCOMPARE(Uncovered(r.numbers, p, result.rows, k, t), QString());
        for (const Combination& row : result.rows)
            for (int n : r.fixed)
                QVERIFY(std::count(row.n.begin(), row.n.end(), n) == 1);
        QVERIFY(result.status.lowerBound <= int(result.rows.size()));
    }

    // The same seed and step budget give the same rows; a stop keeps the greedy system,
    // proved; the lower bounds are those of the literature where they are exact.
    void repeatableStoppableBounded() {
        BuildRequest r;
        r.numbers = Range(1, 15);
        r.k = 6;
        r.p = 6;
        r.t = 4;
        r.maxSteps = 20000;
        const BuildResult a = BuildSystem(r), b = BuildSystem(r);
        QVERIFY(a.ok && b.ok);
        QCOMPARE(a.rows.size(), b.rows.size());
        for (qsizetype i = 0; i < a.rows.size(); ++i)
            QCOMPARE(a.rows[i].n, b.rows[i].n);
        r.seed = 7;
        r.maxSteps = 0;
        StopAtOnce stop;
        int reports = 0;
        const BuildResult stopped = BuildSystem(r, &stop, [&](const BuildStatus&) { ++reports; });
        QVERIFY(stopped.ok && stopped.stopped);
        QVERIFY(reports > 0);
        QCOMPARE(stopped.status.bestRows, int(stopped.rows.size()));
        QCOMPARE(Uncovered(r.numbers, 6, stopped.rows, 6, 4), QString());
        QCOMPARE(CoverLowerBound(7, 3, 2, 2), 7);
        QCOMPARE(CoverLowerBound(9, 3, 2, 2), 12);
        QCOMPARE(CoverLowerBound(10, 3, 1, 1), 4); // 8 numbers in rows, at most 2 left out
        QCOMPARE(CoverLowerBound(6, 6, 3, 2), 1);
        r.numbers = Range(1, 40); // C(40,6) = 3,838,380 sets, within the limit
        QCOMPARE(BuildRequestProblem(r), QString());
    }

    // The proof, with few rows (scan) and with many (marking): the integral of 10 numbers in
    // threes covers every set at 3 points; without one row, that row is the set it names.
    void proofFindsTheMissingSet() {
        const QList<int> numbers = Range(5, 10, 3);
        QList<Combination> integral;
        ForEachCombination(numbers, 3, [&](const Combination& c) {
            integral.append(c);
            return true;
        });
        QCOMPARE(ProveCoverage(numbers, 3, integral, 3, 3), 120);
        for (const qsizetype drop : {qsizetype(0), qsizetype(77), qsizetype(119)}) {
            QList<Combination> rows = integral;
            const Combination dropped = rows.takeAt(drop);
            Combination missing;
            QCOMPARE(ProveCoverage(numbers, 3, rows, 3, 3, &missing), -1);
            QCOMPARE(missing.n, dropped.n);
        }
        const QList<Combination> few = integral.mid(0, 10);
        Combination missing;
        QCOMPARE(ProveCoverage(numbers, 3, few, 3, 3, &missing), -1);
        QCOMPARE(CombinationText(missing, 3), QStringLiteral("5 11 20"));
    }

    // Bad requests are refused with a message naming what is wrong; nothing is built.
    void refusesBadRequests_data() {
        QTest::addColumn<QList<int>>("numbers");
        QTest::addColumn<QList<int>>("fixed");
        QTest::addColumn<int>("k");
        QTest::addColumn<int>("p");
        QTest::addColumn<int>("t");
        QTest::addColumn<QString>("message");
        QTest::newRow("41 numbers") << Range(1, 41) << QList<int>{} << 6 << 6 << 3
                                    << QStringLiteral("Troppi numeri: 41 (al massimo 40).");
        QTest::newRow("number 91") << QList<int>{1, 2, 91, 4, 5, 6} << QList<int>{} << 3 << 3 << 2
                                   << QStringLiteral("Numero non valido: 91 (ammessi da 1 a 90).");
        QTest::newRow("repeated") << QList<int>{1, 2, 2, 4, 5, 6} << QList<int>{} << 3 << 3 << 2
                                  << QStringLiteral("Numero ripetuto: 2.");
        QTest::newRow("class 7")
            << Range(1, 10) << QList<int>{} << 7 << 6 << 3
            << QStringLiteral("Numeri per combinazione non validi: 7 (ammessi da 2 a 6).");
        QTest::newRow("guarantee above p")
            << Range(1, 10) << QList<int>{} << 5 << 3 << 4
            << QStringLiteral("Garanzia non valida: 4 (ammessa da 1 a 3).");
        QTest::newRow("fixed leave no room")
            << Range(1, 10) << QList<int>{1, 2, 3} << 5 << 5 << 3
            << QStringLiteral("Garanzia non valida: 3 (con 3 numeri fissi ammessa da 1 a 2).");
        QTest::newRow("fixed not played")
            << Range(1, 10) << QList<int>{11} << 5 << 5 << 3
            << QStringLiteral("Il numero fisso 11 non è fra i numeri giocati.");
        QTest::newRow("fewer numbers than a row")
            << Range(1, 4) << QList<int>{} << 5 << 3 << 2
            << QStringLiteral(
                   "Servono almeno 5 numeri per combinazioni da 5: ne sono stati dati 4.");
        QTest::newRow("seven drawn")
            << Range(1, 40) << QList<int>{} << 6 << 7 << 3
            << QStringLiteral("Numeri estratti non validi: 7 (ammessi da 1 a 6).");
    }
    void refusesBadRequests() {
        QFETCH(QList<int>, numbers);
        QFETCH(QList<int>, fixed);
        QFETCH(int, k);
        QFETCH(int, p);
        QFETCH(int, t);
        QFETCH(QString, message);
        BuildRequest r;
        r.numbers = numbers;
        r.fixed = fixed;
        r.k = k;
        r.p = p;
        r.t = t;
        QCOMPARE(BuildRequestProblem(r), message);
        const BuildResult result = BuildSystem(r);
        QVERIFY(!result.ok && result.rows.isEmpty());
        QCOMPARE(result.error, message);
    }

    // The catalogue's sizes, system by system, from scratch (the times go to the log).
    void catalogueSenalG3() { BuildCatalogueGroup(ReducedGame::Senal, QStringLiteral("G3")); }
    void catalogueSenalG4() { BuildCatalogueGroup(ReducedGame::Senal, QStringLiteral("G4")); }
    void catalogueSenalG5() { BuildCatalogueGroup(ReducedGame::Senal, QStringLiteral("G5")); }
    void catalogueLotto() {
        BuildCatalogueGroup(ReducedGame::Lotto, QStringLiteral("G3"));
        BuildCatalogueGroup(ReducedGame::Lotto, QStringLiteral("G4"));
    }
};

SORTAVO_TEST_MAIN_IN_PARTS(TestSystemBuilder)
#include "tst_system_builder.moc"
