// Every user of the walk over arbitrary script bytes: the listing, the page
// writer in every option, the searches, and one replacement that the engine
// accepts, after which the script must still hold the new text where the
// change put it.
#include "render/PageWriter.h"
#include "script/FastReplace.h"
#include "script/PhraseList.h"
#include "script/Rewrite.h"
#include "script/ScriptCheck.h"
#include "shell/AppState.h"

#include <algorithm>
#include <cstdlib>

namespace {

using namespace orvane;

// A new run text from the fuzzer's bytes: even length, and no 0xFF as the
// first byte of a unit, as the editors make it.
Bytes NewText(ByteView source)
{
    Bytes text(source.begin(), source.end());
    if (text.size() % 2 != 0) text.push_back(0x20);
    for (std::size_t at = 0; at < text.size(); at += 2) {
        if (text[at] == 0xFF) text[at] = 0x20;
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2 || size > kBufferCapacity) return 0;
    const std::uint8_t control = data[0];
    const std::uint8_t textLength = data[1];
    const ByteView script(data + 2, size - 2);

    PhraseList list;
    AppendPhrases(script, list);
    CheckScript(script);
    // The page writer reads pictures by a rule of its own, so its walk may
    // see runs that the listing's does not; it only has to stay in bounds.
    for (std::uint8_t anchors = 0; anchors <= 5; ++anchors) {
        RenderPage(script, PageOptions{anchors, static_cast<std::uint8_t>(control % 6), "00"});
    }
    if (list.entries.empty()) return 0;

    // Search for a listed run: the exact search must find the first run with
    // that text, and a prefix search of that text a run at or before it.
    const PhraseEntry entry = list.entries[control % list.entries.size()];
    const ByteView oldText(script.data() + entry.address + 1, entry.length);
    const std::optional<std::uint32_t> found = FindPhrase(script, oldText);
    if (!found || *found > entry.address) std::abort();
    const std::optional<FoundPhrase> prefixed = FindPhraseWithPrefix(script, oldText.first(oldText.size() / 2));
    if (!prefixed || prefixed->address > entry.address) std::abort();

    // Replace it with text taken from the end of the input.
    const std::size_t take = std::min<std::size_t>(textLength, script.size());
    const Bytes text = NewText(script.last(take));
    const SizeChange change = SizeChangeBetween(entry.length, text.size());
    Bytes changed(script.begin(), script.end());
    try {
        ReplacePhrase(changed, PhraseChange{entry.address, text, change.delta, change.grow});
    } catch (const ScriptChangeRefused&) {
        if (std::equal(changed.begin(), changed.end(), script.begin(), script.end())) return 0;
        std::abort();  // a refusal must leave the script as it was
    }
    const std::size_t expectedSize = script.size() - entry.length + text.size();
    if (changed.size() != expectedSize) std::abort();
    if (!std::equal(text.begin(), text.end(), changed.begin() + entry.address + 1)) std::abort();
    if (changed[entry.address + 1 + text.size()] != 0xFF) std::abort();

    // Replacing every copy of the old text, in both kinds, gives the same
    // bytes through the one-walk replacement as through the literal loop.
    const SizeChange back = SizeChangeBetween(oldText.size(), text.size());
    const ByteView match = (control & 1) ? oldText : oldText.first(oldText.size() & ~std::size_t{1});
    const MatchKind kind = (control & 1) ? MatchKind::Exact : MatchKind::Prefix;
    Bytes literal(script.begin(), script.end());
    Bytes fast = literal;
    bool literalRefused = false;
    bool fastRefused = false;
    std::size_t literalCount = 0;
    std::size_t fastCount = 0;
    const SizeChange sizes = kind == MatchKind::Exact ? back : SizeChangeBetween(match.size(), text.size());
    try {
        literalCount = ReplaceEverywhere(literal, match, text, sizes.delta, sizes.grow, kind);
    } catch (const ScriptChangeRefused&) {
        literalRefused = true;
    }
    try {
        fastCount = ReplaceEverywhereFast(fast, match, text, sizes.delta, sizes.grow, kind);
    } catch (const ScriptChangeRefused&) {
        fastRefused = true;
    }
    if (literalRefused != fastRefused || literalCount != fastCount || literal != fast) std::abort();
    return 0;
}
