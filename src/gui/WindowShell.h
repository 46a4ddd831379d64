#pragma once

#include "shell/Shell.h"

#include <atomic>
#include <memory>

namespace orvane::gui {

class TForm1;
class TForm3;
class UserPrompts;

// The command interface as the desktop tool shows it: message boxes through
// the prompts, the progress window, the main window's lists and preview.
class WindowShell : public Shell {
public:
    WindowShell(TForm1& mainWindow, UserPrompts& prompts);

    // The progress window is created after the main window.
    void AttachProgressWindow(TForm3* progressWindow) { progress_ = progressWindow; }

    void ShowMessage(const std::string& text) override;
    void ReportError(const Error& error) override;
    void ShowProgressWindow() override;
    void SetStatusLine(const std::string& text) override;
    void SetStepLine(const std::string& text) override;
    void ShowProgressOk() override;
    void BeginBatch(std::size_t steps) override;
    void ShowFilesWritten(std::size_t files) override;
    void SetBusy(bool busy) override;
    // A load waits for a writer, saying so in the status bar.
    bool WaitForFolder(int holder) override;
    bool WaitToRead(int holder) override;
    void DoneWaiting() override;
    void ShowPage(const std::string& pageFile) override;
    void ReloadPage() override;
    void PhraseListChanged() override;
    void FileListChanged() override;

    // How many of the window's reads on workers (gui/BackgroundReading.h)
    // are under way; shared with them, as they may outlive the window.
    std::shared_ptr<std::atomic<int>> BackgroundReads() const { return backgroundReads_; }

private:
    TForm1& main_;
    UserPrompts& prompts_;
    TForm3* progress_ = nullptr;
    std::shared_ptr<std::atomic<int>> backgroundReads_ = std::make_shared<std::atomic<int>>(0);
};

}  // namespace orvane::gui
