/*
 * Picks an exchange format by the end of a file's name. A constant table ties each format's
 * extensions to its two writers and its reader. Both public functions hand out views of that
 * table, so what they return stays valid for the whole run and is not the caller's to free.
 */
#include "exchange/Formats.h"

#include "exchange/csv/Csv.h"
#include "exchange/po/Po.h"
#include "exchange/xliff/Xliff.h"

#include <algorithm>
#include <cctype>

namespace orvane {

namespace {

constexpr const char* kPoExtensions[] = {".po"};
constexpr const char* kXliffExtensions[] = {".xliff", ".xlf"};
constexpr const char* kCsvExtensions[] = {".csv"};

// A function pointer carries no default argument, so each lambda makes the call with the entries
// alone and lets the writer's default header apply.
constexpr ExchangeFormat kFormats[] = {
    {"PO", kPoExtensions, [](std::span<const ExchangeEntry> entries) { return WritePo(entries); }, WritePo, ReadPo},
    {"XLIFF", kXliffExtensions, [](std::span<const ExchangeEntry> entries) { return WriteXliff(entries); }, WriteXliff,
     ReadXliff},
    {"CSV", kCsvExtensions, [](std::span<const ExchangeEntry> entries) { return WriteCsv(entries); }, WriteCsv,
     ReadCsv},
};

bool EndsWithIgnoringCase(std::string_view text, std::string_view end)
{
    // Without this, the iterator below would start before the text: "a.po" has 4 characters,
    // ".xliff" has 6.
    if (text.size() < end.size()) return false;
    return std::equal(end.begin(), end.end(), text.end() - static_cast<std::ptrdiff_t>(end.size()), [](char a, char b) {
        // tolower is undefined for negative values, which a plain char can hold for bytes outside
        // ASCII.
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

}  // namespace

std::span<const ExchangeFormat> ExchangeFormats()
{
    return kFormats;
}

const ExchangeFormat* FindExchangeFormat(std::string_view fileName)
{
    for (const ExchangeFormat& format : kFormats) {
        for (const char* extension : format.extensions) {
            if (EndsWithIgnoringCase(fileName, extension)) return &format;
        }
    }
    return nullptr;
}

}  // namespace orvane
