// The "ARC" menu: seven pack runs, each with its own pack options.
//   "Unpacked" is fast mode (literal tokens only), "Packed" small mode;
//   "direct" packs into the archive only, without writing ".mes" files.
#include "shell/PackCommands.h"

namespace orvane {

namespace {

void PackAllScripts(AppState& state, Shell& shell, bool matchSearch, bool writeMesFiles)
{
    PackOptions options;
    options.matchSearch = matchSearch;
    options.writeMesFiles = writeMesFiles;
    options.buildArchive = true;
    Action2Execute(state, shell, options, "*.scr");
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
    Action2Execute(state, shell, options, state.selectedScriptName);
}

}  // namespace

void Unpackedlarge1Click(AppState& state, Shell& shell) { PackAllScripts(state, shell, false, false); }
void AllUnpackedfastdirect1Click(AppState& state, Shell& shell) { PackAllScripts(state, shell, false, true); }
void Packed1Click(AppState& state, Shell& shell) { PackAllScripts(state, shell, true, false); }
void AllPackedsmalldirect1Click(AppState& state, Shell& shell) { PackAllScripts(state, shell, true, true); }
void Pack1Click(AppState& state, Shell& shell) { PackSelectedScript(state, shell, false); }
void Packsmall1Click(AppState& state, Shell& shell) { PackSelectedScript(state, shell, true); }

// "Generate": the archive from the ".mes" files as they are.
void Generate1Click(AppState& state, Shell& shell)
{
    PackOptions options;
    options.buildArchive = true;
    options.archiveFromMes = true;
    Action2Execute(state, shell, options, "*.mes");
}

const std::array<ArcMenuItem, 7>& ArcMenuItems()
{
    static const std::array<ArcMenuItem, 7> items = {{
        {"Unpackedlarge1", "All Unpacked (fast direct)", "F5", Unpackedlarge1Click, false},
        {"AllUnpackedfastdirect1", "All Unpacked (fast)", "F6", AllUnpackedfastdirect1Click, false},
        {"Packed1", "All Packed (small direct)", "F7", Packed1Click, false},
        {"AllPackedsmalldirect1", "All Packed (small)", "F8", AllPackedsmalldirect1Click, false},
        {"Pack1", "Pack This (fast)", "F2", Pack1Click, true},
        {"Packsmall1", "Pack This (small)", "F3", Packsmall1Click, false},
        {"Generate1", "Generate", "F4", Generate1Click, true},
    }};
    return items;
}

}  // namespace orvane
