#pragma once

#include "shell/Shell.h"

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
    bool WaitToRead(int holder) override;
    void DoneWaiting() override;
    void ShowPage(const std::string& pageFile) override;
    void ReloadPage() override;
    void PhraseListChanged() override;
    void FileListChanged() override;

private:
    TForm1& main_;
    UserPrompts& prompts_;
    TForm3* progress_ = nullptr;
};

}  // namespace orvane::gui
