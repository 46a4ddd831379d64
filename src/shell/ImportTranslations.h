#pragma once

#include "base/FileStore.h"
#include "exchange/Entry.h"
#include "render/PageOptions.h"
#include "shell/AppState.h"
#include "shell/Shell.h"
#include "text/QuoteStyle.h"

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace orvane {

// File > "Import translations…" and `orvane-cli import`: the translations of
// exchange files (PO, XLIFF, CSV, told by their extensions) written into the
// scripts of the working folder.
//
// An entry the reader found a problem in is refused with it. Each entry with
// a translation (a fuzzy one only when asked) that names a run or speaker no
// earlier entry named is judged
// against the kept original game: its source must be the original text of
// its run (else the file belongs to another version of the game); a
// translation that reads as the run's current text, or that would store the
// run's bytes as they are, leaves it unchanged, so that importing a fresh
// export writes nothing. Otherwise the text is stored as the phrase editor
// stores typed text (or laid out by Fit), behind the run's speaker tag,
// exactly as an "Only this phrase" change: the run alone is replaced, every
// address behind it corrected, its change record appended to "update.log"
// (so that teammates who share the change log get it too), and the page of
// every changed script written again. All changes to one script are made in
// one relocation pass, byte for byte as if made one after another in phrase
// order. A speaker entry renames the speaker in every script as the name
// editor does (no change record). Everything is written through one
// transaction: one step of the history, undone as one.
// An entry is unchanged when its translation is the run's typed reading
// (text/TypedReading.h), or the page's reading that earlier exports wrote
// (counted apart: such a file never overwrites good text). A translation is
// laid out by Fit unless asked not to; where Fit cannot lay it out (a
// character no unit shows, text behind a speaker tag of odd length that does
// not begin with an ASCII sign), it is stored as the phrase editor stores it.
// Entries stored so that the page will not show them as typed are counted,
// and so are unchanged runs stored so; `refit` lays those out by Fit.
struct ImportOptions {
    bool fuzzy = false;   // take fuzzy translations too
    bool fit = true;      // lay the typed text out with Fit (--no-fit: as the phrase editor stores it)
    bool dryRun = false;  // judge every entry, write nothing
    bool refit = false;   // lay out by Fit the unchanged runs the page does not show as typed
    QuoteStyle quoteStyle = QuoteStyle::Guillemets;  // the project's double quotes (`qa --quotes`)
};

enum class ImportOutcome { Changed, Unchanged, Skipped, Refused };

struct ImportedEntry {
    std::string file;  // the exchange file and the entry's line in it
    std::size_t line = 0;
    std::string context;
    ImportOutcome outcome = ImportOutcome::Skipped;
    std::string reason;       // why it was skipped or refused
    std::string before;       // the run's text (or speaker's name) as it reads now
    std::string after;        // the translation
    bool oldForm = false;     // unchanged: the translation is the page's reading earlier exports wrote
    bool unshowable = false;  // the run's text (as stored, or as it stays) will not show as typed
    bool mixed = false;       // changed, and the run still holds Japanese letters (text/RunStatus.h)
    // Changed, and the translation holds double quotes not of the project's
    // style, as `quotes-style` names the first ("quote " where the style is
    // « »); empty when none. `fitted`: the run was laid out by Fit.
    std::string otherQuotes = {};
    bool fitted = false;
};

struct ImportReport {
    std::vector<ImportedEntry> entries;     // in the order of the files and their entries
    std::vector<std::string> changedFiles;  // bare names of the files written (or that would be)
    bool written = false;

    std::size_t Count(ImportOutcome outcome) const;
    std::size_t Mixed() const;  // changed entries that are mixed
};

// The entries of every file, in order, each named in refusals by its path
// relative to `shownFrom` (the working folder); a file the formats do not
// know by its extension, or that cannot be read, raises an InputError
// ("FILE:LINE: why").
std::vector<ExchangeEntry> ReadExchangeFiles(std::span<const std::filesystem::path> files,
                                             const std::filesystem::path& shownFrom);

// Judges `entries` against the files as `files` shows them and returns, with
// the report, the new content of every file to change.
struct ImportPlan {
    ImportReport report;
    std::vector<std::pair<std::filesystem::path, Bytes>> writes;
};
ImportPlan PlanImport(const FileStore& files, const std::filesystem::path& workDir, const PageOptions& pageOptions,
                      std::span<const ExchangeEntry> entries, const ImportOptions& options);

// Reads the files, then, as one change of the folder (shell/FolderChange.h:
// the lock, asking the shell whether to wait for it, recovery, one
// transaction), plans and, unless a dry run, commits the plan. The pages are
// written with the state's page options.
ImportReport ImportTranslations(AppState& state, Shell& shell, std::span<const std::filesystem::path> files,
                                const ImportOptions& options);

// "FILE:LINE: refused: why", one line per refusal, then
// "changed 3, unchanged 10, skipped 2 (empty or fuzzy), refused 1", with
// "unchanged 10 (4 unchanged (old export form))" when some were, followed by
// "; 2 of the changed runs still hold Japanese (mixed)" when some do.
std::string DescribeRefusals(const ImportReport& report);
std::string DescribeCounts(const ImportReport& report);

// The lines about text the page will not show as typed, each left out at 0:
// "12 entries will not show as typed; see `orvane-cli qa --only unshowable`"
// "3 unchanged entries do not show as typed; `import --refit` lays them out by Fit"
std::vector<std::string> DescribeUnshowable(const ImportReport& report);

// The lines about changed entries typed with double quotes not of `style`,
// each left out at 0. Fit stores every double quote so that it reads back as « »:
// "3 entries use quotes other than « »; Fit stores them as « »", and of
// entries stored as typed (without Fit, or where Fit could not lay them out)
// "2 entries use quotes other than « » and keep them; see `orvane-cli qa --only quotes-style`".
std::vector<std::string> DescribeQuotes(const ImportReport& report, QuoteStyle style);

// The files of a split export's folder (shell/ExportTranslations.h) that an
// import takes: those of `language` ("a01.scr/ru.po", "speakers/ru.xliff"),
// in name order, looked for in the folder and one level below. Templates
// (.pot) and the files of other languages are passed over and named, as
// "a01.scr/a01.pot (a template)".
struct ExchangeFolderFiles {
    std::vector<std::filesystem::path> files;
    std::vector<std::string> skipped;
};
ExchangeFolderFiles ExchangeFilesInFolder(const std::filesystem::path& dir, const std::string& language);

}  // namespace orvane
