/*
 * Tests the betting-progression tools at four levels: stake rounding, a progression computed one
 * step at a time, checks on the window's text inputs and on the plan's start, and development of a
 * whole plan into the FUTPROGRES table and through the command-line program. StartProgression sets
 * the state that each later NextProgressionStep call advances, so every scenario starts again
 * before it reads steps. The anonymous-namespace helpers do four jobs: build PlanInputTexts, turn
 * them into PlanInputs, read the table back as text formatted by the database, and run the
 * command-line program as a child process. Each database test opens its own TestProgramFolder, and
 * cleanup puts the default locale back to C after every test because planStart switches it to
 * Italian.
 */
#include "tests/support/test_db.h"
#include "tests/support/test_sql.h"

#include "storage/tdm1.h"
#include "tools/progression.h"
#include "tools/progression_plan.h"

#include <QLocale>
#include <QProcess>
#include <QSqlQuery>
#include <QtTest>

// Registering the type lets a QTest data column hold whole PlanInputTexts values, which
// inputChecks_data and inputChecks rely on.
Q_DECLARE_METATYPE(PlanInputTexts)

namespace {

using Rows = QList<QStringList>;

// FUTPROGRES as stored: the step and the five amounts with 2 decimals.
Rows PlanRows(TDM1& dm) {
    // The casts make the database format each amount, so tests compare the stored text (for
    // example "12.50"), not a double converted by Qt.
    Rows rows;
    QSqlQuery query = dm.NewQuery();
    QString error;
    // On a failed query the result is one row holding only the error text, so any comparison with
    // expected rows fails and shows that message.
    if (!dm.OpenQuery(query,
                      QStringLiteral("select SEQUENZA, cast(PUNTATA as varchar(24)), "
                                     "cast(SCOPERTO as varchar(24)), cast(VINCITA as varchar(24)), "
                                     "cast(UTILE as varchar(24)), cast(UTILEPERC as varchar(24)) "
                                     "from FUTPROGRES order by SEQUENZA"),
                      error))
        return {{error}};
    // The six columns follow the select's order: SEQUENZA, then PUNTATA, SCOPERTO, VINCITA, UTILE
    // and UTILEPERC.
    while (query.next()) {
        QStringList row;
        for (int column = 0; column < 6; ++column)
            row << query.value(column).toString();
        rows << row;
    }
    return rows;
}

// Splits command-line output into one row per non-empty line and one cell per tab. SkipEmptyParts
// drops the empty piece after the final newline, and cells are not trimmed.
Rows ParseRows(const QString& text) {
    Rows rows;
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        rows << line.split(QLatin1Char('\t'));
    return rows;
}

// Kinds as this file uses them: a target kind of 1 is profit in value, 2 is profit in percent and
// 0 is none chosen. A stop kind of 1 is a maximum outlay, 2 is a number of bets and 0 is none
// chosen.
PlanInputTexts Texts(int targetKind, const QString& target, int stopKind, const QString& stop,
                     const QString& fraction, const QString& stake, const QString& payout) {
    PlanInputTexts texts;
    texts.targetKind = targetKind;
    texts.target = target;
    texts.stopKind = stopKind;
    texts.stop = stop;
    texts.fraction = fraction;
    texts.initialStake = stake;
    texts.payout = payout;
    return texts;
}

// Returns the inputs even when validation fails and only logs the message. A fixture that fails
// validation therefore shows up as a warning in the test log, not as a test failure.
PlanInputs Inputs(const PlanInputTexts& texts) {
    PlanInputs inputs;
    const PlanCheck check = ValidatePlanInputs(texts, inputs);
    if (!check.ok) qWarning() << check.message;
    return inputs;
}

// The worked example: profit 100 in value, payout 10, fraction 0.50, initial stake 10.
const Rows WorkedExample = {
    {QStringLiteral("1"), QStringLiteral("10.00"), QStringLiteral("10.00"),
     QStringLiteral("100.00"), QStringLiteral("90.00"), QStringLiteral("900.00")},
    {QStringLiteral("2"), QStringLiteral("12.50"), QStringLiteral("22.50"),
     QStringLiteral("125.00"), QStringLiteral("102.50"), QStringLiteral("455.56")},
    {QStringLiteral("3"), QStringLiteral("14.00"), QStringLiteral("36.50"),
     QStringLiteral("140.00"), QStringLiteral("103.50"), QStringLiteral("283.56")}};

// status holds the exit code only after a normal exit. It stays -1 before a run and becomes -1
// when the process did not exit normally.
struct CliRun {
    int status = -1;
    QString out;
    QString err;
};

CliRun RunCli(const QStringList& args) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Forcing the C locale keeps the program's number formatting independent of the machine
    // running the tests, and the expected messages such as "11.5" depend on that.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    process.setProcessEnvironment(environment);
    // SORTAVO_PROGRAM_DIR is a string macro given at build time; it is joined with the literal to
    // form the program's path.
    process.start(QStringLiteral(SORTAVO_PROGRAM_DIR "/sortavo-cli"), args);
    // Waits up to 120 seconds, which leaves room for the 1000-bet plan in commandLine.
    process.waitForFinished(120000);
    CliRun run;
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

} // namespace

class TestProgression : public QObject {
    Q_OBJECT

private slots:
    // Runs after every test function. planStart sets an Italian default locale, which makes
    // messages print "22,5", and later tests must not inherit it.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    // RoundStakeUp rounds an amount up to the next multiple of the fraction and reports through
    // its return value whether it could. Rows 112 and 113 require a decimal multiple to come back
    // unchanged, though neither number is exact in binary.
    void roundStakeUp_data() {
        QTest::addColumn<double>("amount");
        QTest::addColumn<double>("fraction");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("rounded");
        QTest::addRow("up to the next half") << 12.2222 << 0.5 << true << 12.5;
        QTest::addRow("a multiple stays") << 12.0 << 0.5 << true << 12.0;
        QTest::addRow("decimal multiple stays as typed") << 0.3 << 0.1 << true << 0.3;
        QTest::addRow("decimal multiple of 0.05") << 1.15 << 0.05 << true << 1.15;
        QTest::addRow("up to a decimal") << 0.31 << 0.1 << true << 0.4;
        QTest::addRow("fraction 0 leaves it") << 10.37 << 0.0 << true << 10.37;
        // The failing rows still carry an expected result equal to the amount, so a failed
        // rounding must leave the amount in result unchanged.
        QTest::addRow("quotient too large") << 1e300 << 0.5 << false << 1e300;
        QTest::addRow("tiny fraction") << 10.0 << 1e-300 << false << 10.0;
        QTest::addRow("not a number") << qQNaN() << 0.5 << false << qQNaN();
        QTest::addRow("negative fraction") << 5.0 << -1.0 << false << 5.0;
    }
    void roundStakeUp() {
        QFETCH(double, amount);
        QFETCH(double, fraction);
        QFETCH(bool, ok);
        QFETCH(double, rounded);
        // Seeding result with -1 catches a call that returns without writing it.
        double result = -1;
        QCOMPARE(RoundStakeUp(amount, fraction, result), ok);
        // NaN never compares equal to anything, so the NaN row checks only the return value.
        if (!qIsNaN(rounded)) QCOMPARE(result, rounded);
    }

    // Arguments in the order used here: kind, initial stake, payout, minimum stake, fraction,
    // target.
    void stepsOfBothKinds() {
        // Profit in value: the worked example.
        StartProgression(ProfitInValue, 10, 10, 1.0, 0.5, 100);
        // Step 2 in value needs 10s − (10 + s) ≥ 100, so 9s ≥ 110 and s = 12.22, rounded up to
        // 12.50. Step 3 needs 9s ≥ 100 + 22.5, so s = 13.61, rounded up to 14. The percentage is
        // profit over outlay: 102.5 / 22.5 × 100 = 455.56.
        const double value[][5] = {{10, 10, 100, 90, 900},
                                   {12.5, 22.5, 125, 102.5, 102.5 / 22.5 * 100},
                                   {14, 36.5, 140, 103.5, 103.5 / 36.5 * 100}};
        for (int i = 0; i < 3; ++i) {
            ProgressionStep step;
            QString error;
            QVERIFY(NextProgressionStep(step, error));
            QCOMPARE(step.step, i + 1);
            QCOMPARE(step.stake, value[i][0]);
            QCOMPARE(step.total, value[i][1]);
            QCOMPARE(step.win, value[i][2]);
            QCOMPARE(step.profit, value[i][3]);
            QCOMPARE(step.percentage, value[i][4]);
        }
        // Profit in percent: 10 % on payout 2 needs 1100 / 90 = 12.22, so 12.50.
        StartProgression(ProfitInPercent, 10, 2, 1.0, 0.5, 10);
        ProgressionStep step;
        QString error;
        QVERIFY(NextProgressionStep(step, error));
        // The first call returns the initial stake unchanged; only the second call computes a
        // stake.
        QVERIFY(NextProgressionStep(step, error));
        QCOMPARE(step.stake, 12.5);
        QCOMPARE(step.total, 22.5);
        QCOMPARE(step.profit, 2.5);
        // Fraction 0: the stake is used unrounded; never below the minimum stake.
        StartProgression(ProfitInValue, 10, 10, 1.0, 0, 100);
        // With fraction 0 the second stake is exactly 110 / 9 = 12.222…, because nothing rounds
        // it.
        QVERIFY(NextProgressionStep(step, error));
        QVERIFY(NextProgressionStep(step, error));
        QCOMPARE(step.stake, 110.0 / 9);
        // With payout 100 and target 0, step 2 needs 99s ≥ 10, so s = 0.10, which would round up
        // to 0.50. The minimum stake of 1.0 then raises it to 1.0.
        StartProgression(ProfitInValue, 10, 100, 1.0, 0.5, 0);
        QVERIFY(NextProgressionStep(step, error));
        QVERIFY(NextProgressionStep(step, error));
        QCOMPARE(step.stake, 1.0);
    }

    // A stake that cannot be computed fails the step with its message and a stake of 0, never a
    // division by zero or a stake that overflowed.
    void failingSteps_data() {
        // kind is passed to StartProgression as a plain int: 1 is value, 2 is percent, and 3
        // reaches the unknown-kind branch. Each message begins with its own numeric code.
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("payout");
        QTest::addColumn<double>("target");
        QTest::addColumn<QString>("error");
        const QString value = QStringLiteral("04:Errore imprevisto nel calcolo della prox puntata");
        const QString percent =
            QStringLiteral("05:Errore imprevisto nel calcolo della prox puntata");
        QTest::addRow("payout 1 in value") << 1 << 1.0 << 100.0 << value;
        // A payout just above 1 makes payout − 1 about 1e-15, so the stake the step would need is
        // far too large to be accepted.
        QTest::addRow("stake beyond counting") << 1 << 1.000000000000001 << 100.0 << value;
        // From the percent example above, the divisor is payout − 1 − target / 100, which is 0.90
        // for payout 2 and target 10. Payout 1.1 makes it zero in decimal and 1.05 makes it
        // negative.
        QTest::addRow("percent divisor 0") << 2 << 1.1 << 10.0 << percent;
        QTest::addRow("percent divisor negative") << 2 << 1.05 << 10.0 << percent;
        QTest::addRow("unknown kind")
            << 3 << 10.0 << 10.0 << QStringLiteral("02:ERRORE INTERNO, CALC UTILE 02");
    }
    void failingSteps() {
        QFETCH(int, kind);
        QFETCH(double, payout);
        QFETCH(double, target);
        QFETCH(QString, error);
        StartProgression(kind, 10, payout, 1.0, 0.5, target);
        ProgressionStep step;
        QString text;
        // The first step always succeeds because it only uses the initial stake, so the failure
        // has to come on the second call.
        QVERIFY(NextProgressionStep(step, text));
        QVERIFY(!NextProgressionStep(step, text));
        QCOMPARE(text, error);
        QCOMPARE(step.stake, 0.0);
    }

    // focus is stored as int because the column type must be a plain type here; the test casts
    // PlanField back and forth.
    void inputChecks_data() {
        QTest::addColumn<PlanInputTexts>("texts");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("focus");
        const auto add = [](const char* name, const PlanInputTexts& texts, const QString& message,
                            PlanField focus) {
            QTest::newRow(name) << texts << message << int(focus);
        };
        const QString v = QStringLiteral("100");
        const QString s = QStringLiteral("50");
        const QString f = QStringLiteral("0,50");
        const QString st = QStringLiteral("10");
        const QString p = QStringLiteral("10");
        // Both "0,50" and "0.10" appear among accepted inputs, so the checks accept either decimal
        // separator.
        add("no target kind", Texts(0, v, 2, s, f, st, p),
            QStringLiteral("Selezionare il tipo utile, In valore o in Percentuale !"),
            PlanField::None);
        // The stop kind here is 0, yet the message names the target, so the target is checked
        // before the stop kind.
        add("target unreadable", Texts(1, QStringLiteral("abc"), 0, s, f, st, p),
            QStringLiteral("Utile minimo richiesto errato !"), PlanField::Target);
        add("target negative", Texts(2, QStringLiteral("-1"), 2, s, f, st, p),
            QStringLiteral("Utile minimo richiesto errato !"), PlanField::Target);
        add("no stop kind", Texts(1, v, 0, s, f, st, p),
            QStringLiteral("Selezionare il tipo sviluppo. Stop per valore massimo di spesa o "
                           "numero estrazioni !"),
            PlanField::None);
        // An empty outlay and an outlay of 0 give the same message, so an unreadable value and a
        // non-positive one are both treated as missing.
        add("outlay unreadable", Texts(1, v, 1, QString(), f, st, p),
            QStringLiteral("Indicare la spesa massima !"), PlanField::Stop);
        add("bets negative", Texts(1, v, 2, QStringLiteral("-5"), f, st, p),
            QStringLiteral("Indicare il numero di estrazioni !"), PlanField::Stop);
        add("no bet", Texts(1, v, 2, QStringLiteral("0"), f, st, p),
            QStringLiteral("Indicare il numero di estrazioni !"), PlanField::Stop);
        // A number of bets must be a whole number: "0,5" is refused like 0 and −5.
        add("half a bet", Texts(1, v, 2, QStringLiteral("0,5"), f, st, p),
            QStringLiteral("Indicare il numero di estrazioni !"), PlanField::Stop);
        add("outlay 0", Texts(1, v, 1, QStringLiteral("0"), f, st, p),
            QStringLiteral("Indicare la spesa massima !"), PlanField::Stop);
        // The outlay limit is 50000: one cent more is refused, with the limit named in the
        // message.
        add("outlay too large", Texts(1, v, 1, QStringLiteral("50000,01"), f, st, p),
            QStringLiteral("Spesa massima non superiore a:  50000 Euro."), PlanField::Stop);
        add("too many bets", Texts(1, v, 2, QStringLiteral("1001"), f, st, p),
            QStringLiteral("Numero massimo estrazioni = 1000 "), PlanField::Stop);
        add("fraction unreadable", Texts(1, v, 2, s, QStringLiteral("x"), st, p),
            QStringLiteral("Indicare il frazionamento minimo !"), PlanField::Fraction);
        add("stake unreadable", Texts(1, v, 2, s, f, QStringLiteral("dieci"), p),
            QStringLiteral("Indicare la puntata iniziale !"), PlanField::InitialStake);
        add("stake 0", Texts(1, v, 2, s, f, QStringLiteral("0"), p),
            QStringLiteral("Indicare la puntata iniziale !"), PlanField::InitialStake);
        add("stake not a multiple", Texts(1, v, 2, s, f, QStringLiteral("10,30"), p),
            QStringLiteral("La puntata deve essere maggiore di 1 e multiplo di 0,50 !"),
            PlanField::InitialStake);
        // "inf" counts as unreadable, so an infinite payout never reaches the plan.
        add("payout unreadable", Texts(1, v, 2, s, f, st, QStringLiteral("inf")),
            QStringLiteral("Indicare il premio in caso di vincita."), PlanField::Payout);
        add("payout 1", Texts(1, v, 2, s, f, st, QStringLiteral("1")),
            QStringLiteral(
                "Il premio non è sufficiente per sviluppare il piano, deve essere > 1 !"),
            PlanField::Payout);
        add("all good", Texts(1, v, 2, s, f, st, p), QString(), PlanField::None);
        add("decimal multiple",
            Texts(2, v, 1, s, QStringLiteral("0.10"), QStringLiteral("0.30"), p), QString(),
            PlanField::None);
        // Fraction 0 drops the multiple check, which matches RoundStakeUp leaving the amount
        // unchanged for fraction 0.
        add("fraction 0 takes any stake",
            Texts(1, v, 1, s, QStringLiteral("0"), QStringLiteral("10.37"), p), QString(),
            PlanField::None);
    }
    void inputChecks() {
        QFETCH(PlanInputTexts, texts);
        QFETCH(QString, message);
        QFETCH(int, focus);
        PlanInputs inputs;
        const PlanCheck check = ValidatePlanInputs(texts, inputs);
        QCOMPARE(check.message, message);
        // ok must be true exactly when there is no message, so a check can never fail silently or
        // pass with a message.
        QCOMPARE(check.ok, message.isEmpty());
        QCOMPARE(int(check.focus), focus);
    }

    void planStart() {
        // The Italian locale makes the proposed stake print as "22,5", and the message breaks its
        // line with "\r\n".
        QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
        // Value: the first profit 90 is below 200; 200 / 9 = 22.22 rounds up to 22.50.
        PlanStart start = CheckPlanStart(
            Inputs(Texts(1, QStringLiteral("200"), 2, QStringLiteral("5"), QStringLiteral("0,50"),
                         QStringLiteral("10"), QStringLiteral("10"))));
        // The first bet gives 10 × 10 − 10 = 90, which is below 200. The smallest stake that does
        // it needs 9s ≥ 200, so s = 22.22, rounded up to 22.50, and that stake is proposed.
        QVERIFY(!start.develop);
        QCOMPARE(start.message, QStringLiteral("La minima puntata per l'utile richiesto è:22,5\r\n"
                                               " -Utilizzare questo valore o aumentarlo."));
        QVERIFY(start.proposeStake);
        QCOMPARE(start.proposedStake, 22.5);
        // 1000000 / 9 = 111111.11 rounds up to 111111.50. That is above the most the plan can
        // spend, so no stake is proposed.
        start = CheckPlanStart(
            Inputs(Texts(1, QStringLiteral("1000000"), 2, QStringLiteral("5"),
                         QStringLiteral("0,50"), QStringLiteral("10"), QStringLiteral("10"))));
        QCOMPARE(start.message, QStringLiteral("La minima puntata per l'utile richiesto è:111111,5"
                                               "\r\n -Maggiore della max spesa pianificabile !"));
        QVERIFY(!start.proposeStake);
        // Percent: 0.50 on 10 is 5 %, below the 10 % asked for.
        start = CheckPlanStart(
            Inputs(Texts(2, QStringLiteral("10"), 2, QStringLiteral("5"), QStringLiteral("0,50"),
                         QStringLiteral("10"), QStringLiteral("1,05"))));
        QCOMPARE(start.message, QStringLiteral("La minima puntata per l'utile percentuale "
                                               "richiesto è troppo bassa."));
        // A target of 90 equals the first profit exactly, so reaching the target is enough to
        // develop the plan.
        QVERIFY(CheckPlanStart(Inputs(Texts(1, QStringLiteral("90"), 2, QStringLiteral("5"),
                                            QStringLiteral("0,50"), QStringLiteral("10"),
                                            QStringLiteral("10"))))
                    .develop);
    }

    // DevelopPlan replaces whatever FUTPROGRES holds with the new plan. The stop kind decides
    // whether the plan ends after a number of bets or before an outlay.
    void plansInTheTable() {
        TestProgramFolder folder;
        auto dm = folder.OpenModule();
        QString error;
        QString notice;
        // The worked example, stopped after three bets.
        QVERIFY(DevelopPlan(
            *dm,
            Inputs(Texts(1, QStringLiteral("100"), 2, QStringLiteral("3"), QStringLiteral("0,50"),
                         QStringLiteral("10"), QStringLiteral("10"))),
            error, notice));
        QCOMPARE(PlanRows(*dm), WorkedExample);
        QVERIFY(notice.isEmpty());
        // Amounts that are not exact in binary are stored to the cent as computed.
        QVERIFY(DevelopPlan(
            *dm,
            Inputs(Texts(1, QStringLiteral("2"), 2, QStringLiteral("3"), QStringLiteral("0,05"),
                         QStringLiteral("1,15"), QStringLiteral("3"))),
            error, notice));
        // Payout 3 and stake 1.15 give a win of 3.45 and a profit of 2.30. Step 2 needs 2s ≥ 2 +
        // 1.15, so s = 1.575, rounded up to 1.60 by the 0.05 fraction. Step 3 needs 2s ≥ 2 + 2.75,
        // so s = 2.375, rounded up to 2.40.
        const Rows cents = {
            {QStringLiteral("1"), QStringLiteral("1.15"), QStringLiteral("1.15"),
             QStringLiteral("3.45"), QStringLiteral("2.30"), QStringLiteral("200.00")},
            {QStringLiteral("2"), QStringLiteral("1.60"), QStringLiteral("2.75"),
             QStringLiteral("4.80"), QStringLiteral("2.05"), QStringLiteral("74.55")},
            {QStringLiteral("3"), QStringLiteral("2.40"), QStringLiteral("5.15"),
             QStringLiteral("7.20"), QStringLiteral("2.05"), QStringLiteral("39.81")}};
        QCOMPARE(PlanRows(*dm), cents);
        // Stopped at an outlay of 100: no row reaches it, and the next bet would have.
        QVERIFY(DevelopPlan(
            *dm,
            Inputs(Texts(1, QStringLiteral("100"), 1, QStringLiteral("100"), QStringLiteral("0,50"),
                         QStringLiteral("10"), QStringLiteral("10"))),
            error, notice));
        Rows rows = PlanRows(*dm);
        QCOMPARE(rows.size(), 6); // outlays 10, 22.5, 36.5, 52, 69, 88; the next makes 109
        for (const QStringList& row : rows)
            QVERIFY(row.at(2).toDouble() < 100);
        // A thousand bets whose outlay passes 50000 are cut before the row that passes it.
        QVERIFY(DevelopPlan(
            *dm,
            Inputs(Texts(1, QStringLiteral("100"), 2, QStringLiteral("1000"),
                         QStringLiteral("0,50"), QStringLiteral("10"), QStringLiteral("2"))),
            error, notice));
        QCOMPARE(notice, QStringLiteral("Lo sviluppo è stato troncato, superato il max scoperto "
                                        "gestito  (50000)"));
        rows = PlanRows(*dm);
        QVERIFY(rows.size() > 5 && rows.size() < 1000);
        QVERIFY(rows.constLast().at(2).toDouble() <= 50000);
        QVERIFY(rows.constLast().at(2).toDouble() * 2 + 100 > 50000); // the next bet passes it
        // A plan without a single bet is refused and keeps the plan there.
        QVERIFY(!DevelopPlan(
            *dm,
            Inputs(Texts(1, QStringLiteral("100"), 1, QStringLiteral("0"), QStringLiteral("0,50"),
                         QStringLiteral("10"), QStringLiteral("10"))),
            error, notice));
        QCOMPARE(error, QStringLiteral("Il piano non contiene puntate: la prima puntata supera "
                                       "già la spesa massima. Il piano precedente resta com'era."));
        QCOMPARE(PlanRows(*dm), rows);
    }

    // The largest plan the window allows fits the table's columns.
    void largestAmountsFit() {
        TestProgramFolder folder;
        auto dm = folder.OpenModule();
        QString error;
        QString notice;
        // Fraction 0 keeps the stake exact. 49999.99 × 99999 = 4999949000.01, and the profit is
        // that minus the outlay, 4999899000.02, giving a percentage of 9999800.00.
        QVERIFY2(DevelopPlan(*dm,
                             Inputs(Texts(1, QStringLiteral("0"), 2, QStringLiteral("1"),
                                          QStringLiteral("0"), QStringLiteral("49999,99"),
                                          QStringLiteral("99999"))),
                             error, notice),
                 qPrintable(error));
        const Rows rows = {{QStringLiteral("1"), QStringLiteral("49999.99"),
                            QStringLiteral("49999.99"), QStringLiteral("4999949000.01"),
                            QStringLiteral("4999899000.02"), QStringLiteral("9999800.00")}};
        QCOMPARE(PlanRows(*dm), rows);
        // Beyond what a column holds the insert fails with its message instead of storing garbage.
        QVERIFY(!DevelopPlan(
            *dm,
            Inputs(Texts(1, QStringLiteral("0"), 2, QStringLiteral("1"), QStringLiteral("0"),
                         QStringLiteral("10"), QStringLiteral("1e20"))),
            error, notice));
        QVERIFY2(error.startsWith(QStringLiteral("ERRORE DI SISTEMA:DB INSERT IN PIANO:")),
                 qPrintable(error));
        QCOMPARE(PlanRows(*dm), rows); // the previous plan stays
    }

    // A plan that fails half-way, or cannot even empty the table, leaves the previous plan.
    void failuresHalfWay() {
        TestProgramFolder folder;
        auto dm = folder.OpenModule();
        const PlanInputs worked =
            Inputs(Texts(1, QStringLiteral("100"), 2, QStringLiteral("3"), QStringLiteral("0,50"),
                         QStringLiteral("10"), QStringLiteral("10")));
        QString error;
        QString notice;
        QVERIFY2(DevelopPlan(*dm, worked, error, notice), qPrintable(error));
        QCOMPARE(PlanRows(*dm), WorkedExample);
        // The trigger makes inserts into FUTPROGRES fail with the text "guasto simulato", so the
        // ten-bet plan fails after it has started writing rows.
        QVERIFY(InstallFailingTrigger(*dm, QStringLiteral("FUTPROGRES"), QStringLiteral("insert"),
                                      4, false, QStringLiteral("guasto simulato")));
        QVERIFY(!DevelopPlan(
            *dm,
            Inputs(Texts(1, QStringLiteral("100"), 2, QStringLiteral("10"), QStringLiteral("0,50"),
                         QStringLiteral("20"), QStringLiteral("10"))),
            error, notice));
        QVERIFY2(error.startsWith(QStringLiteral("ERRORE DI SISTEMA:DB INSERT IN PIANO:")),
                 qPrintable(error));
        QVERIFY(error.contains(QStringLiteral("guasto simulato")));
        QCOMPARE(PlanRows(*dm), WorkedExample);
        // After a rollback the table still shows the worked example. That shows the failed plan
        // left nothing uncommitted behind either.
        dm->Rollback(); // nothing of the failed plan is pending either
        QCOMPARE(PlanRows(*dm), WorkedExample);

        // This time deleting rows fails, so DevelopPlan cannot even empty the table. Its error
        // then carries a different prefix, and the table still holds the worked example.
        QVERIFY(InstallFailingTrigger(*dm, QStringLiteral("FUTPROGRES"), QStringLiteral("delete"),
                                      1, true));
        QVERIFY(!DevelopPlan(*dm, worked, error, notice));
        QVERIFY2(error.startsWith(QStringLiteral("Pulizia area lavoro progressioni:")),
                 qPrintable(error));
        QCOMPARE(PlanRows(*dm), WorkedExample);
    }

    void commandLine() {
        TestProgramFolder folder;
        const QString db = folder.DatabasePath();
        // Command-line form: the --db path, then "progression", then the target kind word, the
        // target, the stop kind word, the stop value, the fraction, the initial stake and the
        // payout.
        const auto progression = [&](const QStringList& args) {
            return RunCli(QStringList{QStringLiteral("--db"), db, QStringLiteral("progression")} +
                          args);
        };
        // The first bet must give the profit asked for: 90 on a stake of 10.
        CliRun run =
            progression({QStringLiteral("valore"), QStringLiteral("90"),
                         QStringLiteral("estrazioni"), QStringLiteral("3"), QStringLiteral("0,50"),
                         QStringLiteral("10"), QStringLiteral("10")});
        QCOMPARE(run.err, QString());
        QCOMPARE(run.status, 0);
        Rows expected = {{QStringLiteral("Giocata N."), QStringLiteral("PUNTATA"),
                          QStringLiteral("SCOPERTO"), QStringLiteral("VINCITA"),
                          QStringLiteral("UTILE"), QStringLiteral("UTILE %")}};
        // Target 90: step 2 needs 9s ≥ 90 + 10, so s = 11.11, rounded up to 11.50. Step 3 needs 9s
        // ≥ 90 + 21.5, so s = 12.39, rounded up to 12.50.
        const Rows plan90 = {
            {QStringLiteral("1"), QStringLiteral("10.00"), QStringLiteral("10.00"),
             QStringLiteral("100.00"), QStringLiteral("90.00"), QStringLiteral("900.00")},
            {QStringLiteral("2"), QStringLiteral("11.50"), QStringLiteral("21.50"),
             QStringLiteral("115.00"), QStringLiteral("93.50"), QStringLiteral("434.88")},
            {QStringLiteral("3"), QStringLiteral("12.50"), QStringLiteral("34.00"),
             QStringLiteral("125.00"), QStringLiteral("91.00"), QStringLiteral("267.65")}};
        // Output is a header row followed by one tab-separated row per bet, with amounts to the
        // cent.
        QCOMPARE(ParseRows(run.out), expected + plan90);

        // A refused input changes nothing.
        run = progression({QStringLiteral("valore"), QStringLiteral("100"),
                           QStringLiteral("estrazioni"), QStringLiteral("3"),
                           QStringLiteral("0.50"), QStringLiteral("10.30"), QStringLiteral("10")});
        // A refused input exits with status 1, writes only to standard error and prints no rows.
        QCOMPARE(run.status, 1);
        QCOMPARE(run.err,
                 QStringLiteral("La puntata deve essere maggiore di 1 e multiplo di 0.50 !\n"));
        QCOMPARE(run.out, QString());
        // "utile" is not a target kind word the program knows, so it reports that no target kind
        // was chosen.
        run = progression({QStringLiteral("utile"), QStringLiteral("100"),
                           QStringLiteral("estrazioni"), QStringLiteral("3"),
                           QStringLiteral("0.50"), QStringLiteral("10"), QStringLiteral("10")});
        QCOMPARE(run.status, 1);
        QCOMPARE(run.err,
                 QStringLiteral("Selezionare il tipo utile, In valore o in Percentuale !\n"));
        // The worked example's inputs: a first profit of 90 is below 100.
        run = progression({QStringLiteral("valore"), QStringLiteral("100"),
                           QStringLiteral("estrazioni"), QStringLiteral("3"),
                           QStringLiteral("0.50"), QStringLiteral("10"), QStringLiteral("10")});
        QCOMPARE(run.status, 1);
        // The proposal is 100 / 9 = 11.11, rounded up to 11.50. Under the C locale it prints with
        // a dot, and the message's line break reaches standard error as "\n".
        QCOMPARE(run.err, QStringLiteral("La minima puntata per l'utile richiesto è:11.5\n"
                                         " -Utilizzare questo valore o aumentarlo.\n"));
        // An amount too large for the table, or no bet at all: refused, the plan stays.
        for (const QStringList& args :
             {QStringList{QStringLiteral("valore"), QStringLiteral("100"),
                          QStringLiteral("estrazioni"), QStringLiteral("30"), QStringLiteral("1"),
                          QStringLiteral("10"), QStringLiteral("1e308")},
              QStringList{QStringLiteral("valore"), QStringLiteral("100"),
                          QStringLiteral("estrazioni"), QStringLiteral("0"), QStringLiteral("1"),
                          QStringLiteral("20"), QStringLiteral("10")},
              QStringList{QStringLiteral("valore"), QStringLiteral("100"), QStringLiteral("spesa"),
                          QStringLiteral("5"), QStringLiteral("1"), QStringLiteral("20"),
                          QStringLiteral("10")}}) {
            run = progression(args);
            QCOMPARE(run.status, 1);
            QVERIFY(!run.err.isEmpty());
            QCOMPARE(run.out, QString());
        }
        auto dm = folder.OpenModule();
        QCOMPARE(PlanRows(*dm), plan90);
        // Closes the test's own module before the next command-line run works on the same
        // database.
        dm.reset();

        // A plan cut at the largest outlay prints its rows and says so.
        run = progression({QStringLiteral("valore"), QStringLiteral("100"),
                           QStringLiteral("estrazioni"), QStringLiteral("1000"),
                           QStringLiteral("0.50"), QStringLiteral("100"), QStringLiteral("2")});
        QCOMPARE(run.status, 0);
        QCOMPARE(run.err, QStringLiteral("Lo sviluppo è stato troncato, superato il max scoperto "
                                         "gestito  (50000)\n"));
        // Payout 2 and stake 100 give outlays of 100, 300, 700, 1500, 3100, 6300, 12700 and 25500.
        // The next would be 51100, which is past 50000, so there are 8 rows plus the header.
        QCOMPARE(ParseRows(run.out).size(), 1 + 8); // outlays 100, 300, 700 ... 25500
        // A command line with missing arguments exits with status 2, which keeps it apart from a
        // refused input (status 1).
        QCOMPARE(progression({QStringLiteral("valore")}).status, 2);
    }
};

QTEST_GUILESS_MAIN(TestProgression)
#include "tst_progression.moc"
