// Zip files as players bring them: the one file inside is either refused with a short reason,
// or read whole within the size limit (never more than the limit is held in memory).
#include "archive/archive_lines.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    // A small limit, so that a bomb inside a few bytes of input is met quickly.
    constexpr qint64 limit = 1 << 20;
    QByteArray content;
    QString reason;
    if (UnzipSingleFile(bytes, content, reason, limit)) {
        if (!reason.isEmpty() || content.size() > limit) std::abort();
    } else if (reason.isEmpty() || reason.size() > 600 || !content.isEmpty()) {
        std::abort();
    }
    return 0;
}
