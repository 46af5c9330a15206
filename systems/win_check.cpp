/*
 * Checks a stored system against the draw archive and writes one FSISWINS row per winning draw.
 * Draws and combinations are both held as 90-bit sets, so one combination's score on a draw is the
 * population count of their intersection. RunWinCheck loads the draws before its transaction, then
 * inside it empties FSISWINS, loads the system and writes the rows. The WinCheckResult it fills
 * (minimum, combinations, drawsChecked, totals) is what ComputeWinCheckEconomics and
 * WinCheckEconomicLine read afterwards.
 */
#include "systems/win_check.h"

#include "common/binomial.h"
#include "common/helpers.h"
#include "common/lotto_prizes.h"
#include "storage/sql_text.h"
#include "storage/tdm1.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <bit>

namespace {

// Emptied at the start of every check, so the table only ever holds the rows of the latest
// committed check.
const QString WinsTable = QStringLiteral("FSISWINS");

// Counts the numbers common to both sets, which is the score. For example, combination {3, 70} on
// draw {3, 10, 70, 80, 90} shares low bit 3 and high bit 6, giving 2.
int Popcount(const DrawMask& a, const DrawMask& b) {
    return std::popcount(a.low & b.low) + std::popcount(a.high & b.high);
}

// The Lotto archive starts in 1946; no draw before that date is read.
QString FirstDrawLiteral() {
    return DateToSqlLiteral(QDate(1946, 1, 1));
}

// Lotto reads only the chosen wheel from lotto1, while the SuperEnalotto reads senal81 with no
// wheel filter. Both read in ascending date order, so trimming from the front later keeps the
// newest draws.
QString DrawsSql(bool lotto, const QString& wheel) {
    if (lotto)
        return QStringLiteral(" select * from lotto1  where         RUOTA = '") + wheel +
               QStringLiteral("' ") + QStringLiteral("    and DATAESTRA >= ") + FirstDrawLiteral() +
               QStringLiteral(" ") + QStringLiteral(" order by DATAESTRA asc");
    return QStringLiteral(" select * from senal81  where        DATAESTRA >= ") +
           FirstDrawLiteral() + QStringLiteral(" ") + QStringLiteral(" order by DATAESTRA asc");
}

} // namespace

// Numbers outside 1..90 are ignored, so a 0 read from a null column adds nothing. Bit 0 of low is
// never used. For example, 64 sets bit 0 of high and 90 sets bit 26.
void DrawMask::Add(int n) {
    if (n >= 1 && n <= 63)
        low |= std::uint64_t(1) << n;
    else if (n >= 64 && n <= 90)
        high |= std::uint64_t(1) << (n - 64);
}

bool IsWinCheckTable(const QString& table) {
    return table == QLatin1String("FSISOUT") || table == QLatin1String("FSISCOND") ||
           table == QLatin1String("FSISREDU");
}

bool LoadWinCheckDraws(TDM1& dm, bool lotto, const QString& wheel, QList<WinCheckDraw>& draws,
                       QString& errorText) {
    draws.clear();
    // Only the Lotto needs a known wheel; for the SuperEnalotto the wheel text is never put into
    // the query.
    if (lotto && WheelIndex(wheel) < 1) {
        errorText = QStringLiteral("Ruota sconosciuta: ") + wheel;
        return false;
    }
    QSqlQuery query = dm.NewQuery();
    query.setForwardOnly(true);
    if (!dm.OpenQuery(query, DrawsSql(lotto, WheelCodes.value(WheelIndex(wheel) - 1)), errorText))
        return false;
    const QSqlRecord record = query.record();
    // Columns are found by name once: N1..N5 for a Lotto wheel and N1..N6 for a SuperEnalotto
    // contest.
    const int date = record.indexOf(QStringLiteral("DATAESTRA"));
    QList<int> columns;
    for (int i = 1; i <= (lotto ? 5 : 6); ++i)
        columns << record.indexOf(QStringLiteral("N") + QString::number(i));
    // The whole wheel is read once in date order; only the newest draws are kept, so that the
    // last one is really the latest draw in the archive.
    while (query.next()) {
        WinCheckDraw draw;
        draw.date = query.value(date).toDate();
        for (int column : columns)
            draw.numbers.Add(query.value(column).toInt()); // null reads as 0: no number
        // A date on which the wheel was not drawn (all numbers 0, as the Nazionale before it
        // began) is no draw: it could neither win nor cost a stake.
        if (!draw.numbers.IsEmpty()) draws.append(draw);
    }
    // With 12000 draws read, the first 2000 are removed, leaving the newest 10000 still oldest
    // first.
    if (draws.size() > MaxWinCheckDraws) draws.remove(0, draws.size() - MaxWinCheckDraws);
    return true;
}

bool LoadWinCheckSystem(TDM1& dm, const QString& table, int k, QList<DrawMask>& combinations,
                        QString& errorText) {
    combinations.clear();
    // The table name is written straight into the SQL text, so only the three known system tables
    // are accepted. k is limited to the 2..6 columns that a row has.
    if (!IsWinCheckTable(table) || k < 2 || k > 6) {
        errorText = QStringLiteral("Sistema non valido: ") + table;
        return false;
    }
    QString sql = QStringLiteral("select N1");
    for (int i = 2; i <= k; ++i)
        sql += QStringLiteral(", N") + QString::number(i);
    sql += QStringLiteral(" from ") + table + QStringLiteral(" where ") + dm.OwnRows(table) +
           QStringLiteral(" order by RIGA");
    QSqlQuery query = dm.NewQuery();
    query.setForwardOnly(true);
    if (!dm.OpenQuery(query, sql, errorText)) return false;
    while (query.next()) {
        DrawMask combination;
        for (int i = 0; i < k; ++i)
            combination.Add(query.value(i).toInt());
        combinations.append(combination);
    }
    return true;
}

// On x86-64 the count is built twice, with and without the processor's population count, and
// the loader picks the one the processor runs.
#if defined(__x86_64__) && defined(__GNUC__)
#define WITH_POPCOUNT_CLONES __attribute__((target_clones("popcnt", "default")))
#else
#define WITH_POPCOUNT_CLONES
#endif

// The array is reset on every call, so the caller can reuse one array across draws. A score can be
// at most 6, because neither set has more than six numbers, so it always fits the 7 slots.
WITH_POPCOUNT_CLONES bool CountDrawWins(const QList<DrawMask>& combinations, const DrawMask& draw,
                                        int minimum, std::array<int, 7>& counts) {
    counts.fill(0);
    bool any = false;
    for (const DrawMask& combination : combinations) {
        const int hits = Popcount(combination, draw);
        if (hits >= minimum) {
            ++counts[hits];
            any = true;
        }
    }
    return any;
}

QString WinCheckCompletedText(int rows) {
    return QStringLiteral("=== VERIFICA COMPLETATA ===\r\n") +
           (rows > 0 ? QStringLiteral("Estrazioni con vincite:") + QString::number(rows)
                     : QStringLiteral("Nessuna vincita."));
}

// Load failures return at once with rows still -1. Every later failure happens inside the
// transaction, so FSISWINS is rewritten only when the body returns true and the commit succeeds.
WinCheckResult RunWinCheck(TDM1& dm, const WinCheckRequest& request, Progress& progress) {
    WinCheckResult result;
    // Without a chosen score the lowest one counts: no score below 2 has a slot of its own.
    result.minimum = request.minimum < 2 ? 2 : request.minimum;

    QList<WinCheckDraw> draws;
    QString error;
    if (!LoadWinCheckDraws(dm, request.lotto, request.wheel, draws, error)) {
        result.messages << QStringLiteral("Errore in caricamento estrazioni:\r\n") + error
                        << QStringLiteral("Errore interno. Caricamento estrazioni.");
        return result;
    }

    QStringList failure;
    int rows = 0;
    // Each false return below leaves committed false and rows at -1; `failure` carries the text,
    // except after a stop.
    const bool committed = dm.RunInOwnTransaction(WorkKind::Systems, [&] {
        if (!dm.ClearTable(WinsTable)) {
            failure << QStringLiteral("Errore di sistema in cancellazione:") + dm.PeekLastError();
            return false;
        }
        QList<DrawMask> combinations;
        if (!LoadWinCheckSystem(dm, request.table, request.k, combinations, error)) {
            failure << QStringLiteral("Errore DB durante la ricerca vincite:") + error;
            return false;
        }
        if (combinations.isEmpty()) {
            failure << QStringLiteral(
                "Errore interno. Sistema da verificare senza righe disponibili.");
            return false;
        }
        result.combinations = int(combinations.size());

        QSqlQuery insert = dm.NewQuery();
        // Prepared once and only rebound for each winning draw.
        if (!insert.prepare(QStringLiteral(
                "insert into FSISWINS (RIGA, DATAESTRA, N1, N2, N3, N4, N5, N6, MARK, "
                "POSTAZIONE) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"))) {
            failure << QStringLiteral("Errore DB durante la ricerca vincite:") +
                           TDM1::MessageOf(insert);
            return false;
        }
        const int count = int(draws.size());
        // With lastOnly and 5 draws, first is 4, so only the newest draw is checked. With no
        // draws, first is 0 and the loop does not run.
        const int first = request.lastOnly ? std::max(0, count - 1) : 0;
        progress.SetRange(0, count);
        progress.SetPosition(first);
        std::array<int, 7> counts{};
        for (int d = first; d < count; ++d) {
            const WinCheckDraw& draw = draws.at(d);
            ++result.drawsChecked;
            if (CountDrawWins(combinations, draw.numbers, result.minimum, counts)) {
                // RIGA numbers the winning draws 1, 2, … in date order. N1..N6 take counts[1..6],
                // and scores below the minimum stay 0.
                insert.bindValue(0, rows + 1);
                insert.bindValue(1, draw.date);
                for (int h = 1; h <= 6; ++h)
                    insert.bindValue(1 + h, counts[h]);
                insert.bindValue(8, 0);
                insert.bindValue(9, dm.Workstation());
                if (!insert.exec()) {
                    failure << QStringLiteral("Errore DB durante la ricerca vincite:") +
                                   TDM1::MessageOf(insert);
                    return false;
                }
                ++rows;
                // Totals add up only the written rows. They are the input for the economic
                // summary.
                for (int h = 1; h <= 6; ++h)
                    result.totals[h] += counts[h];
            }
            progress.SetPosition(d + 1);
            progress.ProcessEvents();
            // The stop is checked after every draw. A stop abandons the whole transaction, so no
            // partial result is kept.
            if (progress.StopRequested()) {
                result.stopped = true;
                return false;
            }
        }
        return true;
    });
    if (committed) {
        result.rows = rows;
        return result;
    }
    result.messages = failure;
    // A commit the database refused is a failure the user must read too.
    if (failure.isEmpty() && !result.stopped)
        result.messages << QStringLiteral("Errore DB durante la ricerca vincite:") +
                               dm.PeekLastError();
    return result;
}

// The stake is one unit per combination per draw, split evenly over the C(k, m) sub-bets of size
// m. For k=3 and m=2, perSubBet is multiple/3: a 3-hit combination wins C(3,2)·multiple/3 =
// multiple, and a 2-hit one wins multiple/3. With 84 combinations over 10000 draws, the cost is
// 840000.
bool ComputeWinCheckEconomics(const WinCheckResult& result, int k, WinCheckEconomics& economics) {
    economics = WinCheckEconomics();
    const int m = result.minimum;
    const double multiple = LottoPrizeMultiple(m);
    // Fails when the check did not complete (rows -1), when LottoPrizeMultiple returns no positive
    // multiple for the minimum, or when the minimum exceeds the combination size.
    if (result.rows < 0 || multiple <= 0 || m > k) return false;
    economics.cost = qint64(result.combinations) * result.drawsChecked;
    const double perSubBet = multiple / double(CombinationCount(k, m));
    for (int h = m; h <= 6; ++h)
        economics.winnings += double(result.totals[h]) * double(CombinationCount(h, m)) * perSubBet;
    economics.returnPercent =
        economics.cost > 0 ? economics.winnings * 100.0 / double(economics.cost) : 0;
    return true;
}

QString WinCheckEconomicLine(const WinCheckResult& result, int k, const QLocale& locale) {
    WinCheckEconomics economics;
    if (!ComputeWinCheckEconomics(result, k, economics)) return QString();
    QString kind;
    // The bet name comes from the bet kind whose size equals the minimum. It stays empty if none
    // matches.
    for (const LottoBetKind& bet : LottoBetKinds)
        if (bet.k == result.minimum) kind = QString::fromUtf8(bet.singular).toLower();
    return QStringLiteral("Spesa: ") + locale.toString(economics.cost) + QStringLiteral(" (") +
           locale.toString(result.combinations) + QStringLiteral(" combinazioni x ") +
           locale.toString(result.drawsChecked) + QStringLiteral(" estrazioni, 1 per ") + kind +
           QStringLiteral(") - Vincite: ") + locale.toString(economics.winnings, 'f', 2) +
           QStringLiteral(" - Resa: ") + locale.toString(economics.returnPercent, 'f', 2) +
           QStringLiteral("%");
}
