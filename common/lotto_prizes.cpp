/*
 * Looks up the fixed Lotto prize table and derives from it how many combinations a bet covers and
 * what each unit staked returns.
 */
#include "common/lotto_prizes.h"

#include "common/binomial.h"

const LottoBetKind* LottoBetKindAt(int index) {
    if (index < 0 || index >= LottoBetKindCount) return nullptr;
    return &LottoBetKinds[index];
}

double LottoPrizeMultiple(int k) {
    // Estratto semplice is the first kind of win 1; the others are one kind each.
    for (const LottoBetKind& kind : LottoBetKinds)
        if (kind.k == k) return kind.multiple;
    return 0;
}

qint64 LottoCombinationsInPlay(int k, int n) {
    if (n < 1 || n > BinomialMaxN || n < k) return 0;
    if (k == 1) return n;
    return qMax<qint64>(CombinationCount(n, k), 0);
}

double LottoUnitPrize(int kindIndex, int n) {
    const LottoBetKind* kind = LottoBetKindAt(kindIndex);
    if (kind == nullptr) return 0;
    const qint64 combinations = LottoCombinationsInPlay(kind->k, n);
    // Example: ambo (index 2) on 3 numbers covers C(3, 2) = 3 combinations, so it pays 235 / 3 ≈
    // 78.33 per unit.
    return combinations > 0 ? kind->multiple / double(combinations) : 0;
}
