#pragma once

#include "base/Bytes.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace orvane {

// Where a command reads and writes the files of the working folder. A
// command written against a FileStore runs the same whether its writes go
// straight to the disk (DirectFiles) or into a Transaction, which makes them
// all visible at once, durable and undoable.
class FileStore {
public:
    virtual ~FileStore() = default;

    // The file's bytes as the command sees them; longer than `limit` is
    // refused with an InputError, a missing file raises IoError (ENOENT).
    virtual Bytes Read(const std::filesystem::path& file, std::size_t limit = SIZE_MAX) const = 0;
    // Replaces or creates the file.
    virtual void Write(const std::filesystem::path& file, ByteView bytes) = 0;
    // True when the file exists as a regular file and can be read.
    virtual bool CanOpenForReading(const std::filesystem::path& file) const = 0;
};

// The file layer as it is: every write atomic by itself, none synced.
class DirectFiles final : public FileStore {
public:
    Bytes Read(const std::filesystem::path& file, std::size_t limit = SIZE_MAX) const override;
    void Write(const std::filesystem::path& file, ByteView bytes) override;
    bool CanOpenForReading(const std::filesystem::path& file) const override;
};

}  // namespace orvane
