/*
 * Holds the display rules shared by every SuperEnalotto statistic window. For each S8Stat it gives
 * the captions and the query, the grid bands and columns, how a cell looks and what text it shows,
 * whether a double-click annotates it, and which stored value the report prints as an empty cell.
 * The rules work on field names: POS and RIT are key columns, names starting with V are values,
 * and names starting with N hold numbers. SenalDisplayText blanks a marker value on screen, and
 * SenalPrintHiddenValue names that same value for the report.
 */
#include "stats_s8/s8_view_rules.h"

#include "common/helpers.h"
#include "stats_s8/tdms8.h"

namespace {

// Builds one grid column. The band is the index of its heading in ViewLayout::bands.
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

// Covers NR, NF, NRF, NS2, NS3, N1..N6, NJ, NS and NA. Value fields start with V instead.
bool IsNumberField(const QString& field) {
    return field.startsWith(QLatin1Char('N'));
}

// The Jolly and the SuperStar are never annotated.
bool IsJollyOrSuperStar(const QString& field) {
    return field == QLatin1String("NJ") || field == QLatin1String("NS");
}

} // namespace

// For RitFreq the query joins the five number rankings on their position, so grid row p shows the
// p-th number and value of each ranking side by side.
S8StatText SenalStatText(S8Stat stat) {
    switch (stat) {
    case S8Stat::RitFreq:
        return {QStringLiteral("Statistiche : SUPERENALOTTO : Ritardi e frequenze per numero"),
                QStringLiteral("RITARDI/FREQUENZE SUPERENALOTTO"),
                QStringLiteral(
                    "select        r.Pos,        r.nu as NR,r.va as VR,        f.nu as NF,f.va as "
                    "VF,        rf.nu as NRF,rf.va as VRF,        s2.nu as NS2,s2.va as VS2,      "
                    "  s3.nu as NS3,s3.va as VS3  from FS8RITAESTRA r,                     "
                    "FS8FREQESTRA f,                   FS8RPRFESTRA rf,                  "
                    "FS8RIS2ESTRA s2,                  FS8RIS3ESTRA s3            where            "
                    "                        f.pos = r.pos              and rf.pos = r.pos        "
                    "        and s2.pos = r.pos                and s3.pos = r.pos                "
                    "order by r.Pos                    ")};
    case S8Stat::Piramide:
        return {QStringLiteral("Tabulato piramidale o analitico SUPERENALOTTO"),
                QStringLiteral("TABULATO PIRAMIDALE (analitico) SUPERENALOTTO"),
                QStringLiteral(" select * from FS8PIRAESTRA order by RIT desc ")};
    case S8Stat::RitaPos:
        return {QStringLiteral("Ritardi SUPERENALOTTO posizionali"),
                QStringLiteral("RITARDI SuperEnalotto POSIZIONALI"),
                QStringLiteral(" select * from FS8RITAPOS order by Pos ")};
    case S8Stat::FreqPos:
        return {QStringLiteral("FREQUENZE SUPERENALOTTO posizionali"),
                QStringLiteral("FREQUENZE SuperEnalotto POSIZIONALI"),
                QStringLiteral(" select * from FS8FREQPOS order by Pos ")};
    case S8Stat::RprfPos:
        return {QStringLiteral("RAPPORTO RIT/FREQ SUPERENALOTTO posizionali"),
                QStringLiteral("RAPPORTO RIT/FREQ SuperEnalotto POSIZIONALI"),
                QStringLiteral(" select * from FS8RPRFPOS order by Pos ")};
    }
    // Reached only for a value outside the enum, which gets empty texts.
    return {};
}

bool IsPositionStat(S8Stat stat) {
    return stat == S8Stat::RitaPos || stat == S8Stat::FreqPos || stat == S8Stat::RprfPos;
}

QString SenalRatioNote() {
    return QStringLiteral(
        "(N.B. I valori superiori a 1000 o non indicati non hanno significato statistico)");
}

ViewLayout SenalStatLayout(S8Stat stat) {
    ViewLayout layout;
    const auto integer = ColumnKind::Integer;
    if (stat == S8Stat::RitFreq) {
        layout.bands << QString() << QStringLiteral("RITARDO") << QStringLiteral("FREQUENZA")
                     << QStringLiteral("RIT./FREQ.") << QStringLiteral("Ultimi 2 Rit")
                     << QStringLiteral("Ultimi 3 Rit.");
        layout.columns << Column(QStringLiteral("POS"), QStringLiteral("Pos."), 0, 44, integer)
                       << Column(QStringLiteral("NR"), QStringLiteral("N."), 1, 50, integer)
                       << Column(QStringLiteral("VR"), QStringLiteral("V."), 1, 60, integer)
                       << Column(QStringLiteral("NF"), QStringLiteral("N."), 2, 50, integer)
                       << Column(QStringLiteral("VF"), QStringLiteral("V."), 2, 70,
                                 ColumnKind::Real)
                       << Column(QStringLiteral("NRF"), QStringLiteral("N."), 3, 50, integer)
                       << Column(QStringLiteral("VRF"), QStringLiteral("V."), 3, 84,
                                 ColumnKind::Real)
                       << Column(QStringLiteral("NS2"), QStringLiteral("N."), 4, 50, integer)
                       << Column(QStringLiteral("VS2"), QStringLiteral("V."), 4, 60, integer)
                       << Column(QStringLiteral("NS3"), QStringLiteral("N."), 5, 50, integer)
                       << Column(QStringLiteral("VS3"), QStringLiteral("V."), 5, 60, integer);
        // The tooltip list is sized like the band list, so that index 2, the FREQUENZA band,
        // exists before it is set.
        layout.bandToolTips = QStringList(layout.bands.size(), QString());
        layout.bandToolTips[2] = FrequencyBandToolTip;
    } else if (stat == S8Stat::Piramide) {
        layout.bands << QString();
        layout.columns << Column(QStringLiteral("RIT"), QStringLiteral("Rit."), 0, 44, integer);
        // The pyramid's six number columns N1..N6 have no caption and share band 0 with RIT.
        for (int c = 1; c <= 6; ++c)
            layout.columns << Column(QStringLiteral("N") + QString::number(c), QString(), 0, 44,
                                     integer);
    } else {
        const QString valueCaption = stat == S8Stat::RitaPos   ? QStringLiteral("R.")
                                     : stat == S8Stat::FreqPos ? QStringLiteral("Fr.")
                                                               : QStringLiteral("Rp.");
        // Delays are whole numbers, while frequencies and ratios are real.
        const ColumnKind valueKind = stat == S8Stat::RitaPos ? integer : ColumnKind::Real;
        // Ratios of rare outings run to thousands with three decimals.
        const int valueWidth = stat == S8Stat::RitaPos ? 50 : stat == S8Stat::FreqPos ? 70 : 86;
        layout.bands << QString();
        layout.columns << Column(QStringLiteral("POS"), QStringLiteral("P."), 0, 36, integer);
        const QStringList suffixes = {
            QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
            QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"),
            QStringLiteral("J"), QStringLiteral("S"), QStringLiteral("A")};
        const QStringList bands = {
            QStringLiteral("Pos.1"), QStringLiteral("Pos.2"),  QStringLiteral("Pos.3"),
            QStringLiteral("Pos.4"), QStringLiteral("Pos.5"),  QStringLiteral("Pos.6"),
            QStringLiteral("Jolly"), QStringLiteral("S.Star"), QStringLiteral("Tutte (1-6)")};
        for (int b = 0; b < bands.size(); ++b) {
            layout.bands << bands.at(b);
            // NA and VA are still created so that the grid matches the table's columns. The insert
            // always writes 0 and 0.0 into them.
            const bool shown = b < 8; // the ninth band, all positions together, stays hidden
            layout.columns << Column(QStringLiteral("N") + suffixes.at(b), QStringLiteral("N"),
                                     b + 1, 36, integer, shown)
                           << Column(QStringLiteral("V") + suffixes.at(b), valueCaption, b + 1,
                                     valueWidth, valueKind, shown);
        }
    }
    return layout;
}

// The tests run in order. Key columns are silver, then values get the value look, and any other
// non-number field keeps the default look. For a number cell an annotation wins over a highlight,
// and a cell holding 0 can be neither. For example, NJ in RitaPos holding 17 is never annotated
// but can still be highlighted.
CellLook SenalCellLook(S8Stat stat, const QString& field, int number, const NumberMarks& marks) {
    if (field == QLatin1String("POS") || field == QLatin1String("RIT")) return CellLook::Silver;
    if (field.startsWith(QLatin1Char('V'))) return CellLook::Value;
    if (!IsNumberField(field)) return CellLook::Default;
    const bool notable = !(IsPositionStat(stat) && IsJollyOrSuperStar(field));
    if (number > 0 && notable && marks.noted && marks.noted(SenalGameCode, number))
        return CellLook::Annotated;
    if (number > 0 && marks.highlighted && marks.highlighted(number)) return CellLook::Highlight;
    // The pyramid's number cells fall back to white, and every other statistic's number cells to
    // the number look.
    return stat == S8Stat::Piramide ? CellLook::White : CellLook::Number;
}

// Uses the same test as the annotated look in SenalCellLook, so a double-click toggles only cells
// that can show an annotation.
bool SenalAnnotates(S8Stat stat, const QString& field, int number) {
    if (number <= 0 || !IsNumberField(field)) return false;
    return !(IsPositionStat(stat) && IsJollyOrSuperStar(field));
}

// The blanked values are the markers ComputeSenalPositionStats gives a number never seen in a
// column: delay -1, frequency 1000, ratio 0. In the pyramid any zero is blank, including a RIT of
// 0. For example, FreqPos VJ = 1000 shows blank, and 12.5 shows as ThreeDecimals(12.5).
QString SenalDisplayText(S8Stat stat, const QString& field, const QVariant& value) {
    if (value.isNull()) return BlankText();
    const bool valueField = field.startsWith(QLatin1Char('V'));
    const double number = value.toDouble();
    switch (stat) {
    case S8Stat::RitFreq:
        if (field == QLatin1String("VF") || field == QLatin1String("VRF"))
            return ThreeDecimals(number);
        break;
    case S8Stat::Piramide:
        if (number == 0) return BlankText();
        break;
    case S8Stat::RitaPos:
        if (valueField && number == -1) return BlankText();
        break;
    case S8Stat::FreqPos:
        if (valueField) return number == 1000 ? BlankText() : ThreeDecimals(number);
        break;
    case S8Stat::RprfPos:
        if (valueField) return number == 0 ? BlankText() : ThreeDecimals(number);
        break;
    }
    return PlainText(value);
}

// Only the position delays are whole numbers. Every other statistic has a real value to print.
bool SenalPrintsThreeDecimals(S8Stat stat) {
    return stat != S8Stat::RitaPos;
}

// Returns the same marker values that SenalDisplayText blanks on screen. RitFreq has none and gets
// an empty string.
QString SenalPrintHiddenValue(S8Stat stat) {
    switch (stat) {
    case S8Stat::RitFreq:
        break;
    case S8Stat::Piramide:
    case S8Stat::RprfPos:
        return QStringLiteral("0");
    case S8Stat::RitaPos:
        return QStringLiteral("-1");
    case S8Stat::FreqPos:
        return QStringLiteral("1000");
    }
    return QString();
}

// Checks every code in SenalStatCodes, so a recompute that stopped part way leaves the statistics
// unaligned.
bool SenalStatsAligned(const QDate& cutOff) {
    return StatsAligned(SenalStatCodes, cutOff);
}
