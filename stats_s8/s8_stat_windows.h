#pragma once

#include "common/base_grid_window.h"
#include "common/grid/cell_style.h"
#include "stats_s8/s8_view_rules.h"

#include <QString>

class QLabel;
class QPushButton;

// The SuperEnalotto statistic windows: the number rankings side by side, the pyramid and the
// three per-position rankings. They only read their tables.
class TfrmVornS8StatGrid : public TfrmVornBase1Grid {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmVornS8StatGrid)

public:
    S8Stat Stat() const { return m_stat; }
    QPushButton* NotesButton() const { return m_notes; }
    QLabel* NoteLabel() const { return m_note; }           // the ratio window only
    QPushButton* ChartButton() const { return m_chart; }   // the position frequencies only
    QLabel* DelayNoteLabel() const { return m_delayNote; } // the delays and frequencies only

protected:
    TfrmVornS8StatGrid(S8Stat stat, const QString& objectName, QWidget* parent);
    void OnPrint() override;

private:
    CellStyle Style(int row, const QString& field) const;
    void CellDoubleClicked(int row, const QString& field);
    void ShowFrequencyChart();
    // The status line of the delay in the cell, empty when it holds none.
    QString DelayStatus(int row, const QString& field) const;

    S8Stat m_stat;
    QPushButton* m_notes = nullptr;
    QLabel* m_note = nullptr;
    QPushButton* m_chart = nullptr;
    QLabel* m_delayNote = nullptr;
};

class TfrmVornS8RITFESTRA final : public TfrmVornS8StatGrid {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmVornS8RITFESTRA)

public:
    explicit TfrmVornS8RITFESTRA(QWidget* parent = nullptr)
        : TfrmVornS8StatGrid(S8Stat::RitFreq, QStringLiteral("TfrmVornS8RITFESTRA"), parent) {}
};

class TfrmVornS8PIRAESTRA final : public TfrmVornS8StatGrid {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmVornS8PIRAESTRA)

public:
    explicit TfrmVornS8PIRAESTRA(QWidget* parent = nullptr)
        : TfrmVornS8StatGrid(S8Stat::Piramide, QStringLiteral("TfrmVornS8PIRAESTRA"), parent) {}
};

class TfrmVornS8RITAPOS final : public TfrmVornS8StatGrid {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmVornS8RITAPOS)

public:
    explicit TfrmVornS8RITAPOS(QWidget* parent = nullptr)
        : TfrmVornS8StatGrid(S8Stat::RitaPos, QStringLiteral("TfrmVornS8RITAPOS"), parent) {}
};

class TfrmVornS8FREQPOS final : public TfrmVornS8StatGrid {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmVornS8FREQPOS)

public:
    explicit TfrmVornS8FREQPOS(QWidget* parent = nullptr)
        : TfrmVornS8StatGrid(S8Stat::FreqPos, QStringLiteral("TfrmVornS8FREQPOS"), parent) {}
};

class TfrmVornS8RPRFPOS final : public TfrmVornS8StatGrid {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmVornS8RPRFPOS)

public:
    explicit TfrmVornS8RPRFPOS(QWidget* parent = nullptr)
        : TfrmVornS8StatGrid(S8Stat::RprfPos, QStringLiteral("TfrmVornS8RPRFPOS"), parent) {}
};

// Creates the window of a statistic, shows it modally and releases it.
void ShowSenalStatWindow(S8Stat stat, QWidget* parent);
