#pragma once

#include "exchange/LineIndex.h"

#include <pugixml.hpp>

#include <cstddef>
#include <string>
#include <string_view>

namespace orvane {

// Parses the UTF-8 `text` of the file `fileName` into `document` with
// pugixml's `options`; XML that is not well formed is refused as an
// ExchangeInputError at the line where pugixml stopped.
void ParseXmlDocument(pugi::xml_document& document, const std::string& fileName, std::string_view text,
                      const LineIndex& lines, unsigned options);

// The line on which `node` starts in the text it was parsed from.
std::size_t LineOfNode(const LineIndex& lines, pugi::xml_node node);

// The element's name without its namespace prefix ("x:trans-unit" ->
// "trans-unit"): the prefix a document binds to a namespace is its own choice.
std::string_view LocalName(pugi::xml_node node);

}  // namespace orvane
