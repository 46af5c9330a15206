/*
 * Builds the data module: the paths are read first, so the database name and server credentials of
 * l8ini.txt reach the connection, and the cut-off dates cache each game's latest draw.
 */
#include "storage/tdm1.h"

TDM1::TDM1(const QString& appDir)
    : ProgramPaths(appDir)
    , SettingsStore(static_cast<DatabaseConnection&>(*this)) {
    SetDatabaseName(DatabasePath);
    SetServerCredentials(ServerUser, ServerPassword);
}

QDate TDM1::GetLottoCutOffDate() {
    LottoCutOffDate = MaxDate(QStringLiteral("select max(DATAESTRA) from LOTTO1"));
    return LottoCutOffDate;
}

QDate TDM1::GetSenalCutOffDate() {
    SenalCutOffDate = MaxDate(QStringLiteral("select max(DATAESTRA) from SENAL81"));
    return SenalCutOffDate;
}
