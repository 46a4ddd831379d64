#pragma once

#include "base/Bytes.h"

#include <cstddef>
#include <filesystem>
#include <string>

namespace orvane {

// Appends one record to the log `log` (created when it does not exist). A log
// whose last line lacks its line end gets one first, and 0x1A bytes at the
// log's end (an old end-of-text mark) are dropped, so the new record can be
// read back. The file is replaced whole and atomically. Failures raise IoError.
void AppendChangeRecord(const std::filesystem::path& log, const std::string& fileName, ByteView newText,
                        std::size_t entryIndex, bool onlyThisPhrase);

}  // namespace orvane
