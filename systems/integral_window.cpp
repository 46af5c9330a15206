/*
 * Lets the user choose from 1 to 90 numbers and a combination length k from 2 to 6, counts the
 * C(n, k) rows of the integral system, and has SystemPages develop them into FSISOUT. m_state
 * drives the window: 0 when nothing is chosen, 1 after a class change, 2 after new numbers or when
 * too few are chosen, 3 when the count is within SystemRowLimit, and 4 when it is above. Only
 * state 3 allows development and, once the grid has rows, the hand-over buttons. TSceltaLottoSis
 * links the window to the others: the restore modes read it on the first show, and FillChoice
 * writes it back before a hand-over or win check.
 */
#include "systems/integral_window.h"

#include "common/bar_progress.h"
#include "common/binomial.h"
#include "common/grid/banded_grid.h"
#include "common/helpers.h"
#include "common/number_picker.h"
#include "common/private_messages.h"
#include "common/seams.h"
#include "report/grid_export_window.h"
#include "report/report_texts.h"
#include "storage/tdm1.h"
#include "systems/combination_table.h"
#include "systems/system_development.h"
#include "systems/system_output.h"
#include "systems/system_pages.h"
#include "systems/win_check_window.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

// The left column holds the choice of numbers and class. The right side is SystemPages, whose
// bottom row gets the three hand-over buttons and whose too-many page gets a second Filtra button,
// so filtering stays reachable when the system is too large to develop.
TfrmVornSISINTNC::TfrmVornSISINTNC(Mode mode, QWidget* parent)
    : TfrmVornBase(parent)
    , m_mode(mode) {
    setObjectName(QStringLiteral("TfrmVornSISINTNC"));
    setWindowTitle(
        QStringLiteral("SVILUPPO SISTEMI INTEGRALI N-LC (Numeri - Lunghezza combinazione)"));
    SetTitle(QStringLiteral("SISTEMI INTEGRALI N-LC"));

    auto* columns = new QHBoxLayout;
    BodyLayout()->addLayout(columns, 1);
    m_left = new QWidget(Body());
    m_left->setObjectName(QStringLiteral("pnlLeft"));
    m_left->setFixedWidth(340);
    auto* left = new QVBoxLayout(m_left);
    left->setContentsMargins(0, 0, 0, 0);

    QFrame* numbers = SystemPanel(m_left, QStringLiteral("NUMERI DA METTERE IN SISTEMA"),
                                  QStringLiteral("pnlNumeri"));
    auto* select =
        SystemButton(numbers, QStringLiteral("Scegli i numeri"), QStringLiteral("ActSelectNums"));
    m_lblNumeri = new QLabel(numbers);
    m_lblNumeri->setObjectName(QStringLiteral("lblNumeri"));
    m_memoNumeri = new QPlainTextEdit(numbers);
    m_memoNumeri->setObjectName(QStringLiteral("memoNumeri"));
    m_memoNumeri->setReadOnly(true);
    m_memoNumeri->setMaximumHeight(110);
    numbers->layout()->addWidget(select);
    numbers->layout()->addWidget(m_lblNumeri);
    numbers->layout()->addWidget(m_memoNumeri);
    left->addWidget(numbers);

    QFrame* lengths = SystemPanel(m_left, QStringLiteral("SVILUPPARE IN COMBINAZIONI DA.."),
                                  QStringLiteral("pnlLenComb"));
    m_ddlLenComb = new QComboBox(lengths);
    m_ddlLenComb->setObjectName(QStringLiteral("ddlLenComb"));
    // The items are in class order starting at 2, so index + 2 is the class; SetClass and
    // showEvent rely on this mapping.
    m_ddlLenComb->addItems({QStringLiteral("2 Numeri  (Es.  AMBI nel lotto italiano)"),
                            QStringLiteral("3 Numeri  (Es. TERNI nel lotto italiano)"),
                            QStringLiteral("4 Numeri  (Es. QUATERNE nel lotto italiano)"),
                            QStringLiteral("5 Numeri  (Es. CINQUINE nel lotto italiano)"),
                            QStringLiteral("6 Numeri  (Es. SESTINE nel SuperEnalotto)")});
    lengths->layout()->addWidget(m_ddlLenComb);
    left->addWidget(lengths);

    QFrame* count = SystemPanel(m_left, QStringLiteral("COMBINAZIONI DEL SISTEMA INTEGRALE"),
                                QStringLiteral("pnlCombi"));
    auto* calculate = SystemButton(count, QStringLiteral("Calcola combinazioni "),
                                   QStringLiteral("ActVezudAver"));
    m_lblCombiCnt = new QLabel(count);
    m_lblCombiCnt->setObjectName(QStringLiteral("lblCombiCnt"));
    m_lblCombiCnt->setAlignment(Qt::AlignCenter);
    QFont big = m_lblCombiCnt->font();
    big.setBold(true);
    big.setPointSize(14);
    m_lblCombiCnt->setFont(big);
    count->layout()->addWidget(calculate);
    count->layout()->addWidget(m_lblCombiCnt);
    left->addWidget(count);
    auto* help = SystemButton(m_left, QStringLiteral("Come funziona? (Guida)"),
                              QStringLiteral("ActHelpOnLine"));
    left->addWidget(help);
    left->addStretch(1);
    columns->addWidget(m_left);

    m_pages = new SystemPages(Body());
    m_pages->LoadExplanation(QStringLiteral("sislcNoCombs.rtf"));
    m_actFiltra = SystemButton(m_pages, QStringLiteral("Filtra (applica condizioni)"),
                               QStringLiteral("ActFiltra"));
    m_actRiduci =
        SystemButton(m_pages, QStringLiteral("Prova riduzione"), QStringLiteral("ActRiduci"));
    m_actVerify = SystemButton(m_pages,
                               QStringLiteral("Verifica vincite (da storico o ultima "
                                              "estrazione)"),
                               QStringLiteral("ActVerifyStorico"));
    m_pages->BottomRow()->addWidget(m_actFiltra);
    m_pages->BottomRow()->addWidget(m_actRiduci);
    m_pages->BottomRow()->addWidget(m_actVerify);
    m_pages->BottomRow()->addStretch(1);
    auto* third = new QLabel(QStringLiteral("3) Provare a filtrare il sistema"), m_pages);
    third->setObjectName(QStringLiteral("lblFiltraBig"));
    QFont bold = third->font();
    bold.setBold(true);
    third->setFont(bold);
    m_actFiltraBig = SystemButton(m_pages, QStringLiteral("Filtra (applica condizioni)"),
                                  QStringLiteral("ActFiltraBig"));
    m_pages->TooManyExtraRow()->addWidget(third);
    m_pages->TooManyExtraRow()->addWidget(m_actFiltraBig);
    m_pages->TooManyExtraRow()->addStretch(1);
    columns->addWidget(m_pages, 1);

    connect(select, &QPushButton::clicked, this, &TfrmVornSISINTNC::SelectNumbers);
    connect(m_ddlLenComb, &QComboBox::currentIndexChanged, this,
            [this](int index) { SetClass(index + 2); });
    connect(calculate, &QPushButton::clicked, this, &TfrmVornSISINTNC::CountCombinations);
    connect(help, &QPushButton::clicked, this,
            [] { Shell::OpenUrl(HelpPageUrl(QStringLiteral("VornSISINTNLC"))); });
    // The row count that Develop returns is not used here; SetRunning refreshes the buttons when
    // it ends.
    connect(m_pages->DevelopButton(), &QPushButton::clicked, this, [this] { Develop(); });
    connect(m_pages->ExportButton(), &QPushButton::clicked, this,
            [this] { ExportGridThroughWindow(this, m_pages->Grid()); });
    // The caption repeats the count and class of the choice shown, and the rows are read from
    // FSISOUT.
    connect(m_pages->PrintButton(), &QPushButton::clicked, this, [this] {
        PrintSystemAsked(this,
                         {QStringLiteral("Sistema integrale di ") +
                              QString::number(CountOf(m_chosen)) +
                              QStringLiteral(" numeri. Sviluppo da:") + QString::number(m_count) +
                              QStringLiteral(" combinazioni di ") + QString::number(m_k) +
                              QStringLiteral(" numeri."),
                          QStringLiteral("Numeri in gioco:") + ChosenNumbersText(m_chosen)},
                         SystemRowsSql(DM1(), QStringLiteral("FSISOUT")), m_k, int(m_count));
    });
    connect(m_pages->TextButton(), &QPushButton::clicked, this,
            [this] { SaveSystemGridText(this, *m_pages->Grid(), m_k); });
    connect(m_pages->SaveBigButton(), &QPushButton::clicked, this, &TfrmVornSISINTNC::SaveTextBig);
    for (QPushButton* filter : {m_actFiltra, m_actFiltraBig})
        connect(filter, &QPushButton::clicked, this,
                [this] { HandOver(PrivateMessage::MsgOpenSisCond); });
    connect(m_actRiduci, &QPushButton::clicked, this,
            [this] { HandOver(PrivateMessage::MsgOpenSisRedu); });
    // FillChoice runs first so that the win check sees the current system in TSceltaLottoSis.
    connect(m_actVerify, &QPushButton::clicked, this, [this] {
        FillChoice();
        ShowWinCheck(this, QStringLiteral("FSISOUT"), QStringLiteral("I"), QString());
    });

    // A new window starts with nothing chosen, in state 0; the restore modes fill it in showEvent.
    ShowNumbers();
    ResetCount(0);
}

// Spontaneous shows, which come from the window system, are ignored. The first other show in a
// restore mode loads TSceltaLottoSis once, and m_mode is then set to New so later shows do
// nothing. The combo is set under a signal blocker because SetClass would otherwise run, clear
// numbers that do not fit and reset the count.
void TfrmVornSISINTNC::showEvent(QShowEvent* event) {
    TfrmVornBase::showEvent(event);
    if (event->spontaneous() || m_mode == Mode::New) return;
    const Mode mode = m_mode;
    m_mode = Mode::New; // once
    m_k = std::clamp(TSceltaLottoSis.ComboLength, 2, 6);
    for (int n = 1; n <= 90; ++n)
        m_chosen[n] = TSceltaLottoSis.Chosen[n];
    {
        const QSignalBlocker block(m_ddlLenComb);
        m_ddlLenComb->setCurrentIndex(m_k - 2);
    }
    ShowNumbers();
    CountCombinations();
    // Only state 3 has a system that can be shown or developed. RestoreShow reopens the rows
    // FSISOUT already holds without developing again.
    if (m_state != 3) return;
    if (mode == Mode::RestoreShow) {
        m_pages->OpenGrid(QStringLiteral("FSISOUT"));
        UpdateHandOverButtons();
    } else {
        // The development starts once the window is on the screen.
        PostPrivateMessage(this, PrivateMessage::MsgDevelopNow);
    }
}

// Handles the MsgDevelopNow posted by showEvent. State 3 is checked again because the choice may
// have changed between posting and delivery. The event is consumed either way.
bool TfrmVornSISINTNC::event(QEvent* event) {
    if (PrivateMessage::MessageOf(event) == PrivateMessage::MsgDevelopNow) {
        if (m_state == 3) Develop();
        return true;
    }
    return TfrmVornBase::event(event);
}

// While a development runs, reject does nothing, so the window cannot be dismissed until
// SetRunning(false).
void TfrmVornSISINTNC::reject() {
    if (!m_running) TfrmVornBase::reject();
}

void TfrmVornSISINTNC::ShowNumbers() {
    m_lblNumeri->setText(QString::number(CountOf(m_chosen)) + QStringLiteral(" numeri "));
    m_memoNumeri->setPlainText(ChosenNumbersText(m_chosen).trimmed());
}

// Drops the count and any shown output and returns to the explanatory page. The caller gives the
// state: 1 after a class change, 2 after new numbers.
void TfrmVornSISINTNC::ResetCount(int state) {
    m_state = state;
    m_count = 0;
    m_lblCombiCnt->clear();
    m_pages->ResetOutput();
    m_pages->ShowPage(SystemPages::ExplanatoryPage);
    UpdateHandOverButtons();
}

// The hand-over buttons need state 3 and a grid with rows, meaning a system that was developed or
// restored.
void TfrmVornSISINTNC::UpdateHandOverButtons() {
    const bool rows = m_state == 3 && m_pages->GridHasRows();
    for (QPushButton* button : {m_actFiltra, m_actRiduci, m_actVerify})
        button->setEnabled(rows);
}

// The picker asks for k + 1 to 90 numbers; for example, k = 3 gives 4 to 90. Slot 0 is cleared
// because it is not a number. A choice equal to the current one keeps the count and the output.
void TfrmVornSISINTNC::SelectNumbers() {
    NumberFlags selection = m_chosen;
    if (!TfrmVornGETNUM::SelectNumbers(QStringLiteral("Selezionare i numeri da mettere in sistema "
                                                      "(da ") +
                                           QString::number(m_k + 1) + QStringLiteral(" a 90)"),
                                       m_k + 1, 90, NumberFlags{}, selection, true, true, this))
        return;
    selection[0] = false;
    if (selection == m_chosen) return;
    m_chosen = selection;
    ShowNumbers();
    ResetCount(2);
}

// The combo is updated only when it differs, under a blocker, so currentIndexChanged does not call
// back in. A class at or above the count of chosen numbers clears the choice, since a system needs
// at least k + 1 numbers: 4 numbers at class 4 are cleared.
void TfrmVornSISINTNC::SetClass(int k) {
    m_k = std::clamp(k, 2, 6);
    if (m_ddlLenComb->currentIndex() != m_k - 2) {
        const QSignalBlocker block(m_ddlLenComb);
        m_ddlLenComb->setCurrentIndex(m_k - 2);
    }
    if (m_k >= CountOf(m_chosen)) {
        m_chosen.fill(false);
        ShowNumbers();
    }
    ResetCount(1);
}

// Counts only when n >= k + 1. For example, 10 numbers at class 3 give C(10, 3) = 120, which is
// state 3 if within SystemRowLimit and state 4 with the warning page above it. The warning texts
// have CRLF turned into LF for the labels.
void TfrmVornSISINTNC::CountCombinations() {
    const int n = CountOf(m_chosen);
    m_count = n >= m_k + 1 ? CombinationCount(n, m_k) : 0;
    m_lblCombiCnt->setText(QString::number(m_count));
    m_pages->ResetOutput();
    if (m_count == 0) {
        // Nothing to develop yet: FSISOUT keeps the previous system.
        m_state = n == 0 ? 0 : 2;
        m_pages->ShowPage(SystemPages::ExplanatoryPage);
    } else if (m_count <= SystemRowLimit) {
        m_state = 3;
        m_pages->SetClass(m_k);
        m_pages->ShowPage(SystemPages::OutputPage);
    } else {
        m_state = 4;
        m_pages->Warning()->setText(
            IntegralTooManyWarning().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        m_pages->Advice()->setText(IntegralTooManyAdvice(m_count, m_k)
                                       .replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        m_pages->ShowPage(SystemPages::TooManyPage);
    }
    UpdateHandOverButtons();
}

// Disables the left column and the close button during a run. When the run ends, the hand-over
// buttons are refreshed, since the grid may now have rows.
void TfrmVornSISINTNC::SetRunning(bool running) {
    m_running = running;
    m_left->setEnabled(!running);
    m_pages->SetRunning(running);
    CloseButton()->setEnabled(!running);
    if (!running) UpdateHandOverButtons();
}

// Returns -1 without starting when a run is active or the state is not 3. Otherwise it passes the
// numbers in ascending order, the class and the count, and the callback toggles the running state
// around the work.
qint64 TfrmVornSISINTNC::Develop() {
    if (m_running || m_state != 3) return -1;
    return m_pages->Develop(SystemTable::Integral, SortedNumbers(m_chosen), m_k, nullptr, m_count,
                            [this](bool running) { SetRunning(running); });
}

// Passes the same numbers, class and count as Develop, but SystemPages writes them as a large text
// rather than into the grid.
void TfrmVornSISINTNC::SaveTextBig() {
    m_pages->SaveBigText(SortedNumbers(m_chosen), m_k, nullptr, m_count,
                         [this](bool running) { SetRunning(running); });
}

// Publishes the current system in TSceltaLottoSis, with slot 0 always false, kind and name "I",
// and the combination count narrowed to int in Extra.
void TfrmVornSISINTNC::FillChoice() const {
    TSceltaLottoSis.ComboLength = m_k;
    TSceltaLottoSis.NumberCount = CountOf(m_chosen);
    for (int n = 0; n <= 90; ++n)
        TSceltaLottoSis.Chosen[n] = n > 0 && m_chosen[n];
    TSceltaLottoSis.Kind = QStringLiteral("I");
    TSceltaLottoSis.Name = QStringLiteral("I");
    TSceltaLottoSis.Extra = int(m_count);
}

// A reduction needs combinations of at least 3 numbers, so classes 2 is refused with a message.
// Otherwise the choice is published, the message is posted to the main window, and this dialog
// closes with accept.
void TfrmVornSISINTNC::HandOver(int message) {
    if (message == PrivateMessage::MsgOpenSisRedu && m_k < 3) {
        Dialogs::Information(this, QStringLiteral("Possono essere ridotti solo sistemi con\r\n"
                                                  "combinazioni di lunghezza minima 3 !"));
        return;
    }
    FillChoice();
    PostToMainWindow(message);
    accept();
}
