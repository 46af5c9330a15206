#pragma once

#include "common/base_window.h"
#include "common/number_flags.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QFrame;
class SystemPages;

// "RIDUZIONE DI UN SISTEMA TRAMITE FILTRI (CONDIZIONI)": takes the integral system handed over
// in TSceltaLottoSis, lets the user set the conditions, counts the combinations that pass them
// and develops those into FSISCOND (or saves them as text).
class TfrmVornSISCOND final : public TfrmVornBase {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmVornSISCOND)

public:
    explicit TfrmVornSISCOND(QWidget* parent = nullptr);

    int State() const { return m_state; }
    int FilterCount() const { return m_filters; }
    qint64 PassingCount() const { return m_passing; }
    SystemPages* Pages() const { return m_pages; }
    // The answer to "Tornare all'integrale  ?" when the window closed: true for Yes.
    bool BackToIntegral() const { return m_back; }

    // The actions, as their buttons run them.
    void SelectConditions();
    // The passing combinations; -1 when the user stopped the count.
    qint64 CountCombinations();
    qint64 Develop();
    void SaveTextBig();
    void VerifyWins();

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void SetState(int state);
    void SetRunning(bool running);
    void UpdateVerifyButton();
    QStringList HeaderLines() const;

    NumberFlags m_chosen{};
    int m_n = 0;
    int m_k = 2;
    qint64 m_count = 0;
    int m_filters = 0;
    qint64 m_passing = 0;
    int m_state = 1;
    bool m_confirmedOnce = false;
    bool m_running = false;
    bool m_back = false;
    QWidget* m_left = nullptr;
    QLabel* m_lblLenComb = nullptr;
    QLabel* m_lblCombi = nullptr;
    QLabel* m_lblNumeri = nullptr;
    QPlainTextEdit* m_memoNumeri = nullptr;
    QLabel* m_lblFiltri = nullptr;
    QFrame* m_pnlConta = nullptr;
    QLabel* m_lblCombiCnt = nullptr;
    QPushButton* m_stopCount = nullptr;
    QPushButton* m_actVerify = nullptr;
    SystemPages* m_pages = nullptr;
};
