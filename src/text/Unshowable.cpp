#include "text/Unshowable.h"

#include "base/Utf8.h"
#include "render/CodePage932.h"
#include "render/CyrillicMap.h"
#include "render/ReadableText.h"
#include "text/StandIns.h"

#include <algorithm>
#include <cstdint>

namespace orvane {

namespace {

// The alignment of reading and typed text costs one cell per pair of
// positions; past this many cells (far beyond any run the editors make) the
// units are judged by their bytes alone.
constexpr std::size_t kMaxAlignmentCells = std::size_t{1} << 21;

std::vector<char32_t> TypedCharacters(std::string_view typed)
{
    std::vector<char32_t> points;
    for (const Utf8Character& character : SplitUtf8(typed)) {
        points.push_back(character.valid ? character.point : U'\uFFFD');
    }
    return points;
}

bool Matches(const PagePiece& piece, char32_t typed)
{
    return !piece.rejected && ShowsAsTyped(piece.character, typed);
}

bool ReadsAsTyped(const std::vector<PagePiece>& pieces, const std::vector<char32_t>& typed)
{
    if (pieces.size() != typed.size()) return false;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (!Matches(pieces[i], typed[i])) return false;
    }
    return true;
}

// The editor fills an odd text's last unit with a blank; the page shows it,
// but nobody sees a blank at the end of a line.
void DropPaddingBlank(std::vector<PagePiece>& pieces, ByteView stored, const std::vector<char32_t>& typed)
{
    const bool paddedEnd = stored.size() >= 2 && stored.size() % 2 == 0 && stored.back() == 0x20;
    const bool typedEndsInBlank = !typed.empty() && typed.back() == U' ';
    if (paddedEnd && !typedEndsInBlank && !pieces.empty() && !pieces.back().rejected &&
        pieces.back().character == U' ' && pieces.back().unit == stored.size() / 2 - 1) {
        pieces.pop_back();
    }
}

struct Unit {
    std::uint8_t first = 0;
    std::uint8_t second = 0;
};

Unit UnitAt(ByteView stored, std::size_t unit)
{
    const std::size_t at = 2 * unit;
    return {stored[at], at + 1 < stored.size() ? stored[at + 1] : std::uint8_t{0}};
}

// A letter followed by a non-letter: the page drops the second byte.
bool DropsItsSecondByte(Unit unit)
{
    return IsCyrillicByte(unit.first) && !IsCyrillicByte(unit.second);
}

// Marks the units whose pieces take part in the cheapest alignment of the
// reading with the typed text other than as matches. A typed character the
// page does not show is put down to the unit before the gap when that unit
// drops its second byte, else to the unit after it.
void MarkDepartures(const std::vector<PagePiece>& pieces, const std::vector<char32_t>& typed, ByteView stored,
                    std::vector<bool>& marked)
{
    const std::size_t m = pieces.size();
    const std::size_t n = typed.size();
    const std::size_t width = n + 1;
    std::vector<std::uint32_t> cost((m + 1) * width);
    auto at = [&](std::size_t i, std::size_t j) -> std::uint32_t& { return cost[i * width + j]; };
    for (std::size_t i = m + 1; i-- > 0;) {
        for (std::size_t j = n + 1; j-- > 0;) {
            if (i == m || j == n) {
                at(i, j) = static_cast<std::uint32_t>((m - i) + (n - j));
                continue;
            }
            const std::uint32_t replace = at(i + 1, j + 1) + (Matches(pieces[i], typed[j]) ? 0 : 1);
            at(i, j) = std::min({replace, at(i + 1, j) + 1, at(i, j + 1) + 1});
        }
    }
    auto markGapBefore = [&](std::size_t i) {
        if (i > 0 && DropsItsSecondByte(UnitAt(stored, pieces[i - 1].unit))) {
            marked[pieces[i - 1].unit] = true;
        } else if (i < m) {
            marked[pieces[i].unit] = true;
        } else if (i > 0) {
            marked[pieces[i - 1].unit] = true;
        } else if (!marked.empty()) {
            marked[0] = true;
        }
    };
    for (std::size_t i = 0, j = 0; i < m || j < n;) {
        if (i < m && j < n && at(i, j) == at(i + 1, j + 1) + (Matches(pieces[i], typed[j]) ? 0 : 1)) {
            if (!Matches(pieces[i], typed[j])) marked[pieces[i].unit] = true;
            ++i;
            ++j;
        } else if (i < m && (j == n || at(i, j) == at(i + 1, j) + 1)) {
            marked[pieces[i].unit] = true;
            ++i;
        } else {
            markGapBefore(i);
            ++j;
        }
    }
}

// Without the alignment: the units whose bytes the page cannot read as any
// typing of them.
void MarkByBytes(const std::vector<PagePiece>& pieces, ByteView stored, std::vector<bool>& marked)
{
    for (const PagePiece& piece : pieces) marked[piece.unit] = marked[piece.unit] || piece.rejected;
    for (std::size_t unit = 0; unit < marked.size(); ++unit) {
        const Unit bytes = UnitAt(stored, unit);
        const bool letterAfterSign = !IsCyrillicByte(bytes.first) && IsCyrillicByte(bytes.second);
        const bool signDropped = DropsItsSecondByte(bytes) && bytes.second != 0x20;
        marked[unit] = marked[unit] || letterAfterSign || signDropped;
    }
}

UnshowableReason ReasonOf(Unit bytes, bool showsRejectedByte)
{
    if (bytes.first == 0x20 && bytes.second == 0xFF) return UnshowableReason::BlankBeforeYa;
    const bool japanesePair = GetCodePage932().DoubleByte(bytes.first, bytes.second) != CodePage932::kNoCharacter;
    // 0xFF is no lead byte: behind anything but the editor's blank it is simply rejected.
    if (!IsCyrillicByte(bytes.first) && IsCyrillicByte(bytes.second) && bytes.second != 0xFF && !japanesePair) {
        return UnshowableReason::LetterAfterBlank;
    }
    if (DropsItsSecondByte(bytes)) return UnshowableReason::VanishingSign;
    if (showsRejectedByte) return UnshowableReason::ShownAsHex;
    return UnshowableReason::ReadsOtherwise;
}

}  // namespace

std::vector<UnshowablePlace> FindUnshowableUnits(ByteView stored, std::string_view typed)
{
    std::vector<PagePiece> pieces = ReadPagePieces(stored);
    const std::vector<char32_t> wanted = TypedCharacters(typed);
    DropPaddingBlank(pieces, stored, wanted);
    if (ReadsAsTyped(pieces, wanted)) return {};

    std::vector<bool> marked((stored.size() + 1) / 2, false);
    if ((pieces.size() + 1) * (wanted.size() + 1) <= kMaxAlignmentCells) {
        MarkDepartures(pieces, wanted, stored, marked);
    } else {
        MarkByBytes(pieces, stored, marked);
    }
    std::vector<bool> rejected(marked.size(), false);
    for (const PagePiece& piece : pieces) rejected[piece.unit] = rejected[piece.unit] || piece.rejected;

    std::vector<UnshowablePlace> places;
    for (std::size_t unit = 0; unit < marked.size(); ++unit) {
        if (marked[unit]) places.push_back({unit, ReasonOf(UnitAt(stored, unit), rejected[unit])});
    }
    return places;
}

const char* DescribeUnshowableReason(UnshowableReason reason)
{
    switch (reason) {
    case UnshowableReason::BlankBeforeYa: return "\"я\" behind the blank put before it: the page shows it as \\xFF";
    case UnshowableReason::LetterAfterBlank:
        return "a letter behind a blank or sign in one unit: the page reads it as part of a Japanese character";
    case UnshowableReason::VanishingSign:
        return "a blank or sign behind a letter in one unit: the page does not show it";
    case UnshowableReason::ShownAsHex: return "bytes the page cannot read: it shows them as \\xNN";
    case UnshowableReason::ReadsOtherwise: break;
    }
    return "the page reads something else here";
}

}  // namespace orvane
