// stats, find and qa: the translator's workbench over the whole game folder,
// read-only.
#include "base/Hex.h"
#include "cli/Arguments.h"
#include "cli/Command.h"

#include "exchange/TranslationJson.h"
#include "shell/FolderChange.h"
#include "shell/GameWorkbench.h"

#include <charconv>
#include <cstdio>

namespace orvane::cli {

namespace {

// Writes by length through fwrite, so a NUL byte inside the text does not cut it short.
void Print(const std::string& text)
{
    std::fwrite(text.data(), 1, text.size(), stdout);
}

// A folder without compiled scripts is nothing to work on.
bool HasScripts(const CommandContext& context, std::size_t scripts)
{
    if (scripts > 0) return true;
    std::fprintf(stderr, "orvane-cli: no compiled scripts (*.scr) in %s\n", context.state.workDir.string().c_str());
    return false;
}

// The width is counted in bytes, and a text that already fills it comes back uncut, so a long
// value makes its row wider. Padded("412", 13, true) gives ten blanks and then 412.
std::string Padded(std::string text, std::size_t width, bool right)
{
    if (text.size() >= width) return text;
    const std::string blanks(width - text.size(), ' ');
    return right ? blanks + text : text + blanks;
}

// "57.1": translated per mille as a percentage with one decimal.
std::string Percentage(const StatusCounts& counts)
{
    // Whole-number division splits the per mille value: 571 gives 57 and 1, 5 gives "0.5" and 1000
    // gives "100.0".
    const std::size_t perMille = TranslatedPerMille(counts);
    return std::to_string(perMille / 10) + "." + std::to_string(perMille % 10);
}

std::string StatsRow(const std::string& name, const StatusCounts& counts, std::size_t nameWidth)
{
    std::string row = Padded(name, nameWidth, false);
    for (const std::size_t number :
         {counts.Runs(), counts.translated, counts.mixed, counts.untranslated, counts.neutral}) {
        row += Padded(std::to_string(number), 13, true);
    }
    return row + Padded(Percentage(counts), 8, true) + "\n";
}

std::string StatsTable(const TranslationStats& stats)
{
    std::size_t nameWidth = 8;
    for (const ScriptStatusCounts& script : stats.scripts) nameWidth = std::max(nameWidth, script.name.size() + 2);
    std::string table = Padded("script", nameWidth, false);
    for (const char* heading : {"runs", "translated", "mixed", "untranslated", "neutral"})
        table += Padded(heading, 13, true);
    table += Padded("%", 8, true) + "\n";
    for (const ScriptStatusCounts& script : stats.scripts) table += StatsRow(script.name, script.counts, nameWidth);
    return table + StatsRow("total", stats.total, nameWidth);
}

// An absent option gives nullopt, but an unknown name throws, so a mistyped status is not taken
// for a search without one.
std::optional<RunStatus> StatusOption(const Arguments& arguments)
{
    const std::optional<std::string> name = arguments.Value("--status");
    if (!name) return std::nullopt;
    const std::optional<RunStatus> status = RunStatusFromName(*name);
    if (!status) throw UsageError("--status takes untranslated, mixed, translated or neutral, not '" + *name + "'");
    return status;
}

}  // namespace

int RunStats(CommandContext& context)
{
    const Arguments arguments = SplitArguments(context);
    if (!arguments.positional.empty()) throw UsageError("stats takes no names");
    const FolderReading reading(context.state, context.shell);
    const TranslationStats stats = CountGameTranslation(context.state.workDir);
    if (!HasScripts(context, stats.scripts.size())) return kExitError;
    Print(arguments.Has("--json") ? StatsToJson(stats) + "\n" : StatsTable(stats));
    return kExitDone;
}

int RunFind(CommandContext& context)
{
    const Arguments arguments = SplitArguments(context);
    if (arguments.positional.size() != 1) throw UsageError("find needs one PATTERN");
    const RunMatcher matcher(arguments.positional[0], StatusOption(arguments));
    const FolderReading reading(context.state, context.shell);
    const FoundGameRuns result = FindInAllScripts(context.state.workDir, matcher);
    if (!HasScripts(context, result.game.scripts.size())) return kExitError;
    std::vector<FoundRun> found;
    for (const std::size_t at : result.found) {
        const TranslationRun& run = result.game.runs[at];
        found.push_back({run.script, run.line, run.address, WholeRunReadable(result.game, run),
                         WholeOriginalReadable(result.game, run), run.status});
    }
    if (arguments.Has("--json")) {
        Print(FoundRunsToJson(found) + "\n");
    } else {
        for (const FoundRun& run : found) {
            Print(run.script + ":" + std::to_string(run.line) + " [" + EightHexDigits(run.address) + "] " + run.text +
                  "\n");
        }
    }
    return found.empty() ? kExitFound : kExitDone;
}

namespace {

std::set<std::string, std::less<>> CheckNames(const std::string& option, const std::string& list)
{
    std::set<std::string, std::less<>> names;
    std::size_t at = 0;
    while (at <= list.size()) {
        const std::size_t end = std::min(list.find(',', at), list.size());
        const std::string name = list.substr(at, end - at);
        if (!IsCheckName(name)) throw UsageError(option + ": no check is called '" + name + "'");
        names.insert(name);
        at = end + 1;
    }
    return names;
}

std::size_t MaxLength(const std::string& word)
{
    std::size_t value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // from_chars stops at the first character that is no digit, so the end is compared as well:
    // "80x" reads as 80 but is refused. An empty word, a sign and a number too large for size_t
    // fail too, and 0 is refused by its value.
    if (error != std::errc() || end != word.data() + word.size() || value == 0) {
        throw UsageError("--max-length takes a number of characters from 1, not '" + word + "'");
    }
    return value;
}

}  // namespace

int RunQa(CommandContext& context)
{
    const Arguments arguments = SplitArguments(context);
    if (!arguments.positional.empty()) throw UsageError("qa takes no names");
    CheckOptions options;
    if (const auto only = arguments.Value("--only")) options.only = CheckNames("--only", *only);
    if (const auto skip = arguments.Value("--skip")) options.skip = CheckNames("--skip", *skip);
    if (const auto limit = arguments.Value("--max-length")) options.maxCharacters = MaxLength(*limit);
    if (const auto quotes = arguments.Value("--quotes")) options.quoteStyle = QuoteStyleOption(*quotes);
    options.jobs = context.state.jobs;
    const FolderReading reading(context.state, context.shell);
    const GameFindings result = CheckGameTranslation(context.state.workDir, options);
    if (!HasScripts(context, result.scripts)) return kExitError;
    if (arguments.Has("--json")) {
        Print(FindingsToJson(result.findings) + "\n");
    } else {
        for (const Finding& finding : result.findings) {
            Print(finding.script + ":" + std::to_string(finding.line) + " [" + EightHexDigits(finding.address) + "] " +
                  finding.check + ": " + finding.message + "\n");
        }
    }
    return result.findings.empty() ? kExitDone : kExitFound;
}

}  // namespace orvane::cli
