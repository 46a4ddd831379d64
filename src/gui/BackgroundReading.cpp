/*
 * Takes a hold on a folder's reading for a worker, while what the reading has to say appears in
 * the window. The constructor asks the window for its folder, options and counter, so it belongs
 * on the window's thread; Hold then works from these members. The shell that Hold passes on posts
 * its messages to the window's event loop and does not wait for them.
 */
#include "gui/BackgroundReading.h"

#include "base/Errors.h"
#include "gui/MainWindow.h"
#include "gui/WindowShell.h"

#include <QMetaObject>
#include <QStatusBar>

#include <functional>

namespace orvane::gui {

// The shell of a worker's read: every word goes to the window's thread.
class BackgroundReading::WorkerShell : public Shell {
public:
    explicit WorkerShell(QPointer<TForm1> window) : window_(std::move(window)) {}

    void ShowMessage(const std::string& text) override
    {
        OnWindow([text](TForm1& window) { window.CommandShell().ShowMessage(text); });
    }
    void ShowWarning(const std::string& text) override
    {
        OnWindow([text](TForm1& window) { window.CommandShell().ShowWarning(text); });
    }
    void ReportError(const Error& error) override
    {
        OnWindow([error](TForm1& window) { window.CommandShell().ReportError(error); });
    }
    bool WaitToRead(int holder) override
    {
        // The window only shows the wait: its answer is dropped, and true goes back before the
        // posted call has run.
        OnWindow([holder](TForm1& window) { window.CommandShell().WaitToRead(holder); });
        return true;
    }
    void DoneWaiting() override
    {
        OnWindow([](TForm1& window) { window.CommandShell().DoneWaiting(); });
    }
    // Progress calls do nothing here, so a background read opens no progress window and leaves the
    // status line alone.
    void ShowProgressWindow() override {}
    void SetStatusLine(const std::string&) override {}
    void SetStepLine(const std::string&) override {}
    void ShowProgressOk() override {}
    void ShowPage(const std::string&) override {}

private:
    // The call runs later, when the worker's arguments may be gone, so `say` has to hold copies of
    // what it uses.
    void OnWindow(std::function<void(TForm1&)> say)
    {
        QPointer<TForm1> window = window_;
        if (!window) return;
        QMetaObject::invokeMethod(
            window.data(),
            [window, say = std::move(say)] {
                if (window) say(*window);
            },
            Qt::QueuedConnection);
    }

    QPointer<TForm1> window_;
};

BackgroundReading::BackgroundReading(TForm1& window) : window_(&window)
{
    const auto* shell = dynamic_cast<const WindowShell*>(&window.CommandShell());
    // With another kind of shell the count starts at 0 in a counter of its own.
    reads_ = shell ? shell->BackgroundReads() : std::make_shared<std::atomic<int>>(0);
    folder_.workDir = window.State().workDir;
    folder_.journalOptions = window.State().journalOptions;
}

std::unique_ptr<BackgroundReading::Held> BackgroundReading::Hold() const
{
    auto held = std::make_unique<Held>(reads_);
    WorkerShell shell(window_);
    // If this constructor throws, `held` is destroyed on the way out and the caller gets no hold.
    held->reading_ = std::make_unique<FolderReading>(folder_, shell);
    return held;
}

}  // namespace orvane::gui
