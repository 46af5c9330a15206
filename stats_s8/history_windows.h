#pragma once

#include "common/base_window.h"
#include "common/grid/cell_style.h"
#include "common/highlight_set.h"

#include <QDate>
#include <QString>

class BandedGrid;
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
    static inline const QString FooterHint = QStringLiteral(
        "Fare click con il tasto destro, (nella barra sotto la griglia) sotto una colonna, per "
        "calcolare minimi (Min), massimi (Max) e medie (Average)");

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
    virtual QString RecomputeQuestion() const = 0;
    // The replay with summary from 1 January 1946, transaction managed; false with `error`.
    virtual bool RunReplay(Progress& progress, QString& error) = 0;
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

// The Lotto version: one wheel at a time, chosen in "RUOTA DI".
class TfrmVornL8STORISTAT final : public THistoryStatWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmVornL8STORISTAT)

public:
    static inline const QString Title = QStringLiteral("Stat. Storico Lotto: Riepilogo per ruota");
    static inline const QString NoWheelItem = QStringLiteral("- Seleziona Ruota -");

    // `wheelIndex`: 0 for no wheel, 1..11 for BA..RN.
    explicit TfrmVornL8STORISTAT(int wheelIndex = 0, QWidget* parent = nullptr);

    QComboBox* WheelChoice() const { return m_wheel; }
    QString WheelCode() const override;

protected:
    void showEvent(QShowEvent* event) override;
    QString Query() const override;
    QString BandCaption() const override;
    QString RecomputeQuestion() const override;
    bool RunReplay(Progress& progress, QString& error) override;
    void AfterReplay() override;

private:
    int WheelIndex() const; // 0-based, -1 when none is chosen
    void WheelChosen(int index);

    QComboBox* m_wheel = nullptr;
};

// The SuperEnalotto version: the contests as one wheel, "S8".
class TfrmVornS8STORISTAT final : public THistoryStatWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmVornS8STORISTAT)

public:
    static inline const QString Title = QStringLiteral("Stat. Storico SuperEnalotto");

    explicit TfrmVornS8STORISTAT(QWidget* parent = nullptr);
    QString WheelCode() const override;

protected:
    void showEvent(QShowEvent* event) override;
    QString Query() const override;
    QString BandCaption() const override;
    QString RecomputeQuestion() const override;
    bool RunReplay(Progress& progress, QString& error) override;
};
