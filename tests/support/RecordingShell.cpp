/*
 * Turns the calls a command makes on its shell or dialog view into lines of one list, in the order
 * they come. The methods go through Record, which stores the line and then tells a derived shell
 * about it.
 */
#include "RecordingShell.h"

#include "base/Errors.h"

namespace orvane::test {

void RecordingShell::Record(std::string line)
{
    calls.push_back(std::move(line));
    // The stored line is passed on, as the parameter has been moved from. An override that makes
    // further shell calls grows the same list, which can invalidate this reference.
    OnRecorded(calls.back());
}

void RecordingShell::ShowMessage(const std::string& text)
{
    Record("message: " + text);
}
void RecordingShell::ReportError(const Error& error)
{
    // Counted before recording, so OnRecorded already sees the new count.
    ++errorCount;
    Record(std::string("error: ") + error.what());
}
void RecordingShell::ShowProgressWindow()
{
    Record("progress: shown");
}
void RecordingShell::SetStatusLine(const std::string& text)
{
    Record("status: " + text);
}
void RecordingShell::SetStepLine(const std::string& text)
{
    Record("step: " + text);
}
void RecordingShell::ShowProgressOk()
{
    Record("progress: ok");
}
void RecordingShell::BeginBatch(std::size_t steps)
{
    if (recordBatches) Record("batch: " + std::to_string(steps));
}
void RecordingShell::SetBusy(bool busy)
{
    Record(busy ? "busy: on" : "busy: off");
}
void RecordingShell::ShowPage(const std::string& pageFile)
{
    Record("page: " + pageFile);
}
void RecordingShell::ReloadPage()
{
    Record("page: reload");
}
void RecordingShell::PhraseListChanged()
{
    Record("phrases: changed");
}
void RecordingShell::FileListChanged()
{
    Record("files: changed");
}
void RecordingShell::FileLabelChanged(const std::string& text)
{
    Record("file: " + text);
}

std::vector<std::string> RecordingShell::Only(const std::vector<std::string>& kinds) const
{
    std::vector<std::string> picked;
    for (const std::string& call : calls) {
        for (const std::string& kind : kinds) {
            // The colon keeps "file" from matching "files: changed". The break below adds a line
            // once even if a kind is given twice.
            if (call.rfind(kind + ":", 0) == 0) {
                picked.push_back(call);
                break;
            }
        }
    }
    return picked;
}

}  // namespace orvane::test
