#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include <functional>

class QSqlQuery;

// The one connection of the program and its one shared transaction, SQL execution with the text
// of the last failure, and the long jobs' transactions. It never shows a message.
//
// Short edits run in the shared transaction, which starts by itself before any statement. A long
// job runs in a TransactionScope of its own: while it is open nothing else can commit, roll back
// or start another job on this connection.
class DatabaseConnection {
public:
    static inline const QString UserName = QStringLiteral("SYSDBA");
    static inline const QString Password = QStringLiteral("gravelpin");

    DatabaseConnection();
    virtual ~DatabaseConnection();
    DatabaseConnection(const DatabaseConnection&) = delete;
    DatabaseConnection& operator=(const DatabaseConnection&) = delete;

    void SetDatabaseName(const QString& name) { m_databaseName = name; }
    // USER= and PASSWORD= of l8ini.txt, used only for a server path.
    void SetServerCredentials(const QString& user, const QString& password);
    // The host of a server path (host:/path/file.gdb); empty for a local file.
    static QString ServerOfDatabasePath(const QString& path);
    // The credentials the connection uses: for a server path the USER= and PASSWORD= lines of
    // l8ini.txt where present, otherwise the program's own (the embedded engine ignores them).
    QString ConnectionUser() const;
    QString ConnectionPassword() const;
    bool OpenDatabase();
    bool IsOpen() const;
    // Commits an open transaction, then closes the connection. False, with the database's
    // message kept, when the commit was refused: what was pending is lost.
    bool CloseDatabase();
    QString PeekLastError() const { return m_lastError; }
    QString TakeLastError();
    void SetLastError(const QString& text) { m_lastError = text; }
    QSqlDatabase Database() const;

    // The shared transaction. It starts by itself before any statement when none is active
    // and ends only by Commit, Rollback or the commit when the connection closes. While a long
    // job's scope is open, Commit and Rollback refuse (the job's work is not theirs to end).
    bool InTransaction() const { return m_inTransaction; }
    bool StartTransaction();
    // A failed commit rolls the transaction back and keeps the database's message as the
    // kept error text.
    bool Commit();
    bool Rollback();
    bool EnsureTransaction();
    // The pattern of every long job: a TransactionScope of its own (what was pending in the
    // shared transaction is committed first), `job`, then a commit when it returns true; a
    // rollback when it returns false, throws (JobStopped included) or the commit fails. A job
    // that fails leaves its reason in the kept error text (SetLastError); an exception leaves
    // its text. A job started while another runs is refused, and the other goes on untouched.
    // True only when the job's work was committed.
    bool RunInOwnTransaction(const std::function<bool()>& job);
    // Whether a long job's transaction is open on this connection.
    bool JobRunning() const { return m_jobRunning; }

    // SQL execution.
    QString ExecSqlText(const QString& label, const QString& sql);
    bool ExecSql(const QString& label, const QString& sql, QString& errorText);
    bool ClearTable(const QString& name);
    // Runs a query that returns rows, inside the shared transaction. On failure `errorText`
    // holds the database's message.
    bool OpenQuery(QSqlQuery& query, const QString& sql, QString& errorText);
    QSqlQuery NewQuery();
    // The database's message of a failed statement.
    static QString MessageOf(const QSqlQuery& query);
    // The latest date a query of one value gives; a null date when empty or failing.
    QDate MaxDate(const QString& sql);

    // Keeps `errorText` and the statement as the last error when `ok` is false.
    bool KeepFailure(bool ok, const QString& errorText, const QString& sql);

private:
    friend class TransactionScope;
    bool CommitTransaction();
    bool RollbackTransaction();
    // Why no transaction could start: the connection's message, or that it is closed.
    QString TransactionError() const;

    QString m_connectionName;
    QString m_databaseName;
    QString m_lastError;
    QString m_serverUser;
    QString m_serverPassword;
    bool m_inTransaction = false;
    bool m_jobRunning = false;
};

// The transaction of one long job, open while the object lives: it commits what was pending in
// the shared transaction, starts the job's own, and rolls it back when destroyed uncommitted
// (failure, stop or exception). Only one is open at a time on a connection.
class TransactionScope final {
public:
    explicit TransactionScope(DatabaseConnection& connection);
    ~TransactionScope();
    TransactionScope(const TransactionScope&) = delete;
    TransactionScope& operator=(const TransactionScope&) = delete;

    // False when the scope could not open; the reason is the connection's kept error text.
    bool IsOpen() const { return m_open; }
    bool Commit();

private:
    DatabaseConnection& m_connection;
    bool m_open = false;
};

// What a job started while another runs is told.
extern const QString JobAlreadyRunningText;
// What a job the user stopped leaves as its reason.
extern const QString JobStoppedText;
