/*
 * Sets each compiled script of the folder beside its kept original and turns the text runs into
 * exchange entries. ReadScriptBeside checks that both sides have the same number of runs, and
 * PhraseEntry and SpeakerTable rely on that when they use one index for both. Each run is cut at
 * its speaker tag: the text after it makes a phrase entry, and the tag's name goes to the speaker
 * table. Whether a text counts as changed is decided by comparing bytes with the original, not
 * readings.
 */
#include "shell/GameEntries.h"

#include "base/Errors.h"
#include "base/FileIo.h"
#include "exchange/Context.h"
#include "render/ReadableText.h"
#include "text/NamePrefix.h"
#include "text/RunStatus.h"

namespace orvane {

namespace {

// "[ " + name + "] : " and the full-width form both hold the name between a
// two-byte opening and a four-byte close.
constexpr std::size_t kShortestTag = 6;

std::string WithoutTrailingBlanks(std::string text)
{
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

}  // namespace

OriginalGame KeptOriginal(const std::filesystem::path& workDir, const std::string& why)
{
    std::optional<OriginalGame> original = OriginalGame::Open(workDir);
    if (!original) {
        throw InputError(OriginalFolderOf(workDir), "no original game is kept for this folder, " + why +
                                                        "; keep the untranslated game first "
                                                        "(orvane-cli original set PATH)");
    }
    return std::move(*original);
}

ScriptBeside ReadScriptBeside(const FileStore& files, const std::filesystem::path& workDir,
                              const OriginalGame& original, const std::string& name)
{
    ScriptBeside beside;
    beside.name = name;
    beside.file = workDir / name;
    beside.script = files.Read(beside.file, kBufferCapacity);
    beside.runs = ListTextRuns(beside.script);
    // Only a pointer is kept, so the OriginalGame must outlive the ScriptBeside.
    beside.original = &original.Runs(name);
    // Tested before the counts so that a missing original gets its own message. A script with no
    // runs on either side passes both tests.
    if (beside.original->empty() && !beside.runs.empty()) {
        throw InputError(beside.file, "the kept original game holds no script of this name");
    }
    if (beside.original->size() != beside.runs.size()) {
        throw InputError(beside.file, "holds " + std::to_string(beside.runs.size()) + " text runs, its original " +
                                          std::to_string(beside.original->size()) +
                                          "; it is not a translation of the kept original");
    }
    return beside;
}

std::vector<std::string> FolderScriptNames(const std::filesystem::path& workDir)
{
    std::vector<std::string> names;
    for (const DirEntry& entry : SearchDirectory(workDir, "*.scr")) names.push_back(entry.name);
    return names;
}

ByteView TextAfterTag(ByteView run)
{
    // Cuts at the same length as TagOf, so the two parts together are the whole run; with a prefix
    // length of 0 this is the run itself.
    return run.subspan(NamePrefixLength(run));
}

ByteView TagOf(ByteView run)
{
    return run.first(NamePrefixLength(run));
}

std::string ReadAsShown(ByteView text, ByteView originalText)
{
    // The four-iterator form compares the lengths too, so a text that is only the beginning of the
    // original does not count as equal.
    const bool original = std::equal(text.begin(), text.end(), originalText.begin(), originalText.end());
    return original ? ReadableOriginalText(text) : ReadableText(text);
}

std::string TextReading(ByteView run, ByteView originalRun, TypedReader& reader)
{
    const ByteView originalText = TextAfterTag(originalRun);
    // The language is judged by the original run, not by the current one, so a new translation
    // does not alter how its run is classed.
    const bool russian = ReadsAsRussian(TagOf(originalRun), originalText);
    return ReadRunText(reader, {TagOf(run), TextAfterTag(run), &originalText, russian});
}

std::string OriginalTextReading(ByteView originalRun, TypedReader& reader)
{
    const ByteView tag = TagOf(originalRun);
    const ByteView text = TextAfterTag(originalRun);
    return ReadsAsRussian(tag, text) ? reader.Text(tag, text) : ReadableOriginalText(text);
}

std::string SpeakerNameAsShown(ByteView tag, ByteView /*originalTag*/)
{
    // A tag too short for its opening and close has no name to cut out. "[ Ann] : " has 2 + 3 + 4
    // = 9 bytes and passes; the test also makes reading tag[0] below valid.
    if (tag.size() < kShortestTag) return {};
    const Bytes name = NameOfPrefix(tag);
    if (tag[0] != '[') return WithoutTrailingBlanks(ReadableOriginalText(name));
    return WithoutTrailingBlanks(TypedReader().Name(name));
}

std::string SpeakerNameAsPageShows(ByteView tag, ByteView originalTag)
{
    if (tag.size() < kShortestTag) return {};
    const Bytes name = NameOfPrefix(tag);
    // Without an original tag the name is compared with an empty one, so it counts as changed and
    // is read with ReadableText.
    const Bytes originalName = originalTag.size() < kShortestTag ? Bytes{} : NameOfPrefix(originalTag);
    return WithoutTrailingBlanks(ReadAsShown(name, originalName));
}

bool IsNeutralOriginal(ByteView originalText)
{
    // The text is passed as both the current and the original one, with empty tags, so the status
    // depends on this text alone.
    return StatusOfText({}, originalText, {}, originalText) == RunStatus::Neutral;
}

ExchangeEntry PhraseEntry(const ScriptBeside& script, std::size_t number, Speller* speller)
{
    TypedReader reader(speller);
    // `number` is not checked: it must lie between 1 and the number of runs, as 0 would wrap round
    // to a huge index.
    const TextRun& run = script.runs[number - 1];
    const TextRun& original = (*script.original)[number - 1];
    const ByteView originalText = TextAfterTag(original.text);
    const ByteView text = TextAfterTag(run.text);
    ExchangeEntry entry;
    entry.context = FormatPhraseContext(script.name, static_cast<std::uint32_t>(number));
    entry.location = entry.context;
    // The speaker is taken from the run as it is now, while address, length and source describe
    // the original.
    entry.speaker = SpeakerNameAsShown(TagOf(run.text), TagOf(original.text));
    entry.address = original.address;
    // The length of the whole original run, tag included, in units of two bytes rounded up: 9 or
    // 10 bytes both give 5.
    entry.length = static_cast<std::uint32_t>((original.text.size() + 1) / 2);
    entry.source = OriginalTextReading(original.text, reader);
    const bool changed = !std::equal(text.begin(), text.end(), originalText.begin(), originalText.end());
    // Three outcomes: a changed text gets its reading as target, an unchanged Russian one repeats
    // the source and is marked, and any other unchanged text leaves the target empty, as not yet
    // translated.
    if (changed) {
        entry.target = TextReading(run.text, original.text, reader);
    } else if (ReadsAsRussian(TagOf(original.text), originalText)) {
        entry.target = entry.source;
        entry.keptTranslated = true;
    }
    return entry;
}

void SpeakerTable::Add(const ScriptBeside& script)
{
    for (std::size_t i = 0; i < script.runs.size(); ++i) {
        const ByteView originalTag = TagOf((*script.original)[i].text);
        if (originalTag.size() < kShortestTag) continue;
        const Bytes originalName = NameOfPrefix(originalTag);
        if (IsNeutralOriginal(originalName)) continue;
        const std::string name = SpeakerNameAsShown(originalTag, originalTag);
        // The first run with a name decides its tags; a later run with the same name is passed
        // over even if its current tag differs.
        if (name.empty() || byName_.count(name) != 0) continue;
        const ByteView currentTag = TagOf(script.runs[i].text);
        // The bytes are copied, so the table does not depend on the script after Add() returns.
        byName_[name] = {Bytes(originalTag.begin(), originalTag.end()), Bytes(currentTag.begin(), currentTag.end())};
        order_.push_back(name);
    }
}

std::vector<ExchangeEntry> SpeakerTable::Entries() const
{
    std::vector<ExchangeEntry> entries;
    for (const std::string& name : order_) {
        const SpeakerTags& tags = byName_.at(name);
        ExchangeEntry entry;
        entry.context = kSpeakerContext;
        entry.source = name;
        // The whole tags are compared, not only the names; an unchanged tag leaves the target
        // empty.
        if (tags.currentTag != tags.originalTag) entry.target = SpeakerNameAsShown(tags.currentTag, tags.originalTag);
        entries.push_back(std::move(entry));
    }
    return entries;
}

// Looks up the name as it reads, not its bytes. The pointer goes into the map and stays valid
// through later Add() calls, as long as the table lives.
const SpeakerTags* SpeakerTable::Find(const std::string& originalName) const
{
    const auto found = byName_.find(originalName);
    return found == byName_.end() ? nullptr : &found->second;
}

}  // namespace orvane
