/*
 * Tests TdmNote, which keeps for each code in FTABNOTE a set of noted numbers from 1 to 90: RUOTA
 * holds the code, VALSTR the numbers as text and NUMIN how many there are. Tests also cover its
 * reading of the FTABSIS systems catalogue. LoadNotes adds any missing slot rows and reads the
 * stored ones into memory. ToggleNote, SetNotes and the clear calls change memory and rewrite the
 * row, storing each number as a blank followed by two digits. A failure is kept inside the object
 * until TakeNoteError returns it and clears it. Every test opens its own TestProgramFolder
 * database.
 */
#include "common/grid/grid_data.h"
#include "storage/tdm1.h"
#include "systems/reduced_catalogue.h"
#include "tests/support/test_db.h"
#include "tests/support/test_sql.h"
#include "tools/tdm_note.h"

#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <QtTest>

namespace {

// The systems the catalogue lists for a game, over all its groups.
int ListedSystems(ReducedGame game) {
    // Adds up, over every group the catalogue lists for the game, the systems in that group; the
    // result must equal that game's row count in FTABSIS.
    int count = 0;
    for (const ReducedGroup& group : ReducedGroups(game))
        count += int(ReducedSystemsOfGroup(game, group.code).size());
    return count;
}

struct NoteRow {
    QString text;
    // −1 stands for a NULL NUMIN, so it cannot be mistaken for a stored count of 0.
    int count = -1;
    bool operator==(const NoteRow&) const = default;
};

// Rows are keyed by RUOTA, so the table's size and any single code's row can be checked directly.
// An unreadable table stops the whole test run through qFatal.
QMap<QString, NoteRow> ReadRows(TDM1& dm) {
    QMap<QString, NoteRow> rows;
    QSqlQuery query = dm.NewQuery();
    QString error;
    if (!dm.OpenQuery(query, QStringLiteral("select RUOTA, VALSTR, NUMIN from FTABNOTE"), error))
        qFatal("FTABNOTE not read: %s", qPrintable(error));
    while (query.next())
        rows.insert(
            query.value(0).toString(),
            {query.value(1).toString(), query.value(2).isNull() ? -1 : query.value(2).toInt()});
    return rows;
}

} // namespace

class TestTdmNote : public QObject {
    Q_OBJECT

private slots:
    void emptyTableGetsTwelveRows() {
        TestProgramFolder folder;
        auto dm = folder.OpenModule();
        TdmNote notes(*dm);
        QVERIFY(notes.LoadNotes());
        const auto rows = ReadRows(*dm);
        QCOMPARE(rows.size(), 12);
        // Each slot code gets a row with the text " " and a count of 0; the trailing private
        // helper lists those codes.
        for (const QString& code : WheelCodesAndSenal())
            QCOMPARE(rows.value(code), (NoteRow{QStringLiteral(" "), 0}));
        // Loading again inserts nothing more.
        QVERIFY(notes.LoadNotes());
        QCOMPARE(ReadRows(*dm).size(), 12);
    }

    void toggleStoresTheRebuiltText() {
        TestProgramFolder folder;
        auto dm = folder.OpenModule();
        TdmNote notes(*dm);
        QVERIFY(notes.LoadNotes());
        QVERIFY(notes.ToggleNote(QStringLiteral("BA"), 5));
        QVERIFY(notes.ToggleNote(QStringLiteral("BA"), 12));
        // Toggling 5 then 12 stores " 05 12" with a count of 2; the count is written together with
        // the text.
        QCOMPARE(ReadRows(*dm).value(QStringLiteral("BA")), (NoteRow{QStringLiteral(" 05 12"), 2}));
        QVERIFY(notes.IsNoted(QStringLiteral("BA"), 5));
        QVERIFY(!notes.IsNoted(QStringLiteral("CA"), 5));
        // Toggling an already noted number removes it, and the code is trimmed before its slot is
        // looked up.
        QVERIFY(notes.ToggleNote(QStringLiteral(" BA "), 5)); // codes are trimmed
        QCOMPARE(ReadRows(*dm).value(QStringLiteral("BA")), (NoteRow{QStringLiteral(" 12"), 1}));
        QCOMPARE(notes.NotesText(QStringLiteral("BA")), QStringLiteral(" 12"));
        QVERIFY(!notes.IsNoted(QStringLiteral("BA"), 5));

        // A new start reads back what was stored.
        QVERIFY(notes.ToggleNote(QStringLiteral("S8"), 90));
        QVERIFY(notes.ToggleNote(QStringLiteral("RN"), 1));
        // A second object on the same database reads back what the first one stored, for the Senal
        // slot and the RN code alike.
        TdmNote again(*dm);
        QVERIFY(again.LoadNotes());
        QVERIFY(again.IsNoted(QStringLiteral("BA"), 12));
        QVERIFY(again.IsNoted(QStringLiteral("S8"), 90));
        QVERIFY(again.IsNoted(QStringLiteral("RN"), 1));
        QVERIFY(!again.IsNoted(QStringLiteral("RN"), 90));
        QCOMPARE(again.NoteCount(QStringLiteral("BA")), 1);
    }

    void codesWithoutSlot() {
        TestProgramFolder folder;
        auto dm = folder.OpenModule();
        TdmNote notes(*dm);
        QVERIFY(notes.LoadNotes());
        QVERIFY(!notes.IsNoted(QStringLiteral("XX"), 5));
        QCOMPARE(notes.TakeNoteError(),
                 QStringLiteral("ISINNOTA: conv ruota idx fallita x ruota:XX"));
        QVERIFY(notes.TakeNoteError().isEmpty());
        // A code carrying SQL reaches no statement: it has no slot.
        const QString hostile = QStringLiteral("BA' or 1=1 --");
        QVERIFY(!notes.ToggleNote(hostile, 5));
        QCOMPARE(notes.TakeNoteError(),
                 QStringLiteral("FLIP: conv ruota idx fallita x ruota:") + hostile);
        QVERIFY(!notes.ToggleNote(QStringLiteral("ba"), 5));
        QVERIFY(!notes.ToggleNote(QStringLiteral("BA"), 0));
        QVERIFY(!notes.ToggleNote(QStringLiteral("BA"), 91));
        for (const NoteRow& row : ReadRows(*dm))
            QCOMPARE(row.count, 0);
    }

    // count is the number of distinct numbers, so "7 07" counts once. Every failure, whether
    // letters, 0, above 90 or a comma, gives the same message.
    void parseNumberList_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QList<int>>("numbers");
        QTest::newRow("stored form")
            << QStringLiteral(" 05 12 33") << true << QList<int>{5, 12, 33};
        QTest::newRow("empty row") << QStringLiteral(" ") << true << QList<int>{};
        QTest::newRow("many blanks") << QStringLiteral("  90   1 ") << true << QList<int>{1, 90};
        QTest::newRow("repeated") << QStringLiteral("7 07") << true << QList<int>{7};
        QTest::newRow("not a number") << QStringLiteral(" 05 x1") << false << QList<int>{};
        QTest::newRow("zero") << QStringLiteral("0") << false << QList<int>{};
        QTest::newRow("above 90") << QStringLiteral("91") << false << QList<int>{};
        QTest::newRow("comma") << QStringLiteral("5,6") << false << QList<int>{};
    }
    void parseNumberList() {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(QList<int>, numbers);
        TestProgramFolder folder;
        auto dm = folder.OpenModule();
        TdmNote notes(*dm);
        NoteFlags flags;
        int count = -1;
        QCOMPARE(notes.ParseNumberList(text, flags, count), ok);
        const QString error = notes.TakeNoteError();
        if (!ok) {
            QCOMPARE(error, QStringLiteral("Errore in conversione numerica.."));
            return;
        }
        QVERIFY(error.isEmpty());
        QCOMPARE(count, numbers.size());
        // The loop starts at 0, so flag 0 must stay false even though 0 is never a valid number.
        for (int n = 0; n <= 90; ++n)
            QCOMPARE(flags[n], numbers.contains(n));
    }

    void clearing() {
        TestProgramFolder folder;
        auto dm = folder.OpenModule();
        TdmNote notes(*dm);
        QVERIFY(notes.LoadNotes());
        NoteFlags flags{};
        flags[3] = flags[40] = true;
        QVERIFY(notes.SetNotes(QStringLiteral("S8"), flags));
        QVERIFY(notes.SetNotes(QStringLiteral("VE"), flags));
        QVERIFY(notes.SetNotes(QStringLiteral("RN"), flags));
        // SetNotes replaces a code's whole set with the given flags and stores them in the same
        // form as ToggleNote.
        QCOMPARE(ReadRows(*dm).value(QStringLiteral("S8")), (NoteRow{QStringLiteral(" 03 40"), 2}));

        // ClearSenalNotes empties only S8, while ClearLottoNotes below empties VE and RN. A
        // cleared row has empty text and a count of 0, unlike the " " that LoadNotes writes.
        QVERIFY(notes.ClearSenalNotes());
        auto rows = ReadRows(*dm);
        QCOMPARE(rows.value(QStringLiteral("S8")), (NoteRow{QString(), 0}));
        QCOMPARE(rows.value(QStringLiteral("VE")), (NoteRow{QStringLiteral(" 03 40"), 2}));
        QVERIFY(!notes.IsNoted(QStringLiteral("S8"), 3));

        QVERIFY(notes.ClearLottoNotes());
        rows = ReadRows(*dm);
        QCOMPARE(rows.value(QStringLiteral("VE")), (NoteRow{QString(), 0}));
        QCOMPARE(rows.value(QStringLiteral("RN")), (NoteRow{QString(), 0}));
        QVERIFY(!notes.IsNoted(QStringLiteral("RN"), 40));
    }

    void loadReadsStoredRowsAndStopsAtABadOne() {
        TestProgramFolder folder;
        auto dm = folder.OpenModule();
        ExecOrFail(*dm, QStringLiteral("insert into FTABNOTE values ('BA', ' 07 33', 2)"));
        ExecOrFail(*dm, QStringLiteral("insert into FTABNOTE values ('ZZ', ' 01', 1)"));
        {
            TdmNote notes(*dm);
            QVERIFY(notes.LoadNotes());
            QVERIFY(notes.IsNoted(QStringLiteral("BA"), 33));
            QCOMPARE(notes.NoteCount(QStringLiteral("BA")), 2);
            const auto rows = ReadRows(*dm);
            // LoadNotes keeps a row whose code has no slot and adds only the eleven rows that are
            // missing.
            QCOMPARE(rows.size(), 13); // the unknown row stays, the eleven missing were added
            QCOMPARE(rows.value(QStringLiteral("BA")), (NoteRow{QStringLiteral(" 07 33"), 2}));
        }
        ExecOrFail(*dm, QStringLiteral("update FTABNOTE set VALSTR = ' 05 zz' where RUOTA = 'CA'"));
        // A row that does not parse makes LoadNotes fail with the parse message. Numbers read
        // before that row stay loaded.
        TdmNote notes(*dm);
        QVERIFY(!notes.LoadNotes());
        QCOMPARE(notes.TakeNoteError(), QStringLiteral("Errore in conversione numerica.."));
        QVERIFY(notes.IsNoted(QStringLiteral("BA"), 7)); // read before the bad row
    }

    void failedSaveReportsTheDatabaseMessage() {
        TestProgramFolder folder;
        auto dm = folder.OpenModule();
        TdmNote notes(*dm);
        QVERIFY(notes.LoadNotes());
        // The commit keeps the rows LoadNotes inserted apart from the failing updates, so MI can
        // still be read back as " " and 0 afterwards.
        dm->Commit();
        // Every later update of the notes fails.
        QVERIFY(InstallFailingTrigger(*dm, QStringLiteral("FTABNOTE"), QStringLiteral("update"), 1,
                                      true, QStringLiteral("note rifiutata")));
        // The update's failure comes back with the database's own text after the "- Insert
        // FTABNOTE -:" prefix, and ClearLottoNotes fails the same way.
        QVERIFY(!notes.ToggleNote(QStringLiteral("MI"), 8));
        const QString error = notes.TakeNoteError();
        QVERIFY2(error.startsWith(QStringLiteral("- Insert FTABNOTE -:")), qPrintable(error));
        QVERIFY2(error.contains(QStringLiteral("note rifiutata")), qPrintable(error));
        QCOMPARE(ReadRows(*dm).value(QStringLiteral("MI")), (NoteRow{QStringLiteral(" "), 0}));
        QVERIFY(!notes.ClearLottoNotes());
        QVERIFY(!notes.TakeNoteError().isEmpty());
    }

    // The shipped catalogue: every row's numbers, combinations and group agree with its name
    // (RDS-G4-N12-C6, RDL-L5-G3-N10-C2), and each row can be played.
    void catalogueRowsAgreeWithTheirNames() {
        TestProgramFolder folder;
        auto dm = folder.OpenModule();
        QSqlQuery query = dm->NewQuery();
        QString error;
        QVERIFY(dm->OpenQuery(query,
                              QStringLiteral("select GIOCO, NUMERI, TIPO, QCOMBS, NOME, GIOCALO, "
                                             "DESCOK, DESCMANCA, DESCTROPPI from FTABSIS"),
                              error));
        QMap<QString, int> perGame;
        QSet<QString> names;
        // The pattern captures L or S for the game, the group G3 to G5, the count of numbers and
        // the count of combinations. The optional L5/L6 and P4 parts must match but are not
        // compared with any column.
        const QRegularExpression pattern(
            QStringLiteral("^RD([LS])-(?:L[56]-)?(G[345])-(?:P4-)?N(\\d+)-C(\\d+)$"));
        while (query.next()) {
            const QString game = query.value(0).toString();
            const QString name = query.value(4).toString();
            const auto match = pattern.match(name);
            QVERIFY2(match.hasMatch(), qPrintable(name));
            QCOMPARE(game, match.captured(1) == QLatin1String("L") ? QStringLiteral("L8")
                                                                   : QStringLiteral("S8"));
            QCOMPARE(query.value(2).toString(), match.captured(2));
            QCOMPARE(query.value(1).toInt(), match.captured(3).toInt());
            QCOMPARE(query.value(3).toInt(), match.captured(4).toInt());
            QCOMPARE(query.value(5).toString(), QStringLiteral("Clic per giocarlo"));
            for (int column = 6; column <= 8; ++column)
                QVERIFY(!query.value(column).toString().isEmpty());
            // Names must be unique across both games.
            QVERIFY2(!names.contains(name), qPrintable(name));
            names.insert(name);
            ++perGame[game];
        }
        // One row per system the catalogue lists.
        QCOMPARE(perGame.value(QStringLiteral("L8")), ListedSystems(ReducedGame::Lotto));
        QCOMPARE(perGame.value(QStringLiteral("S8")), ListedSystems(ReducedGame::Senal));
    }

    // A database made by an older version holds "Click per giocarlo": the catalogue shows the
    // program's wording, and a row without a link stays without one.
    void catalogueLinkIsWordedByTheProgram() {
        TestProgramFolder folder;
        auto dm = folder.OpenModule();
        // Every row is given the link text "Click per giocarlo", and one row is given no link at
        // all.
        QVERIFY(ExecOrFail(*dm, QStringLiteral("update FTABSIS set GIOCALO = 'Click per giocarlo'"),
                           true));
        QVERIFY(ExecOrFail(*dm,
                           QStringLiteral("update FTABSIS set GIOCALO = '' where NOME = "
                                          "'RDL-L5-G3-N10-C6'"),
                           true));
        TdmNote notes(*dm);
        GridData rows;
        QVERIFY(notes.ReadCatalogue(10, false, rows));
        const int name = rows.FieldIndex(QStringLiteral("NOME"));
        const int link = rows.FieldIndex(QStringLiteral("GIOCALO"));
        QVERIFY(!rows.rows.isEmpty());
        // ReadCatalogue shows "Clic per giocarlo" for every row with any link text and leaves an
        // empty link empty. The name is trimmed before the comparison.
        for (const QVariantList& row : rows.rows)
            QCOMPARE(row.at(link).toString(),
                     row.at(name).toString().trimmed() == QLatin1String("RDL-L5-G3-N10-C6")
                         ? QString()
                         : QStringLiteral("Clic per giocarlo"));
    }

private:
    // Slots are numbered from 1 to SlotCount inclusive, and SlotCode turns each into the code
    // stored in RUOTA.
    static QStringList WheelCodesAndSenal() {
        QStringList codes;
        for (int slot = 1; slot <= TdmNote::SlotCount; ++slot)
            codes << TdmNote::SlotCode(slot);
        return codes;
    }
};

QTEST_GUILESS_MAIN(TestTdmNote)
#include "tst_tdm_note.moc"
