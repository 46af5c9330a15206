/*
 * Drives the annotated-numbers windows end to end against a test database. Each test stores notes
 * through NotesFixture and queues callbacks on the fake modal runner that inspect or operate each
 * dialog as it opens and return its result code. It then checks what ShowNotesList or
 * ChooseFromNotes returned, the stored FTABNOTE text, the shared selection TSceltaLottoSis and the
 * messages recorded by the fake dialogs. Checks inside callbacks sit in immediately invoked
 * lambdas because QCOMPARE and QVERIFY return from the enclosing function on failure; a failure
 * thus ends only the lambda, and the callback still returns a code.
 */
#include "common/grid/banded_grid.h"
#include "common/grid/grid_model.h"
#include "common/helpers.h"
#include "storage/tdm1.h"
#include "systems/reduced_catalogue.h"
#include "tests/support/fake_seams.h"
#include "tests/support/find_child.h"
#include "tests/support/test_db.h"
#include "tools/notes_windows.h"
#include "tools/tdm_note.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QtTest>

namespace {

// The systems the catalogue lists for a game, over all its groups.
int ListedSystems(ReducedGame game) {
    // Sums the systems of each group the catalogue reports for the game, giving the row count the
    // catalogue grid must show.
    int count = 0;
    for (const ReducedGroup& group : ReducedGroups(game))
        count += int(ReducedSystemsOfGroup(game, group.code).size());
    return count;
}

// A database with its annotated-numbers module loaded.
struct NotesFixture {
    TestProgramFolder folder;
    // Members initialise in declaration order: the module opens only after the folder exists, and
    // `notes` binds to *dm only after dm is set.
    std::unique_ptr<TDM1> dm = folder.OpenModule();
    TdmNote notes{*dm};
    FakeDialogs dialogs;
    FakeModal modal;

    NotesFixture() {
        // A constructor cannot use QVERIFY, so a failed load aborts the whole run.
        if (!notes.LoadNotes()) qFatal("notes not loaded");
    }
    void Note(const QString& code, QList<int> numbers) {
        // Flags are indexed by the number itself, so noting 33 sets flags[33].
        NoteFlags flags{};
        for (int n : numbers)
            flags[n] = true;
        if (!notes.SetNotes(code, flags)) qFatal("notes not set");
    }
    void NoteFirst(const QString& code, int count) {
        QList<int> numbers;
        // Notes the first `count` multiples of 3, e.g. count 4 gives 3, 6, 9 and 12.
        for (int n = 1; n <= count; ++n)
            numbers << n * 3;
        Note(code, numbers);
    }
    QString StoredText(const QString& code) {
        QSqlQuery query = dm->NewQuery();
        QString error;
        dm->OpenQuery(query,
                      QStringLiteral("select VALSTR from FTABNOTE where RUOTA = '%1'").arg(code),
                      error);
        return query.next() ? query.value(0).toString() : QStringLiteral("<none>");
    }
};

QStringList Column(const BandedGrid& grid, const QString& field) {
    QStringList values;
    for (int row = 0; row < grid.DataRowCount(); ++row)
        values << grid.Value(row, field).toString().trimmed();
    return values;
}

// The cell texts of a grid row as shown.
QStringList ShownTexts(BandedGrid& grid, int row) {
    QStringList texts;
    GridModel* model = grid.Model();
    for (int column = 0; column < model->columnCount(); ++column)
        if (model->Columns().at(column).visible) texts << model->DisplayText(row, column);
    return texts;
}

int RowOf(const BandedGrid& grid, const QString& field, const QString& value) {
    for (int row = 0; row < grid.DataRowCount(); ++row)
        if (grid.Value(row, field).toString().trimmed() == value) return row;
    // -1 when no row holds the value.
    return -1;
}

} // namespace

class TestNotesWindows : public QObject {
    Q_OBJECT

private slots:
    void listShowsTheAnnotatedWheels() {
        NotesFixture f;
        f.Note(QStringLiteral("RN"), {33});
        f.Note(QStringLiteral("BA"), {5, 12});
        // The S8 note is stored but must not appear in the Lotto list, which shows only BA and RN,
        // BA first.
        f.Note(QStringLiteral("S8"), {1, 2});
        f.modal.Push([](QDialog& dialog) {
            auto& window = static_cast<TfrmVornL8SHOWNOTE&>(dialog);
            [&] {
                QCOMPARE(window.windowTitle(), QStringLiteral("ANNOTAZIONI NUMERI Lotto IT."));
                QCOMPARE(window.TitleLabel()->text(),
                         QStringLiteral("ANNOTAZIONI NUMERI Lotto IT."));
                QCOMPARE(Column(*window.Grid(), QStringLiteral("RUOTA")),
                         (QStringList{QStringLiteral("BA"), QStringLiteral("RN")}));
                QCOMPARE(Column(*window.Grid(), QStringLiteral("VALSTR")).first(),
                         QStringLiteral("05 12"));
                QVERIFY(window.Grid()->IsColumnVisible(QStringLiteral("RUOTA")));
                QVERIFY(window.InfoLabel()->text().startsWith(QStringLiteral(
                    "Per mettere un numero negli appunti (dopo aver chiuso questa finestra),")));
                // Six line breaks mean the info text spans seven lines.
                QCOMPARE(window.InfoLabel()->text().count(QLatin1Char('\n')), 6);
                QVERIFY(!Button(window, "btnEliminaTutte")->isHidden());
                QVERIFY(window.ExportButton()->isHidden());
                QVERIFY(window.PrintButton()->isHidden());
                QVERIFY(window.HighlightButton()->isHidden());
            }();
            // Closing with Rejected is what makes ShowNotesList report neither ok nor changed.
            return int(QDialog::Rejected);
        });
        const NotesListResult result = ShowNotesList(nullptr, NotesMode::Lotto);
        QVERIFY(!result.ok);
        QVERIFY(!result.changed);
        // Exactly one dialog was opened, of the list window's class.
        QCOMPARE(f.modal.shownClasses, QStringList{QStringLiteral("TfrmVornL8SHOWNOTE")});
    }

    void clearingTheSuperEnalottoNotes() {
        NotesFixture f;
        f.Note(QStringLiteral("S8"), {1, 2, 3});
        f.Note(QStringLiteral("BA"), {5});
        // The queued Yes answers the confirmation that the clear button asks, whose text is
        // checked afterwards.
        f.dialogs.answers.enqueue(DialogAnswer::Yes);
        f.modal.Push([](QDialog& dialog) {
            auto& window = static_cast<TfrmVornL8SHOWNOTE&>(dialog);
            [&] {
                QCOMPARE(window.windowTitle(), QStringLiteral("ANNOTAZIONI NUMERI SUPERENALOTTO."));
                QCOMPARE(window.TitleLabel()->text(),
                         QStringLiteral("ANNOTAZIONI NUMERI SUPERENALOTTO."));
                QVERIFY(!window.Grid()->IsColumnVisible(QStringLiteral("RUOTA")));
                QCOMPARE(window.Grid()->RowCount(), 1);
            }();
            Button(window, "btnEliminaTutte")->click();
            // Returns whatever result the clear handler left on the window, which the assertions
            // require to be ok and changed.
            return window.result();
        });
        const NotesListResult result = ShowNotesList(nullptr, NotesMode::Senal);
        QVERIFY(result.ok);
        QVERIFY(result.changed);
        QCOMPARE(f.dialogs.LastText(),
                 QStringLiteral("Conferma azzeramento di TUTTE le annotazioni ?"));
        QCOMPARE(f.StoredText(QStringLiteral("S8")), QString());
        // Clearing in SuperEnalotto mode leaves the wheel notes untouched.
        QCOMPARE(f.StoredText(QStringLiteral("BA")), QStringLiteral(" 05"));

        // Now the list is empty: no clear button.
        f.modal.Push([](QDialog& dialog) {
            [&] {
                QCOMPARE(static_cast<TfrmVornL8SHOWNOTE&>(dialog).Grid()->RowCount(), 0);
                QVERIFY(Button(dialog, "btnEliminaTutte")->isHidden());
            }();
            return int(QDialog::Rejected);
        });
        ShowNotesList(nullptr, NotesMode::Senal);
    }

    void integralOffers() {
        NotesFixture f;
        // GE gets 3, 6, 9, 12 and S8 gets the seven multiples of 3 up to 21.
        f.NoteFirst(QStringLiteral("GE"), 4);
        f.NoteFirst(QStringLiteral("S8"), 7);
        f.modal.Push([](QDialog& dialog) {
            auto& window = static_cast<TfrmVornL8NOTE&>(dialog);
            BandedGrid& integral = *window.IntegralGrid();
            [&] {
                QCOMPARE(window.findChild<QLabel*>(QStringLiteral("lblRuota"))->text(),
                         QStringLiteral("GE"));
                QCOMPARE(window.findChild<QLineEdit*>(QStringLiteral("edtQuanti"))->text(),
                         QStringLiteral("4"));
                QCOMPARE(integral.DataRowCount(), 5);
                // Row 0 is k=2 with C(4,2)=6 combinations, row 1 is k=3 with 4; rows for k=4..6
                // show blank cells.
                QCOMPARE(ShownTexts(integral, 0),
                         (QStringList{QStringLiteral("2"), QStringLiteral("6"),
                                      QStringLiteral("Clic per giocarlo")}));
                QCOMPARE(ShownTexts(integral, 1),
                         (QStringList{QStringLiteral("3"), QStringLiteral("4"),
                                      QStringLiteral("Clic per giocarlo")}));
                for (int row = 2; row < 5; ++row)
                    QCOMPARE(
                        ShownTexts(integral, row),
                        (QStringList{QStringLiteral(""), QStringLiteral(""), QStringLiteral("")}));
                const int link = integral.Model()->ColumnOf(QStringLiteral("GIOCALO"));
                // Only playable rows give their link cell a background; unplayable rows leave it
                // invalid.
                QCOMPARE(integral.Model()->StyleAt(0, link).background, QColor(240, 250, 255));
                QVERIFY(!integral.Model()->StyleAt(3, link).background.isValid());
                // The catalogue lists every Lotto system.
                QCOMPARE(window.CatalogueGrid()->DataRowCount(), ListedSystems(ReducedGame::Lotto));
            }();
            return int(QDialog::Rejected);
        });
        // Rejected means nothing was chosen, so ChooseFromNotes returns false.
        QVERIFY(!ChooseFromNotes(nullptr, NotesMode::Lotto));

        f.modal.Push([](QDialog& dialog) {
            auto& window = static_cast<TfrmVornL8NOTE&>(dialog);
            BandedGrid& integral = *window.IntegralGrid();
            [&] {
                QVERIFY(!window.Grid()->IsColumnVisible(QStringLiteral("RUOTA")));
                for (int row = 0; row < 4; ++row)
                    QCOMPARE(
                        ShownTexts(integral, row),
                        (QStringList{QStringLiteral(""), QStringLiteral(""), QStringLiteral("")}));
                QCOMPARE(ShownTexts(integral, 4),
                         (QStringList{QStringLiteral("6"), QStringLiteral("7"),
                                      QStringLiteral("Clic per giocarlo")}));
                QCOMPARE(window.CatalogueGrid()->DataRowCount(), ListedSystems(ReducedGame::Senal));
            }();
            // Row 3 is k=5, which seven SuperEnalotto numbers do not offer; if that click accepted
            // the window anyway, the callback stops there.
            window.IntegralLinkClicked(3); // not playable: nothing happens
            if (window.result() == QDialog::Accepted) return int(QDialog::Accepted);
            // Row 4 is k=6 with C(7,6)=7, the playable offer whose click sets the selection
            // checked below.
            window.IntegralLinkClicked(4);
            return window.result();
        });
        QVERIFY(ChooseFromNotes(nullptr, NotesMode::Senal));
        QCOMPARE(TSceltaLottoSis.Kind, QStringLiteral("I"));
        QCOMPARE(TSceltaLottoSis.Name, QStringLiteral("INTEGRALE"));
        QCOMPARE(TSceltaLottoSis.ComboLength, 6);
        QCOMPARE(TSceltaLottoSis.NumberCount, 7);
        QCOMPARE(TSceltaLottoSis.Extra, 7);
        // The chosen numbers are exactly the seven S8 notes, multiples of 3 up to 21.
        for (int n = 1; n <= 90; ++n)
            QCOMPARE(TSceltaLottoSis.Chosen[n], n % 3 == 0 && n <= 21);
    }

    void choosingACatalogueSystem() {
        NotesFixture f;
        // BA has 8 numbers and VE 10; the system tested needs 10, so only the VE row fits it.
        f.NoteFirst(QStringLiteral("BA"), 8);
        f.NoteFirst(QStringLiteral("VE"), 10);
        // TSceltaLottoSis is shared global state, so it is cleared to keep the previous test's
        // choice out of these checks.
        TSceltaLottoSis.Clear();
        f.modal.Push([&f](QDialog& dialog) {
            auto& window = static_cast<TfrmVornL8NOTE&>(dialog);
            BandedGrid& catalogue = *window.CatalogueGrid();
            // With the first row (BA) focused, the catalogue describes this system as short of
            // numbers.
            const int row =
                RowOf(catalogue, QStringLiteral("NOME"), QStringLiteral("RDL-L5-G3-N10-C2"));
            [&] {
                QVERIFY(row >= 0);
                QCOMPARE(catalogue.Value(row, QStringLiteral("DESCRI")).toString(),
                         QStringLiteral("Numeri insufficienti: ne servono 10"));
            }();
            // Clicking a system that does not fit shows the mismatch message and leaves the window
            // open.
            window.CatalogueLinkClicked(row);
            [&] {
                QVERIFY(f.dialogs.LastText().startsWith(
                    QStringLiteral("Numeri insufficienti per il sistema scelto !\r\nNe sono "
                                   "richiesti:10 ")));
                QCOMPARE(window.result(), int(QDialog::Rejected)); // still open
            }();
            // The Venezia row has the ten numbers the system needs.
            window.Grid()->SetFocusedRow(1);
            // The row is looked up again after the focus change rather than reusing `row`, since
            // the catalogue's contents follow the focused note row.
            const int fitting =
                RowOf(catalogue, QStringLiteral("NOME"), QStringLiteral("RDL-L5-G3-N10-C2"));
            [&] {
                QCOMPARE(catalogue.Value(fitting, QStringLiteral("DESCRI")).toString().left(10),
                         QStringLiteral("Giocabile:"));
            }();
            window.CatalogueLinkClicked(fitting);
            return window.result();
        });
        QVERIFY(ChooseFromNotes(nullptr, NotesMode::Lotto));
        // The selection takes its kind and name from the catalogue system.
        QCOMPARE(TSceltaLottoSis.Kind, QStringLiteral("G3"));
        QCOMPARE(TSceltaLottoSis.Name, QStringLiteral("RDL-L5-G3-N10-C2"));
        QCOMPARE(TSceltaLottoSis.NumberCount, 10);
        // The chosen numbers are VE's ten notes, multiples of 3 up to 30.
        for (int n = 1; n <= 90; ++n)
            QCOMPARE(TSceltaLottoSis.Chosen[n], n % 3 == 0 && n <= 30);
    }

    void editingTheNumbersOfARow() {
        NotesFixture f;
        f.Note(QStringLiteral("BA"), {5, 12});
        f.Note(QStringLiteral("CA"), {7});
        f.modal.Push([](QDialog& dialog) {
            auto& window = static_cast<TfrmVornL8NOTE&>(dialog);
            window.Grid()->SetFocusedRow(1); // CA
            // The click opens the number picker, so the second queued callback handles it; the
            // checks after this line run once the picker closes.
            Button(window, "btnModifica")->click();
            [&] {
                const int shown = window.Grid()->FocusedRow();
                QCOMPARE(window.Grid()
                             ->Value(window.Grid()->DataRow(shown), QStringLiteral("RUOTA"))
                             .toString(),
                         QStringLiteral("CA"));
                // CA now holds 7 and 90, and the count field reflects that.
                QCOMPARE(window.findChild<QLineEdit*>(QStringLiteral("edtQuanti"))->text(),
                         QStringLiteral("2"));
            }();
            return int(QDialog::Rejected);
        });
        // Pushed second because the modal runner serves callbacks in the order dialogs open.
        f.modal.Push([](QDialog& picker) {
            [&] {
                QCOMPARE(picker.findChild<QLabel*>(QStringLiteral("lblSelectCaption"))->text(),
                         QStringLiteral("Modificare i numeri annotati su CA"));
                QVERIFY(picker.findChild<QCheckBox*>(QStringLiteral("cbNum7"))->isChecked());
            }();
            // Toggles 90 on next to the already checked 7 before confirming.
            picker.findChild<QCheckBox*>(QStringLiteral("cbNum90"))->click();
            picker.findChild<QPushButton*>(QStringLiteral("ActConferma"))->click();
            return picker.result();
        });
        ChooseFromNotes(nullptr, NotesMode::Lotto);
        QCOMPARE(f.StoredText(QStringLiteral("CA")), QStringLiteral(" 07 90"));
        // Editing one row leaves the other wheel's text unchanged.
        QCOMPARE(f.StoredText(QStringLiteral("BA")), QStringLiteral(" 05 12"));
    }

    void unreadableCatalogueIsReported() {
        NotesFixture f;
        f.NoteFirst(QStringLiteral("BA"), 8);
        QString error;
        // Dropping and committing the catalogue table makes every later read of it fail.
        QVERIFY2(f.dm->ExecSql(QString(), QStringLiteral("drop table FTABSIS"), error),
                 qPrintable(error));
        QVERIFY(f.dm->Commit());
        f.modal.Push([](QDialog& dialog) {
            auto& window = static_cast<TfrmVornL8NOTE&>(dialog);
            [&] { QCOMPARE(window.CatalogueGrid()->RowCount(), 0); }();
            return int(QDialog::Rejected);
        });
        QVERIFY(!ChooseFromNotes(nullptr, NotesMode::Lotto));
        // One error message despite the focus settling twice, so a repeated failure is not
        // reported again.
        QCOMPARE(f.dialogs.shown.size(), 1); // told once, though the focus settles twice
        const QString text = f.dialogs.LastText();
        // The message starts with a fixed header and names the table that failed.
        QVERIFY2(text.startsWith(QStringLiteral("Errore apertura archivio 01\r\n")),
                 qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("FTABSIS")), qPrintable(text));
    }

    // With no notes, the right panel and the clear button are hidden while export stays visible.
    void emptyListHidesThePanel() {
        NotesFixture f;
        f.modal.Push([](QDialog& dialog) {
            auto& window = static_cast<TfrmVornL8NOTE&>(dialog);
            [&] {
                QCOMPARE(window.Grid()->RowCount(), 0);
                QVERIFY(window.RightPanel()->isHidden());
                QVERIFY(Button(window, "btnEliminaTutte")->isHidden());
                QVERIFY(!window.ExportButton()->isHidden());
            }();
            return int(QDialog::Rejected);
        });
        QVERIFY(!ChooseFromNotes(nullptr, NotesMode::Lotto));
    }
};

QTEST_MAIN(TestNotesWindows)
#include "tst_notes_windows.moc"
