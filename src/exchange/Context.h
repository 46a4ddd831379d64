#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvane {

// An entry's context names what it translates: "speaker" for a speaker's
// name, else the script's bare file name and the phrase's 1-based number in
// its phrase list, joined by a colon ("a01.scr:17"). The number is decimal,
// without sign or leading zeros, and fits 32 bits.
struct PhraseContext {
    std::string script;
    std::uint32_t phraseNumber = 0;
};

// The script and phrase number of a phrase's context, or nothing for a
// speaker's context or a text that is neither.
std::optional<PhraseContext> ParsePhraseContext(std::string_view context);

// "a01.scr", 17 -> "a01.scr:17".
std::string FormatPhraseContext(std::string_view script, std::uint32_t phraseNumber);

bool IsSpeakerContext(std::string_view context);

}  // namespace orvane
