/*
 * Builds a reproducible SuperEnalotto archive and writes it to SENAL81. Dates step from a start
 * date through Tuesdays, Thursdays and Saturdays. Numbers come from a Mersenne Twister seeded by
 * the caller, so equal seeds give equal archives. ContestFromNewest reads the same vector from its
 * newest end.
 */
#include "tests/stats_s8/senal_fixture.h"

#include "storage/tdm1.h"
#include "tests/support/test_sql.h"

#include <QDateTime>

#include <algorithm>
#include <random>

QDate NextContestDate(const QDate& date) {
    // The search starts at the next day, so a contest date never maps to itself: a Thursday gives
    // the Saturday, and a Saturday gives the next Tuesday.
    QDate next = date.addDays(1);
    while (next.dayOfWeek() != Qt::Tuesday && next.dayOfWeek() != Qt::Thursday &&
           next.dayOfWeek() != Qt::Saturday)
        next = next.addDays(1);
    return next;
}

SenalArchive GenerateSenalArchive(int count, unsigned seed, const QDate& first) {
    std::mt19937 random(seed);
    // A negative count gives an empty archive.
    SenalArchive archive(size_t(std::max(count, 0)));
    QDate date = first;
    for (SenalContest& contest : archive) {
        contest.date = date;
        date = NextContestDate(date);
        auto& numbers = contest.numbers;
        for (size_t c = 0; c < 7; ++c) { // six numbers and the Jolly, all distinct
            // Rejection sampling: a number is drawn again until it is not among the c already
            // chosen. For c = 0 the first draw is always kept.
            int n;
            do
                n = int(random() % 90) + 1;
            while (std::find(numbers.begin(), numbers.begin() + long(c), n) !=
                   numbers.begin() + long(c));
            numbers[c] = n;
        }
        // The SuperStar is drawn outside the distinctness loop, so it may repeat one of the other
        // seven.
        numbers[7] = int(random() % 90) + 1;
    }
    return archive;
}

SenalContest& ContestFromNewest(SenalArchive& archive, int age) {
    // Age 0 is the last element. age must lie in [0, size).
    return archive[archive.size() - 1 - size_t(age)];
}

bool WriteSenalArchive(TDM1& dm, const SenalArchive& archive, QString& error) {
    QList<QVariantList> rows;
    rows.reserve(qsizetype(archive.size()));
    int contest = 0;
    for (const SenalContest& draw : archive) {
        // CONCORSO counts from 1 in archive order. The date is stored as a date-time at midnight.
        QVariantList row{QDateTime(draw.date, QTime(0, 0)), ++contest};
        for (int c = 0; c < 8; ++c)
            row << (draw.numbers[size_t(c)] == 0 ? QVariant(QMetaType(QMetaType::Int))
                                                 : QVariant(draw.numbers[size_t(c)]));
        rows.append(row);
    }
    return InsertRows(
        dm,
        QStringLiteral("insert into SENAL81 (DATAESTRA, CONCORSO, N1, N2, N3, N4, N5, N6, NJ, NS) "
                       "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        rows, error);
}
