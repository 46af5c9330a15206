#pragma once

#include "common/base_window.h"
#include "common/number_flags.h"
#include "systems/reduced_catalogue.h"

class BandedGrid;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTableWidget;
class QTextBrowser;
struct GuaranteeTable;

// Fills `view` with the guarantee table of a system: one row per count of right numbers, one
// column per score, shares in percent.
void ShowGuaranteeTable(QTableWidget* view, const GuaranteeTable& table);
QTableWidget* NewGuaranteeTableView(QWidget* parent);

// The reduced-systems window of one game: pick a group, a system of the group, exactly its
// numbers, develop it into FSISOUT, check it, print it, check it for wins.
class TReducedSystemsWindow : public TfrmVornBase {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TReducedSystemsWindow)

public:
    // The system handed over by the annotated numbers (TSceltaLottoSis: Kind = group, Name =
    // system, Chosen = numbers) is developed once the window shows.
    void SetRestoreMode() { m_restore = true; }

    // What the window does, also for tests.
    void SelectGroup(int row);
    void SelectSystem(int row);
    void ChooseNumbers();
    int Develop();
    int CheckCorrectness();
    void Print();
    void CheckWins();

    QString CurrentSystem() const { return m_system.name; }
    const NumberFlags& Chosen() const { return m_chosen; }
    bool IsChecking() const { return m_checking; }
    void reject() override;

protected:
    TReducedSystemsWindow(ReducedGame game, QWidget* parent);
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void customEvent(QEvent* event) override;

private:
    QString Text(const char* senal, const char* lotto) const;
    void LoadGroups();
    void ShowExplanation(const QString& status);
    void ShowNumbers();
    void ResetGrid();
    void OpenGrid();
    void UpdateActions();
    void Restore();

    const ReducedGame m_game;
    QList<ReducedGroup> m_groups;
    QList<ReducedSystemEntry> m_systems;
    ReducedSystemEntry m_system;
    ReducedSystemInfo m_info;
    NumberFlags m_chosen{};
    bool m_developable = false;
    bool m_restore = false;
    bool m_checking = false;
    bool m_shownOnce = false;

    QTableWidget* m_grdGroups = nullptr;
    QTableWidget* m_grdSystems = nullptr;
    QLabel* m_lblSystems = nullptr;
    QLabel* m_lblCount = nullptr;
    QPlainTextEdit* m_memoNumbers = nullptr;
    QStackedWidget* m_pages = nullptr;
    QTextBrowser* m_txtDescription = nullptr;
    QLabel* m_lblStatusText = nullptr;
    QPushButton* m_actSviluppa = nullptr;
    QProgressBar* m_progress = nullptr;
    QPushButton* m_stop = nullptr;
    QPushButton* m_btnExport = nullptr;
    QPushButton* m_btnPrint = nullptr;
    QPushButton* m_btnTxt = nullptr;
    BandedGrid* m_grid = nullptr;
    QPushButton* m_btnWins = nullptr;
    QPushButton* m_btnCheck = nullptr;
    QLabel* m_lblStatus = nullptr;
    QLabel* m_lblCheckResult = nullptr;
    QTableWidget* m_guarantee = nullptr;
};

class TfrmVornS8SISRID final : public TReducedSystemsWindow {
    Q_OBJECT
public:
    explicit TfrmVornS8SISRID(QWidget* parent = nullptr)
        : TReducedSystemsWindow(ReducedGame::Senal, parent) {}
};

class TfrmVornL8SISRID final : public TReducedSystemsWindow {
    Q_OBJECT
public:
    explicit TfrmVornL8SISRID(QWidget* parent = nullptr)
        : TReducedSystemsWindow(ReducedGame::Lotto, parent) {}
};
