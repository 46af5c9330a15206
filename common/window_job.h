#pragma once

#include "common/progress.h"

#include <QString>

#include <functional>

class QAbstractButton;
class QProgressBar;

// How a window's long job ended.
enum class JobEnd {
    Done,    // the job returned true
    Failed,  // it returned false or threw; the previous content stays
    Stopped, // the user pressed "Interrompi"; the previous content stays
    Refused, // another job was running: nothing was done
};

// The one way a window runs a long job (recompute, replay, rescoring, load, development,
// check). While it runs: the hourglass; `stop` ("Interrompi") shown, enabled and the only control
// that takes the mouse or the keyboard; no window closes (header button, Esc, the window
// manager), the program does not quit, and a second job is refused. The job reports on a
// progress bound to `bar` and `stop`; its Checkpoint ends it with JobStopped when stop was
// pressed, and an exception it throws ends it as a failure whose text goes to `failure`.
// Jobs that write tables run their writing in DatabaseConnection::RunInOwnTransaction, so a
// stop, a failure or an exception leaves every table as it was.
JobEnd RunWindowJob(QProgressBar* bar, QAbstractButton* stop,
                    const std::function<bool(Progress&)>& job, QString* failure = nullptr);

// Whether a window's long job is running now.
bool WindowJobRunning();
