/*
 * Builds the integral-system rows and the catalogue-mismatch messages that the annotated-numbers
 * chooser shows; both are plain functions of the counts passed in and keep no state.
 */
#include "tools/note_offers.h"

#include "common/binomial.h"

const QString PlayLinkText = QStringLiteral("Clic per giocarlo");

QList<IntegralOffer> IntegralOffers(int n, bool senal) {
    QList<IntegralOffer> offers;
    // There are five offers, k = 2 to 6 in order. Example: n = 5 without senal makes k = 2, 3, 4
    // playable with C(5,k) = 10, 10, 5, while rows -5 and -6 are unplayable; with senal and n = 8,
    // only k = 6 is playable, with C(8,6) = 28.
    for (int k = 2; k <= 6; ++k) {
        const bool playable = senal ? (k == 6 && n > 6) : k < n;
        IntegralOffer offer;
        if (playable) {
            offer.groupSize = k;
            offer.combinations = CombinationCount(n, k);
            offer.link = PlayLinkText;
        } else {
            // Negating k marks the offer unplayable while keeping its group size readable;
            // combinations keeps its -1 default and link stays empty.
            offer.groupSize = -k;
        }
        offers << offer;
    }
    return offers;
}

// Example: a system needing 10 numbers with 12 annotated gets the too-many text, and one needing
// 12 with 10 annotated gets the too-few text.
QString CatalogueMismatchText(int required, int n) {
    if (required < n)
        return QStringLiteral("Troppi numeri per il sistema scelto !\r\nNe sono richiesti:") +
               QString::number(required) + QStringLiteral(" ") + QStringLiteral("\r\n") +
               QStringLiteral("Eliminare i numeri di troppo.") + QStringLiteral("\r\n") +
               QStringLiteral("(clic su [modifica] nel pannello sopra.)");
    if (required > n)
        return QStringLiteral(
                   "Numeri insufficienti per il sistema scelto !\r\nNe sono richiesti:") +
               QString::number(required) + QStringLiteral(" ") + QStringLiteral("\r\n") +
               QStringLiteral("Aggiungere i numeri mancanti") +
               QStringLiteral("(clic su [modifica] nel pannello sopra.)");
    return QString();
}
