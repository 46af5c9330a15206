/*
 * Builds a BIFF8 workbook holding one worksheet and wraps it as the only stream, "Workbook", of a
 * compound file. WorkbookStreamBytes first lays out the grid's bands, captions and values as
 * cells, row by row, collecting every text in a StringTable. It then writes the globals (fonts,
 * formats, string table) and the worksheet records. Positions known only later, such as the
 * worksheet's start or each DBCELL, are reserved as zeros and patched with SetU32. CompoundFile
 * then places the stream in 512-byte sectors after a header, followed by a directory and the
 * sector allocation tables.
 */
#include "report/xls_writer.h"

#include "report/grid_sheet.h"

#include <QHash>

#include <cmath>
#include <cstring>

namespace {

// Record types of the workbook stream.
enum : quint16 {
    RecBof = 0x0809,
    RecEof = 0x000A,
    RecCodepage = 0x0042,
    RecWindow1 = 0x003D,
    RecDate1904 = 0x0022,
    RecFont = 0x0031,
    RecXf = 0x00E0,
    RecStyle = 0x0293,
    RecBoundSheet = 0x0085,
    RecSst = 0x00FC,
    RecContinue = 0x003C,
    RecExtSst = 0x00FF,
    RecIndex = 0x020B,
    RecDefColWidth = 0x0055,
    RecColInfo = 0x007D,
    RecDimensions = 0x0200,
    RecRow = 0x0208,
    RecDbCell = 0x00D7,
    RecLabelSst = 0x00FD,
    RecNumber = 0x0203,
    RecRk = 0x027E,
    RecWindow2 = 0x023E,
    RecMergedCells = 0x00E5,
};

// Only the string table splits its data into CONTINUE records; the other records are kept under
// this size by their own limits.
constexpr int MaxRecordData = 8224; // longest record body a reader accepts
constexpr int MaxRows = 65536;
constexpr int MaxColumns = 256;
// Rows are written in blocks of 32 by row number, each block closed by a DBCELL record that the
// INDEX points to.
constexpr int RowsPerBlock = 32;
constexpr int MaxTextLength = 32767;
// These three indices must match the order of the cell XF records written after the 15 style
// records.
constexpr quint16 CellXf = 15;     // the default cell format
constexpr quint16 DateXf = 16;     // the default cell format with the built-in short date
constexpr quint16 DateTimeXf = 17; // the same with the built-in date and time

void PutU8(QByteArray& out, quint8 v) {
    out.append(char(v));
}
// Integers go out little-endian, low byte first: PutU16 of 0x1234 appends 0x34, then 0x12.
void PutU16(QByteArray& out, quint16 v) {
    out.append(char(v & 0xFF));
    out.append(char(v >> 8));
}
void PutU32(QByteArray& out, quint32 v) {
    PutU16(out, quint16(v & 0xFFFF));
    PutU16(out, quint16(v >> 16));
}
void PutF64(QByteArray& out, double v) {
    // The double's bit pattern is copied whole and written as two little-endian halves, the low
    // word first.
    quint64 bits;
    std::memcpy(&bits, &v, sizeof bits);
    PutU32(out, quint32(bits & 0xFFFFFFFFu));
    PutU32(out, quint32(bits >> 32));
}
// Overwrites four bytes already in `out`, starting at `at`, for fields reserved as zeros before
// their value was known.
void SetU32(QByteArray& out, int at, quint32 v) {
    for (int i = 0; i < 4; ++i)
        out[at + i] = char((v >> (8 * i)) & 0xFF);
}

bool IsLatin1(const QString& text) {
    for (QChar c : text)
        if (c.unicode() > 0xFF) return false;
    return true;
}

// A text with an 8-bit length, as font and sheet names are stored.
void PutShortText(QByteArray& out, const QString& text) {
    // The length is one byte, so names are cut to 255 characters. A name with any character above
    // U+00FF is stored as 16-bit units with flag 1; otherwise it is stored as single bytes with
    // flag 0.
    const QString t = text.left(255);
    const bool wide = !IsLatin1(t);
    PutU8(out, quint8(t.size()));
    PutU8(out, wide ? 1 : 0);
    for (QChar c : t)
        wide ? PutU16(out, c.unicode()) : PutU8(out, quint8(c.unicode()));
}

// A cell of the worksheet.
struct Cell {
    // The kind picks the record written (LABELSST for Text, RK for Rk, NUMBER for Number); only
    // the member of that kind is used.
    enum Kind { Text, Rk, Number } kind = Text;
    int column = 0;
    quint16 xf = CellXf;
    quint32 rk = 0;    // Rk
    double number = 0; // Number
    int sstIndex = 0;  // Text
};

// Excel's compact number form: a 30-bit integer or a double whose low 34 bits are zero.
bool ToRk(double v, quint32& rk) {
    // A whole number within the signed 30-bit range is shifted left by two, with bit 1 set to mark
    // an integer: 5 becomes 22.
    if (v == std::floor(v) && v >= -536870912.0 && v <= 536870911.0) {
        rk = (quint32(qint32(v)) << 2) | 2u;
        return true;
    }
    quint64 bits;
    std::memcpy(&bits, &v, sizeof bits);
    // Otherwise only a double whose low 34 bits are zero fits. Its upper 32 bits are kept, and
    // their two low bits, already zero, mark a plain double: 0.5 fits, 0.1 does not.
    if ((bits & 0x3FFFFFFFFull) != 0) return false;
    rk = quint32(bits >> 32);
    return true;
}

Cell NumberCell(int column, double v, quint16 xf = CellXf) {
    Cell cell;
    cell.column = column;
    cell.xf = xf;
    // A number in RK form takes a 10-byte record body instead of the 14 bytes of NUMBER.
    if (ToRk(v, cell.rk)) {
        cell.kind = Cell::Rk;
    } else {
        cell.kind = Cell::Number;
        cell.number = v;
    }
    return cell;
}

// The shared string table: every text cell refers to one entry.
class StringTable final {
public:
    // Equal texts share one entry, but m_total counts every call, since the SST header states both
    // totals. Adding "a", "b" and "a" returns 0, 1 and 0, giving a total of 3 with 2 entries.
    int Add(const QString& text) {
        ++m_total;
        const auto found = m_index.constFind(text);
        if (found != m_index.constEnd()) return *found;
        const int index = int(m_strings.size());
        m_index.insert(text, index);
        m_strings << text;
        return index;
    }

    // SST, its CONTINUE records and EXTSST, appended to the workbook stream `out`.
    void Write(QByteArray& out) const {
        const int count = int(m_strings.size());
        // EXTSST marks every perBucket-th string. Buckets hold at least 8 strings, and more once
        // there are over 1024 strings, which keeps the bucket count at 128 or below: 2000 strings
        // give 16 per bucket and 125 buckets.
        const int perBucket = std::max(8, (count + 127) / 128);
        struct Bucket {
            quint32 streamPos;
            quint16 recordOffset;
        };
        QList<Bucket> buckets;

        QByteArray body;
        quint16 type = RecSst;
        // Writes the pending body as a record of `type`: the first flush writes the SST, and every
        // later one a CONTINUE.
        auto flush = [&] {
            PutU16(out, type);
            PutU16(out, quint16(body.size()));
            out.append(body);
            body.clear();
            type = RecContinue;
        };
        PutU32(body, quint32(m_total));
        PutU32(body, quint32(count));
        for (int i = 0; i < count; ++i) {
            const QString text = m_strings[i].left(MaxTextLength);
            const bool wide = !IsLatin1(text);
            const int charSize = wide ? 2 : 1;
            // The length and flags never part from the first character.
            if (MaxRecordData - body.size() < 3 + charSize) flush();
            if (i % perBucket == 0)
                buckets.append({quint32(out.size() + 4 + body.size()), quint16(4 + body.size())});
            PutU16(body, quint16(text.size()));
            PutU8(body, wide ? 1 : 0);
            int written = 0;
            while (written < text.size()) {
                // Counts how many characters still fit. A wide text with a single free byte gets 0
                // and moves to a new record.
                const int room = (MaxRecordData - body.size()) / charSize;
                if (room == 0) {
                    flush();
                    PutU8(body, wide ? 1 : 0); // a continued text restates its width
                    continue;
                }
                const int take = std::min<int>(room, int(text.size()) - written);
                for (int c = written; c < written + take; ++c)
                    wide ? PutU16(body, text[c].unicode()) : PutU8(body, quint8(text[c].unicode()));
                written += take;
            }
        }
        // The last flush writes the final part; with no texts, this is an SST holding only its two
        // counts.
        flush();

        QByteArray ext;
        PutU16(ext, quint16(perBucket));
        for (const Bucket& bucket : std::as_const(buckets)) {
            PutU32(ext, bucket.streamPos);
            PutU16(ext, bucket.recordOffset);
            // Each bucket entry takes 8 bytes: the position, the offset and a reserved zero.
            PutU16(ext, 0);
        }
        PutU16(out, RecExtSst);
        PutU16(out, quint16(ext.size()));
        out.append(ext);
    }

private:
    QHash<QString, int> m_index;
    QStringList m_strings;
    int m_total = 0;
};

class WorkbookStream final {
public:
    // Returns the byte position where the record begins. Callers keep it to patch a field later or
    // to compute the INDEX and DBCELL offsets.
    int Record(quint16 type, const QByteArray& body) {
        const int position = int(m_out.size());
        PutU16(m_out, type);
        PutU16(m_out, quint16(body.size()));
        m_out.append(body);
        return position;
    }
    QByteArray& Bytes() { return m_out; }
    int Size() const { return int(m_out.size()); }

private:
    QByteArray m_out;
};

QByteArray BofBody(quint16 kind) {
    QByteArray b;
    PutU16(b, 0x0600); // BIFF8
    PutU16(b, kind);
    PutU16(b, 0x0DBB); // build
    PutU16(b, 0x07CC); // year
    PutU32(b, 0);      // file history
    PutU32(b, 0x06);   // lowest version that can read the file
    return b;
}

QByteArray FontBody() {
    QByteArray b;
    PutU16(b, 200);    // 10 points, in twips
    PutU16(b, 0);      // plain
    PutU16(b, 0x7FFF); // automatic colour
    PutU16(b, 400);    // normal weight
    PutU16(b, 0);      // no super/subscript
    PutU8(b, 0);       // no underline
    PutU8(b, 0);       // family
    PutU8(b, 0);       // character set
    PutU8(b, 0);
    PutShortText(b, QStringLiteral("Arial"));
    return b;
}

QByteArray XfBody(bool style, quint16 format) {
    QByteArray b;
    PutU16(b, 0);                              // font 0
    PutU16(b, format);                         // number format
    PutU16(b, style ? 0xFFF5 : 0x0001);        // locked; style records have no parent
    PutU8(b, 0x20);                            // bottom aligned
    PutU8(b, 0);                               // no rotation
    PutU8(b, 0);                               // no indent
    PutU8(b, style ? 0 : (format ? 0x04 : 0)); // a cell record states its own number format
    PutU32(b, 0);                              // no borders
    PutU32(b, 0);
    PutU16(b, 0x20C0); // automatic pattern colours
    return b;
}

// The cell of one value, or false when the cell stays empty.
bool ValueCell(const SheetValue& value, int column, StringTable& strings, Cell& cell) {
    // An Empty value leaves `cell` as it was and produces no record, so the row has no cell in
    // that column.
    switch (value.kind) {
    case SheetValue::Empty:
        return false;
    case SheetValue::Number:
        cell = NumberCell(column, value.number);
        return true;
    case SheetValue::Date:
        // Dates arrive already as numbers; only the XF index decides whether they show as a date
        // or as a date with time.
        cell = NumberCell(column, value.number, value.withTime ? DateTimeXf : DateXf);
        return true;
    case SheetValue::Text:
        break;
    }
    cell = Cell();
    cell.kind = Cell::Text;
    cell.column = column;
    cell.sstIndex = strings.Add(value.text);
    return true;
}

Cell TextCell(int column, const QString& text, StringTable& strings) {
    Cell cell;
    cell.kind = Cell::Text;
    cell.column = column;
    cell.sstIndex = strings.Add(text);
    return cell;
}

QByteArray CellRecord(int row, const Cell& cell, quint16& type) {
    QByteArray b;
    PutU16(b, quint16(row));
    PutU16(b, quint16(cell.column));
    PutU16(b, cell.xf);
    switch (cell.kind) {
    case Cell::Text:
        type = RecLabelSst;
        PutU32(b, quint32(cell.sstIndex));
        break;
    case Cell::Rk:
        type = RecRk;
        PutU32(b, cell.rk);
        break;
    case Cell::Number:
        type = RecNumber;
        PutF64(b, cell.number);
        break;
    }
    return b;
}

struct Merge {
    int row, firstColumn, lastColumn;
};

// The workbook stream: globals, then the one worksheet.
QByteArray WorkbookStreamBytes(const GridSnapshot& grid) {
    const GridSheet layout(grid);

    // The cells, row by row.
    StringTable strings;
    QList<QList<Cell>> sheet;
    QList<Merge> merges;
    // The band row is row 0 only when there are bands; without bands, the captions are row 0 and
    // the values start at row 1.
    if (!layout.Bands().isEmpty()) {
        QList<Cell> bandRow;
        for (const SheetBand& band : layout.Bands()) {
            bandRow << TextCell(band.firstColumn, band.caption, strings);
            // A band over a single column needs no merge; a band over columns 2 to 4 adds a merge
            // of row 0, columns 2 to 4.
            if (band.lastColumn > band.firstColumn)
                merges.append({0, band.firstColumn, band.lastColumn});
        }
        sheet << bandRow;
    }
    QList<Cell> captionRow;
    for (int c = 0; c < layout.ColumnCount(); ++c)
        if (!layout.Column(c).caption.isEmpty())
            captionRow << TextCell(c, layout.Column(c).caption, strings);
    // The caption row is added even when no caption produced a cell, so the values always start
    // below it.
    sheet << captionRow;
    for (int r = 0; r < layout.RowCount(); ++r) {
        QList<Cell> row;
        for (int c = 0; c < layout.ColumnCount(); ++c) {
            Cell cell;
            if (ValueCell(layout.Value(r, c), c, strings, cell)) row << cell;
        }
        sheet << row;
    }

    WorkbookStream out;

    // Workbook globals.
    out.Record(RecBof, BofBody(0x0005));
    {
        QByteArray b;
        PutU16(b, 0x04B0); // texts are UTF-16
        out.Record(RecCodepage, b);
    }
    {
        QByteArray b;
        PutU16(b, 0x0168); // position and size of the window, in twips
        PutU16(b, 0x001E);
        PutU16(b, 0x4000);
        PutU16(b, 0x2000);
        PutU16(b, 0x0038); // horizontal and vertical scroll bars, sheet tabs
        PutU16(b, 0);      // active sheet
        PutU16(b, 0);      // first visible tab
        PutU16(b, 1);      // selected sheets
        PutU16(b, 0x0258); // tab bar width ratio
        out.Record(RecWindow1, b);
    }
    {
        QByteArray b;
        PutU16(b, 0);
        out.Record(RecDate1904, b);
    }
    for (int i = 0; i < 5; ++i) // font 4 is never referenced; Excel expects the first five
        out.Record(RecFont, FontBody());
    // Fifteen style XFs come first, so the three cell XFs written next land at indices 15, 16 and
    // 17.
    for (int i = 0; i < 15; ++i)
        out.Record(RecXf, XfBody(true, 0));
    out.Record(RecXf, XfBody(false, 0));
    out.Record(RecXf, XfBody(false, 14));
    out.Record(RecXf, XfBody(false, 22));
    {
        QByteArray b;
        PutU16(b, 0x8000); // built-in style on format 0
        PutU8(b, 0);       // "Normal"
        PutU8(b, 0xFF);
        out.Record(RecStyle, b);
    }
    int sheetPositionField = 0;
    {
        QByteArray b;
        PutU32(b, 0); // set once the worksheet's position is known
        PutU8(b, 0);  // visible
        PutU8(b, 0);  // worksheet
        PutShortText(b, QStringLiteral("Foglio1"));
        // The record begins at the returned position; adding 4 skips its type and length and
        // points at the zero placeholder for the worksheet's offset.
        sheetPositionField = out.Record(RecBoundSheet, b) + 4;
    }
    // The string table can be written here because every text cell was built before any record.
    strings.Write(out.Bytes());
    out.Record(RecEof, {});

    // The worksheet.
    const int rowCount = int(sheet.size());
    const int columnCount = layout.ColumnCount();
    const int sheetStart = out.Size();
    // The worksheet begins right after the globals' EOF, so its offset is known now and fills the
    // BOUNDSHEET placeholder.
    SetU32(out.Bytes(), sheetPositionField, quint32(sheetStart));
    out.Record(RecBof, BofBody(0x0010));

    QList<int> dataRows; // rows that hold at least one cell
    // A row without cells, such as a caption row with no captions, gets no ROW record and belongs
    // to no block.
    for (int r = 0; r < rowCount; ++r)
        if (!sheet[r].isEmpty()) dataRows << r;
    QList<QList<int>> blocks;
    for (int r : std::as_const(dataRows)) {
        // A new block starts when a row falls in a different 32-row slice than the block's first
        // row: rows 0, 1 and 40 make the blocks {0, 1} and {40}.
        if (blocks.isEmpty() || r / RowsPerBlock != blocks.constLast().constFirst() / RowsPerBlock)
            blocks.append(QList<int>());
        blocks.last() << r;
    }

    const int firstDataRow = dataRows.isEmpty() ? 0 : dataRows.constFirst();
    // The end row is one past the last row with cells. Captions in row 0 followed by two value
    // rows give 0 and 3.
    const int endDataRow = dataRows.isEmpty() ? 0 : dataRows.constLast() + 1;
    int indexPosition = 0;
    {
        QByteArray b;
        PutU32(b, 0);
        PutU32(b, quint32(firstDataRow));
        PutU32(b, quint32(endDataRow));
        PutU32(b, 0); // position of DEFCOLWIDTH, set below
        // One DBCELL slot is kept per block. With 2048 blocks for 65536 rows, the body is 16 + 4 ×
        // 2048 = 8208 bytes, within MaxRecordData.
        for (int i = 0; i < blocks.size(); ++i)
            PutU32(b, 0); // position of each DBCELL, set below
        indexPosition = out.Record(RecIndex, b);
    }
    {
        QByteArray b;
        PutU16(b, 8);
        const int at = out.Record(RecDefColWidth, b);
        // The DEFCOLWIDTH slot is 12 bytes into the INDEX body, after the reserved word and the
        // two row numbers; adding 4 skips the record header.
        SetU32(out.Bytes(), indexPosition + 4 + 12, quint32(at));
    }
    for (int c = 0; c < columnCount; ++c) {
        QByteArray b;
        PutU16(b, quint16(c));
        PutU16(b, quint16(c));
        // Grid pixels to 1/256 of a character of the default font (about 7 pixels).
        const int width = std::clamp(layout.Column(c).width * 256 / 7, 256, 255 * 256);
        PutU16(b, quint16(width));
        PutU16(b, CellXf);
        PutU16(b, 0);
        PutU16(b, 0);
        out.Record(RecColInfo, b);
    }
    {
        QByteArray b;
        PutU32(b, quint32(firstDataRow));
        PutU32(b, quint32(endDataRow));
        PutU16(b, 0);
        PutU16(b, quint16(columnCount));
        PutU16(b, 0);
        out.Record(RecDimensions, b);
    }
    for (int blockIndex = 0; blockIndex < blocks.size(); ++blockIndex) {
        const QList<int>& block = blocks[blockIndex];
        int firstRowRecord = 0;
        for (int i = 0; i < block.size(); ++i) {
            const QList<Cell>& cells = sheet[block[i]];
            QByteArray b;
            PutU16(b, quint16(block[i]));
            // Every row in a block has at least one cell, so its first and last cells exist. The
            // ROW record spans from the first cell's column to one past the last.
            PutU16(b, quint16(cells.constFirst().column));
            PutU16(b, quint16(cells.constLast().column + 1));
            PutU16(b, 0x00FF); // default height
            PutU16(b, 0);
            PutU16(b, 0);
            PutU16(b, 0x0100);
            PutU16(b, 0x000F); // default cell format
            // All ROW records of a block come before any of its cell records.
            const int at = out.Record(RecRow, b);
            if (i == 0) firstRowRecord = at;
        }
        QList<int> firstCells;
        for (int r : block) {
            bool first = true;
            for (const Cell& cell : sheet[r]) {
                quint16 type = 0;
                const QByteArray body = CellRecord(r, cell, type);
                const int at = out.Record(type, body);
                // The position of each row's first cell record is kept for the DBCELL offsets.
                if (first) firstCells << at;
                first = false;
            }
        }
        QByteArray b;
        const int dbCellPosition = out.Size();
        // DBCELL opens with the distance back from itself to the block's first ROW record.
        PutU32(b, quint32(dbCellPosition - firstRowRecord));
        // A ROW record is 20 bytes with its header. The first offset runs from the end of the
        // first ROW record to the first cell, and each later one from the previous row's first
        // cell.
        int previous = firstRowRecord + 20; // the end of the first ROW record
        for (int at : std::as_const(firstCells)) {
            PutU16(b, quint16(at - previous));
            previous = at;
        }
        out.Record(RecDbCell, b);
        // The DBCELL slots follow the 16 fixed bytes of the INDEX body, four bytes each, in block
        // order.
        SetU32(out.Bytes(), indexPosition + 4 + 16 + 4 * blockIndex, quint32(dbCellPosition));
    }
    {
        QByteArray b;
        PutU16(b, 0x06B6); // grid lines, headers, zeros, selected, page view
        PutU16(b, 0);      // top row
        PutU16(b, 0);      // left column
        PutU16(b, 64);     // automatic grid colour
        PutU16(b, 0);
        PutU16(b, 0);
        PutU16(b, 0);
        PutU32(b, 0);
        out.Record(RecWindow2, b);
    }
    // At most 1026 merges fit in one record: 2 + 1026 × 8 = 8210 bytes, within MaxRecordData.
    for (int first = 0; first < merges.size(); first += 1026) {
        QByteArray b;
        const int count = std::min<int>(1026, int(merges.size()) - first);
        PutU16(b, quint16(count));
        for (int i = first; i < first + count; ++i) {
            PutU16(b, quint16(merges[i].row));
            PutU16(b, quint16(merges[i].row));
            PutU16(b, quint16(merges[i].firstColumn));
            PutU16(b, quint16(merges[i].lastColumn));
        }
        out.Record(RecMergedCells, b);
    }
    out.Record(RecEof, {});
    return out.Bytes();
}

// Compound file (version 3, 512-byte sectors) with the one stream "Workbook".
constexpr quint32 FreeSector = 0xFFFFFFFF;
// Special values of the sector allocation table; every other entry names the next sector of a
// chain.
constexpr quint32 EndOfChain = 0xFFFFFFFE;
constexpr quint32 FatSector = 0xFFFFFFFD;
constexpr quint32 DifatSector = 0xFFFFFFFC;
constexpr quint32 NoStream = 0xFFFFFFFF;
constexpr int SectorSize = 512;
constexpr int HeaderDifatEntries = 109;
constexpr int MiniStreamCutoff = 4096;

// Builds one 128-byte directory entry: the name in 16-bit units padded to 64 bytes, its byte
// length including the terminator ("Root Entry" gives 22), type, colour, siblings, child, then
// start sector and size.
QByteArray DirectoryEntry(const QString& name, quint8 type, quint32 child, quint32 start,
                          quint32 size) {
    QByteArray e;
    for (QChar c : name)
        PutU16(e, c.unicode());
    e.append(64 - e.size(), '\0');
    PutU16(e, name.isEmpty() ? 0 : quint16(2 * (name.size() + 1)));
    PutU8(e, type);
    PutU8(e, 1); // black
    PutU32(e, NoStream);
    PutU32(e, NoStream);
    PutU32(e, child);
    e.append(16 + 4 + 8 + 8, '\0'); // class id, state bits, times
    PutU32(e, start);
    PutU32(e, size);
    PutU32(e, 0);
    return e;
}

QByteArray CompoundFile(QByteArray stream) {
    // A stream below the cut-off would belong to the mini stream: pad it instead, as Excel's
    // readers accept zeros after the last record.
    if (stream.size() < MiniStreamCutoff) stream.append(MiniStreamCutoff - stream.size(), '\0');
    const quint32 streamSize = quint32(stream.size());
    // The stream is padded to whole sectors, while streamSize keeps the length before that
    // padding.
    stream.append((SectorSize - stream.size() % SectorSize) % SectorSize, '\0');
    const int streamSectors = int(stream.size() / SectorSize);

    int fatSectors = 1;
    int difatSectors = 0;
    // Grows the FAT until its 128 entries per sector cover every sector: the stream, one directory
    // sector, the FAT itself and any DIFAT sectors. A 4096-byte stream needs 8 + 1 + 1 = 10
    // sectors, so one FAT sector is enough.
    for (;;) {
        difatSectors =
            fatSectors > HeaderDifatEntries ? (fatSectors - HeaderDifatEntries + 126) / 127 : 0;
        const int total = streamSectors + 1 + fatSectors + difatSectors;
        if (fatSectors * 128 >= total) break;
        ++fatSectors;
    }
    // Sectors are laid out in order: the stream from sector 0, then the directory, then the FAT,
    // then the DIFAT.
    const int directorySector = streamSectors;
    const int firstFat = directorySector + 1;
    const int firstDifat = firstFat + fatSectors;

    QList<quint32> fat(fatSectors * 128, FreeSector);
    for (int i = 0; i < streamSectors; ++i)
        fat[i] = i + 1 < streamSectors ? quint32(i + 1) : EndOfChain;
    fat[directorySector] = EndOfChain;
    for (int i = 0; i < fatSectors; ++i)
        fat[firstFat + i] = FatSector;
    for (int i = 0; i < difatSectors; ++i)
        fat[firstDifat + i] = DifatSector;

    QByteArray file;
    file.append("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    file.append(16, '\0'); // class id
    PutU16(file, 0x003E);  // minor version
    PutU16(file, 0x0003);  // major version 3
    PutU16(file, 0xFFFE);  // little endian
    PutU16(file, 9);       // 512-byte sectors
    PutU16(file, 6);       // 64-byte mini sectors
    file.append(6, '\0');
    PutU32(file, 0); // directory sectors (always 0 in version 3)
    PutU32(file, quint32(fatSectors));
    PutU32(file, quint32(directorySector));
    PutU32(file, 0); // transactions
    PutU32(file, MiniStreamCutoff);
    PutU32(file, EndOfChain); // no mini FAT
    PutU32(file, 0);
    PutU32(file, difatSectors ? quint32(firstDifat) : EndOfChain);
    PutU32(file, quint32(difatSectors));
    for (int i = 0; i < HeaderDifatEntries; ++i)
        PutU32(file, i < fatSectors ? quint32(firstFat + i) : FreeSector);

    // The header is 512 bytes, so sector n begins at byte 512 × (n + 1).
    file.append(stream);
    // Four 128-byte entries fill the one directory sector. The root's child is entry 1, the
    // Workbook stream, which starts at sector 0.
    file.append(DirectoryEntry(QStringLiteral("Root Entry"), 5, 1, EndOfChain, 0));
    file.append(DirectoryEntry(QStringLiteral("Workbook"), 2, NoStream, 0, streamSize));
    file.append(DirectoryEntry(QString(), 0, NoStream, 0, 0));
    file.append(DirectoryEntry(QString(), 0, NoStream, 0, 0));
    for (quint32 entry : std::as_const(fat))
        PutU32(file, entry);
    int nextFat = HeaderDifatEntries;
    for (int d = 0; d < difatSectors; ++d) {
        for (int i = 0; i < 127; ++i, ++nextFat)
            PutU32(file, nextFat < fatSectors ? quint32(firstFat + nextFat) : FreeSector);
        // Each DIFAT sector ends with the number of the next one, and the last with EndOfChain.
        PutU32(file, d + 1 < difatSectors ? quint32(firstDifat + d + 1) : EndOfChain);
    }
    return file;
}

} // namespace

QByteArray XlsWorkbookFile(const GridSnapshot& grid, QString& errorText) {
    int visible = 0;
    for (const GridColumn& column : grid.columns)
        if (column.visible) ++visible;
    // The limit counts two header rows even when the grid has no bands, so at most 65534 value
    // rows are accepted.
    const int headerRows = 2; // at most: bands and captions
    // Both limits are checked before anything is built; a grid that is too large returns an empty
    // array with errorText set.
    if (visible > MaxColumns || grid.rows.size() + headerRows > MaxRows) {
        errorText = QStringLiteral("La griglia è troppo grande per un file XLS (al massimo "
                                   "%1 righe e %2 colonne).")
                        .arg(MaxRows - headerRows)
                        .arg(MaxColumns);
        return {};
    }
    return CompoundFile(WorkbookStreamBytes(grid));
}
