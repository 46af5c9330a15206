// The estimate formula as a user may type or paste it: any text must give a value or an
// error, never a crash, and a value only when the whole text was read.
#include "stats_l8/formula_evaluator.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString formula = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    QString error;
    const long double value = Evaluate(formula, error);
    if (error.isEmpty() && !std::isfinite(value)) std::abort();
    if (!error.isEmpty() && value != 1) std::abort();
    return 0;
}
