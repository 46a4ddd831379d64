// export and import: the text runs to translation tools (PO, XLIFF, CSV) and
// their translations back, as File > "Export translations…" and
// File > "Import translations…" do.
#include "cli/Command.h"

#include "base/Errors.h"
#include "base/FileIo.h"
#include "cli/Arguments.h"
#include "shell/ExportTranslations.h"
#include "shell/ImportTranslations.h"
#include "exchange/Formats.h"

#include <cstdio>

namespace orvane::cli {

namespace {

// The format of --po, --xliff or --csv: exactly one of them.
const ExchangeFormat& ChosenFormat(const Arguments& arguments)
{
    const ExchangeFormat* chosen = nullptr;
    for (const char* flag : {"--po", "--xliff", "--csv"}) {
        if (!arguments.Has(flag)) continue;
        if (chosen) throw UsageError("export takes one of --po, --xliff and --csv");
        chosen = FindExchangeFormat(std::string("x.") + (flag + 2));
    }
    if (!chosen) throw UsageError("export needs --po, --xliff or --csv");
    return *chosen;
}

void WriteToStdout(const std::string& text)
{
    std::fwrite(text.data(), 1, text.size(), stdout);
}

}  // namespace

int RunExport(CommandContext& context)
{
    const Arguments arguments = SplitArguments(context);
    const ExchangeFormat& format = ChosenFormat(arguments);
    const std::optional<std::string> out = arguments.Value("--out");
    const std::optional<std::string> split = arguments.Value("--split");
    if (out && split) throw UsageError("export takes --out or --split, not both");
    std::vector<std::string> scripts;
    for (const std::string& word : arguments.positional) scripts.push_back(ScriptName(word));

    const std::filesystem::path& workDir = context.state.workDir;
    const std::vector<ExportedFile> files = ExportTranslations(workDir, format, scripts, split.has_value());
    std::size_t entries = 0;
    for (const ExportedFile& file : files) entries += file.entries;
    if (split) {
        WriteSplitFiles(InWorkDirOrAbsolute(context, *split), files);
    } else if (out) {
        WriteWholeFile(InWorkDirOrAbsolute(context, *out), AsBytes(files.front().text));
    } else {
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
    if (arguments.positional.empty()) throw UsageError("import needs at least one FILE");
    std::vector<std::filesystem::path> files;
    for (const std::string& word : arguments.positional) files.push_back(InWorkDirOrAbsolute(context, word));
    const ImportOptions options{arguments.Has("--fuzzy"), arguments.Has("--fit"), arguments.Has("--dry-run")};

    LoadPageOptions(context);
    const ImportReport report = ImportTranslations(context.state, context.shell, files, options);
    const std::string refusals = DescribeRefusals(report);
    if (!refusals.empty()) WriteToStdout(refusals);
    context.shell.ShowMessage(DescribeCounts(report) + (options.dryRun ? " (dry run: nothing written)" : ""));
    return ExitStatus(context, report.Count(ImportOutcome::Refused) == 0 ? kExitDone : kExitFound);
}

}  // namespace orvane::cli
