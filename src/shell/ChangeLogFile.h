#pragma once

#include "base/Bytes.h"
#include "base/FileStore.h"

#include <cstddef>
#include <filesystem>
#include <string>

namespace orvane {

// Appends one record to the log `log` (created when it does not exist). A log
// whose last line lacks its line end gets one first, and 0x1A bytes at the
// log's end (an old end-of-text mark) are dropped, so the new record can be
// read back. The log is read and written through `files`, the open change of
// the command under the folder lock, so that two processes never both extend
// the same old log. Failures raise IoError.
void AppendChangeRecord(FileStore& files, const std::filesystem::path& log, const std::string& fileName,
                        ByteView newText, std::size_t entryIndex, bool onlyThisPhrase);

// The same straight on the disk.
inline void AppendChangeRecord(const std::filesystem::path& log, const std::string& fileName, ByteView newText,
                               std::size_t entryIndex, bool onlyThisPhrase)
{
    DirectFiles files;
    AppendChangeRecord(files, log, fileName, newText, entryIndex, onlyThisPhrase);
}

}  // namespace orvane
