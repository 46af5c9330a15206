/*
 * Provides the export dialog that writes a BandedGrid to an .xlsx or .xls file, with one
 * module-wide instance held by a QPointer. OpenGridExport deletes any earlier instance and creates
 * a new one, ExportGrid hands it the grid and shows it modally, and CloseGridExport deletes it;
 * ExportGridThroughWindow runs the three in that order. Save and OpenInSpreadsheet both go through
 * ExportTo, which takes a style-free snapshot of the grid and writes it, and each accepts the
 * dialog only when the file was written.
 */
#include "report/grid_export_window.h"

#include "common/grid/banded_grid.h"
#include "common/seams.h"
#include "common/skin.h"
#include "storage/tdm1.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <QPointer>

#include <exception>

namespace {

const QColor PanelGrey(215, 215, 215);
// The window lives from OpenGridExport to CloseGridExport (or until its parent goes).
QPointer<TFGRID2EXL> exportWindow;

// Empty when the data module has no instance; showEvent and OpenInSpreadsheet treat that as a
// start-up error.
QString ProgramFolder() {
    if (TDM1::HasInstance()) return DM1().DataDir;
    return QString();
}

} // namespace

// Only the kinds of file the window writes: a name with another extension gets the chosen
// format's.
const QStringList TFGRID2EXL::SaveFilters = {QStringLiteral("file EXCEL (*.xlsx)"),
                                             QStringLiteral("file EXCEL 97-2003 (*.xls)"),
                                             QStringLiteral("qualsiasi file (*.*)")};

TFGRID2EXL::TFGRID2EXL(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("TFGRID2EXL"));
    setWindowTitle(QStringLiteral("Esporta "));

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pnlClient"));
    panel->setProperty(FixedColorProperty, true);
    SetBackground(panel, PanelGrey);

    auto* target = new QGroupBox(QStringLiteral(" Verso "), panel);
    target->setObjectName(QStringLiteral("rgVerso"));
    m_xlsx = new QRadioButton(QStringLiteral(" EXCEL (.xlsx)"), target);
    m_xlsx->setObjectName(QStringLiteral("rbExcel"));
    m_xlsx->setChecked(true);
    m_xls = new QRadioButton(QStringLiteral(" EXCEL 97-2003 (.xls)"), target);
    m_xls->setObjectName(QStringLiteral("rbExcel97"));
    auto* targetLayout = new QVBoxLayout(target);
    targetLayout->addWidget(m_xlsx);
    targetLayout->addWidget(m_xls);

    // Exports never expand the detail rows: the option stays hidden and off.
    m_expandDetails = new QCheckBox(QStringLiteral("Espandi dettagli"), panel);
    m_expandDetails->setObjectName(QStringLiteral("cbEspandi"));
    m_expandDetails->setChecked(false);
    m_expandDetails->setVisible(false);

    m_btnSave = new QPushButton(QStringLiteral("    Salva             "), panel);
    m_btnSave->setObjectName(QStringLiteral("btnSalva"));
    m_btnOpen = new QPushButton(QStringLiteral("Apri XLS salva/stampa"), panel);
    m_btnOpen->setObjectName(QStringLiteral("btnApri"));
    m_btnCancel = new QPushButton(QStringLiteral("Annulla"), panel);
    m_btnCancel->setObjectName(QStringLiteral("btnAnnulla"));

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_btnSave);
    buttons->addWidget(m_btnOpen);
    buttons->addStretch();
    buttons->addWidget(m_btnCancel);
    auto* panelLayout = new QHBoxLayout(panel);
    panelLayout->addWidget(target, 1);
    panelLayout->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel);
    layout->addWidget(m_expandDetails);
    resize(360, 150);

    connect(m_btnSave, &QPushButton::clicked, this, &TFGRID2EXL::Save);
    connect(m_btnOpen, &QPushButton::clicked, this, &TFGRID2EXL::OpenInSpreadsheet);
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Only the pointer is stored, so the grid must outlive the export. `allowExpanding` only enables
// the hidden, unchecked option, which ExportTo never reads.
void TFGRID2EXL::SetGrid(BandedGrid* grid, bool allowExpanding) {
    m_grid = grid;
    m_expandDetails->setEnabled(allowExpanding);
}

// Checked on every show: a missing or nonexistent data folder only warns, and the window still
// opens.
void TFGRID2EXL::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    const QString folder = ProgramFolder();
    if (folder.isEmpty() || !QDir(folder).exists())
        Dialogs::Information(this, QStringLiteral("Errore in avvio 01. Chiudere l'applicazione !"));
}

SpreadsheetFormat TFGRID2EXL::Format() const {
    return m_xls->isChecked() ? SpreadsheetFormat::Xls : SpreadsheetFormat::Xlsx;
}

bool TFGRID2EXL::ExportTo(const QString& path, QString& errorText) {
    if (!m_grid) {
        errorText = QStringLiteral("Nessuna griglia da esportare.");
        return false;
    }
    BusyCursor busy;
    // Exported cells carry no style of the grid.
    m_grid->SetExporting(true);
    const GridSnapshot snapshot = m_grid->Snapshot();
    m_grid->SetExporting(false);
    // The path's extension can override the radio choice. With .xlsx chosen, a name ending .xls
    // still writes .xls, while a name ending in another extension gets the chosen format's
    // extension.
    const SpreadsheetFormat format = SpreadsheetFormatOf(path, Format());
    return WriteSpreadsheetFile(snapshot, WithSpreadsheetExtension(path, format), format,
                                errorText);
}

void TFGRID2EXL::Save() {
    // The preselected filter and the default suffix follow the radio choice: index 0 and "xlsx"
    // for .xlsx, index 1 and "xls" for .xls, matching the order of SaveFilters.
    const bool xlsx = Format() == SpreadsheetFormat::Xlsx;
    const QString chosen =
        Dialogs::SaveFileName(this, windowTitle(), SaveFilters, xlsx ? 0 : 1,
                              xlsx ? QStringLiteral("xlsx") : QStringLiteral("xls"));
    // An empty name means the save dialog was cancelled, so the export window stays open and
    // nothing is written.
    if (chosen.isEmpty()) return;
    QString error;
    if (!ExportTo(chosen, error)) {
        Dialogs::Information(this, error);
        return;
    }
    accept();
}

void TFGRID2EXL::OpenInSpreadsheet() {
    if (!TDM1::HasInstance()) {
        Dialogs::Information(this, QStringLiteral("Errore in avvio 01. Chiudere l'applicazione !"));
        return;
    }
    // A fresh temporary path from the data module, in the chosen format, is used. After writing,
    // the shell opens the file with the file's own folder as working folder; the shell's result is
    // not checked, and the dialog closes regardless.
    const QString path =
        Format() == SpreadsheetFormat::Xlsx ? DM1().NewXlsxTempPath() : DM1().NewXlsTempPath();
    QString error;
    if (!ExportTo(path, error)) {
        Dialogs::Information(this, error);
        return;
    }
    Shell::OpenFile(path, QFileInfo(path).absolutePath());
    accept();
}

bool OpenGridExport(QWidget* parent) {
    // Any earlier window is deleted first, so at most one export window exists at a time.
    CloseGridExport();
    try {
        exportWindow = new TFGRID2EXL(parent);
    } catch (const std::exception& failure) {
        Dialogs::Information(parent,
                             QStringLiteral("Impossibile aprire la finestra di esportazione: ") +
                                 QString::fromLocal8Bit(failure.what()));
        return false;
    }
    return true;
}

void ExportGrid(BandedGrid* grid, bool allowExpanding) {
    // Without a successful OpenGridExport, or once the parent has destroyed the window, the
    // QPointer is null and nothing is shown.
    if (!exportWindow) return;
    exportWindow->SetGrid(grid, allowExpanding);
    RunModal(*exportWindow);
}

void CloseGridExport() {
    // data() is null once the window is gone, and deleting null does nothing, so calling this
    // twice has no further effect.
    delete exportWindow.data();
}

void ExportGridThroughWindow(QWidget* parent, BandedGrid* grid) {
    // When creation fails, the user has already been told, so neither the export nor the close
    // runs.
    if (!OpenGridExport(parent)) return;
    ExportGrid(grid, true);
    CloseGridExport();
}
