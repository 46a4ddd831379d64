#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

// The script buffer and the output buffer of the game's tools hold 300,004
// bytes each; a compiled script, a compressed script and an archive entry must
// fit one of them. The limit is checked wherever outside data enters a buffer.
inline constexpr std::size_t kBufferCapacity = 300004;

inline ByteView AsBytes(std::string_view text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

inline Bytes ToBytes(std::string_view text)
{
    const ByteView view = AsBytes(text);
    return Bytes(view.begin(), view.end());
}

inline std::string ToString(ByteView bytes)
{
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

}  // namespace orvane
