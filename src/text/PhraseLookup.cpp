/*
 * Finds a phrase by its number in walk order, verifies that a given run stands at an address, and
 * cuts the phrase out of a phrase-list line. The number search hands a counting visitor to Walk,
 * and the other two work directly on bytes.
 */
#include "text/PhraseLookup.h"

#include "script/PhraseList.h"
#include "script/Walk.h"

#include <algorithm>

namespace orvane {

namespace {

class CountingVisitor : public WalkVisitor {
public:
    CountingVisitor(ByteView script, std::int64_t number) : data_(script.data()), number_(number) {}

    bool OnTextRun(std::uint32_t address, std::uint32_t textBegin, std::uint32_t terminator)
    {
        // Counting before comparing makes the first run number 1. The visitor returns false only
        // at the wanted run, so a number past the last run leaves found empty.
        if (++count_ != number_) return true;
        found = FoundPhrase{address, Bytes(data_ + textBegin, data_ + terminator)};
        return false;
    }

    std::optional<FoundPhrase> found;

private:
    const std::uint8_t* data_;
    std::int64_t number_;
    std::int64_t count_ = 0;
};

}  // namespace

std::optional<FoundPhrase> FindPhraseByNumber(ByteView script, std::int32_t number)
{
    if (number < 1) return std::nullopt;
    CountingVisitor visitor(script, number);
    Walk(script, visitor);
    return std::move(visitor.found);
}

bool HoldsRunAt(ByteView script, std::uint32_t address, ByteView text)
{
    // Index of the terminator: 4 bytes of text at address 0x10 end at 0x15. With end inside the
    // script, the opcode and the text before it are inside too.
    const std::size_t end = std::size_t{address} + 1 + text.size();
    if (end >= script.size() || script[address] != 0x00 || script[end] != 0xFF) return false;
    return std::equal(text.begin(), text.end(), script.begin() + address + 1);
}

Bytes PhraseOfListLine(const PhraseList& list, std::size_t index)
{
    const std::string& line = list.lines[index];
    if (line.size() <= kListLinePrefixLength) return {};
    const ByteView text = AsBytes(line).subspan(kListLinePrefixLength);
    // The index must be valid for both lines and entries. A line shorter than its entry's length
    // gives just the bytes it has.
    const std::size_t length = std::min<std::size_t>(list.entries[index].length, text.size());
    return Bytes(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(length));
}

}  // namespace orvane
