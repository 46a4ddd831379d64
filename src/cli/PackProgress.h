#pragma once

#include "cli/CliShell.h"

#include <chrono>
#include <cstddef>
#include <string>

namespace orvane::cli {

// The progress window of the pack and unpack commands on the command line.
// On a terminal it is one line redrawn in place: a bar, the count of files
// done out of those of the batch, the elapsed time and the current step.
// Elsewhere every step is a line of its own, as the plain shell prints it.
//
// Each batch the command begins starts a new bar of its number of steps:
// the unpack-all command has two batches, the ".mes" files and then the
// pages of the ".scr" files.
class PackProgressShell : public ForwardingShell {
public:
    PackProgressShell(CliShell& inner, bool terminal);
    ~PackProgressShell() override { EndLine(); }
    PackProgressShell(const PackProgressShell&) = delete;
    PackProgressShell& operator=(const PackProgressShell&) = delete;

    void ShowMessage(const std::string& text) override;
    void ReportError(const Error& error) override;
    void ShowRefusal(const std::string& text) override;
    void NothingToWorkOn(const std::string& pattern, const std::string& message) override;
    void SetStatusLine(const std::string& text) override;
    void SetStepLine(const std::string& text) override;
    void BeginBatch(std::size_t steps) override;
    bool WaitForFolder(int holder) override;

    // Whether stderr is a terminal.
    static bool StderrIsTerminal();

private:
    void Draw(const std::string& step);
    void EndLine();

    CliShell& inner_;
    bool terminal_;
    std::size_t total_ = 0;
    std::size_t done_ = 0;
    bool lineOpen_ = false;
    std::chrono::steady_clock::time_point start_;
};

}  // namespace orvane::cli
