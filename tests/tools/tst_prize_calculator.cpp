/*
 * Tests the Lotto prize calculator in-process and through the `prize` subcommand of sortavo-cli
 * run as a child process. In-process calls use an Italian default locale, set by init and reset to
 * C by cleanup around each test, so labels show comma decimals and CRLF breaks. The child runs
 * with LC_ALL=C and prints tab-separated columns with dot decimals and LF. The command line
 * numbers kinds one higher than ComputeLottoPrize: 3 there is Ambo, in-process kind 2.
 */
#include "tools/prize_calculator.h"

#include <QLocale>
#include <QProcess>
#include <QtTest>

namespace {

struct CliRun {
    // Stays -1 unless the child exits normally.
    int status = -1;
    QString out;
    QString err;
};

CliRun RunPrize(const QStringList& args) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Forces the C locale so the child prints dot decimals whatever the host settings.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(SORTAVO_PROGRAM_DIR "/sortavo-cli"),
                  QStringList{QStringLiteral("prize")} + args);
    process.waitForFinished(60000);
    CliRun run;
    // A crash is reported as -1 rather than as its exit code.
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// The notice expected for the quaterna played with 12 numbers, in-process and on stderr.
const QString Warning =
    QStringLiteral("** N.B. in schedina si possono giocare al max 10 numeri !!**\r\n"
                   "**      Per poterne giocare di più va usato un sistema  **");

} // namespace

class TestPrizeCalculator : public QObject {
    Q_OBJECT

private slots:
    void init() { QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy)); }
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void labels_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("playable");
        QTest::addColumn<QString>("warning");
        QTest::addRow("ambo with 5")
            << 2 << 5 << QStringLiteral("Con 5 numeri  si mettono in gioco 10 Ambi")
            << QStringLiteral("Il premio per il gioco di Ambo è:235\r\n si mettono in gioco 10 "
                              "Ambi\r\nPer cui il premio risulta:23,50 può essere giocato.")
            << true << QString();
        QTest::addRow("estratto semplice with 3")
            << 0 << 3 << QStringLiteral("Con 3 numeri  si mettono in gioco 3 Estratti semplici")
            << QStringLiteral("Il premio per il gioco di Estratto semplice è:10,52\r\n si mettono "
                              "in gioco 3 Estratti semplici\r\nPer cui il premio risulta:3,51 può "
                              "essere giocato.")
            << true << QString();
        QTest::addRow("one number")
            << 1 << 1 << QStringLiteral("Con 1 numero  si mette in gioco 1 Estratto determinato")
            << QStringLiteral("Il premio per il gioco di Estratto determinato è:51,7\r\n si mette "
                              "in gioco 1 Estratto determinato\r\nPer cui il premio risulta:51,70 "
                              "può essere giocato.")
            << true << QString();
        QTest::addRow("terno with 3")
            << 3 << 3 << QStringLiteral("Con 3 numeri  si mette in gioco 1 Terno")
            << QStringLiteral("Il premio per il gioco di Terno è:4230\r\n si mette in gioco 1 "
                              "Terno\r\nPer cui il premio risulta:4230,00 può essere giocato.")
            << true << QString();
        QTest::addRow("cinquina with 90")
            << 5 << 90 << QStringLiteral("Con 90 numeri  si mettono in gioco 43949268 Cinquine")
            << QStringLiteral("Il premio per il gioco di Cinquina è:5640000\r\n si mettono in "
                              "gioco 43949268 Cinquine\r\nPer cui il premio è inferiore "
                              "all'unità, la giocata non ha senso.")
            << false << QString();
        QTest::addRow("quaterna with 12")
            << 4 << 12 << QStringLiteral("Con 12 numeri  si mettono in gioco 495 Quaterne")
            << QStringLiteral("Il premio per il gioco di Quaterna è:112800\r\n si mettono in "
                              "gioco 495 Quaterne\r\nPer cui il premio risulta:227,88 può essere "
                              "giocato.")
            << true << Warning;
    }
    void labels() {
        QFETCH(int, kind);
        QFETCH(int, count);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, playable);
        QFETCH(QString, warning);
        const LottoPrizeView view = ComputeLottoPrize(kind, count);
        QVERIFY(view.validKind);
        QCOMPARE(view.combinationsLabel, first);
        QCOMPARE(view.prizeLabel, second);
        QCOMPARE(view.playable, playable);
        QCOMPARE(view.warning, warning);
    }

    void countsAndKinds() {
        // Kind 0 offers 9 counts; kind 5 offers 86, matching counts 5 to 90; kind 6 offers none.
        QCOMPARE(LottoPrizeCounts(0).size(), 9);
        QCOMPARE(LottoPrizeCounts(1).constLast(), QStringLiteral("50"));
        QCOMPARE(LottoPrizeCounts(2).constFirst(), QStringLiteral("2"));
        QCOMPARE(LottoPrizeCounts(5).size(), 86);
        QVERIFY(LottoPrizeCounts(6).isEmpty());
        // Kinds outside 0..5 are reported invalid rather than computed.
        QVERIFY(!ComputeLottoPrize(6, 5).validKind);
        QVERIFY(!ComputeLottoPrize(-1, 5).validKind);
    }

    void commandLine() {
        CliRun run = RunPrize({QStringLiteral("3"), QStringLiteral("5")});
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out, QStringLiteral("GIOCATA PER\tNUMERI IN GIOCO\tCOMBINAZIONI\tPREMIO\t"
                                         "PREMIO UNITARIO\nAmbo\t5\t10\t235\t23.50\n"));
        QCOMPARE(run.err, QString());
        run = RunPrize({QStringLiteral("2"), QStringLiteral("1")});
        // Only the data line after the header is compared.
        QCOMPARE(run.out.section(QLatin1Char('\n'), 1, 1),
                 QStringLiteral("Estratto determinato\t1\t1\t51.7\t51.70"));
        run = RunPrize({QStringLiteral("5"), QStringLiteral("12")});
        QCOMPARE(run.status, 0);
        // The warning goes to stderr with CRLF turned into LF plus a trailing newline, while the
        // status stays 0.
        QCOMPARE(run.err, QString(Warning).replace(QStringLiteral("\r\n"), QStringLiteral("\n")) +
                              QLatin1Char('\n'));
        run = RunPrize({QStringLiteral("6"), QStringLiteral("90")});
        // An unplayable result exits with status 1; its message goes to stderr, while stdout still
        // shows the rounded 0.13.
        QCOMPARE(run.status, 1);
        QCOMPARE(run.out.section(QLatin1Char('\n'), 1, 1),
                 QStringLiteral("Cinquina\t90\t43949268\t5640000\t0.13"));
        QCOMPARE(run.err, QStringLiteral("Per cui il premio è inferiore all'unità, la giocata "
                                         "non ha senso.\n"));
        // Status 2 covers an unknown kind, a count outside the kind's range and a missing
        // argument.
        QCOMPARE(RunPrize({QStringLiteral("7"), QStringLiteral("5")}).status, 2);
        QCOMPARE(RunPrize({QStringLiteral("1"), QStringLiteral("10")}).status, 2); // 1..9 only
        QCOMPARE(RunPrize({QStringLiteral("1")}).status, 2);
    }
};

QTEST_GUILESS_MAIN(TestPrizeCalculator)
#include "tst_prize_calculator.moc"
