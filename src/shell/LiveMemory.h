#pragma once

#include "shell/AppState.h"
#include "shell/GameMemory.h"
#include "text/Glossary.h"
#include "text/TermFinder.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

// The folder's translation memory as a window keeps it between phrases: built
// on first use and brought up to date before each answer, from what changed
// on the disk since the last one. A change of the scripts (an Apply, an
// import, an undo) indexes again only the scripts whose pairs changed; a
// change of glossary.csv or of the memory files (its terms are masked, its
// units are the files') builds it anew.
class LiveMemory {
public:
    // The suggestions for phrase `line` (from 1) of `script` (a bare name).
    std::vector<Suggestion> SuggestionsFor(const AppState& state, const std::string& script, std::uint32_t line,
                                           int minScore = 70);

    // A glossary term in an original, with what the glossary has for it.
    struct TermUse {
        TextSpan span;  // in code points of the original
        std::string term;
        std::vector<std::string> translations;
    };
    // The glossary's terms in `original`, in order (as of the last answer).
    std::vector<TermUse> TermsIn(std::string_view original) const;

    // The glossary as of the last answer.
    const Glossary& glossary() const { return glossary_; }

    // Brings the memory up to date with the folder.
    void BringUpToDate(const AppState& state);

private:
    std::filesystem::path folder_;
    std::string scriptsStamp_;
    std::string sidesStamp_;
    FolderMemory memory_;
    Glossary glossary_;
    std::vector<std::string> terms_;
    TermFinder termFinder_;
};

}  // namespace orvane
