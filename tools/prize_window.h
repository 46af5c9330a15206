#pragma once

#include "common/base_window.h"

class QComboBox;
class QLabel;
class QPushButton;

// The Lotto prize calculator: what one unit staked on each combination pays when a count of
// numbers is played on one wheel for one kind of win.
class TfrmVornL8PREMIO final : public TfrmVornBase {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmVornL8PREMIO)

public:
    explicit TfrmVornL8PREMIO(QWidget* parent = nullptr);

    double UnitPrize() const { return m_unitPrize; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FillCounts();
    void Recompute();
    void Confirm();

    QComboBox* m_ddlGiocata = nullptr;
    QComboBox* m_ddlNumeri = nullptr;
    QLabel* m_lblCombinazioni = nullptr;
    QLabel* m_lblPremio = nullptr;
    QLabel* m_lblWarning = nullptr;
    QPushButton* m_btnOK = nullptr;
    double m_unitPrize = 0;
};

// Shows the calculator; true with the unit prize when the user confirms a prize above 1,
// otherwise false and 0.
bool AskLottoPrize(QWidget* parent, double& prize);
