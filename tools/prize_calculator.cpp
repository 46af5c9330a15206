/*
 * Builds the text and numbers the Lotto prize calculator shows for one kind of bet and one count
 * of numbers played. The kind comes from LottoBetKindAt and the combinations from
 * LottoCombinationsInPlay. The unit prize is the kind's multiple divided by those combinations.
 * For example, a multiple of 250 spread over 10 combinations pays 25, which is playable. The
 * window only has to copy the returned LottoPrizeView into its widgets.
 */
#include "tools/prize_calculator.h"

#include "common/lotto_prizes.h"

#include <QLocale>
#include <QStringList>

namespace {

// Uses the system locale's decimal mark but no thousands grouping, so a prize of 1234.5 appears
// without a separator before the hundreds.
QLocale NumberLocale() {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

} // namespace

QString PrizeKindErrorText() {
    return QStringLiteral("Errore di sistema in calcolo premio:01");
}

QString PrizeUnitErrorText() {
    return QStringLiteral("Errore di sistema in calcolo premio:02");
}

QStringList LottoPrizeCounts(int kindIndex) {
    QStringList counts;
    // An index outside the list yields an empty list; otherwise every count from minCount to
    // maxCount inclusive is offered.
    if (const LottoBetKind* kind = LottoBetKindAt(kindIndex))
        for (int n = kind->minCount; n <= kind->maxCount; ++n)
            counts << QString::number(n);
    return counts;
}

LottoPrizeView ComputeLottoPrize(int kindIndex, int count) {
    LottoPrizeView view;
    const LottoBetKind* kind = LottoBetKindAt(kindIndex);
    // An unknown kind returns the view untouched, with validKind false and every number and text
    // empty or zero.
    if (kind == nullptr) return view;
    view.validKind = true;
    const QLocale locale = NumberLocale();
    const QString singular = QString::fromUtf8(kind->singular);
    // The singular word is used only for exactly one number.
    const QString word = count == 1 ? QStringLiteral(" numero ") : QStringLiteral(" numeri ");
    view.combinations = LottoCombinationsInPlay(kind->k, count);
    view.multiple = kind->multiple;
    const QString inPlay = view.combinations == 1
                               ? QStringLiteral(" si mette in gioco 1 ") + singular
                               : QStringLiteral(" si mettono in gioco ") +
                                     QString::number(view.combinations) + QLatin1Char(' ') +
                                     QString::fromUtf8(kind->plural);
    view.combinationsLabel = QStringLiteral("Con ") + QString::number(count) + word + inPlay;
    // Zero combinations give a unit prize of 0 rather than a division by zero, which also leaves
    // the bet not playable.
    view.unitPrize = view.combinations > 0 ? view.multiple / double(view.combinations) : 0;
    view.playable = view.unitPrize >= 1;
    view.conclusion =
        view.playable
            ? QStringLiteral("Per cui il premio risulta:") +
                  locale.toString(view.unitPrize, 'f', 2) + QStringLiteral(" può essere giocato.")
            : QStringLiteral("Per cui il premio è inferiore all'unità, la giocata non ha senso.");
    // The multiple is printed with up to 15 significant digits in its shortest form. The lines are
    // joined with \r\n, which the window turns into \n.
    view.prizeLabel = QStringLiteral("Il premio per il gioco di ") + singular +
                      QStringLiteral(" è:") + locale.toString(view.multiple, 'g', 15) +
                      QStringLiteral("\r\n") + inPlay + QStringLiteral("\r\n") + view.conclusion;
    // The warning appears only on a playable bet; a count of 11 or more on an unplayable bet shows
    // the conclusion alone.
    if (view.playable && count > 10)
        view.warning =
            QStringLiteral("** N.B. in schedina si possono giocare al max 10 numeri !!**"
                           "\r\n**      Per poterne giocare di più va usato un sistema  **");
    return view;
}
