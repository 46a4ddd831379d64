/*
 * Plans and carries out the import of translated exchange files into the game's scripts. Entries
 * are read from the files, then judged one by one against the kept original; accepted runs are
 * replaced script by script, and speaker renames are applied on top of those results. The planner
 * only gathers the new bytes of scripts, pages and change log, and ImportTranslations writes them
 * inside a FolderChange. The report holds one item per entry at the same index, which the later
 * steps use to turn a planned change into a refusal.
 */
#include "shell/ImportTranslations.h"

#include "base/Errors.h"
#include "base/FileIo.h"
#include "base/Utf8.h"
#include "exchange/Context.h"
#include "exchange/Formats.h"
#include "render/PageWriter.h"
#include "render/ReadableText.h"
#include "script/ReplaceMany.h"
#include "script/Rewrite.h"
#include "shell/FolderChange.h"
#include "shell/GameEntries.h"
#include "shell/SharedSpeller.h"
#include "text/ChangeLog.h"
#include "text/Fit.h"
#include "text/NamePrefix.h"
#include "text/RunStatus.h"
#include "text/RunText.h"
#include "text/TypedNotation.h"
#include "text/TypedReading.h"
#include "text/TypedText.h"
#include "text/Unshowable.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>

namespace orvane {

namespace {

std::string Lowercase(std::string text)
{
    // The cast to unsigned char is needed: std::tolower is undefined for a negative value other
    // than EOF, and a plain char of a UTF-8 name can be negative.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool SameBytes(ByteView a, ByteView b)
{
    // With both ends given, std::equal also compares the lengths, so a run that is a prefix of the
    // other is not the same.
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

// Why an entry is refused; the kinds a translator is told apart.
constexpr const char* kNamesNoRun = "names no run: ";
constexpr const char* kNamesNoScript = "names no script of the folder: ";
constexpr const char* kNotEncodable = "not encodable: ";
// Unlike its neighbours this is a whole reason, not a beginning to which a name or detail is
// added.
constexpr const char* kSourceDiffers =
    "source differs from the original of the run (the file belongs to another version of the game)";
constexpr const char* kOutgrows = "would outgrow the script buffer: ";

// One script of the folder while the import is planned: its bytes as they
// stood, the runs to replace (by phrase index) and its bytes after.
struct ScriptWork {
    // Stays as read during the whole import: run addresses, the current readings and the speaker
    // table all refer to these bytes.
    ScriptBeside beside;
    // The entry number leads back to the report when the replacement is refused. The map is not
    // emptied after Replace, since Writes takes the text of the log records from it.
    std::map<std::size_t, std::pair<std::size_t, Bytes>> pending;  // index -> entry, new run text
    // Holds the script only while `changed` is true; read it through Current().
    Bytes result;
    bool changed = false;

    const Bytes& Current() const { return changed ? result : beside.script; }
};

// Must be called in the order Judge, Replace, Rename, Writes. It keeps references to the file
// store and the original game, so both have to outlive it.
class ImportPlanner {
public:
    ImportPlanner(const FileStore& files, std::filesystem::path workDir, const OriginalGame& original,
                  const ImportOptions& options)
        : files_(files),
          workDir_(std::move(workDir)),
          original_(original),
          options_(options),
          speller_(workDir_),
          reader_(&speller_)
    {
        // Keyed by the lowercase name, so that a name in the wrong case can still be found and
        // suggested.
        for (const std::string& name : FolderScriptNames(workDir_)) folderNames_.emplace(Lowercase(name), name);
    }

    void Judge(std::span<const ExchangeEntry> entries, ImportReport& report);
    void Replace(ImportReport& report);
    void Rename(std::span<const ExchangeEntry> entries, ImportReport& report);
    std::vector<std::pair<std::filesystem::path, Bytes>> Writes(const PageOptions& pageOptions) const;

private:
    // The script `name` names, read once; nullptr when the folder has none
    // of that name. A script that does not pair with its original throws.
    ScriptWork* Script(const std::string& name);
    void JudgePhrase(const ExchangeEntry& entry, std::size_t at, ImportedEntry& judged);
    std::optional<Bytes> Encoded(const std::string& typed, ByteView tag, ImportedEntry& judged);
    std::optional<Bytes> LaidOutByFit(const std::string& typed, ByteView tag);
    void RenameSpeaker(const ExchangeEntry& entry, ImportedEntry& judged);
    void LoadAllScripts();

    const FileStore& files_;
    std::filesystem::path workDir_;
    const OriginalGame& original_;
    ImportOptions options_;
    // Where each run or speaker was first named by a translated entry, so that
    // a second entry for it is refused, saying where the first one stands.
    bool RepeatsEarlier(const ExchangeEntry& entry, ImportedEntry& judged);

    // Its lowercase keys are also the keys of scripts_ and the names in records_, so a lookup in
    // one fits the others.
    std::map<std::string, std::string> folderNames_;                         // lowercase -> as in the folder
    std::map<std::string, std::pair<std::string, std::size_t>> firstNamed_;  // key -> file, line
    std::map<std::string, std::unique_ptr<ScriptWork>> scripts_;             // lowercase name
    std::vector<std::pair<std::string, std::size_t>> records_;               // script, phrase index, in entry order
    // Null until the first speaker entry is to be renamed; LoadAllScripts takes that as the sign
    // that nothing is loaded yet.
    std::unique_ptr<SpeakerTable> speakers_;
    TypedTextEncoder encoder_;
    // Declared after workDir_ and before reader_: members are initialized in this order, the
    // speller is made from the folder, and the reader is given the speller's address.
    SharedSpeller speller_;
    TypedReader reader_;
};

// True when the page shows the run's text as `typed`.
bool ShowsAsTyped(ByteView tag, ByteView text, const std::string& typed)
{
    // Behind a tag of odd length the first text byte completes the tag's last two-byte unit, so it
    // is compared alone as an ASCII sign. With a tag of 5 bytes and the typed text "Hi", the byte
    // must be 0x48, and only "i" is compared by units, from the second byte on.
    if (tag.size() % 2 != 0) {
        if (text.empty()) return typed.empty();
        if (typed.empty() || static_cast<unsigned char>(typed[0]) != text[0] || text[0] < 0x21 || text[0] > 0x7E) {
            return false;
        }
        return FindUnshowableUnits(text.subspan(1), std::string_view(typed).substr(1)).empty();
    }
    return FindUnshowableUnits(text, typed).empty();
}

void Refuse(ImportedEntry& judged, std::string reason)
{
    judged.outcome = ImportOutcome::Refused;
    judged.reason = std::move(reason);
}

// Names are matched exactly: the game names its scripts in one case, and a
// name in another is a mistake worth telling (JudgePhrase suggests the name).
ScriptWork* ImportPlanner::Script(const std::string& name)
{
    const std::string key = Lowercase(name);
    const auto inFolder = folderNames_.find(key);
    // The lookup ignores case but the comparison does not: with "A01" in the folder, "a01" finds
    // the key and still yields nullptr.
    if (inFolder == folderNames_.end() || inFolder->second != name) return nullptr;
    if (const auto found = scripts_.find(key); found != scripts_.end()) return found->second.get();
    auto work = std::make_unique<ScriptWork>();
    // May throw, and does so before anything is stored, so a later entry for the same script tries
    // again and is refused for its own reason.
    work->beside = ReadScriptBeside(files_, workDir_, original_, inFolder->second);
    return scripts_.emplace(key, std::move(work)).first->second.get();
}

void ImportPlanner::Judge(std::span<const ExchangeEntry> entries, ImportReport& report)
{
    for (std::size_t at = 0; at < entries.size(); ++at) {
        const ExchangeEntry& entry = entries[at];
        // Starts as Skipped with no reason. A speaker entry that passes the checks below leaves
        // Judge in just this state, and Rename knows it by the empty reason.
        ImportedEntry judged{entry.file, entry.line, entry.context, ImportOutcome::Skipped, {}, {}, entry.target};
        if (!entry.problem.empty()) {
            Refuse(judged, entry.problem);
        } else if (entry.target.empty()) {
            judged.reason = "no translation";
        } else if (entry.fuzzy && !options_.fuzzy) {
            // The order of the tests matters: RepeatsEarlier also records the entry as the first
            // for its run, so empty and unwanted fuzzy entries must be sorted out before it, or
            // they would block a real translation further on.
            judged.reason = "fuzzy";
        } else if (RepeatsEarlier(entry, judged)) {
            // refused, saying where the first entry stands
        } else if (!IsSpeakerContext(entry.context)) {
            try {
                // An InputError, such as one from a script that does not pair with its original,
                // refuses this entry alone; the rest are still judged.
                JudgePhrase(entry, at, judged);
            } catch (const InputError& error) {
                Refuse(judged, kNamesNoRun + error.reason());
            }
        }
        // Reached on every path, skipped and refused entries included, so that report.entries[at]
        // answers to entries[at].
        report.entries.push_back(std::move(judged));
    }
}

bool ImportPlanner::RepeatsEarlier(const ExchangeEntry& entry, ImportedEntry& judged)
{
    // A phrase context is enough to tell a run, but speakers are told apart by their source name
    // as well, so it joins the key after a line break.
    const std::string key = IsSpeakerContext(entry.context) ? entry.context + "\n" + entry.source : entry.context;
    // try_emplace leaves an existing record alone, so a third entry for a run is also pointed to
    // the first one, not to the second. The first keeps its claim even when it is refused later.
    const auto [first, isFirst] = firstNamed_.try_emplace(key, entry.file, entry.line);
    if (isFirst) return false;
    const auto& [file, line] = first->second;
    const std::string what = IsSpeakerContext(entry.context) ? "the same speaker" : "the same run";
    if (file == entry.file) {
        Refuse(judged, "repeats an earlier entry for " + what + " (line " + std::to_string(line) + " of this file)");
    } else {
        Refuse(judged, "repeats an earlier entry for " + what + " (" + file + ":" + std::to_string(line) +
                           ", in another file)");
    }
    return true;
}

void ImportPlanner::JudgePhrase(const ExchangeEntry& entry, std::size_t at, ImportedEntry& judged)
{
    // A context that does not parse takes the same way as an unknown script, but is quoted whole
    // in the reason and gets no suggestion.
    const std::optional<PhraseContext> context = ParsePhraseContext(entry.context);
    ScriptWork* script = context ? Script(context->script) : nullptr;
    if (!script) {
        std::string reason = kNamesNoScript + (context ? context->script : entry.context);
        if (context) {
            const auto sameLetters = folderNames_.find(Lowercase(context->script));
            if (sameLetters != folderNames_.end()) reason += "; did you mean " + sameLetters->second + "?";
        }
        return Refuse(judged, std::move(reason));
    }
    const std::size_t count = script->beside.runs.size();
    // Phrase numbers count from 1. With 12 runs, 0 and 13 are refused and 12 becomes index 11;
    // testing for 0 first keeps the subtraction below from wrapping round.
    if (context->phraseNumber == 0 || context->phraseNumber > count) {
        return Refuse(judged, kNamesNoRun + script->beside.name + " has " + std::to_string(count) + " phrases");
    }
    const std::size_t index = context->phraseNumber - 1;
    const TextRun& run = script->beside.runs[index];
    // The same index serves both sides, as the script's runs and those of its original are paired
    // one to one.
    const ByteView originalRun = (*script->beside.original)[index].text;
    const ByteView originalText = TextAfterTag(originalRun);
    // The source may be either of two readings of the original run; only when it matches neither
    // is the entry refused.
    if (entry.source != OriginalTextReading(originalRun, reader_) &&
        entry.source != ReadableOriginalText(originalText)) {
        return Refuse(judged, kSourceDiffers);
    }
    const ByteView text = TextAfterTag(run.text);
    const ByteView tag = TagOf(run.text);
    judged.before = TextReading(run.text, originalRun, reader_);
    // From here on the entry is valid, and each early return below leaves it Unchanged.
    judged.outcome = ImportOutcome::Unchanged;
    std::string typed = entry.target;
    if (typed == judged.before) {
        // Still what the run holds; stored so that the page shows it
        // otherwise, it stays unless asked to be laid out again.
        const bool original = SameBytes(text, originalText);
        // A run that still holds the original bytes is not checked, so untouched text is never
        // reported as unshowable.
        judged.unshowable = !original && !ShowsAsTyped(tag, text, TypedCharacters(typed).value_or(typed));
        // Goes on to encode the same text again only when all three hold: the page shows it
        // otherwise, refit is asked for, and Fit is on.
        if (!judged.unshowable || !options_.refit || !options_.fit) return;
    } else if (typed == ReadAsShown(text, originalText)) {
        judged.oldForm = true;
        return;
    }
    // The refit path comes here with the flag set for the old bytes; Encoded sets it anew for the
    // new ones.
    judged.unshowable = false;
    const std::optional<Bytes> stored = Encoded(typed, tag, judged);
    // Text that differs as typed can still encode to the bytes already stored, for which nothing
    // is planned.
    if (!stored || SameBytes(*stored, run.text)) return;
    judged.mixed = StatusOfRun(*stored, (*script->beside.original)[index].text) == RunStatus::Mixed;
    script->pending.emplace(index, std::make_pair(at, *stored));
    // Provisional: Replace turns it into a refusal when the script has no room for the run.
    judged.outcome = ImportOutcome::Changed;
    judged.otherQuotes = QuoteStyleProblem(typed, options_.quoteStyle).value_or("");
}

// The text laid out by Fit behind `tag`, or nothing where Fit cannot: a
// character no unit shows, a named byte, or text behind a tag of odd length
// that does not begin with an ASCII sign for the unit it shares with the tag.
std::optional<Bytes> ImportPlanner::LaidOutByFit(const std::string& typed, ByteView tag)
{
    // Without a plain character form nothing is laid out, and Encoded falls back to the typed
    // notation.
    const std::optional<std::string> characters = TypedCharacters(typed);
    if (!characters) return std::nullopt;
    std::string_view rest = *characters;
    Bytes text;
    if (tag.size() % 2 != 0 && !rest.empty()) {
        const unsigned char first = static_cast<unsigned char>(rest[0]);
        // The accepted range is 0x21 to 0x7E, which leaves out the blank; a leading double quote
        // is passed to the other encoder as well.
        if (first < 0x21 || first > 0x7E || first == '"') return std::nullopt;
        text.push_back(first);
        rest.remove_prefix(1);
    }
    // Only what follows the shared byte is laid out: behind an odd tag, "Hello" stores 0x48
    // directly and gives "ello" to Fit.
    FitResult fitted = FitTypedText(rest, &encoder_);
    if (!fitted.fitted()) return std::nullopt;
    text.insert(text.end(), fitted.stored.begin(), fitted.stored.end());
    return text;
}

// The new run text, speaker tag included, as the phrase editor builds it.
std::optional<Bytes> ImportPlanner::Encoded(const std::string& typed, ByteView tag, ImportedEntry& judged)
{
    // Tested before either encoder runs, so that a typed line break gets this reason and not one
    // from the encoding.
    if (TypedLineBreak(typed)) {
        Refuse(judged, std::string(kNotEncodable) + kTypedLineBreak);
        return std::nullopt;
    }
    std::optional<Bytes> text;
    if (options_.fit) text = LaidOutByFit(typed, tag);
    // Records which way the text was encoded; DescribeQuotes later uses it to tell quotes that Fit
    // changes from quotes that are kept.
    judged.fitted = text.has_value();
    if (!text) {
        try {
            // Used when Fit is off or gave nothing. It throws on what it cannot encode, which
            // refuses the entry without ending the import.
            text = EncodeTypedNotation(typed, encoder_, judged.file);
        } catch (const InputError& error) {
            Refuse(judged, kNotEncodable + error.reason());
            return std::nullopt;
        }
    }
    Bytes phrase = ComposePhrase(tag, *text);
    PadToWholeUnits(phrase);
    // The finished bytes are tested too, with tag and padding in place, since the first test saw
    // only the typed text.
    if (HoldsLineBreakOrEndOfText(phrase)) {
        Refuse(judged, std::string(kNotEncodable) + kTypedLineBreak);
        return std::nullopt;
    }
    // The tag stands unchanged at the front of the phrase, so skipping its length gives the stored
    // text, padding included.
    const ByteView storedText = ByteView(phrase).subspan(tag.size());
    judged.unshowable = !ShowsAsTyped(tag, storedText, TypedCharacters(typed).value_or(typed));
    return phrase;
}

void ImportPlanner::Replace(ImportReport& report)
{
    for (auto& [key, script] : scripts_) {
        if (script->pending.empty()) continue;
        std::vector<RunReplacement> replacements;
        // Runs parallel to `replacements`: a refused index of 2 means the third replacement, and
        // entryOf[2] is its entry in the report.
        std::vector<std::size_t> entryOf;
        for (const auto& [index, change] : script->pending) {
            const TextRun& run = script->beside.runs[index];
            replacements.push_back({run.address, static_cast<std::uint32_t>(run.text.size()), change.second});
            entryOf.push_back(change.first);
        }
        // All runs of a script go in one call, because their addresses refer to the bytes as read;
        // replacing one run by a longer one would shift those behind it.
        ReplaceManyResult result = ReplaceRuns(script->beside.script, replacements);
        for (const std::size_t refused : result.refused) {
            // Overwrites the Changed outcome, so the refused run gets no log record below, though
            // its text stays in `pending`.
            Refuse(report.entries[entryOf[refused]], kOutgrows + script->beside.name + " would be larger than " +
                                                         std::to_string(kBufferCapacity) + " bytes");
        }
        script->result = std::move(result.script);
        // Compared by content, so a script whose replacements were all refused and whose bytes
        // came back the same is not written.
        script->changed = script->result != script->beside.script;
    }
    for (std::size_t at = 0; at < report.entries.size(); ++at) {
        // Runs after the refusals are known and before Rename. Speaker entries are not yet Changed
        // here, so each context that passes parses as a phrase and can be dereferenced.
        if (report.entries[at].outcome != ImportOutcome::Changed) continue;
        const PhraseContext context = *ParsePhraseContext(report.entries[at].context);
        records_.emplace_back(Lowercase(context.script), context.phraseNumber - 1);
    }
}

void ImportPlanner::LoadAllScripts()
{
    // Every script is needed because a speaker can occur in any of them, but this is done once,
    // however many names are renamed.
    if (speakers_) return;
    speakers_ = std::make_unique<SpeakerTable>();
    for (const auto& [key, name] : folderNames_) {
        try {
            // The table is built from the scripts as read, not from the results of Replace.
            // Script() also puts each one into scripts_, over which RenameSpeaker walks.
            if (ScriptWork* script = Script(name)) speakers_->Add(script->beside);
        } catch (const InputError&) {
            // A script that does not pair with its original has no speakers
            // to match; a rename passes over it as the name editor would not.
        }
    }
}

void ImportPlanner::Rename(std::span<const ExchangeEntry> entries, ImportReport& report)
{
    for (std::size_t at = 0; at < entries.size(); ++at) {
        ImportedEntry& judged = report.entries[at];
        // A non-empty reason means that Judge skipped or refused the entry. Scripts are loaded
        // only past this test, so an import without renames reads just those its entries name.
        if (!IsSpeakerContext(entries[at].context) || !judged.reason.empty()) continue;
        LoadAllScripts();
        RenameSpeaker(entries[at], judged);
    }
}

void ImportPlanner::RenameSpeaker(const ExchangeEntry& entry, ImportedEntry& judged)
{
    // Looked up by the name in the original game, since that is what the source of an entry holds,
    // even if the speaker has been renamed since.
    const SpeakerTags* tags = speakers_->Find(entry.source);
    if (!tags) return Refuse(judged, std::string(kNamesNoRun) + "no speaker of the original game is called so");
    judged.before = SpeakerNameAsShown(tags->currentTag, tags->originalTag);
    judged.outcome = ImportOutcome::Unchanged;
    if (entry.target == judged.before) return;
    if (entry.target == SpeakerNameAsPageShows(tags->currentTag, tags->originalTag)) {
        judged.oldForm = true;
        return;
    }
    // The current tag is the pattern searched for in the scripts, so it may be neither empty nor
    // end in the middle of a two-byte unit.
    if (tags->currentTag.empty() || tags->currentTag.size() % 2 != 0) {
        return Refuse(judged, std::string(kNamesNoRun) + "the speaker's first run carries no tag of whole units now");
    }
    Bytes name;
    try {
        name = EncodeTypedNotation(entry.target, encoder_, entry.file);
    } catch (const InputError& error) {
        return Refuse(judged, kNotEncodable + error.reason());
    }
    const Bytes prefix = BuildNamePrefix(name);
    if (prefix == tags->currentTag) return;
    const SizeChange size = SizeChangeBetween(tags->currentTag.size(), prefix.size());
    // The new bytes are gathered here first and handed over only when every script has taken the
    // name. If the third script outgrows the buffer, the first two are left without the rename.
    std::map<ScriptWork*, Bytes> renamed;
    for (auto& [key, script] : scripts_) {
        // Starts from the result of Replace and of earlier renames, so that the steps add up and
        // do not undo each other.
        Bytes bytes = script->Current();
        try {
            if (ReplaceEverywhere(bytes, tags->currentTag, prefix, size.delta, size.grow, MatchKind::Prefix) == 0) {
                continue;
            }
        } catch (const ScriptChangeRefused&) {
            return Refuse(judged, kOutgrows + script->beside.name + " would be larger than " +
                                      std::to_string(kBufferCapacity) + " bytes");
        }
        renamed.emplace(script.get(), std::move(bytes));
    }
    for (auto& [script, bytes] : renamed) {
        script->result = std::move(bytes);
        script->changed = true;
    }
    // No match in the scripts' present bytes means that nothing was renamed, and the entry is
    // reported as Unchanged.
    judged.outcome = renamed.empty() ? ImportOutcome::Unchanged : ImportOutcome::Changed;
}

// Every changed script with its page, then the change log with one record
// per changed phrase, in the order of the entries.
std::vector<std::pair<std::filesystem::path, Bytes>> ImportPlanner::Writes(const PageOptions& pageOptions) const
{
    std::vector<std::pair<std::filesystem::path, Bytes>> writes;
    for (const auto& [key, script] : scripts_) {
        if (!script->changed) continue;
        writes.emplace_back(script->beside.file, script->result);
        // The page is rendered from the new bytes and listed right behind its script, so the two
        // are always written together.
        writes.emplace_back(PageFileName(script->beside.file.string()), RenderPage(script->result, pageOptions));
    }
    // Only phrases are logged, so an import that changes nothing but speaker names leaves the log
    // out of the writes.
    if (records_.empty()) return writes;
    const std::filesystem::path log = workDir_ / kChangeLogName;
    // The log is rewritten whole: its present content, or nothing when there is none, with the new
    // records behind it.
    Bytes text = LogReadyForRecord(files_.CanOpenForReading(log) ? files_.Read(log) : Bytes{});
    for (const auto& [key, index] : records_) {
        // Both lookups must succeed: records_ names only runs that Judge put into `pending` of a
        // loaded script.
        const ScriptWork& script = *scripts_.at(key);
        const Bytes record = FormatChangeRecord(script.beside.name, script.pending.at(index).second, index, true);
        text.insert(text.end(), record.begin(), record.end());
    }
    writes.emplace_back(log, std::move(text));
    return writes;
}

std::string BareName(const std::filesystem::path& file)
{
    return file.filename().string();
}

// "import translations from a01.po and 12 more", as the history shows it.
std::string ImportCaption(std::span<const std::filesystem::path> files)
{
    std::string caption = "import translations";
    if (files.empty()) return caption;
    caption += " from " + BareName(files[0]);
    if (files.size() > 1) caption += " and " + std::to_string(files.size() - 1) + " more";
    return caption;
}

}  // namespace

std::size_t ImportReport::Count(ImportOutcome outcome) const
{
    return static_cast<std::size_t>(std::count_if(
        entries.begin(), entries.end(), [&](const ImportedEntry& entry) { return entry.outcome == outcome; }));
}

std::vector<ExchangeEntry> ReadExchangeFiles(std::span<const std::filesystem::path> files,
                                             const std::filesystem::path& shownFrom)
{
    std::vector<ExchangeEntry> entries;
    for (const std::filesystem::path& file : files) {
        // The format is settled before the file is read. One file of an unknown kind throws and
        // ends the reading, so no part of the batch is imported.
        const ExchangeFormat* format = FindExchangeFormat(file.string());
        if (!format) throw InputError(file, "not a PO, XLIFF or CSV file (told by the extension)");
        const Bytes bytes = ReadWholeFile(file, kExchangeFileLimit);
        // The shortened path is what refusals and repeats quote. It is computed from the names
        // alone, and stays as given when no relative form exists.
        std::vector<ExchangeEntry> read = format->read(file.lexically_proximate(shownFrom).string(), ToString(bytes));
        entries.insert(entries.end(), std::make_move_iterator(read.begin()), std::make_move_iterator(read.end()));
    }
    return entries;
}

ImportPlan PlanImport(const FileStore& files, const std::filesystem::path& workDir, const PageOptions& pageOptions,
                      std::span<const ExchangeEntry> entries, const ImportOptions& options)
{
    // Has to live as long as the planner, which only refers to it.
    const OriginalGame original = KeptOriginal(workDir, "so no source can be checked");
    ImportPlanner planner(files, workDir, original, options);
    ImportPlan plan;
    // Judge fills the report, Replace settles the phrases, Rename builds on the replaced scripts,
    // and Writes gathers what the three left. Nothing is written to the folder here.
    planner.Judge(entries, plan.report);
    planner.Replace(plan.report);
    planner.Rename(entries, plan.report);
    plan.writes = planner.Writes(pageOptions);
    for (const auto& [file, bytes] : plan.writes) plan.report.changedFiles.push_back(BareName(file));
    return plan;
}

ImportReport ImportTranslations(AppState& state, Shell& shell, std::span<const std::filesystem::path> files,
                                const ImportOptions& options)
{
    const std::vector<ExchangeEntry> entries = ReadExchangeFiles(files, state.workDir);
    // Begun before planning, so that the scripts are read within the same change that writes them.
    FolderChange change(state, shell, {"import", ImportCaption(files)});
    ImportPlan plan = PlanImport(state.Files(), state.workDir, state.pageOptions, entries, options);
    // A dry run goes through the full planning and returns the same judgements, with `written`
    // left unset and no commit.
    if (options.dryRun || plan.writes.empty()) return plan.report;
    for (const auto& [file, bytes] : plan.writes) state.Files().Write(file, bytes);
    change.Commit();
    plan.report.written = true;
    return plan.report;
}

std::string DescribeRefusals(const ImportReport& report)
{
    std::string text;
    for (const ImportedEntry& entry : report.entries) {
        if (entry.outcome != ImportOutcome::Refused) continue;
        text += entry.file + ":" + std::to_string(entry.line) + ": refused: " + entry.reason + "\n";
    }
    return text;
}

std::size_t ImportReport::Mixed() const
{
    return static_cast<std::size_t>(std::count_if(entries.begin(), entries.end(), [](const ImportedEntry& entry) {
        // The outcome is tested as well, because `mixed` stays set on a run that Replace refused
        // afterwards.
        return entry.outcome == ImportOutcome::Changed && entry.mixed;
    }));
}

std::string DescribeCounts(const ImportReport& report)
{
    // These entries are part of the unchanged count, not an addition to it: 7 unchanged with 2 of
    // them in the old form reads "unchanged 7 (2 unchanged (old export form))".
    const std::size_t oldForm = static_cast<std::size_t>(std::count_if(
        report.entries.begin(), report.entries.end(), [](const ImportedEntry& entry) { return entry.oldForm; }));
    const std::string oldFormNote = oldForm == 0 ? ""
                                                 : " (" + std::to_string(oldForm) + " unchanged (old export form))";
    std::string counts = "changed " + std::to_string(report.Count(ImportOutcome::Changed)) + ", unchanged " +
                         std::to_string(report.Count(ImportOutcome::Unchanged)) + oldFormNote + ", skipped " +
                         std::to_string(report.Count(ImportOutcome::Skipped)) + " (empty or fuzzy), refused " +
                         std::to_string(report.Count(ImportOutcome::Refused));
    if (const std::size_t mixed = report.Mixed(); mixed > 0) {
        counts += "; " + std::to_string(mixed) + " of the changed runs still hold Japanese (mixed)";
    }
    return counts;
}

ExchangeFolderFiles ExchangeFilesInFolder(const std::filesystem::path& dir, const std::string& language)
{
    ExchangeFolderFiles found;
    std::error_code error;
    std::filesystem::recursive_directory_iterator walk(dir, error);
    if (error) throw IoError(dir, error.value());
    for (const std::filesystem::directory_entry& item : walk) {
        // Depth 0 is the folder itself and depth 1 its direct subfolders; the walk goes no deeper.
        if (walk.depth() >= 1) walk.disable_recursion_pending();
        if (!item.is_regular_file(error)) continue;
        const std::string name = item.path().filename().string();
        const std::string shown = item.path().lexically_relative(dir).string();
        // Tested before the format, so that a template is listed as skipped with its own reason.
        if (name.ends_with(".pot")) {
            found.skipped.push_back(shown + " (a template)");
            continue;
        }
        const ExchangeFormat* format = FindExchangeFormat(name);
        // Files of other kinds are passed over silently; only exchange files that are not taken
        // are listed.
        if (!format) continue;
        const std::string stem = item.path().stem().string();
        // The name without its extension must be the language exactly: for "ru", "ru.po" is taken
        // and "de.po" is listed as skipped.
        if (stem != language) {
            found.skipped.push_back(shown + " (not the language " + language + ")");
            continue;
        }
        found.files.push_back(item.path());
    }
    // Directories are walked in no fixed order. Sorting makes the result repeatable, which matters
    // because the first of two entries for a run is the one that counts.
    std::sort(found.files.begin(), found.files.end());
    std::sort(found.skipped.begin(), found.skipped.end());
    return found;
}

}  // namespace orvane

namespace orvane {

std::vector<std::string> DescribeUnshowable(const ImportReport& report)
{
    std::size_t stored = 0;
    std::size_t unchanged = 0;
    for (const ImportedEntry& entry : report.entries) {
        if (!entry.unshowable) continue;
        // Refused entries can carry the flag too and are counted in neither group, since their
        // text was not stored.
        if (entry.outcome == ImportOutcome::Changed) ++stored;
        if (entry.outcome == ImportOutcome::Unchanged) ++unchanged;
    }
    std::vector<std::string> lines;
    if (stored != 0) {
        lines.push_back(std::to_string(stored) + (stored == 1 ? " entry" : " entries") +
                        " will not show as typed; see `orvane-cli qa --only unshowable`");
    }
    if (unchanged != 0) {
        lines.push_back(std::to_string(unchanged) + " unchanged " + (unchanged == 1 ? "entry does" : "entries do") +
                        " not show as typed; `import --refit` lays them out by Fit");
    }
    return lines;
}

std::vector<std::string> DescribeQuotes(const ImportReport& report, QuoteStyle style)
{
    std::size_t mended = 0;
    std::size_t kept = 0;
    for (const ImportedEntry& entry : report.entries) {
        if (entry.outcome != ImportOutcome::Changed || entry.otherQuotes.empty()) continue;
        // Splits the entries by how they were encoded: Fit changes the quotes, the typed notation
        // keeps them.
        ++(entry.fitted ? mended : kept);
    }
    const std::string_view name = QuoteStyleName(style);
    std::string shown;
    // Puts a blank between the signs of the style's name, so "XY" is shown as "X Y". NextCodePoint
    // moves `at` forward, which is why the loop has no step of its own.
    for (std::size_t at = 0; at < name.size();) shown += (shown.empty() ? "" : " ") + Utf8Of(NextCodePoint(name, at));
    const auto entries = [](std::size_t count) {
        return std::to_string(count) + (count == 1 ? " entry uses" : " entries use") + " quotes other than ";
    };
    std::vector<std::string> lines;
    if (mended != 0) {
        lines.push_back(entries(mended) + shown + "; Fit stores them as \u00AB \u00BB");
    }
    if (kept != 0) {
        lines.push_back(entries(kept) + shown + " and " + (kept == 1 ? "keeps" : "keep") +
                        " them; see `orvane-cli qa --only quotes-style`");
    }
    return lines;
}

}  // namespace orvane
