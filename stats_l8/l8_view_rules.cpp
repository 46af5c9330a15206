/*
 * Holds the shared rules of the Italian Lotto statistic views: for each statistic, its captions
 * and query, the grid layout of bands and columns, the look and text of each cell, and the queries
 * for the per-wheel summary and the estimate table. Layouts and rules meet through field names. A
 * ranking table has, per wheel, a number column named with the wheel letter plus N and a value
 * column with the letter plus V. The pyramid uses the letter plus an extraction position from 1 to
 * 5, and the summary uses names starting with N or V. A new column that breaks these patterns is
 * treated by the look functions as an ordinary column.
 */
#include "stats_l8/l8_view_rules.h"

#include "stats_l8/tdms.h"

#include "common/helpers.h"
#include "storage/sql_text.h"
#include "storage/tdm1.h"

#include <QLocale>
#include <QRegularExpression>
#include <QSqlQuery>

namespace {

// The row position column of the ranking tables; the summary layout uses it too, and the summary
// query selects r.Pos under it.
const QString PosField = QStringLiteral("POS");

// Each ranking-like table is read whole in Pos order; only the pyramid query sorts another way.
QString RankingSql(const QString& table) {
    return QStringLiteral(" select * from ") + table + QStringLiteral(" order by Pos ");
}

GridColumn Column(const QString& field, const QString& caption, int band, int width,
                  ColumnKind kind, bool visible = true) {
    GridColumn column;
    column.field = field;
    column.caption = caption;
    column.band = band;
    column.width = width;
    column.kind = kind;
    column.visible = visible;
    return column;
}

// A number column of a ranking-like table: two characters, a wheel letter, then N.
bool IsWheelNumberField(const QString& field) {
    return field.size() == 2 && field.at(1) == QLatin1Char('N') &&
           !WheelOfLetter(field.at(0)).isEmpty();
}

// A pyramid number column: a wheel letter and the extraction position 1..5.
bool IsPyramidNumberField(const QString& field) {
    return field.size() == 2 && field.at(1) >= QLatin1Char('1') &&
           field.at(1) <= QLatin1Char('5') && !WheelOfLetter(field.at(0)).isEmpty();
}

// An annotation on that wheel and number wins over a highlight of the number. A number of zero or
// below, or a missing callback, never marks the cell.
CellLook MarkedLook(const QString& wheel, int number, const NumberMarks& marks, CellLook plain) {
    if (number > 0 && marks.noted && marks.noted(wheel, number)) return CellLook::Annotated;
    if (number > 0 && marks.highlighted && marks.highlighted(number)) return CellLook::Highlight;
    return plain;
}

// A null value and a numeric zero both count as empty, so a pyramid cell holding 0 is shown blank.
bool IsEmptyNumber(const QVariant& value) {
    return value.isNull() || value.toDouble() == 0;
}

} // namespace

// Gives, for each statistic, two captions and the query that fills its grid.
L8StatText StatText(L8Stat stat) {
    switch (stat) {
    case L8Stat::Ritardi:
        return {QStringLiteral("Ritardi Lotto Italiano"),
                QStringLiteral("TABULATO RITARDI LOTTO ITALIANO"),
                RankingSql(QStringLiteral("FL8RITAESTRA"))};
    case L8Stat::Frequenze:
        return {QStringLiteral("Statistiche lotto italiano Frequenze degli estratti."),
                QStringLiteral("FREQUENZE PER ESTRATTO/RUOTA LOTTO ITALIANO"),
                RankingSql(QStringLiteral("FL8FREQESTRA"))};
    case L8Stat::RappRitFreq:
        return {QStringLiteral("Statistiche lotto italiano Rapporto Rit./Freq degli estratti."),
                QStringLiteral("RAPP. RIT/FREQ. PER ESTRATTO/RUOTA LOTTO ITALIANO"),
                RankingSql(QStringLiteral("FL8RPRFESTRA"))};
    case L8Stat::Somma2:
        return {QStringLiteral("SOMMA ULT. 2 RITARDI LOTTO ITALIANO"),
                QStringLiteral("SOMMA ULT. 2 RITARDI LOTTO ITALIANO"),
                RankingSql(QStringLiteral("FL8RIS2ESTRA"))};
    case L8Stat::Somma3:
        return {QStringLiteral("SOMMA ULT. 3 RITARDI LOTTO ITALIANO"),
                QStringLiteral("SOMMA ULTIMI 3 RITARDI LOTTO ITALIANO"),
                RankingSql(QStringLiteral("FL8RIS3ESTRA"))};
    case L8Stat::Piramide:
        return {QStringLiteral("Tabulato piramidale o analitico Lotto Italiano"),
                QStringLiteral("TABULATO PIRAMIDALE (analitico) Lotto IT."),
                QStringLiteral(" select * from FL8PIRAESTRA order by RIT desc ")};
    case L8Stat::Gemelli:
        return {QStringLiteral("GRUPPO GEMELLI RITARDI X AMBO LOTTO ITALIANO"),
                QStringLiteral("GEMELLI RITARDI X AMBO LOTTO ITALIANO"),
                RankingSql(QStringLiteral("FL8RIGAGEMEL"))};
    case L8Stat::Vertibili:
        return {QStringLiteral("GRUPPO VERTIBILI, RITARDI X AMBO LOTTO ITALIANO"),
                QStringLiteral("GRUPPO VERTIBILI, RITARDI X AMBO LOTTO ITALIANO"),
                RankingSql(QStringLiteral("FL8RIGAVERTI"))};
    case L8Stat::Cadenze:
        return {QStringLiteral("GRUPPO CADENZE, RITARDI X AMBO LOTTO ITALIANO"),
                QStringLiteral("GRUPPO CADENZE, RITARDI X AMBO LOTTO ITALIANO"),
                RankingSql(QStringLiteral("FL8RIGACADEN"))};
    case L8Stat::Radicali:
        return {QStringLiteral("GRUPPO RADICALI, RITARDI X AMBO LOTTO ITALIANO"),
                QStringLiteral("GRUPPO RADICALI, RITARDI X AMBO LOTTO ITALIANO"),
                RankingSql(QStringLiteral("FL8RIGARADIC"))};
    }
    // Reached only by a value outside the listed ones; every field is then empty.
    return {};
}

bool IsRanking(L8Stat stat) {
    // Relies on the declaration order of L8Stat. Every value up to Somma3 is a ranking, and in
    // IsGroupRow every value from Gemelli on is a group row, so a new value must be placed in the
    // right range.
    return stat <= L8Stat::Somma3;
}

bool IsGroupRow(L8Stat stat) {
    return stat >= L8Stat::Gemelli;
}

bool ShowsThreeDecimals(L8Stat stat) {
    // Only these two rankings carry fractional values; both the layout and the display text follow
    // this test.
    return stat == L8Stat::Frequenze || stat == L8Stat::RappRitFreq;
}

// The frequency tooltip over the band named `caption`, or over every band but the first.
static void SetFrequencyToolTips(ViewLayout& layout, const QString& caption) {
    // The list has one entry per band, empty where no tooltip applies, so it must be built after
    // the bands. With an empty caption, as for the Frequenze ranking, band 0 (the Pos band) gets
    // no tooltip and each wheel band gets one.
    layout.bandToolTips = QStringList(layout.bands.size(), QString());
    for (int band = 0; band < int(layout.bands.size()); ++band)
        if (caption.isEmpty() ? band > 0 : layout.bands.at(band) == caption)
            layout.bandToolTips[band] = FrequencyBandToolTip;
}

ViewLayout StatLayout(L8Stat stat) {
    ViewLayout layout;
    // Ranking layout: band 0 holds Pos, then one band per wheel, each with a number column and a
    // value column. For Frequenze the captions read N. and Fr., with a 62-wide real value; for
    // Ritardi they read N and R., with a 48-wide integer value.
    if (IsRanking(stat)) {
        const bool decimals = ShowsThreeDecimals(stat);
        const QString numberCaption = decimals ? QStringLiteral("N.") : QStringLiteral("N");
        const QString valueCaption = decimals ? QStringLiteral("Fr.") : QStringLiteral("R.");
        const ColumnKind valueKind = decimals ? ColumnKind::Real : ColumnKind::Integer;
        layout.bands << QString();
        layout.columns << Column(PosField, QStringLiteral("Pos."), 0, 44, ColumnKind::Integer);
        for (int w = 0; w < WheelCount; ++w) {
            layout.bands << WheelNames.at(w);
            const QString letter = WheelLetters.at(w);
            layout.columns << Column(letter + QLatin1Char('N'), numberCaption, w + 1, 44,
                                     ColumnKind::Integer)
                           << Column(letter + QLatin1Char('V'), valueCaption, w + 1,
                                     decimals ? 62 : 48, valueKind);
        }
        // Two hidden columns in band 0, added after all the wheel bands.
        layout.columns << Column(QStringLiteral("AN"), QString(), 0, 30, ColumnKind::Integer, false)
                       << Column(QStringLiteral("AV"), QString(), 0, 30, ColumnKind::Real, false);
        // Only Frequenze gets the tooltips; RappRitFreq shows decimals too but has no tooltip.
        if (stat == L8Stat::Frequenze) SetFrequencyToolTips(layout, QString());
    } else if (stat == L8Stat::Piramide) {
        layout.bands << QString();
        // Pyramid layout: the RIT column, then five number columns per wheel, each named with the
        // letter plus 1 to 5, the names that IsPyramidNumberField expects.
        layout.columns << Column(QStringLiteral("RIT"), QStringLiteral("Rit."), 0, 36,
                                 ColumnKind::Integer);
        for (int w = 0; w < WheelCount; ++w) {
            layout.bands << WheelNames.at(w);
            for (int p = 1; p <= 5; ++p)
                layout.columns << Column(WheelLetters.at(w) + QString::number(p),
                                         QString::number(p), w + 1, 26, ColumnKind::Integer);
        }
    } else {
        // Group-row layout adds no bands, so every column sits in band 0. Gemelli and Vertibili
        // list pairs in a 70-wide column; Cadenze and Radicali list formations in a 260-wide one.
        const bool pairs = stat == L8Stat::Gemelli || stat == L8Stat::Vertibili;
        layout.columns << Column(PosField, QStringLiteral("Pos."), 0, 36, ColumnKind::Integer,
                                 false)
                       << Column(QStringLiteral("GRUPPO"),
                                 pairs ? QStringLiteral("Ambi")
                                       : QStringLiteral("Formazioni per ambo"),
                                 0, pairs ? 70 : 260, ColumnKind::Text);
        static const QStringList captions = {
            QStringLiteral("BA"), QStringLiteral("CA"), QStringLiteral("FI"), QStringLiteral("GE"),
            QStringLiteral("MI"), QStringLiteral("NA"), QStringLiteral("PA"), QStringLiteral("RO"),
            QStringLiteral("TO"), QStringLiteral("VE")};
        // Ten fixed result columns. WheelResultColumns must hold at least eleven names, since
        // index 10 is used for the national column below.
        for (int w = 0; w < 10; ++w)
            layout.columns << Column(WheelResultColumns.at(w), captions.at(w), 0, 56,
                                     ColumnKind::Integer);
        layout.columns << Column(AllWheelsResultColumn, QStringLiteral("TUTTE (BA-VE)"), 0, 96,
                                 ColumnKind::Integer)
                       << Column(WheelResultColumns.at(10), QStringLiteral("NAZ."), 0, 56,
                                 ColumnKind::Integer);
    }
    return layout;
}

ViewLayout SummaryLayout(const QString& wheelName) {
    ViewLayout layout;
    layout.bands << wheelName.trimmed() << QStringLiteral("RITARDO") << QStringLiteral("FREQUENZA")
                 << QStringLiteral("RIT/FREQ.") << QStringLiteral("Ultimi 2 RIT.")
                 << QStringLiteral("ULTIMI 3 Rit");
    // The fields match the aliases of SummarySql (NR, VR, NF and so on), so the query's rows fill
    // these columns by name.
    layout.columns << Column(PosField, QStringLiteral("P."), 0, 110, ColumnKind::Integer);
    const QStringList numbers = {QStringLiteral("NR"), QStringLiteral("NF"), QStringLiteral("NRF"),
                                 QStringLiteral("NS2"), QStringLiteral("NS3")};
    const QStringList values = {QStringLiteral("VR"), QStringLiteral("VF"), QStringLiteral("VRF"),
                                QStringLiteral("VS2"), QStringLiteral("VS3")};
    for (int band = 1; band <= 5; ++band) {
        // Bands 2 and 3 are frequency and ratio, the two with fractional values;
        // SummaryDisplayText shows their VF and VRF values with decimals to match.
        const bool decimals = band == 2 || band == 3;
        layout.columns << Column(numbers.at(band - 1), QStringLiteral("N."), band, 64,
                                 ColumnKind::Integer)
                       << Column(values.at(band - 1), QStringLiteral("V."), band, 84,
                                 decimals ? ColumnKind::Real : ColumnKind::Integer);
    }
    SetFrequencyToolTips(layout, QStringLiteral("FREQUENZA"));
    return layout;
}

ViewLayout EstimateLayout() {
    ViewLayout layout;
    layout.bands << QStringLiteral("R./Num.") << QStringLiteral("RITARDO")
                 << QStringLiteral("FREQUENZA") << QStringLiteral("RIT/FREQ.")
                 << QStringLiteral("Ultimi 2 RIT.") << QStringLiteral("ULTIMI 3 Rit")
                 << QStringLiteral("STIME");
    const QString pos = QStringLiteral("Pos.");
    const QString val = QStringLiteral("Val.");
    // Each field must name a column of FL8STIMA, which EstimateSql reads with select *. The
    // maximum frequency and maximum ratio pairs and the three pyramid columns are hidden.
    layout.columns << Column(QStringLiteral("RUOTA"), QStringLiteral("R."), 0, 36, ColumnKind::Text)
                   << Column(QStringLiteral("NUM"), QStringLiteral("N."), 0, 36,
                             ColumnKind::Integer)
                   << Column(QStringLiteral("ATTRIT"), QStringLiteral("Attendib."), 1, 70,
                             ColumnKind::Real)
                   << Column(QStringLiteral("POSRIT"), pos, 1, 40, ColumnKind::Integer)
                   << Column(QStringLiteral("VALRIT"), val, 1, 50, ColumnKind::Real)
                   << Column(QStringLiteral("POSFREQMIN"), pos, 2, 40, ColumnKind::Integer)
                   << Column(QStringLiteral("VALFREQMIN"), val, 2, 60, ColumnKind::Real)
                   << Column(QStringLiteral("POSFREQMAX"), pos, 2, 40, ColumnKind::Integer, false)
                   << Column(QStringLiteral("VALFREQMAX"), val, 2, 50, ColumnKind::Real, false)
                   << Column(QStringLiteral("POSRAPPMIN"), pos, 3, 40, ColumnKind::Integer)
                   << Column(QStringLiteral("VALRAPPMIN"), val, 3, 60, ColumnKind::Real)
                   << Column(QStringLiteral("POSRAPPMAX"), pos, 3, 40, ColumnKind::Integer, false)
                   << Column(QStringLiteral("VALRAPPMAX"), val, 3, 50, ColumnKind::Real, false)
                   << Column(QStringLiteral("POS2RIT"), pos, 4, 40, ColumnKind::Integer)
                   << Column(QStringLiteral("VAL2RIT"), val, 4, 50, ColumnKind::Real)
                   << Column(QStringLiteral("POS3RIT"), pos, 5, 40, ColumnKind::Integer)
                   << Column(QStringLiteral("VAL3RIT"), val, 5, 50, ColumnKind::Real)
                   << Column(QStringLiteral("RITPIRA"), QStringLiteral("RITPIRA"), 6, 40,
                             ColumnKind::Real, false)
                   << Column(QStringLiteral("QNTPIRA"), QStringLiteral("QNTPIRA"), 6, 40,
                             ColumnKind::Real, false)
                   << Column(QStringLiteral("VALPIRA"), QStringLiteral("VALPIRA"), 6, 40,
                             ColumnKind::Real, false)
                   << Column(QStringLiteral("VALSTIMAOLD"), QStringLiteral("Standard"), 6, 70,
                             ColumnKind::Real)
                   << Column(QStringLiteral("VALSTIMANEW"), QStringLiteral("Person."), 6, 70,
                             ColumnKind::Real);
    // The frequency tooltip goes only on the band captioned FREQUENZA, which is band 2 here.
    SetFrequencyToolTips(layout, QStringLiteral("FREQUENZA"));
    return layout;
}

QString WheelOfLetter(QChar letter) {
    // Maps a letter to the code at the same index; an unknown letter gives an empty string, which
    // the field tests read as no wheel.
    const int at = WheelLetters.indexOf(letter);
    return at >= 0 ? WheelCodes.at(at) : QString();
}

CellLook RankingCellLook(const QString& field, int number, const NumberMarks& marks) {
    // The checks run in order: Pos, then any two-character field ending in V, then a wheel number
    // column. Every other field keeps the default look.
    if (field == PosField) return CellLook::Silver;
    if (field.size() == 2 && field.at(1) == QLatin1Char('V')) return CellLook::Value;
    if (!IsWheelNumberField(field)) return CellLook::Default;
    return MarkedLook(WheelOfLetter(field.at(0)), number, marks, CellLook::Number);
}

CellLook PyramidCellLook(const QString& field, int number, const NumberMarks& marks) {
    if (field == QLatin1String("RIT")) return CellLook::Silver;
    if (!IsPyramidNumberField(field)) return CellLook::Default;
    // Wheels alternate white and silver: B F M P T Z white, C G N R V silver.
    const bool white = WheelLetters.indexOf(field.at(0)) % 2 == 0;
    return MarkedLook(WheelOfLetter(field.at(0)), number, marks,
                      white ? CellLook::White : CellLook::Silver);
}

CellLook GroupRowCellLook(const QString& field) {
    // Only the all-wheels total stands out; the single-wheel results keep the default look.
    if (field == AllWheelsResultColumn) return CellLook::Number;
    if (field == QLatin1String("GRUPPO")) return CellLook::Silver;
    return CellLook::Default;
}

CellLook SummaryCellLook(const QString& field, const QString& wheel, int number,
                         const NumberMarks& marks) {
    if (field == PosField) return CellLook::Silver;
    // The summary covers one wheel, so the caller passes that wheel in instead of it being derived
    // from the field.
    if (IsSummaryNumberField(field)) return MarkedLook(wheel, number, marks, CellLook::Number);
    if (field.startsWith(QLatin1Char('V'))) return CellLook::Value;
    return CellLook::Default;
}

CellLook EstimateCellLook(const QString& field, const QString& rowWheel, int number,
                          const NumberMarks& marks) {
    // The row's RUOTA value gives the annotation wheel, since each row of this table is one wheel
    // and one number.
    if (field == QLatin1String("NUM")) return MarkedLook(rowWheel, number, marks, CellLook::Number);
    if (field == QLatin1String("RUOTA")) return CellLook::Silver;
    // Every field starting with V gets the white look, hidden ones included, such as VALPIRA.
    if (field.startsWith(QLatin1Char('V'))) return CellLook::White;
    return CellLook::Default;
}

QString RankingAnnotationWheel(const QString& field) {
    // Empty for any field that is not a wheel number column, such as a value column.
    return IsWheelNumberField(field) ? WheelOfLetter(field.at(0)) : QString();
}

int RankingWheelOfField(const QString& field) {
    // Unlike RankingAnnotationWheel, this accepts value columns too: BN and BV both give the index
    // of B in WheelLetters. The index must also be below WheelCount, so a letter past the wheels
    // gives -1.
    if (field.size() != 2 || (field.at(1) != QLatin1Char('N') && field.at(1) != QLatin1Char('V')))
        return -1;
    const qsizetype wheel = WheelLetters.indexOf(field.at(0));
    return wheel >= 0 && wheel < WheelCount ? int(wheel) : -1;
}

QString PyramidAnnotationWheel(const QString& field) {
    return IsPyramidNumberField(field) ? WheelOfLetter(field.at(0)) : QString();
}

bool IsSummaryNumberField(const QString& field) {
    // Matches any field starting with N, so a new summary column may start with N only if it holds
    // numbers.
    return field.startsWith(QLatin1Char('N'));
}

QString StatDisplayText(L8Stat stat, const QString& field, const QVariant& value) {
    // The pyramid blanks zero as well as null; the other views blank only null.
    if (stat == L8Stat::Piramide) return IsEmptyNumber(value) ? BlankText() : PlainText(value);
    if (value.isNull()) return BlankText();
    // Only the value columns of Frequenze and RappRitFreq go through RealText; a Frequenze field
    // BV holding 0.25 does, while BN is shown as plain text.
    if (ShowsThreeDecimals(stat) && field.size() == 2 && field.at(1) == QLatin1Char('V'))
        return RealText(value.toDouble());
    return PlainText(value);
}

QString SummaryDisplayText(const QString& field, const QVariant& value) {
    if (value.isNull()) return BlankText();
    if (field == QLatin1String("VF") || field == QLatin1String("VRF"))
        return RealText(value.toDouble());
    return PlainText(value);
}

QString EstimateDisplayText(const QString& field, const QVariant& value) {
    if (value.isNull()) return BlankText();
    // Only these fields go through RealText; other real columns of the estimate layout, such as
    // VALRIT or VAL2RIT, are shown as plain text.
    static const QStringList decimals = {
        QStringLiteral("ATTRIT"), QStringLiteral("VALFREQMIN"), QStringLiteral("VALRAPPMIN"),
        QStringLiteral("VALSTIMAOLD"), QStringLiteral("VALSTIMANEW")};
    if (decimals.contains(field)) return RealText(value.toDouble());
    return PlainText(value);
}

QString SummarySql(QChar letter) {
    // Joins the five ranking tables row by row on Pos; bn and bv stand for the chosen wheel's
    // number and value columns.
    QString sql = QStringLiteral(
        " select r.Pos, r.bn as NR, r.bv as VR, f.bn as NF, f.BV as VF, rf.bn as NRF, "
        "rf.BV as VRF, s2.bn as NS2, s2.BV as VS2, s3.bn as NS3, s3.BV as VS3 "
        " from FL8RITAESTRA r, FL8FREQESTRA f, FL8RPRFESTRA rf, FL8RIS2ESTRA s2, FL8RIS3ESTRA s3 "
        " where f.Pos = r.Pos and rf.Pos = r.Pos and s2.Pos = r.Pos and s3.Pos = r.Pos "
        " order by r.Pos ");
    // The match ignores case and needs a word break after it, so both bn and BV are replaced but a
    // longer name starting with them is not. With letter C, r.bn becomes r.CN and f.BV becomes
    // f.CV.
    sql.replace(
        QRegularExpression(QStringLiteral("\\.bn\\b"), QRegularExpression::CaseInsensitiveOption),
        QStringLiteral(".") + letter + QLatin1Char('N'));
    sql.replace(
        QRegularExpression(QStringLiteral("\\.bv\\b"), QRegularExpression::CaseInsensitiveOption),
        QStringLiteral(".") + letter + QLatin1Char('V'));
    return sql;
}

QString EstimateSql(const QStringList& wheelCodes, EstimateOrder order) {
    QString sql = QStringLiteral(" select * from FL8STIMA ");
    QStringList quoted;
    // Only codes for which WheelIndex returns above zero are kept, trimmed and quoted: two kept
    // codes c1 and c2 give where RUOTA in ('c1','c2'). When none is kept there is no where clause,
    // so every wheel is read.
    for (const QString& code : wheelCodes)
        if (WheelIndex(code) > 0) quoted << QLatin1Char('\'') + code.trimmed() + QLatin1Char('\'');
    if (!quoted.isEmpty())
        sql += QStringLiteral(" where RUOTA in (") + quoted.join(QLatin1Char(',')) +
               QStringLiteral(") ");
    // Ruota and Num break ties in both estimate orders; WheelNumber, like any other value, falls
    // through to plain Ruota, Num order.
    switch (order) {
    case EstimateOrder::Personal:
        return sql + QStringLiteral(" order By ValStimaNew Desc,Ruota,Num; ");
    case EstimateOrder::Standard:
        return sql + QStringLiteral(" order By ValStimaOld Desc,Ruota,Num; ");
    case EstimateOrder::WheelNumber:
        break;
    }
    return sql + QStringLiteral(" order By Ruota,Num; ");
}

QString StatsUpdatedLine() {
    // Uses the Lotto cut-off date held by DM1.
    return StatsUpdatedLine(DM1().LottoCutOffDate);
}

bool LottoStatsAligned(const QDate& cutOff) {
    return StatsAligned(LottoStatCodes, cutOff);
}
