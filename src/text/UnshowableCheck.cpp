/*
 * Reads stored bytes back as the text presumably typed, then reports the units where the page
 * would show something else. Tag and text are joined before the reading, because units are counted
 * from the tag's first byte and an odd tag shares a unit with the text. TypedReadingOfStored walks
 * the bytes two at a time, and FindUnshowableUnits compares its result with the same bytes.
 */
#include "text/UnshowableCheck.h"

#include "base/Hex.h"
#include "base/Utf8.h"
#include "render/CodePage932.h"
#include "render/CyrillicMap.h"
#include "text/Unshowable.h"

#include <algorithm>

namespace orvane {

namespace {

constexpr std::uint8_t kBlank = 0x20;
constexpr std::uint8_t kYa = 0xFF;

// Expects a byte that passed IsCyrillicByte; the subtraction holds for 0xC0 and above.
char32_t WindowsCyrillic(std::uint8_t byte)
{
    if (byte == 0xA8) return U'Ё';
    if (byte == 0xB8) return U'ё';
    return U'А' + (byte - 0xC0);
}

// A byte that is not a letter, as typed: ASCII, or what code page 932 reads it as.
void AppendOtherByte(std::string& typed, std::uint8_t byte)
{
    if (byte == 0) return;
    const char32_t character = GetCodePage932().SingleByte(byte);
    AppendUtf8(typed, character == CodePage932::kNoCharacter ? U'\uFFFD' : character);
}

void AppendByte(std::string& typed, std::uint8_t byte)
{
    if (IsCyrillicByte(byte)) {
        AppendUtf8(typed, WindowsCyrillic(byte));
    } else {
        AppendOtherByte(typed, byte);
    }
}

// Lives in the unnamed namespace beside the class of the same name in text/TypedReading.h;
// including that header here would make the name ambiguous in TypedReadingOfStored. Read moves the
// result out, so a reader serves one call.
class TypedReader {
public:
    explicit TypedReader(ByteView run) : run_(run) {}

    std::string Read()
    {
        for (std::size_t at = 0; at < run_.size(); at += 2) ReadUnit(at);
        return std::move(typed_);
    }

private:
    std::uint8_t At(std::size_t at) const { return at < run_.size() ? run_[at] : std::uint8_t{0}; }
    bool IsLastUnit(std::size_t at) const { return at + 2 >= run_.size(); }

    void ReadUnit(std::size_t at)
    {
        const std::uint8_t first = At(at);
        const std::uint8_t second = At(at + 1);
        if (at + 1 >= run_.size()) {
            AppendByte(typed_, first);
        } else if (first == kBlank && second == kYa) {
            // Letters are tested before pairs because many of their bytes, such as 0xE0, are also
            // lead bytes in code page 932.
            AppendUtf8(typed_, U'я');
        } else if (IsCyrillicByte(first)) {
            AppendUtf8(typed_, WindowsCyrillic(first));
            // C2 20 32 20 reads "В2": the next unit starts with a digit, so the first blank is
            // layout, and the last one is padding. In C2 20 C4 E0 a letter follows, so the blank
            // stays: "В Да".
            const bool layoutBlank = second == kBlank && (IsLastUnit(at) || !IsCyrillicByte(At(at + 2)));
            if (!layoutBlank) AppendByte(typed_, second);
        } else if (const char32_t pair = GetCodePage932().DoubleByte(first, second);
                   pair != CodePage932::kNoCharacter) {
            AppendUtf8(typed_, pair);
        } else {
            AppendOtherByte(typed_, first);
            const bool pad = second == kBlank && IsLastUnit(at);
            if (!pad) AppendByte(typed_, second);
        }
    }

    ByteView run_;
    std::string typed_;
};

std::string UnitBytes(ByteView run, std::size_t unit)
{
    const std::size_t from = std::min(2 * unit, run.size());
    return HexBytes(run.subspan(from, std::min<std::size_t>(2, run.size() - from)));
}

}  // namespace

std::string TypedReadingOfStored(ByteView run)
{
    return TypedReader(run).Read();
}

std::vector<std::string> UnshowableProblems(const TranslationRun& run)
{
    Bytes stored = run.tag;
    stored.insert(stored.end(), run.text.begin(), run.text.end());
    std::vector<std::string> problems;
    // With a tag of three bytes, unit 0 is skipped, but unit 1 holds the first text byte and is
    // reported, as "unit 2".
    for (const UnshowablePlace& place : FindUnshowableUnits(stored, TypedReadingOfStored(stored))) {
        // The tag's units are the speaker's, named once for all its lines.
        if (2 * place.unit + 2 <= run.tag.size()) continue;
        problems.push_back("unit " + std::to_string(place.unit + 1) + " (" + UnitBytes(stored, place.unit) +
                           "): " + DescribeUnshowableReason(place.reason));
    }
    return problems;
}

}  // namespace orvane
