/*
 * Builds and runs the modal editor for the fifteen reduction filters of a system: odd numbers,
 * distinct decades, distinct finals, the nine decades and three user-chosen groups. EditConditions
 * starts from the program's ConditionSet or its reset defaults. Setup copies that into m_work with
 * counts recomputed from the system, then pushes every filter into its widgets through ShowFilter.
 * ReadFilters pulls the check boxes and drop-downs back into m_work before any use: Apply
 * validates and accepts, and ChooseGroup edits a group's members. One index scheme (0..14) ties
 * m_filters, ValuesOf and StoreChoice together.
 */
#include "systems/conditions_window.h"

#include "common/number_picker.h"
#include "common/seams.h"
#include "common/skin.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Filter indices shared by m_filters, ValuesOf and StoreChoice: 0..2 are the three single filters,
// decade d (1..9) sits at FirstDecadeIndex + d, that is 3..11, and group g (1..3) sits at
// FirstGroupIndex + g, that is 12..14.
constexpr int OddIndex = 0;
constexpr int DecadesIndex = 1;
constexpr int FinalsIndex = 2;
constexpr int FirstDecadeIndex = 2; // + d
constexpr int FirstGroupIndex = 11; // + g

// White-on-green bold heading spanning the top of a panel, at least 24 pixels high.
QLabel* TitleBar(QWidget* parent, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setAutoFillBackground(true);
    label->setProperty(FixedColorProperty, true);
    SetBackground(label, TitleGreen);
    SetTextColor(label, Qt::white);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    label->setMinimumHeight(24);
    return label;
}

// Bold, centred white box that ShowFilter fills with a filter's count in the system.
QLabel* CountLabel(QWidget* parent, const QString& name) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumWidth(28);
    label->setAutoFillBackground(true);
    label->setProperty(FixedColorProperty, true);
    SetBackground(label, Qt::white);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

QFrame* Panel(QWidget* parent, const QString& name) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameShape(QFrame::StyledPanel);
    return panel;
}

} // namespace

// Works on a copy of the global ConditionSet, so the program's set is untouched until the editor
// is accepted. With reset, the copy is first replaced by the system's defaults for class k.
bool EditConditions(QWidget* parent, const NumberFlags& system, int n, int k, bool reset,
                    int& enabledCount) {
    TConditionSet start = ConditionSet;
    if (reset) ResetConditions(start, system, k);
    TfrmVornGETCOND window(parent);
    window.Setup(system, n, k, start);
    if (RunModal(window) != QDialog::Accepted) return false;
    // Only applied conditions reach the program: a cancelled editor, also after an APPLICA
    // that was refused, leaves the conditions in use as they were.
    ConditionSet = window.Conditions();
    enabledCount = window.EnabledCount();
    return true;
}

// Puts the three single-filter panels down the first column, with the decade and group panels each
// spanning those three rows in the next two columns. All three columns stretch equally, and the
// two buttons sit centred beneath.
TfrmVornGETCOND::TfrmVornGETCOND(QWidget* parent)
    : TfrmVornBase(parent) {
    setObjectName(QStringLiteral("TfrmVornGETCOND"));
    setWindowTitle(QStringLiteral(" CONDIZIONI FILTRO PER RIDUZIONE SISTEMA"));
    SetTitle(QStringLiteral(" CONDIZIONI FILTRO PER RIDUZIONE SISTEMA"));

    auto* grid = new QGridLayout;
    grid->addWidget(FilterPanel(QStringLiteral("NUMERI DISPARI"), QStringLiteral("Dei"),
                                QStringLiteral(" Numeri dispari presenti nel sistema"),
                                QStringLiteral("Includere solo le combinazioni \r\nche ne "
                                               "contengono:"),
                                QString(), OddIndex, QStringLiteral("Dispari")),
                    0, 0);
    grid->addWidget(FilterPanel(QStringLiteral("DECINE DIVERSE"), QStringLiteral("Delle"),
                                QStringLiteral(" decine diverse presenti"),
                                QStringLiteral("Includere solo le combinazioni \r\nformate da"),
                                QStringLiteral("decine diverse."), DecadesIndex,
                                QStringLiteral("DecineDiverse")),
                    1, 0);
    grid->addWidget(FilterPanel(QStringLiteral("FINALI DIVERSE"), QStringLiteral("Delle"),
                                QStringLiteral(" finali diverse presenti"),
                                QStringLiteral("Includere solo le combinazioni \r\nformate da"),
                                QStringLiteral("finali diverse."), FinalsIndex,
                                QStringLiteral("FinaliDiverse")),
                    2, 0);
    grid->addWidget(DecadePanel(), 0, 1, 3, 1);
    grid->addWidget(GroupPanel(), 0, 2, 3, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    BodyLayout()->addLayout(grid, 1);

    auto* buttons = new QHBoxLayout;
    m_btnApplica = new QPushButton(QStringLiteral("APPLICA"), Body());
    m_btnApplica->setObjectName(QStringLiteral("btnApplica"));
    auto* cancel = new QPushButton(QStringLiteral("Annulla (ALT-F4)"), Body());
    cancel->setObjectName(QStringLiteral("btnAnnulla"));
    // Without auto-default, neither button becomes the dialog's default when focused, so Enter
    // does not press APPLICA or Annulla.
    for (QPushButton* button : {m_btnApplica, cancel}) {
        button->setAutoDefault(false);
        button->setMinimumHeight(34);
        button->setMinimumWidth(180);
    }
    buttons->addStretch(1);
    buttons->addWidget(m_btnApplica);
    buttons->addWidget(cancel);
    buttons->addStretch(1);
    BodyLayout()->addLayout(buttons);

    connect(m_btnApplica, &QPushButton::clicked, this, &TfrmVornGETCOND::Apply);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Runs after all three panel builders, which between them fill every one of the 15 entries of
    // m_filters; before that, include would still be null. ShowFilter also repaints directly,
    // since setChecked to an unchanged state emits no toggled.
    for (FilterWidgets& filter : m_filters)
        connect(filter.include, &QCheckBox::toggled, this,
                [box = filter.include] { PaintInclude(box); });
}

// Only creates and names the two drop-downs; ShowFilter fills them. It must run before a panel
// adds filter.minimum or filter.maximum to its layout.
void TfrmVornGETCOND::AddCombos(QWidget* parent, int index, const QString& name) {
    FilterWidgets& filter = m_filters[index];
    filter.minimum = new QComboBox(parent);
    filter.minimum->setObjectName(QStringLiteral("cb") + name + QStringLiteral("Min"));
    filter.maximum = new QComboBox(parent);
    filter.maximum->setObjectName(QStringLiteral("cb") + name + QStringLiteral("Max"));
}

// Builds one single-filter panel in grid rows: title, check box, count line, question, the
// Minimo/Massimo drop-downs and, when tail is given, a closing sentence. index selects the
// m_filters entry it fills.
QWidget* TfrmVornGETCOND::FilterPanel(const QString& title, const QString& before,
                                      const QString& after, const QString& question,
                                      const QString& tail, int index, const QString& name) {
    QFrame* panel = Panel(Body(), QStringLiteral("pnl") + name);
    auto* layout = new QGridLayout(panel);
    layout->addWidget(TitleBar(panel, title), 0, 0, 1, 4);
    FilterWidgets& filter = m_filters[index];
    // Only the odd-number filter offers 0 as its first drop-down value; distinct decades and
    // finals start at 1. Decade and group filters keep the default first of 0.
    filter.first = index == OddIndex ? 0 : 1;
    filter.include = new QCheckBox(QStringLiteral("Includi il filtro"), panel);
    filter.include->setObjectName(QStringLiteral("chk") + name);
    layout->addWidget(filter.include, 1, 0, 1, 4);
    auto* countLine = new QHBoxLayout;
    filter.count = CountLabel(panel, QStringLiteral("lbl") + name);
    countLine->addWidget(new QLabel(before, panel));
    countLine->addWidget(filter.count);
    countLine->addWidget(new QLabel(after, panel), 1);
    layout->addLayout(countLine, 2, 0, 1, 4);
    auto* questionLabel =
        new QLabel(QString(question).replace(QStringLiteral("\r\n"), QStringLiteral("\n")), panel);
    layout->addWidget(questionLabel, 3, 0, 1, 4);
    AddCombos(panel, index, name);
    layout->addWidget(new QLabel(QStringLiteral("Minimo"), panel), 4, 0);
    layout->addWidget(filter.minimum, 4, 1);
    layout->addWidget(new QLabel(QStringLiteral("Massimo"), panel), 4, 2);
    layout->addWidget(filter.maximum, 4, 3);
    // Only the decades and finals panels pass a tail; the odd panel passes an empty one and gets
    // no sixth row.
    if (!tail.isEmpty()) layout->addWidget(new QLabel(tail, panel), 5, 0, 1, 4);
    return panel;
}

// One row per decade d, rows 3 to 11, each with a check box labelled with the decade's range, its
// count and the two drop-downs.
QWidget* TfrmVornGETCOND::DecadePanel() {
    QFrame* panel = Panel(Body(), QStringLiteral("pnlDecine"));
    auto* layout = new QGridLayout(panel);
    layout->addWidget(TitleBar(panel, QStringLiteral("DECINE")), 0, 0, 1, 4);
    auto* note = new QLabel(QStringLiteral("I numeri scelti, suddivisi nelle 9 decine.\nOve "
                                           "presenti, decidere quanti, di ogni \ndecina DEVONO "
                                           "essere presenti nella \ncombinazione affinché venga "
                                           "inclusa \nnel sistema."),
                            panel);
    layout->addWidget(note, 1, 0, 1, 4);
    layout->addWidget(new QLabel(QStringLiteral("Minimo"), panel), 2, 2);
    layout->addWidget(new QLabel(QStringLiteral("Massimo"), panel), 2, 3);
    for (int d = 1; d <= 9; ++d) {
        FilterWidgets& filter = m_filters[FirstDecadeIndex + d];
        const QString name = QStringLiteral("Decina") + QString::number(d);
        // Labels run 1-10 through 81-90: for d = 3, 10*3-9 = 21 and 10*3 = 30 give 21-30.
        filter.include = new QCheckBox(QStringLiteral("%1-%2").arg(10 * d - 9).arg(10 * d), panel);
        filter.include->setObjectName(QStringLiteral("chk") + name);
        filter.count = CountLabel(panel, QStringLiteral("lbl") + name);
        AddCombos(panel, FirstDecadeIndex + d, name);
        layout->addWidget(filter.include, d + 2, 0);
        layout->addWidget(filter.count, d + 2, 1);
        layout->addWidget(filter.minimum, d + 2, 2);
        layout->addWidget(filter.maximum, d + 2, 3);
    }
    // The stretch in the row after the last decade keeps the rows packed at the top when the panel
    // is taller than needed.
    layout->setRowStretch(12, 1);
    return panel;
}

// Stacks three group boxes under a note. Each box has a check box, a count, a Scegli i numeri
// button, a read-only list of its members and the two drop-downs.
QWidget* TfrmVornGETCOND::GroupPanel() {
    QFrame* panel = Panel(Body(), QStringLiteral("pnlGruppi"));
    auto* layout = new QVBoxLayout(panel);
    layout->addWidget(TitleBar(panel, QStringLiteral("FILTRI SU SOTTOGRUPPI SCELTI")));
    layout->addWidget(new QLabel(QStringLiteral(" Si possono suddividere i numeri scelti in "
                                                "sottogruppi  e poi\n scegliere quanti numeri di "
                                                "quel sottogruppo devono essere\n presenti in una "
                                                "combinazione affinché questa venga inclusa."),
                                 panel));
    // Entry 0 is empty so that titles, like m_groupLists and the group filters, can be indexed by
    // g from 1.
    const QString titles[] = {QString(), QStringLiteral(" PRIMO GRUPPO"),
                              QStringLiteral(" SECONDO GRUPPO"), QStringLiteral(" TERZO GRUPPO")};
    for (int g = 1; g <= 3; ++g) {
        FilterWidgets& filter = m_filters[FirstGroupIndex + g];
        const QString name = QStringLiteral("Gruppo") + QString::number(g);
        auto* frame = new QGroupBox(titles[g], panel);
        frame->setObjectName(QStringLiteral("gb") + name);
        auto* grid = new QGridLayout(frame);
        filter.include = new QCheckBox(QStringLiteral("Includi il filtro"), frame);
        filter.include->setObjectName(QStringLiteral("chk") + name);
        grid->addWidget(filter.include, 0, 0, 1, 4);
        auto* countLine = new QHBoxLayout;
        filter.count = CountLabel(frame, QStringLiteral("lbl") + name);
        countLine->addWidget(new QLabel(QStringLiteral("Di questi"), frame));
        countLine->addWidget(filter.count);
        countLine->addWidget(new QLabel(QStringLiteral(" Numeri "), frame), 1);
        grid->addLayout(countLine, 1, 0, 1, 3);
        auto* choose = new QPushButton(QStringLiteral("Scegli i numeri"), frame);
        choose->setObjectName(QStringLiteral("btnScegli") + name);
        choose->setAutoDefault(false);
        grid->addWidget(choose, 1, 3);
        m_groupLists[g] = new QPlainTextEdit(frame);
        m_groupLists[g]->setObjectName(QStringLiteral("memo") + name);
        m_groupLists[g]->setReadOnly(true);
        m_groupLists[g]->setMaximumHeight(48);
        grid->addWidget(m_groupLists[g], 2, 0, 1, 4);
        grid->addWidget(new QLabel(g == 3 ? QStringLiteral("Includere solo le combinazioni che "
                                                           "ne contengono:")
                                          : QStringLiteral("Includere solo le combinazioni "
                                                           "contenenti"),
                                   frame),
                        3, 0, 1, 4);
        AddCombos(frame, FirstGroupIndex + g, name);
        grid->addWidget(new QLabel(QStringLiteral("Minimo"), frame), 4, 0);
        grid->addWidget(filter.minimum, 4, 1);
        grid->addWidget(new QLabel(QStringLiteral("Massimo"), frame), 4, 2);
        grid->addWidget(filter.maximum, 4, 3);
        grid->addWidget(new QLabel(QStringLiteral("di essi"), frame), 5, 0, 1, 4);
        layout->addWidget(frame);
        // g is captured by value, so each button opens the chooser for its own group after the
        // loop has ended.
        connect(choose, &QPushButton::clicked, this, [this, g] { ChooseGroup(g); });
    }
    layout->addStretch(1);
    return panel;
}

// Green with bold yellow text marks an included filter, and white with black text an excluded one.
// The method is static, so the constructor's lambdas need only the box.
void TfrmVornGETCOND::PaintInclude(QCheckBox* box) {
    box->setStyleSheet(box->isChecked()
                           ? QStringLiteral("QCheckBox { background: rgb(0, 128, 0); color: "
                                            "yellow; font-weight: bold; }")
                           : QStringLiteral("QCheckBox { background: white; color: black; }"));
}

namespace {

// The five values of filter `index` (see FilterWidgets) of a set; a group without its members.
ConditionFilter ValuesOf(const TConditionSet& set, int index) {
    // Indices up to 11 are decades, where index - FirstDecadeIndex gives d 1..9. Beyond that,
    // index - FirstGroupIndex gives g 1..3, and the group's fields are copied in the order of
    // ConditionFilter's members, leaving Members out.
    if (index == OddIndex) return set.OddFilter;
    if (index == DecadesIndex) return set.DistinctDecadesFilter;
    if (index == FinalsIndex) return set.DistinctFinalsFilter;
    if (index <= FirstDecadeIndex + 9) return set.DecadeFilters[index - FirstDecadeIndex];
    const GroupConditionFilter& group = set.GroupFilters[index - FirstGroupIndex];
    return {group.Enabled, group.CountInSystem, group.Bound, group.Min, group.Max};
}

// Uses the same index mapping as ValuesOf. The generic lambda serves both filter types, which
// share Enabled, Min and Max, and the values are narrowed to quint8.
void StoreChoice(TConditionSet& set, int index, bool enabled, int minimum, int maximum) {
    auto store = [&](auto& filter) {
        filter.Enabled = enabled;
        filter.Min = quint8(minimum);
        filter.Max = quint8(maximum);
    };
    if (index == OddIndex)
        store(set.OddFilter);
    else if (index == DecadesIndex)
        store(set.DistinctDecadesFilter);
    else if (index == FinalsIndex)
        store(set.DistinctFinalsFilter);
    else if (index <= FirstDecadeIndex + 9)
        store(set.DecadeFilters[index - FirstDecadeIndex]);
    else
        store(set.GroupFilters[index - FirstGroupIndex]);
}

} // namespace

// Rebuilds one filter's widgets from m_work, so any unread widget change for that filter is lost;
// ChooseGroup calls ReadFilters first for that reason.
void TfrmVornGETCOND::ShowFilter(int index) {
    const ConditionFilter filter = ValuesOf(m_work, index);
    FilterWidgets& widgets = m_filters[index];
    widgets.include->setChecked(filter.Enabled);
    PaintInclude(widgets.include);
    widgets.count->setText(QString::number(filter.CountInSystem));
    for (QComboBox* combo : {widgets.minimum, widgets.maximum}) {
        combo->clear();
        // Items run from first to Bound: with first 1 and Bound 4 they are 1, 2, 3, 4. A Bound
        // below first leaves the list empty, so a single item showing first is added and the
        // drop-down is never empty.
        for (int v = widgets.first; v <= filter.Bound; ++v)
            combo->addItem(QString::number(v));
        if (combo->count() == 0) combo->addItem(QString::number(widgets.first));
    }
    auto select = [&](QComboBox* combo, int value) {
        // The stored value picks its item by offset from first, clamped into the list. Min 0 with
        // first 1 gives -1, so item 0 (value 1) is chosen; Max 9 with items 1..4 selects the last
        // item, 4.
        combo->setCurrentIndex(std::clamp(value - widgets.first, 0, int(combo->count()) - 1));
    };
    select(widgets.minimum, filter.Min);
    select(widgets.maximum, filter.Max);
    // Only groups (indices 12..14) have members; they are listed in ascending order, separated by
    // spaces.
    if (index > FirstDecadeIndex + 9) {
        const GroupConditionFilter& group = m_work.GroupFilters[index - FirstGroupIndex];
        QStringList members;
        for (int n = 1; n <= 90; ++n)
            if (group.Members[n]) members << QString::number(n);
        m_groupLists[index - FirstGroupIndex]->setPlainText(members.join(QLatin1Char(' ')));
    }
}

// Keeps the system, n and k for ChooseGroup, then loads the given conditions into m_work for
// editing.
void TfrmVornGETCOND::Setup(const NumberFlags& system, int n, int k,
                            const TConditionSet& conditions) {
    m_system = system;
    m_n = n;
    m_k = k;
    m_work = conditions;
    // The counts come from the system every time; ranges and choices from the conditions.
    TConditionSet counted;
    // A freshly reset set supplies the counts. Only the single and decade filters are refreshed,
    // so the group counts stay as given in conditions.
    ResetConditions(counted, system, k);
    m_work.OddFilter.CountInSystem = counted.OddFilter.CountInSystem;
    m_work.DistinctDecadesFilter.CountInSystem = counted.DistinctDecadesFilter.CountInSystem;
    m_work.DistinctFinalsFilter.CountInSystem = counted.DistinctFinalsFilter.CountInSystem;
    for (int d = 1; d <= 9; ++d)
        m_work.DecadeFilters[d].CountInSystem = counted.DecadeFilters[d].CountInSystem;
    // Shows every one of the 15 filters, which also fills all their drop-downs.
    for (int i = 0; i < 15; ++i)
        ShowFilter(i);
}

// Copies each filter's check box and drop-down choices into m_work; counts, bounds and group
// members there are left untouched.
void TfrmVornGETCOND::ReadFilters() {
    for (int i = 0; i < 15; ++i) {
        const FilterWidgets& widgets = m_filters[i];
        // A drop-down without a choice counts as its first item.
        const int minimum = widgets.first + std::max(0, widgets.minimum->currentIndex());
        const int maximum = widgets.first + std::max(0, widgets.maximum->currentIndex());
        StoreChoice(m_work, i, widgets.include->isChecked(), minimum, maximum);
    }
}

// Widget values reach m_work before validation, so a refused APPLICA still leaves them there. The
// first fault from ConditionsError is shown and the window stays open.
void TfrmVornGETCOND::Apply() {
    ReadFilters();
    const QString error = ConditionsError(m_work);
    if (!error.isEmpty()) {
        Dialogs::Information(this, error);
        return;
    }
    // With no filter switched on, only an explicit Yes accepts; No and Cancel keep the editor
    // open.
    if (m_work.EnabledCount() == 0 &&
        Dialogs::YesNoCancel(this, QStringLiteral("Attenzione ! Nessun filtro selezionato "
                                                  "!\r\n\r\nConferma ?")) != DialogAnswer::Yes)
        return;
    accept();
}

void TfrmVornGETCOND::ChooseGroup(int g) {
    ReadFilters(); // keep what the user set elsewhere
    // Every number 1..90 outside the system is excluded from the chooser; slot 0 stays false from
    // the value initialisation.
    NumberFlags excluded{};
    for (int n = 1; n <= 90; ++n)
        excluded[n] = !m_system[n];
    // The chooser edits a copy that starts from the group's current members; a cancelled chooser
    // returns with nothing changed.
    NumberFlags members = m_work.GroupFilters[g].Members;
    if (!TfrmVornGETNUM::SelectNumbers(QStringLiteral("Selezionare da 0 a ") +
                                           QString::number(m_n) +
                                           QStringLiteral(" numeri da quelli scelti per il "
                                                          "sistema."),
                                       0, m_n, excluded, members, true, true, this))
        return;
    // Slot 0 is not among the numbers 1..90; clearing it keeps it out of the group and out of the
    // comparison below.
    members[0] = false;
    // An unchanged choice leaves the group and its widgets as they are. Otherwise SetGroupMembers
    // stores the new members for class k and the group's panel is redrawn.
    if (members == m_work.GroupFilters[g].Members) return;
    SetGroupMembers(m_work, g, members, m_k);
    ShowFilter(FirstGroupIndex + g);
}
