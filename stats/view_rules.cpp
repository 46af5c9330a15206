/*
 * Provides the display texts of the statistic grids and two queries on FSTATLIST. StatsDate and
 * StatsAligned each quote the codes into an IN list and count the matching rows; both need that
 * count to equal the number of codes, so a code with no row gives a null date or false. A failed
 * query gives the same answers, with the error text dropped.
 */
#include "stats/view_rules.h"

#include "common/grid/number_text.h"
#include "storage/sql_text.h"
#include "storage/tdm1.h"

#include <QLocale>
#include <QSqlQuery>

const QString FrequencyBandToolTip =
    QStringLiteral("Frequenza: uscite ogni cento estrazioni, contate sugli ultimi dieci "
                   "intervalli tra un'uscita e l'altra.\nIn ordine dalla frequenza più bassa.");

// An empty string that is not null, unlike QString(), so a grid takes it as a text to show.
QString BlankText() {
    return QStringLiteral("");
}

QString PlainText(const QVariant& value) {
    if (value.isNull()) return BlankText();
    // Double and Float format as reals, Int, LongLong and Short as integers; every other type,
    // dates included, uses its own toString.
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return NumberText(value, ColumnKind::Real);
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
        return NumberText(value, ColumnKind::Integer);
    default:
        return value.toString();
    }
}

QString RealText(double value) {
    return NumberText(value, ColumnKind::Real);
}

QDate StatsDate(const QStringList& codes) {
    QStringList quoted;
    for (const QString& code : codes)
        quoted << QuotedSqlText(code);
    const QString sql = QStringLiteral(" select count(FL_LASTUPDATE), min(FL_LASTUPDATE) from "
                                       "FSTATLIST where FL_TIPO in (") +
                        quoted.join(QLatin1Char(',')) + QLatin1Char(')');
    QSqlQuery query = DM1().NewQuery();
    QString error;
    // A query that fails to open or yields no row gives a null date.
    if (!DM1().OpenQuery(query, sql, error) || !query.next()) return QDate();
    // count(FL_LASTUPDATE) counts only rows with a stamp: for codes A and B with only A stamped it
    // gives 1, not 2, and the date is null.
    if (query.value(0).toInt() != codes.size()) return QDate();
    // The minimum is the oldest stamp, so the date is the one all listed statistics have reached.
    return query.value(1).toDate();
}

bool StatsAligned(const QStringList& codes, const QDate& cutOff) {
    // An invalid cut-off, as for an empty archive, answers false without querying.
    if (!cutOff.isValid()) return false;
    QStringList quoted;
    for (const QString& code : codes)
        quoted << QuotedSqlText(code);
    const QString sql = QStringLiteral(" select count(*) from FSTATLIST where FL_TIPO in (") +
                        quoted.join(QLatin1Char(',')) + QStringLiteral(") and FL_LASTUPDATE = ") +
                        DateToSqlLiteral(cutOff);
    QSqlQuery query = DM1().NewQuery();
    QString error;
    if (!DM1().OpenQuery(query, sql, error) || !query.next()) return false;
    // Every code must have a row stamped exactly with the cut-off; one older row makes the count
    // fall short.
    return query.value(0).toInt() == codes.size();
}

QString StatsUpdatedLine(const QDate& date) {
    return QStringLiteral("Statistiche aggiornate al: ") + DateToSqlText(date);
}
