/*
 * Measures how far apart two texts are, turns that distance into a score and back into a limit,
 * and marks the characters in which they differ. A least score gives the largest distance worth
 * looking for; the distance search takes it as its bound and gives up as soon as the bound is out
 * of reach. A text prepared once keeps a table of where its characters stand, which the searches
 * against other texts only read. The marking of differences works on its own, from a common
 * subsequence and not from the distance.
 */
#include "text/Similarity.h"

#include <algorithm>
#include <cstdint>

namespace orvane {

std::size_t EditDistance(std::u32string_view a, std::u32string_view b, std::size_t bound)
{
    const std::size_t n = a.size();
    const std::size_t m = b.size();
    // Each insertion or deletion changes the length by one, so the difference in length is the
    // least the distance can be. Past this line an empty text also has a distance within the
    // bound.
    if ((n > m ? n - m : m - n) > bound) return bound + 1;
    if (n == 0 || m == 0) return std::max(n, m);
    // Cells outside the band count as "too far"; a row whose every cell is
    // beyond the bound ends the search, as no later row can come back under it.
    const std::size_t far = bound + 1;
    std::vector<std::size_t> previous(m + 1, far);
    std::vector<std::size_t> current(m + 1, far);
    for (std::size_t j = 0; j <= std::min(m, bound); ++j) previous[j] = j;
    for (std::size_t i = 1; i <= n; ++i) {
        // Row i needs only the columns within `bound` of the diagonal: with bound 2, row 5 of a
        // 10-character text runs from column 3 to 7.
        const std::size_t from = i > bound ? i - bound : 1;
        const std::size_t to = std::min(m, i + bound);
        // After the swap this row still holds values from two rows back. The cells just outside
        // the band are read as neighbours, so they must be reset to "too far".
        std::fill(current.begin(), current.end(), far);
        if (from == 1) current[0] = i <= bound ? i : far;
        std::size_t rowLeast = current[0];
        for (std::size_t j = from; j <= to; ++j) {
            const std::size_t substitute = previous[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
            const std::size_t remove = previous[j] + 1;
            const std::size_t insert = current[j - 1] + 1;
            current[j] = std::min({substitute, remove, insert, far});
            rowLeast = std::min(rowLeast, current[j]);
        }
        if (rowLeast > bound) return far;
        std::swap(previous, current);
    }
    // The swap at the end of the loop left the last computed row in `previous`.
    return std::min(previous[m], far);
}

namespace {

// Marks a free slot; it lies above the last Unicode code point, 0x10FFFF, so no character of a
// text equals it.
constexpr char32_t kNoKey = 0xFFFFFFFF;

std::size_t SlotOf(char32_t point, std::size_t slots)
{
    // The product wraps at 32 bits, and the mask works as a remainder only while `slots` is a
    // power of two.
    return (static_cast<std::uint32_t>(point) * 2654435761u >> 16) & (slots - 1);
}

}  // namespace

EditDistanceFrom::EditDistanceFrom(std::u32string_view text) : text_(text), bitParallel_(text.size() <= 64)
{
    keys_.fill(kNoKey);
    if (!bitParallel_) return;
    // At most 64 different characters go into 128 slots, so probing always ends, here and in
    // MatchesOf. A repeated character adds a bit to the same mask: in "aba" the mask of a is
    // binary 101.
    for (std::size_t at = 0; at < text_.size(); ++at) {
        std::size_t slot = SlotOf(text_[at], kSlots);
        while (keys_[slot] != kNoKey && keys_[slot] != text_[at]) slot = (slot + 1) & (kSlots - 1);
        keys_[slot] = text_[at];
        masks_[slot] |= std::uint64_t{1} << at;
    }
}

std::uint64_t EditDistanceFrom::MatchesOf(char32_t point) const
{
    for (std::size_t slot = SlotOf(point, kSlots);; slot = (slot + 1) & (kSlots - 1)) {
        if (keys_[slot] == point) return masks_[slot];
        if (keys_[slot] == kNoKey) return 0;
    }
}

std::size_t EditDistanceFrom::To(std::u32string_view other, std::size_t bound) const
{
    const std::size_t m = text_.size();
    const std::size_t n = other.size();
    if ((m > n ? m - n : n - m) > bound) return bound + 1;
    if (!bitParallel_) return EditDistance(text_, other, bound);
    // Must come before the shift by m - 1 below, which an empty text would make invalid.
    if (m == 0) return std::min(n, bound + 1);
    // Pv and Mv: the vertical differences (+1, -1) of the current column, a
    // bit per character of the text; score: the last row's value.
    const std::uint64_t last = std::uint64_t{1} << (m - 1);
    // Before the first character of the other text the column reads 0, 1, 2 ... m: each step down
    // is +1, and the last row holds m. Bits above the last row may fill with anything, as carries
    // and left shifts never bring them back down.
    std::uint64_t pv = ~std::uint64_t{0};
    std::uint64_t mv = 0;
    std::size_t score = m;
    for (std::size_t j = 0; j < n; ++j) {
        const std::uint64_t eq = MatchesOf(other[j]);
        const std::uint64_t xv = eq | mv;
        // The addition carries a match down through a run of +1 steps, which settles the whole
        // column at once where the plain table goes cell by cell.
        const std::uint64_t xh = (((eq & pv) + pv) ^ pv) | eq;
        std::uint64_t ph = mv | ~(xh | pv);
        std::uint64_t mh = pv & xh;
        // Tested before the shift, while the bit still belongs to the last row. The score moves
        // only by this row's step from one column to the next.
        if (ph & last) {
            ++score;
        } else if (mh & last) {
            --score;
        }
        // The first row counts the other text's characters: a +1 enters at the top.
        ph = (ph << 1) | 1;
        mh <<= 1;
        pv = mh | ~(xv | ph);
        mv = ph & xv;
        // The score falls by at most one a column.
        if (score > bound + (n - j - 1)) return bound + 1;
    }
    return std::min(score, bound + 1);
}

int SimilarityScore(std::size_t distance, std::size_t lengthA, std::size_t lengthB)
{
    const std::size_t longer = std::max(lengthA, lengthB);
    if (longer == 0) return 100;
    // Also keeps the unsigned subtraction below from wrapping.
    if (distance >= longer) return 0;
    return static_cast<int>(100 * (longer - distance) / longer);
}

// The inverse of SimilarityScore, rounded down so that the limit still reaches the score: for 75
// and length 10 it gives 2, which scores 80, while 3 would score 70.
std::size_t LargestDistanceFor(int minScore, std::size_t longer)
{
    const std::size_t score = static_cast<std::size_t>(std::clamp(minScore, 0, 100));
    // The largest d with 100 * (longer - d) / longer >= score.
    return longer * (100 - score) / 100;
}

std::vector<TextSpan> DifferingSpans(std::u32string_view shown, std::u32string_view other)
{
    constexpr std::size_t kLongestAligned = 2000;
    if (shown == other) return {};
    // Must come before the length limit, which would otherwise return a span of length 0 when the
    // other text is long.
    if (shown.empty()) return {};
    if (shown.size() > kLongestAligned || other.size() > kLongestAligned) return {{0, shown.size()}};
    const std::size_t n = shown.size();
    const std::size_t m = other.size();
    // lcs[i][j]: the longest common subsequence of shown[i..] and other[j..].
    std::vector<std::uint16_t> lcs((n + 1) * (m + 1), 0);
    auto at = [&](std::size_t i, std::size_t j) -> std::uint16_t& { return lcs[i * (m + 1) + j]; };
    // Filled from the ends backwards, since a cell needs its neighbours below and to the right;
    // the extra row and column stay 0 for the empty remainders. Lengths up to 2000 fit the 16-bit
    // cells.
    for (std::size_t i = n; i-- > 0;) {
        for (std::size_t j = m; j-- > 0;) {
            at(i, j) = shown[i] == other[j] ? static_cast<std::uint16_t>(at(i + 1, j + 1) + 1)
                                            : std::max(at(i + 1, j), at(i, j + 1));
        }
    }
    std::vector<TextSpan> spans;
    auto mark = [&](std::size_t position) {
        if (!spans.empty() && spans.back().start + spans.back().length == position) {
            ++spans.back().length;
        } else {
            spans.push_back({position, 1});
        }
    };
    std::size_t i = 0;
    std::size_t j = 0;
    // Walks one longest common subsequence from the front and marks what it leaves out. For "abc"
    // against "axc", a matches, x is passed over, b is marked and c matches, which gives the span
    // {1, 1}. What is left of `shown` when `other` runs out is marked too.
    while (i < n) {
        if (j < m && shown[i] == other[j]) {
            ++i;
            ++j;
        } else if (j < m && at(i, j + 1) >= at(i + 1, j)) {
            ++j;
        } else {
            mark(i);
            ++i;
        }
    }
    return spans;
}

}  // namespace orvane
