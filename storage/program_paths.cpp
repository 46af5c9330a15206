#include "storage/program_paths.h"

#include "storage/database_creation.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>
#include <QThread>
#include <QUuid>

namespace {

QString WithSeparator(const QString& folder) {
    QString path = QDir::fromNativeSeparators(folder);
    if (!path.endsWith(QLatin1Char('/'))) path += QLatin1Char('/');
    return path;
}

// A path of l8ini.txt that names no server, no root and no drive is relative to the folder of
// l8ini.txt, so that a copied program folder uses its own database.
bool IsRelativeDatabasePath(const QString& path) {
    const QString trimmed = path.trimmed();
    return !trimmed.isEmpty() && !trimmed.contains(QLatin1Char(':')) &&
           !trimmed.startsWith(QLatin1Char('/')) && !trimmed.startsWith(QLatin1Char('\\'));
}

// A workstation id as the tables keep it: up to 40 letters, digits, dots, dashes, underscores.
bool IsWorkstationId(const QString& id) {
    static const QRegularExpression valid(QStringLiteral("^[A-Za-z0-9._-]{1,40}$"));
    return valid.match(id).hasMatch();
}

} // namespace

ProgramPaths::ProgramPaths(const QString& appDir) {
    if (appDir.isEmpty()) {
        *this = ProgramPaths(QCoreApplication::applicationDirPath(), UserDataDir());
        return;
    }
    AppDir = WithSeparator(appDir);
    DataDir = AppDir;
    ReadStartFile();
}

ProgramPaths::ProgramPaths(const QString& programDir, const QString& userDataDir) {
    AppDir = WithSeparator(programDir);
    DataDir = AppDir;
    if (!QFileInfo::exists(AppDir + QStringLiteral("l8ini.txt"))) {
        // An installed program: its shipped data beside bin/, the user's files in their home.
        const QString shared =
            WithSeparator(QDir::cleanPath(AppDir + QStringLiteral("../share/sortavo")));
        if (QFileInfo::exists(shared + QStringLiteral("testi"))) AppDir = shared;
        DataDir = WithSeparator(userDataDir);
        InUserDataDir = true;
        QDir().mkpath(DataDir + QStringLiteral("tmp"));
    }
    ReadStartFile();
}

QString ProgramPaths::UserDataDir() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/sortavo");
}

QString ProgramPaths::DefaultDatabase() {
    return QStringLiteral("ibdb/d3lotto.gdb");
}

void ProgramPaths::ReadStartFile() {
    QStringList lines;
    QFile ini(DataDir + QStringLiteral("l8ini.txt"));
    if (ini.exists()) {
        if (ini.open(QIODevice::ReadOnly)) {
            const QString content = QString::fromLocal8Bit(ini.readAll());
            for (QString line : content.split(QLatin1Char('\n'))) {
                if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
                lines << line;
            }
        }
    } else {
        const QString line = QStringLiteral("SERVERPATH=") + DefaultDatabase();
        QDir().mkpath(DataDir);
        if (ini.open(QIODevice::WriteOnly)) ini.write(line.toLocal8Bit() + '\n');
        lines << line;
    }
    // The first line of each name counts; names in any case.
    bool seenPath = false, seenUser = false, seenPassword = false, seenWorkstation = false;
    for (const QString& line : std::as_const(lines)) {
        const int equals = line.indexOf(QLatin1Char('='));
        if (equals < 0) continue;
        const QString name = line.left(equals).toUpper();
        const QString value = line.mid(equals + 1);
        if (name == QLatin1String("SERVERPATH") && !seenPath) {
            DatabasePath = ResolvedDatabasePath(value);
            seenPath = true;
        } else if (name == QLatin1String("USER") && !seenUser) {
            ServerUser = value.trimmed();
            seenUser = true;
        } else if (name == QLatin1String("PASSWORD") && !seenPassword) {
            ServerPassword = value;
            seenPassword = true;
        } else if (name == QLatin1String("POSTAZIONE") && !seenWorkstation) {
            if (IsWorkstationId(value.trimmed())) WorkstationId = value.trimmed();
            seenWorkstation = true;
        }
    }
}

QString ProgramPaths::ServerWorkstationId() {
    if (!WorkstationId.isEmpty()) return WorkstationId;
    // Written once, as the last line. Two programs of this PC starting together agree on one:
    // under the lock the file is read again, and the id another one wrote meanwhile is taken.
    const QString name = DataDir + QStringLiteral("l8ini.txt");
    QLockFile lock(name + QStringLiteral(".lock"));
    if (!lock.tryLock(10000)) return QString();
    QFile current(name);
    if (!current.open(QIODevice::ReadOnly)) return QString();
    QStringList lines;
    bool seen = false;
    for (QString line : QString::fromLocal8Bit(current.readAll()).split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        const int equals = line.indexOf(QLatin1Char('='));
        if (equals >= 0 && line.left(equals).toUpper() == QLatin1String("POSTAZIONE")) {
            // The first line of a name counts: a valid one is the id, an unusable one goes.
            const QString value = line.mid(equals + 1).trimmed();
            if (!seen && IsWorkstationId(value)) return WorkstationId = value;
            seen = true;
            continue;
        }
        if (!line.isEmpty()) lines << line;
    }
    current.close();
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    lines << QStringLiteral("POSTAZIONE=") + id;
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly)) return QString();
    file.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toLocal8Bit());
    if (!file.commit()) return QString();
    return WorkstationId = id;
}

QString ProgramPaths::ResolvedDatabasePath(const QString& value) const {
    if (!IsRelativeDatabasePath(value)) return value;
    return QDir::cleanPath(DataDir + QString(value).replace(QLatin1Char('\\'), QLatin1Char('/')));
}

bool ProgramPaths::CreateMissingDatabase(QString& error) {
    const QString database = QDir::cleanPath(DataDir + DefaultDatabase());
    if (!InUserDataDir || DatabasePath != database || QFileInfo::exists(database)) return true;
    QDir().mkpath(QFileInfo(database).path());
    return CreateDatabaseFile(database, error);
}

QString ProgramPaths::NewTempPath(const QString& prefix, const QString& extension) {
    // The name holds the time down to the millisecond; two requests within the same
    // millisecond wait for the next one, so every report gets a file of its own.
    for (;;) {
        const QDateTime now = QDateTime::currentDateTime();
        const QDate d = now.date();
        const QTime t = now.time();
        const QString name = prefix + QString::number(d.year()) + QString::number(d.month()) +
                             QString::number(d.day()) + QString::number(t.hour()) +
                             QString::number(t.minute()) + QString::number(t.second()) +
                             QString::number(t.msec()) + extension;
        const QString path = TempFilePath(name);
        if (name != m_lastTempName && !QFileInfo::exists(path)) {
            m_lastTempName = name;
            return path;
        }
        QThread::msleep(1);
    }
}

QString ProgramPaths::NewPdfTempPath() {
    return NewTempPath(QStringLiteral("pdf_"), QStringLiteral(".pdf"));
}

QString ProgramPaths::NewXlsTempPath() {
    return NewTempPath(QStringLiteral("xls_"), QStringLiteral(".xls"));
}

QString ProgramPaths::NewXlsxTempPath() {
    return NewTempPath(QStringLiteral("xls_"), QStringLiteral(".xlsx"));
}

QString ProgramPaths::TempFilePath(const QString& name) const {
    return DataDir + QStringLiteral("tmp/") + name;
}

QString ProgramPaths::ReducedTextPath(bool senal, const QString& name) const {
    return TextsDir() + (senal ? QStringLiteral("s8rid/") : QStringLiteral("l8rid/")) + name +
           QStringLiteral(".rtf");
}

QString ProgramPaths::ReducedCodePath(bool senal, const QString& name) const {
    return AppDir +
           (senal ? QStringLiteral("risorse/s8Ricode/") : QStringLiteral("risorse/l8Ricode/")) +
           name + QStringLiteral(".txt");
}

QString ProgramPaths::TextsDir() const {
    return AppDir + QStringLiteral("testi/it/");
}

void ProgramPaths::SplitDatabasePath(const QString& databasePath, QString& server, QString& path) {
    // host:/path or host/port:/path; a bare path or a drive letter (C:\\...) is a local file.
    const qsizetype colon = databasePath.indexOf(QLatin1Char(':'));
    if (colon <= 1 || databasePath.startsWith(QLatin1Char('/'))) {
        server.clear();
        path = databasePath;
        return;
    }
    server = databasePath.left(colon).trimmed();
    path = databasePath.mid(colon + 1);
}

QString ProgramPaths::JoinDatabasePath(const QString& server, const QString& path) {
    return server.trimmed().isEmpty() ? path : server.trimmed() + QLatin1Char(':') + path;
}

bool ProgramPaths::SaveDatabaseSettings(const QString& databasePath, const QString& user,
                                        const QString& password, QString& error) {
    const QString name = DataDir + QStringLiteral("l8ini.txt");
    QStringList kept;
    QFile current(name);
    if (current.exists()) {
        if (!current.open(QIODevice::ReadOnly)) {
            error = QStringLiteral("Impossibile leggere %1.").arg(name);
            return false;
        }
        for (QString line : QString::fromLocal8Bit(current.readAll()).split(QLatin1Char('\n'))) {
            if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
            const QString key = line.left(line.indexOf(QLatin1Char('='))).toUpper();
            if (line.isEmpty() ||
                (line.contains(QLatin1Char('=')) &&
                 (key == QLatin1String("SERVERPATH") || key == QLatin1String("USER") ||
                  key == QLatin1String("PASSWORD"))))
                continue;
            kept << line;
        }
        current.close();
    }
    // A file inside the folder of l8ini.txt is named relative to it, so that a copy of the
    // folder uses its own database.
    QString server, localPath;
    SplitDatabasePath(databasePath, server, localPath);
    QString written = databasePath;
    if (server.isEmpty() && QDir::cleanPath(databasePath).startsWith(DataDir))
        written = QDir::cleanPath(databasePath).mid(DataDir.size());
    QStringList lines{QStringLiteral("SERVERPATH=") + written};
    if (!user.trimmed().isEmpty()) lines << QStringLiteral("USER=") + user.trimmed();
    if (!password.isEmpty()) lines << QStringLiteral("PASSWORD=") + password;
    lines << kept;

    // A password is for its owner's eyes only, from the first byte written: the file is
    // narrowed first, and the saved file keeps the permissions of the one it replaces.
    if (!password.isEmpty()) {
        QFile narrow(name);
        if (!narrow.open(QIODevice::Append) ||
            !narrow.setPermissions(QFile::ReadOwner | QFile::WriteOwner)) {
            error = QStringLiteral("Impossibile scrivere %1.").arg(name);
            return false;
        }
    }
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly)) {
        error = QStringLiteral("Impossibile scrivere %1.").arg(name);
        return false;
    }
    file.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toLocal8Bit());
    if (!file.commit()) {
        error = QStringLiteral("Impossibile scrivere %1.").arg(name);
        return false;
    }
    DatabasePath = ResolvedDatabasePath(written);
    ServerUser = user.trimmed();
    ServerPassword = password;
    return true;
}
