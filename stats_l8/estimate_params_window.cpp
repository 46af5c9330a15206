/*
 * A dialog that edits the custom estimate on four stacked pages: the choice of mode, the guided
 * coefficients, the free formula and a guide. The order of the pages added fixes the indexes that
 * ShowPage, CurrentPage and Save use. LoadSettings reads the saved kind from the data module and
 * fills either the formula or the ten check boxes and fields, kept in arrays indexed by term. Save
 * acts on the current page: the guided path checks the terms with ParamsOfTerms, the formula path
 * test-evaluates the formula; on success each writes into the data module, saves, and closes the
 * dialog.
 */
#include "stats_l8/estimate_params_window.h"

#include "common/helpers.h"
#include "common/seams.h"
#include "stats_l8/formula_evaluator.h"
#include "storage/tdm1.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// The formula page's textChanged handler cuts any longer text to this many characters.
constexpr int FormulaMaxLength = 290;

// Indexed by statistic; each group box holds that statistic's terms 2s and 2s+1.
const char* const SectionTitles[EstimateStatCount] = {
    " Ritardo", " Frequenza", " Rapporto ritardo/frequenza", " Somma ultimi 2 ritardi",
    " Somma ultimi 3 ritardi"};

QLabel* Heading(const QString& text) {
    auto* label = new QLabel(text);
    QFont font = label->font();
    font.setBold(true);
    font.setPointSize(font.pointSize() + 2);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QLabel* Text(const QString& text) {
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    return label;
}

QPushButton* Button(const QString& caption, const QString& name) {
    auto* button = new QPushButton(caption);
    button->setObjectName(name);
    return button;
}

// The CRLF pair is replaced first, so "A\r\nB" becomes "A B" with one space, not two.
QString WithoutLineBreaks(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

} // namespace

TfrmVornL8STIMAPARMS::TfrmVornL8STIMAPARMS(QWidget* parent)
    : TfrmVornBase(parent) {
    setObjectName(QStringLiteral("TfrmVornL8STIMAPARMS"));
    setWindowTitle(QStringLiteral("Impostazione dei parametri della stima personalizzata"));
    SetTitle(QStringLiteral("Impostazione dei parametri della STIMA personalizzata"));

    // The stack and its pages get a parent only when added to the body layout.
    m_pages = new QStackedWidget;
    m_pages->setObjectName(QStringLiteral("pcPages"));
    m_pages->addWidget(BuildModePage());
    m_pages->addWidget(BuildWeightsPage());
    m_pages->addWidget(BuildFormulaPage());
    m_pages->addWidget(BuildGuidePage());
    BodyLayout()->addWidget(m_pages);

    // Runs after every page exists, since it touches widgets of both the coefficient and the
    // formula pages.
    LoadSettings();
    // The dialog always opens on the mode page, with the radio button already set from the saved
    // kind.
    ShowPage(ModePage);
}

int TfrmVornL8STIMAPARMS::CurrentPage() const {
    return m_pages->currentIndex();
}

void TfrmVornL8STIMAPARMS::ShowPage(Page page) {
    m_pages->setCurrentIndex(page);
}

QWidget* TfrmVornL8STIMAPARMS::BuildModePage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(
        Heading(QStringLiteral("CREA LA FUNZIONE DI VALUTAZIONE PER LA STIMA PERSONALIZZATA")));
    layout->addWidget(Text(QStringLiteral(
        "La stima personalizzata assegna un punteggio ad ogni numero di ogni ruota.\n"
        "Si può definire in due modi:\n"
        " - in modo guidato, scegliendo quali posizioni e quali valori delle statistiche "
        "(ritardo, frequenza, rapporto ritardo/frequenza, somma degli ultimi 2 e 3 ritardi) "
        "entrano nel calcolo e con quale coefficiente;\n"
        " - in modo libero, scrivendo una formula con le variabili delle statistiche.")));
    // The two radio buttons share one parent, so Qt keeps them mutually exclusive.
    m_guided = new QRadioButton(QStringLiteral("Definizione guidata"));
    m_guided->setObjectName(QStringLiteral("rbGuidata"));
    m_free = new QRadioButton(QStringLiteral("Definizione LIBERA della formula."));
    m_free->setObjectName(QStringLiteral("rbLibera"));
    layout->addWidget(m_guided);
    layout->addWidget(m_free);
    QPushButton* ok = Button(QStringLiteral("Ok"), QStringLiteral("btnModeOk"));
    connect(ok, &QPushButton::clicked, this, &TfrmVornL8STIMAPARMS::ModeChosen);
    layout->addWidget(ok, 0, Qt::AlignLeft);
    layout->addStretch();
    return page;
}

QWidget* TfrmVornL8STIMAPARMS::BuildWeightsPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("parametri"));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(Heading(QStringLiteral("Impostazione dei parametri per il calcolo")));
    auto* hintRow = new QHBoxLayout;
    hintRow->addWidget(
        Text(QStringLiteral(
            "Scegliere e modificare i coefficienti per il calcolo della STIMA\r\nPoi "
            "[SALVA] per applicarli.")),
        1);
    QPushButton* how = Button(QStringLiteral("COME SI FA ?"), QStringLiteral("btnComeSiFa"));
    connect(how, &QPushButton::clicked, this, [this] { ShowPage(GuidePage); });
    hintRow->addWidget(how);
    layout->addLayout(hintRow);

    auto* sections = new QGridLayout;
    // Boxes are laid out three per row: s / 3 is the row and s % 3 the column, so statistic 4 goes
    // to row 1, column 1.
    for (int s = 0; s < EstimateStatCount; ++s) {
        auto* box = new QGroupBox(QString::fromUtf8(SectionTitles[s]));
        auto* grid = new QGridLayout(box);
        for (int part = 0; part < 2; ++part) {
            const int term = 2 * s + part;
            m_checks[term] = new QCheckBox(part == 0 ? QStringLiteral("Moltiplica POSIZIONE per")
                                                     : QStringLiteral("Moltiplica VALORE per"));
            m_checks[term]->setObjectName(QStringLiteral("chkTerm%1").arg(term));
            // Each field starts at "1" and takes at most 10 characters.
            m_fields[term] = new QLineEdit(QStringLiteral("1"));
            m_fields[term]->setObjectName(QStringLiteral("edtTerm%1").arg(term));
            m_fields[term]->setMaxLength(10);
            m_fields[term]->setMaximumWidth(90);
            // `clicked` fires only on a user click, not on setChecked in LoadSettings; the refresh
            // may move the focus to a bad field.
            connect(m_checks[term], &QCheckBox::clicked, this,
                    &TfrmVornL8STIMAPARMS::RefreshPreview);
            // Typing refreshes the preview too, without taking the focus away.
            connect(m_fields[term], &QLineEdit::textEdited, this,
                    [this] { m_preview->setText(PreviewEstimate(Terms()).text); });
            grid->addWidget(m_checks[term], part, 0);
            grid->addWidget(m_fields[term], part, 1);
        }
        sections->addWidget(box, s / 3, s % 3);
    }
    layout->addLayout(sections);
    layout->addWidget(
        Text(QStringLiteral("  Con i parametri attuali, la formula per la stima sarebbe:")));
    m_preview = new QLineEdit;
    m_preview->setObjectName(QStringLiteral("edtPreview"));
    m_preview->setReadOnly(true);
    layout->addWidget(m_preview);
    layout->addStretch();
    // The coefficient page's buttons get the "P" suffix in their names.
    layout->addWidget(SaveButtons(false));
    return page;
}

QWidget* TfrmVornL8STIMAPARMS::BuildFormulaPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(Heading(QStringLiteral("FORMULA DA APPLICARE")));
    layout->addWidget(Text(QStringLiteral(
        "Scrivere la formula con numeri, parentesi, gli operatori + - * / ^ e le variabili:\n"
        "RITPO = POSIZIONE NEI RITARDI\n"
        "FREPO = POSIZIONE NELLA FREQUENZA\n"
        "RITVA = VALORE DEL RITARDO\n"
        "FREVA = VALORE DELLA FREQUENZA\n"
        "RRFPO = POS. IN RAPP. RITARDO FREQUENZA\n"
        "RRFVA = VALORE DEL RAPPORTO\n"
        "RS2PO = POSIZIONE IN SOMMA 2 RITARDI\n"
        "RS2VA = VALORE SOMMA 2 RITARDI\n"
        "RS3PO = POSIZIONE IN SOMMA 3 RITARDI\n"
        "RS3VA = VALORE SOMMA 3 RITARDI\n"
        "Le variabili vanno scritte in maiuscolo. Esempi:\n"
        "RITPO*10\n"
        "((RITPO*10)+(RS2PO*5))")));
    m_formula = new QPlainTextEdit;
    m_formula->setObjectName(QStringLiteral("memFormula"));
    // Once cut to the limit the new text no longer exceeds it, so the change this signal triggers
    // stops there.
    connect(m_formula, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = m_formula->toPlainText();
        if (text.size() > FormulaMaxLength) m_formula->setPlainText(text.left(FormulaMaxLength));
    });
    layout->addWidget(m_formula);
    // The formula page's buttons get the "F" suffix, so the two rows' names differ.
    layout->addWidget(SaveButtons(true));
    return page;
}

QWidget* TfrmVornL8STIMAPARMS::BuildGuidePage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("Guida al setting"));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(Heading(QStringLiteral("Guida all'impostazione dei parametri")));
    layout->addWidget(Text(QStringLiteral(
        "Ogni statistica ordina i 90 numeri di ogni ruota in una classifica, dalla posizione 1 "
        "alla 90. Le classifiche mettono al primo posto: il ritardo più grande, la frequenza "
        "più bassa, il rapporto ritardo/frequenza più grande, le somme dei ritardi più "
        "grandi.\n\n"
        "\"Moltiplica POSIZIONE per\": la posizione conta 90 punti al primo posto e 1 punto "
        "all'ultimo; i punti vengono moltiplicati per il coefficiente.\n\n"
        "\"Moltiplica VALORE per\": il valore della statistica (per la frequenza il suo "
        "inverso) viene moltiplicato per il coefficiente.\n\n"
        "La stima è la somma dei termini scelti: ad esempio, con solo \"Moltiplica POSIZIONE "
        "per\" 10 nel Ritardo, il numero più ritardato di una ruota vale 900 e il meno "
        "ritardato 10.\n\n"
        "Dopo [SALVA] i coefficienti valgono per il prossimo ricalcolo delle statistiche; "
        "[SALVA e RICALCOLA] ricalcola subito la stima personalizzata.")));
    layout->addStretch();
    QPushButton* ok = Button(QStringLiteral("Ok "), QStringLiteral("btnGuideOk"));
    connect(ok, &QPushButton::clicked, this, [this] { ShowPage(WeightsPage); });
    layout->addWidget(ok, 0, Qt::AlignLeft);
    return page;
}

// `formula` only picks the name suffix; which page is saved is decided by Save from the current
// page.
QWidget* TfrmVornL8STIMAPARMS::SaveButtons(bool formula) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    const QString suffix = formula ? QStringLiteral("F") : QStringLiteral("P");
    QPushButton* cancel =
        Button(QStringLiteral("ANNULLA MODIFICHE"), QStringLiteral("btnAnnulla") + suffix);
    QPushButton* saveAndRecompute =
        Button(QStringLiteral("SALVA e RICALCOLA"), QStringLiteral("btnSalvaRicalcola") + suffix);
    QPushButton* save = Button(QStringLiteral("SALVA"), QStringLiteral("btnSalva") + suffix);
    QPushButton* mode = Button(QStringLiteral("Cambia modalità di definizione"),
                               QStringLiteral("btnCambiaModo") + suffix);
    // Cancel rejects the dialog without writing anything to the data module.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(saveAndRecompute, &QPushButton::clicked, this, [this] { Save(true); });
    connect(save, &QPushButton::clicked, this, [this] { Save(false); });
    connect(mode, &QPushButton::clicked, this, [this] { ShowPage(ModePage); });
    for (QPushButton* button : {cancel, saveAndRecompute, save, mode})
        layout->addWidget(button);
    layout->addStretch();
    return row;
}

void TfrmVornL8STIMAPARMS::LoadSettings() {
    TDM1& dm = DM1();
    // Only "F" selects the free formula; any other kind, empty included, loads the guided terms.
    if (dm.EstimateKind == QLatin1String("F")) {
        m_free->setChecked(true);
        m_formula->setPlainText(dm.EstimateFormula);
        return;
    }
    m_guided->setChecked(true);
    const GuidedTerms terms = TermsOfParams(dm.EstimateParams);
    for (int i = 0; i < GuidedTermCount; ++i) {
        m_checks[i]->setChecked(terms[i].checked);
        m_fields[i]->setText(terms[i].text);
    }
    // The preview is filled at load, and the focus moves to the first checked bad field if there
    // is one.
    RefreshPreview();
}

GuidedTerms TfrmVornL8STIMAPARMS::Terms() const {
    GuidedTerms terms;
    for (int i = 0; i < GuidedTermCount; ++i)
        terms[i] = {m_checks[i]->isChecked(), m_fields[i]->text()};
    return terms;
}

void TfrmVornL8STIMAPARMS::RefreshPreview() {
    const EstimatePreview preview = PreviewEstimate(Terms());
    m_preview->setText(preview.text);
    // A bad checked term gets the focus, which a click on a check box can cause.
    if (preview.badTerm >= 0) m_fields[preview.badTerm]->setFocus();
}

void TfrmVornL8STIMAPARMS::ModeChosen() {
    ShowPage(m_free->isChecked() ? FormulaPage : WeightsPage);
}

// The save buttons exist only on the coefficient and formula pages, so any page but the formula
// one saves the guided terms.
void TfrmVornL8STIMAPARMS::Save(bool recompute) {
    // A refused value keeps the window open; otherwise it closes with the outcome.
    if (m_pages->currentIndex() == FormulaPage)
        SaveFormula(recompute);
    else
        SaveGuided(recompute);
}

bool TfrmVornL8STIMAPARMS::SaveGuided(bool recompute) {
    GuidedTerms terms = Terms();
    EstimateParam params[EstimateStatCount];
    const int bad = ParamsOfTerms(terms, params);
    // The texts are written back before the check's outcome, so unchecked bad fields show "0" even
    // when a checked one is refused.
    for (int i = 0; i < GuidedTermCount; ++i)
        m_fields[i]->setText(terms[i].text);
    if (bad >= 0) {
        Dialogs::Information(this, GuidedTermError(bad));
        m_fields[bad]->setFocus();
        return false;
    }
    TDM1& dm = DM1();
    for (int s = 0; s < EstimateStatCount; ++s)
        dm.EstimateParams[s] = params[s];
    dm.EstimateKind = QStringLiteral("P");
    const bool ok = dm.SaveEstimateParams();
    if (!ok)
        Dialogs::Information(this,
                             QStringLiteral("Attenzione ! Errore nel salvataggio parametri:\r\n") +
                                 dm.TakeLastError());
    // Accepted comes only when a recompute was asked and the save succeeded; a plain or failed
    // save closes as Rejected. Once the values pass the check the dialog closes and true is
    // returned even if saving failed.
    done(recompute && ok ? QDialog::Accepted : QDialog::Rejected);
    return true;
}

bool TfrmVornL8STIMAPARMS::SaveFormula(bool recompute) {
    // The saved formula is one line: line breaks become spaces.
    const QString formula = WithoutLineBreaks(m_formula->toPlainText());
    // Each statistic code becomes "1" only for the syntax test: "((RITPO*10)+(RS2PO*5))" is
    // checked as "((1*10)+(1*5))", while the formula is stored as written.
    QString check = formula;
    for (const QString& name : StatCodes)
        check.replace(name, QStringLiteral("1"));
    QString error;
    // The result is ignored; a non-empty error text alone refuses the formula and keeps the dialog
    // open.
    Evaluate(check, error);
    if (!error.isEmpty()) {
        Dialogs::Information(this, error);
        m_formula->setFocus();
        return false;
    }
    TDM1& dm = DM1();
    // The kind becomes "F" and the formula is stored in the data module before the save.
    dm.EstimateKind = QStringLiteral("F");
    dm.EstimateFormula = formula;
    const bool ok = dm.SaveEstimateFormula();
    if (!ok)
        Dialogs::Information(this,
                             QStringLiteral("Attenzione ! Errore nel salvataggio formula:\r\n") +
                                 dm.TakeLastError());
    done(recompute && ok ? QDialog::Accepted : QDialog::Rejected);
    return true;
}
