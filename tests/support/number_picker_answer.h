#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QList>
#include <QPushButton>

#include <functional>

// What a test answers when the number picker opens: it ticks `numbers` (on top of the starting
// selection) and confirms.
inline std::function<int(QDialog&)> PickerAnswer(const QList<int>& numbers) {
    return [numbers](QDialog& picker) {
        for (int n : numbers)
            picker.findChild<QCheckBox*>(QStringLiteral("cbNum%1").arg(n))->click();
        picker.findChild<QPushButton*>(QStringLiteral("ActConferma"))->click();
        return picker.result();
    };
}
