#pragma once

#include "base/Bytes.h"
#include "shell/AppState.h"
#include "shell/Shell.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace orvane {

// Taking the untranslated game into the kept original (shell/OriginalGame.h).
// It is taken once on its own, the first time Extract reads "message.arc" or
// Unpack all mes reads ".mes" files, and again whenever the user sets it.

// A compiled script as the original keeps it.
struct OriginalScript {
    std::string name;  // "a01.scr"
    Bytes script;
};

// The compiled scripts an archive holds: every named entry decoded, named
// after its ".mes" name with ".scr".
std::vector<OriginalScript> ScriptsOfArchive(const std::filesystem::path& archive);
// The compiled scripts (*.scr) of a folder, as they are.
std::vector<OriginalScript> ScriptsOfFolder(const std::filesystem::path& folder);
// The compressed scripts (*.mes) of a folder, decoded.
std::vector<OriginalScript> ScriptsOfMesFiles(const std::filesystem::path& folder);
// An archive, or else a folder of compiled scripts.
std::vector<OriginalScript> ScriptsOfGame(const std::filesystem::path& archiveOrFolder);

// True when some script already holds a run that reads as Russian: units of
// Windows-1251 letters, blanks and signs (two or more letter pairs and some
// blank or sign), and no kana or kanji among them.
bool HoldsRussianText(const std::vector<OriginalScript>& scripts);

// Replaces the kept original of `workDir` by `scripts`, taken from `from`
// at `capturedAt`: the new set is built whole in a folder beside it
// (".orvane/original.new-XXXXXX"), synced, and swapped in by one rename, so
// that the folder holds the old set or the new one, never a mix. Call it
// under the folder lock.
void KeepOriginal(const std::filesystem::path& workDir, const std::string& from,
                  const std::vector<OriginalScript>& scripts, const std::string& capturedAt);

// Removes what a KeepOriginal cut short left beside the kept original.
void RemoveOriginalLeftovers(const std::filesystem::path& workDir);

// Now, in UTC, as the "source" file writes it: "2026-12-22T07:43:00Z".
std::string CaptureTimeNow();

// The number of text runs of all scripts.
std::size_t CountRuns(const std::vector<OriginalScript>& scripts);

// The capture on its own: when no original is kept for the working
// directory, keeps the scripts that `read` gives (from `from`). Nothing is
// kept when there are none, or when they already hold Russian text; the user
// is told so then. A failure is reported and leaves no original.
using ReadGameScripts = std::vector<OriginalScript> (*)(const std::filesystem::path&);
void CaptureOriginalOnce(const AppState& state, Shell& shell, const std::filesystem::path& from, ReadGameScripts read);

// "Set original game…": keeps the game at `path` (an archive, or a folder of
// compiled scripts) as the original, replacing any, and says what it kept. A
// game with no scripts is refused and the kept original stays; a game that
// already holds Russian text is kept as asked, with a warning.
void SetOriginalGame(const AppState& state, Shell& shell, const std::filesystem::path& path);

// What is kept, in four lines (source, date, scripts, runs), or the line that
// says none is.
std::string DescribeOriginal(const std::filesystem::path& workDir);

// The message of a game that is not captured because it is translated.
inline constexpr const char* kTranslatedNotKept =
    "The original game was not kept: its scripts already hold Russian text. "
    "File > Set original game… takes the untranslated game.";

}  // namespace orvane
