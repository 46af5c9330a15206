/*
 * Tests reading, loading and updating Lotto and SuperEnalotto archive files: parsing one line in
 * each layout, reading whole files (published layouts, zip, UTF-16, size limits), replacing a
 * table with a file, adding only new draws, the replace preview, and the sortavo-cli commands.
 * Helpers in the anonymous namespace build inputs, such as a fixture with one line inserted or a
 * zip made in memory with QuaZip or byte by byte with zlib. Other helpers read tables back as
 * ordered text snapshots, so a test can compare a table before and after an operation. Tests that
 * touch the database open a TestProgramFolder of their own. Command-line tests run the built
 * program as a separate process on that folder's database file, then reopen the module to check
 * the tables.
 */
#include "archive/archive_file.h"
#include "common/helpers.h"
#include "common/progress.h"
#include "storage/tdm1.h"
#include "tests/support/test_db.h"
#include "tests/support/test_sql.h"

#include <QBuffer>
#include <QDataStream>
#include <QDate>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringEncoder>
#include <QtTest>

#include <quazip.h>
#include <quazipfile.h>
#include <zlib.h>

namespace {

// Own-layout fixtures. Once loaded, the Lotto one gives 22 LOTTO1 rows and the SuperEnalotto one 3
// SENAL81 rows; several tests below count on those numbers.
const QString LottoFixture =
    QStringLiteral(SORTAVO_FIXTURES_DIR "/archive/lotto_tre_estrazioni.fl8");
const QString SenalFixture = QStringLiteral(SORTAVO_FIXTURES_DIR "/archive/senal_tre_concorsi.fs8");

// Any game other than Lotto maps to SENAL81.
QString TableOf(ArchiveGame game) {
    return game == ArchiveGame::Lotto ? QStringLiteral("LOTTO1") : QStringLiteral("SENAL81");
}

// Every row of a table as text, in a fixed order: two equal snapshots mean equal content.
QStringList Snapshot(TDM1& dm, const QString& table) {
    // Works on the module it is given, unlike TableRows in the shared header, which always uses
    // DM1(); this lets a test snapshot a module it has just reopened.
    QSqlQuery query = dm.NewQuery();
    QString error;
    // LOTTO1 holds one row per wheel for each date, so RUOTA is added to make the order total and
    // two snapshots of the same content come out in the same order; SENAL81 is ordered by date
    // alone.
    const QString order = table == QLatin1String("LOTTO1") ? QStringLiteral("DATAESTRA, RUOTA")
                                                           : QStringLiteral("DATAESTRA");
    // A failed query gives a one-item list holding the error. A comparison then fails and shows
    // the reason, instead of two empty lists passing as equal.
    if (!dm.OpenQuery(query, QStringLiteral("select * from %1 order by %2").arg(table, order),
                      error))
        return {QStringLiteral("error: ") + error};
    QStringList rows;
    while (query.next()) {
        QStringList fields;
        const QSqlRecord record = query.record();
        // Null becomes the word "null", so it stays distinct from an empty string or 0. A LOTTO1
        // row reads like "2003-02-01|BA|1|2|3|4|5|10|0|0".
        for (int i = 0; i < record.count(); ++i)
            fields << (record.isNull(i) ? QStringLiteral("null") : record.value(i).toString());
        rows << fields.join(QLatin1Char('|'));
    }
    return rows;
}

// The first column of every row of a query, as text.
QStringList TableRowsOf(TDM1& dm, const QString& sql) {
    // Only column 0 is read; callers select a single column.
    QSqlQuery query = dm.NewQuery();
    QString error;
    if (!dm.OpenQuery(query, sql, error)) return {QStringLiteral("error: ") + error};
    QStringList rows;
    // Dates are written in ISO form, so FL_LASTUPDATE compares as "2026-03-09" whatever the
    // driver's own date text is. Every other type goes through QVariant::toString.
    while (query.next())
        rows << (query.value(0).typeId() == QMetaType::QDate
                     ? query.value(0).toDate().toString(Qt::ISODate)
                     : query.value(0).toString());
    return rows;
}

// Writes `content` into the temporary directory and returns the full path. qFatal stops the whole
// test run if the file cannot be opened, because every check that follows would read a missing
// file. The QFile closes, and so flushes, when it leaves scope, before the caller reads the path.
QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& content) {
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) qFatal("fixture not written");
    file.write(content);
    return path;
}

// Returns the whole file as raw bytes; an unreadable fixture aborts the run, like WriteFile.
QByteArray ReadFixture(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) qFatal("fixture not read");
    return file.readAll();
}

// The good fixture with one line put in the middle.
QByteArray WithLineInTheMiddle(const QString& fixture, const QByteArray& line) {
    // With a trailing newline the split ends with an empty item, and it counts in size(). The
    // inserted line's 1-based number is size()/2 + 1, which the bad-file tests expect as "riga 13"
    // for the Lotto fixture and "riga 3" for the SuperEnalotto one. Joining with '\n' keeps every
    // other byte as it was.
    QList<QByteArray> lines = ReadFixture(fixture).split('\n');
    lines.insert(lines.size() / 2, line);
    return lines.join('\n');
}

ArchiveLoadResult Load(TDM1& dm, ArchiveGame game, const QString& path) {
    // The progress object lives only for the call; tests that need one across calls build their
    // own NullProgress.
    NullProgress progress;
    return LoadArchiveFile(dm, game, path, progress);
}

// A line read in `layout`: its values, "text" for a skipped line, or "! " + the reason.
QString Parsed(ArchiveGame game, ArchiveLayout layout, const QString& line) {
    ArchiveDraw draw;
    QString reason;
    // The switch covers the three LineKind values. A refused line gives the reason after "! " and
    // a text line gives "text"; neither reads `draw`.
    switch (ParseArchiveLine(game, layout, line, draw, reason)) {
    case LineKind::Refused:
        return QStringLiteral("! ") + reason;
    case LineKind::Text:
        return QStringLiteral("text");
    case LineKind::Draw:
        break;
    }
    // Built as the ISO date, then the wheel code (Lotto only), then "#" and the draw number only
    // when the line carried one, then DrawNumbers. Example: "01.02.2003|BA|1|2|3|4|5|10" gives
    // "2003-02-01 BA #10 1 2 3 4 5".
    QStringList texts{draw.date.toString(Qt::ISODate)};
    if (game == ArchiveGame::Lotto) texts << WheelCodes.at(draw.wheel);
    if (draw.numbered) texts << QStringLiteral("#") + QString::number(draw.number);
    texts << DrawNumbers(game, draw);
    return texts.join(QLatin1Char(' '));
}

// One file in a zip, deflated or stored as it is.
QByteArray Zipped(const QByteArray& content, bool deflate = true) {
    // The zip is written into a QBuffer over `bytes`, so nothing touches the disk; the member is
    // always named "estrazioni.txt".
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QuaZip zip(&buffer);
    if (!zip.open(QuaZip::mdCreate)) qFatal("zip not created");
    QuaZipFile file(&zip);
    // Method Z_DEFLATED at Z_BEST_SPEED, or method 0 at level 0 (stored). Stored data sits
    // unchanged at a fixed offset, which lets damagedOrHugeFilesAreRefused flip one byte in it.
    if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(QStringLiteral("estrazioni.txt")), nullptr,
                   0, deflate ? Z_DEFLATED : 0, deflate ? Z_BEST_SPEED : 0))
        qFatal("zip member not created");
    file.write(content);
    // The member is closed before the zip, so its sizes and CRC are final when the central
    // directory is written.
    file.close();
    zip.close();
    return bytes;
}

// `draws` Lotto draws of every wheel in our own layout, three a week from 1950, each line
// blank-padded to 64 bytes: a piece read from a damaged zip ends with a whole line.
QByteArray LottoArchiveText(int draws) {
    QByteArray text;
    // The loop steps the date after ++d, so the gap depends on the new d. From 03/01/1950 the
    // dates run 05/01 (d=1, +2), 08/01 (d=2, +3), 10/01 (d=3, +2), 12/01 (d=4, +2), 15/01 (d=5,
    // +3): three draws in every seven days.
    QDate date(1950, 1, 3);
    for (int d = 0; d < draws; ++d, date = date.addDays(d % 3 == 2 ? 3 : 2))
        for (int w = 0; w < WheelCodes.size(); ++w) {
            QByteArray line = date.toString(QStringLiteral("dd.MM.yyyy")).toLatin1() + '|' +
                              WheelCodes.at(w).toLatin1();
            // The numbers stay in 1..90. Within a line they differ by multiples of 17 (0, 17, 34,
            // 51, 68) modulo 90, so the five never repeat and no line is refused as a repeated
            // number.
            for (int k = 0; k < 5; ++k)
                line += '|' + QByteArray::number(1 + (d * 7 + w * 11 + k * 17) % 90);
            // A line is at most 28 bytes, and leftJustified pads it to 63 without cutting, so with
            // '\n' every line is exactly 64 bytes. A cut at a multiple of 64 then falls on a line
            // boundary.
            text += line.leftJustified(63, ' ') + '\n';
        }
    return text;
}

// A zip whose one member declares `text` (its size and CRC) but whose deflate stream holds
// only the first `kept` bytes and then stops: "invalid compressed data" to a zip tester.
QByteArray ZipWithStreamCut(const QByteArray& text, qsizetype kept) {
    // Raw deflate (windowBits -15, no zlib header), as a zip member needs.
    z_stream stream{};
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    // deflateBound for `kept` input bytes, plus slack, so one deflate call cannot run out of
    // output space.
    QByteArray data(qsizetype(deflateBound(&stream, uLong(kept))) + 64, Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.constData()));
    stream.avail_in = uInt(kept);
    stream.next_out = reinterpret_cast<Bytef*>(data.data());
    stream.avail_out = uInt(data.size());
    // Only the first `kept` bytes go in. Z_SYNC_FLUSH writes them out aligned to a byte, but no
    // final block is written, so an inflater reaches the end of the data without the stream ever
    // ending.
    deflate(&stream, Z_SYNC_FLUSH);
    data.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    // The CRC and, below, the uncompressed size describe the whole of `text`, so the headers
    // promise more than the stream holds.
    const quint32 crc =
        quint32(crc32(0, reinterpret_cast<const Bytef*>(text.constData()), uInt(text.size())));
    const QByteArray name = "estrazioni.txt";
    QByteArray local, central, end;
    QDataStream l(&local, QIODevice::WriteOnly), c(&central, QIODevice::WriteOnly),
        e(&end, QIODevice::WriteOnly);
    for (QDataStream* out : {&l, &c, &e})
        out->setByteOrder(QDataStream::LittleEndian);
    // Local file header (signature, version 20, flags 0, method 8 = deflate, a zero 32-bit time
    // and date, CRC, compressed and uncompressed size, name length, extra length 0): 30 bytes,
    // followed by the name.
    l << quint32(0x04034b50) << quint16(20) << quint16(0) << quint16(8) << quint32(0) << crc
      << quint32(data.size()) << quint32(text.size()) << quint16(name.size()) << quint16(0);
    // Central directory entry for the same member, with comment length, disk, attributes and a
    // local header offset of 0, since the member starts the file.
    c << quint32(0x02014b50) << quint16(20) << quint16(20) << quint16(0) << quint16(8) << quint32(0)
      << crc << quint32(data.size()) << quint32(text.size()) << quint16(name.size()) << quint16(0)
      << quint16(0) << quint16(0) << quint16(0) << quint32(0) << quint32(0);
    // The central directory begins after the local header, its name and the cut data.
    const quint32 centralAt = quint32(local.size() + name.size() + data.size());
    // End of central directory record: disk numbers 0, one entry on the disk and in all, the
    // central directory's size including its name, its offset, and no comment.
    e << quint32(0x06054b50) << quint16(0) << quint16(0) << quint16(1) << quint16(1)
      << quint32(central.size() + name.size()) << centralAt << quint16(0);
    return local + name + data + central + name + end;
}

int RunCli(const QStringList& args, QString* err = nullptr, QString* out = nullptr) {
    QProcess process;
    // Starts the built command-line program from the build's program directory with the given
    // arguments.
    process.start(QStringLiteral(SORTAVO_PROGRAM_DIR "/sortavo-cli"), args);
    // Waits up to 120 s.
    process.waitForFinished(120000);
    if (err) *err = QString::fromUtf8(process.readAllStandardError());
    if (out) *out = QString::fromUtf8(process.readAllStandardOutput());
    // Gives the exit code on a normal exit and -1 on a crash, so a test expecting 1 or 2 does not
    // pass by accident. Stderr and stdout are copied only when the caller asks for them.
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

} // namespace

// QtTest runs each private slot as a test; a slot ending in _data fills the table of rows for the
// slot of the same name.
class TestArchiveFile : public QObject {
    Q_OBJECT

private slots:
    void lines_data() {
        QTest::addColumn<bool>("lotto");
        QTest::addColumn<int>("layout");
        QTest::addColumn<QString>("line");
        // The layout is stored as an int and cast back to ArchiveLayout in lines().
        QTest::addColumn<QString>("parsed"); // values, "text", or "! " + the reason

        // L and S pick the game of a row: Lotto or SuperEnalotto.
        const bool L = true, S = false;
        const int own = int(ArchiveLayout::Own), lottoColumns = int(ArchiveLayout::LottoColumns),
                  senalColumns = int(ArchiveLayout::SenalColumns);
        // The wheel codes in the order the refusal message lists them.
        const QString wheels = QStringLiteral("BA, CA, FI, GE, MI, NA, PA, RM, TO, VE, RN");
        QTest::newRow("lotto full") << L << own << "01.02.2003|BA|1|2|3|4|5|10"
                                    << "2003-02-01 BA #10 1 2 3 4 5";
        // No "#" in the result: the parser leaves the draw unnumbered, and loading numbers it by
        // date (see lottoFileReplacesTheArchive).
        QTest::newRow("no draw number: numbered later by date")
            << L << own << "01.02.2003|CA|1|2|3|4|5"
            << "2003-02-01 CA 1 2 3 4 5";
        // A line short of numbers is refused; no earlier value is reused to fill it.
        QTest::newRow("short line refused, nothing repeated") << L << own << "10.01.2024|RN|12|4"
                                                              << "! N3 mancante";
        QTest::newRow("date alone") << L << own << "01.02.2003"
                                    << "! Ruota mancante";
        // Blanks around fields, a date without leading zeros and an all-zero wheel are all
        // accepted. The blank at the start is already removed by the trimmed() in lines(), so the
        // blanks that reach the parser are the inner ones.
        QTest::newRow("blanks, leading zeros, wheel not drawn")
            << L << own << " 1.2.2003 | RN | 0 | 0 |0|0|0| 7"
            << "2003-02-01 RN #7 0 0 0 0 0";
        // In the own layout, fields after the draw number are dropped; the columns layout refuses
        // them instead (see "official layout, a field too many").
        QTest::newRow("fields past the last ignored")
            << L << own << "01.02.2003|BA|1|2|3|4|5|10|x|y"
            << "2003-02-01 BA #10 1 2 3 4 5";
        QTest::newRow("same number twice") << L << own << "01.02.2003|BA|7|7|7|7|7|1"
                                           << "! Numero 7 ripetuto nella stessa estrazione";
        QTest::newRow("letter in a number") << L << own << "01.02.2003|BA|1|2|3a|4|5|10"
                                            << "! N3 \"3a\" non valido: atteso un numero da 0 a 90";
        QTest::newRow("91") << L << own << "01.02.2003|BA|1|2|3|4|91|10"
                            << "! N5 \"91\" non valido: atteso un numero da 0 a 90";
        QTest::newRow("negative number") << L << own << "01.02.2003|BA|-1|2|3|4|5|10"
                                         << "! N1 \"-1\" non valido: atteso un numero da 0 a 90";
        QTest::newRow("negative draw number")
            << L << own << "01.02.2003|BA|1|2|3|4|5|-4"
            << "! Numero estrazione \"-4\" non valido: atteso un numero intero da 0 in su";
        // 2147483648 is one more than the largest signed 32-bit integer.
        QTest::newRow("draw number beyond INTEGER")
            << L << own << "01.02.2003|BA|1|2|3|4|5|2147483648"
            << "! Numero estrazione \"2147483648\" non valido: atteso un numero intero da 0 in su";
        // Refused as a draw number like any other bad text, so the field never reaches an SQL
        // statement.
        QTest::newRow("SQL in a field")
            << L << own << "01.02.2003|BA|1|2|3|4|5|10); delete from LOTTO1; --"
            << "! Numero estrazione \"10); delete from LOTTO1; --\" non valido: atteso un numero "
               "intero da 0 in su";
        QTest::newRow("empty field") << L << own << "01.02.2003|BA|1||3|4|5|10"
                                     << "! N2 mancante";
        QTest::newRow("impossible date")
            << L << own << "31.02.2003|BA|1|2|3|4|5|10"
            << "! Data \"31.02.2003\" non valida: attesa una data del calendario GG.MM.AAAA, "
               "GG/MM/AAAA, AAAA/MM/GG o AAAA-MM-GG";
        QTest::newRow("not a leap year")
            << L << own << "29.02.2001|BA|1|2|3|4|5|10"
            << "! Data \"29.02.2001\" non valida: attesa una data del calendario GG.MM.AAAA, "
               "GG/MM/AAAA, AAAA/MM/GG o AAAA-MM-GG";
        QTest::newRow("quote in the date")
            << L << own << "01.02.2003'|BA|1|2|3|4|5|10"
            << "! Data \"01.02.2003'\" non valida: attesa una data del calendario GG.MM.AAAA, "
               "GG/MM/AAAA, AAAA/MM/GG o AAAA-MM-GG";
        QTest::newRow("unknown wheel")
            << L << own << "01.02.2003|XX|1|2|3|4|5|10"
            << QStringLiteral("! Ruota \"XX\" sconosciuta: attesa una di ") + wheels;
        // "nz" is read as RN, in any case, and a year-first ISO date is accepted.
        QTest::newRow("aliases and any case") << L << own << "2003-02-01|nz|1|2|3|4|5"
                                              << "2003-02-01 RN 1 2 3 4 5";
        QTest::newRow("a line that is no draw") << L << own << "Estrazioni del Lotto"
                                                << "text";
        // A wheel is not drawn (all five 0) or drawn whole; dates from 1871 to tomorrow.
        const QString partlyZero = QStringLiteral(
            " non ammessi. Una ruota non estratta ha tutti e cinque i numeri a 0, una ruota "
            "estratta cinque numeri diversi da 1 a 90");
        QTest::newRow("wheel partly zero")
            << L << own << "01.02.2003|BA|0|45|12|13|14|10"
            << QStringLiteral("! Ruota BA: numeri 0 45 12 13 14") + partlyZero;
        // The same rule in the tab-separated columns layout, where the wheel also goes through its
        // alias.
        QTest::newRow("wheel partly zero, columns")
            << L << lottoColumns << "2003/02/01	NZ	0	5	0	7	9"
            << QStringLiteral("! Ruota RN: numeri 0 5 0 7 9") + partlyZero;
        QTest::newRow("date far in the future") << L << own << "31.12.9999|BA|1|2|3|4|5|10"
                                                << "! Data 31/12/9999 non ammessa: è nel futuro";
        QTest::newRow("date before the archive")
            << L << own << "31.12.1870|BA|1|2|3|4|5|10"
            << "! Data 31/12/1870 non ammessa: anteriore al 01/01/1871, la prima data "
               "dell'archivio delle estrazioni";
        // In the columns layout the date is found even when the contest comes before it.
        QTest::newRow("senal date in the future, contest first")
            << S << senalColumns << "15,9999-02-02,11,12,13,14,15,16,17,18"
            << "! Data 02/02/9999 non ammessa: è nel futuro";

        // The published layout: year-first slashed date, a lowercase alias ("ro" gives RM), no
        // draw number.
        QTest::newRow("official layout")
            << L << lottoColumns << "2024/01/02\tro\t58\t22\t47\t49\t69"
            << "2024-01-02 RM 58 22 47 49 69";
        // Runs of blanks act as one separator, and a day-first slashed date is read too.
        QTest::newRow("blanks, day first") << L << lottoColumns << "02/01/2024  NZ 1 2  3 4 5"
                                           << "2024-01-02 RN 1 2 3 4 5";
        QTest::newRow("official layout, a number short")
            << L << lottoColumns << "2024/01/02\tBA\t58\t22\t47\t49"
            << "! N5 mancante";
        // The columns layout accepts one draw number after the five numbers ("1" here) and refuses
        // the field after it.
        QTest::newRow("official layout, a field too many")
            << L << lottoColumns << "2024/01/02\tBA\t58\t22\t47\t49\t69\t1\tx"
            << "! Campo in più \"x\": attesi data, ruota, cinque numeri e il numero di "
               "estrazione";

        // Own layout for SuperEnalotto: date, contest, six numbers, Jolly, SuperStar, printed with
        // the J and S prefixes.
        QTest::newRow("senal full") << S << own << "01.02.2003|10|1|2|3|4|5|6|7|8"
                                    << "2003-02-01 #10 1 2 3 4 5 6 J7 S8";
        QTest::newRow("no SuperStar: 0, not the Jolly") << S << own << "01.02.2003|10|1|2|3|4|5|6|7"
                                                        << "2003-02-01 #10 1 2 3 4 5 6 J7 S0";
        QTest::newRow("no Jolly nor SuperStar") << S << own << "01.02.2003|10|1|2|3|4|5|6"
                                                << "2003-02-01 #10 1 2 3 4 5 6 J0 S0";
        QTest::newRow("five numbers") << S << own << "01.02.2003|10|1|2|3|4|5"
                                      << "! N6 mancante";
        QTest::newRow("Jolly among the six")
            << S << own << "01.02.2003|10|1|2|3|4|5|6|2|8"
            << "! Numero Jolly 2 uguale a uno dei sei numeri estratti";
        QTest::newRow("senal same number twice") << S << own << "01.02.2003|10|1|2|3|4|5|5|7|8"
                                                 << "! Numero 5 ripetuto nella stessa estrazione";
        // The six main numbers run from 1 to 90; the Jolly and SuperStar allow 0 (see "superstar
        // 91").
        QTest::newRow("senal N1 0") << S << own << "01.02.2003|10|0|2|3|4|5|6|7|8"
                                    << "! N1 \"0\" non valido: atteso un numero da 1 a 90";
        QTest::newRow("superstar 91")
            << S << own << "01.02.2003|10|1|2|3|4|5|6|7|91"
            << "! Numero SuperStar \"91\" non valido: atteso un numero da 0 a 90";
        QTest::newRow("negative contest")
            << S << own << "01.02.2003|-3|1|2|3|4|5|6|7|8"
            << "! Concorso \"-3\" non valido: atteso un numero intero da 1 in su";
        QTest::newRow("contest with a quote")
            << S << own << "01.02.2003|10'|1|2|3|4|5|6|7|8"
            << "! Concorso \"10'\" non valido: atteso un numero intero da 1 in su";

        // An empty column before the Jolly is skipped, not read as 0.
        QTest::newRow("columns, empty column before the Jolly")
            << S << senalColumns << "06/02/2010;10;20;30;40;50;60;;70;80"
            << "2010-02-06 10 20 30 40 50 60 J70 S80";
        // Double quotes round fields are removed; with eight fields the SuperStar is 0.
        QTest::newRow("columns, tabs, quotes, no SuperStar")
            << S << senalColumns << "\"2010-02-02\"\t\"11\"\t12\t13\t14\t15\t16\t17"
            << "2010-02-02 11 12 13 14 15 16 J17 S0";
        QTest::newRow("columns, contest first")
            << S << senalColumns << "15,2010-02-02,11,12,13,14,15,16,17,18"
            << "2010-02-02 #15 11 12 13 14 15 16 J17 S18";
        QTest::newRow("columns, a number short") << S << senalColumns << "2010-02-02;11;12;13;14;15"
                                                 << "! N6 mancante";
        // A row of column names is a text line, not a refused draw.
        QTest::newRow("columns, header") << S << senalColumns << "Data;N1;N2;N3;N4;N5;N6;Jolly"
                                         << "text";
    }
    void lines() {
        QFETCH(bool, lotto);
        QFETCH(int, layout);
        QFETCH(QString, line);
        QFETCH(QString, parsed);
        // The line is trimmed before parsing, as each row's expected result assumes.
        QCOMPARE(Parsed(lotto ? ArchiveGame::Lotto : ArchiveGame::Senal, ArchiveLayout(layout),
                        line.trimmed()),
                 parsed);
    }

    // A refused megabyte line is shown cut, in the message and in the reason.
    void hugeLineIsShownCut() {
        // A number field of 2^20 nines.
        const QString number = QString(1 << 20, QLatin1Char('9'));
        const QByteArray line = "01.02.2003|BA|1|2|" + number.toLatin1() + "|4|5";
        const ArchiveFileContent content = ReadArchiveBytes(ArchiveGame::Lotto, line);
        QVERIFY(!content.ok);
        // The message stays under 500 characters although the line is over a megabyte long.
        QVERIFY2(content.message.size() < 500, qPrintable(QString::number(content.message.size())));
        const QString cut = QStringLiteral("999") + QChar(0x2026);
        // The cut, three nines and an ellipsis, appears twice: once in the quoted line and once in
        // the reason.
        QCOMPARE(content.message.count(cut), 2);
        QVERIFY(content.message.endsWith(QStringLiteral(" (riga 1 del file)")));
    }

    void lottoFileReplacesTheArchive() {
        TestProgramFolder folder;
        auto dm = folder.OpenModule();
        QString error;
        // A committed 2016 row that is not in the fixture; after the load it must be gone, since
        // the table holds exactly the fixture's 22 rows.
        QVERIFY(dm->ExecSql(QString(),
                            QStringLiteral("insert into LOTTO1 (DATAESTRA, RUOTA, N1, N2, N3, N4, "
                                           "N5, NUMESTRA) values ('09.04.2016', 'BA', 1, 2, 3, 4, "
                                           "5, 1)"),
                            error));
        QVERIFY(dm->Commit());
        // Work pending in the shared transaction (here a contest of the other game) is kept.
        QVERIFY(dm->ExecSql(QString(),
                            QStringLiteral("insert into SENAL81 (DATAESTRA, CONCORSO, N1) values "
                                           "('10.04.2016', 5, 1)"),
                            error));

        // The SENAL81 insert above is still uncommitted when the load runs.
        const ArchiveLoadResult result = Load(*dm, ArchiveGame::Lotto, LottoFixture);
        QVERIFY2(result.ok, qPrintable(result.message));
        QCOMPARE(result.rows, 22);
        QCOMPARE(dm->LottoCutOffDate, QDate(2003, 2, 4));

        const QStringList rows = Snapshot(*dm, QStringLiteral("LOTTO1"));
        QCOMPARE(rows.size(), 22);
        QCOMPARE(rows.at(0), QStringLiteral("2003-02-01|BA|1|2|3|4|5|10|0|0"));
        // The fixture's CA line has no draw number and gets 1 from its date.
        QCOMPARE(rows.at(1), QStringLiteral("2003-02-01|CA|1|2|3|4|5|1|0|0")); // numbered by date
        QVERIFY(rows.contains(QStringLiteral("2003-02-01|FI|11|22|33|44|55|10|0|0")));
        // An all-zero wheel is stored as a not-drawn wheel.
        QVERIFY(rows.contains(QStringLiteral("2003-02-01|RN|0|0|0|0|0|10|0|0")));
        // Closing and reopening proves the new rows and the pending SENAL81 row were committed,
        // not kept only in the open connection.
        dm->CloseDatabase();
        auto reopened = folder.OpenModule();
        QCOMPARE(Snapshot(*reopened, QStringLiteral("SENAL81")).size(), 1);
        QCOMPARE(Snapshot(*reopened, QStringLiteral("LOTTO1")), rows);
    }

    void senalFileReplacesTheArchive() {
        TestProgramFolder folder;
        auto dm = folder.OpenModule();
        const ArchiveLoadResult result = Load(*dm, ArchiveGame::Senal, SenalFixture);
        QVERIFY2(result.ok, qPrintable(result.message));
        QCOMPARE(result.rows, 3);
        // The SuperEnalotto load sets SenalCutOffDate as the Lotto load sets LottoCutOffDate.
        QCOMPARE(dm->SenalCutOffDate, QDate(2003, 2, 6));
        const QStringList rows = Snapshot(*dm, QStringLiteral("SENAL81"));
        QCOMPARE(rows.size(), 3);
        // DATAESTRA reads back as a date-time; the prefix checks date, contest 11, the six
        // numbers, Jolly and SuperStar, and leaves the remaining columns unchecked.
        QVERIFY(rows.at(1).startsWith(
            QStringLiteral("2003-02-04T00:00:00.000|11|12|45|3|89|90|7|0|0|")));
    }

    // Each bad file leaves the archive exactly as it was, with the line named in the message.
    void badFileLeavesTheArchive_data() {
        QTest::addColumn<bool>("lotto");
        QTest::addColumn<QByteArray>("badLine");
        // The test checks this as a prefix of the message's third line, which gives the line
        // number as "riga N del file".
        QTest::addColumn<QString>("reason"); // last line of the message
        QTest::newRow("letter in a number")
            << true << QByteArray("05.02.2003|BA|1|2|x|4|5|12")
            << "N3 \"x\" non valido: atteso un numero da 0 a 90 (riga 13 del file)";
        QTest::newRow("impossible date")
            << true << QByteArray("30.02.2003|BA|1|2|3|4|5|12")
            << "Data \"30.02.2003\" non valida: attesa una data del calendario GG.MM.AAAA, "
               "GG/MM/AAAA, AAAA/MM/GG o AAAA-MM-GG (riga 13 del file)";
        QTest::newRow("unknown wheel")
            << true << QByteArray("05.02.2003|QQ|1|2|3|4|5|12")
            << "Ruota \"QQ\" sconosciuta: attesa una di BA, CA, FI, GE, MI, NA, PA, RM, TO, VE, RN "
               "(riga 13 del file)";
        QTest::newRow("quote") << true << QByteArray("05.02.2003|BA|1|2|3|4|5|12' or '1'='1")
                               << "Numero estrazione \"12' or '1'='1\" non valido: atteso un "
                                  "numero intero da 0 in su (riga 13 del file)";
        QTest::newRow("semicolon") << true << QByteArray("05.02.2003|BA|1;delete from LOTTO1|2|3")
                                   << "N1 \"1;delete from LOTTO1\" non valido: atteso un numero "
                                      "da 0 a 90 (riga 13 del file)";
        // A second, different line for an existing date and wheel is refused and names the first
        // one's line.
        QTest::newRow("same date and wheel, other numbers")
            << true << QByteArray("01.02.2003|BA|9|8|7|6|5|10")
            << "Estrazione diversa da quella della riga 1 per la stessa data e ruota: "
               "01.02.2003|BA|1|2|3|4|5|10 (riga 13 del file)";
        QTest::newRow("senal jolly 91") << false << QByteArray("08.02.2003|13|1|2|3|4|5|6|91|1")
                                        << "Numero Jolly \"91\" non valido: atteso un numero da 0 "
                                           "a 90 (riga 3 del file)";
        QTest::newRow("senal same date")
            << false << QByteArray("04.02.2003|13|1|2|3|4|5|6|7|8")
            << "Estrazione diversa da quella della riga 2 per la stessa data: "
               "04.02.2003|11|12|45|3|89|90|7|0|0 (riga 3 del file)";
        // A contest number may appear only once in a year.
        QTest::newRow("contest number twice in a year")
            << false << QByteArray("05.02.2003|11|1|2|3|4|5|6|7|8")
            << "Concorso 11 del 2003 già usato alla riga 2: 04.02.2003|11|12|45|3|89|90|7|0|0 "
               "(riga 3 del file)";
        QTest::newRow("text between two draws")
            << false << QByteArray("Concorsi del 2003")
            << "Riga non riconosciuta tra due estrazioni: attesa una data all'inizio (riga 3 "
               "del file)";
    }
    void badFileLeavesTheArchive() {
        QFETCH(bool, lotto);
        QFETCH(QByteArray, badLine);
        QFETCH(QString, reason);
        const ArchiveGame game = lotto ? ArchiveGame::Lotto : ArchiveGame::Senal;
        const QString fixture = lotto ? LottoFixture : SenalFixture;
        TestProgramFolder folder;
        auto dm = folder.OpenModule();
        // The good fixture is loaded first, so `before` is a full archive that a failed load must
        // not touch.
        QVERIFY(Load(*dm, game, fixture).ok);
        const QStringList before = Snapshot(*dm, TableOf(game));

        QTemporaryDir dir;
        const QString path =
            WriteFile(dir, QStringLiteral("bad.txt"), WithLineInTheMiddle(fixture, badLine));
        const ArchiveLoadResult result = Load(*dm, game, path);
        QVERIFY(!result.ok);
        // The message is three CRLF-separated lines: a heading for the game, "riga estrazione:"
        // plus the bad line as written, and the reason.
        const QStringList parts = result.message.split(QStringLiteral("\r\n"));
        QCOMPARE(parts.size(), 3);
        QCOMPARE(parts.at(0),
                 lotto ? QStringLiteral("Errore in inserimento riga in archivio del Lotto 02")
                       : QStringLiteral("Errore in inserimento riga in archivio "
                                        "del SuperEnalotto 02"));
        QCOMPARE(parts.at(1), QStringLiteral("riga estrazione:") + QString::fromLatin1(badLine));
        QVERIFY2(parts.at(2).startsWith(reason), qPrintable(parts.at(2)));
        // The whole table is unchanged, not merely the same number of rows.
        QCOMPARE(Snapshot(*dm, TableOf(game)), before);
    }

    void unreadableOrEmptyFileLeavesTheArchive() {
        TestProgramFolder folder;
        auto dm = folder.OpenModule();
        QVERIFY(Load(*dm, ArchiveGame::Lotto, LottoFixture).ok);
        const QStringList before = Snapshot(*dm, QStringLiteral("LOTTO1"));
        QTemporaryDir dir;
        const QString missing = dir.filePath(QStringLiteral("manca.fl8"));
        // Holds only newlines, blanks and a CR, so it has no draw at all.
        const QString empty = WriteFile(dir, QStringLiteral("vuoto.fl8"), "\n  \r\n\n");
        // A missing file, a directory and a blank file all give the read-error heading and the
        // path, and none changes the table.
        for (const QString& path : {missing, dir.path(), empty}) {
            const ArchiveLoadResult result = Load(*dm, ArchiveGame::Lotto, path);
            QVERIFY(!result.ok);
            QVERIFY2(result.message.startsWith(
                         QStringLiteral("Errore in lettura file archivio del Lotto\r\nfile:") +
                         path + QStringLiteral("\r\n")),
                     qPrintable(result.message));
            QCOMPARE(Snapshot(*dm, QStringLiteral("LOTTO1")), before);
        }
    }

    // A database failure half-way (a trigger that raises on the fifth insert) rolls back.
    void databaseFailureHalfWayRollsBack() {
        TestProgramFolder folder;
        auto dm = folder.OpenModule();
        QVERIFY(Load(*dm, ArchiveGame::Lotto, LottoFixture).ok);
        const QStringList before = Snapshot(*dm, QStringLiteral("LOTTO1"));
        // Makes the fifth insert into LOTTO1 fail with "guasto simulato".
        QVERIFY(InstallFailingTrigger(*dm, QStringLiteral("LOTTO1"), QStringLiteral("insert"), 5,
                                      false, QStringLiteral("guasto simulato")));

        const ArchiveLoadResult result = Load(*dm, ArchiveGame::Lotto, LottoFixture);
        QVERIFY(!result.ok);
        // The fifth line loaded is the MI line of the first date, so the message names it and
        // carries the database error text after the heading.
        QVERIFY2(result.message.startsWith(
                     QStringLiteral("Errore in inserimento riga in archivio del Lotto 02\r\n"
                                    "riga estrazione:01.02.2003|MI|7|17|27|37|47|10\r\n"
                                    "Errore inserimento estrazione del Lotto:")),
                 qPrintable(result.message));
        QVERIFY(result.message.contains(QStringLiteral("guasto simulato")));
        // No transaction is left open after the failure, and the table holds what it held before
        // the attempt.
        QVERIFY(!dm->InTransaction());
        QCOMPARE(Snapshot(*dm, QStringLiteral("LOTTO1")), before);
    }

    void commandLineReplacesOrLeavesTheArchive() {
        TestProgramFolder folder;
        // The CLI opens this database file itself, in another process.
        const QString db = folder.DatabasePath();
        QString err;
        QCOMPARE(RunCli({QStringLiteral("--db"), db, QStringLiteral("import-lotto"), LottoFixture},
                        &err),
                 0);
        QCOMPARE(RunCli({QStringLiteral("--db"), db, QStringLiteral("import-senal"), SenalFixture}),
                 0);
        QStringList lottoBefore, senalBefore;
        {
            // The module is opened in a block, so it is released before the next commands run on
            // the same file.
            auto dm = folder.OpenModule();
            lottoBefore = Snapshot(*dm, QStringLiteral("LOTTO1"));
            senalBefore = Snapshot(*dm, QStringLiteral("SENAL81"));
        }
        QCOMPARE(lottoBefore.size(), 22);
        QCOMPARE(senalBefore.size(), 3);

        QTemporaryDir dir;
        const QString bad = WriteFile(dir, QStringLiteral("bad.fl8"),
                                      WithLineInTheMiddle(LottoFixture, "05.02.2003|BA|1|2|3|4|x"));
        // The bad line has a letter as N5 and no draw number.
        QVERIFY(RunCli({QStringLiteral("--db"), db, QStringLiteral("import-lotto"), bad}, &err) !=
                0);
        // On stderr the message lines are separated by "\n", where the in-process message uses
        // CRLF.
        QVERIFY2(err.contains(QStringLiteral("Errore in inserimento riga in archivio del Lotto "
                                             "02\nriga estrazione:05.02.2003|BA|1|2|3|4|x\n")),
                 qPrintable(err));
        // A Lotto file is no SuperEnalotto archive.
        QVERIFY(RunCli({QStringLiteral("--db"), db, QStringLiteral("import-senal"),
                        LottoFixture}) != 0);
        // import-lotto without a file fails too.
        QVERIFY(RunCli({QStringLiteral("--db"), db, QStringLiteral("import-lotto")}) != 0);
        auto dm = folder.OpenModule();
        // After the three failing commands both tables match the snapshots taken after the good
        // imports.
        QCOMPARE(Snapshot(*dm, QStringLiteral("LOTTO1")), lottoBefore);
        QCOMPARE(Snapshot(*dm, QStringLiteral("SENAL81")), senalBefore);
    }

    // The published layouts, with their quirks, read from hand-written files.
    void publishedLayouts() {
        // A hand-written file in the published tab layout, with a title line and one wheel line
        // repeated exactly.
        const ArchiveFileContent lotto =
            ReadArchiveFile(ArchiveGame::Lotto,
                            QStringLiteral(SORTAVO_FIXTURES_DIR "/archive/lotto_ufficiale.txt"));
        QVERIFY2(lotto.ok, qPrintable(lotto.message));
        QCOMPARE(lotto.layout, ArchiveLayout::LottoColumns);
        QCOMPARE(lotto.lines, 9);
        QCOMPARE(lotto.skipped, 1);    // the title
        QCOMPARE(lotto.duplicates, 1); // RM of 04/02/2003 twice
        QCOMPARE(lotto.first, QDate(1939, 7, 1));
        QCOMPARE(lotto.last, QDate(2003, 2, 6));
        QStringList rows;
        // Each draw as its name, number, numbers and the file line it came from.
        for (const ArchiveDraw& draw : lotto.draws)
            rows << DrawName(draw) + QStringLiteral(" #%1 ").arg(draw.number) +
                        DrawNumbers(ArchiveGame::Lotto, draw) +
                        QStringLiteral(" riga %1").arg(draw.line);
        // Oldest first, wheels in their order, missing wheels left out, aliases read, draws
        // numbered by their date within the year.
        QCOMPARE(rows, (QStringList{QStringLiteral("01/07/1939 BA #1 6 16 26 36 46 riga 9"),
                                    QStringLiteral("01/07/1939 CA #1 5 15 25 35 45 riga 8"),
                                    QStringLiteral("04/02/2003 BA #1 90 89 88 87 86 riga 5"),
                                    QStringLiteral("04/02/2003 RM #1 71 72 73 74 75 riga 6"),
                                    QStringLiteral("06/02/2003 BA #2 58 22 47 49 69 riga 2"),
                                    QStringLiteral("06/02/2003 RM #2 1 2 3 4 5 riga 3"),
                                    QStringLiteral("06/02/2003 RN #2 11 12 13 14 15 riga 4")}));

        // The same file zipped reads the same.
        const ArchiveFileContent zipped =
            ReadArchiveFile(ArchiveGame::Lotto,
                            QStringLiteral(SORTAVO_FIXTURES_DIR "/archive/lotto_ufficiale.zip"));
        QVERIFY2(zipped.ok, qPrintable(zipped.message));
        QCOMPARE(zipped.draws.size(), lotto.draws.size());
        // Compares the line text of the last draw as well as the draw count.
        QCOMPARE(zipped.draws.constLast().text, lotto.draws.constLast().text);

        // A CSV in the SuperEnalotto columns layout with three text lines and one exact duplicate.
        const ArchiveFileContent senal = ReadArchiveFile(
            ArchiveGame::Senal, QStringLiteral(SORTAVO_FIXTURES_DIR "/archive/senal_colonne.csv"));
        QVERIFY2(senal.ok, qPrintable(senal.message));
        QCOMPARE(senal.layout, ArchiveLayout::SenalColumns);
        QCOMPARE(senal.skipped, 3); // title, column names, source
        QCOMPARE(senal.duplicates, 1);
        rows.clear();
        // Without a contest column, contests are numbered by date within each year: 1998 gets #1
        // and 2010 gets #1 to #3.
        for (const ArchiveDraw& draw : senal.draws)
            rows << DrawName(draw) + QStringLiteral(" #%1 ").arg(draw.number) +
                        DrawNumbers(ArchiveGame::Senal, draw);
        QCOMPARE(rows, (QStringList{QStringLiteral("05/01/1998 #1 5 15 25 35 45 55 J65 S0"),
                                    QStringLiteral("02/02/2010 #1 11 12 13 14 15 16 J17 S0"),
                                    QStringLiteral("04/02/2010 #2 1 2 3 4 5 6 J7 S0"),
                                    QStringLiteral("06/02/2010 #3 10 20 30 40 50 60 J70 S80")}));

        // A Lotto file is no SuperEnalotto archive, and the reverse.
        QVERIFY(!ReadArchiveFile(ArchiveGame::Senal, LottoFixture).ok);
        QVERIFY(!ReadArchiveFile(ArchiveGame::Lotto, SenalFixture).ok);
    }

    // Contest numbers: a column after the date when some line has room for it.
    void senalContestColumn() {
        // The header names a contest column, so the second field is read as the contest. Each line
        // then has nine fields, leaving no SuperStar, which becomes 0.
        const ArchiveFileContent content =
            ReadArchiveBytes(ArchiveGame::Senal, "Data,Concorso,N1,N2,N3,N4,N5,N6,Jolly\n"
                                                 "03/01/2009,1,1,2,3,4,5,6,7\n"
                                                 "06/01/2009,2,11,12,13,14,15,16,17\n");
        QVERIFY2(content.ok, qPrintable(content.message));
        QCOMPARE(content.draws.constLast().number, 2);
        QCOMPARE(DrawNumbers(ArchiveGame::Senal, content.draws.constLast()),
                 QStringLiteral("11 12 13 14 15 16 J17 S0"));
        // Ten fields per line carry a contest; 7 appears twice in 2009, and the refusal names the
        // first line.
        const ArchiveFileContent twice = ReadArchiveBytes(
            ArchiveGame::Senal,
            "03/01/2009;7;1;2;3;4;5;6;7;8\n06/01/2009;7;11;12;13;14;15;16;17;18\n");
        QVERIFY(!twice.ok);
        QVERIFY2(twice.message.endsWith(QStringLiteral(
                     "Concorso 7 del 2009 già usato alla riga 1: 03/01/2009;7;1;2;3;4;5;6;7;8 "
                     "(riga 2 del file)")),
                 qPrintable(twice.message));
    }

    // A zip whose file cannot be read whole and verified, and anything larger than an archive
    // can be, is refused before the archive is touched.
    void damagedOrHugeFilesAreRefused() {
        QTemporaryDir dir;
        const QByteArray text = LottoArchiveText(3000);
        const QByteArray good = Zipped(text);
        // The intact zip of the same text reads, so the failures below come from the damage alone.
        QVERIFY(ReadArchiveBytes(ArchiveGame::Lotto, good).ok);

        // The deflate stream broken two thirds in: what precedes the damage is not kept.
        const QByteArray broken = ZipWithStreamCut(text, text.size() * 2 / 3 / 64 * 64);
        // Stored, not deflated, with one byte changed: only the CRC tells.
        const qsizetype data = 30 + qsizetype(qstrlen("estrazioni.txt"));
        QByteArray changed = Zipped(text, false);
        // XOR 1 flips the lowest bit of a byte 1000 bytes into the stored text. The sizes stay
        // right, so only the CRC check can see it.
        changed[data + 1000] = char(changed[data + 1000] ^ 1);
        const QString damaged = QStringLiteral(
            "file \"estrazioni.txt\" dell'archivio zip danneggiato (dati compressi non validi o "
            "incompleti, o controllo CRC non superato): archivio non modificato");
        for (const QByteArray& zip : {broken, changed}) {
            const ArchiveFileContent content = ReadArchiveBytes(ArchiveGame::Lotto, zip);
            QVERIFY(!content.ok);
            QVERIFY2(content.message.endsWith(damaged), qPrintable(content.message));
        }

        // A small zip of a huge file, a huge file, and a device without end.
        const QString bomb =
            WriteFile(dir, QStringLiteral("bomba.zip"), Zipped(QByteArray(40 << 20, '0')));
        const QString huge =
            WriteFile(dir, QStringLiteral("enorme.txt"), QByteArray(MaxArchiveFileBytes + 1, '\n'));
        QVERIFY(QFileInfo(bomb).size() < 200000);
        const QString tooLarge = QStringLiteral("troppo grande (oltre 32 MB");
        // The zip bomb, a file one byte over MaxArchiveFileBytes, and /dev/zero, which never ends,
        // are each refused with the same too-large message.
        for (const QString& path : {bomb, huge, QStringLiteral("/dev/zero")}) {
            const ArchiveFileContent content = ReadArchiveFile(ArchiveGame::Lotto, path);
            QVERIFY2(!content.ok && content.message.contains(tooLarge),
                     qPrintable(path + QLatin1Char(' ') + content.message));
        }

        // The command line: exit 1, the archive as it was.
        TestProgramFolder folder;
        const QString db = folder.DatabasePath();
        QCOMPARE(RunCli({QStringLiteral("--db"), db, QStringLiteral("import-lotto"), LottoFixture}),
                 0);
        const QString brokenPath = WriteFile(dir, QStringLiteral("rotto.zip"), broken);
        for (const QString& command :
             {QStringLiteral("import-lotto"), QStringLiteral("update-lotto")})
            for (const QString& path : {brokenPath, bomb, QStringLiteral("/dev/zero")}) {
                QString err;
                // Both import-lotto and update-lotto exit with 1 for each bad input.
                QCOMPARE(RunCli({QStringLiteral("--db"), db, command, path}, &err), 1);
                QVERIFY2(err.contains(QStringLiteral("danneggiato")) || err.contains(tooLarge),
                         qPrintable(err));
            }
        auto dm = folder.OpenModule();
        // The archive still holds the 22 rows of the good import.
        QCOMPARE(Snapshot(*dm, QStringLiteral("LOTTO1")).size(), 22);
    }

    // A file saved as UTF-16, with or without its byte order mark, reads as the same draws.
    void utf16FilesAreRead() {
        // Read as Latin-1, so re-encoding from this text gives the same characters in each
        // encoding.
        const QString text = QString::fromLatin1(ReadFixture(LottoFixture));
        const ArchiveFileContent plain = ReadArchiveBytes(ArchiveGame::Lotto, text.toLatin1());
        QVERIFY(plain.ok);
        // Four cases: little- and big-endian, each with and without a byte order mark.
        for (const auto encoding : {QStringConverter::Utf16LE, QStringConverter::Utf16BE})
            for (const bool bom : {true, false}) {
                QStringEncoder encoder(encoding, bom ? QStringConverter::Flag::WriteBom
                                                     : QStringConverter::Flag::Default);
                const QByteArray bytes = encoder.encode(text);
                const ArchiveFileContent content = ReadArchiveBytes(ArchiveGame::Lotto, bytes);
                QVERIFY2(content.ok, qPrintable(content.message));
                QCOMPARE(content.draws.size(), plain.draws.size());
                QCOMPARE(content.draws.constLast().text, plain.draws.constLast().text);
            }
    }

    // Whether SuperEnalotto columns carry a contest is decided on the whole file: one line with
    // a tenth field does not change how the others read, it is refused.
    void senalLayoutFromTheWholeFile() {
        const QString tenth = QStringLiteral("Campo in più \"99\": attesi data, sei numeri, "
                                             "Jolly e SuperStar (riga %1 del file)");
        // A header line, a title line, or nothing before the draws.
        for (const QByteArray& head : {QByteArray("Data;N1;N2;N3;N4;N5;N6;Jolly;SuperStar\n"),
                                       QByteArray("Estrazioni SuperEnalotto\n"), QByteArray()}) {
            // Two lines have nine fields and one has ten, so the columns are read as date, six
            // numbers, Jolly and SuperStar, and the "99" on the second draw line is refused as an
            // extra field.
            const ArchiveFileContent content =
                ReadArchiveBytes(ArchiveGame::Senal, head + "19/08/2026;12;25;27;28;39;57;42;13\n"
                                                            "21/08/2026;3;5;17;33;61;88;40;7;99\n"
                                                            "22/08/2026;1;2;3;4;5;6;7;8\n");
            QVERIFY(!content.ok);
            const QString expected = tenth.arg(head.isEmpty() ? 2 : 3);
            QVERIFY2(content.message.endsWith(expected), qPrintable(content.message));
        }
        // Contest numbers that step by one from line to line are a contest column, also on
        // lines without SuperStar.
        const ArchiveFileContent contests =
            ReadArchiveBytes(ArchiveGame::Senal, "03/01/2009;1;1;2;3;4;5;6;7\n"
                                                 "06/01/2009;2;11;12;13;14;15;16;17\n"
                                                 "08/01/2009;3;21;22;23;24;25;26;27\n");
        QVERIFY2(contests.ok, qPrintable(contests.message));
        QCOMPARE(DrawNumbers(ArchiveGame::Senal, contests.draws.constLast()),
                 QStringLiteral("21 22 23 24 25 26 J27 S0"));
        QCOMPARE(contests.draws.constLast().number, 3);
    }

    // A draw missing from the archive, restored by an update: the numbers of its year follow
    // the dates again (the file's own where it has them), and the statistics computed after it
    // are marked as older than the archive.
    void updateFillsAMissingDate() {
        TestProgramFolder folder;
        auto dm = folder.OpenModule();
        QTemporaryDir dir;
        NullProgress progress;
        const QByteArray lotto = "2026/03/07\tBA\t1\t2\t3\t4\t5\n"
                                 "2026/03/10\tBA\t6\t7\t8\t9\t10\n"
                                 "2026/03/12\tBA\t11\t12\t13\t14\t15\n"
                                 "2026/03/14\tBA\t16\t17\t18\t19\t20\n";
        // Removing item 1 drops the 2026/03/10 line, so the archive starts with three dates.
        QList<QByteArray> lines = lotto.split('\n');
        lines.removeAt(1);
        QVERIFY(Load(*dm, ArchiveGame::Lotto,
                     WriteFile(dir, QStringLiteral("senza.txt"), lines.join('\n')))
                    .ok);
        QString error;
        // Marks every statistic whose FL_TIPO begins with L8 as up to the archive's last date.
        QVERIFY(dm->ExecSql(QString(),
                            QStringLiteral("update FSTATLIST set FL_LASTUPDATE = '2026-03-14' "
                                           "where FL_TIPO starting with 'L8'"),
                            error));
        QVERIFY(dm->Commit());
        // Not behind, because nothing in the archive is newer than that date.
        QVERIFY(!StatisticsBehindArchive(*dm, ArchiveGame::Lotto));
        ArchiveLoadResult result = UpdateArchiveFromFile(
            *dm, ArchiveGame::Lotto, WriteFile(dir, QStringLiteral("tutte.txt"), lotto), progress);
        QVERIFY2(result.ok, qPrintable(result.message));
        // Only the restored 10/03 row is added.
        QCOMPARE(result.rows, 1);
        // The draw numbers of 2026 follow the dates again, 1 to 4, including the rows that were
        // already stored.
        QCOMPARE(TableRowsOf(*dm, QStringLiteral("select NUMESTRA from LOTTO1 order by DATAESTRA")),
                 (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                              QStringLiteral("4")}));
        // Set to 2026-03-09, the day before the restored 10/03 draw, so the statistics count as
        // older than the archive.
        QCOMPARE(TableRowsOf(*dm, QStringLiteral("select FL_LASTUPDATE from FSTATLIST where "
                                                 "FL_TIPO = 'L8RITAESTRA'")),
                 QStringList{QStringLiteral("2026-03-09")});
        QVERIFY(StatisticsBehindArchive(*dm, ArchiveGame::Lotto));

        // The SuperEnalotto: the contest after the missing one took its number in the archive;
        // the official file gives every contest its own.
        const QByteArray senal = "07/03/2026;50;1;2;3;4;5;6;7;8\n"
                                 "10/03/2026;51;11;12;13;14;15;16;17;18\n"
                                 "12/03/2026;52;21;22;23;24;25;26;27;28\n";
        // The archive holds 07/03 as contest 50 and 12/03 as contest 51.
        QVERIFY(Load(*dm, ArchiveGame::Senal,
                     WriteFile(dir, QStringLiteral("senza.fs8"),
                               "07.03.2026|50|1|2|3|4|5|6|7|8\n"
                               "12.03.2026|51|21|22|23|24|25|26|27|28\n"))
                    .ok);
        result = UpdateArchiveFromFile(
            *dm, ArchiveGame::Senal, WriteFile(dir, QStringLiteral("tutti.csv"), senal), progress);
        QVERIFY2(result.ok, qPrintable(result.message));
        QCOMPARE(result.rows, 1);
        // After the update, 12/03 carries 52 from the file and the restored 10/03 carries 51.
        QCOMPARE(
            TableRowsOf(*dm, QStringLiteral("select CONCORSO from SENAL81 order by DATAESTRA")),
            (QStringList{QStringLiteral("50"), QStringLiteral("51"), QStringLiteral("52")}));
    }

    // Update: only the new draws are added; a draw that differs refuses it all.
    void updateAddsOnlyNewDraws() {
        TestProgramFolder folder;
        auto dm = folder.OpenModule();
        QVERIFY(Load(*dm, ArchiveGame::Lotto, LottoFixture).ok);
        QTemporaryDir dir;
        NullProgress progress;
        // Two wheels already there (one in another date form), a new draw of two wheels.
        const QString update = WriteFile(dir, QStringLiteral("nuove.txt"),
                                         "2003/02/04\tBA\t90\t89\t88\t87\t86\n"
                                         "04/02/2003 RN 0 0 0 0 0\n"
                                         "2003/02/06\tBA\t1\t2\t3\t4\t5\n"
                                         "2003/02/06\tro\t6\t7\t8\t9\t10\n");
        // The two 04/02 lines match the archive, one written with a day-first date; the two 06/02
        // lines are new.
        ArchiveLoadResult result = UpdateArchiveFromFile(*dm, ArchiveGame::Lotto, update, progress);
        QVERIFY2(result.ok, qPrintable(result.message));
        QCOMPARE(result.rows, 2);
        // Two wheel rows make one draw, the one of 06/02/2003.
        QCOMPARE(result.draws, 1);
        QCOMPARE(result.identical, 2);
        QCOMPARE(result.latest, QDate(2003, 2, 6));
        QCOMPARE(UpdateSummary(ArchiveGame::Lotto, result),
                 QStringLiteral("Archivio aggiornato: aggiunte 1 estrazioni (2 righe), 2 righe già "
                                "presenti e identiche; ultima estrazione 06/02/2003"));
        QStringList rows = Snapshot(*dm, QStringLiteral("LOTTO1"));
        // 22 fixture rows plus 2.
        QCOMPARE(rows.size(), 24);
        // Numbered after the archive's two dates of 2003.
        QCOMPARE(rows.constLast(), QStringLiteral("2003-02-06|RM|6|7|8|9|10|3|0|0"));

        // The same file again adds nothing.
        result = UpdateArchiveFromFile(*dm, ArchiveGame::Lotto, update, progress);
        QVERIFY(result.ok);
        QCOMPARE(result.rows, 0);
        // All four lines are now present and identical.
        QCOMPARE(result.identical, 4);

        // One old draw changed: refused, listed, nothing added.
        const QString changed = WriteFile(dir, QStringLiteral("cambiate.txt"),
                                          "2003/02/01\tFI\t11\t22\t33\t44\t56\n"
                                          "2003/02/08\tBA\t1\t2\t3\t4\t5\n");
        // N5 of the 01/02 FI line differs: 56 in the file, 55 in the archive.
        result = UpdateArchiveFromFile(*dm, ArchiveGame::Lotto, changed, progress);
        QVERIFY(!result.ok);
        // The refusal counts the differing draws and lists each with the archive's and the file's
        // numbers and its file line. The new 08/02 line is not added either.
        QCOMPARE(result.message,
                 QStringLiteral("Aggiornamento rifiutato: 1 estrazioni del file sono diverse da "
                                "quelle dell'archivio, che resta com'era.\r\n01/02/2003 FI: "
                                "archivio 11 22 33 44 55, file 11 22 33 44 56 (riga 1)"));
        QCOMPARE(Snapshot(*dm, QStringLiteral("LOTTO1")), rows);
    }

    void updateSenalChecksContestNumbers() {
        TestProgramFolder folder;
        auto dm = folder.OpenModule();
        QVERIFY(Load(*dm, ArchiveGame::Senal, SenalFixture).ok);
        const QStringList before = Snapshot(*dm, QStringLiteral("SENAL81"));
        QTemporaryDir dir;
        NullProgress progress;
        // Contest 12 of 2003 is the archive's 06/02/2003.
        const QString clash =
            WriteFile(dir, QStringLiteral("doppio.fs8"), "08.02.2003|12|1|2|3|4|5|6|7|8\n");
        ArchiveLoadResult result = UpdateArchiveFromFile(*dm, ArchiveGame::Senal, clash, progress);
        QVERIFY(!result.ok);
        QVERIFY2(result.message.endsWith(QStringLiteral(
                     "Concorso 12 del 2003 già presente nell'archivio alla data 06/02/2003 "
                     "(riga 1 del file)")),
                 qPrintable(result.message));
        QCOMPARE(Snapshot(*dm, QStringLiteral("SENAL81")), before);

        // Without a contest number the new contest follows the archive's in its year.
        const QString next =
            WriteFile(dir, QStringLiteral("nuovo.csv"),
                      "08/02/2003;1;2;3;4;5;6;;7;8\n06/02/2003;10;20;30;40;50;60;;25;90\n");
        result = UpdateArchiveFromFile(*dm, ArchiveGame::Senal, next, progress);
        QVERIFY2(result.ok, qPrintable(result.message));
        QCOMPARE(result.rows, 1);
        QCOMPARE(result.identical, 1);
        // The new draw is stored with contest 4, though the file line has none.
        QVERIFY(Snapshot(*dm, QStringLiteral("SENAL81"))
                    .constLast()
                    .startsWith(QStringLiteral("2003-02-08T00:00:00.000|4|1|2|3|4|5|6|7|8|")));
    }

    // The replace preview tells what the file holds and how it differs from the archive.
    void previewBeforeReplace() {
        TestProgramFolder folder;
        auto dm = folder.OpenModule();
        QVERIFY(Load(*dm, ArchiveGame::Lotto, LottoFixture).ok);
        const ArchiveFileContent file =
            ReadArchiveFile(ArchiveGame::Lotto,
                            QStringLiteral(SORTAVO_FIXTURES_DIR "/archive/lotto_ufficiale.txt"));
        // The file content is compared with the 22 rows of the loaded fixture.
        const ArchiveComparison comparison = CompareWithArchive(*dm, ArchiveGame::Lotto, file);
        QVERIFY2(comparison.ok, qPrintable(comparison.message));
        // Of the file's 7 wheel rows, 5 are new and 2 identical. The other 20 archive rows (22
        // minus the 2 identical) would be deleted by the replace.
        QCOMPARE(ReplacePreviewText(ArchiveGame::Lotto, file, comparison),
                 QStringLiteral(
                     "Contenuto del file\r\n"
                     "Formato riconosciuto: una ruota per riga: data, ruota e cinque numeri\r\n"
                     "Righe lette: 9; saltate: 1 di intestazione o di testo, 1 doppie identiche\r\n"
                     "Estrazioni: 3 (7 righe ruota) dal 01/07/1939 al 06/02/2003\r\n\r\n"
                     "Rispetto all'archivio attuale, righe (ruote):\r\n"
                     "nuove: 5; diverse: 0; identiche: 2; solo nell'archivio (verranno eliminate): "
                     "20\r\n\r\n"
                     "Sostituire l'archivio con il contenuto del file ?"));
    }

    void commandLineUpdates() {
        TestProgramFolder folder;
        const QString db = folder.DatabasePath();
        QCOMPARE(RunCli({QStringLiteral("--db"), db, QStringLiteral("import-lotto"), LottoFixture}),
                 0);
        QTemporaryDir dir;
        const QString next =
            WriteFile(dir, QStringLiteral("nuova.txt"), "2003/02/06\tBA\t1\t2\t3\t4\t5\n");
        QString out, err;
        // On success the summary goes to stdout, ending with "\n".
        QCOMPARE(
            RunCli({QStringLiteral("--db"), db, QStringLiteral("update-lotto"), next}, &err, &out),
            0);
        QCOMPARE(out,
                 QStringLiteral("Archivio aggiornato: aggiunte 1 estrazioni (1 righe), 0 righe "
                                "già presenti e identiche; ultima estrazione 06/02/2003\n"));
        // update-lotto without a file exits with 2, not 1.
        QVERIFY(RunCli({QStringLiteral("--db"), db, QStringLiteral("update-lotto")}) == 2);
        // Opens its own module, writes FL_LASTUPDATE for the L8 statistics, commits, and releases
        // the module when the lambda returns, before the next CLI run.
        const auto statisticsAt = [&](const QString& date) {
            auto dm = folder.OpenModule();
            QString error;
            QVERIFY(dm->ExecSql(QString(),
                                QStringLiteral("update FSTATLIST set FL_LASTUPDATE = '%1' where "
                                               "FL_TIPO starting with 'L8'")
                                    .arg(date),
                                error));
            QVERIFY(dm->Commit());
        };
        // Nothing new and the statistics up to date: no recompute even when asked.
        statisticsAt(QStringLiteral("2003-02-06"));
        // Statistics at 2003-02-06, the archive's last date: nothing new is added, and even with
        // --ricalcola no statistics line appears on stderr.
        QCOMPARE(RunCli({QStringLiteral("--db"), db, QStringLiteral("update-lotto"),
                         QStringLiteral("--ricalcola"), next},
                        &err, &out),
                 0);
        QVERIFY2(!err.contains(QStringLiteral("statistiche")), qPrintable(err));
        // A run stopped between the update and its recompute left them older than the
        // archive: the same command again recomputes, though it adds nothing.
        statisticsAt(QStringLiteral("2003-02-04"));
        // Statistics at 2003-02-04, older than the archive. The same command recomputes although
        // it adds nothing; only stderr is checked, not the exit code.
        RunCli({QStringLiteral("--db"), db, QStringLiteral("update-lotto"),
                QStringLiteral("--ricalcola"), next},
               &err, &out);
        QVERIFY2(err.contains(QStringLiteral("statistiche")), qPrintable(err));
    }
};

// Runs the tests with a QCoreApplication and no GUI. The .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestArchiveFile)
#include "tst_archive_file.moc"
