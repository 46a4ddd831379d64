/*
 * Decodes single slots of an archive table and assembles a new archive in memory. The writer's
 * buffer starts with blank room for the table, so its length is the offset of the next entry. Each
 * added entry fills its slot in the table copy, which goes over the blank room at the end.
 */
#include "pack/Archive.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace orvane {

namespace {

constexpr std::size_t kSlotsOffset = 4;
constexpr std::uint16_t kWrittenEntryCount = 221;

std::size_t SlotOffset(std::size_t k)
{
    // Slots count from 1: slot 1 starts at 4, slot 221 at 4 + 24 * 220 = 5284 and ends at 5308,
    // the table's size.
    return kSlotsOffset + kSlotSize * (k - 1);
}

std::uint32_t ReadLittle32(const std::uint8_t* at)
{
    return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
           static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

void WriteLittle(std::uint8_t* at, std::uint32_t value, std::size_t bytes)
{
    for (std::size_t i = 0; i < bytes; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

void CheckSlotNumber(std::size_t k)
{
    if (k < 1 || k > kArchiveSlotCount) throw std::invalid_argument("archive slot out of range");
}

}  // namespace

ArchiveSlot ReadSlot(const ArchiveTable& table, std::size_t k)
{
    CheckSlotNumber(k);
    const std::uint8_t* slot = table.data() + SlotOffset(k);
    const auto* name = reinterpret_cast<const char*>(slot);
    return {std::string(name, ::strnlen(name, kSlotNameSize)), ReadLittle32(slot + kSlotNameSize),
            ReadLittle32(slot + kSlotNameSize + 4)};
}

ArchiveWriter::ArchiveWriter(const ArchiveTable& table) : table_(table), file_(kArchiveTableSize)
{
    WriteLittle(table_.data(), kWrittenEntryCount, 2);
}

void ArchiveWriter::AddEntry(std::size_t k, std::string_view name, ByteView bytes)
{
    CheckSlotNumber(k);
    if (name.size() > kSlotNameSize) throw std::invalid_argument("archive slot name longer than 16 bytes");
    std::uint8_t* slot = table_.data() + SlotOffset(k);
    // Clears the carried-over name, whose tail would otherwise show behind a shorter new one.
    std::fill(slot, slot + kSlotNameSize, std::uint8_t{0});
    std::copy(name.begin(), name.end(), slot);
    // Must come before the insert below: the first entry gets offset 5308.
    WriteLittle(slot + kSlotNameSize, static_cast<std::uint32_t>(file_.size()), 4);
    WriteLittle(slot + kSlotNameSize + 4, static_cast<std::uint32_t>(bytes.size()), 4);
    file_.insert(file_.end(), bytes.begin(), bytes.end());
}

Bytes ArchiveWriter::Finish() &&
{
    std::copy(table_.begin(), table_.end(), file_.begin());
    return std::move(file_);
}

}  // namespace orvane
