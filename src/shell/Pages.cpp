#include "shell/Pages.h"

#include "base/Errors.h"
#include "base/FileIo.h"
#include "shell/FolderChange.h"
#include "shell/ScriptView.h"
#include "render/PageWriter.h"

#include <optional>

namespace orvane {

void WritePage(ByteView script, const PageOptions& options, const std::filesystem::path& pageFile)
{
    const Bytes page = RenderPage(script, options);
    WriteWholeFile(pageFile, page);
}

void WritePage(FileStore& files, ByteView script, const PageOptions& options, const std::filesystem::path& pageFile)
{
    files.Write(pageFile, RenderPage(script, options));
}

bool WriteAllPages(AppState& state, Shell& shell)
{
    std::optional<FolderChange> change;
    std::vector<DirEntry> scripts;
    try {
        change.emplace(state, shell, Transaction::Description{"pages", "pages of all scripts"});
        scripts = SearchChangedFolder(state, "*.scr");
    } catch (const Error& error) {
        shell.ReportError(error);
        return false;
    }
    if (scripts.empty()) {
        shell.NothingToWorkOn("*.scr", "*.scr not found! Can not ctreate HTM!");
        return false;
    }
    shell.SetStatusLine("Please Wait!");
    shell.SetMainWindowEnabled(false);
    shell.ShowProgressWindow();
    shell.BeginBatch(scripts.size());
    SelectedScriptRestore restore(state, shell);
    try {
        for (const DirEntry& entry : scripts) {
            state.script = ReadScriptFile(state.Files(), state.InWorkDir(entry.name));
            const std::string pageName = PageFileName(entry.name);
            shell.SetStepLine("Making " + pageName);
            WritePage(state.Files(), state.script, state.pageOptions, state.InWorkDir(pageName));
        }
        change->Commit();
    } catch (const Error& error) {
        // The run stops at this script and nothing of it is written; the
        // progress window stays as it is.
        shell.ReportError(error);
        return false;
    }
    shell.SetStepLine("");
    shell.SetStatusLine("Done!");
    shell.ShowProgressOk();
    return true;
}

void WritePagesWith(AppState& state, Shell& shell, const PageChoice& choice)
{
    if (choice.imageExtension) state.pageOptions.imageExtension = *choice.imageExtension;
    state.pageOptions.anchorMode = choice.anchorMode;
    WriteAllPages(state, shell);
}

}  // namespace orvane
