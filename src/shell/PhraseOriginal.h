#pragma once

#include "base/Bytes.h"
#include "shell/AppState.h"
#include "text/Speller.h"

#include <cstddef>
#include <string>

namespace orvane {

// The original of a phrase-list line, as the editors show it beside the
// phrase: the kept original game's run of the same script and phrase number,
// read as Japanese (shell/OriginalGame.h).
struct PhraseOriginal {
    bool kept = false;    // an original game is kept
    bool found = false;   // and it holds this phrase
    Bytes run;            // its whole run
    std::string speaker;  // its speaker tag, readable ("［店員］："); empty: none
    std::string text;     // the rest of the run, readable
};

// The original of line `index` of the loaded script's phrase list. An
// original that cannot be read counts as none kept.
PhraseOriginal OriginalOfListLine(const AppState& state, std::size_t index);

// What an editor says in place of a missing original; empty when there is one.
inline constexpr const char* kNoOriginalKept = "No original kept \u2014 File > Set original game\u2026";
inline constexpr const char* kNoSuchOriginalPhrase = "The original game has no such phrase";
std::string OriginalNote(const PhraseOriginal& original);

// "24 bytes, 12 units; the original 20 bytes, 10 units" (without the original's
// part when there is none).
std::string LengthBesideOriginal(std::size_t bytes, const PhraseOriginal& original);

// The readable form of a run's part `part` (a tail of `run`): read as
// Japanese while the whole run is still its original, else as the page does.
std::string ReadablePart(ByteView run, ByteView part, const PhraseOriginal& original);

// What the editors open with: the typed readings (text/TypedReading.h) of
// a phrase's speaker tag, of its text after the tag beside the original, and
// of the name inside the tag (the full-width tag's as Japanese).
std::string TypedTagReading(ByteView tag);
std::string TypedTextReading(ByteView run, const PhraseOriginal& original, Speller* speller);
std::string TypedNameReading(ByteView tag);

}  // namespace orvane
