/*
 * Builds the Lotto archive window on top of the shared archive window: it lays out a card grid
 * with one row per wheel and a listing with a date band plus one band of five numbers per wheel,
 * and adds a wheel filter that hides or shows those bands. Adding a draw inserts an empty draw,
 * moves to it and opens it for entry in state 2. Edit checks that state to decide whether a
 * cancelled entry must delete the inserted rows and return to the draw that was current before.
 */
#include "archive/lotto_archive_window.h"

#include "archive/lotto_draw_entry.h"
#include "archive/lotto_entry_window.h"
#include "common/grid/banded_grid.h"
#include "common/grid/check_list_combo.h"
#include "common/helpers.h"
#include "common/seams.h"
#include "common/skin.h"
#include "storage/tdm1.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {

ArchiveWindowTexts LottoTexts() {
    ArchiveWindowTexts texts;
    texts.caption = QStringLiteral("ARCHIVIO Estrazioni Lotto Italiano");
    texts.title = QStringLiteral("ARCHIVIO ESTRAZIONI DEL LOTTO ITALIANO");
    texts.helpCode = QStringLiteral("L8ESTRA");
    texts.deleteCaption = QStringLiteral("Elimina\nEstrazione");
    texts.editCaption = QStringLiteral("Modifica\nestrazione ");
    texts.addCaption =
        QStringLiteral("Aggiungi\nEstrazione\nalla data indicata\n(o modifica data)");
    texts.loadCaption = QStringLiteral("Carica archivio da file");
    texts.fileFilters = {
        QStringLiteral("File archivio Lotto (*.fl8)"), QStringLiteral("File di testo (*.txt)"),
        QStringLiteral("Archivio zip (*.zip)"), QStringLiteral("Tutti i file (*.*)")};
    return texts;
}

const QStringList ExtractionCaptions = {QStringLiteral("1° Estr."), QStringLiteral("2° Estr."),
                                        QStringLiteral("3° Estr."), QStringLiteral("4° Estr."),
                                        QStringLiteral("5° Estr.")};

} // namespace

TfrmVornL8ESTRA::TfrmVornL8ESTRA(QWidget* parent)
    : TArchiveWindow(ArchiveGame::Lotto, LottoTexts(), parent) {
    // The card: one row per wheel.
    QList<GridColumn> card{{QStringLiteral("RUOTA"), QString(), 0, 44}};
    for (int k = 0; k < 5; ++k)
        card.append({QStringLiteral("N%1").arg(k + 1), ExtractionCaptions[k], 0, 52, true,
                     ColumnKind::Integer});
    CardGrid()->SetColumns(card);

    // The listing: the date, then five numbers under each wheel's band.
    QStringList bands{QString()};
    QList<GridColumn> listing{
        {QStringLiteral("DATAESTRA"), QStringLiteral("Data"), 0, 80, true, ColumnKind::Date}};
    for (int w = 0; w < WheelCount; ++w) {
        bands << WheelNames[w];
        for (int k = 1; k <= 5; ++k)
            listing.append({WheelLetters[w] + QString::number(k), QString(), w + 1, 26, true,
                            ColumnKind::Integer});
    }
    ListingGrid()->SetBands(bands);
    ListingGrid()->SetColumns(listing);
    ListingGrid()->SetCellStyle([this](int row, const QString& field) {
        // The wheel is found from the field's first letter, so "C3" belongs to the wheel whose
        // letter is 'C'. DATAESTRA is tested by name because its first letter alone does not rule
        // out a wheel.
        const int wheel = int(WheelLetters.indexOf(field.at(0)));
        if (field == QLatin1String("DATAESTRA") || wheel < 0) return CellStyle();
        // A highlighted number gets the highlight colour in any wheel band, before the alternating
        // wheel colours apply.
        if (IsHighlighted(ListingGrid()->Value(row, field).toInt())) return cxStyleHighlight();
        // BA, FI, MI, PA, TO and RN in the number colour, the wheels between them white.
        return wheel % 2 == 0 ? cxStyleNumero() : cxStyleWhite();
    });

    m_wheels = new CheckListCombo(this);
    m_wheels->setObjectName(QStringLiteral("cbWheels"));
    for (int w = 0; w < WheelCount; ++w)
        m_wheels->AddItem(WheelNames[w], WheelNames[w]);
    m_wheels->SetEmptySelectionText(QStringLiteral("Nessuna ruota selezionata !"));
    m_wheels->setMinimumWidth(220);
    FilterLayout()->insertWidget(0, new QLabel(QStringLiteral("RUOTE"), this));
    FilterLayout()->insertWidget(1, m_wheels);
    connect(m_wheels, &CheckListCombo::checkedChanged, this, &TfrmVornL8ESTRA::WheelsChanged);
}

void TfrmVornL8ESTRA::PrepareShow() {
    // The separator starts as a space on every show; Edit passes it to FillEditTable to join each
    // wheel's numbers into one text.
    m_separator = QLatin1Char(' ');
    m_wheels->SetAllChecked(true);
    // Called directly so that the band visibility matches the fully checked list on every show.
    WheelsChanged();
}

void TfrmVornL8ESTRA::WheelsChanged() {
    for (int w = 0; w < WheelCount; ++w)
        ListingGrid()->SetBandVisible(w + 1, m_wheels->IsChecked(w));
}

void TfrmVornL8ESTRA::Add() {
    const QDate date = CheckedProposedDate();
    // An invalid date has already been reported, and an existing draw has been offered for
    // correction, so nothing is inserted in either case.
    if (!date.isValid() || OfferExistingDraw(date)) return;
    QString message;
    if (!InsertDrawSkeleton(DM1(), Browser(), date, message)) {
        Dialogs::Information(this, QStringLiteral("Errore in insert 01:") + message);
    } else {
        m_newDate = date;
        // Remembered so that a cancelled entry can return to the draw that was current before the
        // insert.
        m_previousDate = Browser().CurrentDate();
        // The dates are reloaded before Locate so that the new date is in the list it searches.
        LoadDates();
        if (!Browser().Locate(date)) {
            Dialogs::Information(this, QStringLiteral("Errore in riposizionamento alla data:") +
                                           ShortDate(date));
        } else {
            LoadCard();
            // State 2 before Edit marks the draw as new, so that a cancel deletes its rows.
            SetState(2);
            Edit();
        }
    }
    // The range end is reset and the listing refreshed on every path past the checks above,
    // including the failed insert and the failed relocation.
    SetRange(QDate(), Browser().CutOffDate());
    RefreshListing();
}

void TfrmVornL8ESTRA::Edit() {
    if (Browser().IsEmpty()) return;
    // Read before SetState(0), which overwrites the state that marks a new draw.
    const bool newDraw = State() == 2;
    SetState(0);
    QString message;
    if (!FillEditTable(DM1(), Browser(), m_separator, message)) {
        Dialogs::Information(this, message);
        SetState(1);
        // No listing refresh on this path, since nothing was written.
        return;
    }
    const bool saved = TfrmVornL8EDIT::EditDraw(newDraw, Browser().CurrentDate(), this);
    if (saved) {
        SetState(1);
        if (newDraw) Browser().Locate(m_newDate);
        LoadCard();
    } else if (newDraw) {
        // Cancelling a new draw removes the rows InsertDrawSkeleton added at m_newDate.
        const bool deleted = RunStatement(DM1(), Browser().DeleteSql(m_newDate), message);
        if (!deleted)
            Dialogs::Information(this, QStringLiteral("Errore in delete from Insert Cancel 01:") +
                                           message);
        SetState(1);
        LoadDates();
        // The previous draw is reopened only when the delete succeeded; otherwise the reloaded
        // dates still hold the new one.
        if (deleted) {
            Browser().Locate(m_previousDate);
            LoadCard();
        }
    } else {
        SetState(1);
    }
    RefreshListing();
}
