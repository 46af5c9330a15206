#pragma once

#include "common/base_window.h"
#include "common/number_flags.h"
#include "systems/conditions.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// Opens the conditions editor for a system of n numbers (`system`) in class k. With `reset`
// the conditions start from the system's defaults, otherwise from the program's condition
// set. True when the user applied them: the program's condition set then holds them and
// `enabledCount` the number of filters switched on (0..15). On cancel the condition set
// stays as it was.
bool EditConditions(QWidget* parent, const NumberFlags& system, int n, int k, bool reset,
                    int& enabledCount);

// " CONDIZIONI FILTRO PER RIDUZIONE SISTEMA": one panel per filter with "Includi il filtro",
// the count in the system and the Minimo/Massimo drop-downs; three groups of the system's
// numbers chosen by the user.
class TfrmVornGETCOND final : public TfrmVornBase {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmVornGETCOND)

public:
    explicit TfrmVornGETCOND(QWidget* parent = nullptr);

    // Shows `conditions` (counts recomputed from the system) for editing.
    void Setup(const NumberFlags& system, int n, int k, const TConditionSet& conditions);
    // APPLICA: the checks, then the question when no filter is on; closes with acceptance.
    void Apply();
    const TConditionSet& Conditions() const { return m_work; }
    int EnabledCount() const { return m_work.EnabledCount(); }
    // "Scegli i numeri" of group g (1..3).
    void ChooseGroup(int g);

    // The widgets of one filter, for tests: 0 odd, 1 decades, 2 finals, 3..11 decade 1..9,
    // 12..14 group 1..3.
    struct FilterWidgets {
        QCheckBox* include = nullptr;
        QLabel* count = nullptr;
        QComboBox* minimum = nullptr;
        QComboBox* maximum = nullptr;
        int first = 0; // value of the first item
    };
    const FilterWidgets& Widgets(int index) const { return m_filters[index]; }
    QPlainTextEdit* GroupList(int g) const { return m_groupLists[g]; }
    QPushButton* ApplyButton() const { return m_btnApplica; }

private:
    QWidget* FilterPanel(const QString& title, const QString& before, const QString& after,
                         const QString& question, const QString& tail, int index,
                         const QString& name);
    QWidget* DecadePanel();
    QWidget* GroupPanel();
    void AddCombos(QWidget* parent, int index, const QString& name);
    void ShowFilter(int index);
    void ReadFilters();
    static void PaintInclude(QCheckBox* box);

    TConditionSet m_work;
    NumberFlags m_system{};
    int m_n = 0;
    int m_k = 2;
    FilterWidgets m_filters[15];
    QPlainTextEdit* m_groupLists[4] = {};
    QPushButton* m_btnApplica = nullptr;
};
