/*
 * Turns an RTF byte stream into a QTextDocument in a single pass. RtfParser reads the bytes once.
 * Each brace pushes or pops a GroupState copy on m_stack, control words change that state or
 * switch where characters go, and plain bytes become characters. Visible characters collect in
 * m_pending and are written as one run when the format changes, a paragraph ends or the input
 * ends. The font and colour table destinations fill m_fonts and m_colors, which CharFormat looks
 * up for each later run. Groups past MaxDepth are only counted, and closing the outermost group
 * ends the parse.
 */
#include "common/rtf_reader.h"

#include <QBrush>
#include <QColor>
#include <QFile>
#include <QHash>
#include <QList>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <vector>

namespace {

// Limits that keep a broken or hostile page harmless.
constexpr int MaxDepth = 200;            // deeper groups are skipped whole
// Clamped at every digit, so value*10 never overflows qint64 and the later cast to int stays in
// range.
constexpr qint64 MaxParameter = 1 << 30; // numbers are clamped to this size
// Letters past this length are still consumed, so a long word just matches nothing known.
constexpr int MaxWordLength = 32;        // longer control words are unknown anyway
constexpr int MaxTableEntries = 4096;    // fonts and colours kept from the tables
constexpr int MaxFontNameLength = 128;
constexpr int DefaultHalfPoints = 24; // 12 points, the size of a page that names none

// Characters 0x80..0x9F of Windows-1252; the other bytes are the same as Latin-1.
constexpr char16_t Cp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Bytes 0x80..0x9F index the table (byte 0x85 reads entry 5); every other byte becomes the same
// code point.
QChar FromCp1252(uchar byte) {
    if (byte >= 0x80 && byte <= 0x9F) return QChar(Cp1252High[byte - 0x80]);
    return QChar(char16_t(byte)); // Latin-1
}

// Where the characters of the current group go: the visible text, nowhere, the font table or the
// colour table.
enum class Destination { Text, Skip, FontTable, ColorTable };

// Character format of one group; font, color and background are numbers that CharFormat looks up
// in the page's font and colour tables.
struct CharState {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    int halfPoints = DefaultHalfPoints;
    int font = -1; // -1: the page's default font
    int color = 0; // 0: automatic
    // As with color, 0 gives no background, since ColorAt accepts only indexes from 1.
    int background = 0;
};

// Paragraph format with lengths kept in twips as the page gives them; BlockFormat converts them to
// pixels.
struct ParagraphState {
    Qt::Alignment alignment = Qt::AlignLeft;
    int leftTwips = 0;
    int rightTwips = 0;
    int firstTwips = 0;
    int beforeTwips = 0;
    int afterTwips = 0;
};

// Everything a group restores when it closes: OpenGroup pushes a copy of it and CloseGroup pops it
// back.
struct GroupState {
    CharState chars;
    ParagraphState paragraph;
    Destination destination = Destination::Text;
    int unicodeSkip = 1; // fallback characters after \uN
};

// 15 twips per pixel: 1440 twips, one inch, give 96 pixels. The result is clamped to ±10000.
qreal TwipsToPixels(int twips) {
    return qBound(-10000.0, twips / 15.0, 10000.0);
}

// Keeps a reference to the input bytes and a cursor on the caller's document; RtfToDocument builds
// it, runs it once and drops it.
class RtfParser {
public:
    RtfParser(const QByteArray& rtf, QTextDocument& document)
        : m_in(rtf)
        , m_cursor(&document) {}

    void Run() {
        // Raw CR and LF are dropped as RTF requires; a backslash before one of them becomes a
        // paragraph in ReadSymbol. Plain bytes inside groups past MaxDepth are dropped here.
        while (m_pos < m_in.size() && !m_finished) {
            const char c = m_in.at(m_pos++);
            if (c == '{')
                OpenGroup();
            else if (c == '}')
                CloseGroup();
            else if (c == '\\')
                ReadControl();
            else if (c != '\r' && c != '\n' && m_tooDeep == 0)
                AddByte(uchar(c));
        }
        // Writes the text still pending and gives the last block the paragraph format in force,
        // since no \par followed it.
        Flush();
        m_cursor.setBlockFormat(BlockFormat());
    }

private:
    void OpenGroup() {
        m_skipFallback = 0;
        if (m_tooDeep > 0 || int(m_stack.size()) >= MaxDepth) {
            ++m_tooDeep;
            return;
        }
        m_stack.push_back(m_state);
    }

    void CloseGroup() {
        // Restores the state saved by the matching OpenGroup and marks the format dirty, since the
        // restored character format may differ.
        m_skipFallback = 0;
        if (m_tooDeep > 0) {
            --m_tooDeep;
            return;
        }
        // A '}' with no open group is ignored.
        if (m_stack.empty()) return; // a stray closing brace
        // Must run before the state is restored: an entry written as {\f1 Arial} has no ';' and is
        // stored only here, while the destination is still FontTable.
        EndTableEntry();
        m_state = m_stack.back();
        m_stack.pop_back();
        m_formatDirty = true;
        // The first '{' pushes a state and its '}' empties the stack, so anything after the outer
        // group is never read.
        if (m_stack.empty()) m_finished = true; // the page's outer group is closed
    }

    // A font or colour entry ends with ';'; a sub-group ({\f1 Arial;}) may also end it.
    void EndTableEntry() {
        // Blank names and entries past MaxTableEntries are dropped; under the limit, a number
        // already seen gets the newer name.
        if (m_state.destination == Destination::FontTable && m_fontNumber >= 0) {
            if (!m_fontName.trimmed().isEmpty() && m_fonts.size() < MaxTableEntries)
                m_fonts.insert(m_fontNumber, m_fontName.trimmed());
            m_fontNumber = -1;
            m_fontName.clear();
        }
    }

    qint64 ReadNumber(bool& present) {
        // A '-' counts only when a digit follows; otherwise it stays for the caller and becomes
        // text. With no digit, present is false and the value is 0. Example: "fs-30" gives -30.
        bool negative = false;
        if (m_pos < m_in.size() && m_in.at(m_pos) == '-' && m_pos + 1 < m_in.size() &&
            isdigit(uchar(m_in.at(m_pos + 1)))) {
            negative = true;
            ++m_pos;
        }
        qint64 value = 0;
        present = false;
        while (m_pos < m_in.size() && isdigit(uchar(m_in.at(m_pos)))) {
            present = true;
            // Example: 99999999999 stops at 1073741824.
            value = qMin(value * 10 + (m_in.at(m_pos) - '0'), MaxParameter);
            ++m_pos;
        }
        return negative ? -value : value;
    }

    void ReadControl() {
        // After a backslash, a non-letter is a control symbol. Letters form a word, followed by an
        // optional signed number; one space after them is a delimiter and is consumed.
        if (m_pos >= m_in.size()) return;
        const char c = m_in.at(m_pos);
        if (!isalpha(uchar(c))) {
            ++m_pos;
            ReadSymbol(c);
            return;
        }
        QByteArray word;
        while (m_pos < m_in.size() && isalpha(uchar(m_in.at(m_pos)))) {
            if (word.size() < MaxWordLength) word.append(m_in.at(m_pos));
            ++m_pos;
        }
        bool hasParameter = false;
        const qint64 parameter = ReadNumber(hasParameter);
        if (m_pos < m_in.size() && m_in.at(m_pos) == ' ') ++m_pos;
        // \binN is honoured even in skipped or too-deep groups, because its N raw bytes may hold
        // braces that would otherwise upset the nesting. N is bounded by the bytes left.
        if (word == "bin") { // binary data: skipped whole, wherever it is
            m_pos += int(qBound<qint64>(0, parameter, m_in.size() - m_pos));
            return;
        }
        // Inside groups past MaxDepth the word is read but has no effect.
        if (m_tooDeep > 0) return;
        ControlWord(word, hasParameter, int(parameter));
    }

    void ReadSymbol(char c) {
        // Past MaxDepth only the two hex digits of \'hh are consumed.
        if (m_tooDeep > 0) {
            if (c == '\'') SkipHex();
            return;
        }
        switch (c) {
        case '\'': {
            // \'hh adds one Windows-1252 byte; a \' with no hex digit adds nothing.
            const int byte = ReadHex();
            if (byte >= 0) AddByte(uchar(byte));
            break;
        }
        case '\\':
        case '{':
        case '}':
            AddChar(QLatin1Char(c));
            break;
        case '~':
            AddChar(QChar(0x00A0));
            break;
        case '_':
            AddChar(QChar(0x2011));
            break;
        // The destination is part of the group state, so the skip ends at the group's closing
        // brace.
        case '*': // an optional destination: none of them is shown
            m_state.destination = Destination::Skip;
            break;
        case '\r':
        // A backslash before a line break acts like \par.
        case '\n':
            Paragraph();
            break;
        default: // \- (optional hyphen), \: and the like show nothing
            break;
        }
    }

    int HexValue(int at) const {
        // The value of the hex digit at position at, or -1 for a non-hex byte or past the end.
        if (at >= m_in.size()) return -1;
        const char h = m_in.at(at);
        if (h >= '0' && h <= '9') return h - '0';
        if (h >= 'a' && h <= 'f') return h - 'a' + 10;
        if (h >= 'A' && h <= 'F') return h - 'A' + 10;
        return -1;
    }

    // Up to two hex digits; -1 when there is none.
    int ReadHex() {
        // Example: \'e9 gives 14*16+9 = 233; \'ez gives 14 and leaves z as text.
        const int high = HexValue(m_pos);
        if (high < 0) return -1;
        ++m_pos;
        const int low = HexValue(m_pos);
        if (low < 0) return high;
        ++m_pos;
        return high * 16 + low;
    }
    void SkipHex() { ReadHex(); }

    // True when word opens a destination, and ControlWord then does nothing else with it. \fonttbl
    // and \colortbl take effect only outside a skipped group, and \colortbl starts a new colour
    // list. Listed destinations such as header or pict are dropped with all their content.
    bool StartDestination(const QByteArray& word) {
        static const QList<QByteArray> skipped = {
            "annotation", "atnauthor",  "atnid",        "author",
            "bkmkend",    "bkmkstart",  "buptim",       "colorschememapping",
            "comment",    "creatim",    "datastore",    "doccomm",
            "fldinst",    "filetbl",    "footer",       "footerf",
            "footerl",    "footerr",    "footnote",     "generator",
            "header",     "headerf",    "headerl",      "headerr",
            "info",       "keywords",   "latentstyles", "listoverridetable",
            "listtable",  "mmathPr",    "nonshppict",   "object",
            "objdata",    "operator",   "pgdsctbl",     "pict",
            "printim",    "private",    "revtbl",       "revtim",
            "rsidtbl",    "stylesheet", "subject",      "tc",
            "template",   "themedata",  "title",        "txe",
            "userprops",  "xe",         "xmlnstbl"};
        if (word == "fonttbl") {
            SetDestination(Destination::FontTable);
        } else if (word == "colortbl") {
            SetDestination(Destination::ColorTable);
            m_colors.clear();
            m_colorSet = false;
        } else if (skipped.contains(word)) {
            m_state.destination = Destination::Skip;
        } else {
            return false;
        }
        return true;
    }

    void SetDestination(Destination destination) {
        // A skipped group stays skipped: a table word inside an ignored destination does not make
        // it visible.
        if (m_state.destination != Destination::Skip) m_state.destination = destination;
    }

    void ControlWord(const QByteArray& word, bool hasParameter, int parameter) {
        // on is true for a word with no number or a nonzero one, so \b turns bold on and \b0 turns
        // it off. In the font table only \fN matters, and it opens a new entry. In the colour
        // table only the three components matter, each clamped to 0..255. Unknown words return
        // before the state is touched.
        if (StartDestination(word)) return;
        CharState& chars = m_state.chars;
        ParagraphState& paragraph = m_state.paragraph;
        const bool on = !hasParameter || parameter != 0;
        const Destination destination = m_state.destination;

        if (destination == Destination::FontTable) {
            if (word == "f") {
                // Closes an entry whose ';' was missing before the next one starts.
                EndTableEntry();
                m_fontNumber = parameter;
                m_fontName.clear();
            }
            return;
        }
        if (destination == Destination::ColorTable) {
            const int component = qBound(0, parameter, 255);
            if (word == "red")
                m_red = component;
            else if (word == "green")
                m_green = component;
            else if (word == "blue")
                m_blue = component;
            else
                return;
            // Records that a component was given, so that a bare ';' yields an invalid colour,
            // shown as automatic, and not black.
            m_colorSet = true;
            return;
        }
        if (destination == Destination::Skip) return;

        // Characters and breaks.
        if (word == "par" || word == "sect" || word == "page" || word == "row")
            Paragraph();
        else if (word == "line")
            AddChar(QChar(QChar::LineSeparator));
        else if (word == "tab" || word == "cell")
            AddChar(QLatin1Char('\t'));
        else if (word == "u" && hasParameter)
            AddUnicode(parameter);
        else if (word == "emdash")
            AddChar(QChar(0x2014));
        else if (word == "endash")
            AddChar(QChar(0x2013));
        else if (word == "bullet")
            AddChar(QChar(0x2022));
        else if (word == "lquote")
            AddChar(QChar(0x2018));
        else if (word == "rquote")
            AddChar(QChar(0x2019));
        else if (word == "ldblquote")
            AddChar(QChar(0x201C));
        else if (word == "rdblquote")
            AddChar(QChar(0x201D));
        else if (word == "emspace" || word == "enspace" || word == "qmspace")
            AddChar(QLatin1Char(' '));
        // Character format.
        else if (word == "plain")
            chars = CharState();
        else if (word == "b")
            chars.bold = on;
        else if (word == "i")
            chars.italic = on;
        else if (word == "ul" || word == "uld" || word == "uldb" || word == "ulw" ||
                 word == "uldash" || word == "ulth" || word == "ulwave")
            chars.underline = on;
        else if (word == "ulnone")
            chars.underline = false;
        else if (word == "strike")
            chars.strike = on;
        else if (word == "fs")
            chars.halfPoints = parameter > 0 ? qMin(parameter, 2000) : DefaultHalfPoints;
        else if (word == "f")
            chars.font = parameter;
        else if (word == "cf")
            chars.color = parameter;
        else if (word == "cb" || word == "highlight" || word == "chcbpat")
            chars.background = parameter;
        else if (word == "deff")
            m_defaultFont = parameter;
        else if (word == "uc")
            m_state.unicodeSkip = qBound(0, parameter, 8);
        // Paragraph format.
        else if (word == "pard")
            paragraph = ParagraphState();
        else if (word == "ql")
            paragraph.alignment = Qt::AlignLeft;
        else if (word == "qr")
            paragraph.alignment = Qt::AlignRight;
        else if (word == "qc")
            paragraph.alignment = Qt::AlignHCenter;
        else if (word == "qj")
            paragraph.alignment = Qt::AlignJustify;
        else if (word == "li")
            paragraph.leftTwips = parameter;
        else if (word == "ri")
            paragraph.rightTwips = parameter;
        else if (word == "fi")
            paragraph.firstTwips = parameter;
        else if (word == "sb")
            paragraph.beforeTwips = parameter;
        else if (word == "sa")
            paragraph.afterTwips = parameter;
        else
            return; // unknown: skipped
        if (m_skipFallback > 0 && word != "u") --m_skipFallback;
        // Every known word marks the format for rebuilding, which happens at the next visible
        // character.
        m_formatDirty = true;
    }

    void AddUnicode(int code) {
        const int skip = m_state.unicodeSkip;
        if (code < 0) code += 65536;
        if (code >= 0 && code <= 0xFFFF) {
            const QChar ch{char16_t(code)};
            if (ch.isHighSurrogate()) {
                m_highSurrogate = ch.unicode();
            } else if (ch.isLowSurrogate()) {
                if (m_highSurrogate != 0) {
                    AddChar(QChar(m_highSurrogate));
                    AddChar(ch);
                }
                m_highSurrogate = 0;
            } else {
                AddChar(ch);
            }
        }
        m_skipFallback = skip;
    }

    void AddByte(uchar byte) {
        // Raw tabs are kept; other bytes below 0x20 are dropped.
        if (byte == '\t') {
            AddChar(QLatin1Char('\t'));
        } else if (byte >= 0x20) {
            AddChar(FromCp1252(byte));
        }
    }

    void AddChar(QChar ch) {
        if (m_skipFallback > 0) { // the plain-text stand-in of a \uN character
            --m_skipFallback;
            return;
        }
        switch (m_state.destination) {
        case Destination::Text:
            if (m_formatDirty) {
                Flush();
                m_format = CharFormat();
                m_formatDirty = false;
            }
            m_pending.append(ch);
            break;
        case Destination::FontTable:
            // Font name characters are kept only after an \fN and up to MaxFontNameLength; ';'
            // ends the entry.
            if (ch == QLatin1Char(';'))
                EndTableEntry();
            else if (m_fontNumber >= 0 && m_fontName.size() < MaxFontNameLength)
                m_fontName.append(ch);
            break;
        case Destination::ColorTable:
            // Each ';' ends one colour entry in order, so a leading ';' with no components puts an
            // invalid colour at index 0. The components then reset for the next entry.
            if (ch == QLatin1Char(';') && m_colors.size() < MaxTableEntries) {
                m_colors.append(m_colorSet ? QColor(m_red, m_green, m_blue) : QColor());
                m_red = m_green = m_blue = 0;
                m_colorSet = false;
            }
            break;
        case Destination::Skip:
            break;
        }
    }

    void Paragraph() {
        // Breaks only in text. The finished block gets the current paragraph format, and the new
        // block starts with the same format.
        if (m_state.destination != Destination::Text) return;
        Flush();
        m_cursor.setBlockFormat(BlockFormat());
        m_cursor.insertBlock(BlockFormat());
    }

    void Flush() {
        if (m_pending.isEmpty()) return;
        // Reapplies the block format before inserting, so paragraph words that come after the
        // block began still apply to it.
        m_cursor.setBlockFormat(BlockFormat());
        m_cursor.insertText(m_pending, m_format);
        m_pending.clear();
    }

    QColor ColorAt(int index) const {
        // Index 0 and indexes past the table give an invalid colour, which CharFormat leaves
        // unset.
        return index > 0 && index < m_colors.size() ? m_colors.at(index) : QColor();
    }

    // Font -1 falls back to the \deffN number; a number missing from the table sets no family.
    // \fs30 gives 15 points.
    QTextCharFormat CharFormat() const {
        const CharState& chars = m_state.chars;
        QTextCharFormat format;
        format.setFontWeight(chars.bold ? QFont::Bold : QFont::Normal);
        format.setFontItalic(chars.italic);
        format.setFontUnderline(chars.underline);
        format.setFontStrikeOut(chars.strike);
        format.setFontPointSize(chars.halfPoints / 2.0);
        const QString family = m_fonts.value(chars.font >= 0 ? chars.font : m_defaultFont);
        if (!family.isEmpty()) format.setFontFamilies({family});
        const QColor color = ColorAt(chars.color);
        if (color.isValid()) format.setForeground(color);
        const QColor background = ColorAt(chars.background);
        if (background.isValid()) format.setBackground(background);
        return format;
    }

    // Example: \li720 gives a left margin of 48 pixels.
    QTextBlockFormat BlockFormat() const {
        const ParagraphState& paragraph = m_state.paragraph;
        QTextBlockFormat format;
        format.setAlignment(paragraph.alignment);
        format.setLeftMargin(TwipsToPixels(paragraph.leftTwips));
        format.setRightMargin(TwipsToPixels(paragraph.rightTwips));
        format.setTextIndent(TwipsToPixels(paragraph.firstTwips));
        format.setTopMargin(TwipsToPixels(paragraph.beforeTwips));
        format.setBottomMargin(TwipsToPixels(paragraph.afterTwips));
        return format;
    }

    const QByteArray& m_in;
    int m_pos = 0;
    // Set when the outer group closes; Run stops there.
    bool m_finished = false;
    QTextCursor m_cursor;

    GroupState m_state;
    std::vector<GroupState> m_stack;
    int m_tooDeep = 0; // open groups beyond MaxDepth, skipped
    int m_skipFallback = 0;
    // A high surrogate waiting for its low half; 0 when none is waiting.
    char16_t m_highSurrogate = 0;

    QString m_pending;
    QTextCharFormat m_format;
    // Starts true so that the first text builds its format from the state.
    bool m_formatDirty = true;

    QHash<int, QString> m_fonts;
    // Set by \deffN; 0 when the page names none.
    int m_defaultFont = 0;
    // Number of the font entry being read; -1 between entries, so that stray table text is not
    // stored.
    int m_fontNumber = -1;
    QString m_fontName;
    QList<QColor> m_colors;
    int m_red = 0;
    int m_green = 0;
    int m_blue = 0;
    bool m_colorSet = false;
};

} // namespace

void RtfToDocument(const QByteArray& rtf, QTextDocument& document) {
    // Cleared first, so any input, even an empty one, leaves only what the parser writes.
    document.clear();
    RtfParser parser(rtf, document);
    parser.Run();
}

bool LoadRtfFile(const QString& path, QTextDocument& document, QString& error) {
    QFile file(path);
    // Only a failure to open is reported, with an Italian message. A file that opens is parsed
    // whatever it holds.
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("Impossibile leggere il file ") + path + QStringLiteral(": ") +
                file.errorString();
        return false;
    }
    RtfToDocument(file.readAll(), document);
    return true;
}
