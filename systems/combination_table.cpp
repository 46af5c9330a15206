/*
 * Reads and writes the system combination tables, always limited to this workstation's rows
 * through OwnRows and ordered by RIGA. Both reading and writing refuse any table outside the four
 * names, and any column count outside 1..6, before the table name goes into SQL.
 * CombinationTableClass builds on ReadCombinationTable. CombinationTableWriter must be prepared
 * once before each Append reuses its prepared insert.
 */
#include "systems/combination_table.h"

#include "storage/tdm1.h"

#include <QVariant>

bool IsCombinationTable(const QString& table) {
    static const QStringList tables = {QStringLiteral("FSISOUT"), QStringLiteral("FSISTEST"),
                                       QStringLiteral("FSISCOND"), QStringLiteral("FSISREDU")};
    return tables.contains(table);
}

QString SystemRowsSql(TDM1& dm, const QString& table) {
    return QStringLiteral("select * from ") + table + QStringLiteral(" where ") +
           dm.OwnRows(table) + QStringLiteral(" order by riga");
}

bool ReadCombinationTable(TDM1& dm, const QString& table, int columns, QList<CombinationRow>& rows,
                          QString& error) {
    rows.clear();
    // Counts outside 1..6 would index past Combination's six slots.
    if (!IsCombinationTable(table) || columns < 1 || columns > 6) {
        error = QStringLiteral("Tabella non gestita:") + table;
        return false;
    }
    QSqlQuery query = dm.NewQuery();
    query.setForwardOnly(true);
    QString sql = QStringLiteral("select RIGA");
    for (int j = 1; j <= columns; ++j)
        sql += QStringLiteral(",N") + QString::number(j);
    sql += QStringLiteral(" from ") + table + QStringLiteral(" where ") + dm.OwnRows(table) +
           QStringLiteral(" order by RIGA");
    if (!dm.OpenQuery(query, sql, error)) return false;
    while (query.next()) {
        CombinationRow row;
        row.riga = query.value(0).toInt();
        for (int j = 0; j < columns; ++j)
            row.numbers.n[j] = query.value(j + 1).toInt(); // null reads as 0
        rows.append(row);
    }
    return true;
}

int CombinationTableClass(TDM1& dm, const QString& table, QString& error) {
    QList<CombinationRow> rows;
    // The class is the count of leading non-zero numbers: 5,12,30,0,0,0 gives 3, while
    // 5,0,30,0,0,0 gives 1 with a gap and is rejected.
    if (!ReadCombinationTable(dm, table, 6, rows, error)) return -1;
    int first = 0;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const Combination& c = rows.at(i).numbers;
        int k = 0;
        while (k < 6 && c.n[k] != 0)
            ++k;
        bool gap = false;
        for (int j = k; j < 6; ++j)
            gap = gap || c.n[j] != 0;
        // The first row sets the class every later row must match; an empty table never enters the
        // loop and returns 0.
        if (i == 0) first = k;
        if (gap || k < 1 || k != first) {
            error = QStringLiteral("Il sistema in %1 non è valido: la combinazione %2 non ha %3 "
                                   "numeri come la prima.")
                        .arg(table)
                        .arg(rows.at(i).riga)
                        .arg(first);
            return -1;
        }
    }
    return first;
}

CombinationTableWriter::CombinationTableWriter(TDM1& dm, const QString& table, int columns,
                                               bool zeroFill)
    : m_dm(dm)
    , m_table(table)
    , m_columns(columns)
    , m_zeroFill(zeroFill) {}

bool CombinationTableWriter::Prepare(QString& error) {
    if (!IsCombinationTable(m_table) || m_columns < 1 || m_columns > 6) {
        error = QStringLiteral("Tabella non gestita:") + m_table;
        return false;
    }
    // With zeroFill all six N columns are bound, those past m_columns to 0, and MARK is the
    // literal 0; without it the other columns are left out of the insert.
    const int count = m_zeroFill ? 6 : m_columns;
    QString columns = QStringLiteral("POSTAZIONE,RIGA");
    QString marks = QStringLiteral("?,?");
    for (int j = 1; j <= count; ++j) {
        columns += QStringLiteral(",N") + QString::number(j);
        marks += QStringLiteral(",?");
    }
    if (m_zeroFill) {
        columns += QStringLiteral(",MARK");
        marks += QStringLiteral(",0");
    }
    m_insert = m_dm.NewQuery();
    if (!m_insert.prepare(QStringLiteral("insert into ") + m_table + QStringLiteral(" (") +
                          columns + QStringLiteral(") values (") + marks + QStringLiteral(")"))) {
        error = TDM1::MessageOf(m_insert);
        return false;
    }
    return true;
}

// Needs a successful Prepare. Values are bound by position in Prepare's column order: the
// workstation, then RIGA, then N1 onward; with 3 columns and zeroFill, n[0..2] are followed by 0,
// 0, 0.
bool CombinationTableWriter::Append(int riga, const Combination& numbers, QString& error) {
    m_insert.bindValue(0, m_dm.Workstation());
    m_insert.bindValue(1, riga);
    const int count = m_zeroFill ? 6 : m_columns;
    for (int j = 0; j < count; ++j)
        m_insert.bindValue(j + 2, j < m_columns ? numbers.n[j] : 0);
    if (!m_insert.exec()) {
        error = TDM1::MessageOf(m_insert);
        return false;
    }
    return true;
}
