/*
 * A window in which the user picks a reduced-system group, then a system of that group, then
 * exactly N numbers, and develops the system into FSISOUT, shown in a grid. Choosing a group
 * refills the systems list and selects its first system. Choosing a system clears the numbers, the
 * grid and the explanatory page, and records whether the system can be developed. Develop and
 * CheckCorrectness run as window jobs with the progress bar and the stop button, and the check
 * fills a guarantee table under the grid. Restore picks a saved group, system and numbers from
 * TSceltaLottoSis, then posts a message that develops them.
 */
#include "systems/reduced_windows.h"

#include "common/grid/banded_grid.h"
#include "common/helpers.h"
#include "common/number_picker.h"
#include "common/private_messages.h"
#include "common/rtf_reader.h"
#include "common/seams.h"
#include "common/skin.h"
#include "common/window_job.h"
#include "report/grid_export_window.h"
#include "report/report_texts.h"
#include "storage/connection.h"
#include "storage/tdm1.h"
#include "systems/combination_table.h"
#include "systems/coverage_check.h"
#include "systems/reduced_systems.h"
#include "systems/system_development.h"
#include "systems/system_output.h"
#include "systems/system_pages.h"
#include "systems/win_check_window.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

// Shown under the system description on the explanatory page, whatever system is selected.
const QString HintsTitle = QStringLiteral("<<<<  Per sviluppare il sistema SELEZIONATO >>>>");
const QString HintsText =
    QStringLiteral("- Scegliere i numeri da mettere in gioco (clic su [Scegli i numeri])\r\n"
                   "- Oppure selezionare un altro sistema del gruppo attuale\r\n"
                   "- Oppure selezionare un altro gruppo e poi un altro sistema\r\n"
                   "(per selezionare gruppi e sistemi fare clic sulla riga interessata)\r\n"
                   "\r\n"
                   "Per ulteriori informazioni fare clic sui pulsanti [Come funziona?] e "
                   "[Cos'è un sistema ridotto]");

// Every button of the window goes through SystemButton with the same last argument, 28.
QPushButton* Button(const QString& caption, const QString& name, QWidget* parent) {
    return SystemButton(parent, caption, name, 28);
}

// Read-only lists selected by whole row, one row at a time, with no row header; the last column
// fills the remaining width.
QTableWidget* ListView(const QString& name, const QStringList& captions, QWidget* parent) {
    auto* view = new QTableWidget(0, int(captions.size()), parent);
    view->setObjectName(name);
    view->setHorizontalHeaderLabels(captions);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->verticalHeader()->hide();
    view->horizontalHeader()->setStretchLastSection(true);
    return view;
}

// The table owns the new item and replaces whatever item was in that cell.
void SetCell(QTableWidget* view, int row, int column, const QString& text) {
    view->setItem(row, column, new QTableWidgetItem(text));
}

} // namespace

// Starts hidden and unselectable; ShowGuaranteeTable shows it only for a non-empty table. The last
// column is not stretched, so each column keeps the width of its contents.
QTableWidget* NewGuaranteeTableView(QWidget* parent) {
    auto* view = ListView(QStringLiteral("grdGaranzie"), {}, parent);
    view->setSelectionMode(QAbstractItemView::NoSelection);
    view->horizontalHeader()->setStretchLastSection(false);
    view->setVisible(false);
    return view;
}

// One row per entry of table.counts; column 0 holds the row caption and column t holds the share
// for guarantee t. A negative share gives an empty cell; any other share is a percentage with two
// decimals in Italian format, e.g. 0.5 gives "50,00 %".
void ShowGuaranteeTable(QTableWidget* view, const GuaranteeTable& table) {
    view->clear();
    view->setVisible(!table.IsEmpty());
    view->setColumnCount(table.drawSize + 1);
    view->setRowCount(int(table.counts.size()));
    // Captions on two lines, so that the whole table fits beside the grid without scrolling.
    const auto twoLines = [](QString caption) {
        // Only the first space becomes a line break, so a caption splits into two lines at most.
        return caption.replace(caption.indexOf(QLatin1Char(' ')), 1, QLatin1Char('\n'));
    };
    QStringList captions{QStringLiteral("Numeri giusti\nfra i giocati")};
    for (int t = 1; t <= table.drawSize; ++t)
        captions << twoLines(GuaranteeColumnCaption(t));
    view->setHorizontalHeaderLabels(captions);
    for (int i = 0; i < table.counts.size(); ++i) {
        SetCell(view, i, 0, GuaranteeRowCaption(table.counts[i]));
        for (int t = 0; t < table.drawSize; ++t) {
            const double share = table.shares[i][t];
            SetCell(view, i, t + 1,
                    share < 0 ? QString()
                              : QLocale(QLocale::Italian).toString(share * 100.0, 'f', 2) +
                                    QStringLiteral(" %"));
        }
    }
    view->resizeColumnsToContents();
    view->resizeRowsToContents();
    // Tall enough for every row (at most five), however the window is sized.
    int height = 2 * view->frameWidth() + view->horizontalHeader()->sizeHint().height();
    for (int i = 0; i < view->rowCount(); ++i)
        height += view->rowHeight(i);
    view->setFixedHeight(height);
}

TReducedSystemsWindow::TReducedSystemsWindow(ReducedGame game, QWidget* parent)
    : TfrmVornBase(parent)
    , m_game(game) {
    const bool senal = game == ReducedGame::Senal;
    setObjectName(senal ? QStringLiteral("TfrmVornS8SISRID") : QStringLiteral("TfrmVornL8SISRID"));
    setWindowTitle(
        Text("SVILUPPO SISTEMI RIDOTTI SUPERENALOTTO", "SVILUPPO SISTEMI RIDOTTI LOTTO"));
    SetTitle(Text("SISTEMI RIDOTTI SUPERENALOTTO", "SISTEMI RIDOTTI LOTTO"));

    // The left pane keeps its size (stretch 0) and the right pane takes any extra width; the
    // starting sizes are 460 and 800.
    auto* splitter = new QSplitter(Qt::Horizontal, Body());
    BodyLayout()->addWidget(splitter, 1);

    // Left: groups, systems, numbers, help.
    auto* left = new QFrame(splitter);
    left->setObjectName(QStringLiteral("pnlLeft"));
    auto* leftLayout = new QVBoxLayout(left);
    auto* groupsBox = new QGroupBox(QStringLiteral("Selezione gruppo Sistemi"), left);
    auto* groupsLayout = new QVBoxLayout(groupsBox);
    m_grdGroups = ListView(QStringLiteral("grdGroups"),
                           {QStringLiteral("Tipo"), QStringLiteral("Descrizione")}, groupsBox);
    m_grdGroups->setMaximumHeight(110);
    groupsLayout->addWidget(m_grdGroups);
    leftLayout->addWidget(groupsBox);

    m_lblSystems = new QLabel(left);
    m_lblSystems->setObjectName(QStringLiteral("lblSystems"));
    m_lblSystems->setAutoFillBackground(true);
    m_lblSystems->setProperty(FixedColorProperty, true);
    PaintTitlePanel(m_lblSystems);
    leftLayout->addWidget(m_lblSystems);
    // The long captions on two lines keep the list narrow enough for the page beside it.
    QStringList systemCaptions{QStringLiteral("Nome"), QStringLiteral("Descrizione"),
                               QStringLiteral("Numeri\nin gioco"), QStringLiteral("Combinazioni")};
    // Only Lotto lists get the fifth column with the combination length; SelectGroup fills column
    // 4 only for Lotto.
    if (!senal) systemCaptions << QStringLiteral("Lung.\nComb. ");
    m_grdSystems = ListView(QStringLiteral("grdSystems"), systemCaptions, left);
    leftLayout->addWidget(m_grdSystems, 1);

    auto* numbersBox = new QGroupBox(QStringLiteral("Numeri da mettere a Sistema"), left);
    auto* numbersLayout = new QVBoxLayout(numbersBox);
    auto* actSelectNums =
        Button(QStringLiteral("Scegli i numeri"), QStringLiteral("ActSelectNums"), numbersBox);
    m_lblCount = new QLabel(numbersBox);
    m_lblCount->setObjectName(QStringLiteral("lblCount"));
    m_memoNumbers = new QPlainTextEdit(numbersBox);
    m_memoNumbers->setObjectName(QStringLiteral("memoNumbers"));
    m_memoNumbers->setReadOnly(true);
    m_memoNumbers->setMaximumHeight(60);
    numbersLayout->addWidget(actSelectNums);
    numbersLayout->addWidget(m_lblCount);
    numbersLayout->addWidget(m_memoNumbers);
    leftLayout->addWidget(numbersBox);
    auto* btnHelp =
        Button(QStringLiteral("Come funziona? (Guida)"), QStringLiteral("ActHelpOnLine"), left);
    auto* btnGuide = Button(QStringLiteral("Cos'è un sistema ridotto (Guida)"),
                            QStringLiteral("ActGuidaOnLine"), left);
    leftLayout->addWidget(btnHelp);
    leftLayout->addWidget(btnGuide);

    // Right: the explanatory page and the output page.
    m_pages = new QStackedWidget(splitter);
    m_pages->setObjectName(QStringLiteral("pgcPages"));
    auto* explanation = new QFrame(m_pages);
    explanation->setObjectName(QStringLiteral("tabExplanation"));
    auto* explanationLayout = new QVBoxLayout(explanation);
    m_txtDescription = new QTextBrowser(explanation);
    m_txtDescription->setObjectName(QStringLiteral("txtDescription"));
    m_lblStatusText = new QLabel(explanation);
    m_lblStatusText->setObjectName(QStringLiteral("lblStatusText"));
    m_lblStatusText->setWordWrap(true);
    SetTextColor(m_lblStatusText, Qt::red);
    auto* hintsTitle = new QLabel(HintsTitle, explanation);
    hintsTitle->setObjectName(QStringLiteral("lblHintsTitle"));
    auto* hints = new QLabel(HintsText, explanation);
    hints->setObjectName(QStringLiteral("lblHints"));
    hints->setWordWrap(true);
    explanationLayout->addWidget(m_txtDescription, 1);
    explanationLayout->addWidget(m_lblStatusText);
    explanationLayout->addWidget(hintsTitle);
    explanationLayout->addWidget(hints);
    m_pages->addWidget(explanation);

    auto* output = new QFrame(m_pages);
    output->setObjectName(QStringLiteral("tabOutput"));
    auto* outputLayout = new QVBoxLayout(output);
    auto* developRow = new QHBoxLayout;
    m_actSviluppa =
        Button(QStringLiteral("Sviluppa il sistema"), QStringLiteral("ActSviluppa"), output);
    m_progress = new QProgressBar(output);
    m_progress->setObjectName(QStringLiteral("pbSviluppo"));
    m_stop = Button(QStringLiteral("Interrompi"), QStringLiteral("ActStop"), output);
    // Hidden here; it is handed to RunWindowJob together with the progress bar for each develop or
    // check job.
    m_stop->hide();
    developRow->addWidget(m_actSviluppa);
    developRow->addWidget(m_progress, 1);
    developRow->addWidget(m_stop);
    outputLayout->addLayout(developRow);
    auto* toolRow = new QHBoxLayout;
    m_btnExport = Button(QStringLiteral("Esporta"), QStringLiteral("ActEsporta"), output);
    m_btnPrint = Button(QStringLiteral("Pdf (salva/stampa)"), QStringLiteral("ActPrint"), output);
    m_btnTxt =
        Button(QStringLiteral("Salva file in TXT"), QStringLiteral("ActTxtFromGrid"), output);
    // These three, with the two check buttons, are enabled by UpdateActions only while the grid
    // holds developed rows.
    for (QPushButton* button : {m_btnExport, m_btnPrint, m_btnTxt})
        toolRow->addWidget(button);
    toolRow->addStretch(1);
    outputLayout->addLayout(toolRow);
    // The grid has six number columns; ResetGrid hides those beyond the selected system's length.
    m_grid =
        NewCombinationGrid(output, QStringLiteral("cxGrid1"), QStringLiteral("Comb.N."), 70, 6);
    outputLayout->addWidget(m_grid, 1);
    auto* checkRow = new QHBoxLayout;
    m_btnWins = Button(QStringLiteral("Verifica vincite (da storico o ultima estrazione)"),
                       QStringLiteral("ActVerifyStorico"), output);
    m_btnCheck = Button(QStringLiteral("Verifica correttezza sistema ridotto"),
                        QStringLiteral("ActVerificaRid"), output);
    m_lblStatus = new QLabel(output);
    m_lblStatus->setObjectName(QStringLiteral("lblStatus"));
    checkRow->addWidget(m_btnWins);
    checkRow->addWidget(m_btnCheck);
    checkRow->addWidget(m_lblStatus, 1);
    outputLayout->addLayout(checkRow);
    m_lblCheckResult = new QLabel(output);
    m_lblCheckResult->setObjectName(QStringLiteral("lblCheckResult"));
    m_lblCheckResult->setWordWrap(true);
    m_lblCheckResult->setTextInteractionFlags(Qt::TextSelectableByMouse);
    outputLayout->addWidget(m_lblCheckResult);
    m_guarantee = NewGuaranteeTableView(output);
    outputLayout->addWidget(m_guarantee);
    m_pages->addWidget(output);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({460, 800});

    // The lists' signals are blocked while they are refilled, so these handlers run only for
    // selections made afterwards; the refills call SelectGroup and SelectSystem themselves.
    connect(m_grdGroups, &QTableWidget::currentCellChanged, this,
            [this](int row) { SelectGroup(row); });
    connect(m_grdSystems, &QTableWidget::currentCellChanged, this,
            [this](int row) { SelectSystem(row); });
    connect(actSelectNums, &QPushButton::clicked, this, &TReducedSystemsWindow::ChooseNumbers);
    connect(btnHelp, &QPushButton::clicked, this,
            [this] { Shell::OpenUrl(HelpPageUrl(Text("VornS8SISRID", "VornL8SISRID"))); });
    connect(btnGuide, &QPushButton::clicked, this,
            [] { Shell::OpenUrl(HelpPageUrl(QStringLiteral("SistemiRidotti"))); });
    connect(m_actSviluppa, &QPushButton::clicked, this, [this] { Develop(); });
    connect(m_btnExport, &QPushButton::clicked, this,
            [this] { ExportGridThroughWindow(this, m_grid); });
    connect(m_btnPrint, &QPushButton::clicked, this, &TReducedSystemsWindow::Print);
    // The text file takes as many number columns as the selected system's length.
    connect(m_btnTxt, &QPushButton::clicked, this,
            [this] { SaveSystemGridText(this, *m_grid, m_system.length); });
    connect(m_btnWins, &QPushButton::clicked, this, &TReducedSystemsWindow::CheckWins);
    connect(m_btnCheck, &QPushButton::clicked, this, [this] { CheckCorrectness(); });
    // The grid is still empty here, so the output buttons start disabled.
    UpdateActions();
}

// Picks the SuperEnalotto or the Lotto literal by the window's game; both are read as UTF-8.
QString TReducedSystemsWindow::Text(const char* senal, const char* lotto) const {
    return QString::fromUtf8(m_game == ReducedGame::Senal ? senal : lotto);
}

// The groups are loaded on the first show only, and Restore runs only after them, because it looks
// up the saved group in m_groups.
void TReducedSystemsWindow::showEvent(QShowEvent* event) {
    TfrmVornBase::showEvent(event);
    if (m_shownOnce) return;
    m_shownOnce = true;
    LoadGroups();
    if (m_restore) Restore();
}

void TReducedSystemsWindow::LoadGroups() {
    m_groups = ReducedGroups(m_game);
    // Without the blocker every new row would fire currentCellChanged during the refill; selection
    // is done once, explicitly, below. With no groups SelectGroup(0) returns at its range check.
    const QSignalBlocker blocker(m_grdGroups);
    m_grdGroups->setRowCount(int(m_groups.size()));
    for (int i = 0; i < m_groups.size(); ++i) {
        SetCell(m_grdGroups, i, 0, m_groups[i].code);
        SetCell(m_grdGroups, i, 1, m_groups[i].description);
    }
    m_grdGroups->resizeColumnToContents(0);
    m_grdGroups->setCurrentCell(0, 0);
    SelectGroup(0);
}

void TReducedSystemsWindow::SelectGroup(int row) {
    if (row < 0 || row >= m_groups.size()) return;
    const QString code = m_groups[row].code;
    // The code's first letter is dropped: "G4" gives "Garanzia 4".
    m_lblSystems->setText(QStringLiteral("Scelta sistema da giocare (Garanzia ") + code.mid(1) +
                          QStringLiteral(")"));
    m_systems = ReducedSystemsOfGroup(m_game, code);
    const QSignalBlocker blocker(m_grdSystems);
    m_grdSystems->setRowCount(int(m_systems.size()));
    for (int i = 0; i < m_systems.size(); ++i) {
        const ReducedSystemEntry& s = m_systems[i];
        SetCell(m_grdSystems, i, 0, s.name);
        SetCell(m_grdSystems, i, 1, s.description);
        SetCell(m_grdSystems, i, 2, QString::number(s.numbers));
        SetCell(m_grdSystems, i, 3, QString::number(s.combinations));
        if (m_game == ReducedGame::Lotto) SetCell(m_grdSystems, i, 4, QString::number(s.length));
    }
    // Every column in sight: the list is as wide as its columns (the splitter gives way).
    QHeaderView* header = m_grdSystems->horizontalHeader();
    header->setStretchLastSection(false);
    m_grdSystems->resizeColumnsToContents();
    // The frame is counted on both sides, and room is kept for a vertical scroll bar.
    int width =
        2 * m_grdSystems->frameWidth() + m_grdSystems->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < m_grdSystems->columnCount(); ++c)
        width += m_grdSystems->columnWidth(c);
    header->setStretchLastSection(true);
    m_grdSystems->setMinimumWidth(qMax(m_grdSystems->minimumWidth(), width));
    m_grdSystems->setCurrentCell(0, 0);
    SelectSystem(0);
}

void TReducedSystemsWindow::SelectSystem(int row) {
    if (row < 0 || row >= m_systems.size()) return;
    // A new system may need a different N, so the numbers already chosen are dropped and the grid
    // is reset.
    m_system = m_systems[row];
    m_chosen = {};
    ShowNumbers();
    ResetGrid();
    TDM1& dm = DM1();
    const bool senal = m_game == ReducedGame::Senal;
    QString error;
    // Any failure to load the description leaves a fixed placeholder text instead.
    if (!LoadRtfFile(dm.ReducedTextPath(senal, m_system.name), *m_txtDescription->document(),
                     error))
        m_txtDescription->setPlainText(QStringLiteral("Nessuna descrizione sistema.."));
    m_info = LookupReducedSystem(m_game, m_system.name);
    const QString problem =
        ReducedSystemProblem(m_game, m_system.name, dm.ReducedCodePath(senal, m_system.name));
    // Gates ChooseNumbers and Develop; the problem text, if any, shows in red on the explanatory
    // page.
    m_developable = problem.isEmpty();
    ShowExplanation(problem);
}

void TReducedSystemsWindow::ShowExplanation(const QString& status) {
    m_lblStatusText->setText(status);
    m_lblStatusText->setVisible(!status.isEmpty());
    m_pages->setCurrentIndex(0);
}

void TReducedSystemsWindow::ShowNumbers() {
    m_lblCount->setText(QString::number(CountOf(m_chosen)) + QStringLiteral(" numeri "));
    m_memoNumbers->setPlainText(ChosenNumbersText(m_chosen).trimmed());
}

void TReducedSystemsWindow::ResetGrid() {
    m_grid->Clear();
    // Columns N1..N6 are shown up to the system's length: a length of 5 hides N6.
    for (int j = 1; j <= 6; ++j)
        m_grid->SetColumnVisible(QStringLiteral("N") + QString::number(j), j <= m_system.length);
    // qMax keeps the range from becoming 0..0, which QProgressBar shows as a busy indicator.
    m_progress->setRange(0, qMax(1, m_system.combinations));
    m_progress->setValue(0);
    m_lblCheckResult->clear();
    m_guarantee->setVisible(false);
    UpdateActions();
}

void TReducedSystemsWindow::OpenGrid() {
    QString error;
    if (!m_grid->Open(SystemRowsSql(DM1(), QStringLiteral("FSISOUT")), error))
        Dialogs::Information(this, QStringLiteral("Errore apertura archivio 01"));
    UpdateActions();
}

void TReducedSystemsWindow::UpdateActions() {
    // Needs both data rows and an open query; the buttons act on the developed FSISOUT rows.
    const bool rows = m_grid->DataRowCount() > 0 && !m_grid->Sql().isEmpty();
    for (QPushButton* button : {m_btnWins, m_btnCheck, m_btnExport, m_btnPrint, m_btnTxt})
        button->setEnabled(rows);
}

void TReducedSystemsWindow::ChooseNumbers() {
    if (!m_developable) {
        Dialogs::Information(
            this, QStringLiteral("Impossibile sviluppare il sistema. Errore descritto nel "
                                 "pannello di destra."));
        return;
    }
    // Starts from the current numbers; the numbers, and with them the grid, change only when the
    // dialog is accepted with a different selection.
    NumberFlags selection = m_chosen;
    const int n = m_system.numbers;
    if (TfrmVornGETNUM::SelectNumbers(QStringLiteral("Selezionare i ") + QString::number(n) +
                                          QStringLiteral(" numeri da mettere in gioco."),
                                      n, n, NumberFlags{}, selection, true, true, this) &&
        selection != m_chosen) {
        m_chosen = selection;
        ShowNumbers();
        ResetGrid();
    }
    // The output page opens whenever exactly N numbers are chosen, even when the selection did not
    // change.
    if (CountOf(m_chosen) == n) m_pages->setCurrentIndex(1);
}

int TReducedSystemsWindow::Develop() {
    // Also reached from the posted MsgDevelopNow, so the same guard covers Restore.
    if (!m_developable || CountOf(m_chosen) != m_system.numbers) return -1;
    ResetGrid();
    QString error;
    int rows = 0;
    // The job counts as successful only when at least one row was written.
    const JobEnd end = RunWindowJob(m_progress, m_stop, [&](Progress& progress) {
        rows = DevelopReducedSystem(DM1(), m_game, m_system.name, m_chosen, error, &progress);
        return rows > 0;
    });
    // A refused job returns without a message.
    if (end == JobEnd::Refused) return -1;
    if (end == JobEnd::Stopped) {
        Dialogs::Information(this, JobStoppedText);
        return -1;
    }
    // A clearing failure already carries its whole message, so it is shown without the prefix the
    // other errors get.
    if (rows == -2) {
        Dialogs::Information(this, error);
        return -1;
    }
    if (rows < 1) {
        Dialogs::Information(this,
                             QStringLiteral("Errore durante lo sviluppo del sistema:") + error);
        return rows;
    }
    // The grid is reopened on FSISOUT only after a successful development.
    OpenGrid();
    return rows;
}

int TReducedSystemsWindow::CheckCorrectness() {
    // Checks only a system already developed into the grid.
    if (m_grid->DataRowCount() < 1) return -1;
    // While set, closeEvent and reject keep the window open.
    m_checking = true;
    m_lblStatus->setText(QStringLiteral("Attendere verifica in corso"));
    int count = 0;
    QString message;
    GuaranteeTable table;
    int result = -1;
    // The promise is about the numbers of a draw (6 or 5), whatever the combinations' length:
    // every such set of played numbers must meet a combination in G numbers.
    const JobEnd end = RunWindowJob(m_progress, m_stop, [&](Progress& progress) {
        result = DevelopAndCheckReduced(
            DM1(), m_chosen, DrawSizeOf(m_game), QStringLiteral("FSISTEST"), count, m_system.length,
            QStringLiteral("FSISOUT"), m_info.guarantee, message, &progress, &table);
        return result == 1;
    });
    // A stop replaces whatever message the check produced.
    if (end == JobEnd::Stopped) message = JobStoppedText;
    m_lblStatus->clear();
    m_checking = false;
    // The grid is reopened after every check, whatever the result, and the buttons follow its
    // rows.
    OpenGrid();
    QString text;
    // Result 1 means the guarantee holds, 0 means the check found it failing, and any other value
    // shows the check's message alone.
    if (result == 1)
        text = QStringLiteral("Sistema corretto. Tutte le ") + QString::number(count) +
               QStringLiteral(" possibili combinazioni") + QStringLiteral("\r\n\r\n") +
               QStringLiteral("formate dai numeri in sistema, sono coperte a garanzia ") +
               QString::number(m_info.guarantee) + QStringLiteral("\r\n\r\n") +
               QStringLiteral("dal sistema ridotto.");
    else if (result == 0)
        text = QStringLiteral("Errore in verifica, sistema non attendibile.\r\n") + message;
    else
        text = message;
    m_lblCheckResult->setText(text);
    // The table is hidden when the check left it empty.
    ShowGuaranteeTable(m_guarantee, table);
    Dialogs::Information(this, text);
    return result;
}

void TReducedSystemsWindow::Print() {
    // The print has two heading lines: the system with its guarantee, numbers and combinations,
    // then the chosen numbers.
    PrintSystemAsked(
        this,
        {Text("Sistema ridotto SuperEnalotto:", "Sistema ridotto Lotto:") + m_system.name +
             QStringLiteral(" Garanzia:") + QString::number(m_info.guarantee) +
             QStringLiteral(" Numeri:") + QString::number(m_system.numbers) +
             QStringLiteral(" Combinazioni:") + QString::number(m_system.combinations),
         QStringLiteral("Numeri in gioco:") + ChosenNumbersText(m_chosen)},
        SystemRowsSql(DM1(), QStringLiteral("FSISOUT")), m_system.length, m_system.combinations);
}

void TReducedSystemsWindow::CheckWins() {
    // The win-check window reads the system through the shared TSceltaLottoSis, so length,
    // numbers, chosen flags and combinations are copied there before it opens.
    TSceltaLottoSis.ComboLength = m_system.length;
    TSceltaLottoSis.NumberCount = m_system.numbers;
    for (int n = 1; n <= 90; ++n)
        TSceltaLottoSis.Chosen[n] = m_chosen[n];
    TSceltaLottoSis.Extra = m_system.combinations;
    ShowWinCheck(this, QStringLiteral("FSISOUT"), Text("S", "L"), QStringLiteral("RIDOTTO"));
}

void TReducedSystemsWindow::Restore() {
    const QString kind = TSceltaLottoSis.Kind.trimmed();
    const QString name = TSceltaLottoSis.Name.trimmed();
    int group = -1;
    // The last group whose code matches the saved kind is kept.
    for (int i = 0; i < m_groups.size(); ++i)
        if (m_groups[i].code == kind) group = i;
    if (group < 0) {
        Dialogs::Information(this,
                             QStringLiteral("Gruppo di sistemi ridotti sconosciuto: ") + kind);
        return;
    }
    // This fills m_systems, which the loop below searches. When the group is already current no
    // signal fires, but LoadGroups has already loaded that group's systems.
    m_grdGroups->setCurrentCell(group, 0); // selects the group and its first system
    int system = -1;
    for (int i = 0; i < m_systems.size(); ++i)
        if (m_systems[i].name == name) system = i;
    if (system < 0) {
        Dialogs::Information(this, QStringLiteral("Sistema ridotto sconosciuto: ") + name);
        return;
    }
    // Selecting the system clears m_chosen, so the saved numbers are copied only after it.
    m_grdSystems->setCurrentCell(system, 0);
    for (int n = 1; n <= 90; ++n)
        m_chosen[n] = TSceltaLottoSis.Chosen[n];
    ShowNumbers();
    ResetGrid();
    m_pages->setCurrentIndex(1);
    // Development is posted, not called, so it runs from the event loop after showEvent has
    // returned.
    PostPrivateMessage(this, PrivateMessage::MsgDevelopNow);
}

// MsgDevelopNow develops the restored system; every other event goes to the base class.
void TReducedSystemsWindow::customEvent(QEvent* event) {
    if (PrivateMessage::MessageOf(event) == PrivateMessage::MsgDevelopNow) {
        Develop();
        return;
    }
    TfrmVornBase::customEvent(event);
}

void TReducedSystemsWindow::closeEvent(QCloseEvent* event) {
    if (m_checking) {
        event->ignore();
        return;
    }
    TfrmVornBase::closeEvent(event);
}

// Like closing, rejecting the window is ignored while a check runs.
void TReducedSystemsWindow::reject() {
    if (!m_checking) TfrmVornBase::reject();
}
