#include "RecordingShell.h"

#include "app/Errors.h"

namespace orvane::test {

void RecordingShell::ShowMessage(const std::string& text) { calls.push_back("message: " + text); }
void RecordingShell::ReportError(const Error& error)
{
    ++errorCount;
    calls.push_back(std::string("error: ") + error.what());
}
void RecordingShell::ShowProgressWindow() { calls.push_back("progress: shown"); }
void RecordingShell::SetStatusLine(const std::string& text) { calls.push_back("status: " + text); }
void RecordingShell::SetStepLine(const std::string& text) { calls.push_back("step: " + text); }
void RecordingShell::ShowProgressOk() { calls.push_back("progress: ok"); }
void RecordingShell::SetMainWindowEnabled(bool enabled)
{
    calls.push_back(enabled ? "main: enabled" : "main: disabled");
}
void RecordingShell::ShowPage(const std::string& pageFile) { calls.push_back("page: " + pageFile); }
void RecordingShell::ReloadPage() { calls.push_back("page: reload"); }
void RecordingShell::PhraseListChanged() { calls.push_back("phrases: changed"); }
void RecordingShell::FileListChanged() { calls.push_back("files: changed"); }

std::vector<std::string> RecordingShell::Only(const std::vector<std::string>& kinds) const
{
    std::vector<std::string> picked;
    for (const std::string& call : calls) {
        for (const std::string& kind : kinds) {
            if (call.rfind(kind + ":", 0) == 0) {
                picked.push_back(call);
                break;
            }
        }
    }
    return picked;
}

}  // namespace orvane::test
