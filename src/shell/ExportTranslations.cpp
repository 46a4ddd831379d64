/*
 * Builds exchange files by reading each script beside its kept original and turning the runs worth
 * translating into entries for the format's writer. One speaker table collects across all scripts,
 * so its entries are taken only after the last script, yet they come first in the result. The
 * single file takes its entries from CollectExchangeEntries; the split layout runs its own loop,
 * because each script needs its own file and revision date. Header dates come from the original's
 * capture and the change history, not from the clock, which keeps repeated exports identical.
 */
#include "shell/ExportTranslations.h"

#include "base/Errors.h"
#include "base/FileIo.h"
#include "journal/JournalHistory.h"
#include "shell/GameEntries.h"
#include "shell/SharedSpeller.h"

#include <pwd.h>
#include <unistd.h>

#include <ctime>
#include <map>
#include <system_error>

namespace orvane {

namespace {

std::vector<std::string> ScriptsOrAll(const std::filesystem::path& workDir, const std::vector<std::string>& scripts)
{
    return scripts.empty() ? FolderScriptNames(workDir) : scripts;
}

void AppendPhraseEntries(const ScriptBeside& script, std::vector<ExchangeEntry>& entries, Speller& speller)
{
    // Phrase numbers start at 1 and the vector at 0, so phrase 17 is compared with original[16];
    // this relies on script and original being paired run for run.
    for (std::size_t number = 1; number <= script.runs.size(); ++number) {
        // The original decides, not the current text, so translating a run never adds or drops its
        // entry. A skipped run still uses up its number.
        if (IsNeutralOriginal(TextAfterTag((*script.original)[number - 1].text))) continue;
        entries.push_back(PhraseEntry(script, number, &speller));
    }
}

// "2026-12-22 07:43+0000", as gettext writes its dates.
std::string PoDate(std::time_t time)
{
    std::tm utc{};
    // The fixed "+0000" in the format is true only because the time is broken down as UTC,
    // whatever the machine's zone.
    gmtime_r(&time, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M+0000", &utc);
    return text;
}

// "2026-12-22T07:43:00Z" -> "2026-12-22 07:43+0000"; empty when it is not
// such a time.
std::string PoDateOfIso(const std::string& iso)
{
    // Sixteen characters reach through the minutes, which covers every index and substr used here.
    // Only the separators are tested, not the digits; seconds are dropped.
    if (iso.size() < 16 || iso[4] != '-' || iso[7] != '-' || iso[10] != 'T' || iso[13] != ':') return {};
    return iso.substr(0, 10) + " " + iso.substr(11, 5) + "+0000";
}

// When the folder's changes still done were made: the last of all, the last
// that wrote each script, and the last rename (which is what changes the
// speakers' names).
class ChangeTimes {
public:
    explicit ChangeTimes(const std::filesystem::path& workDir)
    {
        for (const HistoryEntry& entry : ReadHistory(workDir)) {
            // Changes that are not in the done state no longer shape the scripts, so they must not
            // date an export.
            if (entry.state != ChangeState::Done) continue;
            const auto time = static_cast<std::time_t>(entry.change.time);
            // Each entry overwrites the one before: a script written at 100 and then at 200 keeps
            // 200. The results are the latest times only while ReadHistory lists the oldest change
            // first.
            last_ = time;
            if (entry.change.command == "rename") lastRename_ = time;
            for (const FileChange& file : entry.change.files) byFile_[file.name] = time;
        }
    }

    std::optional<std::time_t> Last() const { return last_; }
    std::optional<std::time_t> LastRename() const { return lastRename_; }

    std::optional<std::time_t> LastOf(const std::string& script) const
    {
        const auto found = byFile_.find(script);
        // A script that no done change wrote has no time, and DateRevision then falls back to the
        // capture date.
        return found == byFile_.end() ? std::nullopt : std::optional<std::time_t>(found->second);
    }

private:
    std::optional<std::time_t> last_;
    std::optional<std::time_t> lastRename_;
    std::map<std::string, std::time_t> byFile_;
};

// The file's PO-Revision-Date: when what it holds last changed, else when the
// original was kept.
void DateRevision(ExchangeFileHeader& header, const std::optional<std::time_t>& changed)
{
    header.revised = changed ? PoDate(*changed) : header.created;
}

std::string GameFolderName(const std::filesystem::path& workDir)
{
    const std::filesystem::path absolute = std::filesystem::absolute(workDir).lexically_normal();
    std::string name = absolute.filename().string();
    // A trailing slash leaves an empty filename: "/games/work/" gets "work" from its parent path.
    // The root has no name either way and takes the fixed one.
    if (name.empty()) name = absolute.parent_path().filename().string();
    return name.empty() ? std::string("Orvane") : name;
}

ExchangeFileHeader HeaderFor(const std::filesystem::path& workDir, const OriginalGame& original,
                             const ExportOptions& options, const ChangeTimes& changes)
{
    ExchangeFileHeader header;
    header.project = GameFolderName(workDir);
    header.language = options.language;
    header.team = options.team.empty() ? header.project : options.team;
    header.translator = options.translator.empty() ? AccountName() : options.translator;
    header.created = PoDateOfIso(original.source().capturedAt);
    // Must follow the assignment of header.created, which is the fallback. This folder-wide date
    // suits the single file; the split export replaces it for each file.
    DateRevision(header, changes.Last());
    header.sourceAsTarget = options.sourceAsTarget;
    return header;
}

// The files of one folder of the split layout: the translation, named by
// the language, and for PO its template, named by the script.
void AppendFolder(std::vector<ExportedFile>& exported, const std::string& folder, const std::string& templateStem,
                  const std::vector<ExchangeEntry>& entries, const ExchangeFormat& format,
                  const ExchangeFileHeader& header)
{
    // The first extension of the format names the file and also decides whether a template is
    // written.
    const std::string extension = format.extensions[0];
    exported.push_back({folder + "/" + header.language + extension, format.writeWith(entries, header), entries.size()});
    if (extension != ".po") return;
    // A template changes only with the original: its texts are the sources.
    ExchangeFileHeader templateHeader = header;
    templateHeader.isTemplate = true;
    templateHeader.revised = templateHeader.created;
    // The count is 0 because the template repeats the entries of the translation, which would
    // otherwise be counted twice.
    exported.push_back({folder + "/" + templateStem + ".pot", format.writeWith(entries, templateHeader), 0});
}

}  // namespace

std::string AccountName()
{
    // The lookup gives null when the user id has no account entry, so the fixed name stands in.
    const passwd* account = getpwuid(getuid());
    if (account == nullptr) return "Orvane";
    const std::string gecos = account->pw_gecos != nullptr ? account->pw_gecos : "";
    // The full name ends at the first comma: "Translator,Room 5" gives "Translator". Without a
    // comma, find returns npos and substr takes the whole field.
    const std::string fullName = gecos.substr(0, gecos.find(','));
    if (!fullName.empty()) return fullName;
    return account->pw_name != nullptr && *account->pw_name != '\0' ? account->pw_name : "Orvane";
}

std::vector<ExchangeEntry> CollectExchangeEntries(const std::filesystem::path& workDir,
                                                  const std::vector<std::string>& scripts)
{
    const OriginalGame original = KeptOriginal(workDir, "so no run can be told translated or not");
    const DirectFiles files;
    SpeakerTable speakers;
    SharedSpeller speller(workDir);
    std::vector<ExchangeEntry> phrases;
    for (const std::string& name : ScriptsOrAll(workDir, scripts)) {
        const ScriptBeside script = ReadScriptBeside(files, workDir, original, name);
        speakers.Add(script);
        AppendPhraseEntries(script, phrases, speller);
    }
    // The table is complete only now, after every script was added, so the phrases wait in a
    // vector of their own to be moved in behind the speakers.
    std::vector<ExchangeEntry> entries = speakers.Entries();
    entries.insert(entries.end(), std::make_move_iterator(phrases.begin()), std::make_move_iterator(phrases.end()));
    return entries;
}

std::vector<ExportedFile> ExportTranslations(const std::filesystem::path& workDir, const ExchangeFormat& format,
                                             const std::vector<std::string>& scripts, const ExportOptions& options)
{
    // Checked before anything is read; in the split layout the code also becomes a file name.
    if (!IsLanguageCode(options.language)) {
        throw InputError(options.language, "is not a language code (as ru, uk or pt_BR)");
    }
    const OriginalGame original = KeptOriginal(workDir, "so no run can be told translated or not");
    const ChangeTimes changes(workDir);
    // Not const, since the split layout sets the revision date anew before each AppendFolder;
    // without that, a file would carry the date of the script before it.
    ExchangeFileHeader header = HeaderFor(workDir, original, options, changes);
    if (!options.split) {
        const std::vector<ExchangeEntry> entries = CollectExchangeEntries(workDir, scripts);
        return {{"", format.writeWith(entries, header), entries.size()}};
    }
    const DirectFiles files;
    SpeakerTable speakers;
    SharedSpeller speller(workDir);
    std::vector<ExportedFile> exported;
    for (const std::string& name : ScriptsOrAll(workDir, scripts)) {
        const ScriptBeside script = ReadScriptBeside(files, workDir, original, name);
        // Comes before the test for empty entries, so a script that gets no folder is still added
        // to the speaker table.
        speakers.Add(script);
        std::vector<ExchangeEntry> entries;
        AppendPhraseEntries(script, entries, speller);
        if (entries.empty()) continue;
        DateRevision(header, changes.LastOf(name));
        AppendFolder(exported, name, std::filesystem::path(name).stem().string(), entries, format, header);
    }
    const std::vector<ExchangeEntry> names = speakers.Entries();
    if (!names.empty()) {
        DateRevision(header, changes.LastRename());
        std::vector<ExportedFile> speakerFiles;
        AppendFolder(speakerFiles, kSpeakersFolder, kSpeakersFolder, names, format, header);
        // Put at the front to match the single file, where speakers precede phrases.
        exported.insert(exported.begin(), speakerFiles.begin(), speakerFiles.end());
    }
    return exported;
}

std::vector<ExportedFile> ExportTranslations(const std::filesystem::path& workDir, const ExchangeFormat& format,
                                             const std::vector<std::string>& scripts, bool split)
{
    // Everything but the layout keeps its default, so the language is "ru".
    ExportOptions options;
    options.split = split;
    return ExportTranslations(workDir, format, scripts, options);
}

void CheckSplitFolder(const std::filesystem::path& workDir, const std::filesystem::path& dir)
{
    std::error_code error;
    // Compares the folders themselves, not their spelling, so "." or a link to the game folder is
    // caught. A folder that does not exist yet sets the error and passes; WriteSplitFiles creates
    // it.
    const bool same = std::filesystem::equivalent(workDir, dir, error);
    if (same && !error) {
        throw InputError(dir,
                         "is the game folder itself; --split writes a folder per script into a folder of its "
                         "own (as po)");
    }
}

std::size_t ExportedEntries(const std::vector<ExportedFile>& files)
{
    std::size_t entries = 0;
    for (const ExportedFile& file : files) entries += file.entries;
    return entries;
}

void WriteSplitFiles(const std::filesystem::path& dir, const std::vector<ExportedFile>& files)
{
    for (const ExportedFile& file : files) {
        const std::filesystem::path path = dir / file.name;
        std::error_code error;
        std::filesystem::create_directories(path.parent_path(), error);
        // Only the error code tells a failure, as create_directories also returns false for a
        // folder that already exists. Files written before the failure stay.
        if (error) throw IoError(path.parent_path(), error.value());
        WriteWholeFile(path, AsBytes(file.text));
    }
}

}  // namespace orvane
