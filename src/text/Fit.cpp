#include "text/Fit.h"

#include "base/Errors.h"
#include "base/Hex.h"
#include "base/Utf8.h"
#include "render/CodePage932.h"
#include "render/ReadableText.h"
#include "text/RunText.h"
#include "text/StandIns.h"
#include "text/TypedText.h"

#include <algorithm>
#include <array>

namespace orvane {

namespace {

constexpr std::uint8_t kBlank = 0x20;
constexpr char32_t kSmallYa = U'я';

// The Windows-1251 byte of a Russian letter (the Cyrillic set of the page), 0
// for any other character.
std::uint8_t LetterByte(char32_t character)
{
    if (character >= U'А' && character <= U'я') return static_cast<std::uint8_t>(0xC0 + (character - U'А'));
    if (character == U'Ё') return 0xA8;
    if (character == U'ё') return 0xB8;
    return 0;
}

bool IsPrintableAscii(char32_t character)
{
    return character >= 0x20 && character < 0x7F;
}

bool IsControl(char32_t character)
{
    return character < 0x20 || (character >= 0x7F && character < 0xA0);
}

// The two-byte code page 932 code the page reads as `character` when it
// stands first in a unit: its lead byte must be below the Cyrillic set.
std::optional<std::uint16_t> UsableCode(char32_t character)
{
    const std::optional<std::uint16_t> code = GetCodePage932().CodeOf(character);
    if (!code || *code < 0x8140 || *code >= 0xA000) return std::nullopt;
    return code;
}

// "0xNN", or "\xNN" as the page writes a byte it cannot read.
std::string HexByte(unsigned value, const char* prefix = "0x")
{
    std::string text = prefix;
    AppendUpperHexByte(text, static_cast<std::uint8_t>(value));
    return text;
}

// What one character is to the layout: the byte it pairs with (a letter's or
// an ASCII character's own), and the unit it fills when it stands alone.
struct CharacterLayout {
    char32_t character = 0;
    char32_t shownAlone = 0;
    std::uint8_t letter = 0;  // its Windows-1251 letter byte, or 0
    bool ascii = false;
    std::uint8_t alone[2] = {0, 0};
};

CharacterLayout AloneAsCode(char32_t character, std::uint16_t code, char32_t shown, bool ascii = false)
{
    return {character, shown, 0, ascii, {static_cast<std::uint8_t>(code >> 8), static_cast<std::uint8_t>(code & 0xFF)}};
}

// The layout of a character that is not a control character; nothing when no
// unit shows it.
std::optional<CharacterLayout> LayOutCharacter(char32_t character, bool opensWord)
{
    if (character == U'"') {
        // A straight double quote stands alone as the opening or closing
        // quote, never paired with its ASCII neighbours: the reading gives
        // back the Russian quotes, and laying those out again stores it alike.
        const char32_t shown = opensWord ? OpeningLookAlike(character) : LookAlike(character);
        return AloneAsCode(character, *UsableCode(shown), shown);
    }
    if (character == U'‘') return AloneAsCode(character, *UsableCode(LookAlike(character)), LookAlike(character));
    if (const std::uint8_t letter = LetterByte(character); letter != 0) {
        // A lone letter is followed by a blank, which the page drops; "я"
        // cannot stand first, so it takes its code page 932 code.
        if (character != kSmallYa) return CharacterLayout{character, character, letter, false, {letter, kBlank}};
        CharacterLayout layout = AloneAsCode(character, *UsableCode(character), character);
        layout.letter = letter;
        return layout;
    }
    if (IsPrintableAscii(character)) {
        const char32_t wide = FullWidthForm(character);
        const char32_t shown = UsableCode(wide) ? wide : LookAlike(character);
        return AloneAsCode(character, *UsableCode(shown), shown, true);
    }
    if (const std::optional<std::uint16_t> code = UsableCode(character))
        return AloneAsCode(character, *code, character);
    if (const char32_t shown = LookAlike(character); shown != 0 && UsableCode(shown)) {
        return AloneAsCode(character, *UsableCode(shown), shown);
    }
    return std::nullopt;
}

// Why no unit shows a character that LayOutCharacter has no layout for.
std::string WhyNoUnitShows(char32_t character)
{
    const std::optional<std::uint16_t> code = GetCodePage932().CodeOf(character);
    if (code && *code >= 0x100) {
        return "its code page 932 code begins with " + HexByte(*code >> 8u) +
               ", a byte the page reads as a Cyrillic letter";
    }
    if (code && *code >= 0x80) return "half-width katakana do not pair on the page; type the full-width form";
    return "the page has no way to show it: it is neither a Russian letter nor a character of code page 932";
}

bool PairsWith(const CharacterLayout& first, const CharacterLayout& second)
{
    return (first.letter != 0 && first.character != kSmallYa && second.letter != 0) || (first.ascii && second.ascii);
}

FitResult Refused(std::size_t index, std::string character, std::string reason)
{
    FitResult result;
    result.refusal = FitRefusal{index + 1, std::move(character), std::move(reason)};
    return result;
}

// True when the text holds nothing but ASCII and Russian letters. Its plain
// encoding is then its Windows-1251 bytes, which read as typed only when
// every unit holds two letters (the first not "я") or two ASCII characters;
// the layout gives those very bytes then, so such text needs no other check.
bool IsAsciiAndRussianLetters(const std::vector<Utf8Character>& characters)
{
    return std::all_of(characters.begin(), characters.end(), [](const Utf8Character& character) {
        return character.point < 0x80 || LetterByte(character.point) != 0;
    });
}

// The characters whose Shift-JIS code (which the encoder takes before code
// page 932's) differs from code page 932's, or which code page 932 lacks.
bool ShiftJisDiffers(char32_t character)
{
    return character == U'¥' || character == U'‾' || character == U'〜' || character == U'‖' || character == U'−' ||
           character == U'¢' || character == U'£' || character == U'¬';
}

// The encoder's bytes for text of valid characters, taken from the tables:
// Windows-1251 first, then code page 932. Nothing for a character whose
// Shift-JIS code the converter alone knows.
std::optional<Bytes> PlainEncodingByTable(const std::vector<Utf8Character>& characters)
{
    Bytes plain;
    plain.reserve(characters.size() * 2);
    for (const Utf8Character& character : characters) {
        if (!character.valid || ShiftJisDiffers(character.point)) return std::nullopt;
        if (const std::optional<std::uint8_t> byte = Windows1251Byte(character.point)) {
            plain.push_back(*byte);
            continue;
        }
        const std::optional<std::uint16_t> code = GetCodePage932().CodeOf(character.point);
        if (!code) return std::nullopt;
        if (*code >= 0x100) plain.push_back(static_cast<std::uint8_t>(*code >> 8));
        plain.push_back(static_cast<std::uint8_t>(*code & 0xFF));
    }
    return plain;
}

// The plain encoding of other text, when it already reads as typed in whole
// units (half-width katakana, say, or a Shift-JIS character across two
// units). The encoder opens converters, which costs more than the layout, so
// it is asked only when every character is one the page can show at all.
std::optional<Bytes> PlainEncodingReadAsTyped(std::string_view typed, const std::vector<Utf8Character>& characters,
                                              TypedTextEncoder* encoder)
{
    for (const Utf8Character& character : characters) {
        if (LetterByte(character.point) == 0 && !GetCodePage932().CodeOf(character.point)) return std::nullopt;
    }
    Bytes plain;
    if (std::optional<Bytes> quick = PlainEncodingByTable(characters)) {
        plain = std::move(*quick);
    } else {
        try {
            plain = encoder ? encoder->Encode(typed, "") : EncodeTypedText(typed, "");
        } catch (const InputError&) {
            return std::nullopt;
        }
    }
    if (!IsWholeUnitText(plain) || ReadableText(plain) != typed) return std::nullopt;
    return plain;
}

// The fewest units from each position to the end, when a character at `i`
// fills a unit alone or pairs with the next one.
std::vector<std::size_t> UnitsToTheEnd(const std::vector<CharacterLayout>& layouts)
{
    const std::size_t count = layouts.size();
    std::vector<std::size_t> units(count + 1, 0);
    for (std::size_t i = count; i-- > 0;) {
        units[i] = 1 + units[i + 1];
        if (i + 1 < count && PairsWith(layouts[i], layouts[i + 1])) units[i] = std::min(units[i], 1 + units[i + 2]);
    }
    return units;
}

FitResult LayOut(const std::vector<CharacterLayout>& layouts)
{
    const std::vector<std::size_t> units = UnitsToTheEnd(layouts);
    FitResult result;
    result.stored.reserve(2 * units[0]);
    for (std::size_t i = 0; i < layouts.size();) {
        const CharacterLayout& here = layouts[i];
        // A pair wherever it leads to a shortest layout: the pairing from the left.
        if (i + 1 < layouts.size() && PairsWith(here, layouts[i + 1]) && units[i + 2] <= units[i + 1]) {
            const CharacterLayout& next = layouts[i + 1];
            result.stored.push_back(here.letter != 0 ? here.letter : static_cast<std::uint8_t>(here.character));
            result.stored.push_back(next.letter != 0 ? next.letter : static_cast<std::uint8_t>(next.character));
            i += 2;
            continue;
        }
        result.stored.insert(result.stored.end(), std::begin(here.alone), std::end(here.alone));
        if (here.shownAlone != here.character && here.shownAlone != FullWidthForm(here.character)) {
            result.substitutions.push_back({i + 1, Utf8Of(here.character), Utf8Of(here.shownAlone)});
        }
        ++i;
    }
    return result;
}

// Whether the plain encoding `plain` of `typed` reads as typed in whole units,
// as PlainEncodingReadAsTyped asks.
bool PlainReadsAsTyped(ByteView plain, std::string_view typed)
{
    return IsWholeUnitText(plain) && ReadsAsText(plain, typed);
}

// PlainEncodingReadAsTyped's candidate before its reading is checked: the
// bytes the encoder would give, or false when it would give none.
bool PlainCandidate(std::string_view typed, const std::vector<Utf8Character>& characters, Bytes& plain)
{
    for (const Utf8Character& character : characters) {
        if (LetterByte(character.point) == 0 && !GetCodePage932().CodeOf(character.point)) return false;
    }
    if (std::optional<Bytes> quick = PlainEncodingByTable(characters)) {
        plain = std::move(*quick);
        return true;
    }
    try {
        plain = EncodeTypedText(typed, "");
    } catch (const InputError&) {
        return false;
    }
    return true;
}

// LayOut compared with `target` as it goes, stopping at the first unit that
// differs or at a character no unit shows. No count of units is needed: from
// each position the fewest units to the end never grow as the position moves
// right (one unit more covers one character more), so a pair always leads
// to a shortest layout and LayOut pairs wherever a character pairs with the
// next.
//
// `ascii` holds the layouts of the printable ASCII characters, which depend
// on nothing else but for the straight double quote (kOpeningQuote: the one
// that opens a word).
constexpr std::size_t kOpeningQuote = 0x7F;
using AsciiLayouts = std::array<std::optional<CharacterLayout>, 0x80>;

AsciiLayouts LayOutAscii()
{
    AsciiLayouts ascii;
    for (char32_t character = 0x20; character < 0x7F; ++character) ascii[character] = LayOutCharacter(character, false);
    ascii[kOpeningQuote] = LayOutCharacter(U'"', true);
    return ascii;
}

bool LaysOutAsTarget(const std::vector<Utf8Character>& characters, ByteView target, const AsciiLayouts& ascii)
{
    const std::size_t count = characters.size();
    std::size_t at = 0;
    const auto layOut = [&](std::size_t i) {
        const char32_t point = characters[i].point;
        const char32_t before = i == 0 ? char32_t{0} : characters[i - 1].point;
        if (point >= 0x20 && point < 0x7F) return ascii[point == U'"' && OpensWord(before) ? kOpeningQuote : point];
        // Most of the text: a letter, which pairs or stands with a blank.
        if (const std::uint8_t letter = LetterByte(point); letter != 0 && point != kSmallYa) {
            return std::optional<CharacterLayout>(CharacterLayout{point, point, letter, false, {letter, kBlank}});
        }
        return LayOutCharacter(point, OpensWord(before));
    };
    std::optional<CharacterLayout> here = count > 0 ? layOut(0) : std::nullopt;
    for (std::size_t i = 0; i < count;) {
        if (!here || at + 2 > target.size()) return false;
        std::optional<CharacterLayout> next = i + 1 < count ? layOut(i + 1) : std::nullopt;
        if (i + 1 < count && !next) return false;
        if (next && PairsWith(*here, *next)) {
            if (target[at] != (here->letter != 0 ? here->letter : static_cast<std::uint8_t>(here->character)) ||
                target[at + 1] != (next->letter != 0 ? next->letter : static_cast<std::uint8_t>(next->character))) {
                return false;
            }
            i += 2;
            here = i < count ? layOut(i) : std::nullopt;
        } else {
            if (target[at] != here->alone[0] || target[at + 1] != here->alone[1]) return false;
            ++i;
            here = next;
        }
        at += 2;
    }
    return at == target.size();
}

}  // namespace

// FitCharacters step by step: a refusal gives nothing; a plain encoding that
// reads as typed is kept in place of the layout. The plain encoding's reading
// is checked only where it decides the answer.
bool FitLayoutCheck::LaysOutAs(std::string_view typed, const std::vector<Utf8Character>& characters, ByteView target)
{
    for (const Utf8Character& character : characters) {
        if (!character.valid || IsControl(character.point)) return false;
    }
    static const AsciiLayouts ascii = LayOutAscii();
    const bool laidOut = LaysOutAsTarget(characters, target, ascii);
    Bytes& plain = plain_;
    if (IsAsciiAndRussianLetters(characters) || !PlainCandidate(typed, characters, plain)) return laidOut;
    // A plain encoding that reads as typed is kept in place of the layout.
    if (std::equal(plain.begin(), plain.end(), target.begin(), target.end())) {
        return laidOut || PlainReadsAsTyped(plain, typed);
    }
    return laidOut && !PlainReadsAsTyped(plain, typed);
}

bool FitLaysOutAsReference(std::string_view typed, const std::vector<Utf8Character>& characters, ByteView target)
{
    const FitResult fitted = FitCharacters(typed, characters, nullptr);
    return fitted.fitted() && std::equal(fitted.stored.begin(), fitted.stored.end(), target.begin(), target.end());
}

bool FitCanFollowTag(ByteView tag)
{
    return tag.size() % 2 == 0;
}

FitResult FitTypedText(std::string_view typed)
{
    return FitTypedText(typed, nullptr);
}

FitResult FitTypedText(std::string_view typed, TypedTextEncoder* encoder)
{
    return FitCharacters(typed, SplitUtf8(typed), encoder);
}

FitResult FitCharacters(std::string_view typed, const std::vector<Utf8Character>& characters, TypedTextEncoder* encoder)
{
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const char32_t point = characters[i].point;
        if (!characters[i].valid) return Refused(i, HexByte(point, "\\x"), "the text is not valid UTF-8 here");
        if (IsControl(point)) return Refused(i, Utf8Of(point), "a control character has no place in a text run");
    }
    if (!IsAsciiAndRussianLetters(characters)) {
        if (std::optional<Bytes> plain = PlainEncodingReadAsTyped(typed, characters, encoder)) {
            FitResult kept;
            kept.stored = std::move(*plain);
            return kept;
        }
    }
    std::vector<CharacterLayout> layouts;
    layouts.reserve(characters.size());
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const char32_t before = i == 0 ? char32_t{0} : characters[i - 1].point;
        const std::optional<CharacterLayout> layout = LayOutCharacter(characters[i].point, OpensWord(before));
        if (!layout) return Refused(i, Utf8Of(characters[i].point), WhyNoUnitShows(characters[i].point));
        layouts.push_back(*layout);
    }
    return LayOut(layouts);
}

std::string DescribeRefusal(const FitRefusal& refusal)
{
    return "'" + refusal.character + "' (character " + std::to_string(refusal.position) +
           ") cannot be shown: " + refusal.reason;
}

std::string DescribeSubstitution(const FitSubstitution& substitution)
{
    return "'" + substitution.typed + "' (character " + std::to_string(substitution.position) + ") is shown as '" +
           substitution.shown + "'";
}

}  // namespace orvane
