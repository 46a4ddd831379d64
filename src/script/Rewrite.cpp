#include "script/Rewrite.h"

#include "script/Walk.h"

#include <algorithm>
#include <cstring>

namespace orvane {

namespace {

bool StartsWith(ByteView text, ByteView prefix)
{
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin());
}

class ExactSearch : public WalkVisitor {
public:
    ExactSearch(ByteView script, ByteView target) : data_(script.data()), target_(target) {}

    bool OnTextRun(std::uint32_t address, std::uint32_t textBegin, std::uint32_t terminator)
    {
        if (terminator - textBegin == target_.size() && std::equal(target_.begin(), target_.end(), data_ + textBegin)) {
            found = address;
            return false;
        }
        return true;
    }

    std::optional<std::uint32_t> found;

private:
    const std::uint8_t* data_;
    ByteView target_;
};

class PrefixSearch : public WalkVisitor {
public:
    PrefixSearch(ByteView script, ByteView prefix, std::uint32_t from)
        : data_(script.data()), prefix_(prefix), from_(from)
    {
    }

    bool OnTextRun(std::uint32_t address, std::uint32_t textBegin, std::uint32_t terminator)
    {
        if (address < from_) return true;
        const ByteView text(data_ + textBegin, terminator - textBegin);
        if (!StartsWith(text, prefix_)) return true;
        found = FoundPhrase{address, Bytes(text.begin(), text.end())};
        return false;
    }

    std::optional<FoundPhrase> found;

private:
    const std::uint8_t* data_;
    ByteView prefix_;
    std::uint32_t from_;
};

// The relocation walk: the common walk over the unchanged layout, applying
// the rule to every address field it steps over (0x01, 0x10, 0x11, 0x13 and
// both halves of every address-table entry).
class RelocationVisitor : public WalkVisitor {
public:
    RelocationVisitor(std::uint8_t* data, const PhraseChange& change) : data_(data), change_(change) {}

    void OnAddressField(std::uint32_t at)
    {
        std::uint8_t* field = data_ + at;
        std::uint32_t value = walk_detail::ReadAddress(field, 0);
        if (value <= change_.position) return;
        value = change_.grow ? value + change_.delta : value - change_.delta;
        field[0] = static_cast<std::uint8_t>(value);
        field[1] = static_cast<std::uint8_t>(value >> 8);
        field[2] = static_cast<std::uint8_t>(value >> 16);
        field[3] = static_cast<std::uint8_t>(value >> 24);
    }

private:
    std::uint8_t* data_;
    const PhraseChange& change_;
};

}  // namespace

SizeChange SizeChangeBetween(std::size_t oldLength, std::size_t newLength)
{
    if (newLength > oldLength) return {static_cast<std::uint32_t>(newLength - oldLength), true};
    return {static_cast<std::uint32_t>(oldLength - newLength), false};
}

std::optional<std::uint32_t> FindPhrase(ByteView script, ByteView target)
{
    ExactSearch search(script, target);
    Walk(script, search);
    return search.found;
}

std::optional<FoundPhrase> FindPhraseWithPrefix(ByteView script, ByteView prefix, std::uint32_t from)
{
    PrefixSearch search(script, prefix, from);
    Walk(script, search);
    return std::move(search.found);
}

void RelocateAddresses(Bytes& script, const PhraseChange& change)
{
    if (change.delta == 0) return;  // no field is read or written
    RelocationVisitor visitor(script.data(), change);
    Walk(ByteView(script), visitor);
}

void ReplacePhrase(Bytes& script, const PhraseChange& change)
{
    const std::uint64_t size = script.size();
    const std::uint64_t newLength = change.text.size();
    if (change.grow && change.delta > newLength) throw ScriptChangeRefused("the change is larger than its new text");
    const std::uint64_t oldLength = change.grow ? newLength - change.delta : newLength + change.delta;
    const std::uint64_t oldTerminator = std::uint64_t{change.position} + 1 + oldLength;
    if (oldTerminator >= size) throw ScriptChangeRefused("the phrase does not lie inside the script");
    const std::uint64_t newSize = change.grow ? size + change.delta : size - change.delta;
    if (newSize > kBufferCapacity) {
        throw ScriptChangeRefused("the script would grow to " + std::to_string(newSize) + " bytes; at most " +
                                  std::to_string(kBufferCapacity) + " bytes fit");
    }

    RelocateAddresses(script, change);

    // The tail runs from the old terminator to the script's last byte and
    // moves to stand right behind the new text.
    const std::size_t tailLength = static_cast<std::size_t>(size - oldTerminator);
    const std::size_t newTerminator = static_cast<std::size_t>(change.position + 1 + newLength);
    if (change.grow && change.delta > 0) {
        script.resize(static_cast<std::size_t>(newSize));
        std::memmove(script.data() + newTerminator, script.data() + oldTerminator, tailLength);
    } else if (change.delta > 0) {
        std::memmove(script.data() + newTerminator, script.data() + oldTerminator, tailLength);
        script.resize(static_cast<std::size_t>(newSize));
    }
    std::copy(change.text.begin(), change.text.end(), script.begin() + change.position + 1);
}

std::size_t ReplaceEverywhere(Bytes& script, ByteView match, ByteView newText, std::uint32_t delta, bool grow,
                              MatchKind kind)
{
    // A run that still matches after its replacement would be found again by
    // every search from the start. For an exact match equal to the new text
    // nothing needs to change; for a new prefix that leaves the run beginning
    // with the old one (a new name that begins with the old name), the search
    // resumes behind that run, so each old occurrence is changed exactly once.
    if (kind == MatchKind::Exact && std::equal(match.begin(), match.end(), newText.begin(), newText.end())) return 0;

    Bytes work = script;
    std::size_t count = 0;
    std::uint32_t from = 0;
    for (;;) {
        PhraseChange change;
        change.delta = delta;
        change.grow = grow;
        if (kind == MatchKind::Exact) {
            const std::optional<std::uint32_t> found = FindPhrase(work, match);
            if (!found) break;
            change.position = *found;
            change.text.assign(newText.begin(), newText.end());
        } else {
            const std::optional<FoundPhrase> found = FindPhraseWithPrefix(work, match, from);
            if (!found) break;
            change.position = found->address;
            change.text.assign(newText.begin(), newText.end());
            change.text.insert(change.text.end(), found->runText.begin() + static_cast<std::ptrdiff_t>(match.size()),
                               found->runText.end());
        }
        ReplacePhrase(work, change);
        ++count;
        if (kind == MatchKind::Prefix && StartsWith(change.text, match)) {
            from = change.position + 1 + static_cast<std::uint32_t>(change.text.size()) + 1;
        }
    }
    if (count > 0) script.swap(work);
    return count;
}

}  // namespace orvane
