#pragma once

#include "common/base_window.h"
#include "common/number_flags.h"
#include "systems/system_builder.h"

class BandedGrid;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableWidget;

// "COSTRUISCI SISTEMA RIDOTTO": the user's numbers, rows of K, P drawn numbers among them, a
// guarantee T, optional fixed numbers and a time limit; the system builder searches (best rows,
// uncovered sets and time shown live, "Interrompi" keeps the best proved system), the result
// goes into FSISOUT and the grid with its guarantee table, to print, save as text and check
// for wins like a catalogue system.
class TfrmVornSISBUILD final : public TfrmVornBase {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmVornSISBUILD)

public:
    explicit TfrmVornSISBUILD(QWidget* parent = nullptr);
    ~TfrmVornSISBUILD() override;

    // What the window does, also for tests.
    void ChooseNumbers();
    void ChooseFixed();
    void SetNumbers(const NumberFlags& numbers, const NumberFlags& fixed = {});
    void SetParameters(int k, int p, int t, int seconds);
    // "Costruisci sistema": the rows of the system written, or -1 (refused or failed).
    int Build();
    void Print();
    void CheckWins();
    const BuildResult& Result() const { return m_result; }

private:
    BuildRequest Request() const;
    void ShowNumbers();
    void ShowStatus(const BuildStatus& status);
    void ResetOutput();
    void UpdateActions();

    NumberFlags m_numbers{};
    NumberFlags m_fixed{};
    BuildRequest m_built; // the request of the system in the grid
    BuildResult m_result;
    bool m_building = false;

    QLabel* m_lblCount = nullptr;
    QPlainTextEdit* m_memoNumbers = nullptr;
    QLabel* m_lblFixed = nullptr;
    QSpinBox* m_spinK = nullptr;
    QSpinBox* m_spinP = nullptr;
    QSpinBox* m_spinT = nullptr;
    QSpinBox* m_spinSeconds = nullptr;
    QPushButton* m_actBuild = nullptr;
    QPushButton* m_actStop = nullptr;
    QProgressBar* m_progress = nullptr;
    QLabel* m_lblBest = nullptr;
    QLabel* m_lblUncovered = nullptr;
    QLabel* m_lblTime = nullptr;
    QLabel* m_lblSummary = nullptr;
    BandedGrid* m_grid = nullptr;
    QTableWidget* m_guarantee = nullptr;
    QPushButton* m_btnPrint = nullptr;
    QPushButton* m_btnTxt = nullptr;
    QPushButton* m_btnWins = nullptr;
};
