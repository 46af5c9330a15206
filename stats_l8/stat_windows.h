/*
 * Declares the shared Lotto statistic grid window and one final subclass per L8Stat. Each subclass
 * only passes its stat and its own class name, as object name, to the protected base constructor,
 * so the base alone decides layout, query and tools. The accessors expose child widgets that stay
 * null when the stat does not create them, and ShowStatWindow is the entry that builds and runs
 * one of the subclasses.
 */
#pragma once

#include "common/base_grid_window.h"
#include "common/grid/cell_style.h"
#include "stats_l8/l8_view_rules.h"

class CheckListCombo;
class QLabel;
class QPushButton;

// The Lotto statistic windows over one table each: the five rankings, the pyramid and the four
// group-row tables. They only read their table.
class TfrmVornL8StatGrid : public TfrmVornBase1Grid {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmVornL8StatGrid)

public:
    L8Stat Stat() const { return m_stat; }
    CheckListCombo* WheelList() const { return m_wheels; } // group rows only
    QPushButton* NotesButton() const { return m_notes; }   // not in the group rows
    QPushButton* ChartButton() const { return m_chart; }   // the frequencies only
    QLabel* DelayNoteLabel() const { return m_delayNote; } // the delays only

protected:
    // Protected, so only the subclasses below construct it; stat fixes the layout, query and tools
    // for the window's whole life.
    TfrmVornL8StatGrid(L8Stat stat, const QString& objectName, QWidget* parent);
    void OnPrint() override;

private:
    // Paint callback bound to the grid in the constructor; it returns a default style while the
    // grid exports.
    CellStyle Style(int row, const QString& field) const;
    // Connected only for stats that are not group rows; toggles the annotation of the clicked
    // number.
    void CellDoubleClicked(int row, const QString& field);
    // Connected only in group-row windows, the only ones where m_wheels is created.
    void WheelsChanged();
    // The wheel code whose number a cell holds, empty for the other cells.
    QString NumberWheel(const QString& field) const;
    // Its button exists only for L8Stat::Frequenze.
    void ShowFrequencyChart();
    // The status line of the delay in the cell, empty when it holds none.
    QString DelayStatus(int row, const QString& field) const;

    // Set once in the constructor; every branch that differs by statistic reads it.
    L8Stat m_stat;
    // Child of the tools panel, created only for group-row stats.
    CheckListCombo* m_wheels = nullptr;
    // These three are set only in their branch of the constructor and otherwise stay null.
    QPushButton* m_notes = nullptr;
    QPushButton* m_chart = nullptr;
    QLabel* m_delayNote = nullptr;
};

// Delays: the only window that gets the delay status line.
class TfrmVornL8RITAESTRA final : public TfrmVornL8StatGrid {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmVornL8RITAESTRA)

public:
    explicit TfrmVornL8RITAESTRA(QWidget* parent = nullptr)
        : TfrmVornL8StatGrid(L8Stat::Ritardi, QStringLiteral("TfrmVornL8RITAESTRA"), parent) {}
};

// Frequencies: the only window that gets the frequency chart button.
class TfrmVornL8FREQESTRA final : public TfrmVornL8StatGrid {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmVornL8FREQESTRA)

public:
    explicit TfrmVornL8FREQESTRA(QWidget* parent = nullptr)
        : TfrmVornL8StatGrid(L8Stat::Frequenze, QStringLiteral("TfrmVornL8FREQESTRA"), parent) {}
};

class TfrmVornL8RPRFESTRA final : public TfrmVornL8StatGrid {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmVornL8RPRFESTRA)

public:
    explicit TfrmVornL8RPRFESTRA(QWidget* parent = nullptr)
        : TfrmVornL8StatGrid(L8Stat::RappRitFreq, QStringLiteral("TfrmVornL8RPRFESTRA"), parent) {}
};

class TfrmVornL8RIS2ESTRA final : public TfrmVornL8StatGrid {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmVornL8RIS2ESTRA)

public:
    explicit TfrmVornL8RIS2ESTRA(QWidget* parent = nullptr)
        : TfrmVornL8StatGrid(L8Stat::Somma2, QStringLiteral("TfrmVornL8RIS2ESTRA"), parent) {}
};

class TfrmVornL8RIS3ESTRA final : public TfrmVornL8StatGrid {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmVornL8RIS3ESTRA)

public:
    explicit TfrmVornL8RIS3ESTRA(QWidget* parent = nullptr)
        : TfrmVornL8StatGrid(L8Stat::Somma3, QStringLiteral("TfrmVornL8RIS3ESTRA"), parent) {}
};

// Pyramid: styled, annotated and printed through the pyramid variants of the shared helpers.
class TfrmVornL8PIRAESTRA final : public TfrmVornL8StatGrid {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmVornL8PIRAESTRA)

public:
    explicit TfrmVornL8PIRAESTRA(QWidget* parent = nullptr)
        : TfrmVornL8StatGrid(L8Stat::Piramide, QStringLiteral("TfrmVornL8PIRAESTRA"), parent) {}
};

// Twins, and with the three classes below the group-row windows: wheel check list, no annotation
// tools.
class TfrmVornL8RIGAGEMEL final : public TfrmVornL8StatGrid {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmVornL8RIGAGEMEL)

public:
    explicit TfrmVornL8RIGAGEMEL(QWidget* parent = nullptr)
        : TfrmVornL8StatGrid(L8Stat::Gemelli, QStringLiteral("TfrmVornL8RIGAGEMEL"), parent) {}
};

class TfrmVornL8RIGAVERTI final : public TfrmVornL8StatGrid {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmVornL8RIGAVERTI)

public:
    explicit TfrmVornL8RIGAVERTI(QWidget* parent = nullptr)
        : TfrmVornL8StatGrid(L8Stat::Vertibili, QStringLiteral("TfrmVornL8RIGAVERTI"), parent) {}
};

class TfrmVornL8RIGACADEN final : public TfrmVornL8StatGrid {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmVornL8RIGACADEN)

public:
    explicit TfrmVornL8RIGACADEN(QWidget* parent = nullptr)
        : TfrmVornL8StatGrid(L8Stat::Cadenze, QStringLiteral("TfrmVornL8RIGACADEN"), parent) {}
};

class TfrmVornL8RIGARADIC final : public TfrmVornL8StatGrid {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmVornL8RIGARADIC)

public:
    explicit TfrmVornL8RIGARADIC(QWidget* parent = nullptr)
        : TfrmVornL8StatGrid(L8Stat::Radicali, QStringLiteral("TfrmVornL8RIGARADIC"), parent) {}
};

// Creates the window of a statistic, shows it modally and releases it.
void ShowStatWindow(L8Stat stat, QWidget* parent);
