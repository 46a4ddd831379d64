#pragma once

#include "base/Bytes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace orvane {

// One line of the phrase list: where the text run lies and how long its text
// is (the 0xFF terminator not counted; always even).
struct PhraseEntry {
    std::uint32_t address = 0;
    std::uint32_t length = 0;
};

struct PhraseList {
    std::vector<PhraseEntry> entries;
    std::vector<std::string> lines;  // "[" + 8 hex digits + "]  " + run text bytes
    std::string countLabel;          // "<n> phrases"; empty at start
    bool enabled = false;            // disabled until the first listing

    void Clear()
    {
        entries.clear();
        lines.clear();
    }
};

// "[" + the address in 8 lowercase hex digits + "]" + two blanks; the run's
// text follows unchanged, so the phrase text is a list line from its 13th
// byte on.
inline constexpr std::size_t kListLinePrefixLength = 12;
std::string ListLinePrefix(std::uint32_t address);

// One walk over the script: every text run appends one line and one entry
// (the run's opcode address and its text length) to `list`. The list is not
// emptied first; whoever starts a new listing empties it.
void AppendPhrases(ByteView script, PhraseList& list);

// Every text run of the script in walk order (the phrase list's lines): its
// address and its run text. Phrase number n is element n - 1.
struct TextRun {
    std::uint32_t address = 0;
    Bytes text;
};
std::vector<TextRun> ListTextRuns(ByteView script);

// "<count> phrases", as the count label shows it.
std::string CountLabelText(std::size_t count);

}  // namespace orvane
