/*
 * Test helpers that fill database tables through a TDM1 module. Each writer prepares one
 * positional insert, rebinds it per row and executes it. On the first failing exec it copies the
 * query's message into `error`, rolls back and returns false; otherwise it returns the result of
 * Commit. IntegralSystem collects every k-number group the combination enumerator yields over a
 * set of numbers.
 */
#include "tests/systems/win_check_support.h"

#include "storage/tdm1.h"
#include "systems/combinations.h"

#include <QSqlQuery>

bool WriteSystem(TDM1& dm, const QString& table, const QList<QList<int>>& combinations,
                 QString& error) {
    // The table is emptied first so RIGA restarts at 1 and no earlier rows mix in; a failed clear
    // returns before any insert and without a rollback.
    if (!dm.ClearTable(table)) {
        error = dm.PeekLastError();
        return false;
    }
    QSqlQuery insert = dm.NewQuery();
    insert.prepare(QStringLiteral("insert into ") + table +
                   QStringLiteral(" (RIGA, N1, N2, N3, N4, N5, N6, MARK, POSTAZIONE) "
                                  "values (?, ?, ?, ?, ?, ?, ?, 0, ?)"));
    // MARK is a literal 0 in the SQL, so POSTAZIONE is the eighth placeholder (index 7); it is the
    // same for every row, so it is bound once before the loop.
    insert.bindValue(7, dm.Workstation());
    for (int r = 0; r < combinations.size(); ++r) {
        insert.bindValue(0, r + 1);
        for (int i = 0; i < 6; ++i)
            insert.bindValue(1 + i, combinations.at(r).value(i, 0));
        if (!insert.exec()) {
            error = TDM1::MessageOf(insert);
            dm.Rollback();
            return false;
        }
    }
    return dm.Commit();
}

bool WriteArchiveWheel(TDM1& dm, const Archive& archive, int wheel, QString& error) {
    QSqlQuery insert = dm.NewQuery();
    insert.prepare(QStringLiteral("insert into LOTTO1 (DATAESTRA, RUOTA, N1, N2, N3, N4, N5, "
                                  "NUMESTRA) values (?, ?, ?, ?, ?, ?, ?, ?)"));
    for (int d = 0; d < int(archive.size()); ++d) {
        insert.bindValue(0, archive[size_t(d)].date);
        insert.bindValue(1, WheelCodes.at(wheel));
        for (int p = 0; p < 5; ++p)
            insert.bindValue(2 + p, archive[size_t(d)].wheels[size_t(wheel)][size_t(p)]);
        // NUMESTRA counts draws from 1 in archive order.
        insert.bindValue(7, d + 1);
        if (!insert.exec()) {
            error = TDM1::MessageOf(insert);
            dm.Rollback();
            return false;
        }
    }
    return dm.Commit();
}

QList<QList<int>> IntegralSystem(const QList<int>& numbers, int k) {
    QList<QList<int>> system;
    ForEachCombination(numbers, k, [&](const Combination& combination) {
        // Only the first k entries of the combination's array are copied into each row of the
        // system.
        system.append(QList<int>(combination.n.begin(), combination.n.begin() + k));
        return true;
    });
    return system;
}

bool WriteSenalDraws(TDM1& dm, const std::vector<std::array<int, 6>>& draws, const QDate& first,
                     QString& error) {
    QSqlQuery insert = dm.NewQuery();
    insert.prepare(QStringLiteral("insert into SENAL81 (DATAESTRA, CONCORSO, N1, N2, N3, N4, N5, "
                                  "N6, NJ, NS) values (?, ?, ?, ?, ?, ?, ?, ?, 0, 0)"));
    for (int d = 0; d < int(draws.size()); ++d) {
        // Contests are spaced three days apart from `first`: draw 0 on `first`, draw 2 six days
        // later, each at the start of its day.
        insert.bindValue(0, first.addDays(3 * d).startOfDay());
        insert.bindValue(1, d + 1);
        for (int i = 0; i < 6; ++i)
            insert.bindValue(2 + i, draws[d][i]);
        if (!insert.exec()) {
            error = TDM1::MessageOf(insert);
            dm.Rollback();
            return false;
        }
    }
    return dm.Commit();
}
