#pragma once

#include <QDate>
#include <QString>

#include <array>
#include <vector>

class TDM1;

// A SuperEnalotto archive in memory, oldest contest first: N1..N6, Jolly, SuperStar
// (0 = not recorded, written as null).
struct SenalContest {
    QDate date;
    std::array<int, 8> numbers{};
};
using SenalArchive = std::vector<SenalContest>;

// The contest day after `date`: Tuesday, Thursday or Saturday.
QDate NextContestDate(const QDate& date);

// `count` contests from `first` on: six distinct numbers, a Jolly apart from them and a
// SuperStar, from a fixed pseudo-random sequence (the same seed gives the same archive).
SenalArchive GenerateSenalArchive(int count, unsigned seed,
                                  const QDate& first = QDate(1997, 12, 4));

// Access by age: contest 0 is the newest.
SenalContest& ContestFromNewest(SenalArchive& archive, int age);

// Appends the archive to SENAL81 in one committed transaction; `error` holds the database's
// message on failure.
bool WriteSenalArchive(TDM1& dm, const SenalArchive& archive, QString& error);
