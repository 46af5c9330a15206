#include "app/config_window.h"

#include "common/grid/banded_grid.h"
#include "common/seams.h"
#include "common/skin.h"
#include "storage/tdm1.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

const QStringList TfrmVornMAINCONF::SkinItems = {QStringLiteral("Schema XP/W7"),
                                                 QStringLiteral("Schema W8")};

TfrmVornMAINCONF::TfrmVornMAINCONF(QWidget* parent)
    : TfrmVornBase(parent) {
    setObjectName(QStringLiteral("frmVornMAINCONF"));
    setWindowTitle(QStringLiteral("Sortavo 3.0 - Configurazioni di base"));
    SetTitle(QStringLiteral("Sortavo 3.0 - Configurazioni di base"));

    auto* pages = new QTabWidget(Body());
    pages->setObjectName(QStringLiteral("pcConfig"));
    m_pnlPage = new QFrame(pages);
    m_pnlPage->setObjectName(QStringLiteral("pnlPage"));
    pages->addTab(m_pnlPage, QStringLiteral("Schema colori"));

    auto* rgBox = new QGroupBox(m_pnlPage);
    rgBox->setObjectName(QStringLiteral("rgSkin"));
    m_rgSkin = new QButtonGroup(this);
    auto* rgLayout = new QVBoxLayout(rgBox);
    for (int i = 0; i < SkinItems.size(); ++i) {
        auto* item = new QRadioButton(SkinItems.at(i), rgBox);
        item->setObjectName(QStringLiteral("rbSkin%1").arg(i));
        m_rgSkin->addButton(item, i);
        rgLayout->addWidget(item);
    }
    m_btnSalva = new QPushButton(QStringLiteral("Salva"), m_pnlPage);
    m_btnSalva->setObjectName(QStringLiteral("btnSalva"));
    m_btnSalva->setAutoDefault(false);
    m_btnSalva->setMinimumSize(120, 32);

    m_pnlPreview = new QFrame(m_pnlPage);
    m_pnlPreview->setObjectName(QStringLiteral("pnlPreview"));
    m_pnlPreview->setFrameShape(QFrame::StyledPanel);
    auto* lblPreview =
        new QLabel(QStringLiteral(">>>>>>>>>>>>\nAnteprima\n>>>>>>>>>>>> "), m_pnlPreview);
    lblPreview->setObjectName(QStringLiteral("lblPreview"));
    m_grid = new BandedGrid(m_pnlPreview);
    m_grid->setObjectName(QStringLiteral("cxGridTest"));
    GridColumn first;
    first.field = QStringLiteral("COLTEST1");
    first.caption = QStringLiteral("ColTest1");
    first.width = 120;
    GridColumn second = first;
    second.field = QStringLiteral("COLTEST2");
    second.caption = QStringLiteral("ColTest2");
    m_grid->SetColumns({first, second});
    m_grid->setMinimumSize(280, 160);
    auto* btnTest = new QPushButton(QStringLiteral("Test colore"), m_pnlPreview);
    btnTest->setObjectName(QStringLiteral("btnTestColore"));
    btnTest->setAutoDefault(false);
    auto* previewLayout = new QVBoxLayout(m_pnlPreview);
    previewLayout->addWidget(lblPreview);
    previewLayout->addWidget(m_grid, 1);
    previewLayout->addWidget(btnTest, 0, Qt::AlignLeft);

    auto* left = new QVBoxLayout;
    left->addWidget(rgBox);
    left->addWidget(m_btnSalva, 0, Qt::AlignLeft);
    left->addStretch(1);
    auto* pageLayout = new QHBoxLayout(m_pnlPage);
    pageLayout->setContentsMargins(20, 20, 20, 20);
    pageLayout->setSpacing(30);
    pageLayout->addLayout(left);
    pageLayout->addWidget(m_pnlPreview, 1);
    BodyLayout()->addWidget(pages, 1);

    connect(m_rgSkin, &QButtonGroup::idClicked, this, [this] { m_btnSalva->setEnabled(true); });
    connect(m_btnSalva, &QPushButton::clicked, this, &TfrmVornMAINCONF::Save);
    connect(btnTest, &QPushButton::clicked, this, &TfrmVornMAINCONF::Save);
}

void TfrmVornMAINCONF::showEvent(QShowEvent* event) {
    TfrmVornBase::showEvent(event); // the look of the window, then the base show
    if (!event->spontaneous()) Refresh();
}

void TfrmVornMAINCONF::Refresh() {
    TDM1& dm = DM1();
    SetBackground(m_pnlPage, dm.PanelColor());
    SetBackground(m_pnlPreview, dm.PanelColor());
    m_rgSkin->button(dm.ReadSkin() == 0 ? 0 : 1)->setChecked(true);
    ApplySkinToBandedGrid(m_grid);
    // A sample row, so that the preview shows cells as well as captions.
    QString error;
    m_grid->Open(QStringLiteral(" select 'Prova' as COLTEST1, 'Anteprima' as COLTEST2 "
                                "from RDB$DATABASE "),
                 error);
    SetupLook();
    m_btnSalva->setEnabled(false);
}

void TfrmVornMAINCONF::Save() {
    TDM1& dm = DM1();
    if (!dm.WriteSkin(m_rgSkin->checkedId())) {
        Dialogs::Information(this, QStringLiteral("Errore in salvataggio:") + dm.TakeLastError());
        return;
    }
    ApplySkinToForm(this);
    Refresh();
}
