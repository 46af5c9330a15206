#include "systems/system_output.h"

#include "common/grid/banded_grid.h"
#include "common/helpers.h"
#include "common/seams.h"
#include "report/print_report.h"
#include "report/report_texts.h"
#include "storage/tdm1.h"

#include <QSaveFile>

void PrintSystemAsked(QWidget* parent, const QStringList& headerLines, const QString& sql, int k,
                      int rowCount) {
    if (Dialogs::OkCancel(parent, PrintNoticePortrait) != DialogAnswer::Ok) return;
    QString error;
    bool written = false;
    {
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
    {
        BusyCursor busy;
        if (file.open(QIODevice::WriteOnly)) {
            QByteArray text;
            for (int shown = 0; shown < grid.RowCount(); ++shown) {
                const int row = grid.DataRow(shown);
                QString line = QString::number(grid.Value(row, QStringLiteral("RIGA")).toInt());
                for (int i = 1; i <= k; ++i)
                    line += SystemSeparator +
                            QString::number(
                                grid.Value(row, QStringLiteral("N") + QString::number(i)).toInt());
                text += line.toLatin1() + "\r\n";
            }
            ok = file.write(text) == text.size() && file.commit();
            if (!ok) file.cancelWriting();
        }
    }
    if (!ok) {
        Dialogs::Information(parent, QStringLiteral("Errore durante la scrittura delle "
                                                    "combinazioni:\r\n") +
                                         file.errorString());
        return false;
    }
    if (Dialogs::YesNoCancel(parent, QStringLiteral("Lo sviluppo e' stato salvato, aprire il "
                                                    "file ?")) == DialogAnswer::Yes)
        Shell::OpenFile(path);
    return true;
}
