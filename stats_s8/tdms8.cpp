/*
 * Runs the SuperEnalotto recompute against the database through TDM1. UpdateSenalStatistics runs
 * three stages in one transaction: the number rankings, the pyramid and the per-position rankings.
 * Each stage loads the contests up to the cut-off date, reusing them while m_reuseDraws is set,
 * then computes in memory and rewrites its tables. Each stage is stamped with the cut-off right
 * after its tables are written. Errors are collected in m_errorText through Fail.
 */
#include "stats_s8/tdms8.h"

#include "common/helpers.h"
#include "common/progress.h"
#include "storage/sql_text.h"
#include "storage/tdm1.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariantList>
#include <QtGlobal>

// The order is used by index. Codes 0..4 are the number rankings, 5 is the pyramid and 6..8 are
// the positions, and RunStages stamps by these ranges.
const QStringList SenalStatCodes = {
    QStringLiteral("S8RITAESTRA"), QStringLiteral("S8FREQESTRA"), QStringLiteral("S8RPRFESTRA"),
    QStringLiteral("S8RIS2ESTRA"), QStringLiteral("S8RIS3ESTRA"), QStringLiteral("S8PIRAESTRA"),
    QStringLiteral("S8RITAPOS"),   QStringLiteral("S8FREQPOS"),   QStringLiteral("S8RPRFPOS")};

namespace {

const QString CrLf = QStringLiteral("\r\n");

// The number rankings in the order they are made, each from the order the previous one left.
const char* const NumberRankingTables[RankingCount] = {
    "FS8RITAESTRA", "FS8FREQESTRA", "FS8RPRFESTRA", "FS8RIS2ESTRA", "FS8RIS3ESTRA"};
// The per-position rankings: delay, frequency, ratio.
const char* const PositionRankingTables[3] = {"FS8RITAPOS", "FS8FREQPOS", "FS8RPRFPOS"};

} // namespace

TDMS8::TDMS8(TDM1& dm)
    : m_dm(dm) {}

bool TDMS8::Fail(const QString& text) {
    m_errorText = text;
    return false;
}

// Returns true when the stamp is written. Otherwise the data module's last error becomes the stage
// error.
bool TDMS8::Stamp(const QString& code, const QDate& date) {
    return m_dm.SetStatLastUpdate(code, date) || Fail(m_dm.TakeLastError());
}

// A stored stage error comes first. An invalid cut-off then means the archive is empty. Any other
// failure without a text means no contest was found up to the cut-off, as when LoadForStage loads
// zero rows.
QString TDMS8::RecomputeFailureText(const QDate& cutOff) const {
    if (!m_errorText.isEmpty()) return m_errorText;
    if (!cutOff.isValid())
        return QStringLiteral("Archivio del SuperEnalotto vuoto: nessun concorso da elaborare.");
    return QStringLiteral("Aggiornamento non riuscito: nessun concorso fino al ") +
           DateToSqlText(cutOff) + QLatin1Char('.');
}

// Full recompute -----------------------------------------------------------------------------

bool TDMS8::UpdateSenalStatistics(Progress& total, Progress& partial, const QDate& cutOff) {
    // The range of 8 matches the eight step() calls in RunStages.
    total.SetRange(0, 8);
    total.SetPosition(0);
    partial.SetPosition(0);
    total.Checkpoint();
    // The stage error is handed to the data module as its last error. After the transaction
    // returns false, TakeLastError refills m_errorText from it.
    const bool ok = m_dm.RunInOwnTransaction(WorkKind::Senal, [&] {
        if (RunStages(total, partial, cutOff)) return true;
        m_dm.SetLastError(m_errorText);
        return false;
    });
    // Later loads outside a recompute, such as the charts, always read the archive again.
    m_reuseDraws = false;
    if (!ok) m_errorText = m_dm.TakeLastError();
    return ok;
}

bool TDMS8::RunStages(Progress& total, Progress& partial, const QDate& cutOff) {
    // The contests are read once and serve the three stages.
    m_reuseDraws = true;
    // With no loaded cut-off, the first stage loads the contests and the other two reuse them.
    m_loadedCutOff = QDate();
    const auto step = [&](int position) {
        total.SetPosition(position);
        total.Checkpoint();
        return true;
    };
    const auto stamp = [&](int first, int last) {
        for (int code = first; code <= last; ++code)
            if (!Stamp(SenalStatCodes[code], cutOff)) return false;
        return true;
    };
    // The chain stops at the first false. For example, a failure in the pyramid stage leaves only
    // codes 0..4 stamped before the transaction reports failure. Steps 7 and 8 only bring the bar
    // to its end.
    return step(1) && ComputeSenalNumberStats(partial, cutOff) && step(2) && stamp(0, 4) &&
           step(3) && BuildSenalPyramid(partial, cutOff) && step(4) && stamp(5, 5) && step(5) &&
           ComputeSenalPositionStats(partial, cutOff) && step(6) && stamp(6, 8) && step(7) &&
           step(8);
}

// Contest loading ----------------------------------------------------------------------------

int TDMS8::LoadSenalDraws(const QDate& date) {
    return LoadDraws(date, false);
}

int TDMS8::LoadSenalDrawsFrom(const QDate& date) {
    return LoadDraws(date, true);
}

// Returns the number of contests loaded, 0 for an invalid date, or -1 with m_errorText set. At
// most MaxLoadedDraws rows are read. A load up to a date is newest first, so entry 0 is the latest
// contest on or before it.
int TDMS8::LoadDraws(const QDate& date, bool fromDate) {
    m_draws.clear();
    m_loadedCutOff = QDate();
    if (!date.isValid()) return 0; // no contest is on either side of no date
    const QString sql =
        fromDate ? QStringLiteral(" select * from senal81  where           DATAESTRA >= ") +
                       DateToSqlLiteral(date) + QStringLiteral(" ") +
                       QStringLiteral(" order by DATAESTRA Asc ")
                 : QStringLiteral(" select * from senal81  where           DATAESTRA <= ") +
                       DateToSqlLiteral(date) + QStringLiteral(" ") +
                       QStringLiteral(" order by DATAESTRA Desc ");
    QSqlQuery query = m_dm.NewQuery();
    query.setForwardOnly(true);
    QString message;
    if (m_dm.OpenQuery(query, sql, message)) {
        const QSqlRecord record = query.record();
        const int dateColumn = record.indexOf(QStringLiteral("DATAESTRA"));
        int columns[SenalColumnCount];
        for (int c = 0; c < SenalColumnCount; ++c)
            columns[c] = record.indexOf(SenalColumnNames[c]);
        m_draws.reserve(size_t(MaxLoadedDraws));
        while (int(m_draws.size()) < MaxLoadedDraws && query.next()) {
            SenalDraw draw;
            for (int c = 0; c < SenalColumnCount; ++c)
                draw.numbers[size_t(c)] = query.value(columns[c]).toInt(); // null gives 0
            draw.date = query.value(dateColumn).toDate();
            m_draws.push_back(draw);
        }
        // An error while reading rows discards the rows already read, so a partial load is never
        // used.
        if (query.lastError().isValid()) message = TDM1::MessageOf(query);
    }
    query.finish();
    if (!message.isEmpty()) {
        m_draws.clear();
        m_errorText = QStringLiteral("Errore in caricamento estrazioni:") + CrLf + message;
        return -1;
    }
    return int(m_draws.size());
}

// Reuses the loaded contests only during a recompute and only for the same cut-off. A load with no
// contest returns false without an error text.
bool TDMS8::LoadForStage(const QDate& cutOff) {
    if (m_reuseDraws && m_loadedCutOff.isValid() && m_loadedCutOff == cutOff)
        return !m_draws.empty();
    if (LoadSenalDraws(cutOff) < 1) return false;
    m_loadedCutOff = cutOff;
    return true;
}

// Stage 1: number statistics and their five rankings ------------------------------------------

bool TDMS8::ComputeSenalNumberStats(Progress& partial, const QDate& cutOff) {
    // On failure the partial bar stops at the failing number. For example, number 37 without
    // enough outings leaves it at 37 of 90.
    partial.SetRange(0, 90);
    partial.SetPosition(0);
    if (!LoadForStage(cutOff)) return false;
    WheelNumberStats stats{};
    int failing = 0;
    const NumberStatFailure failure = ComputeSenalPoolStats(m_draws, stats, failing);
    partial.SetPosition(failure == NumberStatFailure::None ? 90 : failing);
    partial.Checkpoint();
    if (failure == NumberStatFailure::NeverDrawn)
        return Fail(QStringLiteral("N.") + QString::number(failing) +
                    QStringLiteral(" non trovato Ritardo SUPERENALOTTO La data massima estrazione "
                                   "è troppo bassa!"));
    if (failure == NumberStatFailure::TooFewAppearances)
        return Fail(QStringLiteral("N.") + QString::number(failing) +
                    QStringLiteral(" SUPERENALOTTO Non trovate 10 uscite x la frequenza ! La data "
                                   "massima estrazione è troppo bassa!"));

    const auto appending = Appending();
    for (int kind = 0; kind < RankingCount; ++kind) {
        // The sort works in place, so each ranking starts from the order the previous one left.
        SortWheelRanking(stats, RankingKind(kind));
        const QString table = QLatin1String(NumberRankingTables[kind]);
        if (!m_dm.ClearTable(table)) return Fail(m_dm.TakeLastError());
        // Row pos holds the number at rank pos, stats[pos - 1], and its value for this ranking.
        for (int pos = 1; pos <= 90; ++pos) {
            const NumberStat& stat = stats[size_t(pos - 1)];
            if (!InsertSenalRanking(table, pos, stat.number, RankingValue(stat, RankingKind(kind))))
                return false;
        }
    }
    return true;
}

// Stage 2: the pyramid ---------------------------------------------------------------------

bool TDMS8::BuildSenalPyramid(Progress& partial, const QDate& cutOff) {
    partial.SetRange(0, 90);
    partial.SetPosition(0);
    if (!LoadForStage(cutOff)) return false;
    const auto rows = ComputeSenalPyramid(m_draws);
    const QString table = QStringLiteral("FS8PIRAESTRA");
    if (!m_dm.ClearTable(table)) return Fail(m_dm.TakeLastError());
    const auto appending = Appending();
    // RIT is the row index. RIT 0 is the newest contest, and row r is the contest r places back.
    for (int rit = 0; rit < int(rows.size()); ++rit)
        if (!InsertSenalPyramidRow(table, rit, rows[size_t(rit)])) return false;
    return true;
}

// Stage 3: per-position rankings --------------------------------------------------------------

bool TDMS8::ComputeSenalPositionStats(Progress& partial, const QDate& cutOff) {
    partial.SetRange(0, SenalPositionCount);
    partial.SetPosition(0);
    if (!LoadForStage(cutOff)) return false;
    // The global scope selects the in-memory computation rather than this member of the same name.
    SenalPositionStats stats = ::ComputeSenalPositionStats(m_draws);
    partial.SetPosition(SenalPositionCount);
    partial.Checkpoint();

    const RankingKind kinds[3] = {RankDelay, RankFrequency, RankRatio};
    const auto appending = Appending();
    for (int t = 0; t < 3; ++t) {
        // All eight positions are sorted by the same kind before writing, so row pos lines up rank
        // pos of every position.
        for (WheelNumberStats& position : stats)
            SortWheelRanking(position, kinds[t]);
        const QString table = QLatin1String(PositionRankingTables[t]);
        if (!m_dm.ClearTable(table)) return Fail(m_dm.TakeLastError());
        for (int pos = 1; pos <= 90; ++pos) {
            std::array<RankingPair, SenalPositionCount> pairs;
            for (int p = 0; p < SenalPositionCount; ++p) {
                const NumberStat& stat = stats[size_t(p)][size_t(pos - 1)];
                pairs[size_t(p)] = {stat.number, RankingValue(stat, kinds[t])};
            }
            if (!InsertSenalPositionRow(table, pos, pairs)) return false;
        }
    }
    return true;
}

// Single rows ------------------------------------------------------------------------------

bool TDMS8::AppendRow(const QString& caption, const QString& table, const QString& columns,
                      const QVariantList& values, const std::function<QString()>& statementText) {
    // Within a stage each table keeps one prepared insert; a row on its own prepares its own.
    QSqlQuery single;
    // A row written outside a stage gets a fresh query that is dropped when the call returns.
    QSqlQuery* insert = &single;
    if (m_appending) {
        auto found = m_prepared.find(table);
        // The first row for a table creates its query, and later rows of the same stage reuse it.
        if (found == m_prepared.end()) found = m_prepared.emplace(table, m_dm.NewQuery()).first;
        insert = &found->second;
    } else {
        single = m_dm.NewQuery();
    }
    // Only a query without a statement is prepared. A reused insert skips straight to binding.
    if (insert->lastQuery().isEmpty()) {
        QStringList marks;
        // There is one placeholder per value, so the caller's column list must have as many names
        // as values.
        for (qsizetype i = 0; i < values.size(); ++i)
            marks << QStringLiteral("?");
        if (!insert->prepare(QStringLiteral("insert into ") + table + QStringLiteral(" (") +
                             columns + QStringLiteral(") values (") + marks.join(QLatin1Char(',')) +
                             QLatin1Char(')')))
            return Fail(caption + QLatin1Char(':') + TDM1::MessageOf(*insert) + CrLf +
                        statementText());
    }
    // Values bind by position in the order of the column list.
    for (qsizetype i = 0; i < values.size(); ++i)
        insert->bindValue(int(i), values[i]);
    if (insert->exec()) return true;
    // The message combines the caption, the driver's text and the template statement with the
    // row's values filled in.
    return Fail(caption + QLatin1Char(':') + TDM1::MessageOf(*insert) + CrLf + statementText());
}

void TDMS8::BeginAppending() {
    // Clearing first means a new stage never reuses a statement prepared in an earlier one.
    m_prepared.clear();
    m_appending = true;
}

void TDMS8::EndAppending() {
    m_appending = false;
    m_prepared.clear(); // no statement outlives its stage
}

// The seven extra columns are always written as 0.0. Only POS, NU and VA carry data.
bool TDMS8::InsertSenalRanking(const QString& table, int pos, int number, double value) {
    // On failure the error shows the statement as the template writes it.
    const auto statement = [&] {
        QString sql = QStringLiteral(
            " insert into :TBNAME  (   POS  ,NU  ,VA  ,MXS  ,SSV  ,SSP  ,MXT  ,STV  ,STP  ,ATT  ) "
            "values  (   :POS  ,:NU  ,:VA  ,:MXS  ,:SSV  ,:SSP  ,:MXT  ,:STV  ,:STP  ,:ATT  ) ");
        ReplaceFirst(sql, QStringLiteral(":TBNAME"), table);
        ReplaceFirst(sql, QStringLiteral(":POS"), QString::number(pos));
        ReplaceFirst(sql, QStringLiteral(":NU"), QString::number(number));
        ReplaceFirst(sql, QStringLiteral(":VA"), FloatToSqlText(value));
        for (const char* reserved : {":MXS", ":SSV", ":SSP", ":MXT", ":STV", ":STP", ":ATT"})
            ReplaceFirst(sql, QLatin1String(reserved), QStringLiteral("0.0"));
        return sql;
    };
    return AppendRow(QStringLiteral("Insert In tabella:") + table, table,
                     QStringLiteral("POS, NU, VA, MXS, SSV, SSP, MXT, STV, STP, ATT"),
                     {pos, number, value, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0}, statement);
}

bool TDMS8::InsertSenalPyramidRow(const QString& table, int rit,
                                  const std::array<int, SenalDrawnCount>& numbers) {
    const auto statement = [&] {
        QString sql = QStringLiteral(" insert into :TBNAME  (   RIT  , N1  , N2  , N3  , N4  , N5  "
                                     ", N6  )  values  (    :RIT  , :N1  , :N2  , :N3  , :N4  , "
                                     ":N5  , :N6  )  ");
        ReplaceFirst(sql, QStringLiteral(":TBNAME"), table);
        ReplaceFirst(sql, QStringLiteral(":RIT"), QString::number(rit));
        for (int c = 0; c < SenalDrawnCount; ++c)
            ReplaceFirst(sql, QStringLiteral(":N") + QString::number(c + 1),
                         QString::number(numbers[size_t(c)]));
        return sql;
    };
    // The value order is RIT and then N1..N6, matching the column list passed below. Zeros are the
    // columns where no number's last outing falls.
    QVariantList values{rit};
    for (int n : numbers)
        values << n;
    return AppendRow(QStringLiteral("Insert In tabella:PIRAMIDALE superEnal"), table,
                     QStringLiteral("RIT, N1, N2, N3, N4, N5, N6"), values, statement);
}

bool TDMS8::InsertSenalPositionRow(const QString& table, int pos,
                                   const std::array<RankingPair, SenalPositionCount>& pairs) {
    // The suffixes follow the position order of SenalPositionStats: N1..N6, then the Jolly and the
    // SuperStar.
    const QString suffixes[SenalPositionCount] = {
        QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
        QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("J"), QStringLiteral("S")};
    const auto statement = [&] {
        QString sql = QStringLiteral(
            " insert into :TBNAME  (   POS  ,N1  ,V1  ,N2  ,V2  ,N3  ,V3  ,N4  ,V4  ,N5  ,V5  ,N6  "
            ",V6  ,NJ  ,VJ  ,NS  ,VS  ,NA  ,VA  ) values  (   :POS  ,:N1  ,:V1  ,:N2  ,:V2  ,:N3  "
            ",:V3  ,:N4  ,:V4  ,:N5  ,:V5  ,:N6  ,:V6  ,:NJ  ,:VJ  ,:NS  ,:VS  ,:NA  ,:VA  ) ");
        ReplaceFirst(sql, QStringLiteral(":TBNAME"), table);
        ReplaceFirst(sql, QStringLiteral(":POS"), QString::number(pos));
        for (int p = 0; p < SenalPositionCount; ++p) {
            ReplaceFirst(sql, QStringLiteral(":N") + suffixes[p],
                         QString::number(pairs[size_t(p)].number));
            ReplaceFirst(sql, QStringLiteral(":V") + suffixes[p],
                         FloatToSqlText(pairs[size_t(p)].value));
        }
        // The all-positions pair NA and VA is always written as zero.
        ReplaceFirst(sql, QStringLiteral(":NA"), QStringLiteral("0"));
        ReplaceFirst(sql, QStringLiteral(":VA"), FloatToSqlText(0.0));
        return sql;
    };
    QStringList columns{QStringLiteral("POS")};
    QVariantList values{pos};
    for (int p = 0; p < SenalPositionCount; ++p) {
        columns << QStringLiteral("N") + suffixes[p] << QStringLiteral("V") + suffixes[p];
        values << pairs[size_t(p)].number << pairs[size_t(p)].value;
    }
    columns << QStringLiteral("NA") << QStringLiteral("VA");
    // NA and VA are appended last to both lists, keeping column names and values paired.
    values << 0 << 0.0;
    return AppendRow(QStringLiteral("Insert In tabella:") + table, table,
                     columns.join(QStringLiteral(", ")), values, statement);
}
