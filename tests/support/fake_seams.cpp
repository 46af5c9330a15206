#include "tests/support/fake_seams.h"

#include <QDialog>

FakeDialogs::FakeDialogs() {
    Dialogs::SetBackend(this);
}

// A fake replaced by a newer one (make_unique over the old) leaves the newer one installed.
FakeDialogs::~FakeDialogs() {
    if (Dialogs::CurrentBackend() == this) Dialogs::SetBackend(nullptr);
}

QStringList FakeDialogs::Texts() const {
    QStringList texts;
    for (const Shown& item : shown)
        texts << item.text;
    return texts;
}

QString FakeDialogs::LastText() const {
    return shown.isEmpty() ? QString() : shown.constLast().text;
}

void FakeDialogs::Information(QWidget*, const QString& text) {
    // `{}` leaves the filters empty and selectedFilter at -1; only save dialogs record a filter
    // and suffix.
    shown.append({QStringLiteral("info"), text, {}});
}

DialogAnswer FakeDialogs::YesNoCancel(QWidget*, const QString& text) {
    shown.append({QStringLiteral("yesnocancel"), text, {}});
    // With no answer queued, an unscripted question ends as if cancelled.
    return answers.isEmpty() ? DialogAnswer::Cancel : answers.dequeue();
}

DialogAnswer FakeDialogs::OkCancel(QWidget*, const QString& text) {
    shown.append({QStringLiteral("okcancel"), text, {}});
    return answers.isEmpty() ? DialogAnswer::Cancel : answers.dequeue();
}

QString FakeDialogs::OpenFileName(QWidget*, const QString& caption, const QStringList& filters) {
    shown.append({QStringLiteral("open"), caption, filters});
    return fileNames.isEmpty() ? QString() : fileNames.dequeue();
}

QString FakeDialogs::SaveFileName(QWidget*, const QString& caption, const QStringList& filters,
                                  int selectedFilter, const QString& defaultSuffix) {
    shown.append({QStringLiteral("save"), caption, filters, selectedFilter, defaultSuffix});
    return fileNames.isEmpty() ? QString() : fileNames.dequeue();
}

FakeModal::FakeModal() {
    SetRunModalHandler([this](QDialog& dialog) {
        shownClasses << QString::fromLatin1(dialog.metaObject()->className());
        // Shown before the handler runs, so the window's show-time code has run when the handler
        // inspects it.
        dialog.show();
        if (m_handlers.isEmpty()) {
            dialog.reject();
            return int(QDialog::Rejected);
        }
        const int result = m_handlers.dequeue()(dialog);
        // Hidden after the handler, so the window does not stay visible once the modal run
        // returns.
        dialog.hide();
        return result;
    });
}

FakeModal::~FakeModal() {
    SetRunModalHandler({});
}

void FakeModal::Push(std::function<int(QDialog&)> handler) {
    m_handlers.enqueue(std::move(handler));
}

FakeShell::FakeShell() {
    Shell::SetBackend(this);
}

FakeShell::~FakeShell() {
    if (Shell::CurrentBackend() == this) Shell::SetBackend(nullptr);
}

bool FakeShell::OpenFile(const QString& path, const QString& workingFolder) {
    calls.append({QStringLiteral("open"), path, workingFolder});
    // Every shell call answers `succeeds`, so one flag plays a machine with or without a viewer,
    // printer or browser.
    return succeeds;
}

bool FakeShell::PrintFile(const QString& path) {
    calls.append({QStringLiteral("print"), path, QString()});
    return succeeds;
}

bool FakeShell::OpenUrl(const QString& url) {
    calls.append({QStringLiteral("url"), url, QString()});
    return succeeds;
}
