/*
 * Tests program-level helpers without a GUI: the count of groups of k numbers out of up to 90, the
 * cleanup of temporary printouts and spreadsheets in a folder, and the delivery of private
 * messages to the main window. Each slot builds its own inputs, such as a temporary folder or a
 * receiver object, and checks the results with QtTest macros. The message slot sets the global
 * main-window handle to a receiver on its own stack. It puts the handle back to null at the end,
 * so no later code reaches a destroyed object.
 */
#include "app/temp_folder.h"
#include "common/binomial.h"
#include "common/private_messages.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Writes a one-byte file. QVERIFY returns from this void helper when the open fails, so the test
// is marked failed and the write is skipped.
void MakeFile(const QString& path) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("x");
}

// Hidden files are included, so a dot-file that matched the pattern would be counted; directories
// are excluded by QDir::Files.
int Count(const QString& folder, const QString& pattern) {
    return int(QDir(folder).entryList({pattern}, QDir::Files | QDir::Hidden).size());
}

} // namespace

class TestAppLogic : public QObject {
    Q_OBJECT

private slots:
    void combinationCount_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("k");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("90 in sestine") << 90 << 6 << qint64(622614630);
        QTest::newRow("90 in cinquine") << 90 << 5 << qint64(43949268);
        QTest::newRow("90 in quartine") << 90 << 4 << qint64(2555190);
        QTest::newRow("90 in terzine") << 90 << 3 << qint64(117480);
        QTest::newRow("90 in ambi") << 90 << 2 << qint64(4005);
        QTest::newRow("6 in sestine") << 6 << 6 << qint64(1);
        QTest::newRow("5 in sestine") << 5 << 6 << qint64(0);
        QTest::newRow("1 in ambi") << 1 << 2 << qint64(0);
        // Outside n 1..90 or k 2..6 the answer is -1, which is kept apart from 0, the answer when
        // k is larger than n.
        QTest::newRow("n 0 outside") << 0 << 2 << qint64(-1);
        QTest::newRow("n 91 outside") << 91 << 2 << qint64(-1);
        QTest::newRow("k 1 outside") << 90 << 1 << qint64(-1);
        QTest::newRow("k 7 outside") << 90 << 7 << qint64(-1);
    }
    void combinationCount() {
        QFETCH(int, n);
        QFETCH(int, k);
        QFETCH(qint64, expected);
        QCOMPARE(CombinationCount(n, k), expected);
    }

    // Every entry of the table against the product formula, exact at each step.
    void combinationTableWhole() {
        for (int n = 1; n <= 90; ++n)
            for (int k = 2; k <= 6; ++k) {
                // Zero when k exceeds n; otherwise the loop below starts from 1.
                qint64 product = k > n ? 0 : 1;
                // Multiplying before dividing keeps every step exact, because after step i the
                // product equals C(n-k+i, i), an integer. For n=5, k=2: 1*4/1 = 4, then 4*5/2 =
                // 10. The largest intermediate, C(90,6) times 90, still fits in qint64.
                for (int i = 1; i <= k && k <= n; ++i)
                    product = product * (n - k + i) / i;
                QCOMPARE(CombinationCount(n, k), product);
            }
    }

    // 25 printouts go in three starts (10 + 10 + 5); read-only files, folders and other names
    // stay and take no turn; the spreadsheet files have their own ten.
    void cleanTempFiles() {
        QTemporaryDir dir;
        const QString folder = dir.path();
        for (int i = 0; i < 25; ++i)
            MakeFile(folder + QStringLiteral("/pdf_%1.pdf").arg(i, 2, 10, QLatin1Char('0')));
        for (int i = 0; i < 12; ++i)
            MakeFile(folder + QStringLiteral("/xls_%1.xls").arg(i, 2, 10, QLatin1Char('0')));
        for (int i = 0; i < 3; ++i)
            MakeFile(folder + QStringLiteral("/xls_%1.xlsx").arg(i, 2, 10, QLatin1Char('0')));
        // Sorted first, so a read-only file that took a turn would show in the counts.
        MakeFile(folder + QStringLiteral("/pdf_00a.pdf"));
        QVERIFY(QFile::setPermissions(folder + QStringLiteral("/pdf_00a.pdf"),
                                      QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        QVERIFY(QDir(folder).mkdir(QStringLiteral("pdf_folder.pdf")));
        MakeFile(folder + QStringLiteral("/pdf_keep.txt"));
        MakeFile(folder + QStringLiteral("/.pdf_hidden.pdf"));

        // First pass: 10 pdf + 10 of the 12 xls + all 3 xlsx = 23. Second pass: 10 pdf + the last
        // 2 xls = 12. Third pass: the last 5 pdf. Fourth pass: nothing.
        QCOMPARE(CleanTempFiles(folder), 23);
        QCOMPARE(Count(folder, QStringLiteral("pdf_*.pdf")), 15 + 1);
        QCOMPARE(Count(folder, QStringLiteral("xls_*.xls")), 2);
        QCOMPARE(Count(folder, QStringLiteral("xls_*.xlsx")), 0);
        QCOMPARE(CleanTempFiles(folder), 12);
        QCOMPARE(Count(folder, QStringLiteral("pdf_*.pdf")), 5 + 1);
        QCOMPARE(CleanTempFiles(folder), 5);
        QCOMPARE(CleanTempFiles(folder), 0);
        // Only the entries that never take a turn remain, listed in name order: the hidden file,
        // the read-only file, the directory and the file with the wrong extension.
        QCOMPARE(
            QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList({QStringLiteral(".pdf_hidden.pdf"), QStringLiteral("pdf_00a.pdf"),
                         QStringLiteral("pdf_folder.pdf"), QStringLiteral("pdf_keep.txt")}));
    }

    void cleanTempFilesMissingFolder() {
        // A folder that does not exist counts as nothing removed, not as an error.
        QCOMPARE(CleanTempFiles(QStringLiteral("/nonexistent/sortavo/tmp")), 0);
    }

    // A message posted to the main window waits for the message loop.
    void postToMainWindow() {
        // While no main-window handle is set, posting reports failure.
        QCOMPARE(PostToMainWindow(PrivateMessage::MsgOpenLottoChoice), false);
        struct Receiver : QObject {
            QList<int> got;
            bool event(QEvent* event) override {
                // Events for which MessageOf gives 0 are not recorded, so only the private
                // messages land in the list.
                if (const int message = PrivateMessage::MessageOf(event)) got << message;
                return QObject::event(event);
            }
        } receiver;
        SetMainWindowHandle(&receiver);
        QVERIFY(PostToMainWindow(PrivateMessage::MsgOpenSisCond));
        PostPrivateMessage(&receiver, PrivateMessage::MsgDevelopNow);
        // Posted events wait in the queue until they are delivered, so nothing has arrived yet.
        QVERIFY(receiver.got.isEmpty());
        QCoreApplication::sendPostedEvents(&receiver);
        // Both messages arrive in the order they were posted, whether they went through
        // PostToMainWindow or through PostPrivateMessage.
        QCOMPARE(receiver.got, QList<int>({1037, 1035}));
        // The handle must not outlive the stack receiver.
        SetMainWindowHandle(nullptr);
    }
};

QTEST_GUILESS_MAIN(TestAppLogic)
#include "tst_app_logic.moc"
