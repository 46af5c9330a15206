/*
 * Routes message boxes, file dialogs, modal runs and calls to the desktop through back ends that
 * can be swapped. Dialogs and Shell forward each call to a pointer that starts at the real Qt back
 * end. SetBackend installs another back end, and null restores the real one. When the Shell back
 * end reports failure, Shell shows an Italian information box through Dialogs, so a swapped
 * Dialogs back end receives those messages too. BusyCursor counts its objects and shows the wait
 * cursor only in a widget application.
 */
#include "common/seams.h"

#include "common/italian_texts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QUrl>

namespace {

const QString MessageTitle = QStringLiteral("Sortavo 3");

// Message boxes and file dialogs with their Italian texts set here, so that they read Italian
// also where Qt's translation is missing.
QMessageBox::StandardButton AskWith(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                                    QMessageBox::StandardButtons buttons,
                                    QMessageBox::StandardButton defaultButton) {
    // Buttons not asked for are absent, so box.button returns null for them and they are skipped.
    QMessageBox box(icon, MessageTitle, text, buttons, parent);
    box.setDefaultButton(defaultButton);
    const std::pair<QMessageBox::StandardButton, QString> texts[] = {
        {QMessageBox::Yes, ItalianButton::Yes},
        {QMessageBox::No, ItalianButton::No},
        {QMessageBox::Cancel, ItalianButton::Cancel},
        {QMessageBox::Ok, ItalianButton::Ok}};
    for (const auto& [button, caption] : texts)
        if (QAbstractButton* shown = box.button(button)) shown->setText(caption);
    box.exec();
    // A close that matches no standard button gives NoButton, which both callers below turn into
    // Cancel.
    return box.standardButton(box.clickedButton());
}

// save picks the Save or the Open caption for the accept button.
void SetItalianLabels(QFileDialog& dialog, bool save) {
    dialog.setLabelText(QFileDialog::LookIn, ItalianButton::LookIn);
    dialog.setLabelText(QFileDialog::FileName, ItalianButton::FileName);
    dialog.setLabelText(QFileDialog::FileType, ItalianButton::FileType);
    dialog.setLabelText(QFileDialog::Accept, save ? ItalianButton::Save : ItalianButton::Open);
    dialog.setLabelText(QFileDialog::Reject, ItalianButton::Cancel);
}

// The Qt back end, used whenever no other is set or after SetBackend(nullptr).
class RealDialogs final : public Dialogs::Backend {
public:
    void Information(QWidget* parent, const QString& text) override {
        AskWith(parent, QMessageBox::Information, text, QMessageBox::Ok, QMessageBox::Ok);
    }
    DialogAnswer YesNoCancel(QWidget* parent, const QString& text) override {
        switch (AskWith(parent, QMessageBox::Question, text,
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                        QMessageBox::Yes)) {
        case QMessageBox::Yes:
            return DialogAnswer::Yes;
        case QMessageBox::No:
            return DialogAnswer::No;
        default:
            return DialogAnswer::Cancel;
        }
    }
    DialogAnswer OkCancel(QWidget* parent, const QString& text) override {
        return AskWith(parent, QMessageBox::Information, text,
                       QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok) == QMessageBox::Ok
                   ? DialogAnswer::Ok
                   : DialogAnswer::Cancel;
    }
    // The first caption accepts and is the default; the others are action buttons, and a Cancel
    // button is added after them. The result is the index of the clicked caption, or -1 for
    // Cancel, for closing, or for any button outside the list. Example: with buttons {A, B}, a
    // click on B gives 1.
    int Choose(QWidget* parent, const QString& text, const QStringList& buttons) override {
        QMessageBox box(QMessageBox::Question, MessageTitle, text, QMessageBox::NoButton, parent);
        QList<QAbstractButton*> added;
        for (const QString& caption : buttons)
            added << box.addButton(caption, added.isEmpty() ? QMessageBox::AcceptRole
                                                            : QMessageBox::ActionRole);
        if (!added.isEmpty()) box.setDefaultButton(qobject_cast<QPushButton*>(added.first()));
        box.addButton(QMessageBox::Cancel)->setText(ItalianButton::Cancel);
        box.exec();
        return int(added.indexOf(box.clickedButton()));
    }
    QString OpenFileName(QWidget* parent, const QString& caption,
                         const QStringList& filters) override {
        // The filters are joined with ";;", the separator QFileDialog expects.
        QFileDialog dialog(parent, caption, QString(), filters.join(QStringLiteral(";;")));
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        SetItalianLabels(dialog, false);
        // An empty string means the dialog was rejected or nothing was chosen.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return QString();
        return dialog.selectedFiles().constFirst();
    }
    QString SaveFileName(QWidget* parent, const QString& caption, const QStringList& filters,
                         int selectedFilter, const QString& defaultSuffix) override {
        QFileDialog dialog(parent, caption, QString(), filters.join(QStringLiteral(";;")));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(defaultSuffix);
        SetItalianLabels(dialog, true);
        // An out-of-range selectedFilter, such as -1, leaves Qt's own choice of filter.
        if (selectedFilter >= 0 && selectedFilter < filters.size())
            dialog.selectNameFilter(filters.at(selectedFilter));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return QString();
        return dialog.selectedFiles().constFirst();
    }
};

// The desktop back end ignores the working folder. Printing starts lp detached, so true means only
// that lp started, not that the page printed.
class RealShell final : public Shell::Backend {
public:
    bool OpenFile(const QString& path, const QString&) override {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    }
    bool PrintFile(const QString& path) override {
        return QProcess::startDetached(QStringLiteral("lp"), {path});
    }
    bool OpenUrl(const QString& url) override {
        // StrictMode makes a malformed address an invalid QUrl instead of a repaired one.
        return QDesktopServices::openUrl(QUrl(url, QUrl::StrictMode));
    }
};

// The real back ends live for the whole program, and the pointers return to them whenever
// SetBackend gets null.
RealDialogs realDialogs;
Dialogs::Backend* dialogs = &realDialogs;
RealShell realShell;
Shell::Backend* shell = &realShell;
// Empty until SetRunModalHandler is called; while it is empty, RunModal calls exec.
RunModalHandler modalHandler;
// Live BusyCursor objects and all objects ever made, read by ActiveCount and TotalCount.
int busyActive = 0;
int busyTotal = 0;

} // namespace

void Dialogs::Information(QWidget* parent, const QString& text) {
    dialogs->Information(parent, text);
}

DialogAnswer Dialogs::YesNoCancel(QWidget* parent, const QString& text) {
    return dialogs->YesNoCancel(parent, text);
}

DialogAnswer Dialogs::OkCancel(QWidget* parent, const QString& text) {
    return dialogs->OkCancel(parent, text);
}

int Dialogs::Choose(QWidget* parent, const QString& text, const QStringList& buttons) {
    return dialogs->Choose(parent, text, buttons);
}

QString Dialogs::OpenFileName(QWidget* parent, const QString& caption, const QStringList& filters) {
    return dialogs->OpenFileName(parent, caption, filters);
}

QString Dialogs::SaveFileName(QWidget* parent, const QString& caption, const QStringList& filters,
                              int selectedFilter, const QString& defaultSuffix) {
    return dialogs->SaveFileName(parent, caption, filters, selectedFilter, defaultSuffix);
}

void Dialogs::SetBackend(Backend* backend) {
    dialogs = backend ? backend : &realDialogs;
}

Dialogs::Backend* Dialogs::CurrentBackend() {
    return dialogs;
}

int RunModal(QDialog& dialog) {
    // Returns the handler's result, or the dialog's exec code when no handler is set.
    if (modalHandler) return modalHandler(dialog);
    return dialog.exec();
}

void SetRunModalHandler(RunModalHandler handler) {
    modalHandler = std::move(handler);
}

// Where no program can open a file or a page (no desktop, no associated program), the user
// is told where the file is, or which page to open.
bool Shell::OpenFile(const QString& path, const QString& workingFolder) {
    // An empty working folder becomes the folder that holds the file.
    const bool opened = shell->OpenFile(
        path, workingFolder.isEmpty() ? QFileInfo(path).absolutePath() : workingFolder);
    // Failure is reported over the active window, and the result still goes back to the caller.
    if (!opened)
        Dialogs::Information(QApplication::activeWindow(),
                             QStringLiteral("Nessun programma ha potuto aprire il file.\r\n"
                                            "Il file è stato salvato in:\r\n") +
                                 QDir::toNativeSeparators(path));
    return opened;
}

bool Shell::PrintFile(const QString& path) {
    const bool printed = shell->PrintFile(path);
    if (!printed)
        Dialogs::Information(
            QApplication::activeWindow(),
            QStringLiteral("Stampa non riuscita: nessuna stampante disponibile.\r\n"
                           "Il file è stato salvato in:\r\n") +
                QDir::toNativeSeparators(path));
    return printed;
}

bool Shell::OpenUrl(const QString& url) {
    const bool opened = shell->OpenUrl(url);
    if (!opened)
        Dialogs::Information(QApplication::activeWindow(),
                             QStringLiteral("Impossibile aprire il browser.\r\n"
                                            "La pagina si trova all'indirizzo:\r\n") +
                                 url);
    return opened;
}

void Shell::SetBackend(Backend* backend) {
    shell = backend ? backend : &realShell;
}

Shell::Backend* Shell::CurrentBackend() {
    return shell;
}

// The counts change first; the wait cursor is set only in a widget application, so on the command
// line or under a bare QCoreApplication only the counters move.
BusyCursor::BusyCursor() {
    ++busyActive;
    ++busyTotal;
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyCursor::~BusyCursor() {
    // Only the live count goes down, so TotalCount keeps every cursor ever made. Qt stacks
    // override cursors, so nested BusyCursors restore one level each.
    --busyActive;
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::restoreOverrideCursor();
}

int BusyCursor::ActiveCount() {
    return busyActive;
}

int BusyCursor::TotalCount() {
    return busyTotal;
}
