#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orvane {

// The double quotes a project writes Russian with: the outer pair, and the
// pair allowed inside it (quotes within a quotation).
enum class QuoteStyle {
    Guillemets,  // « » with „ “ inside: the Russian typesetter's rule, the default
    German,      // „ “
    English,     // “ ”
};

// The style's name as a setting holds it ("«»", "„“", "“”"), and back;
// nothing for a name that is no style.
std::string_view QuoteStyleName(QuoteStyle style);
std::optional<QuoteStyle> QuoteStyleFromName(std::string_view name);

// `quotes-style` on a translation as it was typed (UTF-8): the first double
// quote that is not the style's (the straight quote is never one), or an
// inner pair's quote outside the outer pair, named with the style:
// quote " where the style is « »; quote „ outside « ».
// Fit stores every double quote alike, so that the page reads them as « »;
// the check sees what was typed in text stored without Fit.
std::optional<std::string> QuoteStyleProblem(std::string_view typed, QuoteStyle style);

// The Japanese corner brackets 「」『』 left in a translated line.
std::optional<std::string> JapaneseQuotesProblem(std::string_view typed);

}  // namespace orvane
