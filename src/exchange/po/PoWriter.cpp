#include "exchange/EntryChecks.h"
#include "exchange/Facts.h"
#include "exchange/po/Po.h"

namespace orvane {

namespace {

constexpr std::string_view kHeader =
    "msgid \"\"\n"
    "msgstr \"\"\n"
    "\"Project-Id-Version: Orvane\\n\"\n"
    "\"Language: ru\\n\"\n"
    "\"MIME-Version: 1.0\\n\"\n"
    "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
    "\"Content-Transfer-Encoding: 8bit\\n\"\n";

void AppendQuoted(std::string& out, std::string_view text)
{
    out += '"';
    for (const char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '"': out += "\\\""; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
    out += '"';
}

// `keyword "text"`, or for a text with a line feed before its end,
// `keyword ""` and the text cut after each line feed, a quoted line each.
void AppendString(std::string& out, std::string_view keyword, std::string_view text)
{
    out += keyword;
    out += ' ';
    const std::size_t firstLineEnd = text.find('\n');
    if (firstLineEnd == std::string_view::npos || firstLineEnd + 1 == text.size()) {
        AppendQuoted(out, text);
        out += '\n';
        return;
    }
    out += "\"\"\n";
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::size_t length = end == std::string_view::npos ? text.size() : end + 1;
        AppendQuoted(out, text.substr(0, length));
        out += '\n';
        text.remove_prefix(length);
    }
}

// gettext reads a reference line as references parted by white space, so a
// location with a blank in it is left out; the reader gives a phrase entry
// without one its context as location.
bool HasWhiteSpace(std::string_view text)
{
    return text.find_first_of(" \t\r\n") != std::string_view::npos;
}

void AppendEntry(std::string& out, const ExchangeEntry& entry)
{
    for (const std::string& fact : FactLines(entry)) out += "#. " + fact + "\n";
    if (!entry.location.empty() && !HasWhiteSpace(entry.location)) out += "#: " + entry.location + "\n";
    if (WrittenFuzzy(entry)) out += "#, fuzzy\n";
    AppendString(out, "msgctxt", entry.context);
    AppendString(out, "msgid", entry.source);
    AppendString(out, "msgstr", entry.target);
}

}  // namespace

std::string WritePo(std::span<const ExchangeEntry> entries)
{
    CheckEntriesToWrite(entries);
    std::string out(kHeader);
    for (const ExchangeEntry& entry : entries) {
        out += '\n';
        AppendEntry(out, entry);
    }
    return out;
}

}  // namespace orvane
