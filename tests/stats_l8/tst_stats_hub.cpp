/*
 * Exercises the statistics hub window: its alignment line, the recompute button, stopping a run,
 * refusing other work while a run is going, engine errors, the empty archive, and the buttons that
 * open each statistic window. HubFixture builds a test database with an engine and notes over the
 * same module and writes generated draws into LOTTO1. Tests call GetLottoCutOffDate so the module
 * has the newest date before the hub is shown. FakeDialogs and FakeModal record message texts and
 * the classes of modal windows instead of showing them.
 */
#include "common/helpers.h"
#include "common/private_messages.h"
#include "common/window_job.h"
#include "stats_l8/stats_hub_window.h"
#include "stats_l8/tdms.h"
#include "storage/sql_text.h"
#include "storage/tdm1.h"
#include "tests/stats_l8/lotto_db.h"
#include "tests/support/fake_seams.h"
#include "tests/support/find_child.h"
#include "tests/support/job_presses.h"
#include "tests/support/test_db.h"
#include "tools/notes_windows.h"
#include "tools/tdm_note.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QtTest>

namespace {

const QDate FirstDraw(2023, 1, 3);

struct HubFixture {
    TestProgramFolder folder;
    std::unique_ptr<TDM1> dm = folder.OpenModule();
    TDMS engine{*dm};
    TdmNote notes{*dm};
    FakeDialogs dialogs;
    FakeModal modal;

    HubFixture() { notes.LoadNotes(); }

    // `count` draws two days apart on every wheel; every number comes out once in 18 draws.
    QDate AddDraws(int count) {
        // One prepared insert is reused for every draw and wheel.
        QSqlQuery insert = dm->NewQuery();
        insert.prepare(
            QStringLiteral("insert into LOTTO1 (DATAESTRA, RUOTA, N1, N2, N3, N4, N5, "
                           "NUMESTRA, APPD1, APPD2) values (?, ?, ?, ?, ?, ?, ?, ?, 0, 0)"));
        QDate date = FirstDraw;
        for (int d = 0; d < count; ++d) {
            // Draw d falls on FirstDraw + 2d. After the loop, date holds the last draw's date, or
            // FirstDraw when count is 0.
            date = FirstDraw.addDays(2 * d);
            for (int w = 0; w < WheelCount; ++w) {
                insert.bindValue(0, date);
                insert.bindValue(1, WheelCodes.at(w));
                for (int k = 0; k < 5; ++k)
                    insert.bindValue(2 + k, (5 * d + k + 3 * w) % 90 + 1);
                insert.bindValue(7, d + 1);
                // Any failed insert aborts the test run at once with the driver's message.
                if (!insert.exec()) qFatal("%s", qPrintable(TDM1::MessageOf(insert)));
            }
        }
        dm->Commit();
        return date;
    }

    // The latest draw (of `last`) moves two days on, as a draw entered later; the hub is told.
    void MoveLatestDraw(const QDate& last, TfrmVornStatsHub& hub) {
        QString error;
        // Moves every row of the latest draw two days later.
        QVERIFY(
            dm->ExecSql(QStringLiteral("t"),
                        QStringLiteral("update LOTTO1 set DATAESTRA = '%1' where DATAESTRA = '%2'")
                            .arg(DateToSqlText(last.addDays(2)), DateToSqlText(last)),
                        error));
        // Refreshes the module's cut-off date before the hub reads it.
        dm->GetLottoCutOffDate();
        hub.ShowAlignment();
    }
};

// Prefixes of the info line; the tests append the expected date in SQL text form.
const QString AlignedText =
    QStringLiteral("Le statistiche sono allineate all'ultima estrazione in archivio del: ");
const QString NotAlignedText =
    QStringLiteral("Le statistiche NON sono allineate all'ultima estrazione in archivio del: ");

} // namespace

class TestStatsHub : public QObject {
    Q_OBJECT

private slots:
    void recomputeAligns() {
        HubFixture f;
        const QDate last = f.AddDraws(250);
        f.dm->GetLottoCutOffDate();
        TfrmVornL8STATS hub;
        hub.show();
        QCOMPARE(hub.windowTitle(), QStringLiteral("Statistiche del lotto Italiano"));
        // Before any recompute, the line reports non-alignment with the last draw's date, and the
        // progress panel is visible.
        QCOMPARE(hub.InfoLine()->text(), NotAlignedText + DateToSqlText(last));
        QCOMPARE(hub.RecomputeButton()->text(), QStringLiteral("Rielabora statistiche"));
        QVERIFY(!hub.ProgressPanel()->isHidden());

        // The click returns only when the recompute has ended, so the next checks see its result.
        hub.RecomputeButton()->click();
        QVERIFY2(f.dialogs.shown.isEmpty(), qPrintable(f.dialogs.LastText()));
        QCOMPARE(hub.InfoLine()->text(), AlignedText + DateToSqlText(last));
        // After a run, the button shows the force label, the panel is hidden and the bar is back
        // at 0.
        QCOMPARE(hub.RecomputeButton()->text(), QStringLiteral("Forza ricalcolo"));
        QVERIFY(hub.ProgressPanel()->isHidden());
        QCOMPARE(hub.TotalBar()->value(), 0);

        // A draw entered later: the statistics no longer match it.
        f.MoveLatestDraw(last, hub);
        QCOMPARE(hub.InfoLine()->text(), NotAlignedText + DateToSqlText(last.addDays(2)));
        // The recompute fetches the date anew and uses it.
        hub.RecomputeButton()->click();
        QCOMPARE(hub.InfoLine()->text(), AlignedText + DateToSqlText(last.addDays(2)));
    }

    void aRunningRecomputeCannotBeClosedNorJoined() {
        HubFixture f;
        const QDate last = f.AddDraws(250);
        f.dm->GetLottoCutOffDate();
        TfrmVornL8STATS hub;
        hub.show();
        // Everything a user (or a stray message) tries while the recompute is half done.
        bool tried = false, innerJob = true, commit = true;
        // Starts as Done, so only a real refusal satisfies the check.
        JobEnd second = JobEnd::Done;
        QString innerError;
        // The zero-delay timer fires inside the events processed during the running recompute, so
        // every action below happens mid-job; tried proves it ran.
        QTimer::singleShot(0, &hub, [&] {
            QTest::mouseClick(Button(hub, "btnClose"), Qt::LeftButton);
            hub.close();
            QTest::keyClick(&hub, Qt::Key_Escape);
            QTest::mouseClick(Button(hub, "btnRitardi"), Qt::LeftButton);
            QTest::mouseClick(hub.RecomputeButton(), Qt::LeftButton);
            // A second window job, a nested transaction and a commit are each attempted while the
            // job is running.
            second = RunWindowJob(nullptr, nullptr, [](Progress&) { return true; });
            innerJob = f.dm->RunInOwnTransaction([] { return true; });
            innerError = f.dm->TakeLastError();
            commit = f.dm->Commit();
            tried = true;
        });
        hub.RecomputeButton()->click();
        QVERIFY(tried);
        // The close button, close() and Escape all left the hub open, and no statistic window was
        // opened.
        QVERIFY(hub.isVisible());
        QVERIFY(f.modal.shownClasses.isEmpty());
        QCOMPARE(second, JobEnd::Refused);
        QVERIFY(!innerJob);
        // The nested transaction reports the job-running text through TakeLastError.
        QCOMPARE(innerError, JobAlreadyRunningText);
        QVERIFY(!commit);
        QVERIFY2(f.dialogs.shown.isEmpty(), qPrintable(f.dialogs.LastText()));
        QCOMPARE(hub.InfoLine()->text(), AlignedText + DateToSqlText(last));
        // No window job remains once the click returns.
        QVERIFY(!WindowJobRunning());
        // The tables are those of a complete run: an undisturbed one stores the same.
        const QStringList disturbed = LottoStatisticsSnapshot(*f.dm);
        // A second, undisturbed run must store the same rows.
        hub.RecomputeButton()->click();
        QCOMPARE(LottoStatisticsSnapshot(*f.dm), disturbed);
        // Once the job is over the window closes as usual.
        QTest::mouseClick(Button(hub, "btnClose"), Qt::LeftButton);
        QVERIFY(!hub.isVisible());
    }

    void aStoppedRecomputeKeepsThePreviousStatistics() {
        HubFixture f;
        const QDate last = f.AddDraws(250);
        f.dm->GetLottoCutOffDate();
        TfrmVornL8STATS hub;
        hub.show();
        hub.RecomputeButton()->click();
        const QStringList before = LottoStatisticsSnapshot(*f.dm);
        f.MoveLatestDraw(last, hub);
        // Arranges a press of the stop button during the job that the next click starts.
        PressDuringNextJob(hub.StopButton(), 3);
        hub.RecomputeButton()->click();
        QCOMPARE(f.dialogs.Texts(), QStringList{JobStoppedText});
        // The tables still match the snapshot from the completed run.
        QCOMPARE(LottoStatisticsSnapshot(*f.dm), before);
        QVERIFY(hub.StopButton()->isHidden());
        QVERIFY(hub.InfoLine()->text().startsWith(NotAlignedText));
    }

    void failedRecomputeShowsTheEngineText() {
        HubFixture f;
        f.AddDraws(100); // too few for ten further outings of every number
        f.dm->GetLottoCutOffDate();
        TfrmVornL8STATS hub;
        hub.show();
        hub.RecomputeButton()->click();
        QCOMPARE(f.dialogs.shown.size(), 1);
        // The user sees exactly one error dialog with the engine's message, while the engine's own
        // error text is empty afterwards.
        QVERIFY2(f.dialogs.LastText().startsWith(QStringLiteral("Errore: N.")),
                 qPrintable(f.dialogs.LastText()));
        QVERIFY(f.dialogs.LastText().contains(QStringLiteral("Non trovate 10 uscite")));
        QVERIFY(f.engine.GetErrorText().isEmpty());
        QVERIFY(hub.InfoLine()->text().startsWith(NotAlignedText));
    }

    void anEmptyArchiveIsToldNotLeftBlank() {
        HubFixture f;
        f.dm->GetLottoCutOffDate();
        TfrmVornL8STATS hub;
        hub.show();
        // With no draws, the info line gives guidance instead of a date.
        QCOMPARE(hub.InfoLine()->text(),
                 QStringLiteral("L'archivio è vuoto: caricate le estrazioni dalla finestra "
                                "dell'archivio (\"Carica archivio da file\") prima di elaborare "
                                "le statistiche."));
        hub.RecomputeButton()->click();
        QCOMPARE(f.dialogs.Texts(),
                 QStringList{QStringLiteral(
                     "Errore: Archivio del Lotto vuoto: nessuna estrazione da elaborare.")});
    }

    void aSystemChosenFromTheNotesGoesToTheMainWindow() {
        HubFixture f;
        // Three notes on BA; the handler below picks the first integral link.
        QVERIFY(f.notes.ToggleNote(QStringLiteral("BA"), 5));
        QVERIFY(f.notes.ToggleNote(QStringLiteral("BA"), 12));
        QVERIFY(f.notes.ToggleNote(QStringLiteral("BA"), 40));
        // Stands for the main window: records the private messages it receives.
        struct Receiver : QObject {
            QList<int> messages;
            bool event(QEvent* event) override {
                if (const int message = PrivateMessage::MessageOf(event)) messages << message;
                return QObject::event(event);
            }
        } mainWindow;
        // Points the private-message target at the receiver, so the hub's posted message arrives
        // there.
        SetMainWindowHandle(&mainWindow);
        f.modal.Push([](QDialog& dialog) {
            static_cast<TfrmVornL8NOTE&>(dialog).IntegralLinkClicked(0); // the pairs of 3
            return dialog.result();
        });
        TfrmVornL8STATS hub;
        hub.show();
        Button(hub, "btnNote")->click();
        QCOMPARE(hub.result(), int(QDialog::Accepted)); // the hub closes itself
        // Posted events are delivered only now, so the message is recorded before the handle is
        // cleared.
        QCoreApplication::sendPostedEvents(&mainWindow);
        SetMainWindowHandle(nullptr);
        QCOMPARE(mainWindow.messages, QList<int>{PrivateMessage::MsgOpenLottoChoice});
        QCOMPARE(TSceltaLottoSis.Kind, QStringLiteral("I"));
        QCOMPARE(TSceltaLottoSis.NumberCount, 3);
    }

    void everyButtonOpensItsWindow() {
        HubFixture f;
        TfrmVornL8STATS hub;
        hub.show();
        // Each hub button is paired with the class name FakeModal must record when that button is
        // clicked.
        const QList<std::pair<const char*, const char*>> buttons = {
            {"btnRitardi", "TfrmVornL8RITAESTRA"},   {"btnFrequenze", "TfrmVornL8FREQESTRA"},
            {"btnRapporto", "TfrmVornL8RPRFESTRA"},  {"btnPiramide", "TfrmVornL8PIRAESTRA"},
            {"btnSomma2", "TfrmVornL8RIS2ESTRA"},    {"btnSomma3", "TfrmVornL8RIS3ESTRA"},
            {"btnRuota", "TfrmVornL8XRUOTA"},        {"btnStime", "TfrmVornL8STIMA"},
            {"btnNote", "TfrmVornL8NOTE"},           {"btnGemelli", "TfrmVornL8RIGAGEMEL"},
            {"btnVertibili", "TfrmVornL8RIGAVERTI"}, {"btnRadicali", "TfrmVornL8RIGARADIC"},
            {"btnCadenze", "TfrmVornL8RIGACADEN"}};
        QStringList expected;
        for (const auto& [name, window] : buttons) {
            Button(hub, name)->click();
            expected << QString::fromLatin1(window);
        }
        // The classes are recorded in click order, one for each of the 13 buttons.
        QCOMPARE(f.modal.shownClasses, expected);
        QVERIFY(hub.isVisible()); // no system was chosen: the hub stays open
    }
};

QTEST_MAIN(TestStatsHub)
#include "tst_stats_hub.moc"
