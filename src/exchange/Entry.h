#pragma once

#include "base/Errors.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace orvane {

// The exchange formats (PO, XLIFF 1.2, CSV) carry the text runs of the
// scripts to translation tools and back. One entry is one phrase of one
// script, or one speaker's name, which is renamed everywhere at once. All
// text is UTF-8.

// The context of every speaker entry; a phrase's context is "a01.scr:17".
inline constexpr const char* kSpeakerContext = "speaker";

// An exchange file larger than this is refused when it is opened for import.
inline constexpr std::size_t kExchangeFileLimit = 256u << 20;

struct ExchangeEntry {
    std::string context;                   // "a01.scr:17" (the script and its phrase number, from 1) or "speaker"
    std::string location;                  // the same "a01.scr:17" for a phrase; empty for a speaker
    std::string speaker;                   // who says the phrase, readable; empty for none
    std::optional<std::uint32_t> address;  // where the original run stands in its script
    std::optional<std::uint32_t> length;   // the original run's length in 2-byte units
    std::string source;                    // the original text after its speaker tag, or the speaker's original name
    std::string target;                    // the current translation; empty when untranslated
    bool fuzzy = false;  // the translation needs a review; never set without a target (see ExchangeChecks.h)

    // Set by the readers: the file read and the entry's line in it (PO: its
    // msgid; XLIFF: its trans-unit; CSV: the row's first line), from 1.
    std::string file;
    std::size_t line = 0;

    // Set by the readers: why this entry cannot be taken (its context names
    // nothing, a text breaks the rules of EntryText.h...), or empty. A fault
    // of one entry is the entry's; only a file that cannot be read at all is
    // refused whole, with an ExchangeInputError.
    std::string problem;

    bool keptTranslated = false;  // the kept original already holds this translation (a note, Facts.h)
};

// Input refused at one line of an exchange file; its text reads
// "FILE:LINE: why" ("FILE: why" for the file as a whole, line 0).
class ExchangeInputError : public InputError {
public:
    ExchangeInputError(const std::string& file, std::size_t line, std::string reason);

    std::size_t line() const { return line_; }

private:
    std::size_t line_ = 0;
};

}  // namespace orvane
