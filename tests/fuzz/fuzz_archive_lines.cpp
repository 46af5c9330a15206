// Archive files as players bring them, read as either game: a file is either refused with a
// short message, or every draw it yields is one the archive can hold.
#include "archive/archive_lines.h"

#include <QSet>

#include <cstdint>
#include <cstdlib>

namespace {

void Check(ArchiveGame game, const QByteArray& bytes) {
    const ArchiveFileContent content = ReadArchiveBytes(game, bytes);
    if (!content.ok) {
        // Two lines and two tokens of at most 120 characters, and the words around them.
        if (content.message.isEmpty() || content.message.size() > 1200) std::abort();
        return;
    }
    if (content.draws.isEmpty() || content.layout == ArchiveLayout::Unknown) std::abort();
    const bool lotto = game == ArchiveGame::Lotto;
    const int count = lotto ? 5 : 6;
    QSet<qint64> keys;
    for (const ArchiveDraw& draw : content.draws) {
        if (!draw.date.isValid() || draw.number < 0 || draw.line < 1) std::abort();
        if (lotto != (draw.wheel >= 0) || draw.wheel > 10) std::abort();
        for (int k = 0; k < 8; ++k) {
            if (draw.n[k] < 0 || draw.n[k] > 90) std::abort();
            if (k < count && !lotto && draw.n[k] == 0) std::abort();
            for (int j = 0; j < k && k < count; ++j)
                if (draw.n[k] != 0 && draw.n[k] == draw.n[j]) std::abort();
        }
        if (!lotto && draw.n[6] != 0)
            for (int k = 0; k < 6; ++k)
                if (draw.n[k] == draw.n[6]) std::abort();
        if (keys.contains(draw.Key())) std::abort();
        keys.insert(draw.Key());
    }
    if (content.first != content.draws.constFirst().date ||
        content.last != content.draws.constLast().date)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    Check(ArchiveGame::Lotto, bytes);
    Check(ArchiveGame::Senal, bytes);
    return 0;
}
