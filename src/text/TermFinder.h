#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace orvane {

// The code points of a UTF-8 text; a byte that starts no well-formed
// sequence reads as U+FFFD.
std::u32string CodePoints(std::string_view utf8);
std::string Utf8OfCodePoints(std::u32string_view text);

// A place in a text, counted in code points.
struct TextSpan {
    std::size_t start = 0;
    std::size_t length = 0;

    bool operator==(const TextSpan&) const = default;
};

// Finds the terms of a fixed list (names, glossary terms) in texts. At each
// place the longest term that starts there is taken, and the search goes on
// after it, so terms never overlap: with both "翔" and "翔太", "翔太は" holds
// "翔太" once. Terms are looked up by their first character, so a text is
// read once whatever the number of terms.
class TermFinder {
public:
    TermFinder() = default;
    // Empty terms are passed over; a term listed twice is found as the first.
    explicit TermFinder(std::span<const std::string> terms);

    struct Hit {
        TextSpan span;
        std::size_t term = 0;  // its place in the list given
    };
    std::vector<Hit> Find(std::u32string_view text) const;

    bool empty() const { return byFirst_.empty(); }

private:
    std::vector<std::u32string> terms_;
    // The terms starting with each character, longest first.
    std::unordered_map<char32_t, std::vector<std::size_t>> byFirst_;
};

}  // namespace orvane
