/*
 * Builds the tabbed right side of the system windows and runs its two long jobs. The tabs are
 * added in the order of the Page enum, because ShowPage uses the enum value as the tab index and
 * disables every other tab. Develop and SaveBigText run DevelopSystem or SaveSystemText through
 * RunWindowJob, using the page's own progress bar and stop button, between the caller's
 * `setRunning(true)` and `setRunning(false)`. They then report the outcome in a message box.
 * OpenGrid loads the grid from a table's rows and enables the output tools only when rows were
 * loaded.
 */
#include "systems/system_pages.h"

#include "common/base_grid_window.h"
#include "common/grid/banded_grid.h"
#include "common/rtf_reader.h"
#include "common/seams.h"
#include "common/skin.h"
#include "common/window_job.h"
#include "storage/tdm1.h"
#include "systems/combination_table.h"
#include "systems/system_development.h"
#include "systems/system_output.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {} // namespace

// With auto-default off, the button never becomes the default button that Enter presses inside a
// dialog.
QPushButton* SystemButton(QWidget* parent, const QString& caption, const QString& name,
                          int minimumHeight) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    button->setMinimumHeight(minimumHeight);
    return button;
}

// The title bar is the first widget of the panel's vertical layout, and callers add their controls
// below it.
QFrame* SystemPanel(QWidget* parent, const QString& title, const QString& name) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(panel);
    auto* bar = new QLabel(title, panel);
    bar->setAlignment(Qt::AlignCenter);
    bar->setWordWrap(true);
    bar->setAutoFillBackground(true);
    bar->setProperty(FixedColorProperty, true);
    SetBackground(bar, TitleGreen);
    SetTextColor(bar, Qt::white);
    QFont bold = bar->font();
    bold.setBold(true);
    bar->setFont(bold);
    bar->setMinimumHeight(26);
    layout->addWidget(bar);
    return panel;
}

// The three addTab calls must stay in the order Informazioni, Troppe combinazioni, Sviluppo, so
// that the indexes 0, 1 and 2 match ExplanatoryPage, TooManyPage and OutputPage.
SystemPages::SystemPages(QWidget* parent)
    : QTabWidget(parent) {
    setObjectName(QStringLiteral("pgcRight"));
    setTabPosition(QTabWidget::East);

    m_explanation = new QTextBrowser(this);
    m_explanation->setObjectName(QStringLiteral("rtfSpiegazione"));
    addTab(m_explanation, QStringLiteral("Informazioni"));

    auto* tooMany = new QWidget(this);
    tooMany->setObjectName(QStringLiteral("tsTroppe"));
    auto* tooManyLayout = new QVBoxLayout(tooMany);
    auto* warningPanel = new QFrame(tooMany);
    warningPanel->setObjectName(QStringLiteral("pnlAttenzione"));
    warningPanel->setProperty(FixedColorProperty, true);
    warningPanel->setAutoFillBackground(true);
    SetBackground(warningPanel, TitleGreen);
    auto* warningLayout = new QVBoxLayout(warningPanel);
    m_warning = new QLabel(warningPanel);
    m_warning->setObjectName(QStringLiteral("lblAttenzione"));
    m_warning->setAlignment(Qt::AlignCenter);
    SetTextColor(m_warning, QColor(255, 255, 0));
    QFont big = m_warning->font();
    big.setBold(true);
    big.setPointSize(12);
    m_warning->setFont(big);
    warningLayout->addWidget(m_warning);
    tooManyLayout->addWidget(warningPanel);
    m_advice = new QLabel(tooMany);
    m_advice->setObjectName(QStringLiteral("lblCosaFare"));
    QFont bold = m_advice->font();
    bold.setBold(true);
    m_advice->setFont(bold);
    tooManyLayout->addWidget(m_advice);
    auto* saveLine = new QHBoxLayout;
    m_saveBig =
        SystemButton(tooMany, QStringLiteral("Salva in file TXT"), QStringLiteral("ActSaveTxtBig"));
    m_pb3 = new QProgressBar(tooMany);
    m_pb3->setObjectName(QStringLiteral("pb3"));
    m_stopBig = SystemButton(tooMany, QStringLiteral("Interrompi"), QStringLiteral("btnStop3"));
    saveLine->addWidget(m_saveBig);
    // The bar takes the stretch between the save button and the stop button.
    saveLine->addWidget(m_pb3, 1);
    saveLine->addWidget(m_stopBig);
    tooManyLayout->addLayout(saveLine);
    // The windows fill this row and the bottom row with their own widgets, and SetRunning disables
    // those widgets during a job.
    m_tooManyExtra = new QHBoxLayout;
    tooManyLayout->addLayout(m_tooManyExtra);
    tooManyLayout->addStretch(1);
    addTab(tooMany, QStringLiteral("Troppe combinazioni"));

    auto* output = new QWidget(this);
    output->setObjectName(QStringLiteral("tsOutput"));
    auto* outputLayout = new QVBoxLayout(output);
    auto* developLine = new QHBoxLayout;
    m_develop =
        SystemButton(output, QStringLiteral("Sviluppa il sistema"), QStringLiteral("ActSviluppa"));
    m_pbDevelop = new QProgressBar(output);
    m_pbDevelop->setObjectName(QStringLiteral("pbSviluppo"));
    m_stopDevelop = SystemButton(output, QStringLiteral("Interrompi"), QStringLiteral("btnStop"));
    developLine->addWidget(m_develop);
    developLine->addWidget(m_pbDevelop, 1);
    developLine->addWidget(m_stopDevelop);
    outputLayout->addLayout(developLine);
    m_output = new QFrame(output);
    m_output->setObjectName(QStringLiteral("pnlOutput"));
    auto* panelLayout = new QVBoxLayout(m_output);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    auto* tools = new QHBoxLayout;
    m_export = SystemButton(m_output, QStringLiteral("Esporta"), QStringLiteral("ActEsporta"));
    m_print =
        SystemButton(m_output, QStringLiteral("Pdf (salva/stampa)"), QStringLiteral("ActPrint"));
    m_text = SystemButton(m_output, QStringLiteral("Salva in file TXT"),
                          QStringLiteral("ActTxtFromGrid"));
    tools->addWidget(m_export);
    tools->addWidget(m_print);
    tools->addWidget(m_text);
    tools->addStretch(1);
    panelLayout->addLayout(tools);
    // The grid starts with all six number columns visible, and SetClass later narrows it to the
    // class.
    m_grid =
        NewCombinationGrid(m_output, QStringLiteral("cxGrid"), QStringLiteral("Comb.N."), 100, 6);
    panelLayout->addWidget(m_grid, 1);
    outputLayout->addWidget(m_output, 1);
    m_bottom = new QHBoxLayout;
    outputLayout->addLayout(m_bottom);
    addTab(output, QStringLiteral("Sviluppo"));

    // The stop buttons start hidden and the job buttons enabled.
    SetRunning(false);
    ShowPage(ExplanatoryPage);
}

void SystemPages::LoadExplanation(const QString& name) {
    QString error;
    // If the rich-text page cannot be loaded, the reason is shown as plain text in its place.
    if (!LoadRtfFile(DM1().TextsDir() + name, *m_explanation->document(), error))
        m_explanation->setPlainText(QStringLiteral("Pagina di spiegazione non disponibile: ") +
                                    error);
}

void SystemPages::ShowPage(Page page) {
    // Only the chosen tab stays enabled. For example, ShowPage(OutputPage) leaves only index 2
    // selectable.
    for (int i = 0; i < count(); ++i)
        setTabEnabled(i, i == int(page));
    setCurrentIndex(int(page));
}

void SystemPages::SetClass(int k) {
    // For k = 4, N1..N4 are shown and N5, N6 are hidden.
    for (int i = 1; i <= 6; ++i)
        m_grid->SetColumnVisible(QStringLiteral("N") + QString::number(i), i <= k);
}

void SystemPages::ResetOutput() {
    m_grid->Clear();
    // Both bars go back to 0..100 at 0, whatever range the previous job had set.
    for (QProgressBar* bar : {m_pbDevelop, m_pb3}) {
        bar->setRange(0, 100);
        bar->setValue(0);
    }
    // The output tools stay disabled until OpenGrid finds rows.
    m_output->setEnabled(false);
}

bool SystemPages::OpenGrid(const QString& table) {
    // The tools are enabled only when the grid opened and holds rows. The return value looks at
    // the rows alone.
    const bool opened = OpenResultGrid(this, *m_grid, SystemRowsSql(DM1(), table));
    m_output->setEnabled(opened && GridHasRows());
    return GridHasRows();
}

bool SystemPages::GridHasRows() const {
    return m_grid->DataRowCount() > 0;
}

void SystemPages::SetRunning(bool running) {
    m_stopDevelop->setVisible(running);
    m_stopBig->setVisible(running);
    m_develop->setEnabled(!running);
    m_saveBig->setEnabled(!running);
    // Stopping does not enable the output panel again; only OpenGrid turns it back on.
    if (running) m_output->setEnabled(false);
    // Items without a widget, such as nested layouts or spacers, are skipped.
    for (int i = 0; i < m_bottom->count(); ++i)
        if (QWidget* widget = m_bottom->itemAt(i)->widget()) widget->setEnabled(!running);
    for (int i = 0; i < m_tooManyExtra->count(); ++i)
        if (QWidget* widget = m_tooManyExtra->itemAt(i)->widget()) widget->setEnabled(!running);
}

qint64 SystemPages::Develop(SystemTable table, const QList<int>& numbers, int k,
                            const TConditionSet* conditions, qint64 expected,
                            const RunningSwitch& setRunning) {
    // The previous result is cleared first, so neither the old grid nor its tools remain while the
    // table is being rewritten.
    ResetOutput();
    setRunning(true);
    SystemJobResult result;
    // The lambda fills `result` by reference, so its outcome and count can be read once the job is
    // over.
    const JobEnd end = RunWindowJob(m_pbDevelop, m_stopDevelop, [&](Progress& progress) {
        result = DevelopSystem(table, numbers, k, conditions, expected, progress);
        return result.Ok();
    });
    // When the job was refused, no message is shown and the caller gets -1.
    if (end == JobEnd::Refused) {
        setRunning(false);
        return -1;
    }
    // The grid is opened only after a successful run that wrote rows. When the conditions leave
    // none, the count is 0 and the grid stays empty with its tools disabled.
    if (result.Ok() && result.count > 0) OpenGrid(SystemTableName(table));
    // The window is unlocked only after the grid has loaded and before any error message.
    setRunning(false);
    if (!result.Ok()) {
        Dialogs::Information(window(), result.Message());
        return -1;
    }
    // The count can be 0 when the conditions eliminated every combination.
    return result.count;
}

void SystemPages::SaveBigText(const QList<int>& numbers, int k, const TConditionSet* conditions,
                              qint64 expected, const RunningSwitch& setRunning) {
    const QString path =
        Dialogs::SaveFileName(window(), QStringLiteral("Salva in file TXT"),
                              {QStringLiteral("File di testo (*.txt)")}, 0, QStringLiteral("txt"));
    // If the file dialog is cancelled, nothing is locked or written.
    if (path.isEmpty()) return;
    setRunning(true);
    SystemJobResult result;
    const JobEnd end = RunWindowJob(m_pb3, m_stopBig, [&](Progress& progress) {
        result = SaveSystemText(path, numbers, k, conditions, expected, progress);
        return result.Ok();
    });
    // The window is unlocked before any message is shown, including after a refusal.
    setRunning(false);
    if (end == JobEnd::Refused) return;
    if (!result.Ok())
        Dialogs::Information(window(), result.Message());
    else if (result.count > 0)
        Dialogs::Information(window(), QStringLiteral("Sistema salvato in file:") + path);
    else
        Dialogs::Information(window(), QStringLiteral("Operazione terminata con errori.."));
}
