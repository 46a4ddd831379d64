/*
 * Runs the script check over a whole directory, borrowing the one script buffer in the shared
 * state. Each script is read over the last, so a restore guard spans the loop; damage is reported
 * per file and remembered for the summary and the result.
 */
#include "shell/CheckAllScripts.h"

#include "base/Errors.h"
#include "base/FileIo.h"
#include "script/ScriptCheck.h"
#include "shell/ScriptView.h"

namespace orvane {

bool CheckAllScripts(AppState& state, Shell& shell)
{
    SelectedScriptRestore restore(state, shell);
    bool damageFound = false;
    std::size_t checked = 0;
    try {
        const std::vector<DirEntry> scripts = SearchDirectory(state.workDir, "*.scr");
        if (scripts.empty()) {
            shell.NothingToWorkOn("*.scr", "");
            // The buffer has not been touched yet, so there is nothing to read back.
            restore.Dismiss();
            return false;
        }
        for (const DirEntry& entry : scripts) {
            ++checked;
            state.script = ReadScriptFile(state.InWorkDir(entry.name));
            if (CheckScript(state.script) == ScriptHealth::Sound) continue;
            shell.ShowMessage("Error in file " + entry.name);
            damageFound = true;
        }
    } catch (const Error& error) {
        // The check stops at this script, without a summary.
        shell.ReportError(error);
        // Here false means only that no script before the failed one was damaged.
        return damageFound;
    }
    shell.ShowMessage(damageFound ? "Error was found during the check!"
                                  : std::to_string(checked) + " files checked. No errors!");
    return damageFound;
}

}  // namespace orvane
