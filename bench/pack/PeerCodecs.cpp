/*
 * Runs lz4 and zstd over a set of scripts, one independent compressed buffer per script.
 * Compression returns the buffers in script order, and decompression pairs them with the originals
 * by index, taking from those only the expected sizes. Decoded bytes all go into one caller-owned
 * buffer, each script overwriting the one before, and are checked by length, not content.
 */
#include "PeerCodecs.h"

#include <lz4.h>
#include <zstd.h>

#include <cstdlib>

namespace orvane::bench {

namespace {

constexpr int kZstdLevel = 1;

// Room for the decoded script, whatever its size.
std::uint8_t* OutputFor(Bytes& out, std::size_t size)
{
    // Grows but never shrinks, so repeated passes over the same scripts stop allocating. After a
    // 40-byte script, a 10-byte one leaves the size at 40, so `out.size()` is not the decoded
    // length.
    if (out.size() < size) out.resize(size);
    return out.data();
}

}  // namespace

std::vector<Bytes> Lz4Compress(const std::vector<Bytes>& scripts)
{
    std::vector<Bytes> packed;
    for (const Bytes& script : scripts) {
        Bytes out(static_cast<std::size_t>(LZ4_compressBound(static_cast<int>(script.size()))));
        const int size = LZ4_compress_default(reinterpret_cast<const char*>(script.data()),
                                              reinterpret_cast<char*>(out.data()), static_cast<int>(script.size()),
                                              static_cast<int>(out.size()));
        // Even an empty script packs to one byte, so zero can only mean failure.
        if (size <= 0) std::abort();
        // The buffer was sized for the worst case; its length must become the packed size, which
        // the decoder reads from it.
        out.resize(static_cast<std::size_t>(size));
        packed.push_back(std::move(out));
    }
    return packed;
}

void Lz4Decompress(const std::vector<Bytes>& packed, const std::vector<Bytes>& scripts, Bytes& out)
{
    for (std::size_t i = 0; i < packed.size(); ++i) {
        const int size = LZ4_decompress_safe(reinterpret_cast<const char*>(packed[i].data()),
                                             reinterpret_cast<char*>(OutputFor(out, scripts[i].size())),
                                             static_cast<int>(packed[i].size()), static_cast<int>(scripts[i].size()));
        // Malformed input gives a negative result, which this comparison catches as well.
        if (size != static_cast<int>(scripts[i].size())) std::abort();
    }
}

std::vector<Bytes> ZstdCompress(const std::vector<Bytes>& scripts)
{
    // One context serves every script, so its working memory is not set up anew for each.
    ZSTD_CCtx* context = ZSTD_createCCtx();
    std::vector<Bytes> packed;
    for (const Bytes& script : scripts) {
        Bytes out(ZSTD_compressBound(script.size()));
        const std::size_t size =
            ZSTD_compressCCtx(context, out.data(), out.size(), script.data(), script.size(), kZstdLevel);
        if (ZSTD_isError(size)) std::abort();
        out.resize(size);
        packed.push_back(std::move(out));
    }
    ZSTD_freeCCtx(context);
    return packed;
}

void ZstdDecompress(const std::vector<Bytes>& packed, const std::vector<Bytes>& scripts, Bytes& out)
{
    ZSTD_DCtx* context = ZSTD_createDCtx();
    for (std::size_t i = 0; i < packed.size(); ++i) {
        const std::size_t size = ZSTD_decompressDCtx(context, OutputFor(out, scripts[i].size()), scripts[i].size(),
                                                     packed[i].data(), packed[i].size());
        // zstd reports errors as huge size values, so a failed call cannot equal the script's
        // size.
        if (size != scripts[i].size()) std::abort();
    }
    ZSTD_freeDCtx(context);
}

}  // namespace orvane::bench
