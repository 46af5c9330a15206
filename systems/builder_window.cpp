/*
 * A window where the user picks the numbers and the fixed numbers of a reduced system, sets K, P,
 * T and a time limit, and has the system built in a job that can be stopped. Build checks the
 * request, runs BuildSystem with its live status shown in the left panel and stores the best rows.
 * It then opens the grid on FSISOUT and shows the guarantee table. m_built and m_result change
 * only after a successful build and feed the PDF, TXT and win check buttons, which UpdateActions
 * keeps off while a build runs or the grid holds no rows.
 */
#include "systems/builder_window.h"

#include "common/grid/banded_grid.h"
#include "common/helpers.h"
#include "common/number_picker.h"
#include "common/seams.h"
#include "common/window_job.h"
#include "storage/tdm1.h"
#include "systems/built_system.h"
#include "systems/combination_table.h"
#include "systems/coverage_check.h"
#include "systems/reduced_windows.h"
#include "systems/system_development.h"
#include "systems/system_output.h"
#include "systems/system_pages.h"
#include "systems/win_check_window.h"

#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The range is set before the value, so a value outside it is clamped to the new range.
QSpinBox* Spin(const QString& name, int minimum, int maximum, int value, QWidget* parent) {
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(name);
    spin->setRange(minimum, maximum);
    spin->setValue(value);
    return spin;
}

QLabel* Label(const QString& name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    return label;
}

} // namespace

TfrmVornSISBUILD::TfrmVornSISBUILD(QWidget* parent)
    : TfrmVornBase(parent) {
    setObjectName(QStringLiteral("TfrmVornSISBUILD"));
    setWindowTitle(QStringLiteral("COSTRUZIONE DI UN SISTEMA RIDOTTO"));
    SetTitle(QStringLiteral("COSTRUISCI SISTEMA RIDOTTO"));
    resize(1100, 720);
    auto* columns = new QHBoxLayout;
    BodyLayout()->addLayout(columns, 1);

    QFrame* left =
        SystemPanel(Body(), QStringLiteral("Sistema da costruire"), QStringLiteral("pnlSistema"));
    auto* leftLayout = static_cast<QVBoxLayout*>(left->layout());
    auto* choose =
        SystemButton(left, QStringLiteral("Scegli i numeri"), QStringLiteral("ActSelectNums"));
    m_lblCount = Label(QStringLiteral("lblNumeri"), left);
    m_memoNumbers = new QPlainTextEdit(left);
    m_memoNumbers->setObjectName(QStringLiteral("Memo1"));
    m_memoNumbers->setReadOnly(true);
    m_memoNumbers->setMaximumHeight(70);
    auto* chooseFixed = SystemButton(left, QStringLiteral("Numeri fissi (capogioco)"),
                                     QStringLiteral("ActSelectFixed"));
    m_lblFixed = Label(QStringLiteral("lblFissi"), left);
    auto* form = new QFormLayout;
    // K goes from 2 to 6, P and T from 1 to 6; how they must relate is left to BuildRequestProblem
    // at build time.
    m_spinK = Spin(QStringLiteral("edtK"), 2, 6, 5, left);
    m_spinP = Spin(QStringLiteral("edtP"), 1, 6, 5, left);
    m_spinT = Spin(QStringLiteral("edtT"), 1, 6, 3, left);
    m_spinSeconds = Spin(QStringLiteral("edtSecondi"), 1, 3600, 60, left);
    form->addRow(QStringLiteral("Numeri per combinazione (K)"), m_spinK);
    form->addRow(QStringLiteral("Numeri estratti fra i giocati (P)"), m_spinP);
    form->addRow(QStringLiteral("Punti garantiti (T)"), m_spinT);
    form->addRow(QStringLiteral("Tempo massimo (secondi)"), m_spinSeconds);
    m_actBuild =
        SystemButton(left, QStringLiteral("Costruisci sistema"), QStringLiteral("ActCostruisci"));
    m_actStop = SystemButton(left, QStringLiteral("Interrompi"), QStringLiteral("ActInterrompi"));
    // Stays hidden here; it is handed to RunWindowJob as the job's stop button.
    m_actStop->hide();
    m_progress = new QProgressBar(left);
    m_progress->setObjectName(QStringLiteral("pbCostruzione"));
    m_progress->setTextVisible(false);
    m_lblBest = Label(QStringLiteral("lblMigliore"), left);
    m_lblUncovered = Label(QStringLiteral("lblScoperti"), left);
    m_lblTime = Label(QStringLiteral("lblTempo"), left);
    for (QWidget* w : std::initializer_list<QWidget*>{choose, m_lblCount, m_memoNumbers,
                                                      chooseFixed, m_lblFixed})
        leftLayout->addWidget(w);
    leftLayout->addLayout(form);
    for (QWidget* w : std::initializer_list<QWidget*>{m_actBuild, m_actStop, m_progress, m_lblBest,
                                                      m_lblUncovered, m_lblTime})
        leftLayout->addWidget(w);
    leftLayout->addStretch(1);
    columns->addWidget(left);

    auto* right = new QFrame(Body());
    right->setObjectName(QStringLiteral("pnlRight"));
    auto* rightLayout = new QVBoxLayout(right);
    m_lblSummary = Label(QStringLiteral("lblRisultato"), right);
    rightLayout->addWidget(m_lblSummary);
    auto* tools = new QHBoxLayout;
    m_btnPrint =
        SystemButton(right, QStringLiteral("Pdf (salva/stampa)"), QStringLiteral("ActPrint"));
    m_btnTxt =
        SystemButton(right, QStringLiteral("Salva in file TXT"), QStringLiteral("ActTxtFromGrid"));
    m_btnWins =
        SystemButton(right, QStringLiteral("Verifica vincite (da storico o ultima estrazione)"),
                     QStringLiteral("ActVerifyStorico"));
    for (QPushButton* b : {m_btnPrint, m_btnTxt, m_btnWins})
        tools->addWidget(b);
    tools->addStretch(1);
    rightLayout->addLayout(tools);
    m_grid = NewCombinationGrid(right, QStringLiteral("cxGrid1"), QStringLiteral("Comb.N."), 70, 6);
    rightLayout->addWidget(m_grid, 1);
    m_guarantee = NewGuaranteeTableView(right);
    rightLayout->addWidget(m_guarantee);
    columns->addWidget(right, 1);

    connect(choose, &QPushButton::clicked, this, &TfrmVornSISBUILD::ChooseNumbers);
    connect(chooseFixed, &QPushButton::clicked, this, &TfrmVornSISBUILD::ChooseFixed);
    // Wrapped in a lambda because Build returns the row count, which the click ignores.
    connect(m_actBuild, &QPushButton::clicked, this, [this] { Build(); });
    connect(m_btnPrint, &QPushButton::clicked, this, &TfrmVornSISBUILD::Print);
    // The text file uses the K of the last built system, not the current spin box.
    connect(m_btnTxt, &QPushButton::clicked, this,
            [this] { SaveSystemGridText(this, *m_grid, m_built.k); });
    connect(m_btnWins, &QPushButton::clicked, this, &TfrmVornSISBUILD::CheckWins);
    ShowNumbers();
    ResetOutput();
}

TfrmVornSISBUILD::~TfrmVornSISBUILD() = default;

void TfrmVornSISBUILD::ChooseNumbers() {
    NumberFlags selection = m_numbers;
    if (!TfrmVornGETNUM::SelectNumbers(
            QStringLiteral("Selezionare i numeri da mettere in sistema (da 2 a ") +
                QString::number(BuilderMaxNumbers) + QStringLiteral(")"),
            2, BuilderMaxNumbers, NumberFlags{}, selection, true, true, this))
        return;
    NumberFlags fixed{};
    // Fixed numbers survive only while they are still among the chosen numbers: fixed 7 and 12
    // with a new selection lacking 12 keep only 7.
    for (int n = 1; n <= 90; ++n)
        fixed[n] = m_fixed[n] && selection[n];
    SetNumbers(selection, fixed);
}

void TfrmVornSISBUILD::ChooseFixed() {
    NumberFlags excluded{};
    // Numbers outside the system are excluded, so fixed numbers can come only from those already
    // chosen.
    for (int n = 1; n <= 90; ++n)
        excluded[n] = !m_numbers[n];
    NumberFlags selection = m_fixed;
    if (TfrmVornGETNUM::SelectNumbers(QStringLiteral("Selezionare da 0 a 5 numeri fissi fra "
                                                     "quelli scelti per il sistema."),
                                      0, 5, excluded, selection, true, true, this))
        SetNumbers(m_numbers, selection);
}

// The fixed set is expected to be a subset of the numbers, and both pickers keep that.
void TfrmVornSISBUILD::SetNumbers(const NumberFlags& numbers, const NumberFlags& fixed) {
    m_numbers = numbers;
    m_fixed = fixed;
    ShowNumbers();
}

// Sets only the spin boxes; nothing is built until Build runs.
void TfrmVornSISBUILD::SetParameters(int k, int p, int t, int seconds) {
    m_spinK->setValue(k);
    m_spinP->setValue(p);
    m_spinT->setValue(t);
    m_spinSeconds->setValue(seconds);
}

void TfrmVornSISBUILD::ShowNumbers() {
    m_lblCount->setText(QString::number(CountOf(m_numbers)) + QStringLiteral(" numeri "));
    m_memoNumbers->setPlainText(ChosenNumbersText(m_numbers).trimmed());
    // ChosenNumbersText is trimmed for the memo but used as it is after the label text.
    m_lblFixed->setText(CountOf(m_fixed) == 0 ? QStringLiteral("Nessun numero fisso")
                                              : QStringLiteral("Fissi in ogni combinazione:") +
                                                    ChosenNumbersText(m_fixed));
}

BuildRequest TfrmVornSISBUILD::Request() const {
    BuildRequest r;
    r.numbers = SortedNumbers(m_numbers);
    r.fixed = SortedNumbers(m_fixed);
    r.k = m_spinK->value();
    r.p = m_spinP->value();
    r.t = m_spinT->value();
    r.seconds = m_spinSeconds->value();
    return r;
}

void TfrmVornSISBUILD::ShowStatus(const BuildStatus& status) {
    m_lblBest->setText(QStringLiteral("Miglior sistema: ") + QString::number(status.bestRows) +
                       QStringLiteral(" combinazioni (limite inferiore ") +
                       QString::number(status.lowerBound) + QStringLiteral(")"));
    m_lblUncovered->setText(QStringLiteral("Casi scoperti con ") +
                            QString::number(status.tryingRows) + QStringLiteral(" combinazioni: ") +
                            QString::number(status.uncovered));
    m_lblTime->setText(QStringLiteral("Tempo: ") +
                       QString::number(double(status.elapsedMs) / 1000.0, 'f', 1) +
                       QStringLiteral(" secondi"));
    // The bar counts whole seconds, capped at its maximum: 12345 ms shows "12.3 secondi" and a bar
    // value of 12. Past the limit set in Build the bar stays full.
    m_progress->setValue(int(qMin<qint64>(status.elapsedMs / 1000, m_progress->maximum())));
}

void TfrmVornSISBUILD::ResetOutput() {
    m_grid->Clear();
    m_guarantee->setVisible(false);
    m_lblSummary->clear();
    UpdateActions();
}

void TfrmVornSISBUILD::UpdateActions() {
    // An empty query or no data rows disables the three output buttons; all four buttons are off
    // while m_building is set.
    const bool rows = !m_grid->Sql().isEmpty() && m_grid->DataRowCount() > 0;
    for (QPushButton* b : {m_btnPrint, m_btnTxt, m_btnWins})
        b->setEnabled(rows && !m_building);
    m_actBuild->setEnabled(!m_building);
}

int TfrmVornSISBUILD::Build() {
    // Returns -1 when a build is running, the request is refused or the job fails; otherwise
    // returns the number of rows built.
    if (m_building) return -1;
    const BuildRequest request = Request();
    const QString problem = BuildRequestProblem(request);
    if (!problem.isEmpty()) {
        Dialogs::Information(this, problem);
        return -1;
    }
    ResetOutput();
    // m_building is set before the job, so a second click returns at once and UpdateActions turns
    // the buttons off.
    m_building = true;
    UpdateActions();
    // The bar spans the time limit in seconds, matching ShowStatus.
    m_progress->setRange(0, int(request.seconds));
    BuildResult result;
    QString error, failure;
    const JobEnd end = RunWindowJob(
        nullptr, m_actStop,
        [&](Progress& progress) {
            // BuildSystem's status callback calls ShowStatus with each new status.
            result =
                BuildSystem(request, &progress, [this](const BuildStatus& s) { ShowStatus(s); });
            if (!result.ok) {
                error = result.error;
                return false;
            }
            // "Interrompi" ended the search: the best proved system is kept and written.
            return StoreBuiltSystem(DM1(), result.rows, request.k, error);
        },
        &failure);
    m_building = false;
    // The message prefers the build's or the store's own error, then the job's failure text.
    // m_built and m_result of the previous system stay as they were.
    if (end != JobEnd::Done) {
        UpdateActions();
        Dialogs::Information(this, error.isEmpty() ? failure : error);
        return -1;
    }
    ShowStatus(result.status);
    m_built = request;
    m_result = result;
    m_lblSummary->setText(BuiltSystemSummary(request, result) +
                          (result.stopped ? QStringLiteral(" (ricerca interrotta)") : QString()));
    // Columns N1 to N6 show up to K: with K 4, N5 and N6 are hidden.
    for (int j = 1; j <= 6; ++j)
        m_grid->SetColumnVisible(QStringLiteral("N") + QString::number(j), j <= request.k);
    QString gridError;
    // A grid that fails to open is reported, but the build still counts: the guarantee table and
    // the row count follow.
    if (!m_grid->Open(SystemRowsSql(DM1(), QStringLiteral("FSISOUT")), gridError))
        Dialogs::Information(this, QStringLiteral("Errore apertura archivio 01"));
    // The guarantee table uses the current numbers with the built rows, T and P.
    ShowGuaranteeTable(m_guarantee, ComputeGuaranteeTable(SortedNumbers(m_numbers), result.rows,
                                                          request.t, request.p));
    UpdateActions();
    return int(result.rows.size());
}

void TfrmVornSISBUILD::Print() {
    // The summary comes from the last build, while the numbers line reads the current selection.
    PrintSystemAsked(this,
                     {BuiltSystemSummary(m_built, m_result),
                      QStringLiteral("Numeri in gioco:") + ChosenNumbersText(m_numbers)},
                     SystemRowsSql(DM1(), QStringLiteral("FSISOUT")), m_built.k,
                     int(m_result.rows.size()));
}

void TfrmVornSISBUILD::CheckWins() {
    // The shared TSceltaLottoSis selection is filled before ShowWinCheck, with K as the
    // combination length and the row count in Extra.
    TSceltaLottoSis.ComboLength = m_built.k;
    TSceltaLottoSis.NumberCount = int(m_built.numbers.size());
    for (int n = 1; n <= 90; ++n)
        TSceltaLottoSis.Chosen[n] = m_numbers[n];
    TSceltaLottoSis.Extra = int(m_result.rows.size());
    // A Lotto wheel draws 5 numbers, the SuperEnalotto 6 on rows of 6; otherwise either game.
    const QString game = m_built.p == 5                     ? QStringLiteral("L")
                         : m_built.k == 6 && m_built.p == 6 ? QStringLiteral("S")
                                                            : QStringLiteral("I");
    ShowWinCheck(this, QStringLiteral("FSISOUT"), game, QStringLiteral("RIDOTTO"));
}
