#include "common/progress.h"
#include "storage/tdm1.h"
#include "systems/combination_table.h"
#include "systems/coverage_check.h"
#include "tests/support/test_db.h"
#include "tools/progression_plan.h"

#include <QProcess>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

#include <functional>

namespace {

const QString PcA = QStringLiteral("PC-A");
const QString PcB = QStringLiteral("PC-B");

NumberFlags Flags(int first, int last) {
    NumberFlags flags{};
    for (int n = first; n <= last; ++n)
        flags[size_t(n)] = true;
    return flags;
}

// Runs `meanwhile` at the job's first fixed point, while its transaction and lock are held.
class MeanwhileProgress final : public Progress {
public:
    explicit MeanwhileProgress(std::function<void()> meanwhile)
        : m_meanwhile(std::move(meanwhile)) {}
    void SetRange(int, int) override {}
    void SetPosition(int) override {}
    void ProcessEvents() override {
        if (!m_meanwhile) return;
        const auto meanwhile = std::move(m_meanwhile);
        m_meanwhile = nullptr;
        meanwhile();
    }

private:
    std::function<void()> m_meanwhile;
};

// A plan of `bets` bets: profit 100 in value, payout 10, fraction 0.50, first stake 10.
bool DevelopBets(TDM1& dm, int bets, QString& error) {
    PlanInputTexts texts;
    texts.targetKind = 1;
    texts.target = QStringLiteral("100");
    texts.stopKind = 2;
    texts.stop = QString::number(bets);
    texts.fraction = QStringLiteral("0,50");
    texts.initialStake = QStringLiteral("10");
    texts.payout = QStringLiteral("10");
    PlanInputs inputs;
    const PlanCheck check = ValidatePlanInputs(texts, inputs);
    if (!check.ok) {
        error = check.message;
        return false;
    }
    QString notice;
    return DevelopPlan(dm, inputs, error, notice);
}

// One line per row of a query, values joined by blanks.
QStringList Lines(TDM1& dm, const QString& sql) {
    QSqlQuery query = dm.NewQuery();
    QString error;
    if (!dm.OpenQuery(query, sql, error)) return {error};
    QStringList lines;
    while (query.next()) {
        QStringList values;
        for (int i = 0; i < query.record().count(); ++i)
            values << query.value(i).toString();
        lines << values.join(QLatin1Char(' '));
    }
    return lines;
}

// What a PC sees of its system (FSISOUT) and its plan (FUTPROGRES).
QStringList SystemOf(TDM1& dm) {
    return Lines(dm, QStringLiteral("select RIGA, N1, N2, N3 from FSISOUT where ") +
                         dm.OwnRows(QStringLiteral("FSISOUT")) + QStringLiteral(" order by RIGA"));
}
QStringList PlanOf(TDM1& dm) {
    return Lines(dm, QStringLiteral("select SEQUENZA, PUNTATA from FUTPROGRES where ") +
                         dm.OwnRows(QStringLiteral("FUTPROGRES")) +
                         QStringLiteral(" order by SEQUENZA"));
}

std::unique_ptr<TDM1> OpenAs(const TestProgramFolder& folder, const QString& workstation) {
    auto dm = folder.OpenModule();
    dm->SetWorkstation(workstation);
    return dm;
}

} // namespace

class TestWorkstations : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
        qputenv("SORTAVO_LOCK_TIMEOUT", "2");
    }

    // Two PCs develop different systems and plans at the same time on one database: each sees
    // only its own rows, neither waits for the other; a second program of the same PC is told
    // to wait and changes nothing; a command run elsewhere with its own id leaves both alone.
    void eachPcKeepsItsOwnSystemAndPlan() {
        TestProgramFolder folder;
        QStringList systemA, systemB, planA, planB;
        {
            auto pcA = OpenAs(folder, PcA);
            auto pcB = OpenAs(folder, PcB);
            auto pcAagain = OpenAs(folder, PcA);
            QString message, error;
            int rowsB = -1, refused = 0;
            MeanwhileProgress meanwhile([&] {
                rowsB = DevelopIntegral(*pcB, Flags(11, 17), 2, QStringLiteral("FSISOUT"), message);
                refused =
                    DevelopIntegral(*pcAagain, Flags(30, 40), 2, QStringLiteral("FSISOUT"), error);
            });
            QCOMPARE(DevelopIntegral(*pcA, Flags(1, 8), 3, QStringLiteral("FSISOUT"), message,
                                     &meanwhile),
                     56);
            QCOMPARE(rowsB, 21);
            QCOMPARE(refused, -1);
            QVERIFY2(error.contains(WorkBusyText(WorkKind::Systems)), qPrintable(error));

            // The plans: B's and the refused one while A's plan job holds A's lock.
            QVERIFY2(DevelopBets(*pcA, 3, error), qPrintable(error));
            bool planOfB = false, planRefused = true;
            QVERIFY(pcA->RunInOwnTransaction(WorkKind::Progression, [&] {
                planOfB = DevelopBets(*pcB, 5, message);
                planRefused = !DevelopBets(*pcAagain, 7, error);
                return true;
            }));
            QVERIFY2(planOfB, qPrintable(message));
            QVERIFY(planRefused);
            QVERIFY2(error.contains(WorkBusyText(WorkKind::Progression)), qPrintable(error));

            systemA = SystemOf(*pcA);
            systemB = SystemOf(*pcB);
            planA = PlanOf(*pcA);
            planB = PlanOf(*pcB);
            QCOMPARE(systemA.size(), 56);
            QCOMPARE(systemA.first(), QStringLiteral("1 1 2 3"));
            QCOMPARE(systemA.last(), QStringLiteral("56 6 7 8"));
            QCOMPARE(systemB.size(), 21);
            QCOMPARE(systemB.first(), QStringLiteral("1 11 12 0"));
            QCOMPARE(SystemOf(*pcAagain), systemA);
            QCOMPARE(planA.size(), 3);
            QCOMPARE(planA.first(), QStringLiteral("1 10"));
            QCOMPARE(planB.size(), 5);
            // The lock rows of the workstations were never kept.
            QCOMPARE(Lines(*pcA, QStringLiteral("select KIND from FLOCKJOB order by KIND")),
                     QStringList({QStringLiteral("LOTTO"), QStringLiteral("PROGRESSIONI"),
                                  QStringLiteral("SENAL"), QStringLiteral("SISTEMI")}));
        }

        // The command line has the id of its own program folder ('' on a file of this PC).
        for (const QStringList& args :
             {QStringList{QStringLiteral("develop-integral"), QStringLiteral("1,2,3,4,5"),
                          QStringLiteral("2")},
              QStringList{QStringLiteral("progression"), QStringLiteral("valore"),
                          QStringLiteral("90"), QStringLiteral("estrazioni"), QStringLiteral("2"),
                          QStringLiteral("0,50"), QStringLiteral("10"), QStringLiteral("10")}}) {
            QProcess cli;
            cli.start(QStringLiteral(SORTAVO_PROGRAM_DIR "/sortavo-cli"),
                      QStringList{QStringLiteral("--db"), folder.DatabasePath()} + args);
            QVERIFY(cli.waitForFinished(120000));
            QVERIFY2(cli.exitCode() == 0, cli.readAllStandardError().constData());
        }
        auto pcA = OpenAs(folder, PcA);
        auto pcB = OpenAs(folder, PcB);
        QCOMPARE(SystemOf(*pcA), systemA);
        QCOMPARE(SystemOf(*pcB), systemB);
        QCOMPARE(PlanOf(*pcA), planA);
        QCOMPARE(PlanOf(*pcB), planB);
        QCOMPARE(Lines(*pcA, QStringLiteral("select count(*) from FSISOUT")),
                 QStringList{QStringLiteral("87")});
        QCOMPARE(Lines(*pcA, QStringLiteral("select count(*) from FUTPROGRES")),
                 QStringList{QStringLiteral("10")});
    }
};

QTEST_GUILESS_MAIN(TestWorkstations)
#include "tst_workstations.moc"
