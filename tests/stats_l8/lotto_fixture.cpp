/*
 * Builds in-memory draw archives for the statistics tests and writes them into LOTTO1. Draws are
 * kept oldest first and dated forward from a first date, each following date falling on a Tuesday,
 * Thursday or Saturday. GenerateArchive fills the wheels from a seeded generator, while
 * CyclicArchive uses a formula whose delays are known in advance. FromNewest addresses a draw by
 * its age, and WriteArchive inserts one row per draw and wheel.
 */
#include "tests/stats_l8/lotto_fixture.h"

#include "storage/tdm1.h"
#include "tests/support/test_sql.h"

#include <QSqlQuery>

#include <algorithm>
#include <random>

QDate NextDrawDate(const QDate& date) {
    // Counting starts from the next day, so the result is strictly later: a Saturday is followed
    // by the Tuesday three days on, a Tuesday by the Thursday.
    QDate next = date.addDays(1);
    while (next.dayOfWeek() != Qt::Tuesday && next.dayOfWeek() != Qt::Thursday &&
           next.dayOfWeek() != Qt::Saturday)
        next = next.addDays(1);
    return next;
}

Archive GenerateArchive(int count, quint32 seed, const QDate& first) {
    // The same seed always gives the same archive, and a count of zero or less gives an empty one;
    // the first draw takes the first date as it is.
    std::mt19937 random(seed);
    Archive archive(size_t(std::max(count, 0)));
    QDate date = first;
    for (ArchiveDraw& draw : archive) {
        draw.date = date;
        date = NextDrawDate(date);
        for (WheelNumbers& numbers : draw.wheels) {
            for (size_t p = 0; p < 5; ++p) {
                int n;
                // A number is drawn again until it differs from those already placed in this
                // wheel, so the five are distinct and within 1..90.
                do
                    n = int(random() % 90) + 1;
                while (std::find(numbers.begin(), numbers.begin() + long(p), n) !=
                       numbers.begin() + long(p));
                numbers[p] = n;
            }
        }
    }
    return archive;
}

Archive CyclicArchive(int count, const QDate& first) {
    Archive archive(size_t(std::max(count, 0)));
    QDate date = first;
    for (int j = 0; j < count; ++j) {
        ArchiveDraw& draw = archive[size_t(j)];
        draw.date = date;
        date = NextDrawDate(date);
        // Age 0 is the newest draw. On wheel 0, age 0 holds 1..5 and age 1 holds 6..10, and the
        // pattern repeats every 18 draws, so each number appears exactly once in any 18
        // consecutive draws of a wheel.
        const int age = count - 1 - j;
        for (int w = 0; w < WheelCount; ++w)
            for (int p = 0; p < 5; ++p)
                draw.wheels[size_t(w)][size_t(p)] = (5 * age + p + 7 * w) % 90 + 1;
    }
    return archive;
}

WheelNumbers& FromNewest(Archive& archive, int age, int wheel) {
    // age must be below the archive size; age 0 addresses the last element, the newest draw.
    return archive[archive.size() - 1 - size_t(age)].wheels[size_t(wheel)];
}

bool WriteArchive(TDM1& dm, const Archive& archive, QString& error) {
    QList<QVariantList> rows;
    rows.reserve(qsizetype(archive.size()) * WheelCount);
    int drawNumber = 0;
    for (const ArchiveDraw& draw : archive) {
        // NUMESTRA counts from 1 at the oldest draw and is the same for every wheel of a draw.
        ++drawNumber;
        for (int w = 0; w < WheelCount; ++w) {
            const WheelNumbers& n = draw.wheels[size_t(w)];
            rows.append({draw.date, WheelCodes[w], n[0], n[1], n[2], n[3], n[4], drawNumber});
        }
    }
    // APPD1 and APPD2 are written as 0.0 for every row; the result of InsertRows is returned as it
    // is.
    return InsertRows(
        dm,
        QStringLiteral("insert into LOTTO1 (DATAESTRA, RUOTA, N1, N2, N3, N4, N5, NUMESTRA, APPD1, "
                       "APPD2) values (?, ?, ?, ?, ?, ?, ?, ?, 0.0, 0.0)"),
        rows, error);
}
