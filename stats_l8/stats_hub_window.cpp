/*
 * Builds the Lotto statistics hub on the shared stats hub frame. The left panel lists the
 * single-number statistics, two summaries and the notes, and the right panel the pair groups. Each
 * statistic button captures its L8Stat by value and opens the matching window modally through
 * ShowStatWindow. ShowAlignment and Recompute both work from the archive's Lotto cut-off date and
 * hand the computation to the TDMS engine.
 */
#include "stats_l8/stats_hub_window.h"

#include "common/private_messages.h"
#include "common/seams.h"
#include "stats_l8/estimate_window.h"
#include "stats_l8/l8_view_rules.h"
#include "stats_l8/stat_windows.h"
#include "stats_l8/summary_window.h"
#include "stats_l8/tdms.h"
#include "storage/tdm1.h"
#include "tools/notes_windows.h"

#include <QPushButton>

TfrmVornL8STATS::TfrmVornL8STATS(QWidget* parent)
    : TfrmVornStatsHub(QStringLiteral("pnlSingoli"), QStringLiteral("pnlAmbi"), parent) {
    setObjectName(QStringLiteral("TfrmVornL8STATS"));
    setWindowTitle(QStringLiteral("Statistiche del lotto Italiano"));
    SetTitle(QStringLiteral("STATISTICHE DEL LOTTO ITALIANO"));

    QFrame* left = LeftPanel();
    AddHeading(left, QStringLiteral("NUMERI SINGOLI (Estratto semplice)"));
    const struct {
        const char* caption;
        const char* name;
        L8Stat stat;
    } singles[] = {{"RITARDI", "btnRitardi", L8Stat::Ritardi},
                   {"FREQUENZE", "btnFrequenze", L8Stat::Frequenze},
                   {"RAPP. RITARDO/FREQUENZA", "btnRapporto", L8Stat::RappRitFreq},
                   {"TABULATO Piramidale (o Analitico)", "btnPiramide", L8Stat::Piramide},
                   {"SOMMA RITARDI (Ultimi 2)", "btnSomma2", L8Stat::Somma2},
                   {"SOMMA RITARDI (Ultimi 3)", "btnSomma3", L8Stat::Somma3}};
    for (const auto& item : singles) {
        // Copied to a local so the lambda captures the enum by value; the table is a local of the
        // constructor and no longer exists when a button is clicked.
        const L8Stat stat = item.stat;
        connect(AddButton(left, QString::fromUtf8(item.caption), QString::fromLatin1(item.name)),
                &QPushButton::clicked, this, [this, stat] { ShowStatWindow(stat, this); });
    }
    AddHeading(left, QStringLiteral("RIEPILOGHI"));
    connect(AddButton(left, QStringLiteral("RUOTA PER RUOTA"), QStringLiteral("btnRuota")),
            &QPushButton::clicked, this, [this] {
                // Opens on the first wheel, index 0; the window lives on the stack until RunModal
                // returns.
                TfrmVornL8XRUOTA window(0, this);
                RunModal(window);
            });
    connect(
        AddButton(left, QStringLiteral("RIEPILOGO PER NUMERO E STIME"), QStringLiteral("btnStime")),
        &QPushButton::clicked, this, [this] {
            TfrmVornL8STIMA window(this);
            RunModal(window);
        });
    connect(AddButton(left, QStringLiteral("Numeri annotati"), QStringLiteral("btnNote")),
            &QPushButton::clicked, this, &TfrmVornL8STATS::OpenNotes);

    QFrame* right = RightPanel();
    AddHeading(right, QStringLiteral("AMBI (Ritardi)"));
    AddHeading(right, QStringLiteral("Formazioni classiche"));
    const struct {
        const char* caption;
        const char* name;
        L8Stat stat;
    } groups[] = {{"Gruppo Gemelli ", "btnGemelli", L8Stat::Gemelli},
                  {"Gruppo VERTIBILI", "btnVertibili", L8Stat::Vertibili},
                  {"Gruppo RADICALI", "btnRadicali", L8Stat::Radicali},
                  {"Gruppo CADENZE", "btnCadenze", L8Stat::Cadenze}};
    for (const auto& item : groups) {
        const L8Stat stat = item.stat;
        connect(AddButton(right, QString::fromUtf8(item.caption), QString::fromLatin1(item.name)),
                &QPushButton::clicked, this, [this, stat] { ShowStatWindow(stat, this); });
    }
}

void TfrmVornL8STATS::ShowAlignment() {
    const QDate date = DM1().LottoCutOffDate;
    // Passes the frame both whether the statistics match this cut-off date and the date itself.
    ShowAlignmentLine(LottoStatsAligned(date), date);
}

void TfrmVornL8STATS::Recompute() {
    // The cut-off is read once and passed to the update and to the failure text alike, so both
    // refer to the same date.
    const QDate date = DM1().GetLottoCutOffDate();
    TDMS& engine = TDMS::Instance();
    RunRecompute([&](Progress& total,
                     Progress& step) { return engine.UpdateLottoStatistics(total, step, date); },
                 [&] { return engine.RecomputeFailureText(date); });
    // Cleared after every run, since RecomputeFailureText returns any stored error first and an
    // old one would otherwise explain the next failure.
    engine.ClearErrorText();
}

void TfrmVornL8STATS::OpenNotes() {
    if (!ChooseFromNotes(this, NotesMode::Lotto)) return;
    // The main window acts on the chosen notes: the hub posts the message and then closes itself
    // with accept.
    PostToMainWindow(PrivateMessage::MsgOpenLottoChoice);
    accept();
}
