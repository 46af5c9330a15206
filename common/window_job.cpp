/*
 * Runs one long job at a time for a window, guarded by the file-wide jobRunning flag. RunWindowJob
 * refuses while the flag is set; otherwise it shows and enables the stop button. For the job's
 * whole run it holds a busy cursor, an application-wide InputLock event filter and a BarProgress
 * bound to the bar and the stop button. It maps the job's return value or exception to a JobEnd,
 * then restores the stop button's earlier visibility and enabled state.
 */
#include "common/window_job.h"

#include "common/bar_progress.h"
#include "common/seams.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <exception>

namespace {

// Set and cleared only by RunWindowJob and read by WindowJobRunning. It is a plain bool, not
// atomic.
bool jobRunning = false;

bool IsUserInput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

// While a job runs, lets the user reach nothing but its stop button: input to any other widget
// or action is dropped, closing any window is refused and the program does not quit.
class InputLock final : public QObject {
public:
    explicit InputLock(QAbstractButton* stop)
        : m_stop(stop) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~InputLock() override { QCoreApplication::instance()->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        const QEvent::Type type = event->type();
        // Close events are ignored and swallowed for every receiver, so no window closes while the
        // lock exists. Quit events are swallowed as well.
        if (type == QEvent::Close) {
            event->ignore();
            return true;
        }
        if (type == QEvent::Quit) return true;
        if (!IsUserInput(type)) return false;
        // A window passes input on to the widget under the mouse or with the focus, where it
        // is judged.
        if (receiver->isWindowType()) return false;
        auto* widget = qobject_cast<QWidget*>(receiver);
        // Input passes only to the stop button or a widget inside it, and only while the button is
        // enabled. If the button is destroyed, the QPointer becomes null and all user input is
        // dropped.
        const bool toStop = widget && m_stop && m_stop->isEnabled() &&
                            (widget == m_stop || m_stop->isAncestorOf(widget));
        return !toStop;
    }

private:
    QPointer<QAbstractButton> m_stop;
};

} // namespace

bool WindowJobRunning() {
    return jobRunning;
}

JobEnd RunWindowJob(QProgressBar* bar, QAbstractButton* stop,
                    const std::function<bool(Progress&)>& job, QString* failure) {
    if (jobRunning) return JobEnd::Refused;
    jobRunning = true;
    // Both states are saved before the button is forced visible and enabled, so the end of the job
    // restores the button as the caller had it.
    const bool stopWasHidden = stop && stop->isHidden();
    const bool stopWasEnabled = stop && stop->isEnabled();
    if (stop) {
        stop->setEnabled(true);
        stop->show();
    }
    JobEnd end = JobEnd::Failed;
    {
        BusyCursor busy;
        InputLock lock(stop);
        BarProgress progress(bar, stop);
        try {
            end = job(progress) ? JobEnd::Done : JobEnd::Failed;
        } catch (const JobStopped&) {
            end = JobEnd::Stopped;
        } catch (const std::exception& exception) {
            if (failure)
                *failure = QStringLiteral("Errore imprevisto durante l'elaborazione: ") +
                           QString::fromLocal8Bit(exception.what());
        } catch (...) {
            if (failure) *failure = QStringLiteral("Errore imprevisto durante l'elaborazione.");
        }
        // A failure after the stop was requested, whether returned or thrown, counts as Stopped
        // rather than Failed.
        if (end == JobEnd::Failed && progress.StopRequested()) end = JobEnd::Stopped;
    }
    if (stop) {
        stop->setEnabled(stopWasEnabled);
        stop->setHidden(stopWasHidden);
    }
    jobRunning = false;
    return end;
}
