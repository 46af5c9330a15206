#pragma once

#include "common/progress.h"

#include <QString>
#include <QStringList>

class CliContext;
class QTextStream;

// sortavo-cli history-senal: the historical replay of the SuperEnalotto from 1 January 1946.
int RunHistorySenal(CliContext& context, const QStringList& args);

// The progress of a replay on standard error: one line every 1000 draws, "label n/total".
class HistoryCliProgress final : public Progress {
public:
    HistoryCliProgress(QTextStream& stream, const QString& label);
    void SetRange(int minimum, int maximum) override;
    void SetPosition(int position) override;

private:
    QTextStream& m_stream;
    QString m_label;
    int m_maximum = 0;
};
