#pragma once

#include "exchange/tmx/Tmx.h"
#include "shell/AppState.h"
#include "shell/Shell.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace orvane {

// The translation-memory files a team adds to a game folder: TMX files
// copied into ".orvane/tm/" under their own bare names, so that the folder
// travels whole and a file moved or changed elsewhere changes nothing here.
inline constexpr const char* kMemoryFolder = ".orvane/tm";

struct MemoryFile {
    std::string name;
    std::vector<TmxUnit> units;
};

// Every "*.tmx" of the folder's memory, by name. A file that cannot be read
// raises the file layer's error, one that is not a TMX file the reader's.
std::vector<MemoryFile> LoadMemoryFiles(const std::filesystem::path& workDir);

// Reads `file` as TMX (refusing what ReadTmx refuses) and copies it into the
// memory, replacing a file of the same name; returns its units.
MemoryFile AddMemoryFile(AppState& state, Shell& shell, const std::filesystem::path& file);

// Removes the memory file `name` (a bare name); false when there is none.
bool RemoveMemoryFile(AppState& state, Shell& shell, const std::string& name);

// The game's own pairs, every translated run's original (after its tag)
// and translation, each distinct pair once in game order, as TMX written to
// `file` (atomically; its name must end in ".tmx", in any case); returns
// the number of pairs. A folder that keeps no
// original has no Japanese to pair, and none are written.
std::size_t ExportGameMemory(AppState& state, const std::filesystem::path& file, const std::string& toolVersion);

}  // namespace orvane
