#include "text/RunStatus.h"

#include "render/CyrillicMap.h"
#include "text/NamePrefix.h"
#include "text/TextUnits.h"
#include "text/TypedReading.h"

#include <algorithm>
#include <array>

namespace orvane {

namespace {

// In the order of the RunStatus enumerators, because both name functions convert between index and
// enum value by a cast.
constexpr std::array<std::string_view, 4> kStatusNames = {"neutral", "untranslated", "translated", "mixed"};

bool IsKana(const TextUnit& unit)
{
    // A single byte at the end of the text is never kana, whatever its value.
    if (!unit.hasSecond) return false;
    if (unit.first == 0x82) return unit.second >= 0x9F && unit.second <= 0xF1;  // hiragana
    if (unit.first == 0x83) return unit.second >= 0x40 && unit.second <= 0x96;  // katakana
    return false;
}

// Lead bytes of kanji that no Cyrillic-set byte shares.
bool IsPlainKanjiLead(std::uint8_t lead)
{
    return lead >= 0x88 && lead <= 0x9F;
}

// Every kanji lead of Shift-JIS text, where no byte is Windows-1251.
bool IsOriginalKanjiLead(std::uint8_t lead)
{
    return IsPlainKanjiLead(lead) || (lead >= 0xE0 && lead <= 0xEA) || lead == 0xED || lead == 0xEE ||
           (lead >= 0xFA && lead <= 0xFC);
}

bool IsCodePage932Cyrillic(const TextUnit& unit)
{
    return unit.hasSecond && unit.first == 0x84 && unit.second >= 0x40 && unit.second <= 0x91;
}

bool OriginalHasJapaneseLetter(ByteView tag, ByteView text)
{
    bool found = false;
    ForEachTextUnit(tag, text,
                    [&](const TextUnit& unit) { found = found || IsKana(unit) || IsOriginalKanjiLead(unit.first); });
    return found;
}

bool ChangedTextKeepsJapaneseLetter(ByteView tag, ByteView text)
{
    bool found = false;
    ForEachTextUnit(tag, text,
                    [&](const TextUnit& unit) { found = found || IsKana(unit) || IsPlainKanjiLead(unit.first); });
    return found;
}

// A changed text keeps a Japanese letter: kana, or a unit led by a kanji's
// lead byte that its typed reading does not read as Russian (the phrase
// editor stores "—" as 0x97, a kanji's lead byte).
bool ChangedTextKeepsJapanese(ByteView tag, ByteView text)
{
    if (!ChangedTextKeepsJapaneseLetter(tag, text)) return false;
    bool kana = false;
    ForEachTextUnit(tag, text, [&](const TextUnit& unit) { kana = kana || IsKana(unit); });
    return kana || !ReadsAsRussian(tag, text);
}

RunStatus StatusOfLetters(bool cyrillic, bool japanese)
{
    if (cyrillic) return japanese ? RunStatus::Mixed : RunStatus::Translated;
    return japanese ? RunStatus::Untranslated : RunStatus::Neutral;
}

}  // namespace

std::string_view RunStatusName(RunStatus status)
{
    return kStatusNames[static_cast<std::size_t>(status)];
}

std::optional<RunStatus> RunStatusFromName(std::string_view name)
{
    const auto found = std::find(kStatusNames.begin(), kStatusNames.end(), name);
    if (found == kStatusNames.end()) return std::nullopt;
    return static_cast<RunStatus>(found - kStatusNames.begin());
}

RunStatus StatusOfText(ByteView tag, ByteView text, ByteView originalTag, ByteView originalText)
{
    return StatusOfText(tag, text, originalTag, originalText, ReadsAsRussian(originalTag, originalText));
}

RunStatus StatusOfText(ByteView tag, ByteView text, ByteView originalTag, ByteView originalText, bool originalIsRussian)
{
    if (originalIsRussian) {
        // An original that already holds a translation (an archive a team
        // translated before): its Russian counts as translated as it stands.
        if (std::ranges::equal(text, originalText)) return RunStatus::Translated;
        return ChangedTextKeepsJapanese(tag, text) ? RunStatus::Mixed : RunStatus::Translated;
    }
    if (!OriginalHasJapaneseLetter(originalTag, originalText)) return RunStatus::Neutral;
    if (std::ranges::equal(text, originalText)) return RunStatus::Untranslated;
    return ChangedTextKeepsJapanese(tag, text) ? RunStatus::Mixed : RunStatus::Translated;
}

RunStatus StatusOfText(ByteView tag, ByteView text)
{
    // Russian stored as the phrase editor stores it holds signs (— 0x97)
    // that lead kanji; its typed reading tells them apart.
    const RunStatus byUnits = StatusOfUnits(tag, text);
    if (byUnits != RunStatus::Translated && ReadsAsRussian(tag, text)) return RunStatus::Translated;
    return byUnits;
}

RunStatus StatusOfUnits(ByteView tag, ByteView text)
{
    bool japanese = false;
    bool cyrillic = false;
    bool ambiguous = false;  // led by 0xE0-0xEA: a kanji beside Japanese letters, else a Russian one
    ForEachTextUnit(tag, text, [&](const TextUnit& unit) {
        if (IsKana(unit) || IsPlainKanjiLead(unit.first)) {
            japanese = true;
        } else if (unit.first >= 0xE0 && unit.first <= 0xEA) {
            ambiguous = true;
        } else if (IsCyrillicByte(unit.first) || IsCodePage932Cyrillic(unit)) {
            cyrillic = true;
        }
    });
    return StatusOfLetters(cyrillic || (ambiguous && !japanese), japanese);
}

RunStatus StatusOfRun(ByteView run, ByteView originalRun)
{
    // Each run is measured separately, because a renamed speaker can give the two tags different
    // lengths.
    const std::size_t tag = NamePrefixLength(run);
    const std::size_t originalTag = NamePrefixLength(originalRun);
    return StatusOfText(run.first(tag), run.subspan(tag), originalRun.first(originalTag),
                        originalRun.subspan(originalTag));
}

RunStatus StatusOfRun(ByteView run)
{
    const std::size_t tag = NamePrefixLength(run);
    return StatusOfText(run.first(tag), run.subspan(tag));
}

}  // namespace orvane
