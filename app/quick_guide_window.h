#pragma once

#include "common/base_window.h"

class QTextBrowser;

// The quick guide: a short introduction to the program, read from the texts folder each time
// the window is shown.
class TfrmVornHELPSTART final : public TfrmVornBase {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmVornHELPSTART)

public:
    explicit TfrmVornHELPSTART(QWidget* parent = nullptr);

    static QString GuidePath();
    QTextBrowser* Guide() const { return m_guide; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QTextBrowser* m_guide = nullptr;
};
