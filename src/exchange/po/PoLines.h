#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace orvane {

// libgettextpo gives each message's "#:" references but not the line of its
// msgid in the PO file itself, so that line is found by a scan of our own.
// The PO syntax is a stream of keywords and quoted strings, with comments
// from "#" to the line end; a string never crosses a line end. Outside
// comments and strings, every "msgid" keyword starts one message, in file
// order, the header entry included; obsolete entries ("#~ msgid") are
// comments. So the n-th msgid keyword found is the n-th message libgettextpo
// gives that is not obsolete, wherever line breaks fall ("msgctxt "a" msgid
// "b"" on one line is valid PO). The scan also finds two faults that
// libgettextpo reports less well: an escape that gives a NUL (the string
// would silently end there) and a string left open, which libgettextpo
// reports at the line after it.
struct PoLines {
    std::vector<std::size_t> msgidLines;    // the line of each msgid keyword, from 1
    std::optional<std::size_t> nulEscape;   // the first line with an escape that gives a NUL (\0, \x00)
    std::optional<std::size_t> openString;  // the first line with a string not closed before its end
    // When the first entry is a header entry (no msgctxt, an empty msgid):
    // the offset where the next entry begins (its first comment or keyword),
    // or the text's size when nothing follows.
    std::optional<std::size_t> headerEnd;
};

PoLines ScanPoLines(std::string_view text);

}  // namespace orvane
