/*
 * Gives a test a folder of its own under the system's temporary directory: the constructor makes
 * it, the methods read and write files by names relative to it, and the destructor deletes it.
 */
#include "TempDir.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace orvane::test {

namespace fs = std::filesystem;

TempDir::TempDir()
{
    // mkdtemp replaces the X's in place, so it needs a writable string, which afterwards holds the
    // real path.
    std::string pattern = (fs::temp_directory_path() / "orvane-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir()
{
    // A destructor must not throw, hence the error_code overloads. Owner rights come back first,
    // or a folder made read-only by a test could not be emptied.
    std::error_code ignored;
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(path_, ignored);
}

void TempDir::Write(const std::string& name, ByteView bytes) const
{
    std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + name);
}

void TempDir::Write(const std::string& name, const std::string& text) const
{
    Write(name, AsBytes(text));
}

Bytes TempDir::Read(const std::string& name) const
{
    std::ifstream in(path_ / name, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + name);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string TempDir::ReadText(const std::string& name) const
{
    return ToString(Read(name));
}

bool TempDir::Exists(const std::string& name) const
{
    return fs::exists(path_ / name);
}

}  // namespace orvane::test
