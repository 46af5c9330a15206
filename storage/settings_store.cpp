/*
 * Reads and writes the program's settings rows of FTABGEN and the update dates of FSTATLIST
 * through the shared connection, building each statement as SQL text. ReadTabGen is the one
 * reader: the skin and the estimate settings are loaded through it into the public fields. Each
 * Save or Write method sends one update per row and passes the outcome to KeepFailure together
 * with its error text and statement. The estimate's Save methods write the kind row first and stop
 * when that fails.
 */
#include "storage/settings_store.h"

#include "storage/connection.h"
#include "storage/sql_text.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <cmath>

// Same order as EstimateStat: the code at index EstFreq is the CODTAB of the FREQ row.
const char* const EstimateParamCodes[EstimateStatCount] = {"RITA", "FREQ", "RPRF", "SM2R", "SM3R"};

SettingsStore::SettingsStore(DatabaseConnection& connection)
    : m_connection(connection) {}

bool SettingsStore::ReadTabGen(const QString& group, const QString& code, TTabGenRec& rec) {
    // The record is cleared first and its dates made null. With no matching row the result is true
    // with empty texts, zeros and null dates; only a row actually read turns null dates into
    // 1900-01-01.
    rec = TTabGenRec();
    rec.valdate = rec.valdate1 = QDate();
    QSqlQuery query = m_connection.NewQuery();
    QString errorText;
    const QString sql = QStringLiteral(" select * from FTABGEN where nometab = '") + group +
                        QStringLiteral("' ") + QStringLiteral("   and codtab = '") + code +
                        QStringLiteral("' ");
    const bool ok = m_connection.OpenQuery(query, sql, errorText);
    if (ok && query.next()) {
        const QSqlRecord row = query.record();
        const auto text = [&](const char* name) {
            return row.value(QLatin1String(name)).toString();
        };
        const auto integer = [&](const char* name) {
            return row.value(QLatin1String(name)).toInt();
        };
        const auto real = [&](const char* name) {
            return row.value(QLatin1String(name)).toDouble();
        };
        const auto date = [&](const char* name) {
            const QVariant value = row.value(QLatin1String(name));
            return value.isNull() ? QDate(1900, 1, 1) : value.toDate();
        };
        rec.nomeTab = text("NOMETAB");
        rec.codTab = text("CODTAB");
        rec.valstr = text("VALSTR");
        rec.valint = integer("VALINT");
        rec.valdouble = real("VALDOUBLE");
        rec.valdate = date("VALDATE");
        rec.valstr1 = text("VALSTR1");
        rec.valint1 = integer("VALINT1");
        rec.valdouble1 = real("VALDOUBLE1");
        rec.valdate1 = date("VALDATE1");
    }
    // True means the query ran, not that a row was found.
    return ok;
}

int SettingsStore::ReadSkin() {
    TTabGenRec rec;
    // Both a failed read and a missing row give 0.
    if (!ReadTabGen(QStringLiteral("SKIN"), QStringLiteral("SKINMAIN"), rec)) return 0;
    return rec.valint;
}

bool SettingsStore::WriteSkin(int n) {
    const QString sql = QStringLiteral(" update FTABGEN set valint = ") + QString::number(n) +
                        QStringLiteral(" ") + QStringLiteral(" where nometab = 'SKIN' ") +
                        QStringLiteral("   and codtab =  'SKINMAIN' ");
    QString errorText;
    const bool ok = m_connection.ExecSql(QStringLiteral("SET COLOR MAP"), sql, errorText);
    // SkinMode follows only a successful write; ReadSkin does not change it.
    if (ok) SkinMode = n;
    return m_connection.KeepFailure(ok, errorText, sql);
}

void SettingsStore::LoadEstimateSettings() {
    const QString group = QStringLiteral("STIMAPRM");
    TTabGenRec rec;
    // Only a failed query falls back to "P": a missing TIPO row reads as an empty kind.
    if (ReadTabGen(group, QStringLiteral("TIPO"), rec))
        EstimateKind = rec.valstr.trimmed();
    else
        EstimateKind = QStringLiteral("P");
    // The formula is read only for kind "F"; for any other kind EstimateFormula keeps what it
    // held.
    if (EstimateKind == QLatin1String("F"))
        EstimateFormula = ReadTabGen(group, QStringLiteral("FRML"), rec) ? rec.valstr : QString();
    for (int stat = 0; stat < EstimateStatCount; ++stat) {
        EstimateParam& param = EstimateParams[stat];
        // A stored 1 turns a flag on and any other integer leaves it off. A missing row gives
        // false flags and zero weights, as a failed read does.
        if (ReadTabGen(group, QLatin1String(EstimateParamCodes[stat]), rec))
            param = {rec.valint == 1, rec.valdouble, rec.valint1 == 1, rec.valdouble1};
        else
            param = EstimateParam();
    }
}

bool SettingsStore::SaveEstimateKind(const QString& kind) {
    const QString sql = QStringLiteral(" update FTABGEN     set  valstr  = ") +
                        QuotedSqlText(kind) + QStringLiteral(" ") +
                        QStringLiteral(" where nometab = 'STIMAPRM' ") +
                        QStringLiteral("   and codtab =  'TIPO' ");
    QString errorText;
    return m_connection.KeepFailure(
        m_connection.ExecSql(QStringLiteral("SET STIMA TIPO"), sql, errorText), errorText, sql);
}

bool SettingsStore::SaveEstimateFormula() {
    // The kind row is set to "F" first; when that fails the formula is not written.
    if (!SaveEstimateKind(QStringLiteral("F"))) return false;
    // The formula is the user's text: quotes are doubled so it can never end the literal.
    const QString sql = QStringLiteral(" update FTABGEN     set  valstr  = ") +
                        QuotedSqlText(EstimateFormula) + QStringLiteral(" ") +
                        QStringLiteral(" where nometab = 'STIMAPRM' ") +
                        QStringLiteral("   and codtab =  'FRML' ");
    QString errorText;
    return m_connection.KeepFailure(
        m_connection.ExecSql(QStringLiteral("SET STIMA FORMULA"), sql, errorText), errorText, sql);
}

bool SettingsStore::SaveEstimateParam(const QString& code, const EstimateParam& param) {
    // FloatToSqlText gives an empty text for infinite or NaN weights, which would leave the update
    // without a value, so such a value is refused before any SQL is built.
    if (!std::isfinite(param.Value1) || !std::isfinite(param.Value2)) {
        m_connection.SetLastError(QStringLiteral("SET STIMA PARAMS:valore non numerico per ") +
                                  code.trimmed());
        return false;
    }
    const QString sql =
        QStringLiteral(" update FTABGEN     set  valint  = ") +
        QString::number(param.Active ? 1 : 0) + QStringLiteral(" ") +
        QStringLiteral("        ,valint1 = ") + QString::number(param.Flag2 ? 1 : 0) +
        QStringLiteral(" ") + QStringLiteral("        ,valDouble  = ") +
        FloatToSqlText(param.Value1) + QStringLiteral(" ") +
        QStringLiteral("        ,valDouble1 = ") + FloatToSqlText(param.Value2) +
        QStringLiteral(" ") + QStringLiteral(" where nometab = 'STIMAPRM' ") +
        QStringLiteral("   and codtab =  '") + code.trimmed() + QStringLiteral("' ");
    QString errorText;
    return m_connection.KeepFailure(
        m_connection.ExecSql(QStringLiteral("SET STIMA PARAMS"), sql, errorText), errorText, sql);
}

bool SettingsStore::SaveEstimateParams() {
    // The five rows follow the kind, in EstimateParamCodes order. The first failure stops the
    // rest, and rows written before it stay written.
    if (!SaveEstimateKind(QStringLiteral("P"))) return false;
    for (int stat = 0; stat < EstimateStatCount; ++stat)
        if (!SaveEstimateParam(QLatin1String(EstimateParamCodes[stat]), EstimateParams[stat]))
            return false;
    return true;
}

bool SettingsStore::SetStatLastUpdate(const QString& kind, const QDate& date) {
    // The placeholders sit inside quotes, and ReplaceFirst finds their colon forms, never the bare
    // column names. For 9 April 2016 and kind X the statement sets FL_LASTUPDATE = '09.04.2016'
    // where FL_TIPO = 'X'.
    QString sql = QStringLiteral(" update FSTATLIST  set   FL_LASTUPDATE = ':FL_LASTUPDATE'  "
                                 "where   FL_TIPO = ':FL_TIPO'   ");
    ReplaceFirst(sql, QStringLiteral(":FL_LASTUPDATE"), DateToSqlText(date));
    ReplaceFirst(sql, QStringLiteral(":FL_TIPO"), kind);
    QString errorText;
    return m_connection.KeepFailure(
        m_connection.ExecSql(QStringLiteral("AGGIORNAMENTO DATE STATISTICHE EFFETTUATE:"), sql,
                             errorText),
        errorText, sql);
}

QColor SettingsStore::PanelColor() const {
    // Skin 0 gives the lighter grey panel; any other value gives the darker one.
    return SkinMode == 0 ? QColor(237, 237, 237) : QColor(192, 192, 192);
}
