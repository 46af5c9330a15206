#pragma once

#include <QString>
#include <QStringList>

// The statements of storage/schema.sql, compiled into the program.
QString SchemaScript();
// Cuts a script into statements at the semicolons outside quotes; "--" comments are dropped.
QStringList SplitSqlScript(const QString& script);

// Creates a new database file at `path` (a local path, or host:/path and host/port:/path on a
// server) and runs the schema in it. Refuses a local path where a file exists. On failure
// nothing is left behind and `error` says why. A server checks `user` and `password`; when
// `user` is empty they are those of DatabaseConnection::CredentialsFor with no l8ini.txt lines.
bool CreateDatabaseFile(const QString& path, QString& error, const QString& user = QString(),
                        const QString& password = QString());

// Switches the forced writes of the database file at `path` on or off. The program keeps them
// on (every commit reaches the disk); the tests' scratch databases switch them off.
bool SetForcedWrites(const QString& path, bool on, QString& error);
