#pragma once

#include "common/base_window.h"
#include "systems/win_check.h"

class BandedGrid;
class QButtonGroup;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;

// Opens the win check modally on a developed system: `table` is FSISOUT, FSISCOND or FSISREDU,
// `gameCode` "I" (integral, any game), "S" (SuperEnalotto) or "L" (Lotto), `titleSuffix` ""
// (integral), "CONDIZIONATO" or "RIDOTTO". The system's class, size and numbers are read from
// TSceltaLottoSis, which the caller fills first.
void ShowWinCheck(QWidget* parent, const QString& table, const QString& gameCode,
                  const QString& titleSuffix);

// "VERIFICA VINCITE DI UN SISTEMA": replays a developed system against the draw archive and
// lists the draws with wins (FSISWINS).
class TfrmVornSISWINS final : public TfrmVornBase {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmVornSISWINS)

public:
    explicit TfrmVornSISWINS(QWidget* parent = nullptr);

    // The caller's inputs; read again (with TSceltaLottoSis) every time the window is shown.
    void SetSystem(const QString& table, const QString& gameCode, const QString& titleSuffix);

    // "Verifica vincite": the number of winning draws written, -1 when the check failed or
    // was stopped.
    int RunCheck();
    bool IsRunning() const { return m_running; }
    // The minimum score of the selected "Punti" item; 0 when none is selected.
    int MinimumScore() const;
    // The one-line economic summary under the grid (Lotto only), empty when there is none.
    QString EconomicText() const;

    BandedGrid* Grid() const { return m_grid; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void ReadInputs();
    void FillPoints();
    void ShowWheelChoice();
    void ResetResult();
    void SetRunning(bool running);
    void Print();
    void SaveText();

    QString m_table = QStringLiteral("FSISOUT");
    QString m_gameCode = QStringLiteral("I");
    QString m_suffix;
    int m_k = 2;
    int m_rows = 0;
    bool m_running = false;

    QLabel* m_lblTitoloSis = nullptr;
    QLabel* m_lblLenComb = nullptr;
    QLabel* m_lblCombi = nullptr;
    QLabel* m_lblNumeri = nullptr;
    QLabel* m_lblListaNumeri = nullptr;
    QGroupBox* m_pnlVerifica = nullptr;
    QGroupBox* m_rgTipoGioco = nullptr;
    QRadioButton* m_lotto = nullptr;
    QRadioButton* m_senal = nullptr;
    QComboBox* m_ddlRuote = nullptr;
    QGroupBox* m_rgPunti = nullptr;
    QButtonGroup* m_points = nullptr;
    QGroupBox* m_rgTipoVerifica = nullptr;
    QRadioButton* m_allDraws = nullptr;
    QRadioButton* m_lastDraw = nullptr;
    QPushButton* m_actSviluppa = nullptr;

    QLabel* m_lblStatus = nullptr;
    QPushButton* m_btnStop = nullptr;
    QProgressBar* m_pbVerifica = nullptr;
    QFrame* m_pnlOutput = nullptr;
    QPushButton* m_btnEsporta = nullptr;
    QPushButton* m_btnPrint = nullptr;
    QPushButton* m_btnTxt = nullptr;
    BandedGrid* m_grid = nullptr;
    QLabel* m_lblResa = nullptr;
    WinCheckResult m_last;
    bool m_lastLotto = true;
};
