/*
 * Finds misplaced blanks in a typed text by looking at each blank's neighbours. The text is
 * decoded to code points first, so that a neighbour is a whole character and not a byte of one.
 * Blanks at the two ends are reported apart and left out of the scan between them.
 */
#include "text/SpaceCheck.h"

#include "base/Utf8.h"

#include <algorithm>

namespace orvane {

namespace {

constexpr std::u32string_view kNoBlankBefore = U",.!?:;…";
constexpr std::u32string_view kNoBlankAfter = U"([«„（";

bool IsBlank(char32_t c)
{
    return c == U' ' || c == U'\u3000' || c == U'\t' || c == U'\u00A0';
}

// The message includes the character, so blanks before a comma and before a full stop give two
// entries, and two before commas give one.
void AddOnce(std::vector<std::string>& problems, std::string problem)
{
    if (std::find(problems.begin(), problems.end(), problem) == problems.end()) problems.push_back(std::move(problem));
}

}  // namespace

std::vector<std::string> SpaceProblems(std::string_view typed)
{
    std::u32string text;
    for (std::size_t at = 0; at < typed.size();) text += NextCodePoint(typed, at);
    std::vector<std::string> problems;
    const std::size_t first = std::find_if_not(text.begin(), text.end(), IsBlank) - text.begin();
    if (first == text.size()) return problems;  // nothing but blanks: no text to lay out
    const std::size_t last = text.size() - 1 - (std::find_if_not(text.rbegin(), text.rend(), IsBlank) - text.rbegin());
    if (first > 0) problems.emplace_back("leading blank");
    if (last + 1 < text.size()) problems.emplace_back("trailing blank");
    // The characters at `first` and `last` are not blanks, so a blank found here has a neighbour
    // on both sides and the reads at `at + 1` and `at - 1` stay inside the text. In " , да" the
    // blank before the comma counts only as a leading one.
    for (std::size_t at = first; at <= last; ++at) {
        if (!IsBlank(text[at])) continue;
        if (IsBlank(text[at + 1])) AddOnce(problems, "doubled blank");
        if (kNoBlankBefore.find(text[at + 1]) != std::u32string_view::npos) {
            AddOnce(problems, "blank before \"" + Utf8Of(text[at + 1]) + "\"");
        }
        if (kNoBlankAfter.find(text[at - 1]) != std::u32string_view::npos) {
            AddOnce(problems, "blank after \"" + Utf8Of(text[at - 1]) + "\"");
        }
    }
    return problems;
}

}  // namespace orvane
