// The count of a conditioned system over all 90 numbers in class 6 (622,614,630 combinations)
// for a table of filter sets (none, one, all 15, a tight set that passes few combinations),
// each against a plain nested-loop count with incremental counters written here, measured in
// the same run. Beside the program's count (CountPassing) the table shows the walk the program
// used before, every combination visited and tested with incremental counters.
//
//   bench_conditioned_count CONDITIONS_FILE [REPEAT]
//
// The conditions file is the one scripts/bench/count-conditioned writes (all 15 filters); the
// same file is given to sortavo-cli count-conditioned, which is timed too. Prints the best
// time of each over REPEAT runs (1 by default) and the ratios to the plain count.

#include "common/progress.h"
#include "systems/combinations.h"
#include "systems/conditions.h"
#include "systems/conditions_file.h"
#include "systems/system_development.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <cstdio>

namespace {

[[noreturn]] void Fail(const QString& text) {
    std::fprintf(stderr, "%s\n", qPrintable(text));
    std::exit(1);
}

// The baseline: six nested loops, the counters moved by hand where a loop index changes.
qint64 NestedLoopCount(const TConditionSet& set) {
    int odd = 0, decades = 0, finals = 0;
    int perDecade[10] = {}, perFinal[10] = {}, perGroup[4] = {};
    auto add = [&](int n) {
        odd += n & 1;
        if (perDecade[(n - 1) / 10 + 1]++ == 0) ++decades;
        if (perFinal[n % 10]++ == 0) ++finals;
        for (int g = 1; g <= 3; ++g)
            perGroup[g] += set.GroupFilters[g].Members[n];
    };
    auto remove = [&](int n) {
        odd -= n & 1;
        if (--perDecade[(n - 1) / 10 + 1] == 0) --decades;
        if (--perFinal[n % 10] == 0) --finals;
        for (int g = 1; g <= 3; ++g)
            perGroup[g] -= set.GroupFilters[g].Members[n];
    };
    auto in = [](const auto& f, int value) {
        return !f.Enabled || (value >= f.Min && value <= f.Max);
    };
    auto passes = [&] {
        if (!in(set.OddFilter, odd) || !in(set.DistinctDecadesFilter, decades) ||
            !in(set.DistinctFinalsFilter, finals))
            return false;
        for (int d = 1; d <= 9; ++d)
            if (!in(set.DecadeFilters[d], perDecade[d])) return false;
        for (int g = 1; g <= 3; ++g)
            if (!in(set.GroupFilters[g], perGroup[g])) return false;
        return true;
    };
    qint64 count = 0;
    for (int a = 1; a <= 85; ++a) {
        add(a);
        for (int b = a + 1; b <= 86; ++b) {
            add(b);
            for (int c = b + 1; c <= 87; ++c) {
                add(c);
                for (int d = c + 1; d <= 88; ++d) {
                    add(d);
                    for (int e = d + 1; e <= 89; ++e) {
                        add(e);
                        for (int f = e + 1; f <= 90; ++f) {
                            add(f);
                            count += passes();
                            remove(f);
                        }
                        remove(e);
                    }
                    remove(d);
                }
                remove(c);
            }
            remove(b);
        }
        remove(a);
    }
    return count;
}

// The walk the program used before: every combination visited in the program's order, the
// counters moved where a loop index changes, each combination tested.
qint64 EveryCombinationCount(const QList<int>& numbers, const TConditionSet& set) {
    struct Visitor {
        ConditionCounter counter;
        qint64 count = 0;
        void Enter(int, int n) { counter.Add(n); }
        void Leave(int, int n) { counter.Remove(n); }
        bool Visit(const Combination&) {
            count += counter.Passes();
            return true;
        }
    } visitor{ConditionCounter(set)};
    WalkCombinations(numbers, 6, visitor);
    return visitor.count;
}

template <typename Job> qint64 Best(int repeat, Job job, qint64& result) {
    qint64 best = -1;
    for (int i = 0; i < repeat; ++i) {
        QElapsedTimer timer;
        timer.start();
        result = job();
        const qint64 elapsed = timer.elapsed();
        if (best < 0 || elapsed < best) best = elapsed;
    }
    return best;
}

// The filter sets of the table besides the file's 15: one filter, and a tight set (two
// numbers in each third of the numbers, six decades, six finals, three odd).
const char* const OneFilter = "DISPARI 2 4\n";
const char* const TightFilters =
    "DISPARI 3 3\nDECINE_DIVERSE 6 6\nFINALI_DIVERSE 6 6\n"
    "GRUPPO 1 1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30 2 "
    "2\n"
    "GRUPPO 2 31,32,33,34,35,36,37,38,39,40,41,42,43,44,45,46,47,48,49,50,51,52,53,54,55,56,57,58,"
    "59,60 2 2\n";

double Ratio(qint64 time, qint64 baseline) {
    return double(time) / double(std::max<qint64>(1, baseline));
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2)
        Fail(QStringLiteral("uso: bench_conditioned_count CONDIZIONI [RIPETIZIONI]"));
    const QString conditionsFile = args[1];
    const int repeat = args.size() > 2 ? std::max(1, args[2].toInt()) : 1;
    QList<int> numbers;
    for (int n = 1; n <= 90; ++n)
        numbers << n;
    const NumberFlags all = FlagsOf(numbers);
    QString error;
    struct Case {
        const char* name;
        TConditionSet set;
    };
    Case cases[4] = {{"nessun filtro", {}}, {"un filtro", {}}, {"15 filtri", {}}, {"stretto", {}}};
    ResetConditions(cases[0].set, all, 6);
    if (!ParseConditions(QString::fromLatin1(OneFilter), all, 6, cases[1].set, error) ||
        !ReadConditionsFile(conditionsFile, all, 6, cases[2].set, error) ||
        !ParseConditions(QString::fromLatin1(TightFilters), all, 6, cases[3].set, error))
        Fail(error);
    if (cases[2].set.EnabledCount() != 15) Fail(QStringLiteral("servono tutti i 15 filtri"));

    std::printf("%-14s %10s %14s %22s %22s\n", "filtri", "passano", "riferimento",
                "ogni combinazione", "CountPassing");
    NullProgress progress;
    for (const Case& c : cases) {
        qint64 baselineCount = 0, everyCount = 0, programCount = 0;
        const qint64 baseline = Best(
            repeat, [&] { return NestedLoopCount(c.set); }, baselineCount);
        const qint64 every = Best(
            repeat, [&] { return EveryCombinationCount(numbers, c.set); }, everyCount);
        const qint64 program = Best(
            repeat, [&] { return CountPassing(numbers, 6, c.set, progress); }, programCount);
        if (everyCount != baselineCount || programCount != baselineCount)
            Fail(QStringLiteral("%1: conteggi diversi: %2 %3 %4")
                     .arg(QLatin1String(c.name))
                     .arg(baselineCount)
                     .arg(everyCount)
                     .arg(programCount));
        std::printf("%-14s %10lld %11lld ms %11lld ms %6.2fx %11lld ms %6.3fx\n", c.name,
                    static_cast<long long>(baselineCount), static_cast<long long>(baseline),
                    static_cast<long long>(every), Ratio(every, baseline),
                    static_cast<long long>(program), Ratio(program, baseline));
        std::fflush(stdout);
    }

    QStringList numberTexts;
    for (int n : numbers)
        numberTexts << QString::number(n);
    qint64 cliCount = 0;
    const qint64 cli = Best(
        repeat,
        [&] {
            QProcess process;
            process.start(QCoreApplication::applicationDirPath() +
                              QStringLiteral("/../sortavo-cli"),
                          {QStringLiteral("count-conditioned"), numberTexts.join(QLatin1Char(',')),
                           QStringLiteral("6"), conditionsFile});
            if (!process.waitForFinished(-1) || process.exitCode() != 0)
                Fail(QString::fromUtf8(process.readAllStandardError()));
            const QStringList lines = QString::fromUtf8(process.readAllStandardOutput())
                                          .trimmed()
                                          .split(QLatin1Char('\n'));
            return lines.last().split(QLatin1Char('\t')).last().toLongLong();
        },
        cliCount);
    const qint64 fifteen = CountPassing(numbers, 6, cases[2].set, progress);
    if (cliCount != fifteen)
        Fail(QStringLiteral("conteggi diversi: %1 %2").arg(fifteen).arg(cliCount));
    std::printf("sortavo-cli count-conditioned, 15 filtri: %lld ms (processo intero)\n",
                static_cast<long long>(cli));
    return 0;
}
