#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <array>
#include <vector>

#include "tests/stats_l8/lotto_fixture.h"

class TDM1;

// Writes only wheel `wheel` (0..10) of the archive into LOTTO1. Committed.
bool WriteArchiveWheel(TDM1& dm, const Archive& archive, int wheel, QString& error);

// Writes a system table (FSISOUT, FSISCOND or FSISREDU): RIGA 1.., N1..Nk, the rest 0, MARK 0.
// Committed.
bool WriteSystem(TDM1& dm, const QString& table, const QList<QList<int>>& combinations,
                 QString& error);

// The integral system of class k over `numbers`, in development order.
QList<QList<int>> IntegralSystem(const QList<int>& numbers, int k);

// Writes SuperEnalotto contests (six numbers each, dated from `first` on, three days apart).
// Committed.
bool WriteSenalDraws(TDM1& dm, const std::vector<std::array<int, 6>>& draws, const QDate& first,
                     QString& error);
