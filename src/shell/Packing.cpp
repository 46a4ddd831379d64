// The "ARC" menu: seven pack runs, each with its own pack options.
#include "shell/Packing.h"

namespace orvane {

namespace {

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

void PackAllFastDirect(AppState& state, Shell& shell)
{
    RunPackCommand(state, shell, kPackAllFastDirect, "*.scr");
}
void PackAllFast(AppState& state, Shell& shell)
{
    RunPackCommand(state, shell, kPackAllFast, "*.scr");
}
void PackAllSmallDirect(AppState& state, Shell& shell)
{
    RunPackCommand(state, shell, kPackAllSmallDirect, "*.scr");
}
void PackAllSmall(AppState& state, Shell& shell)
{
    RunPackCommand(state, shell, kPackAllSmall, "*.scr");
}
void PackThisFast(AppState& state, Shell& shell)
{
    PackSelectedScript(state, shell, false);
}
void PackThisSmall(AppState& state, Shell& shell)
{
    PackSelectedScript(state, shell, true);
}

// "Generate": the archive from the ".mes" files as they are.
void GenerateArchive(AppState& state, Shell& shell)
{
    RunPackCommand(state, shell, kGenerateArchive, "*.mes");
}

}  // namespace orvane
