/*
 * Builds a window that shows one help page read from an RTF file, and opens it modally. The
 * constructor only lays out a read-only text browser. Load must succeed before the window is
 * shown, and ShowHelpPage keeps to that by telling the read error and returning without opening
 * the window.
 */
#include "common/help_window.h"

#include "common/rtf_reader.h"
#include "common/seams.h"
#include "storage/tdm1.h"

#include <QTextBrowser>
#include <QVBoxLayout>

TfrmVornHELP::TfrmVornHELP(const QString& code, QWidget* parent)
    : TfrmVornBase(parent)
    , m_code(code) {
    setObjectName(QStringLiteral("frmVornHELP"));
    setWindowTitle(QStringLiteral("Sortavo 3.0 - Come funziona"));
    SetTitle(QStringLiteral("Come funziona"));
    SetCentredOnWorkArea(this, QSize(860, 640));
    m_page = new QTextBrowser(Body());
    m_page->setObjectName(QStringLiteral("rePage"));
    m_page->setReadOnly(true);
    // Clicked links are not followed, so the browser never leaves the loaded page.
    m_page->setOpenLinks(false);
    BodyLayout()->addWidget(m_page, 1);
}

QString TfrmVornHELP::PagePath(const QString& code) {
    return DM1().TextsDir() + QStringLiteral("help/") + code + QStringLiteral(".rtf");
}

bool TfrmVornHELP::Load(QString& error) {
    return LoadRtfFile(PagePath(m_code), *m_page->document(), error);
}

void ShowHelpPage(QWidget* parent, const QString& code) {
    TfrmVornHELP window(code, parent);
    QString error;
    if (!window.Load(error)) {
        Dialogs::Information(parent, error);
        return;
    }
    RunModal(window);
}
