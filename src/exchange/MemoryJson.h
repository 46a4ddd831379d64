#pragma once

#include "text/TranslationMemory.h"

#include <span>
#include <string>

namespace orvane {

// The suggestions of "suggest --json": a list of objects, best first:
//   {"text": the translation, "score": 0..100, "source": "SCRIPT:LINE" or a
//    memory file's name, "original": the original it translates,
//    "differs": [{"start": N, "length": N}, ...] the parts of "original" that
//    differ from the one asked about, counted in characters (code points)}
std::string SuggestionsToJson(std::span<const Suggestion> suggestions, int indent = 2);

}  // namespace orvane
