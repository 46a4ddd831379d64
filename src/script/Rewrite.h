#pragma once

#include "base/Bytes.h"

#include <cstdint>
#include <optional>
#include <stdexcept>

namespace orvane {

// One replacement of a text run's text. `position` is the address of the
// run's 0x00 opcode byte; `text` is the new run text (even length, no 0xFF as
// the first byte of a unit); `delta` is the size of the change, added when
// `grow` is set and subtracted otherwise. The old text length is
// text.size() - delta when growing and text.size() + delta when shrinking.
struct PhraseChange {
    std::uint32_t position = 0;
    Bytes text;
    std::uint32_t delta = 0;
    bool grow = false;
};

// The size change from an old to a new text length, as every editor forms it.
struct SizeChange {
    std::uint32_t delta = 0;
    bool grow = false;
};
SizeChange SizeChangeBetween(std::size_t oldLength, std::size_t newLength);

struct FoundPhrase {
    std::uint32_t address = 0;
    Bytes runText;
};

// The first text run (in walk order) whose text equals `target` byte for byte.
std::optional<std::uint32_t> FindPhrase(ByteView script, ByteView target);

// The first text run whose text begins with `prefix`, at or after `from`.
std::optional<FoundPhrase> FindPhraseWithPrefix(ByteView script, ByteView prefix, std::uint32_t from = 0);

// Corrects, in the unchanged script, every address field that points behind
// the change: a value strictly greater than `position` moves by delta (modulo
// 2^32); one equal to it stays. delta 0 changes nothing.
void RelocateAddresses(Bytes& script, const PhraseChange& change);

// Thrown when a change would grow a script past the buffer's capacity, or
// does not describe a text run inside the script; nothing has been changed.
class ScriptChangeRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Relocates, moves the tail behind the run and writes the new text. Refuses,
// before any byte changes, a change that would make the script larger than
// kBufferCapacity or whose run does not lie inside the script.
void ReplacePhrase(Bytes& script, const PhraseChange& change);

enum class MatchKind { Exact, Prefix };

// Replaces every run whose text equals `match` (Exact: the run text becomes
// `newText`) or begins with it (Prefix: the prefix becomes `newText`, the rest
// of the run stays), in script order, each found by a fresh search from the
// start. Returns the number of runs replaced. When a replacement is refused
// the script is left exactly as it was and ScriptChangeRefused propagates.
std::size_t ReplaceEverywhere(Bytes& script, ByteView match, ByteView newText, std::uint32_t delta, bool grow,
                              MatchKind kind);

}  // namespace orvane
