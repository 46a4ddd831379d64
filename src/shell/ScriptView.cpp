#include "shell/ScriptView.h"

#include "base/Errors.h"
#include "base/FileIo.h"
#include "render/PageWriter.h"
#include "script/PhraseList.h"
#include "shell/FolderChange.h"
#include "shell/Pages.h"

#include <optional>

namespace orvane {

Bytes ReadScriptFile(const std::filesystem::path& file)
{
    return ReadWholeFile(file, kBufferCapacity);
}

Bytes ReadScriptFile(const FileStore& files, const std::filesystem::path& file)
{
    return files.Read(file, kBufferCapacity);
}

std::string FullName(const AppState& state, const std::string& bareName)
{
    return (state.workDir / bareName).string();
}

std::string BareName(const std::string& fullName)
{
    const std::size_t slash = fullName.find_last_of('/');
    // "work/a01.scr" gives "a01.scr"; a name without a slash comes back whole.
    return slash == std::string::npos ? fullName : fullName.substr(slash + 1);
}

void ChooseScript(AppState& state, Shell& shell, const std::string& bareName)
{
    state.selectedScriptName = FullName(state, bareName);
    state.currentScriptName = state.selectedScriptName;
    // The script and its page are read while no writer changes them: the
    // folder lock shared, or exclusive when the page is missing and is
    // written (ListLoadedScript).
    std::optional<FolderWriting> writing;
    std::optional<FolderReading> reading;
    try {
        if (state.Files().CanOpenForReading(CutAfterLastDot(state.selectedScriptName) + "htm")) {
            reading.emplace(state, shell);
        } else {
            writing.emplace(state, shell);
        }
        state.script = ReadScriptFile(state.selectedScriptName);
    } catch (const Error& error) {
        shell.ReportError(error);
        return;
    }
    state.phrases.Clear();
    ListLoadedScript(state, shell);
}

void ChooseListedScript(AppState& state, Shell& shell, int index)
{
    if (index < 0 || index >= static_cast<int>(state.fileList.names.size())) return;
    state.fileList.index = index;
    ChooseScript(state, shell, state.fileList.names[static_cast<std::size_t>(index)]);
}

void ListLoadedScript(AppState& state, Shell& shell)
{
    AppendPhrases(state.script, state.phrases);
    state.phrases.countLabel = CountLabelText(state.phrases.lines.size());
    state.phrases.enabled = true;
    shell.PhraseListChanged();

    // The page is written only when it is missing: a page that exists is shown
    // as it stands, even when the script changed since.
    state.currentScriptName = CutAfterLastDot(state.currentScriptName);
    const std::string pageFile = state.currentScriptName + "htm";
    if (!state.Files().CanOpenForReading(pageFile)) {
        try {
            // Under the folder lock, so that the page is never written from
            // a script another process is changing.
            const FolderWriting writing(state, shell);
            state.script = ReadScriptFile(state.Files(), state.selectedScriptName);
            WritePage(state.Files(), state.script, state.pageOptions, pageFile);
        } catch (const Error& error) {
            shell.ReportError(error);
            return;
        }
    }
    shell.ShowPage(pageFile);
}

void RefreshLoadedScript(AppState& state, Shell& shell)
{
    // The list is emptied before anything can return, so after a failed read it shows no lines of
    // the earlier state.
    state.phrases.Clear();
    if (state.selectedScriptName.empty()) return;
    try {
        state.script = ReadScriptFile(state.selectedScriptName);
    } catch (const Error& error) {
        shell.ReportError(error);
        return;
    }
    ListLoadedScript(state, shell);
}

bool ReloadScriptIfChanged(AppState& state, Shell& shell)
{
    if (state.selectedScriptName.empty()) return false;
    Bytes now;
    try {
        now = ReadScriptFile(state.selectedScriptName);
    } catch (const Error&) {
        return false;  // a script that cannot be read is reported when it is used
    }
    if (now == state.script) return false;
    RefreshLoadedScript(state, shell);
    shell.ReloadPage();
    return true;
}

// The error is reported and not thrown on, which matters because the destructor of
// SelectedScriptRestore calls this, and an exception leaving a destructor ends the program.
void ReadBackSelectedScript(AppState& state, Shell& shell)
{
    if (state.selectedScriptName.empty()) return;
    try {
        state.script = ReadScriptFile(state.selectedScriptName);
    } catch (const Error& error) {
        shell.ReportError(error);
    }
}

void ShowWorkingFolder(AppState& state, Shell& shell)
{
    // Noted before the names are cleared, since it decides below between index 0, which makes the
    // reload choose the first script, and -1, which chooses none.
    const bool scriptWasChosen = !state.selectedScriptName.empty();
    state.selectedScriptName.clear();
    state.currentScriptName.clear();
    state.phrases.Clear();
    state.phrases.countLabel.clear();
    state.phrases.enabled = false;
    shell.PhraseListChanged();
    state.fileList.index = scriptWasChosen ? 0 : -1;
    ReloadFileList(state, shell);
}

void ReloadFileList(AppState& state, Shell& shell)
{
    const int index = state.fileList.index;
    state.fileList.names.clear();
    try {
        // The folder is listed while no writer changes it; the lock is given
        // back before a script is chosen, which takes it again.
        const FolderReading reading(state, shell);
        for (const DirEntry& entry : SearchDirectory(state.workDir, "*.scr"))
            state.fileList.names.push_back(entry.name);
    } catch (const Error& error) {
        shell.ReportError(error);
    }
    state.fileList.index = -1;
    shell.FileListChanged();
    if (index >= 0 && index < static_cast<int>(state.fileList.names.size())) ChooseListedScript(state, shell, index);
}

}  // namespace orvane
