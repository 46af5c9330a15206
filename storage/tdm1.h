#pragma once

#include "storage/connection.h"
#include "storage/current_module.h"
#include "storage/program_paths.h"
#include "storage/settings_store.h"

#include <QDate>

// The general data module of the program: its paths, its one connection and the settings kept
// in the database, with the dates of the latest draws. Code that needs only one of these takes
// that one (DatabaseConnection&, SettingsStore&, ProgramPaths&).
class TDM1 final : public CurrentModule<TDM1>,
                   public ProgramPaths,
                   public DatabaseConnection,
                   public SettingsStore {
public:
    // Reads (or creates) l8ini.txt in `appDir`; the default is the executable's folder.
    explicit TDM1(const QString& appDir = QString());

    // Cut-off dates: the latest draw of each game. An empty archive (or a failing read)
    // gives a null date.
    QDate GetLottoCutOffDate();
    QDate GetSenalCutOffDate();

    QDate LottoCutOffDate;
    QDate SenalCutOffDate;

protected:
    QString ServerWorkstation() override { return ServerWorkstationId(); }
};

inline TDM1& DM1() {
    return TDM1::Instance();
}
