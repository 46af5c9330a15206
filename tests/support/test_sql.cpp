/*
 * SQL helpers for setting up and checking tests on an open TDM1. ExecOrFail and SqlRows report
 * failures through QTest::qFail, so the running test fails with the statement and the database's
 * message. InsertRows instead hands its error back to the caller. InstallFailingTrigger builds on
 * ExecOrFail and commits each object it creates before making the next one.
 */
#include "tests/support/test_sql.h"

#include "storage/sql_text.h"
#include "storage/tdm1.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

bool ExecOrFail(TDM1& dm, const QString& sql, bool commit) {
    QString error;
    bool ok = dm.ExecSql(QString(), sql, error);
    // Commit is tried only after the statement succeeded. Commit returns just a flag, so its
    // message is taken from the module's last error.
    if (ok && commit && !dm.Commit()) {
        ok = false;
        error = dm.TakeLastError();
    }
    if (!ok) {
        const QString text =
            QStringLiteral("SQL non eseguito: ") + sql + QStringLiteral(" -> ") + error.trimmed();
        // qFail records the failure at this file's location and returns. The caller's test
        // function keeps running unless it acts on the false result.
        QTest::qFail(qPrintable(text), __FILE__, __LINE__);
    }
    return ok;
}

QList<QVariantList> SqlRows(TDM1& dm, const QString& sql) {
    QSqlQuery query = dm.NewQuery();
    QString error;
    QList<QVariantList> rows;
    if (!dm.OpenQuery(query, sql, error)) {
        // After failing the test the function returns an empty list, which looks the same as a
        // query with no rows.
        QTest::qFail(qPrintable(sql + QStringLiteral(" -> ") + error), __FILE__, __LINE__);
        return rows;
    }
    while (query.next()) {
        QVariantList row;
        // The column count is taken from the query's record, so any select list works.
        for (int i = 0; i < query.record().count(); ++i)
            row << query.value(i);
        rows << row;
    }
    return rows;
}

bool InsertRows(TDM1& dm, const QString& sql, const QList<QVariantList>& rows, QString& error) {
    error.clear();
    // The lambda's false result is how an insert failure reaches RunInOwnTransaction. The message
    // is stored with SetLastError so that TakeLastError below can pick it up.
    const bool ok = dm.RunInOwnTransaction([&] {
        QSqlQuery insert = dm.NewQuery();
        bool done = insert.prepare(sql);
        // Stops at the first failing prepare or exec. Values bind by position, so each row needs
        // one value per ? marker.
        for (auto row = rows.cbegin(); done && row != rows.cend(); ++row) {
            for (int i = 0; i < row->size(); ++i)
                insert.bindValue(i, row->at(i));
            done = insert.exec();
        }
        if (!done) dm.SetLastError(TDM1::MessageOf(insert));
        return done;
    });
    if (!ok) error = dm.TakeLastError();
    return ok;
}

bool InstallFailingTrigger(TDM1& dm, const QString& table, const QString& event, int n,
                           bool andLater, const QString& message) {
    // A process-wide counter keeps names unique: the first call creates E_GUASTO1, G_GUASTO1 and
    // T_GUASTO1, the second ends them in 2, and so on.
    static int installed = 0;
    const QString suffix = QString::number(++installed);
    // Each event draws the next sequence value. With n = 3 the exception fires when that value
    // equals 3, or for every value from 3 on when andLater uses >=.
    const QStringList statements = {
        QStringLiteral("create exception E_GUASTO%1 %2").arg(suffix, QuotedSqlText(message)),
        QStringLiteral("create sequence G_GUASTO%1").arg(suffix),
        QStringLiteral("create trigger T_GUASTO%1 for %2 before %3 as begin "
                       "if (next value for G_GUASTO%1 %4 %5) then exception E_GUASTO%1; end")
            .arg(suffix, table, event, andLater ? QStringLiteral(">=") : QStringLiteral("="))
            .arg(n)};
    // The trigger refers to the exception and the sequence, so each statement is committed before
    // the next one. The first failure stops the rest.
    for (const QString& sql : statements)
        if (!ExecOrFail(dm, sql, true)) return false;
    return true;
}
