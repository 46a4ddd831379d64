// The fast decoder against the token-by-token reference on any bytes: the
// same answer and the same bytes, with the limit taken from the input (so
// that refusals are reached too) and on a cut of the input (so that streams
// end in every way).
#include "pack/Decoder.h"

#include <algorithm>
#include <cstdlib>

namespace {

void ExpectSameAsReference(orvane::ByteView packed, std::size_t limit)
{
    orvane::Bytes fast;
    orvane::Bytes reference;
    if (orvane::Decode(packed, fast, limit) != orvane::DecodeReference(packed, reference, limit)) std::abort();
    if (fast != reference) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace orvane;
    const ByteView packed(data, size);
    ExpectSameAsReference(packed, kBufferCapacity);
    if (size >= 2) {
        // A limit of up to 65535 bytes, and a cut of up to 255 bytes off the end.
        ExpectSameAsReference(packed.subspan(2), static_cast<std::size_t>(data[0]) << 8 | data[1]);
        ExpectSameAsReference(packed.first(size - std::min<std::size_t>(size, data[0])), kBufferCapacity);
    }
    return 0;
}
