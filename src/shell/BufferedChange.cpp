/*
 * Holds a command's file writes in memory on top of another store. A read takes the newest version
 * it finds: open savepoints from the innermost out, then the kept writes, then the read cache, and
 * last the store below. A write goes to the innermost savepoint or, when none is open, straight to
 * the kept layer. Flush hands on the kept layer only, so a step's writes reach the store below
 * only after its savepoint, and each one around it, has been kept.
 */
#include "shell/BufferedChange.h"

#include "base/Errors.h"

#include <algorithm>
#include <stdexcept>

namespace orvane {

namespace fs = std::filesystem;

BufferedChange::BufferedChange(FileStore& below, fs::path folder, ListBelow listBelow)
    : below_(below), folder_(std::move(folder)), listBelow_(std::move(listBelow))
{
}

// Makes one map key of the spellings of a path: "./a.scr" and "a.scr" both give "a.scr". The work
// is on the text alone, so a relative and an absolute path to one file stay two keys.
std::string BufferedChange::Key(const fs::path& file)
{
    return file.lexically_normal().string();
}

// Null means not written here; a file written empty gives a pointer to empty bytes instead. The
// pointer leads into a layer and holds only until that entry is changed or its layer goes.
const Bytes* BufferedChange::Written(const std::string& key) const
{
    for (auto layer = savepoints_.rbegin(); layer != savepoints_.rend(); ++layer) {
        if (const auto found = layer->find(key); found != layer->end()) return &found->second;
    }
    if (const auto found = kept_.find(key); found != kept_.end()) return &found->second;
    return nullptr;
}

// Reads through to the store below once; a file refused there (missing, too
// long) is asked again every time, so its error stays the store's own.
const Bytes& BufferedChange::Cached(const fs::path& file, const std::string& key) const
{
    if (const auto found = readCache_.find(key); found != readCache_.end()) return found->second;
    return readCache_.emplace(key, below_.Read(file)).first->second;
}

Bytes BufferedChange::Read(const fs::path& file, std::size_t limit) const
{
    const std::string key = Key(file);
    const Bytes* bytes = Written(key);
    if (!bytes) {
        // A file that cannot be opened goes straight to the store below with the caller's own
        // limit, so nothing is cached for it here.
        if (!readCache_.contains(key) && !below_.CanOpenForReading(file)) return below_.Read(file, limit);
        bytes = &Cached(file, key);
    }
    // The cache holds whole files, read without a limit, so the limit is checked on each call: a
    // file cached by a generous read can still be refused to a stricter one.
    if (bytes->size() > limit) throw InputError(file, "the file is " + TooLongForTheBuffer(bytes->size(), limit));
    return *bytes;
}

void BufferedChange::Write(const fs::path& file, ByteView bytes)
{
    const std::string key = Key(file);
    if (savepoints_.empty()) {
        // The test must come before kept_[key], which creates the entry; otherwise the name would
        // never join order_ and Flush would pass it over.
        if (!kept_.contains(key)) order_.push_back(key);
        kept_[key] = Bytes(bytes.begin(), bytes.end());
        return;
    }
    savepoints_.back()[key] = Bytes(bytes.begin(), bytes.end());
}

bool BufferedChange::CanOpenForReading(const fs::path& file) const
{
    const std::string key = Key(file);
    return Written(key) || readCache_.contains(key) || below_.CanOpenForReading(file);
}

std::vector<DirEntry> BufferedChange::Search(std::string_view pattern) const
{
    auto listing = listings_.find(pattern);
    if (listing == listings_.end()) {
        listing = listings_.emplace(std::string(pattern), listBelow_(pattern)).first;
    }
    std::vector<DirEntry> found = listing->second;  // sorted by name
    // The made-up name "x" gives the folder's prefix in the same form as the keys: folder "game"
    // gives "game/x" and so "game/", while "." gives "x" and so an empty prefix.
    const std::string prefix = Key(folder_ / "x");
    const std::string_view folderPrefix = std::string_view(prefix).substr(0, prefix.size() - 1);
    const auto listedBelow = [&](std::string_view name) {
        const auto at = std::lower_bound(listing->second.begin(), listing->second.end(), name,
                                         [](const DirEntry& e, std::string_view n) { return e.name < n; });
        return at != listing->second.end() && at->name == name;
    };
    const auto addCreated = [&](const Layer& layer) {
        for (const auto& [key, bytes] : layer) {
            if (!std::string_view(key).starts_with(folderPrefix)) continue;
            const std::string_view name = std::string_view(key).substr(folderPrefix.size());
            // A slash left after the prefix means the file lies in a subfolder, which the listing
            // leaves out.
            if (name.find('/') != std::string_view::npos || !MatchesPattern(name, pattern) || listedBelow(name))
                continue;
            // A new file may stand in the kept layer and in several savepoints, but is listed
            // once.
            const bool added =
                std::any_of(found.begin(), found.end(), [&](const DirEntry& e) { return e.name == name; });
            if (!added) found.push_back({std::string(name), bytes.size()});
        }
    };
    addCreated(kept_);
    for (const Layer& layer : savepoints_) addCreated(layer);
    // An equal count means nothing was appended, so the list is still in order.
    if (found.size() == listing->second.size()) return found;
    std::sort(found.begin(), found.end(), [](const DirEntry& a, const DirEntry& b) { return a.name < b.name; });
    return found;
}

void BufferedChange::OpenSavepoint()
{
    savepoints_.emplace_back();
}

void BufferedChange::KeepSavepoint()
{
    if (savepoints_.empty()) throw std::logic_error("no savepoint is open");
    Layer step = std::move(savepoints_.back());
    savepoints_.pop_back();
    // The inner step is the newer one, so its bytes replace those the layer around it holds for
    // the same file.
    for (auto& [key, bytes] : step) {
        if (savepoints_.empty()) {
            if (!kept_.contains(key)) order_.push_back(key);
            kept_[key] = std::move(bytes);
        } else {
            savepoints_.back()[key] = std::move(bytes);
        }
    }
}

void BufferedChange::DropSavepoint()
{
    if (savepoints_.empty()) throw std::logic_error("no savepoint is open");
    savepoints_.pop_back();
}

std::size_t BufferedChange::Flush()
{
    // Nothing is cleared until every write has succeeded: if one throws, order_ and kept_ are
    // still whole and another Flush starts again from the first file.
    for (const std::string& key : order_) below_.Write(key, kept_.at(key));
    const std::size_t handed = order_.size();
    order_.clear();
    // What was handed on is what the store below now holds.
    for (auto& [key, bytes] : kept_) readCache_[key] = std::move(bytes);
    // The bytes were moved out above, and Written() looks here before the cache is tried, so
    // entries left behind would hide the cached contents.
    kept_.clear();
    return handed;
}

}  // namespace orvane
