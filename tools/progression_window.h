#pragma once

#include "common/base_grid_window.h"
#include "tools/progression_plan.h"

class QComboBox;
class QLineEdit;
class QPushButton;

// The betting progressions window: the user describes a plan of bets (profit in value or in
// percent, stop at an outlay or after a number of bets, fraction, first stake, payout), the
// plan goes into FUTPROGRES and the grid shows it.
class TfrmVornUTPROGRES final : public TfrmVornBase1Grid {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmVornUTPROGRES)

public:
    explicit TfrmVornUTPROGRES(QWidget* parent = nullptr);

    // The five help texts, in the order of their buttons: fraction, profit kind, stop kind,
    // initial stake, payout.
    static QStringList HelpTexts();
    static QString ProgressionsPageUrl();

    // "Avvia Sviluppo".
    void StartPlan();
    // The second header line of the printout, for the plan last developed.
    QString PrintHeaderLine() const;

protected:
    void showEvent(QShowEvent* event) override;
    void OnPrint() override;

private:
    PlanInputTexts InputTexts() const;
    void FocusField(PlanField field);
    void TargetKindChosen(int index);
    void StopKindChosen(int index);
    void CalculateLottoPrize();
    void ShowPlan();

    QComboBox* m_ddlTipoUtile = nullptr;
    QLineEdit* m_edUtile = nullptr;
    QComboBox* m_ddlTipoSviluppo = nullptr;
    QLineEdit* m_edSviluppo = nullptr;
    QLineEdit* m_edIncremento = nullptr;
    QLineEdit* m_edPuntataIni = nullptr;
    QLineEdit* m_edPremio = nullptr;
    PlanInputs m_plan; // the inputs of the plan last started
};
