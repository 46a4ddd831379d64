/*
 * Checks how Walk steps through a script's instructions and what it reports on the way, then the
 * opcode table row by row. TraceVisitor writes each event as a word, so a case compares one string
 * that fixes the order, the addresses and the absence of further events. TraceOf runs the walk
 * with the common rule for pictures or, on request, with the one for pages. Two smaller visitors
 * handle only the events they need, to count tables and runs and to stop a walk early.
 */
#include "script/Walk.h"

#include "Hex.h"

#include <gtest/gtest.h>

#include <string>

namespace orvane {
namespace {

using test::Hex;

// Writes every event of a walk as one word, so a case can state the whole walk.
template <bool PictureRuleOfPages>
class TraceVisitor : public WalkVisitor {
public:
    // Chooses at compile time how 0x23 is read. A static member is not virtual, so the value is
    // seen only by code that knows the visitor's own type, not through a WalkVisitor reference.
    static constexpr bool kPictureRuleOfPages = PictureRuleOfPages;

    bool OnTextRun(std::uint32_t address, std::uint32_t begin, std::uint32_t terminator)
    {
        // The range is half open: begin is the first text byte and terminator the address of the
        // closing ff, so the empty run 00 ff at address 0 gives text@0[1,1).
        Add("text@" + std::to_string(address) + "[" + std::to_string(begin) + "," + std::to_string(terminator) + ")");
        return true;
    }
    void OnLink(std::uint32_t address, std::uint8_t opcode, std::uint32_t begin, std::uint32_t terminator)
    {
        // Any opcode other than 3 is written as a call; the cases below bring only 3 and 4 here.
        Add(std::string(opcode == 3 ? "goto@" : "call@") + std::to_string(address) + "[" + std::to_string(begin) + "," +
            std::to_string(terminator) + ")");
    }
    void OnPicture(std::uint32_t address, std::uint32_t begin, std::uint32_t terminator)
    {
        Add("picture@" + std::to_string(address) + "[" + std::to_string(begin) + "," + std::to_string(terminator) +
            ")");
    }
    void OnAddressField(std::uint32_t at) { Add("field@" + std::to_string(at)); }
    void OnLabel(std::uint32_t address, std::uint32_t table)
    {
        Add("label@" + std::to_string(address) + "->" + std::to_string(table));
    }
    void OnAddressTable(std::uint32_t address, std::uint8_t count)
    {
        Add("table@" + std::to_string(address) + "x" + std::to_string(count));
    }
    // Returning true lets the walk go on behind the undefined opcode, which the cases rely on to
    // see where it lands. The opcode's value is left out of the trace.
    bool OnUndefinedOpcode(std::uint32_t address, std::uint8_t)
    {
        Add("undefined@" + std::to_string(address));
        return true;
    }
    void OnUnterminated(std::uint32_t address) { Add("unterminated@" + std::to_string(address)); }

    std::string trace;

private:
    void Add(const std::string& word)
    {
        if (!trace.empty()) trace += ' ';
        trace += word;
    }
};

template <bool PictureRule = false>
std::string TraceOf(const Bytes& script)
{
    TraceVisitor<PictureRule> visitor;
    Walk(script, visitor);
    return visitor.trace;
}

struct WalkCase {
    const char* what;
    const char* script;
    const char* trace;
};

class WalkCases : public ::testing::TestWithParam<WalkCase> {};

TEST_P(WalkCases, StepsAsTheFormatSays)
{
    EXPECT_EQ(TraceOf(Hex(GetParam().script)), GetParam().trace) << GetParam().what;
}

// Each trace shows where the walk lands after an instruction. In the table case the label at 0
// names 6, the count there is 1, and two 4-byte entries follow at 7 and 11, so the next
// instruction is at 15; their 00 ff bytes would be text runs if read as instructions. A link
// passes one byte beyond its ff: with the ff at 9 the next instruction is at 11. In the last case
// the ff is at 7, so the walk goes on at 9 in a script of 8 bytes and has to end there.
INSTANTIATE_TEST_SUITE_P(
    Walk, WalkCases,
    ::testing::Values(
        WalkCase{"an empty script has no instructions", "", ""},
        WalkCase{"a run with no units is 00 ff", "00 ff", "text@0[1,1)"},
        WalkCase{"a unit whose second byte is ff stays in its run", "00 41 ff ff 00 ff", "text@0[1,3) text@4[5,5)"},
        WalkCase{"a unit whose first byte is ff ends the run", "00 ff 41", "text@0[1,1) undefined@2"},
        WalkCase{"only the first byte of a unit is tested", "00 82 ff 41 ff ff", "text@0[1,5)"},
        WalkCase{"an opcode ff is one byte", "ff ff 00 ff", "text@2[3,3)"},
        WalkCase{"0x07 passes a field from f0 up as 3 bytes", "07 00 f0 ff ff 41 ff 00 ff", "text@7[8,8)"},
        WalkCase{"0x07 takes a field below f0 as part of the run to ff", "07 00 ef 41 ff 00 ff", "text@5[6,6)"},
        WalkCase{"0x0c takes f0 as a 1-byte field", "0c 01 02 f0 ff ff 00 ff", "text@6[7,7)"},
        WalkCase{"0x0c passes a field from f1 up as 3 bytes", "0c 01 02 f1 ff ff ff ff 00 ff", "text@8[9,9)"},
        WalkCase{"0x0c passes at least one field", "0c 01 02 ff ff 41 ff ff 00 ff", "text@8[9,9)"},
        WalkCase{"0x10 has fields to ff, then an address", "10 f0 ff 07 00 00 00 00 ff", "field@3 text@7[8,8)"},
        WalkCase{"0x10 passes a field from f1 up as 3 bytes", "10 f1 ff ff ff 00 00 00 00 00 ff",
                 "field@5 text@9[10,10)"},
        WalkCase{"0x01 holds one address field", "01 05 00 00 00 00 ff", "field@1 text@5[6,6)"},
        WalkCase{"0x11 holds an address after its run to ff", "11 41 ff 07 00 00 00 00 ff", "field@3 text@7[8,8)"},
        WalkCase{"0x05 ends right after ff ff in its second fixed byte", "05 01 ff ff 00 ff", "text@4[5,5)"},
        WalkCase{"0x0a searches ff ff from its second fixed byte on", "0a ff 41 ff ff 00 ff", "text@5[6,6)"},
        WalkCase{"a kind-2 run ends at the first ff ff pair", "02 41 ff 42 ff ff 00 ff", "text@6[7,7)"},
        WalkCase{"a kind-1 run ends at the first ff", "2a 41 42 ff 00 ff", "text@4[5,5)"},
        WalkCase{"0x2b with a single ff", "2b ff 00 ff", "text@2[3,3)"},
        WalkCase{"0x2b otherwise runs through ff ff", "2b 01 ff 02 ff ff 00 ff", "text@6[7,7)"},
        WalkCase{"a Goto link names a script", "03 00 'b02.scr' ff 00 00 ff", "goto@0[2,9) text@11[12,12)"},
        WalkCase{"a Call link names a script", "04 07 'c.scr' ff 01", "call@0[2,7)"},
        WalkCase{"a picture ends with ff ff in the common walk", "23 00 'p' ff 41 ff ff 00 ff", "text@7[8,8)"},
        WalkCase{"an address table with count 0 is one byte", "13 ff 06 00 00 00 00 00 ff",
                 "label@0->6 field@2 table@6x0 text@7[8,8)"},
        WalkCase{"a table's entries are address fields passed as data",
                 "13 ff 06 00 00 00 01 00 ff 00 ff 00 ff 00 ff 00 ff",
                 "label@0->6 field@2 table@6x1 field@7 field@11 text@15[16,16)"},
        WalkCase{"a table named later in the script is walked as instructions", "00 41 41 ff 13 ff 00 00 00 00",
                 "text@0[1,3) label@4->0 field@6"},
        WalkCase{"a label on an ordinary instruction takes its opcode as a count", "13 ff 06 00 00 00 00 41 41 ff",
                 "label@0->6 field@2 table@6x0 undefined@7"},
        WalkCase{"an undefined opcode passes 9 bytes", "08 00 ff 00 ff 00 ff 00 ff 00 00 ff",
                 "undefined@0 text@10[11,11)"},
        WalkCase{"a run without its terminator ends the walk", "00 41 42", "unterminated@0"},
        WalkCase{"a run cut inside a unit ends the walk", "00 41", "unterminated@0"},
        WalkCase{"a link without its ff ends the walk", "03 00 'b02'", "unterminated@0"},
        WalkCase{"a kind-2 run without its pair ends the walk", "02 41 ff 42", "unterminated@0"},
        WalkCase{"0x0c without its closing pair ends the walk", "0c 01 02 41 42", "unterminated@0"},
        WalkCase{"an address field cut short is not reported", "01 05 00", ""},
        WalkCase{"a last instruction may carry the walk past the end", "03 00 'a.scr' ff", "goto@0[2,7)"}));

TEST(Walk, PagesReadAPictureToItsFirstTerminator)
{
    // The common walk searches ff ff; the page writer stops at the first ff
    // and goes on two bytes later. On a well-formed picture both agree.
    EXPECT_EQ(TraceOf<true>(Hex("23 00 'bg1.bmp' ff ff 00 ff")), "picture@0[2,9) text@11[12,12)");
    // The first ff is at 3, so the page walk goes on at 5 and reads the ff at 5 and the ff at 6 as
    // two one-byte instructions. Both walks therefore meet again at 7, though the picture's range
    // differs.
    EXPECT_EQ(TraceOf<true>(Hex("23 00 'p' ff 41 ff ff 00 ff")), "picture@0[2,3) text@7[8,8)");
    EXPECT_EQ(TraceOf<true>(Hex("23 00 'bg'")), "unterminated@0");
}

TEST(Walk, KeepsEveryTableBeyondAHundred)
{
    // 150 tables named in order; each must be recognised, so the text run that
    // stands behind the last one is reached and nothing is read as code.
    Bytes script;
    const std::size_t labels = 150;
    const std::size_t tablesStart = labels * 6;
    for (std::size_t i = 0; i < labels; ++i) {
        // The labels take 150 * 6 = 900 bytes, so table i stands at 900 + i. The last is at 1049,
        // which fits the two low address bytes written below; the upper two stay 0.
        const auto table = static_cast<std::uint32_t>(tablesStart + i);
        script.insert(script.end(),
                      {0x13, 0xFF, static_cast<std::uint8_t>(table), static_cast<std::uint8_t>(table >> 8), 0, 0});
    }
    // A missed table would have its 00 read as the opcode of a text run. For the last one the
    // units 00 41 and 41 ff would then hide the closing ff, and no run would be reported at all.
    for (std::size_t i = 0; i < labels; ++i) script.push_back(0x00);  // tables with count 0
    script.insert(script.end(), {0x00, 0x41, 0x41, 0xFF});

    struct Counter : WalkVisitor {
        int tables = 0;
        int runs = 0;
        void OnAddressTable(std::uint32_t, std::uint8_t) { ++tables; }
        bool OnTextRun(std::uint32_t, std::uint32_t, std::uint32_t)
        {
            ++runs;
            return true;
        }
    } counter;
    Walk(script, counter);
    EXPECT_EQ(counter.tables, 150);
    EXPECT_EQ(counter.runs, 1);
}

TEST(Walk, StopsWhenAUserSaysSo)
{
    struct FirstRun : WalkVisitor {
        int runs = 0;
        bool OnTextRun(std::uint32_t, std::uint32_t, std::uint32_t)
        {
            ++runs;
            // Returning false ends the walk at once; otherwise the second run, at 2, would raise
            // the count to 2.
            return false;
        }
    } first;
    Walk(Hex("00 ff 00 ff"), first);
    EXPECT_EQ(first.runs, 1);
}

}  // namespace
}  // namespace orvane

namespace orvane {
namespace {

TEST(OpcodeTable, HoldsTheFortyFourDefinedRowsAndTheDefaultForTheRest)
{
    struct Row {
        int opcode;
        int count;
        int kind;
    };
    // Each row is opcode, count of fixed bytes behind it, and terminator kind: 1 ends at the first
    // ff, 2 at the first ff ff pair. Kind 0 does not mean a fixed length: 0x00, 0x03 and 0x07 have
    // it too, and the walk cases above show their own endings.
    const Row defined[] = {
        {0x00, 0, 0}, {0x01, 0, 0}, {0x02, 0, 2}, {0x03, 0, 0}, {0x04, 0, 0}, {0x05, 2, 2}, {0x06, 0, 2}, {0x07, 1, 0},
        {0x0A, 2, 2}, {0x0B, 0, 2}, {0x0C, 2, 0}, {0x0E, 0, 2}, {0x0F, 0, 2}, {0x10, 0, 0}, {0x11, 0, 1}, {0x12, 0, 2},
        {0x13, 0, 1}, {0x14, 0, 2}, {0x15, 0, 2}, {0x16, 0, 2}, {0x20, 0, 2}, {0x21, 0, 2}, {0x22, 0, 0}, {0x23, 0, 2},
        {0x24, 0, 2}, {0x25, 0, 2}, {0x27, 0, 2}, {0x29, 0, 2}, {0x2A, 0, 1}, {0x2B, 0, 0}, {0x2C, 0, 2}, {0x2E, 0, 2},
        {0x2F, 0, 2}, {0x30, 0, 2}, {0x31, 0, 2}, {0x32, 0, 2}, {0x33, 0, 2}, {0x46, 0, 2}, {0x82, 0, 1}, {0x85, 0, 1},
        {0x88, 0, 1}, {0xF3, 0, 1}, {0xF6, 0, 1}, {0xFF, 0, 0},
    };
    ASSERT_EQ(std::size(defined), 44u);
    OpcodeTable expected;
    // Every row starts as the default, nine bytes and no terminator. That is why the walk case
    // with the undefined 08 at 0 finds its next instruction at 0 + 1 + 9 = 10.
    for (OpcodeRow& row : expected) row = {9, 0};
    for (const Row& row : defined) {
        expected[row.opcode] = {static_cast<std::uint8_t>(row.count), static_cast<std::uint8_t>(row.kind)};
    }
    const OpcodeTable& table = GetOpcodeTable();
    int undefined = 0;
    for (int opcode = 0; opcode < 256; ++opcode) {
        EXPECT_EQ(table[opcode].operandCount, expected[opcode].operandCount) << opcode;
        EXPECT_EQ(table[opcode].terminatorKind, expected[opcode].terminatorKind) << opcode;
        // IsDefinedOpcode is counted apart from the row comparison, so it has to agree with the
        // list as well: 256 - 44 = 212.
        if (!IsDefinedOpcode(static_cast<std::uint8_t>(opcode))) ++undefined;
    }
    EXPECT_EQ(undefined, 212);
}

}  // namespace
}  // namespace orvane
