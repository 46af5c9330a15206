/*
 * Runs the win check of a developed system from the command line. The five arguments fill a
 * WinCheckRequest and are checked in a fixed order, and only the first fault is reported. The
 * class stored with the table is then compared with K before RunWinCheck works on the database.
 * The check's messages go to context.err and the completion text to context.out, followed by the
 * economic line for a Lotto wheel.
 */
#include "cli/win_check_cli.h"

#include "cli/cli_context.h"
#include "common/helpers.h"
#include "storage/tdm1.h"
#include "systems/combination_table.h"
#include "systems/win_check.h"

#include <QTextStream>

int RunCheckWinsCommand(CliContext& context, const QStringList& args) {
    if (args.size() != 5) {
        context.err << "Uso: sortavo-cli check-wins TABELLA K RUOTA MINIMO tutto|ultima\n";
        return 2;
    }
    WinCheckRequest request;
    // Table and wheel are upper-cased and the scope lower-cased, so "fsisout", "ba" and "ULTIMA"
    // are all accepted.
    request.table = args.at(0).toUpper();
    bool numeric = false;
    request.k = args.at(1).toInt(&numeric);
    const QString wheel = args.at(2).toUpper();
    bool minimumNumeric = false;
    request.minimum = args.at(3).toInt(&minimumNumeric);
    const QString scope = args.at(4).toLower();

    QString refusal;
    // The checks are chained so that only the first fault is reported. The minimum is checked only
    // once k is known to be valid: with k = 3, MIN may be 2 or 3.
    if (!IsWinCheckTable(request.table))
        refusal = QStringLiteral("Tabella del sistema non valida: ") + args.at(0) +
                  QStringLiteral(" (FSISOUT, FSISCOND o FSISREDU).");
    else if (!numeric || request.k < 2 || request.k > 6)
        refusal =
            QStringLiteral("Combinazioni da: ") + args.at(1) + QStringLiteral(" non gestite !");
    else if (wheel != SenalGameCode && WheelIndex(wheel) < 1)
        refusal = QStringLiteral("Ruota non valida: ") + args.at(2) +
                  QStringLiteral(" (BA .. VE, RN per il Lotto, S8 per il SuperEnalotto).");
    else if (!minimumNumeric || request.minimum < 2 || request.minimum > request.k)
        refusal = QStringLiteral("Punteggio minimo non valido: ") + args.at(3) +
                  QStringLiteral(" (da 2 a ") + QString::number(request.k) + QStringLiteral(").");
    else if (scope != QLatin1String("tutto") && scope != QLatin1String("ultima"))
        refusal = QStringLiteral("Verifica su: ") + args.at(4) +
                  QStringLiteral(" non valido (tutto o ultima).");
    if (!refusal.isEmpty()) {
        context.err << refusal << '\n';
        return 1;
    }
    // For the SuperEnalotto the request carries an empty wheel, and `lotto` tells RunWinCheck
    // which game is checked.
    request.lotto = wheel != SenalGameCode;
    request.wheel = request.lotto ? wheel : QString();
    request.lastOnly = scope == QLatin1String("ultima");

    TDM1* dm = context.Database();
    if (!dm) return 1;
    // The class is the table's: a system of fives checked as threes would count wrong wins.
    QString error;
    const int tableClass = CombinationTableClass(*dm, request.table, error);
    // A negative class is a read failure whose text is in `error`. Zero lets any K through, and a
    // positive class must equal K.
    if (tableClass < 0 || (tableClass > 0 && tableClass != request.k)) {
        context.err << (tableClass < 0 ? error
                                       : QStringLiteral("Il sistema in %1 ha combinazioni da %2 "
                                                        "numeri, non da %3: indicare K = %2.")
                                             .arg(request.table)
                                             .arg(tableClass)
                                             .arg(request.k))
                    << '\n';
        return 1;
    }
    NullProgress progress;
    const WinCheckResult result = RunWinCheck(*dm, request, progress);
    for (const QString& message : result.messages)
        context.err << message << '\n';
    // A negative row count means the check failed; its reasons were already printed among the
    // messages above.
    if (result.rows < 0) return 1;
    context.out << QString(WinCheckCompletedText(result.rows))
                       .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                << '\n';
    if (request.lotto) {
        // The C locale without group separators keeps thousands separators out of the economic
        // line, the same on every system.
        QLocale plain = QLocale::c();
        plain.setNumberOptions(QLocale::OmitGroupSeparator);
        const QString line = WinCheckEconomicLine(result, request.k, plain);
        if (!line.isEmpty()) context.out << line << '\n';
    }
    return 0;
}
