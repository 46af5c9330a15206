/*
 * Turns database tables into lines of text so tests can compare the whole output of a recompute
 * with an expectation in one comparison. RowText formats one record. RowTexts runs a query through
 * TDM1 and formats every row it returns. TablesSnapshot puts each table's name above its sorted
 * rows, and the two Snapshot functions apply it to fixed lists of tables.
 */
#include "tests/stats_l8/lotto_db.h"

#include "storage/tdm1.h"

#include <QSqlQuery>
#include <QSqlRecord>

QString RowText(const QVariantList& values) {
    QStringList parts;
    for (const QVariant& value : values) {
        // Each value type gets its own form: for example, {1, 2.5, null, " AB "} becomes
        // "1|2.5|NULL|AB", and dates come out as YYYY-MM-DD.
        if (value.isNull())
            parts << QStringLiteral("NULL");
        else if (value.typeId() == QMetaType::Double)
            parts << QString::number(value.toDouble(), 'g', 17);
        else if (value.typeId() == QMetaType::QDate)
            parts << value.toDate().toString(Qt::ISODate);
        else
            parts << value.toString().trimmed();
    }
    // Values are joined with "|", so a row's columns stay in query order.
    return parts.join(QLatin1Char('|'));
}

QStringList RowTexts(TDM1& dm, const QString& sql) {
    QSqlQuery query = dm.NewQuery();
    query.setForwardOnly(true);
    QString error;
    // A failed query yields the single line "ERROR " plus the message, so a comparison shows the
    // error instead of quietly matching another empty result.
    if (!dm.OpenQuery(query, sql, error)) return {QStringLiteral("ERROR ") + error};
    QStringList rows;
    while (query.next()) {
        QVariantList values;
        // Every column of the record is taken, so "select *" rows carry all columns of the table.
        for (int c = 0; c < query.record().count(); ++c)
            values << query.value(c);
        rows << RowText(values);
    }
    return rows;
}

QStringList TablesSnapshot(TDM1& dm, const QStringList& tables) {
    QStringList snapshot;
    for (const QString& table : tables) {
        snapshot << table;
        QStringList rows = RowTexts(dm, QStringLiteral("select * from ") + table);
        // Sorting makes the snapshot independent of the order in which the database returns rows,
        // while the tables keep the order given.
        rows.sort();
        snapshot << rows;
    }
    return snapshot;
}

QStringList LottoStatisticsSnapshot(TDM1& dm) {
    // Both lists end with FMAINSTAT and FSTATLIST, so those two tables are part of either
    // snapshot.
    return TablesSnapshot(dm, {QStringLiteral("FL8RITAESTRA"), QStringLiteral("FL8FREQESTRA"),
                               QStringLiteral("FL8RPRFESTRA"), QStringLiteral("FL8RIS2ESTRA"),
                               QStringLiteral("FL8RIS3ESTRA"), QStringLiteral("FL8STIMA"),
                               QStringLiteral("FL8PIRAESTRA"), QStringLiteral("FL8RIGAGEMEL"),
                               QStringLiteral("FL8RIGAVERTI"), QStringLiteral("FL8RIGACADEN"),
                               QStringLiteral("FL8RIGARADIC"), QStringLiteral("FMAINSTAT"),
                               QStringLiteral("FSTATLIST")});
}

QStringList SenalStatisticsSnapshot(TDM1& dm) {
    return TablesSnapshot(dm, {QStringLiteral("FS8RITAESTRA"), QStringLiteral("FS8FREQESTRA"),
                               QStringLiteral("FS8RPRFESTRA"), QStringLiteral("FS8RIS2ESTRA"),
                               QStringLiteral("FS8RIS3ESTRA"), QStringLiteral("FS8PIRAESTRA"),
                               QStringLiteral("FS8RITAPOS"), QStringLiteral("FS8FREQPOS"),
                               QStringLiteral("FS8RPRFPOS"), QStringLiteral("FMAINSTAT"),
                               QStringLiteral("FSTATLIST")});
}
