// The script builder behind the demo game, which other tests may use to make
// scripts of their own: it refuses instructions that would walk differently
// from the way they were written, and resolves addresses to the right places.

#include "DemoWalk.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace orvane::demo::test {
namespace {

TEST(ScriptBuilder, RefusesWhatTheWalkWouldReadOtherwise)
{
    struct Case {
        const char* what;
        std::function<void(ScriptBuilder&)> write;
    };
    const Case cases[] = {
        {"a run of odd length",
         [](ScriptBuilder& b) {
             // The text is read in units of two bytes. With the closing 0xFF added, the last 0x20
             // would pair with it and the run would not end there.
             b.TextRun(Bytes{0x82, 0xA0, 0x20});
         }},
        {"a unit opening with 0xFF",
         [](ScriptBuilder& b) {
             // The units are 20 FF and FF 20. In the second, the leading 0xFF stands where the end
             // of the run is expected.
             b.TextRun(Bytes{0x20, 0xFF, 0xFF, 0x20});
         }},
        {"an original of odd length",
         [](ScriptBuilder& b) {
             // The translated text is well formed, so the refusal has to come from the check of
             // the original.
             b.TranslatedTextRun(Bytes{0xC4, 0xE0}, Bytes{0x82});
         }},
        {"0xFF 0xFF inside an operand",
         [](ScriptBuilder& b) {
             // The pair closes the operand, so the 2 behind it would be read as the next opcode.
             b.UpToPair(0x14, {}, Bytes{1, 0xFF, 0xFF, 2});
         }},
        {"an operand ending in 0xFF",
         [](ScriptBuilder& b) {
             // Followed by the closing pair this gives 01 FF FF FF. The walk would find the pair
             // one byte early and take the last 0xFF for an opcode.
             b.UpToPair(0x14, {}, Bytes{1, 0xFF});
         }},
        {"a pair made of the last fixed byte and the operand",
         [](ScriptBuilder& b) {
             // Neither part holds a pair by itself; it arises only where the two meet, so they
             // have to be checked as joined.
             b.UpToPair(0x05, Bytes{1, 0xFF}, Bytes{0xFF, 2});
         }},
        {"too few fixed bytes", [](ScriptBuilder& b) { b.UpToPair(0x05, Bytes{1}, Bytes{2}); }},
        {"a short 0x2B written as the long form", [](ScriptBuilder& b) { b.UpToPair(0x2B, {}, Bytes{0xFF}); }},
        {"a picture through the common operand method",
         [](ScriptBuilder& b) { b.UpToPair(0x23, {}, AsBytes("a.bmp")); }},
        {"0xFF inside an operand that ends with 0xFF",
         [](ScriptBuilder& b) {
             // This form closes with a single 0xFF, so one such byte in the operand already ends
             // it too soon.
             b.UpToByte(0x82, Bytes{1, 0xFF});
         }},
        {"an opcode that does not end with 0xFF", [](ScriptBuilder& b) { b.UpToByte(0x14, {}); }},
        {"operand fields opening with 0xFF",
         [](ScriptBuilder& b) {
             // An 0xFF where a field should begin ends the list, which would leave 1 and 2 outside
             // it.
             b.FieldList(0, 0, Bytes{0xFF, 1, 2});
         }},
        {"a cut-off 3-byte field",
         [](ScriptBuilder& b) {
             // 0xF1 opens a field of three bytes, and only two are given.
             b.FieldList(0, 0, Bytes{0xF1, 1});
         }},
        {"no operand field at all", [](ScriptBuilder& b) { b.FieldJump({}, NearbyRun{1}); }},
        {"0xF0 as a 1-byte field after 0x07", [](ScriptBuilder& b) { b.FlagOperation(0, Bytes{0xF0}, {}); }},
        {"a link mode byte 0xFF", [](ScriptBuilder& b) { b.ScriptLink(0x03, 0xFF, "a01.scr", 0); }},
        {"a link that is not 0x03 or 0x04", [](ScriptBuilder& b) { b.ScriptLink(0x05, 0, "a01.scr", 0); }},
        {"a picture layer byte 0xFF", [](ScriptBuilder& b) { b.Picture(0xFF, "bg01.bmp"); }},
        {"a one-byte instruction of an opcode with operands", [](ScriptBuilder& b) { b.OneByte(0x02); }},
        {"a jump to a label never bound",
         [](ScriptBuilder& b) {
             // A jump may come before its label is bound, so only Finish can tell that the binding
             // never came.
             b.Jump(b.NewLabel());
             b.Finish();
         }},
        {"a label bound behind the last instruction",
         [](ScriptBuilder& b) {
             const Label end = b.NewLabel();
             b.Jump(end);
             // The label is bound, but no instruction follows, so its address would be the size of
             // the script.
             b.Bind(end);
             b.Finish();
         }},
        {"a table named by a later 0x13",
         [](ScriptBuilder& b) {
             const Label table = b.NewLabel();
             b.OneByte(0x22);
             b.Table(table, {});
             // The table is already written here, while a 0x13 must stand before the table it
             // names.
             b.TableReference({}, table);
             b.Finish();
         }},
        {"a jump into an address table",
         [](ScriptBuilder& b) {
             const Label table = b.NewLabel();
             b.TableReference({}, table);
             // The table and its 0x13 are in proper order, which leaves the jump as the only
             // reason to refuse: it must name the start of an instruction.
             b.Jump(table);
             b.Table(table, {});
             b.Finish();
         }},
        {"a 0x13 naming an instruction",
         [](ScriptBuilder& b) {
             // The reverse of the case above: Bind puts this label on a text run, while a 0x13
             // must name a table.
             const Label line = b.NewLabel();
             b.TableReference({}, line);
             b.Bind(line);
             b.TextRun({});
             b.Finish();
         }},
    };
    for (const Case& c : cases) {
        // Each case writes to a fresh builder, so nothing a refused case left behind can make the
        // next one throw.
        ScriptBuilder builder;
        // Another type of exception fails the case too. The loop goes on after a failure, and the
        // text names the case.
        EXPECT_THROW(c.write(builder), std::logic_error) << c.what;
    }
}

TEST(ScriptBuilder, ResolvesAddressesToLabelsTablesAndNearbyRuns)
{
    ScriptBuilder b;
    const Label table = b.NewLabel();
    // This label and NearbyRun{1} at the first jump lead to the same run, once by name and once by
    // counting.
    const Label later = b.NewLabel();
    b.OneByte(0x22);                    // 0
    b.TableReference(Bytes{1}, table);  // 1: 13 01 FF + field at 4
    b.TextRun(Bytes{0x82, 0xA0});       // 8: first run
    b.Jump(NearbyRun{1});               // 12: field at 13 -> next run (23)
    b.Jump(NearbyRun{-1});              // 17: field at 18 -> previous run (8)
    b.Jump(later);                      // 22: field at 23 -> the second run
    // Only one run stands before the table and one behind it, so both counts reach too far and
    // must stop at the first and the last run.
    const std::vector<TableEntry> entries = {{NearbyRun{-2}, NearbyRun{9}}};
    b.Table(table, entries);  // 27: count 1, fields at 28 and 32
    b.Bind(later);
    b.TextRun({});  // 36: second run
    ScriptLayout layout;
    const Bytes script = b.Finish(&layout);

    // The last run starts at 36 and takes two bytes, 00 FF.
    ASSERT_EQ(script.size(), 38u);
    EXPECT_EQ(AddressAt(script, 4), 27u);
    EXPECT_EQ(AddressAt(script, 13), 36u);  // the first run after the jump
    EXPECT_EQ(AddressAt(script, 18), 8u);   // the run before it
    EXPECT_EQ(AddressAt(script, 23), 36u);
    EXPECT_EQ(AddressAt(script, 28), 8u);   // not enough runs before: the first
    EXPECT_EQ(AddressAt(script, 32), 36u);  // not enough runs after: the last
    // The table at 27 is missing here because the layout lists tables apart from instructions.
    EXPECT_EQ(layout.instructionStarts, (std::vector<std::uint32_t>{0, 1, 8, 12, 17, 22, 36}));
    EXPECT_EQ(layout.tableAddresses, (std::vector<std::uint32_t>{27}));
    // The builder gives only bytes and layout, so the annotated script is put together by hand to
    // pass through the same check as the demo scripts.
    AnnotatedScript built;
    built.script = {"built.scr", script};
    built.layout = layout;
    ExpectWalksAsBuilt(built);
}

// A longer and a shorter original behind two translated runs: the bytes
// between the runs move, and every address follows the instruction it names.
TEST(ScriptBuilder, GivesTheOriginalWithItsRunTextsAndEveryAddressMovedAlong)
{
    ScriptBuilder b;
    const Label table = b.NewLabel();
    const Label last = b.NewLabel();
    b.TableReference(Bytes{1}, table);                                      // 0: 13 01 FF + field
    // Two text bytes become four in the original, so what follows moves up by two: the jump at 11
    // goes to 13.
    b.TranslatedTextRun(Bytes{0xC4, 0xE0}, Bytes{0x82, 0xCD, 0x82, 0xA2});  // 7: two units in the original
    b.Jump(NearbyRun{-1});                                                  // 11: -> the run at 7
    b.Jump(last);                                                           // 16: -> the last run
    b.TextRun(Bytes{0x82, 0xA0});                                           // 21: untranslated
    // Four text bytes become none, which turns the shift of plus two into minus two for all that
    // follows: the table goes from 31 to 29 and the last run from 40 to 38.
    b.TranslatedTextRun(Bytes{0xC4, 0xE0, 0xC4, 0xE0}, {});                 // 25: empty in the original
    // Counting back from the table, the runs stand at 25, 21 and 7, so the third is the one at 7.
    // No text before it changes length, so its address is 7 in both scripts.
    const std::vector<TableEntry> entries = {{last, NearbyRun{-3}}};
    b.Table(table, entries);  // 31
    b.Bind(last);
    b.TextRun({});  // 40
    const ScriptBuilder::ScriptPair pair = b.FinishWithOriginal();

    const Bytes script = {0x13, 0x01, 0xFF, 31,   0,    0,    0,          //
                          0x00, 0xC4, 0xE0, 0xFF,                         // 7
                          0x01, 7,    0,    0,    0,                      // 11
                          0x01, 40,   0,    0,    0,                      // 16
                          0x00, 0x82, 0xA0, 0xFF,                         // 21
                          0x00, 0xC4, 0xE0, 0xC4, 0xE0, 0xFF,             // 25
                          0x01, 40,   0,    0,    0,    7,    0, 0, 0,    // 31
                          0x00, 0xFF};                                    // 40
    const Bytes original = {0x13, 0x01, 0xFF, 29,   0,    0,    0,        // the table moved to 29
                            0x00, 0x82, 0xCD, 0x82, 0xA2, 0xFF,           // 7: the longer original
                            0x01, 7,    0,    0,    0,                    // 13
                            0x01, 38,   0,    0,    0,                    // 18
                            0x00, 0x82, 0xA0, 0xFF,                       // 23
                            0x00, 0xFF,                                   // 27: the emptied run
                            0x01, 38,   0,    0,    0,    7,    0, 0, 0,  // 29
                            0x00, 0xFF};                                  // 38
    // Comparing whole scripts checks the copied instructions, the texts and the address fields at
    // once.
    EXPECT_EQ(pair.script, script);
    EXPECT_EQ(pair.original, original);
}

TEST(ScriptBuilder, RestoreTakesBackTranslatedRunsWithTheirOriginals)
{
    ScriptBuilder b;
    b.TranslatedTextRun(Bytes{0xC4, 0xE0}, Bytes{0x82, 0xA0});
    // Saved between two translated runs: the first must keep its original and the second must lose
    // it along with its text.
    const ScriptBuilder::Checkpoint checkpoint = b.Save();
    b.TranslatedTextRun(Bytes{0xC4, 0xE0}, Bytes{0x82, 0xA2});
    b.Restore(checkpoint);
    // An untranslated run goes into both scripts alike. Had the dropped original stayed behind, 82
    // A2 would turn up in the original here.
    b.TextRun(Bytes{0x82, 0xA4});
    const ScriptBuilder::ScriptPair pair = b.FinishWithOriginal();
    EXPECT_EQ(pair.script, (Bytes{0x00, 0xC4, 0xE0, 0xFF, 0x00, 0x82, 0xA4, 0xFF}));
    EXPECT_EQ(pair.original, (Bytes{0x00, 0x82, 0xA0, 0xFF, 0x00, 0x82, 0xA4, 0xFF}));
}

TEST(ScriptBuilder, RestoreTakesBackInstructionsLabelsAndBindings)
{
    ScriptBuilder b;
    // Made before the checkpoint but bound after it, so Restore must undo the binding and keep the
    // label.
    const Label kept = b.NewLabel();
    b.OneByte(0x22);
    const ScriptBuilder::Checkpoint checkpoint = b.Save();
    b.Bind(kept);
    // Made after the checkpoint, so the label goes together with its jump and its binding;
    // otherwise Finish would have to resolve a jump that is gone.
    const Label dropped = b.NewLabel();
    b.Jump(dropped);
    b.Bind(dropped);
    b.TextRun(Bytes{0x82, 0xA0});
    b.Restore(checkpoint);

    // Only the 0x22 is left, and the run count must fall back with the size.
    EXPECT_EQ(b.size(), 1u);
    EXPECT_EQ(b.textRunCount(), 0u);
    b.Jump(kept);  // may be bound again, at its new place
    b.Bind(kept);
    b.SingleEndWait();
    ScriptLayout layout;
    const Bytes script = b.Finish(&layout);
    // The jump takes five bytes from 1, so the label lands at 6. An address left from the first
    // binding would be 1, where the jump itself now stands.
    EXPECT_EQ(script, (Bytes{0x22, 0x01, 0x06, 0, 0, 0, 0x2B, 0xFF}));
    EXPECT_EQ(layout.instructionStarts, (std::vector<std::uint32_t>{0, 1, 6}));
}

}  // namespace
}  // namespace orvane::demo::test
