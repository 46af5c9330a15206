/*
 * Holds a combo box's items in its own item model as checkable rows, each with a short text in a
 * custom role, and paints the closed box with the checked items' short texts in place of a current
 * item. Event filters on the popup list and on its viewport turn clicks and the space bar into
 * check toggles and consume those events. Every check change reaches the model's itemChanged
 * signal, which repaints and emits checkedChanged unless SetAllChecked is batching. showPopup
 * resets the press flag, so the release of the click that opened the popup toggles nothing.
 */
#include "common/grid/check_list_combo.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <QStylePainter>

namespace {
// Role that stores the short text next to the description, which sits in the display role.
constexpr int ShortTextRole = Qt::UserRole + 1;
}

CheckListCombo::CheckListCombo(QWidget* parent)
    : QComboBox(parent)
    , m_items(new QStandardItemModel(this)) {
    setModel(m_items);
    // Mouse events arrive at the viewport and key events at the view itself, so both need the
    // filter.
    view()->viewport()->installEventFilter(this);
    view()->installEventFilter(this);
    connect(m_items, &QStandardItemModel::itemChanged, this, [this] {
        update();
        // During SetAllChecked each item still repaints, but the signal is held back so that the
        // batch emits it at most once.
        if (!m_batch) emit checkedChanged();
    });
}

void CheckListCombo::AddItem(const QString& description, const QString& shortText) {
    auto* item = new QStandardItem(description);
    item->setData(shortText, ShortTextRole);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    item->setData(Qt::Unchecked, Qt::CheckStateRole);
    m_items->appendRow(item);
    update();
}

QString CheckListCombo::Description(int item) const {
    return itemText(item);
}

QString CheckListCombo::ShortText(int item) const {
    const QString text = itemData(item, ShortTextRole).toString();
    // An empty short text falls back to the description, so AddItem("Bingo") with no short text
    // shows "Bingo" in the closed box.
    return text.isEmpty() ? itemText(item) : text;
}

bool CheckListCombo::IsChecked(int item) const {
    return itemData(item, Qt::CheckStateRole).toInt() == Qt::Checked;
}

void CheckListCombo::SetChecked(int item, bool checked) {
    // Out-of-range rows and unchanged states return without touching the model, so neither
    // itemChanged nor checkedChanged fires.
    if (item < 0 || item >= count() || IsChecked(item) == checked) return;
    m_items->item(item)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

// Emits checkedChanged at most once. For example, checking all three items when one is already
// checked changes two rows and emits one signal.
void CheckListCombo::SetAllChecked(bool checked) {
    bool changed = false;
    m_batch = true;
    for (int item = 0; item < count(); ++item)
        if (IsChecked(item) != checked) {
            m_items->item(item)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
            changed = true;
        }
    m_batch = false;
    if (changed) emit checkedChanged();
}

QList<int> CheckListCombo::CheckedItems() const {
    QList<int> items;
    for (int item = 0; item < count(); ++item)
        if (IsChecked(item)) items << item;
    return items;
}

void CheckListCombo::SetEmptySelectionText(const QString& text) {
    m_emptyText = text;
    update();
}

QString CheckListCombo::DisplayText() const {
    QStringList texts;
    for (int item : CheckedItems())
        texts << ShortText(item);
    // With items 0 and 2 checked and short texts "A" and "C", the box shows "A;C".
    return texts.isEmpty() ? m_emptyText : texts.join(QLatin1Char(';'));
}

bool CheckListCombo::eventFilter(QObject* watched, QEvent* event) {
    // A click or the space bar toggles the item under it and keeps the list open. Only a
    // click made inside the list counts: the release of the click that opened the list
    // lands on it too, and must change nothing.
    if (watched == view()->viewport() && event->type() == QEvent::MouseButtonPress) {
        m_pressInList = true;
        // Returning true keeps the view from handling the press itself. The flag records that this
        // click began inside the open list.
        return true;
    }
    if (watched == view()->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QModelIndex index = view()->indexAt(mouse->position().toPoint());
        // A toggle needs both a press seen since the popup opened and a release over an item. A
        // release over empty space only clears the flag.
        if (m_pressInList && index.isValid()) SetChecked(index.row(), !IsChecked(index.row()));
        m_pressInList = false;
        return true;
    }
    if (watched == view() && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Space) {
            const QModelIndex index = view()->currentIndex();
            if (index.isValid()) SetChecked(index.row(), !IsChecked(index.row()));
            // The space key is consumed even when no row is current, so the view never handles it.
            return true;
        }
    }
    return QComboBox::eventFilter(watched, event);
}

void CheckListCombo::showPopup() {
    // Clearing the flag before opening makes the opening click's release, which also reaches the
    // list viewport, a no-op.
    m_pressInList = false;
    QComboBox::showPopup();
}

void CheckListCombo::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The label shows DisplayText in place of the current item's text, and no icon, whichever item
    // the combo has as current.
    option.currentText = DisplayText();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}
