/*
 * Owns a directory for the length of a test and resolves file names against it, for both binary
 * and text content.
 */
#pragma once

#include "base/Bytes.h"

#include <filesystem>
#include <string>

namespace orvane::test {

// A fresh directory under the system's temporary folder, removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    // Copying is ruled out because two objects with the same path would each remove the directory,
    // the first while the other still uses it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    void Write(const std::string& name, ByteView bytes) const;
    void Write(const std::string& name, const std::string& text) const;
    Bytes Read(const std::string& name) const;
    std::string ReadText(const std::string& name) const;
    bool Exists(const std::string& name) const;

private:
    std::filesystem::path path_;
};

}  // namespace orvane::test
