/*
 * Appends records to a log in a temporary directory and compares the file byte for byte, then
 * reads one back through ChangeLogReader. A record is four CR LF lines: script name, raw text,
 * phrase number and a 0 or 1 flag. Callers pass the phrase index from zero, and the file holds it
 * counted from one.
 */
#include "shell/ChangeLogFile.h"

#include "Hex.h"
#include "TempDir.h"
#include "base/Errors.h"
#include "text/ChangeLog.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

using test::Hex;
using test::TempDir;

TEST(AppendChangeRecord, WritesFourCrLfLinesAndAppendsBehindWhatIsThere)
{
    TempDir dir;
    const auto log = dir / "update.log";
    // Index 2 becomes '3' in the file, and the bytes c0 ff are written unchanged.
    AppendChangeRecord(log, "a01.scr", Hex("'[ Ab] : ' c0 ff"), 2, false);
    EXPECT_EQ(dir.Read("update.log"), Hex("'a01.scr' 0d 0a '[ Ab] : ' c0 ff 0d 0a '3' 0d 0a '0' 0d 0a"));
    AppendChangeRecord(log, "b.scr", Hex("'  '"), 0, true);
    EXPECT_EQ(
        dir.Read("update.log"),
        Hex("'a01.scr' 0d 0a '[ Ab] : ' c0 ff 0d 0a '3' 0d 0a '0' 0d 0a 'b.scr' 0d 0a '  ' 0d 0a '1' 0d 0a '1' 0d 0a"));
}

TEST(AppendChangeRecord, StartsTheRecordOnALineOfItsOwnBehindAnOldEndOfTextMark)
{
    TempDir dir;
    // The last line ends in two 1a bytes and no CR LF. A CR LF has to replace them, or 'y.scr'
    // would run on from the flag '0'.
    dir.Write("update.log", Hex("'x.scr' 0d 0a 'AB' 0d 0a '1' 0d 0a '0' 1a 1a"));
    AppendChangeRecord(dir / "update.log", "y.scr", Hex("'CD'"), 4, false);
    EXPECT_EQ(dir.Read("update.log"),
              Hex("'x.scr' 0d 0a 'AB' 0d 0a '1' 0d 0a '0' 0d 0a 'y.scr' 0d 0a 'CD' 0d 0a '5' 0d 0a '0' 0d 0a"));
}

TEST(AppendChangeRecord, ReportsALogThatCannotBeWritten)
{
    TempDir dir;
    std::filesystem::create_directory(dir / "update.log");
    EXPECT_THROW(AppendChangeRecord(dir / "update.log", "a.scr", Hex("'AB'"), 0, false), InputError);
}

TEST(ChangeLog, ARecordReadsBackAsItWasWritten)
{
    TempDir dir;
    // The blanks at both ends must come back too, so neither side may trim the text line.
    const Bytes text = Hex("'  [ Ab] : ' c0 ff 81 40 '  '");
    AppendChangeRecord(dir / "update.log", "a01.scr", text, 41, true);
    ChangeLogReader reader(dir / "update.log", dir.Read("update.log"));
    const std::optional<ChangeRecord> record = reader.ReadChangeRecord();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->fileName, "a01.scr");
    EXPECT_EQ(record->newText, text);
    EXPECT_EQ(record->phraseNumber, 42);
    EXPECT_TRUE(record->onlyThisPhrase);
    EXPECT_FALSE(reader.ReadChangeRecord());
}

}  // namespace
}  // namespace orvane
