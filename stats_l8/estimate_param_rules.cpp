/*
 * Converts between the ten guided terms of the custom estimate and the five EstimateParam entries:
 * term 2s is the position coefficient of statistic s (Active, Value1), term 2s+1 its value
 * coefficient (Flag2, Value2). TermNames and TermErrors follow the same term order.
 * PreviewEstimate builds the formula text shown for the terms, and ParamsOfTerms checks them and
 * writes the parameters only when every checked term is a number.
 */
#include "stats_l8/estimate_param_rules.h"

#include "common/helpers.h"
#include "storage/sql_text.h"

#include <QLocale>
#include <QStringList>

namespace {

const char* const TermNames[GuidedTermCount] = {
    " P-RIT *",  " V-RIT *",    " P-FREQ *",   " V-FREQ *",   " P-RAPP *",
    " V-RAPP *", " P-SOMMA2 *", " V-SOMMA2 *", " P-SOMMA3 *", " V-SOMMA3 *"};

const char* const TermErrors[GuidedTermCount] = {
    "Coefficiente per posizione ritardo errato.",
    "Coefficiente per valore ritardo errato.",
    "Coefficiente per posizione Frequenza errato.",
    "Coefficiente per valore Frequenza errato.",
    "Coefficiente per posizione Rapporto Rit/Freq errato.",
    "Coefficiente per valore Rapporto Rit/Freq errato.",
    "Coefficiente per posizione Somma 2 Ritardi errato.",
    "Coefficiente per valore Somma2  Ritardi errato.",
    "Coefficiente per posizione Somma 3 Ritardi errato.",
    "Coefficiente per valore Somma3  Ritardi errato."};

// TextToFloat reports a bad text through its bool out-parameter; the value is dropped.
bool IsNumber(const QString& text) {
    bool error = false;
    TextToFloat(text, error);
    return !error;
}

} // namespace

EstimatePreview PreviewEstimate(const GuidedTerms& terms) {
    QStringList parts;
    for (int i = 0; i < GuidedTermCount; ++i) {
        // An unchecked term is skipped even when its text is not a number.
        if (!terms[i].checked) continue;
        // The first checked term with a bad text ends the preview and its index is returned, so
        // the caller can focus that field.
        if (!IsNumber(terms[i].text))
            return {QStringLiteral("Stima = NON FORMULABILE, C'È UN ERRORE NEI VALORI."), i};
        // The value that will be saved, as the program reads it (2,5 and 2.5 alike).
        parts << QString::fromUtf8(TermNames[i]) +
                     QLocale().toString(TextToFloatOrZero(terms[i].text), 'g', 15);
    }
    // No checked term gives "Stima = 0" and no bad term.
    if (parts.isEmpty()) return {QStringLiteral("Stima = 0"), -1};
    return {QStringLiteral("Stima = ") + parts.join(QStringLiteral(" + ")), -1};
}

QString GuidedTermError(int term) {
    // An index outside 0..9, including -1, gives a null string.
    return term >= 0 && term < GuidedTermCount ? QString::fromUtf8(TermErrors[term]) : QString();
}

GuidedTerms TermsOfParams(const EstimateParam (&params)[EstimateStatCount]) {
    GuidedTerms terms;
    for (int s = 0; s < EstimateStatCount; ++s) {
        terms[2 * s] = {params[s].Active, FloatToSqlText(params[s].Value1)};
        terms[2 * s + 1] = {params[s].Flag2, FloatToSqlText(params[s].Value2)};
    }
    return terms;
}

// The first pass returns the index of the first checked bad text with `params` untouched;
// unchecked bad texts before it are already reset to "0" in `terms`. Only when every text is a
// number does the second pass write all five entries.
int ParamsOfTerms(GuidedTerms& terms, EstimateParam (&params)[EstimateStatCount]) {
    for (int i = 0; i < GuidedTermCount; ++i) {
        if (IsNumber(terms[i].text)) continue;
        if (terms[i].checked) return i;
        terms[i].text = QStringLiteral("0");
    }
    for (int s = 0; s < EstimateStatCount; ++s) {
        params[s].Active = terms[2 * s].checked;
        params[s].Value1 = TextToFloatOrZero(terms[2 * s].text);
        params[s].Flag2 = terms[2 * s + 1].checked;
        params[s].Value2 = TextToFloatOrZero(terms[2 * s + 1].text);
    }
    return -1;
}
