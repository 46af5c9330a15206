/*
 * SuperEnalotto archive window built on TArchiveWindow, which gets its captions and file filters
 * from SenalTexts. The constructor adds a contest-number label to the navigator and defines the
 * columns of the card grid and of the sortable listing grid, whose date cells show the day only
 * and whose N1..N6 cells are styled through IsHighlighted. Add and Edit both open a TfrmVornS8EDIT
 * inside a transaction run by DM1(), then reload the view. CardLoaded copies the browser's current
 * contest into the label.
 */
#include "archive/senal_archive_window.h"

#include "archive/senal_entry_window.h"
#include "common/grid/banded_grid.h"
#include "common/seams.h"
#include "common/skin.h"
#include "storage/tdm1.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

ArchiveWindowTexts SenalTexts() {
    ArchiveWindowTexts texts;
    texts.caption = QStringLiteral("ARCHIVIO ESTRAZIONI DEL SuperEnalotto");
    texts.title = texts.caption;
    texts.helpCode = QStringLiteral("S8ESTRA");
    texts.deleteCaption = QStringLiteral("Elimina");
    texts.editCaption = QStringLiteral("Modifica");
    texts.addCaption = QStringLiteral("Aggiungi");
    texts.loadCaption = QStringLiteral("Carica archivio da file");
    texts.fileFilters = {
        QStringLiteral("File archivio SuperEnalotto (*.fs8)"),
        QStringLiteral("File di testo (*.txt)"), QStringLiteral("File a colonne (*.csv)"),
        QStringLiteral("Archivio zip (*.zip)"), QStringLiteral("Tutti i file (*.*)")};
    return texts;
}

const QString ListingHeading = QStringLiteral(
    "Tabulato estrazioni (ordinabile e filtrabile) se antecedente alla prima estrazione reale, "
    "le estrazioni sono simulate e ricavate da quelle del lotto");

// Every number column is of integer kind with the same third and fifth fields; only the field,
// caption and width vary, with 60 as the default width.
GridColumn Number(const QString& field, const QString& caption, int width = 60) {
    return {field, caption, 0, width, true, ColumnKind::Integer};
}

} // namespace

TfrmVornS8ESTRA::TfrmVornS8ESTRA(QWidget* parent)
    : TArchiveWindow(ArchiveGame::Senal, SenalTexts(), parent) {
    auto* contest = new QHBoxLayout;
    contest->addWidget(new QLabel(QStringLiteral("Conc. Numero"), this));
    m_lblContest = new QLabel(this);
    m_lblContest->setObjectName(QStringLiteral("lblContest"));
    QFont font = m_lblContest->font();
    font.setBold(true);
    m_lblContest->setFont(font);
    contest->addWidget(m_lblContest, 1);
    NavigatorLayout()->insertLayout(2, contest);

    const QStringList extraction = {QStringLiteral("1° Estr."), QStringLiteral("2° Estr."),
                                    QStringLiteral("3° Estr."), QStringLiteral("4° Estr."),
                                    QStringLiteral("5° Estr."), QStringLiteral("6° Estr.")};
    QList<GridColumn> card;
    // Six extraction columns N1..N6, followed by Jolly and SuperStar: eight in all.
    for (int k = 0; k < 6; ++k)
        card << Number(QStringLiteral("N%1").arg(k + 1), extraction[k], 56);
    card << Number(QStringLiteral("NJ"), QStringLiteral("Numero Jolly"), 90)
         << Number(QStringLiteral("NS"), QStringLiteral("Super Star"), 80);
    CardGrid()->SetColumns(card);
    // Four text lines plus 16 pixels, e.g. 4 × 15 + 16 = 76 for a font 15 pixels high.
    CardGrid()->setFixedHeight(CardGrid()->fontMetrics().height() * 4 + 16); // one contest

    QList<GridColumn> listing{
        {QStringLiteral("DATAESTRA"), QStringLiteral("Data"), 0, 110, true, ColumnKind::Date},
        Number(QStringLiteral("CONCORSO"), QStringLiteral("Conc.N."), 80)};
    // The listing puts date and contest before the same eight number fields, with shorter
    // captions.
    for (int k = 1; k <= 6; ++k)
        listing << Number(QStringLiteral("N%1").arg(k), QStringLiteral("N%1").arg(k), 70);
    listing << Number(QStringLiteral("NJ"), QStringLiteral("N.Jolly"), 90)
            << Number(QStringLiteral("NS"), QStringLiteral("Super Star"), 100);
    ListingGrid()->SetBands({ListingHeading});
    ListingGrid()->SetColumns(listing);
    ListingGrid()->SetUserSorting(true);
    // Every other field, and a null date, yields an empty QString.
    ListingGrid()->SetCellText([](int, const QString& field, const QVariant& value) {
        // DATAESTRA is a timestamp: the listing shows the day only.
        return field == QLatin1String("DATAESTRA") && !value.isNull()
                   ? value.toDate().toString(QStringLiteral("dd/MM/yyyy"))
                   : QString();
    });
    ListingGrid()->SetCellStyle([this](int row, const QString& field) {
        // Matches only the two-character fields N1..N6; NJ, NS, DATAESTRA and CONCORSO keep the
        // default style.
        if (field.size() != 2 || field.at(0) != QLatin1Char('N') || !field.at(1).isDigit())
            return CellStyle();
        // The cell's integer value chooses between the highlight style and the normal number
        // style.
        return IsHighlighted(ListingGrid()->Value(row, field).toInt()) ? cxStyleHighlight()
                                                                       : cxStyleNumero();
    });
}

void TfrmVornS8ESTRA::CardLoaded() {
    const QVariant contest = Browser().CurrentContest();
    // A null contest clears the label instead of showing 0.
    m_lblContest->setText(contest.isNull() ? QString() : QString::number(contest.toInt()));
}

void TfrmVornS8ESTRA::InOwnTransaction(bool newContest, const QDate& date) {
    TfrmVornS8EDIT entry(this);
    bool saved = false;
    // saved is both kept for the check below and returned to RunInOwnTransaction as the lambda's
    // result.
    const bool committed = DM1().RunInOwnTransaction(WorkKind::Senal, [&] {
        saved = newContest ? entry.NewContest(date) : entry.EditContest(date);
        return saved;
    });
    // The user confirmed, but the database refused to keep the contest.
    if (saved && !committed)
        Dialogs::Information(this, QStringLiteral("Errore in registrazione concorso:\r\n") +
                                       DM1().TakeLastError());
    // Reloads whatever the outcome, including a cancelled entry.
    ReloadAfterChange(true);
}

void TfrmVornS8ESTRA::Add() {
    const QDate date = CheckedProposedDate();
    // An invalid date, or OfferExistingDraw returning true, ends here without a new contest.
    if (!date.isValid() || OfferExistingDraw(date)) return;
    InOwnTransaction(true, date);
}

void TfrmVornS8ESTRA::Edit() {
    // An empty archive has nothing to edit; otherwise the browser's current date picks the
    // contest.
    if (Browser().IsEmpty()) return;
    InOwnTransaction(false, Browser().CurrentDate());
}
