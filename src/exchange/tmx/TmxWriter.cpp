/*
 * Builds the document by appending to one string, without an XML library. The units' texts and the
 * header's two strings pass through AppendEscaped, while tags and language codes are literals
 * added as they stand. A refused character throws midway and the partial string is dropped, so the
 * caller gets a whole document or none.
 */
#include "base/Errors.h"
#include "exchange/tmx/Tmx.h"

namespace orvane {

namespace {

// The text escaped for XML content or a quoted attribute.
void AppendEscaped(std::string& out, std::string_view text, std::size_t unitNumber)
{
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // The unsigned byte matters: where char is signed, a UTF-8 byte such as 0xE3 is negative
        // and would pass for a control character.
        if (byte < 0x20 && c != '\t' && c != '\n' && c != '\r') {
            throw InputError("unit " + std::to_string(unitNumber), "holds a control character that XML cannot hold");
        }
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        // A CR would be read back as an LF (XML's line-end rule).
        case '\r': out += "&#13;"; break;
        default: out += c;
        }
    }
}

void AppendVariant(std::string& out, std::string_view language, std::string_view text, std::size_t unitNumber)
{
    // Indentation and line ends stay outside <seg>, where they cannot become part of the text.
    out += "      <tuv xml:lang=\"";
    out += language;
    out += "\"><seg>";
    AppendEscaped(out, text, unitNumber);
    out += "</seg></tuv>\n";
}

}  // namespace

std::string WriteTmx(std::span<const TmxUnit> units, const TmxHeader& header)
{
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tmx version=\"1.4\">\n  <header creationtool=\"";
    // The header's strings count as unit 0, which no real unit has.
    AppendEscaped(out, header.creationTool, 0);
    out += "\" creationtoolversion=\"";
    AppendEscaped(out, header.creationToolVersion, 0);
    out +=
        "\" segtype=\"sentence\" o-tmf=\"orvane\" adminlang=\"en\" srclang=\"ja-JP\" datatype=\"plaintext\"/>\n"
        "  <body>\n";
    for (std::size_t at = 0; at < units.size(); ++at) {
        out += "    <tu>\n";
        AppendVariant(out, "ja-JP", units[at].source, at + 1);
        AppendVariant(out, "ru-RU", units[at].target, at + 1);
        out += "    </tu>\n";
    }
    out += "  </body>\n</tmx>\n";
    return out;
}

}  // namespace orvane
