/*
 * Pins the content hash and the text form of the journal manifest to fixed values, so that a
 * change to either shows up as a failed test. The hash is checked against known XXH64 results and
 * then against itself when fed in pieces. The manifest tests all start from SampleManifest: it is
 * formatted and compared byte for byte, parsed back field by field, and damaged in one place at a
 * time to check the error text. A change to the sample therefore has to be followed in the
 * expected bytes and in the damaged copies.
 */
#include "base/ContentHash.h"
#include "base/Errors.h"
#include "journal/JournalManifest.h"

#include <gtest/gtest.h>

#include <string>

namespace orvane {
namespace {

// These are the values for seed 0. The last text has 43 bytes and is the only one longer than the
// 32-byte block of XXH64, so it alone reaches the main loop of the algorithm.
TEST(ContentHash, GivesThePublishedXxh64Values)
{
    const struct {
        std::string text;
        std::uint64_t hash;
    } cases[] = {
        {"", 0xEF46DB3751D8E999ull},
        {"a", 0xD24EC4F1A98C6E5Bull},
        {"abc", 0x44BC2CF5AD770999ull},
        {"The quick brown fox jumps over the lazy dog", 0x0B242D361FDA71BCull},
    };
    for (const auto& c : cases) EXPECT_EQ(HashBytes(AsBytes(c.text)), c.hash) << '"' << c.text << '"';
}

TEST(ContentHash, FedInPiecesEqualsTheHashOfTheWhole)
{
    Bytes bytes(1000);
    // The term i / 13 keeps the pattern from repeating every 256 bytes: byte 0 is 0, but byte 256
    // is 1811 modulo 256, which is 19. Blocks put together in the wrong order would thus give
    // another hash.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 13);
    // Lengths and pieces lie on both sides of the 32-byte block, where buffered bytes and whole
    // blocks meet. Length 100 in pieces of 33 is fed as 33, 33, 33 and 1. For length 0 nothing is
    // added, and Finish must still equal the hash of no bytes.
    for (const std::size_t length : {0u, 1u, 31u, 32u, 33u, 64u, 100u, 1000u}) {
        const ByteView whole(bytes.data(), length);
        for (const std::size_t piece : {1u, 3u, 8u, 31u, 32u, 33u, 500u}) {
            ContentHash hash;
            for (std::size_t at = 0; at < length; at += piece)
                hash.Add(whole.subspan(at, std::min(piece, length - at)));
            EXPECT_EQ(hash.Finish(), HashBytes(whole)) << "length " << length << ", pieces of " << piece;
        }
    }
}

JournalManifest SampleManifest()
{
    JournalManifest manifest;
    manifest.sequence = 42;
    manifest.time = 1718000000;
    manifest.command = "rename";
    manifest.caption = "rename Haruto \xE2\x86\x92 \xD0\xA5\xD0\xB0\xD1\x80\xD1\x83\xD1\x82\xD0\xBE";
    // One file changed, one created and one removed. Slots may have gaps (0, 1, 3). A file of size
    // 0 is present and differs from an absent one. The last name holds a percent sign, a space and
    // bytes that are not UTF-8.
    manifest.files = {
        {0, "a01.scr", {true, 40960, 0xEF46DB3751D8E999ull}, {true, 41002, 0x0123456789ABCDEFull}},
        {1, "a01.htm", FileVersion::Absent(), {true, 120, 0x44BC2CF5AD770999ull}},
        {3, "100%\x82\xA0 b.scr", {true, 0, 0xEF46DB3751D8E999ull}, FileVersion::Absent()},
    };
    return manifest;
}

TEST(JournalManifest, IsWrittenAsTheseExactBytes)
{
    // A space becomes %20 and a percent sign %25, while bytes from 0x80 up stand as they are.
    // Hashes have 16 lowercase digits with leading zeros kept.
    EXPECT_EQ(ToString(FormatManifest(SampleManifest())),
              "orvane-journal 1\n"
              "sequence 42\n"
              "time 1718000000\n"
              "command rename\n"
              "caption rename%20Haruto%20\xE2\x86\x92%20\xD0\xA5\xD0\xB0\xD1\x80\xD1\x83\xD1\x82\xD0\xBE\n"
              "file 0 a01.scr 40960:ef46db3751d8e999 41002:0123456789abcdef\n"
              "file 1 a01.htm absent 120:44bc2cf5ad770999\n"
              "file 3 100%25\x82\xA0%20b.scr 0:ef46db3751d8e999 absent\n"
              "end\n");
}

TEST(JournalManifest, ReadsBackWhatItWrote)
{
    JournalManifest manifest = SampleManifest();
    manifest.caption = std::string("every byte: ") + std::string("\x00\x01\n\r %\x7F\xFF", 9);
    // The length is given because the text begins with a zero byte, which would otherwise end it
    // at once. The literal spells 8 bytes, and the ninth is its closing zero, so the caption also
    // ends in a zero byte.
    manifest.command = "";
    const JournalManifest read = ParseManifest(FormatManifest(manifest), "manifest");
    EXPECT_EQ(read.sequence, manifest.sequence);
    EXPECT_EQ(read.time, manifest.time);
    EXPECT_EQ(read.command, manifest.command);
    EXPECT_EQ(read.caption, manifest.caption);
    ASSERT_EQ(read.files.size(), manifest.files.size());
    for (std::size_t i = 0; i < read.files.size(); ++i) {
        EXPECT_EQ(read.files[i].slot, manifest.files[i].slot);
        EXPECT_EQ(read.files[i].name, manifest.files[i].name);
        EXPECT_EQ(read.files[i].before, manifest.files[i].before);
        EXPECT_EQ(read.files[i].after, manifest.files[i].after);
    }
}

TEST(JournalManifest, RefusesAManifestNotOfTheFormatNamingTheLine)
{
    const std::string good = ToString(FormatManifest(SampleManifest()));
    // Changes the first match only. If `from` is not in the text, find gives npos and replace
    // throws std::out_of_range, so a case that no longer fits the sample fails instead of testing
    // an undamaged manifest.
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    const struct {
        std::string text;
        std::string reason;
    } cases[] = {
        {good.substr(0, good.size() - 4), "line 9 of the journal manifest: it is cut short before \"end\""},
        {good.substr(0, good.size() - 1), "line 9 of the journal manifest: it is cut short before \"end\""},
        {good + "x\n", "line 10 of the journal manifest: there is more after \"end\""},
        {replaced("orvane-journal 1", "orvane-journal 2"),
         "line 1 of the journal manifest: it does not begin with \"orvane-journal 1\""},
        {replaced("sequence 42", "sequence x42"), "line 2 of the journal manifest: \"x42\" is not a decimal number"},
        {replaced("time ", "when "), "line 3 of the journal manifest: \"time\" was expected"},
        {replaced("%20Haruto", "%2Haruto"), "line 5 of the journal manifest: a %XX escape is broken"},
        {replaced("caption rename%20Haruto%20", "caption rename%2"),
         "line 5 of the journal manifest: a %XX escape is broken"},
        {replaced(" 41002:", " 41002;"),
         "line 6 of the journal manifest: a version is neither \"absent\" nor \"<size>:<hash>\""},
        {replaced(":0123456789abcdef", ":0123456789abcde"),
         "line 6 of the journal manifest: a version is neither \"absent\" nor \"<size>:<hash>\""},
        {replaced("file 1 a01.htm absent", "file 1 a01.htm"),
         "line 7 of the journal manifest: \"file <slot> <name> <before> <after>\" was expected"},
    };
    for (const auto& c : cases) {
        try {
            ParseManifest(AsBytes(c.text), "j/manifest");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const InputError& error) {
            EXPECT_EQ(std::string(error.what()), "j/manifest: " + c.reason);
        }
    }
}

}  // namespace
}  // namespace orvane
