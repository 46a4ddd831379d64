#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

// A PO file as gettext's libgettextpo reads it, copied out into plain values
// so that nothing above this file knows libgettextpo's handles.
struct GettextMessage {
    std::optional<std::string> context;  // msgctxt, when there is one
    std::string id;                      // msgid
    bool hasPlural = false;              // msgid_plural is there
    std::string translation;             // msgstr
    bool fuzzy = false;
    bool obsolete = false;                // a "#~" entry
    std::string extractedComments;        // the "#." lines, each ended by LF
    std::vector<std::string> references;  // the "#:" references: "file:line", or "file" without a line
};

struct GettextCatalog {
    std::optional<std::string> charset;     // the header's Content-Type charset, when there is one
    std::vector<std::string> otherDomains;  // domains besides the default "messages"
    std::vector<GettextMessage> messages;   // the default domain's, in file order, the header entry included
};

// Reads `text` with libgettextpo. The first error (not a warning) it reports
// raises an ExchangeInputError at the line it names, in `fileName`.
// libgettextpo reads only files named by a path, so `text` is handed to it as
// an anonymous memory file (memfd) named by its /proc/self/fd path: no file
// is written, and nothing but `text` is read. libgettextpo keeps the state of
// its reader in globals of its own, so reads are serialised.
GettextCatalog ReadWithGettext(const std::string& fileName, std::string_view text);

}  // namespace orvane
