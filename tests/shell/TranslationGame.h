#pragma once

#include "base/Bytes.h"
#include "support/TempDir.h"

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace orvane::test {

// The first scripts of the demo game in a folder of their own, with the
// untranslated game kept as ".orvane/original" (the scripts as written, as
// the capture keeps them), the setting of the export and import tests.
struct TranslationGame {
    // `count` scripts from "a01.scr" on; 0 for all of them.
    explicit TranslationGame(std::size_t count, bool keepOriginal = true);

    std::vector<std::string> ScriptNames() const;
    // Every file of the folder and below by its relative name, with its
    // bytes; the folder lock, which every command takes, is left out.
    std::map<std::string, Bytes> Snapshot() const;

    TempDir dir;
};

}  // namespace orvane::test
