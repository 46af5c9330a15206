/*
 * Checks the reduction of an integral system on real tables. DevelopIntegral fills FSISOUT, and
 * ReduceSystem marks its rows and writes the kept ones to FSISREDU. State reads both tables back,
 * and ReferenceReduction recomputes the greedy rule in plain code, so the two can be compared
 * field by field. Other tests check that a stop through a Progress and a failing insert leave both
 * tables as they were. They also check the optimised rule against the coverage check, the refusal
 * of an empty or incomplete integral, and the wording of the final report. Each test opens its own
 * program folder, so the tables start empty.
 */
#include "common/progress.h"
#include "storage/tdm1.h"
#include "systems/combination_table.h"
#include "systems/coverage_check.h"
#include "systems/system_reduction.h"
#include "tests/support/test_db.h"
#include "tests/support/test_sql.h"

#include <QSqlQuery>
#include <QtTest>

namespace {

NumberFlags Flags(const QList<int>& numbers) {
    // Value-initialised, so every number not in the list stays false.
    NumberFlags flags{};
    for (int n : numbers)
        flags[n] = true;
    return flags;
}

struct TableState {
    QList<QList<int>> reduced; // FSISREDU: RIGA, N1..N6
    QList<int> marks;          // FSISOUT's MARK in RIGA order
    // The defaulted comparison lets QCOMPARE check the rows and the marks of two states in one
    // step.
    bool operator==(const TableState&) const = default;
};

TableState State(TDM1& dm) {
    TableState state;
    QList<CombinationRow> rows;
    QString error;
    // FSISREDU is always read with six columns whatever k is. The example test shows that empty
    // columns come back as 0, matching the reference's padding. A failed read leaves the lists
    // empty, so the comparison that follows fails.
    ReadCombinationTable(dm, QStringLiteral("FSISREDU"), 6, rows, error);
    for (const CombinationRow& row : rows)
        state.reduced.append({row.riga, row.numbers.n[0], row.numbers.n[1], row.numbers.n[2],
                              row.numbers.n[3], row.numbers.n[4], row.numbers.n[5]});
    QSqlQuery query = dm.NewQuery();
    dm.OpenQuery(query, QStringLiteral("select MARK from FSISOUT order by RIGA"), error);
    while (query.next())
        state.marks.append(query.value(0).toInt());
    return state;
}

// The rule written out the long way, on marks as the reduction window keeps them: the first
// undecided row is kept (2), later undecided rows sharing g or more numbers are dropped (1).
TableState ReferenceReduction(const QList<int>& numbers, int k, int g) {
    QList<QList<int>> rows;
    // Rows are collected in the enumeration's order, and the marks are compared position by
    // position with FSISOUT in RIGA order, so both orders must agree.
    ForEachCombination(numbers, k, [&](const Combination& c) {
        rows.append(QList<int>(c.n.begin(), c.n.begin() + k));
        return true;
    });
    QList<int> marks(rows.size(), 0);
    // Each pass keeps the first row still at 0 and drops every later undecided row that shares at
    // least g numbers with it. For 1..5 in threes at g = 2, pass one keeps 1 2 3 and drops the six
    // rows holding two of 1, 2, 3. Pass two keeps 1 4 5 and drops 2 4 5 and 3 4 5, giving marks
    // 2,1,1,1,1,2,1,1,1,1.
    for (;;) {
        const qsizetype r = marks.indexOf(0);
        if (r < 0) break;
        marks[r] = 2;
        for (qsizetype j = r + 1; j < rows.size(); ++j) {
            if (marks[j] != 0) continue;
            int common = 0;
            // Numbers within a combination are distinct, so the sum is the size of the
            // intersection.
            for (int a : rows[r])
                common += rows[j].count(a);
            if (common >= g) marks[j] = 1;
        }
    }
    TableState state;
    state.marks = marks;
    int riga = 0;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (marks[i] != 2) continue;
        // Kept rows are numbered from 1 in the order they appear.
        QList<int> line{++riga};
        line.append(rows[i]);
        while (line.size() < 7)
            line.append(0); // the columns after Nk stay empty
        state.reduced.append(line);
    }
    return state;
}

// Presses stop at the n-th time the job lets the user interface run.
class StopAt final : public Progress {
public:
    // Only ProcessEvents advances the count, so with n = 3 the job sees a stop request from the
    // third time it lets the interface run.
    explicit StopAt(int n)
        : m_n(n) {}
    void SetRange(int, int) override {}
    void SetPosition(int) override {}
    void ProcessEvents() override { ++m_calls; }
    bool StopRequested() const override { return m_calls >= m_n; }

private:
    int m_n;
    int m_calls = 0;
};

} // namespace

class TestSystemReduction : public QObject {
    Q_OBJECT

private slots:
    void reductionFollowsTheRule_data() {
        QTest::addColumn<QList<int>>("numbers");
        QTest::addColumn<int>("k");
        QTest::addColumn<int>("g");
        QTest::addColumn<int>("expected"); // R, or -1 when only compared with the reference
        // An earlier reduction of the same integral (its guarantee, 0 for none): its marks are
        // all rewritten.
        QTest::addColumn<int>("earlier");
        // 1..5 in threes at 2 keeps 1 2 3 and 1 4 5.
        QTest::newRow("1..5 class 3 to 2") << QList<int>{1, 2, 3, 4, 5} << 3 << 2 << 2 << 0;
        QTest::newRow("8 in fours to 3")
            << QList<int>{3, 9, 14, 22, 31, 47, 60, 88} << 4 << 3 << -1 << 0;
        // earlier = 3 reduces the same integral at 3 first. The marks after the run at 2 must
        // still equal a reduction from scratch.
        QTest::newRow("8 in fours to 2, after 3")
            << QList<int>{3, 9, 14, 22, 31, 47, 60, 88} << 4 << 2 << -1 << 3;
        QTest::newRow("11 in fives to 4, after 2")
            << QList<int>{2, 5, 7, 11, 13, 17, 19, 23, 29, 31, 90} << 5 << 4 << -1 << 2;
        QTest::newRow("9 in sixes to 5")
            << QList<int>{10, 20, 30, 40, 50, 60, 70, 80, 90} << 6 << 5 << -1 << 0;
        // Any two sixes taken from seven numbers share five numbers, so the first one covers all
        // the rest and R = 1.
        QTest::newRow("7 in sixes to 2") << QList<int>{1, 2, 3, 4, 5, 6, 7} << 6 << 2 << 1 << 0;
    }

    void reductionFollowsTheRule() {
        QFETCH(QList<int>, numbers);
        QFETCH(int, k);
        QFETCH(int, g);
        QFETCH(int, expected);
        QFETCH(int, earlier);
        TestProgramFolder folder;
        auto dm = folder.OpenModule();
        QString message;
        const int c = DevelopIntegral(*dm, Flags(numbers), k, QStringLiteral("FSISOUT"), message);
        int integralCount = 0;
        // integralCount is an output of ReduceSystem: the number of integral rows it found,
        // checked against the developed count c.
        if (earlier > 0) QVERIFY(ReduceSystem(*dm, k, earlier, integralCount, message) > 0);
        const int r = ReduceSystem(*dm, k, g, integralCount, message);
        QCOMPARE(integralCount, c);
        const TableState reference = ReferenceReduction(numbers, k, g);
        QCOMPARE(r, int(reference.reduced.size()));
        if (expected >= 0) QCOMPARE(r, expected);
        QCOMPARE(State(*dm), reference);
        // The reduced system keeps its promise on the integral it came from.
        QCOMPARE(CheckReducedCoverage(*dm, QStringLiteral("FSISOUT"), k, g,
                                      QStringLiteral("FSISREDU"), k, message),
                 1);
        // The message must state the number of rows kept.
        QVERIFY(message.contains(QStringLiteral(" ") + QString::number(r) +
                                 QStringLiteral(" combinazioni del sistema ridotto.")));
    }

    void exampleOfOneToFiveInThrees() {
        TestProgramFolder folder;
        auto dm = folder.OpenModule();
        QString message;
        DevelopIntegral(*dm, Flags({1, 2, 3, 4, 5}), 3, QStringLiteral("FSISOUT"), message);
        int c = 0;
        QCOMPARE(ReduceSystem(*dm, 3, 2, c, message), 2);
        const TableState state = State(*dm);
        // Each row is RIGA followed by the three numbers, with the unused columns read as 0.
        QCOMPARE(state.reduced, (QList<QList<int>>{{1, 1, 2, 3, 0, 0, 0}, {2, 1, 4, 5, 0, 0, 0}}));
        QCOMPARE(state.marks, (QList<int>{2, 1, 1, 1, 1, 2, 1, 1, 1, 1}));
        // The columns after Nk and MARK of FSISREDU stay empty.
        QSqlQuery query = dm->NewQuery();
        // Those zeros are NULL in the table itself, and FSISREDU's MARK is NULL as well.
        QVERIFY(dm->OpenQuery(query, QStringLiteral("select N4, N6, MARK from FSISREDU"), message));
        QVERIFY(query.next());
        QVERIFY(query.value(0).isNull() && query.value(1).isNull() && query.value(2).isNull());
    }

    void stopOrFailureLeavesEverythingAsBefore() {
        TestProgramFolder folder;
        auto dm = folder.OpenModule();
        QString message;
        DevelopIntegral(*dm, Flags({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), 4, QStringLiteral("FSISOUT"),
                        message);
        int c = 0;
        // A first reduction at 2 gives a state that the two failed runs below must leave
        // untouched.
        const int first = ReduceSystem(*dm, 4, 2, c, message);
        QVERIFY(first > 0);
        const TableState before = State(*dm);

        StopAt stop(3);
        // A stopped run returns -1 with an empty message and rewrites neither table.
        QCOMPARE(ReduceSystem(*dm, 4, 3, c, message, &stop), -1);
        QVERIFY(message.isEmpty());
        QCOMPARE(State(*dm), before);

        // The trigger makes inserts into FSISREDU fail.
        QVERIFY(InstallFailingTrigger(*dm, QStringLiteral("FSISREDU"), QStringLiteral("insert"), 5,
                                      true));
        QCOMPARE(ReduceSystem(*dm, 4, 3, c, message), -1);
        // A write failure is reported with the trigger's text, and both tables are left as they
        // were after the first reduction.
        QVERIFY2(message.startsWith(QStringLiteral("Errore in chiusura riduzione: ")) &&
                     message.contains(QStringLiteral("guasto di prova")),
                 qPrintable(message));
        QCOMPARE(State(*dm), before);
    }

    // The optimised rule keeps a subset of the integral's rows (marked 2, the others 1) that
    // covers it: 20 numbers in fives at 3 need at most the catalogue's 42 rows, where the
    // greedy rule keeps 71. An incomplete integral is refused and changes nothing.
    void optimisedReductionKeepsFewerOfTheIntegralsRows() {
        TestProgramFolder folder;
        auto dm = folder.OpenModule();
        QString message;
        QList<int> numbers;
        // The numbers 4, 8, …, 80 make twenty numbers, and C(20,5) = 15504.
        for (int n = 1; n <= 20; ++n)
            numbers.append(n * 4);
        QCOMPARE(DevelopIntegral(*dm, Flags(numbers), 5, QStringLiteral("FSISOUT"), message),
                 15504);
        int c = 0;
        const int r = ReduceSystem(*dm, 5, 3, c, message, nullptr, ReductionRule::Optimised, 20);
        QVERIFY2(r >= 1 && r <= 42, qPrintable(QString::number(r) + message));
        QCOMPARE(c, 15504);
        QCOMPARE(CheckReducedCoverage(*dm, QStringLiteral("FSISOUT"), 5, 3,
                                      QStringLiteral("FSISREDU"), 5, message),
                 1);
        const TableState state = State(*dm);
        // Every integral row ends up marked, either kept (2) or dropped (1); none is left at 0.
        QCOMPARE(state.marks.count(2), r);
        QCOMPARE(state.marks.count(1), c - r);
        QList<CombinationRow> integral;
        QVERIFY(ReadCombinationTable(*dm, QStringLiteral("FSISOUT"), 5, integral, message));
        int kept = 0;
        // The kept rows in FSISREDU follow FSISOUT's order. mid(1, 5) skips RIGA.
        for (qsizetype i = 0; i < integral.size(); ++i) {
            if (state.marks[i] != 2) continue;
            const QList<int>& row = state.reduced[kept++];
            QCOMPARE(row.mid(1, 5),
                     QList<int>(integral[i].numbers.n.begin(), integral[i].numbers.n.begin() + 5));
        }

        // Removing one row leaves 15503 rows, no longer a complete integral. It is committed
        // before the reduction runs.
        QVERIFY(dm->ExecSql(QStringLiteral("X"),
                            QStringLiteral("delete from FSISOUT where RIGA = 7"), message));
        dm->Commit();
        QCOMPARE(ReduceSystem(*dm, 5, 3, c, message, nullptr, ReductionRule::Optimised, 5), -1);
        QCOMPARE(message,
                 QStringLiteral("Errore interno: La riduzione ottimizzata vale solo per un "
                                "sistema integrale completo."));
        // The refusal leaves FSISREDU as the optimised run wrote it.
        QCOMPARE(State(*dm).reduced, state.reduced);
    }

    void emptyIntegralIsRefused() {
        TestProgramFolder folder;
        auto dm = folder.OpenModule();
        QString message;
        int c = 0;
        // With nothing developed, FSISOUT has no rows and the reduction refuses at once.
        QCOMPARE(ReduceSystem(*dm, 3, 2, c, message), -1);
        QCOMPARE(message,
                 QStringLiteral("Errore interno. Sistema integrale senza righe disponibili."));
    }

    void reportText() {
        // The report states the counts as "Da 84 a 7", and its lines end in CR LF.
        const QString six = ReductionReport(84, 7, 6, 5);
        QVERIFY(
            six.startsWith(QStringLiteral("================= RIDUZIONE COMPLETATA =============\r\n"
                                          "\r\nDa 84 a 7 combinazioni.\r\n\r\nPer un gioco come "
                                          "il SuperEnalotto, basta giocare le combinazioni "
                                          "indicate.\r\n\r\nIn caso contrario..\r\n\r\n----")));
        const QString five = ReductionReport(252, 20, 5, 4);
        // The paragraph about the six-number game is present for class 6 here but absent for class
        // 5.
        QVERIFY(!five.contains(QStringLiteral("SuperEnalotto")));
        QVERIFY(
            five.contains(QStringLiteral("Vanno calcolate quante combinazioni da 4 numeri\r\n\r\n"
                                         "si mettono in gioco con le 20 combinazioni del "
                                         "sistema.")));
        // The report points to the support address and sells no consulting service.
        QVERIFY(five.endsWith(SupportEmail + QStringLiteral(" .")));
        QVERIFY(!five.contains(QStringLiteral("consulenza")));
    }
};

// No widgets are created, so no GUI application is needed.
QTEST_GUILESS_MAIN(TestSystemReduction)
#include "tst_system_reduction.moc"
