#pragma once

#include <filesystem>
#include <vector>

namespace orvane {

// How a change makes its files durable before it renames them. A rename is
// a metadata change that can reach the disk before the renamed file's data
// does; after a power cut such a file comes back empty. So every new file
// (and every kept copy) is synced before the first rename, and the folder
// after the last. A batch syncs once, not once per file.
enum class SyncMethod {
    FileSystem,  // one syncfs(2) per file system the change touches
    EachFile,    // one fdatasync(2) per file and one fsync(2) per folder
    None,        // no sync at all: measurements and throwaway folders only
};

// The files and folders of one change that must be durable together.
class SyncRound {
public:
    explicit SyncRound(SyncMethod method) : method_(method) {}

    void AddFile(const std::filesystem::path& file);
    void AddFolder(const std::filesystem::path& folder);

    // Makes everything added durable; failures raise IoError (syncfs and
    // fdatasync report a failed write-back of the data).
    void Run() const;

private:
    void RunFileSystem() const;
    void RunEachFile() const;

    SyncMethod method_;
    std::vector<std::filesystem::path> files_;
    std::vector<std::filesystem::path> folders_;
};

// Makes the entries of `folder` durable (the renames into it, the files
// removed from it): fsync(2) on the folder, unless `method` is None.
void SyncFolder(const std::filesystem::path& folder, SyncMethod method);

}  // namespace orvane
