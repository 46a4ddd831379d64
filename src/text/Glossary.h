#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orvane {

// One line of the team's glossary: a Japanese term (a name, a place, a word
// of the story) and how it is translated. A term may have several lines, one
// per accepted translation.
struct GlossaryEntry {
    std::string term;
    std::string translation;
    std::string note;

    bool operator==(const GlossaryEntry&) const = default;
};

using Glossary = std::vector<GlossaryEntry>;

// The distinct terms of a glossary, in the order they first appear.
std::vector<std::string> GlossaryTerms(const Glossary& glossary);

// The glossary's translations of a speaker's name, as a tag or the name
// editor shows it: the blanks, brackets and colon around the name ("［翔太］：",
// "[ 翔太] : ") are not part of it.
std::vector<std::string> GlossaryTranslationsOfName(const Glossary& glossary, std::string_view speaker);

}  // namespace orvane
