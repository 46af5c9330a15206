/*
 * Shows one draw archive, Lotto or SuperEnalotto, in a maximised dialog: on the left the
 * navigator, the card of the current draw and the edit panel; on the right a date-range listing.
 * TArchiveBrowser (m_browser) holds the archive's dates and the current position, and supplies the
 * SQL that the card and listing grids open. Data is loaded only in showEvent and dropped in done,
 * so each opening of the dialog starts from the archive as it then is. The m_loading flag stops
 * date edits made by the code from each refreshing the listing; the caller refreshes it once at
 * the end. Replacing or updating the archive from a file runs as a stoppable job with the progress
 * bar, then reloads the window.
 */
#include "archive/archive_window.h"

#include "archive/archive_find_window.h"
#include "archive/archive_lines.h"

#include "common/base_window.h"
#include "common/date_field.h"
#include "common/grid/banded_grid.h"
#include "common/progress.h"
#include "common/seams.h"
#include "common/skin.h"
#include "common/window_job.h"
#include "report/report_texts.h"
#include "storage/connection.h"
#include "storage/tdm1.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// Start of the listing range when the window is shown and after a reload that restarts the range.
const QDate FirstListingDate(1946, 1, 1);

// Asked before the file is even chosen in LoadFromFile; any answer but Yes stops the load.
const QString LoadWarning = QStringLiteral(
    "=============================\r\n        ATTENZIONE             \r\n"
    "=============================\r\n Questa operazione modificherà   \r\n\r\n"
    " l'archivio attuale, sostituendone \r\n\r\n il contenuto con quello del file   \r\n\r\n"
    " che verrà indicato.");

// In a QDialog an auto-default button becomes the default when it has focus, and Enter presses it;
// turning that off keeps Enter in a date field from pressing whichever button last had focus.
QPushButton* NewButton(const QString& name, const QString& caption, QWidget* parent,
                       const QString& hint = QString()) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    if (!hint.isEmpty()) button->setToolTip(hint);
    return button;
}

// The fixed size policy keeps the filter dates at their natural width; the stretch at the end of
// the filter bar takes the rest.
TDateField* NewDateBox(const QString& name, QWidget* parent) {
    auto* box = new TDateField(parent);
    box->setObjectName(name);
    box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return box;
}

QLabel* NewLabel(const QString& text, QWidget* parent, const QString& name = QString()) {
    auto* label = new QLabel(text, parent);
    if (!name.isEmpty()) label->setObjectName(name);
    return label;
}

} // namespace

// The browser is bound to the DM1() connection and the game. Nothing is read from the archive
// here; showEvent does that.
TArchiveWindow::TArchiveWindow(ArchiveGame game, const ArchiveWindowTexts& texts, QWidget* parent)
    : QDialog(parent)
    , m_game(game)
    , m_browser(DM1(), game)
    , m_texts(texts) {
    setWindowTitle(texts.caption);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    SetMaximizedOnWorkArea(this);
    BuildLayout(texts);
}

// Builds every widget once. Only the order of the card and edit panel, and the left column's
// width, depend on the game.
void TArchiveWindow::BuildLayout(const ArchiveWindowTexts& texts) {
    // Header band, as in the base window.
    auto* header = new QFrame(this);
    header->setObjectName(QStringLiteral("pnlHeader"));
    header->setProperty(FixedColorProperty, true);
    SetBackground(header, DarkGreenBand);
    header->setFixedHeight(58);
    auto* titleArea = new QFrame(header);
    titleArea->setObjectName(QStringLiteral("pnlTitleArea"));
    titleArea->setProperty(FixedColorProperty, true);
    titleArea->setFrameShape(QFrame::StyledPanel);
    SetBackground(titleArea, palette().color(QPalette::Button));
    auto* title = NewLabel(texts.title, titleArea, QStringLiteral("lblTitle"));
    title->setAlignment(Qt::AlignCenter);
    QFont titleFont = title->font();
    titleFont.setPointSize(14);
    titleFont.setBold(true);
    title->setFont(titleFont);
    auto* titleLayout = new QHBoxLayout(titleArea);
    titleLayout->setContentsMargins(8, 2, 8, 2);
    titleLayout->addWidget(title, 1);
    auto* close = NewButton(QStringLiteral("btnClose"), QStringLiteral("Chiudi (ALT-F4)"), header);
    close->setMinimumSize(130, 36);
    auto* headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(6, 5, 6, 5);
    headerLayout->addWidget(titleArea, 1);
    headerLayout->addSpacing(10);
    headerLayout->addWidget(close);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // ALT-F4 is also bound to reject, so the close button's caption holds on every platform.
    auto* altF4 = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F4), this);
    connect(altF4, &QShortcut::activated, this, &QDialog::reject);

    // Navigator.
    auto* navigator = new QFrame(this);
    navigator->setObjectName(QStringLiteral("pnlNavigator"));
    navigator->setFrameShape(QFrame::StyledPanel);
    m_navigatorLayout = new QVBoxLayout(navigator);
    m_navigatorLayout->addWidget(NewLabel(QStringLiteral("Estrazione del"), navigator));
    m_lblCurrentDate = NewLabel(QString(), navigator, QStringLiteral("lblCurrentDate"));
    QFont dateFont = m_lblCurrentDate->font();
    dateFont.setPointSize(dateFont.pointSize() + 4);
    dateFont.setBold(true);
    m_lblCurrentDate->setFont(dateFont);
    m_navigatorLayout->addWidget(m_lblCurrentDate);
    auto* moves = new QHBoxLayout;
    // Each button pairs its caption with the browser step it calls; Navigate then reloads the
    // card.
    const struct {
        const char* name;
        const char* caption;
        const char* hint;
        void (TArchiveBrowser::*move)();
    } buttons[] = {
        {"btnFirst", "<<", "Prima estrazione", &TArchiveBrowser::First},
        {"btnPrior", "<", "Estrazione precedente", &TArchiveBrowser::Prior},
        {"btnNext", ">", "Estrazione successiva", &TArchiveBrowser::Next},
        {"btnLast", ">>", "Ultima estrazione", &TArchiveBrowser::Last},
    };
    for (const auto& b : buttons) {
        auto* button = NewButton(QLatin1String(b.name), QString::fromUtf8(b.caption), navigator,
                                 QString::fromUtf8(b.hint));
        // buttons[] is a local array that is gone when BuildLayout returns, so the lambda copies
        // the member pointer instead of referring to b.
        const auto move = b.move;
        connect(button, &QPushButton::clicked, this, [this, move] { Navigate(move); });
        moves->addWidget(button);
    }
    auto* find = NewButton(QStringLiteral("btnFind"), QStringLiteral("Cerca.."), navigator,
                           QStringLiteral("Cerca una estrazione per data"));
    connect(find, &QPushButton::clicked, this, &TArchiveWindow::Find);
    moves->addWidget(find);
    m_navigatorLayout->addLayout(moves);

    // Edit panel.
    m_pnlEdit = new QFrame(this);
    m_pnlEdit->setObjectName(QStringLiteral("pnlEdit"));
    m_pnlEdit->setFrameShape(QFrame::StyledPanel);
    auto* edit = new QGridLayout(m_pnlEdit);
    edit->addWidget(NewLabel(QStringLiteral("Nuova estrazione al"), m_pnlEdit), 0, 0);
    m_edtNewDate = new TDateField(m_pnlEdit);
    m_edtNewDate->setObjectName(QStringLiteral("edtNewDate"));
    edit->addWidget(m_edtNewDate, 0, 1);
    auto* del = NewButton(QStringLiteral("btnDelete"), texts.deleteCaption, m_pnlEdit);
    auto* modify = NewButton(QStringLiteral("btnEdit"), texts.editCaption, m_pnlEdit);
    auto* add = NewButton(QStringLiteral("btnAdd"), texts.addCaption, m_pnlEdit);
    auto* load = NewButton(QStringLiteral("btnLoadFile"), texts.loadCaption, m_pnlEdit);
    auto* update =
        NewButton(QStringLiteral("btnUpdateFile"), QStringLiteral("Aggiorna da file"), m_pnlEdit,
                  QStringLiteral("Aggiunge le estrazioni nuove di un file, senza "
                                 "toccare quelle presenti"));
    edit->addWidget(del, 1, 0);
    edit->addWidget(modify, 1, 1);
    edit->addWidget(add, 2, 0);
    edit->addWidget(load, 2, 1);
    edit->addWidget(update, 3, 1);
    // Hidden until RunLoad shows the bar; RunWindowJob drives the bar and uses the stop button.
    m_loadBar = new QProgressBar(m_pnlEdit);
    m_loadBar->setObjectName(QStringLiteral("pbCaricamento"));
    m_loadBar->hide();
    m_loadStop =
        NewButton(QStringLiteral("btnStopCaricamento"), QStringLiteral("Interrompi"), m_pnlEdit);
    m_loadStop->hide();
    edit->addWidget(m_loadBar, 4, 0);
    edit->addWidget(m_loadStop, 4, 1);
    connect(del, &QPushButton::clicked, this, &TArchiveWindow::Delete);
    connect(modify, &QPushButton::clicked, this, [this] { Edit(); });
    connect(add, &QPushButton::clicked, this, [this] { Add(); });
    connect(load, &QPushButton::clicked, this, &TArchiveWindow::LoadFromFile);
    connect(update, &QPushButton::clicked, this, &TArchiveWindow::UpdateFromFile);

    m_cardGrid = new BandedGrid(this);
    m_cardGrid->setObjectName(QStringLiteral("grdCard"));

    auto* left = new QVBoxLayout;
    left->addWidget(navigator);
    // The Lotto card has eleven rows below the edit panel; the SuperEnalotto card one row.
    if (m_game == ArchiveGame::Lotto) {
        left->addWidget(m_pnlEdit);
        left->addWidget(m_cardGrid, 1);
    } else {
        left->addWidget(m_cardGrid);
        left->addWidget(m_pnlEdit);
        left->addStretch(1);
    }

    // Filter bar and listing.
    auto* filter = new QFrame(this);
    filter->setObjectName(QStringLiteral("pnlFilter"));
    filter->setFrameShape(QFrame::StyledPanel);
    m_filterLayout = new QHBoxLayout(filter);
    m_filterLayout->addWidget(NewLabel(QStringLiteral("DAL"), filter));
    m_edtFrom = NewDateBox(QStringLiteral("edtFrom"), filter);
    m_filterLayout->addWidget(m_edtFrom);
    m_filterLayout->addWidget(NewLabel(QStringLiteral("FINO AL"), filter));
    m_edtTo = NewDateBox(QStringLiteral("edtTo"), filter);
    m_filterLayout->addWidget(m_edtTo);
    auto* highlight =
        NewButton(QStringLiteral("btnHighlight"), QStringLiteral("EVIDENZIA NUMERI"), filter);
    m_filterLayout->addWidget(highlight);
    // Under the filter bar, across the listing: a problem with the range is read at once.
    m_lblRangeProblem = new QLabel(this);
    m_lblRangeProblem->setObjectName(QStringLiteral("lblRangeProblem"));
    m_lblRangeProblem->setStyleSheet(QStringLiteral("color: rgb(200, 0, 0); font-weight: bold;"));
    m_lblRangeProblem->hide();
    m_filterLayout->addStretch(1);
    connect(highlight, &QPushButton::clicked, this, &TArchiveWindow::Highlight);
    // Typing in either date refreshes the listing, except while m_loading is set. SetRange sets
    // both dates in turn, and without the flag each change would reopen the listing on a
    // half-updated range.
    for (TDateField* box : {m_edtFrom, m_edtTo})
        connect(box, &QLineEdit::textChanged, this, [this] {
            if (!m_loading) RefreshListing();
        });
    m_listingGrid = new BandedGrid(this);
    m_listingGrid->setObjectName(QStringLiteral("grdListing"));
    auto* right = new QVBoxLayout;
    right->addWidget(filter);
    right->addWidget(m_lblRangeProblem);
    right->addWidget(m_listingGrid, 1);

    auto* body = new QFrame(this);
    body->setObjectName(QStringLiteral("pnlClient"));
    auto* bodyLayout = new QHBoxLayout(body);
    bodyLayout->setContentsMargins(4, 4, 4, 4);
    auto* leftColumn = new QWidget(body);
    leftColumn->setLayout(left);
    // 360 pixels for the Lotto, 560 for the SuperEnalotto; the listing takes the remaining width.
    leftColumn->setFixedWidth(m_game == ArchiveGame::Lotto ? 360 : 560);
    left->setContentsMargins(0, 0, 0, 0);
    bodyLayout->addWidget(leftColumn);
    bodyLayout->addLayout(right, 1);

    // Footer band with the help button.
    auto* footer = new QFrame(this);
    footer->setObjectName(QStringLiteral("pnlFooter"));
    footer->setProperty(FixedColorProperty, true);
    SetBackground(footer, SilverColor);
    auto* footerLayout = new QHBoxLayout(footer);
    footerLayout->setContentsMargins(4, 2, 4, 2);
    auto* help =
        NewButton(QStringLiteral("btnHelp"), QStringLiteral("Come funziona? (Guida)"), footer);
    footerLayout->addWidget(help);
    footerLayout->addStretch(1);
    connect(help, &QPushButton::clicked, this,
            [this] { Shell::OpenUrl(HelpPageUrl(m_texts.helpCode)); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header);
    layout->addWidget(body, 1);
    layout->addWidget(footer);
}

// Follows the user's locale short date; used only in messages.
QString TArchiveWindow::ShortDate(const QDate& date) {
    return QLocale().toString(date, QLocale::ShortFormat);
}

// Returns an invalid QDate whenever the date is refused. A date that does not exist is reported
// and returned as is (still invalid). A real date before the archive's start or after tomorrow is
// reported with the reason from PlausibleDrawDate, and an empty QDate is returned.
QDate TArchiveWindow::CheckedProposedDate() {
    const QDate date = m_edtNewDate->date();
    if (!date.isValid())
        Dialogs::Information(this,
                             QStringLiteral("La data indicata in \"Nuova estrazione al\" (%1)\r\n"
                                            "non è una data valida.\r\n"
                                            "Scrivere una data che esiste, nella forma gg/mm/aaaa.")
                                 .arg(m_edtNewDate->displayText()));
    // No draw in the future or before the archive begins, as in the archive files.
    QString reason;
    if (date.isValid() && !PlausibleDrawDate(date, reason)) {
        Dialogs::Information(this, reason);
        return QDate();
    }
    return date;
}

// Saves and restores m_loading rather than clearing it, so a caller that already set it keeps it
// set. An invalid `from` leaves the DAL date as it is; an invalid `to` becomes today.
void TArchiveWindow::SetRange(const QDate& from, const QDate& to) {
    const bool loading = m_loading;
    m_loading = true;
    if (from.isValid()) m_edtFrom->setDate(from);
    m_edtTo->setDate(to.isValid() ? to : QDate::currentDate());
    m_loading = loading;
}

// On failure the error is shown, but the proposed new date is still taken from the browser.
void TArchiveWindow::LoadDates() {
    QString error;
    if (!m_browser.LoadDates(error))
        Dialogs::Information(this, QStringLiteral("Errore apertura archivio 01!") +
                                       QStringLiteral("\r\n") + error);
    m_edtNewDate->setDate(m_browser.ProposedDate());
}

// The date label is set even for an empty archive; there the card is cleared instead of opened.
// CardLoaded follows in every case.
void TArchiveWindow::LoadCard() {
    QString error;
    m_lblCurrentDate->setText(m_browser.CurrentDate().toString(QStringLiteral("dd/MM/yyyy")));
    if (m_browser.IsEmpty())
        m_cardGrid->Clear();
    else if (!m_cardGrid->Open(m_browser.CardSql(), error))
        Dialogs::Information(this, QStringLiteral("Errore apertura archivio 02!"));
    CardLoaded();
}

// The edit panel is usable only in state 1.
void TArchiveWindow::SetState(int state) {
    m_state = state;
    m_pnlEdit->setEnabled(state == 1);
}

// Dates load before the card, because the card is opened at the browser's current position.
void TArchiveWindow::ResetWindow() {
    LoadDates();
    LoadCard();
    SetState(1);
}

// Returns true whenever the date is already in the archive, whatever the answer, so the caller
// does not add it again. Only on Yes, and only if the browser can move to that date, is the draw
// opened for editing.
bool TArchiveWindow::OfferExistingDraw(const QDate& date) {
    if (!m_browser.Dates().contains(date)) return false;
    const DialogAnswer answer =
        Dialogs::YesNoCancel(this, QStringLiteral("Nell'archivio c'è già un'estrazione del %1.\r\n"
                                                  "Aprirla per correggerla ?")
                                       .arg(ShortDate(date)));
    if (answer == DialogAnswer::Yes && m_browser.Locate(date)) {
        LoadCard();
        Edit();
    }
    return true;
}

void TArchiveWindow::RefreshListing() {
    // A range that cannot be shown is told, not shown as an empty listing; while a date is
    // being typed (or does not exist) the listing keeps the last range that could be read.
    const QDate from = m_edtFrom->date(), to = m_edtTo->date();
    QString problem;
    if (!from.isValid() || !to.isValid())
        problem = QStringLiteral("Data ") +
                  (from.isValid() ? QStringLiteral("FINO AL") : QStringLiteral("DAL")) +
                  QStringLiteral(" non valida (gg/mm/aaaa).");
    else if (from > to)
        problem = QStringLiteral(
            "La data DAL viene dopo la data FINO AL: nessuna estrazione da mostrare.");
    m_lblRangeProblem->setText(problem);
    m_lblRangeProblem->setVisible(!problem.isEmpty());
    if (!from.isValid() || !to.isValid()) return;
    BusyCursor busy;
    QString error;
    if (!m_listingGrid->Open(m_browser.ListingSql(from, to), error))
        Dialogs::Information(this, QStringLiteral("Errore apertura archivio 01!") +
                                       QStringLiteral("\r\n") + error);
}

// With fromTheStart the range restarts at FirstListingDate; otherwise the current DAL date is
// kept. FINO AL becomes the browser's cut-off date. m_loading is cleared at the end, not restored.
void TArchiveWindow::ReloadAfterChange(bool fromTheStart) {
    m_loading = true;
    ResetWindow();
    SetRange(fromTheStart ? FirstListingDate : QDate(), m_browser.CutOffDate());
    RefreshListing();
    m_loading = false;
}

// Spontaneous shows come from the window system and reload nothing. Only a show requested by the
// program reapplies the skin, clears the highlighted numbers and reloads, with the range running
// from FirstListingDate to the latest draw.
void TArchiveWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous()) return;
    ApplySkinToForm(this);
    ApplySkinToBandedGrid(m_cardGrid);
    ApplySkinToBandedGrid(m_listingGrid);
    m_highlight.Clear();
    m_loading = true;
    PrepareShow();
    ResetWindow();
    SetRange(FirstListingDate, m_browser.LatestDate());
    RefreshListing();
    m_loading = false;
}

// Every close empties the browser and both grids, so showEvent rebuilds all of it on the next
// opening.
void TArchiveWindow::done(int result) {
    m_browser.CutOffDate();
    m_browser.Reset();
    m_cardGrid->Clear();
    m_listingGrid->Clear();
    QDialog::done(result);
}

// Calls the chosen browser step (first, prior, next or last) on m_browser, then shows the card at
// the new position.
void TArchiveWindow::Navigate(void (TArchiveBrowser::*step)()) {
    (m_browser.*step)();
    LoadCard();
}

// A cancelled search does nothing. A date the browser cannot move to is reported, and the card
// stays as it was.
void TArchiveWindow::Find() {
    QDate date;
    if (!TArchiveFindWindow::FindDate(m_game, date, this)) return;
    if (!m_browser.Locate(date)) {
        Dialogs::Information(this, QStringLiteral("Errore in posizionamento estrazione"));
        return;
    }
    LoadCard();
}

// After confirmation the delete runs under a busy cursor. The window is reloaded even if the
// statement failed, so it shows what the archive now holds.
void TArchiveWindow::Delete() {
    if (m_browser.IsEmpty()) return;
    const QDate date = m_browser.CurrentDate();
    if (Dialogs::YesNoCancel(this, QStringLiteral("!*** ATTENZIONE **!") + QStringLiteral("\r\n") +
                                       QStringLiteral("Richiesta eliminazione estrazione del:") +
                                       ShortDate(date) + QStringLiteral(" ") +
                                       QStringLiteral("\r\n") + QStringLiteral("Conferma ?")) !=
        DialogAnswer::Yes)
        return;
    QString message;
    {
        BusyCursor busy;
        if (!RunStatement(DM1(), m_browser.DeleteSql(date), message))
            Dialogs::Information(this, QStringLiteral("Errore in cancellazione 01:") + message);
    }
    // The Lotto window keeps the start of the range; the SuperEnalotto one starts it again.
    ReloadAfterChange(m_game == ArchiveGame::Senal);
}

// The listing is reopened only when a choice was made, so it redraws with the new highlight.
void TArchiveWindow::Highlight() {
    if (m_highlight.Choose(this)) RefreshListing();
}

// Replaces the whole archive. Steps: the warning, the file, reading and comparing it, a preview
// needing Ok, then the replace job.
void TArchiveWindow::LoadFromFile() {
    if (Dialogs::YesNoCancel(this, LoadWarning) != DialogAnswer::Yes) return;
    const QString path = Dialogs::OpenFileName(this, QString(), m_texts.fileFilters);
    if (path.isEmpty()) return;
    // The file is read and checked, and compared with the archive, before the user confirms.
    ArchiveFileContent file;
    ArchiveComparison comparison;
    {
        BusyCursor busy;
        file = ReadArchiveFile(m_game, path);
        if (file.ok) comparison = CompareWithArchive(DM1(), m_game, file);
    }
    // The file's own refusal comes first; the comparison's message applies only to a file that was
    // read correctly.
    if (!file.ok || !comparison.ok) {
        Dialogs::Information(this, file.ok ? comparison.message : file.message);
        return;
    }
    if (Dialogs::OkCancel(this, ReplacePreviewText(m_game, file, comparison)) != DialogAnswer::Ok)
        return;
    // The browser and card are emptied before the archive is rewritten, so they show nothing of
    // the old content during the job.
    m_browser.Reset();
    m_cardGrid->Clear();
    ArchiveLoadResult result;
    const JobEnd end = RunLoad([&](Progress& progress) {
        result = ReplaceArchive(DM1(), m_game, file, progress);
        return result.ok;
    });
    // A stopped job shows JobStoppedText and a failed one its message; a refused end shows nothing
    // here. Every end but Done rebuilds the window from what the archive holds after the attempt.
    if (end != JobEnd::Done) {
        if (end != JobEnd::Refused)
            Dialogs::Information(this, end == JobEnd::Stopped ? JobStoppedText : result.message);
        ResetWindow();
        return;
    }
    ReloadAfterChange(true);
    Dialogs::Information(this, ArchiveReloadedText);
}

// The bar restarts at zero on each job and is hidden again whatever the job's end.
JobEnd TArchiveWindow::RunLoad(const std::function<bool(Progress&)>& load) {
    m_loadBar->setValue(0);
    m_loadBar->show();
    const JobEnd end = RunWindowJob(m_loadBar, m_loadStop, load);
    m_loadBar->hide();
    return end;
}

// Adds only new draws, without the warning or the preview; reading and checking the file happen
// inside the job. Unlike LoadFromFile, the browser is not emptied first, so an end other than Done
// leaves the window as it was.
void TArchiveWindow::UpdateFromFile() {
    const QString path = Dialogs::OpenFileName(this, QString(), m_texts.fileFilters);
    if (path.isEmpty()) return;
    ArchiveLoadResult result;
    const JobEnd end = RunLoad([&](Progress& progress) {
        result = UpdateArchiveFromFile(DM1(), m_game, path, progress);
        return result.ok;
    });
    if (end != JobEnd::Done) {
        if (end != JobEnd::Refused)
            Dialogs::Information(this, end == JobEnd::Stopped ? JobStoppedText : result.message);
        return;
    }
    ReloadAfterChange(true);
    Dialogs::Information(this, UpdateSummary(m_game, result));
}
