#include "cli/CliShell.h"

#include "base/Errors.h"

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
    std::fprintf(stderr, "orvane-cli: %s\n", error.what());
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
