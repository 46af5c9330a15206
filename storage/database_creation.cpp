/*
 * Creates a new database from the schema script compiled into the program, and switches a database
 * file's forced writes, by calling the Firebird client library directly. CreateDatabaseFile reads
 * the script through SchemaScript and cuts it with SplitSqlScript. It then creates the database
 * with a CREATE DATABASE statement and runs each schema statement in its own transaction. If any
 * statement fails, the database is dropped. SetForcedWrites attaches with a parameter block that
 * carries the setting, then detaches.
 */
#include "storage/database_creation.h"

#include "storage/firebird_status.h"
#include "storage/tdm1.h"

#include <QFile>
#include <QFileInfo>

QString SchemaScript() {
    QFile file(QStringLiteral(":/storage/schema.sql"));
    // An unreadable resource gives an empty script, which CreateDatabaseFile reports as a schema
    // that is not available.
    if (!file.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(file.readAll());
}

QStringList SplitSqlScript(const QString& script) {
    QStringList statements;
    QString current;
    bool inQuote = false;
    for (int i = 0; i < script.size(); ++i) {
        const QChar c = script.at(i);
        // A "--" outside quotes skips to the newline, leaving i on it; the loop's ++i then steps
        // past it, and a newline is kept in its place so the words on either side stay apart. For
        // example, "a -- x\nb" gives "a \nb".
        if (!inQuote && c == QLatin1Char('-') && i + 1 < script.size() &&
            script.at(i + 1) == QLatin1Char('-')) {
            while (i < script.size() && script.at(i) != QLatin1Char('\n'))
                ++i;
            current += QLatin1Char('\n');
            continue;
        }
        // A doubled quote inside a literal flips the flag twice, so in 'it''s' the scan stays
        // inside the string until the last quote.
        if (c == QLatin1Char('\'')) inQuote = !inQuote;
        if (!inQuote && c == QLatin1Char(';')) {
            // Empty pieces, such as those between ";;" or after the last semicolon, are dropped.
            if (!current.trimmed().isEmpty()) statements << current.trimmed();
            current.clear();
            continue;
        }
        current += c;
    }
    if (!current.trimmed().isEmpty()) statements << current.trimmed();
    return statements;
}

bool CreateDatabaseFile(const QString& path, QString& error, const QString& user,
                        const QString& password) {
    if (path.trimmed().isEmpty()) {
        error = QStringLiteral("Percorso del database non indicato.");
        return false;
    }
    // Only a local path is checked for an existing file; a path on a server is left to the server.
    const QString server = TDM1::ServerOfDatabasePath(path);
    if (server.isEmpty() && QFileInfo::exists(path)) {
        error = QStringLiteral("Il file %1 esiste già: il database non viene ricreato.").arg(path);
        return false;
    }
    const QStringList statements = SplitSqlScript(SchemaScript());
    if (statements.isEmpty()) {
        error = QStringLiteral("Schema del database non disponibile.");
        return false;
    }

    ISC_STATUS_ARRAY status;
    isc_db_handle db = 0;
    isc_tr_handle tr = 0;
    // Doubling each quote keeps the path, user and password inside their SQL literals.
    const auto quoted = [](QString text) {
        return text.replace(QLatin1Char('\''), QStringLiteral("''"));
    };
    const TDM1::Credentials credentials = user.isEmpty()
                                              ? TDM1::CredentialsFor(path, QString(), QString())
                                              : TDM1::Credentials{user, password};
    const QByteArray create =
        QStringLiteral("CREATE DATABASE '%1' USER '%2' PASSWORD '%3' PAGE_SIZE 8192 "
                       "DEFAULT CHARACTER SET UTF8")
            .arg(quoted(path), quoted(credentials.user), quoted(credentials.password))
            .toUtf8();
    // The 3 is the SQL dialect. The database handle starts at 0, and executing CREATE DATABASE
    // attaches it.
    if (isc_dsql_execute_immediate(status, &db, &tr, 0, create.constData(), 3, nullptr)) {
        error =
            QStringLiteral("Creazione del database non riuscita: ") + FirebirdStatusText(status);
        // On a server, a login failure is put first, pointing to the USER= and PASSWORD= lines.
        if (!server.isEmpty() && FirebirdStatusHas(status, isc_login))
            error = QStringLiteral("Il server Firebird %1 non accetta il nome utente o la "
                                   "password (righe USER= e PASSWORD= di l8ini.txt).\r\n")
                        .arg(server) +
                    error;
        return false;
    }

    // Tables are created first, each in its own transaction, so that the rows inserted later
    // see committed metadata.
    for (const QString& statement : statements) {
        const QByteArray sql = statement.toUtf8();
        if (isc_start_transaction(status, &tr, 1, &db, 0, nullptr) ||
            isc_dsql_execute_immediate(status, &db, &tr, 0, sql.constData(), 3, nullptr) ||
            isc_commit_transaction(status, &tr)) {
            error = QStringLiteral("Errore nello schema del database: ") +
                    FirebirdStatusText(status) + QStringLiteral("\r\n") + statement;
            // Failures during cleanup are ignored; `error` already names the statement that
            // failed. Dropping the database removes the half-made file.
            ISC_STATUS_ARRAY ignored;
            if (tr) isc_rollback_transaction(ignored, &tr);
            isc_drop_database(ignored, &db);
            // The handle is detached only if the drop left it set.
            if (db) isc_detach_database(ignored, &db);
            return false;
        }
    }
    if (isc_detach_database(status, &db)) {
        error = QStringLiteral("Chiusura del database non riuscita: ") + FirebirdStatusText(status);
        return false;
    }
    return true;
}

bool SetForcedWrites(const QString& path, bool on, QString& error) {
    // Always attaches with TDM1's own UserName and Password, not with the server credentials of
    // l8ini.txt.
    const QByteArray user = TDM1::UserName.toUtf8();
    const QByteArray password = TDM1::Password.toUtf8();
    QByteArray dpb;
    // Each item of the block is a tag, a length byte and that many bytes; force_write carries a
    // single byte, 1 or 0.
    dpb.append(char(isc_dpb_version1));
    dpb.append(char(isc_dpb_user_name)).append(char(user.size())).append(user);
    dpb.append(char(isc_dpb_password)).append(char(password.size())).append(password);
    dpb.append(char(isc_dpb_force_write)).append(char(1)).append(char(on ? 1 : 0));
    const QByteArray file = path.toUtf8();
    ISC_STATUS_ARRAY status;
    isc_db_handle db = 0;
    // The setting is applied by the attachment itself, so the connection is closed again straight
    // away.
    if (isc_attach_database(status, short(file.size()), file.constData(), &db, short(dpb.size()),
                            dpb.constData())) {
        error = QStringLiteral("Apertura del database non riuscita: ") + FirebirdStatusText(status);
        return false;
    }
    if (isc_detach_database(status, &db)) {
        error = QStringLiteral("Chiusura del database non riuscita: ") + FirebirdStatusText(status);
        return false;
    }
    return true;
}
