#pragma once

#include "common/base_window.h"
#include "common/number_flags.h"
#include "systems/system_reduction.h"

class BandedGrid;
class QButtonGroup;
class QLabel;
class QPushButton;
class QTableWidget;

// "RIDUZIONE A GARANZIA DI PUNTEGGIO MINIMO": reduces the integral system in FSISOUT (handed
// over in TSceltaLottoSis) to a guaranteed score into FSISREDU, checks and prints the result.
class TfrmVornSISREDU final : public TfrmVornBase {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmVornSISREDU)

public:
    explicit TfrmVornSISREDU(QWidget* parent = nullptr);
    ~TfrmVornSISREDU() override;

    // Shows the window modally; true when the user answered Yes to going back to the integral.
    static bool Run(QWidget* parent);

    int Guarantee() const;
    void SetGuarantee(int points);
    // "Prova riduzione a GARANZIA ->" (the greedy rule) or "Riduzione ottimizzata": R, or -1
    // when it failed or was stopped ("Ferma riduzione !" ends the optimised search keeping the
    // best system found).
    int Reduce(ReductionRule rule = ReductionRule::Greedy);
    void SetOptimisedSeconds(double seconds) { m_optimisedSeconds = seconds; }
    // "Verifica sistema ridotto": 1 covered, 0 not, -1 failure.
    int CheckReduced();
    void Print();
    void CheckWins();
    bool IsBusy() const { return m_reducing || m_checking; }
    bool BackToIntegral() const { return m_backToIntegral; }

    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ResetGrid();
    void OpenGrid();
    void UpdateActions();

    int m_k = 3;
    int m_n = 0;
    int m_c = 0;
    int m_r = 0;
    NumberFlags m_chosen{};
    bool m_reducing = false;
    bool m_checking = false;
    bool m_backToIntegral = false;
    double m_optimisedSeconds = OptimisedReductionSeconds;

    QButtonGroup* m_rgGaran = nullptr;
    QPushButton* m_actSviluppa = nullptr;
    QPushButton* m_actOttimizzata = nullptr;
    QPushButton* m_actStop = nullptr;
    QPushButton* m_actStopCheck = nullptr;
    QLabel* m_lblStatus = nullptr;
    QPushButton* m_btnExport = nullptr;
    QPushButton* m_btnPrint = nullptr;
    QPushButton* m_btnTxt = nullptr;
    BandedGrid* m_grid = nullptr;
    QPushButton* m_btnWins = nullptr;
    QPushButton* m_actVerificaRid = nullptr;
    QLabel* m_lblCheckStatus = nullptr;
    QLabel* m_lblCheckResult = nullptr;
    QTableWidget* m_guarantee = nullptr;
};
