/*
 * Turns the bytes of an archive file into checked, sorted draws for the Lotto or the
 * SuperEnalotto. Bytes that start like a zip are unzipped first. The text is then decoded as
 * UTF-16, UTF-8 or Latin-1 and split into lines. The layout is taken from the first line that
 * starts with a digit, and every such line is parsed into an ArchiveDraw. A line that fails any
 * check refuses the whole file with a message naming that line. Accepted draws are sorted,
 * identical repeats are dropped, conflicts are refused, and draws without a counter are numbered
 * by their rank in the year. The remaining helpers name, show and rank draws.
 */
#include "archive/archive_lines.h"

#include "common/helpers.h"

#include <QBuffer>
#include <QFile>
#include <QHash>
#include <QStringDecoder>

#include <quazip.h>
#include <quazipfile.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <optional>

namespace {

const QString CrLf = QStringLiteral("\r\n");
constexpr int ShownLength = 120;
const QDate FirstDrawDate(1871, 1, 1);

const char* const NumberCaptions[8] = {"N1", "N2", "N3",           "N4",
                                       "N5", "N6", "Numero Jolly", "Numero SuperStar"};

// Drawn numbers per row: 5 for a Lotto wheel, 6 for the SuperEnalotto. Slots 6 and 7 of `n` hold
// the Jolly and the SuperStar.
int DrawnCount(ArchiveGame game) {
    return game == ArchiveGame::Lotto ? 5 : 6;
}

QString Quoted(const QString& token) {
    return QLatin1Char('"') + Shown(token) + QLatin1Char('"');
}

bool AllDigits(QStringView text) {
    if (text.isEmpty()) return false;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

// A token of a column layout may come between double quotes.
QStringView Unquoted(QStringView token) {
    // Trims before and after the quotes, so `" 12 "` becomes `12`.
    token = token.trimmed();
    if (token.size() >= 2 && token.startsWith(QLatin1Char('"')) && token.endsWith(QLatin1Char('"')))
        token = token.mid(1, token.size() - 2).trimmed();
    return token;
}

// Draw lines start with a digit (a date or a contest number); headers, titles and sources
// do not.
bool StartsWithDigit(QStringView line) {
    if (line.startsWith(QLatin1Char('"'))) line = line.mid(1);
    // A quote may open the line. Only ASCII digits count, since isDigit also accepts other
    // scripts' digits.
    return !line.isEmpty() && line.front().isDigit() && line.front().unicode() < 128;
}

// DD.MM.YYYY, DD/MM/YYYY, YYYY/MM/DD or YYYY-MM-DD (one-digit day and month allowed), a date
// that exists in the calendar.
bool ReadDate(QStringView token, QDate& date) {
    // The first of '.', '/', '-' found sets the separator. A token mixing two of them, like
    // 12/04-2016, splits into two parts and is refused.
    QChar separator;
    for (const QChar c : {QLatin1Char('.'), QLatin1Char('/'), QLatin1Char('-')})
        if (token.contains(c)) {
            separator = c;
            break;
        }
    if (separator.isNull()) return false;
    const QList<QStringView> parts = token.split(separator);
    if (parts.size() != 3) return false;
    for (const QStringView part : parts)
        if (!AllDigits(part)) return false;
    QStringView year = parts[2], day = parts[0];
    // A four-digit first part means year first: 2016-04-12 becomes year 2016, month 04, day 12,
    // while 12.04.2016 keeps day 12 and year 2016.
    if (parts[0].size() == 4) std::swap(year, day);
    if (year.size() != 4 || day.size() > 2 || parts[1].size() > 2) return false;
    date = QDate(year.toInt(), parts[1].toInt(), day.toInt());
    // A date such as 31/02/2016 gives an invalid QDate and is refused.
    return date.isValid();
}

bool LooksLikeDate(QStringView token) {
    QDate date;
    return ReadDate(Unquoted(token), date);
}

// Digits only, within [minimum, maximum].
bool ReadNumber(QStringView token, int minimum, int maximum, int& value) {
    // Ten digits at most keep toLongLong from overflowing. The range check then keeps the value
    // within int before the cast.
    if (!AllDigits(token) || token.size() > 10) return false;
    const qlonglong number = token.toLongLong();
    if (number < minimum || number > maximum) return false;
    value = int(number);
    return true;
}

// Wheel codes in any case; RO stands for Roma, NZ for the Nazionale wheel.
int ReadWheel(QStringView token) {
    QString code = token.toString().toUpper();
    if (code == QLatin1String("RO")) code = QStringLiteral("RM");
    if (code == QLatin1String("NZ")) code = QStringLiteral("RN");
    // Returns -1 for a code not in WheelCodes.
    return int(WheelCodes.indexOf(code));
}

// Reads the field of `caption`; an empty token is refused as missing.
struct FieldReader {
    // Shared with the caller: each method that returns false has first put the message here.
    QString& reason;

    bool Date(QStringView token, QDate& date) {
        if (token.isEmpty()) return Missing("Data");
        // A calendar date must also lie between the first archive date and tomorrow.
        if (ReadDate(token, date)) return PlausibleDrawDate(date, reason);
        reason = QStringLiteral("Data ") + Quoted(token.toString()) +
                 QStringLiteral(" non valida: attesa una data del calendario GG.MM.AAAA, "
                                "GG/MM/AAAA, AAAA/MM/GG o AAAA-MM-GG");
        return false;
    }
    bool Wheel(QStringView token, int& wheel) {
        if (token.isEmpty()) return Missing("Ruota");
        wheel = ReadWheel(token);
        if (wheel >= 0) return true;
        reason = QStringLiteral("Ruota ") + Quoted(token.toString()) +
                 QStringLiteral(" sconosciuta: attesa una di ") +
                 WheelCodes.join(QStringLiteral(", "));
        return false;
    }
    bool Number(QStringView token, const char* caption, int minimum, int& value) {
        if (token.isEmpty()) return Missing(caption);
        // The upper bound is 90 for every number. Only the lower bound varies: 0 for Lotto numbers
        // and the Jolly and SuperStar, 1 for SuperEnalotto numbers.
        if (ReadNumber(token, minimum, 90, value)) return true;
        reason = QString::fromUtf8(caption) + QLatin1Char(' ') + Quoted(token.toString()) +
                 QStringLiteral(" non valido: atteso un numero da %1 a 90").arg(minimum);
        return false;
    }
    // The draw number of the Lotto (from 0) or the contest number (from 1).
    bool Counter(QStringView token, ArchiveGame game, ArchiveDraw& draw) {
        const bool lotto = game == ArchiveGame::Lotto;
        const char* caption = lotto ? "Numero estrazione" : "Concorso";
        if (token.isEmpty()) return Missing(caption);
        // `numbered` becomes true only here, which tells a counter read from the file from one
        // NumberByDate assigns later.
        if (ReadNumber(token, lotto ? 0 : 1, std::numeric_limits<int>::max(), draw.number)) {
            draw.numbered = true;
            return true;
        }
        reason = QString::fromUtf8(caption) + QLatin1Char(' ') + Quoted(token.toString()) +
                 (lotto ? QStringLiteral(" non valido: atteso un numero intero da 0 in su")
                        : QStringLiteral(" non valido: atteso un numero intero da 1 in su"));
        return false;
    }
    bool Missing(const char* caption) {
        reason = QString::fromUtf8(caption) + QStringLiteral(" mancante");
        return false;
    }
};

// The drawn numbers: all of them present (Lotto 0..90, 0 = wheel not drawn; SuperEnalotto
// 1..90), the numbers other than 0 distinct, the Jolly none of the six.
bool ReadNumbers(ArchiveGame game, const QList<QStringView>& tokens, ArchiveDraw& draw,
                 QString& reason) {
    FieldReader read{reason};
    const int count = DrawnCount(game);
    const int minimum = game == ArchiveGame::Lotto ? 0 : 1;
    for (int k = 0; k < count; ++k)
        if (!read.Number(k < tokens.size() ? tokens[k] : QStringView(), NumberCaptions[k], minimum,
                         draw.n[k]))
            return false;
    for (int k = 0; k < count; ++k)
        for (int j = 0; j < k; ++j)
            if (draw.n[k] != 0 && draw.n[k] == draw.n[j]) {
                reason =
                    QStringLiteral("Numero %1 ripetuto nella stessa estrazione").arg(draw.n[k]);
                return false;
            }
    if (game == ArchiveGame::Lotto) {
        // Needs draw.wheel already read. Refuses a partial wheel such as 12 0 0 0 0, where only
        // all zeros or no zero is accepted.
        reason = LottoWheelProblem(WheelCodes.value(draw.wheel),
                                   {draw.n[0], draw.n[1], draw.n[2], draw.n[3], draw.n[4]});
        if (!reason.isEmpty()) return false;
    }
    return true;
}

bool ReadJollyAndSuperStar(QStringView jolly, QStringView superStar, ArchiveDraw& draw,
                           QString& reason) {
    FieldReader read{reason};
    // Both are optional: an empty token leaves 0, which means "absent" and escapes the Jolly check
    // below.
    draw.n[6] = draw.n[7] = 0;
    if (!jolly.isEmpty() && !read.Number(jolly, NumberCaptions[6], 0, draw.n[6])) return false;
    if (!superStar.isEmpty() && !read.Number(superStar, NumberCaptions[7], 0, draw.n[7]))
        return false;
    // The Jolly is compared with all six numbers, so on this path it must differ from each of
    // them.
    if (draw.n[6] != 0 &&
        std::find(draw.n.begin(), draw.n.begin() + 6, draw.n[6]) != draw.n.begin() + 6) {
        reason =
            QStringLiteral("Numero Jolly %1 uguale a uno dei sei numeri estratti").arg(draw.n[6]);
        return false;
    }
    return true;
}

QStringView At(const QList<QStringView>& tokens, qsizetype i) {
    // Any index past the end gives an empty view, which the readers report as missing.
    return i < tokens.size() ? tokens[i] : QStringView();
}

// date|wheel|N1|..|N5[|NUMESTRA] or date|contest|N1|..|N6[|NJ[|NS]]; tokens past the last
// field are ignored.
bool ParseOwn(ArchiveGame game, QStringView line, ArchiveDraw& draw, QString& reason) {
    QList<QStringView> tokens = line.split(QLatin1Char('|'));
    for (QStringView& token : tokens)
        token = token.trimmed();
    FieldReader read{reason};
    if (!read.Date(At(tokens, 0), draw.date)) return false;
    if (game == ArchiveGame::Lotto) {
        if (!read.Wheel(At(tokens, 1), draw.wheel)) return false;
        if (!ReadNumbers(game, tokens.mid(2, 5), draw, reason)) return false;
        // Lotto: date, wheel, five numbers at 2..6, and an optional draw number at 7. For example,
        // `12/04/2016|BA|1|2|3|4|5` leaves `numbered` false.
        return At(tokens, 7).isEmpty() || read.Counter(At(tokens, 7), game, draw);
    }
    // SuperEnalotto: the contest at 1 is required, the six numbers are at 2..7, and the Jolly and
    // SuperStar at 8 and 9 may be empty.
    return read.Counter(At(tokens, 1), game, draw) &&
           ReadNumbers(game, tokens.mid(2, 6), draw, reason) &&
           ReadJollyAndSuperStar(At(tokens, 8), At(tokens, 9), draw, reason);
}

// date wheel N1 .. N5 [NUMESTRA], separated by tabs or blanks.
bool ParseLottoColumns(QStringView line, ArchiveDraw& draw, QString& reason) {
    QList<QStringView> tokens;
    qsizetype start = -1;
    // Runs one step past the end so the last token is closed. Runs of blanks, semicolons or commas
    // count as one separator, so no empty tokens arise.
    for (qsizetype i = 0; i <= line.size(); ++i) {
        const bool separator = i == line.size() || line[i].isSpace() ||
                               line[i] == QLatin1Char(';') || line[i] == QLatin1Char(',');
        if (separator && start >= 0) {
            tokens << Unquoted(line.mid(start, i - start));
            start = -1;
        } else if (!separator && start < 0) {
            start = i;
        }
    }
    FieldReader read{reason};
    if (!read.Date(At(tokens, 0), draw.date) || !read.Wheel(At(tokens, 1), draw.wheel) ||
        !ReadNumbers(ArchiveGame::Lotto, tokens.mid(2, 5), draw, reason))
        return false;
    // Eight tokens at most: date, wheel, five numbers and the draw number.
    if (tokens.size() > 8) {
        reason = QStringLiteral("Campo in più ") + Quoted(tokens[8].toString()) +
                 QStringLiteral(": attesi data, ruota, cinque numeri e il numero di estrazione");
        return false;
    }
    return tokens.size() < 8 || read.Counter(tokens[7], ArchiveGame::Lotto, draw);
}

// The fields of a SuperEnalotto column line: tabs, semicolons or commas, otherwise blanks.
QList<QStringView> SenalTokens(QStringView line) {
    QList<QStringView> tokens;
    const bool columns = line.contains(QLatin1Char('\t')) || line.contains(QLatin1Char(';')) ||
                         line.contains(QLatin1Char(','));
    // Here each separator closes a field, so `;;` yields an empty token. The optional empty column
    // before the Jolly depends on this.
    if (columns) {
        qsizetype start = 0;
        for (qsizetype i = 0; i <= line.size(); ++i)
            if (i == line.size() || line[i] == QLatin1Char('\t') || line[i] == QLatin1Char(';') ||
                line[i] == QLatin1Char(',')) {
                tokens << Unquoted(line.mid(start, i - start));
                start = i + 1;
            }
    } else {
        // Without column separators, repeated blanks are skipped, so fields cannot be empty.
        tokens = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }
    // Trailing empty fields, such as those left by a line ending in `;`, are not counted as extra
    // fields.
    while (!tokens.isEmpty() && tokens.constLast().isEmpty())
        tokens.removeLast();
    return tokens;
}

// date [contest] N1 .. N6 [empty] [Jolly [SuperStar]], or contest date N1 ...
bool ParseSenalColumns(QStringView line, bool contestColumn, ArchiveDraw& draw, QString& reason) {
    const QList<QStringView> tokens = SenalTokens(line);
    FieldReader read{reason};
    qsizetype next = 1;
    // When the first field is not a date but the second is, the line is read as contest then date,
    // and the numbers start at field 2.
    if (!LooksLikeDate(At(tokens, 0)) && LooksLikeDate(At(tokens, 1))) {
        if (!read.Counter(tokens[0], ArchiveGame::Senal, draw) ||
            !read.Date(Unquoted(tokens[1]), draw.date))
            return false;
        next = 2;
    } else {
        if (!read.Date(At(tokens, 0), draw.date)) return false;
        if (contestColumn && !read.Counter(At(tokens, next++), ArchiveGame::Senal, draw))
            return false;
    }
    if (!ReadNumbers(ArchiveGame::Senal, tokens.mid(next, 6), draw, reason)) return false;
    next += 6;
    // Some files leave an empty column between the six numbers and the Jolly.
    if (At(tokens, next).isEmpty() && next + 1 < tokens.size()) ++next;
    if (!ReadJollyAndSuperStar(At(tokens, next), At(tokens, next + 1), draw, reason)) return false;
    // Anything after the SuperStar's place is refused, with the first extra field quoted.
    if (next + 2 < tokens.size()) {
        reason = QStringLiteral("Campo in più ") + Quoted(tokens[next + 2].toString()) +
                 QStringLiteral(": attesi data, sei numeri, Jolly e SuperStar");
        return false;
    }
    return true;
}

QString ReadFailure(ArchiveGame game) {
    return game == ArchiveGame::Lotto
               ? QStringLiteral("Errore in lettura file archivio del Lotto")
               : QStringLiteral("Errore in lettura file archivio del SuperEnalotto");
}

QString TooLarge() {
    // The limit is shown in whole megabytes, rounded down by integer division.
    return QStringLiteral("file troppo grande (oltre %1 MB): non è un archivio di estrazioni, "
                          "archivio non modificato")
        .arg(MaxArchiveFileBytes / (1024 * 1024));
}

// A content whose `ok` stays false, carrying only the message.
ArchiveFileContent Refused(const QString& message) {
    ArchiveFileContent content;
    content.message = message;
    return content;
}

// Files saved as "Unicode" by some editors are UTF-16, with or without the byte order mark:
// one byte of every pair is then almost always zero.
std::optional<QStringConverter::Encoding> Utf16Of(const QByteArray& bytes) {
    // A byte order mark decides at once, before any counting.
    if (bytes.startsWith("\xFF\xFE")) return QStringConverter::Utf16LE;
    if (bytes.startsWith("\xFE\xFF")) return QStringConverter::Utf16BE;
    // Looks at no more than the first 4096 bytes, which is 2048 pairs. With fewer than 2 pairs, no
    // guess is made.
    const qsizetype pairs = std::min<qsizetype>(bytes.size(), 4096) / 2;
    if (pairs < 2) return std::nullopt;
    qsizetype evenZeros = 0, oddZeros = 0;
    for (qsizetype i = 0; i < pairs; ++i) {
        evenZeros += bytes[2 * i] == 0;
        oddZeros += bytes[2 * i + 1] == 0;
    }
    // At least 90% of one byte of each pair is zero, and at most 10% of the other. With 100 pairs,
    // UTF-16LE needs 90 or more zero odd bytes and 10 or fewer zero even bytes, as ASCII digits
    // stored as `31 00` do.
    if (oddZeros * 10 >= pairs * 9 && evenZeros * 10 <= pairs) return QStringConverter::Utf16LE;
    if (evenZeros * 10 >= pairs * 9 && oddZeros * 10 <= pairs) return QStringConverter::Utf16BE;
    return std::nullopt;
}

QString DecodeText(const QByteArray& bytes) {
    if (const auto utf16 = Utf16Of(bytes)) {
        QStringDecoder decoder(*utf16);
        QString text = decoder.decode(bytes);
        if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
        return text;
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    // Files written on older systems are 8-bit: their accented letters are not UTF-8.
    if (utf8.hasError()) text = QString::fromLatin1(bytes);
    // A UTF-8 byte order mark decodes to U+FEFF and would otherwise stop the first line from
    // starting with a digit.
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    return text;
}

ArchiveFileContent ReadText(ArchiveGame game, const QByteArray& fileBytes, const QString& path) {
    const QString fileFailure = ReadFailure(game) + CrLf + QStringLiteral("file:") + path + CrLf;
    // The size is checked before unzipping; the unzipped size is checked separately by
    // UnzipSingleFile.
    if (fileBytes.size() > MaxArchiveFileBytes) return Refused(fileFailure + TooLarge());
    QByteArray bytes = fileBytes;
    if (bytes.startsWith("PK\x03\x04")) {
        QString reason;
        if (!UnzipSingleFile(fileBytes, bytes, reason)) return Refused(fileFailure + reason);
    }
    const QString text = DecodeText(bytes);
    // Splits on LF when there is any, otherwise on CR alone. With CRLF, the CR left on each line
    // is removed by the trimming below.
    QList<QStringView> lines = QStringView(text).split(
        text.contains(QLatin1Char('\n')) ? QLatin1Char('\n') : QLatin1Char('\r'));

    ArchiveFileContent content;
    // The layout is the one of the first line that starts like a draw.
    for (QStringView& line : lines) {
        // Trims every line in place, so the loop below parses trimmed lines.
        line = line.trimmed();
        // For example, a first draw line `12/04/2016|BA|...` selects Own for either game, while
        // `12/04/2016 BA 1 2 3 4 5` selects the columns layout of the game being read.
        if (content.layout == ArchiveLayout::Unknown && StartsWithDigit(line))
            content.layout = line.contains(QLatin1Char('|')) ? ArchiveLayout::Own
                             : game == ArchiveGame::Lotto    ? ArchiveLayout::LottoColumns
                                                             : ArchiveLayout::SenalColumns;
    }
    // Looked for only in SuperEnalotto column files. In other layouts the flag stays false.
    const bool contestColumn =
        content.layout == ArchiveLayout::SenalColumns && SenalContestColumn(lines);

    ArchiveDraw draw;
    QString reason;
    int firstText = 0; // a text line after the last draw read so far
    content.draws.reserve(lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QStringView line = lines.at(i);
        if (line.isEmpty()) continue;
        ++content.lines;
        // The number is the line's 1-based position in the file, blank lines included, so messages
        // match an editor. Zero therefore never names a line, and firstText can use 0 to mean
        // unset.
        const int number = int(i + 1);
        const LineKind kind =
            ParseArchiveLine(game, content.layout, line, draw, reason, contestColumn);
        // One refused line refuses the whole file; no draw is kept.
        if (kind == LineKind::Refused)
            return Refused(LineRefusal(game, line.toString(), reason, number));
        if (kind == LineKind::Text) {
            ++content.skipped;
            // Text before the first draw is a header and is skipped. Text after a draw is only
            // remembered, because trailing text, a footer, is accepted.
            if (!content.draws.isEmpty() && firstText == 0) firstText = number;
            continue;
        }
        // Text between two draws is no header or footer: the file is damaged there.
        if (firstText != 0)
            return Refused(LineRefusal(game, lines.at(firstText - 1).toString(),
                                       QStringLiteral("Riga non riconosciuta tra due "
                                                      "estrazioni: attesa una data all'inizio"),
                                       firstText));
        draw.line = number;
        draw.text = line.toString();
        content.draws << draw;
    }
    if (content.draws.isEmpty())
        return Refused(fileFailure +
                       QStringLiteral("il file non contiene estrazioni: archivio non modificato"));

    // Date order (newest-first files too); equal keys keep the order of the file.
    std::stable_sort(content.draws.begin(), content.draws.end(),
                     [](const ArchiveDraw& a, const ArchiveDraw& b) { return a.Key() < b.Key(); });
    // After sorting, equal keys are adjacent, so one pass compacts the list in place. A repeat
    // with the same numbers (and the same counter when both have one) is counted and dropped. A
    // repeat with other numbers refuses the file, naming both lines.
    qsizetype kept = 0;
    for (qsizetype i = 0; i < content.draws.size(); ++i) {
        const ArchiveDraw& current = content.draws.at(i);
        if (kept > 0 && content.draws.at(kept - 1).Key() == current.Key()) {
            const ArchiveDraw& earlier = content.draws.at(kept - 1);
            if (earlier.SameAs(current)) {
                ++content.duplicates;
                continue;
            }
            return Refused(LineRefusal(
                game, current.text,
                QStringLiteral("Estrazione diversa da quella della riga %1 per %2: ")
                        .arg(earlier.line)
                        .arg(game == ArchiveGame::Lotto ? QStringLiteral("la stessa data e ruota")
                                                        : QStringLiteral("la stessa data")) +
                    Shown(earlier.text),
                current.line));
        }
        if (kept != i) content.draws[kept] = current;
        ++kept;
    }
    content.draws.resize(kept);
    // Gives each draw without a counter its date's rank within the year, using this file's dates
    // only.
    NumberByDate(content.draws, {});

    if (game == ArchiveGame::Senal) {
        QHash<qint64, qsizetype> contests; // year and contest number
        contests.reserve(content.draws.size());
        for (qsizetype i = 0; i < content.draws.size(); ++i) {
            const ArchiveDraw& current = content.draws.at(i);
            // The year goes in the high 32 bits and the contest in the low ones. Contests are
            // non-negative ints, so two different pairs never share a key.
            const qint64 key = qint64(current.date.year()) << 32 | current.number;
            const auto found = contests.constFind(key);
            if (found == contests.constEnd()) {
                contests.insert(key, i);
                continue;
            }
            const ArchiveDraw& earlier = content.draws.at(*found);
            // The refusal points at whichever of the two lines comes later in the file and quotes
            // the earlier one, whatever their order after sorting.
            const ArchiveDraw& later = earlier.line < current.line ? current : earlier;
            const ArchiveDraw& first = earlier.line < current.line ? earlier : current;
            return Refused(LineRefusal(game, later.text,
                                       QStringLiteral("Concorso %1 del %2 già usato alla riga %3: ")
                                               .arg(current.number)
                                               .arg(current.date.year())
                                               .arg(first.line) +
                                           Shown(first.text),
                                       later.line));
        }
    }
    // After the sort these are the oldest and newest dates. The list cannot be empty here, because
    // an empty one was refused above.
    content.first = content.draws.constFirst().date;
    content.last = content.draws.constLast().date;
    content.ok = true;
    return content;
}

} // namespace

QString LayoutDescription(ArchiveLayout layout) {
    switch (layout) {
    case ArchiveLayout::Own:
        return QStringLiteral("archivio Sortavo (campi separati da |)");
    case ArchiveLayout::LottoColumns:
        return QStringLiteral("una ruota per riga: data, ruota e cinque numeri");
    case ArchiveLayout::SenalColumns:
        return QStringLiteral("un concorso per riga: data, sei numeri, Jolly e SuperStar");
    case ArchiveLayout::Unknown:
        break;
    }
    return QStringLiteral("non riconosciuto");
}

bool PlausibleDrawDate(const QDate& date, QString& reason) {
    const QString shown = date.toString(QStringLiteral("dd/MM/yyyy"));
    if (date < FirstDrawDate) {
        reason = QStringLiteral("Data %1 non ammessa: anteriore al %2, la prima data dell'archivio "
                                "delle estrazioni")
                     .arg(shown, FirstDrawDate.toString(QStringLiteral("dd/MM/yyyy")));
        return false;
    }
    // Tomorrow is still accepted; from the day after, a date counts as future.
    if (date > QDate::currentDate().addDays(1)) {
        reason = QStringLiteral("Data %1 non ammessa: è nel futuro").arg(shown);
        return false;
    }
    return true;
}

QString LottoWheelProblem(const QString& wheelCode, const std::array<int, 5>& numbers) {
    const auto zeros = std::count(numbers.begin(), numbers.end(), 0);
    // Five zeros (a wheel not drawn) or none at all. Every number must be within 0..90, and
    // repeats are allowed only among zeros.
    bool valid = zeros == 5 || zeros == 0;
    for (int k = 0; k < 5 && valid; ++k) {
        valid = numbers[k] >= 0 && numbers[k] <= 90;
        for (int j = 0; j < k && valid; ++j)
            valid = numbers[k] == 0 || numbers[k] != numbers[j];
    }
    // An empty string means the wheel is accepted. Otherwise the message lists the five numbers as
    // given.
    if (valid) return {};
    QStringList shown;
    for (const int n : numbers)
        shown << QString::number(n);
    return QStringLiteral("Ruota %1: numeri %2 non ammessi. Una ruota non estratta ha tutti e "
                          "cinque i numeri a 0, una ruota estratta cinque numeri diversi da 1 a "
                          "90")
        .arg(wheelCode, shown.join(QLatin1Char(' ')));
}

bool UnzipSingleFile(const QByteArray& zipBytes, QByteArray& content, QString& reason,
                     qint64 limit) {
    content.clear();
    // A copy, because QBuffer needs a non-const QByteArray to read from.
    QByteArray bytes = zipBytes;
    QBuffer buffer(&bytes);
    QuaZip zip(&buffer);
    if (!zip.open(QuaZip::mdUnzip)) {
        reason = QStringLiteral("archivio zip danneggiato o non leggibile");
        return false;
    }
    QStringList files;
    for (const QString& name : zip.getFileNameList())
        if (!name.endsWith(QLatin1Char('/'))) files << name;
    if (files.size() != 1) {
        reason = QStringLiteral("l'archivio zip deve contenere un solo file di estrazioni, ne "
                                "contiene %1")
                     .arg(files.size());
        return false;
    }
    const QString member =
        QStringLiteral("file ") + Quoted(files.constFirst()) + QStringLiteral(" dell'archivio zip");
    const QString damaged =
        member + QStringLiteral(" danneggiato (dati compressi non validi o incompleti, o "
                                "controllo CRC non superato): archivio non modificato");
    QuaZipFileInfo64 info;
    if (!zip.setCurrentFile(files.constFirst()) || !zip.getCurrentFileInfo(&info)) {
        reason = member + QStringLiteral(" non leggibile");
        return false;
    }
    // Checked against the size the zip's directory states, before anything is decompressed.
    if (info.uncompressedSize > quint64(limit)) {
        reason = member + QStringLiteral(" troppo grande (oltre %1 MB una volta estratto): non "
                                         "è un archivio di estrazioni, archivio non modificato")
                              .arg(limit / (1024 * 1024));
        return false;
    }
    QuaZipFile file(&zip);
    if (!file.open(QIODevice::ReadOnly)) {
        reason = member + QStringLiteral(" non leggibile");
        return false;
    }
    // Read in pieces, never past the size the directory states; the whole must then have
    // exactly that size and CRC.
    const qint64 expected = qint64(info.uncompressedSize);
    content.reserve(qsizetype(expected));
    uLong crc = crc32(0L, Z_NULL, 0);
    char chunk[64 * 1024];
    bool ok = true;
    for (;;) {
        const qint64 read = file.read(chunk, sizeof chunk);
        // Stops as soon as the data would exceed the stated size, so at most `expected` bytes are
        // ever kept.
        if (read < 0 || content.size() + read > expected) {
            ok = false;
            break;
        }
        if (read == 0) break;
        content.append(chunk, qsizetype(read));
        crc = crc32(crc, reinterpret_cast<const Bytef*>(chunk), uInt(read));
    }
    file.close();
    // The size, the CRC and the zip error must all match. On any mismatch the content is cleared,
    // so the caller never gets partial data.
    if (!ok || content.size() != expected || crc != info.crc || file.getZipError() != UNZ_OK) {
        content.clear();
        reason = damaged;
        return false;
    }
    return true;
}

bool SenalContestColumn(const QList<QStringView>& lines) {
    // `header` stays true until the first line that starts with a digit. Only lines before it can
    // be column names.
    bool header = true;
    int draws = 0, wide = 0;  // lines starting with a date; those with room for a contest
    int pairs = 0, steps = 0; // consecutive lines of a year; those whose second field steps by 1
    int previousYear = 0;
    qlonglong previousSecond = -1;
    for (const QStringView line : lines) {
        if (line.isEmpty()) continue;
        if (!StartsWithDigit(line)) {
            const QList<QStringView> names = SenalTokens(line);
            // Column names before the first draw: they say whether a contest column is there.
            if (header && names.size() >= 7)
                return std::any_of(names.begin(), names.end(), [](QStringView name) {
                    return name.contains(QLatin1String("conc"), Qt::CaseInsensitive);
                });
            continue;
        }
        header = false;
        const QList<QStringView> tokens = SenalTokens(line);
        QDate date;
        if (!ReadDate(Unquoted(At(tokens, 0)), date)) {
            // A digit line without a leading date, such as contest-first, breaks the run, so it
            // never pairs with the line after it.
            previousYear = 0;
            continue;
        }
        ++draws;
        // Date, contest, six numbers, Jolly and SuperStar make 10 fields. Without the contest, a
        // full line has 9.
        if (std::count_if(tokens.begin(), tokens.end(),
                          [](QStringView t) { return !t.isEmpty(); }) >= 10)
            ++wide;
        const QStringView second = At(tokens, 1);
        // Only a second field of up to six digits is compared. Anything else is -1 and is never
        // paired.
        const qlonglong value = AllDigits(second) && second.size() <= 6 ? second.toLongLong() : -1;
        if (previousYear == date.year() && value >= 0 && previousSecond >= 0) {
            ++pairs;
            // Steps of plus or minus 1 both count, so newest-first files are recognised too.
            if (std::abs(value - previousSecond) == 1) ++steps;
        }
        previousYear = date.year();
        previousSecond = value;
    }
    // When every dated line has room for a contest, that decides. Otherwise at least two pairs are
    // needed, and 80% of them must step by one. For example, second fields 101, 102, 103 in one
    // year give 2 pairs and 2 steps, which means a contest column.
    if (draws > 0 && wide == draws) return true;
    return pairs >= 2 && steps * 5 >= pairs * 4;
}

bool ArchiveDraw::SameAs(const ArchiveDraw& other) const {
    // Counters are compared only when both draws have one read from a file. A file line without a
    // counter matches on its numbers alone.
    return n == other.n && (!numbered || !other.numbered || number == other.number);
}

QString DrawName(const ArchiveDraw& draw) {
    const QString date = draw.date.toString(QStringLiteral("dd/MM/yyyy"));
    // A negative wheel, as in a draw with none, gives the date alone.
    return draw.wheel < 0 ? date : date + QLatin1Char(' ') + WheelCodes.at(draw.wheel);
}

QString DrawNumbers(ArchiveGame game, const ArchiveDraw& draw) {
    QStringList numbers;
    for (int k = 0; k < DrawnCount(game); ++k)
        numbers << QString::number(draw.n[k]);
    if (game == ArchiveGame::Senal)
        numbers << QStringLiteral("J") + QString::number(draw.n[6])
                << QStringLiteral("S") + QString::number(draw.n[7]);
    return numbers.join(QLatin1Char(' '));
}

QString Shown(const QString& text) {
    // Longer text is cut to 120 characters plus an ellipsis, so refusal messages stay readable.
    return text.size() <= ShownLength ? text : text.left(ShownLength) + QChar(0x2026);
}

LineKind ParseArchiveLine(ArchiveGame game, ArchiveLayout layout, QStringView line,
                          ArchiveDraw& draw, QString& reason, bool contestColumn) {
    // Reset on each call, so nothing from the previous line survives in the reused draw or reason.
    draw = ArchiveDraw();
    reason.clear();
    // A line not starting with a digit is text, never refused.
    if (!StartsWithDigit(line)) return LineKind::Text;
    bool ok = false;
    switch (layout) {
    case ArchiveLayout::Own:
    // A file whose layout was not recognised is read as the pipe-separated layout.
    case ArchiveLayout::Unknown:
        ok = ParseOwn(game, line, draw, reason);
        break;
    case ArchiveLayout::LottoColumns:
        // Which column parser runs depends only on the game, so a layout named for one game still
        // parses the other game's rows.
        ok = game == ArchiveGame::Lotto ? ParseLottoColumns(line, draw, reason)
                                        : ParseSenalColumns(line, contestColumn, draw, reason);
        break;
    case ArchiveLayout::SenalColumns:
        ok = game == ArchiveGame::Senal ? ParseSenalColumns(line, contestColumn, draw, reason)
                                        : ParseLottoColumns(line, draw, reason);
        break;
    }
    return ok ? LineKind::Draw : LineKind::Refused;
}

ArchiveFileContent ReadArchiveBytes(ArchiveGame game, const QByteArray& bytes) {
    // An empty path, so refusal messages name no file.
    return ReadText(game, bytes, QString());
}

ArchiveFileContent ReadArchiveFile(ArchiveGame game, const QString& path) {
    const QString fileFailure = ReadFailure(game) + CrLf + QStringLiteral("file:") + path + CrLf;
    if (path.trimmed().isEmpty())
        return Refused(fileFailure + QStringLiteral("nome del file non indicato"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Refused(fileFailure + QStringLiteral("il file non esiste o non si può leggere"));
    // Never more than the limit is read: a device such as /dev/zero has no end.
    if (!file.isSequential() && file.size() > MaxArchiveFileBytes)
        return Refused(fileFailure + TooLarge());
    // Reading one byte past the limit lets ReadText's size check refuse an oversized sequential
    // source.
    const QByteArray bytes = file.read(MaxArchiveFileBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return Refused(fileFailure + QStringLiteral("lettura del file interrotta"));
    return ReadText(game, bytes, path);
}

void NumberByDate(QList<ArchiveDraw>& draws, const QList<QDate>& otherDates) {
    QList<QDate> dates;
    bool missing = false;
    for (const ArchiveDraw& draw : std::as_const(draws)) {
        missing = missing || !draw.numbered;
        dates << draw.date;
    }
    // When every draw already has a counter, ranks are not computed.
    if (!missing) return;
    // The ranks also count `otherDates`, so a draw's rank can take into account dates outside
    // `draws`. Draws read with a counter keep it.
    const QHash<qint64, int> rank = DateRanks(dates + otherDates);
    for (ArchiveDraw& draw : draws)
        if (!draw.numbered) draw.number = rank.value(draw.date.toJulianDay());
}

QHash<qint64, int> DateRanks(const QList<QDate>& dates) {
    std::vector<qint64> days;
    days.reserve(size_t(dates.size()));
    for (const QDate& date : dates)
        days.push_back(date.toJulianDay());
    std::sort(days.begin(), days.end());
    // Each day is ranked once, however many draws share it.
    days.erase(std::unique(days.begin(), days.end()), days.end());
    QHash<qint64, int> rank;
    rank.reserve(qsizetype(days.size()));
    int year = 0, inYear = 0;
    for (const qint64 day : days) {
        const int y = QDate::fromJulianDay(day).year();
        // Ranks start at 1 in each year. For example, 30/12/2015, 02/01/2016 and 05/01/2016 rank
        // 1, 1 and 2.
        inYear = y == year ? inYear + 1 : 1;
        year = y;
        rank.insert(day, inYear);
    }
    return rank;
}

QString LineFailureLabel(ArchiveGame game) {
    return game == ArchiveGame::Lotto
               ? QStringLiteral("Errore in inserimento riga in archivio del Lotto 02")
               : QStringLiteral("Errore in inserimento riga in archivio del SuperEnalotto 02");
}

QString LineRefusal(ArchiveGame game, const QString& line, const QString& reason, int lineNumber) {
    // The line is shortened to 120 characters, and the reason ends with the line's position in the
    // file.
    return LineFailureLabel(game) + CrLf + QStringLiteral("riga estrazione:") + Shown(line) + CrLf +
           reason + QStringLiteral(" (riga %1 del file)").arg(lineNumber);
}
