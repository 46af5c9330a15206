/*
 * Recomputes the Lotto statistic tables inside one database transaction and keeps the first error
 * text for the caller. UpdateLottoStatistics runs a fixed list of steps. It clears the main stat,
 * computes per-wheel number stats and writes the five ranking tables, then builds the estimates,
 * the pyramid and the four pair-group tables, stamping each statistic's code with the cut-off
 * after its table. Draws are loaded one wheel at a time into m_draws, and during a run WheelDraws
 * keeps one copy per wheel for reuse. Failures go through Fail, which stores the text and returns
 * false, so calls chain as ok || Fail(...).
 */
#include "stats_l8/tdms.h"

#include "common/progress.h"
#include "storage/sql_text.h"
#include "storage/tdm1.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtGlobal>

#include <algorithm>
#include <functional>

// Indexed by position in the stamp calls of UpdateLottoStatistics: 0-4 the rankings, 5 and 7 the
// estimates, 6 the pyramid, 8-11 the pair groups; reordering shifts which code each step dates.
const QStringList LottoStatCodes = {
    QStringLiteral("L8RITAESTRA"), QStringLiteral("L8FREQESTRA"), QStringLiteral("L8RPRFESTRA"),
    QStringLiteral("L8RIS2ESTRA"), QStringLiteral("L8RIS3ESTRA"), QStringLiteral("L8STIMA"),
    QStringLiteral("L8PIRAESTRA"), QStringLiteral("L8STIMAUPD"),  QStringLiteral("L8RIGAGEMEL"),
    QStringLiteral("L8RIGAVERTI"), QStringLiteral("L8RIGACADEN"), QStringLiteral("L8RIGARADIC")};

namespace {

const QString CrLf = QStringLiteral("\r\n");

// Indexed by RankingKind in WriteRanking, so the order must follow that enum.
const char* const RankingTables[RankingCount] = {"FL8RITAESTRA", "FL8FREQESTRA", "FL8RPRFESTRA",
                                                 "FL8RIS2ESTRA", "FL8RIS3ESTRA"};

} // namespace

TDMS::TDMS(TDM1& dm)
    : m_dm(dm) {}

bool TDMS::Fail(const QString& text) {
    m_errorText = text;
    return false;
}

bool TDMS::Stamp(const QString& code, const QDate& date) {
    // True once the date is stored; otherwise the data module's last error becomes the stored
    // text.
    return m_dm.SetStatLastUpdate(code, date) || Fail(m_dm.TakeLastError());
}

bool TDMS::UpdateLottoStatistics(Progress& overall, Progress& step, const QDate& cutOff) {
    // The overall range is fixed at 15 and the position is capped with std::min, so the last steps
    // hold it at 15.
    overall.SetRange(0, 15);
    overall.SetPosition(0);
    step.SetPosition(0);

    // Returns false at the first code that cannot be stamped, which ends the run and its
    // transaction.
    const auto stamp = [&](std::initializer_list<int> codes) {
        for (int code : codes)
            if (!Stamp(LottoStatCodes[code], cutOff)) return false;
        return true;
    };
    const QList<int> twins = {11, 22, 33, 44, 55, 66, 77, 88};
    QList<int> cadences;
    // Ten groups of nine by last digit: ending 1 gives 1, 11, ..., 81 and ending 10 gives 10, 20,
    // ..., 90, 90 numbers in all.
    for (int ending = 1; ending <= 10; ++ending)
        for (int n = ending; n <= 90; n += 10)
            cadences << n;
    QList<int> radicals;
    // Eight groups of four: r = 3 adds 3, 30, 33 and 39, 32 numbers in all.
    for (int r = 1; r <= 8; ++r)
        radicals << r << r * 10 << r * 11 << r * 10 + 9;

    // Each stamp comes right after the table it dates, so a code is never stamped in a run whose
    // step for it failed.
    const std::function<bool()> steps[] = {
        [&] { return ClearMainStat(); },
        [&] { return ComputeNumberStats(step, cutOff); },
        [&] {
            return stamp({0, 1, 2, 3, 4});
        },
        [&] { return BuildEstimateRows(step); },
        [&] { return stamp({5}); },
        [&] { return BuildPyramid(true, step, cutOff); },
        [&] { return stamp({6}); },
        [&] { return UpdateEstimates(step); },
        [&] { return stamp({7}); },
        [&] {
            return BuildPairListRows(twins, int(twins.size()), cutOff,
                                     QStringLiteral("FL8RIGAGEMEL"), step);
        },
        [&] { return stamp({8}); },
        [&] { return BuildReversiblePairRows(QStringLiteral("FL8RIGAVERTI"), step, cutOff); },
        [&] { return stamp({9}); },
        [&] {
            return BuildFormationRows(cadences, int(cadences.size()) - 1, cutOff, 10, 9,
                                      QStringLiteral("FL8RIGACADEN"), step);
        },
        [&] { return stamp({10}); },
        [&] {
            return BuildFormationRows(radicals, int(radicals.size()) - 1, cutOff, 8, 4,
                                      QStringLiteral("FL8RIGARADIC"), step);
        },
        [&] { return stamp({11}); },
    };

    // Each wheel's draws are read once and serve every step of this run.
    m_keepDraws = true;
    m_keptCutOff = cutOff;
    // Resets the per-wheel flags so no copy from an earlier run is taken as loaded.
    m_kept.fill(false);
    // Swapping with an empty list releases each copy's storage rather than only emptying it.
    const auto forgetDraws = [&] {
        m_keepDraws = false;
        for (LottoDraws& draws : m_keptDraws)
            LottoDraws().swap(draws);
    };

    // The whole recompute is one transaction: a step that fails leaves every table as it was.
    bool stepFailed = false;
    // Returning false from the lambda rolls the run back; stepFailed later tells a failed step
    // from a failed commit.
    const bool committed = m_dm.RunInOwnTransaction(WorkKind::Lotto, [&] {
        int number = 0;
        for (const auto& run : steps) {
            ++number;
            if (!run()) {
                stepFailed = true;
                return false;
            }
            // number counts from 1, so position n means n steps are done.
            overall.SetPosition(std::min(number, 15));
            overall.Checkpoint();
        }
        return true;
    });
    // Runs on every outcome, so cached draws never outlive the run.
    forgetDraws();
    if (committed) return true;
    // Never started: another job, another PC's recompute or the server away says why.
    if (!m_dm.LastJobStarted()) return Fail(m_dm.TakeLastError());
    // The step's own error text stays, with a lost-server message, when there is one, put in front
    // of it.
    if (stepFailed) {
        const QString lost = m_dm.LostServerMessage();
        if (!lost.isEmpty()) m_errorText = lost + CrLf + m_errorText;
        return false;
    }
    // Reached when every step succeeded but the transaction still did not commit.
    return Fail(QStringLiteral("Errore in conferma dell'aggiornamento:") + CrLf +
                m_dm.TakeLastError());
}

bool TDMS::ClearMainStat() {
    QString errorText;
    // Deletes every row of FMAINSTAT.
    return m_dm.ExecSql(QStringLiteral("Pulizia MAINSTAT"),
                        QStringLiteral("delete from FMAINSTAT where 1=1 "), errorText) ||
           Fail(errorText);
}

// Draw loading -------------------------------------------------------------------------------

int TDMS::LoadWheelDraws(const QString& wheel, const QDate& cutOff) {
    return LoadDraws(wheel, cutOff, false);
}

int TDMS::LoadWheelDrawsFrom(const QString& wheel, const QDate& start) {
    return LoadDraws(wheel, start, true);
}

int TDMS::LoadDraws(const QString& wheel, const QDate& date, bool fromDate) {
    // Cleared first, so both the invalid-date return and the error return leave no draws behind.
    m_draws.clear();
    if (!date.isValid()) return 0; // no draw is on either side of no date
    // The plan walks the wheel's own date index between the bounds; left to itself the
    // optimizer walks the date index of every wheel and filters, twice as slow.
    const QString sql = QStringLiteral(" select * from LOTTO1 where RUOTA = ") +
                        QuotedSqlText(wheel) + QStringLiteral(" and DATAESTRA ") +
                        (fromDate ? QStringLiteral(">= ") : QStringLiteral("<= ")) +
                        DateToSqlLiteral(date) +
                        (fromDate ? QStringLiteral(" plan (LOTTO1 order IX_LOTTO1_RUOTA_DATA) "
                                                   "order by DATAESTRA asc ")
                                  : QStringLiteral(" plan (LOTTO1 order IX_LOTTO1_RUOTA_DATA_DESC) "
                                                   "order by DATAESTRA desc "));
    QSqlQuery query = m_dm.NewQuery();
    query.setForwardOnly(true);
    QString message;
    if (m_dm.OpenQuery(query, sql, message)) {
        const QSqlRecord record = query.record();
        // Column positions are looked up by name once, not for each row.
        const int dateColumn = record.indexOf(QStringLiteral("DATAESTRA"));
        int numberColumns[5];
        for (int p = 0; p < 5; ++p)
            numberColumns[p] = record.indexOf(QStringLiteral("N") + QString::number(p + 1));
        // At most MaxLoadedDraws rows: the newest up to the date when reading backward, the oldest
        // from the date when reading forward.
        m_draws.reserve(MaxLoadedDraws);
        while (int(m_draws.size()) < MaxLoadedDraws && query.next()) {
            LottoDraw draw;
            for (int p = 0; p < 5; ++p)
                draw.numbers[size_t(p)] = query.value(numberColumns[p]).toInt(); // NULL gives 0
            draw.date = query.value(dateColumn).toDate();
            m_draws.push_back(draw);
        }
        // An error raised while fetching rows still discards everything read so far.
        if (query.lastError().isValid()) message = TDM1::MessageOf(query);
    }
    query.finish();
    if (!message.isEmpty()) {
        m_draws.clear();
        m_errorText = QStringLiteral("Errore in caricamento estrazioni:") + CrLf + message;
        // -1 means a load error with the text stored; 0 means no draw and leaves m_errorText as it
        // was.
        return -1;
    }
    return int(m_draws.size());
}

const LottoDraws* TDMS::WheelDraws(int wheel, const QDate& cutOff) {
    const bool reuse = m_keepDraws && cutOff == m_keptCutOff;
    // Reuse only inside a keeping run and for its own cut-off; any other cut-off loads afresh into
    // m_draws.
    if (reuse && m_kept[size_t(wheel)]) return &m_keptDraws[size_t(wheel)];
    // An error (-1) and no draw (0) both give nullptr; only the error sets m_errorText, and
    // RecomputeFailureText explains the other case.
    if (LoadWheelDraws(WheelCodes[wheel], cutOff) < 1) return nullptr;
    // Outside a keeping run the result points at m_draws, which the next load overwrites, so
    // callers must finish with it first.
    if (!reuse) return &m_draws;
    // Copied so that later loads into m_draws leave this wheel's draws intact.
    m_keptDraws[size_t(wheel)] = m_draws;
    m_kept[size_t(wheel)] = true;
    return &m_keptDraws[size_t(wheel)];
}

// Number statistics and rankings ------------------------------------------------------------

bool TDMS::ComputeNumberStats(Progress& step, const QDate& cutOff) {
    step.SetRange(0, WheelCount);
    step.SetPosition(0);
    // Each wheel's array starts with number n at index n - 1 and zero counters; WriteRanking later
    // reorders it.
    for (WheelNumberStats& wheel : m_stats)
        for (int n = 1; n <= 90; ++n)
            wheel[size_t(n - 1)] = NumberStat{n, 0, 0, 0, 0, 0};

    for (int wheel = 0; wheel < WheelCount; ++wheel) {
        step.SetPosition(wheel + 1);
        step.Checkpoint();
        const LottoDraws* draws = WheelDraws(wheel, cutOff);
        if (!draws) return false;
        int failing = 0;
        // failing receives the number that made the wheel fail, and the message names it with the
        // wheel code.
        switch (ComputeWheelNumberStats(*draws, m_stats[size_t(wheel)], failing)) {
        case NumberStatFailure::None:
            break;
        case NumberStatFailure::NeverDrawn:
            return Fail(QStringLiteral("N.") + QString::number(failing) +
                        QStringLiteral(" non trovato Ritardo in ruota:") + WheelCodes[wheel] +
                        QStringLiteral(" La data massima estrazione è troppo bassa!"));
        case NumberStatFailure::TooFewAppearances:
            return Fail(QStringLiteral("N.") + QString::number(failing) +
                        QStringLiteral(" in ruota:") + WheelCodes[wheel] +
                        QStringLiteral(" Non trovate 10 uscite x la frequenza ! La data "
                                       "massima estrazione è troppo bassa!"));
        }
    }

    // Rankings are written only after every wheel's stats are computed.
    for (int kind = 0; kind < RankingCount; ++kind)
        if (!WriteRanking(RankingKind(kind))) return false;
    return true;
}

bool TDMS::WriteRanking(RankingKind kind) {
    // Sorting in place reorders the shared arrays, so afterwards index pos - 1 holds the number at
    // rank pos for this kind; the next kind sorts again from this order.
    for (WheelNumberStats& wheel : m_stats)
        SortWheelRanking(wheel, kind);
    const QString table = QLatin1String(RankingTables[kind]);
    if (!m_dm.ClearTable(table)) return Fail(m_dm.TakeLastError());
    // 90 rows, one per rank; row pos holds, for every wheel, the number at that rank and its
    // value.
    for (int pos = 1; pos <= 90; ++pos) {
        std::array<RankingPair, WheelCount> pairs;
        for (int wheel = 0; wheel < WheelCount; ++wheel) {
            const NumberStat& stat = m_stats[size_t(wheel)][size_t(pos - 1)];
            pairs[size_t(wheel)] = {stat.number, RankingValue(stat, kind)};
        }
        // The A columns get a default-constructed RankingPair.
        if (!InsertWheelRanking(table, pos, pairs, RankingPair())) return false;
    }
    return true;
}

bool TDMS::InsertWheelRanking(const QString& table, int pos,
                              const std::array<RankingPair, WheelCount>& pairs, RankingPair all) {
    // For pos 1 the column text grows as POS, then each wheel's letter with N and V, and last AN,
    // AV; the values follow in the same order.
    QString columns = QStringLiteral("POS");
    QString values = QString::number(pos);
    const auto add = [&](QChar letter, const RankingPair& pair) {
        columns +=
            QStringLiteral(", ") + letter + QStringLiteral("N, ") + letter + QLatin1Char('V');
        values += QStringLiteral(", ") + QString::number(pair.number) + QStringLiteral(", ") +
                  FloatToSqlText(pair.value);
    };
    for (int wheel = 0; wheel < WheelCount; ++wheel)
        add(WheelLetters[wheel], pairs[size_t(wheel)]);
    add(QLatin1Char('A'), all);
    const QString sql = QStringLiteral(" insert into ") + table + QStringLiteral(" (") + columns +
                        QStringLiteral(") values (") + values + QStringLiteral(") ");
    QString errorText;
    // The failing SQL is appended to the error text.
    return m_dm.ExecSql(QStringLiteral("Insert In tabella:") + table, sql, errorText) ||
           Fail(errorText + CrLf + sql);
}

QString TDMS::RecomputeFailureText(const QDate& cutOff) const {
    // A stored error wins; otherwise the reason follows from the cut-off: invalid means an empty
    // archive, valid means a wheel with no draw up to it.
    if (!m_errorText.isEmpty()) return m_errorText;
    if (!cutOff.isValid())
        return QStringLiteral("Archivio del Lotto vuoto: nessuna estrazione da elaborare.");
    return QStringLiteral("Aggiornamento non riuscito: una ruota non ha estrazioni fino al ") +
           DateToSqlText(cutOff) + QLatin1Char('.');
}
