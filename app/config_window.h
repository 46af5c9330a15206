#pragma once

#include "common/base_window.h"

class BandedGrid;
class QButtonGroup;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The basic configuration: the user chooses between the two looks of the program and sees the
// chosen look at once in a preview; and where the database is, a file of this PC or a database
// on a Firebird server with its user and password (l8ini.txt, used from the next start).
class TfrmVornMAINCONF final : public TfrmVornBase {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmVornMAINCONF)

public:
    explicit TfrmVornMAINCONF(QWidget* parent = nullptr);

    // The items of the look choice, in SkinMode order.
    static const QStringList SkinItems;

    // Shows the stored look: the selection, the panels and the preview; "Salva" disabled.
    void Refresh();
    // Where the database is, as the "Database" page shows it.
    static QString WhereText(const QString& databasePath);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Save();
    void ShowDatabaseSettings();
    void SaveDatabaseSettings();
    void FollowPlace();

    QFrame* m_pnlPage = nullptr;
    QFrame* m_pnlPreview = nullptr;
    QButtonGroup* m_rgSkin = nullptr;
    QPushButton* m_btnSalva = nullptr;
    BandedGrid* m_grid = nullptr;
    QLabel* m_lblWhere = nullptr;
    QRadioButton* m_rbLocal = nullptr;
    QRadioButton* m_rbServer = nullptr;
    QLineEdit* m_edServer = nullptr;
    QLineEdit* m_edPath = nullptr;
    QLineEdit* m_edUser = nullptr;
    QLineEdit* m_edPassword = nullptr;
    QPushButton* m_btnSalvaDb = nullptr;
};
