#pragma once

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

#include <array>

// The two draw archives the program keeps.
enum class ArchiveGame { Lotto, Senal };

// Archive files, and the file inside a zip, larger than this are refused before they are read
// whole: the whole Lotto archive since 1871 is a few MB.
constexpr qint64 MaxArchiveFileBytes = 32 * 1024 * 1024;

// A draw date the archives accept: not before the first Lotto draw of the archive (1871; the
// SuperEnalotto contests before the game are simulated from Lotto draws) and not after
// tomorrow. False with the reason, in Italian.
bool PlausibleDrawDate(const QDate& date, QString& reason);

// A Lotto wheel is either not drawn (all five numbers 0) or five distinct numbers of 1..90.
// Empty when `numbers` is one of these, otherwise the refusal naming the wheel.
QString LottoWheelProblem(const QString& wheelCode, const std::array<int, 5>& numbers);

// The one file of a zip archive, read whole: its size and CRC must match the zip's directory
// and it may not exceed `limit`. False with `reason` (in Italian) otherwise.
bool UnzipSingleFile(const QByteArray& zipBytes, QByteArray& content, QString& reason,
                     qint64 limit = MaxArchiveFileBytes);

// How the lines of an archive file are written; recognised from the content, never the name.
enum class ArchiveLayout {
    Unknown,
    // Our own files: date|wheel|N1|..|N5[|NUMESTRA] and date|contest|N1|..|N6[|NJ[|NS]].
    Own,
    // One wheel of one draw per line, tab- or blank-separated: date wheel N1 .. N5.
    LottoColumns,
    // One contest per line, separated by tabs, semicolons or commas:
    // date [contest] N1 .. N6 [empty column] Jolly [SuperStar]; the contest may also come first.
    SenalColumns,
};

// How the preview names a layout to the user.
QString LayoutDescription(ArchiveLayout layout);

// One draw as read from a file: a wheel of a Lotto draw, or a SuperEnalotto contest.
struct ArchiveDraw {
    QDate date;
    int wheel = -1;         // Lotto: index in WheelCodes; SuperEnalotto: -1
    int number = 0;         // Lotto NUMESTRA, SuperEnalotto CONCORSO
    bool numbered = false;  // the number was in the file (otherwise it is given by date)
    std::array<int, 8> n{}; // Lotto N1..N5; SuperEnalotto N1..N6, Jolly, SuperStar (0 = absent)
    int line = 0;           // 1-based line of the file; 0 for a row of the archive
    QString text;           // the line as read, trimmed

    // The same numbers, and the same draw or contest number where both are known.
    bool SameAs(const ArchiveDraw& other) const;
    // Date, then wheel: the key of a Lotto row, of a SuperEnalotto contest.
    qint64 Key() const { return qint64(date.toJulianDay()) * 16 + (wheel + 1); }
};

// "01/02/2003 BA" for the Lotto, "01/02/2003" for the SuperEnalotto.
QString DrawName(const ArchiveDraw& draw);
// The numbers as the user reads them: "1 2 3 4 5", "1 2 3 4 5 6 J 7 S 8".
QString DrawNumbers(ArchiveGame game, const ArchiveDraw& draw);

// At most the first 120 characters of a line or token of a file, with "…" when cut: a message
// never repeats a huge line.
QString Shown(const QString& text);

enum class LineKind { Draw, Text, Refused };

// Reads one trimmed, non-empty line of `layout`. Text lines (headers, titles, sources: the
// first field does not start with a digit) are told apart only in the column layouts; in our
// own layout every line is a draw. `contestColumn` says that SuperEnalotto columns carry the
// contest after the date. On refusal `reason` says why, in Italian.
LineKind ParseArchiveLine(ArchiveGame game, ArchiveLayout layout, QStringView line,
                          ArchiveDraw& draw, QString& reason, bool contestColumn = false);

// Whether SuperEnalotto column lines carry the contest after the date, decided on the whole
// file (trimmed lines): a header of column names says it; otherwise every draw line having
// room for it (date, contest, six numbers, Jolly, SuperStar), or a second field that steps by
// one from contest to contest within a year. A line that then does not fit is refused.
bool SenalContestColumn(const QList<QStringView>& lines);

// What a file holds, or why it is refused. Nothing of it has touched the database.
struct ArchiveFileContent {
    bool ok = false;
    QString message; // the refusal, ready to show (lines separated by CR LF)
    ArchiveLayout layout = ArchiveLayout::Unknown;
    int lines = 0;            // non-empty lines
    int skipped = 0;          // header and trailing text lines
    int duplicates = 0;       // exact repetitions of a line already read
    QList<ArchiveDraw> draws; // in date order (Lotto: then wheel order), every draw numbered
    QDate first, last;
};

// Reads and checks the whole text: the layout is recognised from the first line that holds a
// draw; every line is checked before anything is kept. Exact duplicates are skipped and
// counted; two different draws for the same date (and wheel), or a contest number used twice
// in a year, refuse the file naming both lines. Draws without their number are numbered by
// date: the progressive number of the date in its year. A .zip holding one file is opened.
ArchiveFileContent ReadArchiveBytes(ArchiveGame game, const QByteArray& bytes);
ArchiveFileContent ReadArchiveFile(ArchiveGame game, const QString& path);

// Gives the draws without a number of their own the progressive number of their date within
// its year, counting also `otherDates` (the archive's dates, when the draws are added to it).
// `draws` is in date order.
void NumberByDate(QList<ArchiveDraw>& draws, const QList<QDate>& otherDates);
// The progressive number of each distinct date within its year, by Julian day.
QHash<qint64, int> DateRanks(const QList<QDate>& dates);

// The messages that name a line: the file's label, "riga estrazione:" + the line, the reason.
QString LineFailureLabel(ArchiveGame game);
QString LineRefusal(ArchiveGame game, const QString& line, const QString& reason, int lineNumber);
