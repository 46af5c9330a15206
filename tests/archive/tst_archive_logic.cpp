/*
 * Tests the archive logic on its own, with no window. It covers table-token substitution, the
 * proposed next draw date, and the browser's date navigation with its card and listing SQL. It
 * also covers copying a card into the LOTTO_APPINS edit table and reading it back, parsing and
 * saving wheel lists, and checking and storing SenalContest rows. Most tests open a fresh module
 * through TestProgramFolder, some load the three-draw fixture, and all read results back through
 * Rows. Order matters: LoadDates comes before FillEditTable or InsertDrawSkeleton, and
 * PutInEditTable comes before ParseLists or ChangeSeparator, since both work on rows already in
 * LOTTO_APPINS.
 */
#include "archive/archive_browser.h"
#include "archive/archive_file.h"
#include "archive/lotto_draw_entry.h"
#include "archive/senal_contest.h"
#include "common/progress.h"
#include "storage/tdm1.h"
#include "tests/support/test_db.h"
#include "tests/support/test_sql.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

namespace {

// The path comes from string-literal concatenation with the SORTAVO_FIXTURES_DIR macro. The tests
// below expect this fixture to hold draws of 01.02.2003 and 04.02.2003 with eleven wheel rows
// each, and Bari N1 of 04.02 equal to 90.
const QString LottoFixture =
    QStringLiteral(SORTAVO_FIXTURES_DIR "/archive/lotto_tre_estrazioni.fl8");

// Runs sql and returns every row as a QVariantList in column order, or an empty list when nothing
// matches. Any query error goes to qFatal, which ends the whole test run instead of failing one
// check, so a mistyped statement cannot pass as "no rows".
QList<QVariantList> Rows(TDM1& dm, const QString& sql) {
    QSqlQuery query = dm.NewQuery();
    QString error;
    if (!dm.OpenQuery(query, sql, error)) qFatal("%s", qPrintable(error));
    QList<QVariantList> rows;
    while (query.next()) {
        QVariantList row;
        for (int i = 0; i < query.record().count(); ++i)
            row << query.value(i);
        rows << row;
    }
    return rows;
}

// Joins the five parsed numbers and writes "null" for a missing value, so a comparison can tell
// null from 0. For example, numbers {5, null, 7, 8, 9} give "5 null 7 8 9".
QString Numbers(const LottoEditRow& row) {
    QStringList texts;
    for (const QVariant& n : row.numbers)
        texts << (n.isNull() ? QStringLiteral("null") : n.toString());
    return texts.join(QLatin1Char(' '));
}

// Builds an in-memory edit row from a wheel code, its position and the raw list text. The numbers
// are filled later by ParseLists or set directly by the test.
LottoEditRow Wheel(const QString& wheel, int prog, const QString& nums) {
    LottoEditRow row;
    row.wheel = wheel;
    row.prog = prog;
    row.nums = nums;
    return row;
}

// Empties LOTTO_APPINS and writes only RUOTA and PROG for each row. The list text stays in memory,
// so the functions under test must take it from the rows they are given, and what they store is
// read back separately.
void PutInEditTable(TDM1& dm, const QList<LottoEditRow>& rows) {
    ExecOrFail(dm, QStringLiteral("delete from LOTTO_APPINS"));
    for (const LottoEditRow& row : rows)
        ExecOrFail(dm, QStringLiteral("insert into LOTTO_APPINS (RUOTA, PROG) values ('%1', %2)")
                           .arg(row.wheel)
                           .arg(row.prog));
}

// Maps a flat list to a contest row: index 0 is the contest, 1..6 are N1..N6, 7 is the jolly and 8
// the superstar. QVariantList::value gives a null QVariant past the end, so a shorter list leaves
// the last fields null. The date is fixed at 9 April 2016.
SenalContestRow Contest(const QVariantList& values) {
    SenalContestRow row;
    row.date = QDate(2016, 4, 9);
    row.contest = values.value(0);
    for (int k = 0; k < 6; ++k)
        row.numbers[k] = values.value(1 + k);
    row.jolly = values.value(7);
    row.superStar = values.value(8);
    return row;
}

} // namespace

class TestArchiveLogic : public QObject {
    Q_OBJECT

private slots:
    // Matching ignores case: both "l81" and "L81" become LOTTO1, and every occurrence is replaced,
    // including the last one with no alias after it.
    void tableTokenIsReplacedEverywhere() {
        QCOMPARE(ApplyTableToken(QStringLiteral("select * from l81 b join L81 c on 1=1, l81"),
                                 QStringLiteral("L81"), QStringLiteral("LOTTO1")),
                 QStringLiteral("select * from LOTTO1 b join LOTTO1 c on 1=1, LOTTO1"));
    }

    // Each row pairs the latest draw date with the next draw date the code is expected to propose.
    // A Saturday (9 April 2016) gives the following Tuesday, a Friday gives the next day,
    // Saturday, and a Sunday gives the Tuesday two days later.
    void proposedDate_data() {
        QTest::addColumn<QDate>("latest");
        QTest::addColumn<QDate>("proposed");
        QTest::newRow("after Saturday") << QDate(2016, 4, 9) << QDate(2016, 4, 12);
        QTest::newRow("after Tuesday") << QDate(2016, 4, 12) << QDate(2016, 4, 14);
        QTest::newRow("after Thursday") << QDate(2016, 4, 14) << QDate(2016, 4, 16);
        QTest::newRow("after Friday") << QDate(2016, 4, 15) << QDate(2016, 4, 16);
        QTest::newRow("after Sunday") << QDate(2016, 4, 10) << QDate(2016, 4, 12);
    }
    void proposedDate() {
        QFETCH(QDate, latest);
        QFETCH(QDate, proposed);
        QCOMPARE(ProposedDrawDate(latest), proposed);
    }

    // Builds the date list from the fixture plus an extra 06.02.2003 draw that has only RN and CA
    // rows. It then walks the browser, reads the card of one date and reads the listing of a
    // range.
    void browsingDatesCardAndListing() {
        TestProgramFolder folder;
        auto dm = folder.OpenModule();
        NullProgress progress;
        QVERIFY(LoadArchiveFile(*dm, ArchiveGame::Lotto, LottoFixture, progress).ok);
        // A draw without a Bari row: in the date list and its card, not in the listing.
        ExecOrFail(*dm, QStringLiteral("insert into LOTTO1 (DATAESTRA, RUOTA, N1, N2, N3, N4, N5) "
                                       "values ('06.02.2003', 'RN', 1, 2, 3, 4, 5)"));
        ExecOrFail(*dm, QStringLiteral("insert into LOTTO1 (DATAESTRA, RUOTA, N1, N2, N3, N4, N5) "
                                       "values ('06.02.2003', 'CA', 6, 7, 8, 9, 10)"));

        TArchiveBrowser browser(*dm, ArchiveGame::Lotto);
        QString error;
        QVERIFY(browser.LoadDates(error));
        // Dates come back ascending and with no repeats, even though each date has several wheel
        // rows, and the browser starts on the latest one.
        QCOMPARE(browser.Dates(),
                 (QList<QDate>{QDate(2003, 2, 1), QDate(2003, 2, 4), QDate(2003, 2, 6)}));
        QCOMPARE(browser.CurrentDate(), QDate(2003, 2, 6));
        QCOMPARE(browser.LatestDate(), QDate(2003, 2, 6));
        // Thursday 6 Feb 2003 is the latest draw here, so the proposed date is Saturday 8 Feb.
        QCOMPARE(browser.ProposedDate(), QDate(2003, 2, 8));
        // Next on the last date and Prior on the first date both leave the position where it was.
        browser.Next();
        QCOMPARE(browser.CurrentDate(), QDate(2003, 2, 6));
        browser.First();
        browser.Prior();
        QCOMPARE(browser.CurrentDate(), QDate(2003, 2, 1));
        browser.Next();
        QCOMPARE(browser.CurrentDate(), QDate(2003, 2, 4));
        // Locating a date with no draw returns false and keeps the current date (4 Feb) rather
        // than moving near it.
        QVERIFY(!browser.Locate(QDate(2003, 2, 5)));
        QCOMPARE(browser.CurrentDate(), QDate(2003, 2, 4));

        QVERIFY(browser.Locate(QDate(2003, 2, 6)));
        // The card of 06.02 holds only the two rows inserted above, CA before RN. Column 1 is the
        // wheel, trimmed because the stored value may carry padding.
        const QList<QVariantList> card = Rows(*dm, browser.CardSql());
        QCOMPARE(card.size(), 2);
        QCOMPARE(card.at(0).at(1).toString().trimmed(), QStringLiteral("CA"));
        QCOMPARE(card.at(1).at(1).toString().trimmed(), QStringLiteral("RN"));

        browser.First();
        const QList<QVariantList> firstCard = Rows(*dm, browser.CardSql());
        // A full draw has eleven card rows, and RN is expected last.
        QCOMPARE(firstCard.size(), 11);
        QCOMPARE(firstCard.constLast().at(1).toString().trimmed(), QStringLiteral("RN"));

        // Opened once to read field names: column 0 is the date, then five columns per wheel for
        // eleven wheels, B1 at index 1 through Z5 at index 55. finish() releases this result
        // before Rows opens its own query on the same connection.
        QSqlQuery named = dm->NewQuery();
        QVERIFY(
            dm->OpenQuery(named, browser.ListingSql(QDate(1946, 1, 1), QDate(2003, 2, 6)), error));
        QCOMPARE(named.record().fieldName(1), QStringLiteral("B1"));
        QCOMPARE(named.record().fieldName(55), QStringLiteral("Z5"));
        named.finish();
        const QList<QVariantList> listing =
            Rows(*dm, browser.ListingSql(QDate(1946, 1, 1), QDate(2003, 2, 6)));
        // Newest first, so row 0 is 04.02.2003.
        QCOMPARE(listing.size(), 2); // newest first, 06.02 has no Bari row
        QCOMPARE(listing.at(0).size(), 1 + 55);
        QCOMPARE(listing.at(0).at(0).toDate(), QDate(2003, 2, 4));
        QCOMPARE(listing.at(0).at(1).toInt(), 90);        // B1
        // Index 1+5+4 = 10 is the fifth column of the second wheel, C5.
        QCOMPARE(listing.at(1).at(1 + 5 + 4).toInt(), 5); // C5 of 01.02
        // Index 1+50 = 51 is the first column of the eleventh wheel, Z1.
        QCOMPARE(listing.at(1).at(1 + 50).toInt(), 0);    // Z1
        // A range that holds no draw dates gives an empty listing rather than an error.
        QCOMPARE(Rows(*dm, browser.ListingSql(QDate(2003, 2, 2), QDate(2003, 2, 3))).size(), 0);
    }

    // The card holds BA with a null N2, CA with all numbers null, and a complete RN. The test
    // checks how FillEditTable turns each of these into an edit row.
    void editTableCopiesTheCard() {
        TestProgramFolder folder;
        auto dm = folder.OpenModule();
        ExecOrFail(*dm, QStringLiteral("insert into LOTTO1 (DATAESTRA, RUOTA, N1, N2, N3, N4, N5) "
                                       "values ('09.04.2016', 'BA', 5, null, 7, 8, 9)"));
        ExecOrFail(*dm, QStringLiteral(
                            "insert into LOTTO1 (DATAESTRA, RUOTA) values ('09.04.2016', 'CA')"));
        ExecOrFail(*dm, QStringLiteral("insert into LOTTO1 (DATAESTRA, RUOTA, N1, N2, N3, N4, N5) "
                                       "values ('09.04.2016', 'RN', 1, 2, 3, 4, 5)"));
        TArchiveBrowser browser(*dm, ArchiveGame::Lotto);
        QString message;
        QVERIFY(browser.LoadDates(message));
        QVERIFY2(FillEditTable(*dm, browser, QLatin1Char(' '), message), qPrintable(message));
        QList<LottoEditRow> rows;
        QVERIFY(ReadEditTable(*dm, rows, message));
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[0].wheel, QStringLiteral("BA"));
        // The list text leaves out the null N2, while Numbers still shows it in its place as "5
        // null 7 8 9".
        QCOMPARE(rows[0].nums, QStringLiteral("5 7 8 9"));
        QCOMPARE(Numbers(rows[0]), QStringLiteral("5 null 7 8 9"));
        QCOMPARE(rows[1].nums, QString()); // all null, after a wheel with numbers
        QCOMPARE(rows[2].wheel, QStringLiteral("RN"));
        // PROG numbers the rows 1..3 in card order.
        QCOMPARE(rows[2].prog, 3);

        // A second copy replaces the first.
        QVERIFY(FillEditTable(*dm, browser, QLatin1Char(','), message));
        // A second fill still gives three rows, not six, and the list text now uses the new
        // separator.
        QVERIFY(ReadEditTable(*dm, rows, message));
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[2].nums, QStringLiteral("1,2,3,4,5"));
    }

    // InsertDrawSkeleton adds empty wheel rows for a new date, taking the wheels from the first
    // draw of an empty archive or from the wheels the archive already holds.
    void skeletonOfANewDraw() {
        TestProgramFolder folder;
        auto dm = folder.OpenModule();
        TArchiveBrowser browser(*dm, ArchiveGame::Lotto);
        QString message;
        QVERIFY(browser.LoadDates(message));
        // The first draw of an empty archive gets all eleven wheels.
        QVERIFY2(InsertDrawSkeleton(*dm, browser, QDate(2016, 4, 9), message), qPrintable(message));
        QCOMPARE(Rows(*dm, QStringLiteral("select * from LOTTO1")).size(), 11);
        // Removing two wheels from the only draw leaves nine, so the next skeleton is expected to
        // have nine rows.
        ExecOrFail(*dm, QStringLiteral("delete from LOTTO1 where RUOTA in ('RN', 'VE')"));
        QVERIFY(browser.LoadDates(message));
        // Later draws get the wheels the archive has, numbers null and NUMESTRA 0.
        QVERIFY(InsertDrawSkeleton(*dm, browser, QDate(2016, 4, 12), message));
        const QList<QVariantList> rows =
            Rows(*dm, QStringLiteral("select RUOTA, N1, N5, NUMESTRA from LOTTO1 where DATAESTRA = "
                                     "'12.04.2016' order by RUOTA"));
        QCOMPARE(rows.size(), 9);
        QVERIFY(rows.at(0).at(1).isNull() && rows.at(0).at(2).isNull());
        QCOMPARE(rows.at(0).at(3).toInt(), 0);
        // A date that holds a draw is refused by the database.
        QVERIFY(!InsertDrawSkeleton(*dm, browser, QDate(2016, 4, 12), message));
        QVERIFY(message.contains(QStringLiteral("UX_LOTTO1_DATA_RUOTA")));
    }

    // Columns: the separator, the typed list, whether ParseLists succeeds, the message it shows,
    // and the five numbers expected afterwards. A short list repeats its last number ("1 2 3"
    // gives 1 2 3 3 3) and a sixth number is dropped. An empty list parses to five nulls. A failed
    // parse also leaves five nulls, with a message only for the out-of-range case. With "." as
    // separator, "1 2 3 4 5" is a single token that is not a number.
    void lists_data() {
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("list");
        QTest::addColumn<bool>("parsed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("numbers");
        QTest::newRow("five") << " "
                              << "12 45 3 89 90" << true << ""
                              << "12 45 3 89 90";
        QTest::newRow("short list repeats") << " "
                                            << "1 2 3" << true << ""
                                            << "1 2 3 3 3";
        QTest::newRow("sixth ignored") << " "
                                       << "1 2 3 4 5 6" << true << ""
                                       << "1 2 3 4 5";
        QTest::newRow("empty list") << " "
                                    << "" << true << ""
                                    << "null null null null null";
        QTest::newRow("comma") << ","
                               << "5, 7,8 ,9,10" << true << ""
                               << "5 7 8 9 10";
        QTest::newRow("91") << " "
                            << "1 2 91 4 5" << false << "Numero:91 fuori dai limiti (1-90)"
                            << "null null null null null";
        QTest::newRow("not a number") << " "
                                      << "1 2 x 4 5" << false << ""
                                      << "null null null null null";
        QTest::newRow("wrong separator") << "."
                                         << "1 2 3 4 5" << false << ""
                                         << "null null null null null";
    }
    // ParseLists must agree with itself: the numbers in the in-memory row and the numbers it wrote
    // into LOTTO_APPINS have to match.
    void lists() {
        QFETCH(QString, separator);
        QFETCH(QString, list);
        QFETCH(bool, parsed);
        QFETCH(QString, message);
        QFETCH(QString, numbers);
        TestProgramFolder folder;
        auto dm = folder.OpenModule();
        QList<LottoEditRow> rows{Wheel(QStringLiteral("BA"), 1, list)};
        PutInEditTable(*dm, rows);
        QString shown;
        QCOMPARE(ParseLists(*dm, rows, separator.at(0), shown), parsed);
        QCOMPARE(shown, message);
        QCOMPARE(Numbers(rows[0]), numbers);
        QList<LottoEditRow> stored;
        QVERIFY(ReadEditTable(*dm, stored, shown));
        QCOMPARE(Numbers(stored[0]), numbers);
    }

    // SaveDraw validates every wheel before writing anything and reports the first failure it
    // finds, wheel by wheel. The zero flag reports that a wheel of all zeros was saved. The date
    // 01.02.2003 already exists in the fixture, so a successful save rewrites its rows.
    void saveDrawChecksEveryWheelFirst() {
        TestProgramFolder folder;
        auto dm = folder.OpenModule();
        NullProgress progress;
        QVERIFY(LoadArchiveFile(*dm, ArchiveGame::Lotto, LottoFixture, progress).ok);
        const QDate date(2003, 2, 1);
        const QList<QVariantList> before = Rows(*dm, QStringLiteral("select * from LOTTO1"));
        QList<LottoEditRow> rows{Wheel(QStringLiteral("BA"), 1, QStringLiteral("1 2 3")),
                                 Wheel(QStringLiteral("CA"), 2, QStringLiteral("10 20 30 40 50"))};
        PutInEditTable(*dm, rows);
        QString message;
        bool zero = false;
        QVERIFY(ParseLists(*dm, rows, QLatin1Char(' '), message));
        // After parsing, BA holds 1 2 3 3 3, so the check on repeated numbers fires.
        QVERIFY(!SaveDraw(*dm, date, rows, message, zero));
        QCOMPARE(message, QStringLiteral("Ruota:BA Il numero 3 è ripetuto !"));

        // BA becomes 1 2 3 null 3. CA is also incomplete, but BA is checked first, so the message
        // names BA.
        rows[0].numbers[3] = QVariant(); // four numbers
        rows[1] = Wheel(QStringLiteral("CA"), 2, QString());
        rows[1].numbers[0] = 10;
        QVERIFY(!SaveDraw(*dm, date, rows, message, zero));
        QCOMPARE(message,
                 QStringLiteral("Ruota:BA non completa. Se estrazione assente, usare lo 0 !"));

        rows[0].numbers[3] = 4;
        rows[0].numbers[4] = 91;
        QVERIFY(!SaveDraw(*dm, date, rows, message, zero));
        QCOMPARE(message, QStringLiteral("Ruota:BA Numero:91 fuori dai limiti (1-90)"));

        rows[0].numbers[4] = 5; // BA passes now, CA is incomplete: nothing is written
        QVERIFY(!SaveDraw(*dm, date, rows, message, zero));
        QCOMPARE(message,
                 QStringLiteral("Ruota:CA non completa. Se estrazione assente, usare lo 0 !"));
        // The table is unchanged, which shows that BA passing its checks wrote nothing while CA
        // still failed.
        QCOMPARE(Rows(*dm, QStringLiteral("select * from LOTTO1")), before);

        for (QVariant& n : rows[1].numbers)
            n = 0;
        QVERIFY(SaveDraw(*dm, date, rows, message, zero));
        // Five zeros mean "no draw for this wheel". They are accepted, and SaveDraw sets zero to
        // true.
        QVERIFY(zero);
        QCOMPARE(Rows(*dm, QStringLiteral("select RUOTA, N1, N2, N3, N4, N5 from LOTTO1 where "
                                          "DATAESTRA = '01.02.2003' and RUOTA in ('BA', 'CA') "
                                          "order by RUOTA")),
                 (QList<QVariantList>{{QStringLiteral("BA"), 1, 2, 3, 4, 5},
                                      {QStringLiteral("CA"), 0, 0, 0, 0, 0}}));
        // A wheel partly 0 is no draw: refused naming the wheel, nothing written.
        const QList<QVariantList> saved = Rows(*dm, QStringLiteral("select * from LOTTO1"));
        // Two patterns that mix 0 with real numbers: with one or with two zeros. Each must be
        // refused with the wheel named and nothing written.
        const QList<QList<int>> partly{{0, 45, 12, 13, 14}, {0, 5, 0, 7, 9}};
        for (const QList<int>& numbers : partly) {
            for (int k = 0; k < 5; ++k)
                rows[0].numbers[k] = numbers[k];
            QVERIFY(!SaveDraw(*dm, date, rows, message, zero));
            QVERIFY2(message.startsWith(QStringLiteral("Ruota BA: numeri ")), qPrintable(message));
            QCOMPARE(Rows(*dm, QStringLiteral("select * from LOTTO1")), saved);
        }
        for (int k = 0; k < 5; ++k)
            rows[0].numbers[k] = k + 1;
        for (int k = 0; k < 5; ++k)
            rows[1].numbers[k] = 7 + k;
        // Both wheels are now valid and non-zero, so the save succeeds and zero goes back to
        // false.
        QVERIFY(SaveDraw(*dm, date, rows, message, zero));
        QVERIFY(!zero);
    }

    // A wheel the database refuses takes back the wheels written before it; a confirmed draw is
    // durable at once.
    void aDrawIsConfirmedWholeOrNotAtAll() {
        // The fixture already holds 01.02.2003, so saving BA, CA and FI updates existing rows,
        // which is where the trigger below takes effect.
        TestProgramFolder folder;
        auto dm = folder.OpenModule();
        NullProgress progress;
        QVERIFY(LoadArchiveFile(*dm, ArchiveGame::Lotto, LottoFixture, progress).ok);
        const QDate date(2003, 2, 1);
        const QString sql = QStringLiteral("select * from LOTTO1 order by DATAESTRA, RUOTA");
        const QList<QVariantList> before = Rows(*dm, sql);
        QList<LottoEditRow> rows{Wheel(QStringLiteral("BA"), 1, QStringLiteral("1 2 3 4 5")),
                                 Wheel(QStringLiteral("CA"), 2, QStringLiteral("6 7 8 9 10")),
                                 Wheel(QStringLiteral("FI"), 3, QStringLiteral("11 12 13 14 15"))};
        PutInEditTable(*dm, rows);
        QString message;
        bool zero = false;
        QVERIFY(ParseLists(*dm, rows, QLatin1Char(' '), message));
        // The third wheel's row cannot be changed.
        QVERIFY(ExecOrFail(*dm, QStringLiteral("create exception E_FI 'ruota bloccata'"), true));
        QVERIFY(ExecOrFail(*dm,
                           QStringLiteral("create trigger T_FI for LOTTO1 before update as begin "
                                          "if (new.RUOTA = 'FI') then exception E_FI; end"),
                           true));
        // BA and CA come before FI, so they are written before the trigger raises E_FI. SaveDraw
        // must take those writes back itself, because the Commit below would keep anything left
        // pending.
        QVERIFY(!SaveDraw(*dm, date, rows, message, zero));
        QVERIFY2(message.contains(QStringLiteral("ruota bloccata")), qPrintable(message));
        QVERIFY(dm->Commit()); // whatever else was pending is kept: BA and CA are not there
        QCOMPARE(Rows(*dm, sql), before);

        QVERIFY(ExecOrFail(*dm, QStringLiteral("drop trigger T_FI"), true));
        // Once the trigger is dropped the same rows save, and no transaction is left open
        // afterwards.
        QVERIFY(SaveDraw(*dm, date, rows, message, zero));
        QVERIFY(!dm->InTransaction());
        // A second connection on the same folder sees the new numbers, so the save has been
        // committed and not just made visible to its own connection.
        TDM1 other(folder.Path());
        QVERIFY(other.OpenDatabase());
        QCOMPARE(Rows(other, QStringLiteral("select RUOTA, N1, N5 from LOTTO1 where DATAESTRA = "
                                            "'01.02.2003' and RUOTA in ('BA', 'CA', 'FI') "
                                            "order by RUOTA")),
                 (QList<QVariantList>{{QStringLiteral("BA"), 1, 5},
                                      {QStringLiteral("CA"), 6, 10},
                                      {QStringLiteral("FI"), 11, 15}}));
    }

    // Each stored list is rewritten with the new separator. The blanks at both ends of BA's list
    // disappear, so " 5 7 8 9 10 " becomes "5,7,8,9,10".
    void separatorChangeRewritesEveryRow() {
        TestProgramFolder folder;
        auto dm = folder.OpenModule();
        QList<LottoEditRow> rows{Wheel(QStringLiteral("BA"), 1, QStringLiteral(" 5 7 8 9 10 ")),
                                 Wheel(QStringLiteral("CA"), 2, QStringLiteral("1 2 3 4 5"))};
        PutInEditTable(*dm, rows);
        QString message;
        QVERIFY(ChangeSeparator(*dm, rows, QLatin1Char(' '), QLatin1Char(','), message));
        QList<LottoEditRow> stored;
        QVERIFY(ReadEditTable(*dm, stored, message));
        QCOMPARE(stored[0].nums, QStringLiteral("5,7,8,9,10"));
        QCOMPARE(stored[1].nums, QStringLiteral("1,2,3,4,5"));
    }

    // An empty message means the contest passes. A missing contest is reported first. A range
    // problem is reported before a later missing number (N2 at 95 before N3) and before a repeat
    // (superstar 99 before the two 5s). Jolly and superstar accept 0, meaning absent, and the
    // jolly may equal a main number.
    void checkContest_data() {
        QTest::addColumn<QVariantList>("values"); // CONCORSO, N1..N6, NJ, NS
        QTest::addColumn<QString>("message");
        const QVariant null;
        QTest::newRow("passes") << QVariantList{1, 1, 2, 3, 4, 5, 6, 7, 8} << "";
        QTest::newRow("jolly and superstar 0") << QVariantList{1, 1, 2, 3, 4, 5, 6, 0, 0} << "";
        QTest::newRow("jolly equal to N2") << QVariantList{1, 1, 2, 3, 4, 5, 6, 2, 8} << "";
        QTest::newRow("superstar 91") << QVariantList{1, 1, 2, 3, 4, 5, 6, 7, 91}
                                      << "Numero SuperStar deve essere compreso tra 0 (assente) e "
                                         "90  !";
        QTest::newRow("N1 = N4 = 12")
            << QVariantList{1, 12, 2, 3, 12, 5, 6, 7, 8} << "Numero :12 ripetuto !";
        QTest::newRow("no contest")
            << QVariantList{null, 1, 2, 3, 4, 5, 6, 7, 8} << "Indicare il concorso !";
        QTest::newRow("N2 out before N3 missing") << QVariantList{1, 1, 95, null, 4, 5, 6, 7, 8}
                                                  << "N2 deve essere compreso tra 1 e 90  !";
        QTest::newRow("N3 missing")
            << QVariantList{1, 1, 2, null, 4, 5, 6, 7, 8} << "N3 mancante  !";
        QTest::newRow("N6 0") << QVariantList{1, 1, 2, 3, 4, 5, 0, 7, 8}
                              << "N6 deve essere compreso tra 1 e 90  !";
        QTest::newRow("jolly missing")
            << QVariantList{1, 1, 2, 3, 4, 5, 6, null, 8} << "Numero Jolly mancante  !";
        QTest::newRow("jolly -1") << QVariantList{1, 1, 2, 3, 4, 5, 6, -1, 8}
                                  << "Numero Jolly deve essere compreso tra 0 (assente) e 90  !";
        QTest::newRow("superstar missing")
            << QVariantList{1, 1, 2, 3, 4, 5, 6, 7, null} << "Numero Superstar mancante  !";
        QTest::newRow("range before repeat") << QVariantList{1, 5, 5, 3, 4, 5, 6, 7, 99}
                                             << "Numero SuperStar deve essere compreso tra 0 "
                                                "(assente) e 90  !";
    }
    void checkContest() {
        QFETCH(QVariantList, values);
        QFETCH(QString, message);
        QCOMPARE(CheckContest(Contest(values)), message);
    }

    // AppendContest adds an empty row for a date, numbered one more than the highest NUMESTRA.
    // Setting NUMESTRA to 2100 here makes the next append give 2101.
    void contestRows() {
        TestProgramFolder folder;
        auto dm = folder.OpenModule();
        QString message;
        QVERIFY2(AppendContest(*dm, QDate(2016, 4, 5), message), qPrintable(message));
        ExecOrFail(*dm, QStringLiteral("update SENAL81 set NUMESTRA = 2100"));
        QVERIFY(AppendContest(*dm, QDate(2016, 4, 7), message));
        const QList<QVariantList> rows =
            Rows(*dm, QStringLiteral("select NUMESTRA, CONCORSO, N1 from SENAL81 order by 1"));
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(1).at(0).toInt(), 2101);
        QVERIFY(rows.at(1).at(1).isNull() && rows.at(1).at(2).isNull());

        // Appending the same date again is refused by the primary key, and the row count stays at
        // two.
        QVERIFY(!AppendContest(*dm, QDate(2016, 4, 7), message));
        QVERIFY2(message.contains(QStringLiteral("PK_SENAL81")), qPrintable(message));
        QCOMPARE(Rows(*dm, QStringLiteral("select * from SENAL81")).size(), 2);

        SenalContestRow row = Contest({41, 1, 2, 3, 4, 5, 6, 0, 90});
        row.date = QDate(2016, 4, 7);
        // SaveContest fills the row that AppendContest created for 07.04. ReadContest then reads
        // back the contest, N6, a jolly of 0 and a superstar of 90.
        QVERIFY(SaveContest(*dm, row, message));
        SenalContestRow read;
        QVERIFY(ReadContest(*dm, QDate(2016, 4, 7), read, message));
        QCOMPARE(read.contest.toInt(), 41);
        QCOMPARE(read.numbers[5].toInt(), 6);
        QCOMPARE(read.jolly.toInt(), 0);
        QCOMPARE(read.superStar.toInt(), 90);
        QVERIFY(ReadContest(*dm, QDate(2016, 4, 5), read, message));
        QVERIFY(read.contest.isNull());
        // A date with no row returns false with an empty message, which tells "not found" apart
        // from a read error, where a message would be set.
        QVERIFY(!ReadContest(*dm, QDate(2016, 4, 6), read, message));
        QVERIFY(message.isEmpty());
    }
};

// QTEST_GUILESS_MAIN runs the slots without creating a GUI application. The .moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestArchiveLogic)
#include "tst_archive_logic.moc"
