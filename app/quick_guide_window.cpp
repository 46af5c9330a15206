/*
 * Shows the short introductory guide: a white band with a logo on each side of two explanatory
 * labels, and below it a read-only text browser filled from an RTF page. The constructor only
 * builds the widgets. The page is read in showEvent whenever the program itself shows the window.
 * If the page cannot be loaded, the browser is emptied, the error is shown and the dialog closes
 * itself.
 */
#include "app/quick_guide_window.h"

#include "common/pictures.h"
#include "common/rtf_reader.h"
#include "common/seams.h"
#include "common/skin.h"
#include "storage/tdm1.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QShowEvent>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>

QString TfrmVornHELPSTART::GuidePath() {
    return DM1().TextsDir() + QStringLiteral("help/helpStart.rtf");
}

TfrmVornHELPSTART::TfrmVornHELPSTART(QWidget* parent)
    : TfrmVornBase(parent) {
    setObjectName(QStringLiteral("frmVornHELPSTART"));
    setWindowTitle(QStringLiteral("Sortavo 3.0 - Menu principale - Brevi linee guida."));
    SetTitle(QStringLiteral("Sortavo 3.0 - Breve guida introduttiva."));
    // A window of normal size, rather than the maximised frame of the other windows.
    SetCentredOnWorkArea(this, QSize(900, 720));

    auto* pnlBand = new QFrame(Body());
    pnlBand->setObjectName(QStringLiteral("pnlBand"));
    pnlBand->setProperty(FixedColorProperty, true);
    SetBackground(pnlBand, Qt::white);
    auto* leftPicture = new QLabel(pnlBand);
    leftPicture->setObjectName(QStringLiteral("imgLeft"));
    leftPicture->setPixmap(LogoPicture(48));
    auto* rightPicture = new QLabel(pnlBand);
    rightPicture->setObjectName(QStringLiteral("imgRight"));
    rightPicture->setPixmap(LogoPicture(48));
    auto* lblNote = new QLabel(QStringLiteral("Note sul funzionamento del programma"), pnlBand);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    QFont bold = lblNote->font();
    bold.setBold(true);
    bold.setPointSize(12);
    lblNote->setFont(bold);
    auto* lblForms = new QLabel(QStringLiteral("Il programma si usa aprendo le \"FINESTRE\" "
                                               "con i \"PULSANTI\" del menu principale."),
                                pnlBand);
    lblForms->setObjectName(QStringLiteral("lblForms"));
    lblForms->setWordWrap(true);
    auto* texts = new QVBoxLayout;
    texts->addWidget(lblNote);
    texts->addWidget(lblForms);
    auto* bandLayout = new QHBoxLayout(pnlBand);
    bandLayout->setContentsMargins(10, 6, 10, 6);
    bandLayout->setSpacing(16);
    bandLayout->addWidget(leftPicture);
    // Stretch 1 on the text column pushes the two pictures to the band's edges, whatever the
    // window's width.
    bandLayout->addLayout(texts, 1);
    bandLayout->addWidget(rightPicture);

    m_guide = new QTextBrowser(Body());
    m_guide->setObjectName(QStringLiteral("reGuide"));
    m_guide->setReadOnly(true);
    m_guide->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Links in the guide are not followed, so clicking one never replaces the guide's page in the
    // browser.
    m_guide->setOpenLinks(false);
    BodyLayout()->addWidget(pnlBand);
    BodyLayout()->addWidget(m_guide, 1);
}

void TfrmVornHELPSTART::showEvent(QShowEvent* event) {
    TfrmVornBase::showEvent(event); // the look of the window, then the base show
    // Spontaneous show events come from the window system, such as restoring a minimised window;
    // only a show asked for by the program reloads the page.
    if (event->spontaneous()) return;
    QString error;
    if (LoadRtfFile(GuidePath(), *m_guide->document(), error)) return;
    // Without its page the guide has nothing to show: the user reads why and it closes.
    m_guide->clear();
    Dialogs::Information(this, error);
    // The reject is queued until control returns to the event loop, so the dialog closes after
    // this show has finished rather than in the middle of it.
    QTimer::singleShot(0, this, &QDialog::reject);
}
