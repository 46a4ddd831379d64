#pragma once

#include "base/FileIo.h"
#include "base/FileStore.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

// A long command that rewrites the same scripts over and over (a replay of
// thousands of records) keeps its files in memory: every file it reads is
// read from the store below once, every file it writes stays here, and
// Flush() hands each changed file to the store below once, in the order it
// was first written. What the command sees between is exactly what a
// command writing straight through the store below would see.
//
// Steps of the command (one record each) can be kept or dropped on their
// own: a step opens a savepoint, and its writes become part of the whole
// when it is kept, or vanish when it is dropped, so a failed step leaves
// nothing of itself, as a change of its own would.
//
// The folder is listed once per pattern: the files the store below shows,
// with the ones this change created added.
class BufferedChange final : public FileStore {
public:
    // How the store below lists the folder.
    using ListBelow = std::function<std::vector<DirEntry>(std::string_view pattern)>;
    BufferedChange(FileStore& below, std::filesystem::path folder, ListBelow listBelow);

    Bytes Read(const std::filesystem::path& file, std::size_t limit = SIZE_MAX) const override;
    void Write(const std::filesystem::path& file, ByteView bytes) override;
    bool CanOpenForReading(const std::filesystem::path& file) const override;

    // The files of the folder that match `pattern` as this change sees them,
    // sorted by name.
    std::vector<DirEntry> Search(std::string_view pattern) const;

    void OpenSavepoint();
    void KeepSavepoint();  // the innermost one's writes join the one around it
    void DropSavepoint();  // the innermost one's writes are forgotten

    // Writes every changed file to the store below, once each. Returns how
    // many were handed on.
    std::size_t Flush();

private:
    using Layer = std::map<std::string, Bytes>;

    static std::string Key(const std::filesystem::path& file);
    const Bytes* Written(const std::string& key) const;
    const Bytes& Cached(const std::filesystem::path& file, const std::string& key) const;

    FileStore& below_;
    std::filesystem::path folder_;
    ListBelow listBelow_;
    Layer kept_;                      // the writes of every kept step
    std::vector<std::string> order_;  // kept_'s names in the order first written
    std::vector<Layer> savepoints_;   // the open steps, innermost last
    mutable Layer readCache_;         // files as the store below gave them
    mutable std::map<std::string, std::vector<DirEntry>, std::less<>> listings_;
};

}  // namespace orvane
