/*
 * Builds the SQL text that the archive windows of both games run, and keeps a cursor over the
 * archive's draw dates. Query templates name the table by a token (L81 or S81), which Sql swaps
 * for the game's table, LOTTO1 or SENAL81; the year queries write the table name in directly.
 * LoadDates fills the date list in ascending order, plus a parallel list of contest numbers for
 * SuperEnalotto, and stands on the last entry. The navigation methods and CardSql then work from
 * that position. Free functions beside the class propose the next draw date and run a single
 * statement.
 */
#include "archive/archive_browser.h"

#include "common/helpers.h"
#include "storage/sql_text.h"
#include "storage/tdm1.h"

#include <QSqlQuery>

namespace {

const QString LottoToken = QStringLiteral("L81");
const QString SenalToken = QStringLiteral("S81");

// Grouping on the date gives one row per draw date although each date has a row per wheel; the
// SuperEnalotto list also carries the contest number as a second column.
const QString LottoDateList =
    QStringLiteral(" select DATAESTRA  from L81       where 1=1  group by 1      order by 1     ");
const QString SenalDateList = QStringLiteral(
    " select DataEstra, Concorso  from S81       where 1=1  group by 1,2    order by 1     ");

QString LottoCard(const QString& d) {
    // The first part gives every wheel except RN the sort key 1, and the second part gives RN the
    // key 2, so ordering by 1,2 lists RN after all the other wheels, which come by their code.
    return QStringLiteral(" select 1,cast(Ruota as char(2)) as Ruota,n1,n2,n3,n4,n5  from L81   "
                          "                 where DATAESTRA = ") +
           d + QStringLiteral(" ") + QStringLiteral(" and Ruota <> ") + QStringLiteral("'RN'") +
           QStringLiteral(" ") + QStringLiteral(" union                         ") +
           QStringLiteral(" select 2,") + QStringLiteral("'RN'") +
           QStringLiteral(" as Ruota ,n1,n2,n3,n4,n5 ") +
           QStringLiteral(" from L81                  ") + QStringLiteral(" where DATAESTRA = ") +
           d + QStringLiteral(" ") + QStringLiteral(" and Ruota = ") + QStringLiteral("'RN'") +
           QStringLiteral(" ") + QStringLiteral(" order by 1,2                  ");
}

QString SenalCard(const QString& d) {
    return QStringLiteral(" select *  from S81                    where DATAESTRA = ") + d +
           QStringLiteral(" ");
}

// All wheels of a draw side by side: BA (alias b) leads, the others joined to it.
QString LottoListing(const QString& from, const QString& to) {
    // One alias letter per wheel, indexed like WheelLetters and WheelCodes; b is the leading BA
    // table.
    const QString aliases = QStringLiteral("bcfgmnprtvz");
    QStringList columns{QStringLiteral("b.DATAESTRA")};
    // Each wheel's five numbers become columns named by the wheel's letter and the position;
    // coalesce turns a number missing from an outer-joined wheel into 0.
    for (int w = 0; w < WheelCount; ++w)
        for (int k = 1; k <= 5; ++k)
            columns << QStringLiteral("coalesce(%1.N%2,0) as %3")
                           .arg(aliases[w])
                           .arg(k)
                           .arg(WheelLetters[w] + QString::number(k));
    QString sql = QStringLiteral(" select ") + columns.join(QStringLiteral(", ")) +
                  QStringLiteral(" from L81 b ");
    // Joining starts at index 1 because index 0 is the leading table itself; only dates that have
    // a BA row are listed, newest first.
    for (int w = 1; w < WheelCount; ++w)
        sql += QStringLiteral(" left outer join L81 %1 on %1.DATAESTRA = b.DATAESTRA and "
                              "%1.RUOTA = '%2' ")
                   .arg(aliases[w])
                   .arg(WheelCodes[w]);
    return sql + QStringLiteral(" where b.RUOTA = 'BA' and b.DATAESTRA >= ") + from +
           QStringLiteral(" and b.DATAESTRA <= ") + to + QStringLiteral(" order by 1 desc ");
}

QString SenalListing(const QString& from, const QString& to) {
    return QStringLiteral("   select *       from S81        where         DATAESTRA >= ") + from +
           QStringLiteral(" ") + QStringLiteral("   and DATAESTRA <= ") + to + QStringLiteral(" ") +
           QStringLiteral("   order by dataEstra desc ");
}

} // namespace

QString ApplyTableToken(const QString& templateText, const QString& token, const QString& table) {
    QString text = templateText;
    // The replacement matches plain text, so any other word that holds the token's three
    // characters, in any case, is rewritten too; for example ' from L81 ' becomes ' from LOTTO1 '.
    return text.replace(token, table, Qt::CaseInsensitive);
}

QDate ProposedDrawDate(const QDate& latest) {
    const auto drawDay = [](const QDate& date) {
        return date.dayOfWeek() == Qt::Tuesday || date.dayOfWeek() == Qt::Thursday ||
               date.dayOfWeek() == Qt::Saturday;
    };
    // An empty archive: the latest draw day up to today, a date that can already be entered.
    if (!latest.isValid()) {
        QDate date = QDate::currentDate();
        // Walking back from today stops at most two days earlier: on a Monday it reaches Saturday,
        // on a Wednesday Tuesday.
        while (!drawDay(date))
            date = date.addDays(-1);
        return date;
    }
    // Example: after a Saturday draw the loop passes Sunday and Monday and stops on Tuesday; after
    // a Tuesday draw it stops on Thursday.
    QDate date = latest.addDays(1);
    while (!drawDay(date))
        date = date.addDays(1);
    return date;
}

TArchiveBrowser::TArchiveBrowser(TDM1& dm, ArchiveGame game)
    : m_dm(dm)
    , m_game(game) {
    m_proposedDate = ProposedDrawDate(QDate());
}

QString TArchiveBrowser::Table() const {
    return m_game == ArchiveGame::Lotto ? QStringLiteral("LOTTO1") : QStringLiteral("SENAL81");
}

QString TArchiveBrowser::Sql(const QString& templateText) const {
    return ApplyTableToken(templateText, m_game == ArchiveGame::Lotto ? LottoToken : SenalToken,
                           Table());
}

void TArchiveBrowser::Reset() {
    m_dates.clear();
    m_contests.clear();
    m_position = -1;
}

bool TArchiveBrowser::LoadDates(QString& errorText) {
    // Emptying first means that a failed query leaves no dates and no current position.
    Reset();
    QSqlQuery query = m_dm.NewQuery();
    query.setForwardOnly(true);
    if (!m_dm.OpenQuery(query, Sql(m_game == ArchiveGame::Lotto ? LottoDateList : SenalDateList),
                        errorText))
        return false;
    while (query.next()) {
        m_dates << query.value(0).toDate();
        // A null QVariant for each Lotto date keeps the two lists the same length, so m_position
        // indexes both.
        m_contests << (m_game == ArchiveGame::Senal ? query.value(1) : QVariant());
    }
    // The dates come in ascending order, so the last index is the latest draw; an empty result
    // gives -1.
    m_position = int(m_dates.size()) - 1;
    m_latestDate = m_dates.isEmpty() ? QDate() : m_dates.constLast();
    // These two are set only after a successful read; on failure they keep their previous values.
    m_proposedDate = ProposedDrawDate(m_latestDate);
    return true;
}

QDate TArchiveBrowser::CurrentDate() const {
    return m_position >= 0 ? m_dates.at(m_position) : QDate();
}

QVariant TArchiveBrowser::CurrentContest() const {
    return m_position >= 0 ? m_contests.at(m_position) : QVariant();
}

void TArchiveBrowser::First() {
    if (!m_dates.isEmpty()) m_position = 0;
}

void TArchiveBrowser::Prior() {
    if (m_position > 0) --m_position;
}

void TArchiveBrowser::Next() {
    // With an empty list m_position is -1, so the first test keeps Next from moving to 0.
    if (m_position >= 0 && m_position < m_dates.size() - 1) ++m_position;
}

void TArchiveBrowser::Last() {
    m_position = int(m_dates.size()) - 1;
}

bool TArchiveBrowser::Locate(const QDate& date) {
    // indexOf gives the first matching entry; a date not in the list leaves the position
    // unchanged.
    const int at = int(m_dates.indexOf(date));
    if (at < 0) return false;
    m_position = at;
    return true;
}

QString TArchiveBrowser::CardSql() const {
    const QString d = DateToSqlLiteral(CurrentDate());
    return Sql(m_game == ArchiveGame::Lotto ? LottoCard(d) : SenalCard(d));
}

QString TArchiveBrowser::ListingSql(const QDate& from, const QDate& to) const {
    const QString f = DateToSqlLiteral(from);
    const QString t = DateToSqlLiteral(to);
    return Sql(m_game == ArchiveGame::Lotto ? LottoListing(f, t) : SenalListing(f, t));
}

QString TArchiveBrowser::DeleteSql(const QDate& date) const {
    // The token, not the table name, goes into the text, and Sql then replaces it; the statement
    // removes every row of the date, so every wheel of a Lotto draw.
    const QString table = m_game == ArchiveGame::Lotto ? LottoToken : SenalToken;
    return Sql(QStringLiteral(" delete from ") + table + QStringLiteral("  where DataEstra = ") +
               DateToSqlLiteral(date) + QStringLiteral(" "));
}

QDate TArchiveBrowser::CutOffDate() {
    return m_game == ArchiveGame::Lotto ? m_dm.GetLottoCutOffDate() : m_dm.GetSenalCutOffDate();
}

QString TArchiveBrowser::YearsSql() const {
    return QStringLiteral("select extract(year from DataEstra) as Anno from %1 group by 1 order "
                          "by 1 Desc")
        .arg(Table().toLower());
}

QString TArchiveBrowser::YearDatesSql() const {
    return QStringLiteral(" select dataEstra  from %1  where extract(year from DataEstra) = :ANNO "
                          " group by 1  order by 1 ")
        .arg(Table().toLower());
}

bool TArchiveBrowser::ReadYears(QList<int>& years, QString& errorText) {
    years.clear();
    QSqlQuery query = m_dm.NewQuery();
    query.setForwardOnly(true);
    if (!m_dm.OpenQuery(query, YearsSql(), errorText)) return false;
    while (query.next())
        years << query.value(0).toInt();
    return true;
}

bool TArchiveBrowser::ReadYearDates(int year, QList<QDate>& dates, QString& errorText) {
    dates.clear();
    // The error text is cleared here because the failure branches below fill it themselves;
    // ReadYears leaves that to OpenQuery.
    errorText.clear();
    QSqlQuery query = m_dm.NewQuery();
    query.setForwardOnly(true);
    if (!query.prepare(YearDatesSql())) {
        errorText = TDM1::MessageOf(query);
        return false;
    }
    query.bindValue(QStringLiteral(":ANNO"), year);
    if (!query.exec()) {
        errorText = TDM1::MessageOf(query);
        return false;
    }
    while (query.next())
        dates << query.value(0).toDate();
    return true;
}

bool RunStatement(TDM1& dm, const QString& sql, QString& message) {
    QString errorText;
    const bool ok = dm.ExecSql(QString(), sql, errorText);
    // mid(1) drops the first character of the error text, so ':message' becomes 'message'; on
    // success the message is emptied.
    message = ok ? QString() : errorText.mid(1);
    return ok;
}
