#pragma once

#include "DemoScene.h"
#include "ScriptBuilder.h"
#include "base/Bytes.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::demo {

// The demo game: 221 compiled scripts that look and walk like the real
// game's, made from fixed seeds so that every run on every machine yields the
// same bytes. Tests, "make run" and the benchmarks all work on it.
//
// Scripts are named by chapter and scene: chapters "a" to "m", scenes 01 to
// 17, "a01.scr" ... "m17.scr". Each scene ends with a "Goto" to the next one
// (the last scene has none). Sizes spread from about 3 KB to about 150 KB,
// some 8 MB in all. The dialogue is Shift-JIS; chapter a is mostly, b partly
// and c a little translated into Russian (Windows-1251). Most lines of most
// scenes are led by the main speaker's tag, kMainSpeakerPrefix; about one
// scene in seven writes its tags in the full-width form instead.
//
// The demo keeps its untranslated original as the tool keeps a game's
// original (shell/OriginalGame.h): every script with each translated line in
// the Japanese it was made from, the same runs in the same order, and every
// other byte of it as in the translated script.

struct DemoScript {
    std::string name;
    Bytes bytes;
};

// A script with the layout its builder gave it, so that tests can hold the
// generator to what the walk finds.
struct AnnotatedScript {
    DemoScript script;
    DemoScript original;  // the same script untranslated
    ScriptLayout layout;
    std::vector<TypedRun> translatedRuns;  // the Russian lines as typed
};

inline constexpr std::size_t kDemoScriptCount = 221;

// The main speaker's tag in ASCII form, as it starts most of his lines.
inline constexpr std::string_view kMainSpeakerPrefix = "[ Haruto] : ";
// The same tag in the full-width Shift-JIS form: ［ハルト］：
Bytes MainSpeakerFullWidthPrefix();

// "a01.scr" ... "m17.scr", in game order.
std::vector<std::string> DemoScriptNames();

// The 221 compiled scripts in game order.
std::vector<DemoScript> GenerateDemoScripts();
std::vector<AnnotatedScript> GenerateAnnotatedDemoScripts();

// Creates `dir` if needed and writes every script into it under its name,
// with its compressed script (".mes", small mode) and "message.arc" built
// from those, as a game directory looks after extraction and unpacking, and
// the untranslated original in `dir`/.orvane/original, taken from "demo game
// generator" on 2026-01-01T00:00:00Z. Failures raise IoError.
void WriteDemoGame(const std::filesystem::path& dir);

// One scene-like script of close to `targetSize` bytes and never more, with
// every kind of instruction, for benchmarks (300,000 bytes is near the
// buffers' limit). Below a few hundred bytes the script is short, and for 0
// it is empty. Its lines stay within the phrase list's 1000.
Bytes MakeLargeScript(std::size_t targetSize);
AnnotatedScript MakeAnnotatedLargeScript(std::size_t targetSize);

// A small script (about 2 KB) of the same kind, for tests that want a
// realistic script without the whole game.
Bytes MakeSmallScript();

}  // namespace orvane::demo
