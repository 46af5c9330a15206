#include "app/main_window.h"
#include "common/base_grid_window.h"
#include "common/base_window.h"
#include "common/italian_texts.h"
#include "common/seams.h"
#include "report/grid_export_window.h"
#include "stats_l8/tdms.h"
#include "stats_s8/tdms8.h"
#include "storage/schema_version.h"
#include "storage/tdm1.h"
#include "systems/win_check_window.h"
#include "tools/tdm_note.h"

#include <QApplication>
#include <QScreen>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Sortavo 3"));
    InstallItalianTexts();

    // The data modules, in this order; TDM1 reads l8ini.txt. They are destroyed after the
    // message loop, in the reverse order, and the connection then closes with a commit.
    TDM1 dm1;
    TDMS dms(dm1);
    TDMS8 dms8(dm1);
    TdmNote dmNote(dm1);
    // An installed program's first start creates the user's database; the main window then
    // opens it (or says that it is missing).
    QString error;
    if (!dm1.CreateMissingDatabase(error))
        Dialogs::Information(nullptr,
                             QStringLiteral("Impossibile creare il database:\r\n\r\n") + error);
    // A database of an older release is brought up to date once, after a copy of its file.
    if (dm1.OpenDatabase()) {
        const SchemaUpgrade upgrade = UpgradeSchema(dm1);
        dm1.CloseDatabase();
        if (!upgrade.message.isEmpty()) Dialogs::Information(nullptr, upgrade.message);
        if (!upgrade.ok) return 1;
    }

    SetGridExportFunction(&ExportGridThroughWindow);

    // The main window first; closing it ends the message loop.
    TfrmVornMain mainWindow;
    // The shared windows, created once and kept hidden.
    TfrmVornBase frmVornBase;
    TfrmVornBase1Grid frmVornBase1Grid;
    TfrmVornSISWINS frmVornSISWINS;

    // Maximised and centred; the screen's work area also where no window manager maximises.
    if (const QScreen* screen = mainWindow.screen())
        mainWindow.setGeometry(screen->availableGeometry());
    mainWindow.showMaximized();
    return app.exec();
}
