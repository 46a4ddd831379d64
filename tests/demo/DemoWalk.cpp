/*
 * Walks demo scripts with the common walker and holds the result against the layout their builder
 * recorded. WalkScript gathers the reports into a record, and ExpectWalksAsBuilt compares that
 * record with the layout. CheckBoundaries adds a second look: it cuts the script at the recorded
 * positions and walks each instruction alone, so an error in one cannot be hidden by the next.
 * Findings that may repeat are collected in Problems and reported as one failure. The generated
 * scripts are built once and shared through Game.
 */
#include "DemoWalk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace orvane::demo::test {

namespace {

constexpr std::size_t kPhraseListLines = 1000;
constexpr std::size_t kLabelTableSize = 100;

// The walk of one instruction taken out of its script and followed by an
// empty text run (0x00 0xFF): only the instruction's own bytes decide where
// its walk ends, so it must end right at that run, with nothing reported
// amiss on the way.
struct IsolatedWalk : WalkVisitor {
    bool OnTextRun(std::uint32_t address, std::uint32_t, std::uint32_t)
    {
        runs.push_back(address);
        return true;
    }
    // An instruction standing alone has no table behind it, so arriving at one counts as trouble.
    void OnAddressTable(std::uint32_t, std::uint8_t) { ++trouble; }
    bool OnUndefinedOpcode(std::uint32_t, std::uint8_t)
    {
        ++trouble;
        return true;
    }
    void OnUnterminated(std::uint32_t) { ++trouble; }

    std::vector<std::uint32_t> runs;
    int trouble = 0;
};

// The instruction must not be empty, since its first byte is read. The buffer is refilled on each
// call and belongs to the caller, which lets it be reused.
bool WalkEndsAtItsEnd(ByteView instruction, Bytes& buffer)
{
    buffer.assign(instruction.begin(), instruction.end());
    buffer.push_back(0x00);
    buffer.push_back(0xFF);
    IsolatedWalk walk;
    Walk(buffer, walk);
    std::vector<std::uint32_t> expected;
    // A text run reports itself at 0 before the added run is reached. For 00 82 A0 FF the walk
    // must report runs at 0 and 4, for a lone 0x22 only at 1.
    if (instruction.front() == 0x00) expected.push_back(0);
    expected.push_back(static_cast<std::uint32_t>(instruction.size()));
    return walk.trouble == 0 && walk.runs == expected;
}

// Collects problems and reports the first few, so that one broken script
// does not bury the log.
class Problems {
public:
    template <class... Parts>
    void Add(const Parts&... parts)
    {
        // Counting goes on after the eighth problem while the text stops growing, so the report
        // still gives the full number.
        if (++count_ > 8) return;
        std::ostringstream line;
        (line << ... << parts);
        text_ += line.str() + "\n";
    }
    bool empty() const { return count_ == 0; }
    std::string Report() const { return std::to_string(count_) + " problem(s), first:\n" + text_; }

private:
    int count_ = 0;
    std::string text_;
};

void CheckBoundaries(ByteView bytes, const ScriptLayout& layout, Problems& problems)
{
    // Bytes before the first recorded start would belong to no piece and go unchecked.
    if (layout.instructionStarts.empty() || layout.instructionStarts.front() != 0) {
        problems.Add("the first instruction does not start at 0");
        return;
    }
    std::vector<std::pair<std::uint32_t, bool>> boundaries;  // position, is a table
    for (const std::uint32_t start : layout.instructionStarts) boundaries.emplace_back(start, false);
    for (const std::uint32_t table : layout.tableAddresses) boundaries.emplace_back(table, true);
    std::sort(boundaries.begin(), boundaries.end());

    Bytes buffer;
    for (std::size_t i = 0; i < boundaries.size(); ++i) {
        const auto [begin, isTable] = boundaries[i];
        // A piece runs up to the next boundary, the last one to the end of the script, so leftover
        // bytes make the piece before them fail.
        const std::size_t end = i + 1 < boundaries.size() ? boundaries[i + 1].first : bytes.size();
        // Catches two boundaries at one position and positions past the end, before anything is
        // read or cut there.
        if (end <= begin || end > bytes.size()) {
            problems.Add("empty or overlapping piece at ", begin);
        } else if (isTable) {
            // A table is a count byte and eight bytes for each entry, two addresses of four. One
            // entry at 27 must end at 36.
            if (begin + 1 + 8u * bytes[begin] != end)
                problems.Add("table at ", begin, " does not end where the next piece begins");
        } else if (!WalkEndsAtItsEnd(bytes.subspan(begin, end - begin), buffer)) {
            problems.Add("the walk of the instruction at ", begin, " (opcode ", int(bytes[begin]), ") does not end at ",
                         end);
        }
    }
}

}  // namespace

// The record's runs are views into the script, so its bytes must outlive the record.
WalkRecord WalkScript(ByteView script)
{
    WalkRecord record(script);
    Walk(script, record);
    return record;
}

std::uint32_t AddressAt(ByteView script, std::uint32_t position)
{
    return walk_detail::ReadAddress(script.data(), position);
}

void ExpectWalksAsBuilt(const AnnotatedScript& annotated)
{
    SCOPED_TRACE(annotated.script.name);
    const ByteView bytes = annotated.script.bytes;
    const ScriptLayout& layout = annotated.layout;
    const WalkRecord walk = WalkScript(bytes);

    EXPECT_LE(bytes.size(), kBufferCapacity);
    // The streamed message is evaluated only on failure, so front() is not called on an empty
    // list.
    EXPECT_TRUE(walk.undefined.empty()) << "undefined opcode at " << walk.undefined.front();
    EXPECT_TRUE(walk.unterminated.empty()) << "unterminated instruction at " << walk.unterminated.front();
    EXPECT_LE(walk.runs.size(), kPhraseListLines);
    EXPECT_LE(walk.labels.size(), kLabelTableSize);

    // Each 0x13 names one table behind it, and the walk arrives at each table once.
    EXPECT_EQ(walk.labels.size(), walk.tables.size());
    std::vector<std::uint32_t> reached, named;
    for (const auto& [address, count] : walk.tables) reached.push_back(address);
    for (const auto& [address, table] : walk.labels) {
        named.push_back(table);
        EXPECT_LT(address, table) << "the 0x13 at " << address << " comes after its table";
    }
    // The 0x13 instructions may name their tables in any order, so these are sorted. The tables
    // reached are compared as the walk met them.
    std::sort(named.begin(), named.end());
    EXPECT_EQ(reached, layout.tableAddresses);
    EXPECT_EQ(named, layout.tableAddresses);

    // An empty script has no first instruction, which CheckBoundaries would report as a problem.
    if (bytes.empty()) {
        EXPECT_TRUE(layout.instructionStarts.empty());
        return;
    }
    Problems problems;
    CheckBoundaries(bytes, layout, problems);

    const auto& starts = layout.instructionStarts;
    // The binary search needs the recorded starts in ascending order.
    auto isStart = [&starts](std::uint32_t address) {
        return std::binary_search(starts.begin(), starts.end(), address);
    };
    for (const TextRunSeen& run : walk.runs) {
        if (!isStart(run.address)) problems.Add("text run at ", run.address, " where the builder put none");
    }
    for (const LinkSeen& link : walk.links) {
        if (!isStart(link.address)) problems.Add("link at ", link.address, " where the builder put none");
    }
    for (const auto& [address, table] : walk.labels) {
        if (!isStart(address)) problems.Add("0x13 at ", address, " where the builder put none");
    }
    // The loop above finds runs the builder did not write; equal counts also rule out built runs
    // the walk passed over.
    const auto builtRuns =
        std::count_if(starts.begin(), starts.end(), [&](std::uint32_t at) { return bytes[at] == 0x00; });
    if (static_cast<std::size_t>(builtRuns) != walk.runs.size())
        problems.Add(builtRuns, " runs built, ", walk.runs.size(), " walked");

    // The fields of 0x13 are not in this list, as they name tables and not instructions.
    for (const std::uint32_t field : walk.jumpFields) {
        const std::uint32_t target = AddressAt(bytes, field);
        if (!isStart(target)) problems.Add("address field at ", field, " names ", target, ", no instruction start");
    }
    EXPECT_TRUE(problems.empty()) << problems.Report();
}

const std::vector<AnnotatedScript>& Game()
{
    // Generated on the first call and kept until the program ends, so references into it stay
    // valid across tests.
    static const std::vector<AnnotatedScript> game = GenerateAnnotatedDemoScripts();
    return game;
}

}  // namespace orvane::demo::test
