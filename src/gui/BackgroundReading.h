#pragma once

#include "shell/AppState.h"
#include "shell/FolderChange.h"
#include "shell/Shell.h"

#include <QPointer>

#include <atomic>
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
// The window's changes wait for such a read to end rather than being
// refused (WindowShell::WaitForFolder): the read is counted from before it
// asks for the lock until it gives it back.
class BackgroundReading {
public:
    explicit BackgroundReading(TForm1& window);

    // The lock held by a read on the worker, given back when it goes.
    class Held {
    public:
        explicit Held(std::shared_ptr<std::atomic<int>> reads) : reads_(std::move(reads)) { ++*reads_; }
        ~Held()
        {
            reading_.reset();
            --*reads_;
        }
        Held(const Held&) = delete;
        Held& operator=(const Held&) = delete;

    private:
        friend class BackgroundReading;
        std::shared_ptr<std::atomic<int>> reads_;
        std::unique_ptr<FolderReading> reading_;
    };

    // On the worker: the lock, held until the result goes.
    std::unique_ptr<Held> Hold() const;

private:
    class WorkerShell;

    QPointer<TForm1> window_;
    AppState folder_;  // the folder and its journal options alone
    std::shared_ptr<std::atomic<int>> reads_;
};

}  // namespace orvane::gui
