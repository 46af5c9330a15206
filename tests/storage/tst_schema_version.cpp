#include "storage/schema_version.h"
#include "storage/tdm1.h"
#include "tests/support/test_db.h"

#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

namespace {

int RunCli(const QStringList& args) {
    QProcess process;
    process.start(QStringLiteral(SORTAVO_PROGRAM_DIR "/sortavo-cli"), args);
    process.waitForFinished(120000);
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// Every row of every table of the database as sorted text lines: equal snapshots mean equal
// content.
QStringList Snapshot(TDM1& dm) {
    QStringList lines;
    QString error;
    QSqlQuery tables = dm.NewQuery();
    if (!dm.OpenQuery(tables,
                      QStringLiteral("select trim(RDB$RELATION_NAME) from RDB$RELATIONS where "
                                     "RDB$SYSTEM_FLAG = 0 and RDB$VIEW_BLR is null"),
                      error))
        return {error};
    QStringList names;
    while (tables.next())
        names << tables.value(0).toString();
    for (const QString& name : std::as_const(names)) {
        QSqlQuery rows = dm.NewQuery();
        if (!dm.OpenQuery(rows, QStringLiteral("select * from ") + name, error)) return {error};
        while (rows.next()) {
            QString line = name;
            for (int i = 0; i < rows.record().count(); ++i)
                line += QLatin1Char('|') + rows.value(i).toString();
            lines << line;
        }
    }
    lines.sort();
    return lines;
}

} // namespace

class TestSchemaVersion : public QObject {
    Q_OBJECT

private slots:
    // A database made before versions were kept (today's tables without the version row),
    // holding an archive and its statistics, is upgraded once after a copy of its file and keeps
    // every row; the next start finds it up to date and leaves it alone.
    void olderDatabaseIsUpgradedAndKeepsItsArchive() {
        TestProgramFolder folder;
        const QString db = folder.DatabasePath();
        // Simulated archives large enough for every statistic.
        const QString lotto = folder.Path() + QStringLiteral("lotto.fl8");
        const QString senal = folder.Path() + QStringLiteral("senal.fs8");
        const QString generator = QStringLiteral(SORTAVO_SOURCE_DIR "/scripts/make-sample-archive");
        QCOMPARE(QProcess::execute(QStringLiteral("python3"),
                                   {generator, QStringLiteral("--draws"), QStringLiteral("800"),
                                    QStringLiteral("--out"), lotto}),
                 0);
        QCOMPARE(QProcess::execute(QStringLiteral("python3"),
                                   {generator, QStringLiteral("--senal"), QStringLiteral("--draws"),
                                    QStringLiteral("400"), QStringLiteral("--out"), senal}),
                 0);
        for (const QStringList& args :
             {QStringList{QStringLiteral("import-lotto"), lotto},
              QStringList{QStringLiteral("import-senal"), senal},
              QStringList{QStringLiteral("recompute-lotto")},
              QStringList{QStringLiteral("recompute-senal")},
              QStringList{QStringLiteral("history-lotto"), QStringLiteral("BA")}})
            QCOMPARE(RunCli(QStringList{QStringLiteral("--db"), db} + args), 0);

        QStringList before;
        {
            auto dm = folder.OpenModule();
            QString error;
            QCOMPARE(SchemaVersionOf(*dm, error), CurrentSchemaVersion);
            QVERIFY(dm->ExecSql(QStringLiteral("Prova"),
                                QStringLiteral("delete from FTABGEN where NOMETAB = 'DATABASE'"),
                                error));
            QVERIFY(dm->Commit());
            QCOMPARE(SchemaVersionOf(*dm, error), 0);
            before = Snapshot(*dm);
            QVERIFY(before.size() > 10000);
            QVERIFY(dm->CloseDatabase());
        }
        auto dm = folder.OpenModule();
        const SchemaUpgrade upgrade = UpgradeSchema(*dm);
        QVERIFY2(upgrade.ok, qPrintable(upgrade.message));
        const QString done =
            QStringLiteral("Il database è stato aggiornato alla versione %1 di questo programma.")
                .arg(CurrentSchemaVersion);
        // A file on a server cannot be copied from here: the message says nothing of a copy.
        const bool local = !db.contains(QLatin1Char(':'));
        QCOMPARE(upgrade.backupPath,
                 local ? folder.FilePath() + QStringLiteral(".v0.bak") : QString());
        QCOMPARE(upgrade.message,
                 local ? done + QStringLiteral("\r\nLa copia del database com'era prima è: %1")
                                    .arg(upgrade.backupPath)
                       : done);
        QVERIFY(dm->IsOpen());
        QString error;
        QCOMPARE(SchemaVersionOf(*dm, error), CurrentSchemaVersion);
        const QStringList after = Snapshot(*dm);
        QCOMPARE(after.size(), before.size() + 1);
        QStringList kept = after;
        kept.removeIf([](const QString& line) {
            return line.startsWith(QLatin1String("FTABGEN|DATABASE|VERSIONE|"));
        });
        QCOMPARE(kept, before);

        const SchemaUpgrade again = UpgradeSchema(*dm);
        QVERIFY(again.ok);
        QVERIFY(again.message.isEmpty());
        QVERIFY(!QFile::exists(folder.FilePath() + QStringLiteral(".v1.bak")));
        QVERIFY(dm->CloseDatabase());
        if (!local) return;

        // The copy is the database as it was.
        dm->SetDatabaseName(upgrade.backupPath);
        QVERIFY(dm->OpenDatabase());
        QCOMPARE(SchemaVersionOf(*dm, error), 0);
        QCOMPARE(Snapshot(*dm), before);
    }

    // A new database carries the current version, so it is never "upgraded".
    void newDatabaseIsCurrent() {
        TestProgramFolder folder;
        auto dm = folder.OpenModule();
        QString error;
        QCOMPARE(SchemaVersionOf(*dm, error), CurrentSchemaVersion);
        QVERIFY(UpgradeSchema(*dm).message.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestSchemaVersion)
#include "tst_schema_version.moc"
