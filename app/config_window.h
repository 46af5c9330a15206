#pragma once

#include "common/base_window.h"

class BandedGrid;
class QButtonGroup;
class QFrame;
class QPushButton;

// The basic configuration: the user chooses between the two looks of the program and sees the
// chosen look at once in a preview.
class TfrmVornMAINCONF final : public TfrmVornBase {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmVornMAINCONF)

public:
    explicit TfrmVornMAINCONF(QWidget* parent = nullptr);

    // The items of the look choice, in SkinMode order.
    static const QStringList SkinItems;

    // Shows the stored look: the selection, the panels and the preview; "Salva" disabled.
    void Refresh();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Save();

    QFrame* m_pnlPage = nullptr;
    QFrame* m_pnlPreview = nullptr;
    QButtonGroup* m_rgSkin = nullptr;
    QPushButton* m_btnSalva = nullptr;
    BandedGrid* m_grid = nullptr;
};
