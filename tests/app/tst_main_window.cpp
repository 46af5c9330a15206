/*
 * Tests the main window: start-up with a bad or good database, the commit at exit, the
 * three-column layout, the button board, the info link, how buttons and posted messages open other
 * windows, and the ways of closing. init makes a fresh temporary program folder and fakes for
 * dialogs, modal runs and the shell, and clears the shared system choice TSceltaLottoSis. cleanup
 * destroys them in reverse order, window first and folder last. Most action checks replace the
 * window table with FakeWindows, which records each name looked up and returns a scripted answer,
 * so no real window opens.
 */
#include "app/main_window.h"
#include "common/helpers.h"
#include "common/private_messages.h"
#include "common/seams.h"
#include "common/skin.h"
#include "report/report_texts.h"
#include "storage/tdm1.h"
#include "tests/support/fake_seams.h"
#include "tests/support/test_db.h"
#include "tests/support/test_sql.h"
#include "tools/tdm_note.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QtTest>

namespace {

// Replaces l8ini.txt with a single SERVERPATH line. The folder is joined by plain concatenation,
// so it must end with a separator.
void WriteIni(const QString& folder, const QString& databasePath) {
    QFile ini(folder + QStringLiteral("l8ini.txt"));
    QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write(QStringLiteral("SERVERPATH=%1\n").arg(databasePath).toUtf8());
}

// Creates an empty file; QFile closes it when it goes out of scope.
void MakeFile(const QString& path) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

// What the main window looked up, and what each name answers (a name not listed opens nothing).
struct FakeWindows {
    // Names in call order; a name with no answer is recorded with a "missing:" prefix.
    QStringList opened;
    QHash<QString, bool> answers;
    // Runs inside an opener before the answer is returned, which lets a check imitate what the
    // opened window does.
    std::function<void()> whileOpen;

    // An unlisted name yields an empty opener, which the window reports as not available. A listed
    // name yields an opener that records the call, runs whileOpen and returns the scripted answer.
    // The lambdas capture this, so the FakeWindows must outlive every use of the lookup.
    TfrmVornMain::OpenerLookup Lookup() {
        return [this](const QString& name) -> WindowOpener {
            if (!answers.contains(name)) {
                opened << QStringLiteral("missing:") + name;
                return {};
            }
            return [this, name](QWidget*) {
                opened << name;
                if (whileOpen) whileOpen();
                return answers.value(name);
            };
        };
    }
};

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<FakeDialogs> m_dialogs;
    std::unique_ptr<FakeModal> m_modal;
    std::unique_ptr<FakeShell> m_shell;
    std::unique_ptr<TDM1> m_dm;
    std::unique_ptr<TdmNote> m_note;
    std::unique_ptr<TfrmVornMain> m_window;

    // Modules on the test folder, as the program entry makes them (the window opens the database).
    void MakeModules() {
        // The module is built on the folder but not opened here. The notes module takes it by
        // reference, so it must be destroyed first.
        m_dm = std::make_unique<TDM1>(m_folder->Path());
        m_note = std::make_unique<TdmNote>(*m_dm);
        m_window = std::make_unique<TfrmVornMain>();
    }

    void StartWindow() {
        MakeModules();
        m_window->show();
        // Waits for the first-show work, database opening included, then fails with the last
        // dialog text if any message appeared.
        QTRY_VERIFY(m_window->FirstShowDone());
        QVERIFY2(m_dialogs->shown.isEmpty(), qPrintable(m_dialogs->LastText()));
    }

    void PostAndRun(int message) {
        // Posting only queues the message. Delivering the window's posted events runs it
        // synchronously.
        QVERIFY(PostToMainWindow(message));
        QCoreApplication::sendPostedEvents(m_window.get());
    }

private slots:
    void init() {
        m_folder = std::make_unique<TestProgramFolder>();
        m_dialogs = std::make_unique<FakeDialogs>();
        m_modal = std::make_unique<FakeModal>();
        m_shell = std::make_unique<FakeShell>();
        TSceltaLottoSis.Clear();
    }
    void cleanup() {
        // The window and the notes use the module, and the module uses the folder's files, so each
        // is destroyed before what it depends on.
        m_window.reset();
        m_note.reset();
        m_dm.reset();
        m_shell.reset();
        m_modal.reset();
        m_dialogs.reset();
        m_folder.reset();
    }

    // Without a database the window tells why and closes, which ends the program.
    void startFailures_data() {
        QTest::addColumn<QString>("databasePath");
        QTest::addColumn<bool>("fileMissing");
        QTest::newRow("missing file") << QStringLiteral("ibdb/none.gdb") << true;
        QTest::newRow("empty path") << QString() << true;
        QTest::newRow("not a database") << QStringLiteral("l8ini.txt") << false;
        // No file of this PC to look for: only the connection's own message, naming the server.
        QTest::newRow("server not reached")
            << QStringLiteral("127.0.0.1/1:/srv/d3lotto.gdb") << false;
    }
    void startFailures() {
        QFETCH(QString, databasePath);
        QFETCH(bool, fileMissing);
        // Empty paths and server paths (those with a colon) are written as given; file names are
        // placed in the program folder.
        const QString path = databasePath.isEmpty() || databasePath.contains(QLatin1Char(':'))
                                 ? databasePath
                                 : m_folder->Path() + databasePath;
        WriteIni(m_folder->Path(), path);
        MakeModules();
        m_window->show();
        QTRY_VERIFY(m_window->FirstShowDone());
        QVERIFY(!m_dm->IsOpen());
        QVERIFY(!m_dm->PeekLastError().isEmpty());
        QStringList expected;
        // A missing local file first gets the "not attached" message. Every case then gets the
        // start error with the module's own text.
        if (fileMissing)
            expected << QStringLiteral("Il programma non è agganciato al database: ") + path;
        expected << QStringLiteral("Errore in avvio database:\r\n\r\n") + m_dm->PeekLastError();
        QCOMPARE(m_dialogs->Texts(), expected);
        // With a server path there is no local file to check, and the error names the server that
        // could not be reached.
        if (path.contains(QLatin1Char(':')))
            QVERIFY(m_dm->PeekLastError().startsWith(
                QStringLiteral("Impossibile collegarsi al server Firebird 127.0.0.1/1.")));
        // After the messages the window closes itself.
        QTRY_VERIFY(!m_window->isVisible());
    }

    // A good start: settings read, notes loaded, ten printouts and the spreadsheets cleaned under
    // the hourglass, and the window stays.
    void startReady() {
        {
            // The block destroys this module, releasing the database before the window opens it.
            // The look is committed so the start can read it back.
            auto dm = m_folder->OpenModule();
            QVERIFY(dm->WriteSkin(1));
            QVERIFY(dm->Commit());
        }
        const QString tmp = m_folder->Path() + QStringLiteral("tmp/");
        for (int i = 0; i < 25; ++i)
            MakeFile(tmp + QStringLiteral("pdf_%1.pdf").arg(i));
        for (int i = 0; i < 3; ++i)
            MakeFile(tmp + QStringLiteral("xls_%1.xls").arg(i));
        const int hourglasses = BusyCursor::TotalCount();
        StartWindow();
        QVERIFY(m_dm->IsOpen());
        QCOMPARE(MainWindowHandle(), m_window.get());
        QCOMPARE(m_dm->SkinMode, 1);
        QCOMPARE(m_window->findChild<QPushButton*>(QStringLiteral("ActL8ESTRA"))
                     ->property(ButtonLookProperty)
                     .toString(),
                 QStringLiteral("standard"));
        QSqlQuery query = m_dm->NewQuery();
        QString error;
        QVERIFY(m_dm->OpenQuery(query, QStringLiteral("select count(*) from FTABNOTE"), error));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toInt(), TdmNote::SlotCount);
        // One start removes ten of the 25 printouts, leaving 15, and all three spreadsheets.
        QCOMPARE(QDir(tmp).entryList({QStringLiteral("pdf_*.pdf")}, QDir::Files).size(), 15);
        QCOMPARE(QDir(tmp).entryList({QStringLiteral("xls_*.xls")}, QDir::Files).size(), 0);
        // The hourglass was shown at least once during start and none is left active.
        QVERIFY(BusyCursor::TotalCount() > hourglasses);
        QCOMPARE(BusyCursor::ActiveCount(), 0);
        // Lets any queued close run before visibility is checked.
        QCoreApplication::processEvents();
        QVERIFY(m_window->isVisible());
    }

    // What the session left pending is committed at exit; when the database refuses, the user
    // is told that those changes are lost.
    void aCommitRefusedAtExitIsTold() {
        StartWindow();
        // The exception and the commit trigger refuse any commit while the SKIN row holds 7.
        QVERIFY(ExecOrFail(*m_dm, QStringLiteral("create exception E_EXIT 'disco pieno'"), true));
        QVERIFY(ExecOrFail(*m_dm,
                           QStringLiteral("create trigger T_EXIT on transaction commit as begin "
                                          "if (exists(select 1 from FTABGEN where NOMETAB = "
                                          "'SKIN' and VALINT = 7)) then exception E_EXIT; end"),
                           true));
        // The write stays pending until the close commits it. The trigger refuses, so exactly one
        // warning appears, carrying the exception text.
        QVERIFY(m_dm->WriteSkin(7)); // a setting changed during the session
        m_window->close();
        QCOMPARE(m_dialogs->shown.size(), 1);
        QVERIFY2(m_dialogs->LastText().startsWith(QStringLiteral(
                     "Attenzione: il database non ha accettato le modifiche di questa sessione")),
                 qPrintable(m_dialogs->LastText()));
        QVERIFY(m_dialogs->LastText().contains(QStringLiteral("disco pieno")));
        QVERIFY(!m_window->isVisible());

        // Without a refusal the pending changes are kept and nothing is said.
        m_dialogs->shown.clear();
        // The value 2 passes the trigger. Closing commits it with no message, and a separate
        // module reads 2 back.
        QVERIFY(m_dm->WriteSkin(2));
        m_window->show();
        m_window->close();
        QVERIFY(m_dialogs->shown.isEmpty());
        TDM1 other(m_folder->Path());
        QVERIFY(other.OpenDatabase());
        QCOMPARE(other.ReadSkin(), 2);
    }

    void arrangeColumns_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<QList<int>>("widths");
        // The width is split in three, with the first two columns taking the rounded-down third
        // and the last the rest: 1280 / 3 = 426, 1280 - 852 = 428. 1002 splits evenly.
        QTest::newRow("1000") << 1000 << QList<int>{333, 333, 334};
        QTest::newRow("1280") << 1280 << QList<int>{426, 426, 428};
        QTest::newRow("1002") << 1002 << QList<int>{334, 334, 334};
    }
    void arrangeColumns() {
        QFETCH(int, width);
        QFETCH(QList<int>, widths);
        StartWindow();
        m_window->showNormal();
        m_window->setMinimumSize(0, 0); // the least width depends on the fonts installed
        m_window->resize(width, 800);
        const char* names[] = {"pnlLeft", "pnlMiddle", "pnlRight"};
        int x = 0;
        for (int c = 0; c < 3; ++c) {
            QWidget* column = m_window->findChild<QWidget*>(QLatin1String(names[c]));
            // The layout may settle after the resize, hence the retrying compare. The columns sit
            // side by side from x = 0.
            QTRY_COMPARE(column->width(), widths[c]);
            QCOMPARE(column->x(), x);
            x += widths[c];
        }
    }

    void board_data() {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("groupTitle");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QStringList>("actions"); // name, caption, name, caption ...
        QTest::newRow("Gestione") << "pnlGestione"
                                  << "Gestione programma"
                                  << "pnlLeft"
                                  << QStringList{QStringLiteral("ActGuidaMenu"),
                                                 QStringLiteral("Guida introduttiva all'uso"),
                                                 QStringLiteral("ActConfig"),
                                                 QStringLiteral("Configurazioni varie"),
                                                 QStringLiteral("ActFineLavoro"),
                                                 QStringLiteral("Fine lavoro (ALT-F4)")};
        QTest::newRow("Archivi") << "pnlArchivi"
                                 << "ARCHIVI"
                                 << "pnlLeft"
                                 << QStringList{QStringLiteral("ActL8ESTRA"),
                                                QStringLiteral("Estrazioni del Lotto Italiano"),
                                                QStringLiteral("ActS8ESTRA"),
                                                QStringLiteral("Estrazioni del SuperEnalotto")};
        QTest::newRow("Statistiche")
            << "pnlStatistiche"
            << "STATISTICHE"
            << "pnlMiddle" << QStringList{QStringLiteral("ActLottoStats"),
                                          QStringLiteral("Lotto Italiano"),
                                          QStringLiteral("ActSuperEnalStats"),
                                          QStringLiteral("SuperEnalotto"),
                                          QStringLiteral("ActNoteLotto"),
                                          QStringLiteral("Numeri Annotati Lotto Italiano "),
                                          QStringLiteral("ActNoteSenal8"),
                                          QStringLiteral("Numeri Annotati SuperEnalotto")};
        QTest::newRow("Sistemi") << "pnlSistemi"
                                 << "SVILUPPO SISTEMI "
                                 << "pnlMiddle"
                                 << QStringList{
                                        QStringLiteral("ActSISINTNC"),
                                        QStringLiteral("Sistemi integrali (N-LC) condizionabili"),
                                        QStringLiteral("ActRidottiLotto"),
                                        QStringLiteral("Sistemi ridotti Lotto"),
                                        QStringLiteral("ActRidottiSenal8"),
                                        QStringLiteral("Sistemi ridotti SuperEnalotto"),
                                        QStringLiteral("ActCostruisciRidotto"),
                                        QStringLiteral("Costruisci sistema ridotto")};
        QTest::newRow("Strumenti")
            << "pnlStrumenti"
            << "STRUMENTI"
            << "pnlRight"
            << QStringList{QStringLiteral("ActCombinazioni"),
                           QStringLiteral("Calcolo combinazioni "),
                           QStringLiteral("ActProgressioni"),
                           QStringLiteral("Progressioni di puntate"),
                           QStringLiteral("ActAnalisiStoricoL8"),
                           QStringLiteral("Analisi statistiche su STORICO LOTTO"),
                           QStringLiteral("ActAnalisiSenal8"),
                           QStringLiteral("Analisi statistiche su STORICO SuperEnalotto")};
        QTest::newRow("Info") << "pnlInfo"
                              << "Info"
                              << "pnlRight" << QStringList{};
    }
    void board() {
        QFETCH(QString, group);
        QFETCH(QString, groupTitle);
        QFETCH(QString, column);
        QFETCH(QStringList, actions);
        // Only built, not shown: the board exists without a database.
        MakeModules();
        QCOMPARE(m_window->windowTitle(), QStringLiteral("Sortavo 3.0"));
        QWidget* panel = m_window->findChild<QWidget*>(group);
        QVERIFY(panel);
        QCOMPARE(panel->parentWidget()->objectName(), column);
        auto* title = panel->findChild<QLabel*>(QStringLiteral("lblGroupTitle"));
        QCOMPARE(title->text(), groupTitle);
        // Every group title is white at 14 points on a panel filled with SilverColor.
        QCOMPARE(title->font().pointSize(), 14);
        QCOMPARE(title->palette().color(QPalette::WindowText), QColor(Qt::white));
        QCOMPARE(panel->palette().color(QPalette::Window), SilverColor);
        const QList<QPushButton*> buttons = panel->findChildren<QPushButton*>();
        // The buttons, in child order, must match the name and caption pairs in order. The Info
        // group has none.
        QCOMPARE(buttons.size(), actions.size() / 2);
        for (int i = 0; i < buttons.size(); ++i) {
            QCOMPARE(buttons[i]->objectName(), actions[2 * i]);
            QCOMPARE(buttons[i]->text(), actions[2 * i + 1]);
        }
    }

    void infoGroup() {
        MakeModules();
        auto* product = m_window->findChild<QLabel*>(QStringLiteral("lblProduct"));
        QCOMPARE(product->text(), ProductLine);
        auto* link = m_window->findChild<QLabel*>(QStringLiteral("lblWebLink"));
        QVERIFY(link->text().contains(ProductWebAddress));
        // Activating the link hands the URL to the shell fake as a single "url" call.
        emit link->linkActivated(QStringLiteral("https://") + ProductWebAddress);
        QCOMPARE(m_shell->calls.size(), 1);
        QCOMPARE(m_shell->calls[0].verb, QStringLiteral("url"));
        QCOMPARE(m_shell->calls[0].target, QStringLiteral("https://www.sortavo.it"));
    }

    // Each button runs its action: a window that is not there yet is reported; the notes hand
    // a chosen system on; the configuration is followed by the new look.
    void actions_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("present"); // names with a window, answering true
        QTest::addColumn<QStringList>("opened");
        QTest::addColumn<QStringList>("texts");
        const QString notAvailable = TfrmVornMain::NotAvailableText;
        // The lookup finds nothing for this name: it is recorded as missing and the not-available
        // text is shown.
        QTest::newRow("no window yet")
            << "ActProgressioni"
            << "" << QStringList{} << QStringList{QStringLiteral("missing:ActProgressioni")}
            << QStringList{notAvailable};
        QTest::newRow("shown") << "ActAnalisiStoricoL8"
                               << "" << QStringList{QStringLiteral("ActAnalisiStoricoL8")}
                               << QStringList{QStringLiteral("ActAnalisiStoricoL8")}
                               << QStringList{};
        // When the notes window answers true, TSceltaLottoSis.Kind picks the follow-up that opens
        // next: "I" leads to the integral restore, "S8RID" to the SuperEnalotto reduced restore.
        QTest::newRow("notes lotto integral")
            << "ActNoteLotto"
            << "I" << QStringList{QStringLiteral("ActNoteLotto"), FollowUp::IntegralRestoreDevelop}
            << QStringList{QStringLiteral("ActNoteLotto"), FollowUp::IntegralRestoreDevelop}
            << QStringList{};
        QTest::newRow("notes senal reduced")
            << "ActNoteSenal8"
            << "S8RID"
            << QStringList{QStringLiteral("ActNoteSenal8"), FollowUp::SenalReducedRestore}
            << QStringList{QStringLiteral("ActNoteSenal8"), FollowUp::SenalReducedRestore}
            << QStringList{};
        // The follow-up for "L8RID" is not in the table, so it is recorded as missing and the
        // not-available text is shown.
        QTest::newRow("notes follow-up missing")
            << "ActNoteLotto"
            << "L8RID" << QStringList{QStringLiteral("ActNoteLotto")}
            << QStringList{QStringLiteral("ActNoteLotto"),
                           QStringLiteral("missing:") + FollowUp::LottoReducedRestore}
            << QStringList{notAvailable};
    }
    void actions() {
        QFETCH(QString, action);
        QFETCH(QString, kind);
        QFETCH(QStringList, present);
        QFETCH(QStringList, opened);
        QFETCH(QStringList, texts);
        MakeModules();
        FakeWindows windows;
        for (const QString& name : present)
            windows.answers.insert(name, true);
        m_window->SetOpenerLookup(windows.Lookup());
        // Read only after the notes window answers, to choose the follow-up.
        TSceltaLottoSis.Kind = kind;
        m_window->findChild<QPushButton*>(action)->click();
        QCOMPARE(windows.opened, opened);
        QCOMPARE(m_dialogs->Texts(), texts);
    }

    // The notes window that closes without a choice opens nothing more.
    void notesWithoutChoice() {
        MakeModules();
        FakeWindows windows;
        windows.answers.insert(QStringLiteral("ActNoteLotto"), false);
        m_window->SetOpenerLookup(windows.Lookup());
        TSceltaLottoSis.Kind = QStringLiteral("I");
        // The notes window answers false, so no follow-up is looked up.
        m_window->RunAction(QStringLiteral("ActNoteLotto"));
        QCOMPARE(windows.opened, QStringList{QStringLiteral("ActNoteLotto")});
    }

    void configAppliesLook() {
        StartWindow();
        // No look is stored at start. The opener stores 1 but puts the in-memory mode back to 0,
        // so reaching 1 proves the window reads the stored look again after the configuration
        // closes and restyles its buttons.
        QCOMPARE(m_dm->SkinMode, 0);
        FakeWindows windows;
        windows.answers.insert(QStringLiteral("ActConfig"), true);
        windows.whileOpen = [this] {
            QVERIFY(m_dm->WriteSkin(1));
            m_dm->SkinMode = 0;
        };
        m_window->SetOpenerLookup(windows.Lookup());
        m_window->RunAction(QStringLiteral("ActConfig"));
        QCOMPARE(m_dm->SkinMode, 1);
        QCOMPARE(m_window->findChild<QPushButton*>(QStringLiteral("ActConfig"))
                     ->property(ButtonLookProperty)
                     .toString(),
                 QStringLiteral("standard"));
    }

    void closeActions_data() {
        QTest::addColumn<int>("how");
        QTest::newRow("ActFineLavoro") << 0;
        QTest::newRow("Alt+F4") << 1;
        QTest::newRow("MsgCloseMain") << 2;
    }
    void closeActions() {
        QFETCH(int, how);
        StartWindow();
        QVERIFY(m_window->isVisible());
        if (how == 0) {
            m_window->findChild<QPushButton*>(QStringLiteral("ActFineLavoro"))->click();
        } else if (how == 1) {
            // The key press only reaches a window that is active, so the activation is awaited
            // first.
            m_window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
            QTest::keyClick(m_window.get(), Qt::Key_F4, Qt::AltModifier);
        } else {
            PostAndRun(PrivateMessage::MsgCloseMain);
        }
        QTRY_VERIFY(!m_window->isVisible());
    }

    // Posted messages open their follow-ups once the message loop runs.
    void messages_data() {
        QTest::addColumn<int>("message");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("answerTrue");
        QTest::addColumn<QStringList>("answerFalse");
        QTest::addColumn<QStringList>("opened");
        QTest::addColumn<int>("infos");
        // Every follow-up answers true unless a row lists it under false.
        const QStringList allTrue{FollowUp::IntegralRestoreDevelop, FollowUp::IntegralRestoreShow,
                                  FollowUp::LottoReducedRestore,    FollowUp::SenalReducedRestore,
                                  FollowUp::ConditionedSystems,     FollowUp::SystemReduction};
        // 1034 and 1036 open a restore chosen by kind: "I" the integral one, "L8R5" the Lotto
        // reduced one, "S8R6" the SuperEnalotto reduced one.
        QTest::newRow("1034 integral") << 1034 << "I" << allTrue << QStringList{}
                                       << QStringList{FollowUp::IntegralRestoreDevelop} << 0;
        QTest::newRow("1034 reduced") << 1034 << "L8R5" << allTrue << QStringList{}
                                      << QStringList{FollowUp::LottoReducedRestore} << 0;
        QTest::newRow("1036 integral") << 1036 << "I" << allTrue << QStringList{}
                                       << QStringList{FollowUp::IntegralRestoreDevelop} << 0;
        QTest::newRow("1036 reduced") << 1036 << "S8R6" << allTrue << QStringList{}
                                      << QStringList{FollowUp::SenalReducedRestore} << 0;
        // 1037 and 1038 open their window first. Only when it answers true do they also open the
        // integral show; an answer of false stops there.
        QTest::newRow("1037 true")
            << 1037 << "I" << allTrue << QStringList{}
            << QStringList{FollowUp::ConditionedSystems, FollowUp::IntegralRestoreShow} << 0;
        QTest::newRow("1037 false") << 1037 << "I" << QStringList{FollowUp::IntegralRestoreShow}
                                    << QStringList{FollowUp::ConditionedSystems}
                                    << QStringList{FollowUp::ConditionedSystems} << 0;
        QTest::newRow("1038 true")
            << 1038 << "I" << allTrue << QStringList{}
            << QStringList{FollowUp::SystemReduction, FollowUp::IntegralRestoreShow} << 0;
        QTest::newRow("1038 false") << 1038 << "I" << QStringList{FollowUp::IntegralRestoreShow}
                                    << QStringList{FollowUp::SystemReduction}
                                    << QStringList{FollowUp::SystemReduction} << 0;
        // When the first window is missing, nothing else opens and exactly one not-available
        // message appears.
        QTest::newRow("1037 window missing")
            << 1037 << "I" << QStringList{FollowUp::IntegralRestoreShow} << QStringList{}
            << QStringList{QStringLiteral("missing:") + FollowUp::ConditionedSystems} << 1;
    }
    void messages() {
        QFETCH(int, message);
        QFETCH(QString, kind);
        QFETCH(QStringList, answerTrue);
        QFETCH(QStringList, answerFalse);
        QFETCH(QStringList, opened);
        QFETCH(int, infos);
        StartWindow();
        FakeWindows windows;
        for (const QString& name : answerTrue)
            windows.answers.insert(name, true);
        for (const QString& name : answerFalse)
            windows.answers.insert(name, false);
        m_window->SetOpenerLookup(windows.Lookup());
        TSceltaLottoSis.Kind = kind;
        QVERIFY(PostToMainWindow(message));
        // Nothing opens until the window's posted events are delivered.
        QVERIFY(windows.opened.isEmpty());
        QCoreApplication::sendPostedEvents(m_window.get());
        QCOMPARE(windows.opened, opened);
        QCOMPARE(m_dialogs->shown.size(), infos);
        if (infos) QCOMPARE(m_dialogs->LastText(), TfrmVornMain::NotAvailableText);
    }

    // The real table of windows.
    void opensRealWindows_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("windowClass");
        QTest::newRow("Lotto archive") << "ActL8ESTRA"
                                       << "TfrmVornL8ESTRA";
        QTest::newRow("SuperEnalotto archive") << "ActS8ESTRA"
                                               << "TfrmVornS8ESTRA";
        QTest::newRow("calculator") << "ActCombinazioni"
                                    << "TfrmVornCOMBINAZ";
    }
    void opensRealWindows() {
        QFETCH(QString, action);
        QFETCH(QString, windowClass);
        StartWindow();
        // The real window table runs here. The fake modal records the class of each window it
        // shows, and no message box may appear.
        m_window->findChild<QPushButton*>(action)->click();
        QCOMPARE(m_modal->shownClasses, QStringList{windowClass});
        QVERIFY(m_dialogs->shown.isEmpty());
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
