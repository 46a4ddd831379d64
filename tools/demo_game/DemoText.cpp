#include "DemoText.h"

#include "render/CyrillicMap.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvane::demo {

namespace {

// ---------------------------------------------------------------- encodings

std::vector<char32_t> DecodeUtf8(std::string_view text)
{
    std::vector<char32_t> points;
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
        char32_t point = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int i = 1; i <= extra; ++i) point = point << 6 | (static_cast<unsigned char>(text[at + i]) & 0x3F);
        points.push_back(point);
        at += 1 + extra;
    }
    return points;
}

void AppendPair(Bytes& out, unsigned code)
{
    out.push_back(static_cast<std::uint8_t>(code >> 8));
    out.push_back(static_cast<std::uint8_t>(code & 0xFF));
}

unsigned ShiftJisCode(char32_t point)
{
    if (point >= 0x3041 && point <= 0x3093) return 0x829F + (point - 0x3041);  // hiragana
    if (point >= 0x30A1 && point <= 0x30F6) {                                  // katakana, 0x7F skipped
        const unsigned trail = 0x40 + (point - 0x30A1);
        return 0x8300 + (trail >= 0x7F ? trail + 1 : trail);
    }
    switch (point) {
    case 0x3000: return 0x8140;  // ideographic space
    case 0x3001: return 0x8141;  // 、
    case 0x3002: return 0x8142;  // 。
    case 0x30FB: return 0x8145;  // ・
    case 0xFF1A: return 0x8146;  // ：
    case 0xFF1F: return 0x8148;  // ？
    case 0xFF01: return 0x8149;  // ！
    case 0x30FC: return 0x815B;  // ー
    case 0x2026: return 0x8163;  // …
    case 0xFF3B: return 0x816D;  // ［
    case 0xFF3D: return 0x816E;  // ］
    case 0x300C: return 0x8175;  // 「
    case 0x300D: return 0x8176;  // 」
    default: throw std::logic_error("no Shift-JIS code for a demo character");
    }
}

std::uint8_t Windows1251Byte(char32_t point)
{
    if (point >= 0x20 && point < 0x7F) return static_cast<std::uint8_t>(point);
    if (point >= 0x0410 && point <= 0x044F) return static_cast<std::uint8_t>(0xC0 + (point - 0x0410));
    switch (point) {
    case 0x0401: return 0xA8;  // Ё
    case 0x0451: return 0xB8;  // ё
    case 0x00AB: return 0xAB;  // «
    case 0x00BB: return 0xBB;  // »
    case 0x2014: return 0x97;  // em dash
    default: throw std::logic_error("no Windows-1251 code for a demo character");
    }
}

// ----------------------------------------------------------- Shift-JIS text

// Kanji the demo draws at random from the JIS level 1 and level 2 rows
// (leads 0x88 to 0x9F and 0xE0 to 0xEA), with trail bytes the encoding
// allows: 0x40 to 0xFC without 0x7F, and the holes at the edges of the rows.
unsigned RandomKanji(Random& random)
{
    for (;;) {
        const unsigned lead = random.Percent(85) ? random.Between(0x88, 0x9F) : random.Between(0xE0, 0xEA);
        const unsigned trail = random.Between(0x40, 0xFC);
        if (trail == 0x7F) continue;
        if (lead == 0x88 && trail < 0x9F) continue;
        if (lead == 0x98 && trail > 0x72 && trail < 0x9F) continue;
        if (lead == 0xEA && trail > 0xA4) continue;
        return lead << 8 | trail;
    }
}

// Words of one to three kanji, the same for the whole game.
const std::vector<Bytes>& KanjiWords()
{
    static const std::vector<Bytes> words = [] {
        Random random(0x6B616E6A69ull);
        std::vector<Bytes> list(240);
        for (Bytes& word : list) {
            const int length = random.Percent(20) ? 1 : random.Percent(80) ? 2 : 3;
            for (int i = 0; i < length; ++i) AppendPair(word, RandomKanji(random));
        }
        return list;
    }();
    return words;
}

constexpr std::array kParticles = {"の", "は", "が", "を", "に", "で", "と", "も", "へ", "から", "まで", "より", "って", "だけ"};
constexpr std::array kEndings = {"る", "った", "ない", "ます", "ません", "て", "たい", "だ", "です", "よう", "れば", "かった"};
constexpr std::array kKanaWords = {"ちょっと", "やっぱり", "なんで", "ありがとう", "ごめん", "そうか", "だから", "でも",
                                   "それ", "これ", "あの", "ここ", "どこ", "いつも", "もう", "まだ", "すごい",
                                   "かわいい", "ほんとう", "きっと", "ずっと", "みんな", "なにか", "いっしょに"};
constexpr std::array kKatakanaWords = {"コーヒー", "メール", "テスト", "クラス", "ケーキ", "バス", "テレビ",
                                       "ゲーム", "カメラ", "ノート", "プール", "ピアノ", "ホーム", "デート"};
constexpr std::array kInterjections = {"えっ", "ねえ", "あの", "うーん", "まあ", "ほら", "あっ", "へえ"};
constexpr std::array kSentenceEnds = {"。", "。", "。", "。", "！", "？", "……", "。", "？"};
constexpr std::array kStockJapanese = {"……", "えっ？", "うん。", "ああ。", "そうか。", "ありがとう。", "ごめん。",
                                       "はい。", "ねえ。", "……うん。", "なに？", "ふふっ。", "……ハルト？"};

using Vocabulary = std::vector<Bytes>;

template <class Words>
Vocabulary Encode(const Words& words, Bytes (*encode)(std::string_view))
{
    Vocabulary encoded;
    for (const char* word : words) encoded.push_back(encode(word));
    return encoded;
}

// The Japanese word lists, encoded once.
struct JapaneseWords {
    Vocabulary particles = Encode(kParticles, ShiftJis);
    Vocabulary endings = Encode(kEndings, ShiftJis);
    Vocabulary kana = Encode(kKanaWords, ShiftJis);
    Vocabulary katakana = Encode(kKatakanaWords, ShiftJis);
    Vocabulary interjections = Encode(kInterjections, ShiftJis);
    Vocabulary sentenceEnds = Encode(kSentenceEnds, ShiftJis);
    Vocabulary stock = Encode(kStockJapanese, ShiftJis);
    Bytes open = ShiftJis("「");
    Bytes close = ShiftJis("」");
    Bytes comma = ShiftJis("、");
};

const JapaneseWords& Japanese()
{
    static const JapaneseWords words;
    return words;
}

void AppendBytes(Bytes& out, ByteView more)
{
    out.insert(out.end(), more.begin(), more.end());
}

// One piece of a Japanese sentence, into `token`: a noun with its particle,
// a verb stem with its ending, a kana word, or a loanword with its particle.
void JapaneseToken(Random& random, Bytes& token)
{
    const JapaneseWords& words = Japanese();
    token.clear();
    const unsigned kind = random.Below(100);
    if (kind < 45) {
        AppendBytes(token, random.Pick(KanjiWords()));
        AppendBytes(token, random.Pick(words.particles));
    } else if (kind < 68) {
        AppendPair(token, RandomKanji(random));
        AppendBytes(token, random.Pick(words.endings));
    } else if (kind < 90) {
        AppendBytes(token, random.Pick(words.kana));
    } else {
        AppendBytes(token, random.Pick(words.katakana));
        AppendBytes(token, random.Pick(words.particles));
    }
}

// -------------------------------------------------------------- Russian text

constexpr std::array kRussianWords = {
    "я", "ты", "он", "она", "мы", "вы", "они", "что", "это", "как", "где", "когда", "сегодня", "завтра",
    "школа", "снег", "небо", "ещё", "всё", "её", "идём", "пойдём", "ёлка", "тёплый", "зелёный", "хорошо",
    "давай", "знаешь", "правда", "конечно", "зачем", "почему", "подожди", "спасибо", "прости", "люблю",
    "тебя", "меня", "себя", "друг", "дом", "утро", "вечер", "ночь", "время", "поезд", "станция", "море",
    "яблоко", "моя", "твоя", "своя", "история", "пятница", "деревня", "земля", "новая", "тихо", "опять",
    "просто", "только", "может", "быть", "сказать", "думаю", "помню", "вместе", "здесь", "там", "не",
    "и", "но", "а", "в", "на", "с", "к", "по", "за", "уже", "очень", "немного", "берёза", "живём"};
constexpr std::array kRussianEnds = {".", ".", ".", "!", "?", "...", ".", "?!"};
constexpr std::array kStockRussian = {"Да.", "Что?", "Спасибо.", "Ага.", "...", "Прости.", "Хм.", "Ну да.",
                                      "Угу.", "Понятно.", "Её нет.", "Я здесь."};

// The Russian word lists, encoded once.
struct RussianWords {
    Vocabulary words = Encode(kRussianWords, Windows1251);
    Vocabulary ends = Encode(kRussianEnds, Windows1251);
    Vocabulary stock = Encode(kStockRussian, Windows1251);
    Bytes dash = Windows1251("— ");
};

const RussianWords& Russian()
{
    static const RussianWords words;
    return words;
}

// Appends Windows-1251 bytes to run text that starts on a unit boundary, as
// a careful translator lays them out: 0xFF (the letter ya) never first in a
// unit, and otherwise the two bytes of a unit of one kind, both letters or
// neither, since the page shows a unit as Cyrillic only when its first byte
// is a letter. A blank fills the unit where the kinds would meet.
bool NeedsBlankBefore(std::size_t size, std::uint8_t last, std::uint8_t byte)
{
    const bool secondOfUnit = size % 2 == 1;
    if (byte == 0xFF) return !secondOfUnit;
    return secondOfUnit && IsCyrillicByte(byte) != IsCyrillicByte(last);
}

void AppendRussianBytes(Bytes& out, ByteView bytes)
{
    for (const std::uint8_t byte : bytes) {
        if (NeedsBlankBefore(out.size(), out.empty() ? 0 : out.back(), byte)) out.push_back(' ');
        out.push_back(byte);
    }
}

// The length `bytes` would add behind the run text `line`.
std::size_t RussianCost(const Bytes& line, ByteView bytes)
{
    std::size_t end = line.size();
    std::uint8_t last = line.empty() ? 0 : line.back();
    for (const std::uint8_t byte : bytes) {
        end += NeedsBlankBefore(end, last, byte) ? 2 : 1;
        last = byte;
    }
    return end - line.size();
}

// The capital of a Windows-1251 small letter; other bytes stay.
std::uint8_t Capital(std::uint8_t letter)
{
    if (letter >= 0xE0) return static_cast<std::uint8_t>(letter - 0x20);
    return letter == 0xB8 ? 0xA8 : letter;
}

void PadToUnits(Bytes& text)
{
    if (text.size() % 2 != 0) text.push_back(' ');
}

}  // namespace

Bytes ShiftJis(std::string_view utf8)
{
    Bytes out;
    for (const char32_t point : DecodeUtf8(utf8)) AppendPair(out, ShiftJisCode(point));
    return out;
}

Bytes Windows1251(std::string_view utf8)
{
    Bytes out;
    for (const char32_t point : DecodeUtf8(utf8)) out.push_back(Windows1251Byte(point));
    return out;
}

std::span<const Speaker> Cast()
{
    static constexpr std::array<Speaker, 9> kCast = {{
        {"Haruto", "ハルト", "hr"},
        {"Yuki", "ユキ", "yk"},
        {"Aoi", "アオイ", "ao"},
        {"Mei", "メイ", "me"},
        {"Sora", "ソラ", "so"},
        {"Kaede", "カエデ", "ka"},
        {"Ren", "レン", "rn"},
        {"Hinata", "ヒナタ", "hn"},
        {"Tachibana", "タチバナ", "tc"},
    }};
    return kCast;
}

Bytes SpeakerPrefix(const Speaker& speaker, PrefixForm form)
{
    if (form == PrefixForm::Ascii) {
        // "[ Yuki] : " or "[ Aoi ] : ": a blank pads an odd name so that the
        // tag, which ends with the byte after its colon, fills whole units.
        std::string tag = "[ " + std::string(speaker.roman);
        if (speaker.roman.size() % 2 != 0) tag += ' ';
        tag += "] : ";
        return ToBytes(tag);
    }
    Bytes tag = ShiftJis("［");
    AppendBytes(tag, ShiftJis(speaker.katakana));
    AppendBytes(tag, ShiftJis("］："));
    return tag;
}

Bytes JapaneseLine(Random& random, std::size_t length, bool quoted)
{
    length -= length % 2;
    if (length < 8) return ShiftJis(length >= 4 ? "……" : length >= 2 ? "…" : "");

    const JapaneseWords& words = Japanese();
    const Bytes& end = random.Pick(words.sentenceEnds);
    const std::size_t reserve = end.size() + (quoted ? words.close.size() : 0);

    Bytes line;
    line.reserve(length);
    if (quoted) AppendBytes(line, words.open);
    if (random.Percent(12)) {
        const Bytes& interjection = random.Pick(words.interjections);
        if (line.size() + interjection.size() + words.comma.size() + reserve <= length) {
            AppendBytes(line, interjection);
            AppendBytes(line, words.comma);
        }
    }
    Bytes token;
    for (int misses = 0; misses < 3;) {
        JapaneseToken(random, token);
        if (random.Percent(18)) AppendBytes(token, words.comma);
        if (line.size() + token.size() + reserve > length) {
            ++misses;
            continue;
        }
        AppendBytes(line, token);
    }
    // A comma just before the end of the sentence reads badly.
    if (line.size() >= 2 && std::equal(words.comma.begin(), words.comma.end(), line.end() - 2)) line.resize(line.size() - 2);
    AppendBytes(line, end);
    if (quoted) AppendBytes(line, words.close);
    return line;
}

Bytes RussianLine(Random& random, std::size_t length)
{
    length -= length % 2;
    if (length < 8) return length >= 4 ? Windows1251("Да. ") : Bytes(length, ' ');

    const RussianWords& words = Russian();
    const Bytes& end = random.Pick(words.ends);
    const std::size_t reserve = end.size() + 2;  // the end mark, a blank before a moved ya, the pad to a unit

    Bytes line;
    line.reserve(length);
    if (random.Percent(15)) AppendRussianBytes(line, words.dash);
    Bytes piece;
    bool first = true;
    for (int misses = 0; misses < 3;) {
        const Bytes& word = random.Pick(words.words);
        piece.clear();
        if (!first) piece.push_back(' ');
        AppendBytes(piece, word);
        if (first) piece.front() = Capital(piece.front());
        if (!first && random.Percent(12)) piece.push_back(',');
        if (line.size() + RussianCost(line, piece) + reserve > length) {
            ++misses;
            continue;
        }
        AppendRussianBytes(line, piece);
        first = false;
    }
    if (!line.empty() && line.back() == ',') line.pop_back();
    AppendRussianBytes(line, end);
    PadToUnits(line);
    return line;
}

Bytes RussianText(std::string_view utf8)
{
    Bytes line;
    AppendRussianBytes(line, Windows1251(utf8));
    PadToUnits(line);
    return line;
}

Bytes StockLine(Random& random, bool translated)
{
    if (!translated) return random.Pick(Japanese().stock);
    Bytes line;
    AppendRussianBytes(line, random.Pick(Russian().stock));
    PadToUnits(line);
    return line;
}

}  // namespace orvane::demo
