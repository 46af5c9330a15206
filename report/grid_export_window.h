#pragma once

#include "report/spreadsheet_file.h"

#include <QDialog>
#include <QString>

class BandedGrid;
class QCheckBox;
class QPushButton;
class QRadioButton;
class QWidget;

// The grid export window: saves the grid as a spreadsheet file (.xlsx, or .xls for older
// programs), or writes it to the tmp folder and opens it in the spreadsheet program.
class TFGRID2EXL final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TFGRID2EXL)

public:
    explicit TFGRID2EXL(QWidget* parent = nullptr);

    void SetGrid(BandedGrid* grid, bool allowExpanding);
    // The format chosen in the window: .xlsx unless the user picks .xls.
    SpreadsheetFormat Format() const;
    // The grid, all its rows as shown, written to `path` in the format its extension names
    // (.xlsx or .xls); any other extension is replaced by the chosen format's.
    bool ExportTo(const QString& path, QString& errorText);

    // The save dialog's filters; the chosen format's is preselected.
    static const QStringList SaveFilters;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Save();
    void OpenInSpreadsheet();

    BandedGrid* m_grid = nullptr;
    QRadioButton* m_xlsx = nullptr;
    QRadioButton* m_xls = nullptr;
    QCheckBox* m_expandDetails = nullptr;
    QPushButton* m_btnSave = nullptr;
    QPushButton* m_btnOpen = nullptr;
    QPushButton* m_btnCancel = nullptr;
};

// Every "Esporta griglia" button goes through these three operations: create the window (false,
// after a message, when it cannot be created), show it modally for a grid, release it.
bool OpenGridExport(QWidget* parent = nullptr);
void ExportGrid(BandedGrid* grid, bool allowExpanding);
void CloseGridExport();
// The three in a row, as the "Esporta griglia" buttons run them.
void ExportGridThroughWindow(QWidget* parent, BandedGrid* grid);
