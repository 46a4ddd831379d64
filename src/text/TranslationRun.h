#pragma once

#include "base/Bytes.h"
#include "text/RunStatus.h"

#include <cstdint>
#include <string>

namespace orvane {

// One text run of the game as the translation checks see it, beside the same
// run of the original (matched by script name and phrase number). Texts are
// split at the speaker tag (the name-prefix rule); the run itself is tag +
// text, so the text keeps the run's 2-byte units.
struct TranslationRun {
    std::string script;         // "a01.scr"
    std::uint32_t line = 0;     // the phrase number, from 1
    std::uint32_t address = 0;  // the run's opcode address
    RunStatus status = RunStatus::Neutral;
    Bytes originalTag;
    Bytes originalText;
    Bytes tag;
    Bytes text;
    std::string originalReadable;  // UTF-8 of originalText
    std::string readable;          // UTF-8 of text
};

}  // namespace orvane
