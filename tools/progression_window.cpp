/*
 * Builds the betting-progression window: an input panel above a grid that lists this workstation's
 * FUTPROGRES rows. Pressing the start button reads the raw field texts and passes them through
 * ValidatePlanInputs, then CheckPlanStart. Only when both pass does DevelopPlan rewrite the table
 * and the grid reopen on the result. A non-spontaneous show empties the workstation's rows, so
 * each opening starts without a plan. The inputs of the last started plan are kept in m_plan, and
 * printing turns them into the second header line above the grid's rows. Help buttons, combo-box
 * defaults and the lotto prize dialog only change field texts; nothing is stored until a plan is
 * developed.
 */
#include "tools/progression_window.h"

#include "common/grid/banded_grid.h"
#include "common/helpers.h"
#include "common/seams.h"
#include "common/skin.h"
#include "report/print_report.h"
#include "report/report_texts.h"
#include "storage/tdm1.h"
#include "tools/prize_window.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QShowEvent>

namespace {

// The plan of this PC.
QString PlanSql() {
    // The OwnRows filter is the same one showEvent uses for its delete, so the grid shows exactly
    // the rows the cleanup removes; ordering by Sequenza lists the bets in plan order.
    return QStringLiteral(" select * from FUTPROGRES where ") +
           DM1().OwnRows(QStringLiteral("FUTPROGRES")) + QStringLiteral(" order by Sequenza ");
}
// Used both as the window heading and as the first header line of the printout.
const QString Title = QStringLiteral("SVILUPPO PROGRESSIONI DI PUNTATE");

QLineEdit* NewField(QWidget* parent, const QString& name, const QString& text) {
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(name);
    // Five characters is the longest input any field takes, so the default outlay "50000" fits
    // exactly and nothing longer can be typed.
    edit->setMaxLength(5);
    edit->setFixedWidth(80);
    return edit;
}

QPushButton* NewHelpButton(QWidget* parent, const QString& name) {
    auto* button = new QPushButton(QStringLiteral("?"), parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    button->setFixedSize(26, 26);
    return button;
}

QList<GridColumn> PlanColumns() {
    const auto column = [](const char* field, const QString& caption, ColumnKind kind) {
        GridColumn c;
        c.field = QLatin1String(field);
        c.caption = caption;
        c.kind = kind;
        c.width = 110;
        return c;
    };
    QList<GridColumn> columns = {
        column("SEQUENZA", QStringLiteral("Giocata N."), ColumnKind::Integer),
        column("PUNTATA", QStringLiteral("PUNTATA"), ColumnKind::Real),
        column("SCOPERTO", QStringLiteral("SCOPERTO"), ColumnKind::Real),
        column("VINCITA", QStringLiteral("VINCITA"), ColumnKind::Real),
        column("UTILE", QStringLiteral("UTILE"), ColumnKind::Real),
        column("UTILEPERC", QStringLiteral("UTILE %"), ColumnKind::Real),
        column("UTILEANNUALE", QStringLiteral("UTILEANNUALE"), ColumnKind::Real)};
    // UTILEANNUALE is fetched with the other columns but hidden, so it shows neither in the grid
    // nor in its footer.
    columns.last().visible = false;
    return columns;
}

} // namespace

// The order must match helpNames in the constructor, because button i is connected to text i. The
// stop-kind text appends PlanMaxOutlay, so the stated limit follows the constant.
QStringList TfrmVornUTPROGRES::HelpTexts() {
    return {
        QStringLiteral(
            "FRAZIONAMENTO:\r\n\r\n"
            "È il taglio minimo della puntata: ogni puntata calcolata viene arrotondata per "
            "eccesso a un multiplo di questo valore.\r\n\r\n"
            "Ad esempio nel Lotto il frazionamento è 0,50: si possono puntare 1,0 oppure 1,50 "
            "oppure 2,0 ma non 1,30 o 1,85.\r\n\r\n"
            "Con frazionamento 0 le puntate non vengono arrotondate."),
        QStringLiteral(
            "==================  TIPO UTILE =============\r\n\r\n"
            "Utile in valore: ogni giocata del piano, se vincente, restituisce tutto quanto "
            "speso fino a quel momento più almeno l'utile indicato, in Euro.\r\n\r\n"
            "Utile percentuale: ogni giocata del piano, se vincente, rende almeno la percentuale "
            "indicata.\r\n"
            "La percentuale è il rapporto netto tra il guadagno (vincita meno spesa totale) e la "
            "spesa totale: non è un tasso di interesse."),
        QStringLiteral(
            "==================  TIPO SVILUPPO =============\r\n\r\n"
            "Spesa massima: il piano si ferma prima della giocata che porterebbe la spesa totale "
            "(lo scoperto) al valore indicato o oltre.\r\n\r\n"
            "Numero estrazioni: il piano comprende al massimo il numero di giocate indicato "
            "(fino a 1000).\r\n\r\n"
            "N.B. In entrambi i casi, i piani di puntate prodotti\r\n\r\n"
            "     si fermeranno ad uno scoperto massimo pari a:") +
            QString::number(PlanMaxOutlay) + QStringLiteral(" "),
        QStringLiteral(
            "==============  PUNTATA INIZIALE ==========\r\n\r\n"
            "È la puntata della prima giocata del piano e deve essere un multiplo del "
            "frazionamento minimo.\r\n\r\n"
            "Se il valore non è adatto all'utile richiesto, il programma suggerisce la puntata "
            "minima adatta."),
        QStringLiteral(
            "========= PREMIO IN CASO DI VINCITA  =======\r\n\r\n"
            "È il numero di volte la posta che la giocata restituisce se vincente.\r\n"
            "Ad esempio puntando sul pari o dispari alla roulette la vincita è il doppio della "
            "posta: il premio è 2.\r\n\r\n"
            "Per il Lotto usate il pulsante \"Calcola premio per giocata al lotto\", che calcola "
            "il premio secondo il tipo di giocata e i numeri giocati.")};
}

// Used as the target of the footer link, which is opened through Shell::OpenUrl when activated.
QString TfrmVornUTPROGRES::ProgressionsPageUrl() {
    return QStringLiteral("https://") + ProductWebAddress +
           QStringLiteral("/presentazione-software1.aspx?hlp=1&code=UTPROGRES#aContent");
}

TfrmVornUTPROGRES::TfrmVornUTPROGRES(QWidget* parent)
    : TfrmVornBase1Grid(parent) {
    setObjectName(QStringLiteral("frmVornUTPROGRES"));
    setWindowTitle(QStringLiteral("SVILUPPO PIANI DI PUNTATE AD UTILE FISSO E IN PERCENTUALE"));
    SetTitle(Title);
    SetGridQuery(PlanSql());
    SetHighlightEnabled(false);
    // Only printing is offered for this grid; the print button is enabled separately, whenever the
    // grid holds rows.
    ExportButton()->hide();

    auto* pnlInput = new QFrame(Body());
    pnlInput->setObjectName(QStringLiteral("pnlInput"));
    m_ddlTipoUtile = new QComboBox(pnlInput);
    m_ddlTipoUtile->setObjectName(QStringLiteral("ddlTipoUtile"));
    // Index 0 is the placeholder that PlanInputTexts reads as "nothing chosen". Items 1 and 2 must
    // stay in the order of ProfitInValue and ProfitInPercent, because the current index is passed
    // on as the kind.
    m_ddlTipoUtile->addItems({QStringLiteral("- Tipo utile -"),
                              QStringLiteral("Utile in valore      = "),
                              QStringLiteral("Utile percentuale =")});
    m_edUtile = NewField(pnlInput, QStringLiteral("edUtile"), QStringLiteral("0"));
    m_ddlTipoSviluppo = new QComboBox(pnlInput);
    m_ddlTipoSviluppo->setObjectName(QStringLiteral("ddlTipoSviluppo"));
    // Same rule as the target combo box: items 1 and 2 are StopAtOutlay and StopAfterBets.
    m_ddlTipoSviluppo->addItems({QStringLiteral("- Tipo sviluppo -"),
                                 QStringLiteral("Spesa massima     ="),
                                 QStringLiteral("Numero Estrazioni =")});
    m_edSviluppo = NewField(pnlInput, QStringLiteral("edSviluppo"), QStringLiteral("0"));
    // The default fraction is written with a comma separator, like the other defaults set by
    // TargetKindChosen.
    m_edIncremento = NewField(pnlInput, QStringLiteral("edIncremento"), QStringLiteral("0,50"));
    m_edPuntataIni = NewField(pnlInput, QStringLiteral("edPuntataIni"), QStringLiteral("10"));
    m_edPremio = NewField(pnlInput, QStringLiteral("edPremio"), QStringLiteral("10"));
    const auto label = [pnlInput](const QString& text, const QString& name) {
        auto* l = new QLabel(text, pnlInput);
        l->setObjectName(name);
        return l;
    };
    auto* btnCalcLotto =
        new QPushButton(QStringLiteral("Calcola premio per giocata al lotto"), pnlInput);
    btnCalcLotto->setObjectName(QStringLiteral("btnCalcLotto"));
    btnCalcLotto->setAutoDefault(false);
    auto* btnAvvia = new QPushButton(QStringLiteral("Avvia\nSviluppo"), pnlInput);
    btnAvvia->setObjectName(QStringLiteral("btnAvvia"));
    btnAvvia->setAutoDefault(false);
    btnAvvia->setMinimumSize(110, 56);
    const QStringList helpNames = {
        QStringLiteral("btnHelpFrazionamento"), QStringLiteral("btnHelpTipoUtile"),
        QStringLiteral("btnHelpTipoSviluppo"), QStringLiteral("btnHelpPuntata"),
        QStringLiteral("btnHelpPremio")};
    QList<QPushButton*> help;
    for (const QString& name : helpNames)
        help << NewHelpButton(pnlInput, name);

    // Two rows: the target and the stop on the left, fraction, stake and payout beside them.
    auto* grid = new QGridLayout(pnlInput);
    grid->setContentsMargins(8, 6, 8, 6);
    grid->setHorizontalSpacing(8);
    grid->addWidget(m_ddlTipoUtile, 0, 0);
    grid->addWidget(m_edUtile, 0, 1);
    // The help buttons are placed by their index in helpNames: 1 beside the target, 2 beside the
    // stop, 0 beside the fraction, 3 beside the stake, 4 beside the payout.
    grid->addWidget(help.at(1), 0, 2);
    grid->addWidget(m_ddlTipoSviluppo, 1, 0);
    grid->addWidget(m_edSviluppo, 1, 1);
    grid->addWidget(help.at(2), 1, 2);
    grid->setColumnMinimumWidth(3, 16);
    grid->addWidget(label(QStringLiteral("FRAZIONAMENTO\nMINIMO"), QStringLiteral("lblIncremento")),
                    0, 4, Qt::AlignBottom);
    grid->addWidget(m_edIncremento, 1, 4);
    grid->addWidget(help.at(0), 1, 5);
    grid->addWidget(label(QStringLiteral("PUNTATA\nINIZIALE"), QStringLiteral("lblPuntataIni")), 0,
                    6, Qt::AlignBottom);
    grid->addWidget(m_edPuntataIni, 1, 6);
    grid->addWidget(help.at(3), 1, 7);
    grid->addWidget(
        label(QStringLiteral("PREMIO IN CASO \nDI VINCITA"), QStringLiteral("lblPremio")), 0, 8,
        Qt::AlignBottom);
    grid->addWidget(m_edPremio, 1, 8);
    grid->addWidget(help.at(4), 1, 9);
    grid->addWidget(btnCalcLotto, 2, 6, 1, 4);
    // The start button spans the three rows in column 11, and the stretch in column 10 pushes it
    // to the right edge.
    grid->addWidget(btnAvvia, 0, 11, 3, 1);
    grid->setColumnStretch(10, 1);
    // Index 0 places the input panel above the grid in the body layout.
    BodyLayout()->insertWidget(0, pnlInput);

    Grid()->SetColumns(PlanColumns());
    Grid()->SetCellStyle([](int, const QString& field) {
        return field == QLatin1String("SEQUENZA") ? cxStyleSilver() : CellStyle();
    });
    // SEQUENZA and null values return a null string. Every other value goes through
    // PlanAmountText, so an amount of 0 shows as an empty cell.
    Grid()->SetCellText([](int, const QString& field, const QVariant& value) {
        if (field == QLatin1String("SEQUENZA") || value.isNull()) return QString();
        const QString text = PlanAmountText(value.toDouble());
        return text.isEmpty() ? QStringLiteral("") : text; // a stored 0 shows empty
    });
    Grid()->SetFooterVisible(true);
    Grid()->SetSummary(QStringLiteral("SEQUENZA"), SummaryKind::Count);
    // The footer counts the bets and shows the smallest UTILE, the lowest profit anywhere in the
    // plan.
    Grid()->SetSummary(QStringLiteral("UTILE"), SummaryKind::Min);

    Footer()->setFixedHeight(26);
    auto* footerLayout = new QHBoxLayout(Footer());
    footerLayout->setContentsMargins(8, 2, 8, 2);
    auto* lblMore = new QLabel(
        QStringLiteral("Per una descrizione più esaustiva delle progressioni fare clic qui: "),
        Footer());
    lblMore->setObjectName(QStringLiteral("lblMore"));
    auto* lblLink = new QLabel(QStringLiteral("<a href=\"%1\">%2</a>")
                                   .arg(ProgressionsPageUrl(), QStringLiteral("progressioni")),
                               Footer());
    lblLink->setObjectName(QStringLiteral("lblLink"));
    lblLink->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    footerLayout->addWidget(lblMore);
    footerLayout->addWidget(lblLink);
    footerLayout->addStretch(1);

    const QStringList texts = HelpTexts();
    for (int i = 0; i < help.size(); ++i)
        connect(help.at(i), &QPushButton::clicked, this,
                [this, text = texts.at(i)] { Dialogs::Information(this, text); });
    // currentIndexChanged also fires when the index is changed from code, so any such change
    // applies the same defaults.
    connect(m_ddlTipoUtile, &QComboBox::currentIndexChanged, this,
            &TfrmVornUTPROGRES::TargetKindChosen);
    connect(m_ddlTipoSviluppo, &QComboBox::currentIndexChanged, this,
            &TfrmVornUTPROGRES::StopKindChosen);
    connect(btnCalcLotto, &QPushButton::clicked, this, &TfrmVornUTPROGRES::CalculateLottoPrize);
    connect(btnAvvia, &QPushButton::clicked, this, &TfrmVornUTPROGRES::StartPlan);
    connect(lblLink, &QLabel::linkActivated, this, [](const QString& url) { Shell::OpenUrl(url); });
}

void TfrmVornUTPROGRES::showEvent(QShowEvent* event) {
    // Spontaneous show events come from the window system, for example restoring a minimized
    // window; only a show made by the program clears the plan, so restoring keeps the grid.
    if (!event->spontaneous()) {
        // Every visit starts from an empty plan.
        QString error;
        if (!DM1().ExecSql(QStringLiteral("Pulizia area lavoro progressioni"),
                           QStringLiteral("delete from FUTPROGRES where ") +
                               DM1().OwnRows(QStringLiteral("FUTPROGRES")),
                           error))
            Dialogs::Information(this, QStringLiteral("Errore di sistema:") + error);
    }
    // The print button is enabled after the base class has handled the show, and only when the
    // grid has rows.
    TfrmVornBase1Grid::showEvent(event);
    PrintButton()->setEnabled(Grid()->DataRowCount() > 0);
}

PlanInputTexts TfrmVornUTPROGRES::InputTexts() const {
    PlanInputTexts texts;
    // The combo-box indexes are passed on unchanged as the kinds that ValidatePlanInputs checks.
    texts.targetKind = m_ddlTipoUtile->currentIndex();
    texts.target = m_edUtile->text();
    texts.stopKind = m_ddlTipoSviluppo->currentIndex();
    texts.stop = m_edSviluppo->text();
    texts.fraction = m_edIncremento->text();
    texts.initialStake = m_edPuntataIni->text();
    texts.payout = m_edPremio->text();
    return texts;
}

void TfrmVornUTPROGRES::FocusField(PlanField field) {
    switch (field) {
    case PlanField::Target:
        m_edUtile->setFocus();
        break;
    case PlanField::Stop:
        m_edSviluppo->setFocus();
        break;
    case PlanField::Fraction:
        m_edIncremento->setFocus();
        break;
    case PlanField::InitialStake:
        m_edPuntataIni->setFocus();
        break;
    case PlanField::Payout:
        m_edPremio->setFocus();
        break;
    case PlanField::None:
        break;
    }
}

// For profit in value, 100,0 is suggested only when the field still holds "0" and the payout
// parses to more than 0; for percent, 10,0 always replaces the text. Choosing the placeholder
// leaves the field as it is.
void TfrmVornUTPROGRES::TargetKindChosen(int index) {
    if (index == ProfitInValue) {
        bool error = false;
        const double payout = TextToFloat(m_edPremio->text(), error);
        if (m_edUtile->text() == QLatin1String("0") && !error && payout > 0)
            m_edUtile->setText(QStringLiteral("100,0"));
    } else if (index == ProfitInPercent) {
        m_edUtile->setText(QStringLiteral("10,0"));
    }
}

// Unlike the target, the stop field is always overwritten when a kind is chosen; the placeholder
// changes nothing.
void TfrmVornUTPROGRES::StopKindChosen(int index) {
    if (index == StopAtOutlay)
        m_edSviluppo->setText(QStringLiteral("50000"));
    else if (index == StopAfterBets)
        m_edSviluppo->setText(QStringLiteral("50"));
}

void TfrmVornUTPROGRES::CalculateLottoPrize() {
    double prize = 0;
    // The field changes only when the dialog reports success. The prize is written in its shortest
    // form with the user's decimal separator.
    if (AskLottoPrize(this, prize)) m_edPremio->setText(ShortestNumberText(prize));
}

// Checks run in a fixed order: field validation, then the first-bet check, and only then the
// database write. A failure at either check shows its message, moves focus and leaves FUTPROGRES
// untouched.
void TfrmVornUTPROGRES::StartPlan() {
    PlanInputs inputs;
    const PlanCheck check = ValidatePlanInputs(InputTexts(), inputs);
    if (!check.ok) {
        Dialogs::Information(this, check.message);
        FocusField(check.focus);
        return;
    }
    const PlanStart start = CheckPlanStart(inputs);
    if (!start.develop) {
        Dialogs::Information(this, start.message);
        // When a suitable stake is proposed, it replaces the typed one; focus goes to the stake
        // field in either case.
        if (start.proposeStake) m_edPuntataIni->setText(ShortestNumberText(start.proposedStake));
        m_edPuntataIni->setFocus();
        return;
    }
    // m_plan takes the inputs before developing; PrintHeaderLine reads it for the printout header.
    m_plan = inputs;
    QString error;
    QString notice;
    bool developed = false;
    {
        BusyCursor busy;
        developed = DevelopPlan(DM1(), inputs, error, notice);
    }
    // The notice reports a plan cut at the largest outlay and is not a failure, so it can appear
    // together with a successful plan.
    if (!notice.isEmpty()) Dialogs::Information(this, notice);
    if (!developed) Dialogs::Information(this, error);
    // After a failure too: the grid shows the plan that stays.
    ShowPlan();
}

void TfrmVornUTPROGRES::ShowPlan() {
    OpenGrid();
    PrintButton()->setEnabled(Grid()->DataRowCount() > 0);
}

// Group separators are left out, so a payout of 10000 prints as 10000 followed by the locale's
// decimal separator and two decimals. Any target kind other than ProfitInValue prints as a
// percentage.
QString TfrmVornUTPROGRES::PrintHeaderLine() const {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return QStringLiteral("Premio:") + locale.toString(m_plan.payout, 'f', 2) +
           QStringLiteral(" Tipo utile:") +
           (m_plan.targetKind == ProfitInValue ? QStringLiteral("IN VALORE")
                                               : QStringLiteral("IN PERCENTUALE")) +
           QStringLiteral(" Utile min:") + locale.toString(m_plan.target, 'f', 2) +
           QStringLiteral(" Puntata iniziale:") + locale.toString(m_plan.initialStake, 'f', 2);
}

void TfrmVornUTPROGRES::OnPrint() {
    if (Dialogs::OkCancel(this, PrintNoticePortrait) != DialogAnswer::Ok) return;
    TreportVett vett;
    FillReportVett(*Grid(), vett);
    vett.FormatReals = true;
    // Zero values are hidden in the printout, as the grid shows an empty cell for 0.
    vett.HideValue = QStringLiteral("0");
    BusyCursor busy;
    QString error;
    if (!PrintGrid(false, QString(), {Title, PrintHeaderLine()}, PlanSql(), ReportFilter(), vett,
                   true, false, DM1().NewPdfTempPath(), error))
        Dialogs::Information(this, QStringLiteral("Errore in creazione del PDF:\r\n") + error);
}
