#include "text/TypedReading.h"

#include "Hex.h"
#include "base/Errors.h"
#include "base/Utf8.h"
#include "render/ReadableText.h"
#include "text/Fit.h"
#include "text/RunStatus.h"
#include "text/RunText.h"
#include "text/StandIns.h"
#include "text/TypedNotation.h"
#include "text/TypedText.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace orvane {
namespace {

using test::Hex;
using test::ToHex;

// A dictionary of a few words, for the blank before "я".
class FewWords : public Speller {
public:
    std::set<std::string> words{"Сегодня", "сегодня", "моя", "для", "я", "ясно", "Да", "да", "и", "мы", "тебя", "твоя"};

    bool IsKnown(const std::string& word) override { return words.contains(word); }
    std::vector<std::string> Suggest(const std::string&) override { return {}; }
};

Bytes Fitted(std::string_view typed)
{
    const FitResult fitted = FitTypedText(typed);
    EXPECT_TRUE(fitted.fitted()) << typed;
    return fitted.stored;
}

// The bytes the phrase editor stores for text typed behind `tag`.
Bytes EditorStored(ByteView tag, std::string_view typed)
{
    Bytes phrase = ComposePhrase(tag, EncodeTypedText(typed, "test"));
    PadToWholeUnits(phrase);
    return phrase;
}

std::string ReadEditorStored(std::string_view typed, Speller* speller = nullptr)
{
    const Bytes run = EditorStored({}, typed);
    return TypedReading({}, run, speller);
}

TEST(TypedReadingTest, TextLaidOutByFitReadsBackAsTyped)
{
    const char* const typed[] = {
        "Давай пойдём домой вместе.",
        "«Не ответил», — сказала она.",
        "Сегодня 3, дождь!",
        "Ёлка, ёж и мёд — всё здесь?",
        "Он сказал: «OK», и ушёл...",
        "Это Tokyo Tower - 333 метра.",
        "Я, ты, моя, твоя, для тебя.",
        "(скобки) [и] {ещё} 50% #1 @home",
        "Не так ли? Ну... Ладно!",
        "Раз, два; три: четыре.",
        "don't и l'amour",
        "Путь C:\\Games и \\xZZ",
        "  два пробела в начале",
        "",
    };
    for (const char* text : typed) {
        EXPECT_EQ(TypedReading({}, Fitted(text)), text) << text;
    }
}

TEST(TypedReadingTest, FormsFitStoresAlikeReadBackInOneForm)
{
    const struct {
        const char* typed;
        const char* reading;
    } cases[] = {
        {"\"да\"", "«да»"},
        {"„да”", "«да»"},
        {"„да“", "«да«"},
        {"“да”", "«да»"},
        {"Он: \"да.\"", "Он: «да.»"},
        {"(\"да\")", "(«да»)"},
        {"‘да’", "'да'"},
        {"’да‘", "'да'"},
        {"да – нет ― может", "да — нет — может"},
        {"Да．", "Да."},
        {"Да\u3000нет", "Да нет"},
        {"ＡＢ１", "ＡＢ１"},  // stored as its own Shift-JIS, unlike "AB1": read by the editor's encoding
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TypedReading({}, Fitted(c.typed)), c.reading) << c.typed;
        // Laying out the reading stores the same bytes.
        EXPECT_EQ(ToHex(Fitted(c.reading)), ToHex(Fitted(c.typed))) << c.typed;
    }
}

TEST(TypedReadingTest, TextStoredByThePhraseEditorReadsBackAsTyped)
{
    FewWords speller;
    const char* const typed[] = {
        "Давай пойдём домой вместе.",
        "Сегодня 3, дождь",
        "Привет, как дела?",
        "«Цитата» — и всё…",
        "Он сказал: 「はい」",
        "猫が好きです — правда",
        "Номер №5, цена 10€",
        "моя кошка",
        "для всех",
        "Да, я знаю",
        "я иду",
        "Ясно.",
        "Ёж",
        "x",
    };
    for (const char* text : typed) {
        EXPECT_EQ(ReadEditorStored(text, &speller), text) << text;
    }
}

// The same bytes come from two typings; the reading is one of them.
TEST(TypedReadingTest, KnownCollisionsReadOneWay)
{
    FewWords speller;
    const struct {
        const char* byEditor;
        const char* byFit;
        const char* reading;
    } collisions[] = {
        // A lone letter, a blank and a sign in the editor's bytes are Fit's lone letter.
        {"В 2 часа", "В2 часа", "В2 часа"},
        // The blank that pads the last unit behind a sign.
        {"Да.", "Да. ", "Да."},
        {"Да ", "Да  ", "Да "},
    };
    for (const auto& c : collisions) {
        const Bytes editor = EditorStored({}, c.byEditor);
        EXPECT_EQ(ToHex(editor), ToHex(Fitted(c.byFit))) << c.byEditor;
        EXPECT_EQ(TypedReading({}, editor, &speller), c.reading) << c.byEditor;
    }
    // Editor typings alike: the blank before "я" the lead-byte rule adds.
    const struct {
        const char* a;
        const char* b;
        const char* reading;
    } editorAlike[] = {
        {"моя", "мо я", "моя"},        // "моя" is a word and "мо" is not
        {"Дая", "Да я", "Да я"},       // "Дая" is no word
        {"Да, я", "Да,  я", "Да, я"},  // nothing stands before the second blank
        {"При", "При ", "При"},        // an even text ending in a blank is the padded odd one
    };
    for (const auto& c : editorAlike) {
        EXPECT_EQ(ToHex(EditorStored({}, c.a)), ToHex(EditorStored({}, c.b))) << c.a;
        EXPECT_EQ(TypedReading({}, EditorStored({}, c.a), &speller), c.reading) << c.a;
    }
}

TEST(TypedReadingTest, BlankBeforeYaWithoutASpellerIsKeptBehindALetter)
{
    EXPECT_EQ(TypedReading({}, EditorStored({}, "ну «я» не")), "ну «я» не");
    EXPECT_EQ(TypedReading({}, EditorStored({}, "не «вместе» вместе 791?!")), "не «вместе» вместе 791?!");
    EXPECT_EQ(ReadEditorStored("моя"), "мо я");
    EXPECT_EQ(ReadEditorStored("я иду"), "я иду");
    EXPECT_EQ(ReadEditorStored("Да, я"), "Да, я");
}

// Pairs that read both as Windows-1251 and as a Shift-JIS kanji: the
// neighbours decide, and alone the Russian reading wins.
TEST(TypedReadingTest, AmbiguousPairsFollowTheirNeighbours)
{
    const std::string kanji97C4 = ReadableOriginalText(Hex("97 c4"));
    const std::string kanjiE0E2 = ReadableOriginalText(Hex("e0 e2"));
    ASSERT_NE(kanji97C4, "\\x97\\xC4");
    ASSERT_NE(kanjiE0E2, "\\xE0\\xE2");
    const struct {
        const char* bytes;
        std::string reading;
    } cases[] = {
        {"97 c4", "—Д"},                                                         // alone
        {"97 c4 e4 e0", "—Дда"},                                                 // alone beside letters
        {"cf f0 e8 e2 e5 f2 97 c4 e8 ec e0", "Привет—Дима"},                     // in Russian
        {"82 b1 82 ea 82 cd 97 c4 82 c5 82 b7", "これは" + kanji97C4 + "です"},  // between kana
        {"e0 e2", "ав"},                                                         // 0xE0E2 is also a kanji
        {"82 cd 82 a2 e0 e2 82 c5 82 b7", "はい" + kanjiE0E2 + "です"},
        {"93 63 92 86", "田中"},  // two kanji against “c’†
        {"93 c4 e0 94", "“Да”"},  // letters win beside letters
        {"81 75 82 cd 82 a2 81 76", "「はい」"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TypedReading({}, Hex(c.bytes)), c.reading) << c.bytes;
    }
}

TEST(TypedReadingTest, BytesNoCharacterStandsForAreWrittenInHex)
{
    EXPECT_EQ(ReadEditorStored("\\x41 и \\"), "\\\\x41 и \\");
    EXPECT_EQ(TypedReading({}, Hex("c4 e0 20 98")), "Да \\x98");
    EXPECT_EQ(TypedReading({}, Hex("c4 01 e0 20")), "Д\\x01а");
    // A backslash typed before "x" and two hex digits is doubled; others stay.
    EXPECT_EQ(TypedReading({}, ToBytes("\\x41")), "\\\\x41");
    EXPECT_EQ(TypedReading({}, ToBytes("a\\xZ")), "a\\xZ");
}

TEST(TypedReadingTest, SpeakerTagsAreReadByThemselves)
{
    TypedReader reader;
    // The full-width tag is Japanese: ［店員］：
    EXPECT_EQ(reader.Tag(Hex("81 6d 93 58 88 f5 81 6e 81 46")), "［店員］：");
    EXPECT_EQ(reader.Tag(ToBytes("[ Haruto] : ")), "[ Haruto] : ");
    EXPECT_EQ(reader.Tag(Hex("'[ ' cc e0 f8 e0 '] : '")), "[ Маша] : ");
    // The blank the name editor pads an odd name with stays in the tag.
    EXPECT_EQ(reader.Tag(Hex("'[ ' cc fd e9 ' ] : '")), "[ Мэй ] : ");
    EXPECT_EQ(reader.Name(Hex("cc e0 f8 e0 20")), "Маша");
    EXPECT_EQ(reader.Name(Hex("c2 e0 f1 ff 20")), "Вася");
}

TEST(TypedReadingTest, TextBehindATagOfOddLengthKeepsTheRunsUnits)
{
    const Bytes tag = ToBytes("[Bob]: ");
    // Fit behind an odd tag: an ASCII character in the shared unit, the rest in units.
    Bytes text = ToBytes("(");
    const Bytes rest = Fitted("да) — «нет».");
    text.insert(text.end(), rest.begin(), rest.end());
    EXPECT_EQ(TypedReading(tag, text), "(да) — «нет».");
    // The editor's bytes behind it, padded as a whole run.
    const Bytes run = EditorStored(tag, "Привет, я");
    EXPECT_EQ(TypedReading(tag, ByteView(run).subspan(tag.size())), "Привет, я");
}

TEST(TypedReadingTest, RussianOriginalsAreToldFromJapaneseOnes)
{
    EXPECT_TRUE(ReadsAsRussian({}, EditorStored({}, "Давай пойдём домой.")));
    EXPECT_TRUE(ReadsAsRussian({}, Fitted("Давай пойдём домой.")));
    EXPECT_TRUE(ReadsAsRussian(ToBytes("[ Haruto] : "), EditorStored({}, "Да.")));
    EXPECT_FALSE(ReadsAsRussian({}, Hex("81 75 82 cd 82 a2 81 76")));  // 「はい」
    EXPECT_FALSE(ReadsAsRussian({}, Hex("93 63 92 86")));              // 田中
    EXPECT_FALSE(ReadsAsRussian({}, Hex("81 63 81 63")));              // ……
    EXPECT_FALSE(ReadsAsRussian({}, ToBytes("OK")));
    // An original that holds Russian counts as translated as it stands.
    const Bytes russian = EditorStored({}, "Давай пойдём домой.");
    EXPECT_EQ(StatusOfText({}, russian, {}, russian), RunStatus::Translated);
    EXPECT_EQ(StatusOfText({}, Hex("82 cd 82 a2"), {}, Hex("82 cd 82 a2")), RunStatus::Untranslated);
}

TEST(TypedReadingTest, JapaneseStaysJapaneseBesideItsOriginal)
{
    TypedReader reader;
    const Bytes japanese = Hex("82 cd 82 a2 81 49");  // はい！
    const ByteView original = japanese;
    EXPECT_EQ(ReadRunText(reader, {{}, japanese, &original, false}), "はい！");
    EXPECT_EQ(ReadRunText(reader, {{}, japanese, nullptr, false}), "はい！");
    const Bytes russian = EditorStored({}, "Да!");
    const ByteView russianOriginal = russian;
    EXPECT_EQ(ReadRunText(reader, {{}, russian, &russianOriginal, true}), "Да!");
    EXPECT_EQ(ReadRunText(reader, {{}, Fitted("Да!"), &original, false}), "Да!");
}

// Random lines in Russian typography, as a translator of the game types them.
constexpr std::array kWords = {
    "давай",      "пойдём", "домой", "вместе", "сегодня", "дождь", "не",    "ответил", "моя", "для", "тебя", "я",
    "ёлка",       "всё",    "Tokyo", "OK",     "3",       "2024",  "ну",    "ли",      "как", "в",   "и",    "с",
    "объявление", "мёд",    "Ясно",  "Харуто", "часа",    "её",    "школа", "друг",    "это", "вот",
};

std::string RandomRussianLine(std::mt19937& random)
{
    const auto& words = kWords;
    static constexpr std::array after = {"", "", "", "", ",", ",", "…", ":", ";", "!", "?", "..."};
    static constexpr std::array ends = {".", "!", "?", "...", "?!", "…", "", "."};
    std::uniform_int_distribution<std::size_t> count(1, 12);
    std::uniform_int_distribution<std::size_t> pick(0, 1000);
    std::string line;
    const std::size_t n = count(random);
    bool quoted = false;
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0) line += pick(random) % 9 == 0 ? " — " : " ";
        if (!quoted && pick(random) % 11 == 0) {
            line += "«";
            quoted = true;
        }
        line += words[pick(random) % words.size()];
        if (quoted && pick(random) % 3 == 0) {
            line += "»";
            quoted = false;
        }
        if (i + 1 < n) line += after[pick(random) % after.size()];
    }
    if (quoted) line += "»";
    line += ends[pick(random) % ends.size()];
    return line;
}

TEST(TypedReadingTest, ThousandsOfRandomLinesReadBackAsTyped)
{
    std::mt19937 random(21);
    TypedReader reader;
    for (int i = 0; i < 10000; ++i) {
        const std::string line = RandomRussianLine(random);
        ASSERT_EQ(reader.Text({}, Fitted(line)), line) << line;
    }
}

TEST(TypedReadingTest, RandomLinesStoredByTheEditorReadBackAsTyped)
{
    std::mt19937 random(22);
    FewWords speller;
    speller.words.insert(kWords.begin(), kWords.end());
    TypedReader reader(&speller);
    std::size_t differ = 0;
    std::vector<std::string> examples;
    for (int i = 0; i < 10000; ++i) {
        const std::string line = RandomRussianLine(random);
        const Bytes run = EditorStored({}, line);
        const std::string reading = reader.Text({}, run);
        if (reading == line) continue;
        // Every difference is a collision: the reading stores the same bytes.
        ++differ;
        EXPECT_TRUE(FitTypedText(reading).stored == run || FitTypedText(reading + " ").stored == run ||
                    EditorStored({}, reading) == run)
            << line << " -> " << reading;
        if (examples.size() < 3) examples.push_back(line + " -> " + reading);
    }
    // Collisions stay rare in natural text.
    EXPECT_LT(differ, 300u) << (examples.empty() ? "" : examples[0]);
}

// Reading, then typing the reading back by the same encoding, stores the
// same bytes, hex notation and typed backslashes included.
TEST(TypedReadingTest, TheNotationTypesBackToTheSameBytes)
{
    TypedTextEncoder encoder;
    const char* const stored[] = {
        "c4 e0 20 98",         // a byte no character stands for
        "'\\x41 ' e8 e8 20",   // a typed backslash before x and hex digits
        "'a\\b\\xZ'",          // other backslashes
        "82 cd 82 a2 '!' 20",  // Japanese
        "cf f0 e8 e2 e5 f2 2c 20 e4 f0 f3 e3",
    };
    for (const char* hex : stored) {
        const Bytes bytes = Hex(hex);
        const std::string reading = TypedReading({}, bytes);
        Bytes again = ApplyLeadByteRule(EncodeTypedNotation(reading, encoder, "test"));
        PadToWholeUnits(again);
        EXPECT_EQ(ToHex(again), ToHex(bytes)) << reading;
    }
}

TEST(TypedReadingTest, TheNotationNamesBytesAndRefusesLineBreaks)
{
    TypedTextEncoder encoder;
    EXPECT_EQ(ToHex(EncodeTypedNotation("\\x41\\xff", encoder, "t")), "41 ff");
    EXPECT_EQ(ToHex(EncodeTypedNotation("\\\\x41", encoder, "t")), ToHex(ToBytes("\\x41")));
    EXPECT_EQ(ToHex(EncodeTypedNotation("\\q \\x4", encoder, "t")), ToHex(ToBytes("\\q \\x4")));
    EXPECT_EQ(TypedCharacters("a\\\\x41"), std::optional<std::string>("a\\x41"));
    EXPECT_EQ(TypedCharacters("a\\x41"), std::nullopt);
    EXPECT_TRUE(TypedLineBreak("a\\x0A"));
    EXPECT_TRUE(TypedLineBreak("a\nb"));
    EXPECT_TRUE(TypedLineBreak("a\x1a"));
    EXPECT_FALSE(TypedLineBreak("a\\\\x0A"));
    EXPECT_THROW(EncodeTypedNotation("a\\x0D", encoder, "t"), InputError);
}

// The typed reading asks Fit whether it lays a text out as the run's bytes
// with a check that keeps its buffers and stops at the first differing unit;
// it must answer as laying the text out whole and comparing does. The texts
// are the ones the reading asks about (the page's reading of the bytes, the
// forms Fit stores alike put back in one), beside typed lines and random
// characters of every kind Fit treats apart, against their Fit bytes, the
// editor's, the same with one byte changed, and random bytes.
std::string CandidateOf(ByteView units)
{
    const std::optional<std::u32string> shown = PageCharacters(units);
    if (!shown) return {};
    std::string candidate;
    for (const char32_t character : *shown) AppendUtf8(candidate, ReadBackForm(character));
    return candidate;
}

std::string RandomCharacters(std::mt19937& random)
{
    static const std::array<std::string, 40> pieces = {"а",      "б",  "я",  "Я",  "ё",  "Ё", "ы", " ",  "  ", ".",
                                                       ",",      "!",  "?",  "-",  "a",  "Z", "7", "\"", "'",  "«",
                                                       "»",      "„",  "“",  "”",  "‘",  "’", "—", "–",  "―",  "．",
                                                       "\u3000", "あ", "ア", "漢", "、", "ｱ", "¥", "〜", "한", "\x01"};
    std::uniform_int_distribution<std::size_t> count(0, 14);
    std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
    std::string text;
    for (std::size_t n = count(random); n > 0; --n) text += pieces[pick(random)];
    if (count(random) == 0) text += '\xC3';  // not UTF-8
    return text;
}

Bytes RandomBytes(std::mt19937& random)
{
    std::uniform_int_distribution<std::size_t> count(0, 12);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> likely(0, 3);
    static constexpr std::array<std::uint8_t, 8> common = {0x20, 0x81, 0x82, 0x83, 0x84, 0xE0, 0xEF, 0xFF};
    Bytes bytes(2 * count(random));
    for (std::uint8_t& b : bytes) {
        b = likely(random) == 0
                ? common[static_cast<std::size_t>(byte(random)) % common.size()]
                : static_cast<std::uint8_t>(likely(random) == 1 ? byte(random) : 0xC0 + byte(random) % 64);
    }
    return bytes;
}

TEST(TypedReadingTest, FitCheckAnswersAsLayingTheTextOutWhole)
{
    std::mt19937 random(2121);
    FitLayoutCheck check;
    std::size_t agreedTrue = 0;
    std::size_t asked = 0;
    const auto expectSame = [&](const std::string& typed, ByteView target) {
        const std::vector<Utf8Character> characters = SplitUtf8(typed);
        const bool reference = FitLaysOutAsReference(typed, characters, target);
        ASSERT_EQ(check.LaysOutAs(typed, characters, target), reference) << typed << " / " << ToHex(target);
        ASSERT_EQ(ReadsAsText(target, typed), ReadableText(target) == typed) << typed << " / " << ToHex(target);
        ASSERT_TRUE(ReadsAsText(target, ReadableText(target))) << ToHex(target);
        agreedTrue += reference ? 1 : 0;
        ++asked;
    };
    const auto withOneByteChanged = [&](Bytes bytes) {
        if (!bytes.empty()) bytes[random() % bytes.size()] ^= static_cast<std::uint8_t>(1u << (random() % 8));
        return bytes;
    };
    for (int i = 0; i < 6000; ++i) {
        const std::string line = i % 2 == 0 ? RandomRussianLine(random) : RandomCharacters(random);
        const FitResult fitted = FitTypedText(line);
        Bytes editor;
        try {
            editor = EditorStored({}, line);
        } catch (const InputError&) {
            editor = RandomBytes(random);  // a character the editor cannot store
        }
        for (const Bytes& bytes : {fitted.stored, editor, withOneByteChanged(fitted.stored), RandomBytes(random)}) {
            expectSame(line, bytes);
            expectSame(CandidateOf(bytes), bytes);
            // Behind a tag of odd length the reading asks about all but the first byte.
            if (!bytes.empty()) expectSame(CandidateOf(ByteView(bytes).subspan(1)), ByteView(bytes).subspan(1));
        }
    }
    // Both answers occur often enough to mean something.
    EXPECT_GT(agreedTrue, asked / 10);
    EXPECT_LT(agreedTrue, asked - asked / 10);
}

}  // namespace
}  // namespace orvane
