/*
 * Moves a Lotto draw between the archive tables (L81, lotto1) and the work table LOTTO_APPINS. For
 * a new date, InsertDrawSkeleton writes empty rows into the archive. FillEditTable then copies the
 * current card into LOTTO_APPINS with a PROG per row. The entry window reads and saves those rows
 * and converts between each row's five numbers and its separated list text. SaveDraw validates
 * every row and writes lotto1 for the date last.
 */
#include "archive/lotto_draw_entry.h"

#include "archive/archive_browser.h"
#include "archive/archive_lines.h"
#include "common/helpers.h"
#include "storage/sql_text.h"
#include "storage/tdm1.h"

#include <QSqlQuery>

#include <algorithm>

// The text to show after a save in which SaveDraw reported a number 0; "\r\n" splits it into two
// lines.
const QString ZeroWarningText = QStringLiteral(
    "Attenzione ! Ci sono alcuni numeri a Zero.\r\nse non indicano estrazione assente, "
    "correggerli !");

namespace {

QString NumberOrNull(const QVariant& value) {
    // A null number becomes the SQL word null, so the INSERT below leaves the column empty instead
    // of writing 0.
    return value.isNull() ? QStringLiteral("null") : QString::number(value.toInt());
}

} // namespace

QString JoinNumbers(const QVariant (&numbers)[5], QChar separator) {
    QStringList texts;
    for (const QVariant& n : numbers)
        if (!n.isNull()) texts << QString::number(n.toInt());
    // Example: {5, null, 17, 3, null} joined with ' ' gives "5 17 3"; the null numbers leave no
    // empty gaps between separators.
    return texts.join(separator);
}

bool InsertDrawSkeleton(TDM1& dm, const TArchiveBrowser& browser, const QDate& date,
                        QString& message) {
    // Example: "group by 2" groups by the select's second column, ruota, so each wheel already in
    // L81 gets exactly one new row at this date, with numestra 0.
    const QString n = DateToSqlLiteral(date);
    if (!browser.IsEmpty())
        return RunStatement(
            dm,
            browser.Sql(QStringLiteral(" insert into L81 (dataEstra,ruota,numestra)"
                                       "  select ") +
                        n + QStringLiteral(", ruota,0 ") + QStringLiteral("  from L81 ") +
                        QStringLiteral(" where 1=1 ") + QStringLiteral(" group by 2 ")),
            message);
    // No wheel to copy: the first draw of an archive gets every wheel.
    for (const QString& wheel : WheelCodes)
        if (!RunStatement(dm,
                          browser.Sql(QStringLiteral(" insert into L81 (dataEstra,ruota,numestra) "
                                                     " values (") +
                                      n + QStringLiteral(", ") + QuotedSqlText(wheel) +
                                      QStringLiteral(", 0) ")),
                          message))
            return false;
    // On an empty archive the loop returns false at the first failing insert; rows inserted before
    // that one are not removed here.
    return true;
}

bool FillEditTable(TDM1& dm, const TArchiveBrowser& browser, QChar separator, QString& message) {
    QString error;
    // The table is cleared first, so no row of a previously edited draw survives to get a PROG.
    if (!RunStatement(dm, QStringLiteral(" delete from lotto_APPINS where 1=1; "), error)) {
        message = QStringLiteral("Errore in clear appoggio 02:") + error;
        return false;
    }
    QSqlQuery card = dm.NewQuery();
    if (!dm.OpenQuery(card, browser.CardSql(), error)) {
        message = QStringLiteral("Errore in insert in appoggio 02:") + error;
        return false;
    }
    QList<QStringList> inserts;
    // The card's column 1 is the wheel and columns 2 to 6 are its five numbers; every row is read
    // into memory before any insert runs.
    while (card.next()) {
        QVariant numbers[5];
        for (int k = 0; k < 5; ++k)
            numbers[k] = card.value(2 + k);
        // The wheel comes from a CHAR expression: it arrives padded with blanks.
        QStringList values{QuotedSqlText(card.value(1).toString().trimmed())};
        for (const QVariant& n : numbers)
            values << NumberOrNull(n);
        values << QuotedSqlText(JoinNumbers(numbers, separator));
        inserts << values;
    }
    // Releases the card query's result before the inserts that follow run on the same database
    // object.
    card.finish();
    int prog = 0;
    for (QStringList values : std::as_const(inserts)) {
        // PROG counts from 1 in card order; ReadEditTable orders by it, so the entry window sees
        // the wheels in the card's order.
        values << QString::number(++prog);
        const QString sql =
            QStringLiteral(" insert into lotto_APPINS (ruota,n1,n2,n3,n4,n5,nums,prog)  values (  "
                           "   ") +
            values.join(QLatin1Char(',')) + QStringLiteral("     ); ");
        if (!RunStatement(dm, sql, error)) {
            message = QStringLiteral("Errore in insert in appoggio 02:") + error;
            return false;
        }
    }
    return true;
}

bool ReadEditTable(TDM1& dm, QList<LottoEditRow>& rows, QString& message) {
    // Cleared first, so on failure the caller holds no rows.
    rows.clear();
    QSqlQuery query = dm.NewQuery();
    if (!dm.OpenQuery(query,
                      QStringLiteral("select RUOTA, N1, N2, N3, N4, N5, NUMS, PROG from "
                                     "LOTTO_APPINS order by PROG"),
                      message))
        return false;
    while (query.next()) {
        LottoEditRow row;
        row.wheel = query.value(0).toString().trimmed();
        for (int k = 0; k < 5; ++k)
            row.numbers[k] = query.value(1 + k).isNull() ? QVariant() : query.value(1 + k).toInt();
        row.nums = query.value(6).toString();
        row.prog = query.value(7).toInt();
        rows << row;
    }
    return true;
}

bool SaveEditRow(TDM1& dm, const LottoEditRow& row, QString& message) {
    QSqlQuery update = dm.NewQuery();
    if (!update.prepare(QStringLiteral("update LOTTO_APPINS set N1 = ?, N2 = ?, N3 = ?, N4 = ?, "
                                       "N5 = ?, NUMS = ? where PROG = ?"))) {
        message = TDM1::MessageOf(update);
        return false;
    }
    for (int k = 0; k < 5; ++k)
        update.bindValue(k, row.numbers[k].isNull() ? QVariant(QMetaType::fromType<int>())
                                                    : row.numbers[k]);
    update.bindValue(5, row.nums);
    update.bindValue(6, row.prog);
    if (!update.exec()) {
        message = TDM1::MessageOf(update);
        return false;
    }
    return true;
}

bool RangeCheck(int n, QString& message) {
    // 0 passes because it marks a wheel not drawn. Example: 91 fails and sets message to
    // "Numero:91 fuori dai limiti (1-90)".
    if (n == 0 || (n >= 1 && n <= 90)) return true;
    message =
        QStringLiteral("Numero:") + QString::number(n) + QStringLiteral(" fuori dai limiti (1-90)");
    return false;
}

bool ChangeSeparator(TDM1& dm, QList<LottoEditRow>& rows, QChar oldSeparator, QChar newSeparator,
                     QString& message) {
    for (LottoEditRow& row : rows) {
        // Only the list text changes; the numbers are untouched. Rows before a failing save keep
        // their new text, both here and in the table.
        row.nums = row.nums.trimmed().replace(oldSeparator, newSeparator);
        QString error;
        if (!SaveEditRow(dm, row, error)) {
            message = QStringLiteral("Errore in cambio separatore :") + error;
            return false;
        }
    }
    return true;
}

bool ListsFromNumbers(TDM1& dm, QList<LottoEditRow>& rows, QChar separator, QString& message) {
    for (LottoEditRow& row : rows) {
        row.nums = JoinNumbers(row.numbers, separator);
        QString error;
        if (!SaveEditRow(dm, row, error)) {
            message = QStringLiteral("Errore in conversione da lista separata 01:") + error;
            return false;
        }
    }
    return true;
}

bool IsOutOfRange(const QVariant& number) {
    // A null number and 0 both pass; only a number below 0 or above 90 counts.
    return !number.isNull() && (number.toInt() < 0 || number.toInt() > 90);
}

bool ParseLists(TDM1& dm, QList<LottoEditRow>& rows, QChar separator, QString& message) {
    // Cleared so that a token that is not a number returns false with an empty message, which
    // callers can tell apart from a range or save error.
    message.clear();
    for (LottoEditRow& row : rows) {
        QString list = row.nums;
        QString tokens[5];
        for (QString& token : tokens)
            NextToken(list, separator, token);
        QVariant numbers[5];
        for (int k = 0; k < 5; ++k) {
            if (IsIntegerText(tokens[k])) {
                const int n = tokens[k].trimmed().toInt();
                if (!RangeCheck(n, message)) return false;
                numbers[k] = n;
            } else if (!tokens[k].trimmed().isEmpty()) {
                // Neither the row's numbers nor the table are changed for this row; rows handled
                // before it stay saved.
                return false;
            }
        }
        // The numbers are copied into the row only after all five tokens pass.
        std::copy(std::begin(numbers), std::end(numbers), std::begin(row.numbers));
        QString error;
        if (!SaveEditRow(dm, row, error)) {
            message = QStringLiteral("Errore in conversione da lista separata 01:") + error;
            return false;
        }
    }
    return true;
}

bool SaveDraw(TDM1& dm, const QDate& date, const QList<LottoEditRow>& rows, QString& message,
              bool& zeroFound) {
    // Every row is checked before anything is written, so any rejection leaves lotto1 untouched.
    zeroFound = false;
    // Every wheel is checked before any is written, so a refused confirmation changes nothing.
    for (const LottoEditRow& row : rows) {
        int present = 0;
        for (const QVariant& n : row.numbers) {
            if (n.isNull()) continue;
            ++present;
            if (n.toInt() == 0)
                zeroFound = true;
            else if (!RangeCheck(n.toInt(), message)) {
                // Example: 95 on wheel X gives "Ruota:X Numero:95 fuori dai limiti (1-90)".
                message = QStringLiteral("Ruota:") + row.wheel + QLatin1Char(' ') + message;
                return false;
            }
        }
        // Null numbers are not counted, so a wheel with four numbers is refused; zeros count as
        // present.
        if (present < 5) {
            message = QStringLiteral("Ruota:") + row.wheel +
                      QStringLiteral(" non completa. Se estrazione assente, usare lo 0 !");
            return false;
        }
        for (int j = 0; j < 5; ++j)
            for (int k = j + 1; k < 5; ++k)
                if (row.numbers[j].toInt() != 0 &&
                    row.numbers[j].toInt() == row.numbers[k].toInt()) {
                    message = QStringLiteral("Ruota:") + row.wheel + QStringLiteral(" Il numero ") +
                              QString::number(row.numbers[j].toInt()) +
                              QStringLiteral(" è ripetuto !");
                    return false;
                }
        // A wheel is drawn whole or not at all: "0 45 12 13 14" is no draw.
        message = LottoWheelProblem(row.wheel, {row.numbers[0].toInt(), row.numbers[1].toInt(),
                                                row.numbers[2].toInt(), row.numbers[3].toInt(),
                                                row.numbers[4].toInt()});
        // An empty message from LottoWheelProblem means the wheel passed; on overall success the
        // message is therefore left empty.
        if (!message.isEmpty()) return false;
    }
    // The wheels are written together or not at all: a wheel the database refuses takes back
    // the ones written before it. A confirmed draw is committed at once.
    const QString savepoint = QStringLiteral("LOTTO_DRAW_ENTRY");
    if (!dm.ExecSql(QString(), QStringLiteral("SAVEPOINT ") + savepoint, message)) return false;
    for (const LottoEditRow& row : rows) {
        // Every number is non-null here, because each row passed the five-present check above.
        const auto n = [&](int k) { return QString::number(row.numbers[k].toInt()); };
        const QString sql = QStringLiteral(" UPDATE lotto1  set       n1 = ") + n(0) +
                            QStringLiteral(" ") + QStringLiteral("     ,n2 = ") + n(1) +
                            QStringLiteral(" ") + QStringLiteral("     ,n3 = ") + n(2) +
                            QStringLiteral(" ") + QStringLiteral("     ,n4 = ") + n(3) +
                            QStringLiteral(" ") + QStringLiteral("     ,n5 = ") + n(4) +
                            QStringLiteral(" ") + QStringLiteral("  where Ruota = ") +
                            QuotedSqlText(row.wheel) + QStringLiteral(" ") +
                            QStringLiteral("    and DataEstra = ") + DateToSqlLiteral(date) +
                            QStringLiteral(" ") + QStringLiteral("     ");
        if (!dm.ExecSql(QString(), sql, message)) {
            QString ignored;
            // Rolls back to the savepoint, undoing the wheels already updated; its own error is
            // discarded so that message keeps the failed update's error.
            dm.ExecSql(QString(), QStringLiteral("ROLLBACK TO SAVEPOINT ") + savepoint, ignored);
            return false;
        }
    }
    // Success is reported only when the commit succeeds; otherwise the message carries
    // TakeLastError's text behind its own heading.
    if (dm.Commit()) return true;
    message = QStringLiteral("Errore in registrazione estrazione:\r\n") + dm.TakeLastError();
    return false;
}
