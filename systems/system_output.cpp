/*
 * Holds the result actions the system windows share: building the combination grid, printing a
 * system to PDF after a confirmation, and saving a grid's rows to a text file. NewCombinationGrid
 * fixes the columns and how a number cell is drawn. PrintSystemAsked hands the rows of a query to
 * the report printer. SaveSystemGridText reads the grid in the order it shows and writes the file
 * through QSaveFile, so that the file appears only once it is complete.
 */
#include "systems/system_output.h"

#include "common/grid/banded_grid.h"
#include "common/helpers.h"
#include "common/seams.h"
#include "common/skin.h"
#include "report/print_report.h"
#include "report/report_texts.h"
#include "storage/tdm1.h"

#include <QSaveFile>

BandedGrid* NewCombinationGrid(QWidget* parent, const QString& objectName,
                               const QString& rigaCaption, int rigaWidth, int visibleNumbers) {
    // Every column of the grid is built here as an integer column, so only the field, caption,
    // width and visibility differ.
    const auto column = [](const QString& field, const QString& caption, int width, bool visible) {
        return GridColumn{.field = field,
                          .caption = caption,
                          .width = width,
                          .visible = visible,
                          .kind = ColumnKind::Integer};
    };
    QList<GridColumn> columns{column(QStringLiteral("RIGA"), rigaCaption, rigaWidth, true)};
    // All six number columns always exist and only their visibility depends on `visibleNumbers`.
    // For example, 3 shows N1..N3 and hides N4..N6, which SetClass can show again later.
    for (int j = 1; j <= 6; ++j)
        columns << column(QStringLiteral("N") + QString::number(j),
                          QStringLiteral("N") + QString::number(j), 50, j <= visibleNumbers);
    columns << column(QStringLiteral("MARK"), QStringLiteral("MARK"), 40, false);
    auto* grid = new BandedGrid(parent);
    grid->setObjectName(objectName);
    grid->SetColumns(columns);
    grid->SetFooterVisible(true);
    grid->SetSummary(QStringLiteral("RIGA"), SummaryKind::Count);
    // This matches N1..N6 only, because RIGA and MARK start with other letters.
    const auto isNumber = [](const QString& field) { return field.startsWith(QLatin1Char('N')); };
    grid->SetCellText([isNumber](int, const QString& field, const QVariant& value) {
        // A 0 in a number column is drawn empty, such as N5 and N6 of a class 4 row.
        if (isNumber(field) && value.toInt() == 0) return QString();
        return value.toString();
    });
    grid->SetCellStyle([isNumber](int, const QString& field) {
        return isNumber(field) ? cxStyleNumero() : cxStyleDefault();
    });
    return grid;
}

void PrintSystemAsked(QWidget* parent, const QStringList& headerLines, const QString& sql, int k,
                      int rowCount) {
    // Nothing is printed unless the user answers Ok.
    if (Dialogs::OkCancel(parent, PrintNoticePortrait) != DialogAnswer::Ok) return;
    QString error;
    bool written = false;
    {
        // The busy cursor lives only inside this block, so it is gone before any message box
        // appears.
        BusyCursor busy;
        written = PrintSystem(headerLines, sql, ReportFilter(), k, rowCount, true, false,
                              DM1().NewPdfTempPath(), error);
    }
    // The user learns why no PDF opened instead of waiting for it.
    if (!written)
        Dialogs::Information(parent, QStringLiteral("Errore in creazione del PDF:\r\n") + error);
}

bool SaveSystemGridText(QWidget* parent, const BandedGrid& grid, int k) {
    const QString path =
        Dialogs::SaveFileName(parent, QStringLiteral("Salva in file TXT"),
                              {QStringLiteral("File di testo (*.txt)")}, 0, QStringLiteral("txt"));
    if (path.isEmpty()) return false;
    // The file appears only when it was written whole; an older file stays otherwise.
    QSaveFile file(path);
    bool ok = false;
    QString error;
    {
        BusyCursor busy;
        if (file.open(QIODevice::WriteOnly)) {
            QByteArray text;
            // `shown` walks the rows as displayed and DataRow maps each one to its data row, so
            // the file follows the grid's current order.
            for (int shown = 0; shown < grid.RowCount(); ++shown) {
                const int row = grid.DataRow(shown);
                QString line = QString::number(grid.Value(row, QStringLiteral("RIGA")).toInt());
                for (int i = 1; i <= k; ++i)
                    line += SystemSeparator +
                            QString::number(
                                grid.Value(row, QStringLiteral("N") + QString::number(i)).toInt());
                // Each line holds only digits and the separator, and ends in CR LF.
                text += line.toLatin1() + "\r\n";
            }
            // A short write counts as a failure just like a failed commit, and the file is
            // committed only after the whole text was written.
            ok = file.write(text) == text.size() && file.commit();
        }
        // The reason of the failed write, before cancelling replaces it.
        if (!ok) error = FileWriteErrorText(file.errorString());
        // Cancelling means the later commit never happens, so the temporary data is dropped.
        if (!ok) file.cancelWriting();
    }
    if (!ok) {
        Dialogs::Information(parent, QStringLiteral("Errore durante la scrittura delle "
                                                    "combinazioni:\r\n") +
                                         error);
        return false;
    }
    // True is returned once the file is written, whatever the user answers here.
    if (Dialogs::YesNoCancel(parent, QStringLiteral("Lo sviluppo è stato salvato, aprire il "
                                                    "file ?")) == DialogAnswer::Yes)
        Shell::OpenFile(path);
    return true;
}
