/*
 * Each text run the walk reports becomes a display line and an address-and-length entry, pushed
 * together so that one index fits both vectors; ListTextRuns uses those entries to copy the raw
 * text out of the script.
 */
#include "script/PhraseList.h"

#include "base/Hex.h"
#include "script/Walk.h"

namespace orvane {

namespace {

class ListingVisitor : public WalkVisitor {
public:
    ListingVisitor(ByteView script, PhraseList& list) : data_(script.data()), list_(list) {}

    bool OnTextRun(std::uint32_t address, std::uint32_t textBegin, std::uint32_t terminator)
    {
        std::string line = ListLinePrefix(address);
        line.append(reinterpret_cast<const char*>(data_ + textBegin), terminator - textBegin);
        list_.entries.push_back({address, terminator - textBegin});
        list_.lines.push_back(std::move(line));
        return true;
    }

private:
    const std::uint8_t* data_;
    PhraseList& list_;
};

}  // namespace

std::string ListLinePrefix(std::uint32_t address)
{
    std::string prefix = "[00000000]  ";
    WriteHexDigits(prefix.data() + 1, address, 8);
    return prefix;
}

std::vector<TextRun> ListTextRuns(ByteView script)
{
    PhraseList list;
    AppendPhrases(script, list);
    std::vector<TextRun> runs;
    runs.reserve(list.entries.size());
    for (const PhraseEntry& entry : list.entries) {
        // The 1 skips the opcode byte: a run at 0x10 of length 4 has its text in 0x11 to 0x14 and
        // its 0xFF at 0x15.
        const auto text = script.begin() + entry.address + 1;
        runs.push_back({entry.address, Bytes(text, text + entry.length)});
    }
    return runs;
}

void AppendPhrases(ByteView script, PhraseList& list)
{
    ListingVisitor visitor(script, list);
    // An unterminated instruction ends the walk early; runs met before it stay listed.
    Walk(script, visitor);
}

std::string CountLabelText(std::size_t count)
{
    return std::to_string(count) + " phrases";
}

}  // namespace orvane
