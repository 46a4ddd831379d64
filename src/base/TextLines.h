#pragma once

#include "base/Bytes.h"

#include <cstdint>
#include <optional>
#include <string>

namespace orvane {

// Reads a text file of the tool's own ("rv.ini", change logs) line by line.
// A line ends at CR (an LF right after it belongs to the line end) or, for
// `LineEnds::CrOrLf`, at a lone LF too. The byte 0x1A, or the physical end
// of the data, ends the text: nothing after it is read.
enum class LineEnds {
    CrOrLf,  // the settings file: a lone LF ends a line
    Cr,      // the change log: a lone LF is a byte of the line
};

class TextLineReader {
public:
    explicit TextLineReader(Bytes text, LineEnds ends = LineEnds::CrOrLf);

    // True when no byte is left before the end of the text.
    bool AtEnd() const;

    // The next line without its line end (an empty string at the end).
    std::string ReadLine();

    // A decimal integer after skipping blanks, tabs and line ends; the rest of
    // its line is passed over. Returns nothing when the text there is not a
    // number (or the text has ended); the line is passed over all the same.
    std::optional<std::int32_t> ReadIntegerLine();

private:
    void SkipLineEnd();
    bool EndsLine(std::uint8_t byte) const;

    Bytes text_;
    LineEnds ends_;
    std::size_t end_ = 0;  // where the text ends: at 0x1A or the data's end
    std::size_t pos_ = 0;
};

// The whole-number conversion of a settings value line: optional leading
// blanks, an optional sign, then decimal digits or a hexadecimal number
// written "$1F" or "0x1F"; nothing may follow. Out of 32-bit range fails.
std::optional<std::int32_t> ParseInteger(const std::string& text);

// The text of the conversion error: "'<text>' is not a valid integer value".
std::string NotAnIntegerMessage(const std::string& text);

}  // namespace orvane
