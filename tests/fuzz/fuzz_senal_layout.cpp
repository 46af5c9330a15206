// SuperEnalotto column files: whether the contest column is there is decided on the whole file,
// and the file then reads with one layout: it is refused with a short message, or every draw
// read has its contest number and line.
#include "archive/archive_lines.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString text = QString::fromUtf8(bytes);
    QList<QStringView> lines = QStringView(text).split(QLatin1Char('\n'));
    for (QStringView& line : lines)
        line = line.trimmed();
    // The detection alone, on any lines (the sanitizers watch it), then the whole read.
    static_cast<void>(SenalContestColumn(lines));
    const ArchiveFileContent content = ReadArchiveBytes(ArchiveGame::Senal, bytes);
    if (!content.ok) {
        if (content.message.isEmpty() || content.message.size() > 1200) std::abort();
        return 0;
    }
    for (const ArchiveDraw& draw : content.draws)
        if (draw.number < 1 || draw.line < 1) std::abort();
    return 0;
}
