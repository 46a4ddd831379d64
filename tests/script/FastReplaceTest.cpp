#include "script/FastReplace.h"

#include "DemoGame.h"
#include "Hex.h"
#include "script/PhraseList.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace orvane {
namespace {

using test::Hex;
using test::ToHex;

struct Replacement {
    Bytes match;
    Bytes newText;
    SizeChange size;
    MatchKind kind;
};

Replacement Consistent(Bytes match, Bytes newText, MatchKind kind)
{
    const SizeChange size = SizeChangeBetween(match.size(), newText.size());
    return {std::move(match), std::move(newText), size, kind};
}

// The literal loop's result: the count or the refusal, and the bytes.
std::string Outcome(Bytes& script, const Replacement& r, bool oneWalk)
{
    try {
        std::size_t count = 0;
        if (oneWalk) {
            const std::optional<std::size_t> done =
                ReplaceEverywhereInOneWalk(script, r.match, r.newText, r.size.delta, r.size.grow, r.kind);
            if (!done) return "not in one walk";
            count = *done;
        } else {
            count = ReplaceEverywhere(script, r.match, r.newText, r.size.delta, r.size.grow, r.kind);
        }
        return "replaced " + std::to_string(count);
    } catch (const ScriptChangeRefused& refused) {
        return std::string("refused: ") + refused.what();
    }
}

enum class OneWalkResult { LeftToTheLoop, NothingReplaced, Replaced };

// Compares the one-walk replacement with the literal loop.
OneWalkResult ExpectSameAsTheLoop(const Bytes& script, const Replacement& r, const std::string& what)
{
    Bytes fast = script;
    const std::string fastOutcome = Outcome(fast, r, true);
    if (fastOutcome == "not in one walk") {
        EXPECT_EQ(fast, script) << what;
        return OneWalkResult::LeftToTheLoop;
    }
    Bytes literal = script;
    const std::string literalOutcome = Outcome(literal, r, false);
    EXPECT_EQ(fastOutcome, literalOutcome) << what;
    EXPECT_TRUE(fast == literal) << what;
    return fastOutcome == "replaced 0" ? OneWalkResult::NothingReplaced : OneWalkResult::Replaced;
}

TEST(FastReplace, GivesTheLoopsBytesOnHandMadeScripts)
{
    const struct {
        const char* script;
        Replacement r;
    } cases[] = {
        // a jump to the second run moves with the first change, then equals the second's position
        {"00 41 41 ff 00 42 42 ff 00 41 41 ff 01 08 00 00 00",
         Consistent(Hex("41 41"), Hex("43 43 43 43"), MatchKind::Exact)},
        {"00 41 41 41 41 ff 01 06 00 00 00 00 41 41 41 41 ff 01 0c 00 00 00",
         Consistent(Hex("41 41 41 41"), Hex(""), MatchKind::Exact)},
        // a table and its label move together; an entry naming the run itself stays
        {"13 ff 0a 00 00 00 00 41 41 ff 01 06 00 00 00 13 00 00 00 00 ff 00 41 41 ff",
         Consistent(Hex("41 41"), Hex("41 41 41 41"), MatchKind::Exact)},
        // a new prefix that begins with the old one
        {"00 '[ Ab] : hi' ff 00 '[ Ab] : yo' ff 01 0c 00 00 00",
         Consistent(Hex("'[ Ab] : '"), Hex("'[ Ab] : [ Ab] : '"), MatchKind::Prefix)},
        // an address one past a run's opcode, and addresses on both sides of the runs
        {"01 01 00 00 00 00 41 41 ff 01 05 00 00 00 01 06 00 00 00 00 41 41 ff",
         Consistent(Hex("41 41"), Hex(""), MatchKind::Exact)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExpectSameAsTheLoop(Hex(c.script), c.r, c.script), OneWalkResult::Replaced) << c.script;
}

TEST(FastReplace, LeavesToTheLoopWhatAReplacementCouldMakeTheWalkReadDifferently)
{
    const struct {
        const char* what;
        const char* script;
        Replacement r;
    } cases[] = {
        // The label names the text of the first run; moved down with it, it
        // names the 0x22 at 6, which the loop's next search then reads as a
        // table of 34 entries, so the loop never finds the second run.
        {"a label inside a shrinking run", "13 ff 0a 00 00 00 22 22 22 00 41 41 41 41 ff 00 41 41 41 41 ff",
         Consistent(Hex("41 41 41 41"), Hex(""), MatchKind::Exact)},
        {"an address that wraps", "00 41 41 ff 01 ff ff ff ff",
         Consistent(Hex("41 41"), Hex("41 41 41 41"), MatchKind::Exact)},
        {"an odd new text", "00 41 41 ff", Consistent(Hex("41 41"), Hex("41 41 41"), MatchKind::Exact)},
        {"0xFF first in a unit", "00 41 41 ff", Consistent(Hex("41 41"), Hex("ff 41"), MatchKind::Exact)},
        {"an odd prefix", "00 41 41 42 42 ff", Consistent(Hex("41"), Hex("43 43"), MatchKind::Prefix)},
        {"a size change that does not fit the texts",
         "00 41 41 ff",
         {Hex("41 41"), Hex("43 43"), {2, true}, MatchKind::Exact}},
    };
    for (const auto& c : cases) {
        Bytes script = Hex(c.script);
        EXPECT_EQ(Outcome(script, c.r, true), "not in one walk") << c.what;
        EXPECT_EQ(script, Hex(c.script)) << c.what;
    }
    Bytes script = Hex(cases[0].script);
    EXPECT_EQ(ReplaceEverywhereFast(script, cases[0].r.match, cases[0].r.newText, 4, false, MatchKind::Exact), 1u);
    EXPECT_EQ(ToHex(script), ToHex(Hex("13 ff 06 00 00 00 22 22 22 00 ff 00 41 41 41 41 ff")));
}

TEST(FastReplace, RefusesTheGrowthTheLoopRefusesWithTheSameWords)
{
    // The first growth fits, the second would pass the capacity.
    Bytes script = Hex("00 41 41 ff 00 41 41 ff 00 41 41 ff");
    script.resize(kBufferCapacity - 3, 0x22);
    const Replacement r = Consistent(Hex("41 41"), Hex("41 41 41 41"), MatchKind::Exact);
    EXPECT_EQ(ExpectSameAsTheLoop(script, r, "growth"), OneWalkResult::Replaced);
    Bytes fast = script;
    EXPECT_EQ(Outcome(fast, r, true), "refused: the script would grow to 300005 bytes; at most 300004 bytes fit");
    EXPECT_EQ(fast, script);
}

// Scripts of random instructions whose address fields name every kind of
// place: instruction starts, the text and terminators of runs, tables
// before and after their labels, the ends of the address range.
class RandomScript {
public:
    explicit RandomScript(std::uint32_t seed) : random_(seed) {}

    Bytes Make()
    {
        const unsigned count = 4 + Below(40);
        for (unsigned i = 0; i < count; ++i) Instruction();
        if (Below(8) == 0) Append(Below(2) ? Hex("00 41 41") : Hex("02 41 ff 41"));  // cut off
        for (std::size_t field : fields_) Put(field, Target());
        for (auto [field, table] : tables_) Put(field, table);
        return bytes_;
    }

    unsigned Below(unsigned n) { return static_cast<unsigned>(random_() % n); }

    static const std::vector<Bytes>& Texts()
    {
        static const std::vector<Bytes> texts = {Hex(""),
                                                 Hex("'AA'"),
                                                 Hex("'AABB'"),
                                                 Hex("'[ Ab] : hi'"),
                                                 Hex("'[ Ab] : '"),
                                                 Hex("'[ Ab] : ' c0 ff"),
                                                 Hex("c0 ff c0 ff"),
                                                 Hex("'BB'")};
        return texts;
    }

private:
    void Instruction()
    {
        starts_.push_back(static_cast<std::uint32_t>(bytes_.size()));
        switch (Below(12)) {
        case 0:
        case 1:
        case 2:
        case 3: {
            const Bytes& text = Texts()[Below(static_cast<unsigned>(Texts().size()))];
            runs_.push_back({static_cast<std::uint32_t>(bytes_.size()), static_cast<std::uint32_t>(text.size())});
            Append(Hex("00"));
            Append(text);
            Append(Hex("ff"));
            break;
        }
        case 4:
            Append(Hex("01"));
            Field();
            break;
        case 5:
            Append(Below(2) ? Hex("10 01 ff") : Hex("10 f1 02 03 ff"));
            Field();
            break;
        case 6:
            Append(Hex("11 05 ff"));
            Field();
            break;
        case 7: Label(); break;
        case 8:
            if (!pendingTables_.empty()) {
                Table();
                break;
            }
            [[fallthrough]];
        case 9: Append(Hex("03 00 'b.scr' ff 00")); break;
        case 10: Append(Below(2) ? Hex("22") : Hex("02 41 ff ff")); break;
        default: Append(Below(6) == 0 ? Hex("08 00 00 00 00 00 00 00 00 00") : Hex("07 00 41 ff")); break;
        }
    }

    // A 0x13 whose table follows later, or whose address names any place.
    void Label()
    {
        Append(Hex("13 ff"));
        if (Below(3) != 0) {
            pendingTables_.push_back(bytes_.size());
            Append(Hex("00 00 00 00"));
        } else {
            Field();
        }
    }

    void Table()
    {
        const std::size_t label = pendingTables_.back();
        pendingTables_.pop_back();
        tables_.emplace_back(label, static_cast<std::uint32_t>(bytes_.size()));
        const unsigned entries = Below(3);
        bytes_.push_back(static_cast<std::uint8_t>(entries));
        for (unsigned i = 0; i < 2 * entries; ++i) Field();
    }

    void Field()
    {
        fields_.push_back(bytes_.size());
        Append(Hex("00 00 00 00"));
    }

    std::uint32_t Target()
    {
        switch (Below(8)) {
        case 0: return 0;
        case 1: return 0xFFFFFFFFu - Below(4);
        case 2: return static_cast<std::uint32_t>(random_());
        case 3: return static_cast<std::uint32_t>(bytes_.size());
        case 4:
        case 5: {
            if (runs_.empty()) return 0;
            const Run& run = runs_[Below(static_cast<unsigned>(runs_.size()))];
            return run.address + Below(run.length + 3);  // the opcode, the text, the terminator, just behind
        }
        default: return starts_[Below(static_cast<unsigned>(starts_.size()))];
        }
    }

    void Append(ByteView bytes) { bytes_.insert(bytes_.end(), bytes.begin(), bytes.end()); }
    void Put(std::size_t at, std::uint32_t value)
    {
        for (int byte = 0; byte < 4; ++byte) bytes_[at + byte] = static_cast<std::uint8_t>(value >> (8 * byte));
    }

    struct Run {
        std::uint32_t address;
        std::uint32_t length;
    };
    std::mt19937 random_;
    Bytes bytes_;
    std::vector<std::uint32_t> starts_;
    std::vector<Run> runs_;
    std::vector<std::size_t> fields_;
    std::vector<std::size_t> pendingTables_;
    std::vector<std::pair<std::size_t, std::uint32_t>> tables_;
};

// New texts and prefixes of whole units only: on anything else the one walk
// leaves the work to the loop anyway.
const std::vector<Bytes>& NewTexts()
{
    static const std::vector<Bytes> texts = {
        Hex(""),      Hex("'XY'"), Hex("'WXYZWXYZ'"), Hex("'[ Abc ] : '"), Hex("'[ Ab] : [ Ab] : '"),
        Hex("41 ff"), Hex("'AA'")};
    return texts;
}

TEST(FastReplace, GivesTheLoopsBytesOnRandomScripts)
{
    std::size_t inOneWalk = 0;
    std::size_t tried = 0;
    for (std::uint32_t seed = 1; seed <= 1500; ++seed) {
        RandomScript maker(seed);
        const Bytes script = maker.Make();
        const Bytes& match = RandomScript::Texts()[maker.Below(static_cast<unsigned>(RandomScript::Texts().size()))];
        const Bytes& newText = NewTexts()[maker.Below(static_cast<unsigned>(NewTexts().size()))];
        const MatchKind kind = match.size() % 2 == 0 && maker.Below(2) ? MatchKind::Prefix : MatchKind::Exact;
        ++tried;
        const OneWalkResult result = ExpectSameAsTheLoop(script, Consistent(match, newText, kind),
                                                         "seed " + std::to_string(seed) + ": " + ToHex(script));
        if (result == OneWalkResult::Replaced) ++inOneWalk;
    }
    // Many scripts must have runs replaced in one walk, or the comparison proves little.
    EXPECT_GT(inOneWalk, tried / 4);
}

TEST(FastReplace, GivesTheLoopsBytesOnRandomBytes)
{
    std::mt19937 random(7);
    for (int round = 0; round < 1500; ++round) {
        Bytes script(1 + random() % 120);
        for (std::uint8_t& byte : script) byte = static_cast<std::uint8_t>(random() % 4 == 0 ? 0xFF : random() % 0x30);
        PhraseList list;
        AppendPhrases(script, list);
        if (list.lines.empty()) continue;
        const std::string& line = list.lines[random() % list.lines.size()];
        const Bytes match(line.begin() + kListLinePrefixLength, line.end());
        const Bytes& newText = NewTexts()[random() % NewTexts().size()];
        const MatchKind kind = match.size() % 2 == 0 && random() % 2 ? MatchKind::Prefix : MatchKind::Exact;
        Bytes prefix(match.begin(),
                     match.begin() + static_cast<std::ptrdiff_t>(kind == MatchKind::Prefix ? match.size() / 2 / 2 * 2
                                                                                           : match.size()));
        ExpectSameAsTheLoop(script, Consistent(prefix, newText, kind), ToHex(script));
    }
}

// The most frequent run text of a script, for replacing a recurring line.
Bytes MostFrequentRun(ByteView script)
{
    PhraseList list;
    AppendPhrases(script, list);
    std::map<std::string, int> counts;
    for (const std::string& line : list.lines) ++counts[line.substr(kListLinePrefixLength)];
    std::string best;
    int bestCount = 0;
    for (const auto& [text, count] : counts) {
        if (count > bestCount) std::tie(best, bestCount) = std::tie(text, count);
    }
    return ToBytes(best);
}

class FastReplaceOnTheDemoGame : public ::testing::TestWithParam<char> {
protected:
    static const std::vector<demo::DemoScript>& Scripts()
    {
        static const std::vector<demo::DemoScript> scripts = demo::GenerateDemoScripts();
        return scripts;
    }
};

// Every chapter: the main speaker renamed to a longer name, as the benchmark
// does; every fourth scene also to a shorter name, a name of the same
// length, a name that begins with the old tag, from the full-width tag, and
// its most frequent line replaced by a longer and a shorter one. The new tags
// are written as the name editor writes them, padded to an even length.
TEST_P(FastReplaceOnTheDemoGame, GivesTheLoopsBytes)
{
    const Bytes ascii = ToBytes(demo::kMainSpeakerPrefix);
    const Bytes fullWidth = demo::MainSpeakerFullWidthPrefix();
    std::size_t scene = 0;
    for (const demo::DemoScript& script : Scripts()) {
        if (script.name[0] != GetParam()) continue;
        const Replacement rename = Consistent(ascii, ToBytes("[ Haruto-kun] : "), MatchKind::Prefix);
        EXPECT_NE(ExpectSameAsTheLoop(script.bytes, rename, script.name), OneWalkResult::LeftToTheLoop);
        if (scene++ % 4 != 0) continue;
        const Bytes frequent = MostFrequentRun(script.bytes);
        Bytes longer = frequent;
        longer.insert(longer.end(), {0x81, 0x40, 0xC0, 0xFF});
        const Replacement more[] = {
            Consistent(ascii, ToBytes("[ H ] : "), MatchKind::Prefix),
            Consistent(ascii, ToBytes("[ Hiroki] : "), MatchKind::Prefix),
            Consistent(ascii, ToBytes("[ Haruto] : [ Haruto] : "), MatchKind::Prefix),
            Consistent(fullWidth, ToBytes("[ Haruto] : "), MatchKind::Prefix),
            Consistent(frequent, longer, MatchKind::Exact),
            Consistent(frequent, Hex("'..'"), MatchKind::Exact),
        };
        for (const Replacement& r : more) {
            EXPECT_NE(ExpectSameAsTheLoop(script.bytes, r, script.name), OneWalkResult::LeftToTheLoop);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Chapters, FastReplaceOnTheDemoGame, ::testing::Range('a', static_cast<char>('m' + 1)));

}  // namespace
}  // namespace orvane
