#pragma once

#include "shell/AppState.h"
#include "shell/Shell.h"

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

namespace orvane {

// The pack options that each "ARC" command sets before its pack run.
struct PackOptions {
    bool matchSearch = false;    // small mode; off: fast mode
    bool writeMesFiles = false;  // each packed script also goes to its ".mes" file
    bool buildArchive = false;   // a new "message.arc" is built from the run's files
    bool archiveFromMes = false;  // the files are ".mes" files, stored as they are
};

// The pack run (Action2): packs every file matching `pattern` ("*.scr",
// "*.mes", or the full name of the selected script) with `options`, in the
// progress window. A new archive is assembled whole and then replaces the
// old one in one write, so a failure on the way leaves the old one as it was;
// the archive table in the state is updated only then.
void Action2Execute(AppState& state, Shell& shell, const PackOptions& options, const std::string& pattern);

// The "ARC" menu.
void Unpackedlarge1Click(AppState& state, Shell& shell);          // "All Unpacked (fast direct)"
void AllUnpackedfastdirect1Click(AppState& state, Shell& shell);  // "All Unpacked (fast)"
void Packed1Click(AppState& state, Shell& shell);                 // "All Packed (small direct)"
void AllPackedsmalldirect1Click(AppState& state, Shell& shell);   // "All Packed (small)"
void Pack1Click(AppState& state, Shell& shell);                   // "Pack This (fast)"
void Packsmall1Click(AppState& state, Shell& shell);              // "Pack This (small)"
void Generate1Click(AppState& state, Shell& shell);               // "Generate"

struct ArcMenuItem {
    std::string_view name;      // the menu item's object name
    std::string_view caption;
    std::string_view shortcut;  // in Qt's portable text form
    void (*run)(AppState&, Shell&);
    bool separatorBefore;
};

// The items of the "ARC" menu in menu order.
const std::array<ArcMenuItem, 7>& ArcMenuItems();

// "Extract" (UnpackARCdirect1): writes every named entry of "message.arc" as a
// file of the working directory, then shows "Done!". No progress window.
void UnpackARCdirect1Click(AppState& state, Shell& shell);

// The unpack step (Action4): decodes the compressed script in the script
// buffer into the output buffer and returns the name of its ".scr" file,
// which the caller writes. A stream that decodes past 300,004 bytes is
// refused with an InputError naming `mesFile`.
std::string Action4Execute(AppState& state, const std::filesystem::path& mesFile);

// "Unpack mes" (Unpackmes2) for the file the user chose (empty: cancelled).
// The script and its page are written to the working directory, wherever the
// chosen file lies.
void Unpackmes2Click(AppState& state, Shell& shell, const std::filesystem::path& chosen);

// "Unpack all mes" (Unpackmes1): every ".mes" file of the working directory,
// then the pages of all scripts.
void Unpackmes1Click(AppState& state, Shell& shell);

}  // namespace orvane
