// The "ARC" menu: seven pack runs, each with its own pack options.
#include "shell/Packing.h"

namespace orvane {

namespace {

void PackAllScripts(AppState& state, Shell& shell, bool matchSearch, bool writeMesFiles)
{
    PackOptions options;
    options.matchSearch = matchSearch;
    options.writeMesFiles = writeMesFiles;
    options.buildArchive = true;
    RunPackCommand(state, shell, options, "*.scr");
}

// "Pack This": the selected script into its ".mes" file, no archive.
void PackSelectedScript(AppState& state, Shell& shell, bool matchSearch)
{
    if (state.selectedScriptName.empty()) {
        shell.ShowMessage("No file selected!");
        return;
    }
    PackOptions options;
    options.matchSearch = matchSearch;
    options.writeMesFiles = true;
    RunPackCommand(state, shell, options, state.selectedScriptName);
}

}  // namespace

void PackAllFastDirect(AppState& state, Shell& shell) { PackAllScripts(state, shell, false, false); }
void PackAllFast(AppState& state, Shell& shell) { PackAllScripts(state, shell, false, true); }
void PackAllSmallDirect(AppState& state, Shell& shell) { PackAllScripts(state, shell, true, false); }
void PackAllSmall(AppState& state, Shell& shell) { PackAllScripts(state, shell, true, true); }
void PackThisFast(AppState& state, Shell& shell) { PackSelectedScript(state, shell, false); }
void PackThisSmall(AppState& state, Shell& shell) { PackSelectedScript(state, shell, true); }

// "Generate": the archive from the ".mes" files as they are.
void GenerateArchive(AppState& state, Shell& shell)
{
    PackOptions options;
    options.buildArchive = true;
    options.archiveFromMes = true;
    RunPackCommand(state, shell, options, "*.mes");
}

}  // namespace orvane
