/*
 * Tests the catalogue of reduced systems and how it is developed into combination tables. The
 * catalogue, its lookup and the group lists are checked against the name pattern and the shipped
 * FTABSIS rows. Each shipped system is developed and proved to keep its guarantee. Code files are
 * read, scrambled and refused when damaged. Tests also check that failing developments leave the
 * earlier table contents in place. Each test works in its own TestProgramFolder, with Rows, Flags,
 * WriteCodeFile and Scrambled as shared helpers, and the main function can split the slots into
 * parts.
 */
#include "common/binomial.h"
#include "common/progress.h"
#include "storage/tdm1.h"
#include "systems/combination_table.h"
#include "systems/coverage_check.h"
#include "systems/reduced_catalogue.h"
#include "systems/reduced_systems.h"
#include "tests/support/test_db.h"
#include "tests/support/test_parts.h"
#include "tests/support/test_sql.h"
#include "tests/systems/catalogue_support.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QtTest>

namespace {

// Each result row is the row's riga value followed by the first `columns` numbers. A failed read
// gives an empty list, so a comparison against expected rows then fails.
QList<QList<int>> Rows(TDM1& dm, const QString& table, int columns = 6) {
    QList<CombinationRow> rows;
    QString error;
    if (!ReadCombinationTable(dm, table, columns, rows, error)) return {};
    QList<QList<int>> result;
    for (const CombinationRow& row : rows) {
        QList<int> line{row.riga};
        for (int j = 0; j < columns; ++j)
            line.append(row.numbers.n[j]);
        result.append(line);
    }
    return result;
}

// Marks each listed number at its own index. Order and repeats in the list make no difference,
// which lets tests pass numbers shuffled.
NumberFlags Flags(const QList<int>& numbers) {
    NumberFlags flags{};
    for (int n : numbers)
        flags[n] = true;
    return flags;
}

// Creates the folder first and ends every line with CR LF, so an empty QByteArray in the list
// still becomes a blank line in the file.
void WriteCodeFile(const QString& path, const QList<QByteArray>& lines) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    for (const QByteArray& line : lines)
        file.write(line + "\r\n");
}

// Every damaged-file case scrambles with the same seed 5, so the rows differ only in their
// positions.
QByteArray Scrambled(const QList<int>& positions) {
    return ScrambleCodeLine(positions, 5);
}

} // namespace

// ProveShippedSystems sits above the private slots section. It is a plain method, so TestFunctions
// never lists it and QtTest never runs it on its own.
class TestReducedSystems : public QObject {
    Q_OBJECT

    // Every shipped system, developed on scattered numbers given in any order, passes the
    // program's own check at the numbers of a draw (6 SuperEnalotto, 5 Lotto). The catalogue is
    // proved in four shares, which ctest runs side by side.
    void ProveShippedSystems(int share) {
        TestProgramFolder folder;
        auto dm = folder.OpenModule();
        // ReducedCodePath starts with AppDir, so pointing AppDir at the source data folder reads
        // every shipped code file in place instead of copying each one.
        dm->AppDir = QStringLiteral(SORTAVO_SOURCE_DIR "/data/");
        const auto names = AllReducedSystemNames();
        QCOMPARE(names.size(), 63);
        int proved = 0;
        for (qsizetype index = share; index < names.size(); index += 4) {
            const auto& [game, name] = names.at(index);
            const ReducedSystemInfo info = LookupReducedSystem(game, name);
            QList<int> numbers;
            for (int i = 0; i < info.numbers; ++i)
                numbers.append(1 + (i * 37 + info.combinations) % 90);
            // Reversing hands the numbers over in descending order, so development cannot rely on
            // the order they arrive in.
            std::reverse(numbers.begin(), numbers.end());
            const NumberFlags flags = Flags(numbers);
            // A count equal to info.numbers confirms that no two indices landed on the same
            // number.
            QCOMPARE(CountOf(flags), info.numbers);
            QString error;
            QCOMPARE(DevelopReducedSystem(*dm, game, name, flags, error), info.combinations);
            const int drawSize = DrawSizeOf(game);
            int count = 0;
            QString message;
            GuaranteeTable table;
            // Passing checks count: count must be C(numbers, drawSize), one case per possible draw
            // among the played numbers, each checked against FSISOUT.
            const int result = DevelopAndCheckReduced(
                *dm, flags, drawSize, QStringLiteral("FSISTEST"), count, info.length,
                QStringLiteral("FSISOUT"), info.guarantee, message, nullptr, &table);
            QVERIFY2(result == 1, qPrintable(name + QLatin1Char(' ') + message));
            QCOMPARE(count, CombinationCount(info.numbers, drawSize));
            // The table's last row is for all drawSize numbers right. There, the column for the
            // promised guarantee (index guarantee - 1) must be 1.0, meaning every case.
            QCOMPARE(table.counts.constLast(), drawSize);
            QCOMPARE(table.shares.constLast()[info.guarantee - 1], 1.0);
            ++proved;
        }
        // 63 names with a step of 4: shares 0, 1 and 2 prove (66, 65, 64) / 4 = 16 systems each
        // and share 3 proves 63 / 4 = 15, 63 in all.
        QCOMPARE(proved, int((names.size() - share + 3) / 4));
    }

private slots:
    // The catalogue, its lookup, the names and the shipped FTABSIS rows tell the same facts.
    void catalogueAgreesWithNamesAndShippedRows() {
        TestProgramFolder folder;
        auto dm = folder.OpenModule();
        QSqlQuery query = dm->NewQuery();
        QString error;
        // Each shipped row maps its trimmed name to numbers, combinations, and TIPO after its
        // first character read as an integer. That last value is compared with the guarantee
        // below.
        QVERIFY(dm->OpenQuery(
            query, QStringLiteral("select NOME, NUMERI, QCOMBS, TIPO from FTABSIS"), error));
        QHash<QString, QList<int>> shipped;
        while (query.next())
            shipped.insert(query.value(0).toString().trimmed(),
                           {query.value(1).toInt(), query.value(2).toInt(),
                            query.value(3).toString().mid(1).toInt()});
        // For example, RDL-L6-G4-N9-C3 captures length 6, guarantee 4, 9 numbers and 3
        // combinations. A name without -L gets length 6, as the check below expects.
        static const QRegularExpression pattern(
            QStringLiteral("^RD([SL])(?:-L(\\d))?-G(\\d)(?:-P4)?-N(\\d+)-C(\\d+)$"));
        int listed = 0;
        for (const auto& [game, name] : AllReducedSystemNames()) {
            const QRegularExpressionMatch m = pattern.match(name);
            QVERIFY2(m.hasMatch(), qPrintable(name));
            const ReducedSystemInfo info = LookupReducedSystem(game, name);
            QVERIFY(info.found && info.developable);
            QCOMPARE(info.length, m.captured(2).isEmpty() ? 6 : m.captured(2).toInt());
            QCOMPARE(info.guarantee, m.captured(3).toInt());
            QCOMPARE(info.numbers, m.captured(4).toInt());
            QCOMPARE(info.combinations, m.captured(5).toInt());
            if (name == QLatin1String("RDS-G4-N13-C12")) continue; // known, listed nowhere
            ++listed;
            QVERIFY2(shipped.contains(name), qPrintable(name));
            QCOMPARE(shipped.value(name),
                     (QList<int>{info.numbers, info.combinations, info.guarantee}));
            const QString group = QStringLiteral("G") + QString::number(info.guarantee);
            bool inGroup = false;
            // A matching entry must agree on name, numbers, combinations and length. A mismatch in
            // any of them leaves inGroup false.
            for (const ReducedSystemEntry& e : ReducedSystemsOfGroup(game, group))
                inGroup =
                    inGroup || (e.name == name && e.numbers == info.numbers &&
                                e.combinations == info.combinations && e.length == info.length);
            QVERIFY2(inGroup, qPrintable(name));
        }
        // 62 is the 63 names less the one skipped above, which the next check shows lookup still
        // finds.
        QCOMPARE(listed, 62);
        QCOMPARE(
            LookupReducedSystem(ReducedGame::Senal, QStringLiteral("RDS-G4-N13-C12")).combinations,
            12);
        // Lookup is per game, so a SuperEnalotto name asked for under Lotto is not found.
        QVERIFY(!LookupReducedSystem(ReducedGame::Lotto, QStringLiteral("RDS-G4-N9-C3")).found);
        // The first Lotto G4 line holds name, length, label, numbers and combinations, each
        // followed by |.
        QCOMPARE(ReducedSystemLines(ReducedGame::Lotto, QStringLiteral("G4")).constFirst(),
                 QStringLiteral("RDL-L6-G4-N9-C3|6|Garanzia 4 su 5|9|3|"));
        QCOMPARE(ReducedGroupLines(ReducedGame::Senal).constFirst(),
                 QStringLiteral("G3|Ridotti a garanzia di 3 punti (su 6)|"));
    }

    // One slot per share, matching the step of 4 in ProveShippedSystems. The four slots are
    // declared next to each other, so with four parts each share lands in a different part.
    void shippedSystemsKeepTheirPromise1() { ProveShippedSystems(0); }
    void shippedSystemsKeepTheirPromise2() { ProveShippedSystems(1); }
    void shippedSystemsKeepTheirPromise3() { ProveShippedSystems(2); }
    void shippedSystemsKeepTheirPromise4() { ProveShippedSystems(3); }

    // The guarantee-only-four sets of the P4 systems: all of them with 14 numbers.
    void pickFourSystemWithFourteenNumbersGivesThreeOnAnyFour() {
        TestProgramFolder folder;
        auto dm = folder.OpenModule();
        dm->AppDir = QStringLiteral(SORTAVO_SOURCE_DIR "/data/");
        QList<int> numbers;
        // Fourteen numbers 3, 6, ..., 42. The check at 4 drawn numbers covers C(14,4) = 1001
        // cases, each of which must give 3 points.
        for (int n = 1; n <= 14; ++n)
            numbers.append(n * 3);
        QString error;
        QCOMPARE(DevelopReducedSystem(*dm, ReducedGame::Senal, QStringLiteral("RDS-G3-P4-N14-C12"),
                                      Flags(numbers), error),
                 12);
        int count = 0;
        QString message;
        QCOMPARE(DevelopAndCheckReduced(*dm, Flags(numbers), 4, QStringLiteral("FSISTEST"), count,
                                        6, QStringLiteral("FSISOUT"), 3, message),
                 1);
        QCOMPARE(count, 1001);
    }

    void developmentMapsPositionsOntoAscendingNumbers() {
        TestProgramFolder folder;
        auto dm = folder.OpenModule();
        const QString name = QStringLiteral("RDS-G4-N9-C3");
        // AppDir here is the test folder, so the system's files are copied into it first.
        ShipCatalogueSystem(*dm, true, name);
        const ReducedSystemInfo info = LookupReducedSystem(ReducedGame::Senal, name);
        const CodeFileResult shipped = ReadCodeFile(dm->ReducedCodePath(true, name), info, {});
        QVERIFY(shipped.ok);
        // Positions 1..9 stand for 5, 11, 23, 37, 42, 58, 61, 77, 89.
        const QList<int> ascending{5, 11, 23, 37, 42, 58, 61, 77, 89};
        QList<QList<int>> expected;
        // Each position p stands for the p-th smallest played number: position 1 is 5 and position
        // 9 is 89. Rows are numbered from 1.
        for (const std::array<int, 6>& positions : shipped.rows) {
            QList<int> row{int(expected.size()) + 1};
            for (const int p : positions)
                row.append(ascending[p - 1]);
            expected.append(row);
        }
        // The flags are given shuffled and carry no order, so the developed rows must follow the
        // ascending mapping.
        const NumberFlags flags = Flags({89, 5, 61, 11, 42, 23, 77, 37, 58});
        QString error;
        QCOMPARE(DevelopReducedSystem(*dm, ReducedGame::Senal, name, flags, error), 3);
        QCOMPARE(Rows(*dm, QStringLiteral("FSISOUT")), expected);
    }

    // A code file that is not the one shipped, or not C lines of distinct positions in 1..N,
    // is refused naming the file, and FSISOUT keeps the system developed before.
    void damagedCodeFilesAreRefused_data() {
        QTest::addColumn<QList<QByteArray>>("lines");
        QTest::addColumn<QString>("reason"); // of the file read without its digest
        // Each row is used twice: ReadCodeFile must give exactly `reason`, and development must
        // refuse with the digest message in every row.
        QTest::newRow("repeated number")
            << QList<QByteArray>{Scrambled({1, 2, 3, 4, 5, 6}), Scrambled({4, 5, 6, 7, 8, 9}),
                                 Scrambled({1, 1, 3, 7, 8, 9})}
            << QStringLiteral("riga 3: posizione 1 ripetuta");
        // Position 0 falls outside 1..9 for a nine-number system.
        QTest::newRow("zeros") << QList<QByteArray>{Scrambled({0, 0, 0, 0, 0, 0})}
                               << QStringLiteral("riga 1: posizione 0 fuori da 1-9");
        QTest::newRow("beyond the numbers") << QList<QByteArray>{Scrambled({1, 2, 3, 4, 5, 10})}
                                            << QStringLiteral("riga 1: posizione 10 fuori da 1-9");
        QTest::newRow("five numbers")
            << QList<QByteArray>{Scrambled({1, 2, 3, 4, 5, 6}), Scrambled({1, 2, 3, 4, 5})}
            << QStringLiteral("riga 2: attesi 6 numeri");
        // The empty middle line is not read as a combination, so only 2 of the 3 expected are
        // found.
        QTest::newRow("short") << QList<QByteArray>{Scrambled({1, 2, 3, 4, 5, 6}), "",
                                                    Scrambled({4, 5, 6, 7, 8, 9})}
                               << QStringLiteral("2 combinazioni invece di 3");
        QTest::newRow("empty") << QList<QByteArray>{}
                               << QStringLiteral("0 combinazioni invece di 3");
        // Distinct positions in 1..9 make a sound file with an empty reason. Only the digest tells
        // it apart from the shipped one.
        QTest::newRow("sound but not the shipped one")
            << QList<QByteArray>{Scrambled({1, 2, 3, 4, 5, 6}), Scrambled({4, 5, 6, 7, 8, 9}),
                                 Scrambled({1, 2, 3, 7, 8, 9})}
            << QString();
    }
    void damagedCodeFilesAreRefused() {
        QFETCH(QList<QByteArray>, lines);
        QFETCH(QString, reason);
        TestProgramFolder folder;
        auto dm = folder.OpenModule();
        const QString name = QStringLiteral("RDS-G4-N9-C3");
        const QString path = dm->ReducedCodePath(true, name);
        ShipCatalogueSystem(*dm, true, name);
        const NumberFlags flags = Flags({1, 2, 3, 4, 5, 6, 7, 8, 9});
        QString error;
        // A first development fills FSISOUT, so the refusal can be shown to leave it untouched.
        QCOMPARE(DevelopReducedSystem(*dm, ReducedGame::Senal, name, flags, error), 3);
        const QList<QList<int>> before = Rows(*dm, QStringLiteral("FSISOUT"));

        // QVERIFY on the remove also confirms that the shipped copy was at the path
        // ReducedCodePath gives.
        QVERIFY(QFile::remove(path));
        WriteCodeFile(path, lines);
        const ReducedSystemInfo info = LookupReducedSystem(ReducedGame::Senal, name);
        const CodeFileResult read = ReadCodeFile(path, info, {});
        // ok must be true exactly when the row expects no reason.
        QCOMPARE(read.ok, reason.isEmpty());
        QCOMPARE(read.reason, reason);
        QCOMPARE(DevelopReducedSystem(*dm, ReducedGame::Senal, name, flags, error), -1);
        // The shipped file's digest tells first.
        QCOMPARE(error, QStringLiteral("SYS ERR S8RID 991: file del sistema danneggiato "
                                       "(contenuto diverso da quello fornito con il programma): ") +
                            path);
        QCOMPARE(Rows(*dm, QStringLiteral("FSISOUT")), before);
    }

    // The development runs in its own transaction: a failing delete rolls back only its own
    // work, never draws typed meanwhile and pending in the shared transaction.
    void failingDevelopmentKeepsPendingEdits() {
        TestProgramFolder folder;
        auto dm = folder.OpenModule();
        const QString name = QStringLiteral("RDS-G4-N9-C3");
        ShipCatalogueSystem(*dm, true, name);
        const NumberFlags flags = Flags({1, 2, 3, 4, 5, 6, 7, 8, 9});
        QString error;
        QCOMPARE(DevelopReducedSystem(*dm, ReducedGame::Senal, name, flags, error), 3);
        // The first delete on FSISOUT raises an exception, so the next development fails while
        // clearing the rows of the first.
        QVERIFY(InstallFailingTrigger(*dm, QStringLiteral("FSISOUT"), QStringLiteral("delete"), 1));
        // The draw is inserted without a commit, so it is still pending in the shared transaction
        // when development runs.
        QVERIFY(dm->ExecSql(QString(),
                            QStringLiteral("insert into LOTTO1 (DATAESTRA, RUOTA, N1, N2, N3, N4, "
                                           "N5, NUMESTRA) values ('2026-03-10', 'BA', 1, 2, 3, "
                                           "4, 5, 40)"),
                            error));
        // -2 is the result for this database failure, apart from the -1 of a refused code file.
        QCOMPARE(DevelopReducedSystem(*dm, ReducedGame::Senal, name, flags, error), -2);
        QVERIFY2(error.startsWith(QStringLiteral("Errore di sistema in cancellazione:")),
                 qPrintable(error));
        dm->Rollback();
        QSqlQuery query = dm->NewQuery();
        QVERIFY(dm->OpenQuery(query, QStringLiteral("select count(*) from LOTTO1"), error));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toInt(), 1);
        // The three rows of the first development survive the failed one.
        QCOMPARE(Rows(*dm, QStringLiteral("FSISOUT")).size(), 3);
    }

    void systemsThatCannotBeDevelopedAreTold() {
        TestProgramFolder folder;
        auto dm = folder.OpenModule();
        QCOMPARE(ReducedSystemProblem(ReducedGame::Senal, QStringLiteral("RDS-X"), QString()),
                 QStringLiteral("Il sistema ridotto RDS-X non è gestito dal programma: impossibile "
                                "svilupparlo."));
        // Nothing was copied into this fresh folder, so the Lotto system's code file is missing
        // and the message names the system.
        const QString name = QStringLiteral("RDL-L5-G3-N10-C2");
        QCOMPARE(
            ReducedSystemProblem(ReducedGame::Lotto, name, dm->ReducedCodePath(false, name)),
            QStringLiteral("Manca il file del sistema ridotto ") + name +
                QStringLiteral(" (il programma è stato manomesso?): impossibile svilupparlo."));
    }

    void scrambledLinesReadBack() {
        // The first position varies with the seed from 0 to 6, and two-digit positions are
        // included.
        for (int seed = 0; seed < 30; ++seed) {
            const QList<int> positions{seed % 7, 3, 10, 11, 24, 25};
            const QByteArray stored = ScrambleCodeLine(positions, seed);
            // A stored line must be a single line with no outer blanks, so it can be written as
            // one CR LF line, as WriteCodeFile does.
            QVERIFY(!stored.contains('\n') && !stored.contains('\r') && stored.trimmed() == stored);
            QList<int> back;
            QVERIFY(UnscrambleCodeLine(stored, back));
            QCOMPARE(back, positions);
        }
        QList<int> back;
        // A field that is not a number makes unscrambling fail.
        QVERIFY(!UnscrambleCodeLine("1|x|3", back));
    }

    void developIntegralWritesTheProgramOrder() {
        TestProgramFolder folder;
        auto dm = folder.OpenModule();
        QString message;
        // Numbers given unordered. C(6,2) = 15 pairs.
        QCOMPARE(
            DevelopIntegral(*dm, Flags({6, 1, 2, 3, 4, 5}), 2, QStringLiteral("FSISTEST"), message),
            15);
        const QList<QList<int>> rows = Rows(*dm, QStringLiteral("FSISTEST"), 3);
        QCOMPARE(rows.size(), 15);
        // Each row is the row number and then N1 to N3. With k = 2, N3 stays 0. Rows run in
        // lexicographic order: row 6 is 2-3, after 1-2 to 1-6, and row 15 is 5-6.
        QCOMPARE(rows[0], (QList<int>{1, 1, 2, 0}));
        QCOMPARE(rows[5], (QList<int>{6, 2, 3, 0}));
        QCOMPARE(rows[14], (QList<int>{15, 5, 6, 0}));
        // k = 7 is refused outright, here with only 3 numbers flagged.
        QCOMPARE(DevelopIntegral(*dm, Flags({1, 2, 3}), 7, QStringLiteral("FSISTEST"), message),
                 -1);
        QCOMPARE(message, QStringLiteral("DM1 SVIL. INT: Combinazioni da:7 non gestite !"));

        // A failure half-way keeps the previous content.
        QCOMPARE(DevelopIntegral(*dm, Flags({1, 2, 3, 4}), 3, QStringLiteral("FSISTEST"), message),
                 4);
        // The sixth insert and every later one fail, so developing C(7,3) = 35 rows stops part way
        // through.
        QVERIFY(InstallFailingTrigger(*dm, QStringLiteral("FSISTEST"), QStringLiteral("insert"), 6,
                                      true));
        QCOMPARE(DevelopIntegral(*dm, Flags({1, 2, 3, 4, 5, 6, 7}), 3, QStringLiteral("FSISTEST"),
                                 message),
                 -1);
        QVERIFY2(
            message.startsWith(QStringLiteral("DM1: SVILUPPO.INT Errore di sistema in scrittura:"
                                              "Errore DB durante lo sviluppo:")),
            qPrintable(message));
        // The earlier 4 rows are back, so the failed development's deletes and inserts were undone
        // together.
        QCOMPARE(Rows(*dm, QStringLiteral("FSISTEST"), 3).size(), 4);
    }

    void coverageCheckMessages() {
        TestProgramFolder folder;
        auto dm = folder.OpenModule();
        QString message;
        // C(5,3) = 10 rows of the integral, checked as the first table.
        QCOMPARE(
            DevelopIntegral(*dm, Flags({1, 2, 3, 4, 5}), 3, QStringLiteral("FSISOUT"), message),
            10);
        // An empty FSISREDU leaves the first integral row, 1 2 3, uncovered at guarantee 2.
        QVERIFY(dm->ClearTable(QStringLiteral("FSISREDU")));
        QCOMPARE(CheckReducedCoverage(*dm, QStringLiteral("FSISOUT"), 3, 2,
                                      QStringLiteral("FSISREDU"), 3, message),
                 0);
        QCOMPARE(message, QStringLiteral("** ERRORE CHECK-RIDOTTO: Combinazione integrale:1 2 3 : "
                                         "non coperta da nessuna delle 0 combinazioni nel ridotto "
                                         "a garanzia:2 "));
        // The integral itself covers every guarantee up to k.
        QCOMPARE(
            DevelopIntegral(*dm, Flags({1, 2, 3, 4, 5}), 3, QStringLiteral("FSISTEST"), message),
            10);
        // Every guarantee from 1 to 3 must pass. The message read after the loop is the one from g
        // = 3.
        for (int g = 1; g <= 3; ++g)
            QCOMPARE(CheckReducedCoverage(*dm, QStringLiteral("FSISOUT"), 3, g,
                                          QStringLiteral("FSISTEST"), 3, message),
                     1);
        QCOMPARE(message,
                 QStringLiteral("============= VERIFICA POSITIVA ================================"
                                "\r\n\r\nOK,  tutte  le 10 combinazioni dell'integrale \r\n\r\n"
                                "sono coperte a garanzia 3 da almeno una delle \r\n\r\n"
                                " 10 combinazioni del sistema ridotto."));
        // With only 1-2-3 and 1-4-5 kept, 1-2-4 is the first row left open at 3 points.
        ExecOrFail(*dm,
                   QStringLiteral("delete from FSISTEST where not (N1 = 1 and N2 = 2 and N3 = 3) "
                                  "and not (N1 = 1 and N2 = 4 and N3 = 5)"),
                   true);
        // The check now reports the first open row among the 2 combinations left.
        QCOMPARE(CheckReducedCoverage(*dm, QStringLiteral("FSISOUT"), 3, 3,
                                      QStringLiteral("FSISTEST"), 3, message),
                 0);
        QVERIFY2(
            message.contains(QStringLiteral("integrale:1 2 4 : non coperta da nessuna delle 2 ")),
            qPrintable(message));
    }

    // Five drawn numbers of 1..6 played in the two combinations 1-2-3 and 4-5-6: 3 points are
    // sure only with 5 right (a 3+2 split), 2 points with 4 right (2+2 or 3+1).
    void guaranteeTableCountsEverySetOfRightNumbers() {
        Combination a, b;
        a.n = {1, 2, 3, 0, 0, 0};
        b.n = {4, 5, 6, 0, 0, 0};
        // counts lists how many numbers are right, from 2 to 5, with one row of shares for each.
        const GuaranteeTable table = ComputeGuaranteeTable({1, 2, 3, 4, 5, 6}, {a, b}, 2, 5);
        QCOMPARE(table.counts, (QList<int>{2, 3, 4, 5}));
        // 2 right: 6 of 15 pairs lie in one combination.
        QCOMPARE(table.shares[0][0], 1.0);
        QCOMPARE(table.shares[0][1], 6.0 / 15.0);
        // -1 marks a level that cannot be reached: 2 right numbers never give 3 points.
        QCOMPARE(table.shares[0][2], -1.0);
        // 3 right: always 2 points; 3 points for 2 of 20 sets.
        QCOMPARE(table.shares[1][1], 1.0);
        // Of C(6,3) = 20 sets of 3, only 1-2-3 and 4-5-6 sit in one combination.
        QCOMPARE(table.shares[1][2], 2.0 / 20.0);
        // With 5 right, one combination holds 3 of them and the other 2, so 3 points always and 4
        // never.
        QCOMPARE(table.shares[3][2], 1.0);
        QCOMPARE(table.shares[3][3], 0.0);
        // A header line, then one tab-separated line per count with two decimals. Unreachable
        // levels print empty, hence the trailing tabs.
        QCOMPARE(GuaranteeTableText(table).section(QLatin1Char('\n'), 0, 1),
                 QStringLiteral("Numeri giusti fra i giocati\tAlmeno 1 punto\tAlmeno 2 punti\t"
                                "Almeno 3 punti\tAlmeno 4 punti\tAlmeno 5 punti\n"
                                "2\t100.00\t40.00\t\t\t"));
    }
};

// With --part I/N only every N-th slot runs. Without it every slot runs, as under
// QTEST_GUILESS_MAIN.
SORTAVO_TEST_MAIN_IN_PARTS(TestReducedSystems)
#include "tst_reduced_systems.moc"
