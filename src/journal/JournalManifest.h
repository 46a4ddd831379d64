#pragma once

#include "base/Bytes.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

// One version of a file as the journal records it: absent, or present with
// its size and content hash.
struct FileVersion {
    bool present = false;
    std::uint64_t size = 0;
    std::uint64_t hash = 0;

    static FileVersion Absent() { return {}; }
    static FileVersion Of(ByteView bytes);
    friend bool operator==(const FileVersion&, const FileVersion&) = default;
};

// One file a change replaces, creates or removes. `slot` names its kept
// copies in the change's folder: old/<slot> and new/<slot>.
struct FileChange {
    std::uint32_t slot = 0;
    std::string name;  // bare name in the working folder
    FileVersion before;
    FileVersion after;
};

// What a change records before it touches the folder.
struct JournalManifest {
    std::uint64_t sequence = 0;
    std::int64_t time = 0;  // seconds since 1970-01-01 UTC
    std::string command;    // the operation's plain name: "rename", "pack"
    std::string caption;    // what the user sees: "rename Haruto → Харуто"
    std::vector<FileChange> files;
};

// The manifest file: text lines ending in LF, fields parted by one space.
// Names and captions keep their bytes as they are (Shift-JIS, UTF-8, ...),
// except that a byte up to 0x20, 0x25 ('%') and 0x7F are written as %XX, so
// that no field holds a blank or a line break. A version is "absent" or
// "<size>:<16 hex digits of the hash>". The last line is "end": a manifest
// without it was cut short and is not read.
//
//   orvane-journal 1
//   sequence 42
//   time 1718000000
//   command rename
//   caption rename%20Haruto%20→%20Харуто
//   file 0 a01.scr 40960:ef46db3751d8e999 41002:0123456789abcdef
//   file 1 a01.htm absent 120:0123456789abcdef
//   end
Bytes FormatManifest(const JournalManifest& manifest);

// A name a change may record: a bare name of a file directly in the working
// folder (IsBareFileName), neither the tool's state folder nor one of its
// staging files. A manifest is read from the folder, which is something
// translators send each other; a name that reached outside it would let a
// crafted journal delete or overwrite any file recovery can reach.
bool IsJournalFileName(std::string_view name);

// Reads a manifest; `file` names it in an InputError for a line that is not
// of the format, a name that is not IsJournalFileName, a slot or name given
// twice, or a file whose two versions are the same.
JournalManifest ParseManifest(ByteView text, const std::filesystem::path& file);

}  // namespace orvane
