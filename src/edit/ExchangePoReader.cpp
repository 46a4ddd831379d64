/*
 * Reads a PO file into checked exchange entries by going over the same text twice. ScanPoLines
 * finds the line numbers and ReadWithGettext the messages; ReadPo pairs the two by their order, so
 * that a refusal can name a line. EntryOf turns each message except the header into an entry, and
 * CheckEntriesRead checks the finished list.
 */
#include "edit/ExchangeChecks.h"
#include "edit/ExchangeFacts.h"
#include "edit/ExchangeGettext.h"
#include "edit/ExchangePo.h"
#include "edit/ExchangePoLines.h"

#include <algorithm>
#include <cctype>

namespace orvane {

namespace {

bool IsUtf8Name(std::string charset)
{
    // Works on its own copy, so "utf-8" and "Utf8" pass too. The unsigned char matters because
    // toupper is undefined for negative values.
    std::transform(charset.begin(), charset.end(), charset.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return charset == "UTF-8" || charset == "UTF8";
}

// Both conditions count: an empty msgid with a context is an ordinary entry and goes on to
// EntryOf.
bool IsHeader(const GettextMessage& message)
{
    return !message.context && message.id.empty();
}

// Refusals that concern the file as a whole.
void CheckCatalog(const std::string& fileName, const GettextCatalog& catalog, const PoLines& lines)
{
    if (!catalog.otherDomains.empty()) {
        throw ExchangeInputError(fileName, 0, "the domain \"" + catalog.otherDomains.front() +
                                                  "\" is not read: Orvane's texts are all in the default domain");
    }
    // A catalog that names no charset passes this test.
    if (catalog.charset && !IsUtf8Name(*catalog.charset)) {
        const std::size_t headerLine = lines.msgidLines.empty() ? 0 : lines.msgidLines.front();
        throw ExchangeInputError(fileName, headerLine,
                                 "the charset is " + *catalog.charset + ", but Orvane reads UTF-8 PO files only");
    }
    if (lines.nulEscape) {
        throw ExchangeInputError(fileName, *lines.nulEscape, "an escape gives a NUL character, which no text may hold");
    }
}

ExchangeEntry EntryOf(const GettextMessage& message, const std::string& fileName, std::size_t line)
{
    if (!message.context) {
        throw ExchangeInputError(fileName, line, "the entry has no msgctxt (SCRIPT:PHRASE or \"speaker\")");
    }
    if (message.hasPlural) throw ExchangeInputError(fileName, line, "the entry has plural forms, which Orvane's texts have not");
    ExchangeEntry entry;
    entry.context = *message.context;
    entry.source = message.id;
    entry.target = message.translation;
    entry.fuzzy = message.fuzzy;
    // Only the first reference is used. Without one the location stays empty, and CheckEntriesRead
    // fills it in for a phrase.
    if (!message.references.empty()) entry.location = message.references.front();
    if (std::optional<std::string> problem = ReadFactLines(message.extractedComments, entry)) {
        throw ExchangeInputError(fileName, line, *problem);
    }
    entry.file = fileName;
    entry.line = line;
    return entry;
}

}  // namespace

std::vector<ExchangeEntry> ReadPo(const std::string& fileName, std::string_view text)
{
    const PoLines lines = ScanPoLines(text);
    // Tested before gettext reads the text, so that the refusal names the line of the open string.
    if (lines.openString) {
        throw ExchangeInputError(fileName, *lines.openString, "a string is not closed before the end of its line");
    }
    const GettextCatalog catalog = ReadWithGettext(fileName, text);
    CheckCatalog(fileName, catalog, lines);
    std::vector<ExchangeEntry> entries;
    std::size_t placed = 0;
    for (const GettextMessage& message : catalog.messages) {
        // An obsolete message takes no msgid line, so the scanned lines must not count it either.
        if (message.obsolete) continue;
        // Guards the index below: with five live messages and four lines, the fifth message
        // throws.
        if (placed == lines.msgidLines.size()) {
            throw ExchangeInputError(fileName, 0, "the entries could not be matched with their msgid lines");
        }
        // The header uses up a line as well, so the count moves on before IsHeader is asked.
        const std::size_t line = lines.msgidLines[placed++];
        if (!IsHeader(message)) entries.push_back(EntryOf(message, fileName, line));
    }
    // Lines left over mean that the pairing may have slipped, and line numbers given so far could
    // be wrong.
    if (placed != lines.msgidLines.size()) {
        throw ExchangeInputError(fileName, 0, "the entries could not be matched with their msgid lines");
    }
    CheckEntriesRead(entries);
    return entries;
}

}  // namespace orvane
