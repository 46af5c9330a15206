// Number texts from grid filters, weight fields and archive files: only finite decimal
// numbers are numbers, and the SQL encoders never write a text a statement cannot read.
#include "common/helpers.h"
#include "storage/sql_text.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    bool error = false;
    const double value = TextToFloat(text, error);
    if (!error && !std::isfinite(value)) std::abort();
    if (error && value != 0) std::abort();
    if (!error) {
        const QString fixed = FixedToSqlText(value, 5, 3);
        const QString general = FloatToSqlText(value);
        if (fixed.isEmpty() || general.isEmpty()) std::abort();
        if (fixed.contains(u',') || general.contains(u',')) std::abort();
    }
    if (IsIntegerText(text)) {
        bool ok = false;
        text.trimmed().toInt(&ok);
        if (!ok) std::abort();
    }
    return 0;
}
