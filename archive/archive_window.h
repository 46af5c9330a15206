#pragma once

#include "archive/archive_browser.h"
#include "common/highlight_set.h"
#include "common/window_job.h"

#include <QDialog>
#include <QStringList>

#include <array>

class BandedGrid;
class TDateField;
class QFrame;
class QHBoxLayout;
class QLabel;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

// What the archive windows of the two games say where they differ.
struct ArchiveWindowTexts {
    QString caption;
    QString title;
    QString helpCode;
    QString deleteCaption;
    QString editCaption;
    QString addCaption;
    QString loadCaption;
    QStringList fileFilters;
};

// The machinery both archive windows share: the header and footer bands, the navigator over
// the date list, the edit panel with the proposed date, the card of the current draw, the
// date range and highlighting of the listing, deletion, the find window, the load from an
// archive file (after a preview of what it holds) and the update from one. Each game's window adds
// its card and listing columns, its filters and its way of adding and correcting a draw.
class TArchiveWindow : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TArchiveWindow)

public:
    // 0 = editing in progress, 1 = ready, 2 = a new draw is being entered.
    int State() const { return m_state; }
    TArchiveBrowser& Browser() { return m_browser; }
    bool IsHighlighted(int n) const { return m_highlight.Contains(n); }

protected:
    TArchiveWindow(ArchiveGame game, const ArchiveWindowTexts& texts, QWidget* parent);

    // Building blocks for the game's window.
    BandedGrid* CardGrid() const { return m_cardGrid; }
    BandedGrid* ListingGrid() const { return m_listingGrid; }
    QHBoxLayout* FilterLayout() const { return m_filterLayout; } // before "DAL"
    QVBoxLayout* NavigatorLayout() const { return m_navigatorLayout; }
    // The date typed in "Nuova estrazione al"; when it is not a date, says so and returns an
    // invalid date (nothing is to be added then).
    QDate CheckedProposedDate();
    void SetRange(const QDate& from, const QDate& to);

    void LoadDates();
    void LoadCard();
    void SetState(int state);
    void ResetWindow();
    void RefreshListing();
    // After the archive changed: reload the dates and the card, set the range's end (and its
    // start when asked) and refresh the listing once.
    void ReloadAfterChange(bool fromTheStart);
    // Before a new draw is added at `date`: when the archive holds one there already, says so
    // and offers to open it for correction. True when there is one (nothing is added then).
    bool OfferExistingDraw(const QDate& date);
    // The user's short date, as the confirmations show it.
    static QString ShortDate(const QDate& date);

    // What the game does.
    virtual void Add() = 0;
    virtual void Edit() = 0;
    // Before the first ResetWindow of a show (the Lotto wheel list).
    virtual void PrepareShow() {}
    // After the card of the current draw was opened.
    virtual void CardLoaded() {}

    void showEvent(QShowEvent* event) override;
    void done(int result) override;

    const ArchiveGame m_game;
    bool m_loading = false;

private:
    void BuildLayout(const ArchiveWindowTexts& texts);
    void Delete();
    void Find();
    void Highlight();
    void LoadFromFile();
    void UpdateFromFile();
    // Runs a load or an update of the archive as a window job with its bar and "Interrompi".
    JobEnd RunLoad(const std::function<bool(Progress&)>& load);
    void Navigate(void (TArchiveBrowser::*step)());

    TArchiveBrowser m_browser;
    ArchiveWindowTexts m_texts;
    int m_state = 1;
    HighlightSet m_highlight;

    QLabel* m_lblCurrentDate = nullptr;
    TDateField* m_edtNewDate = nullptr;
    TDateField* m_edtFrom = nullptr;
    TDateField* m_edtTo = nullptr;
    QLabel* m_lblRangeProblem = nullptr;
    QFrame* m_pnlEdit = nullptr;
    QProgressBar* m_loadBar = nullptr;
    QPushButton* m_loadStop = nullptr;
    BandedGrid* m_cardGrid = nullptr;
    BandedGrid* m_listingGrid = nullptr;
    QHBoxLayout* m_filterLayout = nullptr;
    QVBoxLayout* m_navigatorLayout = nullptr;
};
