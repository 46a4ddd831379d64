#pragma once

#include "shell/AppState.h"
#include "shell/Shell.h"

#include <filesystem>
#include <string>

namespace orvane {

// The pack options that each "ARC" command sets before its pack run.
struct PackOptions {
    bool matchSearch = false;     // small mode; off: fast mode
    bool writeMesFiles = false;   // each packed script also goes to its ".mes" file
    bool buildArchive = false;    // a new "message.arc" is built from the run's files
    bool archiveFromMes = false;  // the files are ".mes" files, stored as they are
};

// The pack run: packs every file matching `pattern` ("*.scr",
// "*.mes", or the full name of the selected script) with `options`, in the
// progress window, as one change of the folder: every ".mes" file and the
// archive appear at once when the run ends, and a failure on the way leaves
// the folder exactly as it was.
void RunPackCommand(AppState& state, Shell& shell, const PackOptions& options, const std::string& pattern);

// The pack options of the "ARC" commands that pack every script ("*.scr")
// into the archive, and of "Generate" ("*.mes").
inline constexpr PackOptions kPackAllFastDirect{.buildArchive = true};
inline constexpr PackOptions kPackAllFast{.writeMesFiles = true, .buildArchive = true};
inline constexpr PackOptions kPackAllSmallDirect{.matchSearch = true, .buildArchive = true};
inline constexpr PackOptions kPackAllSmall{.matchSearch = true, .writeMesFiles = true, .buildArchive = true};
inline constexpr PackOptions kGenerateArchive{.buildArchive = true, .archiveFromMes = true};

// The "ARC" menu's pack runs. "Unpacked" is fast mode (literal tokens
// only), "Packed" small mode; "direct" packs into the archive only, without
// writing ".mes" files; "Pack This" packs the selected script into its
// ".mes" file and builds no archive; "Generate" builds the archive from the
// ".mes" files as they are.
void PackAllFastDirect(AppState& state, Shell& shell);   // "All Unpacked (fast direct)"
void PackAllFast(AppState& state, Shell& shell);         // "All Unpacked (fast)"
void PackAllSmallDirect(AppState& state, Shell& shell);  // "All Packed (small direct)"
void PackAllSmall(AppState& state, Shell& shell);        // "All Packed (small)"
void PackThisFast(AppState& state, Shell& shell);        // "Pack This (fast)"
void PackThisSmall(AppState& state, Shell& shell);       // "Pack This (small)"
void GenerateArchive(AppState& state, Shell& shell);     // "Generate"

// "Extract": writes every named entry of "message.arc" as a
// file of the working directory, then shows "Done!". No progress window. The
// whole table is checked first: a slot out of bounds, a name that is not a
// bare "*.mes" name, or a name given twice writes nothing, and the error
// names the slot.
void ExtractArchive(AppState& state, Shell& shell);

// The unpack step: decodes the compressed script in the script
// buffer into the output buffer and returns the name of its ".scr" file,
// which the caller writes. A stream that decodes past 300,004 bytes is
// refused with an InputError naming `mesFile`.
std::string DecodeScriptBuffer(AppState& state, const std::filesystem::path& mesFile);
// The same on any bytes: the decoded script, or the same refusal.
Bytes DecodeOrRefuse(ByteView packed, const std::filesystem::path& mesFile);

// "Unpack mes" for the file the user chose (empty: cancelled).
// The script and its page are written to the working directory, wherever the
// chosen file lies.
void UnpackMesFile(AppState& state, Shell& shell, const std::filesystem::path& chosen);

// "Unpack all mes": every ".mes" file of the working directory,
// then the pages of all scripts.
void UnpackAllMesFiles(AppState& state, Shell& shell);

}  // namespace orvane
