#pragma once

#include <QList>
#include <QTabWidget>

#include <functional>

class BandedGrid;
class QHBoxLayout;
class QLabel;
class QProgressBar;
class QPushButton;
class QTextBrowser;
class QFrame;
struct TConditionSet;
enum class SystemTable;

// The right-hand side of the integral and conditioned system windows: the explanatory page
// (a rich-text page of the program folder), the too-many page and the output page with the
// development, its tools and the grid of the developed combinations.
class SystemPages final : public QTabWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SystemPages)

public:
    enum Page { ExplanatoryPage, TooManyPage, OutputPage };

    explicit SystemPages(QWidget* parent = nullptr);

    // Loads testi/it/<name> of the program folder into the explanatory page.
    void LoadExplanation(const QString& name);
    // Shows one page; the others cannot be chosen meanwhile.
    void ShowPage(Page page);
    Page CurrentPage() const { return Page(currentIndex()); }
    // Number columns N1..Nk visible.
    void SetClass(int k);
    // Empties the grid and the progress bars; the result tools are disabled.
    void ResetOutput();
    // Opens the grid on the rows of `table`; true when it holds at least one row.
    bool OpenGrid(const QString& table);
    bool GridHasRows() const;

    QTextBrowser* Explanation() const { return m_explanation; }
    QLabel* Warning() const { return m_warning; }
    QLabel* Advice() const { return m_advice; }
    QPushButton* SaveBigButton() const { return m_saveBig; }
    QProgressBar* SaveBigBar() const { return m_pb3; }
    QPushButton* SaveBigStop() const { return m_stopBig; }
    QHBoxLayout* TooManyExtraRow() const { return m_tooManyExtra; }

    QPushButton* DevelopButton() const { return m_develop; }
    QProgressBar* DevelopBar() const { return m_pbDevelop; }
    QPushButton* DevelopStop() const { return m_stopDevelop; }
    QFrame* OutputPanel() const { return m_output; }
    QPushButton* ExportButton() const { return m_export; }
    QPushButton* PrintButton() const { return m_print; }
    QPushButton* TextButton() const { return m_text; }
    BandedGrid* Grid() const { return m_grid; }
    QHBoxLayout* BottomRow() const { return m_bottom; }

    // While a job runs only the stop buttons answer.
    void SetRunning(bool running);

    // The two jobs of the pages, with their bars and stop buttons, the hourglass and the
    // messages; `setRunning` locks the window meanwhile. Develop writes `table` and opens the
    // grid on it: the rows written, or -1 after telling the user why not.
    using RunningSwitch = std::function<void(bool)>;
    qint64 Develop(SystemTable table, const QList<int>& numbers, int k,
                   const TConditionSet* conditions, qint64 expected,
                   const RunningSwitch& setRunning);
    // "Salva in file TXT" of a system too large for the grid: asks the file, writes it.
    void SaveBigText(const QList<int>& numbers, int k, const TConditionSet* conditions,
                     qint64 expected, const RunningSwitch& setRunning);

private:
    QTextBrowser* m_explanation = nullptr;
    QLabel* m_warning = nullptr;
    QLabel* m_advice = nullptr;
    QPushButton* m_saveBig = nullptr;
    QProgressBar* m_pb3 = nullptr;
    QPushButton* m_stopBig = nullptr;
    QHBoxLayout* m_tooManyExtra = nullptr;
    QPushButton* m_develop = nullptr;
    QProgressBar* m_pbDevelop = nullptr;
    QPushButton* m_stopDevelop = nullptr;
    QFrame* m_output = nullptr;
    QPushButton* m_export = nullptr;
    QPushButton* m_print = nullptr;
    QPushButton* m_text = nullptr;
    BandedGrid* m_grid = nullptr;
    QHBoxLayout* m_bottom = nullptr;
};

// A button of the system windows.
QPushButton* SystemButton(QWidget* parent, const QString& caption, const QString& name,
                          int minimumHeight = 32);
// A titled panel of the left column (green title bar) with its layout.
QFrame* SystemPanel(QWidget* parent, const QString& title, const QString& name);
