/*
 * Finds quotes in a translated line that do not fit a chosen style. One table ties each style to
 * its name and its marks, and both the name conversions and the check read it. QuoteStyleProblem
 * walks the line once with two depth counters and stops at the first misfit; JapaneseQuotesProblem
 * needs no style and stops at the first corner bracket.
 */
#include "text/QuoteStyle.h"

#include "base/Utf8.h"

#include <array>

namespace orvane {

namespace {

struct QuotePairs {
    QuoteStyle style;
    std::string_view name;
    char32_t open, close;            // the outer pair
    char32_t innerOpen, innerClose;  // allowed inside it; 0 when none is
};

// PairsOf falls back to the first row, so the default style has to stay there.
constexpr std::array<QuotePairs, 3> kStyles = {{
    {QuoteStyle::Guillemets, "«»", U'«', U'»', U'„', U'“'},
    {QuoteStyle::German, "„“", U'„', U'“', 0, 0},
    {QuoteStyle::English, "“”", U'“', U'”', 0, 0},
}};

constexpr std::u32string_view kDoubleQuotes = U"\"«»„“”";

const QuotePairs& PairsOf(QuoteStyle style)
{
    for (const QuotePairs& pairs : kStyles) {
        if (pairs.style == style) return pairs;
    }
    return kStyles.front();
}

std::string Shown(const QuotePairs& pairs)
{
    return Utf8Of(pairs.open) + " " + Utf8Of(pairs.close);
}

}  // namespace

std::string_view QuoteStyleName(QuoteStyle style)
{
    return PairsOf(style).name;
}

std::optional<QuoteStyle> QuoteStyleFromName(std::string_view name)
{
    for (const QuotePairs& pairs : kStyles) {
        if (pairs.name == name) return pairs.style;
    }
    return std::nullopt;
}

std::optional<std::string> QuoteStyleProblem(std::string_view typed, QuoteStyle style)
{
    const QuotePairs& pairs = PairsOf(style);
    // In «а „б“ в» outer goes to 1 at «, inner to 1 at „ and back to 0 at “, and outer to 0 at ».
    int outer = 0;  // outer quotes open
    int inner = 0;  // inner quotes open inside them
    for (std::size_t at = 0; at < typed.size();) {
        const char32_t c = NextCodePoint(typed, at);
        // Only double quotes get past this line, so c is not 0 below and cannot match the zero
        // inner pair of a style that has none.
        if (kDoubleQuotes.find(c) == std::u32string_view::npos) continue;
        // The inner pair first: in the German style the closing outer quote
        // is the Guillemets style's closing inner one.
        if (outer > 0 && c == pairs.innerClose && inner > 0) {
            --inner;
        } else if (outer > 0 && c == pairs.innerOpen) {
            ++inner;
        } else if (c == pairs.close && outer > 0) {
            --outer;
            // A closed outer quote takes its open inner ones with it, so the unpaired „ in «а „б»
            // is not reported here.
            inner = 0;
        } else if (c == pairs.open) {
            ++outer;
        } else if (c == pairs.close) {
            continue;  // a closing quote with none open: the brackets check's finding
        } else if (c == pairs.innerOpen) {
            return "quote " + Utf8Of(c) + " outside " + Shown(pairs);
        } else {
            // Reached by the straight quote, by marks of other styles, and by an inner closing
            // quote with no inner one open, such as the “ in «а“».
            return "quote " + Utf8Of(c) + " where the style is " + Shown(pairs);
        }
    }
    return std::nullopt;
}

std::optional<std::string> JapaneseQuotesProblem(std::string_view typed)
{
    for (std::size_t at = 0; at < typed.size();) {
        const char32_t c = NextCodePoint(typed, at);
        if (c == U'「' || c == U'」' || c == U'『' || c == U'』') {
            return "Japanese quotes " + Utf8Of(c) + " left in the translation";
        }
    }
    return std::nullopt;
}

}  // namespace orvane
