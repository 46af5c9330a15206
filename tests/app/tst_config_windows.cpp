/*
 * Tests the configuration window and the quick guide window against a database in a temporary
 * program folder. Each slot builds a Fixture, which opens the data module and installs fake
 * message dialogs and a fake modal loop. WhileShown queues the checks to run inside the window's
 * modal run and then rejects it, so every check sees the window as it is while shown. The
 * configuration checks cover the colour scheme (stored choice, state of the save button, colours
 * applied, a save that fails) and the database page that writes the server settings to l8ini.txt.
 * The guide checks load the shipped rich-text page, or report that it is missing.
 */
#include "app/config_window.h"
#include "app/quick_guide_window.h"
#include "app/window_table.h"
#include "common/grid/banded_grid.h"
#include "common/skin.h"
#include "storage/tdm1.h"
#include "tests/support/fake_seams.h"
#include "tests/support/find_child.h"
#include "tests/support/test_db.h"
#include "tests/support/test_sql.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTextBlock>
#include <QTextBrowser>
#include <QtTest>

namespace {

// Members are built in declaration order, so the module opens on a folder that already exists. The
// fakes stand in for dialogs and modal runs for as long as the fixture lives.
struct Fixture {
    TestProgramFolder folder;
    std::unique_ptr<TDM1> dm = folder.OpenModule();
    FakeDialogs dialogs;
    FakeModal modal;
};

// The handler captures by reference. This is sound because RunModal calls it before returning,
// while f and window are still alive. Returning Rejected ends the modal run.
template <typename W> void WhileShown(Fixture& f, W& window, std::function<void()> drive) {
    f.modal.Push([&](QDialog&) {
        drive();
        return int(QDialog::Rejected);
    });
    RunModal(window);
}

// Reads the Window role of the palette, which is what a change of look sets on the panels.
QColor Background(QWidget& window, const char* name) {
    return Child<QWidget>(window, name)->palette().color(QPalette::Window);
}

} // namespace

class TestConfigWindows : public QObject {
    Q_OBJECT

private slots:
    void mainWindowOpensThem() {
        // Every one of these action names must have an opener in the window table; a failure names
        // the missing action.
        for (const char* action : {"ActGuidaMenu", "ActConfig", "ActProgressioni"})
            QVERIFY2(FindWindowOpener(QLatin1String(action)), action);
    }

    void configurationShowsAndSavesTheLook() {
        Fixture f;
        // The look is stored before the window is built, so the window starts with the matching
        // item checked and nothing to save.
        QVERIFY(f.dm->WriteSkin(1));
        TfrmVornMAINCONF window;
        WhileShown(f, window, [&] {
            QCOMPARE(window.windowTitle(), QStringLiteral("Sortavo 3.0 - Configurazioni di base"));
            QCOMPARE(Child<QLabel>(window, "lblTitle")->text(),
                     QStringLiteral("Sortavo 3.0 - Configurazioni di base"));
            QCOMPARE(Child<QTabWidget>(window, "pcConfig")->tabText(0),
                     QStringLiteral("Schema colori"));
            QCOMPARE(Child<QRadioButton>(window, "rbSkin0")->text(),
                     QStringLiteral("Schema XP/W7"));
            QCOMPARE(Child<QLabel>(window, "lblPreview")->text(),
                     QStringLiteral(">>>>>>>>>>>>\nAnteprima\n>>>>>>>>>>>> "));
            auto* grid = Child<BandedGrid>(window, "cxGridTest");
            QCOMPARE(grid->Columns().at(0).caption, QStringLiteral("ColTest1"));
            QCOMPARE(grid->Columns().at(1).caption, QStringLiteral("ColTest2"));
            // The stored look is selected; nothing to save until the user picks an item.
            QVERIFY(Child<QRadioButton>(window, "rbSkin1")->isChecked());
            auto* save = Child<QPushButton>(window, "btnSalva");
            QVERIFY(!save->isEnabled());
            QCOMPARE(Background(window, "pnlPreview"), QColor(192, 192, 192));

            // Picking another item enables saving. Saving stores the choice, updates the in-memory
            // SkinMode, disables the button again and recolours the panels and the grid's button
            // look.
            Child<QRadioButton>(window, "rbSkin0")->click();
            QVERIFY(save->isEnabled());
            save->click();
            QCOMPARE(f.dm->ReadSkin(), 0);
            QCOMPARE(f.dm->SkinMode, 0);
            QVERIFY(!save->isEnabled());
            QCOMPARE(Background(window, "pnlPreview"), QColor(237, 237, 237));
            QCOMPARE(Background(window, "pnlPage"), QColor(237, 237, 237));
            QCOMPARE(grid->View()->property(ButtonLookProperty).toString(),
                     QStringLiteral("office2003"));

            // "Test colore" saves too.
            Child<QRadioButton>(window, "rbSkin1")->click();
            Child<QPushButton>(window, "btnTestColore")->click();
            QCOMPARE(f.dm->ReadSkin(), 1);
            QCOMPARE(Background(window, "pnlPreview"), QColor(192, 192, 192));
        });
        // The whole run showed no message box.
        QCOMPARE(f.dialogs.Texts(), QStringList());
    }

    void failingSaveKeepsTheChoice() {
        Fixture f;
        // The trigger makes the update of FTABGEN fail with the given text, so the save reports
        // it.
        QVERIFY(InstallFailingTrigger(*f.dm, QStringLiteral("FTABGEN"), QStringLiteral("update"), 1,
                                      true, QStringLiteral("guasto simulato")));
        TfrmVornMAINCONF window;
        WhileShown(f, window, [&] {
            Child<QRadioButton>(window, "rbSkin1")->click();
            Child<QPushButton>(window, "btnSalva")->click();
            QVERIFY2(f.dialogs.LastText().startsWith(QStringLiteral("Errore in salvataggio:")),
                     qPrintable(f.dialogs.LastText()));
            QVERIFY(f.dialogs.LastText().contains(QStringLiteral("guasto simulato")));
            // After the failure the choice stays selected and saving stays enabled, so the user
            // can try again. The stored value is left as it was.
            QVERIFY(Child<QRadioButton>(window, "rbSkin1")->isChecked());
            QVERIFY(Child<QPushButton>(window, "btnSalva")->isEnabled());
        });
        QCOMPARE(f.dm->ReadSkin(), 0);
    }

    // The "Database" page: where the database is, then a server with user and password saved
    // to l8ini.txt (password masked, file for its owner only); bad input changes nothing.
    void configurationSetsTheServer() {
        Fixture f;
        const QString ini = f.folder.Path() + QStringLiteral("l8ini.txt");
        TfrmVornMAINCONF window;
        WhileShown(f, window, [&] {
            QCOMPARE(Child<QTabWidget>(window, "pcConfig")->tabText(1), QStringLiteral("Database"));
            QCOMPARE(Child<QLabel>(window, "lblDove")->text(),
                     TfrmVornMAINCONF::WhereText(f.folder.DatabasePath()));
            auto* server = Child<QLineEdit>(window, "edServer");
            auto* path = Child<QLineEdit>(window, "edPercorso");
            auto* user = Child<QLineEdit>(window, "edUtente");
            auto* password = Child<QLineEdit>(window, "edPassword");
            QCOMPARE(password->echoMode(), QLineEdit::Password);
            auto* save = Child<QPushButton>(window, "btnSalvaDb");

            Child<QRadioButton>(window, "rbServer")->click();
            QVERIFY(server->isEnabled());
            // A snapshot of the ini file, empty when it cannot be opened. It proves that rejected
            // input writes nothing.
            const QByteArray before = [&] {
                QFile file(ini);
                return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
            }();
            // An empty server, one with a colon and one with a space are each refused with the
            // same kind of message.
            for (const QString& bad :
                 {QString(), QStringLiteral("host:1"), QStringLiteral("due parole")}) {
                server->setText(bad);
                save->click();
                QVERIFY2(f.dialogs.LastText().startsWith(QStringLiteral("Indicare il server")),
                         qPrintable(f.dialogs.LastText()));
            }
            // A valid server with an empty path is refused too, and the file is compared byte for
            // byte with the snapshot.
            server->setText(QStringLiteral("192.168.1.10/3050"));
            path->clear();
            save->click();
            QCOMPARE(f.dialogs.LastText(), QStringLiteral("Indicare il percorso del database."));
            QFile unchanged(ini);
            QVERIFY(unchanged.open(QIODevice::ReadOnly));
            QCOMPARE(unchanged.readAll(), before);

            path->setText(QStringLiteral("/srv/lotto/d3lotto.gdb"));
            user->setText(QStringLiteral("ANNA"));
            password->setText(QStringLiteral("s3gr=eta"));
            save->click();
            QVERIFY(f.dialogs.LastText().startsWith(QStringLiteral("Impostazioni del database")));
            // The database in use stays the one opened at start.
            QCOMPARE(Child<QLabel>(window, "lblDove")->text(),
                     TfrmVornMAINCONF::WhereText(f.folder.DatabasePath()));
        });
        // A fresh module on the same folder reads the ini file back. The database path is the
        // server, a colon, then the file path.
        TDM1 next(f.folder.Path());
        QCOMPARE(next.DatabasePath, QStringLiteral("192.168.1.10/3050:/srv/lotto/d3lotto.gdb"));
        QCOMPARE(next.ServerUser, QStringLiteral("ANNA"));
        QCOMPARE(next.ServerPassword, QStringLiteral("s3gr=eta"));
        // The file holds a password, so no group or other read or write bit may be set.
        QCOMPARE(QFile::permissions(ini) &
                     (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
                 QFile::Permissions());
        QVERIFY(
            TfrmVornMAINCONF::WhereText(next.DatabasePath)
                .startsWith(QStringLiteral("Il database è sul server Firebird 192.168.1.10/3050")));
    }

    void quickGuideShowsTheShippedPage() {
        Fixture f;
        // The shipped page is copied to the exact path the window reads.
        QVERIFY(QFile::copy(QStringLiteral(SORTAVO_SOURCE_DIR "/data/testi/it/help/helpStart.rtf"),
                            TfrmVornHELPSTART::GuidePath()));
        TfrmVornHELPSTART window;
        QVERIFY(!window.isMaximized());
        WhileShown(f, window, [&] {
            QCOMPARE(window.windowTitle(),
                     QStringLiteral("Sortavo 3.0 - Menu principale - Brevi linee guida."));
            QCOMPARE(Child<QLabel>(window, "lblTitle")->text(),
                     QStringLiteral("Sortavo 3.0 - Breve guida introduttiva."));
            QCOMPARE(Child<QLabel>(window, "lblNote")->text(),
                     QStringLiteral("Note sul funzionamento del programma"));
            QVERIFY(
                Child<QLabel>(window, "lblForms")->text().contains(QStringLiteral("\"FINESTRE\"")));
            QVERIFY(
                Child<QLabel>(window, "lblForms")->text().contains(QStringLiteral("\"PULSANTI\"")));
            QTextDocument* page = window.Guide()->document();
            const QString text = page->toPlainText();
            QVERIFY2(text.startsWith(QStringLiteral("Sortavo 3.0 - Breve guida introduttiva\n")),
                     qPrintable(text));
            // No backslash or brace may survive, which shows the RTF was parsed and not shown raw.
            QVERIFY(!text.contains(QLatin1Char('\\')) && !text.contains(QLatin1Char('{')));
            QVERIFY(page->blockCount() > 5);
            // The first block's own format is normal weight, while its first character run is
            // bold: the bold comes from the text run.
            QCOMPARE(page->firstBlock().charFormat().fontWeight(), int(QFont::Normal));
            QCOMPARE(page->firstBlock().begin().fragment().charFormat().fontWeight(),
                     int(QFont::Bold));
            QVERIFY(window.Guide()->isReadOnly());
        });
        QCOMPARE(f.dialogs.Texts(), QStringList());
    }

    void quickGuideWithoutItsPage() {
        Fixture f;
        TfrmVornHELPSTART window;
        WhileShown(f, window, [&] {});
        // Without the page there is exactly one message, naming the path it looked for, and the
        // viewer stays empty.
        QCOMPARE(f.dialogs.Texts().size(), 1);
        QVERIFY2(f.dialogs.LastText().startsWith(QStringLiteral("Impossibile leggere il file ") +
                                                 TfrmVornHELPSTART::GuidePath()),
                 qPrintable(f.dialogs.LastText()));
        QVERIFY(window.Guide()->document()->isEmpty());
    }
};

QTEST_MAIN(TestConfigWindows)
#include "tst_config_windows.moc"
