#pragma once

#include <QString>

class DatabaseConnection;

// The version of the tables a database holds, kept in FTABGEN (NOMETAB 'DATABASE', CODTAB
// 'VERSIONE', VALINT). A database made before versions were kept has no such row: version 0.
// A newer program upgrades an older database the first time it opens it, so that installing a
// new release keeps the user's archive and statistics.
constexpr int CurrentSchemaVersion = 2;

// The version of the open database; -1 (with `error`) when it cannot be read.
int SchemaVersionOf(DatabaseConnection& db, QString& error);

struct SchemaUpgrade {
    bool ok = true;     // false: the database could not be brought up to date
    QString message;    // what to tell the user; empty when nothing happened
    QString backupPath; // the copy of the file made before the upgrade
};

// Brings the open database up to CurrentSchemaVersion. A local file is first copied beside
// itself (NAME.vN.bak, never over an existing file); then every step runs in one transaction,
// so a failure leaves the database as it was. The connection is open again afterwards.
SchemaUpgrade UpgradeSchema(DatabaseConnection& db);
