#pragma once

#include "base/Bytes.h"
#include "cli/Command.h"
#include "text/QuoteStyle.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace orvane::cli {

// The words of a command: positional words in order, and the value of
// each option given.
struct Arguments {
    std::vector<std::string> positional;
    std::vector<std::pair<std::string, std::string>> options;  // option, value ("" for flags)

    std::optional<std::string> Value(const std::string& option) const;
    bool Has(const std::string& option) const;
};

// Splits the command's words by the options of its row of the catalogue:
// one that takes a value takes the next word as it, a flag takes none; any
// other word beginning with "--" is a usage error, and so is an option given
// twice.
Arguments SplitArguments(const CommandContext& context);

// A compiled script's name in the working directory (a bare file name ending
// in ".scr", in any case), else a usage error.
std::string ScriptName(const std::string& word);

// A phrase-list line counted from 1, else a usage error.
std::size_t LineNumber(const std::string& word);

// A path given on the command line names a file relative to the working
// directory chosen with -C, as every other name does.
std::filesystem::path InWorkDirOrAbsolute(const CommandContext& context, const std::string& word);

// The text of exactly one of `textOption` (UTF-8, stored as a translator's
// typing is stored) and `fileOption` (raw bytes of a file).
Bytes TextArgument(const CommandContext& context, const Arguments& arguments, const std::string& textOption,
                   const std::string& fileOption);

// The typed text of `textOption` laid out by Fit (edit/Fit.h), with a note
// on stderr for each look-alike it chose. `fileOption` holds stored bytes,
// not typed text, so it is a usage error here; a text Fit refuses raises an
// InputError naming `textOption`.
Bytes FittedTextArgument(const Arguments& arguments, const std::string& textOption, const std::string& fileOption);

// The value of `--quotes`: the name of a double-quote style ("«»", "„“",
// "“”"), else a usage error.
QuoteStyle QuoteStyleOption(const std::string& name);

// The page options in force: those of "rv.ini" in the working directory when
// it can be read, else the defaults.
void LoadPageOptions(CommandContext& context);

// The page options in force, then those given on the command line
// ("--anchors 1..4", "--ext 1..4|jpg|png|gif|bmp", "--height TEXT"), which
// are taken out of the command's words.
void LoadPageOptionsAndFlags(CommandContext& context);

// Loads NAME as a click in the file list does (but writes no page) and checks that the phrase
// list has line LINE; the index of that line (from 0), or nothing when an
// error has been reported.
std::optional<std::size_t> OpenScriptOnLine(CommandContext& context, const std::string& name, std::size_t line);

}  // namespace orvane::cli
