#pragma once

#include "base/Bytes.h"
#include "base/FileStore.h"

#include <exception>
#include <filesystem>
#include <vector>

namespace orvane {

// A batch that turns every script of the folder into another file (decoding,
// rendering a page) reads the scripts here on the calling thread, through
// the folder's store, which an open change may hold in memory and which is
// not shared between threads; the work on the bytes then runs on several
// threads, and the results are written back on the calling thread.
//
// A file that cannot be read keeps its error, to be reported when the batch
// comes to it, as a batch reading file by file would.
struct FileRead {
    Bytes bytes;
    std::exception_ptr error;
};

std::vector<FileRead> ReadScriptFilesInOrder(const FileStore& files, const std::vector<std::filesystem::path>& paths);

// The bytes of a read, or its error thrown.
Bytes TakeBytes(FileRead& read);

}  // namespace orvane
