#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace orvane {

// The stable names of the translation checks, as `only` takes them and the
// findings carry them.
namespace check {
inline constexpr std::string_view kUntranslated = "untranslated";
inline constexpr std::string_view kMixed = "mixed";
inline constexpr std::string_view kInconsistent = "inconsistent";
inline constexpr std::string_view kSpeaker = "speaker";
inline constexpr std::string_view kBrackets = "brackets";
inline constexpr std::string_view kQuotesStyle = "quotes-style";
inline constexpr std::string_view kPunctuation = "punctuation";
inline constexpr std::string_view kSpaces = "spaces";
inline constexpr std::string_view kRepeatedWord = "repeated-word";
inline constexpr std::string_view kNumbers = "numbers";
inline constexpr std::string_view kLatinLetters = "latin-letters";
inline constexpr std::string_view kLength = "length";
inline constexpr std::string_view kSpelling = "spelling";
inline constexpr std::string_view kUnshowable = "unshowable";
inline constexpr std::string_view kGlossary = "glossary";

inline constexpr std::string_view kAll[] = {kUntranslated, kMixed,       kInconsistent, kSpeaker,      kBrackets,
                                            kQuotesStyle,  kPunctuation, kSpaces,       kRepeatedWord, kNumbers,
                                            kLatinLetters, kLength,      kSpelling,     kUnshowable,   kGlossary};
}  // namespace check

bool IsCheckName(std::string_view name);

// What a check looks for, in one line (the manual page and the findings
// panel show it); empty for a name that is no check.
std::string_view CheckDescription(std::string_view name);

// One thing a check found in one run.
struct Finding {
    std::string check;
    std::string script;
    std::uint32_t line = 0;
    std::uint32_t address = 0;
    std::string message;

    bool operator==(const Finding&) const = default;
};

// A finding while the checks run: its run is the one at `run` in the list
// checked, whose script, line and address the finding takes at the end.
struct RunFinding {
    std::size_t run = 0;
    std::string_view check;
    std::string message;
};

}  // namespace orvane
