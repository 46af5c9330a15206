/*
 * Checks the systems code in-process against the combinations and admission rule given by
 * systems_reference. It covers the combination walkers, the filter set with its reset defaults and
 * counters, the conditions-file parser, the count of passing combinations, development into
 * FSISOUT and FSISCOND, and the direct text save. Seeded random rounds compare the incremental
 * walk with a plain recount. ScriptedProgress records the progress positions and can ask to stop
 * after a set number of event points. Together with a trigger that makes inserts fail, it drives
 * the paths where a development or a save must keep the previous rows or file.
 */
#include "common/binomial.h"
#include "common/helpers.h"
#include "common/progress.h"
#include "storage/tdm1.h"
#include "systems/combinations.h"
#include "systems/conditions.h"
#include "systems/conditions_file.h"
#include "systems/system_development.h"
#include "tests/support/test_db.h"
#include "tests/support/test_sql.h"
#include "tests/systems/systems_reference.h"

#include <QFile>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Returns the inclusive range first..last, or an empty list when last < first.
QList<int> Range(int first, int last) {
    QList<int> numbers;
    for (int n = first; n <= last; ++n)
        numbers << n;
    return numbers;
}

// Copies only the first k entries of the combination's number array.
QList<int> AsList(const Combination& c, int k) {
    return QList<int>(c.n.begin(), c.n.begin() + k);
}

// Records the positions shown and presses stop when asked at the N-th event point.
class ScriptedProgress final : public Progress {
public:
    // A negative stopAtEvent never stops. Otherwise StopRequested turns true once that many
    // ProcessEvents calls have been made, and stays true: with 20, it is true from the 20th event
    // point on.
    explicit ScriptedProgress(int stopAtEvent = -1)
        : m_stopAt(stopAtEvent) {}
    void SetRange(int minimum, int maximum) override { range = {minimum, maximum}; }
    void SetPosition(int position) override { positions << position; }
    void ProcessEvents() override { ++events; }
    bool StopRequested() const override { return m_stopAt >= 0 && events >= m_stopAt; }
    QPair<int, int> range;
    QList<int> positions;
    int events = 0;

private:
    int m_stopAt;
};

// Reads the first eight columns of every row, in riga order, as comma-joined strings matching
// ExpectedRows. A query error aborts the run, since every later comparison would be meaningless.
QStringList TableRows(TDM1& dm, const QString& table) {
    QSqlQuery query = dm.NewQuery();
    QString error;
    if (!dm.OpenQuery(query,
                      QStringLiteral("select * from ") + table + QStringLiteral(" order by riga"),
                      error))
        qFatal("%s", qPrintable(error));
    QStringList rows;
    while (query.next()) {
        QStringList values;
        for (int c = 0; c < 8; ++c)
            values << query.value(c).toString();
        rows << values.join(QLatin1Char(','));
    }
    return rows;
}

// RIGA,N1..N6,MARK of reference combinations numbered from 1.
QStringList ExpectedRows(const QList<QList<int>>& combinations) {
    QStringList rows;
    for (int r = 0; r < combinations.size(); ++r) {
        QStringList values{QString::number(r + 1)};
        for (int i = 0; i < 6; ++i)
            values << QString::number(i < combinations[r].size() ? combinations[r][i] : 0);
        values << QStringLiteral("0");
        rows << values.join(QLatin1Char(','));
    }
    return rows;
}

// Keeps, in the reference order, the combinations that ReferenceAdmits accepts under the set.
QList<QList<int>> Admitted(const QList<QList<int>>& all, const TConditionSet& set) {
    QList<QList<int>> admitted;
    for (const QList<int>& combination : all)
        if (ReferenceAdmits(combination, set)) admitted << combination;
    return admitted;
}

// A condition set with filters switched on at random within the editor's ranges.
TConditionSet RandomConditions(QRandomGenerator& random, const QList<int>& numbers, int k) {
    TConditionSet set;
    ResetConditions(set, FlagsOf(numbers), k);
    // Each filter is switched on with chance 1/3. Min is drawn from first..Bound and Max from
    // Min..Bound, so these windows are never inverted. A decade with Bound 0 can only get 0..0.
    auto pick = [&](ConditionFilter& f, int first) {
        f.Enabled = random.bounded(3) == 0;
        f.Min = quint8(first + random.bounded(f.Bound - first + 1));
        f.Max = quint8(f.Min + random.bounded(f.Bound - f.Min + 1));
    };
    pick(set.OddFilter, 0);
    pick(set.DistinctDecadesFilter, 1);
    pick(set.DistinctFinalsFilter, 1);
    for (int d = 1; d <= 9; ++d)
        pick(set.DecadeFilters[d], 0);
    // Each group takes every system number with chance 1/3. Its window is drawn after
    // SetGroupMembers, from the Bound the group has then. Min and Max are drawn independently, so
    // a group window can be inverted.
    for (int g = 1; g <= 3; ++g) {
        NumberFlags members{};
        for (int n : numbers)
            members[n] = random.bounded(3) == 0;
        SetGroupMembers(set, g, members, k);
        GroupConditionFilter& f = set.GroupFilters[g];
        f.Enabled = random.bounded(3) == 0;
        f.Min = quint8(random.bounded(f.Bound + 1));
        f.Max = quint8(random.bounded(f.Bound + 1)); // a group may have Min > Max
    }
    return set;
}

// A random system of more than k and at most `largest` numbers.
QList<int> RandomSystem(QRandomGenerator& random, int k, int largest) {
    // The size is k+1..largest, since bounded(largest - k) yields 0..largest-k-1. Numbers from
    // 1..90 are drawn until that many distinct flags are set, and a repeat only sets the same flag
    // again.
    NumberFlags chosen{};
    const int count = k + 1 + random.bounded(largest - k);
    while (CountOf(chosen) < count)
        chosen[1 + random.bounded(90)] = true;
    return SortedNumbers(chosen);
}

// A file that cannot be opened reads as empty, so a missing file fails the byte comparison instead
// of aborting the run.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The count and the direct text save of a conditioned system against the combinations a
// reference admits.
void CheckCountAndText(const QList<int>& numbers, int k, const TConditionSet& set,
                       const QList<QList<int>>& admitted, const QString& path) {
    // The count must equal the number admitted. The save is then given that count and must write
    // the reference text of the admitted combinations byte for byte.
    NullProgress progress;
    QCOMPARE(CountPassing(numbers, k, set, progress), qint64(admitted.size()));
    const SystemJobResult saved = SaveSystemText(path, numbers, k, &set, admitted.size(), progress);
    QVERIFY2(saved.Ok(), qPrintable(saved.Message()));
    QCOMPARE(saved.count, qint64(admitted.size()));
    QCOMPARE(ReadAll(path), ReferenceText(admitted));
}

} // namespace

class TestSystemsCore : public QObject {
    Q_OBJECT

private slots:
    void walksInTheProgramsOrder_data() {
        QTest::addColumn<QList<int>>("numbers");
        QTest::addColumn<int>("k");
        // The rows mix unsorted inputs, a system of only k+1 numbers, and numbers from both ends
        // of 1..90.
        QTest::newRow("2,5,40,77 class 3") << QList<int>{77, 2, 40, 5} << 3;
        QTest::newRow("1,2,3 class 2") << QList<int>{1, 2, 3} << 2;
        QTest::newRow("k+1 numbers, class 6") << Range(30, 36) << 6;
        QTest::newRow("scattered, class 4") << QList<int>{90, 1, 45, 13, 72, 8, 33, 61, 20} << 4;
        QTest::newRow("14 numbers, class 5") << Range(77, 90) << 5;
    }
    void walksInTheProgramsOrder() {
        QFETCH(QList<int>, numbers);
        QFETCH(int, k);
        const QList<QList<int>> expected = ReferenceCombinations(numbers, k);
        // The numbers are sorted through FlagsOf before walking, so {77,2,40,5} is walked as
        // 2,5,40,77.
        const QList<int> sorted = SortedNumbers(FlagsOf(numbers));
        QList<QList<int>> nested, stepped;
        // The callback returns true to go on, so the nested walk must reach every combination.
        ForEachCombination(sorted, k, [&](const Combination& c) {
            nested << AsList(c, k);
            return true;
        });
        // Once valid, the stepping walker already holds the first combination, hence the do-while:
        // the loop takes Current() before each Next() and ends when Next() returns false after the
        // last one.
        CombinationWalker walker(sorted, k);
        QVERIFY(walker.IsValid());
        do
            stepped << AsList(walker.Current(), k);
        while (walker.Next());
        QCOMPARE(nested, expected);
        QCOMPARE(stepped, expected);
        // The number walked must also equal the closed form C(n,k).
        QCOMPARE(qint64(expected.size()), CombinationCount(int(numbers.size()), k));
        if (numbers.size() == 4)
            QCOMPARE(expected,
                     (QList<QList<int>>{{2, 5, 40}, {2, 5, 77}, {2, 40, 77}, {5, 40, 77}}));
    }

    // The count over every combination of the 90 numbers in class 6 against the closed form:
    // no number in 1..10 leaves 40 odd and 40 even numbers, of which one or two odd.
    void countsOverAllNinetyNumbersAreExact() {
        TConditionSet set;
        const QList<int> all = Range(1, 90);
        ResetConditions(set, FlagsOf(all), 6);
        // The 90 numbers include 45 odd ones.
        QCOMPARE(int(set.OddFilter.CountInSystem), 45);
        set.OddFilter = {1, 45, 6, 1, 2};
        set.DecadeFilters[1].Enabled = 1; // untouched: Min 0, Max 0
        NullProgress progress;
        // One odd number gives 40 × C(40,5) = 40 × 658008 = 26320320. Two odd numbers give C(40,2)
        // = 780 pairs × C(40,4) = 91390, which is 71284200. The sum is 97604520.
        const qint64 expected = 40 * CombinationCount(40, 5) + 780 * CombinationCount(40, 4);
        QCOMPARE(CountPassing(all, 6, set, progress), expected);
        QCOMPARE(expected, qint64(97604520));
    }

    void resetGivesTheEditorsDefaults() {
        TConditionSet set;
        // Ten numbers, four of them odd, class 5.
        ResetConditions(set, FlagsOf({1, 3, 5, 7, 2, 4, 6, 8, 10, 12}), 5);
        QCOMPARE(int(set.OddFilter.CountInSystem), 4);
        // Every Bound checked here is the lesser of the count in the system and the class: four
        // odd numbers in class 5 give 4, and nine distinct finals give 5. The odd window resets to
        // Bound..Bound.
        QCOMPARE(int(set.OddFilter.Bound), 4);
        QCOMPARE(int(set.OddFilter.Min), 4);
        QCOMPARE(int(set.OddFilter.Max), 4);
        QCOMPARE(int(set.DistinctFinalsFilter.CountInSystem), 9); // 1..8, 0 (10); 2 again in 12
        QCOMPARE(int(set.DistinctFinalsFilter.Bound), 5);
        // A reset leaves every filter off.
        QCOMPARE(set.EnabledCount(), 0);
        // Numbers only in 1..10 and 21..30: two decades.
        ResetConditions(set, FlagsOf({1, 2, 3, 4, 10, 21, 22, 23, 29, 30}), 5);
        QCOMPARE(int(set.DistinctDecadesFilter.CountInSystem), 2);
        QCOMPARE(int(set.DistinctDecadesFilter.Bound), 2);
        QCOMPARE(int(set.DecadeFilters[1].CountInSystem), 5);
        QCOMPARE(int(set.DecadeFilters[3].Bound), 5);
        // Decades holding no system number get Bound 0.
        for (int d : {2, 4, 5, 6, 7, 8, 9})
            QCOMPARE(int(set.DecadeFilters[d].Bound), 0);
        // Decade windows reset to 0..0, unlike the odd filter's Bound..Bound.
        QCOMPARE(int(set.DecadeFilters[1].Min) + set.DecadeFilters[1].Max, 0);
        QCOMPARE(int(set.GroupFilters[2].CountInSystem), 0);
    }

    void countersFollowTheDefinitions() {
        TConditionSet set;
        ResetConditions(set, FlagsOf({10, 20, 30, 31}), 3);
        // Over 10,20,30,31 in class 3, the distinct finals window is 1..1 and the distinct decades
        // window is 3..3, both switched on.
        set.DistinctFinalsFilter = {1, 2, 3, 1, 1};
        set.DistinctDecadesFilter = {1, 3, 3, 3, 3};
        ConditionCounter counter(set);
        const int tenTwentyThirty[] = {10, 20, 30};
        QVERIFY(counter.Test(tenTwentyThirty, 3)); // one final (0), three decades
        const int withThirtyOne[] = {10, 20, 31};
        // 10,20,31 has finals 0 and 1, two distinct ones, which is outside the 1..1 window.
        QVERIFY(!counter.Test(withThirtyOne, 3));
        // An enabled decade left at 0..0 admits only combinations without numbers there.
        TConditionSet untouched;
        const QList<int> numbers{1, 2, 3, 4, 5, 21, 22, 23, 24, 25};
        ResetConditions(untouched, FlagsOf(numbers), 3);
        untouched.DecadeFilters[1].Enabled = 1;
        NullProgress progress;
        QCOMPARE(CountPassing(numbers, 3, untouched, progress), qint64(10)); // C(5,3) of 21..25
        // No filter: everything passes, through the process-wide set too.
        ResetConditions(FlagsOf(numbers), 3);
        const int any[] = {1, 22, 25};
        QVERIFY(PassesConditions(any, 3));
        // C(10,3) = 120, counted through the process-wide ConditionSet that the two-argument
        // ResetConditions filled.
        QCOMPARE(CountPassing(numbers, 3, ConditionSet, progress), qint64(120));
    }

    // Random condition sets on random systems: the walk with incremental counters admits
    // exactly the combinations a plain recount admits, and the direct text save writes them
    // numbered 1..R.
    void incrementalWalkMatchesARecount() {
        // The fixed seed draws the same 40 rounds on every run, so a failure can be replayed.
        QRandomGenerator random(20261212);
        QTemporaryDir dir;
        for (int round = 0; round < 40; ++round) {
            // k is in 2..6, on systems of k+1..14 numbers.
            const int k = 2 + random.bounded(5);
            const QList<int> numbers = RandomSystem(random, k, 14);
            const TConditionSet set = RandomConditions(random, numbers, k);
            const QList<QList<int>> admitted = Admitted(ReferenceCombinations(numbers, k), set);
            CheckCountAndText(numbers, k, set, admitted,
                              dir.filePath(QStringLiteral("r%1.txt").arg(round)));
            // A QCOMPARE failure inside CheckCountAndText returns only from that helper, so the
            // loop has to check for it and stop itself.
            if (QTest::currentTestFailed()) return;
        }
    }

    // Narrow random filters on systems of up to 90 numbers, each window around the values of
    // one combination of the system (now and then off it), so that most branches of the walk
    // are cut short: the count and the combinations written are those of a plain walk over
    // every combination, each recounted from scratch.
    void narrowFiltersMatchAPlainRecount() {
        QRandomGenerator random(20261213);
        QTemporaryDir dir;
        // Cap on the system size for each class k. Entries 0 and 1 are never read, since k starts
        // at 2.
        const int largest[] = {0, 0, 90, 90, 45, 31, 25}; // at most ~180,000 combinations
        for (int round = 0; round < 60; ++round) {
            const int k = 2 + random.bounded(5);
            const QList<int> numbers = RandomSystem(random, k, largest[k]);
            TConditionSet set;
            ResetConditions(set, FlagsOf(numbers), k);
            for (int g = 1; g <= 3; ++g) {
                NumberFlags members{};
                // Each system number joins each group with chance 1/2.
                for (int n : numbers)
                    members[n] = random.bounded(2) == 0;
                SetGroupMembers(set, g, members, k);
            }
            // The values of one combination of the system.
            QList<int> target = numbers;
            // std::shuffle uses the QRandomGenerator as its engine, which keeps the round
            // reproducible from the seed. The first k numbers after the shuffle form the target
            // combination.
            std::shuffle(target.begin(), target.end(), random);
            target.resize(k);
            // Counts the target's odd numbers, numbers per decade, distinct decades, distinct
            // finals and members per group: the values the windows are placed around.
            int odd = 0, perDecade[10] = {}, perGroup[4] = {};
            QSet<int> decades, finals;
            for (int n : target) {
                odd += n % 2;
                ++perDecade[DecadeOf(n)];
                decades << DecadeOf(n);
                finals << n % 10;
                for (int g = 1; g <= 3; ++g)
                    perGroup[g] += set.GroupFilters[g].Members[n];
            }
            // Each window covers the value, widened by up to one on either side and clamped to
            // first..Bound. One time in ten the value is first moved by one, so the window may
            // miss the target. One time in twenty Min and Max are swapped.
            auto around = [&](auto& f, int value, int first) {
                f.Enabled = random.bounded(3) == 0;
                if (random.bounded(10) == 0) value += random.bounded(2) ? 1 : -1;
                f.Min = quint8(std::max(first, value - int(random.bounded(2))));
                f.Max = quint8(std::min(int(f.Bound), value + int(random.bounded(2))));
                if (random.bounded(20) == 0) std::swap(f.Min, f.Max);
            };
            around(set.OddFilter, odd, 0);
            around(set.DistinctDecadesFilter, int(decades.size()), 1);
            around(set.DistinctFinalsFilter, int(finals.size()), 1);
            for (int d = 1; d <= 9; ++d)
                around(set.DecadeFilters[d], perDecade[d], 0);
            for (int g = 1; g <= 3; ++g)
                around(set.GroupFilters[g], perGroup[g], 0);
            QList<QList<int>> admitted;
            // The expected list comes from a plain walk over every combination, each one checked
            // from scratch by the reference.
            ForEachCombination(numbers, k, [&](const Combination& c) {
                if (ReferenceAdmits(AsList(c, k), set)) admitted << AsList(c, k);
                return true;
            });
            CheckCountAndText(numbers, k, set, admitted,
                              dir.filePath(QStringLiteral("n%1.txt").arg(round)));
            if (QTest::currentTestFailed()) return;
        }
    }

    // A count that skips whole branches still lets the user interface run whenever the third
    // number changes, and a stop there ends it with no count.
    void countRunsTheUserInterfaceAndStops() {
        const QList<int> all = Range(1, 90);
        TConditionSet set;
        ResetConditions(set, FlagsOf(all), 6);
        ScriptedProgress progress;
        // With no filter on, all C(90,6) combinations are counted.
        QCOMPARE(CountPassing(all, 6, set, progress), CombinationCount(90, 6));
        // There is one event for each distinct set of first three numbers. The third can be at
        // most 87 so that three more numbers fit, giving C(87,3) = 105995 event points.
        QCOMPARE(qint64(progress.events), CombinationCount(87, 3)); // third numbers 3..87
        set.DistinctDecadesFilter.Enabled = 1;                      // six different decades
        ScriptedProgress stopping(1000);
        // With a stop asked at the 1000th event, the count returns -1 rather than a partial
        // figure, and no further event is processed.
        QCOMPARE(CountPassing(all, 6, set, stopping), qint64(-1));
        QCOMPARE(stopping.events, 1000);
    }

    void applyChecksInTheEditorsOrder_data() {
        QTest::addColumn<QString>("broken");
        QTest::addColumn<QString>("expected");
        const QString tail =
            QStringLiteral(" maggiore del massimo ! Correggere o escludere il filtro");
        // Every named filter gets Min 3 > Max 2. The message expected is the first in the order
        // odd, distinct decades, distinct finals, then decades 1..9, whatever else is also wrong.
        QTest::newRow("odd first")
            << QStringLiteral("odd decades decade7") << QStringLiteral("Minimo dispari") + tail;
        QTest::newRow("decades") << QStringLiteral("decades finals")
                                 << QStringLiteral("Minimo decine diverse") + tail;
        QTest::newRow("finals") << QStringLiteral("finals decade3")
                                << QStringLiteral("Minimo Finali diverse") + tail;
        // With decades 7 and 3 both wrong, decade 3 is reported, since decades are checked in
        // ascending order.
        QTest::newRow("first decade")
            << QStringLiteral("decade7 decade3") << QStringLiteral("Minimo decina 3") + tail;
        // An inverted group window passes the check.
        QTest::newRow("groups unchecked") << QStringLiteral("group2") << QString();
        QTest::newRow("disabled filters unchecked") << QStringLiteral("") << QString();
    }
    void applyChecksInTheEditorsOrder() {
        QFETCH(QString, broken);
        QFETCH(QString, expected);
        TConditionSet set;
        ResetConditions(set, FlagsOf(Range(1, 90)), 6);
        // Every filter is inverted, but only the named ones are switched on, so the empty row
        // shows that filters switched off are not checked.
        auto invert = [](auto& f, bool enable) {
            f.Enabled = enable;
            f.Min = 3;
            f.Max = 2;
        };
        const QStringList names = broken.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        invert(set.OddFilter, names.contains(QStringLiteral("odd")));
        invert(set.DistinctDecadesFilter, names.contains(QStringLiteral("decades")));
        invert(set.DistinctFinalsFilter, names.contains(QStringLiteral("finals")));
        for (int d = 1; d <= 9; ++d)
            invert(set.DecadeFilters[d], names.contains(QStringLiteral("decade%1").arg(d)));
        invert(set.GroupFilters[2], names.contains(QStringLiteral("group2")));
        QCOMPARE(ConditionsError(set), expected);
    }

    void conditionsFileMapsOntoTheEditor_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("error");
        // A keyword alone switches the filter on with its reset window. Keywords match in any
        // case, a tab separates fields like a space, and lines starting with # and blank lines are
        // skipped.
        QTest::newRow("defaults") << QStringLiteral("# tutti i filtri\n\nDISPARI\ndecine_diverse\n"
                                                    "FINALI_DIVERSE\nDECINA\t2\nGRUPPO 1 1,2,3\n")
                                  << QString();
        // DECINA 1 1 3 sets decade 1 to 1..3. GRUPPO 3 11,12 0 1 lists the members and then the
        // window.
        QTest::newRow("values") << QStringLiteral("DISPARI 0 2\nDECINA 1 1 3\nGRUPPO 3 11,12 0 1\n")
                                << QString();
        QTest::newRow("unknown keyword")
            << QStringLiteral("\nPARI 1 2")
            << QStringLiteral("Riga 2: parola chiave sconosciuta: PARI");
        QTest::newRow("twice") << QStringLiteral("DISPARI\nDISPARI 1 1")
                               << QStringLiteral("Riga 2: filtro ripetuto: DISPARI");
        QTest::newRow("decade out of range")
            << QStringLiteral("DECINA 10")
            << QStringLiteral("Riga 1: DECINA vuole una decina da 1 a 9");
        QTest::newRow("group out of range")
            << QStringLiteral("GRUPPO 4 1,2")
            << QStringLiteral("Riga 1: GRUPPO vuole un gruppo da 1 a 3");
        QTest::newRow("odd above bound")
            << QStringLiteral("DISPARI 0 4")
            << QStringLiteral("Riga 1: valore non ammesso per DISPARI: 4 "
                              "(ammessi da 0 a 3)");
        QTest::newRow("decades start at 1")
            << QStringLiteral("DECINE_DIVERSE 0 2")
            << QStringLiteral(
                   "Riga 1: valore non ammesso per DECINE_DIVERSE: 0 (ammessi da 1 a 3)");
        // Decade 5 holds no number of this system, so 0 is its only admitted value.
        QTest::newRow("empty decade offers only 0")
            << QStringLiteral("DECINA 5 0 1")
            << QStringLiteral("Riga 1: valore non ammesso per DECINA 5: 1 (ammessi da 0 a 0)");
        QTest::newRow("only min") << QStringLiteral("FINALI_DIVERSE 2")
                                  << QStringLiteral(
                                         "Riga 1: per FINALI_DIVERSE indicare il minimo e il "
                                         "massimo, o nessuno dei due");
        QTest::newRow("member outside") << QStringLiteral("GRUPPO 1 1,40")
                                        << QStringLiteral("Riga 1: il numero 40 del GRUPPO 1 non è "
                                                          "tra i numeri del sistema");
        QTest::newRow("member repeated")
            << QStringLiteral("GRUPPO 2 1,2,1")
            << QStringLiteral("Riga 1: numero ripetuto nel GRUPPO 2: 1");
        QTest::newRow("group above its bound")
            << QStringLiteral("GRUPPO 2 1,2 0 3")
            << QStringLiteral("Riga 1: valore non ammesso per GRUPPO 2: 3 (ammessi da 0 a 2)");
        // A file that switches on no filter is refused.
        QTest::newRow("no filter") << QStringLiteral("# niente\n")
                                   << QStringLiteral("Attenzione ! Nessun filtro selezionato !");
        // Both lines parse. The final check then reports decade 1 before decade 2, by decade order
        // rather than line order.
        QTest::newRow("apply check") << QStringLiteral("DECINA 2 3 1\nDECINA 1 2 1")
                                     << QStringLiteral("Minimo decina 1 maggiore del massimo ! "
                                                       "Correggere o escludere il filtro");
    }
    void conditionsFileMapsOntoTheEditor() {
        QFETCH(QString, text);
        QFETCH(QString, error);
        // 1..5, 11..15, 21..25 in class 3: three decades, finals 1..5, odd bound 3.
        QList<int> numbers = Range(1, 5) + Range(11, 15) + Range(21, 25);
        TConditionSet set;
        QString message;
        // ParseConditions must succeed exactly when no message is expected.
        const bool ok = ParseConditions(text, FlagsOf(numbers), 3, set, message);
        QCOMPARE(message, error);
        QCOMPARE(ok, error.isEmpty());
        // With keywords only, the odd window is 3..3 (its Bound), decade 2 is 0..0 and group 1 is
        // 0..3.
        if (qstrcmp(QTest::currentDataTag(), "defaults") == 0) {
            QCOMPARE(set.EnabledCount(), 5);
            QCOMPARE(int(set.OddFilter.Min), 3);
            QCOMPARE(int(set.DecadeFilters[2].Max), 0);
            QCOMPARE(int(set.GroupFilters[1].Min), 0);
            QCOMPARE(int(set.GroupFilters[1].Max), 3);
        }
        if (qstrcmp(QTest::currentDataTag(), "values") == 0) {
            QCOMPARE(set.EnabledCount(), 3);
            QCOMPARE(int(set.OddFilter.Max), 2);
            QCOMPARE(int(set.DecadeFilters[1].Min), 1);
            QCOMPARE(int(set.GroupFilters[3].CountInSystem), 2);
            QCOMPARE(int(set.GroupFilters[3].Max), 1);
        }
    }

    void sizesAndSteps() {
        // 622,614,630 x 21 overflows 32 bits.
        QCOMPARE(SystemFileKBytes(CombinationCount(90, 6), 6), qint64(12768464));
        QVERIFY(IntegralTooManyAdvice(CombinationCount(90, 6), 6)
                    .contains(QStringLiteral("12768464  Kbytes")));
        QCOMPARE(SystemFileKBytes(117480, 3), qint64(1376));
        // The step is 1 for a tiny system, 1000 below 50000 combinations and 10000 from 50000 up.
        QCOMPARE(ProgressStep(3), 1);
        QCOMPARE(ProgressStep(18564), 1000);
        QCOMPARE(ProgressStep(50000), 10000);
        QCOMPARE(ProgressStep(49999), 1000);
    }

    void developsIntoTheTables() {
        TestProgramFolder folder;
        auto dm = folder.OpenModule();
        ScriptedProgress progress;
        // Integral development takes no condition set, so nullptr is passed, and the last argument
        // is the expected count C(3,2) = 3.
        SystemJobResult result =
            DevelopSystem(SystemTable::Integral, {1, 2, 3}, 2, nullptr, 3, progress);
        QVERIFY2(result.Ok(), qPrintable(result.Message()));
        QCOMPARE(TableRows(*dm, QStringLiteral("FSISOUT")).first(),
                 QStringLiteral("1,1,2,0,0,0,0,0"));
        // 18 numbers in class 6: 18564 rows as the reference enumerates them.
        const QList<int> numbers{3,  7,  11, 19, 24, 28, 33, 40, 41,
                                 52, 57, 60, 66, 71, 75, 80, 84, 90};
        progress.positions.clear();
        result = DevelopSystem(SystemTable::Integral, numbers, 6, nullptr, 18564, progress);
        QVERIFY(result.Ok());
        QCOMPARE(result.count, qint64(18564));
        // The range is 0..18564. After the first recorded position the bar advances every
        // ProgressStep(18564) = 1000 rows and ends on the total.
        QCOMPARE(progress.range, qMakePair(0, 18564));
        QCOMPARE(progress.positions.mid(1, 3), (QList<int>{1000, 2000, 3000}));
        QCOMPARE(progress.positions.last(), 18564);
        QCOMPARE(TableRows(*dm, QStringLiteral("FSISOUT")),
                 ExpectedRows(ReferenceCombinations(numbers, 6)));
        // The conditioned system goes to FSISCOND, numbered over the passing combinations.
        TConditionSet set;
        ResetConditions(set, FlagsOf(numbers), 6);
        // The odd filter is switched on, and group 1 holds 3, 7 and 90 and needs at least one of
        // them in each combination.
        set.OddFilter = {1, set.OddFilter.CountInSystem, 6, 2, 3};
        NumberFlags members{};
        members[3] = members[7] = members[90] = true;
        SetGroupMembers(set, 1, members, 6);
        set.GroupFilters[1].Enabled = 1;
        set.GroupFilters[1].Min = 1;
        const QList<QList<int>> admitted = Admitted(ReferenceCombinations(numbers, 6), set);
        result =
            DevelopSystem(SystemTable::Conditioned, numbers, 6, &set, admitted.size(), progress);
        QVERIFY(result.Ok());
        QCOMPARE(TableRows(*dm, QStringLiteral("FSISCOND")), ExpectedRows(admitted));
        // Developing the conditioned system left FSISOUT's 18564 rows in place.
        QCOMPARE(TableRows(*dm, QStringLiteral("FSISOUT")).size(), 18564);
    }

    // A development that fails or is stopped half-way leaves the previous rows.
    void failedDevelopmentKeepsThePreviousRows_data() {
        QTest::addColumn<int>("table");
        QTest::addColumn<bool>("stop");
        QTest::newRow("FSISOUT insert fails") << int(SystemTable::Integral) << false;
        QTest::newRow("FSISCOND insert fails") << int(SystemTable::Conditioned) << false;
        QTest::newRow("FSISOUT stopped") << int(SystemTable::Integral) << true;
    }
    void failedDevelopmentKeepsThePreviousRows() {
        QFETCH(int, table);
        QFETCH(bool, stop);
        const SystemTable target = SystemTable(table);
        const QString name = SystemTableName(target);
        TestProgramFolder folder;
        auto dm = folder.OpenModule();
        NullProgress quiet;
        TConditionSet set;
        const QList<int> before{5, 6, 7, 8};
        // First writes C(4,2) = 6 rows, the content that must survive.
        ResetConditions(set, FlagsOf(before), 2);
        QVERIFY(DevelopSystem(target, before, 2, &set, 6, quiet).Ok());
        const QStringList previous = TableRows(*dm, name);
        QCOMPARE(previous.size(), 6);
        // For a failure, a trigger makes inserts into the table fail with the text "guasto di
        // prova". For a stop, ScriptedProgress asks at its 20th event point instead.
        if (!stop) QVERIFY(InstallFailingTrigger(*dm, name, QStringLiteral("insert"), 500));
        ScriptedProgress progress(stop ? 20 : -1);
        ResetConditions(set, FlagsOf(Range(1, 30)), 3);
        // The second development is C(30,3) = 4060 combinations over 1..30.
        const SystemJobResult result = DevelopSystem(target, Range(1, 30), 3, &set, 4060, progress);
        QVERIFY(!result.Ok());
        if (stop) {
            QCOMPARE(result.outcome, SystemJobResult::Stopped);
        } else {
            QCOMPARE(result.outcome, SystemJobResult::AppendFailed);
            QVERIFY2(result.Message().startsWith(QStringLiteral("Errore DB durante lo sviluppo:")),
                     qPrintable(result.Message()));
            QVERIFY(result.Message().contains(QStringLiteral("guasto di prova")));
        }
        // The rows equal those from before, so the interrupted development was undone as a whole.
        QCOMPARE(TableRows(*dm, name), previous);
    }

    // A text save that cannot finish leaves no partial file and an older file untouched.
    void failedTextSaveLeavesNoPartialFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("sistema.txt"));
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("vecchio\r\n");
        old.close();
        // Asks for a stop at the 30th event point of a C(40,4) = 91390 row save.
        ScriptedProgress stopping(30);
        SystemJobResult result = SaveSystemText(path, Range(1, 40), 4, nullptr, 91390, stopping);
        QCOMPARE(result.outcome, SystemJobResult::Stopped);
        // The old file keeps its content and the directory holds no other file, so no partial or
        // temporary file was left behind.
        QCOMPARE(ReadAll(path), QByteArray("vecchio\r\n"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files),
                 QStringList{QStringLiteral("sistema.txt")});

        NullProgress progress;
        const QString nowhere = dir.filePath(QStringLiteral("manca/sistema.txt"));
        // The parent directory does not exist, so the save reports WriteFailed and creates
        // nothing.
        result = SaveSystemText(nowhere, Range(1, 10), 2, nullptr, 45, progress);
        QCOMPARE(result.outcome, SystemJobResult::WriteFailed);
        QVERIFY(result.Message().startsWith(
            QStringLiteral("Errore durante la scrittura delle combinazioni:\r\n")));
        QVERIFY(!QFile::exists(nowhere));

        // A save that completes replaces the old file with the three rows of 1,2,3 in class 2.
        result = SaveSystemText(path, {1, 2, 3}, 2, nullptr, 3, progress);
        QVERIFY(result.Ok());
        QCOMPARE(ReadAll(path), QByteArray("1,1,2\r\n2,1,3\r\n3,2,3\r\n"));
    }
};

QTEST_GUILESS_MAIN(TestSystemsCore)
#include "tst_systems_core.moc"
