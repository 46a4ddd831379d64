#include "cli/PackProgress.h"

#include "base/Errors.h"
#include "base/FileIo.h"

#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace orvane::cli {

namespace {
constexpr std::size_t kBarWidth = 30;
}

PackProgressShell::PackProgressShell(CliShell& inner, std::filesystem::path workDir,
                                     std::vector<std::string> batchPatterns, bool terminal)
    : inner_(inner), workDir_(std::move(workDir)), batchPatterns_(std::move(batchPatterns)), terminal_(terminal)
{
}

bool PackProgressShell::StderrIsTerminal() { return ::isatty(STDERR_FILENO) == 1; }

void PackProgressShell::ShowMessage(const std::string& text)
{
    EndLine();
    inner_.ShowMessage(text);
}

void PackProgressShell::ReportError(const Error& error)
{
    EndLine();
    inner_.ReportError(error);
}

void PackProgressShell::SetStatusLine(const std::string& text)
{
    if (!terminal_) {
        inner_.SetStatusLine(text);
        return;
    }
    if (text == "Please Wait!") {
        StartBatch();
        Draw("");
    } else if (!text.empty()) {
        Draw(text);
        EndLine();
    }
}

void PackProgressShell::SetStepLine(const std::string& text)
{
    if (!terminal_) {
        inner_.SetStepLine(text);
        return;
    }
    if (text.empty()) return;
    ++done_;
    Draw(text);
}

void PackProgressShell::StartBatch()
{
    EndLine();
    total_ = 0;
    if (batch_ < batchPatterns_.size()) {
        try {
            total_ = SearchDirectory(workDir_, batchPatterns_[batch_]).size();
        } catch (const Error&) {
            // The batch itself reports an unreadable directory.
        }
    }
    ++batch_;
    done_ = 0;
    start_ = std::chrono::steady_clock::now();
}

void PackProgressShell::Draw(const std::string& step)
{
    const std::size_t filled = total_ == 0 ? 0 : kBarWidth * std::min(done_, total_) / total_;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    const std::string bar = std::string(filled, '#') + std::string(kBarWidth - filled, '-');
    std::fprintf(stderr, "\r[%s] %zu/%zu files  %.1f s  %s\033[K", bar.c_str(), done_, total_, seconds, step.c_str());
    std::fflush(stderr);
    lineOpen_ = true;
}

void PackProgressShell::EndLine()
{
    if (!lineOpen_) return;
    std::fputc('\n', stderr);
    lineOpen_ = false;
}

}  // namespace orvane::cli
