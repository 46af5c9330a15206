/*
 * Lets the user pick a draw date of one game's archive through two linked lists, the years on the
 * left and the dates of the current year on the right. Each time the dialog is opened, the years
 * are read from the archive and the first one is made current. Changing the current year reads its
 * dates again. Closing the dialog in any way empties both lists. The chosen date survives only in
 * m_selected, which FindDate reads after the modal run.
 */
#include "archive/archive_find_window.h"

#include "archive/archive_browser.h"
#include "common/seams.h"
#include "common/skin.h"
#include "storage/tdm1.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Builds a one-column, read-only list without row headers, where a click selects a whole row and
// only one row at a time, so currentItem names a single year or date.
QTableWidget* NewList(const QString& name, const QString& caption, QWidget* parent) {
    auto* list = new QTableWidget(0, 1, parent);
    list->setObjectName(name);
    list->setHorizontalHeaderLabels({caption});
    list->horizontalHeader()->setStretchLastSection(true);
    list->verticalHeader()->hide();
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list; // typing searches the list (the view's keyboard search)
}

} // namespace

// Creates the Lotto or SuperEnalotto window by game. Returns false, leaving `date` untouched, on
// cancel or when no valid date was stored. The date comes from SelectedDate, not from the lists,
// which done has already emptied.
bool TArchiveFindWindow::FindDate(ArchiveGame game, QDate& date, QWidget* parent) {
    std::unique_ptr<TArchiveFindWindow> window;
    if (game == ArchiveGame::Lotto)
        window = std::make_unique<TfrmKelvARCHIVE_FINDL8>(parent);
    else
        window = std::make_unique<TfrmKelvARCHIVE_FINDS8>(parent);
    if (RunModal(*window) != QDialog::Accepted || !window->SelectedDate().isValid()) return false;
    date = window->SelectedDate();
    return true;
}

TArchiveFindWindow::TArchiveFindWindow(ArchiveGame game, QWidget* parent)
    : QDialog(parent)
    , m_game(game) {
    setWindowTitle(QStringLiteral("Sortavo 3.0 - Modulo Archivio Estrazioni"));
    m_years = NewList(QStringLiteral("lstYears"), QStringLiteral("Anno"), this);
    m_dates = NewList(QStringLiteral("lstDates"), QStringLiteral("Data Estrazione"), this);
    auto* lists = new QHBoxLayout;
    lists->addWidget(m_years);
    // Stretch 2 lets the dates list take the spare width, since it holds longer text than the year
    // list.
    lists->addWidget(m_dates, 2);
    auto* select = new QPushButton(QStringLiteral("Seleziona"), this);
    select->setObjectName(QStringLiteral("btnSelect"));
    auto* cancel = new QPushButton(QStringLiteral("Annulla"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    // Keeps Annulla from becoming the default button, so Enter does not cancel.
    cancel->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(select);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addLayout(buttons);
    resize(420, 480);

    // Each change of the current year reloads that year's dates. A double click and Seleziona both
    // go through Select.
    connect(m_years, &QTableWidget::currentCellChanged, this, [this] { OpenDates(); });
    connect(m_dates, &QTableWidget::cellDoubleClicked, this, &TArchiveFindWindow::Select);
    connect(select, &QPushButton::clicked, this, &TArchiveFindWindow::Select);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TArchiveFindWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, as when a minimized window is restored.
    // Only a show made by the application reapplies the skin and rereads the years.
    if (event->spontaneous()) return;
    ApplySkinToGrid(m_years);
    ApplySkinToGrid(m_dates);
    OpenYears();
}

// Runs on accept and on reject alike. The rows go, but m_selected stays for FindDate.
void TArchiveFindWindow::done(int result) {
    m_years->setRowCount(0);
    m_dates->setRowCount(0);
    QDialog::done(result);
}

void TArchiveFindWindow::OpenYears() {
    TArchiveBrowser browser(DM1(), m_game);
    QList<int> years;
    QString error;
    const bool ok = browser.ReadYears(years, error);
    {
        // Blocks currentCellChanged while rows are rebuilt and the first row is made current, so
        // dates are not read once per inserted row. They are read once, below.
        const QSignalBlocker blocker(m_years);
        m_years->setRowCount(0);
        for (const int year : std::as_const(years)) {
            const int row = m_years->rowCount();
            m_years->insertRow(row);
            m_years->setItem(row, 0, new QTableWidgetItem(QString::number(year)));
        }
        // The newest year first, with its dates.
        if (m_years->rowCount() > 0) m_years->setCurrentCell(0, 0);
    }
    // On a failed read, the years read so far stay listed, and the error is shown instead of
    // loading dates.
    if (!ok) {
        ShowReadError(error);
        return;
    }
    OpenDates();
}

void TArchiveFindWindow::OpenDates() {
    // Cleared first, so a list with no current year, or a failed read, leaves no dates of another
    // year behind.
    m_dates->setRowCount(0);
    const QTableWidgetItem* year = m_years->currentItem();
    if (!year) return;
    TArchiveBrowser browser(DM1(), m_game);
    QList<QDate> dates;
    QString error;
    if (!browser.ReadYearDates(year->text().toInt(), dates, error)) {
        ShowReadError(error);
        return;
    }
    for (const QDate& date : std::as_const(dates)) {
        auto* item = new QTableWidgetItem(date.toString(QStringLiteral("dd/MM/yyyy")));
        // Keeps the QDate itself, so Select never parses the dd/MM/yyyy text back.
        item->setData(Qt::UserRole, date);
        const int row = m_dates->rowCount();
        m_dates->insertRow(row);
        m_dates->setItem(row, 0, item);
    }
    if (m_dates->rowCount() > 0) m_dates->setCurrentCell(0, 0);
}

void TArchiveFindWindow::ShowReadError(const QString& error) {
    Dialogs::Information(this, QStringLiteral("Errore apertura archivio 01\r\n") + error);
}

void TArchiveFindWindow::Select() {
    const QTableWidgetItem* item = m_dates->currentItem();
    // With no date listed, the dialog stays open.
    if (!item) return;
    m_selected = item->data(Qt::UserRole).toDate();
    accept();
}
