/*
 * Builds the folder that translation tests work on and reads it back for comparison. The
 * constructor writes the demo scripts into the temporary directory and, if asked, the same bytes
 * below ".orvane/original", so that a test can change the working copies and still have the
 * untranslated text. Snapshot can be taken before and after a command to see which files it
 * touched.
 */
#include "TranslationGame.h"

#include "DemoGame.h"
#include "base/FileIo.h"

#include <filesystem>

namespace orvane::test {

namespace {

const std::vector<demo::DemoScript>& DemoScripts()
{
    // Generated once per test program and shared, since each game just copies the bytes to disk.
    static const std::vector<demo::DemoScript> scripts = demo::GenerateDemoScripts();
    return scripts;
}

}  // namespace

TranslationGame::TranslationGame(std::size_t count, bool keepOriginal)
{
    const std::vector<demo::DemoScript>& scripts = DemoScripts();
    if (count == 0) count = scripts.size();
    const std::filesystem::path original = dir.path() / ".orvane/original";
    if (keepOriginal) std::filesystem::create_directories(original / "scripts");
    for (std::size_t i = 0; i < count; ++i) {
        dir.Write(scripts[i].name, scripts[i].bytes);
        if (keepOriginal) WriteWholeFile(original / "scripts" / scripts[i].name, scripts[i].bytes);
    }
    if (keepOriginal) WriteWholeFile(original / "source", AsBytes("message.arc\n2026-12-22T07:43:00Z\n"));
}

std::vector<std::string> TranslationGame::ScriptNames() const
{
    std::vector<std::string> names;
    for (const DirEntry& entry : SearchDirectory(dir.path(), "*.scr")) names.push_back(entry.name);
    return names;
}

std::map<std::string, Bytes> TranslationGame::Snapshot() const
{
    std::map<std::string, Bytes> files;
    for (const auto& item : std::filesystem::recursive_directory_iterator(dir.path())) {
        if (!item.is_regular_file()) continue;
        const std::string name = std::filesystem::relative(item.path(), dir.path()).string();
        // Leaving the lock in would make snapshots differ merely because a command had run.
        if (name == ".orvane/lock") continue;
        files.emplace(name, ReadWholeFile(item.path()));
    }
    return files;
}

}  // namespace orvane::test
