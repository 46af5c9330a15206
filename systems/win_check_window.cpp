/*
 * A modal window that checks one stored system against the archive and shows the winning draws.
 * SetSystem must run before the window is shown, because the first show calls ReadInputs, which
 * fills the labels and defaults from TSceltaLottoSis and the game code. RunCheck builds a request
 * from the controls, runs RunWinCheck through RunWindowJob and keeps the result in m_last for the
 * economic line. It also loads FSISWINS into the grid. Any change of a choice calls ResetResult so
 * a stale result is never shown, and SetRunning locks the choices and closing while a check runs.
 */
#include "systems/win_check_window.h"

#include "common/base_grid_window.h"
#include "common/grid/banded_grid.h"
#include "common/helpers.h"
#include "common/seams.h"
#include "common/skin.h"
#include "common/window_job.h"
#include "report/grid_export_window.h"
#include "storage/tdm1.h"
#include "systems/combination_table.h"
#include "systems/system_output.h"
#include "systems/system_pages.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// The wheel drop-down, in the order of the wheel codes. The Nazionale wheel is named, so that
// the user can tell which wheel the last entry checks.
const QStringList WheelItems = {
    QStringLiteral("BARI "),    QStringLiteral("CAGLIARI "), QStringLiteral("FIRENZE "),
    QStringLiteral("GENOVA "),  QStringLiteral("MILANO "),   QStringLiteral("NAPOLI "),
    QStringLiteral("PALERMO "), QStringLiteral("ROMA "),     QStringLiteral("TORINO"),
    QStringLiteral("VENEZIA"),  QStringLiteral("NAZIONALE")};

QLabel* InfoLabel(QWidget* parent, const QString& name) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

// Every button of the window is built here, so all of them get the same fixed third argument of
// SystemButton.
QPushButton* Button(QWidget* parent, const QString& caption, const QString& name) {
    return SystemButton(parent, caption, name, 30);
}

GridColumn Column(const QString& field, const QString& caption, ColumnKind kind, int width,
                  bool visible = true) {
    GridColumn column;
    column.field = field;
    column.caption = caption;
    column.kind = kind;
    column.width = width;
    column.visible = visible;
    return column;
}

} // namespace

// SetSystem runs before RunModal so that the showEvent triggered by the modal run already sees the
// table and the game code.
void ShowWinCheck(QWidget* parent, const QString& table, const QString& gameCode,
                  const QString& titleSuffix) {
    TfrmVornSISWINS window(parent);
    window.SetSystem(table, gameCode, titleSuffix);
    RunModal(window);
}

TfrmVornSISWINS::TfrmVornSISWINS(QWidget* parent)
    : TfrmVornBase(parent) {
    setObjectName(QStringLiteral("TfrmVornSISWINS"));
    setWindowTitle(QStringLiteral("VERIFICA VINCITE DI UN SISTEMA"));
    SetTitle(QStringLiteral("VERIFICA VINCITE DI UN SISTEMA"));

    auto* columns = new QHBoxLayout;
    BodyLayout()->addLayout(columns, 1);

    // Left: the system and the choices of the check.
    auto* left = new QFrame(Body());
    left->setObjectName(QStringLiteral("pnlLeft"));
    left->setFixedWidth(330);
    auto* leftLayout = new QVBoxLayout(left);
    m_lblTitoloSis = new QLabel(left);
    m_lblTitoloSis->setObjectName(QStringLiteral("lblTitoloSis"));
    m_lblTitoloSis->setAlignment(Qt::AlignCenter);
    m_lblTitoloSis->setMinimumHeight(28);
    m_lblTitoloSis->setWordWrap(true);
    m_lblTitoloSis->setAutoFillBackground(true);
    m_lblTitoloSis->setProperty(FixedColorProperty, true);
    PaintTitlePanel(m_lblTitoloSis);
    QFont titleFont = m_lblTitoloSis->font();
    titleFont.setBold(true);
    titleFont.setPointSize(11);
    m_lblTitoloSis->setFont(titleFont);
    m_lblLenComb = InfoLabel(left, QStringLiteral("lblLenComb"));
    m_lblCombi = InfoLabel(left, QStringLiteral("lblCombi"));
    m_lblNumeri = InfoLabel(left, QStringLiteral("lblNumeri"));
    m_lblListaNumeri = new QLabel(left);
    m_lblListaNumeri->setObjectName(QStringLiteral("lblListaNumeri"));
    m_lblListaNumeri->setWordWrap(true);
    for (QWidget* widget :
         {static_cast<QWidget*>(m_lblTitoloSis), static_cast<QWidget*>(m_lblLenComb),
          static_cast<QWidget*>(m_lblCombi), static_cast<QWidget*>(m_lblNumeri),
          static_cast<QWidget*>(m_lblListaNumeri)})
        leftLayout->addWidget(widget);

    m_pnlVerifica = new QGroupBox(QStringLiteral("VERIFICA"), left);
    m_pnlVerifica->setObjectName(QStringLiteral("pnlVerifica"));
    auto* verifyLayout = new QVBoxLayout(m_pnlVerifica);

    m_rgTipoGioco = new QGroupBox(QStringLiteral("Per il gioco "), m_pnlVerifica);
    m_rgTipoGioco->setObjectName(QStringLiteral("rgTipoGioco"));
    auto* gameLayout = new QVBoxLayout(m_rgTipoGioco);
    m_lotto = new QRadioButton(QStringLiteral("Lotto italiano"), m_rgTipoGioco);
    m_lotto->setObjectName(QStringLiteral("rbLotto"));
    m_senal = new QRadioButton(QStringLiteral("SuperEnalotto"), m_rgTipoGioco);
    m_senal->setObjectName(QStringLiteral("rbSenal"));
    gameLayout->addWidget(m_lotto);
    gameLayout->addWidget(m_senal);
    verifyLayout->addWidget(m_rgTipoGioco);

    m_ddlRuote = new QComboBox(m_pnlVerifica);
    m_ddlRuote->setObjectName(QStringLiteral("ddlRuote"));
    m_ddlRuote->addItems(WheelItems);
    verifyLayout->addWidget(m_ddlRuote);

    m_rgPunti =
        new QGroupBox(QStringLiteral("Controlla vincite con punteggio minimo di"), m_pnlVerifica);
    m_rgPunti->setObjectName(QStringLiteral("rgPunti"));
    // The layout is left empty here, and FillPoints later casts m_rgPunti's layout back to
    // QGridLayout to fill it. Any other layout type would break that cast.
    new QGridLayout(m_rgPunti);
    m_points = new QButtonGroup(this);
    verifyLayout->addWidget(m_rgPunti);

    m_rgTipoVerifica = new QGroupBox(QStringLiteral("Su.."), m_pnlVerifica);
    m_rgTipoVerifica->setObjectName(QStringLiteral("rgTipoVerifica"));
    auto* scopeLayout = new QVBoxLayout(m_rgTipoVerifica);
    m_allDraws = new QRadioButton(QStringLiteral("Tutto lo storico"), m_rgTipoVerifica);
    m_allDraws->setObjectName(QStringLiteral("rbTutto"));
    m_lastDraw =
        new QRadioButton(QStringLiteral("Ultima estrazione in archivio"), m_rgTipoVerifica);
    m_lastDraw->setObjectName(QStringLiteral("rbUltima"));
    scopeLayout->addWidget(m_allDraws);
    scopeLayout->addWidget(m_lastDraw);
    verifyLayout->addWidget(m_rgTipoVerifica);

    m_actSviluppa =
        Button(m_pnlVerifica, QStringLiteral("Verifica vincite"), QStringLiteral("ActSviluppa"));
    verifyLayout->addWidget(m_actSviluppa);
    leftLayout->addWidget(m_pnlVerifica);
    leftLayout->addStretch(1);
    columns->addWidget(left);

    // Right: progress, result tools, grid and the economic line.
    auto* right = new QFrame(Body());
    right->setObjectName(QStringLiteral("pnlRight"));
    auto* rightLayout = new QVBoxLayout(right);
    auto* runLine = new QHBoxLayout;
    m_lblStatus = InfoLabel(right, QStringLiteral("lblStatus"));
    m_lblStatus->setText(QStringLiteral("Attendere.. verifica in corso"));
    m_btnStop = Button(right, QStringLiteral("Ferma verifica"), QStringLiteral("btnStop"));
    m_pbVerifica = new QProgressBar(right);
    m_pbVerifica->setObjectName(QStringLiteral("pbVerifica"));
    runLine->addWidget(m_lblStatus);
    runLine->addWidget(m_btnStop);
    runLine->addWidget(m_pbVerifica, 1);
    rightLayout->addLayout(runLine);

    m_pnlOutput = new QFrame(right);
    m_pnlOutput->setObjectName(QStringLiteral("pnlOutput"));
    auto* outputLayout = new QVBoxLayout(m_pnlOutput);
    outputLayout->setContentsMargins(0, 0, 0, 0);
    auto* tools = new QHBoxLayout;
    m_btnEsporta = Button(m_pnlOutput, QStringLiteral("Esporta"), QStringLiteral("btnEsporta"));
    m_btnPrint =
        Button(m_pnlOutput, QStringLiteral("Pdf (salva/stampa)"), QStringLiteral("btnPrint"));
    m_btnTxt = Button(m_pnlOutput, QStringLiteral("Salva in file TXT"), QStringLiteral("btnTxt"));
    tools->addWidget(m_btnEsporta);
    tools->addWidget(m_btnPrint);
    tools->addWidget(m_btnTxt);
    tools->addStretch(1);
    outputLayout->addLayout(tools);
    m_grid = new BandedGrid(m_pnlOutput);
    m_grid->setObjectName(QStringLiteral("cxGrid"));
    // N1..N6 of FSISWINS hold the number of combinations per score, not drawn numbers. N1 stays
    // hidden because no score below 2 is ever counted.
    m_grid->SetColumns(
        {Column(QStringLiteral("RIGA"), QStringLiteral("RIGA"), ColumnKind::Integer, 60),
         Column(QStringLiteral("DATAESTRA"), QStringLiteral("Data Estr."), ColumnKind::Date, 100),
         Column(QStringLiteral("N1"), QStringLiteral("N1"), ColumnKind::Integer, 60, false),
         Column(QStringLiteral("N2"), QStringLiteral("Pt.2"), ColumnKind::Integer, 95),
         Column(QStringLiteral("N3"), QStringLiteral("Pt3"), ColumnKind::Integer, 95),
         Column(QStringLiteral("N4"), QStringLiteral("Pt4"), ColumnKind::Integer, 95),
         Column(QStringLiteral("N5"), QStringLiteral("Pt5"), ColumnKind::Integer, 95),
         Column(QStringLiteral("N6"), QStringLiteral("Pt6"), ColumnKind::Integer, 95),
         Column(QStringLiteral("MARK"), QStringLiteral("MARK"), ColumnKind::Integer, 40, false)});
    m_grid->SetFooterVisible(true);
    // The footer shows how many winning draws there are and, for each score column, the total
    // number of combinations that scored it.
    m_grid->SetSummary(QStringLiteral("RIGA"), SummaryKind::Count);
    for (int h = 2; h <= 6; ++h)
        m_grid->SetSummary(QStringLiteral("N") + QString::number(h), SummaryKind::Sum);
    // A point cell that counts wins stands out in yellow; every other cell is white.
    m_grid->SetCellStyle([this](int row, const QString& field) {
        // Only N2..N6 count as point cells. For example, "N3" holding 4 is highlighted, while "N1"
        // and "RIGA" are always white.
        const bool points = field.size() == 2 && field.at(0) == QLatin1Char('N') &&
                            field.at(1) >= QLatin1Char('2') && field.at(1) <= QLatin1Char('6');
        if (points && m_grid->Value(row, field).toInt() != 0) return cxStyleHighlight();
        return cxStyleWhite();
    });
    outputLayout->addWidget(m_grid, 1);
    rightLayout->addWidget(m_pnlOutput, 1);
    m_lblResa = InfoLabel(right, QStringLiteral("lblResa"));
    rightLayout->addWidget(m_lblResa);
    columns->addWidget(right, 1);

    connect(m_actSviluppa, &QPushButton::clicked, this, [this] { RunCheck(); });
    connect(m_btnEsporta, &QPushButton::clicked, this,
            [this] { ExportGridThroughWindow(this, m_grid); });
    connect(m_btnPrint, &QPushButton::clicked, this, &TfrmVornSISWINS::Print);
    connect(m_btnTxt, &QPushButton::clicked, this, &TfrmVornSISWINS::SaveText);
    // Any change of the choices makes the shown result stale.
    connect(m_lotto, &QRadioButton::toggled, this, [this] {
        m_ddlRuote->setEnabled(m_lotto->isChecked());
        ResetResult();
    });
    connect(m_ddlRuote, &QComboBox::currentIndexChanged, this, [this] { ResetResult(); });
    connect(m_points, &QButtonGroup::idToggled, this, [this] { ResetResult(); });
    // Only m_allDraws is watched, for the same reason: picking the other radio button toggles it
    // too.
    connect(m_allDraws, &QRadioButton::toggled, this, [this] { ResetResult(); });

    // Starts idle, with the status text and stop button hidden.
    SetRunning(false);
}

void TfrmVornSISWINS::SetSystem(const QString& table, const QString& gameCode,
                                const QString& titleSuffix) {
    m_table = table;
    m_gameCode = gameCode;
    m_suffix = titleSuffix;
}

// Spontaneous shows, such as a restore from the window system, leave the user's choices as they
// are. Shows started by the program reread the system.
void TfrmVornSISWINS::showEvent(QShowEvent* event) {
    TfrmVornBase::showEvent(event);
    if (!event->spontaneous()) ReadInputs();
}

void TfrmVornSISWINS::ReadInputs() {
    // The combination length is forced into 2..6, the sizes the check and the score buttons
    // support.
    m_k = std::clamp(TSceltaLottoSis.ComboLength, 2, 6);
    if (m_gameCode == QLatin1String("S")) {
        m_lblTitoloSis->setText(QStringLiteral("SISTEMA SUPERENALOTTO") +
                                (m_suffix.isEmpty() ? QString() : QStringLiteral(" ") + m_suffix));
    } else if (m_gameCode == QLatin1String("L")) {
        m_lblTitoloSis->setText(QStringLiteral("SISTEMA LOTTO ") + m_suffix);
    } else {
        m_lblTitoloSis->setText(QStringLiteral("SISTEMA INTEGRALE ") + m_suffix);
    }
    m_lblLenComb->setText(QStringLiteral(" SVILUPPATO IN COMBINAZIONI DA :") +
                          QString::number(m_k) + QStringLiteral(" NUMERI"));
    m_lblCombi->setText(QStringLiteral(" COMBINAZIONI DEL SISTEMA ") +
                        QString::number(TSceltaLottoSis.Extra));
    QStringList numbers;
    for (int n = 1; n <= 90; ++n)
        if (TSceltaLottoSis.Chosen[n]) numbers << QString::number(n);
    m_lblNumeri->setText(QStringLiteral(" NUMERI IN GIOCO (") + QString::number(numbers.size()) +
                         QStringLiteral(")"));
    m_lblListaNumeri->setText(numbers.join(QLatin1Char(' ')));

    const bool senal = m_gameCode == QLatin1String("S");
    (senal ? m_senal : m_lotto)->setChecked(true);
    // Only game code "I" lets the user pick the game. Code "S" is fixed to SuperEnalotto, and any
    // other code is fixed to Lotto.
    m_rgTipoGioco->setEnabled(m_gameCode == QLatin1String("I"));
    m_ddlRuote->setCurrentIndex(0);
    m_ddlRuote->setEnabled(!senal);
    m_allDraws->setChecked(true);
    // FillPoints must follow the setting of m_k, because it builds one button per score up to m_k.
    FillPoints();
    for (int h = 2; h <= 6; ++h)
        m_grid->SetColumnVisible(QStringLiteral("N") + QString::number(h), h <= m_k);
    ResetResult();
}

void TfrmVornSISWINS::FillPoints() {
    // Blocks idToggled while buttons are replaced, so ResetResult is not fired once per button. It
    // runs once at the end of ReadInputs instead.
    const QSignalBlocker block(m_points);
    auto* layout = static_cast<QGridLayout*>(m_rgPunti->layout());
    // The old buttons are deleted because k may differ from the previous show.
    for (QAbstractButton* button : m_points->buttons()) {
        m_points->removeButton(button);
        delete button;
    }
    for (int h = 2; h <= m_k; ++h) {
        auto* item = new QRadioButton(QString::number(h) + QStringLiteral(" Punti"), m_rgPunti);
        item->setObjectName(QStringLiteral("rbPunti") + QString::number(h));
        m_points->addButton(item, h);
        layout->addWidget(item, 0, h - 2); // one column per item
    }
    // The default minimum is k itself. For k=4, "4 Punti" is checked; that button always exists
    // because the loop runs up to m_k and m_k is at least 2.
    m_points->button(m_k)->setChecked(true);
}

// Reads the score from the first character of the caption, for example "5 Punti" gives 5. It
// returns 0 when nothing is checked, which RunWinCheck turns into 2.
int TfrmVornSISWINS::MinimumScore() const {
    const QAbstractButton* checked = m_points->checkedButton();
    if (!checked || checked->text().isEmpty()) return 0;
    const QChar first = checked->text().at(0);
    return first.isDigit() ? first.digitValue() : 0;
}

// Disabling the output panel also disables the export, PDF and text tools, so a cleared result
// cannot be saved.
void TfrmVornSISWINS::ResetResult() {
    m_grid->Clear();
    m_pbVerifica->setRange(0, 100);
    m_pbVerifica->setValue(0);
    m_pnlOutput->setEnabled(false);
    m_lblResa->clear();
    m_rows = 0;
}

// Only RunCheck re-enables the output panel, and only when the check wrote rows. Stopping the run
// therefore never re-enables it.
void TfrmVornSISWINS::SetRunning(bool running) {
    m_running = running;
    m_lblStatus->setVisible(running);
    m_btnStop->setVisible(running);
    m_btnStop->setEnabled(running);
    m_pnlVerifica->setEnabled(!running);
    CloseButton()->setEnabled(!running);
    if (running) m_pnlOutput->setEnabled(false);
}

// Returns -1 when a check is already running, when the job ends as Refused, or when the check
// failed or was stopped. Otherwise it returns the number of winning draws.
int TfrmVornSISWINS::RunCheck() {
    if (m_running) return -1;
    ResetResult();
    WinCheckRequest request;
    request.table = m_table;
    request.k = m_k;
    request.lotto = m_lotto->isChecked();
    // Uses the index in the wheel list as the index of the wheel code, which relies on WheelItems
    // following the order of the codes.
    request.wheel = WheelCodes.value(m_ddlRuote->currentIndex());
    request.minimum = MinimumScore();
    request.lastOnly = m_lastDraw->isChecked();

    // Records the game of this run, so EconomicText follows the run that produced m_last.
    m_lastLotto = request.lotto;
    SetRunning(true);
    // The job counts as successful only when RunWinCheck committed its rows.
    const JobEnd end = RunWindowJob(m_pbVerifica, m_btnStop, [&](Progress& progress) {
        m_last = RunWinCheck(DM1(), request, progress);
        return m_last.rows >= 0;
    });
    SetRunning(false);
    if (end == JobEnd::Refused) return -1;

    // A stopped check carries no messages, so it ends without any dialog.
    for (const QString& message : m_last.messages)
        Dialogs::Information(this, message);
    if (m_last.rows < 0) return -1;
    Dialogs::Information(this, WinCheckCompletedText(m_last.rows));
    m_rows = m_last.rows;
    m_lblResa->setText(EconomicText());
    // The grid is loaded only when at least one draw won. With none, only the completion text and
    // the economic line are shown.
    if (m_rows > 0) {
        m_pnlOutput->setEnabled(true);
        OpenResultGrid(this, *m_grid, SystemRowsSql(DM1(), QStringLiteral("FSISWINS")));
    }
    return m_rows;
}

QString TfrmVornSISWINS::EconomicText() const {
    // The SuperEnalotto's prizes change with every contest: its check shows the counts only.
    if (!m_lastLotto) return QString();
    QLocale locale;
    // Without group separators, a cost of 840000 shows as "840000".
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return WinCheckEconomicLine(m_last, m_k, locale);
}

void TfrmVornSISWINS::Print() {
    PrintSystemAsked(this, {QStringLiteral("Verifica vincite.")},
                     SystemRowsSql(DM1(), QStringLiteral("FSISWINS")), m_k, m_rows);
}

void TfrmVornSISWINS::SaveText() {
    SaveSystemGridText(this, *m_grid, m_k);
}

void TfrmVornSISWINS::closeEvent(QCloseEvent* event) {
    // A running check keeps its window: the user stops it first.
    if (m_running) {
        event->ignore();
        return;
    }
    TfrmVornBase::closeEvent(event);
}

// reject, the other way a dialog closes, is also ignored while a check runs.
void TfrmVornSISWINS::reject() {
    if (!m_running) TfrmVornBase::reject();
}
