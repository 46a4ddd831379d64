#include "text/SpellingCheck.h"

#include "text/TextUnits.h"
#include "base/Utf8.h"
#include "render/CyrillicMap.h"

#include <algorithm>

namespace orvane {

namespace {

constexpr std::uint8_t kBlank = 0x20;
constexpr std::uint8_t kYa = 0xFF;
constexpr char kHyphen = '-';
constexpr char kWordEnd = ' ';
constexpr char kPieceEnd = '|';  // the blank of a unit 0x20 0xFF
constexpr char kJapanese = '#';  // a Japanese letter
constexpr std::size_t kSuggestionsShown = 3;

// The Windows-1251 letters of the Cyrillic set: 0xC0-0xFF are А-я in
// Unicode order, 0xA8 is Ё and 0xB8 is ё.
char32_t CyrillicLetter(std::uint8_t byte)
{
    if (byte == 0xA8) return U'Ё';
    if (byte == 0xB8) return U'ё';
    return U'А' + (byte - 0xC0);
}

// The Cyrillic row of code page 932, where Fit keeps a letter that cannot
// pair (a lone "я" above all): А..Я are 0x8440..0x8460 with Ё at 0x8446, а..я
// 0x8470..0x8491 with ё at 0x8476 and no letter at 0x847F. 0 for any other unit.
char32_t CodePageCyrillicLetter(const TextUnit& unit)
{
    if (unit.first != 0x84) return 0;
    const unsigned code = unit.second;
    if (code >= 0x40 && code <= 0x60) {
        if (code == 0x46) return U'Ё';
        return U'А' + (code - 0x40 - (code > 0x46 ? 1 : 0));
    }
    if (code >= 0x70 && code <= 0x91 && code != 0x7F) {
        if (code == 0x76) return U'ё';
        return U'а' + (code - 0x70 - (code > 0x76 ? 1 : 0) - (code > 0x7F ? 1 : 0));
    }
    return 0;
}

bool IsDoubleByteLead(std::uint8_t byte)
{
    return byte >= 0x81 && byte <= 0x9F;
}

// Kana and the kanji whose leads no Cyrillic letter shares.
bool IsJapaneseLetter(const TextUnit& unit)
{
    if (unit.first == 0x82) return unit.second >= 0x9F && unit.second <= 0xF1;
    if (unit.first == 0x83) return unit.second >= 0x40 && unit.second <= 0x96;
    return unit.first >= 0x88 && unit.first <= 0x9F;
}

bool IsAsciiLetter(std::uint8_t byte)
{
    return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z');
}

// Appends one typed byte to the reading: its letter, the hyphen, or a word end.
void AppendByte(std::string& reading, std::uint8_t byte)
{
    if (IsCyrillicByte(byte)) {
        AppendUtf8(reading, CyrillicLetter(byte));
    } else {
        reading += byte == kHyphen ? kHyphen : kWordEnd;
    }
}

void AppendUnit(std::string& reading, const TextUnit& unit)
{
    if (unit.hasSecond && unit.first == kBlank && unit.second == kYa) {
        if (unit.firstInText) reading += kPieceEnd;
        AppendUtf8(reading, U'я');
    } else if (const char32_t letter = unit.hasSecond ? CodePageCyrillicLetter(unit) : 0) {
        AppendUtf8(reading, letter);
    } else if (unit.hasSecond && IsDoubleByteLead(unit.first)) {
        reading += IsJapaneseLetter(unit) ? kJapanese : kWordEnd;  // a Shift-JIS character
    } else if (unit.hasSecond && IsCyrillicByte(unit.first) && IsAsciiLetter(unit.second)) {
        reading += kWordEnd;  // a kanji led by 0xE0-0xEF (a Russian letter and a Latin one are no word)
    } else {
        if (unit.firstInText) AppendByte(reading, unit.first);
        if (unit.hasSecond) AppendByte(reading, unit.second);
    }
}

std::string WithoutYo(std::string word)
{
    for (std::size_t at = 0; at + 1 < word.size(); ++at) {
        if (word[at] == '\xD1' && word[at + 1] == '\x91') {  // ё -> е
            word[at] = '\xD0';
            word[at + 1] = '\xB5';
        } else if (word[at] == '\xD0' && word[at + 1] == '\x81') {  // Ё -> Е
            word[at + 1] = '\x95';
        }
    }
    return word;
}

std::string UnknownWordMessage(const std::string& word, const std::vector<std::string>& suggestions)
{
    std::string message = "unknown word \"" + word + "\"";
    if (suggestions.empty()) return message;
    message += " (perhaps: ";
    const std::size_t shown = std::min(suggestions.size(), kSuggestionsShown);
    for (std::size_t at = 0; at < shown; ++at) {
        if (at != 0) message += ", ";
        message += suggestions[at];
    }
    return message + ")";
}

// `text` cut at every `separator`, the empty pieces left out.
std::vector<std::string_view> Split(std::string_view text, char separator)
{
    std::vector<std::string_view> pieces;
    std::size_t at = 0;
    while (at <= text.size()) {
        const std::size_t end = std::min(text.find(separator, at), text.size());
        if (end > at) pieces.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return pieces;
}

std::string_view WithoutOuterHyphens(std::string_view word)
{
    while (!word.empty() && word.front() == kHyphen) word.remove_prefix(1);
    while (!word.empty() && word.back() == kHyphen) word.remove_suffix(1);
    return word;
}

}  // namespace

std::vector<WordPieces> RussianWords(ByteView tag, ByteView text)
{
    std::string reading;
    ForEachTextUnit(tag, text, [&](const TextUnit& unit) { AppendUnit(reading, unit); });
    std::vector<WordPieces> words;
    for (const std::string_view run : Split(reading, kWordEnd)) {
        // Letters right beside a Japanese letter may be a kanji led by
        // 0xE0-0xEF, which reads as two Cyrillic letters: no word to check.
        if (run.find(kJapanese) != std::string_view::npos) continue;
        WordPieces pieces;
        for (const std::string_view piece : Split(run, kPieceEnd)) {
            const std::string_view word = WithoutOuterHyphens(piece);
            if (!word.empty()) pieces.emplace_back(word);
        }
        if (!pieces.empty()) words.push_back(std::move(pieces));
    }
    return words;
}

bool SpellingCheck::IsKnown(const std::string& word)
{
    const auto [entry, added] = known_.try_emplace(word, false);
    if (added) entry->second = speller_.IsKnown(word);
    return entry->second;
}

std::vector<std::string> SpellingCheck::WordsOf(const WordPieces& pieces)
{
    std::vector<std::string> words{pieces.front()};
    for (std::size_t at = 1; at < pieces.size(); ++at) {
        std::string joined = words.back() + pieces[at];
        if (IsKnown(joined)) {
            words.back() = std::move(joined);
        } else {
            words.push_back(pieces[at]);
        }
    }
    return words;
}

std::vector<std::string> SpellingCheck::Problems(ByteView tag, ByteView text)
{
    std::vector<std::string> problems;
    std::vector<std::string> words;
    for (const WordPieces& pieces : RussianWords(tag, text)) {
        for (std::string& word : WordsOf(pieces)) words.push_back(std::move(word));
    }
    for (const std::string& word : words) {
        const std::string& verdict = VerdictOn(word);
        if (!verdict.empty() && std::find(problems.begin(), problems.end(), verdict) == problems.end()) {
            problems.push_back(verdict);
        }
    }
    return problems;
}

const std::string& SpellingCheck::VerdictOn(const std::string& word)
{
    const auto known = verdicts_.find(word);
    if (known != verdicts_.end()) return known->second;
    std::string verdict;
    if (!IsKnown(word)) {
        const std::string plain = WithoutYo(word);
        if (plain == word || !IsKnown(plain)) verdict = UnknownWordMessage(word, speller_.Suggest(word));
    }
    return verdicts_.emplace(word, std::move(verdict)).first->second;
}

}  // namespace orvane
