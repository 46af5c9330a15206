/*
 * Lets the user pick a group size K from a fixed list and a count N from a list rebuilt for that
 * K, and shows how many groups of K numbers N numbers give, written with Italian digit grouping,
 * plus a sentence that names the kind of group. Whenever K changes, FillNumbers must run before
 * ShowResult, because ShowResult reads N from the list that FillNumbers rebuilds. The OK button
 * only accepts the dialog.
 */
#include "app/combinations_window.h"

#include "common/binomial.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

// The position of an item fixes K through GroupSize, so the items must stay in ascending order,
// one number apart. ShowResult takes each item's text from its first '(' as the group's name.
const QStringList TfrmVornCOMBINAZ::GroupItems = {
    QStringLiteral("2 numeri (COPPIA, AMBO)"), QStringLiteral("3 numeri (TERZINE,TERNO) "),
    QStringLiteral("4 numeri (QUARTINE,QUATERNA)"), QStringLiteral("5 numeri (CINQUINE)"),
    QStringLiteral("6 numeri (SESTINE)")};

TfrmVornCOMBINAZ::TfrmVornCOMBINAZ(QWidget* parent)
    : TfrmVornBase(parent) {
    setObjectName(QStringLiteral("frmVornCOMBINAZ"));
    setWindowTitle(QStringLiteral("CALCOLO COMBINAZIONI DI N NUMERI A GRUPPI DI K"));
    SetTitle(QStringLiteral("Calcolo delle combinazioni"));

    auto* pnlInput = new QFrame(Body());
    pnlInput->setObjectName(QStringLiteral("pnlInput"));
    auto* lblGroup = new QLabel(QStringLiteral("COMBINAZIONE DA.."), pnlInput);
    lblGroup->setObjectName(QStringLiteral("lblGroup"));
    m_ddlGroup = new QComboBox(pnlInput);
    m_ddlGroup->setObjectName(QStringLiteral("ddlGroup"));
    m_ddlGroup->addItems(GroupItems);
    auto* lblNumbers = new QLabel(QStringLiteral("NUMERI"), pnlInput);
    lblNumbers->setObjectName(QStringLiteral("lblNumbers"));
    m_ddlNumbers = new QComboBox(pnlInput);
    m_ddlNumbers->setObjectName(QStringLiteral("ddlNumbers"));
    m_ddlNumbers->setMaxVisibleItems(20);

    m_lblCount = new QLabel(pnlInput);
    m_lblCount->setObjectName(QStringLiteral("lblCount"));
    QFont countFont = m_lblCount->font();
    countFont.setPointSize(20);
    countFont.setBold(true);
    m_lblCount->setFont(countFont);
    m_lblGroups = new QLabel(pnlInput);
    m_lblGroups->setObjectName(QStringLiteral("lblGroups"));

    auto* btnOK = new QPushButton(QStringLiteral("OK"), pnlInput);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setMinimumSize(120, 32);

    auto* grid = new QGridLayout(pnlInput);
    grid->setContentsMargins(30, 30, 30, 30);
    grid->setHorizontalSpacing(20);
    grid->setVerticalSpacing(12);
    grid->addWidget(lblGroup, 0, 0);
    grid->addWidget(m_ddlGroup, 1, 0);
    grid->addWidget(lblNumbers, 0, 1);
    grid->addWidget(m_ddlNumbers, 1, 1);
    grid->addWidget(m_lblCount, 2, 0, 1, 2);
    grid->addWidget(m_lblGroups, 3, 0, 1, 2);
    grid->addWidget(btnOK, 4, 0, Qt::AlignLeft);
    grid->setRowStretch(5, 1);
    BodyLayout()->addWidget(pnlInput, 1, Qt::AlignHCenter);

    // On the still empty list, currentData is invalid and reads as 0, so max(0, k) - k selects the
    // first item; the line below then moves to the last.
    FillNumbers();
    m_ddlNumbers->setCurrentIndex(m_ddlNumbers->count() - 1); // 90 numbers to start with
    ShowResult();

    // The list of numbers is rebuilt before the result is shown, so the N that ShowResult reads is
    // never below the new K.
    connect(m_ddlGroup, &QComboBox::currentIndexChanged, this, [this] {
        FillNumbers();
        ShowResult();
    });
    connect(m_ddlNumbers, &QComboBox::currentIndexChanged, this, [this] { ShowResult(); });
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
}

int TfrmVornCOMBINAZ::GroupSize() const {
    // The combo's index is an offset from BinomialMinK, so item 0 is the smallest group size.
    return m_ddlGroup->currentIndex() + BinomialMinK;
}

// N runs from K (a single group) to 90; the chosen N stays when it is still at least K.
void TfrmVornCOMBINAZ::FillNumbers() {
    const int k = GroupSize();
    // Read before the list is cleared. For example, with a previous N of 10 and a new K of 4,
    // index 10 - 4 = 6 selects "10" again; with a previous N of 3 and K of 5, max gives 5, so
    // index 0 is selected.
    const int previous = m_ddlNumbers->currentData().toInt();
    // Clearing and refilling would otherwise fire currentIndexChanged and call ShowResult on a
    // half-built list; callers call ShowResult themselves afterwards.
    const QSignalBlocker blocker(m_ddlNumbers);
    m_ddlNumbers->clear();
    for (int n = k; n <= BinomialMaxN; ++n)
        m_ddlNumbers->addItem(QString::number(n), n);
    m_ddlNumbers->setCurrentIndex(std::max(previous, k) - k);
}

void TfrmVornCOMBINAZ::ShowResult() {
    const int k = GroupSize();
    const int n = m_ddlNumbers->currentData().toInt();
    const QLocale italian(QLocale::Italian, QLocale::Italy);
    // With the default Italian group separator, C(90, 2) = 4005 shows as "4.005".
    m_lblCount->setText(italian.toString(CombinationCount(n, k)));
    const QString item = GroupItems.value(m_ddlGroup->currentIndex());
    // "3 numeri (TERZINE,TERNO) " gives "(TERZINE,TERNO)", because trimmed drops the trailing
    // space.
    const QString groupName = item.mid(item.indexOf(QLatin1Char('('))).trimmed();
    m_lblGroups->setText(
        QStringLiteral("combinazioni di %1 numeri a gruppi di %2 %3").arg(n).arg(k).arg(groupName));
}
