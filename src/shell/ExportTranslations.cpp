#include "shell/ExportTranslations.h"

#include "base/Errors.h"
#include "base/FileIo.h"
#include "shell/GameEntries.h"
#include "shell/SharedSpeller.h"

#include <system_error>

namespace orvane {

namespace {

std::vector<std::string> ScriptsOrAll(const std::filesystem::path& workDir, const std::vector<std::string>& scripts)
{
    return scripts.empty() ? FolderScriptNames(workDir) : scripts;
}

void AppendPhraseEntries(const ScriptBeside& script, std::vector<ExchangeEntry>& entries, Speller& speller)
{
    for (std::size_t number = 1; number <= script.runs.size(); ++number) {
        if (IsNeutralOriginal(TextAfterTag((*script.original)[number - 1].text))) continue;
        entries.push_back(PhraseEntry(script, number, &speller));
    }
}

std::string SplitFileName(const std::string& stem, const ExchangeFormat& format)
{
    return stem + format.extensions[0];
}

}  // namespace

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
    std::vector<ExchangeEntry> entries = speakers.Entries();
    entries.insert(entries.end(), std::make_move_iterator(phrases.begin()), std::make_move_iterator(phrases.end()));
    return entries;
}

std::vector<ExportedFile> ExportTranslations(const std::filesystem::path& workDir, const ExchangeFormat& format,
                                             const std::vector<std::string>& scripts, bool split)
{
    if (!split) {
        const std::vector<ExchangeEntry> entries = CollectExchangeEntries(workDir, scripts);
        return {{"", format.write(entries), entries.size()}};
    }
    const OriginalGame original = KeptOriginal(workDir, "so no run can be told translated or not");
    const DirectFiles files;
    SpeakerTable speakers;
    SharedSpeller speller(workDir);
    std::vector<ExportedFile> exported;
    for (const std::string& name : ScriptsOrAll(workDir, scripts)) {
        const ScriptBeside script = ReadScriptBeside(files, workDir, original, name);
        speakers.Add(script);
        std::vector<ExchangeEntry> entries;
        AppendPhraseEntries(script, entries, speller);
        if (entries.empty()) continue;
        exported.push_back({SplitFileName(std::filesystem::path(name).stem().string(), format), format.write(entries), entries.size()});
    }
    const std::vector<ExchangeEntry> names = speakers.Entries();
    if (!names.empty()) {
        exported.insert(exported.begin(), {SplitFileName(kSpeakersFileStem, format), format.write(names), names.size()});
    }
    return exported;
}

void WriteSplitFiles(const std::filesystem::path& dir, const std::vector<ExportedFile>& files)
{
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error) throw IoError(dir, error.value());
    for (const ExportedFile& file : files) {
        WriteWholeFile(dir / file.name, AsBytes(file.text));
    }
}

}  // namespace orvane
