#pragma once

#include "shell/Shell.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace orvane::cli {

// The command-line face of the tool: message boxes become lines on stdout,
// the progress window's lines go to stderr, an error becomes one line on
// stderr that names the file, and is remembered for the exit status.
class CliShell : public Shell {
public:
    explicit CliShell(std::filesystem::path workDir = ".") : workDir_(std::move(workDir)) {}
    void SetWorkDir(std::filesystem::path workDir) { workDir_ = std::move(workDir); }

    void ShowMessage(const std::string& text) override;
    void ReportError(const Error& error) override;
    // A warning is one line on stderr; the command's exit status stays.
    void ShowWarning(const std::string& text) override;
    // Refusals and "nothing to work on" go to stderr and end the command with
    // exit status 3, as errors do.
    void ShowRefusal(const std::string& text) override;
    void NothingToWorkOn(const std::string& pattern, const std::string& message) override;
    void ShowProgressWindow() override {}
    void SetStatusLine(const std::string& text) override;
    void SetStepLine(const std::string& text) override;
    void ShowProgressOk() override {}
    // Without --wait a command is refused at once; with it, it says once
    // that it waits, and waits.
    bool WaitForFolder(int holder) override;
    void SetWaitForFolder(bool wait) { waitForFolder_ = wait; }
    void ShowPage(const std::string&) override {}

    bool errorReported() const { return errorReported_; }
    bool folderWasBusy() const { return folderWasBusy_; }
    const std::string& lastMessage() const { return lastMessage_; }

private:
    std::filesystem::path workDir_;
    bool errorReported_ = false;
    bool folderWasBusy_ = false;
    bool waitForFolder_ = false;
    std::string lastMessage_;
};

}  // namespace orvane::cli
