#include "DemoText.h"

#include "base/Utf8.h"
#include "text/Fit.h"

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

constexpr std::array kParticles = {"の", "は", "が",   "を",   "に",   "で",   "と",
                                   "も", "へ", "から", "まで", "より", "って", "だけ"};
constexpr std::array kEndings = {"る",   "った", "ない", "ます", "ません", "て",
                                 "たい", "だ",   "です", "よう", "れば",   "かった"};
constexpr std::array kKanaWords = {"ちょっと", "やっぱり", "なんで", "ありがとう", "ごめん", "そうか",
                                   "だから",   "でも",     "それ",   "これ",       "あの",   "ここ",
                                   "どこ",     "いつも",   "もう",   "まだ",       "すごい", "かわいい",
                                   "ほんとう", "きっと",   "ずっと", "みんな",     "なにか", "いっしょに"};
constexpr std::array kKatakanaWords = {"コーヒー", "メール", "テスト", "クラス", "ケーキ", "バス",   "テレビ",
                                       "ゲーム",   "カメラ", "ノート", "プール", "ピアノ", "ホーム", "デート"};
constexpr std::array kInterjections = {"えっ", "ねえ", "あの", "うーん", "まあ", "ほら", "あっ", "へえ"};
constexpr std::array kSentenceEnds = {"。", "。", "。", "。", "！", "？", "……", "。", "？"};
constexpr std::array kStockJapanese = {"……",     "えっ？", "うん。",   "ああ。", "そうか。", "ありがとう。", "ごめん。",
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
    "я",      "ты",      "он",      "она",     "мы",      "вы",     "они",     "что",    "это",    "как",
    "где",    "когда",   "сегодня", "завтра",  "школа",   "снег",   "небо",    "ещё",    "всё",    "её",
    "идём",   "пойдём",  "ёлка",    "тёплый",  "зелёный", "хорошо", "давай",   "знаешь", "правда", "конечно",
    "зачем",  "почему",  "подожди", "спасибо", "прости",  "люблю",  "тебя",    "меня",   "себя",   "друг",
    "дом",    "утро",    "вечер",   "ночь",    "время",   "поезд",  "станция", "море",   "яблоко", "моя",
    "твоя",   "своя",    "история", "пятница", "деревня", "земля",  "новая",   "тихо",   "опять",  "просто",
    "только", "может",   "быть",    "сказать", "думаю",   "помню",  "вместе",  "здесь",  "там",    "не",
    "и",      "но",      "а",       "в",       "на",      "с",      "к",       "по",     "за",     "уже",
    "очень",  "немного", "берёза",  "живём"};
constexpr std::array kRussianEnds = {".", ".", ".", "!", "?", "...", ".", "?!"};
constexpr std::array kStockRussian = {"Да.", "Что?",   "Спасибо.", "Ага.",     "...",     "Прости.",
                                      "Хм.", "Ну да.", "Угу.",     "Понятно.", "Её нет.", "Я здесь."};
// What each stock line translates, in the same order: one original to a
// line, ending as the line ends.
constexpr std::array<const char*, kStockRussian.size()> kStockOriginals = {
    "はい。",   "なに？", "ありがとう。", "うん。",   "……",       "ごめん。",
    "ふふっ。", "ああ。", "……うん。",     "そうか。", "いない。", "ここにいる。"};

// Text as the translator typed it, laid out by Fit as the phrase editor's
// Fit command does. The demo's words are all Fit can show, so a refusal is a
// bug of the generator.
Bytes Fitted(const std::string& typed)
{
    FitResult fitted = FitTypedText(typed);
    if (!fitted.fitted()) throw std::logic_error("Fit refuses a demo line: " + DescribeRefusal(*fitted.refusal));
    return std::move(fitted.stored);
}

std::size_t FittedSize(const std::string& typed)
{
    return Fitted(typed).size();
}

// A word after the first, as RussianLine adds it: a blank, the word, and
// perhaps a comma.
std::string FollowingPiece(std::string_view word, bool comma)
{
    std::string piece(1, ' ');
    piece += word;
    if (comma) piece += ',';
    return piece;
}

// The word that stands in for word `drawn` when it was also drawn for the
// word before: the next in the list whose piece takes as many bytes, so that
// the line never says a word twice in a row and keeps its length, and with
// it the draws and the layout of everything after it.
std::size_t StandIn(std::size_t drawn, bool comma)
{
    const std::size_t size = FittedSize(FollowingPiece(kRussianWords[drawn], comma));
    for (std::size_t step = 1; step < kRussianWords.size(); ++step) {
        const std::size_t other = (drawn + step) % kRussianWords.size();
        if (FittedSize(FollowingPiece(kRussianWords[other], comma)) == size) return other;
    }
    return (drawn + 1) % kRussianWords.size();
}

DemoLine Translated(std::string typed)
{
    Bytes stored = Fitted(typed);
    return {std::move(stored), true, std::move(typed)};
}

// The word with its first letter in capitals (the words are small Russian letters).
std::string Capitalised(std::string_view word)
{
    std::vector<char32_t> points = DecodeUtf8(word);
    if (!points.empty() && points[0] >= U'а' && points[0] <= U'я') points[0] -= 0x20;
    if (!points.empty() && points[0] == U'ё') points[0] = U'Ё';
    std::string capitalised;
    for (const char32_t point : points) AppendUtf8(capitalised, point);
    return capitalised;
}

}  // namespace

Bytes ShiftJis(std::string_view utf8)
{
    Bytes out;
    for (const char32_t point : DecodeUtf8(utf8)) AppendPair(out, ShiftJisCode(point));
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

namespace {

// A sentence of about `length` bytes (even, at least 8) that ends with `end`,
// which may be empty.
Bytes JapaneseSentence(Random& random, std::size_t length, bool quoted, const Bytes& end)
{
    const JapaneseWords& words = Japanese();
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
    if (line.size() >= 2 && std::equal(words.comma.begin(), words.comma.end(), line.end() - 2))
        line.resize(line.size() - 2);
    AppendBytes(line, end);
    if (quoted) AppendBytes(line, words.close);
    return line;
}

// The Japanese marks that end a sentence as the Russian one ends: "？" for
// "?", "……" for "...", none for a line without a closing mark.
Bytes JapaneseEndFor(std::string_view typed)
{
    struct Ending {
        std::string_view russian;
        std::string_view japanese;
    };
    // Longest first: "?!" before "!", "..." before ".".
    static constexpr std::array<Ending, 5> kEndings = {{
        {"?!", "？！"},
        {"...", "……"},
        {"?", "？"},
        {"!", "！"},
        {".", "。"},
    }};
    for (const Ending& ending : kEndings) {
        if (typed.ends_with(ending.russian)) return ShiftJis(ending.japanese);
    }
    return {};
}

// FNV-1a: a seed that depends on the typed text alone.
std::uint64_t SeedOf(std::string_view typed)
{
    std::uint64_t hash = 0xCBF29CE484222325ull;
    for (const char c : typed) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001B3ull;
    return hash;
}

}  // namespace

Bytes JapaneseLine(Random& random, std::size_t length, bool quoted)
{
    length -= length % 2;
    if (length < 8) return ShiftJis(length >= 4 ? "……" : length >= 2 ? "…" : "");
    const Bytes& end = random.Pick(Japanese().sentenceEnds);
    return JapaneseSentence(random, length, quoted, end);
}

Bytes OriginalOf(std::string_view typed, std::size_t length, bool mayQuote)
{
    for (std::size_t stock = 0; stock < kStockRussian.size(); ++stock) {
        if (typed == kStockRussian[stock]) return ShiftJis(kStockOriginals[stock]);
    }
    length -= length % 2;
    if (length < 8) throw std::logic_error("no room for the original of a demo line");
    Random random(SeedOf(typed));
    const Bytes end = JapaneseEndFor(typed);
    // The closing bracket of a quoted line ends a sentence by itself.
    const bool quoted = mayQuote && !end.empty() && random.Percent(50);
    return JapaneseSentence(random, length, quoted, end);
}

DemoLine RussianLine(Random& random, std::size_t length)
{
    length -= length % 2;
    if (length < 8) return Translated(length >= 4 ? "Да." : std::string(length, ' '));

    const std::string end = random.Pick(kRussianEnds);
    const std::size_t endSize = FittedSize(end);
    // The layouts of the pieces side by side are a layout of the whole line,
    // so their sizes add up to at least the size of its own; the sum is
    // exact but where a comma and the blank behind it could share a unit.
    std::string line;
    std::size_t size = 0;
    if (random.Percent(15)) {
        line = "— ";
        size = FittedSize(line);
    }
    bool first = true;
    std::size_t previous = kRussianWords.size();
    for (int misses = 0; misses < 3;) {
        std::size_t drawn = random.Below(static_cast<std::uint32_t>(kRussianWords.size()));
        const bool comma = !first && random.Percent(12);
        if (drawn == previous) drawn = StandIn(drawn, comma);
        const std::string_view word = kRussianWords[drawn];
        std::string piece = first ? Capitalised(word) : std::string(1, ' ');
        if (!first) piece += word;
        if (comma) piece += ',';
        const std::size_t pieceSize = FittedSize(piece);
        if (size + pieceSize + endSize > length) {
            ++misses;
            continue;
        }
        line += piece;
        size += pieceSize;
        first = false;
        previous = drawn;
    }
    // Dropping a character never lengthens a layout.
    if (!line.empty() && line.back() == ',') line.pop_back();
    // A dash no word followed loses its blank, which would stand before the
    // closing sign; where the line would come out shorter without it
    // ("—?!"), the dash is doubled instead, so that the line keeps its length
    // and everything after it stays where it was.
    if (first && !line.empty() && line.back() == ' ') {
        const std::size_t withBlank = FittedSize(line + end);
        line.pop_back();
        if (FittedSize(line + end) < withBlank) line += "—";
    }
    return Translated(line + end);
}

Bytes RussianText(std::string_view utf8)
{
    return Fitted(std::string(utf8));
}

DemoLine StockLine(Random& random, bool translated)
{
    if (!translated) return {random.Pick(Japanese().stock), false, {}};
    return Translated(random.Pick(kStockRussian));
}

}  // namespace orvane::demo
