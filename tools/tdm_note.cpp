/*
 * Keeps the annotated numbers in slots numbered 1 to SlotCount and mirrors every change into
 * FTABNOTE. LoadNotes must run first: it resets the slots, fills them from the table and inserts a
 * row for each slot that lacks one, which is what lets Save work with an UPDATE only. Toggling,
 * setting and clearing change a slot's flags, Rebuild derives the slot's count and text from them,
 * and Save writes that slot's row. Failures leave their text in m_error for TakeNoteError.
 * ReadCatalogue separately queries FTABSIS for the systems that fit a count of noted numbers.
 */
#include "tools/tdm_note.h"

#include "common/grid/grid_data.h"
#include "common/helpers.h"
#include "storage/tdm1.h"
#include "tools/note_offers.h"

#include <QSqlQuery>
#include <QtGlobal>

namespace {

const QString ConversionError = QStringLiteral("Errore in conversione numerica..");

bool ValidNumber(int number) {
    return number >= 1 && number <= 90;
}

} // namespace

TdmNote::TdmNote(TDM1& dm)
    : m_dm(dm) {}

bool TdmNote::ReadCatalogue(int n, bool senal, GridData& rows) {
    // The count is a number and the game one of two codes: nothing else reaches the text.
    const QString count = QString::number(n);
    const QString game = senal ? QStringLiteral("S8") : QStringLiteral("L8");
    // The link is worded by the program: databases made by older versions hold "Click".
    const QString link = QStringLiteral(",iif(coalesce(GIOCALO, '') = '', GIOCALO, '") +
                         PlayLinkText + QStringLiteral("') as GIOCALO ");
    // Each of the three selects gives the description that fits its case. With n = 10, a system of
    // 10 numbers gets DESCOK, one of 12 gets DESCMANCA and one of 8 gets DESCTROPPI. UNION also
    // drops duplicate rows.
    const QString sql =
        QStringLiteral(" Select GIOCO,NUMERI,TIPO,DESCOK as DESCRI,QCOMBS         ,COSTO,NOME") +
        link + QStringLiteral(" from   FTABSIS   where NUMERI = ") + count + QStringLiteral(" ") +
        QStringLiteral("    and GIOCO = '") + game + QStringLiteral("' ") +
        QStringLiteral(" union ") +
        QStringLiteral(" Select GIOCO,NUMERI,TIPO,DESCMANCA as DESCRI,QCOMBS ") +
        QStringLiteral("        ,COSTO,NOME") + link + QStringLiteral(" from   FTABSIS ") +
        QStringLiteral("  where NUMERI > ") + count + QStringLiteral(" ") +
        QStringLiteral("    and GIOCO = '") + game + QStringLiteral("' ") +
        QStringLiteral(" union ") +
        QStringLiteral(" Select GIOCO,NUMERI,TIPO,DESCTROPPI as DESCRI,QCOMBS ") +
        QStringLiteral("        ,COSTO,NOME") + link + QStringLiteral(" from   FTABSIS ") +
        QStringLiteral("  where NUMERI < ") + count + QStringLiteral(" ") +
        QStringLiteral("    and GIOCO = '") + game + QStringLiteral("' ");
    QString errorText;
    if (FetchGridData(sql, rows, errorText)) return true;
    m_error = errorText;
    return false;
}

int TdmNote::SlotOf(const QString& code) {
    const QString trimmed = code.trimmed();
    if (trimmed == SenalGameCode) return SlotCount;
    const int wheel = WheelIndex(trimmed);
    // Slot 0 is never used for data: it marks a code with no slot, and callers test for it before
    // indexing m_slots.
    return wheel >= 1 ? wheel : 0;
}

QString TdmNote::SlotCode(int slot) {
    if (slot == SlotCount) return SenalGameCode;
    return slot >= 1 && slot <= WheelCount ? WheelCodes.at(slot - 1) : QString();
}

QString TdmNote::TakeNoteError() {
    const QString text = m_error;
    m_error.clear();
    return text;
}

bool TdmNote::ParseNumberList(const QString& text, NoteFlags& flags, int& count) {
    flags.fill(false);
    count = 0;
    // Runs of blanks are skipped, so "  5  12 " reads as two pieces.
    const QStringList pieces = text.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& piece : pieces) {
        bool ok = false;
        const int number = piece.toInt(&ok);
        // A number outside 1..90 has no flag: it is as wrong as a piece that is no number.
        if (!ok || !ValidNumber(number)) {
            m_error = ConversionError;
            return false;
        }
        // A repeated number is counted once: "5 12 5" sets two flags and gives a count of 2.
        if (!flags[number]) ++count;
        flags[number] = true;
    }
    return true;
}

void TdmNote::Rebuild(Slot& slot) {
    slot.count = 0;
    slot.text.clear();
    // The count and text come only from the flags 1..90, in ascending order. Flags 12 and 5 give a
    // count of 2 and a text holding 5 then 12, each number preceded by a blank.
    for (int n = 1; n <= 90; ++n) {
        if (!slot.flags[n]) continue;
        ++slot.count;
        slot.text += QLatin1Char(' ') + TwoDigits(n);
    }
}

// The statement holds only what the program itself made: the slot's own code and the text
// rebuilt from its flags (blanks and two-digit numbers), never a text received from outside.
bool TdmNote::Save(int slot) {
    // There is no range check here; callers pass a slot from SlotOf or a loop over 1..SlotCount.
    const Slot& s = m_slots[slot];
    const QString sql = QStringLiteral(" UPDATE FTABNOTE    SET   VALSTR = '") + s.text +
                        QStringLiteral("' ") + QStringLiteral("        ,NUMIN  = ") +
                        QString::number(s.count) + QStringLiteral(" ") +
                        QStringLiteral(" where RUOTA = '") + SlotCode(slot) + QStringLiteral("' ");
    QString errorText;
    if (m_dm.ExecSql(QStringLiteral("- Insert FTABNOTE -"), sql, errorText)) return true;
    m_error = errorText;
    return false;
}

bool TdmNote::LoadNotes() {
    for (Slot& slot : m_slots)
        slot = Slot();

    struct Row {
        QString code;
        QString text;
    };
    QList<Row> rows;
    {
        QSqlQuery query = m_dm.NewQuery();
        QString errorText;
        if (!m_dm.OpenQuery(query, QStringLiteral(" Select * from FTABNOTE "), errorText)) {
            m_error = errorText;
            return false;
        }
        while (query.next())
            rows.append({query.value(QStringLiteral("RUOTA")).toString(),
                         query.value(QStringLiteral("VALSTR")).toString()});
    }

    bool present[SlotCount + 1] = {};
    // When two rows share a code, the later one replaces the earlier, because ParseNumberList
    // clears the flags first. The first row that fails to parse stops the load, and the rows after
    // it stay unread.
    for (const Row& row : std::as_const(rows)) {
        const int slot = SlotOf(row.code);
        if (slot == 0) continue; // a row of no known code is left as it is
        present[slot] = true;
        Slot& s = m_slots[slot];
        s.text = row.text;
        if (!ParseNumberList(row.text, s.flags, s.count)) return false;
    }

    for (int slot = 1; slot <= SlotCount; ++slot) {
        if (present[slot]) continue;
        const QString sql =
            QStringLiteral(" insert into FTABNOTE (RUOTA,VALSTR,NUMIN)  values ('") +
            SlotCode(slot) + QStringLiteral("',' ',0)");
        QString errorText;
        if (!m_dm.ExecSql(QStringLiteral("Insert FTABNOTE"), sql, errorText)) {
            m_error = errorText;
            return false;
        }
        // The in-memory text matches the single blank just inserted.
        m_slots[slot].text = QStringLiteral(" ");
    }
    return true;
}

bool TdmNote::IsNoted(const QString& code, int number) {
    const int slot = SlotOf(code);
    if (slot == 0) {
        m_error = QStringLiteral("ISINNOTA: conv ruota idx fallita x ruota:") + code;
        return false;
    }
    // A false result means either not noted or invalid; m_error is set only for an unknown code,
    // and a number outside 1..90 just reads as not noted.
    return ValidNumber(number) && m_slots[slot].flags[number];
}

bool TdmNote::ToggleNote(const QString& code, int number) {
    const int slot = SlotOf(code);
    if (slot == 0) {
        m_error = QStringLiteral("FLIP: conv ruota idx fallita x ruota:") + code;
        return false;
    }
    if (!ValidNumber(number)) {
        m_error = QStringLiteral("FLIP: numero fuori intervallo:") + QString::number(number);
        return false;
    }
    Slot& s = m_slots[slot];
    // The flip is saved at once; a failed Save leaves the flag changed in memory.
    s.flags[number] = !s.flags[number];
    Rebuild(s);
    return Save(slot);
}

bool TdmNote::SetNotes(const QString& code, const NoteFlags& flags) {
    const int slot = SlotOf(code);
    if (slot == 0) {
        m_error = QStringLiteral("SETNOTE: conv ruota idx fallita x ruota:") + code;
        return false;
    }
    Slot& s = m_slots[slot];
    s.flags = flags;
    // Flag 0 stands for no number, so it is forced off whatever the caller passed.
    s.flags[0] = false;
    Rebuild(s);
    return Save(slot);
}

bool TdmNote::ClearSlot(int slot) {
    // A cleared slot is saved with an empty text and a count of 0.
    m_slots[slot] = Slot();
    return Save(slot);
}

bool TdmNote::ClearLottoNotes() {
    // Stops at the first slot that fails to save; the slots before it are already cleared and
    // written.
    for (int slot = 1; slot <= WheelCount; ++slot)
        if (!ClearSlot(slot)) return false;
    return true;
}

bool TdmNote::ClearSenalNotes() {
    return ClearSlot(SlotCount);
}

QString TdmNote::NotesText(const QString& code) const {
    const int slot = SlotOf(code);
    return slot ? m_slots[slot].text : QString();
}

int TdmNote::NoteCount(const QString& code) const {
    const int slot = SlotOf(code);
    return slot ? m_slots[slot].count : 0;
}

NoteFlags TdmNote::Flags(const QString& code) const {
    const int slot = SlotOf(code);
    return slot ? m_slots[slot].flags : NoteFlags{};
}
