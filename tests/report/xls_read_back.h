#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A worksheet as a real reader reads it back: one text per cell ("" for an empty cell), numbers
// written in full (17 significant digits), dates as YYYY-MM-DD, and the kind of every cell as
// libfreexl names it (FREEXL_CELL_INT, _DOUBLE, _SST_TEXT, _DATE, _DATETIME, _NULL).
struct ReadBack {
    bool ok = false;
    QString failure;
    unsigned int rows = 0;
    unsigned short columns = 0;
    QList<QStringList> text;
    QList<QList<int>> kind;
    // What only the .xlsx reader sees: bold cells, number formats, merged ranges ("B1:D1"),
    // column widths in characters (0 when not set) and the first cell below the frozen pane.
    QList<QList<bool>> bold;
    QList<QStringList> format;
    QStringList merges;
    QList<double> widths;
    QString freeze;
};

// .xls files, read by libfreexl.
ReadBack ReadXls(const QString& path);
// .xlsx files, read by openpyxl (Debian's python3-openpyxl) in a python3 process.
ReadBack ReadXlsx(const QString& path);
// Either, by the file's extension.
ReadBack ReadSpreadsheet(const QString& path);
