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
    // Something the user must know that does not make the command fail: a
    // change made although its last step failed, a damaged change of the
    // journal moved aside. A message box in the desktop tool.
    virtual void ShowWarning(const std::string& text) { ShowMessage(text); }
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

    // The progress window: shown, its status line, its step line (repainted
    // at once), its OK button made visible.
    virtual void ShowProgressWindow() = 0;
    virtual void SetStatusLine(const std::string& text) = 0;
    virtual void SetStepLine(const std::string& text) = 0;
    virtual void ShowProgressOk() = 0;
    // A batch of `steps` files begins in the progress window: each of its
    // files then shows one non-empty step line. A command may run more than
    // one batch (unpacking all scripts, then writing their pages).
    virtual void BeginBatch(std::size_t /*steps*/) {}
    // The command's files are written: the progress window says how many
    // ("221 files written"; files whose bytes did not change are not
    // written and not counted).
    virtual void ShowFilesWritten(std::size_t /*files*/) {}

    // A command works on its own until further notice (true), or is done
    // with that (false): the user cannot start another meanwhile. The desktop
    // tool disables its main window; a front end without windows has nothing
    // to do.
    virtual void SetBusy(bool /*busy*/) {}

    // A command that writes found the folder locked by process `holder` (0:
    // unknown). True: it waits for the lock (the shell has said so); false:
    // it is refused with a FolderBusy error.
    virtual bool WaitForFolder(int /*holder*/) { return false; }
    // The same for a command that only reads (a load of the desktop tool):
    // true, it waits for the writer to finish (the shell has said so).
    virtual bool WaitToRead(int holder) { return WaitForFolder(holder); }
    // The wait a WaitToRead began is over: the folder is free to read.
    virtual void DoneWaiting() {}

    // The preview browser: offline mode on, then navigate to a script page.
    virtual void ShowPage(const std::string& pageFile) = 0;
    // The preview browser reloads the page it shows.
    virtual void ReloadPage() {}

    // The state's phrase list (lines, count label, enabled) or file list
    // changed; a window redraws them from the state.
    virtual void PhraseListChanged() {}
    virtual void FileListChanged() {}
};

// A shell that passes every call on to another one, for shells that change
// only a few of them (a progress bar drawn over the plain lines). Whoever adds
// a call to Shell adds it here too, so that no wrapper drops it.
class ForwardingShell : public Shell {
public:
    explicit ForwardingShell(Shell& inner) : inner_(inner) {}

    void ShowMessage(const std::string& text) override { inner_.ShowMessage(text); }
    void ReportError(const Error& error) override { inner_.ReportError(error); }
    void ShowWarning(const std::string& text) override { inner_.ShowWarning(text); }
    void ShowRefusal(const std::string& text) override { inner_.ShowRefusal(text); }
    void NothingToWorkOn(const std::string& pattern, const std::string& message) override
    {
        inner_.NothingToWorkOn(pattern, message);
    }
    void ShowProgressWindow() override { inner_.ShowProgressWindow(); }
    void SetStatusLine(const std::string& text) override { inner_.SetStatusLine(text); }
    void SetStepLine(const std::string& text) override { inner_.SetStepLine(text); }
    void ShowProgressOk() override { inner_.ShowProgressOk(); }
    void BeginBatch(std::size_t steps) override { inner_.BeginBatch(steps); }
    void ShowFilesWritten(std::size_t files) override { inner_.ShowFilesWritten(files); }
    void SetBusy(bool busy) override { inner_.SetBusy(busy); }
    bool WaitForFolder(int holder) override { return inner_.WaitForFolder(holder); }
    bool WaitToRead(int holder) override { return inner_.WaitToRead(holder); }
    void DoneWaiting() override { inner_.DoneWaiting(); }
    void ShowPage(const std::string& pageFile) override { inner_.ShowPage(pageFile); }
    void ReloadPage() override { inner_.ReloadPage(); }
    void PhraseListChanged() override { inner_.PhraseListChanged(); }
    void FileListChanged() override { inner_.FileListChanged(); }

protected:
    Shell& inner() { return inner_; }

private:
    Shell& inner_;
};

}  // namespace orvane
