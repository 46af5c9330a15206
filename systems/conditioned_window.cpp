/*
 * Shows the integral system handed over in TSceltaLottoSis and takes it through steps held in
 * m_state: 1 with no filters (explanation page, count panel hidden), 2 once filters are set (count
 * panel shown), 3 when the passing count fits SystemRowLimit (output page, development allowed), 4
 * when it does not (warning page). The left column edits the conditions in the global ConditionSet
 * and counts; the pages on the right develop, print, save and check wins. Every job runs through
 * SetRunning, which locks the left column and the close button, and reject() does nothing while
 * m_running is set.
 */
#include "systems/conditioned_window.h"

#include "common/binomial.h"
#include "common/grid/banded_grid.h"
#include "common/helpers.h"
#include "common/seams.h"
#include "common/window_job.h"
#include "report/grid_export_window.h"
#include "storage/tdm1.h"
#include "systems/combination_table.h"
#include "systems/conditions.h"
#include "systems/conditions_window.h"
#include "systems/system_development.h"
#include "systems/system_output.h"
#include "systems/system_pages.h"
#include "systems/win_check_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The label is created as a child of `parent` but not put in any layout; the caller adds it.
QLabel* BoldLabel(QWidget* parent, const QString& name) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

} // namespace

// Builds a left column of fixed width 340 with three panels (system, filters, count) and the
// SystemPages on the right, which take the remaining width through stretch 1.
TfrmVornSISCOND::TfrmVornSISCOND(QWidget* parent)
    : TfrmVornBase(parent) {
    setObjectName(QStringLiteral("TfrmVornSISCOND"));
    setWindowTitle(
        QStringLiteral("RIDUZIONE DI UN SISTEMA CON L'APPLICAZIONE DI CONDIZIONI (FILTRI)"));
    SetTitle(QStringLiteral("RIDUZIONE DI UN SISTEMA TRAMITE FILTRI (CONDIZIONI)"));

    auto* columns = new QHBoxLayout;
    BodyLayout()->addLayout(columns, 1);
    m_left = new QWidget(Body());
    m_left->setObjectName(QStringLiteral("pnlLeft"));
    m_left->setFixedWidth(340);
    auto* left = new QVBoxLayout(m_left);
    left->setContentsMargins(0, 0, 0, 0);

    QFrame* system =
        SystemPanel(m_left, QStringLiteral("SISTEMA INTEGRALE"), QStringLiteral("pnlSistema"));
    m_lblLenComb = BoldLabel(system, QStringLiteral("lblLenComb"));
    m_lblCombi = BoldLabel(system, QStringLiteral("lblCombi"));
    m_lblNumeri = BoldLabel(system, QStringLiteral("lblNumeri"));
    m_memoNumeri = new QPlainTextEdit(system);
    m_memoNumeri->setObjectName(QStringLiteral("memoNumeri"));
    m_memoNumeri->setReadOnly(true);
    m_memoNumeri->setMaximumHeight(90);
    // The casts give the initializer list one element type, since it mixes QLabel* and
    // QPlainTextEdit*.
    for (QWidget* widget :
         {static_cast<QWidget*>(m_lblLenComb), static_cast<QWidget*>(m_lblCombi),
          static_cast<QWidget*>(m_lblNumeri), static_cast<QWidget*>(m_memoNumeri)})
        system->layout()->addWidget(widget);
    left->addWidget(system);

    QFrame* filters = SystemPanel(m_left, QStringLiteral("APPLICAZIONE FILTRI DI RIDUZIONE"),
                                  QStringLiteral("pnlFiltri"));
    auto* choose = SystemButton(filters, QStringLiteral("Scegli/modifica i filtri da applicare"),
                                QStringLiteral("ActSelCond"));
    m_lblFiltri = BoldLabel(filters, QStringLiteral("lblFiltri"));
    filters->layout()->addWidget(choose);
    filters->layout()->addWidget(m_lblFiltri);
    left->addWidget(filters);

    m_pnlConta = SystemPanel(m_left, QStringLiteral("COMBINAZIONI DEL SISTEMA FILTRATO"),
                             QStringLiteral("pnlConta"));
    auto* calculate = SystemButton(m_pnlConta, QStringLiteral("Calcola combinazioni "),
                                   QStringLiteral("ActVezudAver"));
    m_lblCombiCnt = BoldLabel(m_pnlConta, QStringLiteral("lblCombiCnt"));
    m_lblCombiCnt->setAlignment(Qt::AlignCenter);
    QFont big = m_lblCombiCnt->font();
    big.setPointSize(14);
    m_lblCombiCnt->setFont(big);
    m_stopCount =
        SystemButton(m_pnlConta, QStringLiteral("Interrompi"), QStringLiteral("btnStopConta"));
    m_pnlConta->layout()->addWidget(calculate);
    m_pnlConta->layout()->addWidget(m_lblCombiCnt);
    m_pnlConta->layout()->addWidget(m_stopCount);
    left->addWidget(m_pnlConta);
    left->addStretch(1);
    columns->addWidget(m_left);

    m_pages = new SystemPages(Body());
    m_pages->LoadExplanation(QStringLiteral("testocond.rtf"));
    m_actVerify = SystemButton(m_pages,
                               QStringLiteral("Verifica vincite (da storico o ultima "
                                              "estrazione)"),
                               QStringLiteral("ActVerifyStorico"));
    m_pages->BottomRow()->addWidget(m_actVerify);
    m_pages->BottomRow()->addStretch(1);
    columns->addWidget(m_pages, 1);

    connect(choose, &QPushButton::clicked, this, &TfrmVornSISCOND::SelectConditions);
    // The count shows its result in the window, so the returned value is dropped here.
    connect(calculate, &QPushButton::clicked, this, [this] { CountCombinations(); });
    connect(m_pages->DevelopButton(), &QPushButton::clicked, this, [this] { Develop(); });
    connect(m_pages->ExportButton(), &QPushButton::clicked, this,
            [this] { ExportGridThroughWindow(this, m_pages->Grid()); });
    connect(m_pages->PrintButton(), &QPushButton::clicked, this, [this] {
        // The print reads the developed rows of FSISCOND; m_passing is narrowed to int for the row
        // count.
        PrintSystemAsked(this, HeaderLines(), SystemRowsSql(DM1(), QStringLiteral("FSISCOND")), m_k,
                         int(m_passing));
    });
    connect(m_pages->TextButton(), &QPushButton::clicked, this,
            [this] { SaveSystemGridText(this, *m_pages->Grid(), m_k); });
    connect(m_pages->SaveBigButton(), &QPushButton::clicked, this, &TfrmVornSISCOND::SaveTextBig);
    connect(m_actVerify, &QPushButton::clicked, this, &TfrmVornSISCOND::VerifyWins);

    // Shown only while a count runs.
    m_stopCount->hide();
}

// Shows that come from the window system (such as a restore) are skipped. Every other show
// re-reads the system from TSceltaLottoSis and goes back to state 1, discarding any earlier count.
// m_filters is kept, so the label still shows the filters chosen before.
void TfrmVornSISCOND::showEvent(QShowEvent* event) {
    TfrmVornBase::showEvent(event);
    if (event->spontaneous()) return;
    // A class outside 2..6 is brought to the nearest end, e.g. 8 becomes 6 and 1 becomes 2.
    m_k = std::clamp(TSceltaLottoSis.ComboLength, 2, 6);
    // Slot 0 is forced false, so only 1..90 can be chosen.
    for (int n = 0; n <= 90; ++n)
        m_chosen[n] = n > 0 && TSceltaLottoSis.Chosen[n];
    m_n = CountOf(m_chosen);
    m_count = CombinationCount(m_n, m_k);
    m_lblLenComb->setText(QStringLiteral(" SVILUPPATO IN COMBINAZIONI DA :") +
                          QString::number(m_k) + QStringLiteral(" NUMERI"));
    m_lblCombi->setText(QStringLiteral(" COMBINAZIONI DEL SISTEMA INTEGRALE:") +
                        QString::number(m_count));
    m_lblNumeri->setText(QStringLiteral(" NUMERI IN GIOCO (") + QString::number(m_n) +
                         QStringLiteral(")"));
    m_memoNumeri->setPlainText(ChosenNumbersText(m_chosen));
    m_lblFiltri->setText(QStringLiteral("Filtri applicati:\n") + QString::number(m_filters));
    m_pages->SetClass(m_k);
    SetState(1);
}

// Any answer but Yes, Cancel included, leaves m_back false, and the window closes whatever the
// answer; BackToIntegral() reports it afterwards.
void TfrmVornSISCOND::reject() {
    if (m_running) return;
    m_back =
        Dialogs::YesNoCancel(this, QStringLiteral("Tornare all'integrale  ?")) == DialogAnswer::Yes;
    TfrmVornBase::reject();
}

// States 1 and 2 clear the count label. The output is reset on every change, so a development made
// under earlier filters or an earlier count never stays visible.
void TfrmVornSISCOND::SetState(int state) {
    m_state = state;
    m_pnlConta->setVisible(state >= 2);
    if (state <= 2) m_lblCombiCnt->clear();
    m_pages->ResetOutput();
    m_pages->ShowPage(state == 3   ? SystemPages::OutputPage
                      : state == 4 ? SystemPages::TooManyPage
                                   : SystemPages::ExplanatoryPage);
    UpdateVerifyButton();
}

// Winnings can be checked only on the output page and only once the grid holds developed rows.
void TfrmVornSISCOND::UpdateVerifyButton() {
    m_actVerify->setEnabled(m_state == 3 && m_pages->GridHasRows());
}

void TfrmVornSISCOND::SetRunning(bool running) {
    m_running = running;
    m_left->setEnabled(!running);
    m_pages->SetRunning(running);
    CloseButton()->setEnabled(!running);
    // While running the button keeps whatever state it had; it is re-evaluated only at the end.
    if (!running) UpdateVerifyButton();
}

// The editor gets !m_confirmedOnce, so it loads the defaults of this system only until the first
// confirmation; `enabled` receives the number of enabled filters. A cancelled editor leaves state
// and count untouched; a confirmed one resets to 2 (or 1 with no filter), which clears the
// previous count.
void TfrmVornSISCOND::SelectConditions() {
    int enabled = 0;
    // The defaults of this system until the user has applied conditions once here.
    if (!EditConditions(this, m_chosen, m_n, m_k, !m_confirmedOnce, enabled)) return;
    m_confirmedOnce = true;
    m_filters = enabled;
    m_lblFiltri->setText(QStringLiteral("Filtri applicati:\n") + QString::number(m_filters));
    SetState(m_filters > 0 ? 2 : 1);
}

qint64 TfrmVornSISCOND::CountCombinations() {
    if (m_running || m_state < 2) return -1;
    SetRunning(true);
    // SetRunning(true) disabled the whole left column; it is re-enabled and then every push button
    // in it except the stop button is disabled, so only stopping remains possible.
    m_left->setEnabled(true); // the stop button of the count lives there
    for (QWidget* child : m_left->findChildren<QPushButton*>())
        child->setEnabled(child == m_stopCount);
    m_stopCount->show();
    qint64 passing = -1;
    // `passing` is read right after the call, and the lambda captures it by reference: the job
    // finishes before RunWindowJob returns. A negative result marks a stop.
    RunWindowJob(nullptr, m_stopCount, [&](Progress& progress) {
        passing = CountPassing(SortedNumbers(m_chosen), m_k, ConditionSet, progress);
        return passing >= 0;
    });
    m_stopCount->hide();
    for (QWidget* child : m_left->findChildren<QPushButton*>())
        child->setEnabled(true);
    SetRunning(false);
    // After a stop neither the state nor m_passing changes, so a count shown earlier stays valid.
    if (passing < 0) {
        Dialogs::Information(this, QStringLiteral("Conteggio interrotto."));
        return -1;
    }
    m_passing = passing;
    m_lblCombiCnt->setText(QString::number(m_passing));
    // Zero passing goes back to state 1; up to SystemRowLimit opens the output; above it the
    // warning and advice texts are shown with CR LF turned into LF for the labels.
    if (m_passing == 0) {
        Dialogs::Information(this, NoCombinationLeftText);
        SetState(1);
    } else if (m_passing <= SystemRowLimit) {
        SetState(3);
    } else {
        m_pages->Warning()->setText(
            ConditionedTooManyWarning().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        m_pages->Advice()->setText(ConditionedTooManyAdvice(m_passing, m_k)
                                       .replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        SetState(4);
    }
    // SetState(1) clears the count label, so the zero case would lose the number without writing
    // it again here.
    m_lblCombiCnt->setText(QString::number(m_passing));
    return m_passing;
}

// Allowed only in state 3, where m_passing is known to fit SystemRowLimit; the callback locks and
// unlocks the window around the job.
qint64 TfrmVornSISCOND::Develop() {
    if (m_running || m_state != 3) return -1;
    return m_pages->Develop(SystemTable::Conditioned, SortedNumbers(m_chosen), m_k, &ConditionSet,
                            m_passing, [this](bool running) { SetRunning(running); });
}

// Takes the same numbers, class, conditions and passing count as Develop.
void TfrmVornSISCOND::SaveTextBig() {
    m_pages->SaveBigText(SortedNumbers(m_chosen), m_k, &ConditionSet, m_passing,
                         [this](bool running) { SetRunning(running); });
}

// The win check reads the row count from TSceltaLottoSis.Extra, so it holds m_passing for the
// call; the previous value is put back afterwards.
void TfrmVornSISCOND::VerifyWins() {
    const int previous = TSceltaLottoSis.Extra;
    TSceltaLottoSis.Extra = int(m_passing);
    ShowWinCheck(this, QStringLiteral("FSISCOND"), QStringLiteral("I"),
                 QStringLiteral("CONDIZIONATO"));
    TSceltaLottoSis.Extra = previous;
}

// Four header lines for printing: the system, its size and class, the numbers and the reduction
// from m_count to m_passing.
QStringList TfrmVornSISCOND::HeaderLines() const {
    return {QStringLiteral("Sistema integrale condizionato da filtri."),
            QStringLiteral("Sistema integrale di partenza formato da ") + QString::number(m_n) +
                QStringLiteral(" numeri. Sviluppo da:") + QString::number(m_count) +
                QStringLiteral(" combinazioni di ") + QString::number(m_k) +
                QStringLiteral(" numeri."),
            QStringLiteral("Numeri in gioco:") + ChosenNumbersText(m_chosen),
            QStringLiteral("I filtri applicati sono :") + QString::number(m_filters) +
                QStringLiteral(" che portano una riduzione di combinazioni da:") +
                QString::number(m_count) + QStringLiteral(" a:") + QString::number(m_passing)};
}
