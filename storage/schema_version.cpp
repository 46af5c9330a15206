/*
 * Reads the schema version kept in FTABGEN and brings an older database up to
 * CurrentSchemaVersion. UpgradeSchema gets the version through SchemaVersionOf and returns
 * untouched when it is current or newer. For a local file it copies the file beside itself with
 * the connection closed, then runs the lists of UpgradeSteps from the stored version up to the
 * current one in one transaction. Raising CurrentSchemaVersion needs a new list at the old
 * version's index, since at() has no entry for a step that is missing.
 */
#include "storage/schema_version.h"

#include "storage/connection.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QStringList>

namespace {

// Version 1 to 2: each of the four work tables gets POSTAZIONE, then its index UX_<table> is
// dropped and made again over (POSTAZIONE, RIGA). The column must exist before the new index names
// it, and the old index must go first because its name is reused. FSISWINS and FUTPROGRES get only
// the column, and the last statement records version 2.
QStringList WorkstationColumnSteps() {
    QStringList steps;
    const QString column = QStringLiteral(" ADD POSTAZIONE VARCHAR(40) DEFAULT '' NOT NULL");
    for (const char* table : {"FSISOUT", "FSISTEST", "FSISCOND", "FSISREDU"}) {
        const QString name = QString::fromLatin1(table);
        steps << QStringLiteral("ALTER TABLE ") + name + column
              << QStringLiteral("DROP INDEX UX_") + name
              << QStringLiteral("CREATE UNIQUE INDEX UX_%1 ON %1 (POSTAZIONE, RIGA)").arg(name);
    }
    steps << QStringLiteral("ALTER TABLE FSISWINS") + column
          << QStringLiteral("ALTER TABLE FUTPROGRES") + column
          << QStringLiteral("UPDATE FTABGEN SET VALINT = 2 WHERE NOMETAB = 'DATABASE' AND "
                            "CODTAB = 'VERSIONE'");
    return steps;
}

// The statements that take a database from version N to N + 1, at index N.
const QList<QStringList>& UpgradeSteps() {
    // Built once, on the first call. Entry N runs only for a database at version N or below: a
    // version 0 database runs both lists, a version 1 database only the second.
    static const QList<QStringList> steps = {
        // 0 -> 1: the version row itself; the tables are those of the first release.
        {QStringLiteral("INSERT INTO FTABGEN (NOMETAB, CODTAB, VALINT) "
                        "VALUES ('DATABASE', 'VERSIONE', 1)")},
        // 1 -> 2: the systems' work tables and the progression plan keep one set of rows per
        // PC; the rows there become those of this PC ('').
        WorkstationColumnSteps(),
    };
    return steps;
}

// For "a.fdb" at version 1 the first try is "a.fdb.v1.bak", then "a.fdb.v1.bak2", "a.fdb.v1.bak3"
// and so on, until a name that does not exist.
QString FreeBackupPath(const QString& path, int version) {
    const QString base = path + QStringLiteral(".v%1.bak").arg(version);
    QString candidate = base;
    for (int n = 2; QFileInfo::exists(candidate); ++n)
        candidate = base + QString::number(n);
    return candidate;
}

} // namespace

int SchemaVersionOf(DatabaseConnection& db, QString& error) {
    QSqlQuery query = db.NewQuery();
    if (!db.OpenQuery(query,
                      QStringLiteral("select VALINT from FTABGEN where NOMETAB = 'DATABASE' and "
                                     "CODTAB = 'VERSIONE'"),
                      error))
        return -1;
    return query.next() ? query.value(0).toInt() : 0;
}

SchemaUpgrade UpgradeSchema(DatabaseConnection& db) {
    static_assert(CurrentSchemaVersion >= 1);
    SchemaUpgrade result;
    QString error;
    const int version = SchemaVersionOf(db, error);
    if (version < 0) {
        result.ok = false;
        result.message =
            QStringLiteral("Impossibile leggere la versione del database:\r\n") + error;
        return result;
    }
    // A newer database than this program knows is left alone: its tables include ours.
    if (version >= CurrentSchemaVersion) return result;

    // The copy is taken with the file closed, so that it is whole.
    const QString path = db.Database().databaseName();
    // An empty server part marks a file of this PC; a database on a server is upgraded with no
    // copy.
    const bool local = DatabaseConnection::ServerOfDatabasePath(path).isEmpty();
    if (local) {
        if (!db.CloseDatabase()) {
            result.ok = false;
            result.message = db.TakeLastError();
            return result;
        }
        result.backupPath = FreeBackupPath(path, version);
        const bool copied = QFile::copy(path, result.backupPath);
        // Reopening is tried whether or not the copy was made. A failure of either stops before
        // any statement runs, and backupPath survives only when the copy exists.
        if (!db.OpenDatabase() || !copied) {
            result.ok = false;
            result.message =
                QStringLiteral("Impossibile copiare il database in %1 prima di aggiornarlo: il "
                               "database non è stato modificato.")
                    .arg(result.backupPath);
            if (!copied) result.backupPath.clear();
            return result;
        }
    }
    // The first failing statement ends the lambda with false, after KeepFailure is given its error
    // and statement; TakeLastError below returns that text.
    const bool upgraded = db.RunInOwnTransaction([&db, version] {
        for (int step = version; step < CurrentSchemaVersion; ++step) {
            for (const QString& sql : UpgradeSteps().at(step)) {
                QString stepError;
                if (!db.ExecSql(QStringLiteral("Aggiornamento database"), sql, stepError))
                    return db.KeepFailure(false, stepError, sql);
            }
        }
        return true;
    });
    if (!upgraded) {
        result.ok = false;
        result.message =
            QStringLiteral("Impossibile aggiornare il database alla versione %1; il database è "
                           "rimasto com'era.\r\n\r\n%2")
                .arg(CurrentSchemaVersion)
                .arg(db.TakeLastError());
        return result;
    }
    result.message = QStringLiteral("Il database è stato aggiornato alla versione %1 di questo "
                                    "programma.")
                         .arg(CurrentSchemaVersion);
    if (local)
        result.message +=
            QStringLiteral("\r\nLa copia del database com'era prima è: %1").arg(result.backupPath);
    return result;
}
