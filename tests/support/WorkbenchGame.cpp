/*
 * Builds two scripts in a temporary folder from run texts encoded in code. CurrentRuns and
 * OriginalRuns give parallel lists, so run n of one is the counterpart of run n of the other, and
 * ScriptOf turns either list into file bytes. Being static, they can also give a test its expected
 * bytes.
 */
#include "support/WorkbenchGame.h"

#include "text/Fit.h"
#include "text/NamePrefix.h"
#include "text/TypedText.h"

#include <filesystem>
#include <stdexcept>

namespace orvane::test {

namespace {

Bytes Typed(const std::string& utf8)
{
    return EncodeTypedText(utf8, "test");
}

Bytes Fitted(const std::string& utf8)
{
    const FitResult result = FitTypedText(utf8);
    // A text that Fit refuses stops the test at once, instead of leaving an empty run in the
    // script.
    if (!result.fitted()) throw std::logic_error("Fit refuses " + utf8);
    return result.stored;
}

Bytes Joined(std::initializer_list<Bytes> pieces)
{
    Bytes joined;
    for (const Bytes& piece : pieces) joined.insert(joined.end(), piece.begin(), piece.end());
    return joined;
}

// "……" in Shift-JIS (typed, it would be stored as Windows-1251's own ellipsis).
Bytes ShiftJisEllipsis()
{
    return {0x81, 0x63, 0x81, 0x63};
}

Bytes RussianTag()
{
    return BuildNamePrefix(Typed("Харуто"));
}

}  // namespace

std::vector<Bytes> WorkbenchGame::CurrentRuns(const std::string& script)
{
    // Each name other than a01.scr gets the runs of b01.scr.
    if (script == "a01.scr") {
        return {Joined({RussianTag(), Fitted("Да.")}), Typed("いいえ。"), ShiftJisEllipsis(),
                Joined({Typed("ちょっと"), Fitted("подожди.")}), Fitted("OK.")};
    }
    return {Fitted("Спасибо!"), Joined({RussianTag(), Typed("はい。")}), Fitted("Снег.")};
}

std::vector<Bytes> WorkbenchGame::OriginalRuns(const std::string& script)
{
    if (script == "a01.scr") {
        return {Typed("［ハルト］：はい。"), Typed("いいえ。"), ShiftJisEllipsis(), Typed("ちょっと待って。"),
                Typed("わかった。")};
    }
    return {Typed("ありがとう！"), Typed("［ハルト］：はい。"), Typed("雪だ。")};
}

Bytes WorkbenchGame::ScriptOf(const std::vector<Bytes>& runs)
{
    Bytes script;
    for (const Bytes& run : runs) {
        // The two marker bytes count in the offsets: "いいえ。" takes 8 bytes, 10 with markers, so the
        // run after it starts at 0x12 + 0x0a = 0x1c.
        script.push_back(0x00);
        script.insert(script.end(), run.begin(), run.end());
        script.push_back(0xFF);
    }
    return script;
}

void WorkbenchGame::WriteScript(const std::string& name, const std::vector<Bytes>& runs) const
{
    dir.Write(name, ScriptOf(runs));
}

WorkbenchGame::WorkbenchGame(bool withOriginal)
{
    for (const char* name : {"a01.scr", "b01.scr"}) WriteScript(name, CurrentRuns(name));
    if (!withOriginal) return;
    // Write opens a file but creates no folders, so the whole path must exist first.
    std::filesystem::create_directories(dir / ".orvane/original/scripts");
    dir.Write(".orvane/original/source", std::string("/games/message.arc\n2026-12-22T07:00:00Z\n"));
    for (const char* name : {"a01.scr", "b01.scr"})
        dir.Write(".orvane/original/scripts/" + std::string(name), ScriptOf(OriginalRuns(name)));
}

}  // namespace orvane::test
