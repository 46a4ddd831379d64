// export and import: the text runs to translation tools (PO, XLIFF, CSV) and
// their translations back, as File > "Export translations…" and
// File > "Import translations…" do.
#include "cli/Command.h"

#include "base/Errors.h"
#include "base/FileIo.h"
#include "cli/Arguments.h"
#include "exchange/Formats.h"
#include "shell/ExportFiles.h"
#include "shell/ExportTranslations.h"
#include "shell/ImportTranslations.h"

#include <cstdio>
#include <string_view>
#include <system_error>

namespace orvane::cli {

namespace {

// The format of --po, --xliff or --csv: exactly one of them.
const ExchangeFormat& ChosenFormat(const Arguments& arguments)
{
    // Stays null until a flag is met, which lets one pointer tell apart "none yet" and "already
    // one".
    const ExchangeFormat* chosen = nullptr;
    // All three flags are looked at, with no stop at the first one found, so that a second is
    // noticed: "--po --csv" sets the format at --po and throws at --csv.
    for (const char* flag : {"--po", "--xliff", "--csv"}) {
        if (!arguments.Has(flag)) continue;
        if (chosen) throw UsageError("export takes one of --po, --xliff and --csv");
        // The format is looked up by a file name, so one is made from the flag: "--po" without its
        // two dashes is "po", giving "x.po". Only the extension comes from the command line.
        chosen = FindExchangeFormat(std::string("x.") + (flag + 2));
    }
    if (!chosen) throw UsageError("export needs --po, --xliff or --csv");
    return *chosen;
}

// Writes exactly the bytes given, by length and with no newline added, so an exported file comes
// out unchanged and callers with a message must end the line themselves.
void WriteToStdout(const std::string& text)
{
    std::fwrite(text.data(), 1, text.size(), stdout);
}

// The language of --language (default ru), else a usage error.
std::string ChosenLanguage(const Arguments& arguments)
{
    const std::string language = arguments.Value("--language").value_or("ru");
    if (!IsLanguageCode(language)) {
        throw UsageError("--language takes a language code (as ru, uk or pt_BR), not \"" + language + "\"");
    }
    return language;
}

// Gathers the options and refuses --source-as-target for a format other than XLIFF. The translator
// and team are empty strings when not given.
ExportOptions ChosenExportOptions(const Arguments& arguments, const ExchangeFormat& format)
{
    ExportOptions options;
    // Only whether --split is there counts here; its value, the folder, is read in RunExport and
    // goes into the destination.
    options.split = arguments.Has("--split");
    options.language = ChosenLanguage(arguments);
    options.translator = arguments.Value("--translator").value_or("");
    options.team = arguments.Value("--team").value_or("");
    options.sourceAsTarget = arguments.Has("--source-as-target");
    if (options.sourceAsTarget && std::string_view(format.name) != "XLIFF") {
        throw UsageError("--source-as-target is for --xliff only");
    }
    return options;
}

// The files named, a folder standing for the files of the language in it
// (a split export); what a folder holds besides is named on stdout.
std::vector<std::filesystem::path> FilesToImport(CommandContext& context, const Arguments& arguments)
{
    // Checked before any path is looked at, so a malformed --language is refused even when only
    // single files are named and the language would not be used to choose among them.
    const std::string language = ChosenLanguage(arguments);
    std::vector<std::filesystem::path> files;
    for (const std::string& word : arguments.positional) {
        const std::filesystem::path path = InWorkDirOrAbsolute(context, word);
        std::error_code error;
        // The form with an error code does not throw. A path that is missing or cannot be examined
        // counts as "not a folder" and goes into the list as a file, leaving it to the import to
        // deal with.
        if (!std::filesystem::is_directory(path, error)) {
            files.push_back(path);
            continue;
        }
        const ExchangeFolderFiles found = ExchangeFilesInFolder(path, language);
        // Printed before the test for an empty result, so the user sees what the folder did hold
        // even when the import then stops. The folder is shown as typed: "out" with "notes.txt"
        // gives "out/notes.txt: passed over".
        for (const std::string& skipped : found.skipped) WriteToStdout(word + "/" + skipped + ": passed over\n");
        if (found.files.empty()) {
            throw InputError(path, "holds no " + language + ".po, " + language + ".xliff or " + language +
                                       ".csv in it or its folders");
        }
        // Files keep the order of the command line, a folder's files standing where the folder was
        // named. Duplicates are not removed: a file named by itself and also found in a folder is
        // listed twice.
        files.insert(files.end(), found.files.begin(), found.files.end());
    }
    return files;
}

}  // namespace

int RunExport(CommandContext& context)
{
    const Arguments arguments = SplitArguments(context);
    const ExchangeFormat& format = ChosenFormat(arguments);
    const std::optional<std::string> out = arguments.Value("--out");
    const std::optional<std::string> split = arguments.Value("--split");
    // Both are refused together because the destination is one of three: a file, a folder or, with
    // neither given, stdout.
    if (out && split) throw UsageError("export takes --out or --split, not both");
    const ExportOptions options = ChosenExportOptions(arguments, format);
    std::vector<std::string> scripts;
    for (const std::string& word : arguments.positional) scripts.push_back(ScriptName(word));

    // Left with both paths unset when the export goes to stdout; the text is then taken from the
    // returned files.
    ExportDestination destination;
    if (out) destination.file = InWorkDirOrAbsolute(context, *out);
    if (split) destination.folder = InWorkDirOrAbsolute(context, *split);
    const std::vector<ExportedFile> files =
        ExportToFiles(context.state, context.shell, format, scripts, options, destination);
    const std::size_t entries = ExportedEntries(files);
    // No count is shown on this path: messages go to stdout too, and the line would end up inside
    // the exported text, for example in a pipe. The first file is written alone, so the export
    // must return at least one.
    if (!out && !split) {
        WriteToStdout(files.front().text);
        return kExitDone;
    }
    context.shell.ShowMessage(std::to_string(entries) + " entries exported in " + std::to_string(files.size()) +
                              (files.size() == 1 ? " file" : " files"));
    return kExitDone;
}

int RunImport(CommandContext& context)
{
    const Arguments arguments = SplitArguments(context);
    if (arguments.positional.empty()) throw UsageError("import needs at least one FILE or FOLDER");
    // Folders are searched before the fit options are compared, so "passed over" lines or an error
    // about an empty folder can come ahead of those usage errors.
    const std::vector<std::filesystem::path> files = FilesToImport(context, arguments);
    if (arguments.Has("--fit") && arguments.Has("--no-fit")) throw UsageError("give --fit or --no-fit, not both");
    if (arguments.Has("--refit") && arguments.Has("--no-fit"))
        throw UsageError("--refit lays out by Fit; drop --no-fit");
    ImportOptions options;
    options.fuzzy = arguments.Has("--fuzzy");
    // Fitting is on unless --no-fit is given, so --fit only states the default: "import a.po" and
    // "import a.po --fit" set the same options.
    options.fit = !arguments.Has("--no-fit");
    options.dryRun = arguments.Has("--dry-run");
    options.refit = arguments.Has("--refit");
    // Without --quotes the style keeps the default of ImportOptions, and DescribeQuotes below is
    // given that same style.
    if (const auto quotes = arguments.Value("--quotes")) options.quoteStyle = QuoteStyleOption(*quotes);

    LoadPageOptions(context);
    const ImportReport report = ImportTranslations(context.state, context.shell, files, options);
    const std::string refusals = DescribeRefusals(report);
    if (!refusals.empty()) WriteToStdout(refusals);
    context.shell.ShowMessage(DescribeCounts(report) + (options.dryRun ? " (dry run: nothing written)" : ""));
    for (const std::string& line : DescribeUnshowable(report)) context.shell.ShowMessage(line);
    for (const std::string& line : DescribeQuotes(report, options.quoteStyle)) context.shell.ShowMessage(line);
    // Only refused entries turn the result into kExitFound. Unshowable text and quotes are
    // reported above without changing the status, and a dry run is judged the same way as a real
    // one.
    return ExitStatus(context, report.Count(ImportOutcome::Refused) == 0 ? kExitDone : kExitFound);
}

}  // namespace orvane::cli
