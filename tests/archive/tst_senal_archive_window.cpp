/*
 * Tests the SuperEnalotto archive window against a database rebuilt before every test from a
 * SuperEnalotto fixture with three contests and a Lotto fixture. Each test builds its own window
 * and drives it through buttons. FakeDialogs records the message texts shown and hands out queued
 * answers and file names. FakeModal runs a queued lambda on each modal dialog when it opens, so
 * every Push must come before the Click that opens that dialog. Results are checked through label
 * texts, grid row counts and SENAL81 rows read with AllSenal.
 */
#include "archive/archive_file.h"
#include "archive/senal_archive_window.h"
#include "archive/senal_entry_window.h"
#include "common/date_field.h"
#include "common/grid/banded_grid.h"
#include "common/progress.h"
#include "tests/archive/archive_test_support.h"
#include "tests/support/database_test_case.h"
#include "tests/support/fake_seams.h"
#include "tests/support/test_db.h"

#include <QAbstractItemModelTester>
#include <QLabel>
#include <QTableView>
#include <QTableWidget>

namespace {

// The fixture holds contests 10, 11 and 12, dated 01/02, 04/02 and 06/02/2003, so the listing
// starts with three rows.
const QString SenalFixture = QStringLiteral(SORTAVO_FIXTURES_DIR "/archive/senal_tre_concorsi.fs8");
const QString LottoFixture =
    QStringLiteral(SORTAVO_FIXTURES_DIR "/archive/lotto_tre_estrazioni.fl8");
// Ordering by date makes constFirst the earliest contest and constLast the newest. TableRows gives
// one '|'-joined string per row, with null for an empty column, so whole lists can be compared
// before and after an action.
const QString AllSenal = QStringLiteral(
    "select DATAESTRA, CONCORSO, N1, N2, N3, N4, N5, N6, NJ, NS, NUMESTRA from SENAL81 order by 1");

// Types CONCORSO, N1..N6, NJ, NS into the entry grid ("" leaves a cell empty).
void TypeContest(QDialog& entry, const QStringList& values) {
    // Values go into row 0 starting at column 1, so column 0 is never typed into. Cells past the
    // end of the list keep their current contents.
    QAbstractItemModel* model = entry.findChild<QTableView*>(QStringLiteral("grdContest"))->model();
    // The edit model keeps its contract through every change.
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // A failing QVERIFY returns only from this helper; the calling test records the failure and
    // carries on.
    for (int i = 0; i < values.size(); ++i)
        QVERIFY(model->setData(model->index(0, 1 + i), values[i]));
}

// The result is null when no child has that object name, and callers dereference it without
// checking.
BandedGrid* Grid(QWidget& window, const char* name) {
    return window.findChild<BandedGrid*>(QLatin1String(name));
}

} // namespace

class TestSenalArchiveWindow : public DatabaseTestCase {
    Q_OBJECT

private slots:
    // Sets the default locale before any window is built, so the formatted dates compared below
    // come out as dd/MM/yyyy.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy)); }

    void init() {
        // Every test starts from an empty database, so the row counts do not depend on test order.
        OpenFreshDatabase();
        NullProgress progress;
        QVERIFY(LoadArchiveFile(*m_dm, ArchiveGame::Senal, SenalFixture, progress).ok);
        QVERIFY(LoadArchiveFile(*m_dm, ArchiveGame::Lotto, LottoFixture, progress).ok);
        ExecOrFail(DM1(),
                   QStringLiteral("insert into LOTTO1 (DATAESTRA, RUOTA, N1, N2, N3, N4, N5) "
                                  "values ('02.01.1999', 'BA', 1, 2, 3, 4, 5)"));
        // Contest 12 gets NUMESTRA 2100, so the next contest added after it is numbered 2101.
        ExecOrFail(DM1(), QStringLiteral("update SENAL81 set NUMESTRA = 2100 where CONCORSO = 12"));
        // The commit leaves no transaction open, so each test starts from committed data that a
        // rollback cannot undo.
        QVERIFY(m_dm->Commit());
    }

    // The newest contest is 12 on 06/02/2003, and the proposed new date is two days later,
    // 08/02/2003.
    void showsTheLatestContestAndTheListing() {
        FakeDialogs dialogs;
        FakeModal modal;
        TfrmVornS8ESTRA window;
        window.show();
        QCOMPARE(window.windowTitle(), QStringLiteral("ARCHIVIO ESTRAZIONI DEL SuperEnalotto"));
        QCOMPARE(window.findChild<QLabel*>(QStringLiteral("lblCurrentDate"))->text(),
                 QStringLiteral("06/02/2003"));
        QCOMPARE(window.findChild<QLabel*>(QStringLiteral("lblContest"))->text(),
                 QStringLiteral("12"));
        QCOMPARE(window.findChild<TDateField*>(QStringLiteral("edtNewDate"))->date(),
                 QDate(2003, 2, 8));
        BandedGrid* card = Grid(window, "grdCard");
        QCOMPARE(card->RowCount(), 1);
        QCOMPARE(card->Value(0, QStringLiteral("NS")).toInt(), 90);
        BandedGrid* listing = Grid(window, "grdListing");
        QCOMPARE(listing->RowCount(), 3);
        QVERIFY(listing->UserSorting());
        QVERIFY(listing->BandCaptions().constFirst().startsWith(
            QStringLiteral("Tabulato estrazioni (ordinabile e filtrabile)")));
        QCOMPARE(listing->Model()->DisplayText(0, 0), QStringLiteral("06/02/2003")); // the day only
        // btnPrior steps from contest 12 back to contest 11.
        Click(window, "btnPrior");
        QCOMPARE(window.findChild<QLabel*>(QStringLiteral("lblContest"))->text(),
                 QStringLiteral("11"));

        // The find window lists only the years with contests.
        QStringList years;
        // Reads the year list while the find dialog is open, then selects, which moves the window
        // to contest 10.
        modal.Push(Drive([&](QDialog& find) {
            auto* list = find.findChild<QTableWidget*>(QStringLiteral("lstYears"));
            for (int r = 0; r < list->rowCount(); ++r)
                years << list->item(r, 0)->text();
            Click(find, "btnSelect");
        }));
        Click(window, "btnFind");
        // Only the find dialog is opened as a modal during this test.
        QCOMPARE(modal.shownClasses, QStringList{QStringLiteral("TfrmKelvARCHIVE_FINDS8")});
        QCOMPARE(years, QStringList{QStringLiteral("2003")});
        QCOMPARE(window.findChild<QLabel*>(QStringLiteral("lblContest"))->text(),
                 QStringLiteral("10"));
        // No message box appears anywhere in the browsing and finding steps.
        QVERIFY(dialogs.shown.isEmpty());
    }

    // The row is inserted before the entry dialog opens, which is why the count is already 4
    // inside it. The close box is refused while a row is being edited, and Cancel rolls back the
    // insert so the table matches the earlier snapshot.
    void cancellingANewContestLeavesNothing() {
        FakeDialogs dialogs;
        FakeModal modal;
        TfrmVornS8ESTRA window;
        window.show();
        const QStringList before = TableRows(AllSenal);
        modal.Push(Drive([&](QDialog& entry) {
            QCOMPARE(entry.findChild<QLabel*>(QStringLiteral("lblTitle"))->text(),
                     QStringLiteral("NUOVA ESTRAZIONE"));
            QCOMPARE(TableRows(AllSenal).size(), 4); // the new row, inside its transaction
            TypeContest(entry, {QStringLiteral("13"), QStringLiteral("1"), QStringLiteral("2")});
            entry.close(); // the close box while the row is edited
            QCOMPARE(dialogs.LastText(),
                     QStringLiteral("Completare o annullare la modifica in corso !"));
            QVERIFY(entry.isVisible());
            Click(entry, "btnCancel");
        }));
        Click(window, "btnAdd");
        QCOMPARE(TableRows(AllSenal), before);
        QCOMPARE(Grid(window, "grdListing")->RowCount(), 3);
    }

    // The first attempt fails because SuperStar 91 is above 90. The second fails because 12
    // appears as both N1 and N4. Only the third attempt is stored, and it gets NUMESTRA 2101, one
    // above the 2100 set in init. That makes two messages in all.
    void newContestIsCheckedNumberedAndCommitted() {
        FakeDialogs dialogs;
        FakeModal modal;
        TfrmVornS8ESTRA window;
        window.show();
        modal.Push(Drive([&](QDialog& entry) {
            TypeContest(entry, {QStringLiteral("13"), QStringLiteral("12"), QStringLiteral("2"),
                                QStringLiteral("3"), QStringLiteral("12"), QStringLiteral("5"),
                                QStringLiteral("6"), QStringLiteral("2"), QStringLiteral("91")});
            Click(entry, "btnConfirm");
            QCOMPARE(dialogs.LastText(), QStringLiteral("Numero SuperStar deve essere compreso tra "
                                                        "0 (assente) e 90  !"));
            TypeContest(entry, {QStringLiteral("13"), QStringLiteral("12"), QStringLiteral("2"),
                                QStringLiteral("3"), QStringLiteral("12"), QStringLiteral("5"),
                                QStringLiteral("6"), QStringLiteral("2"), QStringLiteral("0")});
            Click(entry, "btnConfirm");
            QCOMPARE(dialogs.LastText(), QStringLiteral("Numero :12 ripetuto !"));
            QVERIFY(entry.isVisible());
            TypeContest(entry, {QStringLiteral("13"), QStringLiteral("12"), QStringLiteral("2"),
                                QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"),
                                QStringLiteral("6"), QStringLiteral("2"), QStringLiteral("0")});
            Click(entry, "btnConfirm");
        }));
        Click(window, "btnAdd");
        QCOMPARE(dialogs.shown.size(), 2);
        QVERIFY(!m_dm->InTransaction() || m_dm->Rollback()); // committed: a rollback keeps it
        // The date is the proposed 08/02/2003, because the entry grid never types a date.
        QCOMPARE(TableRows(AllSenal).constLast(),
                 QStringLiteral("2003-02-08T00:00:00.000|13|12|2|3|4|5|6|2|0|2101"));
        QCOMPARE(window.findChild<QLabel*>(QStringLiteral("lblContest"))->text(),
                 QStringLiteral("13"));
        QCOMPARE(Grid(window, "grdListing")->RowCount(), 4);
    }

    // Contest 11 already exists on 04/02/2003, so no entry dialog opens. The message shows the
    // date with a two-digit year.
    void aDateWithAContestIsRefused() {
        FakeDialogs dialogs;
        FakeModal modal;
        TfrmVornS8ESTRA window;
        window.show();
        const QStringList before = TableRows(AllSenal);
        window.findChild<TDateField*>(QStringLiteral("edtNewDate"))->setDate(QDate(2003, 2, 4));
        Click(window, "btnAdd");
        QVERIFY(modal.shownClasses.isEmpty());
        // Told in Italian before the database could refuse it; cancelling changes nothing.
        QCOMPARE(dialogs.Texts(),
                 QStringList{QStringLiteral("Nell'archivio c'è già un'estrazione del 04/02/03.\r\n"
                                            "Aprirla per correggerla ?")});
        QCOMPARE(TableRows(AllSenal), before);
    }

    // There is no 31 April. The typed digits replace the proposed date after selectAll, and a
    // single message names the date without opening a dialog.
    void anImpossibleTypedDateIsRefused() {
        FakeDialogs dialogs;
        FakeModal modal;
        TfrmVornS8ESTRA window;
        window.show();
        const QStringList before = TableRows(AllSenal);
        auto* field = window.findChild<TDateField*>(QStringLiteral("edtNewDate"));
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("31042026"));
        Click(window, "btnAdd");
        QVERIFY(modal.shownClasses.isEmpty());
        QCOMPARE(dialogs.Texts().size(), 1);
        QVERIFY(dialogs.LastText().startsWith(
            QStringLiteral("La data indicata in \"Nuova estrazione al\" (31/04/2026)\r\nnon è")));
        QCOMPARE(TableRows(AllSenal), before);
    }

    void correctionAndDeletion() {
        FakeDialogs dialogs;
        FakeModal modal;
        TfrmVornS8ESTRA window;
        window.show();
        // Moves to contest 10, the earliest row, so the correction should show up in constFirst.
        Click(window, "btnFirst");
        modal.Push(Drive([&](QDialog& entry) {
            QCOMPARE(entry.findChild<QLabel*>(QStringLiteral("lblTitle"))->text(),
                     QStringLiteral("MODIFICA ESTRAZIONE"));
            // An empty CONCORSO is refused with a message, and the dialog stays open for the next
            // attempt.
            TypeContest(entry, {QString()});
            Click(entry, "btnConfirm");
            QCOMPARE(dialogs.LastText(), QStringLiteral("Indicare il concorso !"));
            TypeContest(entry, {QStringLiteral("10"), QStringLiteral("80")});
            Click(entry, "btnConfirm");
        }));
        Click(window, "btnEdit");
        // Only CONCORSO and N1 were typed, so the other numbers are kept, and NUMESTRA stays null
        // for this contest.
        QCOMPARE(TableRows(AllSenal).constFirst(),
                 QStringLiteral("2003-02-01T00:00:00.000|10|80|2|3|4|5|6|7|8|null"));
        QCOMPARE(window.findChild<QLabel*>(QStringLiteral("lblCurrentDate"))->text(),
                 QStringLiteral("06/02/2003"));

        // The Yes answer is queued before the click, so it answers the delete confirmation.
        dialogs.answers.enqueue(DialogAnswer::Yes);
        Click(window, "btnDelete");
        QCOMPARE(TableRows(AllSenal).size(), 2);
        // The newest remaining date, 04/02/2003, becomes both edtTo and the SuperEnalotto cut-off
        // date, so the contest of 06/02/2003 was the one deleted.
        QCOMPARE(window.findChild<TDateField*>(QStringLiteral("edtTo"))->date(), QDate(2003, 2, 4));
        QCOMPARE(Grid(window, "grdListing")->RowCount(), 2);
        QCOMPARE(m_dm->SenalCutOffDate, QDate(2003, 2, 4));
    }

    void loadOffersTheSenalFiles() {
        FakeDialogs dialogs;
        TfrmVornS8ESTRA window;
        window.show();
        // The queued Yes answers the first message. The second one shown is the file dialog, and
        // since no file name is queued, no file is chosen.
        dialogs.answers.enqueue(DialogAnswer::Yes);
        Click(window, "btnLoadFile"); // no file chosen
        QCOMPARE(dialogs.shown.size(), 2);
        QCOMPARE(dialogs.shown.at(1).filters,
                 (QStringList{QStringLiteral("File archivio SuperEnalotto (*.fs8)"),
                              QStringLiteral("File di testo (*.txt)"),
                              QStringLiteral("File a colonne (*.csv)"),
                              QStringLiteral("Archivio zip (*.zip)"),
                              QStringLiteral("Tutti i file (*.*)")}));
        QCOMPARE(TableRows(AllSenal).size(), 3);
    }

    void updatesFromAFile() {
        FakeDialogs dialogs;
        TfrmVornS8ESTRA window;
        window.show();
        QTemporaryDir dir;
        const QString next = dir.filePath(QStringLiteral("concorsi.csv"));
        QFile file(next);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The 06/02/2003 line repeats the stored contest 12 (SuperStar 90), so it counts as
        // already present and identical. Only 08/02/2003 is added, which takes the table from 3
        // rows to 4.
        file.write("Data;N1;N2;N3;N4;N5;N6;;Jolly;SuperStar\n08/02/2003;1;2;3;4;5;6;;7;8\n"
                   "06/02/2003;10;20;30;40;50;60;;25;90\n");
        file.close();
        dialogs.fileNames.enqueue(next);
        Click(window, "btnUpdateFile");
        QCOMPARE(dialogs.LastText(),
                 QStringLiteral("Archivio aggiornato: aggiunti 1 concorsi, 1 già presenti e "
                                "identici; ultima estrazione 08/02/2003"));
        QCOMPARE(TableRows(AllSenal).size(), 4);
        QCOMPARE(Grid(window, "grdListing")->RowCount(), 4);
    }
};

// Q_OBJECT is declared in this .cpp, so the generated moc file has to be included after the class.
QTEST_MAIN(TestSenalArchiveWindow)
#include "tst_senal_archive_window.moc"
