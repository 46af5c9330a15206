/*
 * Builds the SuperEnalotto statistics hub. The constructor fills the left panel with the two
 * any-position statistics and the notes button, and the right panel with the three per-position
 * statistics. Each statistic button opens its window modally through ShowSenalStatWindow.
 * ShowAlignment checks the stored statistics against the stored SuperEnalotto cut-off date, and
 * Recompute gives the base class the three-stage run of TDMS8 along with the text to show when it
 * fails.
 */
#include "stats_s8/s8_stats_hub_window.h"

#include "common/private_messages.h"
#include "stats_s8/s8_stat_windows.h"
#include "stats_s8/s8_view_rules.h"
#include "stats_s8/tdms8.h"
#include "storage/tdm1.h"
#include "tools/notes_windows.h"

#include <QFrame>
#include <QPushButton>

TfrmVornS8STATS::TfrmVornS8STATS(QWidget* parent)
    : TfrmVornStatsHub(QStringLiteral("pnlSingoli"), QStringLiteral("pnlPosizionali"), parent) {
    setObjectName(QStringLiteral("TfrmVornS8STATS"));
    setWindowTitle(QStringLiteral("Statistiche SUPERENALOTTO"));
    SetTitle(QStringLiteral("STATISTICHE SUPERENALOTTO"));

    // Each button's lambda captures its statistic by value, so a click opens the window of the
    // statistic that button was added with.
    const auto add = [this](QFrame* panel, const char* caption, const char* name, S8Stat stat) {
        connect(AddButton(panel, QString::fromUtf8(caption), QString::fromLatin1(name)),
                &QPushButton::clicked, this, [this, stat] { ShowSenalStatWindow(stat, this); });
    };
    AddHeading(LeftPanel(), QStringLiteral("NUMERI SINGOLI QUALSIASI POSIZIONE"));
    add(LeftPanel(), "RITARDI - FREQUENZE ", "btnRitFreq", S8Stat::RitFreq);
    add(LeftPanel(), "TABULATO PIRAMIDALE (o Analitico)", "btnPiramide", S8Stat::Piramide);
    connect(AddButton(LeftPanel(), QStringLiteral("Numeri annotati"), QStringLiteral("btnNote")),
            &QPushButton::clicked, this, &TfrmVornS8STATS::OpenNotes);

    AddHeading(RightPanel(), QStringLiteral("POSIZIONALI"));
    add(RightPanel(), "RITARDI", "btnRitardiPos", S8Stat::RitaPos);
    add(RightPanel(), "FREQUENZE", "btnFrequenzePos", S8Stat::FreqPos);
    add(RightPanel(), "RAPP. RIT/FREQ.", "btnRapportoPos", S8Stat::RprfPos);
}

void TfrmVornS8STATS::ShowAlignment() {
    const QDate date = DM1().SenalCutOffDate;
    ShowAlignmentLine(SenalStatsAligned(date), date);
}

void TfrmVornS8STATS::Recompute() {
    const QDate date = DM1().GetSenalCutOffDate();
    TDMS8& engine = TDMS8::Instance();
    RunRecompute(
        [&](Progress& total, Progress& partial) {
            return engine.UpdateSenalStatistics(total, partial, date);
        },
        [&] { return engine.RecomputeFailureText(date); });
    // This runs after RunRecompute, whose failure callback may have read the text through
    // RecomputeFailureText. Clearing it here keeps a stale message out of the next recompute.
    engine.ClearErrorText();
}

void TfrmVornS8STATS::OpenNotes() {
    // A cancelled choice leaves the hub open. Only a confirmed one posts the open-choice message
    // to the main window and closes the hub.
    if (!ChooseFromNotes(this, NotesMode::Senal)) return;
    PostToMainWindow(PrivateMessage::MsgOpenSenalChoice);
    accept();
}
