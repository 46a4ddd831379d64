#include "TranslationSample.h"

#include "DemoGame.h"
#include "DemoText.h"
#include "Random.h"
#include "render/ReadableText.h"
#include "text/NamePrefix.h"
#include "text/TypedText.h"

#include <array>
#include <string>
#include <string_view>

namespace orvane::demo {

namespace {

// Word n of a Japanese sentence and word n of its Russian translation. Each
// Japanese word has at least three characters, each Russian word at most six
// letters, so no clean translation is more than twice its original's length.
constexpr std::array<std::string_view, 16> kJapaneseWords = {
    "朝ごはん", "雪がふる", "海のそば", "空の色", "薔薇の花", "友だちと", "静かに", "また明日",
    "地面に",   "時間が",   "家の中",   "りんご", "学校へ",   "電車で",   "先生が", "鴉の声"};
constexpr std::array<std::string_view, 16> kRussianWords = {"утро",  "снег",  "море",  "небо",  "моя",  "всё",
                                                            "ещё",   "поезд", "школа", "друг",  "тихо", "опять",
                                                            "земля", "время", "дом",   "яблоко"};
constexpr std::array<std::string_view, 3> kJapaneseEnds = {"。", "！", "？"};
constexpr std::array<std::string_view, 3> kRussianEnds = {".", "!", "?"};

struct SampleSpeaker {
    std::size_t castMember;  // in Cast()
    std::string_view russianName;
};
constexpr std::array<SampleSpeaker, 5> kSpeakers = {{
    {0, "Харуто"},
    {1, "Юки"},
    {2, "Аои"},
    {3, "Мэй"},
    {4, "Сора"},
}};

constexpr std::size_t kWordsPerSentence = 5;

// The sentence's words: the base-15 digits of the run's number, each the
// step from the word before to the next but one, so that every run below
// 15^5 has its own sentence and no word follows itself.
std::array<std::size_t, kWordsPerSentence> WordsOf(std::size_t number)
{
    constexpr std::size_t kSteps = kJapaneseWords.size() - 1;
    std::array<std::size_t, kWordsPerSentence> words{};
    std::size_t previous = kSteps;
    for (std::size_t& word : words) {
        word = (previous + 1 + number % kSteps) % kJapaneseWords.size();
        number /= kSteps;
        previous = word;
    }
    return words;
}

// "у..." -> "У...": the capital of a small Cyrillic letter (UTF-8) at the start.
std::string Capitalized(std::string_view word)
{
    std::string text(word);
    const auto lead = static_cast<unsigned char>(text[0]);
    const auto trail = static_cast<unsigned char>(text[1]);
    if (lead == 0xD0 && trail >= 0xB0) {
        text[1] = static_cast<char>(trail - 0x20);
    } else if (lead == 0xD1 && trail <= 0x8F) {
        text[0] = static_cast<char>(0xD0);
        text[1] = static_cast<char>(trail + 0x20);
    }
    return text;
}

// The words and tags in the scripts' bytes, encoded once: kana and kanji have
// no Windows-1251 codes, so the typed-text rule stores them in Shift-JIS.
struct EncodedWords {
    std::vector<Bytes> japanese;
    std::vector<Bytes> japaneseEnds;
    std::vector<Bytes> originalTags;
    std::vector<Bytes> tags;

    EncodedWords()
    {
        for (const std::string_view word : kJapaneseWords) japanese.push_back(EncodeTypedText(word, "sample"));
        for (const std::string_view end : kJapaneseEnds) japaneseEnds.push_back(ShiftJis(end));
        for (const SampleSpeaker& speaker : kSpeakers) {
            originalTags.push_back(SpeakerPrefix(Cast()[speaker.castMember], PrefixForm::FullWidth));
            tags.push_back(BuildNamePrefix(EncodeTypedText(speaker.russianName, "sample")));
        }
    }
};

const EncodedWords& Encoded()
{
    static const EncodedWords words;
    return words;
}

void Append(Bytes& bytes, const Bytes& more)
{
    bytes.insert(bytes.end(), more.begin(), more.end());
}

Bytes JapaneseSentence(std::size_t number)
{
    Bytes bytes;
    for (const std::size_t word : WordsOf(number)) Append(bytes, Encoded().japanese[word]);
    Append(bytes, Encoded().japaneseEnds[number % kJapaneseEnds.size()]);
    return bytes;
}

std::string RussianWords(std::size_t number, std::size_t from, std::size_t to)
{
    const auto words = WordsOf(number);
    std::string text;
    for (std::size_t at = from; at < to; ++at) {
        if (at != from) text += ' ';
        text += at == 0 ? Capitalized(kRussianWords[words[at]]) : std::string(kRussianWords[words[at]]);
    }
    return text;
}

std::string_view RussianEnd(std::size_t number)
{
    return kRussianEnds[number % kRussianEnds.size()];
}

// A translation's bytes and the text as it was typed.
struct Sentence {
    Bytes bytes;
    std::string typed;
};

Sentence RussianSentence(std::size_t number)
{
    std::string typed = RussianWords(number, 0, kWordsPerSentence) + std::string(RussianEnd(number));
    return {RussianText(typed), typed};
}

// Two Russian words, the Japanese third word, and the Russian rest.
Sentence MixedSentence(std::size_t number)
{
    std::string typed = RussianWords(number, 0, 2);
    Bytes bytes = RussianText(typed);
    Append(bytes, Encoded().japanese[WordsOf(number)[2]]);
    typed += kJapaneseWords[WordsOf(number)[2]];
    std::string rest(1, ' ');  // built up, not "literal + string": GCC 12 warns wrongly about the latter
    rest += RussianWords(number, 3, kWordsPerSentence);
    rest += RussianEnd(number);
    Append(bytes, RussianText(rest));
    return {bytes, typed + rest};
}

enum class Kind { Neutral, Translated, Mixed, Untouched };

Kind KindOf(std::size_t number, const TranslationSampleShape& shape, Random& random)
{
    if (shape.neutralEvery != 0 && number % shape.neutralEvery == shape.neutralEvery - 1) return Kind::Neutral;
    const unsigned draw = random.Below(100);
    if (draw < shape.translatedPercent) return Kind::Translated;
    if (draw < shape.translatedPercent + shape.mixedPercent) return Kind::Mixed;
    return Kind::Untouched;
}

TranslationRun MakeRun(std::size_t number, Kind kind)
{
    TranslationRun run;
    if (number % 4 != 3) {
        run.originalTag = Encoded().originalTags[number % kSpeakers.size()];
        run.tag = Encoded().tags[number % kSpeakers.size()];
    }
    run.originalText = kind == Kind::Neutral ? ShiftJis("……") : JapaneseSentence(number);
    run.originalReadable = ReadableOriginalText(run.originalText);
    Sentence translation{run.originalText, run.originalReadable};
    if (kind == Kind::Translated) translation = RussianSentence(number);
    if (kind == Kind::Mixed) translation = MixedSentence(number);
    run.text = std::move(translation.bytes);
    run.readable = std::move(translation.typed);
    run.status = StatusOfText(run.tag, run.text, run.originalTag, run.originalText);
    return run;
}

}  // namespace

std::vector<TranslationRun> MakeTranslationSample(const TranslationSampleShape& shape)
{
    const std::vector<std::string> names = DemoScriptNames();
    Random random(0x73616D706C65ull);
    std::vector<TranslationRun> runs;
    runs.reserve(shape.runs);
    std::size_t script = SIZE_MAX;
    std::uint32_t line = 0;
    std::uint32_t address = 0;
    for (std::size_t number = 0; number < shape.runs; ++number) {
        const std::size_t scriptOfRun = number * shape.scripts / shape.runs;
        if (scriptOfRun != script) {
            script = scriptOfRun;
            line = 0;
            address = 0x10;
        }
        TranslationRun run = MakeRun(number, KindOf(number, shape, random));
        run.script = names[script];
        run.line = ++line;
        run.address = address;
        // The opcode and the terminator around the text, and a short instruction after it.
        address += static_cast<std::uint32_t>(run.tag.size() + run.text.size() + 2 + 6);
        runs.push_back(std::move(run));
    }
    return runs;
}

}  // namespace orvane::demo
