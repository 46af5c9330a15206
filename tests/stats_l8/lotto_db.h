#pragma once

#include "common/progress.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class TDM1;

// Rows of a query, every value as text (reals with 17 significant digits, texts trimmed), so
// that two table contents compare exactly and a difference shows the row it is in.
QStringList RowTexts(TDM1& dm, const QString& sql);
QString RowText(const QVariantList& values);

// The rows of each table, in a fixed order, under the table's name.
QStringList TablesSnapshot(TDM1& dm, const QStringList& tables);
// Every table a Lotto (SuperEnalotto) recompute writes, and the FSTATLIST dates.
QStringList LottoStatisticsSnapshot(TDM1& dm);
QStringList SenalStatisticsSnapshot(TDM1& dm);

// Records what a job reports.
class RecordingProgress final : public Progress {
public:
    void SetRange(int min, int max) override {
        minimum = min;
        maximum = max;
    }
    void SetPosition(int position) override { positions << position; }
    int minimum = 0;
    int maximum = 0;
    QList<int> positions;
};
