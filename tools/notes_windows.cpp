/*
 * Provides two modal windows over the annotated numbers held by TdmNote::Instance(). One is a
 * plain list with a clear-all button; the other is a chooser that, for the focused list row, shows
 * the catalogue systems and integral offers fitting its count. Both load their list through
 * SetGridQuery with NotesListSql and react to the grid's opened signal. The chooser also follows
 * focusedRowChanged into RowChanged, which caches the row and refills the two side grids. Clicking
 * a playable link fills the shared TSceltaLottoSis selection, copies the parsed numbers into it
 * and accepts the window, which is what ChooseFromNotes reports.
 */
#include "tools/notes_windows.h"

#include "common/binomial.h"
#include "common/grid/banded_grid.h"
#include "common/helpers.h"
#include "common/number_flags.h"
#include "common/number_picker.h"
#include "common/seams.h"
#include "common/skin.h"
#include "tools/note_offers.h"
#include "tools/tdm_note.h"

#include <QBoxLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// These strings are shared by both windows: the clear button's caption, its confirmation question
// and the prefix put before TdmNote's error text.
const QString ClearCaption = QStringLiteral("Elimina tutte le annotazioni");
const QString ClearQuestion = QStringLiteral("Conferma azzeramento di TUTTE le annotazioni ?");
const QString ClearError = QStringLiteral("Errore in azzeramento annotazioni:");
const QString ReadError = QStringLiteral("Errore di sistema in lettura numeri :\r\n");

// Link cells: the colour 16776176 of the program's palette (RGB 240, 250, 255), blue text.
CellStyle LinkStyle() {
    CellStyle style;
    style.background = QColor(240, 250, 255);
    style.textColor = QColor(0, 0, 192);
    QFont font;
    font.setUnderline(true);
    style.font = font;
    return style;
}

// Builds one grid column; visible defaults to true, and passing false hides a field that is loaded
// but not shown.
GridColumn Column(const QString& field, const QString& caption, int width, ColumnKind kind,
                  bool visible = true) {
    GridColumn column;
    column.field = field;
    column.caption = caption;
    column.width = width;
    column.kind = kind;
    column.visible = visible;
    return column;
}

// The RUOTA column is visible only in Lotto mode, since the Senal query selects the single wheel
// S8 and the column would repeat one value.
QList<GridColumn> ListColumns(NotesMode mode, const QString& textCaption,
                              const QString& countCaption, const QString& wheelCaption) {
    return {Column(QStringLiteral("RUOTA"), wheelCaption, 60, ColumnKind::Text,
                   mode == NotesMode::Lotto),
            Column(QStringLiteral("VALSTR"), textCaption, 420, ColumnKind::Text),
            Column(QStringLiteral("NUMIN"), countCaption, 90, ColumnKind::Integer)};
}

// Clears only the notes of the given mode and returns false on failure; the reason is then read
// through TakeNoteError.
bool ClearNotes(NotesMode mode) {
    TdmNote& notes = TdmNote::Instance();
    return mode == NotesMode::Lotto ? notes.ClearLottoNotes() : notes.ClearSenalNotes();
}

// The help text of the plain list, seven lines.
const QString ListHelp =
    QStringLiteral("Per mettere un numero negli appunti (dopo aver chiuso questa finestra),\n"
                   "fare doppio clic sul numero in una delle statistiche:\n"
                   "il numero viene messo in nota, un secondo doppio clic toglie l'annotazione.\n"
                   "I numeri annotati sono mostrati in verde in questa e nelle altre statistiche.\n"
                   "Per giocare i numeri annotati (sistemi integrali o ridotti)\n"
                   "usare il pulsante \"Numeri annotati\" del menu principale\n"
                   "o delle finestre riepilogative delle statistiche.");

} // namespace

QString NotesCaption(NotesMode mode) {
    return mode == NotesMode::Lotto ? QStringLiteral("ANNOTAZIONI NUMERI Lotto IT.")
                                    : QStringLiteral("ANNOTAZIONI NUMERI SUPERENALOTTO.");
}

QString NotesTitle(NotesMode mode) {
    return mode == NotesMode::Lotto ? QStringLiteral("ANNOTAZIONI NUMERI Lotto IT.")
                                    : QStringLiteral("ANNOTAZIONI NUMERI SUPERENALOTTO.");
}

// Senal mode selects rows on wheel S8 with a nonzero count. Lotto mode tags the other wheels 1 and
// RN 2, so the union's order by 1,2 lists RN last and sorts the rest by the table's first column.
// The Lotto result therefore carries one extra leading column.
QString NotesListSql(NotesMode mode) {
    if (mode == NotesMode::Senal)
        return QStringLiteral(" select a.* from FTABNOTE a where NUMIN<>0 AND RUOTA = 'S8' ");
    return QStringLiteral(
        " select 1,a.* from FTABNOTE a where NUMIN<>0 AND RUOTA <> 'S8' AND RUOTA <> 'RN'  union "
        " select 2,a.* from FTABNOTE a where NUMIN<>0 AND RUOTA <> 'S8' AND RUOTA = 'RN'  order "
        "by 1,2 ");
}

// ---------------------------------------------------------------------------------------------

TfrmVornL8SHOWNOTE::TfrmVornL8SHOWNOTE(NotesMode mode, QWidget* parent)
    : TfrmVornBase1Grid(parent)
    , m_mode(mode) {
    setObjectName(QStringLiteral("TfrmVornL8SHOWNOTE"));
    setWindowTitle(NotesCaption(mode));
    SetTitle(NotesTitle(mode));
    Grid()->SetColumns(ListColumns(mode, QStringLiteral("Numeri messi in nota"),
                                   QStringLiteral("Quanti sono"), QStringLiteral("Ruota")));
    // Export, print and highlight are turned off, so this window only lists and clears.
    SetGridQuery(NotesListSql(mode));
    ExportButton()->hide();
    PrintButton()->hide();
    SetHighlightEnabled(false);
    InfoLabel()->setText(ListHelp);
    InfoLabel()->show();
    // The clear button is created visible, and ListOpened hides it when the list comes back empty.
    m_clear = AddToolButton(ClearCaption, QStringLiteral("btnEliminaTutte"));
    connect(m_clear, &QPushButton::clicked, this, &TfrmVornL8SHOWNOTE::ClearAll);
    connect(Grid(), &BandedGrid::opened, this, &TfrmVornL8SHOWNOTE::ListOpened);
}

void TfrmVornL8SHOWNOTE::ListOpened() {
    // Runs each time the grid opens, including after ClearAll reloads it, so the button tracks
    // whether any note is left.
    m_clear->setVisible(Grid()->RowCount() > 0);
}

void TfrmVornL8SHOWNOTE::ClearAll() {
    // Only an explicit Yes goes ahead; No and Cancel leave the notes untouched and the window
    // open.
    if (Dialogs::YesNoCancel(this, ClearQuestion) != DialogAnswer::Yes) return;
    {
        // The busy cursor lives only in this block, so it covers the clearing and any error dialog
        // but not the reload.
        BusyCursor busy;
        if (!ClearNotes(m_mode))
            Dialogs::Information(this, ClearError + TdmNote::Instance().TakeNoteError());
    }
    // The list is reloaded, marked changed and accepted even when clearing failed, so after any
    // confirmed clear the caller sees Accepted together with a changed flag set.
    OpenGrid();
    m_changed = true;
    accept();
}

NotesListResult ShowNotesList(QWidget* parent, NotesMode mode) {
    TfrmVornL8SHOWNOTE window(mode, parent);
    // The window lives on this stack frame and is run modally; its changed flag is read after it
    // closes.
    const bool ok = RunModal(window) == QDialog::Accepted;
    return {ok, window.Changed()};
}

// ---------------------------------------------------------------------------------------------

TfrmVornL8NOTE::TfrmVornL8NOTE(NotesMode mode, QWidget* parent)
    : TfrmVornBase1Grid(parent)
    , m_mode(mode) {
    setObjectName(QStringLiteral("TfrmVornL8NOTE"));
    setWindowTitle(NotesCaption(mode));
    SetTitle(NotesTitle(mode));
    Grid()->SetColumns(ListColumns(mode, QStringLiteral("NUMERI ANNOTATI"),
                                   QStringLiteral("Annotazioni"), QStringLiteral("RUOTA")));
    SetGridQuery(NotesListSql(mode));
    PrintButton()->hide();
    SetHighlightEnabled(false);
    m_clear = AddToolButton(ClearCaption, QStringLiteral("btnEliminaTutte"));
    connect(m_clear, &QPushButton::clicked, this, &TfrmVornL8NOTE::ClearAll);

    // The right-hand panel: the selected row and the systems to play it with.
    m_panel = RightPanel();
    // The list keeps room for its numbers also on a narrow screen; the system grids scroll.
    m_panel->setMinimumWidth(480);
    Grid()->setMinimumWidth(300);
    auto* layout = new QVBoxLayout(m_panel);
    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(new QLabel(QStringLiteral("RUOTA")));
    // m_code and m_count show the focused row's wheel and count; the count edit is read-only and
    // only RowChanged writes it.
    m_code = new QLabel;
    m_code->setObjectName(QStringLiteral("lblRuota"));
    QFont bold = m_code->font();
    bold.setBold(true);
    m_code->setFont(bold);
    codeRow->addWidget(m_code);
    codeRow->addSpacing(20);
    codeRow->addWidget(new QLabel(QStringLiteral("Numeri annotati")));
    m_count = new QLineEdit;
    m_count->setObjectName(QStringLiteral("edtQuanti"));
    m_count->setReadOnly(true);
    m_count->setMaximumWidth(60);
    codeRow->addWidget(m_count);
    auto* edit = new QPushButton(QStringLiteral("Modifica numeri"));
    edit->setObjectName(QStringLiteral("btnModifica"));
    // Editing acts on the cached m_rowCode, so it does nothing until a row has been focused.
    connect(edit, &QPushButton::clicked, this, &TfrmVornL8NOTE::EditNumbers);
    codeRow->addWidget(edit);
    codeRow->addStretch();
    layout->addLayout(codeRow);

    auto* heading = new QLabel(QStringLiteral("SISTEMI IN CUI GIOCARLI"));
    heading->setObjectName(QStringLiteral("lblSistemi"));
    heading->setAlignment(Qt::AlignCenter);
    heading->setFont(bold);
    layout->addWidget(heading);

    layout->addWidget(new QLabel(QStringLiteral("RIDOTTI")));
    m_catalogue = new BandedGrid;
    m_catalogue->setObjectName(QStringLiteral("grdRidotti"));
    // GIOCO, COSTO and NOME are loaded but hidden; TIPO, NOME and QCOMBS are read back when one of
    // these systems is played.
    m_catalogue->SetColumns(
        {Column(QStringLiteral("GIOCO"), QStringLiteral("Gioco"), 40, ColumnKind::Text, false),
         Column(QStringLiteral("NUMERI"), QStringLiteral("Numeri"), 60, ColumnKind::Integer),
         Column(QStringLiteral("TIPO"), QStringLiteral("Tipo"), 50, ColumnKind::Text),
         Column(QStringLiteral("DESCRI"), QStringLiteral("Ok o no ?"), 300, ColumnKind::Text),
         Column(QStringLiteral("QCOMBS"), QStringLiteral("Combinazioni"), 90, ColumnKind::Integer),
         Column(QStringLiteral("COSTO"), QStringLiteral("Costo"), 60, ColumnKind::Real, false),
         Column(QStringLiteral("NOME"), QStringLiteral("Nome"), 150, ColumnKind::Text, false),
         Column(QStringLiteral("GIOCALO"), QString(), 130, ColumnKind::Text)});
    // Stretch factors 3 and 2 split the panel's height between the catalogue and integral grids.
    layout->addWidget(m_catalogue, 3);

    layout->addWidget(new QLabel(QStringLiteral("INTEGRALE")));
    m_integral = new BandedGrid;
    m_integral->setObjectName(QStringLiteral("grdIntegrale"));
    m_integral->SetColumns(
        {Column(QStringLiteral("GRUPPI"), QStringLiteral("Sviluppato a gruppi di.."), 160,
                ColumnKind::Integer),
         Column(QStringLiteral("COMBINAZIONI"), QStringLiteral("Combinazioni"), 110,
                ColumnKind::Integer),
         Column(QStringLiteral("GIOCALO"), QString(), 130, ColumnKind::Text)});
    layout->addWidget(m_integral, 2);

    // Any nonblank GIOCALO cell is drawn as a link, so the link look matches the cells that the
    // click handlers act on.
    for (BandedGrid* grid : {m_catalogue, m_integral}) {
        grid->SetCellStyle([grid](int row, const QString& field) {
            if (field == QLatin1String("GIOCALO") &&
                !grid->Value(row, field).toString().trimmed().isEmpty())
                return LinkStyle();
            return CellStyle();
        });
    }
    // Offers that cannot be played show empty cells.
    m_integral->SetCellText([](int, const QString&, const QVariant& value) {
        // Unplayable rows hold -k in GRUPPI and -1 in COMBINAZIONI, both starting with '-', so
        // those cells turn blank; for n = 5 in Lotto the k = 5 row shows nothing at all. Other
        // values get a null QString, distinct from the empty literal returned for blanks.
        const QString text = value.toString();
        if (text.startsWith(QLatin1Char('-')) || text == QLatin1String("0"))
            return QStringLiteral("");
        return QString();
    });
    // View rows are mapped to data rows before use, and only a click on the GIOCALO column plays a
    // system; the handlers ignore rows whose link is empty.
    connect(m_catalogue->View(), &QTableView::clicked, this, [this](const QModelIndex& index) {
        const int row = m_catalogue->DataRow(index.row());
        if (m_catalogue->FocusedField() == QLatin1String("GIOCALO")) CatalogueLinkClicked(row);
    });
    connect(m_integral->View(), &QTableView::clicked, this, [this](const QModelIndex& index) {
        const int row = m_integral->DataRow(index.row());
        if (m_integral->FocusedField() == QLatin1String("GIOCALO")) IntegralLinkClicked(row);
    });

    // opened runs ListOpened, which calls RowChanged itself; focusedRowChanged covers later moves
    // through the list.
    connect(Grid(), &BandedGrid::opened, this, &TfrmVornL8NOTE::ListOpened);
    connect(Grid(), &BandedGrid::focusedRowChanged, this, &TfrmVornL8NOTE::RowChanged);
}

void TfrmVornL8NOTE::ListOpened() {
    // With an empty list, the whole panel and the clear button are hidden and RowChanged is
    // skipped.
    const bool rows = Grid()->RowCount() > 0;
    m_panel->setVisible(rows);
    m_catalogue->setVisible(rows);
    m_integral->setVisible(rows);
    m_clear->setVisible(rows);
    if (rows) RowChanged();
}

void TfrmVornL8NOTE::RowChanged() {
    const int shown = Grid()->FocusedRow();
    // With no focused row the cache is reset, so the next focused row is read again; the integral
    // grid keeps its rows in this case.
    if (shown < 0) {
        m_catalogue->Clear();
        m_rowCode.clear();
        m_rowText.clear();
        m_rowCount = 0;
        return;
    }
    // FocusedRow gives a view row, which is mapped to a data row before any field is read.
    const int row = Grid()->DataRow(shown);
    const QString code = Grid()->Value(row, QStringLiteral("RUOTA")).toString().trimmed();
    const QString text = Grid()->Value(row, QStringLiteral("VALSTR")).toString();
    const int count = Grid()->Value(row, QStringLiteral("NUMIN")).toInt();
    // Opening the list both focuses its first row and reports the opening: a row already
    // shown is not read (nor a failure told) again.
    if (code == m_rowCode && text == m_rowText && count == m_rowCount) return;
    m_rowCode = code;
    m_rowText = text;
    m_rowCount = count;
    m_code->setText(m_rowCode);
    m_count->setText(QString::number(m_rowCount));
    m_integral->Clear();
    m_catalogue->Clear();
    // With one number or none there is no system to offer, so both side grids stay empty.
    if (m_rowCount <= 1) return;

    TdmNote& notes = TdmNote::Instance();
    GridData catalogue;
    // A failed catalogue read shows a message, but the grid still gets whatever catalogue holds,
    // which may be nothing.
    if (!notes.ReadCatalogue(m_rowCount, m_mode == NotesMode::Senal, catalogue))
        Dialogs::Information(this, QStringLiteral("Errore apertura archivio 01\r\n") +
                                       notes.TakeNoteError());
    m_catalogue->SetData(std::move(catalogue));

    GridData offers;
    offers.fields = {QStringLiteral("GRUPPI"), QStringLiteral("COMBINAZIONI"),
                     QStringLiteral("GIOCALO")};
    offers.kinds = {ColumnKind::Integer, ColumnKind::Integer, ColumnKind::Text};
    // Each offer becomes one row in the GRUPPI, COMBINAZIONI, GIOCALO order declared just above,
    // and the data is set on the model directly.
    for (const IntegralOffer& offer : IntegralOffers(m_rowCount, m_mode == NotesMode::Senal))
        offers.rows.append({offer.groupSize, offer.combinations, offer.link});
    m_integral->Model()->SetGridData(std::move(offers));
}

// Parses the row text into flags and checks the parsed count against expected; only then are the
// flags copied into TSceltaLottoSis.Chosen, which must have room for all of them. On either
// failure a message is shown and the selection keeps whatever the caller set before.
bool TfrmVornL8NOTE::TakeNumbers(const QString& text, int expected) {
    TdmNote& notes = TdmNote::Instance();
    NoteFlags flags;
    int count = 0;
    if (!notes.ParseNumberList(text, flags, count)) {
        Dialogs::Information(this, ReadError + notes.TakeNoteError());
        return false;
    }
    if (count != expected) {
        Dialogs::Information(this, QStringLiteral("Errore di sistema in conversione numeri 02."));
        return false;
    }
    std::copy(flags.begin(), flags.end(), TSceltaLottoSis.Chosen);
    return true;
}

void TfrmVornL8NOTE::CatalogueLinkClicked(int row) {
    // A blank link marks a system that cannot be played, so the click is ignored.
    if (row < 0 ||
        m_catalogue->Value(row, QStringLiteral("GIOCALO")).toString().trimmed().isEmpty())
        return;
    const int required = m_catalogue->Value(row, QStringLiteral("NUMERI")).toInt();
    // A required count that differs from the focused row's count stops here with the matching
    // message, before the shared selection is touched.
    const QString mismatch = CatalogueMismatchText(required, m_rowCount);
    if (!mismatch.isEmpty()) {
        Dialogs::Information(this, mismatch);
        return;
    }
    // The selection is cleared and then filled from the row's hidden and visible cells. The
    // numbers are parsed last, and only their success accepts the window.
    TSceltaLottoSis.Clear();
    TSceltaLottoSis.NumberCount = m_rowCount;
    TSceltaLottoSis.Kind = m_catalogue->Value(row, QStringLiteral("TIPO")).toString().trimmed();
    TSceltaLottoSis.Name = m_catalogue->Value(row, QStringLiteral("NOME")).toString().trimmed();
    TSceltaLottoSis.Extra = m_catalogue->Value(row, QStringLiteral("QCOMBS")).toInt();
    if (!TakeNumbers(m_rowText, required)) return;
    accept();
}

void TfrmVornL8NOTE::IntegralLinkClicked(int row) {
    // The link is either PlayLinkText or empty, so no trimming is needed.
    if (row < 0 || m_integral->Value(row, QStringLiteral("GIOCALO")).toString().isEmpty()) return;
    const int k = m_integral->Value(row, QStringLiteral("GRUPPI")).toInt();
    TSceltaLottoSis.Clear();
    TSceltaLottoSis.ComboLength = k;
    TSceltaLottoSis.NumberCount = m_rowCount;
    TSceltaLottoSis.Kind = QStringLiteral("I");
    TSceltaLottoSis.Name = QStringLiteral("INTEGRALE");
    // Example: 8 annotated numbers played in groups of 3 give Extra = C(8,3) = 56; the qint64
    // count is narrowed to int.
    TSceltaLottoSis.Extra = int(CombinationCount(m_rowCount, k));
    // An integral system uses every annotated number, so the expected count is the row's own
    // count.
    if (!TakeNumbers(m_rowText, m_rowCount)) return;
    accept();
}

void TfrmVornL8NOTE::ClearAll() {
    if (Dialogs::YesNoCancel(this, ClearQuestion) != DialogAnswer::Yes) return;
    {
        BusyCursor busy;
        if (!ClearNotes(m_mode))
            Dialogs::Information(this, ClearError + TdmNote::Instance().TakeNoteError());
    }
    // Unlike the list window, this one stays open after clearing; the reloaded grid lets
    // ListOpened hide the panel if nothing is left.
    OpenGrid();
}

void TfrmVornL8NOTE::EditNumbers() {
    // There is nothing to edit until RowChanged has cached a row.
    if (m_rowCode.isEmpty()) return;
    TdmNote& notes = TdmNote::Instance();
    NoteFlags flags;
    int count = 0;
    // A failed parse is not reported. Its error is taken only to reset it, and the picker starts
    // from whatever flags were set.
    notes.ParseNumberList(m_rowText, flags, count);
    notes.TakeNoteError();
    // No number is excluded, and cancelling the picker leaves the notes unchanged.
    const NumberFlags excluded{};
    if (!TfrmVornGETNUM::SelectNumbers(QStringLiteral("Modificare i numeri annotati su ") +
                                           m_rowCode,
                                       0, 90, excluded, flags, true, true, this))
        return;
    // The code is copied first because OpenGrid runs ListOpened and RowChanged, which overwrite
    // m_rowCode.
    const QString code = m_rowCode;
    if (!notes.SetNotes(code, flags))
        Dialogs::Information(this, QStringLiteral("SysErr:") + notes.TakeNoteError());
    OpenGrid();
    // When the edit removed every number of this wheel, its row is gone from the list and there is
    // nothing to refocus.
    if (notes.NoteCount(code) == 0) return;
    for (int shown = 0; shown < Grid()->RowCount(); ++shown) {
        if (Grid()->Value(Grid()->DataRow(shown), QStringLiteral("RUOTA")).toString().trimmed() ==
            code) {
            // Refocusing the edited wheel's row fires focusedRowChanged, and since its text
            // changed, RowChanged reloads the systems for it.
            Grid()->SetFocusedRow(shown);
            break;
        }
    }
}

// A true result means the window was accepted, which in this file happens when a link is played;
// the chosen system is then in TSceltaLottoSis.
bool ChooseFromNotes(QWidget* parent, NotesMode mode) {
    TfrmVornL8NOTE window(mode, parent);
    return RunModal(window) == QDialog::Accepted;
}
