#pragma once

#include <QList>
#include <QString>
#include <QVariant>

class TDM1;

// SQL for setting up a test, through the data module's public interface.

// Runs `sql` in the shared transaction; with `commit` commits it too (a new exception, sequence
// or trigger is usable once its creation is committed). A failure fails the running test with
// the database's message and the statement; the result tells the caller whether to go on.
bool ExecOrFail(TDM1& dm, const QString& sql, bool commit = false);

// Appends `rows` with one prepared insert (`sql`, a ? for each value of a row) in a transaction
// of its own. False with the database's message in `error`, and nothing written.
bool InsertRows(TDM1& dm, const QString& sql, const QList<QVariantList>& rows, QString& error);

// Every row of a query, each as its list of values; a failing query fails the running test.
QList<QVariantList> SqlRows(TDM1& dm, const QString& sql);

// A fault for the tests of long jobs: the n-th `event` ("insert", "update" or "delete") on
// `table` raises an exception with `message`, and with `andLater` every later one too. Each
// call makes objects of its own, so one test may install several.
bool InstallFailingTrigger(TDM1& dm, const QString& table, const QString& event, int n,
                           bool andLater = false,
                           const QString& message = QStringLiteral("guasto di prova"));
