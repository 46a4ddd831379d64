/*
 * Turns the words of a command line into checked values: options, script names, line numbers, text
 * bytes and page options. SplitArguments sorts the words by the options that the command's row
 * declares, and the text helpers look up their options in its result. LoadPageOptionsAndFlags
 * instead edits context.args and removes its three flags, so a SplitArguments called later no
 * longer meets them. Misuse is thrown as UsageError. OpenScriptOnLine loads a script and its
 * phrases into the shared state for the command that follows.
 */
#include "cli/Arguments.h"
#include "cli/CommandCatalogue.h"

#include "base/Errors.h"
#include "base/FileIo.h"
#include "shell/ScriptView.h"
#include "shell/Settings.h"
#include "text/Fit.h"
#include "text/TypedNotation.h"
#include "text/TypedText.h"

#include <algorithm>
#include <cstdio>

namespace orvane::cli {

namespace {
// The match is exact, so a shortened option or one written "--name=value" is not found. The
// pointer leads into row.options and is valid only as long as those are.
const CommandOption* OptionOf(const CommandRow& row, const std::string& word)
{
    for (const CommandOption& option : row.options) {
        if (option.name == word) return &option;
    }
    return nullptr;
}

// A name counts by its place in the list, from 1: with jpg, png, gif, bmp the word "png" gives 2,
// the same as typing "2". An empty list leaves only the digits.
std::uint8_t ParseOptionNumber(const std::string& option, const std::string& value,
                               std::initializer_list<const char*> names)
{
    std::uint8_t index = 1;
    for (const char* name : names) {
        if (value == name) return index;
        ++index;
    }
    if (value.size() == 1 && value[0] >= '1' && value[0] <= '4') return static_cast<std::uint8_t>(value[0] - '0');
    throw UsageError(option + " takes 1 to 4, not '" + value + "'");
}
}  // namespace

std::optional<std::string> Arguments::Value(const std::string& option) const
{
    for (const auto& [name, value] : options) {
        if (name == option) return value;
    }
    return std::nullopt;
}

bool Arguments::Has(const std::string& option) const
{
    return Value(option).has_value();
}

// An option without a value is stored with an empty string, so that Has still finds it. Repeats
// are refused, which lets Value return the first match.
Arguments SplitArguments(const CommandContext& context)
{
    const std::vector<std::string>& args = context.args;
    Arguments split;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        // rfind from position 0 can match only at the start, so this tests the prefix. A word with
        // a single dash counts as positional.
        if (word.rfind("--", 0) != 0) {
            split.positional.push_back(word);
            continue;
        }
        if (split.Has(word)) throw UsageError(word + " is given twice");
        const CommandOption* option = OptionOf(*context.row, word);
        if (!option) throw UsageError("unknown option '" + word + "'");
        if (!option->TakesValue()) {
            split.options.emplace_back(word, "");
        } else {
            if (i + 1 >= args.size()) throw UsageError(word + " needs a value");
            // The next word is taken as the value even when it begins with "--"; the increment
            // keeps the loop from reading it again.
            split.options.emplace_back(word, args[++i]);
        }
    }
    return split;
}

std::string ScriptName(const std::string& word)
{
    if (!IsBareFileName(word)) throw UsageError("'" + word + "' is not a file name of the working directory");
    // Script commands read a compiled script: a compressed one (".mes") would
    // be listed, paged or rewritten as if its bit stream were bytecode.
    if (!MatchesPattern(word, "*.scr")) throw UsageError("'" + word + "' is not a compiled script (NAME.scr)");
    return word;
}

std::size_t LineNumber(const std::string& word)
{
    // Checked before std::stoul, which would throw its own exceptions on an empty or huge word and
    // would accept "12x" as 12. Nine digits reach at most 999999999, which fits an unsigned long.
    const bool digits = !word.empty() && word.size() <= 9 &&
                        std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!digits || std::stoul(word) == 0)
        throw UsageError("LINE must be a phrase-list line from 1 on, not '" + word + "'");
    return std::stoul(word);
}

std::filesystem::path InWorkDirOrAbsolute(const CommandContext& context, const std::string& word)
{
    // Joining with an absolute path yields that path alone, so "/a/b" ignores the working folder
    // while "b" lies inside it.
    return context.state.workDir / word;
}

Bytes TextArgument(const CommandContext& context, const Arguments& arguments, const std::string& textOption,
                   const std::string& fileOption)
{
    const std::optional<std::string> text = arguments.Value(textOption);
    const std::optional<std::string> file = arguments.Value(fileOption);
    // Equal means both were given or neither was; each is refused, so below exactly one of them
    // holds a value.
    if (text.has_value() == file.has_value())
        throw UsageError("give exactly one of " + textOption + " and " + fileOption);
    if (text) {
        TypedTextEncoder encoder;
        return EncodeTypedNotation(*text, encoder, textOption);
    }
    // Bytes from a file are taken as they are, without the notation that typed text goes through,
    // and may not exceed kBufferCapacity.
    return ReadWholeFile(InWorkDirOrAbsolute(context, *file), kBufferCapacity);
}

QuoteStyle QuoteStyleOption(const std::string& name)
{
    const std::optional<QuoteStyle> style = QuoteStyleFromName(name);
    if (!style) throw UsageError("--quotes takes «», „“ or “”, not '" + name + "'");
    return *style;
}

Bytes FittedTextArgument(const Arguments& arguments, const std::string& textOption, const std::string& fileOption)
{
    // Tested before the text option, so that someone who gave only a file learns why it does not
    // go with --fit.
    if (arguments.Has(fileOption)) throw UsageError("--fit lays out typed text: give it with " + textOption);
    const std::optional<std::string> text = arguments.Value(textOption);
    if (!text) throw UsageError("--fit needs " + textOption);
    const std::optional<std::string> characters = TypedCharacters(*text);
    if (!characters)
        throw InputError(textOption,
                         "Fit lays out characters; a text that names bytes (\\xNN) is stored without --fit");
    FitResult result = FitTypedText(*characters);
    if (!result.fitted()) throw InputError(textOption, DescribeRefusal(*result.refusal));
    // Reached only once the text has been fitted. The notes go to stderr and so stay out of the
    // command's standard output.
    for (const FitSubstitution& substitution : result.substitutions) {
        std::fprintf(stderr, "orvane-cli: %s\n", DescribeSubstitution(substitution).c_str());
    }
    // The move is spelled out because a member of a local object is not moved by a plain return.
    return std::move(result.stored);
}

void LoadPageOptions(CommandContext& context)
{
    const SettingsReadResult settings = ReadSettings(context.state.InWorkDir(kSettingsFileName));
    // With any other status the page options keep the values they had.
    if (settings.status == SettingsStatus::Read) context.state.pageOptions = settings.settings.pageOptions;
}

void LoadPageOptionsAndFlags(CommandContext& context)
{
    // The settings come first so that the flags override them. A flag given twice is not refused
    // here: the later one wins.
    LoadPageOptions(context);
    PageOptions& options = context.state.pageOptions;
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < context.args.size(); ++i) {
        const std::string& word = context.args[i];
        if (word == "--anchors" || word == "--ext" || word == "--height") {
            if (i + 1 >= context.args.size()) throw UsageError(word + " needs a value");
            const std::string& value = context.args[++i];
            if (word == "--anchors") options.anchorMode = ParseOptionNumber(word, value, {});
            if (word == "--ext") options.imageExtension = ParseOptionNumber(word, value, {"jpg", "png", "gif", "bmp"});
            if (word == "--height") options.heightLimit = value;
        } else {
            rest.push_back(word);
        }
    }
    // Replaced only after the loop, because `word` and `value` refer into context.args. The words
    // left keep their order.
    context.args = rest;
}

std::optional<std::size_t> OpenScriptOnLine(CommandContext& context, const std::string& name, std::size_t line)
{
    // Loaded as the file list does, but without writing a missing page: the
    // change that follows writes the pages of what it changes, as one change
    // of the folder, and writes nothing when it is refused or killed.
    AppState& state = context.state;
    // The names are set before the read and stay set when it fails. A failed read is reported here
    // and gives nothing, so the caller need not report it again; a line past the end throws
    // instead.
    state.selectedScriptName = FullName(state, name);
    state.currentScriptName = state.selectedScriptName;
    try {
        state.script = ReadScriptFile(state.selectedScriptName);
    } catch (const Error& error) {
        context.shell.ReportError(error);
        return std::nullopt;
    }
    // Cleared first because AppendPhrases adds to the list; the phrases of an earlier script would
    // otherwise shift the line numbers.
    state.phrases.Clear();
    AppendPhrases(state.script, state.phrases);
    const std::size_t lines = context.state.phrases.lines.size();
    if (line > lines) {
        throw InputError(context.state.selectedScriptName, "the phrase list has " + std::to_string(lines) +
                                                               " line(s); there is no line " + std::to_string(line));
    }
    // From a line counted from 1 to an index counted from 0. `line` must be at least 1, as
    // LineNumber ensures: 0 would pass the check above and wrap around here.
    return line - 1;
}

}  // namespace orvane::cli
