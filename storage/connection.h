#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include <functional>

class QSqlQuery;

// The kinds of work that rewrite tables every PC shares when the database is on a server. Two
// jobs of the same kind never interleave: a job takes its kind's row of FLOCKJOB before its
// transaction starts and holds it until it ends; a second job of the kind, on any PC, waits for
// it up to WorkLockSeconds() and then gives up with WorkBusyText, having written nothing.
enum class WorkKind {
    None,        // short edits and jobs on tables of no one else
    Lotto,       // the Lotto archive and its statistics
    Senal,       // the SuperEnalotto archive and its statistics
    Systems,     // the systems' work tables of one workstation
    Progression, // the progression plan of one workstation
};
// What the second job is told.
QString WorkBusyText(WorkKind kind);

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
    // The credentials the connection uses (CredentialsFor; the embedded engine ignores them).
    QString ConnectionUser() const;
    struct Credentials {
        QString user;
        QString password;
    };
    // The user and password for the database `path`: the program's own for a local file; for
    // a server, USER= and PASSWORD= of l8ini.txt where given, else ISC_USER and ISC_PASSWORD of
    // the environment, else the program's own.
    static Credentials CredentialsFor(const QString& path, const QString& iniUser,
                                      const QString& iniPassword);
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

    // The work tables each PC keeps for itself: the systems' (FSISOUT, FSISTEST, FSISCOND,
    // FSISREDU, FSISWINS) and the progression plan (FUTPROGRES). Their rows carry the
    // workstation id of the PC that wrote them in POSTAZIONE, so that PCs sharing a server
    // never see or overwrite each other's system or plan. On a file of this PC the id is empty.
    static bool IsWorkstationTable(const QString& table);
    // This connection's workstation id: set when the database opens (the one of l8ini.txt on a
    // server, see ServerWorkstation; empty on a file of this PC). Bound as POSTAZIONE into the
    // rows it inserts into a workstation table.
    QString Workstation() const { return m_workstation; }
    // Works as workstation `id` from now on, whatever the database (a test standing in for
    // another PC).
    void SetWorkstation(const QString& id);
    // The condition that keeps a statement to this connection's rows of `table`:
    // "POSTAZIONE = '<id>'" for a workstation table, "1=1" for any other. Every statement on a
    // workstation table goes through it (or binds Workstation() when it inserts).
    QString OwnRows(const QString& table) const;

    // The shared transaction. It starts by itself before any statement when none is active
    // and ends only by Commit, Rollback or the commit when the connection closes. While a long
    // job's scope is open, Commit and Rollback refuse (the job's work is not theirs to end).
    bool InTransaction() const { return m_inTransaction; }
    // Attaches again first when the server was lost (see LostServerNow).
    bool StartTransaction();
    // A failed commit rolls the transaction back and keeps the database's message as the
    // kept error text.
    bool Commit();
    bool Rollback();
    bool EnsureTransaction();
    // Before a grid is read from a server database: commits the shared transaction (outside a
    // job), so that the grid shows what other PCs have committed since it started; the shared
    // transaction sees the database as it was when it started. Nothing happens on a file of
    // this PC, where no one else writes.
    void RefreshSnapshot();
    // The pattern of every long job: a TransactionScope of its own (what was pending in the
    // shared transaction is committed first), `job`, then a commit when it returns true; a
    // rollback when it returns false, throws (JobStopped included) or the commit fails. A job
    // that fails leaves its reason in the kept error text (SetLastError); an exception leaves
    // its text. A job started while another runs is refused, and the other goes on untouched.
    // True only when the job's work was committed.
    bool RunInOwnTransaction(const std::function<bool()>& job) {
        return RunInOwnTransaction(WorkKind::None, job);
    }
    // The same, the job first taking its kind's lock (WorkKind).
    bool RunInOwnTransaction(WorkKind kind, const std::function<bool()>& job);
    // How long a job waits for another PC's job of the same kind: 30 seconds, or the
    // SORTAVO_LOCK_TIMEOUT environment variable (seconds, at least 1).
    static int WorkLockSeconds();
    // The message of a job or statement that failed because the server stopped answering.
    static QString LostServerText(const QString& server);
    // LostServerText for this connection's server while it is away; empty otherwise.
    QString LostServerMessage() const;
    // Whether the last RunInOwnTransaction got as far as running its job: false when another
    // job ran, another PC held the kind's lock or the server could not be reached (the kept
    // error text says which).
    bool LastJobStarted() const { return m_lastJobStarted; }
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

protected:
    // The workstation id of this PC for a database on a server; empty when it has none.
    virtual QString ServerWorkstation() { return QString(); }

private:
    friend class TransactionScope;
    // The lock of a kind of work, in a read-committed transaction of its own that waits at most
    // WorkLockSeconds() for a lock held elsewhere. False with the reason kept (WorkBusyText
    // when another job holds it). A database made before FLOCKJOB existed takes no lock. The
    // systems and the progression plan of a workstation are locked per workstation (their
    // tables hold one set of rows per PC): a row of FLOCKJOB inserted by the lock's transaction
    // and never committed, so the table itself never changes.
    bool TakeWorkLock(WorkKind kind);
    void ReleaseWorkLock();
    bool RunJob(const std::function<bool()>& job, WorkKind kind);
    // After a failure on a server database: whether the server no longer answers. Then the dead
    // attachment is dropped and the next statement or job attaches again (EnsureConnected).
    bool LostServerNow();
    bool EnsureConnected();
    bool CommitTransaction();
    bool RollbackTransaction();
    // Why no transaction could start: the connection's message, or that it is closed.
    QString TransactionError() const;

    QString m_connectionName;
    QString m_databaseName;
    QString m_lastError;
    QString m_serverUser;
    QString m_serverPassword;
    QString m_workstation;
    bool m_workstationFixed = false;
    bool m_inTransaction = false;
    bool m_jobRunning = false;
    unsigned int m_workLock = 0; // the lock's transaction (isc_tr_handle), 0 when none
    bool m_serverLost = false;
    bool m_lastJobStarted = false;
};

// The transaction of one long job, open while the object lives: it commits what was pending in
// the shared transaction, starts the job's own, and rolls it back when destroyed uncommitted
// (failure, stop or exception). Only one is open at a time on a connection.
class TransactionScope final {
public:
    explicit TransactionScope(DatabaseConnection& connection, WorkKind kind = WorkKind::None);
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
