#include "storage/connection.h"

#include "storage/job_stopped.h"

#include <QSqlError>
#include <QSqlQuery>

#include <exception>

const QString JobAlreadyRunningText =
    QStringLiteral("Un'altra elaborazione è in corso: attendere che finisca e riprovare.");
const QString JobStoppedText =
    QStringLiteral("Elaborazione interrotta: i dati sono rimasti come erano prima di iniziarla.");

namespace {

int connectionCounter = 0;
const QString CrLf = QStringLiteral("\r\n");

QString ErrorMessage(const QSqlError& error) {
    const QString database = error.databaseText().trimmed();
    return database.isEmpty() ? error.text().trimmed() : database;
}

} // namespace

DatabaseConnection::DatabaseConnection()
    : m_connectionName(QStringLiteral("sortavo-%1").arg(++connectionCounter)) {
    QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), m_connectionName);
}

DatabaseConnection::~DatabaseConnection() {
    CloseDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
}

void DatabaseConnection::SetServerCredentials(const QString& user, const QString& password) {
    m_serverUser = user;
    m_serverPassword = password;
}

QSqlDatabase DatabaseConnection::Database() const {
    return QSqlDatabase::database(m_connectionName, false);
}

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
    db.setDatabaseName(m_databaseName);
    db.setUserName(ConnectionUser());
    db.setPassword(ConnectionPassword());
    db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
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
            m_lastError = QStringLiteral("L'archivio %1 e' gia' in uso da un altro Sortavo (o da "
                                         "un altro programma). Chiudere l'altro Sortavo, o "
                                         "attendere che finisca il suo lavoro, e riprovare.")
                              .arg(m_databaseName) +
                          CrLf + m_lastError;
            return false;
        }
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
    // host:/path or host:C:\\path; a lone drive letter (C:\\...) is a local path.
    const qsizetype colon = path.indexOf(QLatin1Char(':'));
    if (colon <= 1 || path.startsWith(QLatin1Char('/'))) return QString();
    return path.left(colon).trimmed();
}

QString DatabaseConnection::ConnectionUser() const {
    const bool server = !ServerOfDatabasePath(m_databaseName).isEmpty();
    return server && !m_serverUser.isEmpty() ? m_serverUser : UserName;
}

QString DatabaseConnection::ConnectionPassword() const {
    const bool server = !ServerOfDatabasePath(m_databaseName).isEmpty();
    return server && !m_serverPassword.isEmpty() ? m_serverPassword : Password;
}

bool DatabaseConnection::IsOpen() const {
    return Database().isOpen();
}

bool DatabaseConnection::CloseDatabase() {
    QSqlDatabase db = Database();
    if (!db.isOpen()) return true;
    const bool committed = CommitTransaction();
    db.close();
    return committed;
}

QString DatabaseConnection::TakeLastError() {
    const QString text = m_lastError;
    m_lastError.clear();
    return text;
}

bool DatabaseConnection::StartTransaction() {
    if (m_inTransaction) return true;
    QSqlDatabase db = Database();
    m_inTransaction = db.isOpen() && db.transaction();
    return m_inTransaction;
}

bool DatabaseConnection::Commit() {
    if (m_jobRunning) {
        m_lastError = JobAlreadyRunningText;
        return false;
    }
    return CommitTransaction();
}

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
    m_inTransaction = false;
    if (db.commit()) return true;
    m_lastError = ErrorMessage(db.lastError());
    if (m_lastError.isEmpty())
        m_lastError = QStringLiteral("Conferma della transazione non riuscita.");
    rollback.exec();
    return false;
}

bool DatabaseConnection::RollbackTransaction() {
    if (!m_inTransaction) return true;
    m_inTransaction = false;
    return Database().rollback();
}

bool DatabaseConnection::RunInOwnTransaction(const std::function<bool()>& job) {
    TransactionScope scope(*this);
    if (!scope.IsOpen()) return false;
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

QString DatabaseConnection::TransactionError() const {
    const QString message = ErrorMessage(Database().lastError());
    return message.isEmpty() ? QStringLiteral("Database non aperto.") : message;
}

bool DatabaseConnection::EnsureTransaction() {
    return m_inTransaction || StartTransaction();
}

QSqlQuery DatabaseConnection::NewQuery() {
    // A query that cannot join the transaction fails when it runs: the database is closed.
    if (!EnsureTransaction()) m_lastError = TransactionError();
    return QSqlQuery(Database());
}

QString DatabaseConnection::MessageOf(const QSqlQuery& query) {
    return ErrorMessage(query.lastError());
}

bool DatabaseConnection::OpenQuery(QSqlQuery& query, const QString& sql, QString& errorText) {
    errorText.clear();
    if (!EnsureTransaction()) {
        errorText = TransactionError();
        return false;
    }
    if (!query.exec(sql)) {
        errorText = MessageOf(query);
        return false;
    }
    return true;
}

QString DatabaseConnection::ExecSqlText(const QString& label, const QString& sql) {
    QSqlQuery query = NewQuery();
    QString message;
    if (!OpenQuery(query, sql, message)) return label + QLatin1Char(':') + message;
    return QString();
}

bool DatabaseConnection::ExecSql(const QString& label, const QString& sql, QString& errorText) {
    errorText = ExecSqlText(label, sql);
    return errorText.trimmed().isEmpty();
}

bool DatabaseConnection::KeepFailure(bool ok, const QString& errorText, const QString& sql) {
    if (!ok) m_lastError = errorText + CrLf + sql;
    return ok;
}

bool DatabaseConnection::ClearTable(const QString& name) {
    const QString sql = QStringLiteral(" delete from ") + name + QStringLiteral(" where 1=1 ");
    QString errorText;
    return KeepFailure(ExecSql(QStringLiteral("Delete tabella:") + name, sql, errorText), errorText,
                       sql);
}

QDate DatabaseConnection::MaxDate(const QString& sql) {
    QSqlQuery query = NewQuery();
    QString errorText;
    if (!OpenQuery(query, sql, errorText) || !query.next()) return QDate();
    return query.value(0).toDate();
}

TransactionScope::TransactionScope(DatabaseConnection& connection)
    : m_connection(connection) {
    if (connection.m_jobRunning) {
        connection.m_lastError = JobAlreadyRunningText;
        return;
    }
    // Short edits made before the job (draws typed, notes) become durable first, so the job's
    // rollback can never take them away.
    if (!connection.CommitTransaction()) return;
    if (!connection.StartTransaction()) {
        connection.m_lastError = connection.TransactionError();
        return;
    }
    connection.m_jobRunning = true;
    m_open = true;
}

TransactionScope::~TransactionScope() {
    if (!m_open) return;
    m_connection.RollbackTransaction();
    m_connection.m_jobRunning = false;
}

bool TransactionScope::Commit() {
    if (!m_open) return false;
    m_open = false;
    m_connection.m_jobRunning = false;
    return m_connection.CommitTransaction();
}
