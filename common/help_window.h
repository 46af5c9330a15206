#pragma once

#include "common/base_window.h"

class QTextBrowser;

// A help page that ships with the program, testi/it/help/CODE.rtf, shown in a window of its own:
// the "Come funziona ?" buttons of the archive and system windows open it.
class TfrmVornHELP final : public TfrmVornBase {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmVornHELP)

public:
    explicit TfrmVornHELP(const QString& code, QWidget* parent = nullptr);

    static QString PagePath(const QString& code);
    // False (with `error`) when the page cannot be read.
    bool Load(QString& error);
    QTextBrowser* Page() const { return m_page; }

private:
    QString m_code;
    QTextBrowser* m_page = nullptr;
};

// Shows the help page `code`; a page that cannot be read is told instead.
void ShowHelpPage(QWidget* parent, const QString& code);
