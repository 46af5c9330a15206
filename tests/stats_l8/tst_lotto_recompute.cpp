/*
 * Tests the lotto statistics recompute of TDMS against a freshly created database. Each slot
 * builds an EngineFixture, writes a generated or cyclic draw archive into LOTTO1, runs the engine
 * up to a cut-off date and reads the stored tables back through SQL. The results are compared with
 * an independent reference computation, with hand-traced values, or with a snapshot taken before a
 * run that must fail. Helpers in the anonymous namespace reshape an archive before it is written,
 * so a chosen number appears exactly where a case needs it. Failure cases also check that no
 * transaction is left open.
 */
#include "stats_l8/tdms.h"
#include "storage/tdm1.h"
#include "tests/stats_l8/lotto_db.h"
#include "tests/stats_l8/lotto_fixture.h"
#include "tests/stats_l8/lotto_reference.h"
#include "tests/support/test_db.h"
#include "tests/support/test_parts.h"
#include "tests/support/test_sql.h"

#include <QSqlQuery>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

// The five ranking tables, in the order of the first index of ReferenceStatistics::rankings. The
// comparison loop pairs them by that index, so reordering this list would compare a table with the
// wrong reference ranking.
const char* const RankingTables[5] = {"FL8RITAESTRA", "FL8FREQESTRA", "FL8RPRFESTRA",
                                      "FL8RIS2ESTRA", "FL8RIS3ESTRA"};
// The four group tables, each looked up by its name in ReferenceStatistics::groups.
const char* const GroupTables[4] = {"FL8RIGAGEMEL", "FL8RIGAVERTI", "FL8RIGACADEN", "FL8RIGARADIC"};
// The FL8STIMA columns selected for the full comparison, in the same order as the 22 values built
// for each expected estimate row. A column added here needs its value added there at the same
// place.
const QString EstimateColumns = QStringLiteral(
    "RUOTA, NUM, ATTRIT, POSRIT, VALRIT, POSFREQMIN, VALFREQMIN, POSFREQMAX, VALFREQMAX, "
    "POSRAPPMIN, VALRAPPMIN, POSRAPPMAX, VALRAPPMAX, POS2RIT, VAL2RIT, POS3RIT, VAL3RIT, "
    "RITPIRA, QNTPIRA, VALPIRA, VALSTIMAOLD, VALSTIMANEW");

// A fresh program folder with its database, the general module and the engine.
struct EngineFixture {
    // Members are initialised in declaration order: the folder must exist before OpenModule is
    // called on it, and the engine is bound to the module, so these three must stay in this order.
    // Destruction runs backwards, releasing the engine before the module and the module before the
    // folder.
    TestProgramFolder folder;
    std::unique_ptr<TDM1> dm = folder.OpenModule();
    TDMS engine{*dm};

    // Runs the whole recompute with progress sinks that record nothing and returns the engine's
    // success flag; any error text stays on the engine.
    bool Recompute(const QDate& cutOff) {
        NullProgress overall, step;
        return engine.UpdateLottoStatistics(overall, step, cutOff);
    }
    // Returns the first column of the first row, or the text "no row" when the query cannot be
    // opened or returns nothing; the error message from OpenQuery is discarded.
    QVariant Value(const QString& sql) {
        QSqlQuery query = dm->NewQuery();
        QString error;
        if (!dm->OpenQuery(query, sql, error) || !query.next()) return QStringLiteral("no row");
        return query.value(0);
    }
    // The two-argument arg fills %1 and %2 together, then the number fills %3. The wheel code is
    // pasted inside quotes, so callers pass plain codes such as "BA".
    QVariant Estimate(const QString& column, const QString& wheel, int number) {
        return Value(QStringLiteral("select %1 from FL8STIMA where RUOTA = '%2' and NUM = %3")
                         .arg(column, wheel)
                         .arg(number));
    }
};

// Removes `number` from every draw of the wheel older than its `keep` most recent ones.
void KeepMostRecent(Archive& archive, int wheel, int number, int keep) {
    // Appearances are counted from the newest draw backwards, so the first `keep` found survive
    // and every later one becomes 0. With keep 4, the fifth most recent appearance and all older
    // ones are cleared; keep 0 clears them all.
    int seen = 0;
    for (int age = 0; age < int(archive.size()); ++age) {
        // FromNewest yields the wheel's numbers of the draw at that age by reference, which is
        // what lets the loop overwrite them in the archive.
        for (int& n : FromNewest(archive, age, wheel)) {
            if (n != number) continue;
            if (seen++ >= keep) n = 0;
        }
    }
}

// Puts `number` at extraction position 1 of the draws of these ages, after removing it from
// every draw newer than `clearUpTo`.
void PlaceNumber(Archive& archive, int wheel, int number, const QList<int>& ages, int clearUpTo) {
    // Clearing runs first, so a placed age below clearUpTo keeps its number, while ages at or
    // beyond clearUpTo keep whatever the archive already had. In workedCase, number 7 is cleared
    // from Bari ages 0 to 59 and then written at eleven ages, so below age 60 only those eleven
    // appearances remain.
    for (int age = 0; age < clearUpTo; ++age)
        for (int& n : FromNewest(archive, age, wheel))
            if (n == number) n = 0;
    // Position 1 is overwritten, so the number that stood there in that draw is dropped from it.
    for (int age : ages)
        FromNewest(archive, age, wheel)[0] = number;
}

// Rounds half away from zero at the given number of decimals by scaling with a power of ten:
// 0.1463757 at 6 decimals becomes 146375.7, then 146376, then 0.146376.
double Rounded(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

} // namespace

// Q_OBJECT in a .cpp file needs the moc output for this file, which the include after the test
// main pulls in.
class TestLottoRecompute : public QObject {
    Q_OBJECT

private slots:
    // Every value a recompute stores, compared with an independent computation of the same
    // definitions, on a generated archive whose newest draws lie after the cut-off date and
    // with more draws before it than the 10,000 a wheel is computed on.
    void storesWhatTheDefinitionsGive() {
        EngineFixture f;
        // Index 0 of an archive is its oldest draw and back() its newest, as the other cases use
        // back() for the newest date.
        const Archive archive = GenerateArchive(10100, 20240611);
        QString error;
        QVERIFY2(WriteArchive(*f.dm, archive, error), qPrintable(error));
        // Indices 0 to 10050 give 10,051 draws on or before the cut-off. The 49 later draws must
        // be ignored, and the oldest of the 10,051 falls outside the 10,000 computed per wheel.
        const QDate cutOff = archive[10050].date; // 10,051 draws: the newest 10,000 count
        f.dm->EstimateKind = QStringLiteral("P");
        // One entry per estimate statistic. As estimateModes shows, the first flag and weight
        // switch on and scale the rank term, and the second pair does the same for the value term.
        // Here the third statistic uses only its value with weight 1.5, and the fourth only its
        // rank with weight 0.5.
        const EstimateParam params[EstimateStatCount] = {{true, 2.5, true, 0.75},
                                                         {true, 1, true, 3},
                                                         {false, 0, true, 1.5},
                                                         {true, 0.5, false, 0},
                                                         {false, 0, true, 0.1}};
        // The same array goes to ComputeReference below, so the engine and the reference use
        // identical settings.
        std::copy(std::begin(params), std::end(params), f.dm->EstimateParams);
        // A leftover FMAINSTAT row; the last check of this case expects the table to be empty
        // after the run.
        QVERIFY(f.dm->ExecSql(QStringLiteral("x"),
                              QStringLiteral("insert into FMAINSTAT (FM_TIPO) values ('OLD')"),
                              error));

        // RecordingProgress keeps the range and every position reported, so the exact sequence of
        // overall progress steps can be compared.
        RecordingProgress overall, step;
        QVERIFY2(f.engine.UpdateLottoStatistics(overall, step, cutOff),
                 qPrintable(f.engine.GetErrorText()));
        QCOMPARE(f.engine.GetErrorText(), QString());
        QCOMPARE(f.dm->InTransaction(), false);
        QCOMPARE(overall.minimum, 0);
        QCOMPARE(overall.maximum, 15);
        // Sixteen steps from 0 to 15, followed by two more reports at 15.
        QCOMPARE(overall.positions,
                 QList<int>({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 15, 15}));

        // ComputeReference works from the archive in memory, not from the database. A match
        // therefore means the engine's SQL reads and writes agree with the definitions.
        const ReferenceStatistics expected =
            ComputeReference(archive, cutOff, QStringLiteral("P"), params);
        QCOMPARE(expected.error, QString());

        for (int table = 0; table < 5; ++table) {
            QStringList rows;
            // Each ranking table has 90 rows keyed by POS 1 to 90. A row is POS, then a number and
            // value pair for each wheel from the reference, then two trailing columns expected to
            // hold 0 and 0.0.
            for (int pos = 1; pos <= 90; ++pos) {
                QVariantList values{pos};
                for (const auto& pair : expected.rankings[size_t(table)][size_t(pos - 1)])
                    values << pair.number << pair.value;
                values << 0 << 0.0;
                rows << RowText(values);
            }
            QCOMPARE(RowTexts(*f.dm, QStringLiteral("select * from %1 order by POS")
                                         .arg(QLatin1String(RankingTables[table]))),
                     rows);
        }

        QStringList estimates;
        for (int w : {0, 1, 2, 3, 4, 5, 6, 7, 10, 8, 9}) // RUOTA order: ... RM, RN, TO, VE
            for (int n = 1; n <= 90; ++n) {
                // The MAX columns are expected fixed at position 1 and value 0.0. VALPIRA is the
                // product of RITPIRA and QNTPIRA; for example, a delay of 150 held by one number
                // gives 150.0.
                const auto& e = expected.estimates[size_t(w)][size_t(n - 1)];
                estimates << RowText(
                    {WheelCodes[w], n,         e.attrit,  e.posRit,  e.valRit,
                     e.posFreq,     e.valFreq, 1,         0.0,       e.posRapp,
                     e.valRapp,     1,         0.0,       e.pos2,    e.val2,
                     e.pos3,        e.val3,    e.ritPira, e.qntPira, double(e.ritPira * e.qntPira),
                     e.stimaOld,    e.stimaNew});
            }
        QCOMPARE(RowTexts(*f.dm, QStringLiteral("select %1 from FL8STIMA order by RUOTA, NUM")
                                     .arg(EstimateColumns)),
                 estimates);

        // Pyramid rows are compared whole, as lists of integers in RIT order, so their count must
        // match as well.
        QStringList pyramid;
        for (const auto& row : expected.pyramid) {
            QVariantList values;
            for (int v : row)
                values << v;
            pyramid << RowText(values);
        }
        QCOMPARE(RowTexts(*f.dm, QStringLiteral("select * from FL8PIRAESTRA order by RIT")),
                 pyramid);

        for (const char* table : GroupTables) {
            QStringList rows;
            // POS is not taken from the reference: rows are numbered 1, 2, … in the order the
            // reference lists them, followed by the group label, the per-wheel values and RTT.
            int pos = 0;
            for (const auto& row : expected.groups[QLatin1String(table)]) {
                QVariantList values{++pos, row.group};
                for (int v : row.values)
                    values << v;
                values << row.rtt;
                rows << RowText(values);
            }
            QCOMPARE(
                RowTexts(*f.dm,
                         QStringLiteral("select * from %1 order by POS").arg(QLatin1String(table))),
                rows);
        }

        // Every L8 code must have exactly one FSTATLIST row stamped with the cut-off date. Sorting
        // the codes makes the list match ORDER BY FL_TIPO.
        QStringList codes = LottoStatCodes;
        codes.sort();
        QStringList dates;
        for (const QString& code : std::as_const(codes))
            dates << code + QLatin1Char('|') + cutOff.toString(Qt::ISODate);
        QCOMPARE(RowTexts(*f.dm, QStringLiteral("select * from FSTATLIST where FL_TIPO starting "
                                                "with 'L8' order by FL_TIPO")),
                 dates);
        // This run must leave the update date of every S8 code null.
        QCOMPARE(f.Value(QStringLiteral("select count(*) from FSTATLIST where FL_TIPO starting "
                                        "with 'S8' and FL_LASTUPDATE is not null"))
                     .toInt(),
                 0);
        QCOMPARE(f.Value(QStringLiteral("select count(*) from FMAINSTAT")).toInt(), 0);
    }

    // The number whose 11 most recent appearances on Bari are in draws 3, 5, 6, 10, 12, 20,
    // 21, 25, 30, 33 and 40, and number 1, drawn in the newest draw.
    void workedCase() {
        EngineFixture f;
        Archive archive = CyclicArchive(400);
        // Its delay on Bari becomes 2, and its eleven newest appearances are exactly the listed
        // ages; older appearances from the cyclic layout stay.
        PlaceNumber(archive, 0, 7, {2, 4, 5, 9, 11, 19, 20, 24, 29, 32, 39}, 60);
        QString error;
        QVERIFY2(WriteArchive(*f.dm, archive, error), qPrintable(error));
        // Free mode with the formula FREVA, so VALSTIMANEW is the frequency value term, and 1 /
        // (1000 / 39) is exactly 0.039.
        f.dm->EstimateKind = QStringLiteral("F");
        f.dm->EstimateFormula = QStringLiteral("FREVA");
        QVERIFY2(f.Recompute(archive.back().date), qPrintable(f.engine.GetErrorText()));

        const QString ba = QStringLiteral("BA");
        // A delay counts the draws since the last appearance, so the newest appearance at age 2
        // gives 2.0.
        QCOMPARE(f.Estimate(QStringLiteral("VALRIT"), ba, 7).toDouble(), 2.0);
        QCOMPARE(f.Estimate(QStringLiteral("VAL2RIT"), ba, 7).toDouble(), 3.0);
        QCOMPARE(f.Estimate(QStringLiteral("VAL3RIT"), ba, 7).toDouble(), 3.0);
        QCOMPARE(f.Estimate(QStringLiteral("VALFREQMIN"), ba, 7).toDouble(),
                 25.641025641026); // 1000 / 39
        QCOMPARE(f.Estimate(QStringLiteral("VALRAPPMIN"), ba, 7).toDouble(), 0.117);
        // ATTRIT and VALSTIMAOLD are compared after rounding to six decimals, so only those digits
        // are pinned.
        QCOMPARE(Rounded(f.Estimate(QStringLiteral("ATTRIT"), ba, 7).toDouble(), 6), 0.146376);
        QCOMPARE(Rounded(f.Estimate(QStringLiteral("VALSTIMAOLD"), ba, 7).toDouble(), 6), 0.076115);
        QCOMPARE(f.Estimate(QStringLiteral("VALSTIMANEW"), ba, 7).toDouble(),
                 0.039); // F' = 1 / frequency

        // The ranking tables hold the same values at the number's ranks.
        const int posRit = f.Estimate(QStringLiteral("POSRIT"), ba, 7).toInt();
        // The POSRIT read from FL8STIMA must point at the FL8RITAESTRA row whose BN column holds
        // 7, tying the estimate to the ranking table.
        QCOMPARE(f.Value(QStringLiteral("select BN from FL8RITAESTRA where POS = %1").arg(posRit))
                     .toInt(),
                 7);

        // Number 1 is in the newest Bari draw, so its delay is 0.
        QCOMPARE(f.Estimate(QStringLiteral("VALRIT"), ba, 1).toDouble(), 0.0);
        QCOMPARE(Rounded(f.Estimate(QStringLiteral("ATTRIT"), ba, 1).toDouble(), 4), 0.0541);
        // Only bounds are checked for number 1's frequency, but VALRAPPMIN must be its reciprocal
        // to within 1e-12.
        const double frequency = f.Estimate(QStringLiteral("VALFREQMIN"), ba, 1).toDouble();
        QVERIFY(frequency > 0 && frequency <= 100);
        QVERIFY(std::fabs(f.Estimate(QStringLiteral("VALRAPPMIN"), ba, 1).toDouble() -
                          1 / frequency) < 1e-12);

        // The Nazionale wheel has its own numbers and ranks, in the columns of the letter Z:
        // 71 is in its newest draw, 14 draws back on Bari.
        QCOMPARE(f.Estimate(QStringLiteral("VALRIT"), QStringLiteral("RN"), 71).toDouble(), 0.0);
        // Delays are kept per wheel: the same number has 0 on RN and 14 on BA.
        QCOMPARE(f.Estimate(QStringLiteral("VALRIT"), ba, 71).toDouble(), 14.0);
        QCOMPARE(
            f.Value(
                 QStringLiteral("select ZN from FL8RITAESTRA where POS = %1")
                     .arg(f.Estimate(QStringLiteral("POSRIT"), QStringLiteral("RN"), 71).toInt()))
                .toInt(),
            71);
        // Looking the row up by number rather than by rank shows that the value stored next to 71
        // is its delay, 0.
        QCOMPARE(f.Value(QStringLiteral("select ZV from FL8RITAESTRA where ZN = 71")).toDouble(),
                 0.0);
    }

    void failureNamesTheFirstFailingNumber_data() {
        // Changes are read as triples. A number below 0 means the whole wheel is deleted from
        // LOTTO1 instead of being trimmed.
        QTest::addColumn<QList<int>>("changes"); // wheel, number, appearances kept; ...
        QTest::addColumn<int>("cutOffAge");      // age of the cut-off draw
        QTest::addColumn<QString>("message");
        // The frequency text follows "N.<number> in ruota:<wheel>", while the delay text follows
        // "N.<number>" and carries the wheel code itself through %1.
        const QString frequency = QStringLiteral(
            " Non trovate 10 uscite x la frequenza ! La data massima estrazione è troppo bassa!");
        const QString delay =
            QStringLiteral(" non trovato Ritardo in ruota:%1 La data massima estrazione è "
                           "troppo bassa!");
        // Number 17 keeps only 4 appearances on wheel 1, CA, too few for the 10 the frequency
        // needs.
        QTest::newRow("too few appearances")
            << QList<int>{1, 17, 4} << 0 << QStringLiteral("N.17 in ruota:CA") + frequency;
        // 9 never appears on CA and is reported instead of 17, so numbers are checked upwards and
        // the first failure ends the run.
        QTest::newRow("never drawn, first in number order")
            << QList<int>{1, 17, 4, 1, 9, 0} << 0
            << QStringLiteral("N.9") + delay.arg(QStringLiteral("CA"));
        // Wheel 2 loses number 2 entirely, while wheel 1 keeps 10 appearances of 60. The CA
        // message is the one reported, so wheel 1 is checked before wheel 2.
        QTest::newRow("first failing wheel wins") << QList<int>{2, 2, 0, 1, 60, 10} << 0
                                                  << QStringLiteral("N.60 in ruota:CA") + frequency;
        // A cut-off 200 draws back leaves 101 of the 300 draws, and Bari number 1 is the first to
        // fail.
        QTest::newRow("cut-off date too early")
            << QList<int>{} << 200 << QStringLiteral("N.1 in ruota:BA") + frequency;
        // With wheel index 10 deleted, the run fails but leaves the error text empty.
        QTest::newRow("wheel without draws: no text of its own")
            << QList<int>{10, -1, 0} << 0 << QString();
    }
    void failureNamesTheFirstFailingNumber() {
        QFETCH(QList<int>, changes);
        QFETCH(int, cutOffAge);
        QFETCH(QString, message);
        EngineFixture f;
        Archive archive = CyclicArchive(300);
        QString error;
        QVERIFY2(WriteArchive(*f.dm, archive, error), qPrintable(error));
        // A successful first run gives the snapshot that the failing run must leave unchanged.
        QVERIFY(f.Recompute(archive.back().date));
        const QStringList before = LottoStatisticsSnapshot(*f.dm);

        QString removeWheel;
        // The condition stops at the last complete triple, so an empty list changes nothing.
        for (int i = 0; i + 2 < int(changes.size()); i += 3) {
            if (changes[i + 1] < 0)
                removeWheel = WheelCodes[changes[i]];
            else
                KeepMostRecent(archive, changes[i], changes[i + 1], changes[i + 2]);
        }
        // All draws are deleted and the modified copy is written again, so the engine sees only
        // the modified archive.
        QVERIFY(f.dm->ExecSql(QStringLiteral("x"), QStringLiteral("delete from LOTTO1"), error));
        QVERIFY2(WriteArchive(*f.dm, archive, error), qPrintable(error));
        if (!removeWheel.isEmpty())
            QVERIFY(f.dm->ExecSql(
                QStringLiteral("x"),
                QStringLiteral("delete from LOTTO1 where RUOTA = '%1'").arg(removeWheel), error));
        // Committing keeps the archive changes out of the work the failing run rolls back.
        f.dm->Commit();

        // Clearing first means the compared text can only come from the failing run.
        f.engine.ClearErrorText();
        // Age 0 is the newest draw, at index size - 1.
        QVERIFY(!f.Recompute(archive[archive.size() - 1 - size_t(cutOffAge)].date));
        QCOMPARE(f.engine.GetErrorText(), message);
        QCOMPARE(f.dm->InTransaction(), false);
        QCOMPARE(LottoStatisticsSnapshot(*f.dm), before);
    }

    // Row 0 holds the newest draw; a number last out 150 draws back on Genova makes row 150
    // the last of that wheel; one last out 450 draws back on Torino needs more rows than the
    // 401 of the original layout, and all of them are kept.
    void pyramid() {
        EngineFixture f;
        Archive archive = CyclicArchive(700);
        // Number 50 is cleared from the newest 150 Genova draws and put at age 150, so its delay
        // is 150. Likewise, 33 on Torino gets delay 450.
        PlaceNumber(archive, 3, 50, {150}, 150);
        PlaceNumber(archive, 8, 33, {450}, 450);
        QString error;
        QVERIFY2(WriteArchive(*f.dm, archive, error), qPrintable(error));
        QVERIFY2(f.Recompute(archive.back().date), qPrintable(f.engine.GetErrorText()));

        // RIT runs from 0 to the largest delay, 450, giving 451 rows.
        QCOMPARE(f.Value(QStringLiteral("select count(*) from FL8PIRAESTRA")).toInt(), 451);
        QCOMPARE(f.Value(QStringLiteral("select max(RIT) from FL8PIRAESTRA")).toInt(), 450);
        // Row RIT 0 holds, per wheel, the five numbers of the newest draw, in columns named by the
        // wheel's letter and positions 1 to 5. Five numbers share delay 0, so QNTPIRA is 5 and
        // VALPIRA, delay times count, is 0.
        for (int w = 0; w < WheelCount; ++w) {
            const QChar letter = WheelLetters[w];
            for (int p = 0; p < 5; ++p) {
                const int n = FromNewest(archive, 0, w)[size_t(p)];
                QCOMPARE(f.Value(QStringLiteral("select %1%2 from FL8PIRAESTRA where RIT = 0")
                                     .arg(letter)
                                     .arg(p + 1))
                             .toInt(),
                         n);
                QCOMPARE(f.Estimate(QStringLiteral("QNTPIRA"), WheelCodes[w], n).toInt(), 5);
                QCOMPARE(f.Estimate(QStringLiteral("VALPIRA"), WheelCodes[w], n).toDouble(), 0.0);
            }
        }
        // The row has RIT and then 55 cells, five per wheel in wheel-index order. Genova, index 3,
        // comes after 15 cells, and 50 sits in its first cell because PlaceNumber uses position 1.
        QCOMPARE(RowTexts(*f.dm, QStringLiteral("select * from FL8PIRAESTRA where RIT = 150")),
                 QStringList(QStringLiteral("150|") + QStringLiteral("0|").repeated(15) +
                             QStringLiteral("50|") + QStringLiteral("0|").repeated(38) +
                             QStringLiteral("0")));
        // Torino, index 8, comes after 40 cells. 33 is again in position 1, and the 13 zero cells
        // plus the final 0 fill the remaining 14.
        QCOMPARE(RowTexts(*f.dm, QStringLiteral("select * from FL8PIRAESTRA where RIT = 450")),
                 QStringList(QStringLiteral("450|") + QStringLiteral("0|").repeated(40) +
                             QStringLiteral("33|") + QStringLiteral("0|").repeated(13) +
                             QStringLiteral("0")));
        // Past the 18 rows of the cyclic wheels, only Genova and Torino have cells.
        QCOMPARE(f.Value(QStringLiteral("select count(*) from FL8PIRAESTRA where RIT > 17 and "
                                        "(B1 + C2 + F3 + M4 + N5 + P1 + R2 + V3 + Z4) <> 0"))
                     .toInt(),
                 0);
        // 50 alone has delay 150 on Genova, so its count is 1 and its value is 150 × 1.
        QCOMPARE(f.Estimate(QStringLiteral("RITPIRA"), QStringLiteral("GE"), 50).toInt(), 150);
        QCOMPARE(f.Estimate(QStringLiteral("QNTPIRA"), QStringLiteral("GE"), 50).toInt(), 1);
        QCOMPARE(f.Estimate(QStringLiteral("VALPIRA"), QStringLiteral("GE"), 50).toDouble(), 150.0);
        QCOMPARE(f.Estimate(QStringLiteral("RITPIRA"), QStringLiteral("TO"), 33).toInt(), 450);
    }

    void groupRows() {
        EngineFixture f;
        Archive archive = CyclicArchive(300);
        // In the cyclic archive a draw holds five consecutive numbers: no twins together, ever.
        FromNewest(archive, 0, 0)[0] = 11;
        FromNewest(archive, 0, 0)[1] = 22;
        QString error;
        QVERIFY2(WriteArchive(*f.dm, archive, error), qPrintable(error));
        QVERIFY2(f.Recompute(archive.back().date), qPrintable(f.engine.GetErrorText()));

        const QStringList twins =
            RowTexts(*f.dm, QStringLiteral("select * from FL8RIGAGEMEL order by POS"));
        // 28 pair rows plus the closing "Di Gruppo" summary row.
        QCOMPARE(twins.size(), 29);
        // Each row is POS, group, 11 per-wheel delays and RTT. 11-22 has 0 on Bari and 300, the
        // archive length, on the ten wheels where it never came, so its RTT, the least, is 0.
        QCOMPARE(twins.first(), QStringLiteral("1|11-22|0|") + QStringLiteral("300|").repeated(10) +
                                    QStringLiteral("0"));
        // 11-33 never came together, so every wheel and RTT show 300.
        QCOMPARE(twins[1], QStringLiteral("2|11-33|") + QStringLiteral("300|").repeated(11) +
                               QStringLiteral("300"));
        // The summary takes the least delay per wheel over all pairs, hence 0 on Bari and 0
        // overall.
        QCOMPARE(twins.last(), QStringLiteral("29|Di Gruppo|0|") +
                                   QStringLiteral("300|").repeated(10) + QStringLiteral("0"));

        const QStringList cadences =
            RowTexts(*f.dm, QStringLiteral("select * from FL8RIGACADEN order by POS"));
        // Ten cadences, one per final digit, plus the summary row.
        QCOMPARE(cadences.size(), 11);
        QVERIFY(cadences.first().startsWith(QStringLiteral("1|01-11-21-31-41-51-61-71-81|")));
        QVERIFY(cadences[9].startsWith(QStringLiteral("10|10-20-30-40-50-60-70-80-90|")));
        // The summary row: per wheel the smallest delay of the ten cadences, then their least.
        QStringList summary = {QStringLiteral("11"), QStringLiteral("Di Gruppo")};
        int rtt = 1000000;
        for (const QString& column : WheelResultColumns) {
            const int least = f.Value(QStringLiteral("select min(%1) from FL8RIGACADEN where "
                                                     "POS <= 10")
                                          .arg(column))
                                  .toInt();
            summary << QString::number(least);
            rtt = std::min(rtt, least);
        }
        summary << QString::number(rtt);
        QCOMPARE(cadences.last(), summary.join(QLatin1Char('|')));

        // The labels of two chosen rows pin the order of rows in FL8RIGARADIC and FL8RIGAVERTI.
        QCOMPARE(
            f.Value(QStringLiteral("select GRUPPO from FL8RIGARADIC where POS = 2")).toString(),
            QStringLiteral("02-20-22-29"));
        QCOMPARE(
            f.Value(QStringLiteral("select GRUPPO from FL8RIGAVERTI where POS = 28")).toString(),
            QStringLiteral("78-87"));
    }

    void formationMatrixChecks() {
        EngineFixture f;
        NullProgress step;
        const QDate date(2020, 1, 2);
        // Three numbers cannot fill a 2 by 2 matrix, so the call fails and names the mismatch.
        QVERIFY(!f.engine.BuildFormationRows({1, 2, 3}, 2, date, 2, 2,
                                             QStringLiteral("FL8RIGARADIC"), step));
        QCOMPARE(f.engine.GetErrorText(),
                 QStringLiteral("Gruppo di formazioni per ambo, mismatch tra lunghezza array e "
                                "righexcolonne !"));
        QList<int> tall;
        for (int n = 1; n <= 21; ++n)
            tall << n;
        // Twenty-one numbers fill a 21 by 1 matrix exactly, so this error comes from the size
        // check alone.
        QVERIFY(!f.engine.BuildFormationRows(tall, 20, date, 21, 1, QStringLiteral("FL8RIGARADIC"),
                                             step));
        QCOMPARE(f.engine.GetErrorText(),
                 QStringLiteral("Gruppo di formazioni per ambo, matrice troppo ampia !"));
    }

    void estimateModes_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("formula");
        QTest::addColumn<int>("paramSet");     // 0: all off, 1: delay rank x 10, 2: all ten terms
        QTest::addColumn<QString>("expected"); // "rank10", "zero", "allTerms" or an error text
        // "rank10" expects 10 × (91 − POSRIT): rank 1 gives 900 and rank 90 gives 10.
        QTest::newRow("guided, delay rank x 10") << "P"
                                                 << "" << 1 << "rank10";
        // With every parameter off, the free formula RITPO*10 must give the same values as the
        // guided delay-rank weight of 10.
        QTest::newRow("free, RITPO*10") << "F"
                                        << "RITPO*10" << 0 << "rank10";
        QTest::newRow("guided, all off") << "P"
                                         << "" << 0 << "zero";
        // An empty mode stores 0 even with parameters set.
        QTest::newRow("no mode") << ""
                                 << "RITPO" << 1 << "zero";
        // Weights 2 to 11 give each of the ten terms its own factor, so a swapped term would
        // change the sum.
        QTest::newRow("guided and free agree on every term")
            << "F"
            << "RITPO*2+RITVA*3+FREPO*4+FREVA*5+RRFPO*6+RRFVA*7+RS2PO*8+RS2VA*9+RS3PO*10+RS3VA*11"
            << 0 << "allTerms";
        // An empty formula is a syntax error; the expected text is the engine's prefix followed by
        // the evaluator's message.
        QTest::newRow("empty formula")
            << "F"
            << "" << 0
            << "ERRORE UPDATE STIME-2. 04.\r\n\r\nLa valutazione della stima personalizzata ha "
               "generato un errore:Errore:Errore di sintassi nella formula.";
        // 10^400 exceeds the range of a double and is reported as an overflow.
        QTest::newRow("result beyond a double")
            << "F"
            << "10^400" << 0
            << "ERRORE UPDATE STIME-2. 04.\r\n\r\nLa valutazione della stima personalizzata ha "
               "generato un errore:Errore:Overflow: risultato fuori dai limiti.";
    }
    void estimateModes() {
        QFETCH(QString, kind);
        QFETCH(QString, formula);
        QFETCH(int, paramSet);
        QFETCH(QString, expected);
        EngineFixture f;
        const Archive archive = CyclicArchive(300);
        QString error;
        QVERIFY2(WriteArchive(*f.dm, archive, error), qPrintable(error));
        // The first run stores VALSTIMANEW equal to each number's delay, a known baseline for the
        // error cases to leave untouched.
        f.dm->EstimateKind = QStringLiteral("P");
        f.dm->EstimateParams[EstRita] = {false, 0, true, 1}; // VALSTIMANEW = delay
        QVERIFY(f.Recompute(archive.back().date));
        f.dm->Commit();
        const QStringList before = RowTexts(
            *f.dm, QStringLiteral("select RUOTA, NUM, VALSTIMANEW from FL8STIMA order by 1, 2"));

        f.dm->EstimateKind = kind;
        f.dm->EstimateFormula = formula;
        // Every parameter is reset, so only paramSet decides which guided terms are on.
        for (EstimateParam& param : f.dm->EstimateParams)
            param = EstimateParam();
        if (paramSet == 1) f.dm->EstimateParams[EstRita] = {true, 10, false, 0};
        RecordingProgress step;
        // UpdateEstimates runs alone on the stored statistics. Its step range is 990, one step for
        // each of the 90 numbers on each of the 11 wheels.
        const bool ok = f.engine.UpdateEstimates(step);
        QCOMPARE(step.maximum, 990);

        if (expected.startsWith(QLatin1String("ERRORE"))) {
            QVERIFY(!ok);
            QCOMPARE(f.engine.GetErrorText(), expected);
            // A failed evaluation must leave every stored estimate as the baseline run wrote it.
            QCOMPARE(RowTexts(*f.dm, QStringLiteral("select RUOTA, NUM, VALSTIMANEW from "
                                                    "FL8STIMA order by 1, 2")),
                     before);
            return;
        }
        QVERIFY2(ok, qPrintable(f.engine.GetErrorText()));
        QCOMPARE(step.positions.last(), 990);
        QSqlQuery query = f.dm->NewQuery();
        QVERIFY(f.dm->OpenQuery(query,
                                QStringLiteral("select POSRIT, VALRIT, POSFREQMIN, VALFREQMIN, "
                                               "POSRAPPMIN, VALRAPPMIN, POS2RIT, VAL2RIT, "
                                               "POS3RIT, VAL3RIT, VALSTIMANEW, VALSTIMAOLD "
                                               "from FL8STIMA"),
                                error));
        int rows = 0;
        while (query.next()) {
            ++rows;
            const double value = query.value(10).toDouble();
            // VALSTIMAOLD is positive in every mode, whatever kind and formula are set.
            QVERIFY(query.value(11).toDouble() > 0);
            if (expected == QLatin1String("rank10")) {
                QCOMPARE(value, 10.0 * (91 - query.value(0).toInt()));
            } else if (expected == QLatin1String("zero")) {
                QCOMPARE(value, 0.0);
            } else {
                double sum = 0;
                // Column 2s is a statistic's POS and 2s + 1 its VAL. Each term adds its rank
                // weight times 91 − POS plus its value weight times the value, except that the
                // frequency value (s = 1) enters as its reciprocal. For s = 0 with POSRIT 1 and
                // VALRIT 4: 2 × 90 + 3 × 4 = 192.
                for (int s = 0; s < 5; ++s) {
                    const double v = query.value(2 * s + 1).toDouble();
                    sum += (2 * s + 2) * (91 - query.value(2 * s).toInt()) +
                           (2 * s + 3) * (s == 1 ? 1 / v : v);
                }
                // The tolerance scales with the sum, allowing for rounding in a different order of
                // additions.
                QVERIFY2(std::fabs(value - sum) <= 1e-12 * sum,
                         qPrintable(QStringLiteral("%1 %2").arg(value).arg(sum)));
            }
        }
        // One row per number of each wheel.
        QCOMPARE(rows, 990);
    }

    // A fault half-way: the run fails with the database's message and every table and date is
    // as the previous run left it.
    void faultRollsEverythingBack_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("event");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("prefix");
        // Each row gives the table and event of the failing trigger, the occurrence it fires on,
        // and the prefix the engine puts before the database message.
        QTest::newRow("200th estimate row") << "FL8STIMA"
                                            << "insert" << 200 << "STIMA X RUOTAFI:";
        QTest::newRow("a ranking row") << "FL8FREQESTRA"
                                       << "insert" << 5 << "Insert In tabella:FL8FREQESTRA:";
        QTest::newRow("a pyramid estimate") << "FL8STIMA"
                                            << "update" << 300 << "UPDATE STIMA PIRAMID:";
        QTest::newRow("a pyramid row") << "FL8PIRAESTRA"
                                       << "insert" << 3 << "Insert In tabella:PIRAMIDALE:";
        QTest::newRow("the last group row") << "FL8RIGARADIC"
                                            << "insert" << 9 << "Insert In tabella:FL8RIGARADIC:";
        QTest::newRow("a date stamp")
            << "FSTATLIST"
            << "update" << 7 << "AGGIORNAMENTO DATE STATISTICHE EFFETTUATE::";
    }
    void faultRollsEverythingBack() {
        QFETCH(QString, table);
        QFETCH(QString, event);
        QFETCH(int, n);
        QFETCH(QString, prefix);
        EngineFixture f;
        // The older 660 draws are recomputed first and the last 40 appended afterwards, so the
        // failing run has a newer cut-off and real changes to undo.
        const Archive archive = GenerateArchive(700, 99);
        const Archive older(archive.begin(), archive.end() - 40);
        const Archive newer(archive.end() - 40, archive.end());
        QString error;
        QVERIFY2(WriteArchive(*f.dm, older, error), qPrintable(error));
        QVERIFY2(f.Recompute(older.back().date), qPrintable(f.engine.GetErrorText()));
        const QStringList before = LottoStatisticsSnapshot(*f.dm);
        // The snapshot includes the date stamps, so an unchanged snapshot also shows the stamps
        // were not moved to the newer date.
        QVERIFY(before.contains(QStringLiteral("L8RIGARADIC|") +
                                older.back().date.toString(Qt::ISODate)));

        QVERIFY2(WriteArchive(*f.dm, newer, error), qPrintable(error));
        // The database's failure text, "guasto di prova", must reach the engine's error text, as
        // checked below.
        QVERIFY(InstallFailingTrigger(*f.dm, table, event, n));
        QVERIFY(!f.Recompute(newer.back().date));
        const QString text = f.engine.GetErrorText();
        QVERIFY2(text.startsWith(prefix), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("guasto di prova")), qPrintable(text));
        // For inserts and date updates, the error text also carries the failing statement after a
        // line break and a space.
        if (prefix.startsWith(QLatin1String("Insert")) ||
            prefix.startsWith(QLatin1String("AGGIORNAMENTO")))
            QVERIFY2(text.contains(QStringLiteral("\r\n ")), qPrintable(text)); // the statement
        QCOMPARE(f.dm->InTransaction(), false);
        // The whole recompute is undone as one unit: every table and date is back to the first
        // run's state.
        QCOMPARE(LottoStatisticsSnapshot(*f.dm), before);
    }

    // An open transaction of the caller is committed before the run starts.
    void openTransactionIsCommittedFirst() {
        EngineFixture f;
        const Archive archive = CyclicArchive(300);
        QString error;
        QVERIFY2(WriteArchive(*f.dm, archive, error), qPrintable(error));
        // This update opens a transaction on the module, and the delete of the Nazionale draws
        // joins it.
        QVERIFY(f.dm->ExecSql(QStringLiteral("x"),
                              QStringLiteral("update FTABGEN set VALINT = 3 where NOMETAB = "
                                             "'SKIN'"),
                              error));
        QVERIFY(f.dm->InTransaction());
        QVERIFY(f.dm->ExecSql(QStringLiteral("x"),
                              QStringLiteral("delete from LOTTO1 where RUOTA = 'RN'"), error));
        // Without RN draws the run fails. The SKIN value and the missing RN draws both survive its
        // rollback, so they were committed before it began.
        QVERIFY(!f.Recompute(archive.back().date)); // fails, rolls back its own work only
        QCOMPARE(
            f.Value(QStringLiteral("select VALINT from FTABGEN where NOMETAB = 'SKIN'")).toInt(),
            3);
        QCOMPARE(f.Value(QStringLiteral("select count(*) from LOTTO1 where RUOTA = 'RN'")).toInt(),
                 0);
    }

    void loadWheelDraws() {
        EngineFixture f;
        QString error;
        QList<QVariantList> rows;
        QDate date(1960, 1, 2);
        // 10,005 Bari draws from 1960-01-02, spaced by NextDrawDate. N1 is i % 90 + 1 and N2 to N5
        // are 3 to 6, except in the newest draw, where those four are null.
        for (int i = 0; i < 10005; ++i, date = NextDrawDate(date)) {
            QVariantList row{date, QStringLiteral("BA"), i % 90 + 1};
            for (int p = 3; p < 7; ++p)
                row << (i == 10004 ? QVariant() : QVariant(p));
            rows << row;
        }
        QVERIFY2(InsertRows(*f.dm,
                            QStringLiteral("insert into LOTTO1 (DATAESTRA, RUOTA, N1, N2, N3, N4, "
                                           "N5) values (?, ?, ?, ?, ?, ?, ?)"),
                            rows, error),
                 qPrintable(error));
        // After the loop, date is one draw past the newest, so the day before it is not earlier
        // than the newest draw.
        const QDate last = date.addDays(-1);

        // A later end date still loads at most 10,000 draws, newest first. The newest draw, i =
        // 10004, has N1 = 10004 % 90 + 1 = 15, and its nulls read as 0.
        QCOMPARE(f.engine.LoadWheelDraws(QStringLiteral("BA"), last.addDays(7)), 10000);
        QCOMPARE(f.engine.Draws().front().numbers, (std::array<int, 5>{15, 0, 0, 0, 0}));
        QVERIFY(f.engine.Draws().front().date > f.engine.Draws().back().date);
        // Only the draws of 1960-01-02 and 1960-01-05 fall on or before 1960-01-06, and the newer
        // of them comes first.
        QCOMPARE(f.engine.LoadWheelDraws(QStringLiteral("BA"), QDate(1960, 1, 6)), 2);
        QCOMPARE(f.engine.Draws().front().date, QDate(1960, 1, 5));
        // Loading from a date runs forwards: the first draw on or after 1960-01-04 is at the
        // front. The next one, i = 2, with numbers 3, 3, 4, 5, 6, follows it, and again no more
        // than 10,000 are loaded.
        QCOMPARE(f.engine.LoadWheelDrawsFrom(QStringLiteral("BA"), QDate(1960, 1, 4)), 10000);
        QCOMPARE(f.engine.Draws().front().date, QDate(1960, 1, 5));
        QCOMPARE(f.engine.Draws()[1].numbers, (std::array<int, 5>{3, 3, 4, 5, 6}));
        // A wheel with no draws gives 0, and a code containing a quote finds no rows instead of
        // failing.
        QCOMPARE(f.engine.LoadWheelDraws(QStringLiteral("CA"), last), 0);
        QCOMPARE(f.engine.LoadWheelDraws(QStringLiteral("B'A"), last), 0);

        f.dm->CloseDatabase();
        // With the database closed, the load returns -1, sets the error text and leaves the draw
        // list empty.
        QCOMPARE(f.engine.LoadWheelDraws(QStringLiteral("BA"), last), -1);
        QVERIFY2(f.engine.GetErrorText().startsWith(
                     QStringLiteral("Errore in caricamento estrazioni:\r\n")),
                 qPrintable(f.engine.GetErrorText()));
        QVERIFY(f.engine.Draws().empty());
    }
};

SORTAVO_TEST_MAIN_IN_PARTS(TestLottoRecompute)
#include "tst_lotto_recompute.moc"
