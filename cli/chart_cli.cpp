/*
 * Command-line verbs that print chart data as tab-separated columns on standard output: the delays
 * of one number on a Lotto wheel or in SuperEnalotto, and the frequencies of a wheel or of a
 * SuperEnalotto position. Arguments are checked before the database is opened; bad usage returns
 * 2, and a missing database, a failed load or an empty frequency table returns 1. Titles and notes
 * go to the error stream, so standard output holds only the table.
 */
#include "cli/chart_cli.h"

#include "cli/cli_context.h"
#include "common/helpers.h"
#include "stats_l8/lotto_charts.h"
#include "stats_l8/tdms.h"
#include "stats_s8/senal_charts.h"
#include "stats_s8/tdms8.h"
#include "storage/sql_text.h"
#include "storage/tdm1.h"

#include <QTextStream>

namespace {

// WheelIndex values from 1 up are wheels; anything lower is an unknown code.
bool IsWheelOrSenal(const QString& code) {
    return code == SenalGameCode || WheelIndex(code) >= 1;
}

} // namespace

int ChartDelaysCommand(CliContext& context, const QStringList& args) {
    // value() yields an empty string for a missing word, so the checks below also catch too few
    // arguments.
    const QString code = args.value(0).trimmed().toUpper();
    bool numeric = false;
    const int number = args.value(1).trimmed().toInt(&numeric);
    if (args.size() != 2 || !IsWheelOrSenal(code) || !numeric) {
        context.err << "Uso: sortavo-cli chart-delays RUOTA|S8 NUMERO  (RUOTA: "
                    << WheelCodes.join(QLatin1Char(' ')) << ")\n";
        return 2;
    }
    TDM1* dm = context.Database();
    if (!dm) return 1;
    TDMS lotto(*dm);
    TDMS8 senal(*dm);
    DelayChartData chart;
    QString error;
    const bool loaded = code == SenalGameCode ? SenalDelayChart(number, chart, error)
                                              : LottoDelayChart(code, number, chart, error);
    if (!loaded) {
        context.err << error << '\n';
        return 1;
    }
    context.out << "Uscita\tData\tRitardo\n";
    for (const DelayBar& bar : chart.bars)
        context.out << bar.outing << '\t' << DateToSqlText(bar.date) << '\t' << bar.delay << '\n';
    context.err << chart.Title() << ".\n";
    for (const QString& line : DelayChartNotes(chart))
        context.err << line << '\n';
    return 0;
}

int ChartFrequenciesCommand(CliContext& context, const QStringList& args) {
    QStringList words = args;
    // --classifica may stand anywhere among the words; with it bars come in rank order, otherwise
    // by number.
    const bool ranked = words.removeAll(QStringLiteral("--classifica")) > 0;
    const QString code = words.value(0).trimmed().toUpper();
    const bool senal = code == SenalGameCode;
    int choice = -1;
    // For S8 the second word names a position: "1".."6" map to choices 0..5, "J" to 6 and "S" to
    // 7; any other word leaves -1 and prints the usage.
    if (senal && words.size() == 2) {
        const QString wanted = words.at(1).trimmed().toUpper();
        static const QStringList names = {
            QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
            QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("J"), QStringLiteral("S")};
        choice = int(names.indexOf(wanted));
    } else if (!senal && words.size() == 1 && WheelIndex(code) >= 1) {
        // Wheels are numbered from 1, choices from 0.
        choice = WheelIndex(code) - 1;
    }
    if (choice < 0) {
        context.err << "Uso: sortavo-cli chart-frequencies RUOTA [--classifica]\n"
                       "     sortavo-cli chart-frequencies S8 POSIZIONE [--classifica]\n"
                       "  RUOTA: "
                    << WheelCodes.join(QLatin1Char(' '))
                    << "; POSIZIONE: 1..6, J (Jolly), S (SuperStar)\n";
        return 2;
    }
    if (!context.Database()) return 1;
    const FrequencyOrder order = ranked ? FrequencyOrder::ByRank : FrequencyOrder::ByNumber;
    QList<FrequencyBar> bars;
    QString error;
    const bool loaded = senal ? SenalFrequencyBars(choice, order, bars, error)
                              : LottoFrequencyBars(choice, order, bars, error);
    if (!loaded) {
        context.err << error << '\n';
        return 1;
    }
    // An empty table means no frequencies were computed, and is reported as an error.
    if (bars.isEmpty()) {
        context.err << "Nessuna frequenza calcolata: ricalcolare le statistiche.\n";
        return 1;
    }
    context.out << "Numero\tFrequenza\n";
    for (const FrequencyBar& bar : bars) {
        context.out << bar.number << '\t';
        // A bar not seen leaves its frequency cell empty, so every line keeps two columns.
        if (bar.seen) context.out << QString::number(bar.value, 'f', 3);
        context.out << '\n';
    }
    return 0;
}
