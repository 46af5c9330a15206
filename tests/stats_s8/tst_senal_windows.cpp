/*
 * A Qt Test suite drives the SuperEnalotto statistics windows against a real module database: the
 * hub, the five-ranking window, the pyramid, the three per-position windows, printing and the
 * notes list. Each test builds a Fixture, which writes a generated archive and, unless told not
 * to, recomputes the statistics up to the module's cut-off date. The test then opens a window,
 * clicks buttons or emits cellDoubleClicked, and checks grid texts, cell backgrounds, dialog texts
 * and snapshots of the statistics tables. The fake dialogs, modal runner and shell are shared
 * through the fixture, so any answers or modal handlers they need are queued before the click that
 * uses them.
 */
#include "common/grid/banded_grid.h"
#include "common/grid/grid_model.h"
#include "common/helpers.h"
#include "common/private_messages.h"
#include "common/progress.h"
#include "common/skin.h"
#include "common/stats_date_band.h"
#include "common/window_job.h"
#include "report/report_texts.h"
#include "stats_s8/s8_stat_windows.h"
#include "stats_s8/s8_stats_hub_window.h"
#include "stats_s8/tdms8.h"
#include "storage/connection.h"
#include "storage/sql_text.h"
#include "storage/tdm1.h"
#include "tests/stats_l8/lotto_db.h"
#include "tests/stats_s8/senal_fixture.h"
#include "tests/support/fake_seams.h"
#include "tests/support/find_child.h"
#include "tests/support/job_presses.h"
#include "tests/support/number_picker_answer.h"
#include "tests/support/test_db.h"
#include "tools/notes_windows.h"
#include "tools/tdm_note.h"

#include <QCheckBox>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

namespace {

// A list of plain ASCII texts.
QStringList Latin1List(std::initializer_list<const char*> texts) {
    QStringList list;
    for (const char* text : texts)
        list << QString::fromLatin1(text);
    return list;
}

// Contest i places back from the newest holds 6i + 1 .. 6i + 6 (mod 90) in N1..N6, the next
// number as Jolly and i mod 90 + 1 as SuperStar, except 90, never the SuperStar.
SenalArchive CyclicArchive(int count) {
    // Index 0 is the oldest contest and dates rise from there, so archive.back() is the newest and
    // archive.front() the oldest.
    SenalArchive archive(static_cast<size_t>(count));
    QDate date(2001, 1, 2);
    for (int j = 0; j < count; ++j) {
        SenalContest& contest = archive[size_t(j)];
        contest.date = date;
        date = NextContestDate(date);
        // The newest contest (j = count - 1) gets age 0; with 200 contests, j = 0 gets age 199.
        const int age = count - 1 - j;
        // c = 6 fills the Jolly: at age 0 that is 7, and at age 14 it is (84 + 6) % 90 + 1 = 1.
        for (int c = 0; c < 7; ++c)
            contest.numbers[size_t(c)] = (6 * age + c) % 90 + 1;
        // Ages 89 and 179 would give 90, so they store 0 instead; 89 is therefore the oldest
        // recorded SuperStar in range, at age 88.
        contest.numbers[7] = age % 90 + 1 == 90 ? 0 : age % 90 + 1;
    }
    return archive;
}

// Members initialise in declaration order: dm opens the module of folder, and engine and notes
// then bind to *dm, so they must stay declared after it.
struct Fixture {
    TestProgramFolder folder;
    std::unique_ptr<TDM1> dm = folder.OpenModule();
    TDMS8 engine{*dm};
    TdmNote notes{*dm};
    FakeDialogs dialogs;
    FakeModal modal;
    FakeShell shell;
    SenalArchive archive;

    // With recompute false the statistics start stale, which the hub tests need. With contests set
    // to 0 nothing is written, leaving an empty archive.
    explicit Fixture(int contests = 200, bool recompute = true)
        : archive(CyclicArchive(contests)) {
        notes.LoadNotes();
        QString error;
        // A failed write or recompute stops the whole run with qFatal rather than failing a single
        // test.
        if (contests > 0 && !WriteSenalArchive(*dm, archive, error))
            qFatal("%s", qPrintable(error));
        // Called after the write so that SenalCutOffDate, read just below, covers the contests
        // just written.
        dm->GetSenalCutOffDate();
        NullProgress total, partial;
        if (recompute && !engine.UpdateSenalStatistics(total, partial, dm->SenalCutOffDate))
            qFatal("%s", qPrintable(engine.GetErrorText()));
    }
};

// Columns are looked up by field name, so the checks do not depend on column order.
QColor Background(BandedGrid& grid, int row, const QString& field) {
    return grid.Model()->StyleAt(row, grid.Model()->ColumnOf(field)).background;
}

// This is the displayed text, which is empty for values the window leaves blank, such as a
// SuperStar delay that was never recorded.
QString Text(BandedGrid& grid, int row, const QString& field) {
    return grid.Model()->DisplayText(row, grid.Model()->ColumnOf(field));
}

// Each entry is "field=caption", so a single comparison checks both the field names and the
// headings, in layout order.
QStringList Captions(const BandedGrid& grid) {
    QStringList captions;
    for (const GridColumn& column : grid.Layout().columns)
        captions << column.field + QLatin1Char('=') + column.caption;
    return captions;
}

// This runs the external pdftotext with "-layout" and "-" as the output, so the text comes back on
// stdout. If the tool cannot be started the result is empty, and the contains checks fail.
QString PdfText(const QString& pdf) {
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    text.waitForFinished();
    return QString::fromUtf8(text.readAllStandardOutput());
}

// These are taken from the styles themselves: Yellow marks highlighted numbers and Green marks
// annotated ones.
const QColor Yellow = cxStyleHighlight().background;
const QColor Green = cxStyleNota().background;
const QColor NumberColour(240, 202, 166);
// The game code under which notes are stored and queried.
const QString S8 = QStringLiteral("S8");
// Both texts are followed directly by the date of the newest contest in the hub's info line.
const QString AlignedText =
    QStringLiteral("Le statistiche sono allineate all'ultima estrazione in archivio del:");
const QString NotAlignedText =
    QStringLiteral("Le statistiche NON sono allineate all'ultima estrazione in archivio del:");

} // namespace

class TestSenalWindows : public QObject {
    Q_OBJECT

private slots:
    // The C locale formats decimals with '.', which the expected texts such as "6.098" rely on.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void hubRecomputesAndAligns() {
        // No recompute yet, so the hub opens not aligned and with its progress panel shown.
        Fixture f(200, false);
        const QDate last = f.archive.back().date;
        TfrmVornS8STATS hub;
        hub.show();
        QCOMPARE(hub.windowTitle(), QStringLiteral("Statistiche SUPERENALOTTO"));
        QCOMPARE(hub.TitleLabel()->text(), QStringLiteral("STATISTICHE SUPERENALOTTO"));
        QCOMPARE(hub.InfoLine()->text(), NotAlignedText + DateToSqlText(last));
        QCOMPARE(hub.RecomputeButton()->text(), QStringLiteral("Rielabora statistiche"));
        QVERIFY(!hub.ProgressPanel()->isHidden());

        // The click returns only after the recompute has finished. Success shows no dialog,
        // changes the button caption, hides the panel and resets the total bar to 0.
        hub.RecomputeButton()->click();
        QVERIFY2(f.dialogs.shown.isEmpty(), qPrintable(f.dialogs.LastText()));
        QCOMPARE(hub.InfoLine()->text(), AlignedText + DateToSqlText(last));
        QCOMPARE(hub.RecomputeButton()->text(), QStringLiteral("Forza ricalcolo"));
        QVERIFY(hub.ProgressPanel()->isHidden());
        QCOMPARE(hub.TotalBar()->value(), 0);

        // A contest entered later: the recompute fetches the date anew and uses it.
        SenalArchive next = {f.archive.front()};
        next[0].date = NextContestDate(last);
        QString error;
        QVERIFY2(WriteSenalArchive(*f.dm, next, error), qPrintable(error));
        // The cut-off is refreshed before ShowAlignment, so the info line names the new date and
        // reads as not aligned.
        f.dm->GetSenalCutOffDate();
        hub.ShowAlignment();
        QCOMPARE(hub.InfoLine()->text(), NotAlignedText + DateToSqlText(next[0].date));
        hub.RecomputeButton()->click();
        QCOMPARE(hub.InfoLine()->text(), AlignedText + DateToSqlText(next[0].date));
    }

    // "Interrompi" on the hub and on a statistic window's red band leaves the previous
    // statistics; the band's recompute shows its progress and then brings the window up to date.
    void stoppedRecomputesKeepThePreviousStatistics() {
        Fixture f(200, false);
        TfrmVornS8STATS hub;
        hub.show();
        // The first recompute succeeds. The snapshot is taken after it and before the new contest
        // is written, so it holds the statistics that the stopped runs must leave untouched.
        hub.RecomputeButton()->click();
        const QStringList before = SenalStatisticsSnapshot(*f.dm);
        SenalArchive next = {f.archive.front()};
        next[0].date = NextContestDate(f.archive.back().date);
        QString error;
        QVERIFY2(WriteSenalArchive(*f.dm, next, error), qPrintable(error));
        f.dm->GetSenalCutOffDate();
        hub.ShowAlignment();
        PressDuringNextJob(hub.StopButton(), 4); // stages part written
        hub.RecomputeButton()->click();
        // A stop shows only JobStoppedText, with no error dialog.
        QCOMPARE(f.dialogs.Texts(), QStringList{JobStoppedText});
        QCOMPARE(SenalStatisticsSnapshot(*f.dm), before);

        TfrmVornS8PIRAESTRA window;
        window.show();
        StatsDateBand* band = window.findChild<StatsDateBand*>();
        // The window opens after the new contest, so its date band is stale.
        QVERIFY(band->IsStale());
        PressDuringNextJob(band->StopButton(), 4);
        band->RecomputeButton()->click();
        QCOMPARE(f.dialogs.Texts(), (QStringList{JobStoppedText, JobStoppedText}));
        QCOMPARE(SenalStatisticsSnapshot(*f.dm), before);
        QVERIFY(band->IsStale());
        // After the stop, the band's stop button and progress bar are hidden again.
        QVERIFY(band->StopButton()->isHidden());
        QVERIFY(band->ProgressBar()->isHidden());

        // No press is pending now, so this run completes: no dialog is added, the band turns
        // current, and the tables differ from the snapshot.
        band->RecomputeButton()->click();
        QCOMPARE(f.dialogs.shown.size(), 2);
        QVERIFY(!band->IsStale());
        QVERIFY(band->ProgressBar()->maximum() > 0);
        QVERIFY(SenalStatisticsSnapshot(*f.dm) != before);
    }

    void hubTellsWhyARecomputeFailed() {
        // Frequency needs 10 outings, so the recompute fails on number 1 and the hub shows the
        // engine's text with "Errore:" in front.
        Fixture f(100, false); // six or seven outings per number
        TfrmVornS8STATS hub;
        hub.show();
        hub.RecomputeButton()->click();
        QCOMPARE(f.dialogs.Texts(),
                 QStringList{QStringLiteral("Errore:N.1 SUPERENALOTTO Non trovate 10 uscite x la "
                                            "frequenza ! La data massima estrazione è troppo "
                                            "bassa!")});
        // The message reaches the user through the dialog only; the fixture's own engine keeps an
        // empty error text.
        QVERIFY(f.engine.GetErrorText().isEmpty());
        QVERIFY(hub.InfoLine()->text().startsWith(NotAlignedText));

        // An empty archive gets the empty-archive text of the failure message.
        Fixture empty(0, false);
        TfrmVornS8STATS emptyHub;
        emptyHub.show();
        emptyHub.RecomputeButton()->click();
        QCOMPARE(empty.dialogs.LastText(),
                 QStringLiteral(
                     "Errore:Archivio del SuperEnalotto vuoto: nessun concorso da elaborare."));
    }

    void hubButtonsOpenTheirWindows() {
        Fixture f;
        TfrmVornS8STATS hub;
        hub.show();
        QStringList captions;
        for (const QPushButton* button : hub.findChildren<QPushButton*>())
            captions << button->text();
        // "RITARDI - FREQUENZE " has a trailing space and must match exactly.
        for (const char* caption : {"RITARDI - FREQUENZE ", "TABULATO PIRAMIDALE (o Analitico)",
                                    "Numeri annotati", "RITARDI", "FREQUENZE", "RAPP. RIT/FREQ."})
            QVERIFY2(captions.contains(QString::fromLatin1(caption)), caption);
        QStringList headings;
        for (const QLabel* label : hub.findChildren<QLabel*>())
            headings << label->text();
        QVERIFY(headings.contains(QStringLiteral("NUMERI SINGOLI QUALSIASI POSIZIONE")));
        QVERIFY(headings.contains(QStringLiteral("POSIZIONALI")));
        // Buttons are found by object name and clicked in turn. The modal fake records each window
        // class in click order, and the hub stays visible throughout.
        for (const char* name : {"btnRitFreq", "btnPiramide", "btnNote", "btnRitardiPos",
                                 "btnFrequenzePos", "btnRapportoPos"})
            Button(hub, name)->click();
        QCOMPARE(f.modal.shownClasses,
                 (Latin1List({"TfrmVornS8RITFESTRA", "TfrmVornS8PIRAESTRA", "TfrmVornL8NOTE",
                              "TfrmVornS8RITAPOS", "TfrmVornS8FREQPOS", "TfrmVornS8RPRFPOS"})));
        QVERIFY(hub.isVisible());
    }

    void aSystemChosenFromTheNotesGoesToTheMainWindow() {
        Fixture f;
        // Seven numbers are noted, so the integral system below combines seven numbers.
        for (int n : {5, 12, 40, 77, 81, 88, 90})
            QVERIFY(f.notes.ToggleNote(S8, n));
        // The receiver stands in for the main window and keeps every private message delivered to
        // it.
        struct Receiver : QObject {
            QList<int> messages;
            bool event(QEvent* event) override {
                if (const int message = PrivateMessage::MessageOf(event)) messages << message;
                return QObject::event(event);
            }
        } mainWindow;
        SetMainWindowHandle(&mainWindow);
        f.modal.Push([](QDialog& dialog) {
            static_cast<TfrmVornL8NOTE&>(dialog).IntegralLinkClicked(4); // sestine of 7 numbers
            return dialog.result();
        });
        TfrmVornS8STATS hub;
        hub.show();
        Button(hub, "btnNote")->click();
        // Choosing a system from the notes closes the hub with Accepted.
        QCOMPARE(hub.result(), int(QDialog::Accepted));
        // The message to the main window is posted, so it is delivered explicitly here. The handle
        // is cleared afterwards so that no later code reaches this local object.
        QCoreApplication::sendPostedEvents(&mainWindow);
        SetMainWindowHandle(nullptr);
        QCOMPARE(mainWindow.messages, QList<int>{PrivateMessage::MsgOpenSenalChoice});
        // The global choice records the integral kind: combinations of 6 built from the 7 noted
        // numbers.
        QCOMPARE(TSceltaLottoSis.Kind, QStringLiteral("I"));
        QCOMPARE(TSceltaLottoSis.ComboLength, 6);
        QCOMPARE(TSceltaLottoSis.NumberCount, 7);
    }

    // Delays and frequencies: the five rankings side by side, frequencies and ratios with
    // three decimals; a double-click annotates the number for the SuperEnalotto.
    void delaysAndFrequencies() {
        Fixture f;
        TfrmVornS8RITFESTRA window;
        window.show();
        BandedGrid& grid = *window.Grid();
        QCOMPARE(window.windowTitle(),
                 QStringLiteral("Statistiche : SUPERENALOTTO : Ritardi e frequenze per numero"));
        QCOMPARE(window.TitleLabel()->text(), QStringLiteral("RITARDI/FREQUENZE SUPERENALOTTO"));
        QVERIFY(window.InfoLabel()->isHidden());
        QCOMPARE(grid.Layout().bandCaptions, (Latin1List({"", "RITARDO", "FREQUENZA", "RIT./FREQ.",
                                                          "Ultimi 2 Rit", "Ultimi 3 Rit."})));
        QCOMPARE(Captions(grid),
                 (Latin1List({"POS=Pos.", "NR=N.", "VR=V.", "NF=N.", "VF=V.", "NRF=N.", "VRF=V.",
                              "NS2=N.", "VS2=V.", "NS3=N.", "VS3=V."})));
        QCOMPARE(grid.RowCount(), 90);
        // 85..90 first come out at age 14, the largest delay; ties are in number order, so 85
        // heads the ranking.
        QCOMPARE(Text(grid, 0, QStringLiteral("NR")), QStringLiteral("85"));
        QCOMPARE(Text(grid, 0, QStringLiteral("VR")), QStringLiteral("14"));
        QCOMPARE(Text(grid, 0, QStringLiteral("VF")), QStringLiteral("6.098")); // 1000 / 164
        QCOMPARE(Text(grid, 0, QStringLiteral("VRF")),
                 QStringLiteral("2.460")); // 15 / (1000 / 164)
        QCOMPARE(Background(grid, 0, QStringLiteral("POS")), SilverColor);
        QCOMPARE(Background(grid, 0, QStringLiteral("NR")), NumberColour);
        QCOMPARE(Background(grid, 0, QStringLiteral("VF")), QColor(Qt::white));

        // 85 heads all three number columns of row 0, so annotating it from NF turns all three
        // green.
        emit grid.cellDoubleClicked(0, QStringLiteral("NF"));
        QVERIFY(f.notes.IsNoted(S8, 85));
        for (const char* field : {"NR", "NF", "NRF"})
            QCOMPARE(Background(grid, 0, QLatin1String(field)), Green);
        // Value and position cells do not annotate, so the count stays at 1.
        emit grid.cellDoubleClicked(0, QStringLiteral("VR"));
        emit grid.cellDoubleClicked(0, QStringLiteral("POS"));
        QCOMPARE(f.notes.NoteCount(S8), 1);
        QVERIFY(Button(window, "btnNote"));
    }

    void pyramid() {
        Fixture f;
        TfrmVornS8PIRAESTRA window;
        window.show();
        BandedGrid& grid = *window.Grid();
        QCOMPARE(window.windowTitle(),
                 QStringLiteral("Tabulato piramidale o analitico SUPERENALOTTO"));
        QCOMPARE(window.TitleLabel()->text(),
                 QStringLiteral("TABULATO PIRAMIDALE (analitico) SUPERENALOTTO"));
        QCOMPARE(Captions(grid),
                 (Latin1List({"RIT=Rit.", "N1=", "N2=", "N3=", "N4=", "N5=", "N6="})));
        // Every number comes out within the 15 newest contests, so the pyramid has 15 rows.
        QCOMPARE(grid.RowCount(), 15);
        QCOMPARE(Text(grid, 0, QStringLiteral("RIT")), QStringLiteral("14")); // largest first
        // Row 14 is delay 0, the newest contest, whose first number is 1.
        QCOMPARE(Text(grid, 14, QStringLiteral("N1")), QStringLiteral("1"));
        QCOMPARE(Background(grid, 14, QStringLiteral("N1")), QColor(Qt::white));
        QCOMPARE(Background(grid, 14, QStringLiteral("RIT")), SilverColor);

        // Contest 15 back repeats 1..6 after 85..90 of contest 14: the pyramid has no zero cells
        // then; write one to see it empty and not annotatable.
        QString error;
        // The table is written directly and RefreshGrid reloads it, because no recompute produces
        // a zero cell from this archive.
        QVERIFY(f.dm->ExecSql(QStringLiteral("x"),
                              QStringLiteral("update FS8PIRAESTRA set N2 = 0 where RIT = 14"),
                              error));
        window.RefreshGrid();
        QCOMPARE(Text(grid, 0, QStringLiteral("N2")), QString());
        // Neither the empty cell nor the delay cell annotates anything.
        emit grid.cellDoubleClicked(0, QStringLiteral("N2"));
        emit grid.cellDoubleClicked(0, QStringLiteral("RIT"));
        QCOMPARE(f.notes.NoteCount(S8), 0);
        // Row 14, column N3 holds 3, from the newest contest.
        emit grid.cellDoubleClicked(14, QStringLiteral("N3"));
        QVERIFY(f.notes.IsNoted(S8, 3));
        QCOMPARE(Background(grid, 14, QStringLiteral("N3")), Green);
    }

    // Per position: the never-drawn number shows empty values at the bottom; the Jolly and the
    // SuperStar are never annotated but can be highlighted; annotated wins over highlighted.
    void positionWindows() {
        Fixture f;
        TfrmVornS8RITAPOS delays;
        delays.show();
        BandedGrid& grid = *delays.Grid();
        QCOMPARE(delays.windowTitle(), QStringLiteral("Ritardi SUPERENALOTTO posizionali"));
        QCOMPARE(delays.TitleLabel()->text(), QStringLiteral("RITARDI SuperEnalotto POSIZIONALI"));
        QCOMPARE(grid.Layout().bandCaptions,
                 (Latin1List({"", "Pos.1", "Pos.2", "Pos.3", "Pos.4", "Pos.5", "Pos.6", "Jolly",
                              "S.Star", "Tutte (1-6)"})));
        // Band 9 ("Tutte (1-6)") and column NA are hidden.
        QVERIFY(!grid.IsBandVisible(9));
        QVERIFY(!grid.IsColumnVisible(QStringLiteral("NA")));
        QCOMPARE(Captions(grid).mid(0, 3), (Latin1List({"POS=P.", "N1=N", "V1=R."})));
        // 90 was never the SuperStar, so it sorts last with a blank value.
        QCOMPARE(Text(grid, 89, QStringLiteral("NS")), QStringLiteral("90"));
        QCOMPARE(Text(grid, 89, QStringLiteral("VS")), QString());
        // 89 was the SuperStar at age 88, the largest recorded SuperStar delay.
        QCOMPARE(Text(grid, 0, QStringLiteral("NS")), QStringLiteral("89"));
        QCOMPARE(Text(grid, 0, QStringLiteral("VS")), QStringLiteral("88"));
        // Only the ratio window has a note label; this one has none.
        QVERIFY(delays.NoteLabel() == nullptr);

        // The highlight picker is answered with 7 and 8.
        f.modal.Push(PickerAnswer({7, 8}));
        delays.HighlightButton()->click();
        emit grid.cellDoubleClicked(0, QStringLiteral("NJ"));
        // Jolly and SuperStar cells never annotate, even when highlighted.
        emit grid.cellDoubleClicked(0, QStringLiteral("NS"));
        QCOMPARE(f.notes.NoteCount(S8), 0);
        // 7 is drawn in column 1 (first at age 1), the Jolly of the newest contest.
        const int row = [&] {
            for (int r = 0; r < 90; ++r)
                if (grid.Value(r, QStringLiteral("N1")).toInt() == 7) return r;
            return -1;
        }();
        QVERIFY(row >= 0);
        emit grid.cellDoubleClicked(row, QStringLiteral("N1"));
        QVERIFY(f.notes.IsNoted(S8, 7));
        for (int r = 0; r < 90; ++r) {
            for (const QString& field :
                 {QStringLiteral("N1"), QStringLiteral("NJ"), QStringLiteral("NS")}) {
                const int n = grid.Value(r, field).toInt();
                const bool plain = field != QLatin1String("N1");
                // In N1, annotation wins over highlighting, so 7 is green there but yellow in the
                // Jolly and SuperStar columns. 8 is yellow wherever it appears, and every other
                // number keeps the plain colour.
                const QColor expected = n == 7   ? (plain ? Yellow : Green)
                                        : n == 8 ? Yellow
                                                 : NumberColour;
                QCOMPARE(Background(grid, r, field), expected);
            }
        }

        TfrmVornS8FREQPOS frequencies;
        frequencies.show();
        QCOMPARE(frequencies.windowTitle(), QStringLiteral("FREQUENZE SUPERENALOTTO posizionali"));
        QCOMPARE(Captions(*frequencies.Grid()).at(2), QStringLiteral("V1=Fr."));
        // 90 has no recorded SuperStar frequency, so its value is left blank.
        QCOMPARE(Text(*frequencies.Grid(), 89, QStringLiteral("VS")), QString());
        QCOMPARE(Text(*frequencies.Grid(), 89, QStringLiteral("NS")), QStringLiteral("90"));
        QCOMPARE(Text(*frequencies.Grid(), 0, QStringLiteral("V1")), QStringLiteral("5.618"));

        TfrmVornS8RPRFPOS ratios;
        ratios.show();
        QCOMPARE(ratios.windowTitle(),
                 QStringLiteral("RAPPORTO RIT/FREQ SUPERENALOTTO posizionali"));
        QCOMPARE(ratios.TitleLabel()->text(),
                 QStringLiteral("RAPPORTO RIT/FREQ SuperEnalotto POSIZIONALI"));
        QCOMPARE(Captions(*ratios.Grid()).at(2), QStringLiteral("V1=Rp."));
        QCOMPARE(ratios.NoteLabel()->text(),
                 QStringLiteral("(N.B. I valori superiori a 1000 o non indicati non hanno "
                                "significato statistico)"));
        QVERIFY(ratios.NoteLabel()->isVisible());
        QCOMPARE(Text(*ratios.Grid(), 89, QStringLiteral("VS")), QString());
    }

    void printingLeavesTheMeaninglessValuesEmpty() {
        Fixture f;
        // Ok answers the landscape print notice; the shell fake records the PDF it is asked to
        // open.
        f.dialogs.answers.enqueue(DialogAnswer::Ok);
        TfrmVornS8RITAPOS window;
        window.show();
        window.PrintButton()->click();
        QCOMPARE(f.dialogs.Texts(), QStringList{PrintNoticeLandscape});
        QCOMPARE(f.shell.calls.size(), 1);
        const QString content = PdfText(f.shell.calls.first().target);
        QVERIFY(content.contains(QStringLiteral("RITARDI SuperEnalotto POSIZIONALI")));
        QVERIFY(content.contains(QStringLiteral("Statistiche aggiornate al:") +
                                 DateToSqlText(f.archive.back().date)));
        QVERIFY(content.contains(QStringLiteral("S.Star")));
        // The unrecorded SuperStar delay is not printed as -1.
        QVERIFY2(!content.contains(QStringLiteral("-1")), qPrintable(content));

        f.dialogs.answers.enqueue(DialogAnswer::Ok);
        TfrmVornS8FREQPOS frequencies;
        frequencies.show();
        frequencies.PrintButton()->click();
        QCOMPARE(f.shell.calls.size(), 2);
        const QString freq = PdfText(f.shell.calls.last().target);
        // 6.667 is 1000 / 150, the frequency of a number at delay 0. No stored 1000 placeholder
        // may appear in the print.
        QVERIFY(freq.contains(QStringLiteral("6.667")));
        QVERIFY2(!freq.contains(QStringLiteral("1000")), qPrintable(freq));
    }

    void notesButtonOpensTheSenalList() {
        Fixture f;
        // 85 is noted before the window opens, so row 0 starts green.
        QVERIFY(f.notes.ToggleNote(S8, 85));
        TfrmVornS8RITFESTRA window;
        window.show();
        QCOMPARE(Background(*window.Grid(), 0, QStringLiteral("NR")), Green);
        // Yes confirms deleting all notes, and the modal handler presses "delete all" inside the
        // list.
        f.dialogs.answers.enqueue(DialogAnswer::Yes);
        f.modal.Push([](QDialog& list) {
            Button(list, "btnEliminaTutte")->click();
            return list.result();
        });
        Button(window, "btnNote")->click();
        QCOMPARE(f.modal.shownClasses, QStringList{QStringLiteral("TfrmVornL8SHOWNOTE")});
        QCOMPARE(f.notes.NoteCount(S8), 0);
        // After the list closes, the grid shows 85 in the plain colour again.
        QCOMPARE(Background(*window.Grid(), 0, QStringLiteral("NR")), NumberColour);
    }
};

// Unlike the engine tests, this needs a GUI application because it creates widgets.
QTEST_MAIN(TestSenalWindows)
#include "tst_senal_windows.moc"
