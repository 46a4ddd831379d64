#pragma once

#include "base/Bytes.h"

#include <vector>

namespace orvane::bench {

// Reference points for the coder and the decoder, run on the same scripts
// in the same process: lz4 (default level) and zstd level 1, each script in
// a buffer of its own as the tool packs them, and memcpy, the limit of any
// decoder. Failures abort: a figure from a failed codec would mean nothing.

std::vector<Bytes> Lz4Compress(const std::vector<Bytes>& scripts);
void Lz4Decompress(const std::vector<Bytes>& packed, const std::vector<Bytes>& scripts, Bytes& out);

std::vector<Bytes> ZstdCompress(const std::vector<Bytes>& scripts);
void ZstdDecompress(const std::vector<Bytes>& packed, const std::vector<Bytes>& scripts, Bytes& out);

}  // namespace orvane::bench
