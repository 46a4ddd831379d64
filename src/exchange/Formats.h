#pragma once

#include "exchange/Entry.h"
#include "exchange/FileHeader.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

// The exchange formats in one table, so that an export or import command
// takes the format from the file's extension and needs no case per format.
struct ExchangeFormat {
    const char* name;                                              // "PO", "XLIFF", "CSV"
    std::span<const char* const> extensions;                       // with the dot, the first one for new files
    std::string (*write)(std::span<const ExchangeEntry> entries);  // with the default header
    std::string (*writeWith)(std::span<const ExchangeEntry> entries, const ExchangeFileHeader& header);
    std::vector<ExchangeEntry> (*read)(const std::string& fileName, std::string_view text);
};

std::span<const ExchangeFormat> ExchangeFormats();

// The format whose extension `fileName` ends with (letters in any case), or
// nullptr.
const ExchangeFormat* FindExchangeFormat(std::string_view fileName);

}  // namespace orvane
