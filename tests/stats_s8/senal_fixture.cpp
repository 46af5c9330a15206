#include "tests/stats_s8/senal_fixture.h"

#include "storage/tdm1.h"

#include <QSqlQuery>

#include <algorithm>
#include <random>

QDate NextContestDate(const QDate& date) {
    QDate next = date.addDays(1);
    while (next.dayOfWeek() != Qt::Tuesday && next.dayOfWeek() != Qt::Thursday &&
           next.dayOfWeek() != Qt::Saturday)
        next = next.addDays(1);
    return next;
}

SenalArchive GenerateSenalArchive(int count, unsigned seed, const QDate& first) {
    std::mt19937 random(seed);
    SenalArchive archive(size_t(std::max(count, 0)));
    QDate date = first;
    for (SenalContest& contest : archive) {
        contest.date = date;
        date = NextContestDate(date);
        auto& numbers = contest.numbers;
        for (size_t c = 0; c < 7; ++c) { // six numbers and the Jolly, all distinct
            int n;
            do
                n = int(random() % 90) + 1;
            while (std::find(numbers.begin(), numbers.begin() + long(c), n) !=
                   numbers.begin() + long(c));
            numbers[c] = n;
        }
        numbers[7] = int(random() % 90) + 1;
    }
    return archive;
}

SenalContest& ContestFromNewest(SenalArchive& archive, int age) {
    return archive[archive.size() - 1 - size_t(age)];
}

bool WriteSenalArchive(TDM1& dm, const SenalArchive& archive, QString& error) {
    error.clear();
    if (!dm.Commit() || !dm.StartTransaction()) {
        error = QStringLiteral("transaction not started");
        return false;
    }
    QSqlQuery insert(dm.Database());
    bool ok = insert.prepare(
        QStringLiteral("insert into SENAL81 (DATAESTRA, CONCORSO, N1, N2, N3, N4, N5, N6, NJ, NS) "
                       "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    int contest = 0;
    for (auto it = archive.begin(); ok && it != archive.end(); ++it) {
        insert.bindValue(0, QDateTime(it->date, QTime(0, 0)));
        insert.bindValue(1, ++contest);
        for (int c = 0; c < 8; ++c)
            insert.bindValue(2 + c, it->numbers[size_t(c)] == 0
                                        ? QVariant(QMetaType(QMetaType::Int))
                                        : QVariant(it->numbers[size_t(c)]));
        ok = insert.exec();
    }
    if (!ok) error = TDM1::MessageOf(insert);
    insert.finish();
    if (!ok) {
        dm.Rollback();
        return false;
    }
    return dm.Commit();
}
