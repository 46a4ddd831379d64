// suggest, tm and glossary: the translation memory and the team's glossary
// of a game folder.
#include "cli/Arguments.h"
#include "cli/Command.h"

#include "base/Errors.h"
#include "exchange/MemoryJson.h"
#include "shell/GameMemory.h"
#include "shell/GlossaryFile.h"
#include "shell/MemoryFiles.h"
#include "text/MarkedText.h"

#include <charconv>
#include <cstdio>

namespace orvane::cli {

namespace {

void Print(const std::string& text)
{
    std::fwrite(text.data(), 1, text.size(), stdout);
}

int MinScore(const std::string& word)
{
    int value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size() || value < 0 || value > 100) {
        throw UsageError("--min takes a score from 0 to 100, not '" + word + "'");
    }
    return value;
}

std::string Padded(std::string text, std::size_t width)
{
    if (text.size() < width) text.insert(0, width - text.size(), ' ');
    return text;
}

// One suggestion in two lines: its score, where it comes from and its
// translation, then its original with what differs marked.
std::string SuggestionLines(const Suggestion& suggestion)
{
    return Padded(std::to_string(suggestion.score), 3) + "  " + suggestion.source + "  " + suggestion.translation +
           "\n     " + MarkedText(suggestion.original, suggestion.differs) + "\n";
}

}  // namespace

int RunSuggest(CommandContext& context)
{
    const Arguments arguments = SplitArguments(context);
    if (arguments.positional.size() != 2) throw UsageError("suggest needs NAME.scr and LINE");
    const std::string script = ScriptName(arguments.positional[0]);
    const auto line = static_cast<std::uint32_t>(LineNumber(arguments.positional[1]));
    const int minScore = arguments.Value("--min") ? MinScore(*arguments.Value("--min")) : 70;
    const FolderMemory folder = LoadFolderMemory(context.state);
    const std::optional<std::size_t> run = FindRun(folder.game, script, line);
    if (!run) {
        const bool known = std::find(folder.game.scripts.begin(), folder.game.scripts.end(), script) !=
                           folder.game.scripts.end();
        throw InputError(script,
                         known ? "has no line " + std::to_string(line) : "no such compiled script in the folder");
    }
    const std::vector<Suggestion> suggestions = folder.memory->For(folder.game.runs[*run], minScore);
    if (arguments.Has("--json")) {
        Print(SuggestionsToJson(suggestions) + "\n");
    } else {
        for (const Suggestion& suggestion : suggestions) Print(SuggestionLines(suggestion));
    }
    return suggestions.empty() ? kExitFound : kExitDone;
}

namespace {

std::string Units(std::size_t count)
{
    return std::to_string(count) + (count == 1 ? " unit" : " units");
}

// The subcommand of "tm" or "glossary" (the first word) and its words.
struct Subcommand {
    std::string name;
    Arguments arguments;
};

Subcommand SplitSubcommand(const CommandContext& context, const std::string& command)
{
    Arguments arguments = SplitArguments(context);
    if (arguments.positional.empty()) throw UsageError(command + " needs a subcommand");
    std::string name = arguments.positional.front();
    arguments.positional.erase(arguments.positional.begin());
    return {std::move(name), std::move(arguments)};
}

void NeedWords(const Subcommand& subcommand, const std::string& command, std::size_t count, const std::string& what)
{
    if (subcommand.arguments.positional.size() != count) {
        throw UsageError(command + " " + subcommand.name + (count == 0 ? " takes no names" : " needs " + what));
    }
}

}  // namespace

int RunTm(CommandContext& context)
{
    const Subcommand sub = SplitSubcommand(context, "tm");
    const std::vector<std::string>& words = sub.arguments.positional;
    if (sub.name == "add") {
        NeedWords(sub, "tm", 1, "FILE.tmx");
        const MemoryFile added = AddMemoryFile(context.state, context.shell, InWorkDirOrAbsolute(context, words[0]));
        context.shell.ShowMessage(added.name + ": " + Units(added.units.size()) + " added to the translation memory");
        return ExitStatus(context);
    }
    if (sub.name == "list") {
        NeedWords(sub, "tm", 0, "");
        for (const MemoryFile& file : LoadMemoryFiles(context.state.workDir))
            Print(file.name + "\t" + Units(file.units.size()) + "\n");
        return kExitDone;
    }
    if (sub.name == "remove") {
        NeedWords(sub, "tm", 1, "NAME.tmx");
        if (!RemoveMemoryFile(context.state, context.shell, words[0])) {
            std::fprintf(stderr, "orvane-cli: %s: no such file in the translation memory\n", words[0].c_str());
            return kExitFound;
        }
        context.shell.ShowMessage(words[0] + " removed from the translation memory");
        return ExitStatus(context);
    }
    if (sub.name == "export") {
        NeedWords(sub, "tm", 1, "FILE.tmx");
        const std::size_t pairs =
            ExportGameMemory(context.state, InWorkDirOrAbsolute(context, words[0]), ORVANE_VERSION);
        context.shell.ShowMessage(std::to_string(pairs) + (pairs == 1 ? " pair" : " pairs") + " exported to " +
                                  words[0]);
        return ExitStatus(context);
    }
    throw UsageError("tm takes add, list, remove or export, not '" + sub.name + "'");
}

int RunGlossary(CommandContext& context)
{
    const Subcommand sub = SplitSubcommand(context, "glossary");
    const std::vector<std::string>& words = sub.arguments.positional;
    if (sub.name != "add" && sub.arguments.Has("--note")) throw UsageError("--note goes with glossary add");
    if (sub.name == "add") {
        NeedWords(sub, "glossary", 2, "TERM and TRANSLATION");
        if (words[0].empty() || words[1].empty())
            throw UsageError("glossary add needs a TERM and a TRANSLATION that are not empty");
        const GlossaryEntry entry{words[0], words[1], sub.arguments.Value("--note").value_or("")};
        const bool added = AddGlossaryEntry(context.state, context.shell, entry);
        context.shell.ShowMessage(entry.term + " = " + entry.translation + (added ? " added to " : " updated in ") +
                                  "glossary.csv");
        return ExitStatus(context);
    }
    if (sub.name == "list") {
        NeedWords(sub, "glossary", 0, "");
        for (const GlossaryEntry& entry : LoadGlossary(context.state)) {
            Print(entry.term + "\t" + entry.translation + (entry.note.empty() ? "" : "\t" + entry.note) + "\n");
        }
        return kExitDone;
    }
    if (sub.name == "remove") {
        NeedWords(sub, "glossary", 1, "TERM");
        const std::size_t removed = RemoveGlossaryTerm(context.state, context.shell, words[0]);
        if (removed == 0) {
            std::fprintf(stderr, "orvane-cli: %s: no such term in glossary.csv\n", words[0].c_str());
            return ExitStatus(context, kExitFound);
        }
        context.shell.ShowMessage(words[0] + ": " + std::to_string(removed) + (removed == 1 ? " line" : " lines") +
                                  " removed from glossary.csv");
        return ExitStatus(context);
    }
    if (sub.name == "import") {
        NeedWords(sub, "glossary", 1, "FILE.tbx");
        const std::size_t added =
            ImportGlossaryTbx(context.state, context.shell, InWorkDirOrAbsolute(context, words[0]));
        context.shell.ShowMessage(std::to_string(added) + (added == 1 ? " term" : " terms") + " added to glossary.csv");
        return ExitStatus(context);
    }
    throw UsageError("glossary takes add, list, remove or import, not '" + sub.name + "'");
}

}  // namespace orvane::cli
