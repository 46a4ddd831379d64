#include "shell/PhraseEditor.h"

#include "shell/OriginalCapture.h"
#include "text/RunText.h"
#include "text/TypedText.h"

#include "EditFixture.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

using test::Hex;
using test::ToHex;

// "[ Ab] : 筧こん" (the kanji's lead byte is a Windows-1251 letter), then
// "［店員］：いら" with the full-width tag.
constexpr const char* kJapaneseScript =
    "00 '[ Ab] : ' e2 a8 82 b1 82 f1 ff 00 81 6d 93 58 88 f5 81 6e 81 46 82 a2 82 e7 ff";

constexpr const char* kTyped = "Я на вокзале, а ты где?";
// Fit's layout of kTyped, which the page reads "Я　на　вокзале, а　ты　где？".
constexpr const char* kFitted =
    "df 20 81 40 ed e0 81 40 e2 ee ea e7 e0 eb e5 20 2c 20 e0 20 81 40 f2 fb 81 40 e3 e4 e5 20 81 48";

// Opens lines of one Japanese script. The base class is built first, so the directory, the state
// and the shell exist when the constructor writes a.scr and the editor takes its references.
class PhraseEditorReadable : public test::EditFixture {
protected:
    PhraseEditorReadable() { dir.Write("a.scr", Hex(kJapaneseScript)); }

    void KeepTheOriginal()
    {
        KeepOriginal(state.workDir, "test", {{"a.scr", Hex(kJapaneseScript)}}, "2026-12-22T07:43:00Z");
    }

    // The assertion leaves this helper alone; a test that calls it still runs on after a failure.
    void OpenLine(std::size_t index)
    {
        Choose("a.scr");
        ASSERT_TRUE(editor.Open(index));
    }

    PhraseEditor editor{state, shell, shell};
};

TEST_F(PhraseEditorReadable, OpensWithTheOriginalAndThePhraseReadAsJapanese)
{
    KeepTheOriginal();
    struct Case {
        std::size_t line;
        const char* speaker;
        const char* text;
    };
    // Each pass cancels the editor before the next line is opened. Both lines must split the same
    // way, with the half-width and with the full-width tag.
    for (const Case& c : {Case{0, "[ Ab] : ", "筧こん"}, Case{1, "［店員］：", "いら"}}) {
        OpenLine(c.line);
        const PhraseEditorFields& fields = editor.fields();
        EXPECT_EQ(fields.original.speaker, c.speaker);
        EXPECT_EQ(fields.original.text, c.text);
        EXPECT_EQ(fields.speaker, c.speaker);
        EXPECT_EQ(fields.typedText, c.text);
        EXPECT_EQ(fields.originalNote, "");
        EXPECT_EQ(fields.warning.text, "");
        editor.Cancel();
    }
    OpenLine(0);
    // The prefix counts too: "[ Ab] : " is 8 bytes and the phrase 6, so 14 bytes make 7 units of
    // two.
    EXPECT_EQ(editor.fields().lengthLine, "14 bytes, 7 units; the original 14 bytes, 7 units");
}

TEST_F(PhraseEditorReadable, WithoutAnOriginalSaysSoAndReadsJapaneseAsJapanese)
{
    OpenLine(0);
    const PhraseEditorFields& fields = editor.fields();
    EXPECT_EQ(fields.originalNote, kNoOriginalKept);
    EXPECT_FALSE(fields.original.found);
    EXPECT_EQ(fields.typedText, "筧こん");  // 0xE2 0xA8 beside kana is the kanji, though the page shows "вЁ"
    EXPECT_EQ(fields.lengthLine, "14 bytes, 7 units");
}

TEST_F(PhraseEditorReadable, TypedRussianIsWarnedOfUntilFitLaysItOut)
{
    KeepTheOriginal();
    OpenLine(0);
    editor.SetTypedText(kTyped);
    const PhraseEditorFields& typed = editor.fields();
    EXPECT_EQ(ToHex(typed.editText), ToHex(EncodeTypedText(kTyped, "test")));
    ASSERT_EQ(typed.warning.places.size(), 4u) << typed.pageReads;
    EXPECT_EQ(typed.warning.text, "4 places will not show as typed \u2014 Fit (Ctrl+L) lays them out");
    EXPECT_EQ(typed.warning.ranges.size(), 4u);
    EXPECT_EQ(typed.lengthLine, "31 bytes, 16 units; the original 14 bytes, 7 units");

    ASSERT_TRUE(editor.FitTypedTextNow());
    const PhraseEditorFields& fitted = editor.fields();
    EXPECT_EQ(ToHex(fitted.editText), kFitted);
    EXPECT_EQ(fitted.warning.places.size(), 0u);
    EXPECT_EQ(fitted.warning.text, "");
    EXPECT_EQ(fitted.typedText, kTyped);  // Fit changes the bytes and what the page reads, never the box
    EXPECT_EQ(fitted.pageReads, "[ Ab] : Я　на　вокзале, а　ты　где？");
    EXPECT_EQ(fitted.original.text, "筧こん");
}

// With the setting on, the bytes are fitted while the box keeps the typed text. FitTypedTextNow,
// in contrast, also replaces the text in the box.
TEST_F(PhraseEditorReadable, WithTheFitSettingTypingIsStoredByFit)
{
    OpenLine(0);
    editor.SetFitTypedText(true);
    editor.SetTypedText(kTyped);
    EXPECT_EQ(ToHex(editor.fields().editText), kFitted);
    EXPECT_EQ(editor.fields().warning.text, "");
    EXPECT_EQ(editor.fields().typedText, kTyped);  // the box keeps what was typed
}

TEST_F(PhraseEditorReadable, TurningTheFitSettingOnLaysOutWhatWasTyped)
{
    OpenLine(0);
    editor.SetTypedText(kTyped);
    // The text was stored unfitted a line before, so switching the setting on has to lay out what
    // is already there and not just later typing.
    editor.SetFitTypedText(true);
    EXPECT_EQ(ToHex(editor.fields().editText), kFitted);
}

TEST_F(PhraseEditorReadable, ATextFitRefusesIsTakenBackWithTheReason)
{
    OpenLine(0);
    editor.SetFitTypedText(true);
    editor.SetTypedText("Да");
    // The Korean character has no form the page can show. The editor goes back to the last
    // accepted text, bytes and box alike, and gives the reason in typingRefusal.
    editor.SetTypedText("Да한");
    EXPECT_EQ(ToHex(editor.fields().editText), "c4 e0");
    EXPECT_EQ(editor.fields().typedText, "Да");
    EXPECT_NE(editor.fields().typingRefusal.find("cannot be shown"), std::string::npos)
        << editor.fields().typingRefusal;
    // The next accepted text clears the refusal. The "!" is stored as its full-width form 81 49, a
    // whole unit.
    editor.SetTypedText("Да!");
    EXPECT_EQ(editor.fields().typingRefusal, "");
    EXPECT_EQ(ToHex(editor.fields().editText), "c4 e0 81 49");  // "Да！"
}

TEST_F(PhraseEditorReadable, FitsLookAlikesAreTold)
{
    OpenLine(0);
    editor.SetFitTypedText(true);
    editor.SetTypedText("«Да»");
    // The note counts characters from 1, unlike the ranges of a warning, which count from 0.
    EXPECT_EQ(editor.fields().typingNote, "'«' (character 1) is shown as '“'; '»' (character 4) is shown as '”'");
}

// Typed double quotes not of the project's style are warned of as they are
// typed; Fit's layout reads back as « », so with that style it needs no word.
TEST_F(PhraseEditorReadable, TypedQuotesNotOfTheStyleAreWarnedOfUntilFitStoresThem)
{
    OpenLine(0);
    struct Case {
        QuoteStyle style;
        const char* typed;
        const char* warning;
    };
    for (const Case& c : {
             Case{QuoteStyle::Guillemets, "Он сказал \"да\"",
                  "quote \" where the style is « » — Fit (Ctrl+L) stores it as « »"},
             Case{QuoteStyle::Guillemets, "Он сказал „да“", "quote „ outside « » — Fit (Ctrl+L) stores it as « »"},
             Case{QuoteStyle::Guillemets, "Он сказал «да „нет“»", ""},
             Case{QuoteStyle::German, "Он сказал «да»", "quote « where the style is „ “"},
             Case{QuoteStyle::German, "Он сказал „да“", ""},
             Case{QuoteStyle::English, "Он сказал “да”", ""},
         }) {
        editor.SetQuoteStyle(c.style);
        editor.SetTypedText(c.typed);
        EXPECT_EQ(editor.fields().quotesWarning, c.warning) << c.typed;
    }

    editor.SetQuoteStyle(QuoteStyle::Guillemets);
    editor.SetTypedText("Он сказал \"да\"");
    ASSERT_TRUE(editor.FitTypedTextNow());
    EXPECT_EQ(editor.fields().quotesWarning, "");  // laid out: the page reads « »
    editor.SetQuoteStyle(QuoteStyle::German);
    EXPECT_EQ(editor.fields().quotesWarning, "quote \" where the style is „ “");  // Fit's « » are not this style
    editor.SetTypedText("筧こん");                                                // typed back to the phrase as it is
    EXPECT_EQ(editor.fields().quotesWarning, "");
}

TEST(WarnOfUnshowable, MarksTheTypedCharactersOfEachPlace)
{
    struct Case {
        const char* typed;
        std::vector<std::pair<std::size_t, std::size_t>> ranges;  // first, count
    };
    const std::vector<Case> cases = {
        {"да", {}},
        {"д а", {{0, 2}}},           // "д " drops the blank
        {"а, б", {{0, 2}, {2, 2}}},  // "а," drops the comma; " б" becomes a lead byte
        {"пон ял", {{4, 1}}},        // the blank the editor puts before я: "\xFF" on the page
    };
    for (const Case& c : cases) {
        const Bytes stored = ComposePhrase({}, EncodeTypedText(c.typed, "test"));
        const TypingWarning warning = WarnOfUnshowable(stored, c.typed);
        std::vector<std::pair<std::size_t, std::size_t>> ranges;
        for (const TypedRange& range : warning.ranges) ranges.emplace_back(range.first, range.count);
        EXPECT_EQ(ranges, c.ranges) << c.typed << " " << ToHex(stored);
    }
}

}  // namespace
}  // namespace orvane
