#pragma once

#include "base/Bytes.h"
#include "shell/GameRuns.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace orvane {

// Where else in the game a run's whole text (speaker tag and text) stands:
// the runs the phrase editor's "Apply" also changes when "Only this phrase"
// is not ticked, counted before the change so that the translator sees its
// reach.
struct SameTextPlaces {
    std::size_t runs = 0;               // other runs with the same text, the opened one not counted
    std::size_t scripts = 0;            // the scripts holding them
    bool inOtherScripts = false;        // one of them is not the opened run's script
};

// The runs of `game` whose tag + text equal `run`, but for phrase `line`
// (from 1) of `script` ("a01.scr").
SameTextPlaces PlacesWithSameText(const GameRuns& game, ByteView run, const std::string& script, std::uint32_t line);

// "also in 819 places in 168 scripts"; "in no other place" when there is none.
std::string SameTextNote(const SameTextPlaces& places);

}  // namespace orvane
