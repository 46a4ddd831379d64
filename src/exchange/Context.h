#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

// An entry's context names what it translates: "speaker" for a speaker's
// name, else the script's bare file name and the phrase's 1-based number in
// its phrase list, joined by a colon ("a01.scr:17"). The number is decimal,
// without sign or leading zeros, and fits 32 bits. The game's script names
// are Windows file names, which hold no colon, so a context with two is no
// phrase's (translate-toolkit's csv2po makes such msgctxts of its own).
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

// Why `context` is neither a phrase's nor "speaker", in words a translator
// can act on, or nothing when it is one of them.
std::optional<std::string> ContextProblem(std::string_view context);

// The context a tool's name for an entry stands for: "speaker" for
// "speaker" and for "speaker:N" (the ids of speakers in XLIFF, which
// translate-toolkit turns into references), a phrase's context as it is;
// nothing for any other text.
std::optional<std::string> KeyOf(std::string_view name);

// The one entry named among `references` (the "#:" lines of a PO entry,
// "a01.scr:17" or "speaker" each, by KeyOf; references to a whole script,
// "a01.scr", name none), or nothing when none or more than one entry is.
std::optional<std::string> ReferencedKey(const std::vector<std::string>& references);

}  // namespace orvane
