#include "exchange/Context.h"
#include "exchange/EntryChecks.h"
#include "exchange/Facts.h"
#include "exchange/po/Gettext.h"
#include "exchange/po/Po.h"
#include "exchange/po/PoLines.h"

#include <algorithm>
#include <cctype>

namespace orvane {

namespace {

// libgettextpo decodes every non-ASCII character of a file whose header
// names a charset with one iconv call, which makes 40,000 Japanese and
// Russian entries take more than half a second. UTF-8 needs no decoding to
// find where strings and comments end (no byte of a multi-byte UTF-8
// character is an ASCII one), and every text read is checked by
// ExchangeTextProblem anyway. So the header entry is read on its own, for its
// charset, and the entries after it without it, behind as many line feeds as
// the header took, so that every line keeps its number.
struct PoParts {
    std::string_view header;  // the header entry, empty when the file has none
    std::string entries;      // the rest, its lines where they were
};

PoParts SplitAtHeader(std::string_view text, const PoLines& lines)
{
    if (!lines.headerEnd) return {{}, std::string(text)};
    const std::string_view header = text.substr(0, *lines.headerEnd);
    std::string entries(static_cast<std::size_t>(std::count(header.begin(), header.end(), '\n')), '\n');
    entries += text.substr(*lines.headerEnd);
    return {header, std::move(entries)};
}

bool IsUtf8Name(std::string charset)
{
    std::transform(charset.begin(), charset.end(), charset.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return charset == "UTF-8" || charset == "UTF8";
}

bool LooksLikeHeader(const GettextMessage& message)
{
    return !message.context && message.id.empty();
}

// Refusals that concern the file as a whole.
void CheckHeader(const std::string& fileName, std::string_view header, const PoLines& lines)
{
    if (header.empty()) return;
    const GettextCatalog catalog = ReadWithGettext(fileName, header);
    if (catalog.charset && !IsUtf8Name(*catalog.charset)) {
        throw ExchangeInputError(fileName, lines.msgidLines.front(),
                                 "the charset is " + *catalog.charset + ", but Orvane reads UTF-8 PO files only");
    }
}

void CheckDomains(const std::string& fileName, const GettextCatalog& catalog)
{
    if (catalog.otherDomains.empty()) return;
    throw ExchangeInputError(fileName, 0,
                             "the domain \"" + catalog.otherDomains.front() +
                                 "\" is not read: Orvane's texts are all in the default domain");
}

// The entry's name: its msgctxt, else the one entry its "#:" references
// name (translate-toolkit's csv2po and xliff2po write no msgctxt, but keep
// the references "a01.scr:17" and "speaker"). A msgctxt "speaker:3" is a
// speaker's, as XLIFF ids are. A msgctxt that names nothing gives way to
// such a reference: csv2po, meeting the same source twice, sets a msgctxt of
// its own making on the entries ("a01.scr:59a01.scr:59" when it meets it
// more than twice).
std::optional<std::string> KeyOfMessage(GettextMessage& message)
{
    if (message.context) {
        if (std::optional<std::string> key = KeyOf(*message.context)) return key;
        if (std::optional<std::string> key = ReferencedKey(message.references)) return key;
        return std::move(*message.context);
    }
    return ReferencedKey(message.references);
}

ExchangeEntry EntryOf(GettextMessage& message, const std::string& fileName, std::size_t line)
{
    ExchangeEntry entry;
    entry.file = fileName;
    entry.line = line;
    const bool header = LooksLikeHeader(message);
    std::optional<std::string> key = KeyOfMessage(message);
    entry.context = key ? std::move(*key) : std::string();
    entry.source = std::move(message.id);
    entry.target = std::move(message.translation);
    entry.fuzzy = message.fuzzy;
    if (header) {
        entry.problem = "a header entry (msgid \"\" without msgctxt) after the first entry";
    } else if (!key) {
        entry.problem =
            "the entry has no msgctxt (SCRIPT:PHRASE or \"speaker\"), and no \"#:\" reference names "
            "one phrase";
    } else if (message.hasPlural) {
        entry.problem = "the entry has plural forms, which Orvane's texts have not";
    } else if (std::optional<std::string> problem = ReadFactLines(message.extractedComments, entry)) {
        entry.problem = std::move(*problem);
    }
    return entry;
}

// What gettext's tools read as the same file: a byte-order mark before the
// first line and CR LF line ends (a PO file from Windows) are taken away. A
// string never crosses a line end, so every CR before an LF is a line end's;
// the lines keep their numbers.
std::string WithoutBomAndCarriageReturns(std::string_view text)
{
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::string plain;
    plain.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') continue;
        plain += text[at];
    }
    return plain;
}

}  // namespace

std::vector<ExchangeEntry> ReadPo(const std::string& fileName, std::string_view original)
{
    const std::string plain = WithoutBomAndCarriageReturns(original);
    const std::string_view text = plain;
    const PoLines lines = ScanPoLines(text);
    if (lines.openString) {
        throw ExchangeInputError(fileName, *lines.openString, "a string is not closed before the end of its line");
    }
    if (lines.nulEscape) {
        throw ExchangeInputError(fileName, *lines.nulEscape, "an escape gives a NUL character, which no text may hold");
    }
    const PoParts parts = SplitAtHeader(text, lines);
    CheckHeader(fileName, parts.header, lines);
    GettextCatalog catalog = ReadWithGettext(fileName, parts.entries);
    CheckDomains(fileName, catalog);
    std::vector<ExchangeEntry> entries;
    entries.reserve(catalog.messages.size());
    std::size_t placed = parts.header.empty() ? 0 : 1;
    for (GettextMessage& message : catalog.messages) {
        if (message.obsolete) continue;
        if (placed == lines.msgidLines.size()) break;
        entries.push_back(EntryOf(message, fileName, lines.msgidLines[placed++]));
    }
    if (placed != lines.msgidLines.size() || entries.size() + (parts.header.empty() ? 0 : 1) != placed) {
        throw ExchangeInputError(fileName, 0, "the entries could not be matched with their msgid lines");
    }
    CheckEntriesRead(entries);
    return entries;
}

}  // namespace orvane
