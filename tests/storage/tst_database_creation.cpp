/*
 * Tests database creation: SplitSqlScript turning a script into statements, a new program folder's
 * module holding every expected user table, the SENAL81 primary key and an empty FTABNOTE, and
 * CreateDatabaseFile refusing an existing file without changing its bytes and failing on paths it
 * cannot use. Each slot stands alone; only the table check opens a database, through
 * TestProgramFolder.
 */
#include "storage/database_creation.h"
#include "storage/tdm1.h"
#include "tests/support/test_db.h"

#include <QFile>
#include <QSqlQuery>
#include <QtTest>

class TestDatabaseCreation : public QObject {
    Q_OBJECT

private slots:
    void scriptSplitting() {
        const QStringList statements = SplitSqlScript(
            QStringLiteral("-- heading; with a semicolon\ncreate table A (X integer);\n"
                           "insert into A values ('a;b''c'); -- trailing\n\n"));
        // The semicolon inside the leading "--" comment and the one inside the quoted 'a;b''c'
        // must not split a statement, and the blank trailing lines add none, so exactly two
        // remain.
        QCOMPARE(statements.size(), 2);
        // Each statement comes back without its closing semicolon and without the trailing "--"
        // comment, while the doubled quote inside the literal is kept as written.
        QCOMPARE(statements.at(1), QStringLiteral("insert into A values ('a;b''c')"));
    }

    void everyTableExists() {
        TestProgramFolder folder;
        auto dm = folder.OpenModule();
        QSqlQuery query = dm->NewQuery();
        QString error;
        // rdb$system_flag = 0 keeps only user tables, and trim drops the blank padding of the
        // stored relation names so they compare with the plain names below.
        QVERIFY(dm->OpenQuery(
            query,
            QStringLiteral(
                "select trim(rdb$relation_name) from rdb$relations where rdb$system_flag = 0"),
            error));
        QStringList tables;
        while (query.next())
            tables << query.value(0).toString();
        const QStringList expected = {
            QStringLiteral("LOTTO1"),       QStringLiteral("SENAL81"),
            QStringLiteral("LOTTO_APPINS"), QStringLiteral("FTABGEN"),
            QStringLiteral("FSTATLIST"),    QStringLiteral("FMAINSTAT"),
            QStringLiteral("FL8RITAESTRA"), QStringLiteral("FL8FREQESTRA"),
            QStringLiteral("FL8RPRFESTRA"), QStringLiteral("FL8RIS2ESTRA"),
            QStringLiteral("FL8RIS3ESTRA"), QStringLiteral("FL8STORISTAT"),
            QStringLiteral("FS8STORISTAT"), QStringLiteral("FL8PIRAESTRA"),
            QStringLiteral("FL8RIGAGEMEL"), QStringLiteral("FL8RIGAVERTI"),
            QStringLiteral("FL8RIGACADEN"), QStringLiteral("FL8RIGARADIC"),
            QStringLiteral("FL8STIMA"),     QStringLiteral("FS8RITAESTRA"),
            QStringLiteral("FS8FREQESTRA"), QStringLiteral("FS8RPRFESTRA"),
            QStringLiteral("FS8RIS2ESTRA"), QStringLiteral("FS8RIS3ESTRA"),
            QStringLiteral("FS8PIRAESTRA"), QStringLiteral("FS8RITAPOS"),
            QStringLiteral("FS8FREQPOS"),   QStringLiteral("FS8RPRFPOS"),
            QStringLiteral("FSISOUT"),      QStringLiteral("FSISTEST"),
            QStringLiteral("FSISCOND"),     QStringLiteral("FSISREDU"),
            QStringLiteral("FSISWINS"),     QStringLiteral("FTABSIS"),
            QStringLiteral("FTABNOTE"),     QStringLiteral("FUTPROGRES")};
        // Uses contains, not equality: extra tables pass, and QVERIFY2 prints the name of any
        // missing one.
        for (const QString& table : expected)
            QVERIFY2(tables.contains(table), qPrintable(table));
        // rdb$unique_flag = 1 checks that the PK_SENAL81 index exists and is unique.
        QVERIFY(dm->OpenQuery(
            query,
            QStringLiteral("select count(*) from rdb$indices where rdb$index_name = 'PK_SENAL81' "
                           "and rdb$unique_flag = 1"),
            error));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toInt(), 1);
        // A freshly made database carries no notes.
        QVERIFY(dm->OpenQuery(query, QStringLiteral("select count(*) from FTABNOTE"), error));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toInt(), 0);
    }

    void existingFileIsNeverTouched() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("x.gdb"));
        QString error;
        QVERIFY(CreateDatabaseFile(path, error));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The bytes are read before the second call so that any rewrite, even to the same size,
        // shows in the final comparison.
        const QByteArray before = file.readAll();
        file.close();
        QVERIFY(!CreateDatabaseFile(path, error));
        // The refusal message names the file it refused.
        QVERIFY(error.contains(path));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
    }

    void unwritableFolderFailsCleanly() {
        QString error;
        // No folder can be made under /proc, so creation fails and must leave a message.
        QVERIFY(!CreateDatabaseFile(QStringLiteral("/proc/no/such/x.gdb"), error));
        QVERIFY(!error.isEmpty());
        // An empty path is refused as well.
        QVERIFY(!CreateDatabaseFile(QString(), error));
    }
};

QTEST_GUILESS_MAIN(TestDatabaseCreation)
#include "tst_database_creation.moc"
