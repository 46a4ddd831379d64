#pragma once

#include "base/Bytes.h"
#include "shell/GameRuns.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace orvane {

// Where else in the game a run's whole text (speaker tag and text) stands:
// the runs the phrase editor's "Apply" also changes when "Only this phrase"
// is not ticked, counted before the change so that the translator sees its
// reach.
struct SameTextPlaces {
    std::size_t runs = 0;                        // other runs with the same text, the opened one not counted
    std::size_t scripts = 0;                     // the scripts holding them
    bool inOtherScripts = false;                 // one of them is not the opened run's script
    std::vector<std::string> firstOtherScripts;  // the first kNamedScripts of those other scripts, in game order
};

// How many of the other scripts a question names before "…".
inline constexpr std::size_t kNamedScripts = 3;

// The runs of `game` whose tag + text equal `run`, but for phrase `line`
// (from 1) of `script` ("a01.scr").
SameTextPlaces PlacesWithSameText(const GameRuns& game, ByteView run, const std::string& script, std::uint32_t line);

// Every run of `game` whose tag + text begins with `prefix`: the runs the
// name editor's "OK" renames (`script` names the opened run's script).
SameTextPlaces PlacesWithPrefix(const GameRuns& game, ByteView prefix, const std::string& script);

// "also in 819 places in 168 scripts"; "in no other place" when there is none.
std::string SameTextNote(const SameTextPlaces& places);

// The other scripts by name: "a02.scr, a07.scr, b01.scr …" (the "…" when
// more scripts than those named hold the text); empty when there is none.
std::string OtherScriptsNamed(const SameTextPlaces& places);

}  // namespace orvane
