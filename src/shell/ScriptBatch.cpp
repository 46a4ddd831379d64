/*
 * Runs one replacement over the folder's scripts and words the closing count. Each script passes
 * in turn through the shared buffer state.script, which ends up holding the last one read, so a
 * caller that needs the selected script there has to read it back. Nothing is committed here: the
 * caller opens the folder change before the run and closes it after.
 */
#include "shell/ScriptBatch.h"

#include "base/Errors.h"
#include "base/FileIo.h"
#include "render/PageWriter.h"
#include "script/FastReplace.h"
#include "shell/FolderChange.h"
#include "shell/Pages.h"
#include "shell/ScriptView.h"

namespace orvane {

void ReportRefusedChange(Shell& shell, const std::filesystem::path& file, const ScriptChangeRefused& refused)
{
    shell.ReportError(InputError(file, std::string(refused.what()) + "; this script was left unchanged"));
}

void RunReplaceInAllScripts(AppState& state, Shell& shell, const ShowFileLabel& showFileLabel,
                            const ReplaceInAllScripts& job, ChangeCounts& counts)
{
    const std::vector<DirEntry> scripts = SearchChangedFolder(state, "*.scr");
    shell.BeginBatch(scripts.size());
    for (const DirEntry& entry : scripts) {
        showFileLabel(entry.name);
        const std::filesystem::path file = state.InWorkDir(entry.name);
        state.script = ReadScriptFile(state.Files(), file);
        std::size_t replaced = 0;
        try {
            replaced =
                ReplaceEverywhereFast(state.script, job.match, job.newText, job.size.delta, job.size.grow, job.kind);
        } catch (const ScriptChangeRefused& refused) {
            ReportRefusedChange(shell, file, refused);
            // Skipping the write keeps whatever the refused replacement left in the buffer out of
            // the file; the next pass reads over it.
            continue;
        }
        if (replaced == 0) continue;
        state.Files().Write(file, state.script);
        // Counted only once Write has returned, so an error raised there leaves the counts at the
        // scripts already staged.
        counts.phrases += replaced;
        ++counts.files;
        if (job.writePages)
            WritePage(state.Files(), state.script, state.pageOptions, state.InWorkDir(PageFileName(entry.name)));
    }
}

}  // namespace orvane

namespace orvane {

std::string PhrasesChangedMessage(const ChangeCounts& counts)
{
    return std::to_string(counts.phrases) + " phrase(s) have changed in " + std::to_string(counts.files) + " file(s).";
}

}  // namespace orvane
