#include "pack/Coder.h"

#include "pack/BitWriter.h"
#include "pack/Lzss.h"
#include "pack/WindowScan.h"

#include <algorithm>

namespace orvane {

namespace {

void WriteLiteral(BitWriter& out, std::uint8_t byte)
{
    out.Write(0x100u | byte, kLiteralTokenBits);
}

void WriteMatch(BitWriter& out, const Match& match)
{
    out.Write(match.position << 4 | (match.length - kMinMatch), kMatchTokenBits);
}

// The flag 0 and ring position 0; its length code is dropped with the rest
// of the last incomplete byte, or written as zero bits.
void WriteEnd(BitWriter& out)
{
    out.Write(0, kMatchTokenBits);
}

std::size_t MaxBits(std::size_t n)
{
    return kLiteralTokenBits * n + kMatchTokenBits;
}

// How many bytes from `pos` on repeat `period` bytes back, the pattern of the
// previous one or two bytes: at most 17, and not past the end of the script.
std::uint32_t RunLength(ByteView script, std::size_t pos, std::size_t period)
{
    const std::size_t limit = std::min<std::size_t>(kMaxMatch, script.size() - pos);
    std::size_t length = 0;
    while (length < limit && script[pos + length] == script[pos - period + length % period]) ++length;
    return static_cast<std::uint32_t>(length);
}

// The two run checks, whose matches copy bytes that the match itself
// produces. The run of the previous byte is skipped when that byte sits at
// ring position 0 (the end marker); the run of the previous two bytes when
// the byte two back does. The first becomes the best even at length 0 or 1.
Match RunMatch(ByteView script, std::size_t pos)
{
    const auto previous = static_cast<std::uint32_t>(pos & kRingMask);
    Match best;
    if (previous != 0) best = {RunLength(script, pos, 1), previous};
    if (previous != 1) {
        const std::uint32_t length = RunLength(script, pos, 2);
        if (length > best.length) best = {length, (previous - 1) & kRingMask};
    }
    return best;
}

template <class Scan>
Bytes PackSmall(ByteView script)
{
    BitWriter out(MaxBits(script.size()));
    Scan scan(script);
    std::size_t pos = 0;
    while (pos < script.size()) {
        Match best;
        if (pos > 0) best = RunMatch(script, pos);
        if (pos >= kWindowScanStart) scan.Search(pos, best);
        if (best.length >= kMinMatch) {
            WriteMatch(out, best);
        } else {
            best.length = 1;
            WriteLiteral(out, script[pos]);
        }
        scan.Stored(pos, best.length);
        pos += best.length;
    }
    WriteEnd(out);
    return std::move(out).Finish();
}

Bytes PackFast(ByteView script)
{
    BitWriter out(MaxBits(script.size()));
    for (const std::uint8_t byte : script) WriteLiteral(out, byte);
    WriteEnd(out);
    return std::move(out).Finish();
}

}  // namespace

Bytes Pack(ByteView script, PackMode mode)
{
    switch (mode) {
    case PackMode::Fast: return PackFast(script);
    case PackMode::Small: return PackSmall<PrefixChainScan>(script);
    case PackMode::SmallReference: return PackSmall<ReferenceScan>(script);
    }
    return {};
}

}  // namespace orvane
