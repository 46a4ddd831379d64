/*
 * Searches runs by text, address and status. FoldForSearch is applied to the runs in
 * MakeSearchableRun and to the pattern in the RunMatcher constructor, so a plain substring search
 * ignores case. The constructor also tries the pattern as a hex address, and MatchingRuns then
 * asks the matcher about each run in turn. Runs have to be folded by the same function as the
 * pattern, or equal words would not meet.
 */
#include "text/RunSearch.h"

#include <charconv>

namespace orvane {

namespace {

// UTF-8 of the Cyrillic block: U+0400-U+043F is D0 80-D0 BF, U+0440-U+047F
// is D1 80-D1 BF.
constexpr unsigned char kCyrillicLow = 0xD0;
constexpr unsigned char kCyrillicHigh = 0xD1;

// Folds the two-byte sequence at `at` in place when it is a Cyrillic capital
// or ё; both stay two bytes long.
void FoldCyrillic(std::string& text, std::size_t at)
{
    // The caller must make sure that a byte follows the lead. Р (D0 A0) becomes р (D1 80): the
    // small letters from р on lie under the other lead byte, so lead and trail change together.
    auto lead = static_cast<unsigned char>(text[at]);
    auto trail = static_cast<unsigned char>(text[at + 1]);
    if (lead == kCyrillicLow && trail >= 0x80 && trail <= 0x8F) {  // Ѐ-Џ -> ѐ-џ (U+0450-U+045F)
        lead = kCyrillicHigh;
        trail = static_cast<unsigned char>(trail + 0x10);
    } else if (lead == kCyrillicLow && trail >= 0x90 && trail <= 0x9F) {  // А-П -> а-п
        trail = static_cast<unsigned char>(trail + 0x20);
    } else if (lead == kCyrillicLow && trail >= 0xA0 && trail <= 0xAF) {  // Р-Я -> р-я
        lead = kCyrillicHigh;
        trail = static_cast<unsigned char>(trail - 0x20);
    }
    // Has to come after the case folding: Ё (D0 81) first becomes ё (D1 91) and only then е (D0
    // B5).
    if (lead == kCyrillicHigh && trail == 0x91) {  // ё (and Ё, folded above) -> е
        lead = kCyrillicLow;
        trail = 0xB5;
    }
    text[at] = static_cast<char>(lead);
    text[at + 1] = static_cast<char>(trail);
}

// Full-width Latin capitals Ａ-Ｚ (U+FF21-U+FF3A, EF BC A1-BA) become ａ-ｚ
// (U+FF41-U+FF5A, EF BD 81-9A), still three bytes long.
bool FoldFullWidthLatin(std::string& text, std::size_t at)
{
    if (at + 2 >= text.size() || text[at] != '\xEF' || text[at + 1] != '\xBC') return false;
    const auto trail = static_cast<unsigned char>(text[at + 2]);
    if (trail < 0xA1 || trail > 0xBA) return false;
    text[at + 1] = '\xBD';
    text[at + 2] = static_cast<char>(trail - 0x20);
    return true;
}

bool IsHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

}  // namespace

std::string FoldForSearch(std::string_view utf8)
{
    std::string folded(utf8);
    for (std::size_t at = 0; at < folded.size(); ++at) {
        const char c = folded[at];
        if (c >= 'A' && c <= 'Z') {
            // Every byte of a multi-byte UTF-8 sequence is 0x80 or above, so this cannot hit the
            // middle of a letter.
            folded[at] = static_cast<char>(c - 'A' + 'a');
        } else if ((c == static_cast<char>(kCyrillicLow) || c == static_cast<char>(kCyrillicHigh)) &&
                   at + 1 < folded.size()) {
            FoldCyrillic(folded, at);
            // Steps over the trail byte, which has been dealt with together with its lead.
            ++at;
        } else if (FoldFullWidthLatin(folded, at)) {
            at += 2;
        }
    }
    return folded;
}

SearchableRun MakeSearchableRun(std::uint32_t address, RunStatus status, std::string_view readableText,
                                std::string_view originalReadableText)
{
    return {address, status, FoldForSearch(readableText), FoldForSearch(originalReadableText)};
}

std::optional<std::uint32_t> AddressOfPattern(std::string_view pattern)
{
    // The prefix is removed by hand because from_chars does not accept "0x" in base 16.
    if (pattern.starts_with("0x") || pattern.starts_with("0X")) pattern.remove_prefix(2);
    if (pattern.empty()) return std::nullopt;
    for (const char c : pattern) {
        if (!IsHexDigit(c)) return std::nullopt;
    }
    std::uint32_t address = 0;
    const auto [end, error] = std::from_chars(pattern.data(), pattern.data() + pattern.size(), address, 16);
    // Nine digits such as "100000000" pass the digit test but overflow 32 bits, and from_chars
    // reports that as an error.
    if (error != std::errc() || end != pattern.data() + pattern.size()) return std::nullopt;
    return address;
}

RunMatcher::RunMatcher(std::string_view pattern, std::optional<RunStatus> status)
    : foldedPattern_(FoldForSearch(pattern)), address_(AddressOfPattern(pattern)), status_(status)
{
}

bool RunMatcher::Matches(const SearchableRun& run) const
{
    // The status filter comes first, so a run at the very address asked for is still left out when
    // its status differs.
    if (status_ && run.status != *status_) return false;
    if (address_ && run.address == *address_) return true;
    // An empty pattern is found at position 0 of any string, even an empty one, which is how it
    // matches every run.
    return run.foldedText.find(foldedPattern_) != std::string::npos ||
           run.foldedOriginal.find(foldedPattern_) != std::string::npos;
}

std::vector<std::size_t> MatchingRuns(std::span<const SearchableRun> runs, const RunMatcher& matcher)
{
    std::vector<std::size_t> matching;
    for (std::size_t at = 0; at < runs.size(); ++at) {
        if (matcher.Matches(runs[at])) matching.push_back(at);
    }
    return matching;
}

}  // namespace orvane
