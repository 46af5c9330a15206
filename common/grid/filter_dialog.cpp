/*
 * Builds a dialog that edits a GridFilter: a combo box that chooses between all conditions and any
 * condition, and one row of widgets per condition (field, operator, value, remove). The rows are
 * kept in m_lineList in display order. The constructor turns the given conditions into rows
 * through AddLine. Filter() reads the rows back and skips incomplete ones. OK and Cancel close the
 * dialog, while Apply emits applied with the current filter and leaves the dialog open.
 */
#include "common/grid/filter_dialog.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

GridFilterDialog::GridFilterDialog(const QList<GridColumn>& columns, const GridFilter& filter,
                                   const QString& preselectedField, QWidget* parent)
    : QDialog(parent)
    , m_columns(columns)
    , m_preselected(preselectedField) {
    setObjectName(QStringLiteral("GridFilterDialog"));
    setWindowTitle(QStringLiteral("Filtra"));
    setMinimumWidth(560);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* caption = new QLabel(QStringLiteral("Mostra le righe dove:"), this);
    caption->setObjectName(QStringLiteral("lblShowRows"));
    m_match = new QComboBox(this);
    m_match->setObjectName(QStringLiteral("cbMatch"));
    m_match->addItem(QStringLiteral("tutte le condizioni sono vere (E)"));
    m_match->addItem(QStringLiteral("almeno una condizione è vera (O)"));
    // Index 0 means matchAll and index 1 means any. Filter() reads the same mapping back.
    m_match->setCurrentIndex(filter.matchAll ? 0 : 1);
    top->addWidget(caption);
    top->addWidget(m_match);
    top->addStretch(1);
    layout->addLayout(top);

    m_lines = new QVBoxLayout;
    layout->addLayout(m_lines);
    layout->addStretch(1);

    auto* add = new QPushButton(QStringLiteral("Aggiungi una &Condizione"), this);
    add->setObjectName(QStringLiteral("btnAddCondition"));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Annulla"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    auto* apply = new QPushButton(QStringLiteral("&Applica"), this);
    apply->setObjectName(QStringLiteral("btnApply"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(add);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(apply);
    layout->addLayout(buttons);

    connect(add, &QPushButton::clicked, this, [this] { AddCondition(); });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(apply, &QPushButton::clicked, this, [this] { emit applied(Filter()); });

    for (const FilterCondition& condition : filter.conditions)
        AddLine(condition);
    // An empty filter opens with one new condition, so the user always starts with a row to fill
    // in.
    if (filter.IsEmpty()) AddCondition();
}

int GridFilterDialog::AddCondition() {
    FilterCondition condition;
    // A new condition takes the preselected field, else the first column's field. With no columns,
    // value(0) yields a default GridColumn whose field is empty.
    condition.field = m_preselected.isEmpty() ? m_columns.value(0).field : m_preselected;
    return AddLine(condition);
}

int GridFilterDialog::AddLine(const FilterCondition& condition) {
    // The index is the row count before appending. It is returned and used as the suffix of the
    // row's object names.
    const int index = int(m_lineList.size());
    Line line;
    line.row = new QWidget(this);
    auto* row = new QHBoxLayout(line.row);
    row->setContentsMargins(0, 0, 0, 0);
    line.field = new QComboBox(line.row);
    line.field->setObjectName(QStringLiteral("cbField%1").arg(index));
    for (const GridColumn& column : std::as_const(m_columns)) {
        const QString caption = column.caption.trimmed();
        // The combo shows the trimmed caption, or the field when the caption is blank. The item
        // data keeps the field, and that is what Filter() reads back.
        line.field->addItem(caption.isEmpty() ? column.field : caption, column.field);
    }
    // findData gives -1 for a field that is not among the columns, so such a condition falls back
    // to the first column.
    line.field->setCurrentIndex(std::max(0, line.field->findData(condition.field)));
    line.op = new QComboBox(line.row);
    line.op->setObjectName(QStringLiteral("cbOperator%1").arg(index));
    line.op->addItems(FilterOperatorTexts());
    // The operator combo's index equals the enum value, because FilterOperatorTexts lists the
    // texts in FilterOperator order.
    line.op->setCurrentIndex(int(condition.op));
    line.value = new QLineEdit(condition.value, line.row);
    line.value->setObjectName(QStringLiteral("edValue%1").arg(index));
    auto* remove = new QPushButton(QStringLiteral("Rimuovi"), line.row);
    remove->setObjectName(QStringLiteral("btnRemove%1").arg(index));
    row->addWidget(line.field, 2);
    row->addWidget(line.op, 2);
    row->addWidget(line.value, 3);
    row->addWidget(remove);
    m_lines->addWidget(line.row);
    // Blank and NotBlank disable the value box. The lambda runs once right away so that the
    // initial state matches the operator.
    const auto updateValue = [value = line.value, op = line.op] {
        value->setEnabled(OperatorNeedsValue(FilterOperator(op->currentIndex())));
    };
    connect(line.op, &QComboBox::currentIndexChanged, line.value, updateValue);
    updateValue();
    QWidget* rowWidget = line.row;
    // The row is looked up by its widget rather than by the captured index, because removing an
    // earlier row shifts the indexes in m_lineList.
    connect(remove, &QPushButton::clicked, this, [this, rowWidget] {
        for (int i = 0; i < m_lineList.size(); ++i)
            if (m_lineList.at(i).row == rowWidget) RemoveCondition(i);
    });
    m_lineList << line;
    return index;
}

void GridFilterDialog::RemoveCondition(int index) {
    if (index < 0 || index >= m_lineList.size()) return;
    // deleteLater is used because the request can come from the clicked handler of a button inside
    // this row, and that button must outlive its own signal.
    m_lineList.takeAt(index).row->deleteLater();
}

int GridFilterDialog::ConditionCount() const {
    return int(m_lineList.size());
}

void GridFilterDialog::SetCondition(int index, const QString& field, FilterOperator op,
                                    const QString& value) {
    if (index < 0 || index >= m_lineList.size()) return;
    const Line& line = m_lineList.at(index);
    // The field is upper-cased before lookup so that it matches the column fields, which the
    // combo's data holds in upper case.
    line.field->setCurrentIndex(std::max(0, line.field->findData(field.toUpper())));
    line.op->setCurrentIndex(int(op));
    line.value->setText(value);
}

GridFilter GridFilterDialog::Filter() const {
    GridFilter filter;
    filter.matchAll = m_match->currentIndex() == 0;
    for (const Line& line : m_lineList) {
        FilterCondition condition;
        condition.field = line.field->currentData().toString();
        condition.op = FilterOperator(line.op->currentIndex());
        condition.value = line.value->text().trimmed();
        // A row whose selected item carries no field, as happens with an empty column list, is
        // dropped.
        if (condition.field.isEmpty()) continue;
        // A condition that needs a value and has none is left out, as the user expects.
        if (OperatorNeedsValue(condition.op) && condition.value.isEmpty()) continue;
        filter.conditions << condition;
    }
    return filter;
}
