/*
 * Reads scripts one after another and stores, at the index of its path, either the bytes or the
 * Error thrown, so one unreadable file does not stop the rest.
 */
#include "shell/FilesReadInOrder.h"

#include "base/Errors.h"
#include "shell/ScriptView.h"

namespace orvane {

std::vector<FileRead> ReadScriptFilesInOrder(const FileStore& files, const std::vector<std::filesystem::path>& paths)
{
    std::vector<FileRead> reads(paths.size());
    for (std::size_t i = 0; i < paths.size(); ++i) {
        try {
            reads[i].bytes = ReadScriptFile(files, paths[i]);
        } catch (const Error&) {
            reads[i].error = std::current_exception();
        }
    }
    return reads;
}

Bytes TakeBytes(FileRead& read)
{
    if (read.error) std::rethrow_exception(read.error);
    // Moves the bytes out, so a read can be taken once.
    return std::move(read.bytes);
}

}  // namespace orvane
