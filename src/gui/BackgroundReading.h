#pragma once

#include "shell/AppState.h"
#include "shell/FolderChange.h"
#include "shell/Shell.h"

#include <QPointer>

#include <memory>

namespace orvane::gui {

class TForm1;

// A read of the folder on a worker thread (the findings, the file list's
// progress) holds the folder lock shared for the whole read, as the window's
// own reads do, so that it never reads half of another process's change.
// Made on the window's thread, it copies what taking the lock needs; Hold()
// runs on the worker: it settles a change a killed run left when the lock is
// free, and while a writer holds it waits, the status bar saying so. What it
// has to tell reaches the window through its event loop, so the window stays
// responsive while the worker waits.
class BackgroundReading {
public:
    explicit BackgroundReading(TForm1& window);

    // On the worker: the lock, held until the result goes.
    std::unique_ptr<FolderReading> Hold() const;

private:
    class WorkerShell;

    QPointer<TForm1> window_;
    AppState folder_;  // the folder and its journal options alone
};

}  // namespace orvane::gui
