#pragma once

#include "tests/stats_s8/senal_fixture.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

// What a full SuperEnalotto recompute must store, worked out directly from the definitions on
// an archive in memory with code of its own (naive scans, a neighbour-swapping sort, ties
// decided on exact integer keys), so that the engine is checked against something it does
// not share. Rows are texts of their values joined by '|', reals with 15 significant digits
// (the precision the engine writes; the database's own reading of the last digit may differ).
struct SenalReference {
    QString error; // the failure message, empty when the run succeeds
    // FS8RITAESTRA, FS8FREQESTRA, FS8RPRFESTRA, FS8RIS2ESTRA, FS8RIS3ESTRA, ordered by POS.
    QStringList rankings[5];
    QStringList pyramid; // ordered by RIT
    // FS8RITAPOS, FS8FREQPOS, FS8RPRFPOS, ordered by POS.
    QStringList positions[3];
};

SenalReference ComputeSenalReference(const SenalArchive& archive, const QDate& cutOff);

class TDM1;
// The rows of a query in the same text form.
QString SenalRowText(const QVariantList& values);
QStringList SenalRowTexts(TDM1& dm, const QString& sql);
