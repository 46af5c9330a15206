/*
 * Maps the names of menu actions and follow-up requests to functions that open the matching window
 * modally and return a bool to the caller. Each opener builds its window on the stack, so the
 * window lives only until RunModal returns and the opener ends. The table is built on the first
 * lookup, and FindWindowOpener is the only access from other files.
 */
#include "app/window_table.h"

#include "app/combinations_window.h"
#include "app/config_window.h"
#include "app/quick_guide_window.h"
#include "archive/lotto_archive_window.h"
#include "archive/senal_archive_window.h"
#include "common/seams.h"
#include "stats_l8/lotto_history_window.h"
#include "stats_l8/stats_hub_window.h"
#include "stats_s8/s8_stats_hub_window.h"
#include "stats_s8/senal_history_window.h"
#include "systems/builder_window.h"
#include "systems/conditioned_window.h"
#include "systems/integral_window.h"
#include "systems/reduced_windows.h"
#include "systems/reduction_window.h"
#include "tools/notes_windows.h"
#include "tools/progression_window.h"

#include <QHash>

namespace {

// Shows a window of class W modally and releases it; a window that only shows answers true.
template <typename W> bool Show(QWidget* parent) {
    W window(parent);
    RunModal(window);
    return true;
}

// Three entries share this window class and differ only in the captured mode, so one factory
// serves new, restore-and-show and restore-and-develop.
WindowOpener OpenIntegral(TfrmVornSISINTNC::Mode mode) {
    return [mode](QWidget* parent) {
        TfrmVornSISINTNC window(mode, parent);
        RunModal(window);
        return true;
    };
}

// A reduced-systems window that develops the system handed over in TSceltaLottoSis.
template <typename W> bool ShowRestored(QWidget* parent) {
    W window(parent);
    window.SetRestoreMode();
    RunModal(window);
    return true;
}

// A function-local static is initialised once, on the first call, and the same table then serves
// every lookup.
const QHash<QString, WindowOpener>& Openers() {
    static const QHash<QString, WindowOpener> openers{
        {QStringLiteral("ActL8ESTRA"), Show<TfrmVornL8ESTRA>},
        {QStringLiteral("ActS8ESTRA"), Show<TfrmVornS8ESTRA>},
        {QStringLiteral("ActGuidaMenu"), Show<TfrmVornHELPSTART>},
        {QStringLiteral("ActConfig"), Show<TfrmVornMAINCONF>},
        {QStringLiteral("ActCombinazioni"), Show<TfrmVornCOMBINAZ>},
        {QStringLiteral("ActProgressioni"), Show<TfrmVornUTPROGRES>},
        {QStringLiteral("ActLottoStats"), Show<TfrmVornL8STATS>},
        {QStringLiteral("ActSuperEnalStats"), Show<TfrmVornS8STATS>},
        {QStringLiteral("ActSISINTNC"), OpenIntegral(TfrmVornSISINTNC::Mode::New)},
        {FollowUp::IntegralRestoreShow, OpenIntegral(TfrmVornSISINTNC::Mode::RestoreShow)},
        {FollowUp::IntegralRestoreDevelop, OpenIntegral(TfrmVornSISINTNC::Mode::RestoreDevelop)},
        {FollowUp::ConditionedSystems,
         [](QWidget* parent) {
             TfrmVornSISCOND window(parent);
             RunModal(window);
             // Unlike the openers that always give true, this one hands back the window's own
             // answer once it has closed.
             return window.BackToIntegral();
         }},
        {QStringLiteral("ActAnalisiStoricoL8"),
         [](QWidget* parent) {
             TfrmVornL8STORISTAT window(0, parent); // no wheel chosen yet
             RunModal(window);
             return true;
         }},
        {QStringLiteral("ActAnalisiSenal8"), Show<TfrmVornS8STORISTAT>},
        {QStringLiteral("ActRidottiLotto"), Show<TfrmVornL8SISRID>},
        {QStringLiteral("ActRidottiSenal8"), Show<TfrmVornS8SISRID>},
        {QStringLiteral("ActCostruisciRidotto"), Show<TfrmVornSISBUILD>},
        {FollowUp::LottoReducedRestore, ShowRestored<TfrmVornL8SISRID>},
        {FollowUp::SenalReducedRestore, ShowRestored<TfrmVornS8SISRID>},
        {FollowUp::SystemReduction, TfrmVornSISREDU::Run},
        {QStringLiteral("ActNoteLotto"),
         [](QWidget* parent) { return ChooseFromNotes(parent, NotesMode::Lotto); }},
        {QStringLiteral("ActNoteSenal8"),
         [](QWidget* parent) { return ChooseFromNotes(parent, NotesMode::Senal); }},
    };
    return openers;
}

} // namespace

WindowOpener FindWindowOpener(const QString& name) {
    // An unknown name gives a default-constructed WindowOpener, which the caller has to test
    // before calling it.
    return Openers().value(name);
}
