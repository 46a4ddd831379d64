/*
 * Brings the files of a recorded change to their old or new versions, with all checks and copying
 * done before the first working file is replaced. The constructor takes one snapshot of each
 * file's version, and every later question and the drive itself judge by that snapshot without
 * looking again, so an object describes the folder as it was when it was built. A drive refuses
 * strangers, checks the kept copies, places and syncs them, renames or removes in the order of the
 * manifest, then syncs the folder.
 */
#include "journal/ChangeDrive.h"

#include "base/Errors.h"
#include "journal/KeptCopies.h"

#include <unistd.h>

#include <cerrno>

namespace orvane {

namespace fs = std::filesystem;

namespace {

const FileVersion& VersionOf(const FileChange& file, ChangeSide side)
{
    return side == ChangeSide::After ? file.after : file.before;
}

// An empty `now` matches neither side, while a version that is not present can match like any
// other.
bool AtEitherSide(const std::optional<FileVersion>& now, const FileChange& file)
{
    return now && (*now == file.before || *now == file.after);
}

struct Placement {
    fs::path target;
    std::optional<fs::path> staging;  // nothing: the file is to be removed
};

// Failures of unlink are ignored, since this runs while another error is already on its way to the
// caller.
void RemovePlaced(const std::vector<Placement>& placements)
{
    for (const Placement& placement : placements) {
        if (placement.staging) ::unlink(placement.staging->c_str());
    }
}

}  // namespace

ChangeDrive::ChangeDrive(const fs::path& folder, const JournalEntry& entry, const JournalManifest& manifest)
    : folder_(folder), entry_(entry)
{
    for (const FileChange& file : manifest.files) {
        const fs::path path = folder / file.name;
        std::optional<FileVersion> now;
        try {
            // Only an InputError becomes an empty version; other errors leave the constructor, so
            // that a failed read is not taken for a stranger.
            now = CurrentVersion(path);
        } catch (const InputError&) {
            // A link, a FIFO, a folder where the file was: not ours to touch.
        }
        targets_.push_back({file, path, now});
    }
}

std::vector<ChangeDrive::Stranger> ChangeDrive::Strangers() const
{
    std::vector<Stranger> strangers;
    for (const Target& target : targets_) {
        if (AtEitherSide(target.now, target.file)) continue;
        strangers.push_back({target.file.name, target.now && target.now->present});
    }
    return strangers;
}

bool ChangeDrive::AnyAt(ChangeSide side) const
{
    for (const Target& target : targets_) {
        // An empty optional never equals a version, so a stranger counts for neither side.
        if (target.now == VersionOf(target.file, side)) return true;
    }
    return false;
}

void ChangeDrive::RequireAllAt(ChangeSide side, const std::string& why) const
{
    for (const Target& target : targets_) {
        if (target.now != VersionOf(target.file, side)) throw InputError(target.path, why);
    }
}

void ChangeDrive::Run(ChangeSide side, const JournalOptions& options) const
{
    const bool after = side == ChangeSide::After;
    for (const Target& target : targets_) {
        if (!AtEitherSide(target.now, target.file)) {
            throw InputError(target.path,
                             "is neither the version before nor the version after the change; "
                             "nothing was changed");
        }
    }
    for (const Target& target : targets_) {
        const FileVersion& wanted = VersionOf(target.file, side);
        // A file already there needs no copy and an absent version has none, so a resumed drive
        // checks only the copies it still needs.
        if (target.now == wanted || !wanted.present) continue;
        const fs::path copy = entry_.Copy(target.file, after);
        if (CurrentVersion(copy) != wanted) {
            throw InputError(copy, "the journal's copy of " + target.file.name +
                                       " is not the version it recorded; nothing was changed");
        }
    }

    std::vector<Placement> placements;
    // Old versions are placed as copies, so that the kept one never becomes
    // the working file's inode; copies are new data and must reach the disk
    // before a rename can make them the file.
    SyncRound round(options.sync);
    bool copied = false;
    try {
        for (const Target& target : targets_) {
            const FileVersion& wanted = VersionOf(target.file, side);
            if (target.now == wanted) continue;
            if (!wanted.present) {
                placements.push_back({target.path, std::nullopt});
                continue;
            }
            const PlacedCopy placed = PlaceCopyBeside(entry_.Copy(target.file, after), target.path, after);
            placements.push_back({target.path, placed.staging});
            // Only real copies join the round; when nothing was copied, the round is not run at
            // all.
            if (placed.copied) round.AddFile(placed.staging);
            copied = copied || placed.copied;
        }
        if (copied) round.Run();
    } catch (...) {
        // No working file has been replaced yet, so taking back the staging files is enough.
        RemovePlaced(placements);
        throw;
    }
    options.Step(JournalStep::Synced);

    // From here the files change one by one. A failure or crash leaves some on each side, and a
    // new ChangeDrive can finish them. A file to be removed that is already gone (ENOENT) counts
    // as removed.
    for (std::size_t i = 0; i < placements.size(); ++i) {
        const Placement& placement = placements[i];
        if (placement.staging) {
            if (::rename(placement.staging->c_str(), placement.target.c_str()) != 0) {
                const int error = errno;
                // With three placements and a failure at index 1, the staging files of 1 and 2 go,
                // while file 0 keeps the version it was just given.
                RemovePlaced({placements.begin() + static_cast<std::ptrdiff_t>(i), placements.end()});
                throw IoError(placement.target, error);
            }
        } else if (::unlink(placement.target.c_str()) != 0 && errno != ENOENT) {
            const int error = errno;
            RemovePlaced({placements.begin() + static_cast<std::ptrdiff_t>(i), placements.end()});
            throw IoError(placement.target, error);
        }
        options.Step(JournalStep::FileReplaced, i);
    }
    // Runs even when no file had to change, so that driving again also makes durable the renames
    // of a drive cut short before this point.
    SyncFolder(folder_, options.sync);
    options.Step(JournalStep::FolderSynced);
}

}  // namespace orvane
