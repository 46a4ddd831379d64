#pragma once

#include "base/Bytes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace orvane {

// The archive table: the first 5308 bytes of "message.arc" (count, two bytes
// the tool never interprets, 221 slots of 24 bytes), kept for the whole run so
// that what a build does not set carries over from the last extract or build.
inline constexpr std::size_t kArchiveTableSize = 5308;
using ArchiveTable = std::array<std::uint8_t, kArchiveTableSize>;

// The message archive "message.arc": a 5308-byte table, then the entries'
// bytes one after another in slot order, with no gaps. The table holds the
// entry count (2 bytes, 221 as written, never read), 2 bytes that no one
// interprets, and 221 slots of 24 bytes: the name (16 bytes, zero-filled; a
// 16-byte name has no zero byte), the entry's offset from the start of the
// file and its size (4 bytes each). All numbers are little-endian.
inline constexpr const char* kArchiveFileName = "message.arc";
inline constexpr std::size_t kArchiveSlotCount = 221;
inline constexpr std::size_t kSlotNameSize = 16;
inline constexpr std::size_t kSlotSize = 24;
// No archive the tool can read or build is longer: every entry passes
// through a 300,004-byte buffer.
inline constexpr std::size_t kMaxArchiveSize = kArchiveTableSize + kArchiveSlotCount * kBufferCapacity;

struct ArchiveSlot {
    std::string name;  // the name field up to its first zero byte
    std::uint32_t offset = 0;
    std::uint32_t size = 0;
};

// Slot k of the table, k from 1 to 221.
ArchiveSlot ReadSlot(const ArchiveTable& table, std::size_t k);

// Builds a whole archive in memory, so that the old file is replaced only
// once the new one is complete. The table starts as a copy of `table`: what
// the writer does not set (the two bytes at offset 2, the slots after the
// last entry) keeps the values of the archive last extracted or built.
class ArchiveWriter {
public:
    explicit ArchiveWriter(const ArchiveTable& table);

    // Fills slot k (1 to 221) and appends the bytes. A name longer than 16
    // bytes or a slot past 221 is a programming error of the caller, which
    // refuses such input first; it throws std::invalid_argument.
    void AddEntry(std::size_t k, std::string_view name, ByteView bytes);

    // The table as it now stands, to keep once the archive has been written.
    const ArchiveTable& table() const { return table_; }

    // The whole archive file: the table, then the entries.
    Bytes Finish() &&;

private:
    ArchiveTable table_;
    Bytes file_;
};

}  // namespace orvane
