#include "shell/ExportTranslations.h"

#include "TranslationGame.h"
#include "base/Errors.h"
#include "base/FileIo.h"
#include "exchange/Formats.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace orvane::test {
namespace {

// ［ハルト］：こんにちは, then "……" (nothing to translate), then はい.
const Bytes kOriginal = {0x00, 0x81, 0x6D, 0x83, 0x6E, 0x83, 0x8B, 0x83, 0x67, 0x81, 0x6E, 0x81, 0x46,
                         0x82, 0xB1, 0x82, 0xF1, 0x82, 0xC9, 0x82, 0xBF, 0x82, 0xCD, 0xFF,
                         0x00, 0x81, 0x63, 0x81, 0x63, 0xFF,
                         0x00, 0x82, 0xCD, 0x82, 0xA2, 0xFF};
// The first phrase translated (Привет in Windows-1251) behind the same tag.
const Bytes kTranslated = {0x00, 0x81, 0x6D, 0x83, 0x6E, 0x83, 0x8B, 0x83, 0x67, 0x81, 0x6E, 0x81, 0x46,
                           0xCF, 0xF0, 0xE8, 0xE2, 0xE5, 0xF2, 0xFF,
                           0x00, 0x81, 0x63, 0x81, 0x63, 0xFF,
                           0x00, 0x82, 0xCD, 0x82, 0xA2, 0xFF};
const Bytes kNeutral = {0x00, 0x81, 0x63, 0x81, 0x63, 0xFF};

const ExchangeFormat& Po()
{
    return *FindExchangeFormat("x.po");
}

// A folder of hand-made scripts with their originals.
struct SmallGame {
    SmallGame()
    {
        std::filesystem::create_directories(dir / ".orvane/original/scripts");
        dir.Write(".orvane/original/source", std::string("message.arc\n2026-12-22T07:43:00Z\n"));
        Add("t01.scr", kOriginal, kTranslated);
        Add("t02.scr", kNeutral, kNeutral);
    }

    void Add(const std::string& name, const Bytes& original, const Bytes& now) const
    {
        dir.Write(".orvane/original/scripts/" + name, original);
        dir.Write(name, now);
    }

    TempDir dir;
};

constexpr const char* kPoHeader =
    "msgid \"\"\n"
    "msgstr \"\"\n"
    "\"Project-Id-Version: Orvane\\n\"\n"
    "\"Language: ru\\n\"\n"
    "\"MIME-Version: 1.0\\n\"\n"
    "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
    "\"Content-Transfer-Encoding: 8bit\\n\"\n";

constexpr const char* kSpeakerEntry =
    "msgctxt \"speaker\"\n"
    "msgid \"ハルト\"\n"
    "msgstr \"\"\n";

constexpr const char* kPhraseEntries =
    "#. speaker: ハルト\n"
    "#. address: 0x00000000\n"
    "#. length: 11 units\n"
    "#: t01.scr:1\n"
    "msgctxt \"t01.scr:1\"\n"
    "msgid \"こんにちは\"\n"
    "msgstr \"Привет\"\n"
    "\n"
    "#. address: 0x0000001e\n"
    "#. length: 2 units\n"
    "#: t01.scr:3\n"
    "msgctxt \"t01.scr:3\"\n"
    "msgid \"はい\"\n"
    "msgstr \"\"\n";

TEST(ExportTranslations, WritesSpeakersThenEveryPhraseWithSomethingToTranslateAgainstItsOriginal)
{
    const SmallGame game;
    const std::vector<ExportedFile> files = ExportTranslations(game.dir.path(), Po(), {}, false);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].text, std::string(kPoHeader) + "\n" + kSpeakerEntry + "\n" + kPhraseEntries);
    EXPECT_EQ(files[0].entries, 3u);
}

TEST(ExportTranslations, SplitWritesOneFilePerScriptWithEntriesAndTheSpeakersApart)
{
    const SmallGame game;
    const std::vector<ExportedFile> files = ExportTranslations(game.dir.path(), Po(), {}, true);
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].name, "speakers.po");
    EXPECT_EQ(files[0].text, std::string(kPoHeader) + "\n" + kSpeakerEntry);
    EXPECT_EQ(files[1].name, "t01.po");
    EXPECT_EQ(files[1].text, std::string(kPoHeader) + "\n" + kPhraseEntries);

    WriteSplitFiles(game.dir / "po", files);
    EXPECT_EQ(game.dir.ReadText("po/t01.po"), files[1].text);
}

TEST(ExportTranslations, IsRefusedWithoutAKeptOriginal)
{
    const TranslationGame game(2, false);
    try {
        CollectExchangeEntries(game.dir.path(), {});
        FAIL() << "exported without an original";
    } catch (const InputError& error) {
        EXPECT_EQ(error.file(), (game.dir.path() / ".orvane/original").string());
        EXPECT_NE(error.reason().find("no original game is kept"), std::string::npos);
    }
}

TEST(ExportTranslations, RefusesAScriptThatDoesNotPairWithItsOriginal)
{
    const SmallGame game;
    game.Add("t03.scr", kOriginal, kNeutral);
    EXPECT_THROW(CollectExchangeEntries(game.dir.path(), {"t03.scr"}), InputError);
}

}  // namespace
}  // namespace orvane::test
