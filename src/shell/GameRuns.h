#pragma once

#include "shell/AppState.h"
#include "text/RunSearch.h"
#include "text/TranslationRun.h"
#include "text/TranslationStats.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace orvane {

// Every text run of a game folder as the workbench sees it: the compiled
// scripts in the file list's order (the directory search), each script's runs
// in phrase order, each beside its original when the folder keeps one
// (shell/OriginalGame.h), with its status. Stats, find and the translation
// checks all start from here.
enum class RunTexts {
    StatusOnly,  // tags, texts and statuses; no readable texts (stats)
    Readable,    // the readable texts too (find, checks)
};

struct GameRuns {
    std::vector<std::string> scripts;  // file-list order, every compiled script even one without runs
    std::vector<TranslationRun> runs;  // script after script
    bool withOriginal = false;         // an original is kept for the folder
};

// Reads every "*.scr" of `workDir` (and the kept original). A script that
// cannot be read raises the file layer's error. Readable texts are typed
// readings (text/TypedReading.h, with the game's speller for the blank
// before "я"): a run still as a Japanese original has it reads as code page
// 932, every other run, and an original that holds Russian, as typed. The
// page's reading, where something needs what the page shows, is
// ReadableText (render/ReadableText.h) of the bytes.
GameRuns LoadGameRuns(const std::filesystem::path& workDir, RunTexts texts = RunTexts::Readable);

// The counts of every script, in order, and their total.
TranslationStats GameStats(const GameRuns& game);

// The readable text of the whole run, its tag's then its text's (a
// full-width tag reads as Japanese, the name editor's as typed), and of its
// original's whole run; nothing for the original when none is kept.
std::string WholeRunReadable(const GameRuns& game, const TranslationRun& run);
std::optional<std::string> WholeOriginalReadable(const GameRuns& game, const TranslationRun& run);

// The runs the matcher keeps (positions in game.runs), matched on the whole
// runs (tag and text) and their originals, in game order.
std::vector<std::size_t> FindGameRuns(const GameRuns& game, const RunMatcher& matcher);

// The search's view of one run, matched on the whole run as FindGameRuns matches.
SearchableRun SearchableGameRun(bool withOriginal, const TranslationRun& run);

// The bare name of the script the phrase list shows ("a01.scr"; the state
// keeps it in full), empty when none is chosen.
std::string ListedScriptName(const AppState& state);

// The runs of the script the phrase list shows (state.phrases, named by
// state.selectedScriptName), beside the original kept for state.workDir: the
// runs the phrase list's filter matches.
GameRuns ListedScriptRuns(const AppState& state);

// The next run with `status` after phrase `line` (from 1; 0 is before the
// first) of `script`, in file-list and phrase order, going round past the
// end; with `forward` false, the one before. Nothing when no run has it (the
// run at the starting place is found last, going round).
std::optional<std::size_t> NextRunWithStatus(const GameRuns& game, RunStatus status, const std::string& script,
                                             std::uint32_t line, bool forward);

}  // namespace orvane
