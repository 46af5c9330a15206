// The count of a conditioned system over all 90 numbers in class 6 (622,614,630 combinations)
// with all 15 filters on, against a plain nested-loop count with incremental counters written
// here for this one case, measured in the same run.
//
//   bench_conditioned_count CONDITIONS_FILE [REPEAT]
//
// The conditions file is the one scripts/bench/count-conditioned writes; the same file is
// given to sortavo-cli count-conditioned, which is timed too. Prints the best time of each
// over REPEAT runs (1 by default) and the ratios to the baseline.

#include "common/progress.h"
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
    auto in = [](const auto& f, int value) { return value >= f.Min && value <= f.Max; };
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
    TConditionSet set;
    QString error;
    if (!ReadConditionsFile(conditionsFile, FlagsOf(numbers), 6, set, error)) Fail(error);
    if (set.EnabledCount() != 15) Fail(QStringLiteral("servono tutti i 15 filtri"));

    qint64 baselineCount = 0, programCount = 0, cliCount = 0;
    const qint64 baseline = Best(
        repeat, [&] { return NestedLoopCount(set); }, baselineCount);
    NullProgress progress;
    const qint64 program = Best(
        repeat, [&] { return CountPassing(numbers, 6, set, progress); }, programCount);
    QStringList numberTexts;
    for (int n : numbers)
        numberTexts << QString::number(n);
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
    if (programCount != baselineCount || cliCount != baselineCount)
        Fail(QStringLiteral("conteggi diversi: %1 %2 %3")
                 .arg(baselineCount)
                 .arg(programCount)
                 .arg(cliCount));
    std::printf("combinazioni che passano i 15 filtri: %lld di 622614630\n",
                static_cast<long long>(baselineCount));
    std::printf("riferimento (cicli annidati)      %8lld ms\n", static_cast<long long>(baseline));
    std::printf("CountPassing                      %8lld ms  %.2fx\n",
                static_cast<long long>(program), double(program) / std::max<qint64>(1, baseline));
    std::printf("sortavo-cli count-conditioned     %8lld ms  %.2fx\n", static_cast<long long>(cli),
                double(cli) / std::max<qint64>(1, baseline));
    return 0;
}
