/*
 * Drives the Lotto archive window TfrmVornL8ESTRA and the draw entry dialog TfrmVornL8EDIT through
 * child widgets found by object name, and checks their widgets and the LOTTO1 rows. FakeDialogs
 * records every message and takes answers and file names from queues in the order they are used.
 * FakeModal runs the callback pushed for each modal window and records the window's class.
 * FakeShell records help calls. Each test starts from a fresh database loaded with the three-draw
 * fixture in init(). Both test classes run from one main that shares a single QApplication.
 */
#include "archive/archive_file.h"
#include "archive/archive_find_window.h"
#include "archive/lotto_archive_window.h"
#include "archive/lotto_draw_entry.h"
#include "archive/lotto_entry_window.h"
#include "common/date_field.h"
#include "common/grid/banded_grid.h"
#include "common/grid/check_list_combo.h"
#include "common/progress.h"
#include "common/skin.h"
#include "storage/connection.h"
#include "tests/archive/archive_test_support.h"
#include "tests/support/database_test_case.h"
#include "tests/support/fake_seams.h"
#include "tests/support/find_child.h"
#include "tests/support/job_presses.h"
#include "tests/support/test_db.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>

namespace {

// The fixture holds draws of 01.02.2003 and 04.02.2003 with eleven wheel rows each, 22 rows in
// all.
const QString LottoFixture =
    QStringLiteral(SORTAVO_FIXTURES_DIR "/archive/lotto_tre_estrazioni.fl8");
// Ordered by date and wheel so that comparisons of TableRows before and after an action do not
// depend on storage order.
const QString AllLotto = QStringLiteral("select * from LOTTO1 order by DATAESTRA, RUOTA");

// Under the Italian locale set in initTestCase the label reads dd/MM/yyyy, for example
// "04/02/2003".
QString CurrentDateText(QWidget& window) {
    return window.findChild<QLabel*>(QStringLiteral("lblCurrentDate"))->text();
}

BandedGrid* Grid(QWidget& window, const char* name) {
    return window.findChild<BandedGrid*>(QLatin1String(name));
}

// Fills the entry grid: row r gets the numbers of `lists[r]` (blank-separated) in grid mode.
void TypeNumbers(QDialog& entry, const QStringList& lists) {
    // Columns 1..5 of the edit model hold the five numbers of each wheel row. When lists has fewer
    // entries than there are rows, the last list is reused for the remaining rows, so {"9 8 7 6
    // 5"} fills every wheel with it. A missing token is written as an empty string.
    QAbstractItemModel* model = entry.findChild<QTableView*>(QStringLiteral("grdEdit"))->model();
    // The edit model keeps its contract through every change.
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    for (int r = 0; r < model->rowCount(); ++r) {
        const QStringList numbers = lists.value(r, lists.constLast()).split(QLatin1Char(' '));
        for (int k = 0; k < 5; ++k)
            QVERIFY(model->setData(model->index(r, 1 + k), numbers.value(k)));
    }
}

// Switches to list mode first, then writes one list per row into column 6, the list column. Short
// lists are reused as in TypeNumbers.
void TypeLists(QDialog& entry, const QStringList& lists) {
    entry.findChild<QRadioButton*>(QStringLiteral("rbList"))->setChecked(true);
    QAbstractItemModel* model = entry.findChild<QTableView*>(QStringLiteral("grdEdit"))->model();
    // The edit model keeps its contract through every change.
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    for (int r = 0; r < model->rowCount(); ++r)
        QVERIFY(model->setData(model->index(r, 6), lists.value(r, lists.constLast())));
}

// Reads the list text of one wheel row from column 6, as the entry window currently shows it.
QString EntryWheelNums(QDialog& entry, int row) {
    QAbstractItemModel* model = entry.findChild<QTableView*>(QStringLiteral("grdEdit"))->model();
    return model->data(model->index(row, 6)).toString();
}

// Eleven valid wheels of distinct numbers: row r gets 5r+1 through 5r+5, so BA gets 1..5 and the
// eleventh row (RN) gets 51..55.
const QStringList ElevenWheels = {
    QStringLiteral("1 2 3 4 5"),      QStringLiteral("6 7 8 9 10"),
    QStringLiteral("11 12 13 14 15"), QStringLiteral("16 17 18 19 20"),
    QStringLiteral("21 22 23 24 25"), QStringLiteral("26 27 28 29 30"),
    QStringLiteral("31 32 33 34 35"), QStringLiteral("36 37 38 39 40"),
    QStringLiteral("41 42 43 44 45"), QStringLiteral("46 47 48 49 50"),
    QStringLiteral("51 52 53 54 55")};

} // namespace

class TestLottoArchiveWindow : public DatabaseTestCase {
    Q_OBJECT

private slots:
    // Fixes the locale so that displayed dates and the QLocale short format used in prompts are
    // the same on every machine.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy)); }

    // Runs before each test, so every test sees the same two draws whatever earlier tests changed.
    void init() {
        OpenFreshDatabase();
        NullProgress progress;
        QVERIFY(LoadArchiveFile(*m_dm, ArchiveGame::Lotto, LottoFixture, progress).ok);
    }

    // On opening, the window shows the latest draw (04/02/2003) and proposes Thursday 06/02 as the
    // next date. The range runs from 1 Jan 1946 to the latest draw, and the listing shows both
    // draws with B1 of 04.02 at 90.
    void showsTheLatestDrawAndTheListing() {
        FakeDialogs dialogs;
        FakeShell shell;
        TfrmVornL8ESTRA window;
        window.show();
        QCOMPARE(window.windowTitle(), QStringLiteral("ARCHIVIO Estrazioni Lotto Italiano"));
        QCOMPARE(window.findChild<QLabel*>(QStringLiteral("lblTitle"))->text(),
                 QStringLiteral("ARCHIVIO ESTRAZIONI DEL LOTTO ITALIANO"));
        QCOMPARE(CurrentDateText(window), QStringLiteral("04/02/2003"));
        QCOMPARE(window.findChild<TDateField*>(QStringLiteral("edtNewDate"))->date(),
                 QDate(2003, 2, 6));
        QCOMPARE(window.findChild<TDateField*>(QStringLiteral("edtFrom"))->date(),
                 QDate(1946, 1, 1));
        QCOMPARE(window.findChild<TDateField*>(QStringLiteral("edtTo"))->date(), QDate(2003, 2, 4));
        BandedGrid* card = Grid(window, "grdCard");
        QCOMPARE(card->RowCount(), 11);
        QCOMPARE(card->Value(10, QStringLiteral("RUOTA")).toString().trimmed(),
                 QStringLiteral("RN"));
        QCOMPARE(card->Value(0, QStringLiteral("N1")).toInt(), 90);
        BandedGrid* listing = Grid(window, "grdListing");
        QCOMPARE(listing->RowCount(), 2);
        // Band 11 is the eleventh wheel's band, so band indexes are offset by one from the wheel
        // positions.
        QCOMPARE(listing->BandCaptions().at(11), QStringLiteral("NAZIONALE"));
        QCOMPARE(listing->Value(0, QStringLiteral("B1")).toInt(), 90);
        QCOMPARE(listing->Value(1, QStringLiteral("C4")).toInt(), 4);
        QCOMPARE(listing->Value(1, QStringLiteral("Z5")).toInt(), 0);
        // Wheel colours alternate from Bari's number colour; the date keeps the default look.
        const auto background = [&](const QString& field) {
            return listing->Model()->StyleAt(0, listing->Model()->ColumnOf(field)).background;
        };
        // Odd wheel positions (1st, 3rd, 11th) get the coloured background and even ones (2nd,
        // 10th) white. The date column has no background of its own.
        QCOMPARE(background(QStringLiteral("B1")), QColor(240, 202, 166));
        QCOMPARE(background(QStringLiteral("C5")), QColor(Qt::white));
        QCOMPARE(background(QStringLiteral("F3")), QColor(240, 202, 166));
        QCOMPARE(background(QStringLiteral("V2")), QColor(Qt::white));
        QCOMPARE(background(QStringLiteral("Z1")), QColor(240, 202, 166));
        QVERIFY(!background(QStringLiteral("DATAESTRA")).isValid());
        QCOMPARE(window.State(), 1);
        QVERIFY2(dialogs.shown.isEmpty(), qPrintable(dialogs.Texts().join(QStringLiteral(" / "))));

        // Unchecking NAZIONALE hides its band; the card still shows RN.
        auto* wheels = window.findChild<CheckListCombo*>(QStringLiteral("cbWheels"));
        // Combo item 10 drives listing band 11. Only the listing is filtered, so the card keeps
        // all eleven rows.
        wheels->SetChecked(10, false);
        QVERIFY(!listing->IsBandVisible(11));
        QVERIFY(listing->IsBandVisible(1));
        QCOMPARE(card->RowCount(), 11);
        // With every wheel unchecked the combo shows its own warning text instead of an empty
        // list.
        wheels->SetAllChecked(false);
        QCOMPARE(wheels->DisplayText(), QStringLiteral("Nessuna ruota selezionata !"));

        // The range drives the listing.
        window.findChild<TDateField*>(QStringLiteral("edtTo"))->setDate(QDate(2003, 2, 3));
        // Moving the end of the range to 3 Feb leaves only the 01.02 draw.
        QCOMPARE(listing->RowCount(), 1);

        // Help goes through the shell once, with a target that carries the window's code L8ESTRA.
        Click(window, "btnHelp");
        QCOMPARE(shell.calls.size(), 1);
        QVERIFY(shell.calls[0].target.endsWith(
            QStringLiteral("presentazione-software1.aspx?hlp=1&code=L8ESTRA#aContent")));
    }

    // The number picker (TfrmVornGETNUM) selects 90. The cell of the first listing row that holds
    // 90 takes the highlight style, and other cells keep their wheel colour.
    void highlightedNumbersPaintTheListing() {
        FakeModal modal;
        TfrmVornL8ESTRA window;
        window.show();
        BandedGrid* listing = Grid(window, "grdListing");
        const auto background = [&](const QString& field) {
            return listing->Model()->StyleAt(0, listing->Model()->ColumnOf(field)).background;
        };
        // Returning picker.result() lets the window see whether the picker was confirmed.
        modal.Push([](QDialog& picker) {
            picker.findChild<QCheckBox*>(QStringLiteral("cbNum90"))->click();
            picker.findChild<QPushButton*>(QStringLiteral("ActConferma"))->click();
            return picker.result();
        });
        Click(window, "btnHighlight");
        QCOMPARE(modal.shownClasses, QStringList{QStringLiteral("TfrmVornGETNUM")});
        QCOMPARE(listing->Value(0, QStringLiteral("B1")).toInt(), 90);
        QCOMPARE(background(QStringLiteral("B1")), cxStyleHighlight().background);
        QCOMPARE(background(QStringLiteral("F3")), QColor(240, 202, 166));
    }

    void navigatesAndFinds() {
        FakeDialogs dialogs;
        FakeModal modal;
        TfrmVornL8ESTRA window;
        window.show();
        // Next on the latest draw and Prior on the first draw leave the position unchanged.
        Click(window, "btnNext");
        QCOMPARE(CurrentDateText(window), QStringLiteral("04/02/2003"));
        Click(window, "btnFirst");
        QCOMPARE(CurrentDateText(window), QStringLiteral("01/02/2003"));
        Click(window, "btnPrior");
        QCOMPARE(CurrentDateText(window), QStringLiteral("01/02/2003"));
        QCOMPARE(Grid(window, "grdCard")->Value(1, QStringLiteral("N5")).toInt(), 5);
        Click(window, "btnLast");
        QCOMPARE(CurrentDateText(window), QStringLiteral("04/02/2003"));

        // The find window lists the years, newest first, and the dates of the chosen year.
        ExecOrFail(DM1(),
                   QStringLiteral("insert into LOTTO1 (DATAESTRA, RUOTA, N1, N2, N3, N4, N5) "
                                  "values ('02.01.1999', 'BA', 1, 2, 3, 4, 5)"));
        // The 1999 draw is inserted after the window loaded its dates. The find window reads its
        // years fresh, so it shows 1999, while the archive window's own list does not have it.
        QStringList years, dates;
        modal.Push(Drive([&](QDialog& find) {
            auto* yearList = find.findChild<QTableWidget*>(QStringLiteral("lstYears"));
            auto* dateList = find.findChild<QTableWidget*>(QStringLiteral("lstDates"));
            for (int r = 0; r < yearList->rowCount(); ++r)
                years << yearList->item(r, 0)->text();
            for (int r = 0; r < dateList->rowCount(); ++r)
                dates << dateList->item(r, 0)->text();
            dateList->setCurrentCell(0, 0);
            Click(find, "btnSelect");
        }));
        Click(window, "btnFind");
        QCOMPARE(modal.shownClasses, QStringList{QStringLiteral("TfrmKelvARCHIVE_FINDL8")});
        // Years come newest first. Dates within the chosen year come oldest first.
        QCOMPARE(years, (QStringList{QStringLiteral("2003"), QStringLiteral("1999")}));
        QCOMPARE(dates, (QStringList{QStringLiteral("01/02/2003"), QStringLiteral("04/02/2003")}));
        QCOMPARE(CurrentDateText(window), QStringLiteral("01/02/2003"));

        // A date that is not in the window's list (added after it loaded) is not found.
        modal.Push(Drive([&](QDialog& find) {
            auto* yearList = find.findChild<QTableWidget*>(QStringLiteral("lstYears"));
            // Picking 1999 gives a date the archive window cannot locate in its loaded list. It
            // reports an error and stays on 01/02/2003.
            yearList->setCurrentCell(1, 0);
            Click(find, "btnSelect");
        }));
        Click(window, "btnFind");
        QCOMPARE(dialogs.LastText(), QStringLiteral("Errore in posizionamento estrazione"));
        QCOMPARE(CurrentDateText(window), QStringLiteral("01/02/2003"));
    }

    // With the database closed, the find window's year list stays empty and one error is shown.
    // The length check makes sure detail text follows the fixed first line.
    void findWindowReportsAFailedRead() {
        FakeDialogs dialogs;
        m_dm->CloseDatabase();
        TfrmKelvARCHIVE_FINDL8 find;
        find.show();
        QCOMPARE(find.findChild<QTableWidget*>(QStringLiteral("lstYears"))->rowCount(), 0);
        QCOMPARE(dialogs.shown.size(), 1);
        const QString text = dialogs.LastText();
        QVERIFY2(text.startsWith(QStringLiteral("Errore apertura archivio 01\r\n")) &&
                     text.size() > 30,
                 qPrintable(text));
    }

    // Add proposes the date after the latest draw (06.02.2003), even though the current draw is
    // the first one. Cancelling must remove the skeleton rows inserted for it, which leaves the
    // table and the position as they were.
    void addThenCancelRemovesTheSkeleton() {
        FakeDialogs dialogs;
        FakeModal modal;
        TfrmVornL8ESTRA window;
        window.show();
        Click(window, "btnFirst");
        const QStringList before = TableRows(AllLotto);
        modal.Push(Drive([](QDialog& entry) {
            QCOMPARE(entry.findChild<QLabel*>(QStringLiteral("lblMode"))->text(),
                     QStringLiteral("Nuova estrazione del"));
            QCOMPARE(entry.findChild<QLineEdit*>(QStringLiteral("edtDate"))->text(),
                     QStringLiteral("06.02.2003"));
            Click(entry, "btnCancel");
        }));
        Click(window, "btnAdd");
        QCOMPARE(modal.shownClasses, QStringList{QStringLiteral("TfrmVornL8EDIT")});
        QCOMPARE(TableRows(AllLotto), before);
        QCOMPARE(CurrentDateText(window), QStringLiteral("01/02/2003"));
        QCOMPARE(window.State(), 1);
        QVERIFY2(dialogs.shown.isEmpty(), qPrintable(dialogs.Texts().join(QStringLiteral(" / "))));
    }

    // The new draw of 08/02/2003 is saved with all eleven wheels. The window moves to it and
    // stretches the end of the range, and new rows get NUMESTRA 0.
    void addThenSaveThenCancelACorrection() {
        FakeDialogs dialogs;
        FakeModal modal;
        TfrmVornL8ESTRA window;
        window.show();
        window.findChild<TDateField*>(QStringLiteral("edtNewDate"))->setDate(QDate(2003, 2, 8));
        modal.Push(Drive([](QDialog& entry) {
            TypeNumbers(entry, ElevenWheels);
            Click(entry, "btnConfirm");
        }));
        Click(window, "btnAdd");
        QCOMPARE(dialogs.shown.size(), 0);
        QCOMPARE(CurrentDateText(window), QStringLiteral("08/02/2003"));
        QCOMPARE(window.State(), 1);
        QCOMPARE(Grid(window, "grdListing")->RowCount(), 3);
        QCOMPARE(window.findChild<TDateField*>(QStringLiteral("edtTo"))->date(), QDate(2003, 2, 8));
        QCOMPARE(
            TableRows(QStringLiteral("select RUOTA, N1, N2, N3, N4, N5, NUMESTRA from LOTTO1 "
                                     "where DATAESTRA = '08.02.2003' and RUOTA in ('BA', "
                                     "'RN') order by RUOTA")),
            (QStringList{QStringLiteral("BA|1|2|3|4|5|0"), QStringLiteral("RN|51|52|53|54|55|0")}));

        // Correcting another draw and cancelling leaves both draws as they are.
        const QStringList before = TableRows(AllLotto);
        // The correction types one list into every wheel and then cancels, so both the new and the
        // old draw must stay as stored.
        Click(window, "btnFirst");
        modal.Push(Drive([](QDialog& entry) {
            QCOMPARE(entry.findChild<QLabel*>(QStringLiteral("lblMode"))->text(),
                     QStringLiteral("Modifica estrazione del"));
            TypeNumbers(entry, {QStringLiteral("9 8 7 6 5")});
            Click(entry, "btnCancel");
        }));
        Click(window, "btnEdit");
        QCOMPARE(TableRows(AllLotto), before);
        QCOMPARE(CurrentDateText(window), QStringLiteral("01/02/2003"));
        QCOMPARE(window.State(), 1);
    }

    // A draw at a date the archive already holds is told in Italian and offered for correction.
    void addingAtAnExistingDateOffersTheDraw() {
        // Adding at 01/02/2003, which already exists, asks whether to open that draw instead. The
        // prompt shows the year in two digits.
        FakeDialogs dialogs;
        FakeModal modal;
        TfrmVornL8ESTRA window;
        window.show();
        const QStringList before = TableRows(AllLotto);
        window.findChild<TDateField*>(QStringLiteral("edtNewDate"))->setDate(QDate(2003, 2, 1));
        // With No, no entry window opens and nothing is written.
        dialogs.answers.enqueue(DialogAnswer::No);
        Click(window, "btnAdd");
        QCOMPARE(dialogs.Texts(),
                 QStringList{QStringLiteral("Nell'archivio c'è già un'estrazione del 01/02/03.\r\n"
                                            "Aprirla per correggerla ?")});
        QVERIFY(modal.shownClasses.isEmpty());
        QCOMPARE(TableRows(AllLotto), before);

        // With Yes, the entry window opens in correction mode on that draw, and cancelling writes
        // nothing.
        dialogs.answers.enqueue(DialogAnswer::Yes);
        modal.Push(Drive([](QDialog& entry) {
            QCOMPARE(entry.findChild<QLabel*>(QStringLiteral("lblMode"))->text(),
                     QStringLiteral("Modifica estrazione del"));
            Click(entry, "btnCancel");
        }));
        Click(window, "btnAdd");
        QCOMPARE(modal.shownClasses, QStringList{QStringLiteral("TfrmVornL8EDIT")});
        QCOMPARE(CurrentDateText(window), QStringLiteral("01/02/2003"));
        QCOMPARE(TableRows(AllLotto), before);
    }

    // A date that does not exist, typed in "Nuova estrazione al", is refused at "Aggiungi" as
    // typed (never bent into a nearby date); a valid typed date goes on to the entry window.
    void anImpossibleTypedDateIsRefused() {
        FakeDialogs dialogs;
        FakeModal modal;
        TfrmVornL8ESTRA window;
        window.show();
        const QStringList before = TableRows(AllLotto);
        auto* field = window.findChild<TDateField*>(QStringLiteral("edtNewDate"));
        // Each case gives the keys typed into the masked field and the text the field shows for
        // them. The invalid dates include 31 February, month 13, day 0, 29 February of a non-leap
        // year, an incomplete year and a year the field rejects.
        const struct {
            const char* typed;
            const char* shown;
        } cases[] = {{"31022026", "31/02/2026"}, {"30132026", "30/13/2026"},
                     {"00012026", "00/01/2026"}, {"29022025", "29/02/2025"},
                     {"3102", "31/02/    "},     {"01011799", "01/01/1799"}};
        for (const auto& c : cases) {
            dialogs.shown.clear();
            field->selectAll();
            QTest::keyClicks(field, QLatin1String(c.typed));
            // The field keeps exactly what was typed and sets a tooltip, rather than turning it
            // into a nearby valid date.
            QCOMPARE(field->displayText(), QLatin1String(c.shown));
            QVERIFY(!field->toolTip().isEmpty());
            Click(window, "btnAdd");
            QCOMPARE(dialogs.Texts(),
                     QStringList{QStringLiteral("La data indicata in \"Nuova estrazione al\" (") +
                                 QLatin1String(c.shown) +
                                 QStringLiteral(")\r\nnon è una data valida.\r\nScrivere una "
                                                "data che esiste, nella forma gg/mm/aaaa.")});
            QCOMPARE(field->displayText(), QLatin1String(c.shown));
        }
        // A date that exists but no draw can have.
        dialogs.shown.clear();
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("31129999"));
        Click(window, "btnAdd");
        QCOMPARE(dialogs.Texts(),
                 QStringList{QStringLiteral("Data 31/12/9999 non ammessa: è nel futuro")});
        QVERIFY(modal.shownClasses.isEmpty());
        QCOMPARE(TableRows(AllLotto), before);
        QCOMPARE(window.State(), 1);

        dialogs.shown.clear();
        field->selectAll();
        // 2004 is a leap year, so 29/02 is valid: the tooltip clears and the draw saves with
        // eleven rows.
        QTest::keyClicks(field, QStringLiteral("29022004"));
        QVERIFY(field->toolTip().isEmpty());
        modal.Push(Drive([](QDialog& entry) {
            TypeNumbers(entry, ElevenWheels);
            Click(entry, "btnConfirm");
        }));
        Click(window, "btnAdd");
        QVERIFY2(dialogs.shown.isEmpty(), qPrintable(dialogs.Texts().join(QStringLiteral(" / "))));
        QCOMPARE(CurrentDateText(window), QStringLiteral("29/02/2004"));
        QCOMPARE(TableRows(AllLotto).size(), before.size() + 11);
    }

    // A range that ends before it starts says so.
    void rangeEndingBeforeItStartsIsTold() {
        FakeDialogs dialogs;
        TfrmVornL8ESTRA window;
        window.show();
        QLabel* problem = window.findChild<QLabel*>(QStringLiteral("lblRangeProblem"));
        QVERIFY(problem->isHidden());
        window.findChild<TDateField*>(QStringLiteral("edtFrom"))->setDate(QDate(2003, 2, 5));
        window.findChild<TDateField*>(QStringLiteral("edtTo"))->setDate(QDate(2003, 2, 2));
        QVERIFY(!problem->isHidden());
        QCOMPARE(Grid(window, "grdListing")->RowCount(), 0);
        window.findChild<TDateField*>(QStringLiteral("edtFrom"))->setDate(QDate(2003, 2, 1));
        QVERIFY(problem->isHidden());
        QCOMPARE(Grid(window, "grdListing")->RowCount(), 1);
        // A date that does not exist is told as typed (never bent into 28/02) and the listing
        // keeps the last range it could read.
        auto* to = window.findChild<TDateField*>(QStringLiteral("edtTo"));
        to->selectAll();
        QTest::keyClicks(to, QStringLiteral("31022003"));
        QCOMPARE(to->text(), QStringLiteral("31/02/2003"));
        QVERIFY(!problem->isHidden());
        QCOMPARE(problem->text(), QStringLiteral("Data FINO AL non valida (gg/mm/aaaa)."));
        QCOMPARE(Grid(window, "grdListing")->RowCount(), 1);
        QVERIFY(dialogs.shown.isEmpty());
    }

    // With an empty archive the window opens without errors and proposes a date from the last
    // three days up to today. Delete and Edit do nothing because there is no draw. Add opens with
    // all eleven wheels.
    void anEmptyArchiveTakesItsFirstDraw() {
        ExecOrFail(DM1(), QStringLiteral("delete from LOTTO1"));
        FakeDialogs dialogs;
        FakeModal modal;
        TfrmVornL8ESTRA window;
        window.show();
        QVERIFY2(dialogs.shown.isEmpty(), qPrintable(dialogs.Texts().join(QStringLiteral(" / "))));
        QCOMPARE(Grid(window, "grdCard")->RowCount(), 0);
        const QDate proposed = window.findChild<TDateField*>(QStringLiteral("edtNewDate"))->date();
        QVERIFY(proposed <= QDate::currentDate() && proposed > QDate::currentDate().addDays(-3));
        Click(window, "btnDelete");
        Click(window, "btnEdit");
        QVERIFY(dialogs.shown.isEmpty() && modal.shownClasses.isEmpty());
        int wheels = 0;
        modal.Push(Drive([&](QDialog& entry) {
            wheels = entry.findChild<QTableView*>(QStringLiteral("grdEdit"))->model()->rowCount();
            TypeNumbers(entry, ElevenWheels);
            Click(entry, "btnConfirm");
        }));
        Click(window, "btnAdd");
        QCOMPARE(wheels, 11);
        QCOMPARE(TableRows(AllLotto).size(), 11);
        QCOMPARE(Grid(window, "grdListing")->RowCount(), 1);
        // After closing, LottoCutOffDate matches the date of the only draw, which is the proposed
        // date.
        window.close();
        QCOMPARE(m_dm->LottoCutOffDate, proposed);
    }

    // No keeps the draw. Yes deletes the current draw (04/02), moves to 01/02, pulls the end of
    // the range back to it, and sets the cut-off date to 01/02.
    void deletesAfterYesOnly() {
        FakeDialogs dialogs;
        TfrmVornL8ESTRA window;
        window.show();
        const QStringList before = TableRows(AllLotto);
        dialogs.answers.enqueue(DialogAnswer::No);
        Click(window, "btnDelete");
        // The date in the prompt uses QLocale's short format, which depends on the Italian locale
        // set in initTestCase.
        QCOMPARE(dialogs.LastText(),
                 QStringLiteral("!*** ATTENZIONE **!\r\nRichiesta eliminazione estrazione del:") +
                     QLocale().toString(QDate(2003, 2, 4), QLocale::ShortFormat) +
                     QStringLiteral(" \r\nConferma ?"));
        QCOMPARE(TableRows(AllLotto), before);
        dialogs.answers.enqueue(DialogAnswer::Yes);
        Click(window, "btnDelete");
        QCOMPARE(TableRows(AllLotto).size(), 11);
        QCOMPARE(CurrentDateText(window), QStringLiteral("01/02/2003"));
        QCOMPARE(window.findChild<TDateField*>(QStringLiteral("edtTo"))->date(), QDate(2003, 2, 1));
        QCOMPARE(Grid(window, "grdListing")->RowCount(), 1);
        QCOMPARE(m_dm->LottoCutOffDate, QDate(2003, 2, 1));
    }

    void loadsAFileOrLeavesTheArchive() {
        FakeDialogs dialogs;
        TfrmVornL8ESTRA window;
        window.show();
        QTemporaryDir dir;
        const QString good = dir.filePath(QStringLiteral("buono.fl8"));
        QFile file(good);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Pipe-separated lines: date, wheel, five numbers, and a last field that differs per line
        // (1, 2).
        file.write("10.04.2016|BA|1|2|3|4|5|1\n12.04.2016|BA|6|7|8|9|10|2\n");
        file.close();

        // The first question is a warning. Answering No ends the action before any file dialog, so
        // only one dialog is recorded.
        dialogs.answers.enqueue(DialogAnswer::No);
        Click(window, "btnLoadFile");
        QCOMPARE(dialogs.shown.size(), 1); // no file dialog after No
        QVERIFY(dialogs.LastText().startsWith(
            QStringLiteral("=============================\r\n        ATTENZIONE")));

        // The preview tells what the file holds; cancelling it changes nothing.
        const QStringList fixture = TableRows(AllLotto);
        // Answers are taken in the order asked: Yes to the warning, then the file name, then
        // Cancel on the preview. Entry 2 in shown is the file dialog, after the earlier warning
        // and the new one.
        dialogs.answers.enqueue(DialogAnswer::Yes);
        dialogs.fileNames.enqueue(good);
        dialogs.answers.enqueue(DialogAnswer::Cancel);
        Click(window, "btnLoadFile");
        QCOMPARE(dialogs.shown.at(2).kind, QStringLiteral("open"));
        QCOMPARE(dialogs.shown.at(2).filters,
                 (QStringList{QStringLiteral("File archivio Lotto (*.fl8)"),
                              QStringLiteral("File di testo (*.txt)"),
                              QStringLiteral("Archivio zip (*.zip)"),
                              QStringLiteral("Tutti i file (*.*)")}));
        // The preview compares the file with the archive row by row. Here 2 rows are new and all
        // 22 fixture rows would be removed. Cancel leaves the fixture in place.
        QVERIFY2(dialogs.LastText().contains(
                     QStringLiteral("Estrazioni: 2 (2 righe ruota) dal 10/04/2016 al 12/04/2016\r\n"
                                    "\r\nRispetto all'archivio attuale, righe (ruote):\r\n"
                                    "nuove: 2; diverse: 0; identiche: 0; solo nell'archivio "
                                    "(verranno eliminate): 22")),
                 qPrintable(dialogs.LastText()));
        QCOMPARE(TableRows(AllLotto), fixture);

        // With Ok the archive is replaced by the file's two rows, and the window moves to the
        // file's latest draw.
        dialogs.answers.enqueue(DialogAnswer::Yes);
        dialogs.fileNames.enqueue(good);
        dialogs.answers.enqueue(DialogAnswer::Ok);
        Click(window, "btnLoadFile");
        QCOMPARE(dialogs.LastText(), QStringLiteral("Archivio ricaricato da file !"));
        QCOMPARE(TableRows(AllLotto).size(), 2);
        QCOMPARE(CurrentDateText(window), QStringLiteral("12/04/2016"));
        QCOMPARE(Grid(window, "grdListing")->RowCount(), 2);

        const QStringList before = TableRows(AllLotto);
        dialogs.answers.enqueue(DialogAnswer::Yes);
        // A missing file is reported and leaves both the archive and the position unchanged.
        dialogs.fileNames.enqueue(dir.filePath(QStringLiteral("manca.fl8")));
        Click(window, "btnLoadFile");
        QVERIFY(dialogs.LastText().startsWith(
            QStringLiteral("Errore in lettura file archivio del Lotto")));
        QCOMPARE(TableRows(AllLotto), before);
        QCOMPARE(CurrentDateText(window), QStringLiteral("12/04/2016"));
    }

    // "Interrompi" during a load leaves the archive as it was.
    void aStoppedLoadLeavesTheArchive() {
        FakeDialogs dialogs;
        TfrmVornL8ESTRA window;
        window.show();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("lungo.fl8"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // 400 draws two days apart, each with its own last field, which makes the load long enough
        // for the stop button to be pressed while it runs.
        for (int d = 0; d < 400; ++d)
            file.write(
                QStringLiteral("%1|BA|1|2|3|4|5|%2\n")
                    .arg(QDate(2015, 1, 1).addDays(2 * d).toString(QStringLiteral("dd.MM.yyyy")))
                    .arg(d + 1)
                    .toLatin1());
        file.close();
        const QStringList before = TableRows(AllLotto);
        dialogs.answers.enqueue(DialogAnswer::Yes);
        dialogs.fileNames.enqueue(path);
        dialogs.answers.enqueue(DialogAnswer::Ok);
        // Arranges a press of btnStopCaricamento during the next job started by the load. The 2 is
        // passed to PressDuringNextJob as it stands.
        PressDuringNextJob(Button(window, "btnStopCaricamento"), 2);
        Click(window, "btnLoadFile");
        // The stopped load ends with JobStoppedText, writes none of its rows and hides the stop
        // button again.
        QCOMPARE(dialogs.LastText(), JobStoppedText);
        QCOMPARE(TableRows(AllLotto), before);
        QVERIFY(Button(window, "btnStopCaricamento")->isHidden());
    }

    // "Aggiorna da file" adds the new draws and moves to the latest; a differing draw refuses.
    void updatesFromAFile() {
        FakeDialogs dialogs;
        TfrmVornL8ESTRA window;
        window.show();
        QTemporaryDir dir;
        const QString next = dir.filePath(QStringLiteral("ultime.txt"));
        QFile file(next);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Tab-separated lines with yyyy/MM/dd dates after a header line. BA of 04.02 matches the
        // fixture, and 06.02 is a new draw with two wheel rows.
        file.write("Estrazioni del Lotto\n2003/02/04\tBA\t90\t89\t88\t87\t86\n"
                   "2003/02/06\tBA\t1\t2\t3\t4\t5\n2003/02/06\tNZ\t6\t7\t8\t9\t10\n");
        file.close();
        dialogs.fileNames.enqueue(next);
        Click(window, "btnUpdateFile");
        QCOMPARE(dialogs.shown.at(0).kind, QStringLiteral("open"));
        // The one identical row is counted, not added: 22 + 2 = 24 rows, and the window moves to
        // 06/02/2003.
        QCOMPARE(dialogs.LastText(),
                 QStringLiteral("Archivio aggiornato: aggiunte 1 estrazioni (2 righe), 1 righe già "
                                "presenti e identiche; ultima estrazione 06/02/2003"));
        QCOMPARE(TableRows(AllLotto).size(), 24);
        QCOMPARE(CurrentDateText(window), QStringLiteral("06/02/2003"));
        QCOMPARE(Grid(window, "grdListing")->RowCount(), 3);

        const QStringList before = TableRows(AllLotto);
        const QString changed = dir.filePath(QStringLiteral("cambiata.txt"));
        QFile other(changed);
        QVERIFY(other.open(QIODevice::WriteOnly));
        // BA of 06.02 now differs from the archive in its fifth number, so the whole update is
        // refused, the difference is listed with its line number, and the table is unchanged.
        other.write("2003/02/06\tBA\t1\t2\t3\t4\t6\n");
        other.close();
        dialogs.fileNames.enqueue(changed);
        Click(window, "btnUpdateFile");
        QCOMPARE(dialogs.LastText(),
                 QStringLiteral("Aggiornamento rifiutato: 1 estrazioni del file sono diverse da "
                                "quelle dell'archivio, che resta com'era.\r\n06/02/2003 BA: "
                                "archivio 1 2 3 4 5, file 1 2 3 4 6 (riga 1)"));
        QCOMPARE(TableRows(AllLotto), before);
    }
};

// Tests the entry dialog on the draw of 01.02.2003, which the archive window opens.
class TestLottoEntryWindow : public DatabaseTestCase {
    Q_OBJECT

    // Opens the entry window on the draw of 01.02.2003 and hands it to `drive`.
    bool Run(const std::function<void(TfrmVornL8EDIT&)>& drive) {
        // Prepares LOTTO_APPINS from the first draw with a blank separator, pushes drive as the
        // handler of the next modal window, and then opens the dialog through EditDraw in
        // correction mode. The returned bool is EditDraw's result, which the tests read as whether
        // the draw was saved.
        TArchiveBrowser browser(*m_dm, ArchiveGame::Lotto);
        QString message;
        browser.LoadDates(message);
        browser.First();
        if (!FillEditTable(*m_dm, browser, QLatin1Char(' '), message)) qFatal("edit table");
        FakeModal modal;
        // The modal runner hands over a QDialog, so it is cast to the entry window for drive. Its
        // result() is returned to EditDraw.
        modal.Push([&](QDialog& dialog) {
            drive(static_cast<TfrmVornL8EDIT&>(dialog));
            return dialog.result();
        });
        return TfrmVornL8EDIT::EditDraw(false, QDate(2003, 2, 1));
    }

private slots:
    void init() {
        OpenFreshDatabase();
        NullProgress progress;
        QVERIFY(LoadArchiveFile(*m_dm, ArchiveGame::Lotto, LottoFixture, progress).ok);
    }

    // A number no draw can hold turns its cell red as it is typed, and the confirmation names
    // its wheel; switching to the lists and back keeps what was typed.
    void gridMarksBadNumbersAndListsKeepTheTyping() {
        FakeDialogs dialogs;
        Run([&](TfrmVornL8EDIT& entry) {
            auto* model = entry.findChild<QTableView*>(QStringLiteral("grdEdit"))->model();
            // The edit model keeps its contract through every change.
            QAbstractItemModelTester tester(model,
                                            QAbstractItemModelTester::FailureReportingMode::QtTest);
            TypeNumbers(entry, ElevenWheels);
            // Row 2 is FI, the third wheel. A 95 in its second number is marked as it is set: a
            // red background and a tooltip naming the wheel, while the next cell stays unmarked.
            QVERIFY(model->setData(model->index(2, 2), QStringLiteral("95")));
            QCOMPARE(model->data(model->index(2, 2), Qt::BackgroundRole).value<QColor>(),
                     QColor(255, 150, 150));
            QCOMPARE(model->data(model->index(2, 2), Qt::ToolTipRole).toString(),
                     QStringLiteral("Numero fuori dai limiti (1-90): ruota FI"));
            QVERIFY(!model->data(model->index(2, 3), Qt::BackgroundRole).isValid());
            Click(entry, "btnConfirm");
            QCOMPARE(dialogs.LastText(),
                     QStringLiteral("Ruota:FI Numero:95 fuori dai limiti (1-90)"));
            // Putting a valid 33 back in lets the grid be turned into lists: switching to list
            // mode writes "11 33 13 14 15" from the grid cells.
            QVERIFY(model->setData(model->index(2, 2), QStringLiteral("33")));

            entry.findChild<QRadioButton*>(QStringLiteral("rbList"))->setChecked(true);
            QCOMPARE(EntryWheelNums(entry, 2), QStringLiteral("11 33 13 14 15"));
            QVERIFY(model->setData(model->index(2, 6), QStringLiteral("11 12 13 14 15")));
            // Switching back parses the edited list into the grid, so the cell shows 12 again and
            // the other rows keep their numbers.
            entry.findChild<QRadioButton*>(QStringLiteral("rbGrid"))->setChecked(true);
            QVERIFY(!entry.ListMode());
            QCOMPARE(model->data(model->index(2, 2)).toInt(), 12);
            QCOMPARE(model->data(model->index(0, 1)).toInt(), 1);

            // A list that is not only numbers keeps the lists shown, with the reason.
            entry.findChild<QRadioButton*>(QStringLiteral("rbList"))->setChecked(true);
            // "sette" is not a number, so the switch to the grid is refused, the dialog stays in
            // list mode and a message says why.
            QVERIFY(model->setData(model->index(1, 6), QStringLiteral("6 sette 8 9 10")));
            entry.findChild<QRadioButton*>(QStringLiteral("rbGrid"))->setChecked(true);
            QVERIFY(entry.ListMode());
            QCOMPARE(dialogs.LastText(),
                     QStringLiteral("Una lista non contiene solo numeri: correggerla prima di "
                                    "tornare alla griglia."));
            Click(entry, "btnCancel");
        });
    }

    void listModeRefusesThenSaves() {
        FakeDialogs dialogs;
        const bool saved = Run([&](TfrmVornL8EDIT& entry) {
            // The separator group shows only in list mode, with blank as the default separator.
            QVERIFY(
                !entry.findChild<QWidget*>(QStringLiteral("grpSeparator"))->isVisibleTo(&entry));
            TypeLists(entry, ElevenWheels);
            QVERIFY(entry.findChild<QWidget*>(QStringLiteral("grpSeparator"))->isVisibleTo(&entry));
            QVERIFY(entry.findChild<QRadioButton*>(QStringLiteral("rbBlank"))->isChecked());
            auto* model = entry.findChild<QTableView*>(QStringLiteral("grdEdit"))->model();
            // The edit model keeps its contract through every change.
            QAbstractItemModelTester tester(model,
                                            QAbstractItemModelTester::FailureReportingMode::QtTest);

            // An out-of-range list fails at parsing, before the confirmation question, and the
            // dialog stays in list mode.
            model->setData(model->index(0, 6), QStringLiteral("1 2 91 4 5"));
            Click(entry, "btnConfirm");
            QCOMPARE(dialogs.LastText(), QStringLiteral("Numero:91 fuori dai limiti (1-90)"));
            QVERIFY(entry.ListMode());

            // 1 2 3 becomes 1 2 3 3 3: confirmed, then refused for the repeat.
            model->setData(model->index(0, 6), QStringLiteral("1 2 3"));
            dialogs.answers.enqueue(DialogAnswer::Yes);
            Click(entry, "btnConfirm");
            QCOMPARE(dialogs.Texts().mid(1),
                     (QStringList{QStringLiteral("Conferma numeri da registrare ?"),
                                  QStringLiteral("Ruota:BA Il numero 3 è ripetuto !")}));
            QVERIFY(!entry.ListMode()); // parsing switched to the grid
            QCOMPARE(model->data(model->index(0, 5)).toInt(), 3);

            // A wheel of zeros is saved with the warning shown once.
            TypeLists(entry, ElevenWheels);
            // Rows 3 and 10 (GE and RN) are set to all zeros. The save goes ahead and the warning
            // about zeros is shown once after the confirmation, as mid(3) checks.
            model->setData(model->index(3, 6), QStringLiteral("0 0 0 0 0"));
            model->setData(model->index(10, 6), QStringLiteral("0 0 0 0 0"));
            dialogs.answers.enqueue(DialogAnswer::Yes);
            Click(entry, "btnConfirm");
            QCOMPARE(
                dialogs.Texts().mid(3),
                (QStringList{QStringLiteral("Conferma numeri da registrare ?"),
                             QStringLiteral("Attenzione ! Ci sono alcuni numeri a Zero.\r\nse "
                                            "non indicano estrazione assente, correggerli !")}));
        });
        QVERIFY(saved);
        // BA comes from the last corrected list, and GE and RN hold the zeros entered above.
        QCOMPARE(TableRows(QStringLiteral("select RUOTA, N1, N2, N3, N4, N5 from LOTTO1 where "
                                          "DATAESTRA = '01.02.2003' and RUOTA in ('BA', 'GE', "
                                          "'RN') order by RUOTA")),
                 (QStringList{QStringLiteral("BA|1|2|3|4|5"), QStringLiteral("GE|0|0|0|0|0"),
                              QStringLiteral("RN|0|0|0|0|0")}));
    }

    // Bari "0 45 12 13 14" is no draw: the confirmation names the wheel and stores nothing.
    void aWheelPartlyZeroIsRefused() {
        // A wheel mixing 0 with real numbers is refused at confirmation with a message naming BA
        // and its numbers. The dialog stays open, and after Cancel nothing is stored.
        FakeDialogs dialogs;
        const QStringList before = TableRows(AllLotto);
        const bool saved = Run([&](TfrmVornL8EDIT& entry) {
            QStringList lists = ElevenWheels;
            lists[0] = QStringLiteral("0 45 12 13 14");
            TypeNumbers(entry, lists);
            Click(entry, "btnConfirm");
            QCOMPARE(dialogs.Texts(),
                     QStringList{QStringLiteral(
                         "Ruota BA: numeri 0 45 12 13 14 non ammessi. Una ruota non estratta ha "
                         "tutti e cinque i numeri a 0, una ruota estratta cinque numeri diversi da "
                         "1 a 90")});
            QVERIFY(entry.isVisible());
            Click(entry, "btnCancel");
        });
        QVERIFY(!saved);
        QCOMPARE(TableRows(AllLotto), before);
    }

    void gridModeChecksAndAnsweringNoToConfirmKeepsTheWindow() {
        FakeDialogs dialogs;
        const QStringList before = TableRows(AllLotto);
        const bool saved = Run([&](TfrmVornL8EDIT& entry) {
            auto* model = entry.findChild<QTableView*>(QStringLiteral("grdEdit"))->model();
            // The edit model keeps its contract through every change.
            QAbstractItemModelTester tester(model,
                                            QAbstractItemModelTester::FailureReportingMode::QtTest);
            // The grid refuses a non-integer at setData. Clearing the fifth number of CA leaves
            // four, which confirmation reports as incomplete.
            QVERIFY(!model->setData(model->index(1, 1), QStringLiteral("x"))); // integers only
            QVERIFY(model->setData(model->index(1, 5), QString()));            // CA with four
            Click(entry, "btnConfirm");
            QCOMPARE(dialogs.LastText(),
                     QStringLiteral("Ruota:CA non completa. Se estrazione assente, usare lo 0 !"));
            QVERIFY(entry.isVisible());

            // In list mode, answering No to the confirmation keeps the dialog open, and after
            // Cancel the table is unchanged.
            entry.findChild<QRadioButton*>(QStringLiteral("rbList"))->setChecked(true);
            dialogs.answers.enqueue(DialogAnswer::No);
            Click(entry, "btnConfirm");
            QCOMPARE(dialogs.LastText(), QStringLiteral("Conferma numeri da registrare ?"));
            QVERIFY(entry.isVisible());
            Click(entry, "btnCancel");
        });
        QVERIFY(!saved);
        QCOMPARE(TableRows(AllLotto), before);
    }

    // Choosing the comma rewrites every list in the model and in LOTTO_APPINS, including row 2
    // (PROG 3).
    void separatorChangeRewritesTheLists() {
        FakeDialogs dialogs;
        Run([&](TfrmVornL8EDIT& entry) {
            entry.findChild<QRadioButton*>(QStringLiteral("rbList"))->setChecked(true);
            QCOMPARE(EntryWheelNums(entry, 0), QStringLiteral("1 2 3 4 5"));
            entry.findChild<QRadioButton*>(QStringLiteral("rbComma"))->setChecked(true);
            QCOMPARE(entry.Separator(), QLatin1Char(','));
            QCOMPARE(EntryWheelNums(entry, 0), QStringLiteral("1,2,3,4,5"));
            QCOMPARE(EntryWheelNums(entry, 2), QStringLiteral("11,22,33,44,55"));
            QCOMPARE(TableRows(QStringLiteral("select NUMS from LOTTO_APPINS where PROG = 3")),
                     QStringList{QStringLiteral("11,22,33,44,55")});
            // Back in grid mode and again in list mode, the comma stays chosen.
            entry.findChild<QRadioButton*>(QStringLiteral("rbGrid"))->setChecked(true);
            entry.findChild<QRadioButton*>(QStringLiteral("rbList"))->setChecked(true);
            QVERIFY(entry.findChild<QRadioButton*>(QStringLiteral("rbComma"))->isChecked());
            Click(entry, "btnCancel");
        });
        QVERIFY2(dialogs.shown.isEmpty(), qPrintable(dialogs.Texts().join(QStringLiteral(" / "))));
    }

    // Cancel with a cell editor open asks first. No keeps both the dialog and the edit. Yes to the
    // same question on close() lets the dialog close unsaved, and exactly two questions are
    // recorded.
    void closingWhileACellIsEditedAsks() {
        FakeDialogs dialogs;
        const bool saved = Run([&](TfrmVornL8EDIT& entry) {
            auto* grid = entry.findChild<QTableView*>(QStringLiteral("grdEdit"));
            grid->setCurrentIndex(grid->model()->index(0, 1));
            grid->edit(grid->currentIndex());
            QVERIFY(entry.IsEditingRow());
            dialogs.answers.enqueue(DialogAnswer::No);
            Click(entry, "btnCancel");
            QVERIFY(dialogs.LastText().startsWith(
                QStringLiteral("============= ATTENZIONE =========\r\n\r\nLa modifica in corso")));
            QVERIFY(entry.isVisible());
            QVERIFY(entry.IsEditingRow()); // No keeps the edit
            dialogs.answers.enqueue(DialogAnswer::Yes);
            entry.close();
            QVERIFY(!entry.isVisible());
        });
        QVERIFY(!saved);
        QCOMPARE(dialogs.shown.size(), 2);
    }
};

int main(int argc, char* argv[]) {
    // Both test objects share this one QApplication, which the windows under test need.
    QApplication app(argc, argv);
    int status = 0;
    {
        // Each test object lives in its own scope, so it is destroyed before the next one runs.
        TestLottoArchiveWindow archive;
        // qExec returns a non-zero value when a test fails. OR-ing keeps the final status non-zero
        // if either class had a failure.
        status |= QTest::qExec(&archive, argc, argv);
    }
    {
        TestLottoEntryWindow entry;
        status |= QTest::qExec(&entry, argc, argv);
    }
    return status;
}
#include "tst_lotto_archive_window.moc"
