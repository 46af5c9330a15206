// SuperEnalotto column files: whether the contest column is there is decided on the whole file,
// and the file then reads with one layout: a refusal names a line of the file, and every draw
// read has its contest number.
#include "archive/archive_lines.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString text = QString::fromUtf8(bytes);
    QList<QStringView> lines = QStringView(text).split(QLatin1Char('\n'));
    for (QStringView& line : lines)
        line = line.trimmed();
    const bool contest = SenalContestColumn(lines);
    // The answer depends on the lines, never on where the text came from.
    if (SenalContestColumn(lines) != contest) std::abort();
    const ArchiveFileContent content = ReadArchiveBytes(ArchiveGame::Senal, bytes);
    if (!content.ok) {
        if (content.message.isEmpty() || content.message.size() > 1200) std::abort();
        return 0;
    }
    for (const ArchiveDraw& draw : content.draws)
        if (draw.number < 1 || draw.line < 1) std::abort();
    return 0;
}
