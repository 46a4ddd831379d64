/*
 * Forwards every DirectFiles call to the free file functions and adds no state.
 */
#include "base/FileStore.h"

#include "base/FileIo.h"

namespace orvane {

Bytes DirectFiles::Read(const std::filesystem::path& file, std::size_t limit) const
{
    return ReadWholeFile(file, limit);
}

void DirectFiles::Write(const std::filesystem::path& file, ByteView bytes)
{
    WriteWholeFile(file, bytes);
}

bool DirectFiles::CanOpenForReading(const std::filesystem::path& file) const
{
    // The qualifier reaches the free function; the bare name would find this member.
    return orvane::CanOpenForReading(file);
}

}  // namespace orvane
