// The coder in both modes: every stream decodes to the script it was made
// from, the fast mode has its fixed length, and the production small mode
// gives exactly the bytes of the plain ring scan. The fuzzer's bytes are
// folded onto a small alphabet (and repeated past the 4096-byte window),
// since matches are what the window scan is about.
#include "pack/Coder.h"
#include "pack/Decoder.h"

#include <cstdlib>

namespace {

orvane::Bytes ScriptFrom(const std::uint8_t* data, std::size_t size)
{
    using namespace orvane;
    if (size == 0) return {};
    const std::uint8_t control = data[0];
    const unsigned alphabet = 1 + control % 8;
    Bytes script;
    for (std::size_t i = 1; i < size; ++i) {
        script.push_back(control & 0x80 ? data[i] : static_cast<std::uint8_t>('A' + data[i] % alphabet));
    }
    // Repeat the data until it reaches into the window scan, which starts
    // once 4096 bytes have been coded, and past the ring's second turn.
    if ((control & 0x40) && !script.empty()) {
        const std::size_t target = 4096 + (control & 0x20 ? 4200 : 64) + script.size();
        while (script.size() < target) script.push_back(script[script.size() % (size - 1)]);
    }
    return script;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace orvane;
    if (size > 6000) return 0;
    const Bytes script = ScriptFrom(data, size);

    const Bytes fast = Pack(script, PackMode::Fast);
    if (fast.size() != FastPackedSize(script.size())) std::abort();
    const Bytes small = Pack(script, PackMode::Small);
    if (small.size() > fast.size()) std::abort();
    if (small != Pack(script, PackMode::SmallReference)) std::abort();

    for (const Bytes* packed : {&fast, &small}) {
        Bytes decoded;
        if (!Decode(*packed, decoded) || decoded != script) std::abort();
    }
    return 0;
}
