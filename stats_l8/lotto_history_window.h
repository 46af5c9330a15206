#pragma once

#include "stats/history_window.h"

class QComboBox;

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
    QString Subject() const override;
    QString RecomputeQuestion() const override;
    bool RunReplay(Progress& progress, QString& error) override;
    void AfterReplay() override;
    bool LoadDelayChart(int number, DelayChartData& chart, QString& error) const override;

private:
    int WheelIndex() const; // 0-based, -1 when none is chosen
    void WheelChosen(int index);

    QComboBox* m_wheel = nullptr;
};
