#pragma once

#include <cstddef>
#include <string>

namespace orvane {

class Error;

// What a command shows. The desktop tool implements it with its windows, the
// command-line tool on stdout and stderr, and the tests by recording every
// call, so that a test can assert the exact sequence of messages and lines.
// Every call is made in the order the command's description gives.
class Shell {
public:
    virtual ~Shell() = default;

    // A message box with an OK button; returns when it has been dismissed.
    virtual void ShowMessage(const std::string& text) = 0;
    // The report of a failed file operation or of refused input.
    virtual void ReportError(const Error& error) = 0;
    // A command refused what it was asked ("Phrase contains not any name!"):
    // a message box in the desktop tool.
    virtual void ShowRefusal(const std::string& text) { ShowMessage(text); }
    // A command found nothing to work on: no file matches `pattern` ("*.scr",
    // "*.mes") in the working directory. `message` is the command's own text
    // for it, empty for the commands that show nothing then; the desktop tool
    // shows a non-empty one in a message box.
    virtual void NothingToWorkOn(const std::string& /*pattern*/, const std::string& message)
    {
        if (!message.empty()) ShowMessage(message);
    }

    // The progress window (Form3): shown, its status line (Label2), its step
    // line (Label1, repainted at once), its OK button (Button1) made visible.
    virtual void ShowProgressWindow() = 0;
    virtual void SetStatusLine(const std::string& text) = 0;
    virtual void SetStepLine(const std::string& text) = 0;
    virtual void ShowProgressOk() = 0;
    // A batch of `steps` files begins in the progress window: each of its
    // files then shows one non-empty step line. A command may run more than
    // one batch (unpacking all scripts, then writing their pages).
    virtual void BeginBatch(std::size_t /*steps*/) {}

    virtual void SetMainWindowEnabled(bool enabled) = 0;

    // A command that writes found the folder locked by process `holder` (0:
    // unknown). True: it waits for the lock (the shell has said so); false:
    // it is refused with a FolderBusy error.
    virtual bool WaitForFolder(int /*holder*/) { return false; }

    // The preview browser: offline mode on, then navigate to a script page.
    virtual void ShowPage(const std::string& pageFile) = 0;
    // The preview browser reloads the page it shows.
    virtual void ReloadPage() {}

    // The state's phrase list (lines, count label, enabled) or file list
    // changed; a window redraws them from the state.
    virtual void PhraseListChanged() {}
    virtual void FileListChanged() {}
};

}  // namespace orvane
