#pragma once

#include "shell/DialogView.h"
#include "shell/Shell.h"

#include <string>
#include <vector>

namespace orvane::test {

// A shell that records every call as one line of text, so a test can assert
// the exact sequence a command shows:
//   "message: <text>", "error: <what>", "progress: shown", "status: <text>",
//   "step: <text>", "progress: ok", "busy: off", "busy: on",
//   "page: <file>", "page: reload", "phrases: changed", "files: changed",
// and, as the view of a dialog, "file: <name>" for its file label.
class RecordingShell : public Shell, public DialogView {
public:
    void ShowMessage(const std::string& text) override;
    void ReportError(const Error& error) override;
    void ShowProgressWindow() override;
    void SetStatusLine(const std::string& text) override;
    void SetStepLine(const std::string& text) override;
    void ShowProgressOk() override;
    // Recorded as "batch: <steps>" only when `recordBatches` is set, so that
    // the tests of what a command shows need not list it.
    void BeginBatch(std::size_t steps) override;
    void SetBusy(bool busy) override;
    void ShowPage(const std::string& pageFile) override;
    void ReloadPage() override;
    void PhraseListChanged() override;
    void FileListChanged() override;
    void FileLabelChanged(const std::string& text) override;

    // Only the lines that start with one of the given kinds ("message", "step", ...).
    std::vector<std::string> Only(const std::vector<std::string>& kinds) const;
    std::vector<std::string> Messages() const { return Only({"message"}); }
    bool HasError() const { return !Only({"error"}).empty(); }

    std::vector<std::string> calls;
    bool recordBatches = false;
    int errorCount = 0;

protected:
    // Called with every line once it is recorded, for shells that act on it.
    virtual void OnRecorded(const std::string& /*line*/) {}

private:
    void Record(std::string line);
};

}  // namespace orvane::test
