#pragma once

#include "common/base_window.h"
#include "common/number_flags.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class SystemPages;

// "SVILUPPO SISTEMI INTEGRALI N-LC": chooses the numbers and the class of an integral system,
// counts and develops it into FSISOUT, saves it as text, and hands it to the conditioned
// systems, the reduction or the win check.
class TfrmVornSISINTNC final : public TfrmVornBase {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmVornSISINTNC)

public:
    // New: nothing chosen. RestoreShow: the system of TSceltaLottoSis with the rows FSISOUT
    // holds. RestoreDevelop: the system of TSceltaLottoSis, developed at once when it can be.
    enum class Mode { New, RestoreShow, RestoreDevelop };

    explicit TfrmVornSISINTNC(Mode mode, QWidget* parent = nullptr);

    int State() const { return m_state; }
    int ComboLength() const { return m_k; }
    qint64 CombinationTotal() const { return m_count; }
    const NumberFlags& Chosen() const { return m_chosen; }
    SystemPages* Pages() const { return m_pages; }

    // The actions, as their buttons run them.
    void SelectNumbers();
    void SetClass(int k);
    void CountCombinations();
    // Develops into FSISOUT; the rows written, or -1.
    qint64 Develop();
    void SaveTextBig();
    void HandOver(int message);

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    void reject() override;

private:
    void ShowNumbers();
    void ResetCount(int state);
    void UpdateHandOverButtons();
    void FillChoice() const;
    void SetRunning(bool running);

    Mode m_mode;
    NumberFlags m_chosen{};
    int m_k = 2;
    qint64 m_count = 0;
    int m_state = 0;
    bool m_running = false;
    QComboBox* m_ddlLenComb = nullptr;
    QLabel* m_lblNumeri = nullptr;
    QPlainTextEdit* m_memoNumeri = nullptr;
    QLabel* m_lblCombiCnt = nullptr;
    QWidget* m_left = nullptr;
    QPushButton* m_actFiltra = nullptr;
    QPushButton* m_actFiltraBig = nullptr;
    QPushButton* m_actRiduci = nullptr;
    QPushButton* m_actVerify = nullptr;
    SystemPages* m_pages = nullptr;
};
