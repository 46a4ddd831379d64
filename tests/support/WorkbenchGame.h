#pragma once

#include "base/Bytes.h"
#include "support/TempDir.h"

#include <string>
#include <vector>

namespace orvane::test {

// A small game folder in translation, for the tests of stats, find and the
// translation checks: two scripts of text runs only (each run is 0x00, its
// text, 0xFF, so run n starts where the runs before it end), with every
// status, and optionally the original kept under ".orvane/original".
//
//   a01.scr  1 @0x00  "[ Харуто] : Да．"         original "［ハルト］：はい。"   translated
//            2 @0x12  "いいえ。"                   the same                      untranslated
//            3 @0x1c  "……"                        the same                      neutral
//            4 @0x22  "ちょっとподожди．"          "ちょっと待って。"             mixed
//            5 @0x36  "OK．"                       "わかった。"                   translated (neutral without the
//            original)
//   b01.scr  1 @0x00  "Спасибо！"                  "ありがとう！"                  translated
//            2 @0x0c  "[ Харуто] : はい。"         "［ハルト］：はい。"           untranslated (only the speaker
//            renamed) 3 @0x20  "Снег．"                     "雪だ。"                       translated
struct WorkbenchGame {
    explicit WorkbenchGame(bool withOriginal);

    // The current runs of a script, as its file holds them.
    static std::vector<Bytes> CurrentRuns(const std::string& script);
    static std::vector<Bytes> OriginalRuns(const std::string& script);
    // Run texts as a script of text runs.
    static Bytes ScriptOf(const std::vector<Bytes>& runs);

    // Writes `runs` as the script `name` of the folder.
    void WriteScript(const std::string& name, const std::vector<Bytes>& runs) const;

    TempDir dir;
};

}  // namespace orvane::test
