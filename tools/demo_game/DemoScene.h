#pragma once

#include "DemoText.h"
#include "ScriptBuilder.h"
#include "base/Bytes.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::demo {

// Limits the tools place on one script, which every demo script keeps.
inline constexpr std::size_t kMaxRunsPerScript = 1000;   // lines of the phrase list
inline constexpr std::size_t kMaxTablesPerScript = 100;  // addresses in the label table
inline constexpr std::size_t kMaxRunBytes = 254;         // what the phrase editor can edit

// Everything that makes one scene different from another.
struct ScenePlan {
    std::uint64_t seed = 0;
    std::size_t targetSize = 0;      // the script comes close to it and never grows past it
    std::string voiceTag;            // part of the names of the scene's voice clips, e.g. "a01"
    unsigned translatedPercent = 0;  // share of lines already in Russian
    PrefixForm prefixForm = PrefixForm::Ascii;
    unsigned mainSpeakerPercent = 60;     // share of lines the main speaker leads
    std::string nextScene;                // the scene's closing "Goto"; empty for none
    std::span<const std::string> scenes;  // every script of the game, for calls and route changes
};

// A translated line of a script as the translator typed it: the run that
// holds it (counted from 0 in script order), the length of the speaker tag in
// front of it, and the typed text (UTF-8) of the rest.
struct TypedRun {
    std::size_t run = 0;
    std::size_t prefixSize = 0;
    std::string typed;
};

struct ComposedScript {
    Bytes bytes;
    Bytes original;  // the untranslated script: every translated run in Japanese
    ScriptLayout layout;
    std::vector<TypedRun> translatedRuns;
};

// Writes one scene: an opening (background, music, perhaps an index table
// and an empty menu), dialogue lines with their voices, sprites, sounds and
// effects, flag branches and jumps, choices with their address tables, calls
// of other scenes, and a closing "Goto" followed by the index tables.
ComposedScript ComposeScene(const ScenePlan& plan);

}  // namespace orvane::demo
