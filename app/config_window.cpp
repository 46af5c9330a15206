/*
 * Two tab pages. The first chooses one of two looks and previews it at once; the second sets where
 * the database is. Each non-spontaneous show runs Refresh, which reads the stored look from the
 * data module, colours the panels, fills the preview grid with a one-row query and disables
 * "Salva" until a look button is clicked. Save writes the look, applies it to this form and
 * refreshes. On the database page, ShowDatabaseSettings splits the stored path into server and
 * path, FollowPlace enables the server-only fields, and SaveDatabaseSettings checks the input,
 * joins it and stores it through the data module before reloading the page.
 */
#include "app/config_window.h"

#include "common/grid/banded_grid.h"
#include "common/seams.h"
#include "common/skin.h"
#include "storage/tdm1.h"

#include <QButtonGroup>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

// The index of an item is its button id: Save passes checkedId to WriteSkin, and Refresh maps a
// stored 0 to button 0 and any other value to button 1.
const QStringList TfrmVornMAINCONF::SkinItems = {QStringLiteral("Schema XP/W7"),
                                                 QStringLiteral("Schema W8")};

TfrmVornMAINCONF::TfrmVornMAINCONF(QWidget* parent)
    : TfrmVornBase(parent) {
    setObjectName(QStringLiteral("frmVornMAINCONF"));
    setWindowTitle(QStringLiteral("Sortavo 3.0 - Configurazioni di base"));
    SetTitle(QStringLiteral("Sortavo 3.0 - Configurazioni di base"));

    auto* pages = new QTabWidget(Body());
    pages->setObjectName(QStringLiteral("pcConfig"));
    m_pnlPage = new QFrame(pages);
    m_pnlPage->setObjectName(QStringLiteral("pnlPage"));
    pages->addTab(m_pnlPage, QStringLiteral("Schema colori"));

    auto* rgBox = new QGroupBox(m_pnlPage);
    rgBox->setObjectName(QStringLiteral("rgSkin"));
    // A QButtonGroup is not a widget, so it is parented to the form for its lifetime; each id
    // equals the item's index.
    m_rgSkin = new QButtonGroup(this);
    auto* rgLayout = new QVBoxLayout(rgBox);
    for (int i = 0; i < SkinItems.size(); ++i) {
        auto* item = new QRadioButton(SkinItems.at(i), rgBox);
        item->setObjectName(QStringLiteral("rbSkin%1").arg(i));
        m_rgSkin->addButton(item, i);
        rgLayout->addWidget(item);
    }
    m_btnSalva = new QPushButton(QStringLiteral("Salva"), m_pnlPage);
    m_btnSalva->setObjectName(QStringLiteral("btnSalva"));
    // With auto-default off, the button does not become the dialog's default when it has focus, so
    // Enter does not save.
    m_btnSalva->setAutoDefault(false);
    m_btnSalva->setMinimumSize(120, 32);

    m_pnlPreview = new QFrame(m_pnlPage);
    m_pnlPreview->setObjectName(QStringLiteral("pnlPreview"));
    m_pnlPreview->setFrameShape(QFrame::StyledPanel);
    auto* lblPreview =
        new QLabel(QStringLiteral(">>>>>>>>>>>>\nAnteprima\n>>>>>>>>>>>> "), m_pnlPreview);
    lblPreview->setObjectName(QStringLiteral("lblPreview"));
    m_grid = new BandedGrid(m_pnlPreview);
    m_grid->setObjectName(QStringLiteral("cxGridTest"));
    GridColumn first;
    first.field = QStringLiteral("COLTEST1");
    first.caption = QStringLiteral("ColTest1");
    first.width = 120;
    // The copy keeps the width of 120, so both preview columns are the same width.
    GridColumn second = first;
    second.field = QStringLiteral("COLTEST2");
    second.caption = QStringLiteral("ColTest2");
    m_grid->SetColumns({first, second});
    m_grid->setMinimumSize(280, 160);
    auto* btnTest = new QPushButton(QStringLiteral("Test colore"), m_pnlPreview);
    btnTest->setObjectName(QStringLiteral("btnTestColore"));
    btnTest->setAutoDefault(false);
    auto* previewLayout = new QVBoxLayout(m_pnlPreview);
    previewLayout->addWidget(lblPreview);
    previewLayout->addWidget(m_grid, 1);
    previewLayout->addWidget(btnTest, 0, Qt::AlignLeft);

    auto* left = new QVBoxLayout;
    left->addWidget(rgBox);
    left->addWidget(m_btnSalva, 0, Qt::AlignLeft);
    left->addStretch(1);
    auto* pageLayout = new QHBoxLayout(m_pnlPage);
    pageLayout->setContentsMargins(20, 20, 20, 20);
    pageLayout->setSpacing(30);
    pageLayout->addLayout(left);
    pageLayout->addWidget(m_pnlPreview, 1);
    BodyLayout()->addWidget(pages, 1);

    // Where the database is: a file of this PC (the embedded engine) or a Firebird server.
    auto* dbPage = new QFrame(pages);
    dbPage->setObjectName(QStringLiteral("pnlDatabase"));
    pages->addTab(dbPage, QStringLiteral("Database"));
    m_lblWhere = new QLabel(dbPage);
    m_lblWhere->setObjectName(QStringLiteral("lblDove"));
    m_lblWhere->setWordWrap(true);
    m_rbLocal = new QRadioButton(QStringLiteral("Database su questo PC"), dbPage);
    m_rbLocal->setObjectName(QStringLiteral("rbLocale"));
    m_rbServer = new QRadioButton(QStringLiteral("Database su un server Firebird"), dbPage);
    m_rbServer->setObjectName(QStringLiteral("rbServer"));
    // Every line edit is created on the database page with the given object name.
    const auto edit = [dbPage](const char* name) {
        auto* line = new QLineEdit(dbPage);
        line->setObjectName(QLatin1String(name));
        return line;
    };
    m_edServer = edit("edServer");
    m_edServer->setPlaceholderText(QStringLiteral("nome o indirizzo, anche nome/porta"));
    m_edPath = edit("edPercorso");
    m_edUser = edit("edUtente");
    m_edPassword = edit("edPassword");
    m_edPassword->setEchoMode(QLineEdit::Password);
    m_btnSalvaDb = new QPushButton(QStringLiteral("Salva"), dbPage);
    m_btnSalvaDb->setObjectName(QStringLiteral("btnSalvaDb"));
    m_btnSalvaDb->setAutoDefault(false);
    m_btnSalvaDb->setMinimumSize(120, 32);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Server:"), m_edServer);
    form->addRow(QStringLiteral("Percorso del database:"), m_edPath);
    form->addRow(QStringLiteral("Utente:"), m_edUser);
    form->addRow(QStringLiteral("Password:"), m_edPassword);
    auto* dbLayout = new QVBoxLayout(dbPage);
    dbLayout->setContentsMargins(20, 20, 20, 20);
    dbLayout->addWidget(m_lblWhere);
    dbLayout->addWidget(m_rbLocal);
    dbLayout->addWidget(m_rbServer);
    dbLayout->addLayout(form);
    dbLayout->addWidget(new QLabel(
        QStringLiteral("Le modifiche valgono dal prossimo avvio del programma."), dbPage));
    dbLayout->addWidget(m_btnSalvaDb, 0, Qt::AlignLeft);
    dbLayout->addStretch(1);
    // The two radio buttons share a parent and are auto-exclusive, so any switch toggles m_rbLocal
    // and always reaches FollowPlace.
    connect(m_rbLocal, &QRadioButton::toggled, this, &TfrmVornMAINCONF::FollowPlace);
    connect(m_btnSalvaDb, &QPushButton::clicked, this, &TfrmVornMAINCONF::SaveDatabaseSettings);

    // Any click enables saving, even on the button that is already checked.
    connect(m_rgSkin, &QButtonGroup::idClicked, this, [this] { m_btnSalva->setEnabled(true); });
    connect(m_btnSalva, &QPushButton::clicked, this, &TfrmVornMAINCONF::Save);
    // "Test colore" runs the same Save, so it stores the chosen look as well as showing it.
    connect(btnTest, &QPushButton::clicked, this, &TfrmVornMAINCONF::Save);
}

void TfrmVornMAINCONF::showEvent(QShowEvent* event) {
    TfrmVornBase::showEvent(event); // the look of the window, then the base show
    // Spontaneous shows come from the window system, for example a restore after minimising;
    // skipping them keeps a pending, unsaved choice from being reset.
    if (!event->spontaneous()) Refresh();
}

void TfrmVornMAINCONF::Refresh() {
    TDM1& dm = DM1();
    SetBackground(m_pnlPage, dm.PanelColor());
    SetBackground(m_pnlPreview, dm.PanelColor());
    // Any stored value other than 0 checks the second look.
    m_rgSkin->button(dm.ReadSkin() == 0 ? 0 : 1)->setChecked(true);
    ApplySkinToBandedGrid(m_grid);
    // A sample row, so that the preview shows cells as well as captions.
    QString error;
    // RDB$DATABASE is a Firebird system table with a single row, so the preview gets exactly one
    // row; a failure left in error is not shown.
    m_grid->Open(QStringLiteral(" select 'Prova' as COLTEST1, 'Anteprima' as COLTEST2 "
                                "from RDB$DATABASE "),
                 error);
    SetupLook();
    // Disabled last, so nothing done while refreshing leaves "Salva" enabled.
    m_btnSalva->setEnabled(false);
    ShowDatabaseSettings();
}

QString TfrmVornMAINCONF::WhereText(const QString& databasePath) {
    QString server, path;
    ProgramPaths::SplitDatabasePath(databasePath, server, path);
    // An empty server part means the embedded engine opens a local file.
    if (server.isEmpty())
        return QStringLiteral("Il database è un file di questo PC (motore Firebird "
                              "incorporato):\n") +
               path;
    return QStringLiteral("Il database è sul server Firebird %1:\n%2").arg(server, path);
}

void TfrmVornMAINCONF::ShowDatabaseSettings() {
    const TDM1& dm = DM1();
    QString server, path;
    ProgramPaths::SplitDatabasePath(dm.DatabasePath, server, path);
    // The database in use; l8ini.txt may already name another one for the next start.
    const QString inUse = dm.Database().databaseName();
    // When the connection has no name yet, the configured path is described instead.
    m_lblWhere->setText(WhereText(inUse.isEmpty() ? dm.DatabasePath : inUse));
    m_edServer->setText(server);
    m_edPath->setText(path);
    m_edUser->setText(dm.ServerUser);
    m_edPassword->setText(dm.ServerPassword);
    (server.isEmpty() ? m_rbLocal : m_rbServer)->setChecked(true);
    FollowPlace();
}

void TfrmVornMAINCONF::FollowPlace() {
    const bool server = m_rbServer->isChecked();
    m_edServer->setEnabled(server);
    m_edUser->setEnabled(server);
    m_edPassword->setEnabled(server);
}

void TfrmVornMAINCONF::SaveDatabaseSettings() {
    const bool server = m_rbServer->isChecked();
    const QString host = m_edServer->text().trimmed();
    const QString path = m_edPath->text().trimmed();
    // A server needs a host with no colon or space; a port goes after '/', as the message shows.
    if (server &&
        (host.isEmpty() || host.contains(QLatin1Char(':')) || host.contains(QLatin1Char(' ')))) {
        Dialogs::Information(this, QStringLiteral("Indicare il server: un nome o un indirizzo, "
                                                  "seguito se serve da / e dalla porta "
                                                  "(per esempio 192.168.1.10/3050)."));
        return;
    }
    // The path is needed in both modes.
    if (path.isEmpty()) {
        Dialogs::Information(this, QStringLiteral("Indicare il percorso del database."));
        return;
    }
    const QString databasePath = ProgramPaths::JoinDatabasePath(server ? host : QString(), path);
    // Only a local path is checked for existence, since a server's path is not a file on this PC.
    if (!server && !QFile::exists(path)) {
        Dialogs::Information(this, QStringLiteral("Il file %1 non esiste: indicare un database "
                                                  "di questo PC.")
                                       .arg(path));
        return;
    }
    TDM1& dm = DM1();
    QString error;
    // In local mode, empty user and password are stored in place of what the fields hold.
    if (!dm.SaveDatabaseSettings(databasePath, server ? m_edUser->text() : QString(),
                                 server ? m_edPassword->text() : QString(), error)) {
        Dialogs::Information(this, QStringLiteral("Errore in salvataggio:") + error);
        return;
    }
    Dialogs::Information(this, QStringLiteral("Impostazioni del database salvate in l8ini.txt: "
                                              "valgono dal prossimo avvio del programma."));
    // Reloads the page so that the label and fields show what was stored.
    ShowDatabaseSettings();
}

void TfrmVornMAINCONF::Save() {
    TDM1& dm = DM1();
    if (!dm.WriteSkin(m_rgSkin->checkedId())) {
        Dialogs::Information(this, QStringLiteral("Errore in salvataggio:") + dm.TakeLastError());
        return;
    }
    // The look is applied to this form; Refresh then re-reads the stored value, so the selection
    // matches what was written.
    ApplySkinToForm(this);
    Refresh();
}
