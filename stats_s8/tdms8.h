#pragma once

#include "stats_s8/senal_stats_compute.h"
#include "storage/current_module.h"

#include <QDate>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <map>

class Progress;
class TDM1;

// The SuperEnalotto statistics module: recomputes the number rankings, the pyramid and the
// per-position rankings from the contests of SENAL81 in one transaction of TDM1, keeps the
// contests it loaded last and the text of the last failure. It never shows a message.
class TDMS8 final : public CurrentModule<TDMS8> {
public:
    explicit TDMS8(TDM1& dm);

    // The full recompute up to the cut-off date, in a transaction of its own: every table and
    // every statistic date is replaced, or none. `total` goes 0..8 over the stages, `partial`
    // follows the stage that runs.
    bool UpdateSenalStatistics(Progress& total, Progress& partial, const QDate& cutOff);

    // The text of the last failure; the caller empties it after showing it.
    QString GetErrorText() const { return m_errorText; }
    void ClearErrorText() { m_errorText.clear(); }
    // What to tell the user about a failed recompute up to `cutOff`: the error text, or, when
    // the failure left none (no contest up to that date), a text saying so.
    QString RecomputeFailureText(const QDate& cutOff) const;

    // The contest buffer: at most MaxLoadedDraws contests. LoadSenalDraws keeps those dated on
    // or before the date, newest first; LoadSenalDrawsFrom those on or after it, oldest first.
    // Both return the count, or -1 after a database error (error text set).
    int LoadSenalDraws(const QDate& date);
    int LoadSenalDrawsFrom(const QDate& date);
    const SenalDraws& Draws() const { return m_draws; }

    // The three stages, each usable on its own inside the caller's transaction.
    bool ComputeSenalNumberStats(Progress& partial, const QDate& cutOff);
    bool BuildSenalPyramid(Progress& partial, const QDate& cutOff);
    bool ComputeSenalPositionStats(Progress& partial, const QDate& cutOff);

    // The historical replay of the contests (wheel code "S8") into FS8STORISTAT, as
    // TDMS::BuildLottoHistory does for a Lotto wheel; the summary rows carry SenalCutOffDate.
    bool BuildSenalHistory(bool summary, const QString& wheel, const QDate& start,
                           bool manageTransaction, Progress& progress);
    int HistoryRows() const { return m_historyRows; }

    // Single rows.
    bool InsertSenalRanking(const QString& table, int pos, int number, double value);
    bool InsertSenalPyramidRow(const QString& table, int rit,
                               const std::array<int, SenalDrawnCount>& numbers);
    // `pairs`: number and value at this rank for N1..N6, the Jolly and the SuperStar.
    bool InsertSenalPositionRow(const QString& table, int pos,
                                const std::array<RankingPair, SenalPositionCount>& pairs);

private:
    int LoadDraws(const QDate& date, bool fromDate);
    // Loads the contests up to the cut-off date; false (error text as the load left it) when
    // fewer than one could be loaded.
    bool LoadForStage(const QDate& cutOff);
    bool RunStages(Progress& total, Progress& partial, const QDate& cutOff);
    bool Stamp(const QString& code, const QDate& date);
    // Appends one row; on failure the error text is the caption, the database's message and
    // the statement a single insert of the row would have sent.
    bool AppendRow(const QString& caption, const QString& table, const QString& columns,
                   const QVariantList& values, const std::function<QString()>& statementText);
    // While a stage writes its tables, each table keeps one prepared insert.
    void BeginAppending();
    void EndAppending();
    struct AppendingScope {
        TDMS8* module;
        ~AppendingScope() { module->EndAppending(); }
    };
    [[nodiscard]] AppendingScope Appending() {
        BeginAppending();
        return {this};
    }
    bool Fail(const QString& text);

    TDM1& m_dm;
    QString m_errorText;
    SenalDraws m_draws;
    int m_historyRows = 0;
    // During a full recompute the stages share one load of the contests.
    bool m_reuseDraws = false;
    QDate m_loadedCutOff;
    bool m_appending = false;
    std::map<QString, QSqlQuery> m_prepared;
};

// The FSTATLIST codes stamped by the full recompute, in the order it stamps them.
extern const QStringList SenalStatCodes;
