/*
 * Widget tests of the estimate summary window and its parameters dialog, run over a test database.
 * EstimateFixture opens a module in a test program folder and fills FL8STIMA with values chosen so
 * that ranks and estimates follow the number on every wheel; it then reads back stored estimates
 * and STIMAPRM settings. Fake dialogs record messages, and a fake modal runs a pushed handler when
 * the window opens the parameters dialog, so a test can drive the dialog and then inspect the
 * window. The tests cover the wheel filter and order, the live preview, formula syntax, saving
 * with and without recomputing, and stopped or failed recomputes.
 */
#include "common/grid/banded_grid.h"
#include "common/grid/check_list_combo.h"
#include "common/grid/grid_model.h"
#include "stats_l8/estimate_params_window.h"
#include "stats_l8/estimate_window.h"
#include "stats_l8/tdms.h"
#include "storage/tdm1.h"
#include "tests/support/fake_seams.h"
#include "tests/support/find_child.h"
#include "tests/support/job_presses.h"
#include "tests/support/test_db.h"
#include "tools/tdm_note.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QtTest>

namespace {

// FL8STIMA with 990 rows: on every wheel number n has delay rank n, so rank 1 is the number 1.
struct EstimateFixture {
    TestProgramFolder folder;
    std::unique_ptr<TDM1> dm = folder.OpenModule();
    // Members are initialised in declaration order, so dm is open before engine and notes take
    // *dm.
    TDMS engine{*dm};
    TdmNote notes{*dm};
    FakeDialogs dialogs;
    FakeModal modal;

    EstimateFixture() {
        notes.LoadNotes();
        dm->LoadEstimateSettings();
        QSqlQuery insert = dm->NewQuery();
        insert.prepare(QStringLiteral(
            "insert into FL8STIMA (RUOTA, NUM, ATTRIT, POSRIT, VALRIT, POSFREQMIN, VALFREQMIN, "
            "POSFREQMAX, VALFREQMAX, POSRAPPMIN, VALRAPPMIN, POSRAPPMAX, VALRAPPMAX, POS2RIT, "
            "VAL2RIT, POS3RIT, VAL3RIT, RITPIRA, QNTPIRA, VALPIRA, VALSTIMAOLD, VALSTIMANEW) "
            "values (?, ?, 0, ?, ?, ?, ?, 1, 0, ?, ?, 1, 0, ?, ?, ?, ?, 0, 0, 0, ?, 0)"));
        for (const QString& wheel : WheelCodes) {
            for (int n = 1; n <= 90; ++n) {
                // Bound in placeholder order: POSRIT n, VALRIT 91 - n, POSFREQMIN n, VALFREQMIN 10
                // + n, POSRAPPMIN n, VALRAPPMIN 0.5, POS2RIT n, VAL2RIT 2n, POS3RIT n, VAL3RIT 3n
                // and VALSTIMAOLD n/1000. The number 90 thus has the largest standard estimate,
                // 0.09.
                const QVariantList values = {wheel, n, n,       91 - n, n,       10.0 + n,  n,
                                             0.5,   n, 2.0 * n, n,      3.0 * n, n / 1000.0};
                for (int i = 0; i < values.size(); ++i)
                    insert.bindValue(i, values.at(i));
                // A failed insert ends the test run with the database message.
                if (!insert.exec()) qFatal("%s", qPrintable(TDM1::MessageOf(insert)));
            }
        }
        dm->Commit();
    }
    // Reads one column for one wheel and number; the column and wheel are pasted into the SQL
    // text.
    double Stored(const QString& column, const QString& wheel, int number) {
        QSqlQuery query = dm->NewQuery();
        QString error;
        dm->OpenQuery(query,
                      QStringLiteral("select %1 from FL8STIMA where RUOTA = '%2' and NUM = %3")
                          .arg(column, wheel)
                          .arg(number),
                      error);
        // -1 marks a missing row.
        return query.next() ? query.value(0).toDouble() : -1;
    }
    QString Setting(const QString& code, const QString& column) {
        QSqlQuery query = dm->NewQuery();
        QString error;
        dm->OpenQuery(query,
                      QStringLiteral("select %1 from FTABGEN where NOMETAB = 'STIMAPRM' and "
                                     "CODTAB = '%2'")
                          .arg(column, code),
                      error);
        return query.next() ? query.value(0).toString() : QStringLiteral("<none>");
    }
};

// The guided page with only the delay rank term checked, weight `weight`.
void ChooseGuided(TfrmVornL8STIMAPARMS& params, const QString& weight) {
    // Guided mode is chosen and confirmed on the mode page, which moves the dialog to the weights
    // page.
    Child<QRadioButton>(params, QStringLiteral("rbGuidata"))->setChecked(true);
    Button(params, QStringLiteral("btnModeOk"))->click();
    // Clicking rather than setting the state goes through the same signals a user's click does, so
    // the preview follows each change; only term 0 ends checked, holding the weight.
    for (int term = 0; term < GuidedTermCount; ++term)
        if (params.TermCheck(term)->isChecked()) params.TermCheck(term)->click();
    params.TermField(0)->setText(weight);
    params.TermCheck(0)->click();
}

void ChooseFormula(TfrmVornL8STIMAPARMS& params, const QString& formula) {
    // Free mode is chosen and confirmed, then the formula is typed into memFormula for the buttons
    // ending in F to save.
    Child<QRadioButton>(params, QStringLiteral("rbLibera"))->setChecked(true);
    Button(params, QStringLiteral("btnModeOk"))->click();
    Child<QPlainTextEdit>(params, QStringLiteral("memFormula"))->setPlainText(formula);
}

} // namespace

class TestEstimateWindows : public QObject {
    Q_OBJECT

private slots:
    void wheelsAndOrder() {
        EstimateFixture f;
        TfrmVornL8STIMA window;
        window.show();
        BandedGrid& grid = *window.Grid();
        QCOMPARE(window.TitleLabel()->text(),
                 QStringLiteral("Lotto:Riepilogo x numero. Stime standard e personalizzata"));
        QCOMPARE(window.OrderList()->currentText(),
                 QStringLiteral("Stima Standard / Ruota / Numero"));
        // 990 rows means 90 numbers on each wheel.
        QCOMPARE(grid.RowCount(), 990);
        QCOMPARE(grid.Value(0, QStringLiteral("NUM")).toInt(), 90); // largest standard estimate
        // No wheel checked means every wheel, so the row count stays 990.
        window.WheelList()->SetAllChecked(false);
        QCOMPARE(grid.RowCount(), 990);
        QCOMPARE(window.WheelList()->DisplayText(),
                 QStringLiteral("Nessuna ruota selezionata = TUTTE"));
        // Checking index 10 alone leaves the 90 numbers of wheel RN.
        window.WheelList()->SetChecked(10, true);
        QCOMPARE(grid.RowCount(), 90);
        // With order index 2, the first row is RN number 1.
        window.OrderList()->setCurrentIndex(2);
        QCOMPARE(grid.Value(0, QStringLiteral("RUOTA")).toString(), QStringLiteral("RN"));
        QCOMPARE(grid.Value(0, QStringLiteral("NUM")).toInt(), 1);
        // The C locale makes the grid show a decimal point: n/1000 for number 1 displays as
        // "0.001".
        QLocale::setDefault(QLocale::c());
        QCOMPARE(
            grid.Model()->DisplayText(0, grid.Model()->ColumnOf(QStringLiteral("VALSTIMAOLD"))),
            QStringLiteral("0.001"));
        QCOMPARE(grid.Layout().columns.size(), 15);

        // Double-clicking the NUM cell notes that number and paints its text white; a double-click
        // on another column adds no second note.
        emit grid.cellDoubleClicked(0, QStringLiteral("NUM"));
        QVERIFY(f.notes.IsNoted(QStringLiteral("RN"), 1));
        const int num = grid.Model()->ColumnOf(QStringLiteral("NUM"));
        QCOMPARE(grid.Model()->StyleAt(0, num).textColor, QColor(Qt::white));
        emit grid.cellDoubleClicked(0, QStringLiteral("POSRIT"));
        QCOMPARE(f.notes.NoteCount(QStringLiteral("RN")), 1);
    }

    void preview() {
        // The program runs with the Italian locale: the preview writes the decimal comma.
        const QLocale before;
        // The scope guard puts back the default locale held in before on every exit from the test.
        QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
        const auto restore = qScopeGuard([&before] { QLocale::setDefault(before); });
        EstimateFixture f;
        TfrmVornL8STIMAPARMS params;
        params.show();
        // The dialog opens on the mode page with guided mode selected, and the preview reads
        // "Stima = 0".
        QCOMPARE(params.CurrentPage(), int(TfrmVornL8STIMAPARMS::ModePage));
        QVERIFY(Child<QRadioButton>(params, QStringLiteral("rbGuidata"))->isChecked());
        QLineEdit* preview = Child<QLineEdit>(params, QStringLiteral("edtPreview"));
        QCOMPARE(preview->text(), QStringLiteral("Stima = 0"));
        ChooseGuided(params, QStringLiteral("10"));
        QCOMPARE(params.CurrentPage(), int(TfrmVornL8STIMAPARMS::WeightsPage));
        QCOMPARE(preview->text(), QStringLiteral("Stima =  P-RIT *10"));
        params.TermField(5)->setText(QStringLiteral("0,5"));
        params.TermCheck(5)->click();
        QCOMPARE(preview->text(), QStringLiteral("Stima =  P-RIT *10 +  V-RAPP *0,5"));
        // What is typed shows at once as the value that will be saved, or as the error.
        params.TermField(5)->clear();
        // A value typed with a point still previews with the Italian comma, as it will be saved.
        QTest::keyClicks(params.TermField(5), QStringLiteral("0.25"));
        QCOMPARE(preview->text(), QStringLiteral("Stima =  P-RIT *10 +  V-RAPP *0,25"));
        // The keys are appended, giving "0.25abc", which is no number.
        QTest::keyClicks(params.TermField(5), QStringLiteral("abc"));
        QCOMPARE(preview->text(),
                 QStringLiteral("Stima = NON FORMULABILE, C'È UN ERRORE NEI VALORI."));
        params.TermField(5)->setText(QStringLiteral("0,5"));
        params.TermField(8)->setText(QStringLiteral("dieci"));
        params.TermCheck(8)->click();
        QCOMPARE(preview->text(),
                 QStringLiteral("Stima = NON FORMULABILE, C'È UN ERRORE NEI VALORI."));

        // The save is refused at the checked field that is no number.
        Button(params, QStringLiteral("btnSalvaP"))->click();
        // Term 8 is the checked term that is no number. The dialog stays open and RITA VALINT is
        // still "0", so nothing was saved.
        QCOMPARE(f.dialogs.LastText(),
                 QStringLiteral("Coefficiente per posizione Somma 3 Ritardi errato."));
        QCOMPARE(params.result(), int(QDialog::Rejected));
        QVERIFY(params.isVisible());
        QCOMPARE(f.Setting(QStringLiteral("RITA"), QStringLiteral("VALINT")), QStringLiteral("0"));
    }

    void formulaWithALowerCaseNameIsRefused() {
        EstimateFixture f;
        TfrmVornL8STIMAPARMS params;
        params.show();
        // "\r\n" splits the formula; parsing fails at the lower-case name on the second line, and
        // the message quotes the letter "r".
        ChooseFormula(params, QStringLiteral("RITPO*10+\r\nrs2po"));
        Button(params, QStringLiteral("btnSalvaF"))->click();
        QCOMPARE(f.dialogs.LastText(), QStringLiteral("Errore:Errore di sintassi nella formula:r"));
        QVERIFY(params.isVisible());
        // The refused save changes neither the stored kind nor EstimateKind, which both remain
        // "P".
        QCOMPARE(f.Setting(QStringLiteral("TIPO"), QStringLiteral("VALSTR")), QStringLiteral("P"));
        QCOMPARE(f.dm->EstimateKind, QStringLiteral("P"));
    }

    void saveLeavesTheEstimatesAsTheyAre() {
        EstimateFixture f;
        TfrmVornL8STIMA window;
        window.show();
        // The handler drives the dialog the window opens and returns the dialog's result.
        f.modal.Push([](QDialog& dialog) {
            auto& params = static_cast<TfrmVornL8STIMAPARMS&>(dialog);
            ChooseGuided(params, QStringLiteral("10"));
            Button(params, QStringLiteral("btnSalvaP"))->click();
            return params.result();
        });
        Button(window, QStringLiteral("btnParametri"))->click();
        QCOMPARE(f.modal.shownClasses, QStringList{QStringLiteral("TfrmVornL8STIMAPARMS")});
        // A plain save stores the weight (RITA VALINT 1, VALDOUBLE 10) but leaves VALSTIMANEW at 0
        // and shows no message.
        QCOMPARE(f.Stored(QStringLiteral("VALSTIMANEW"), QStringLiteral("BA"), 1), 0.0);
        QCOMPARE(f.Setting(QStringLiteral("RITA"), QStringLiteral("VALINT")), QStringLiteral("1"));
        QCOMPARE(f.Setting(QStringLiteral("RITA"), QStringLiteral("VALDOUBLE")),
                 QStringLiteral("10"));
        QCOMPARE(window.OrderList()->currentIndex(), 1);
        QVERIFY(f.dialogs.shown.isEmpty());
    }

    void saveAndRecompute_data() {
        QTest::addColumn<bool>("formula");
        QTest::newRow("guided") << false;
        QTest::newRow("formula") << true;
    }
    void saveAndRecompute() {
        QFETCH(bool, formula);
        EstimateFixture f;
        TfrmVornL8STIMA window;
        window.show();
        // Both modes must give the same estimates. With POSRIT = n, the guided weight 10 gives 10
        // * (91 - 1) = 900 for number 1 and 10 * (91 - 90) = 10 for number 90, and RITPO*10 is
        // expected to match.
        f.modal.Push([formula](QDialog& dialog) {
            auto& params = static_cast<TfrmVornL8STIMAPARMS&>(dialog);
            if (formula)
                ChooseFormula(params, QStringLiteral("RITPO*10"));
            else
                ChooseGuided(params, QStringLiteral("10"));
            Button(params, formula ? QStringLiteral("btnSalvaRicalcolaF")
                                   : QStringLiteral("btnSalvaRicalcolaP"))
                ->click();
            return params.result();
        });
        Button(window, QStringLiteral("btnParametri"))->click();
        QVERIFY2(f.dialogs.shown.isEmpty(), qPrintable(f.dialogs.LastText()));
        QCOMPARE(f.Stored(QStringLiteral("VALSTIMANEW"), QStringLiteral("BA"), 1), 900.0);
        QCOMPARE(f.Stored(QStringLiteral("VALSTIMANEW"), QStringLiteral("RN"), 90), 10.0);
        QCOMPARE(window.OrderList()->currentText(),
                 QStringLiteral("Stima personal. / Ruota / Numero"));
        // The grid is reordered by the personal estimate with the largest first, so its first row
        // holds 900.
        QCOMPARE(window.Grid()->Value(0, QStringLiteral("VALSTIMANEW")).toDouble(), 900.0);
        QVERIFY(window.ProgressBar()->isHidden());
        // Passes when no transaction is left open, or when the open one commits.
        QVERIFY(!f.dm->InTransaction() || f.dm->Commit());
        // TIPO records which mode was saved: "F" for the formula, "P" for guided.
        QCOMPARE(f.Setting(QStringLiteral("TIPO"), QStringLiteral("VALSTR")),
                 formula ? QStringLiteral("F") : QStringLiteral("P"));
    }

    // "Interrompi" during the rescoring leaves every estimate as it was.
    void stoppedRescoringKeepsThePreviousEstimates() {
        EstimateFixture f;
        TfrmVornL8STIMA window;
        window.show();
        f.modal.Push([](QDialog& dialog) {
            auto& params = static_cast<TfrmVornL8STIMAPARMS&>(dialog);
            ChooseFormula(params, QStringLiteral("RITPO*10"));
            Button(params, QStringLiteral("btnSalvaRicalcolaF"))->click();
            return params.result();
        });
        PressDuringNextJob(window.StopButton(), 5); // wheels rescored, rows being written
        Button(window, QStringLiteral("btnParametri"))->click();
        // Only the stop message is shown. ATTRIT, inserted as 0, also stays 0, so no row was
        // rewritten.
        QCOMPARE(f.dialogs.Texts(), QStringList{JobStoppedText});
        QCOMPARE(f.Stored(QStringLiteral("VALSTIMANEW"), QStringLiteral("BA"), 1), 0.0);
        QCOMPARE(f.Stored(QStringLiteral("ATTRIT"), QStringLiteral("BA"), 1), 0.0);
        // The stop button hides again and the grid still shows all 990 rows.
        QVERIFY(window.StopButton()->isHidden());
        QCOMPARE(window.Grid()->RowCount(), 990);
    }

    // A formula that fails on some row leaves every estimate as it was.
    void failedRescoringKeepsThePreviousEstimates() {
        EstimateFixture f;
        TfrmVornL8STIMA window;
        window.show();
        f.modal.Push([](QDialog& dialog) {
            auto& params = static_cast<TfrmVornL8STIMAPARMS&>(dialog);
            // 1/(RITPO-30) divides by zero on the numbers of rank 61, after sixty good rows.
            ChooseFormula(params, QStringLiteral("1/(RITPO-30)"));
            Button(params, QStringLiteral("btnSalvaRicalcolaF"))->click();
            return params.result();
        });
        Button(window, QStringLiteral("btnParametri"))->click();
        // The message starts with "Errore in aggiornamento stima:" and a line break.
        QVERIFY2(
            f.dialogs.LastText().startsWith(QStringLiteral("Errore in aggiornamento stima:\r\n")),
            qPrintable(f.dialogs.LastText()));
        QCOMPARE(f.Stored(QStringLiteral("VALSTIMANEW"), QStringLiteral("BA"), 1), 0.0);
        QCOMPARE(f.Stored(QStringLiteral("ATTRIT"), QStringLiteral("BA"), 1), 0.0);
        // The rows keep their inserted zeros, yet FRML holds the new formula, so the settings are
        // saved even though the recompute failed.
        QCOMPARE(f.Setting(QStringLiteral("FRML"), QStringLiteral("VALSTR")),
                 QStringLiteral("1/(RITPO-30)"));
        QCOMPARE(window.Grid()->RowCount(), 990);
    }
};

QTEST_MAIN(TestEstimateWindows)
#include "tst_estimate_windows.moc"
