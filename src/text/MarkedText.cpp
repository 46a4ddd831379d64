/*
 * Copies the text in one pass and puts the marks around the spans, whose positions count code
 * points, not bytes.
 */
#include "text/MarkedText.h"

namespace orvane {

std::string MarkedText(std::string_view utf8, std::span<const TextSpan> spans)
{
    const std::u32string text = CodePoints(utf8);
    std::u32string marked;
    std::size_t at = 0;
    for (const TextSpan& span : spans) {
        // Spans must come in ascending order: one that starts before the last marked one ends, or
        // runs past the text, stays unmarked.
        if (span.start < at || span.start + span.length > text.size()) continue;
        marked.append(text, at, span.start - at);
        marked += U'\u27EA';
        marked.append(text, span.start, span.length);
        marked += U'\u27EB';
        at = span.start + span.length;
    }
    marked.append(text, at);
    return Utf8OfCodePoints(marked);
}

}  // namespace orvane
