#include "text/TypedReading.h"

#include "base/Hex.h"
#include "base/Utf8.h"
#include "render/CodePage932.h"
#include "render/CyrillicMap.h"
#include "render/ReadableText.h"
#include "text/Fit.h"
#include "text/RunStatus.h"
#include "text/StandIns.h"
#include "text/TextUnits.h"
#include "text/TypedText.h"

#include <algorithm>
#include <array>
#include <limits>
#include <memory>

namespace orvane {

namespace {

constexpr std::uint8_t kBlank = 0x20;
constexpr std::uint8_t kSmallYaByte = 0xFF;
constexpr char32_t kSmallYa = U'я';

char32_t Windows1251(std::uint8_t byte)
{
    return Windows1251Character(byte);
}

bool InWindows1251(char32_t character)
{
    return Windows1251Byte(character).has_value();
}

bool IsRussianLetter(char32_t character)
{
    return (character >= U'А' && character <= U'я') || character == U'Ё' || character == U'ё';
}

bool IsCyrillic(char32_t character)
{
    return character >= 0x400 && character <= 0x4FF;
}

bool IsKanji(char32_t character)
{
    return (character >= 0x4E00 && character <= 0x9FFF) || (character >= 0x3400 && character <= 0x4DBF) ||
           (character >= 0xF900 && character <= 0xFAFF);
}

bool IsKana(char32_t character)
{
    return character >= 0x3040 && character <= 0x30FF;
}

// Japanese punctuation and the full-width forms of the Japanese keyboard.
bool IsJapanesePunctuation(char32_t character)
{
    return (character >= 0x3000 && character <= 0x303F) || (character >= 0xFF01 && character <= 0xFF60) ||
           (character >= 0xFFE0 && character <= 0xFFE5);
}

bool IsJapanese(char32_t character)
{
    return IsKana(character) || IsKanji(character) || IsJapanesePunctuation(character) ||
           (character >= 0xFF61 && character <= 0xFF9F);
}

// How the editor's decoding weighs a reading: what a character costs (twice
// over, to keep the weights whole) and the script it belongs to. Switching
// between scripts costs SwitchCost; a neutral character (ASCII signs,
// signs) belongs to neither. A byte read as "\xNN" costs the most.
enum Script : std::uint8_t { kNeutral = 0, kRussian = 1, kJapanese = 2, kLatin = 3 };
constexpr std::size_t kScripts = 4;

// What leaving one script for another costs: Russian and Japanese meet
// seldom, Latin letters and Japanese a little more often, Latin letters and
// Russian all the time.
constexpr std::int32_t SwitchCost(std::size_t from, std::size_t to)
{
    if (from == kNeutral || to == kNeutral || from == to) return 0;
    if ((from == kRussian && to == kJapanese) || (from == kJapanese && to == kRussian)) return 8;
    if (from == kLatin || to == kLatin) return (from == kJapanese || to == kJapanese) ? 4 : 0;
    return 0;
}
constexpr std::int32_t kEscape = 40;
constexpr std::int32_t kUnreachable = std::numeric_limits<std::int32_t>::max() / 2;

struct Weight {
    std::int32_t cost = 0;
    Script script = kNeutral;
};

// A byte the editor stored as Windows-1251.
Weight SingleByteWeight(char32_t character)
{
    if (character < 0x80) {
        const bool latin = (character >= U'A' && character <= U'Z') || (character >= U'a' && character <= U'z');
        return {0, latin ? kLatin : kNeutral};
    }
    if (IsRussianLetter(character)) return {0, kRussian};
    if (IsCyrillic(character)) return {8, kRussian};  // Ђ, Ў, Ї...: not in Russian text
    switch (character) {
    case U'—':
    case U'–':
    case U'«':
    case U'»':
    case U'„':
    case U'“':
    case U'”':
    case U'‘':
    case U'’':
    case U'…':
    case U'№':
    case U'•':
    case U'‚': return {2, kNeutral};
    case U'\u00A0':
    case U'\u00AD': return {6, kNeutral};
    default: return {6, kNeutral};
    }
}

// A Shift-JIS pair, which the editor stores only for a character that
// Windows-1251 lacks; Fit's lone Cyrillic letters are its Shift-JIS codes.
Weight PairWeight(char32_t character)
{
    if (IsKana(character)) return {0, kJapanese};
    if (IsJapanesePunctuation(character)) return {0, kNeutral};
    if (IsCyrillic(character)) return {2, kRussian};
    if (IsKanji(character)) return {3, kJapanese};
    if (InWindows1251(character)) return {4, kNeutral};
    return {4, kNeutral};
}

bool IsKanaUnit(std::uint8_t first, std::uint8_t second)
{
    return (first == 0x82 && second >= 0x9F && second <= 0xF1) || (first == 0x83 && second >= 0x40 && second <= 0x96);
}

// A unit of Japanese text: kana, a kanji whose lead byte the page does not
// take for a letter, or the corner brackets and stops 、。「」『』.
bool IsJapaneseUnit(std::uint8_t first, std::uint8_t second)
{
    if (IsKanaUnit(first, second)) return true;
    if (first == 0x81) return second == 0x41 || second == 0x42 || (second >= 0x75 && second <= 0x78);
    return first >= 0x88 && first <= 0x9F && GetCodePage932().DoubleByte(first, second) != CodePage932::kNoCharacter;
}

// The page reads every unit led by 0xE0..0xEF as two letters, and some of
// them are kanji too: beside a unit of Japanese text such a unit is left to
// the editor's decoding, which weighs both readings by their neighbours.
bool KanjiOrLettersBesideJapanese(ByteView units)
{
    const CodePage932& table = GetCodePage932();
    const std::size_t count = units.size() / 2;
    const auto japanese = [&](std::size_t unit) { return IsJapaneseUnit(units[2 * unit], units[2 * unit + 1]); };
    for (std::size_t unit = 0; unit < count; ++unit) {
        const std::uint8_t first = units[2 * unit];
        if (first < 0xE0 || first > 0xEF || table.DoubleByte(first, units[2 * unit + 1]) == CodePage932::kNoCharacter) {
            continue;
        }
        if ((unit > 0 && japanese(unit - 1)) || (unit + 1 < count && japanese(unit + 1))) return true;
    }
    return false;
}

enum Step : std::uint8_t { kNone = 0, kSingle = 1, kPair = 2, kEscaped = 3 };

bool IsHexDigit(char32_t character)
{
    return (character >= U'0' && character <= U'9') || (character >= U'A' && character <= U'F') ||
           (character >= U'a' && character <= U'f');
}

}  // namespace

TypedReader::TypedReader(Speller* speller) : speller_(speller) {}
TypedReader::~TypedReader() = default;
TypedReader::TypedReader(TypedReader&&) noexcept = default;
TypedReader& TypedReader::operator=(TypedReader&&) noexcept = default;

bool TypedReader::IsKnown(const std::string& word)
{
    if (const auto found = known_.find(word); found != known_.end()) return found->second;
    const bool known = speller_->IsKnown(word);
    known_.emplace(word, known);
    return known;
}

std::string TypedReader::Text(ByteView tag, ByteView text)
{
    if (!ReadAsFit(tag, text)) {
        ReadAsEditor(text);
        // The blank that pads the run's last unit.
        const bool padded = (tag.size() + text.size()) % 2 == 0 && !text.empty() && text.back() == kBlank;
        if (padded && !pieces_.empty() && !pieces_.back().escaped && pieces_.back().at == text.size() - 1) {
            pieces_.pop_back();
        }
        DropBlanksBeforeYa(text, tag.size());
    }
    return Written();
}

std::string TypedReader::Tag(ByteView tag)
{
    if (tag.size() >= 2 && tag[0] == 0x81 && tag[1] == 0x6D) return ReadableOriginalText(tag);
    ReadAsEditor(tag);
    DropBlanksBeforeYa(tag, 0);
    return Written();
}

std::string TypedReader::Name(ByteView name)
{
    ReadAsEditor(name);
    if (!pieces_.empty() && name.back() == kBlank && !pieces_.back().escaped && pieces_.back().at == name.size() - 1) {
        pieces_.pop_back();
    }
    DropBlanksBeforeYa(name, 0);
    return Written();
}

// Behind a tag of odd length the text's first byte shares a unit with the
// tag's last; Fit puts an ASCII character there, which the page shows as it
// is, and lays out the rest in whole units.
bool TypedReader::ReadAsFit(ByteView tag, ByteView text)
{
    pieces_.clear();
    ByteView units = text;
    if (tag.size() % 2 != 0 && !text.empty()) {
        if (text[0] <= 0x20 || text[0] >= 0x7F || text[0] == '"') return false;
        pieces_.push_back({text[0], 0, false});
        units = text.subspan(1);
    }
    if (!PageCharacters(units, shown_, page_)) return false;
    const std::u32string* const shown = &shown_;
    // Fit lays a kanji out as its own code, the editor's "—Д" as the same
    // bytes: a kanji with nothing Japanese beside it is left to the editor's
    // decoding, which follows the neighbours.
    const bool kanji = std::any_of(shown->begin(), shown->end(), IsKanji);
    if (kanji && std::none_of(shown->begin(), shown->end(),
                              [](char32_t c) { return IsKana(c) || (c > 0x3000 && c <= 0x303F); })) {
        return false;
    }
    if (KanjiOrLettersBesideJapanese(units)) return false;
    // The bytes of « » № and the other Windows-1251 signs from 0xA1 to 0xBF
    // are half-width katakana to the page, and Fit keeps text that reads as
    // typed so: in translated text they are the signs.
    if (std::any_of(shown->begin(), shown->end(), [](char32_t c) { return c >= 0xFF61 && c <= 0xFF9F; })) {
        return false;
    }
    std::string& candidate = candidate_;
    candidate.clear();
    characters_.clear();
    const std::size_t first = pieces_.size();
    for (const char32_t character : *shown) {
        const char32_t typed = ReadBackForm(character);
        if (typed < 0x20 || typed == 0x7F) return false;
        characters_.push_back({typed, candidate.size(), true});
        AppendUtf8(candidate, typed);
        pieces_.push_back({typed, 0, false});
    }
    // No encoder of its own: Fit takes its tables for all but a few signs,
    // and opening the converters would cost more than most readings.
    if (!fitCheck_.LaysOutAs(candidate, characters_, units)) return false;
    // An ASCII sign and a blank end the run: the editor's padding.
    const bool padded = units.size() >= 2 && units.back() == kBlank && !IsCyrillicByte(units[units.size() - 2]);
    if (padded && pieces_.size() > first && pieces_.back().character == U' ') pieces_.pop_back();
    return true;
}

// The cheapest reading of the editor's bytes: at every byte a Windows-1251
// character, a Shift-JIS pair or a byte shown "\xNN", weighed by what the
// character is and whether it leaves the script of the characters before it.
void TypedReader::ReadAsEditor(ByteView text)
{
    pieces_.clear();
    if (ReadAsPlainRussian(text)) return;
    const std::size_t n = text.size();
    cost_.assign((n + 1) * kScripts, kUnreachable);
    step_.assign((n + 1) * kScripts * 2, kNone);  // per state: the step taken into it and the script before it
    cost_[0] = 0;
    const CodePage932& table = GetCodePage932();
    auto relax = [&](std::size_t from, std::size_t script, std::size_t to, Weight weight, Step step) {
        const std::size_t next = weight.script == kNeutral ? script : std::size_t{weight.script};
        std::int32_t cost = cost_[from * kScripts + script] + weight.cost;
        cost += SwitchCost(script, weight.script);
        const std::size_t state = to * kScripts + next;
        if (cost < cost_[state]) {
            cost_[state] = cost;
            step_[2 * state] = step;
            step_[2 * state + 1] = static_cast<std::uint8_t>(script);
        }
    };
    for (std::size_t at = 0; at < n; ++at) {
        const std::uint8_t byte = text[at];
        const char32_t single = Windows1251(byte);
        const char32_t pair = at + 1 < n && byte >= 0x81 ? table.DoubleByte(byte, text[at + 1])
                                                         : CodePage932::kNoCharacter;
        for (std::size_t script = 0; script < kScripts; ++script) {
            if (cost_[at * kScripts + script] >= kUnreachable) continue;
            if (single != 0) relax(at, script, at + 1, SingleByteWeight(single), kSingle);
            if (pair != CodePage932::kNoCharacter) relax(at, script, at + 2, PairWeight(pair), kPair);
            relax(at, script, at + 1, {kEscape, kNeutral}, kEscaped);
        }
    }
    // Back from the cheapest end.
    std::size_t script = 0;
    for (std::size_t s = 1; s < kScripts; ++s) {
        if (cost_[n * kScripts + s] < cost_[n * kScripts + script]) script = s;
    }
    for (std::size_t at = n; at > 0;) {
        const std::size_t state = at * kScripts + script;
        const Step step = static_cast<Step>(step_[2 * state]);
        script = step_[2 * state + 1];
        const std::size_t length = step == kPair ? 2 : 1;
        at -= length;
        if (step == kPair) {
            pieces_.push_back({table.DoubleByte(text[at], text[at + 1]), static_cast<std::uint32_t>(at), false});
        } else if (step == kSingle) {
            pieces_.push_back({Windows1251(text[at]), static_cast<std::uint32_t>(at), false});
        } else {
            pieces_.push_back({text[at], static_cast<std::uint32_t>(at), true});
        }
    }
    std::reverse(pieces_.begin(), pieces_.end());
}

// Text of Russian letters, ASCII and the common signs of Russian text, no
// two signs side by side and no byte that leads kana, Japanese punctuation
// or a Cyrillic code of Shift-JIS (0x81..0x84): every Shift-JIS pair in it
// costs more than its two bytes read alone (a kanji 3, the two bytes at most
// 2, and no switch of script), so the cheapest reading is byte by byte.
bool TypedReader::ReadAsPlainRussian(ByteView text)
{
    // Each byte's Windows-1251 character and what it costs read alone.
    struct Single {
        char32_t character = 0;
        std::int32_t cost = 0;
    };
    static const std::array<Single, 256> singles = [] {
        std::array<Single, 256> table;
        for (std::size_t byte = 0; byte < table.size(); ++byte) {
            const char32_t character = Windows1251(static_cast<std::uint8_t>(byte));
            table[byte] = {character, character == 0 ? 0 : SingleByteWeight(character).cost};
        }
        return table;
    }();
    bool sign = false;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const std::uint8_t byte = text[at];
        if (byte >= 0x81 && byte <= 0x84) return false;
        const Single& single = singles[byte];
        if (single.character == 0) return false;
        if (single.cost > 2 || (single.cost == 2 && sign)) return false;
        sign = single.cost == 2;
    }
    pieces_.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        pieces_.push_back({singles[text[at]].character, static_cast<std::uint32_t>(at), false});
    }
    return true;
}

// The lead-byte rule put a blank before every "я" that would have led a
// unit; such a blank is a unit's first byte with "я" (0xFF) second.
void TypedReader::DropBlanksBeforeYa(ByteView text, std::size_t runOffset)
{
    for (std::size_t i = 0; i + 1 < pieces_.size(); ++i) {
        const Piece& blank = pieces_[i];
        const std::size_t at = blank.at;
        if (blank.escaped || blank.character != U' ' || (runOffset + at) % 2 != 0 || at + 1 >= text.size() ||
            text[at + 1] != kSmallYaByte || pieces_[i + 1].character != kSmallYa || pieces_[i + 1].escaped) {
            continue;
        }
        if (DropsBlankBefore(i)) pieces_.erase(pieces_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

bool TypedReader::DropsBlankBefore(std::size_t blank)
{
    std::string before;
    std::size_t from = blank;
    while (from > 0 && IsCyrillic(pieces_[from - 1].character) && !pieces_[from - 1].escaped) --from;
    for (std::size_t i = from; i < blank; ++i) AppendUtf8(before, pieces_[i].character);
    if (before.empty()) {
        // Nothing before it but the start, a second blank or an opening
        // bracket or quote: the editor's. Behind a closing sign (",", "!")
        // a blank is typed.
        if (blank == 0) return true;
        const Piece& previous = pieces_[blank - 1];
        const char32_t c = previous.character;
        return !previous.escaped && (c == U' ' || c == U'«' || c == U'„' || c == U'“' || c == U'(' || c == U'[' ||
                                     c == U'{' || c == U'"' || c == U'\'' || c == U'‘');
    }
    if (!speller_) return false;
    std::string joined = before;
    for (std::size_t i = blank + 1; i < pieces_.size() && IsCyrillic(pieces_[i].character) && !pieces_[i].escaped;
         ++i) {
        AppendUtf8(joined, pieces_[i].character);
    }
    return IsKnown(joined) && !IsKnown(before);
}

std::string TypedReader::Written() const
{
    std::string text;
    text.reserve(pieces_.size() * 2);
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        const Piece& piece = pieces_[i];
        if (piece.escaped) {
            text += "\\x";
            AppendUpperHexByte(text, static_cast<std::uint8_t>(piece.character));
            continue;
        }
        // A typed backslash that the notation would take for a byte.
        if (piece.character == U'\\' && i + 3 < pieces_.size() && !pieces_[i + 1].escaped &&
            pieces_[i + 1].character == U'x' && !pieces_[i + 2].escaped && IsHexDigit(pieces_[i + 2].character) &&
            !pieces_[i + 3].escaped && IsHexDigit(pieces_[i + 3].character)) {
            text += '\\';
        }
        AppendUtf8(text, piece.character);
    }
    return text;
}

std::string TypedReading(ByteView tag, ByteView text, Speller* speller)
{
    TypedReader reader(speller);
    return reader.Text(tag, text);
}

bool ReadsAsRussian(ByteView tag, ByteView text)
{
    bool kana = false;
    bool letterByte = false;
    ForEachTextUnit(tag, text, [&](const TextUnit& unit) {
        kana = kana || (unit.hasSecond && unit.first == 0x82 && unit.second >= 0x9F && unit.second <= 0xF1) ||
               (unit.hasSecond && unit.first == 0x83 && unit.second >= 0x40 && unit.second <= 0x96);
        letterByte = letterByte || IsCyrillicByte(unit.first) || IsCyrillicByte(unit.second) || unit.first == 0x84;
    });
    if (kana || !letterByte) return false;
    TypedReader reader;
    const std::string reading = reader.Text(tag, text);
    std::size_t letters = 0;
    for (std::size_t at = 0; at < reading.size();) {
        const char32_t character = NextCodePoint(reading, at);
        if (IsJapanese(character)) return false;
        if (IsCyrillic(character)) ++letters;
    }
    // One letter is too little to tell a translation from a Japanese sign
    // whose lead byte is a letter.
    return letters >= 2;
}

std::string ReadRunText(TypedReader& reader, const RunBeside& run)
{
    if (run.originalText) {
        const ByteView original = *run.originalText;
        const bool same = std::equal(run.text.begin(), run.text.end(), original.begin(), original.end());
        if (same && !run.originalIsRussian) return ReadableOriginalText(run.text);
    } else if (StatusOfText(run.tag, run.text) == RunStatus::Untranslated) {
        return ReadableOriginalText(run.text);
    }
    return reader.Text(run.tag, run.text);
}

}  // namespace orvane
