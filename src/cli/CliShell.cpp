/*
 * Turns the calls the core makes on its Shell into lines of text: messages go to stdout, while
 * errors, warnings, refusals and progress go to stderr, so piped output stays free of them.
 * Errors, refusals and an empty work list also set a flag that is never cleared here, and
 * ExitStatus reads it once the command is over. Warnings and progress lines leave the flags alone.
 */
#include "cli/CliShell.h"

#include "base/Errors.h"
#include "shell/FolderChange.h"

namespace orvane::cli {

void CliShell::ShowMessage(const std::string& text)
{
    lastMessage_ = text;
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void CliShell::ReportError(const Error& error)
{
    errorReported_ = true;
    // Set besides errorReported_, not instead of it, so ExitStatus has to test this flag first to
    // give 4 rather than 3.
    if (dynamic_cast<const FolderBusy*>(&error)) folderWasBusy_ = true;
    std::fprintf(stderr, "orvane-cli: %s\n", error.what());
}

void CliShell::ShowWarning(const std::string& text)
{
    std::fprintf(stderr, "orvane-cli: warning: %s\n", text.c_str());
}

bool CliShell::WaitForFolder(int holder)
{
    if (!waitForFolder_) return false;
    std::fprintf(stderr, "orvane-cli: %s; waiting\u2026\n", FolderBusyText(holder).c_str());
    return true;
}

void CliShell::ShowRefusal(const std::string& text)
{
    errorReported_ = true;
    std::fprintf(stderr, "orvane-cli: %s\n", text.c_str());
}

void CliShell::NothingToWorkOn(const std::string& pattern, const std::string& message)
{
    errorReported_ = true;
    if (!message.empty()) {
        std::fprintf(stderr, "orvane-cli: %s\n", message.c_str());
    } else {
        std::fprintf(stderr, "orvane-cli: %s: no %s file here, nothing to do\n", workDir_.string().c_str(),
                     pattern.c_str());
    }
}

void CliShell::SetStatusLine(const std::string& text)
{
    if (!text.empty()) std::fprintf(stderr, "%s\n", text.c_str());
}

void CliShell::SetStepLine(const std::string& text)
{
    if (!text.empty()) std::fprintf(stderr, "%s\n", text.c_str());
}

}  // namespace orvane::cli
