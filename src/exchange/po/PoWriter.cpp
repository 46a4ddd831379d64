#include "exchange/EntryChecks.h"
#include "exchange/Facts.h"
#include "exchange/po/Po.h"

namespace orvane {

namespace {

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

// The header entry: the fields gettext's msgfmt --check and PO editors
// want, in the order msginit writes them. A template has no language (a
// platform fills it in for each language it makes from the template).
std::string HeaderEntry(const ExchangeFileHeader& header)
{
    std::string fields;
    const auto add = [&](std::string_view name, std::string_view value) {
        fields.append(name).append(": ").append(value).append("\n");
    };
    add("Project-Id-Version", header.project);
    if (!header.created.empty()) add("POT-Creation-Date", header.created);
    if (!header.revised.empty()) add("PO-Revision-Date", header.revised);
    if (!header.translator.empty()) add("Last-Translator", header.translator);
    if (!header.team.empty()) add("Language-Team", header.team);
    add("Language", header.isTemplate ? "" : header.language);
    add("MIME-Version", "1.0");
    add("Content-Type", "text/plain; charset=UTF-8");
    add("Content-Transfer-Encoding", "8bit");
    if (!header.isTemplate) add("Plural-Forms", PluralFormsOf(header.language));
    std::string out = "msgid \"\"\nmsgstr \"\"\n";
    for (std::string_view rest = fields; !rest.empty();) {
        const std::size_t end = rest.find('\n') + 1;
        AppendQuoted(out, rest.substr(0, end));
        out += '\n';
        rest.remove_prefix(end);
    }
    return out;
}

// gettext reads a reference line as references parted by white space, so a
// location with a blank in it is left out; the reader gives a phrase entry
// without one its context as location.
bool HasWhiteSpace(std::string_view text)
{
    return text.find_first_of(" \t\r\n") != std::string_view::npos;
}

// The reference names the entry as its context does ("a01.scr:17", and
// "speaker" for a speaker), so that tools that keep references but drop the
// msgctxt (translate-toolkit's po2csv, po2xliff and back) keep its name.
void AppendEntry(std::string& out, const ExchangeEntry& entry, bool isTemplate)
{
    for (const std::string& fact : FactLines(entry)) out += "#. " + fact + "\n";
    if (!HasWhiteSpace(entry.context)) out += "#: " + entry.context + "\n";
    if (WrittenFuzzy(entry) && !isTemplate) out += "#, fuzzy\n";
    AppendString(out, "msgctxt", entry.context);
    AppendString(out, "msgid", entry.source);
    AppendString(out, "msgstr", isTemplate ? std::string_view() : std::string_view(entry.target));
}

}  // namespace

std::string WritePo(std::span<const ExchangeEntry> entries, const ExchangeFileHeader& header)
{
    CheckEntriesToWrite(entries);
    std::string out = HeaderEntry(header);
    for (const ExchangeEntry& entry : entries) {
        out += '\n';
        AppendEntry(out, entry, header.isTemplate);
    }
    return out;
}

}  // namespace orvane
