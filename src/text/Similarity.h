#pragma once

#include "text/TermFinder.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace orvane {

// How alike two originals are, for the translation memory. The measure is
// the edit distance on characters (Levenshtein: insertions, deletions and
// substitutions of one character each), turned into a score from 0 to 100:
//   score = 100 * (L - distance) / L, rounded down, L the longer length.
// Japanese has no blanks between words, so the character is the natural
// unit; and a translator reads the score as "how much of the line must
// change": a particle swapped in a line of ten characters costs ten points,
// where a score on character pairs would count every changed character
// twice and drop short lines below any useful threshold.

// The distance, or bound + 1 when it is larger than `bound` (only the
// diagonal band of width 2 * bound + 1 is computed).
std::size_t EditDistance(std::u32string_view a, std::u32string_view b, std::size_t bound);

// The distance from one text to many others, the one prepared once: for a
// text of at most 64 characters by the bit-parallel method (Myers, in
// Hyyrö's form for the whole of both texts), where a column of the distance
// table is one machine word and each character of the other text costs a
// handful of word operations, so that scoring thousands of candidates costs
// less than building any of them; longer ones by EditDistance.
class EditDistanceFrom {
public:
    explicit EditDistanceFrom(std::u32string_view text);

    // As EditDistance(text, other, bound).
    std::size_t To(std::u32string_view other, std::size_t bound) const;

private:
    std::uint64_t MatchesOf(char32_t point) const;

    std::u32string text_;
    // Open addressing by character: the bits of the places where each of the
    // text's characters stands (128 slots for at most 64 characters).
    static constexpr std::size_t kSlots = 128;
    std::array<char32_t, kSlots> keys_{};
    std::array<std::uint64_t, kSlots> masks_{};
    bool bitParallel_ = false;
};

// The score of `distance` between texts of these lengths; two empty texts
// score 100.
int SimilarityScore(std::size_t distance, std::size_t lengthA, std::size_t lengthB);

// The largest distance that still scores `minScore` between texts whose
// longer length is `longer`.
std::size_t LargestDistanceFor(int minScore, std::size_t longer);

// The parts of `shown` that are not in a longest common subsequence of
// `shown` and `other`: what a translator must look at when a suggestion's
// original is shown beside the one being translated. Spans are in code
// points of `shown`, in order, not touching. Texts longer than 2,000
// characters are not aligned: all of `shown` is marked when they differ.
std::vector<TextSpan> DifferingSpans(std::u32string_view shown, std::u32string_view other);

}  // namespace orvane
