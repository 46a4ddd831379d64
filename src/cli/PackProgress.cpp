#include "cli/PackProgress.h"

#include "base/Errors.h"

#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace orvane::cli {

namespace {
constexpr std::size_t kBarWidth = 30;
}

PackProgressShell::PackProgressShell(CliShell& inner, bool terminal)
    : ForwardingShell(inner), inner_(inner), terminal_(terminal)
{
}

bool PackProgressShell::StderrIsTerminal()
{
    return ::isatty(STDERR_FILENO) == 1;
}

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

bool PackProgressShell::WaitForFolder(int holder)
{
    EndLine();
    return inner_.WaitForFolder(holder);
}

void PackProgressShell::ShowRefusal(const std::string& text)
{
    EndLine();
    inner_.ShowRefusal(text);
}

void PackProgressShell::NothingToWorkOn(const std::string& pattern, const std::string& message)
{
    EndLine();
    inner_.NothingToWorkOn(pattern, message);
}

void PackProgressShell::SetStatusLine(const std::string& text)
{
    if (!terminal_) {
        inner_.SetStatusLine(text);
        return;
    }
    // A status line that follows a batch ends its bar ("Done!"); the one
    // that comes before it is the bar itself.
    if (lineOpen_ && !text.empty()) {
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
    // An empty text is not a step and must not advance the count.
    if (text.empty()) return;
    ++done_;
    Draw(text);
}

void PackProgressShell::BeginBatch(std::size_t steps)
{
    inner_.BeginBatch(steps);
    if (!terminal_) return;
    // A bar left by the previous batch is closed before the counters restart, or the new bar would
    // overwrite it.
    EndLine();
    total_ = steps;
    done_ = 0;
    start_ = std::chrono::steady_clock::now();
    Draw("");
}

void PackProgressShell::Draw(const std::string& step)
{
    // Multiplying before dividing keeps the integer result exact enough: 3 of 10 gives 30 * 3 / 10
    // = 9 marks. The cap holds `filled` at 30 when more steps arrive than announced; otherwise the
    // subtraction below would wrap around. A batch of zero steps shows an empty bar.
    const std::size_t filled = total_ == 0 ? 0 : kBarWidth * std::min(done_, total_) / total_;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    const std::string bar = std::string(filled, '#') + std::string(kBarWidth - filled, '-');
    // The carriage return goes back to the start of the line, and the closing escape sequence
    // erases what a longer earlier step left behind.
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
