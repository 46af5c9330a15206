#pragma once

#include "common/progress.h"

#include <QString>

class QTextStream;

// A progress for the command line: prints every change of position as one line,
// label position/maximum.
class PrintedProgress final : public Progress {
public:
    PrintedProgress(QTextStream& stream, const QString& label);
    void SetRange(int minimum, int maximum) override;
    void SetPosition(int position) override;

private:
    QTextStream& m_stream;
    const QString m_label;
    int m_maximum = 100;
    int m_position = -1;
    int m_shownMaximum = -1;
};
