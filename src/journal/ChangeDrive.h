#pragma once

#include "journal/JournalEntry.h"
#include "journal/JournalOptions.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace orvane {

// Which version of a recorded change the folder is to show.
enum class ChangeSide { Before, After };

// Brings every file of a recorded change to one side of it, from the kept
// copies: each file not yet there gets its kept version placed beside it
// and renamed over it (or is removed, where that version is "absent").
// Setting a file to a version it already has does nothing, so a drive cut
// short by a crash is finished by driving again. A file that is neither of
// its recorded versions (edited by hand, or a journal brought from another
// folder) is a stranger: a drive never touches one, and refuses to run at
// all while there is one, so that no byte it did not record is lost.
class ChangeDrive {
public:
    // Looks at every file of the change as it is now; a name that is no
    // longer a regular file is a stranger.
    ChangeDrive(const std::filesystem::path& folder, const JournalEntry& entry, const JournalManifest& manifest);

    // The files that are neither their old nor their new version, with
    // whether each is a regular file there (whose bytes can be kept).
    struct Stranger {
        std::string name;
        bool regular = true;
    };
    std::vector<Stranger> Strangers() const;

    // True when some file is the version of `side` (and the sides differ,
    // as they do for every file a change records).
    bool AnyAt(ChangeSide side) const;

    // Refuses, with an InputError naming the first file that is not the
    // version of `side`, saying `why`.
    void RequireAllAt(ChangeSide side, const std::string& why) const;

    // Drives the files to `side`. Refused with an InputError, before
    // anything is touched, when there is a stranger. Every kept copy needed
    // is checked against its recorded size and hash before the first rename;
    // the placed copies are synced before it, the folder after the last.
    void Run(ChangeSide side, const JournalOptions& options) const;

private:
    struct Target {
        FileChange file;
        std::filesystem::path path;
        std::optional<FileVersion> now;  // nothing: not a regular file
    };

    std::filesystem::path folder_;
    JournalEntry entry_;
    std::vector<Target> targets_;
};

}  // namespace orvane
