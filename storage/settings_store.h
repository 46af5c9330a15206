#pragma once

#include <QColor>
#include <QDate>
#include <QString>

class DatabaseConnection;

// One settings row of FTABGEN, nulls already replaced.
struct TTabGenRec {
    QString nomeTab;
    QString codTab;
    QString valstr;
    int valint = 0;
    double valdouble = 0;
    QDate valdate = QDate(1900, 1, 1);
    QString valstr1;
    int valint1 = 0;
    double valdouble1 = 0;
    QDate valdate1 = QDate(1900, 1, 1);
};

// The four estimate parameters of one statistic.
struct EstimateParam {
    bool Active = false; // rank term on
    double Value1 = 0;   // rank weight
    bool Flag2 = false;  // value term on
    double Value2 = 0;   // value weight
};

// The five statistics that carry estimate parameters, in their stored order.
enum EstimateStat { EstRita, EstFreq, EstRprf, EstSm2r, EstSm3r, EstimateStatCount };
extern const char* const EstimateParamCodes[EstimateStatCount]; // RITA FREQ RPRF SM2R SM3R

// The user's settings kept in the database (FTABGEN, FSTATLIST): the skin, the estimate's kind,
// formula and weights, and the date each statistic was last brought up to date. Failures leave
// their reason in the connection's kept error text.
class SettingsStore {
public:
    explicit SettingsStore(DatabaseConnection& connection);
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    bool ReadTabGen(const QString& group, const QString& code, TTabGenRec& rec);
    int ReadSkin();
    bool WriteSkin(int n);
    // Reads the estimate's kind, formula and weights into the values below.
    void LoadEstimateSettings();
    bool SaveEstimateKind(const QString& kind);
    bool SaveEstimateFormula();
    bool SaveEstimateParam(const QString& code, const EstimateParam& param);
    bool SaveEstimateParams();
    // Statistic update dates.
    bool SetStatLastUpdate(const QString& kind, const QDate& date);

    QColor PanelColor() const;

    int SkinMode = 0;
    QString EstimateKind;
    QString EstimateFormula;
    EstimateParam EstimateParams[EstimateStatCount];

private:
    DatabaseConnection& m_connection;
};
