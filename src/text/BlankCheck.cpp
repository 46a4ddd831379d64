#include "text/BlankCheck.h"

#include "text/TextUnits.h"
#include "render/CyrillicMap.h"

namespace orvane {

namespace {

constexpr std::uint8_t kBlank = 0x20;
constexpr std::uint8_t kYa = 0xFF;

bool IsDoubleByteLead(std::uint8_t byte)
{
    return byte >= 0x81 && byte <= 0x9F;  // 0xE0-0xFC lead letters on the page, not Shift-JIS pairs
}

// Follows the characters of the page one by one and notes what the blanks do.
class BlankTracker {
public:
    void Blank()
    {
        if (!seenCharacter_) leading_ = true;
        ++gap_;
    }

    void Character()
    {
        if (seenCharacter_ && gap_ > 1) doubled_ = true;
        seenCharacter_ = true;
        gap_ = 0;
    }

    void Byte(std::uint8_t byte)
    {
        if (byte == kBlank) {
            Blank();
        } else {
            Character();
        }
    }

    std::vector<std::string> Problems() const
    {
        std::vector<std::string> problems;
        if (leading_) problems.emplace_back("leading blank");
        if (gap_ > 0 && seenCharacter_) problems.emplace_back("trailing blank");
        if (doubled_) problems.emplace_back("doubled blank");
        return problems;
    }

private:
    bool seenCharacter_ = false;
    bool leading_ = false;
    bool doubled_ = false;
    unsigned gap_ = 0;  // blanks since the last character
};

void ReadLetterLedUnit(const TextUnit& unit, BlankTracker& page)
{
    if (unit.firstInText) page.Character();
    // A second byte outside the Cyrillic set is written as two zero bytes:
    // nothing shows, neither a blank nor a character.
    if (unit.hasSecond && IsCyrillicByte(unit.second)) page.Character();
}

void ReadUnit(const TextUnit& unit, BlankTracker& page)
{
    if (IsCyrillicByte(unit.first)) {
        ReadLetterLedUnit(unit, page);
    } else if (unit.hasSecond && unit.first == kBlank && unit.second == kYa) {
        page.Character();
    } else if (unit.hasSecond && IsDoubleByteLead(unit.first)) {
        if (unit.first == 0x81 && unit.second == 0x40) {
            page.Blank();
        } else {
            page.Character();
        }
    } else {
        if (unit.firstInText) page.Byte(unit.first);
        const bool pad = unit.lastOfText && unit.second == kBlank;
        if (unit.hasSecond && !pad) page.Byte(unit.second);
    }
}

}  // namespace

std::vector<std::string> BlankProblems(ByteView tag, ByteView text)
{
    BlankTracker page;
    ForEachTextUnit(tag, text, [&](const TextUnit& unit) { ReadUnit(unit, page); });
    return page.Problems();
}

}  // namespace orvane
