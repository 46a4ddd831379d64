#pragma once

#include "RecordingShell.h"
#include "TempDir.h"
#include "base/Bytes.h"
#include "shell/AppState.h"
#include "shell/DialogView.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orvane::test {

// The real ways a file operation of the tool fails in the field.
enum class Fault {
    FileTooLarge,  // the process may not write a file past a size (EFBIG)
    DiskFull,      // the file system has no room left (ENOSPC)
    ReadOnlyFile,  // the file lies on a read-only mount (EROFS)
    Vanished,      // an input is deleted between the directory search and its read (ENOENT)
};

std::string FaultName(Fault fault);
// The platform's text for the fault, as the error report must show it.
std::string FaultReason(Fault fault);
bool IsWriteFault(Fault fault);

// While it lives, no file of this process can grow past `limit` bytes: a
// write beyond it fails with EFBIG instead of raising SIGXFSZ. The limit and
// the signal's disposition are restored when it goes.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limit);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    struct sigaction oldAction_ {};
};

// A small tmpfs mounted on a fresh folder (only as root). It is unmounted
// and its folder removed when the object goes, whatever the test did.
class TmpfsMount {
public:
    explicit TmpfsMount(std::size_t bytes);
    ~TmpfsMount();
    TmpfsMount(const TmpfsMount&) = delete;
    TmpfsMount& operator=(const TmpfsMount&) = delete;

    // Why it could not be mounted; empty when it is mounted.
    const std::string& failure() const { return failure_; }
    const std::filesystem::path& path() const { return mount_.path(); }

    // Makes the whole file system read-only; returns why it could not.
    std::string RemountReadOnly();

    // Fills the file system with a file outside `work` until at most
    // `budget` bytes (whole pages) are left for anything else.
    void FillLeaving(std::size_t budget);

private:
    TempDir mount_;
    bool mounted_ = false;
    std::string failure_;
};

// A file made read-only where it stands: a read-only bind mount of the file
// onto itself (only as root; root ignores file modes). Unmounted when the
// object goes.
class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const std::filesystem::path& file);
    ~ReadOnlyFile();
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    const std::string& failure() const { return failure_; }

private:
    std::filesystem::path file_;
    int mounts_ = 0;
    std::string failure_;
};

// A recording shell that deletes a file the moment it records a given line,
// the way another program may remove a script while a batch command works
// through the directory.
class VanishingShell : public RecordingShell {
public:
    // When `line` is recorded, `file` is deleted.
    void RemoveOn(const std::string& line, const std::filesystem::path& file);

protected:
    void OnRecorded(const std::string& line) override;

private:
    std::string trigger_;
    std::filesystem::path victim_;
};

// `size` bytes that no coder can shrink, the same for the same `seed`.
Bytes NoiseBytes(std::size_t size, unsigned seed);

// The names in `dir` that begin with "." (a temporary file left behind).
std::vector<std::string> HiddenFiles(const std::filesystem::path& dir);

// The bytes of every file of `dir`, by name.
std::map<std::string, Bytes> Snapshot(const std::filesystem::path& dir);

// The setting of every failure test: a working directory (on a small tmpfs
// when the fault needs one), the state of the tool working in it and a
// vanishing shell. Break() arms the fault on one file; Run() carries out a
// command with the fault in force and disarms it before the test looks.
class FaultFixture : public ::testing::TestWithParam<Fault> {
protected:
    // Budget of bytes a command may write before the big file: any file the
    // command writes before it is smaller, the big file larger.
    static constexpr std::size_t kBudget = 64 * 1024;

    void SetUp() override;
    void TearDown() override;

    Fault fault() const { return GetParam(); }
    std::filesystem::path In(const std::string& name) const { return work_ / name; }
    std::string Path(const std::string& name) const { return In(name).string(); }

    void Write(const std::string& name, ByteView bytes) const;
    void Write(const std::string& name, const std::string& text) const { Write(name, AsBytes(text)); }
    Bytes Read(const std::string& name) const;
    bool Exists(const std::string& name) const;

    // Arms the fault so that the command's write of `output`, or (Vanished)
    // its read of `input` after the line `before` was shown, fails. Writes
    // before must stay under `budget` bytes each and `output` must be larger.
    void Break(const std::string& output, const std::string& input, const std::string& before,
               std::size_t budget = kBudget);
    // Carries out `command` with the fault armed, then disarms it.
    void Run(const std::function<void()>& command);

    // "error: <file>: <reason>" for the file the fault hits.
    std::string ErrorLine(const std::string& output, const std::string& input) const;

    // Asserts that no temporary file is left in the working directory.
    void ExpectNoTemporaryFiles() const;

    AppState state;
    VanishingShell shell;

private:
    std::unique_ptr<TempDir> plain_;
    std::unique_ptr<TmpfsMount> tmpfs_;
    std::filesystem::path work_;
    std::size_t budget_ = kBudget;
    std::optional<std::string> readOnlyTarget_;
    std::unique_ptr<ReadOnlyFile> readOnly_;
    std::unique_ptr<FileSizeLimit> limit_;
};

// The faults, for INSTANTIATE_TEST_SUITE_P with ::testing::ValuesIn.
const std::vector<Fault>& AllFaults();    // every fault: the command reads its files in a loop
const std::vector<Fault>& WriteFaults();  // the faults of a write only
std::string FaultParamName(const ::testing::TestParamInfo<Fault>& info);

}  // namespace orvane::test
