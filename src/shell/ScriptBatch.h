#pragma once

#include "script/Rewrite.h"
#include "shell/AppState.h"
#include "shell/Shell.h"

#include <cstdint>
#include <functional>
#include <string>

namespace orvane {

// How many phrases changed in how many files during one command. The counts
// never wrap, however many scripts a directory holds.
struct ChangeCounts {
    std::uint64_t phrases = 0;
    std::uint64_t files = 0;
};

// One replacement over every "*.scr" of the working directory, in listing
// order, as one batch of the shell's (one step a script). For each script:
// the file label shows its name; the script is read
// into the script buffer; every run that matches is replaced; a script in
// which something was replaced is written back (and its page written anew
// when `writePages`); a script without a match is neither written nor paged.
struct ReplaceInAllScripts {
    ByteView match;
    ByteView newText;
    SizeChange size;
    MatchKind kind = MatchKind::Exact;
    bool writePages = true;
};

// Runs the replacement. A script the change would grow past the buffer's
// capacity is reported (naming the file), left untouched, and the run goes on
// with the next script. An input/output error ends the run with the error
// raised. Every read and write goes through the state's file store, so the
// caller's open change holds the whole run; `counts`, which the caller passes
// in, counts what it staged.
using ShowFileLabel = std::function<void(const std::string& name)>;
void RunReplaceInAllScripts(AppState& state, Shell& shell, const ShowFileLabel& showFileLabel,
                            const ReplaceInAllScripts& job, ChangeCounts& counts);

// The report of a change the buffer's capacity does not allow in `file`.
void ReportRefusedChange(Shell& shell, const std::filesystem::path& file, const ScriptChangeRefused& refused);

}  // namespace orvane

namespace orvane {

// "<phrases> phrase(s) have changed in <files> file(s).", the closing
// message of the phrase editor and of each accepted update.
std::string PhrasesChangedMessage(const ChangeCounts& counts);

}  // namespace orvane
