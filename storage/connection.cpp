/*
 * Manages one named Qt Firebird connection: opening it with credentials picked from the path, the
 * ini lines and the environment, the connection's single transaction, and a work lock held by a
 * second native transaction on the same attachment. Jobs run through RunInOwnTransaction, then
 * RunJob, then TransactionScope. The scope commits pending edits, takes the lock, then starts the
 * job's transaction; the job either commits through the scope or is rolled back by its destructor.
 * While m_jobRunning is set, the public Commit and Rollback refuse. When a statement fails on a
 * server path, LostServerNow probes the attachment and marks it lost, and EnsureConnected attaches
 * again before the next transaction.
 */
#include "storage/connection.h"

#include "storage/firebird_status.h"
#include "storage/job_stopped.h"
#include "storage/program_paths.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#include <exception>
#include <type_traits>

const QString JobAlreadyRunningText =
    QStringLiteral("Un'altra elaborazione è in corso: attendere che finisca e riprovare.");
const QString JobStoppedText =
    QStringLiteral("Elaborazione interrotta: i dati sono rimasti come erano prima di iniziarla.");

namespace {

// Numbers each DatabaseConnection's name, "sortavo-1", "sortavo-2" and so on, so that several can
// coexist in Qt's connection registry.
int connectionCounter = 0;
const QString CrLf = QStringLiteral("\r\n");

// Prefers the database's own message and falls back to Qt's text only when the database gave none.
QString ErrorMessage(const QSqlError& error) {
    const QString database = error.databaseText().trimmed();
    return database.isEmpty() ? error.text().trimmed() : database;
}

// These names are the lock keys of the shared kinds; None yields an empty string, but TakeWorkLock
// returns before building a key for None.
QString WorkKindName(WorkKind kind) {
    switch (kind) {
    case WorkKind::Lotto:
        return QStringLiteral("LOTTO");
    case WorkKind::Senal:
        return QStringLiteral("SENAL");
    case WorkKind::Systems:
        return QStringLiteral("SISTEMI");
    case WorkKind::Progression:
        return QStringLiteral("PROGRESSIONI");
    case WorkKind::None:
        break;
    }
    return QString();
}

// The key of the lock row of a kind of work. The systems and the progression of a workstation
// have their own: a short prefix and a digest of the id, which fits the key whatever the id.
QString WorkLockKey(WorkKind kind, const QString& workstation) {
    // Lotto and Senal always share one row per kind, and so do Systems and Progression when no
    // workstation is set. Systems with a workstation id gives "SIS:" followed by the first 16 hex
    // digits of the id's SHA-1, 20 characters whatever the id's length.
    if (workstation.isEmpty() || (kind != WorkKind::Systems && kind != WorkKind::Progression))
        return WorkKindName(kind);
    const QByteArray digest =
        QCryptographicHash::hash(workstation.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    return (kind == WorkKind::Systems ? QStringLiteral("SIS:") : QStringLiteral("PRO:")) +
           QString::fromLatin1(digest);
}

// The client library's handle of Qt's attachment; 0 when there is none.
isc_db_handle NativeHandle(const QSqlDatabase& db) {
    if (!db.isOpen()) return 0;
    const QVariant handle = db.driver()->handle();
    // Reads the variant as a handle only when its size matches; otherwise 0, which TakeWorkLock
    // treats as "lock nothing" and LostServerNow as "not lost".
    if (handle.metaType().sizeOf() != sizeof(isc_db_handle)) return 0;
    return *static_cast<const isc_db_handle*>(handle.constData());
}

} // namespace

// Compilation stops if the client headers declare the transaction handle with any other type.
static_assert(std::is_same_v<isc_tr_handle, unsigned int>, "isc_tr_handle kept as unsigned int");

// The message used when the work lock cannot be had because another job holds it; None gives an
// empty text.
QString WorkBusyText(WorkKind kind) {
    switch (kind) {
    case WorkKind::Lotto:
        return QStringLiteral("Un'altra postazione sta aggiornando l'archivio o le statistiche "
                              "del Lotto: riprovare tra qualche minuto.");
    case WorkKind::Senal:
        return QStringLiteral("Un'altra postazione sta aggiornando l'archivio o le statistiche "
                              "del SuperEnalotto: riprovare tra qualche minuto.");
    case WorkKind::Systems:
        // Each PC has its systems and its plan: the other job is of this PC.
        return QStringLiteral("Un altro Sortavo sta elaborando un sistema di questa postazione: "
                              "riprovare tra qualche minuto.");
    case WorkKind::Progression:
        return QStringLiteral("Un altro Sortavo sta calcolando la progressione di questa "
                              "postazione: riprovare tra qualche minuto.");
    case WorkKind::None:
        break;
    }
    return QString();
}

// Example: with the variable unset, "0" or "abc" the timeout is 30 seconds; with "5" it is 5.
int DatabaseConnection::WorkLockSeconds() {
    bool ok = false;
    const int seconds = qEnvironmentVariableIntValue("SORTAVO_LOCK_TIMEOUT", &ok);
    return ok && seconds >= 1 ? seconds : 30;
}

// Returns true without locking for None, or when Qt exposes no native handle. On success the lock
// is an open native transaction kept in m_workLock, whose row lock lasts until ReleaseWorkLock
// rolls it back.
bool DatabaseConnection::TakeWorkLock(WorkKind kind) {
    if (kind == WorkKind::None) return true;
    QSqlDatabase db = Database();
    if (!db.isOpen()) {
        m_lastError = QStringLiteral("Database non aperto.");
        return false;
    }
    isc_db_handle database = NativeHandle(db);
    if (!database) return true;
    // The lock timeout goes into the parameters below as four bytes, lowest first (30 gives
    // 30,0,0,0). The same value also bounds the retry loop.
    const int seconds = WorkLockSeconds();
    // Read committed, so that a lock freed while waiting is taken at once; waits at most
    // `seconds` for a lock held by another transaction.
    const char tpb[] = {isc_tpb_version3,
                        isc_tpb_write,
                        isc_tpb_read_committed,
                        isc_tpb_rec_version,
                        isc_tpb_wait,
                        isc_tpb_lock_timeout,
                        4,
                        char(seconds & 0xff),
                        char((seconds >> 8) & 0xff),
                        char((seconds >> 16) & 0xff),
                        char((seconds >> 24) & 0xff)};
    // The shared kinds update their row; a workstation's own kind inserts its row, which waits
    // on the same row inserted by another job of the workstation until that one ends (the row is
    // never committed: the lock's transaction is always rolled back).
    const QString key = WorkLockKey(kind, m_workstation);
    // The key holds only letters, a colon and hex digits, so it is pasted into the literal without
    // quoting.
    const QByteArray sql =
        (key == WorkKindName(kind)
             ? QStringLiteral("update FLOCKJOB set KIND = KIND where KIND = '%1'")
             : QStringLiteral("insert into FLOCKJOB (KIND) values ('%1')"))
            .arg(key)
            .toLatin1();
    // Measured from before the first attempt: retries after update conflicts stop once this much
    // time has passed in all.
    const QDeadlineTimer deadline(qint64(seconds) * 1000);
    for (;;) {
        ISC_STATUS_ARRAY status;
        isc_tr_handle transaction = 0;
        // Each attempt uses a new native transaction on the attachment that Qt's connection
        // already uses.
        if (isc_start_transaction(status, &transaction, 1, &database, short(sizeof tpb), tpb)) {
            m_lastError = FirebirdStatusText(status);
            return false;
        }
        // Dialect 3. On success the transaction is kept open, not committed, so its row lock stays
        // held.
        if (!isc_dsql_execute_immediate(status, &database, &transaction, 0, sql.constData(), 3,
                                        nullptr)) {
            m_workLock = transaction;
            return true;
        }
        ISC_STATUS_ARRAY ignored;
        isc_rollback_transaction(ignored, &transaction);
        // With no FLOCKJOB table the job goes on holding no lock.
        if (FirebirdStatusHas(status, isc_dsql_relation_err)) return true; // an older database
        // The other job ended while this one waited: its row is free now.
        if (FirebirdStatusHas(status, isc_update_conflict) && !deadline.hasExpired()) continue;
        // A timeout, a conflict past the deadline or a duplicate key all mean another job holds
        // the row and give the busy text. Any other error gives its own status text.
        m_lastError = FirebirdStatusHas(status, isc_lock_timeout) ||
                              FirebirdStatusHas(status, isc_update_conflict) ||
                              FirebirdStatusHas(status, isc_unique_key_violation) ||
                              FirebirdStatusHas(status, isc_no_dup)
                          ? WorkBusyText(kind)
                          : FirebirdStatusText(status);
        return false;
    }
}

// The handle is cleared before the rollback, so a second call does nothing; the rollback's status
// is ignored.
void DatabaseConnection::ReleaseWorkLock() {
    if (!m_workLock) return;
    isc_tr_handle transaction = m_workLock;
    m_workLock = 0;
    ISC_STATUS_ARRAY status;
    isc_rollback_transaction(status, &transaction); // a lost connection has ended it already
}

// Registers the QIBASE driver under this object's name; the connection is opened later by
// OpenDatabase.
DatabaseConnection::DatabaseConnection()
    : m_connectionName(QStringLiteral("sortavo-%1").arg(++connectionCounter)) {
    QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), m_connectionName);
}

// Closing commits what is pending and releases the lock before the name is unregistered.
DatabaseConnection::~DatabaseConnection() {
    CloseDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
}

void DatabaseConnection::SetServerCredentials(const QString& user, const QString& password) {
    m_serverUser = user;
    m_serverPassword = password;
}

// Passing false means fetching the connection never tries to open it.
QSqlDatabase DatabaseConnection::Database() const {
    return QSqlDatabase::database(m_connectionName, false);
}

// Compared trimmed and upper-cased, so " fsisout " matches; these tables hold rows per
// workstation.
bool DatabaseConnection::IsWorkstationTable(const QString& table) {
    static const QStringList tables = {QStringLiteral("FSISOUT"),  QStringLiteral("FSISTEST"),
                                       QStringLiteral("FSISCOND"), QStringLiteral("FSISREDU"),
                                       QStringLiteral("FSISWINS"), QStringLiteral("FUTPROGRES")};
    return tables.contains(table.trimmed().toUpper());
}

void DatabaseConnection::SetWorkstation(const QString& id) {
    m_workstation = id;
    m_workstationFixed = true;
}

// Example: for workstation PC'1 and FSISOUT this gives POSTAZIONE = 'PC''1'. For any other table
// it gives "1=1", so a delete takes every row.
QString DatabaseConnection::OwnRows(const QString& table) const {
    if (!IsWorkstationTable(table)) return QStringLiteral("1=1");
    QString quoted = m_workstation;
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QStringLiteral("POSTAZIONE = '%1'").arg(quoted);
}

// Reopening commits what is pending and closes the connection first. Unless SetWorkstation fixed
// it, the workstation id is empty for a local file and ServerWorkstation() for a server path.
bool DatabaseConnection::OpenDatabase() {
    QSqlDatabase db = Database();
    if (db.isOpen()) {
        CommitTransaction();
        db.close();
    }
    if (!db.isValid()) {
        m_lastError = QStringLiteral("Driver del database Firebird (QIBASE) non disponibile.");
        return false;
    }
    if (!m_workstationFixed)
        m_workstation =
            ServerOfDatabasePath(m_databaseName).isEmpty() ? QString() : ServerWorkstation();
    db.setDatabaseName(m_databaseName);
    db.setUserName(ConnectionUser());
    db.setPassword(ConnectionPassword());
    db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
    // The settings are stored first, but an empty path fails before any open attempt.
    if (m_databaseName.trimmed().isEmpty()) {
        m_lastError = QStringLiteral("Percorso del database non indicato.");
        return false;
    }
    if (!db.open()) {
        m_lastError = ErrorMessage(db.lastError());
        // The embedded engine of another process holds the file.
        if (m_lastError.contains(QLatin1String("already opened with engine instance"),
                                 Qt::CaseInsensitive) ||
            m_lastError.contains(QLatin1String("lock time-out"), Qt::CaseInsensitive)) {
            m_lastError = QStringLiteral("L'archivio %1 è già in uso da un altro Sortavo (o da "
                                         "un altro programma). Chiudere l'altro Sortavo, o "
                                         "attendere che finisca il suo lavoro, e riprovare.")
                              .arg(m_databaseName) +
                          CrLf + m_lastError;
            return false;
        }
        // For a server path the raw message is kept under a login or connection text; for a local
        // file only the raw message remains.
        const QString server = ServerOfDatabasePath(m_databaseName);
        if (!server.isEmpty()) {
            // 335544472: the server refused the user name or the password.
            const bool login = db.lastError().nativeErrorCode() == QLatin1String("335544472");
            m_lastError =
                (login ? QStringLiteral("Il server Firebird %1 non accetta il nome utente "
                                        "o la password (righe USER= e PASSWORD= di "
                                        "l8ini.txt).")
                       : QStringLiteral("Impossibile collegarsi al server Firebird %1."))
                    .arg(server) +
                CrLf + m_lastError;
        }
        return false;
    }
    return true;
}

QString DatabaseConnection::ServerOfDatabasePath(const QString& path) {
    QString server, file;
    ProgramPaths::SplitDatabasePath(path, server, file);
    return server;
}

// A local file always uses the program's UserName and Password and ignores the ini lines. Example
// for a server: with an empty ini user and ISC_USER set, the user is the variable's value.
DatabaseConnection::Credentials DatabaseConnection::CredentialsFor(const QString& path,
                                                                   const QString& iniUser,
                                                                   const QString& iniPassword) {
    if (ServerOfDatabasePath(path).isEmpty()) return {UserName, Password};
    // A server checks them: the lines of l8ini.txt, else the client's usual ISC_USER and
    // ISC_PASSWORD (scripts on a PC with no l8ini.txt lines), else the program's own.
    const auto pick = [](const QString& ini, const char* variable, const QString& fallback) {
        if (!ini.isEmpty()) return ini;
        const QString environment = qEnvironmentVariable(variable);
        return environment.isEmpty() ? fallback : environment;
    };
    return {pick(iniUser, "ISC_USER", UserName), pick(iniPassword, "ISC_PASSWORD", Password)};
}

QString DatabaseConnection::ConnectionUser() const {
    return CredentialsFor(m_databaseName, m_serverUser, m_serverPassword).user;
}

QString DatabaseConnection::ConnectionPassword() const {
    return CredentialsFor(m_databaseName, m_serverUser, m_serverPassword).password;
}

bool DatabaseConnection::IsOpen() const {
    return Database().isOpen();
}

// The result reflects only the commit; the lock is released and the connection closed even when
// the commit fails.
bool DatabaseConnection::CloseDatabase() {
    QSqlDatabase db = Database();
    if (!db.isOpen()) return true;
    const bool committed = CommitTransaction();
    ReleaseWorkLock();
    db.close();
    return committed;
}

// Returns the text once: a second call gives an empty string until another failure.
QString DatabaseConnection::TakeLastError() {
    const QString text = m_lastError;
    m_lastError.clear();
    return text;
}

// Does nothing inside a transaction. After a lost server it attaches again first, and the flag
// turns true only if the driver actually began a transaction.
bool DatabaseConnection::StartTransaction() {
    if (m_inTransaction) return true;
    if (!EnsureConnected()) return false;
    QSqlDatabase db = Database();
    m_inTransaction = db.isOpen() && db.transaction();
    return m_inTransaction;
}

// During a job only TransactionScope may end the transaction, through CommitTransaction.
bool DatabaseConnection::Commit() {
    if (m_jobRunning) {
        m_lastError = JobAlreadyRunningText;
        return false;
    }
    return CommitTransaction();
}

// Refused during a job for the same reason as Commit: the scope's destructor does the rollback.
bool DatabaseConnection::Rollback() {
    if (m_jobRunning) {
        m_lastError = JobAlreadyRunningText;
        return false;
    }
    return RollbackTransaction();
}

bool DatabaseConnection::CommitTransaction() {
    if (!m_inTransaction) return true;
    QSqlDatabase db = Database();
    // When the database refuses a commit (a check that runs at commit time) the transaction
    // stays open with its changes and its locks, but the driver forgets it, so db.rollback()
    // no longer reaches it and the next change of the same rows would wait on it. A rollback
    // statement prepared inside the transaction still ends it.
    QSqlQuery rollback(db);
    rollback.prepare(QStringLiteral("rollback"));
    // Cleared before committing: afterwards the connection counts as outside a transaction whether
    // the commit worked or not.
    m_inTransaction = false;
    if (db.commit()) return true;
    m_lastError = ErrorMessage(db.lastError());
    if (m_lastError.isEmpty())
        m_lastError = QStringLiteral("Conferma della transazione non riuscita.");
    // Ends the transaction the driver forgot; its result is ignored and the commit's error is
    // kept.
    rollback.exec();
    return false;
}

// The flag is cleared first, so a failed rollback is not attempted again; the driver's result is
// returned.
bool DatabaseConnection::RollbackTransaction() {
    if (!m_inTransaction) return true;
    m_inTransaction = false;
    return Database().rollback();
}

QString DatabaseConnection::LostServerText(const QString& server) {
    return QStringLiteral("Il server Firebird %1 non risponde (spento, o la rete si è "
                          "interrotta): il lavoro non è stato salvato e i dati sono rimasti "
                          "come erano prima. Il programma si ricollega da solo appena il server "
                          "torna raggiungibile: riprovare allora.")
        .arg(server);
}

// Empty unless a probe has marked the server as lost.
QString DatabaseConnection::LostServerMessage() const {
    return m_serverLost ? LostServerText(ServerOfDatabasePath(m_databaseName)) : QString();
}

// Only a server path with a native handle is probed. A successful info request means the
// attachment is alive and returns false.
bool DatabaseConnection::LostServerNow() {
    const QString server = ServerOfDatabasePath(m_databaseName);
    QSqlDatabase db = Database();
    isc_db_handle database = NativeHandle(db);
    if (server.isEmpty() || !database) return false;
    const char items[] = {isc_info_ods_version, isc_info_end};
    char buffer[32];
    ISC_STATUS_ARRAY status;
    if (!isc_database_info(status, &database, short(sizeof items), items, short(sizeof buffer),
                           buffer))
        return false;
    // The attachment is gone with its transactions (the server rolls them back): forget them,
    // and attach again at the next statement.
    m_inTransaction = false;
    // No rollback is sent for the lock: the server ended that transaction along with the
    // attachment.
    m_workLock = 0;
    db.close();
    m_serverLost = true;
    return true;
}

// Does nothing unless a server was marked lost. On failure m_serverLost stays set, so the next
// call tries again.
bool DatabaseConnection::EnsureConnected() {
    if (!m_serverLost) return true;
    // A fresh driver: Qt's Firebird driver keeps refusing transactions after one failed open.
    QSqlDatabase::removeDatabase(m_connectionName);
    QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), m_connectionName);
    if (!OpenDatabase()) return false;
    m_serverLost = false;
    return true;
}

// Only a failed job triggers the probe; a lost server puts its explanation before the job's error.
bool DatabaseConnection::RunInOwnTransaction(WorkKind kind, const std::function<bool()>& job) {
    const bool done = RunJob(job, kind);
    if (!done && LostServerNow())
        m_lastError = LostServerText(ServerOfDatabasePath(m_databaseName)) + CrLf + m_lastError;
    return done;
}

// m_lastJobStarted tells callers whether the scope opened at all. Exceptions become error texts,
// and every return other than scope.Commit() leaves the scope's destructor to roll back.
bool DatabaseConnection::RunJob(const std::function<bool()>& job, WorkKind kind) {
    m_lastJobStarted = false;
    TransactionScope scope(*this, kind);
    if (!scope.IsOpen()) return false;
    m_lastJobStarted = true;
    try {
        if (!job()) return false;
    } catch (const JobStopped&) {
        m_lastError = JobStoppedText;
        return false;
    } catch (const std::exception& exception) {
        m_lastError = QStringLiteral("Errore imprevisto durante l'elaborazione: ") +
                      QString::fromLocal8Bit(exception.what());
        return false;
    } catch (...) {
        m_lastError = QStringLiteral("Errore imprevisto durante l'elaborazione.");
        return false;
    }
    return scope.Commit();
}

// With no driver message, the likely cause is a closed database.
QString DatabaseConnection::TransactionError() const {
    const QString message = ErrorMessage(Database().lastError());
    return message.isEmpty() ? QStringLiteral("Database non aperto.") : message;
}

// Only for server databases, outside a job and inside a transaction: committing ends the current
// transaction, so the next query opens a new one.
void DatabaseConnection::RefreshSnapshot() {
    if (m_jobRunning || !m_inTransaction || ServerOfDatabasePath(m_databaseName).isEmpty()) return;
    CommitTransaction();
}

bool DatabaseConnection::EnsureTransaction() {
    return m_inTransaction || StartTransaction();
}

// The query is returned even when no transaction could start, with m_lastError set.
QSqlQuery DatabaseConnection::NewQuery() {
    // A query that cannot join the transaction fails when it runs: the database is closed.
    if (!EnsureTransaction()) m_lastError = TransactionError();
    return QSqlQuery(Database());
}

QString DatabaseConnection::MessageOf(const QSqlQuery& query) {
    return ErrorMessage(query.lastError());
}

// errorText is cleared first, so an empty text after a true result means success.
bool DatabaseConnection::OpenQuery(QSqlQuery& query, const QString& sql, QString& errorText) {
    errorText.clear();
    if (!EnsureTransaction()) {
        errorText = TransactionError();
        return false;
    }
    if (!query.exec(sql)) {
        errorText = MessageOf(query);
        if (LostServerNow())
            errorText = LostServerText(ServerOfDatabasePath(m_databaseName)) + CrLf + errorText;
        return false;
    }
    return true;
}

// Empty on success, "label:message" on failure.
QString DatabaseConnection::ExecSqlText(const QString& label, const QString& sql) {
    QSqlQuery query = NewQuery();
    QString message;
    if (!OpenQuery(query, sql, message)) return label + QLatin1Char(':') + message;
    return QString();
}

bool DatabaseConnection::ExecSql(const QString& label, const QString& sql, QString& errorText) {
    errorText = ExecSqlText(label, sql);
    // Success is judged by an empty text; a failure always contains at least the colon.
    return errorText.trimmed().isEmpty();
}

// On failure m_lastError holds the error and, on the next line, the statement.
bool DatabaseConnection::KeepFailure(bool ok, const QString& errorText, const QString& sql) {
    if (!ok) m_lastError = errorText + CrLf + sql;
    return ok;
}

// Example: ClearTable("FSISOUT") for workstation A runs " delete from FSISOUT where POSTAZIONE =
// 'A' "; a shared table loses all its rows.
bool DatabaseConnection::ClearTable(const QString& name) {
    const QString sql = QStringLiteral(" delete from ") + name + QStringLiteral(" where ") +
                        OwnRows(name) + QLatin1Char(' ');
    QString errorText;
    return KeepFailure(ExecSql(QStringLiteral("Delete tabella:") + name, sql, errorText), errorText,
                       sql);
}

// Returns an invalid QDate on a failed query, on no rows, or on a NULL maximum.
QDate DatabaseConnection::MaxDate(const QString& sql) {
    QSqlQuery query = NewQuery();
    QString errorText;
    if (!OpenQuery(query, sql, errorText) || !query.next()) return QDate();
    return query.value(0).toDate();
}

// The steps run in this order, and the first to fail leaves m_open false with m_lastError set, so
// the destructor does nothing.
TransactionScope::TransactionScope(DatabaseConnection& connection, WorkKind kind)
    : m_connection(connection) {
    if (connection.m_jobRunning) {
        connection.m_lastError = JobAlreadyRunningText;
        return;
    }
    // A server lost by an earlier job is attached again first.
    if (!connection.EnsureConnected()) return;
    // Short edits made before the job (draws typed, notes) become durable first, so the job's
    // rollback can never take them away.
    if (!connection.CommitTransaction()) return;
    // The lock comes before the job's transaction, so that the job sees what the job it waited
    // for committed.
    if (!connection.TakeWorkLock(kind)) return;
    // A transaction that cannot start also gives up the lock just taken.
    if (!connection.StartTransaction()) {
        connection.m_lastError = connection.TransactionError();
        connection.ReleaseWorkLock();
        return;
    }
    connection.m_jobRunning = true;
    m_open = true;
}

// A scope that was never committed rolls back the job's work, then frees the lock and the job
// flag.
TransactionScope::~TransactionScope() {
    if (!m_open) return;
    m_connection.RollbackTransaction();
    m_connection.ReleaseWorkLock();
    m_connection.m_jobRunning = false;
}

// The job flag is cleared before the commit, and the lock is released only after it, so a job
// waiting on the lock starts after these changes are committed.
bool TransactionScope::Commit() {
    if (!m_open) return false;
    m_open = false;
    m_connection.m_jobRunning = false;
    const bool committed = m_connection.CommitTransaction();
    m_connection.ReleaseWorkLock();
    return committed;
}
