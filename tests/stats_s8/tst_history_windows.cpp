/*
 * Drives the Lotto and SuperEnalotto history-statistics windows on a fresh database: recalculating
 * through the button, stopping a running job, choosing a wheel, grid texts and colours, notes set
 * by double-click, printing and opening from main-window actions. WindowFixture builds the
 * modules, the fake dialogs, modal runner and shell, and the archives every test uses, before any
 * window exists. Each question a window asks is answered from f.dialogs.answers in queue order, so
 * answers are queued before the click that triggers them. Helpers read a grid cell's text or
 * background by field name.
 */
#include "app/window_table.h"
#include "common/grid/banded_grid.h"
#include "common/grid/grid_model.h"
#include "common/helpers.h"
#include "common/skin.h"
#include "common/window_job.h"
#include "report/report_texts.h"
#include "stats_l8/lotto_history_window.h"
#include "stats_l8/tdms.h"
#include "stats_s8/senal_history_window.h"
#include "stats_s8/tdms8.h"
#include "storage/tdm1.h"
#include "tests/stats_l8/lotto_db.h"
#include "tests/stats_l8/lotto_fixture.h"
#include "tests/stats_s8/senal_fixture.h"
#include "tests/support/fake_seams.h"
#include "tests/support/find_child.h"
#include "tests/support/job_presses.h"
#include "tests/support/test_db.h"
#include "tools/tdm_note.h"

#include <QComboBox>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

namespace {

// The modules of the program on a fresh database holding a small archive of each game.
struct WindowFixture {
    // Members initialise in declaration order, so folder comes before dm, and dm before the
    // engines and notes that take *dm.
    TestProgramFolder folder;
    std::unique_ptr<TDM1> dm = folder.OpenModule();
    TDMS dms{*dm};
    TDMS8 dms8{*dm};
    TdmNote notes{*dm};
    FakeDialogs dialogs;
    FakeModal modal;
    FakeShell shell;
    // 200 Lotto draws; the progress bar's maximum checked after the Lotto replay equals this
    // count.
    Archive lotto = GenerateArchive(200, 11);
    SenalArchive senal = GenerateSenalArchive(180, 12);

    // A constructor cannot use QVERIFY, so a failed archive write aborts the test run with qFatal.
    WindowFixture() {
        QString error;
        if (!WriteArchive(*dm, lotto, error) || !WriteSenalArchive(*dm, senal, error))
            qFatal("%s", qPrintable(error));
        notes.LoadNotes();
        dm->GetLottoCutOffDate();
        dm->GetSenalCutOffDate();
        QLocale::setDefault(QLocale::c());
    }
};

// Display text of a cell, found by the column's field name.
QString Text(BandedGrid& grid, int row, const QString& field) {
    return grid.Model()->DisplayText(row, grid.Model()->ColumnOf(field));
}

QColor Background(BandedGrid& grid, int row, const QString& field) {
    return grid.Model()->StyleAt(row, grid.Model()->ColumnOf(field)).background;
}

QStringList Captions(const BandedGrid& grid) {
    QStringList captions;
    for (const GridColumn& column : grid.Layout().columns)
        captions << column.caption;
    return captions;
}

// Dotted day.month.year form, as used in band captions and printed texts.
QString Date(const QDate& date) {
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

// Converts from UTF-8 so expected texts keep any non-ASCII characters.
QStringList Texts(std::initializer_list<const char*> texts) {
    QStringList list;
    for (const char* text : texts)
        list << QString::fromUtf8(text);
    return list;
}

// Caption text that follows the wheel or game name; the date of the last archive draw comes right
// after it.
const QString BandTail = QStringLiteral(
    " calcolate dal 1946. Valori riportati per ogni numero, dopo le prime 10 uscite. "
    "Statistiche aggiornate al:");

} // namespace

class TestHistoryWindows : public QObject {
    Q_OBJECT

private slots:
    // "Interrompi" during a replay keeps the rows of the previous one, on both games.
    void stoppedReplayKeepsThePreviousRows() {
        WindowFixture f;
        const QString rows = QStringLiteral("select * from %1 order by RUOTA, RIGA");
        TfrmVornL8STORISTAT lotto;
        lotto.show();
        // Index 3 is FIRENZE in the wheel list checked in lottoWindow.
        lotto.WheelChoice()->setCurrentIndex(3);
        f.dialogs.answers.enqueue(DialogAnswer::Yes);
        Button(lotto, "btnRicalcolo")->click();
        // Rows left by the first, completed replay, ordered by wheel and RIGA so the comparisons
        // do not depend on storage order.
        const QStringList lottoBefore = RowTexts(*f.dm, rows.arg(QStringLiteral("FL8STORISTAT")));
        QVERIFY(lottoBefore.size() > 3);
        f.dialogs.answers.enqueue(DialogAnswer::Yes);
        // The stop button is pressed while the next job runs, so the second replay is interrupted.
        PressDuringNextJob(lotto.StopButton());
        Button(lotto, "btnRicalcolo")->click();
        QCOMPARE(f.dialogs.LastText(), JobStoppedText);
        // The stored table and the grid both keep the rows of the previous replay.
        QCOMPARE(RowTexts(*f.dm, rows.arg(QStringLiteral("FL8STORISTAT"))), lottoBefore);
        QCOMPARE(lotto.Grid()->RowCount(), lottoBefore.size());

        TfrmVornS8STORISTAT senal;
        senal.show();
        f.dialogs.answers.enqueue(DialogAnswer::Yes);
        PressDuringNextJob(senal.StopButton());
        Button(senal, "btnRicalcolo")->click();
        QCOMPARE(f.dialogs.LastText(), JobStoppedText);
        // The SuperEnalotto had no earlier replay, so its table stays empty after the stop.
        QCOMPARE(RowTexts(*f.dm, rows.arg(QStringLiteral("FS8STORISTAT"))), QStringList());
        // After a stop, the stop button is hidden again and the tools panel is enabled again.
        QVERIFY(senal.StopButton()->isHidden());
        QVERIFY(senal.ToolsPanel()->isEnabled());
    }

    // The Lotto window opens on no wheel; choosing one shows its rows, the replay asks first
    // and shows the summary rows first; the empty last item returns to no wheel.
    void lottoWindow() {
        WindowFixture f;
        TfrmVornL8STORISTAT window;
        window.show();
        QCOMPARE(window.windowTitle(),
                 QStringLiteral("Statistiche Storico Lotto Italiano (dal 1946): Riepilogo per "
                                "ruota"));
        QCOMPARE(window.TitleLabel()->text(),
                 QStringLiteral("Stat. Storico Lotto: Riepilogo per ruota"));
        QComboBox& wheels = *window.WheelChoice();
        QStringList items;
        for (int i = 0; i < wheels.count(); ++i)
            items << wheels.itemText(i);
        // Item texts are compared exactly, trailing spaces included; the empty last item is the
        // way back to no wheel.
        QCOMPARE(items, (Texts({"- Seleziona Ruota -", "BARI ", "CAGLIARI ", "FIRENZE ", "GENOVA ",
                                "MILANO ", "NAPOLI ", "PALERMO ", "ROMA ", "TORINO", "VENEZIA",
                                "NAZIONALE", ""})));
        QCOMPARE(wheels.currentIndex(), 0);
        BandedGrid& grid = *window.Grid();
        QCOMPARE(grid.RowCount(), 0);
        QCOMPARE(Captions(grid),
                 (Texts({"RUOTA / Stat.", "Num.", "Ritardo", "Freq.", "Rapp.R/F", "Ult.2 RITARDI",
                         "Ult.3 RITARDI", "Uscite", "Data Estr."})));
        QCOMPARE(window.findChild<QLabel*>(QStringLiteral("lblFooterHint"))->text(),
                 QStringLiteral("Fare clic con il tasto destro nella barra sotto la griglia, sotto "
                                "una colonna, per calcolarne il minimo, il massimo o la media"));
        QVERIFY(grid.FooterVisible());
        QVERIFY(Button(window, "cxButton2")->isHidden());

        // With no wheel chosen the button asks nothing and does nothing.
        Button(window, "btnRicalcolo")->click(); // no wheel: nothing to ask
        QCOMPARE(f.dialogs.Texts(), QStringList());

        wheels.setCurrentIndex(3);
        // Before a replay the band caption holds the wheel name, BandTail and the date of the last
        // draw; after it, only the wheel name.
        QCOMPARE(grid.BandCaptions().first(),
                 QStringLiteral("FIRENZE") + BandTail + Date(f.lotto.back().date));
        QCOMPARE(grid.RowCount(), 0);
        f.dialogs.answers.enqueue(DialogAnswer::Yes);
        Button(window, "btnRicalcolo")->click();
        // The question names the wheel by its two-letter code and ends with two CR-LF pairs.
        QCOMPARE(f.dialogs.Texts(),
                 QStringList(QStringLiteral("Rielabora statistiche per:FI?\r\n\r\n")));
        QVERIFY(!WindowJobRunning());
        QVERIFY(window.StopButton()->isHidden());
        QVERIFY(window.ToolsPanel()->isEnabled());
        QCOMPARE(window.Bar()->maximum(), 200);
        QCOMPARE(grid.BandCaptions().first(), QStringLiteral("FIRENZE"));
        QVERIFY(grid.RowCount() > 3);
        // The first three rows are the summaries: label in a silver cell, white and empty number
        // and outing cells, and the date of the last draw in slashed form.
        const QStringList labels = Texts({"MASSIMI", "MINIMI", "MEDIE"});
        for (int row = 0; row < 3; ++row) {
            QCOMPARE(Text(grid, row, QStringLiteral("DESCRI")), labels[row]);
            QCOMPARE(Text(grid, row, QStringLiteral("NUM")), QString());
            QCOMPARE(Text(grid, row, QStringLiteral("VALUSCITE")), QString());
            QCOMPARE(Background(grid, row, QStringLiteral("DESCRI")), SilverColor);
            QCOMPARE(Background(grid, row, QStringLiteral("NUM")), QColor(Qt::white));
            QCOMPARE(Text(grid, row, QStringLiteral("DATAESTRA")),
                     f.lotto.back().date.toString(QStringLiteral("dd/MM/yyyy")));
        }
        // Row 3 is the first outing row; its label cell shows the wheel code.
        QCOMPARE(Text(grid, 3, QStringLiteral("DESCRI")), QStringLiteral("FI"));
        QCOMPARE(Background(grid, 3, QStringLiteral("DESCRI")), QColor(160, 160, 164));
        QCOMPARE(Background(grid, 3, QStringLiteral("NUM")), QColor(240, 202, 166));
        QCOMPARE(Background(grid, 3, QStringLiteral("VALFREQ")), QColor(Qt::white));
        // Rows start at a number's 11th outing, so the first outing row reads 11.
        QCOMPARE(Text(grid, 3, QStringLiteral("VALUSCITE")), QStringLiteral("11"));
        const double frequency = grid.Value(3, QStringLiteral("VALFREQ")).toDouble();
        // Frequencies are shown with three decimals.
        QCOMPARE(Text(grid, 3, QStringLiteral("VALFREQ")), QString::number(frequency, 'f', 3));

        // Double-click annotates the number of the row on the chosen wheel.
        const int number = grid.Value(3, QStringLiteral("NUM")).toInt();
        // A double-click on the number cell of an outing row sets a note for that number on the
        // chosen wheel and recolours the cell.
        emit grid.cellDoubleClicked(3, QStringLiteral("NUM"));
        QVERIFY(f.notes.IsNoted(QStringLiteral("FI"), number));
        QCOMPARE(Background(grid, 3, QStringLiteral("NUM")), cxStyleNota().background);
        // A double-click on a summary row or on another column adds no note, so the count stays at
        // 1.
        emit grid.cellDoubleClicked(0, QStringLiteral("NUM"));
        emit grid.cellDoubleClicked(3, QStringLiteral("VALRIT"));
        QCOMPARE(f.notes.NoteCount(QStringLiteral("FI")), 1);

        // Choosing the empty last item resets the choice to the first item and empties the grid.
        wheels.setCurrentIndex(wheels.count() - 1);
        QCOMPARE(wheels.currentIndex(), 0);
        QCOMPARE(wheels.currentText(), QStringLiteral("- Seleziona Ruota -"));
        QCOMPARE(grid.RowCount(), 0);
    }

    // The SuperEnalotto window: its texts, a failing replay told, then the replay.
    void senalWindow() {
        WindowFixture f;
        TfrmVornS8STORISTAT window;
        window.show();
        QCOMPARE(window.windowTitle(),
                 QStringLiteral("Statistiche Storico SuperEnalotto (dal 1946)"));
        QCOMPARE(window.TitleLabel()->text(), QStringLiteral("Stat. Storico SuperEnalotto"));
        BandedGrid& grid = *window.Grid();
        QCOMPARE(grid.BandCaptions().first(), QStringLiteral("Statistiche storico SuperEnalotto") +
                                                  BandTail + Date(f.senal.back().date));
        QCOMPARE(Captions(grid).first(), QStringLiteral("Uscite / Stat."));
        QCOMPARE(grid.RowCount(), 0);

        QString error;
        // With every row of SENAL81 deleted, the replay finds no contest and reports the error
        // after the question.
        QVERIFY(f.dm->ExecSql(QStringLiteral("x"), QStringLiteral("delete from SENAL81"), error));
        f.dialogs.answers.enqueue(DialogAnswer::Yes);
        Button(window, "btnRicalcolo")->click();
        QCOMPARE(f.dialogs.Texts(),
                 (QStringList{QStringLiteral("Rielabora statistiche per SuperEnalotto ?\r\n\r\n"),
                              QStringLiteral("Errore in calcolo statistiche.Nessun concorso del "
                                             "SuperEnalotto dal 01.01.1946.")}));
        QCOMPARE(grid.RowCount(), 0);

        QVERIFY2(WriteSenalArchive(*f.dm, f.senal, error), qPrintable(error));
        f.dialogs.shown.clear();
        // Answering No leaves the grid empty.
        f.dialogs.answers.enqueue(DialogAnswer::No);
        Button(window, "btnRicalcolo")->click();
        QCOMPARE(grid.RowCount(), 0);
        f.dialogs.answers.enqueue(DialogAnswer::Yes);
        Button(window, "btnRicalcolo")->click();
        // Only the two questions were shown since shown was cleared: a successful replay adds no
        // message.
        QCOMPARE(f.dialogs.shown.size(), 2);
        QVERIFY(grid.RowCount() > 3);
        QCOMPARE(Text(grid, 0, QStringLiteral("DESCRI")), QStringLiteral("MASSIMI"));
        // The SuperEnalotto rows use S8 as their wheel code, also for notes.
        QCOMPARE(Text(grid, 3, QStringLiteral("DESCRI")), QStringLiteral("S8"));
        emit grid.cellDoubleClicked(3, QStringLiteral("NUM"));
        QVERIFY(
            f.notes.IsNoted(QStringLiteral("S8"), grid.Value(3, QStringLiteral("NUM")).toInt()));

        // The printout: the window's title, the date of the statistics and the summary rows.
        f.dialogs.answers.enqueue(DialogAnswer::Ok);
        Button(window, "btnPrint")->click();
        QCOMPARE(f.dialogs.LastText(), PrintNoticeLandscape);
        QCOMPARE(f.shell.calls.size(), 1);
        QProcess text;
        text.start(QStringLiteral("pdftotext"),
                   {QStringLiteral("-layout"), f.shell.calls.first().target, QStringLiteral("-")});
        QVERIFY(text.waitForFinished());
        const QString content = QString::fromUtf8(text.readAllStandardOutput());
        QVERIFY2(content.contains(QStringLiteral("Stat. Storico SuperEnalotto")) &&
                     content.contains(QStringLiteral("Statistiche aggiornate al:") +
                                      Date(f.senal.back().date)) &&
                     content.contains(QStringLiteral("MASSIMI")),
                 qPrintable(content));
    }

    // Each action must be found, and opening it shows the expected window class modally; the fake
    // modal run ends each window with its own result.
    void openedFromTheMainWindow() {
        WindowFixture f;
        for (const char* action : {"ActAnalisiStoricoL8", "ActAnalisiSenal8"}) {
            const WindowOpener open = FindWindowOpener(QString::fromLatin1(action));
            QVERIFY(open);
            f.modal.Push([](QDialog& window) { return window.result(); });
            QVERIFY(open(nullptr));
        }
        QCOMPARE(f.modal.shownClasses, Texts({"TfrmVornL8STORISTAT", "TfrmVornS8STORISTAT"}));
    }
};

// Runs with a full GUI application object, since the tests create widgets.
QTEST_MAIN(TestHistoryWindows)
#include "tst_history_windows.moc"
