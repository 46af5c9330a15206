/*
 * Reduces the integral system handed over in TSceltaLottoSis to a smaller system at a chosen
 * guarantee, stored in FSISREDU, and lets the user check, export, print and test it for wins. The
 * constructor copies the integral's combination length, number count, combination count and
 * numbers, builds both panels and only then wires the signals. Reduce and CheckReduced each run
 * one job through RunWindowJob while m_reducing or m_checking is set, and IsBusy reads these
 * flags. UpdateActions must run after every change of these flags or of the grid, since it alone
 * enables the buttons. reject records whether to go back to the integral, and Run returns that
 * answer.
 */
#include "systems/reduction_window.h"

#include "common/grid/banded_grid.h"
#include "common/helpers.h"
#include "common/seams.h"
#include "common/window_job.h"
#include "report/grid_export_window.h"
#include "storage/connection.h"
#include "storage/tdm1.h"
#include "systems/combination_table.h"
#include "systems/coverage_check.h"
#include "systems/reduced_windows.h"
#include "systems/system_development.h"
#include "systems/system_output.h"
#include "systems/system_pages.h"
#include "systems/system_reduction.h"
#include "systems/win_check_window.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

// Italian help text for the user, shown as plain text in the read-only browser of the left panel.
const QString Explanation = QStringLiteral(
    "COME RIDURRE ?\n\n"
    "Scegliere a destra il punteggio da garantire e fare clic su "
    "[Prova riduzione a GARANZIA ]. Il numero di combinazioni da giocare compare sotto la "
    "colonna RIGA della griglia.\n\n"
    "ATTENZIONE ! POCHE COMBINAZIONI\n"
    "NON SIGNIFICANO VINCERE !\n\n"
    "Una vincita garantita di categoria inferiore, in giochi come il Lotto, può non ripagare "
    "la spesa delle combinazioni giocate.\n\n"
    "CHE VUOL DIRE RIDURRE A GARANZIA ?\n\n"
    "Il sistema integrale garantisce la vincita massima quando tutti i numeri estratti sono "
    "fra quelli giocati (pronostico esatto). Il sistema ridotto gioca meno combinazioni e, "
    "con lo stesso pronostico esatto, garantisce una vincita di categoria inferiore: il "
    "punteggio scelto.\n\n"
    "NOTE ED ESEMPI SUL CONCETTO DI PRONOSTICO ESATTO\n\n"
    "Un integrale di 8 numeri in quartine (70 combinazioni) ridotto a garanzia 3: se i 4 "
    "numeri vincenti sono fra gli 8 giocati, almeno una combinazione ne contiene 3.\n\n"
    "Un integrale in sestine per il SuperEnalotto ridotto a garanzia 5: se i 6 numeri estratti "
    "sono fra quelli giocati, almeno una sestina fa 5 punti.");

// Every button of the window is made here, so all of them get the same SystemButton setting.
QPushButton* Button(const QString& caption, const QString& name, QWidget* parent) {
    return SystemButton(parent, caption, name, 28);
}

// Word wrap keeps long texts, such as the list of chosen numbers, inside the fixed-width left
// panel.
QLabel* InfoLabel(const QString& text, const QString& name, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    return label;
}

} // namespace

// The window lives on the stack for the modal run, so BackToIntegral is read once the window has
// closed, from the flag set in reject.
bool TfrmVornSISREDU::Run(QWidget* parent) {
    TfrmVornSISREDU window(parent);
    RunModal(window);
    return window.BackToIntegral();
}

TfrmVornSISREDU::TfrmVornSISREDU(QWidget* parent)
    : TfrmVornBase(parent) {
    setObjectName(QStringLiteral("TfrmVornSISREDU"));
    setWindowTitle(QStringLiteral("RIDUZIONE DI UN SISTEMA A GARANZIA PUNTEGGIO MINIMO"));
    SetTitle(QStringLiteral("RIDUZIONE A GARANZIA DI PUNTEGGIO MINIMO"));

    // The system handed over by the integral window.
    m_k = std::clamp(TSceltaLottoSis.ComboLength, 3, 6);
    m_n = TSceltaLottoSis.NumberCount;
    m_c = TSceltaLottoSis.Extra;
    // Only entries 1..90 are copied; entry 0 keeps the zero of the member's initialiser.
    for (int n = 1; n <= 90; ++n)
        m_chosen[n] = TSceltaLottoSis.Chosen[n];

    auto* columns = new QHBoxLayout;
    BodyLayout()->addLayout(columns, 1);

    auto* left = new QFrame(Body());
    left->setObjectName(QStringLiteral("pnlLeft"));
    left->setFixedWidth(380);
    auto* leftLayout = new QVBoxLayout(left);
    auto* integral = new QGroupBox(QStringLiteral("SISTEMA INTEGRALE"), left);
    auto* integralLayout = new QVBoxLayout(integral);
    integralLayout->addWidget(InfoLabel(QStringLiteral(" SVILUPPATO IN COMBINAZIONI DA :") +
                                            QString::number(m_k) + QStringLiteral(" NUMERI"),
                                        QStringLiteral("lblLenComb"), integral));
    integralLayout->addWidget(
        InfoLabel(QStringLiteral(" COMBINAZIONI DEL SISTEMA INTEGRALE:") + QString::number(m_c),
                  QStringLiteral("lblCombi"), integral));
    integralLayout->addWidget(
        InfoLabel(QStringLiteral(" NUMERI IN GIOCO (") + QString::number(m_n) + QStringLiteral(")"),
                  QStringLiteral("lblNumeri"), integral));
    integralLayout->addWidget(InfoLabel(ChosenNumbersText(m_chosen).trimmed(),
                                        QStringLiteral("lblListaNumeri"), integral));
    leftLayout->addWidget(integral);
    auto* explanationBox = new QGroupBox(QStringLiteral("RIDUZIONE A GARANZIA"), left);
    auto* explanationLayout = new QVBoxLayout(explanationBox);
    auto* explanation = new QTextBrowser(explanationBox);
    explanation->setObjectName(QStringLiteral("memoSpiegazione"));
    explanation->setPlainText(Explanation);
    explanationLayout->addWidget(explanation);
    leftLayout->addWidget(explanationBox, 1);
    columns->addWidget(left);

    auto* right = new QFrame(Body());
    right->setObjectName(QStringLiteral("pnlRight"));
    auto* rightLayout = new QVBoxLayout(right);
    auto* garanBox = new QGroupBox(QStringLiteral("Garanzia"), right);
    garanBox->setObjectName(QStringLiteral("rgGaran"));
    auto* garanLayout = new QHBoxLayout(garanBox);
    m_rgGaran = new QButtonGroup(this);
    // Each button id is its score, and the highest score is checked by default: with m_k = 6 the
    // choices are 2, 3, 4 and 5, with 5 checked. These setChecked calls come before the idToggled
    // connection, so they cannot reach ResetGrid while m_grid is still null.
    for (int h = 2; h <= m_k - 1; ++h) {
        auto* item = new QRadioButton(QString::number(h) + QStringLiteral(" Punti"), garanBox);
        item->setObjectName(QStringLiteral("rgGaran") + QString::number(h));
        m_rgGaran->addButton(item, h);
        garanLayout->addWidget(item);
        item->setChecked(h == m_k - 1);
    }
    garanLayout->addStretch(1);
    rightLayout->addWidget(garanBox);
    auto* actionRow = new QHBoxLayout;
    m_actSviluppa = Button(QStringLiteral("Prova riduzione a GARANZIA ->"),
                           QStringLiteral("ActSviluppa"), right);
    m_actOttimizzata =
        Button(QStringLiteral("Riduzione ottimizzata"), QStringLiteral("ActOttimizzata"), right);
    m_actOttimizzata->setToolTip(
        QStringLiteral("Cerca fra le combinazioni dell'integrale un sistema più piccolo con la "
                       "stessa garanzia (al massimo 30 secondi)"));
    m_actStop = Button(QStringLiteral("Ferma riduzione !"), QStringLiteral("ActStopRiduci"), right);
    m_lblStatus = InfoLabel(QString(), QStringLiteral("lblStatus"), right);
    actionRow->addWidget(m_actSviluppa);
    actionRow->addWidget(m_actOttimizzata);
    actionRow->addWidget(m_actStop);
    actionRow->addWidget(m_lblStatus, 1);
    rightLayout->addLayout(actionRow);
    auto* toolRow = new QHBoxLayout;
    m_btnExport = Button(QStringLiteral("Esporta"), QStringLiteral("ActEsporta"), right);
    m_btnPrint = Button(QStringLiteral("Pdf (salva/stampa)"), QStringLiteral("ActPrint"), right);
    m_btnTxt = Button(QStringLiteral("Salva in file TXT"), QStringLiteral("ActTxtFromGrid"), right);
    for (QPushButton* button : {m_btnExport, m_btnPrint, m_btnTxt})
        toolRow->addWidget(button);
    toolRow->addStretch(1);
    rightLayout->addLayout(toolRow);
    // The grid shows the rows with one column per number of a combination, m_k columns in all.
    m_grid = NewCombinationGrid(right, QStringLiteral("cxGrid1"), QStringLiteral("RIGA"), 70, m_k);
    rightLayout->addWidget(m_grid, 1);
    auto* checkRow = new QHBoxLayout;
    m_btnWins = Button(QStringLiteral("Verifica vincite (da storico o ultima estrazione)"),
                       QStringLiteral("ActVerifyStorico"), right);
    m_actVerificaRid =
        Button(QStringLiteral("Verifica sistema ridotto"), QStringLiteral("ActVerificaRid"), right);
    m_lblCheckStatus = InfoLabel(QString(), QStringLiteral("lblCheckStatus"), right);
    m_actStopCheck = Button(QStringLiteral("Interrompi"), QStringLiteral("ActStopVerifica"), right);
    m_actStopCheck->hide();
    checkRow->addWidget(m_btnWins);
    checkRow->addWidget(m_actVerificaRid);
    checkRow->addWidget(m_actStopCheck);
    checkRow->addWidget(m_lblCheckStatus, 1);
    rightLayout->addLayout(checkRow);
    m_lblCheckResult = InfoLabel(QString(), QStringLiteral("lblCheckResult"), right);
    m_lblCheckResult->setTextInteractionFlags(Qt::TextSelectableByMouse);
    rightLayout->addWidget(m_lblCheckResult);
    m_guarantee = NewGuaranteeTableView(right);
    rightLayout->addWidget(m_guarantee);
    columns->addWidget(right, 1);

    // A new guarantee makes the shown reduced system stale, so the grid is cleared. Only the newly
    // checked button resets it, because the button that loses the check fires idToggled too.
    connect(m_rgGaran, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked) ResetGrid();
    });
    connect(m_actSviluppa, &QPushButton::clicked, this, [this] { Reduce(); });
    connect(m_actOttimizzata, &QPushButton::clicked, this,
            [this] { Reduce(ReductionRule::Optimised); });
    connect(m_btnExport, &QPushButton::clicked, this,
            [this] { ExportGridThroughWindow(this, m_grid); });
    connect(m_btnPrint, &QPushButton::clicked, this, &TfrmVornSISREDU::Print);
    connect(m_btnTxt, &QPushButton::clicked, this,
            [this] { SaveSystemGridText(this, *m_grid, m_k); });
    connect(m_btnWins, &QPushButton::clicked, this, &TfrmVornSISREDU::CheckWins);
    connect(m_actVerificaRid, &QPushButton::clicked, this, [this] { CheckReduced(); });
    // Starts with an empty grid, so every button that needs rows starts disabled.
    ResetGrid();
}

TfrmVornSISREDU::~TfrmVornSISREDU() = default;

// checkedId is -1 when no button is checked; that case falls back to m_k - 1, the default choice.
int TfrmVornSISREDU::Guarantee() const {
    return m_rgGaran->checkedId() > 0 ? m_rgGaran->checkedId() : m_k - 1;
}

// A score with no button, for example 6 when m_k is 6, is ignored and the current choice stays.
void TfrmVornSISREDU::SetGuarantee(int points) {
    if (QAbstractButton* item = m_rgGaran->button(points)) item->setChecked(true);
}

// R returns to 0, so Print and CheckWins report no rows until a reduction succeeds. The guarantee
// table of an earlier check is hidden along with the rows.
void TfrmVornSISREDU::ResetGrid() {
    m_grid->Clear();
    m_r = 0;
    m_lblCheckResult->clear();
    m_guarantee->setVisible(false);
    UpdateActions();
}

// The grid is opened on the FSISREDU rows. UpdateActions runs even when the open fails, so the row
// buttons follow what actually loaded.
void TfrmVornSISREDU::OpenGrid() {
    QString error;
    if (!m_grid->Open(SystemRowsSql(DM1(), QStringLiteral("FSISREDU")), error))
        Dialogs::Information(this, QStringLiteral("Errore apertura archivio 01"));
    UpdateActions();
}

// The row buttons need an opened query with at least one row and no running job. The stop button
// shows only during a reduction; the check uses its own stop button.
void TfrmVornSISREDU::UpdateActions() {
    const bool rows = !m_grid->Sql().isEmpty() && m_grid->DataRowCount() > 0;
    for (QPushButton* button : {m_btnWins, m_actVerificaRid, m_btnExport, m_btnPrint, m_btnTxt})
        button->setEnabled(rows && !IsBusy());
    m_actSviluppa->setEnabled(!IsBusy());
    m_actOttimizzata->setEnabled(!IsBusy());
    m_actStop->setVisible(m_reducing);
    m_actStop->setEnabled(m_reducing);
}

// The grid is cleared before the job, so stale rows never sit next to a new result. The guarantee
// is read once, before the job, so the report and the reduction use the same value. m_reducing is
// set before UpdateActions, which disables both start buttons and shows the stop button.
int TfrmVornSISREDU::Reduce(ReductionRule rule) {
    if (IsBusy()) return -1;
    ResetGrid();
    const int g = Guarantee();
    m_reducing = true;
    m_lblStatus->setText(rule == ReductionRule::Optimised
                             ? QStringLiteral("Attendere.. riduzione ottimizzata in corso")
                             : QStringLiteral("Attendere.. riduzione in corso"));
    UpdateActions();
    int integralCount = 0;
    QString message;
    int reduced = -1;
    // The job counts as failed only when ReduceSystem returns a negative count. integralCount and
    // message are filled by that call and used in the report or the dialog below.
    RunWindowJob(nullptr, m_actStop, [&](Progress& progress) {
        reduced = ReduceSystem(DM1(), m_k, g, integralCount, message, &progress, rule,
                               m_optimisedSeconds);
        return reduced >= 0;
    });
    m_reducing = false;
    m_lblStatus->clear();
    UpdateActions();
    // A failure shows a dialog only when ReduceSystem left a message, and R keeps the 0 set by
    // ResetGrid.
    if (reduced < 0) {
        if (!message.isEmpty()) Dialogs::Information(this, message);
        return -1;
    }
    m_r = reduced;
    Dialogs::Information(this, ReductionReport(integralCount, reduced, m_k, g));
    // A result of 0 rows still gets its report, but the grid stays closed and its buttons stay
    // disabled.
    if (reduced > 0) OpenGrid();
    return reduced;
}

// Does nothing and returns -1 while busy or when the grid has no rows. Otherwise it checks the
// FSISREDU rows against FSISOUT, both with combinations of m_k numbers, at the current guarantee.
int TfrmVornSISREDU::CheckReduced() {
    if (IsBusy() || m_grid->DataRowCount() < 1) return -1;
    const int g = Guarantee();
    m_checking = true;
    m_lblCheckStatus->setText(QStringLiteral("Attendere verifica in corso"));
    QString message;
    GuaranteeTable table;
    int result = -1;
    const JobEnd end = RunWindowJob(nullptr, m_actStopCheck, [&](Progress& progress) {
        result = CheckReducedCoverage(DM1(), QStringLiteral("FSISOUT"), m_k, g,
                                      QStringLiteral("FSISREDU"), m_k, message, &progress, &table);
        // Only a result of 1 counts as success for the job.
        return result == 1;
    });
    // On a stop, the message of the interrupted check is replaced by the common stop text.
    if (end == JobEnd::Stopped) message = JobStoppedText;
    m_lblCheckStatus->clear();
    m_checking = false;
    UpdateActions();
    // Every result other than 1, including 0, gets the "unreliable system" line in front of the
    // message. The guarantee table is then filled with whatever the check left in it.
    const QString text =
        result == 1 ? message
                    : QStringLiteral("Errore in verifica, sistema non attendibile.\r\n") + message;
    m_lblCheckResult->setText(text);
    ShowGuaranteeTable(m_guarantee, table);
    Dialogs::Information(this, text);
    return result;
}

// The header lines repeat the guarantee, the integral's sizes, the numbers and the reduction from
// m_c to m_r combinations. The rows are read again from FSISREDU, not from the grid.
void TfrmVornSISREDU::Print() {
    const int g = Guarantee();
    PrintSystemAsked(this,
                     {QStringLiteral("Sistema ridotto a garanzia:") + QString::number(g) +
                          QStringLiteral(" punti su ") + QString::number(m_k) +
                          QStringLiteral(" a pronostico esatto."),
                      QStringLiteral("Sistema integrale di partenza formato da ") +
                          QString::number(m_n) + QStringLiteral(" numeri. Sviluppo da:") +
                          QString::number(m_c) + QStringLiteral(" combinazioni di ") +
                          QString::number(m_k) + QStringLiteral(" numeri."),
                      QStringLiteral("Numeri in gioco:") + ChosenNumbersText(m_chosen),
                      QStringLiteral("La riduzione porta le combinazioni da:") +
                          QString::number(m_c) + QStringLiteral(" a:") + QString::number(m_r)},
                     SystemRowsSql(DM1(), QStringLiteral("FSISREDU")), m_k, m_r);
}

// The win check reads the row count from the shared TSceltaLottoSis record, so Extra holds R
// during the call. The previous value is put back afterwards, leaving the integral count for later
// readers.
void TfrmVornSISREDU::CheckWins() {
    const int previous = TSceltaLottoSis.Extra;
    TSceltaLottoSis.Extra = m_r;
    ShowWinCheck(this, QStringLiteral("FSISREDU"), QStringLiteral("I"), QStringLiteral("RIDOTTO"));
    TSceltaLottoSis.Extra = previous;
}

// A close during a reduction or a check is refused, so the running job keeps its window and its
// widgets.
void TfrmVornSISREDU::closeEvent(QCloseEvent* event) {
    if (IsBusy()) {
        event->ignore();
        return;
    }
    TfrmVornBase::closeEvent(event); // asks through reject()
}

// Escape and close do nothing while busy. The window closes whatever the answer is, and only Yes
// makes Run return true.
void TfrmVornSISREDU::reject() {
    if (IsBusy()) return;
    m_backToIntegral =
        Dialogs::YesNoCancel(this, QStringLiteral("Tornare all'integrale  ?")) == DialogAnswer::Yes;
    TfrmVornBase::reject();
}
