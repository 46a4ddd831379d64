/*
 * Wraps pugixml so that its byte offsets come out as line numbers. The LineIndex passed in has to
 * be built from the same text that was parsed, or the lines named will be wrong.
 */
#include "exchange/XmlDocument.h"

#include "exchange/Entry.h"

namespace orvane {

void ParseXmlDocument(pugi::xml_document& document, const std::string& fileName, std::string_view text,
                      const LineIndex& lines, unsigned options)
{
    // Naming the encoding turns off pugixml's detection, and UTF-8 input needs no conversion, so
    // its offsets count bytes of `text` just as `lines` does.
    const pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size(), options, pugi::encoding_utf8);
    if (!parsed) {
        throw ExchangeInputError(fileName, lines.LineAt(static_cast<std::size_t>(parsed.offset)),
                                 std::string("the XML is not well formed: ") + parsed.description());
    }
}

std::size_t LineOfNode(const LineIndex& lines, pugi::xml_node node)
{
    return lines.LineAt(static_cast<std::size_t>(node.offset_debug()));
}

// The view points into the node's name, so it must not outlive the document.
std::string_view LocalName(pugi::xml_node node)
{
    const std::string_view name = node.name();
    const std::size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

}  // namespace orvane
