#pragma once

#include "shell/GameRuns.h"
#include "shell/MemoryFiles.h"
#include "text/Glossary.h"
#include "text/TranslationMemory.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orvane {

// The translation memory of a game folder: the pairs of every translated run
// (a group per script, each unit's source "SCRIPT:LINE"), and the units of
// every memory file (a group per file, the source its name), with the
// speakers' names (of the original's tags) and the glossary's terms masked.
// Without a kept original there is no Japanese to pair, and only the memory
// files count.
class GameMemory {
public:
    GameMemory(const GameRuns& game, const std::vector<MemoryFile>& files, const Glossary& glossary);

    // The suggestions for one run of the game: for the text of its original
    // after the tag (without a kept original, its own text while it is
    // Japanese), the run itself left out.
    std::vector<Suggestion> For(const TranslationRun& run, int minScore = 70) const;

    // Brings the game's pairs up to date with `game` (the folder read again):
    // only the scripts whose pairs changed are indexed again.
    void Refresh(const GameRuns& game);

    const TranslationMemory& memory() const { return *memory_; }
    const std::vector<std::string>& names() const { return names_; }

private:
    std::vector<std::string> names_;
    std::unique_ptr<TranslationMemory> memory_;
    std::map<std::string, std::vector<MemoryUnit>> scripts_;  // the pairs each script gave
};

// The speakers' names of the game's original: the names inside the tags of
// its runs (text/NamePrefix.h), read as Japanese, without surrounding blanks,
// each once.
std::vector<std::string> SpeakerNames(const GameRuns& game);

// "a01.scr:12"
std::string RunSource(const TranslationRun& run);

// The run of `script` at phrase `line` (from 1), if the game has it.
std::optional<std::size_t> FindRun(const GameRuns& game, const std::string& script, std::uint32_t line);

// The memory of the folder as it stands: its runs, memory files and glossary.
struct FolderMemory {
    GameRuns game;
    std::unique_ptr<GameMemory> memory;
};
FolderMemory LoadFolderMemory(const AppState& state);

}  // namespace orvane
