// The decoder takes compressed scripts from anywhere: any bytes must decode
// to something within the limit, or be refused, and never read or write
// outside the buffers.
#include "pack/Decoder.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace orvane;
    const ByteView packed(data, size);
    const std::size_t limit = size == 0 ? 0 : data[0] * 64;
    Bytes output;
    const bool whole = Decode(packed, output, limit);
    if (whole && output.size() > limit) std::abort();
    Bytes full;
    if (!Decode(packed, full) && full.size() > kBufferCapacity) std::abort();
    return 0;
}
