/*
 * Makes real file errors happen to a command under test and builds the exact error line it must
 * then show. The fixture's SetUp prepares a working folder suited to the fault, Break arms the
 * fault, Run executes the command and TearDown releases what is still held. Size limits, mounts
 * and bind mounts are owned by objects whose destructors undo them, so a test that ends early
 * still cleans up. Break must come after the test's own files are written, because a full disk or
 * a read-only file would stop those writes too.
 */
#include "FaultInjection.h"

#include "base/Errors.h"
#include "journal/FolderLock.h"

#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

namespace orvane::test {

namespace fs = std::filesystem;

// The name becomes part of a gtest test name through FaultParamName, so it may hold only letters,
// digits and underscores and must differ for each fault.
std::string FaultName(Fault fault)
{
    switch (fault) {
    case Fault::FileTooLarge: return "FileTooLarge";
    case Fault::DiskFull: return "DiskFull";
    case Fault::ReadOnlyFile: return "ReadOnlyFile";
    case Fault::Vanished: return "Vanished";
    }
    return "?";
}

std::string FaultReason(Fault fault)
{
    switch (fault) {
    case Fault::FileTooLarge: return std::strerror(EFBIG);
    case Fault::DiskFull: return std::strerror(ENOSPC);
    case Fault::ReadOnlyFile: return std::strerror(EROFS);
    case Fault::Vanished: return std::strerror(ENOENT);
    }
    return "?";
}

// Vanished strikes a read; a fault added to the enum later counts as a write fault unless it is
// excluded here as well.
bool IsWriteFault(Fault fault)
{
    return fault != Fault::Vanished;
}

const std::vector<Fault>& AllFaults()
{
    // Built on the first call, so a caller running during another file's static initialisation
    // can't find the list still empty.
    static const std::vector<Fault> faults = {Fault::FileTooLarge, Fault::DiskFull, Fault::ReadOnlyFile,
                                              Fault::Vanished};
    return faults;
}

const std::vector<Fault>& WriteFaults()
{
    static const std::vector<Fault> faults = {Fault::FileTooLarge, Fault::DiskFull, Fault::ReadOnlyFile};
    return faults;
}

std::string FaultParamName(const ::testing::TestParamInfo<Fault>& info)
{
    return FaultName(info.param);
}

// --- FileSizeLimit ---------------------------------------------------------

FileSizeLimit::FileSizeLimit(rlim_t limit)
{
    // The signal is ignored before the limit drops: by default SIGXFSZ ends the process, and only
    // when it is ignored does the write return EFBIG.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    ::sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGXFSZ, &ignore, &oldAction_);
    ::getrlimit(RLIMIT_FSIZE, &old_);
    rlimit lowered = old_;
    // Only the soft limit moves. The hard limit stays, so the destructor may raise the soft one
    // again even without root.
    lowered.rlim_cur = limit;
    if (::setrlimit(RLIMIT_FSIZE, &lowered) != 0) ADD_FAILURE() << "setrlimit: " << std::strerror(errno);
}

FileSizeLimit::~FileSizeLimit()
{
    ::setrlimit(RLIMIT_FSIZE, &old_);
    ::sigaction(SIGXFSZ, &oldAction_, nullptr);
}

// --- mounts ----------------------------------------------------------------

namespace {

// The test's mounts go into a mount namespace of this process alone, so that
// even a test that dies before its teardown leaves no mount on the machine.
// Where that is not possible the objects still unmount what they mounted.
void UsePrivateMounts()
{
    // The static initialiser runs once per process, however many mounts follow. Child processes
    // started afterwards inherit the namespace and see the same mounts.
    static const bool done = [] {
        if (::unshare(CLONE_NEWNS) != 0) return false;
        // A new namespace may still share mount events with the old one; marking the whole tree
        // private stops later mounts from propagating back.
        return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    }();
    (void)done;
}

}  // namespace

// --- TmpfsMount ------------------------------------------------------------

TmpfsMount::TmpfsMount(std::size_t bytes)
{
    if (::geteuid() != 0) {
        failure_ = "mounting a tmpfs needs root";
        return;
    }
    UsePrivateMounts();
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
    if (::mount("tmpfs", mount_.path().c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
        failure_ = std::string("mount -t tmpfs failed: ") + std::strerror(errno);
        return;
    }
    mounted_ = true;
}

TmpfsMount::~TmpfsMount()
{
    // A plain unmount fails while a file there is still open; the lazy one then detaches the
    // folder at once. This body runs before mount_ is destroyed, so the folder is no longer a
    // mount point when it is removed.
    if (mounted_ && ::umount2(mount_.path().c_str(), 0) != 0) ::umount2(mount_.path().c_str(), MNT_DETACH);
}

std::string TmpfsMount::RemountReadOnly()
{
    // A remount replaces the flags, so the two given at the first mount are repeated or they would
    // be cleared.
    if (::mount(nullptr, mount_.path().c_str(), nullptr, MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr) != 0) {
        return std::string("mount -o remount,ro failed: ") + std::strerror(errno);
    }
    return "";
}

void TmpfsMount::FillLeaving(std::size_t budget)
{
    struct statvfs info {};
    ASSERT_EQ(::statvfs(mount_.path().c_str(), &info), 0) << std::strerror(errno);
    const std::size_t page = info.f_frsize;
    const std::size_t freeBytes = static_cast<std::size_t>(info.f_bavail) * page;
    // Rounds down to whole pages, the unit in which tmpfs hands out space: with 4096-byte pages a
    // budget of 5000 keeps 4096.
    const std::size_t keep = budget / page * page;
    ASSERT_GE(freeBytes, keep) << "the tmpfs is too small for the test's files";
    std::ofstream filler(mount_.path() / "filler", std::ios::binary);
    const std::string block(page, 'f');
    // With 20480 bytes free and 8192 to keep, it writes at 0, 4096 and 8192 and stops at 12288,
    // leaving 8192. Adding keep to written avoids an unsigned subtraction.
    for (std::size_t written = 0; written + keep < freeBytes; written += page) filler.write(block.data(), page);
    // Closing flushes the stream's buffer, so a late write error shows in the check below.
    filler.close();
    ASSERT_TRUE(filler) << "the filler did not fit";
}

// --- ReadOnlyFile ----------------------------------------------------------

ReadOnlyFile::ReadOnlyFile(const fs::path& file) : file_(file)
{
    UsePrivateMounts();
    // Linux ignores the read-only flag when a bind mount is created, so it takes a second call.
    // The file must already exist.
    if (::mount(file.c_str(), file.c_str(), nullptr, MS_BIND, nullptr) != 0) {
        failure_ = std::string("bind mount failed: ") + std::strerror(errno);
        return;
    }
    // Counted before the remount, so the destructor still unmounts the file if that step fails.
    ++mounts_;
    if (::mount(nullptr, file.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
        failure_ = std::string("read-only remount failed: ") + std::strerror(errno);
    }
}

ReadOnlyFile::~ReadOnlyFile()
{
    for (; mounts_ > 0; --mounts_) {
        if (::umount2(file_.c_str(), 0) != 0) ::umount2(file_.c_str(), MNT_DETACH);
    }
}

// --- VanishingShell --------------------------------------------------------

void VanishingShell::RemoveOn(const std::string& line, const fs::path& file)
{
    trigger_ = line;
    victim_ = file;
}

void VanishingShell::OnRecorded(const std::string& line)
{
    // An empty trigger means unarmed. Clearing it after the deletion makes this fire once, even if
    // the same line is recorded again.
    if (trigger_.empty() || line != trigger_) return;
    std::error_code ignored;
    fs::remove(victim_, ignored);
    trigger_.clear();
}

// --- helpers ---------------------------------------------------------------

Bytes NoiseBytes(std::size_t size, unsigned seed)
{
    Bytes bytes(size);
    // The + 1 keeps seed 0 from starting at zero, a state the shifts and xors below could never
    // leave.
    std::uint64_t x = 0x9E3779B97F4A7C15ull * (seed + 1);
    for (std::uint8_t& byte : bytes) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        byte = static_cast<std::uint8_t>(x >> 24);
    }
    return bytes;
}

std::vector<std::string> HiddenFiles(const fs::path& dir)
{
    std::vector<std::string> hidden;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        // The state folder is a lasting part of the working directory, not a leftover.
        if (name[0] == '.' && name != kStateFolderName) hidden.push_back(name);
    }
    return hidden;
}

std::map<std::string, Bytes> Snapshot(const fs::path& dir)
{
    // The map orders by name, so two snapshots compare equal whatever order the directory lists
    // its entries in.
    std::map<std::string, Bytes> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
        if (entry.path().filename() == kStateFolderName) continue;  // the lock and the journal
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().filename().string()] =
            Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return files;
}

// --- FaultFixture ----------------------------------------------------------

void FaultFixture::SetUp()
{
    if (fault() == Fault::DiskFull) {
        tmpfs_ = std::make_unique<TmpfsMount>(4u << 20);
        // GTEST_SKIP returns from this function only; a derived SetUp must test IsSkipped() before
        // it uses the folder.
        if (!tmpfs_->failure().empty()) GTEST_SKIP() << "a full disk needs a tmpfs of its own: " << tmpfs_->failure();
        // A subfolder keeps the filler, written at the root of the mount, out of the directory the
        // command searches.
        work_ = tmpfs_->path() / "work";
        fs::create_directory(work_);
    } else {
        if (fault() == Fault::ReadOnlyFile && ::geteuid() != 0) {
            GTEST_SKIP() << "a read-only file needs a read-only bind mount, which needs root (root ignores modes)";
        }
        plain_ = std::make_unique<TempDir>();
        work_ = plain_->path();
    }
    state.workDir = work_;
}

void FaultFixture::TearDown()
{
    // Run has normally lifted the limit already; this covers a command that threw. The bind mount
    // must go before the temporary folder, since a mounted-on file can't be deleted.
    limit_.reset();
    readOnly_.reset();
}

void FaultFixture::Write(const std::string& name, ByteView bytes) const
{
    std::ofstream out(In(name), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + name);
}

Bytes FaultFixture::Read(const std::string& name) const
{
    std::ifstream in(In(name), std::ios::binary);
    // Throws so that a missing file is not mistaken for an empty one.
    if (!in) throw std::runtime_error("cannot read " + name);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool FaultFixture::Exists(const std::string& name) const
{
    return fs::exists(In(name));
}

void FaultFixture::Break(const std::string& output, const std::string& input, const std::string& before,
                         std::size_t budget)
{
    budget_ = budget;
    switch (fault()) {
    // With the default 64 KiB, a small a.scr still gets written and a b.scr of over 80 KiB fails.
    // This limit holds for each file apart, while the space left on a full disk is shared by all
    // outputs.
    case Fault::FileTooLarge: break;  // armed by Run
    case Fault::DiskFull: tmpfs_->FillLeaving(budget); break;
    case Fault::ReadOnlyFile:
        readOnly_ = std::make_unique<ReadOnlyFile>(In(output));
        ASSERT_EQ(readOnly_->failure(), "") << "cannot make " << output << " read-only";
        break;
    case Fault::Vanished: shell.RemoveOn(before, In(input)); break;
    }
}

void FaultFixture::Run(const std::function<void()>& command)
{
    // Set only around the command, so the test's own writes between Break and Run are not limited.
    if (fault() == Fault::FileTooLarge) limit_ = std::make_unique<FileSizeLimit>(budget_);
    command();
    limit_.reset();
}

std::string FaultFixture::ErrorLine(const std::string& output, const std::string& input) const
{
    return "error: " + Path(IsWriteFault(fault()) ? output : input) + ": " + FaultReason(fault());
}

void FaultFixture::ExpectNoTemporaryFiles() const
{
    EXPECT_EQ(HiddenFiles(work_), std::vector<std::string>{}) << "a temporary file was left behind";
}

}  // namespace orvane::test
