#pragma once

#include "common/base_window.h"
#include "common/grid/cell_style.h"
#include "common/highlight_set.h"

#include <QDate>
#include <QString>

class BandedGrid;
struct DelayChartData;
class QComboBox;
class QFrame;
class QLabel;
class Progress;
class QProgressBar;
class QPushButton;

// The historical statistics of a game: every outing of every number since 1946 from its 11th
// on, the summary rows (maxima, minima, averages) first; the replay on request.
class THistoryStatWindow : public TfrmVornBase {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(THistoryStatWindow)

public:
    // The tail of the band caption, after the game or wheel's name and before the date.
    static inline const QString BandTail = QStringLiteral(
        " calcolate dal 1946. Valori riportati per ogni numero, dopo le prime 10 uscite. "
        "Statistiche aggiornate al: ");
    // The band caption while the replay has not filled the table yet.
    static inline const QString NotComputedTail = QStringLiteral(
        ": statistiche storiche non ancora calcolate. Premere \"Forza il RICALCOLO\" per "
        "calcolarle.");
    static inline const QString FooterHint = QStringLiteral(
        "Fare clic con il tasto destro nella barra sotto la griglia, sotto una colonna, per "
        "calcolarne il minimo, il massimo o la media");

    BandedGrid* Grid() const { return m_grid; }
    QProgressBar* Bar() const { return m_bar; }
    QFrame* ToolsPanel() const { return m_tools; }
    QPushButton* StopButton() const { return m_stop; }
    // The wheel code of the rows shown ("S8" for the SuperEnalotto), empty when none.
    virtual QString WheelCode() const = 0;

protected:
    THistoryStatWindow(bool senal, const QString& title, QWidget* parent);

    // Reads the grid again for the current wheel: band caption, bar to 0, the query.
    void LoadGrid();
    // Runs the replay of the current wheel after asking; true when it ran (either way).
    void Recompute();
    QDate CutOffDate() const;
    // The query of the rows shown, empty when there is none.
    virtual QString Query() const = 0;
    virtual QString BandCaption() const = 0;
    // What the rows are about: the wheel's or the game's name.
    virtual QString Subject() const = 0;
    virtual QString RecomputeQuestion() const = 0;
    // The replay with summary from 1 January 1946, transaction managed; false with `error`.
    virtual bool RunReplay(Progress& progress, QString& error) = 0;
    // The delay chart of `number` on the window's wheel; false with `error`.
    virtual bool LoadDelayChart(int number, DelayChartData& chart, QString& error) const = 0;
    // After a replay the grid is read again; the Lotto window then shows only the wheel's name.
    virtual void AfterReplay() { LoadGrid(); }
    void SetBandCaption(const QString& caption);
    void Refresh();

    QFrame* m_toolBand = nullptr;

private:
    CellStyle Style(int row, const QString& field) const;
    void CellDoubleClicked(int row, const QString& field);
    void Print();
    void Export();
    void ShowNotes();

    const bool m_senal;
    const QString m_title;
    HighlightSet m_highlight;
    BandedGrid* m_grid = nullptr;
    QFrame* m_tools = nullptr;
    QProgressBar* m_bar = nullptr;
    QPushButton* m_stop = nullptr;
};
