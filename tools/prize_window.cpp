/*
 * Runs the prize calculator as a modal dialog. The constructor builds two combos, one for the kind
 * and one for the count, plus two bold labels, a footer warning and OK/Annulla buttons. Changing
 * the kind refills the counts, and both that and changing the count end in Recompute. Recompute
 * copies ComputeLottoPrize's view into the labels, stores the unit prize and enables OK only on a
 * playable bet. Confirm accepts only a unit prize above 1, and AskLottoPrize hands that prize back
 * to the caller.
 */
#include "tools/prize_window.h"

#include "common/lotto_prizes.h"
#include "common/seams.h"
#include "tools/prize_calculator.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

// When the dialog is not accepted, prize is set to 0, so callers never read a stale value.
bool AskLottoPrize(QWidget* parent, double& prize) {
    TfrmVornL8PREMIO window(parent);
    const bool ok = RunModal(window) == QDialog::Accepted;
    prize = ok ? window.UnitPrize() : 0;
    return ok;
}

TfrmVornL8PREMIO::TfrmVornL8PREMIO(QWidget* parent)
    : TfrmVornBase(parent) {
    setObjectName(QStringLiteral("frmVornL8PREMIO"));
    setWindowTitle(QStringLiteral("CALCOLO PREMIO PER TIPO GIOCATA AL LOTTO ITALIANO"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    SetCentredOnWorkArea(this, QSize(820, 460));

    auto* pnlInput = new QFrame(Body());
    pnlInput->setObjectName(QStringLiteral("pnlInput"));
    auto* lblGiocata = new QLabel(QStringLiteral("GIOCATA PER"), pnlInput);
    lblGiocata->setObjectName(QStringLiteral("lblGiocata"));
    auto* lblNumeri = new QLabel(QStringLiteral("NUMERI IN GIOCO"), pnlInput);
    lblNumeri->setObjectName(QStringLiteral("lblNumeri"));
    m_ddlGiocata = new QComboBox(pnlInput);
    m_ddlGiocata->setObjectName(QStringLiteral("ddlGiocata"));
    // FillCounts and Recompute pass the combo index as the kind index, so the items must follow
    // the LottoBetKinds order.
    for (const LottoBetKind& kind : LottoBetKinds)
        m_ddlGiocata->addItem(QString::fromUtf8(kind.item));
    m_ddlNumeri = new QComboBox(pnlInput);
    m_ddlNumeri->setObjectName(QStringLiteral("ddlNumeri"));
    m_ddlNumeri->setMaxVisibleItems(20);
    m_lblCombinazioni = new QLabel(pnlInput);
    m_lblCombinazioni->setObjectName(QStringLiteral("lblCombinazioni"));
    m_lblPremio = new QLabel(pnlInput);
    m_lblPremio->setObjectName(QStringLiteral("lblPremio"));
    QFont bold = m_lblPremio->font();
    bold.setBold(true);
    m_lblCombinazioni->setFont(bold);
    m_lblPremio->setFont(bold);
    m_btnOK = new QPushButton(QStringLiteral("OK"), pnlInput);
    m_btnOK->setObjectName(QStringLiteral("btnOK"));
    // Neither button becomes the dialog's default by taking focus, so Enter does not press OK or
    // Annulla implicitly.
    m_btnOK->setAutoDefault(false);
    m_btnOK->setMinimumSize(120, 32);
    auto* btnAnnulla = new QPushButton(QStringLiteral("Annulla (ALT-F4)"), pnlInput);
    btnAnnulla->setObjectName(QStringLiteral("btnAnnulla"));
    btnAnnulla->setAutoDefault(false);
    btnAnnulla->setMinimumSize(160, 32);

    auto* grid = new QGridLayout(pnlInput);
    grid->setContentsMargins(30, 30, 30, 30);
    grid->setHorizontalSpacing(20);
    grid->setVerticalSpacing(12);
    grid->addWidget(lblGiocata, 0, 0);
    grid->addWidget(lblNumeri, 0, 1);
    grid->addWidget(m_ddlGiocata, 1, 0);
    grid->addWidget(m_ddlNumeri, 1, 1);
    // The two result labels span all three columns. Column 2 takes the spare width, and row 5
    // below the buttons takes the spare height, which keeps the content at the top.
    grid->addWidget(m_lblCombinazioni, 2, 0, 1, 3);
    grid->addWidget(m_lblPremio, 3, 0, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(16);
    buttons->addWidget(m_btnOK);
    buttons->addWidget(btnAnnulla);
    buttons->addStretch(1);
    grid->addLayout(buttons, 4, 0, 1, 3);
    grid->setRowStretch(5, 1);
    grid->setColumnStretch(2, 1);
    BodyLayout()->addWidget(pnlInput, 1);

    Footer()->setFixedHeight(44);
    m_lblWarning = new QLabel(Footer());
    m_lblWarning->setObjectName(QStringLiteral("lblWarning"));
    m_lblWarning->setFont(bold);
    auto* footerLayout = new QHBoxLayout(Footer());
    footerLayout->setContentsMargins(8, 2, 8, 2);
    footerLayout->addWidget(m_lblWarning);

    // A kind change only refills the counts; FillCounts ends with Recompute, so labels are
    // recomputed once per change.
    connect(m_ddlGiocata, &QComboBox::currentIndexChanged, this, [this] { FillCounts(); });
    connect(m_ddlNumeri, &QComboBox::currentIndexChanged, this, [this] { Recompute(); });
    connect(m_btnOK, &QPushButton::clicked, this, &TfrmVornL8PREMIO::Confirm);
    connect(btnAnnulla, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmVornL8PREMIO::showEvent(QShowEvent* event) {
    TfrmVornBase::showEvent(event);
    // Spontaneous show events, raised by the window system, keep the current selection. Only a
    // show the program asks for resets the dialog to the first kind.
    if (event->spontaneous()) return;
    SetTitle(QString());
    // The blocker keeps setCurrentIndex from firing FillCounts. The explicit call then fills the
    // labels exactly once, even when the index was already 0 and no signal would have come.
    const QSignalBlocker blocker(m_ddlGiocata);
    m_ddlGiocata->setCurrentIndex(0);
    FillCounts();
}

// The count chosen so far stays when the new kind offers it; otherwise the first count.
void TfrmVornL8PREMIO::FillCounts() {
    // The current text is read before the list is cleared, because clearing loses it.
    const QString remembered = m_ddlNumeri->currentText();
    // A current index of -1 (no selection) is treated as the first kind.
    const QStringList counts = LottoPrizeCounts(qMax(0, m_ddlGiocata->currentIndex()));
    {
        // Blocking stops clear and addItems from calling Recompute on a half-filled list; the
        // single Recompute below runs on the finished list.
        const QSignalBlocker blocker(m_ddlNumeri);
        m_ddlNumeri->clear();
        m_ddlNumeri->addItems(counts);
        // A count the new kind does not offer gives indexOf -1, which becomes 0. For example, a
        // remembered "12" on a kind offering "1".."10" selects "1".
        m_ddlNumeri->setCurrentIndex(qMax(0, counts.indexOf(remembered)));
    }
    Recompute();
}

void TfrmVornL8PREMIO::Recompute() {
    // Everything is emptied and OK disabled first, so an invalid kind leaves no stale prize or
    // enabled button.
    m_lblCombinazioni->clear();
    m_lblPremio->clear();
    m_lblWarning->clear();
    m_btnOK->setEnabled(false);
    m_unitPrize = 0;
    const int kind = qMax(0, m_ddlGiocata->currentIndex());
    const QString countText =
        m_ddlNumeri->currentIndex() < 0 ? m_ddlNumeri->itemText(0) : m_ddlNumeri->currentText();
    const LottoPrizeView view = ComputeLottoPrize(kind, countText.toInt()); // unreadable: 0
    if (!view.validKind) {
        Dialogs::Information(this, PrizeKindErrorText());
        return;
    }
    m_unitPrize = view.unitPrize;
    m_lblCombinazioni->setText(view.combinationsLabel);
    m_lblPremio->setText(
        QString(view.prizeLabel).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    m_lblWarning->setText(
        QString(view.warning).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    m_btnOK->setEnabled(view.playable);
}

void TfrmVornL8PREMIO::Confirm() {
    // Anything not above 1 shows the unit error and rejects, so AskLottoPrize then returns false
    // and 0.
    if (m_unitPrize > 1) {
        accept();
        return;
    }
    Dialogs::Information(this, PrizeUnitErrorText());
    reject();
}
