/*
 * Adds a record by rewriting the whole log: the old text is read, made ready, extended in memory
 * and written back in one call.
 */
#include "shell/ChangeLogFile.h"

#include "base/Errors.h"
#include "base/FileIo.h"
#include "text/ChangeLog.h"

#include <cerrno>

namespace orvane {

namespace {

// The log as it stands: empty when it does not exist yet.
Bytes ExistingLog(const FileStore& files, const std::filesystem::path& log)
{
    try {
        return files.Read(log);
    } catch (const IoError& error) {
        // Only a missing file counts as an empty log. Any other read failure must go on to the
        // caller, or the write would replace the existing records with the new one.
        if (error.errorNumber() != ENOENT) throw;
        return {};
    }
}

}  // namespace

void AppendChangeRecord(FileStore& files, const std::filesystem::path& log, const std::string& fileName,
                        ByteView newText, std::size_t entryIndex, bool onlyThisPhrase)
{
    Bytes text = LogReadyForRecord(ExistingLog(files, log));
    const Bytes record = FormatChangeRecord(fileName, newText, entryIndex, onlyThisPhrase);
    text.insert(text.end(), record.begin(), record.end());
    files.Write(log, text);
}

}  // namespace orvane
