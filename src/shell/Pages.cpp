#include "shell/Pages.h"

#include "base/Errors.h"
#include "base/FileIo.h"
#include "base/ParallelMap.h"
#include "render/PageWriter.h"
#include "shell/FilesReadInOrder.h"
#include "shell/FolderChange.h"
#include "shell/ScriptView.h"

#include <optional>

namespace orvane {

void WritePage(ByteView script, const PageOptions& options, const std::filesystem::path& pageFile)
{
    // Rendered in full before the write starts, so a rendering that throws leaves an earlier page
    // untouched.
    const Bytes page = RenderPage(script, options);
    WriteWholeFile(pageFile, page);
}

void WritePage(FileStore& files, ByteView script, const PageOptions& options, const std::filesystem::path& pageFile)
{
    files.Write(pageFile, RenderPage(script, options));
}

namespace {

// The scripts are read in file order, their pages rendered on several
// threads, and each page written in file order as its turn comes.
void WritePagesOf(AppState& state, Shell& shell, const std::vector<DirEntry>& scripts)
{
    std::vector<std::filesystem::path> scriptFiles;
    for (const DirEntry& entry : scripts) scriptFiles.push_back(state.InWorkDir(entry.name));
    std::vector<FileRead> reads = ReadScriptFilesInOrder(state.Files(), scriptFiles);
    // Copied before the threads start, so the rendering step does not read the state while the
    // other step changes it.
    const PageOptions options = state.pageOptions;
    ParallelMap(
        scripts.size(), ParallelJobs(state.jobs),
        [&](std::size_t i) { return reads[i].error ? Bytes{} : RenderPage(reads[i].bytes, options); },
        [&](std::size_t i, Bytes page) {
            // Page i is already rendered, so its worker no longer needs these bytes and they can
            // go to the state.
            state.script = TakeBytes(reads[i]);
            const std::string pageName = PageFileName(scripts[i].name);
            shell.SetStepLine("Making " + pageName);
            state.Files().Write(state.InWorkDir(pageName), page);
        });
}

}  // namespace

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
    shell.SetBusy(true);
    shell.ShowProgressWindow();
    shell.BeginBatch(scripts.size());
    SelectedScriptRestore restore(state, shell);
    std::size_t written = 0;  // none when the pages are part of a larger change
    try {
        WritePagesOf(state, shell, scripts);
        written = change->Commit();
    } catch (const Error& error) {
        // The run stops at this script and nothing of it is written; the
        // progress window stays as it is.
        shell.ReportError(error);
        return false;
    }
    shell.SetStepLine("");
    shell.SetStatusLine("Done!");
    if (written > 0) shell.ShowFilesWritten(written);
    shell.ShowProgressOk();
    return true;
}

void WritePagesWith(AppState& state, Shell& shell, const PageChoice& choice)
{
    // Without an extension the earlier one stays, while the anchor mode is always replaced. Both
    // remain set for later runs, even if this one fails.
    if (choice.imageExtension) state.pageOptions.imageExtension = *choice.imageExtension;
    state.pageOptions.anchorMode = choice.anchorMode;
    WriteAllPages(state, shell);
}

}  // namespace orvane
