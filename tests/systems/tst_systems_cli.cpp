/*
 * Drives the sortavo-cli program as a child process and checks its exit status, its Italian
 * messages on standard output and standard error, and the rows it leaves in FSISOUT and FSISCOND
 * or the text files it writes. Each slot calls the program through Cli, which points it at the
 * database of the one TestProgramFolder kept for the whole test object. Tables written by one slot
 * are therefore seen by the next, so several slots first develop a small integral system to put
 * FSISOUT into a known state. TableSummary reopens the database after the process has exited and
 * reads what it committed.
 */
#include "storage/tdm1.h"
#include "tests/support/test_db.h"

#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

namespace {

// Outcome of one run of the program. status is the exit code, or -1 when the process did not exit
// normally, so a crash can never pass for a success or for a refusal.
struct Run {
    int status;
    QString out;
    QString err;
};

// Starts the program from the build's program folder with the arguments exactly as listed and
// waits up to five minutes for it. Both output streams are read whole after it ends and decoded as
// UTF-8, so accented Italian text compares as written.
Run RunCli(const QStringList& args) {
    QProcess process;
    process.start(QStringLiteral(SORTAVO_PROGRAM_DIR "/sortavo-cli"), args);
    process.waitForFinished(300000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// Builds the comma-separated list first..last that the program takes as its NUMERI argument. For
// example, Numbers(1, 4) gives "1,2,3,4", and the result is an empty string when last < first.
QString Numbers(int first, int last) {
    QStringList list;
    for (int n = first; n <= last; ++n)
        list << QString::number(n);
    return list.join(QLatin1Char(','));
}

// Row count and the first and last row of a table, read with the command line's process gone.
QString TableSummary(const TestProgramFolder& folder, const QString& table) {
    // Opens a module of its own on the folder's database for each call and commits before
    // returning, so the read leaves no transaction open when the next run writes. The fourth value
    // sums N1..N6 over all rows as a cheap checksum: for 7,8,9 in class 2 the rows 7,8 / 7,9 / 8,9
    // give 15+16+17 = 48, hence "3 1 3 48". A failed query returns its error text, which then
    // fails any comparison.
    auto dm = folder.OpenModule();
    QSqlQuery query = dm->NewQuery();
    QString error;
    if (!dm->OpenQuery(query,
                       QStringLiteral("select count(*), min(riga), max(riga), sum(N1 + N2 + N3 + "
                                      "N4 + N5 + N6) from ") +
                           table,
                       error))
        return error;
    // An aggregate query always yields one row, so the result of next() is not checked. On an
    // empty table the count is 0 and the other three values are null, which read as empty strings.
    query.next();
    QStringList values;
    for (int c = 0; c < 4; ++c)
        values << query.value(c).toString();
    query.finish();
    dm->Commit();
    return values.join(QLatin1Char(' '));
}

} // namespace

// Qt Test runs the slots in declaration order. The folder and the temporary directory are members,
// so both last across all slots, and the directory is removed only when the object is destroyed.
class TestSystemsCli : public QObject {
    Q_OBJECT

private:
    TestProgramFolder m_folder;
    QTemporaryDir m_dir;

    // Prepending the path first and then --db yields "--db PATH command ...", so every run uses
    // the folder's database.
    Run Cli(QStringList args) {
        args.prepend(m_folder.DatabasePath());
        args.prepend(QStringLiteral("--db"));
        return RunCli(args);
    }
    // Writes a conditions file into the temporary directory as UTF-8 and returns its path,
    // aborting the whole run if the file cannot be opened. The QFile closes as the function
    // returns, so the text is on disk before the program reads it.
    QString Conditions(const QString& name, const QString& text) {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) qFatal("conditions not written");
        file.write(text.toUtf8());
        return path;
    }

private slots:
    // The limit of 20000 is inclusive; above it FSISOUT keeps the previous system.
    void integralLimit_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("k");
        QTest::addColumn<int>("rows"); // 0: refused
        // Each pair straddles the 20000 limit: C(50,3) = 19600 against C(51,3) = 20825, C(18,6) =
        // 18564 against C(19,6) = 27132, and C(90,2) = 4005 against C(90,3) = 117480.
        QTest::newRow("C(50,3)") << 50 << 3 << 19600;
        QTest::newRow("C(51,3)") << 51 << 3 << 0;
        QTest::newRow("C(18,6)") << 18 << 6 << 18564;
        QTest::newRow("C(19,6)") << 19 << 6 << 0;
        QTest::newRow("C(90,2)") << 90 << 2 << 4005;
        QTest::newRow("C(90,3)") << 90 << 3 << 0;
    }
    void integralLimit() {
        QFETCH(int, count);
        QFETCH(int, k);
        QFETCH(int, rows);
        // Resets FSISOUT to the three rows of 7,8,9 in class 2, so the refused case has a known
        // content to compare against, whatever earlier slots left there.
        QCOMPARE(
            Cli({QStringLiteral("develop-integral"), QStringLiteral("7,8,9"), QStringLiteral("2")})
                .status,
            0);
        const QString before = TableSummary(m_folder, QStringLiteral("FSISOUT"));
        QCOMPARE(before, QStringLiteral("3 1 3 48"));
        const Run run =
            Cli({QStringLiteral("develop-integral"), Numbers(1, count), QString::number(k)});
        // A refused system must exit with 1, print the warning on standard error and leave FSISOUT
        // exactly as it was: the same count, first row, last row and checksum.
        if (rows == 0) {
            QCOMPARE(run.status, 1);
            QVERIFY2(run.err.startsWith(QStringLiteral(
                         "ATTENZIONE. \nIl sistema supera il limite massimo di 20000 \n")),
                     qPrintable(run.err));
            QCOMPARE(TableSummary(m_folder, QStringLiteral("FSISOUT")), before);
        } else {
            QCOMPARE(run.status, 0);
            QCOMPARE(run.out,
                     QStringLiteral("Sistema sviluppato in FSISOUT: %1 combinazioni di %2 numeri\n")
                         .arg(rows)
                         .arg(k));
            // Rows are numbered 1..rows, so the summary starts with the count followed by that
            // same value as the minimum and the maximum riga.
            QVERIFY(TableSummary(m_folder, QStringLiteral("FSISOUT"))
                        .startsWith(QStringLiteral("%1 1 %1 ").arg(rows)));
        }
    }

    void refusesBadArguments_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        // Status 1 marks a refused value. Status 2 marks a wrong use of the arguments and comes
        // with the usage line.
        QTest::newRow("class 7") << QStringList{QStringLiteral("1,2,3,4,5,6,7,8"),
                                                QStringLiteral("7")}
                                 << 1
                                 << QStringLiteral("Classe non valida: 7 (ammessa da 2 a 6)\n");
        QTest::newRow("number 91")
            << QStringList{QStringLiteral("1,2,91"), QStringLiteral("2")} << 1
            << QStringLiteral(
                   "Numero non valido: \"91\" (ammessi interi da 1 a 90 separati da virgole)\n");
        QTest::newRow("repeated") << QStringList{QStringLiteral("4,2,4"), QStringLiteral("2")} << 1
                                  << QStringLiteral("Numero ripetuto: 4\n");
        // Three numbers in class 3 are refused: the message asks for at least one more number than
        // the class.
        QTest::newRow("too few")
            << QStringList{QStringLiteral("1,2,3"), QStringLiteral("3")} << 1
            << QStringLiteral(
                   "Per un sistema di classe 3 servono da 4 a 90 numeri: ne sono stati dati 3\n");
        QTest::newRow("no class")
            << QStringList{QStringLiteral("1,2,3")} << 2
            << QStringLiteral("Uso: sortavo-cli develop-integral NUMERI CLASSE [--txt FILE]\n");
    }
    void refusesBadArguments() {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QString, message);
        // The command name comes first, then the row's arguments, all after the --db option that
        // Cli adds.
        const Run run = Cli(QStringList{QStringLiteral("develop-integral")} + args);
        QCOMPARE(run.status, status);
        QCOMPARE(run.err, message);
    }

    // build-system writes the proved system into FSISOUT (or a text file) with its summary; a
    // refused request leaves FSISOUT as it was.
    void buildSystem() {
        // Puts FSISOUT into the known three-row state before the runs that must not change it.
        QCOMPARE(
            Cli({QStringLiteral("develop-integral"), QStringLiteral("7,8,9"), QStringLiteral("2")})
                .status,
            0);
        const QString before = TableSummary(m_folder, QStringLiteral("FSISOUT"));
        // Ten numbers with K 5, P 3 and T 4. The guarantee 4 lies outside 1..3 and is refused with
        // status 1.
        const Run refused = Cli({QStringLiteral("build-system"), Numbers(1, 10),
                                 QStringLiteral("5"), QStringLiteral("3"), QStringLiteral("4")});
        QCOMPARE(refused.status, 1);
        QCOMPARE(refused.err, QStringLiteral("Garanzia non valida: 4 (ammessa da 1 a 3).\n"));
        // An unknown option such as --x is a usage error with status 2, not a refused value.
        const Run usage = Cli({QStringLiteral("build-system"), Numbers(1, 10), QStringLiteral("5"),
                               QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("--x"),
                               QStringLiteral("1")});
        QCOMPARE(usage.status, 2);
        QVERIFY(usage.err.startsWith(QStringLiteral("Uso: sortavo-cli build-system NUMERI K P T")));
        // Neither failed run may have changed FSISOUT.
        QCOMPARE(TableSummary(m_folder, QStringLiteral("FSISOUT")), before);

        // Twenty numbers 71..90 with K 5, P 5, T 3, --righe 42 and --seme 3. The guarantee is
        // verified over every draw of 5 among the 20 numbers played, C(20,5) = 15504, which is the
        // figure printed.
        const Run run = Cli({QStringLiteral("build-system"), Numbers(71, 90), QStringLiteral("5"),
                             QStringLiteral("5"), QStringLiteral("3"), QStringLiteral("--righe"),
                             QStringLiteral("42"), QStringLiteral("--seme"), QStringLiteral("3")});
        QCOMPARE(run.status, 0);
        QVERIFY2(run.out.endsWith(QStringLiteral(" combinazioni, garanzia 3 punti con 5 numeri "
                                                 "estratti tra i 20 giocati, verificata su 15504 "
                                                 "casi\n")),
                 qPrintable(run.out));
        // The row count is the third space-separated word of the output, index 2 for section(). It
        // must lie between 1 and the --righe value.
        const int rows = run.out.section(QLatin1Char(' '), 2, 2).toInt();
        QVERIFY(rows >= 1 && rows <= 42);
        QVERIFY(TableSummary(m_folder, QStringLiteral("FSISOUT"))
                    .startsWith(QStringLiteral("%1 1 %1 ").arg(rows)));
        // check-coverage on FSISTEST and FSISOUT, with 5 and 3 over the same twenty numbers, must
        // exit with 0, which checks again what was just built.
        QCOMPARE(Cli({QStringLiteral("check-coverage"), QStringLiteral("FSISTEST"),
                      QStringLiteral("FSISOUT"), QStringLiteral("5"), QStringLiteral("3"),
                      Numbers(71, 90)})
                     .status,
                 0);

        // Two fixed numbers in every row of the text file; FSISOUT untouched.
        const QString path = m_dir.filePath(QStringLiteral("costruito.txt"));
        // Snapshot of the built system, to show that the --txt run below writes only the file.
        const QString built = TableSummary(m_folder, QStringLiteral("FSISOUT"));
        // Twelve numbers with K 4, P 4, T 2, with 5 and 1 given through --fissi and --secondi 2,
        // written to a text file instead of the table.
        const Run text = Cli({QStringLiteral("build-system"), Numbers(1, 12), QStringLiteral("4"),
                              QStringLiteral("4"), QStringLiteral("2"), QStringLiteral("--fissi"),
                              QStringLiteral("5,1"), QStringLiteral("--secondi"),
                              QStringLiteral("2"), QStringLiteral("--txt"), path});
        QCOMPARE(text.status, 0);
        QVERIFY2(text.out.contains(QStringLiteral(" (2 numeri fissi in ogni combinazione)")),
                 qPrintable(text.out));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        int line = 0;
        // Each nonempty line reads "row,n1,n2,n3,n4", and trimmed() drops the CR of the CR LF
        // ending. The row numbers must count up from 1, and the four numbers must include both 1
        // and 5.
        for (const QByteArray& row : file.readAll().split('\n')) {
            if (row.isEmpty()) continue;
            const QList<QByteArray> fields = row.trimmed().split(',');
            QCOMPARE(fields.size(), 5);
            QCOMPARE(fields[0].toInt(), ++line);
            QVERIFY(fields.mid(1).contains("1") && fields.mid(1).contains("5"));
        }
        // Requires at least one line, so an empty file cannot pass the loop above.
        QVERIFY(line >= 1);
        QCOMPARE(TableSummary(m_folder, QStringLiteral("FSISOUT")), built);
    }

    void textFileOfTheIntegral() {
        const QString path = m_dir.filePath(QStringLiteral("integrale.txt"));
        const QString before = TableSummary(m_folder, QStringLiteral("FSISOUT"));
        // Any order on the command line; the file of 1,2,3 in class 2 starts with 1,1,2.
        const Run run = Cli({QStringLiteral("develop-integral"), QStringLiteral("3,1,2"),
                             QStringLiteral("2"), QStringLiteral("--txt"), path});
        // The output names the file and the count C(3,2) = 3. Each file row holds the row number
        // and then the two numbers in ascending order, and each ends in CR LF.
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out,
                 QStringLiteral("Sistema salvato in file:%1 (3 combinazioni)\n").arg(path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("1,1,2\r\n2,1,3\r\n3,2,3\r\n"));
        // Writing to --txt leaves the table alone.
        QCOMPARE(TableSummary(m_folder, QStringLiteral("FSISOUT")), before);
    }

    // Empty arguments are refused, never read as "none": FSISOUT stays as it was.
    void emptyArgumentsAreRefused() {
        // Develops C(12,5) = 792 rows, a content that a run developing 1,2,3 in class 2 by mistake
        // would visibly change.
        QCOMPARE(
            Cli({QStringLiteral("develop-integral"), Numbers(1, 12), QStringLiteral("5")}).status,
            0);
        const QString before = TableSummary(m_folder, QStringLiteral("FSISOUT"));
        // QString() passes a real empty argument to the process, not a missing one. The program
        // must refuse it with status 2 instead of reading it as no file.
        Run run = Cli({QStringLiteral("develop-integral"), QStringLiteral("1,2,3"),
                       QStringLiteral("2"), QStringLiteral("--txt"), QString()});
        QCOMPARE(run.status, 2);
        QCOMPARE(run.err, QStringLiteral("Nome del file vuoto dopo --txt: indicare il file di "
                                         "testo da scrivere.\n"));
        QCOMPARE(TableSummary(m_folder, QStringLiteral("FSISOUT")), before);
        // RunCli is called directly so that the value after --db itself can be empty.
        run = RunCli({QStringLiteral("--db"), QString(), QStringLiteral("develop-integral"),
                      QStringLiteral("1,2,3"), QStringLiteral("2")});
        QCOMPARE(run.status, 2);
        QCOMPARE(run.err, QStringLiteral("Percorso del database vuoto dopo --db: indicare il "
                                         "database da usare.\n"));
    }

    // A write that fails for lack of room says so in Italian, and leaves no file behind.
    void textFileThatCannotBeWrittenWhole() {
        // The file would hold C(40,4) = 91390 rows, far more than the 64 KB the child may write.
        const QString path = m_dir.filePath(QStringLiteral("troppo.txt"));
        QProcess process;
        // The modifier runs in the child after the fork and before the program starts, so only the
        // program gets the limit. SIGXFSZ is ignored because its default action kills the process.
        // With the signal ignored, the oversized write fails with an error that the program must
        // report itself.
        process.setChildProcessModifier([] {
            // The file may not grow past 64 KB, as on a full disk.
            ::signal(SIGXFSZ, SIG_IGN);
            // Soft and hard limits are both 64 KB, so the program cannot raise its own limit
            // again.
            const rlimit limit{64 * 1024, 64 * 1024};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        });
        process.start(QStringLiteral(SORTAVO_PROGRAM_DIR "/sortavo-cli"),
                      {QStringLiteral("--db"), m_folder.DatabasePath(),
                       QStringLiteral("develop-integral"), Numbers(1, 40), QStringLiteral("4"),
                       QStringLiteral("--txt"), path});
        // The process is started here rather than through RunCli, so the exit code and the error
        // stream are read directly.
        QVERIFY(process.waitForFinished(120000));
        const QString err = QString::fromUtf8(process.readAllStandardError());
        QCOMPARE(process.exitCode(), 1);
        QVERIFY2(err.contains(QStringLiteral("file troppo grande per il disco o per i limiti del "
                                             "sistema")),
                 qPrintable(err));
        // The partly written file must be removed, not left cut off at the limit.
        QVERIFY(!QFile::exists(path));
    }

    // Conditions files with CR line ends are read; a huge one, or a device, is not.
    void conditionsFileLineEndsAndSize() {
        // The same two filters are written once with CR-only line ends and once with LF. The
        // program's outputs for the two files must match exactly.
        const QString cr =
            Conditions(QStringLiteral("cr.txt"), QStringLiteral("DISPARI 1 2\rDECINA 1\r"));
        const QString lf =
            Conditions(QStringLiteral("lf.txt"), QStringLiteral("DISPARI 1 2\nDECINA 1\n"));
        const Run withCr =
            Cli({QStringLiteral("count-conditioned"), Numbers(1, 30), QStringLiteral("4"), cr});
        QCOMPARE(withCr.status, 0);
        QCOMPARE(withCr.out,
                 Cli({QStringLiteral("count-conditioned"), Numbers(1, 30), QStringLiteral("4"), lf})
                     .out);
        // Saved as UTF-16 with its byte order mark.
        const QString utf16 = m_dir.filePath(QStringLiteral("utf16.txt"));
        {
            QFile file(utf16);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // UTF-16 little endian with a byte order mark and CR LF ends. This third encoding and
            // line ending must give the same output as the others.
            QStringEncoder encoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
            file.write(encoder.encode(QStringLiteral("DISPARI 1 2\r\nDECINA 1\r\n")));
        }
        QCOMPARE(
            Cli({QStringLiteral("count-conditioned"), Numbers(1, 30), QStringLiteral("4"), utf16})
                .out,
            withCr.out);
        // /dev/zero never reaches an end, so it must be refused by size at 1 MB, with status 1,
        // rather than read whole.
        const Run device = Cli({QStringLiteral("count-conditioned"), Numbers(1, 30),
                                QStringLiteral("4"), QStringLiteral("/dev/zero")});
        QCOMPARE(device.status, 1);
        QVERIFY2(device.err.contains(QStringLiteral("troppo grande (oltre 1 MB)")),
                 qPrintable(device.err));
    }

    void countConditioned() {
        // DECINA 1 with no values switches decade 1 on with its default 0..0, so no number of
        // 1..10 may appear. DISPARI 1 2 asks for one or two odd numbers.
        const QString path =
            Conditions(QStringLiteral("c.txt"), QStringLiteral("DISPARI 1 2\nDECINA 1\n"));
        // The passing count is one odd, 10 × C(10,3) = 1200, plus two odd, C(10,2) × C(10,2) =
        // 2025, giving 3225 of the C(30,4) = 27405 combinations, with 2 filters applied.
        const Run run =
            Cli({QStringLiteral("count-conditioned"), Numbers(1, 30), QStringLiteral("4"), path});
        QCOMPARE(run.status, 0);
        // 11..30: ten odd, ten even; one or two odd of four.
        QCOMPARE(run.out, QStringLiteral("NUMERI IN GIOCO\tSVILUPPATO IN COMBINAZIONI DA\t"
                                         "COMBINAZIONI DEL SISTEMA INTEGRALE\tFiltri applicati\t"
                                         "COMBINAZIONI DEL SISTEMA FILTRATO\n"
                                         "30\t4\t27405\t2\t%1\n")
                              .arg(10 * 120 + 45 * 45));
        // The value is checked against the system's own range when the file is read, before any
        // counting.
        const QString none =
            Conditions(QStringLiteral("none.txt"), QStringLiteral("DECINE_DIVERSE 3 3\n"));
        const Run zero = Cli({QStringLiteral("count-conditioned"), QStringLiteral("1,2,3,11,12"),
                              QStringLiteral("3"), none});
        QCOMPARE(zero.status, 1); // 3 is not an item: the system has two decades
        QCOMPARE(zero.err,
                 QStringLiteral(
                     "Riga 1: valore non ammesso per DECINE_DIVERSE: 3 (ammessi da 1 a 2)\n"));
        // Any three of 1,2,3,4 include an odd number, since only 2 and 4 are even. DISPARI 0 0
        // therefore passes no combination.
        const QString odd = Conditions(QStringLiteral("odd.txt"), QStringLiteral("DISPARI 0 0\n"));
        const Run nothing = Cli({QStringLiteral("count-conditioned"), QStringLiteral("1,2,3,4"),
                                 QStringLiteral("3"), odd});
        QCOMPARE(nothing.status, 0); // R = 0 is a result
        // The columns are 4 numbers, class 3, C(4,3) = 4 combinations, 1 filter and 0 passing.
        QVERIFY(nothing.out.endsWith(QStringLiteral("4\t3\t4\t1\t0\n")));
    }

    // R = 20000 is developed into FSISCOND, R = 20001 is not; FSISOUT is never touched.
    void conditionedLimit() {
        // Develops 7,8,9 into FSISOUT so the end of the slot can show that the conditioned runs
        // never touch it.
        QCOMPARE(
            Cli({QStringLiteral("develop-integral"), QStringLiteral("7,8,9"), QStringLiteral("2")})
                .status,
            0);
        const QString integral = TableSummary(m_folder, QStringLiteral("FSISOUT"));
        // Group 1 is 1..25 and needs 2 to 3 members in each triple of 1..84. That gives C(25,2) ×
        // 59 + C(25,3) = 300 × 59 + 2300 = 20000, exactly the limit.
        const QString exact = Conditions(QStringLiteral("r20000.txt"),
                                         QStringLiteral("GRUPPO 1 %1 2 3\n").arg(Numbers(1, 25)));
        Run run = Cli(
            {QStringLiteral("develop-conditioned"), Numbers(1, 84), QStringLiteral("3"), exact});
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out, QStringLiteral(
                              "Sistema sviluppato in FSISCOND: 20000 combinazioni di 3 numeri\n"));
        const QString developed = TableSummary(m_folder, QStringLiteral("FSISCOND"));
        QVERIFY(developed.startsWith(QStringLiteral("20000 1 20000 ")));

        // Over 29 numbers in class 4, DISPARI 0 3 with at most two of 1..10 leaves 20001
        // combinations, one over the limit.
        const QString over =
            Conditions(QStringLiteral("r20001.txt"),
                       QStringLiteral("DISPARI 0 3\nGRUPPO 1 %1 0 2\n").arg(Numbers(1, 10)));
        run =
            Cli({QStringLiteral("develop-conditioned"), Numbers(1, 29), QStringLiteral("4"), over});
        // The over-limit request ends with status 1 and the filtered count in the message, and
        // FSISCOND keeps its 20000 rows.
        QCOMPARE(run.status, 1);
        QVERIFY2(run.err.contains(QStringLiteral("Combinazioni del sistema filtrato: 20001.")),
                 qPrintable(run.err));
        QCOMPARE(TableSummary(m_folder, QStringLiteral("FSISCOND")), developed);

        // The text file numbers the passing combinations 1..R.
        const QString path = m_dir.filePath(QStringLiteral("filtrato.txt"));
        // The same request is accepted when written to a text file, which writes all 20001
        // combinations.
        run = Cli({QStringLiteral("develop-conditioned"), Numbers(1, 29), QStringLiteral("4"), over,
                   QStringLiteral("--txt"), path});
        QCOMPARE(run.status, 0);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = file.readAll().split('\n');
        QCOMPARE(lines.size(), 20002);                   // the last is empty after the final CR LF
        QCOMPARE(lines[0], QByteArray("1,1,2,11,12\r")); // at most two of 1..10
        // Index 20000 is the 20001st line, whose row number is 20001.
        QVERIFY(lines[20000].startsWith("20001,"));

        // DISPARI 0 0 on 1,2,3,4 in class 3 passes nothing. For development an empty result is
        // refused with status 1, while count-conditioned reports 0 as a result.
        const QString none =
            Conditions(QStringLiteral("none.txt"), QStringLiteral("DISPARI 0 0\n"));
        run = Cli({QStringLiteral("develop-conditioned"), QStringLiteral("1,2,3,4"),
                   QStringLiteral("3"), none});
        QCOMPARE(run.status, 1);
        QCOMPARE(run.err,
                 QStringLiteral("I filtri applicati, si sovrappongono ed eliminano TUTTE le "
                                "combinazioni.\n\nProvare ad eliminare qualche filtro o a "
                                "renderlo meno \"STRETTO\".\n"));
        QCOMPARE(TableSummary(m_folder, QStringLiteral("FSISCOND")), developed);
        QCOMPARE(TableSummary(m_folder, QStringLiteral("FSISOUT")), integral);
    }
};

// Runs the slots under a core application object, without a GUI.
QTEST_GUILESS_MAIN(TestSystemsCli)
#include "tst_systems_cli.moc"
