/*
 * Drives the progression and prize windows as a user would, each test building a fresh Fixture
 * whose fakes take the place of message dialogs, modal runs and shell launches. WhileShown queues
 * a handler on the modal fake and then runs the window, so every check inside the lambda happens
 * while the window is up, and returning Rejected closes it. The assertions read three things:
 * texts collected by the dialog fake, calls recorded by the shell fake, and widgets looked up by
 * object name. An Italian default locale, set once before all tests, makes decimal commas part of
 * every expected string.
 */
#include "common/grid/banded_grid.h"
#include "common/grid/grid_model.h"
#include "storage/tdm1.h"
#include "tests/support/fake_seams.h"
#include "tests/support/test_db.h"
#include "tools/prize_window.h"
#include "tools/progression_window.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

namespace {

// Members are initialised in declaration order, so folder exists before OpenModule is called on it
// for dm; putting dm first would open the module from an unbuilt folder.
struct Fixture {
    TestProgramFolder folder;
    std::unique_ptr<TDM1> dm = folder.OpenModule();
    // The three fakes record what the window shows or launches. dialogs collects message texts and
    // hands out queued answers, modal holds the handlers run in place of modal loops, and shell
    // logs launches with their verb and target.
    FakeDialogs dialogs;
    FakeModal modal;
    FakeShell shell;
};

// Looks a widget up by object name; qFatal aborts the whole run when it is missing, so a renamed
// widget fails at once instead of being dereferenced as null.
template <typename T> T* Child(QWidget& window, const char* name) {
    T* child = window.findChild<T*>(QLatin1String(name));
    if (!child) qFatal("no child %s", name);
    return child;
}
QPushButton* Button(QWidget& window, const char* name) {
    return Child<QPushButton>(window, name);
}
QLineEdit* Edit(QWidget& window, const char* name) {
    return Child<QLineEdit>(window, name);
}
QComboBox* Combo(QWidget& window, const char* name) {
    return Child<QComboBox>(window, name);
}
QString LabelText(QWidget& window, const char* name) {
    return Child<QLabel>(window, name)->text();
}
// Collects the entries in index order, so a comparison also checks their order and exact spacing.
QStringList Items(QComboBox* combo) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// The texts of a grid row as shown, visible columns only.
QStringList ShownRow(BandedGrid& grid, int row) {
    QStringList texts;
    GridModel* model = grid.Model();
    // Hidden columns are skipped by the model's visible flag, so an expected list has one entry
    // per column a user sees, not one per model column.
    for (int column = 0; column < model->columnCount(); ++column)
        if (model->Columns().at(column).visible) texts << model->DisplayText(row, column);
    return texts;
}

// Runs `drive` on the window while it is shown modally.
template <typename W> void WhileShown(Fixture& f, W& window, std::function<void()> drive) {
    // The handler captures drive by reference, so the RunModal call below must consume it before
    // this function returns; returning Rejected ends the modal run once drive has checked the
    // window.
    f.modal.Push([&](QDialog&) {
        drive();
        return int(QDialog::Rejected);
    });
    RunModal(window);
}

void FillPlan(QWidget& window, int targetKind, const QString& target, int stopKind,
              const QString& stop, const QString& stake, const QString& payout) {
    // Each kind combo is set before its edit because choosing a kind can rewrite the edit, as
    // choicesFillTheFields shows; in the reverse order the percentage kind would replace the value
    // just typed.
    Combo(window, "ddlTipoUtile")->setCurrentIndex(targetKind);
    Edit(window, "edUtile")->setText(target);
    Combo(window, "ddlTipoSviluppo")->setCurrentIndex(stopKind);
    Edit(window, "edSviluppo")->setText(stop);
    Edit(window, "edPuntataIni")->setText(stake);
    Edit(window, "edPremio")->setText(payout);
}

} // namespace

class TestToolsWindows : public QObject {
    Q_OBJECT

private slots:
    // The Italian locale makes the windows format numbers with a decimal comma, as in 0,50 and
    // 11,5 below; without it those comparisons would fail.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy)); }

    void progressionWindowOpensEmpty() {
        Fixture f;
        QString error;
        // A stored FUTPROGRES row checks that the window still opens with an empty grid rather
        // than showing saved data.
        QVERIFY(f.dm->ExecSql(QString(),
                              QStringLiteral("insert into FUTPROGRES (SEQUENZA, PUNTATA) "
                                             "values (1, 5)"),
                              error));
        TfrmVornUTPROGRES window;
        WhileShown(f, window, [&] {
            QCOMPARE(window.windowTitle(),
                     QStringLiteral("SVILUPPO PIANI DI PUNTATE AD UTILE FISSO E IN PERCENTUALE"));
            QCOMPARE(LabelText(window, "lblTitle"),
                     QStringLiteral("SVILUPPO PROGRESSIONI DI PUNTATE"));
            QCOMPARE(Items(Combo(window, "ddlTipoUtile")),
                     QStringList({QStringLiteral("- Tipo utile -"),
                                  QStringLiteral("Utile in valore      = "),
                                  QStringLiteral("Utile percentuale =")}));
            QCOMPARE(Items(Combo(window, "ddlTipoSviluppo")),
                     QStringList({QStringLiteral("- Tipo sviluppo -"),
                                  QStringLiteral("Spesa massima     ="),
                                  QStringLiteral("Numero Estrazioni =")}));
            QCOMPARE(Edit(window, "edUtile")->text(), QStringLiteral("0"));
            QCOMPARE(Edit(window, "edSviluppo")->text(), QStringLiteral("0"));
            QCOMPARE(Edit(window, "edIncremento")->text(), QStringLiteral("0,50"));
            QCOMPARE(Edit(window, "edPuntataIni")->text(), QStringLiteral("10"));
            QCOMPARE(Edit(window, "edPremio")->text(), QStringLiteral("10"));
            QCOMPARE(Edit(window, "edPremio")->maxLength(), 5);
            QCOMPARE(LabelText(window, "lblIncremento"), QStringLiteral("FRAZIONAMENTO\nMINIMO"));
            QCOMPARE(LabelText(window, "lblMore"),
                     QStringLiteral("Per una descrizione più esaustiva delle progressioni "
                                    "fare clic qui: "));
            // Export and highlight stay hidden and print stays disabled until a plan is computed;
            // planFromStartToPrint checks that print turns on afterwards.
            QVERIFY(window.ExportButton()->isHidden());
            QVERIFY(window.HighlightButton()->isHidden());
            QVERIFY(!window.PrintButton()->isEnabled());
            // The empty grid already has its columns set, so captions and visibility can be
            // checked before any plan exists.
            QCOMPARE(window.Grid()->DataRowCount(), 0);
            QCOMPARE(window.Grid()->Columns().at(0).caption, QStringLiteral("Giocata N."));
            QCOMPARE(window.Grid()->Columns().at(5).caption, QStringLiteral("UTILE %"));
            QVERIFY(!window.Grid()->IsColumnVisible(QStringLiteral("UTILEANNUALE")));
        });
        // Opening the window must not raise any message.
        QCOMPARE(f.dialogs.Texts(), QStringList());
    }

    void choicesFillTheFields() {
        Fixture f;
        TfrmVornUTPROGRES window;
        WhileShown(f, window, [&] {
            Combo(window, "ddlTipoUtile")->setCurrentIndex(1);
            // Choosing the first real kind fills 100,0 into a field that holds 0.
            QCOMPARE(Edit(window, "edUtile")->text(), QStringLiteral("100,0"));
            Combo(window, "ddlTipoUtile")->setCurrentIndex(0);
            Edit(window, "edUtile")->setText(QStringLiteral("7"));
            Combo(window, "ddlTipoUtile")->setCurrentIndex(1); // only a 0 is replaced
            QCOMPARE(Edit(window, "edUtile")->text(), QStringLiteral("7"));
            // The percentage kind replaces the typed 7 with 10,0, so unlike the other kind it does
            // not keep a typed target.
            Combo(window, "ddlTipoUtile")->setCurrentIndex(2);
            QCOMPARE(Edit(window, "edUtile")->text(), QStringLiteral("10,0"));
            Combo(window, "ddlTipoSviluppo")->setCurrentIndex(1);
            // Each stop kind writes its own default: the first writes 50000, the second 50.
            QCOMPARE(Edit(window, "edSviluppo")->text(), QStringLiteral("50000"));
            Combo(window, "ddlTipoSviluppo")->setCurrentIndex(2);
            QCOMPARE(Edit(window, "edSviluppo")->text(), QStringLiteral("50"));

            const char* const helps[] = {"btnHelpFrazionamento", "btnHelpTipoUtile",
                                         "btnHelpTipoSviluppo", "btnHelpPuntata", "btnHelpPremio"};
            // The five help buttons are clicked in a fixed order, so shown.at(i) belongs to the
            // i-th name in helps.
            for (const char* name : helps)
                Button(window, name)->click();
            const QStringList shown = f.dialogs.Texts();
            QCOMPARE(shown.size(), 5);
            QVERIFY(shown.at(0).startsWith(QStringLiteral("FRAZIONAMENTO:")));
            QVERIFY(shown.at(0).contains(QStringLiteral("1,30 o 1,85")));
            QVERIFY(shown.at(1).startsWith(
                QStringLiteral("==================  TIPO UTILE =============")));
            QVERIFY(shown.at(2).startsWith(
                QStringLiteral("==================  TIPO SVILUPPO =============")));
            // The stop-kind help ends with the same 50000 ceiling that cuts plans short in
            // refusalsAndTruncation.
            QVERIFY(shown.at(2).endsWith(
                QStringLiteral("N.B. In entrambi i casi, i piani di puntate prodotti\r\n\r\n"
                               "     si fermeranno ad uno scoperto massimo pari a:50000 ")));
            QVERIFY(shown.at(3).startsWith(
                QStringLiteral("==============  PUNTATA INIZIALE ==========")));
            QVERIFY(shown.at(4).startsWith(
                QStringLiteral("========= PREMIO IN CASO DI VINCITA  =======")));

            // Emitting the label's linkActivated signal directly acts as a click on its link; the
            // shell fake must then hold exactly one launch, with verb url.
            Child<QLabel>(window, "lblLink")
                ->linkActivated(TfrmVornUTPROGRES::ProgressionsPageUrl());
            QCOMPARE(f.shell.calls.size(), 1);
            QCOMPARE(f.shell.calls.at(0).verb, QStringLiteral("url"));
        });
    }

    // As a user: the proposal of the smallest stake, then the plan, its grid and its printout.
    void planFromStartToPrint() {
        Fixture f;
        TfrmVornUTPROGRES window;
        WhileShown(f, window, [&] {
            // The inputs are a value target of 100, the second stop kind with 50, an initial stake
            // of 10 and a payout of 10.
            FillPlan(window, 1, QStringLiteral("100"), 2, QStringLiteral("50"),
                     QStringLiteral("10"), QStringLiteral("10"));
            // The first start builds no plan. It proposes a higher stake, writes it into the stake
            // field and focuses that field, so the grid stays empty.
            Button(window, "btnAvvia")->click();
            QCOMPARE(f.dialogs.LastText(),
                     QStringLiteral("La minima puntata per l'utile richiesto è:11,5\r\n"
                                    " -Utilizzare questo valore o aumentarlo."));
            // 11,5 agrees with the first row below: 11,5 × 10 = 115 comes back, and 115 − 11,5 =
            // 103,5 reaches the 100 target, while a stake of 11 would net only 99.
            QCOMPARE(Edit(window, "edPuntataIni")->text(), QStringLiteral("11,5"));
            QCOMPARE(window.focusWidget(), Edit(window, "edPuntataIni"));
            QCOMPARE(window.Grid()->DataRowCount(), 0);

            // With the proposed stake, the second start builds the plan without a new message, so
            // the dialog count stays at one.
            Button(window, "btnAvvia")->click();
            QCOMPARE(f.dialogs.Texts().size(), 1);
            BandedGrid& grid = *window.Grid();
            QCOMPARE(grid.DataRowCount(), 50);
            // The first row's 115,000 is 11,5 × 10, and its 103,500 is that return less the 11,5
            // staked, shown with three decimals.
            QCOMPARE(ShownRow(grid, 0),
                     QStringList({QStringLiteral("1"), QStringLiteral("11,500"),
                                  QStringLiteral("11,500"), QStringLiteral("115,000"),
                                  QStringLiteral("103,500"), QStringLiteral("900,000")}));
            // The footer summaries count the 50 rows and give the minimum profit.
            QCOMPARE(grid.SummaryTextOf(QStringLiteral("SEQUENZA")), QStringLiteral("Cont.: 50"));
            QVERIFY(
                grid.SummaryTextOf(QStringLiteral("UTILE")).startsWith(QStringLiteral("Min: 10")));
            QVERIFY(window.PrintButton()->isEnabled());
            // The print header repeats the inputs with two decimals, formatted in the Italian
            // locale.
            QCOMPARE(window.PrintHeaderLine(),
                     QStringLiteral("Premio:10,00 Tipo utile:IN VALORE Utile min:100,00 "
                                    "Puntata iniziale:11,50"));

            // An Ok answer is queued before print is clicked, so the confirmation about the PDF
            // file goes ahead; the shell fake then records the produced file as its target.
            f.dialogs.answers.enqueue(DialogAnswer::Ok);
            window.PrintButton()->click();
            QVERIFY(f.dialogs.LastText().startsWith(
                QStringLiteral("Verrà prodotto un file PDF da salvare e/o stampare.\r\n")));
            QCOMPARE(f.shell.calls.size(), 1);
            // The PDF is read back with the external pdftotext command in layout mode, writing to
            // standard output. The test needs that command installed and fails if it has not
            // finished after 30 seconds.
            QProcess pdftotext;
            pdftotext.start(
                QStringLiteral("pdftotext"),
                {QStringLiteral("-layout"), f.shell.calls.at(0).target, QStringLiteral("-")});
            QVERIFY(pdftotext.waitForFinished(30000));
            const QString pdf = QString::fromUtf8(pdftotext.readAllStandardOutput());
            // The whole extracted text is printed on failure, which shows what was actually
            // rendered.
            QVERIFY2(pdf.contains(QStringLiteral("SVILUPPO PROGRESSIONI DI PUNTATE")),
                     qPrintable(pdf));
            QVERIFY(pdf.contains(window.PrintHeaderLine()));
            QVERIFY(pdf.contains(QStringLiteral("103,500")));
        });
    }

    void refusalsAndTruncation() {
        Fixture f;
        TfrmVornUTPROGRES window;
        WhileShown(f, window, [&] {
            // A payout of 1 is refused with a message requiring more than 1, and focus moves to
            // the payout field.
            FillPlan(window, 1, QStringLiteral("100"), 2, QStringLiteral("3"), QStringLiteral("10"),
                     QStringLiteral("1"));
            Button(window, "btnAvvia")->click();
            QCOMPARE(f.dialogs.LastText(),
                     QStringLiteral("Il premio non è sufficiente per "
                                    "sviluppare il piano, deve essere > 1 !"));
            QCOMPARE(window.focusWidget(), Edit(window, "edPremio"));
            Edit(window, "edPremio")->setText(QStringLiteral("10"));
            // Index 0 is the placeholder entry, so no stop kind is chosen and start refuses again
            // without filling the grid.
            Combo(window, "ddlTipoSviluppo")->setCurrentIndex(0);
            Button(window, "btnAvvia")->click();
            QCOMPARE(f.dialogs.LastText(), QStringLiteral("Selezionare il tipo sviluppo. Stop per "
                                                          "valore massimo di spesa o numero "
                                                          "estrazioni !"));
            QCOMPARE(window.Grid()->DataRowCount(), 0);

            // A thousand bets doubling the outlay are cut at 50000: the message, then the rows.
            FillPlan(window, 1, QStringLiteral("100"), 2, QStringLiteral("1000"),
                     QStringLiteral("100"), QStringLiteral("2"));
            Button(window, "btnAvvia")->click();
            QCOMPARE(f.dialogs.LastText(), QStringLiteral("Lo sviluppo è stato troncato, superato "
                                                          "il max scoperto gestito  (50000)"));
            // If each stake doubles from 100, the running outlay is 25500 after eight rows and
            // 51100 after nine, past 50000, which matches the eight rows expected.
            QCOMPARE(window.Grid()->DataRowCount(), 8);
        });
    }

    void prizeFromTheCalculator() {
        Fixture f;
        TfrmVornUTPROGRES window;
        WhileShown(f, window, [&] {
            // This handler is queued while the progression window is already shown, so it serves
            // the prize dialog that btnCalcLotto opens; confirming there copies the computed prize
            // into edPremio.
            f.modal.Push([](QDialog& dialog) {
                Combo(dialog, "ddlGiocata")->setCurrentIndex(2); // Ambo
                Combo(dialog, "ddlNumeri")->setCurrentText(QStringLiteral("5"));
                Button(dialog, "btnOK")->click();
                return dialog.result();
            });
            Button(window, "btnCalcLotto")->click();
            QCOMPARE(Edit(window, "edPremio")->text(), QStringLiteral("23,5"));
        });
    }

    void prizeWindow() {
        Fixture f;
        TfrmVornL8PREMIO window;
        // SetTitle is called before showing, yet lblTitle is expected to stay empty.
        window.SetTitle(QStringLiteral("x"));
        WhileShown(f, window, [&] {
            QCOMPARE(window.windowTitle(),
                     QStringLiteral("CALCOLO PREMIO PER TIPO GIOCATA AL LOTTO ITALIANO"));
            QCOMPARE(LabelText(window, "lblTitle"), QString());
            QCOMPARE(LabelText(window, "lblGiocata"), QStringLiteral("GIOCATA PER"));
            QCOMPARE(LabelText(window, "lblNumeri"), QStringLiteral("NUMERI IN GIOCO"));
            QComboBox* kind = Combo(window, "ddlGiocata");
            QComboBox* count = Combo(window, "ddlNumeri");
            QCOMPARE(Items(kind),
                     QStringList({QStringLiteral("Estratto semplice"),
                                  QStringLiteral("Estratto determinato"), QStringLiteral("Ambo "),
                                  QStringLiteral("Terno "), QStringLiteral("Quaterna"),
                                  QStringLiteral("Cinquina")}));
            QCOMPARE(kind->currentIndex(), 0);
            // The first kind offers nine counts.
            QCOMPARE(count->count(), 9);
            QCOMPARE(LabelText(window, "lblCombinazioni"),
                     QStringLiteral("Con 1 numero  si mette in gioco 1 Estratto semplice"));
            QVERIFY(Button(window, "btnOK")->isEnabled());

            kind->setCurrentIndex(2);
            count->setCurrentText(QStringLiteral("8"));
            kind->setCurrentIndex(3); // Ambo 8 -> Terno keeps 8
            QCOMPARE(count->currentText(), QStringLiteral("8"));
            // 56 is C(8,3), the number of triples among 8 numbers.
            QCOMPARE(LabelText(window, "lblCombinazioni"),
                     QStringLiteral("Con 8 numeri  si mettono in gioco 56 Terni"));
            count->setCurrentText(QStringLiteral("60"));
            kind->setCurrentIndex(1); // Terno 60 -> Estratto determinato takes its first count
            QCOMPARE(count->currentText(), QStringLiteral("1"));

            kind->setCurrentIndex(4);
            count->setCurrentText(QStringLiteral("12"));
            // 12 numbers give C(12,4) = 495 groups of four, and 112800 / 495 = 227,878…, shown
            // rounded as 227,88.
            QCOMPARE(LabelText(window, "lblPremio"),
                     QStringLiteral("Il premio per il gioco di Quaterna è:112800\n si mettono in "
                                    "gioco 495 Quaterne\nPer cui il premio risulta:227,88 può "
                                    "essere giocato."));
            // Twelve numbers exceed the 10 a slip can hold, so the warning appears.
            QCOMPARE(LabelText(window, "lblWarning"),
                     QStringLiteral("** N.B. in schedina si possono giocare al max 10 numeri !!**\n"
                                    "**      Per poterne giocare di più va usato un sistema  **"));
            kind->setCurrentIndex(5);
            count->setCurrentText(QStringLiteral("90"));
            // With 90 numbers for the last kind, OK is disabled and the warning is cleared.
            QVERIFY(!Button(window, "btnOK")->isEnabled());
            QCOMPARE(LabelText(window, "lblWarning"), QString());
        });
        QCOMPARE(f.dialogs.Texts(), QStringList());

        // Cancelled: nothing comes back.
        f.modal.Push([](QDialog& dialog) {
            Button(dialog, "btnAnnulla")->click();
            return dialog.result();
        });
        double prize = -1;
        QVERIFY(!AskLottoPrize(nullptr, prize));
        QCOMPARE(prize, 0.0);
    }
};

QTEST_MAIN(TestToolsWindows)
#include "tst_tools_windows.moc"
