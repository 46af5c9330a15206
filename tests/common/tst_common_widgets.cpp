/*
 * Qt Test suite for the shared widgets and helpers: the check-list combo's text and signal
 * batching, the Italian message boxes and decimal comma, the shell's failure messages, the
 * progress adapter, and the skin functions for forms, main windows and grids. One TDM1 is built
 * once over a temporary program folder, and its SkinMode decides what the skin functions apply, as
 * the skin tests show by switching it. cleanup puts SkinMode back to 0 after every test, so a test
 * that changes the look cannot leak it into the next one. Tests that need dialogs or the shell
 * create fakes that last only for that test's scope.
 */
#include "common/bar_progress.h"
#include "common/grid/banded_grid.h"
#include "common/grid/banded_header.h"
#include "common/grid/check_list_combo.h"
#include "common/italian_texts.h"
#include "common/seams.h"
#include "common/skin.h"
#include "storage/tdm1.h"
#include "tests/support/fake_seams.h"
#include "tests/support/test_db.h"

#include <QAbstractItemView>
#include <QFrame>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>

class TestCommonWidgets : public QObject {
    Q_OBJECT

    TestProgramFolder m_folder;
    // Held in a unique_ptr so it is built in initTestCase, after m_folder exists, and then shared
    // by every test of the class.
    std::unique_ptr<TDM1> m_dm;

private slots:
    void initTestCase() { m_dm = std::make_unique<TDM1>(m_folder.Path()); }
    // Restores the default look after each test, because the skin tests set SkinMode to 1 and 2.
    void cleanup() { m_dm->SkinMode = 0; }

    void checkListShowsShortTextsOrTheEmptyText() {
        CheckListCombo combo;
        combo.SetEmptySelectionText(QStringLiteral("Tutte le ruote sono visualizzate"));
        combo.AddItem(QStringLiteral("BARI"), QStringLiteral("BA"));
        combo.AddItem(QStringLiteral("CAGLIARI"), QStringLiteral("CA"));
        combo.AddItem(QStringLiteral("NAZIONALE"), QStringLiteral("RN"));
        QSignalSpy changed(&combo, &CheckListCombo::checkedChanged);
        // With nothing checked, the combo shows the empty-selection text rather than an empty
        // string.
        QCOMPARE(combo.DisplayText(), QStringLiteral("Tutte le ruote sono visualizzate"));
        combo.SetAllChecked(true);
        // SetAllChecked checks three items but emits checkedChanged only once.
        QCOMPARE(changed.count(), 1); // one signal for the whole batch
        // The short texts of the checked items, joined with ';' in item order, replace the
        // empty-selection text.
        QCOMPARE(combo.DisplayText(), QStringLiteral("BA;CA;RN"));
        combo.SetChecked(1, false);
        QCOMPARE(changed.count(), 2);
        QCOMPARE(combo.CheckedItems(), (QList<int>{0, 2}));
        QCOMPARE(combo.DisplayText(), QStringLiteral("BA;RN"));
        QCOMPARE(combo.Description(2), QStringLiteral("NAZIONALE"));
        // Unchecking an item that is already unchecked emits nothing, so the count stays at 2.
        combo.SetChecked(1, false); // no change, no signal
        QCOMPARE(changed.count(), 2);
    }

    void clickingAnItemTogglesItAndKeepsTheListOpen() {
        CheckListCombo combo;
        combo.AddItem(QStringLiteral("BARI"), QStringLiteral("BA"));
        combo.AddItem(QStringLiteral("CAGLIARI"), QStringLiteral("CA"));
        combo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&combo));
        combo.showPopup();
        QAbstractItemView* list = combo.view();
        // QTRY_VERIFY polls because the popup may become visible only after events are processed.
        QTRY_VERIFY(list->isVisible());
        // visualRect is in viewport coordinates, which is where the mouse events below are sent.
        const QRect item = list->visualRect(list->model()->index(1, 0));
        // The release of the click that opened the list lands on an item: nothing changes.
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, item.center());
        QVERIFY(!combo.IsChecked(1));
        QVERIFY(list->isVisible());
        // A full press and release toggles the item and leaves the list open, so several items can
        // be checked in one opening.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
        QVERIFY(combo.IsChecked(1));
        QVERIFY(list->isVisible());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
        QVERIFY(!combo.IsChecked(1));
        combo.hidePopup();
    }

    // The real message boxes read Italian even without Qt's translation; numbers take the
    // decimal comma once the program has set its Italian texts.
    void messageBoxesAndNumbersAreItalian() {
        QStringList captions;
        // YesNoCancel blocks in the box's own event loop, and a zero-delay timer fires inside that
        // loop. The lambda records the button captions and presses No to end the dialog. If no
        // message box is active, it does nothing.
        QTimer::singleShot(0, this, [&captions] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            for (QAbstractButton* button : box->buttons())
                captions << button->text();
            box->button(QMessageBox::No)->click();
        });
        QCOMPARE(Dialogs::YesNoCancel(nullptr, QStringLiteral("Confermi ?")), DialogAnswer::No);
        // The captions are sorted so the comparison does not depend on the order in which the box
        // lays out its buttons.
        captions.sort();
        QCOMPARE(captions, (QStringList{QStringLiteral("Annulla"), QStringLiteral("No"),
                                        QStringLiteral("Sì")}));
        // InstallItalianTexts changes the default locale, as the comma in the next check shows.
        // The previous locale is saved here and restored afterwards, so later tests keep their
        // number format.
        const QLocale before;
        InstallItalianTexts();
        QCOMPARE(QLocale().toString(129.0, 'f', 3), QStringLiteral("129,000"));
        QLocale::setDefault(before);
    }

    // Where no program opens a file or a page, the user is told where it is.
    void shellFailureTellsWhereTheFileIs() {
        // FakeDialogs collects the texts that would have been shown. FakeShell's succeeds flag
        // decides whether opening a file or page works.
        FakeDialogs dialogs;
        FakeShell shell;
        shell.succeeds = false;
        // On failure, OpenFile and OpenUrl return false and each shows one message that names the
        // path or address.
        QVERIFY(!Shell::OpenFile(QStringLiteral("/tmp/pdf_1.pdf")));
        QVERIFY(!Shell::OpenUrl(QStringLiteral("https://example.invalid/help")));
        QCOMPARE(
            dialogs.Texts(),
            (QStringList{QStringLiteral("Nessun programma ha potuto aprire il file.\r\n"
                                        "Il file è stato salvato in:\r\n/tmp/pdf_1.pdf"),
                         QStringLiteral("Impossibile aprire il browser.\r\nLa pagina si "
                                        "trova all'indirizzo:\r\nhttps://example.invalid/help")}));
        shell.succeeds = true;
        QVERIFY(Shell::OpenFile(QStringLiteral("/tmp/pdf_1.pdf")));
        // A successful open adds no message, so the count stays at 2.
        QCOMPARE(dialogs.shown.size(), 2);
    }

    void barProgressDrivesItsBarAndStops() {
        QProgressBar bar;
        QPushButton stop;
        BarProgress progress(&bar, &stop);
        // The adapter is driven through its Progress interface, the way a running job uses it.
        Progress& job = progress;
        job.SetRange(0, 11);
        job.SetPosition(4);
        QCOMPARE(bar.maximum(), 11);
        QCOMPARE(bar.value(), 4);
        QVERIFY(!job.StopRequested());
        stop.click();
        // StopRequested is checked after ProcessEvents, which is where a running job would look
        // for the stop button's click.
        job.ProcessEvents();
        QVERIFY(job.StopRequested());
        // Built with no bar and no button; setting a position must simply do nothing.
        BarProgress withoutButton(nullptr);
        withoutButton.SetPosition(3); // no bar: nothing to show, no crash
    }

    void skinColoursPanelsAndButtons() {
        QWidget window;
        auto* panel = new QFrame(&window);
        panel->setObjectName(QStringLiteral("pnlClient"));
        auto* inner = new QWidget(panel);
        inner->setObjectName(QStringLiteral("pnlInner"));
        auto* button = new QPushButton(QStringLiteral("OK"), inner);
        auto* title = new QFrame(&window);
        title->setObjectName(QStringLiteral("pnlTitle"));
        PaintTitlePanel(title);
        auto* label = new QLabel(QStringLiteral("pnlLabel"), &window);
        label->setObjectName(QStringLiteral("pnlLabel")); // a label is no panel

        // In mode 0, panels take the light grey, even a plain QWidget nested in a panel. Buttons
        // get the "office2003" look. The title panel ends with the green and yellow set by
        // PaintTitlePanel.
        ApplySkinToForm(&window);
        QCOMPARE(panel->palette().color(QPalette::Window), QColor(237, 237, 237));
        QCOMPARE(inner->palette().color(QPalette::Window), QColor(237, 237, 237));
        QCOMPARE(button->property(ButtonLookProperty).toString(), QStringLiteral("office2003"));
        QCOMPARE(title->palette().color(QPalette::Window), QColor(0, 128, 0));
        QCOMPARE(title->palette().color(QPalette::WindowText), QColor(255, 255, 0));
        QVERIFY(!label->autoFillBackground());

        // In mode 1, ApplySkinToMainWindow changes only the buttons' look and leaves panel colours
        // alone. A following ApplySkinToForm turns the panels to the darker grey (192, 192, 192).
        m_dm->SkinMode = 1;
        ApplySkinToMainWindow(&window); // buttons only
        QCOMPARE(button->property(ButtonLookProperty).toString(), QStringLiteral("standard"));
        QCOMPARE(panel->palette().color(QPalette::Window), QColor(237, 237, 237));
        ApplySkinToForm(&window);
        QCOMPARE(panel->palette().color(QPalette::Window), QColor(192, 192, 192));
    }

    void gridSkinUsesTheHeaderPictureInTheAlternativeLook() {
        BandedGrid grid;
        ApplySkinToBandedGrid(&grid);
        // In mode 0 the banded grid's header has no brush; in mode 2 it is painted with the header
        // picture as a texture.
        QCOMPARE(grid.Header()->HeaderBrush().style(), Qt::NoBrush);
        m_dm->SkinMode = 2;
        ApplySkinToBandedGrid(&grid);
        QCOMPARE(grid.Header()->HeaderBrush().style(), Qt::TexturePattern);
        const QImage picture = cxStyleGridH().toImage();
        // The picture is 4 by 44 pixels. Rows 0, 22 and 43 share one colour and row 10 has
        // another.
        QCOMPARE(picture.size(), QSize(4, 44));
        QCOMPARE(picture.pixelColor(1, 10), QColor(176, 203, 240));
        QCOMPARE(picture.pixelColor(1, 0), QColor(129, 169, 226));
        QCOMPARE(picture.pixelColor(1, 22), QColor(129, 169, 226));
        QCOMPARE(picture.pixelColor(1, 43), QColor(129, 169, 226));
        QTableView view;
        ApplySkinToGrid(&view);
        // A plain QTableView is skinned through a style sheet on its horizontal header.
        QVERIFY(!view.horizontalHeader()->styleSheet().isEmpty());
    }

    // Each preset cell style has fixed colours or font, and cxStyleDefault reports itself as the
    // default style.
    void sharedCellStyles() {
        QCOMPARE(cxStyleNumero().background, QColor(240, 202, 166));
        QCOMPARE(cxStyleNota().background, QColor(0, 128, 0));
        QCOMPARE(cxStyleNota().textColor, QColor(Qt::white));
        QCOMPARE(cxStyleSilver().background, QColor(192, 192, 192));
        QCOMPARE(cxStyleVerdana10().font->pointSize(), 10);
        QVERIFY(cxStyleDefault().IsDefault());
    }
};

QTEST_MAIN(TestCommonWidgets)
#include "tst_common_widgets.moc"
