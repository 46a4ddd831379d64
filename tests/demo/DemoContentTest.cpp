// What the demo game holds: the kinds of text and instructions the tools
// must handle, as the walk finds them in the generated scripts.

#include "DemoWalk.h"

#include "script/OpcodeTable.h"
#include "text/Fit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace orvane::demo::test {
namespace {

// --------------------------------------------------------------- text runs

// A run split as the phrase editor splits it: the speaker tag is "[" through
// the byte after the first ":", or 0x81 0x6D through the first 0x81 0x46.
struct Line {
    // Both parts are views into the bytes of the run that was split, so a Line must not outlive
    // the walk result it came from.
    ByteView prefix;
    ByteView body;
    bool shiftJis = false;  // the body is double-byte Shift-JIS throughout
};

// Returns 0 both for a run without a tag and for one whose tag is opened but never closed, so in
// either case the whole run becomes body. For "[ Aoi ] : " the colon sits at index 8 and the
// length is 10.
std::size_t PrefixLength(ByteView text)
{
    if (!text.empty() && text[0] == '[') {
        const auto colon = std::find(text.begin(), text.end(), ':');
        // The byte after the colon belongs to the tag, hence + 2. The minimum matters when the
        // colon is the last byte: in a 9-byte run with the colon at 8, the sum 10 would reach past
        // the end.
        return colon == text.end() ? 0 : std::min<std::size_t>(text.size(), colon - text.begin() + 2);
    }
    if (text.size() >= 2 && text[0] == 0x81 && text[1] == 0x6D) {
        for (std::size_t i = 0; i + 1 < text.size(); ++i) {
            if (text[i] == 0x81 && text[i + 1] == 0x46) return i + 2;
        }
    }
    return 0;
}

// The gap from 0xA0 to 0xDF stays out because Shift-JIS uses it for single-byte half-width
// katakana, not for double-byte characters.
bool IsShiftJisLead(std::uint8_t byte)
{
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xEF);
}
// The range takes in ASCII values such as 0x5B, the "[", so a byte means nothing until it is known
// which half of a pair it is.
bool IsShiftJisTrail(std::uint8_t byte)
{
    return byte >= 0x40 && byte <= 0xFC && byte != 0x7F;
}

// One failing pair settles it. An empty body passes, so an empty run counts as Shift-JIS and needs
// no note as a translated line.
bool IsShiftJis(ByteView body)
{
    for (std::size_t i = 0; i + 1 < body.size(); i += 2) {
        if (!IsShiftJisLead(body[i]) || !IsShiftJisTrail(body[i + 1])) return false;
    }
    return true;
}

// Prefix and body together cover the run without gap or overlap. The encoding is judged on the
// body alone, because an ASCII tag would fail the test at its first byte: 0x5B is no lead byte.
Line Split(ByteView text)
{
    const std::size_t prefix = PrefixLength(text);
    Line line{text.first(prefix), text.subspan(prefix)};
    line.shiftJis = IsShiftJis(line.body);
    return line;
}

// Both bounds are inclusive. Other bodies are refused first, since a Russian line has ordinary
// letters in the same byte values, such as 0xE0.
bool HasUnitLead(const Line& line, int low, int high)
{
    if (!line.shiftJis) return false;
    // Stepping by two looks at lead bytes alone; a trail byte may well be 0x82 or 0x83 without the
    // character being kana.
    for (std::size_t i = 0; i < line.body.size(); i += 2) {
        if (line.body[i] >= low && line.body[i] <= high) return true;
    }
    return false;
}

bool Holds(ByteView bytes, std::uint8_t byte)
{
    return std::find(bytes.begin(), bytes.end(), byte) != bytes.end();
}

// The size test must come first, because this form of std::equal reads as many bytes of the text
// as the prefix has.
bool StartsWith(ByteView text, ByteView prefix)
{
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin());
}

// Matches at even offsets only. In 0x20 0x84 0x91 0x20 the pair 0x84 0x91 straddles two units and
// is not found.
bool HoldsUnit(ByteView text, std::uint8_t first, std::uint8_t second)
{
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        if (text[i] == first && text[i + 1] == second) return true;
    }
    return false;
}

TEST(DemoText, EveryRunIsCleanTextInWholeUnits)
{
    for (const AnnotatedScript& script : Game()) {
        SCOPED_TRACE(script.script.name);
        for (const TextRunSeen& run : WalkScript(script.script.bytes).runs) {
            const Line line = Split(run.text);
            EXPECT_LE(run.text.size(), 254u) << "run at " << run.address << " is longer than the editor takes";
            // Carriage return, line feed and the DOS end-of-file byte.
            EXPECT_FALSE(Holds(run.text, 0x0D) || Holds(run.text, 0x0A) || Holds(run.text, 0x1A))
                << "run at " << run.address;
            // With an even tag the body starts on a unit boundary of the run, so the helpers that
            // step through the body in pairs see the same units as the run has.
            EXPECT_EQ(line.prefix.size() % 2, 0u) << "odd speaker tag at " << run.address;
        }
    }
}

// Every run is Japanese in Shift-JIS, or a Russian line that Fit laid out
// from the text the generator typed, behind the speaker tag it noted.
TEST(DemoText, RunsAreShiftJisOrRussianLaidOutByFit)
{
    // Counts the runs that took the Russian branch, so that the test cannot pass by never
    // comparing a line with Fit.
    std::size_t translated = 0;
    for (const AnnotatedScript& script : Game()) {
        SCOPED_TRACE(script.script.name);
        const std::vector<TextRunSeen> runs = WalkScript(script.script.bytes).runs;
        // Keyed by the index of the run within its script, not by its address. The pointers refer
        // to the script's own notes, which stay put during the loop.
        std::map<std::size_t, const TypedRun*> typedAt;
        for (const TypedRun& typed : script.translatedRuns) typedAt[typed.run] = &typed;
        // The map is ordered, so its last key is the highest run index noted. An index beyond the
        // walked runs would never come up in the loop below, and its note would go unchecked. The
        // empty test comes first because an empty map has no last element to read.
        ASSERT_TRUE(typedAt.empty() || typedAt.rbegin()->first < runs.size());
        for (std::size_t i = 0; i < runs.size(); ++i) {
            const Line line = Split(runs[i].text);
            const auto typed = typedAt.find(i);
            if (typed == typedAt.end()) {
                EXPECT_TRUE(line.shiftJis)
                    << "run at " << runs[i].address << " is neither Shift-JIS nor noted as Russian";
                continue;
            }
            ++translated;
            EXPECT_EQ(line.prefix.size(), typed->second->prefixSize) << "run at " << runs[i].address;
            // Fit is run again on the typed text and its result compared with the body, without
            // the tag. Passing both end iterators makes a difference in length fail as well.
            const Bytes fitted = FitTypedText(typed->second->typed).stored;
            EXPECT_TRUE(std::equal(line.body.begin(), line.body.end(), fitted.begin(), fitted.end()))
                << "run at " << runs[i].address << " is not Fit's layout of " << typed->second->typed;
        }
    }
    EXPECT_GT(translated, 1000u);
}

// The kinds overlap on purpose: one run may count for several, and each kind needs at least one
// run in the whole game.
TEST(DemoText, HoldsEveryKindOfTextTheToolsMeet)
{
    struct Kind {
        const char* what;
        std::function<bool(const Line&)> is;
        int found = 0;
    };
    // The Russian kinds ask for a body that is not Shift-JIS because their bytes also occur in
    // Japanese text: 0xA8 and 0xB8 are valid trail bytes, and 0x84 0x91 and 0x81 0x40 are valid
    // pairs. In the padded tag, the blank before the colon brings the length from 9 to an even 10.
    std::vector<Kind> kinds = {
        {"an ASCII speaker tag", [](const Line& l) { return !l.prefix.empty() && l.prefix[0] == '['; }},
        {"a full-width speaker tag", [](const Line& l) { return !l.prefix.empty() && l.prefix[0] == 0x81; }},
        {"a tag of odd name length padded with a blank",
         [](const Line& l) { return StartsWith(l.prefix, AsBytes("[ Aoi ] : ")); }},
        {"narration without a tag", [](const Line& l) { return l.prefix.empty() && !l.body.empty(); }},
        {"full-width punctuation (lead 0x81)", [](const Line& l) { return HasUnitLead(l, 0x81, 0x81); }},
        {"hiragana (lead 0x82)", [](const Line& l) { return HasUnitLead(l, 0x82, 0x82); }},
        {"katakana (lead 0x83)", [](const Line& l) { return HasUnitLead(l, 0x83, 0x83); }},
        {"kanji with leads 0x88 to 0x9F", [](const Line& l) { return HasUnitLead(l, 0x88, 0x9F); }},
        {"kanji with leads 0xE0 to 0xEA", [](const Line& l) { return HasUnitLead(l, 0xE0, 0xEA); }},
        {"Russian text", [](const Line& l) { return !l.shiftJis; }},
        {"the letter ya (0xFF), second in its unit", [](const Line& l) { return !l.shiftJis && Holds(l.body, 0xFF); }},
        {"the letters Yo and yo (0xA8, 0xB8)",
         [](const Line& l) { return !l.shiftJis && (Holds(l.body, 0xA8) || Holds(l.body, 0xB8)); }},
        {"a Russian line behind a tag", [](const Line& l) { return !l.shiftJis && !l.prefix.empty(); }},
        {"a lone ya in its code page 932 code (0x84 0x91)",
         [](const Line& l) { return !l.shiftJis && HoldsUnit(l.body, 0x84, 0x91); }},
        {"a full-width blank between Russian words",
         [](const Line& l) { return !l.shiftJis && HoldsUnit(l.body, 0x81, 0x40); }},
        {"a Russian letter alone in its unit with a blank",
         [](const Line& l) { return !l.shiftJis && HoldsUnit(l.body, 0xE0, 0x20); }},
        {"an empty run", [](const Line& l) { return l.prefix.empty() && l.body.empty(); }},
    };
    for (const AnnotatedScript& script : Game()) {
        for (const TextRunSeen& run : WalkScript(script.script.bytes).runs) {
            const Line line = Split(run.text);
            for (Kind& kind : kinds) kind.found += kind.is(line) ? 1 : 0;
        }
    }
    for (const Kind& kind : kinds) EXPECT_GT(kind.found, 0) << "no run holds " << kind.what;
}

// The name editor renames the main speaker across the game, and its
// benchmark counts on finding him nearly everywhere.
TEST(DemoText, TheMainSpeakerLeadsMostLinesOfMostScripts)
{
    // Built once, before the loop, since the same bytes are compared with each run of the game.
    const Bytes fullWidth = MainSpeakerFullWidthPrefix();
    int asciiLed = 0, eitherLed = 0, withFullWidth = 0;
    for (const AnnotatedScript& script : Game()) {
        const auto runs = WalkScript(script.script.bytes).runs;
        std::size_t ascii = 0, wide = 0;
        for (const TextRunSeen& run : runs) {
            ascii += StartsWith(run.text, AsBytes(kMainSpeakerPrefix)) ? 1 : 0;
            wide += StartsWith(run.text, fullWidth) ? 1 : 0;
        }
        // Doubling the count asks for at least half without the rounding of a division: of 7 runs,
        // 4 suffice and 3 do not. A script without runs would count as led.
        asciiLed += 2 * ascii >= runs.size() ? 1 : 0;
        eitherLed += 2 * (ascii + wide) >= runs.size() ? 1 : 0;
        withFullWidth += wide > 0 ? 1 : 0;
    }
    const int scripts = static_cast<int>(Game().size());
    // Three quarters of the scripts, again in whole numbers: of 221 scripts it takes 166, as 4 *
    // 166 = 664 reaches 663.
    EXPECT_GE(4 * asciiLed, 3 * scripts) << asciiLed << " scripts led by " << kMainSpeakerPrefix;
    // Nine tenths of the scripts: 199 of 221.
    EXPECT_GE(10 * eitherLed, 9 * scripts) << eitherLed << " scripts led by the main speaker";
    EXPECT_GE(withFullWidth, 20) << "scripts with his full-width tag";
}

// Replacing a phrase "everywhere" must have something to find elsewhere.
TEST(DemoText, SomeLinesRecurInManyScripts)
{
    // The key is the whole run with its speaker tag, so the same words from two speakers are two
    // lines. The set of names makes a line repeated within one script count once.
    std::map<std::string, std::set<std::string>> scriptsOfLine;
    for (const AnnotatedScript& script : Game()) {
        for (const TextRunSeen& run : WalkScript(script.script.bytes).runs) {
            // Empty runs are left out, as they could win the count without being a phrase to
            // replace.
            if (!run.text.empty()) scriptsOfLine[ToString(run.text)].insert(script.script.name);
        }
    }
    const auto widest = std::max_element(scriptsOfLine.begin(), scriptsOfLine.end(), [](const auto& a, const auto& b) {
        return a.second.size() < b.second.size();
    });
    // With no lines at all max_element returns the end iterator, which the next check must not
    // dereference.
    ASSERT_NE(widest, scriptsOfLine.end());
    EXPECT_GE(widest->second.size(), 50u);
}

// ------------------------------------------------------------ instructions

// Each instruction of the game with its bytes, as the builder laid it out
// (the game's walk test holds that layout to the walk).
template <class Visit>
void ForEachInstruction(Visit visit)
{
    for (const AnnotatedScript& script : Game()) {
        const ByteView bytes = script.script.bytes;
        const ScriptLayout& layout = script.layout;
        for (std::size_t i = 0; i < layout.instructionStarts.size(); ++i) {
            const std::uint32_t begin = layout.instructionStarts[i];
            // An instruction reaches to the start of the next one, and the last one to the end of
            // the script.
            std::size_t end = i + 1 < layout.instructionStarts.size() ? layout.instructionStarts[i + 1] : bytes.size();
            // Finds the first table behind this instruction's start. The binary search needs the
            // table addresses in ascending order.
            const auto table = std::upper_bound(layout.tableAddresses.begin(), layout.tableAddresses.end(), begin);
            // An address table can lie between two instructions and is part of neither. With
            // starts at 10 and 40 and a table at 14, the instruction is the 4 bytes from 10 to 14;
            // without this cut the table's bytes would pass for operands.
            if (table != layout.tableAddresses.end()) end = std::min<std::size_t>(end, *table);
            visit(bytes.subspan(begin, end - begin));
        }
    }
}

TEST(DemoInstructions, EveryDefinedOpcodeAppearsAndNoOther)
{
    std::set<int> seen;
    ForEachInstruction([&seen](ByteView instruction) { seen.insert(instruction[0]); });
    // The comparison works both ways: a defined opcode that is missing fails, and so does an
    // undefined one that appears. The counter is an int because a byte could never reach 256 and
    // end the loop.
    for (int opcode = 0; opcode < 256; ++opcode) {
        EXPECT_EQ(seen.count(opcode) == 1, IsDefinedOpcode(static_cast<std::uint8_t>(opcode))) << "opcode " << opcode;
    }
}

TEST(DemoInstructions, HoldEveryOperandFormTheWalkMustTellApart)
{
    // Picks opcodes whose table row has terminator kind 2 and no operands before it. 0x23 is kept
    // out although its row might fit.
    auto kindTwo = [](std::uint8_t opcode) {
        const OpcodeRow row = GetOpcodeTable()[opcode];
        return row.terminatorKind == 2 && row.operandCount == 0 && opcode != 0x23;
    };
    // Each test checks the opcode before it reads further bytes, since a fixed offset such as 3
    // exists only in instructions long enough to have it.
    struct Form {
        const char* what;
        std::function<bool(ByteView)> is;
        int found = 0;
    };
    // The offsets follow each layout: the first field is at 2 for 0x07, at 3 for 0x0C and at 1 for
    // 0x10. A 3-byte field opens from 0xF0 in 0x07 but from 0xF1 in the other two, where 0xF0 is
    // one byte. Sizes count opcode and terminator, so an empty operand to 0xFF 0xFF is 3 bytes,
    // and dropping the last 2 leaves a lone 0xFF to look for.
    std::vector<Form> forms = {
        {"0x07 with a 3-byte field from 0xF0", [](ByteView i) { return i[0] == 0x07 && i[2] >= 0xF0; }},
        {"0x07 with the 3-byte field 0xF0", [](ByteView i) { return i[0] == 0x07 && i[2] == 0xF0; }},
        {"0x07 with a field below 0xF0", [](ByteView i) { return i[0] == 0x07 && i[2] < 0xF0; }},
        {"0x0C opening with the 1-byte field 0xF0", [](ByteView i) { return i[0] == 0x0C && i[3] == 0xF0; }},
        {"0x0C opening with a 3-byte field", [](ByteView i) { return i[0] == 0x0C && i[3] >= 0xF1; }},
        {"0x0C opening with a small field", [](ByteView i) { return i[0] == 0x0C && i[3] < 0xF0; }},
        {"0x10 opening with the 1-byte field 0xF0", [](ByteView i) { return i[0] == 0x10 && i[1] == 0xF0; }},
        {"0x10 opening with a 3-byte field", [](ByteView i) { return i[0] == 0x10 && i[1] >= 0xF1; }},
        // Field values and openers stay below 0xFF, so a 0xFF among the
        // fields is one of the two other bytes of a 3-byte field.
        {"0x0C with a 3-byte field holding 0xFF",
         [](ByteView i) { return i[0] == 0x0C && Holds(i.subspan(3, i.size() - 5), 0xFF); }},
        {"0x10 with a 3-byte field holding 0xFF",
         [](ByteView i) { return i[0] == 0x10 && Holds(i.subspan(1, i.size() - 6), 0xFF); }},
        {"0x2B as opcode and a single 0xFF", [](ByteView i) { return i[0] == 0x2B && i.size() == 2; }},
        {"0x2B with bytes through 0xFF 0xFF", [](ByteView i) { return i[0] == 0x2B && i.size() > 3; }},
        {"0x05 / 0x0A with two fixed bytes and a body",
         [](ByteView i) { return (i[0] == 0x05 || i[0] == 0x0A) && i.size() > 5; }},
        {"0x05 / 0x0A closed by their second fixed byte",
         [](ByteView i) { return (i[0] == 0x05 || i[0] == 0x0A) && i.size() == 4 && i[2] == 0xFF; }},
        {"an operand to 0xFF 0xFF with a lone 0xFF inside",
         [&](ByteView i) { return kindTwo(i[0]) && Holds(i.first(i.size() - 2), 0xFF); }},
        {"an empty operand to 0xFF 0xFF", [&](ByteView i) { return kindTwo(i[0]) && i.size() == 3; }},
        {"an empty operand to 0xFF",
         [](ByteView i) { return GetOpcodeTable()[i[0]].terminatorKind == 1 && i.size() == 2; }},
        {"0xFF as a one-byte instruction", [](ByteView i) { return i[0] == 0xFF && i.size() == 1; }},
    };
    // The forms are captured by reference so that the counts survive the visits and can be checked
    // afterwards.
    ForEachInstruction([&forms](ByteView instruction) {
        for (Form& form : forms) form.found += form.is(instruction) ? 1 : 0;
    });
    for (const Form& form : forms) EXPECT_GT(form.found, 0) << "no instruction is " << form.what;
}

TEST(DemoInstructions, LinksNameScriptsOfTheGameAndEachSceneLeadsToTheNext)
{
    const std::vector<std::string> names = DemoScriptNames();
    const std::set<std::string> known(names.begin(), names.end());
    std::set<int> opcodes;
    // One index serves both the scripts and the names, which relies on the two lists being in the
    // same order.
    for (std::size_t i = 0; i < Game().size(); ++i) {
        const AnnotatedScript& script = Game()[i];
        SCOPED_TRACE(script.script.name);
        bool leadsOn = false;
        for (const LinkSeen& link : WalkScript(script.script.bytes).links) {
            EXPECT_EQ(known.count(link.name), 1u) << "link to " << link.name;
            opcodes.insert(link.opcode);
            // A link counts as leading on when its opcode is 0x03 and it names the very next
            // script. The bound is tested before names[i + 1] is read, as the last script has no
            // successor.
            leadsOn = leadsOn || (link.opcode == 0x03 && i + 1 < names.size() && link.name == names[i + 1]);
        }
        EXPECT_EQ(leadsOn, i + 1 < names.size());
    }
    // Equality of the sets demands that both link opcodes occur and that no third one does.
    EXPECT_EQ(opcodes, (std::set<int>{0x03, 0x04}));
}

// The page writer reads pictures by its own rule; it must agree with the
// common walk on every picture of the game.
struct PictureWalk : WalkRecord {
    static constexpr bool kPictureRuleOfPages = true;
    using WalkRecord::WalkRecord;
    // The name runs from nameBegin up to the terminator, which is not part of it. It is copied
    // into a string, so the list does not depend on the script's bytes.
    void OnPicture(std::uint32_t, std::uint32_t nameBegin, std::uint32_t terminator)
    {
        pictures.push_back(ToString(script.subspan(nameBegin, terminator - nameBegin)));
    }
    std::vector<std::string> pictures;
};

TEST(DemoInstructions, PicturesHaveOddAndEvenNamesAndBothRulesAgreeOnThem)
{
    int odd = 0, even = 0;
    for (const AnnotatedScript& script : Game()) {
        SCOPED_TRACE(script.script.name);
        PictureWalk pages(script.script.bytes);
        Walk(ByteView(script.script.bytes), pages);
        const WalkRecord common = WalkScript(script.script.bytes);
        // Fatal on purpose: the loop below indexes both lists with one counter and needs them
        // equally long.
        ASSERT_EQ(pages.runs.size(), common.runs.size());
        // Should the rules disagree on where a picture ends, the walks would go on from different
        // bytes, and the runs behind it would be likely to show up at different addresses.
        for (std::size_t i = 0; i < common.runs.size(); ++i) EXPECT_EQ(pages.runs[i].address, common.runs[i].address);
        EXPECT_TRUE(pages.unterminated.empty());
        for (const std::string& name : pages.pictures) {
            // The last dot must stand four places before the end, so the extension has three
            // characters: in a name like "ab.xyz" it is at 2, with a size of 6.
            EXPECT_EQ(name.rfind('.'), name.size() - 4) << name;
            (name.size() % 2 ? odd : even) += 1;
        }
    }
    EXPECT_GT(odd, 0);
    EXPECT_GT(even, 0);
}

TEST(DemoInstructions, AddressTablesAndJumpsGiveRelocationWorkEverywhere)
{
    int emptyTables = 0, scriptsWithSeveralTables = 0, forward = 0, backward = 0;
    std::size_t fields = 0, intoText = 0;
    for (const AnnotatedScript& script : Game()) {
        SCOPED_TRACE(script.script.name);
        const ByteView bytes = script.script.bytes;
        const WalkRecord walk = WalkScript(bytes);
        // A table with a count of zero is still recorded as a table, and the game must hold at
        // least one.
        for (const auto& [address, count] : walk.tables) emptyTables += count == 0 ? 1 : 0;
        scriptsWithSeveralTables += walk.tables.size() >= 3 ? 1 : 0;

        // Holds the first address of each run, so a jump to the middle of a text is not counted as
        // naming it.
        std::set<std::uint32_t> runs;
        for (const TextRunSeen& run : walk.runs) runs.insert(run.address);
        for (const std::uint32_t field : walk.jumpFields) {
            // The field is the place in the script where the address is stored, and the target is
            // the address read from there. Direction is judged from the field's own position, and
            // a target equal to it would count as backward.
            const std::uint32_t target = AddressAt(bytes, field);
            intoText += runs.count(target);
            (target > field ? forward : backward) += 1;
        }
        fields += walk.jumpFields.size();
        // The minimum of ten fields applies to scripts above 20000 bytes; smaller ones may have
        // fewer.
        if (bytes.size() > 20000) {
            EXPECT_GE(walk.jumpFields.size(), 10u);
        }
    }
    EXPECT_GT(emptyTables, 0);
    EXPECT_GT(scriptsWithSeveralTables, 10);
    EXPECT_GT(forward, 0);
    EXPECT_GT(backward, 0);
    // At least half of the fields, summed over the whole game, so a single script may fall short
    // if others make up for it.
    EXPECT_GE(2 * intoText, fields) << "most address fields should name text runs";
}

}  // namespace
}  // namespace orvane::demo::test
