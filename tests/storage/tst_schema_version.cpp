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

// The tables of a database of the first releases: without the version row, the systems' work
// tables and the progression plan without POSTAZIONE, each holding a row.
bool MakeFirstRelease(TDM1& dm, QString& error) {
    QStringList statements{QStringLiteral("delete from FTABGEN where NOMETAB = 'DATABASE'")};
    for (const char* table : {"FSISOUT", "FSISTEST", "FSISCOND", "FSISREDU"})
        statements
            << QStringLiteral("DROP INDEX UX_%1").arg(QLatin1String(table))
            << QStringLiteral("ALTER TABLE %1 DROP POSTAZIONE").arg(QLatin1String(table))
            << QStringLiteral("CREATE UNIQUE INDEX UX_%1 ON %1 (RIGA)").arg(QLatin1String(table));
    statements << QStringLiteral("ALTER TABLE FSISWINS DROP POSTAZIONE")
               << QStringLiteral("ALTER TABLE FUTPROGRES DROP POSTAZIONE")
               << QStringLiteral("insert into FSISOUT values (1, 1, 2, 3, 0, 0, 0, 0)")
               << QStringLiteral("insert into FSISREDU values (1, 4, 5, 6, 0, 0, 0, 0)")
               << QStringLiteral("insert into FSISWINS values (1, '09.09.1999', 0, 5, 0, 0, 0, "
                                 "0, 0)")
               << QStringLiteral("insert into FUTPROGRES values (1, 10, 10, 100, 90, 900, 0)");
    for (const QString& sql : std::as_const(statements))
        if (!dm.ExecSql(QStringLiteral("Prova"), sql, error) || !dm.Commit()) return false;
    return true;
}

} // namespace

class TestSchemaVersion : public QObject {
    Q_OBJECT

private slots:
    // A database made before versions were kept, holding an archive and its statistics, is
    // upgraded once after a copy of its file and keeps every row (the systems' and the plan's
    // become those of this PC); the next start finds it up to date and leaves it alone.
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
            QVERIFY2(MakeFirstRelease(*dm, error), qPrintable(error));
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
        int ofThisPc = 0;
        for (QString& line : kept) {
            if (!DatabaseConnection::IsWorkstationTable(line.section(QLatin1Char('|'), 0, 0)))
                continue;
            QVERIFY2(line.endsWith(QLatin1Char('|')), qPrintable(line)); // POSTAZIONE ''
            line.chop(1);
            ++ofThisPc;
        }
        QCOMPARE(ofThisPc, 4);
        QCOMPARE(kept, before);
        // Each PC numbers its own rows from 1.
        QVERIFY2(dm->ExecSql(QStringLiteral("Prova"),
                             QStringLiteral("insert into FSISOUT (RIGA, POSTAZIONE) values (1, "
                                            "'PC-B')"),
                             error),
                 qPrintable(error));
        QVERIFY(!dm->ExecSql(QStringLiteral("Prova"),
                             QStringLiteral("insert into FSISOUT (RIGA) values (1)"), error));
        QVERIFY(dm->Rollback());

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
