// The team's word list as "Add to dictionary" writes it, and the editors'
// spelling of typed text that reads it.
#include "shell/TeamWordList.h"

#include "EditFixture.h"
#include "base/FileIo.h"
#include "shell/ChangeHistory.h"
#include "text/TypedSpelling.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace orvane {
namespace {

using test::EditFixture;

class TeamWordListTest : public EditFixture {
protected:
    // Reads the file anew at each call, so the tests compare what is on disk, line ends included.
    std::string List() const { return ToString(ReadWholeFile(dir / kTeamWordListName)); }
};

TEST_F(TeamWordListTest, AddingCreatesTheListAppendsInOrderAndKeepsOneCopyOfEachWord)
{
    EXPECT_TRUE(AddToTeamWordList(state, shell, "Харуто"));
    EXPECT_EQ(List(), "Харуто\n");
    EXPECT_TRUE(AddToTeamWordList(state, shell, "Мэй"));
    // A word already in the list gives false without an error; a word that is refused gives false
    // with one.
    EXPECT_FALSE(AddToTeamWordList(state, shell, "Харуто"));
    EXPECT_EQ(List(), "Харуто\nМэй\n");
    EXPECT_FALSE(shell.HasError());
}

TEST_F(TeamWordListTest, AListWrittenByHandKeepsItsLinesAndGetsItsLastLineEnded)
{
    WriteWholeFile(dir / kTeamWordListName, ToBytes("Токио\r\n\nКиото"));
    // The CR is taken off the first word and the empty line gives no word.
    EXPECT_EQ(TeamWordsOf(ReadWholeFile(dir / kTeamWordListName)), (std::vector<std::string>{"Токио", "Киото"}));
    EXPECT_FALSE(AddToTeamWordList(state, shell, "Киото"));
    EXPECT_TRUE(AddToTeamWordList(state, shell, "Осака"));
    // The missing line end is added before the new word, or the two would join as "КиотоОсака".
    // The older CR LF and the empty line stay as they were.
    EXPECT_EQ(List(), "Токио\r\n\nКиото\nОсака\n");
}

TEST_F(TeamWordListTest, AWordThatIsNotOneWordIsRefusedAndNothingIsWritten)
{
    for (const std::string& word :
         {std::string(), std::string("два слова"), std::string("строка\nвторая"), std::string("таб\tуляция")}) {
        // Cleared for each word, so that an error from the word before can't satisfy the check.
        shell.calls.clear();
        EXPECT_FALSE(AddToTeamWordList(state, shell, word)) << word;
        EXPECT_TRUE(shell.HasError()) << word;
    }
    EXPECT_FALSE(std::filesystem::exists(dir / kTeamWordListName));
}

TEST_F(TeamWordListTest, EachWordAddedIsAChangeUndoTakesBack)
{
    ASSERT_TRUE(AddToTeamWordList(state, shell, "Харуто"));
    ASSERT_TRUE(AddToTeamWordList(state, shell, "Мэй"));
    EXPECT_EQ(NextUndoCaption(state), "add Мэй to spelling.dic");
    ASSERT_TRUE(UndoChange(state, shell));
    EXPECT_EQ(List(), "Харуто\n");
    ASSERT_TRUE(UndoChange(state, shell));
    // Adding the first word created the file, so undoing it removes the file instead of leaving an
    // empty one.
    EXPECT_FALSE(std::filesystem::exists(dir / kTeamWordListName));
}

// A speller that knows only the words it is given, and counts its questions.
class CountingWords : public Speller {
public:
    // Words match byte for byte, so case and "ё" count as differences here; any tolerance the
    // tests see comes from TypedSpelling.
    explicit CountingWords(std::vector<std::string> words) : words_(std::move(words)) {}
    bool IsKnown(const std::string& word) override
    {
        ++questions;
        return std::find(words_.begin(), words_.end(), word) != words_.end();
    }
    std::vector<std::string> Suggest(const std::string&) override { return {}; }
    int questions = 0;

private:
    std::vector<std::string> words_;
};

TEST(TypedSpellingTest, WordsArePlacedAsTheBoxCountsThemAndHyphensStayInside)
{
    // Positions and counts are in 16-bit units, not UTF-8 bytes: "и" follows 15 units of text.
    // "Haruto" gives no word, the hyphen at the end of "ёж-" is left out, and "пять" starts after
    // the digits, at 23.
    const std::vector<TypedWord> words = RussianWordsTyped("Кто-то, Haruto и ёж- 12пять");
    ASSERT_EQ(words.size(), 4u);
    EXPECT_EQ(words[0].word, "Кто-то");
    EXPECT_EQ(words[0].first, 0u);
    EXPECT_EQ(words[0].count, 6u);
    EXPECT_EQ(words[1].word, "и");
    EXPECT_EQ(words[1].first, 15u);
    EXPECT_EQ(words[2].word, "ёж");
    EXPECT_EQ(words[2].count, 2u);
    EXPECT_EQ(words[3].word, "пять");
    EXPECT_EQ(words[3].first, 23u);
    // A character past the 16-bit range counts two units, as the box counts it.
    EXPECT_EQ(RussianWordsTyped("\xF0\x9F\x98\x80 да").front().first, 3u);
}

TEST(TypedSpellingTest, EachWordIsAskedOnceEWithoutDotsStandsForYoAndAcceptedWordsAreKnown)
{
    CountingWords speller({"еще", "привет"});
    TypedSpelling spelling(speller);
    // "ещё" passes because the speller knows "еще". Each occurrence of a misspelt word is
    // reported, so "превет" comes twice and "Харуто" is third.
    const std::vector<TypedWord> misspelt = spelling.Misspelt("привет превет ещё превет Харуто");
    ASSERT_EQ(misspelt.size(), 3u);
    EXPECT_EQ(misspelt[0].word, "превет");
    EXPECT_EQ(misspelt[0].first, 7u);
    EXPECT_EQ(misspelt[2].word, "Харуто");
    // The second text holds no new word, so the answers must come from memory and the count must
    // not move.
    const int asked = speller.questions;
    spelling.Misspelt("привет превет ещё");
    EXPECT_EQ(speller.questions, asked);
    spelling.Accept("Харуто");
    // The accepted name drops out and "превет" remains.
    EXPECT_EQ(spelling.Misspelt("Харуто превет").size(), 1u);
}

}  // namespace
}  // namespace orvane
