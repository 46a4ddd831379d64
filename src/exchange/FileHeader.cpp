/*
 * Supplies two independent language helpers: IsLanguageCode tests the shape of a code, and
 * PluralFormsOf picks its gettext plural rule from a small table. PluralFormsOf does not validate
 * its argument, and a language not in the table gets the two-form rule.
 */
#include "exchange/FileHeader.h"

#include <algorithm>
#include <iterator>

namespace orvane {

namespace {

bool AllOf(std::string_view text, bool (*kind)(char))
{
    return std::all_of(text.begin(), text.end(), kind);
}

bool IsLower(char c)
{
    return c >= 'a' && c <= 'z';
}

bool IsUpper(char c)
{
    return c >= 'A' && c <= 'Z';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

struct PluralRule {
    const char* languages;  // blank-separated
    const char* forms;
};

// The rules gettext's own table (and translation platforms) give for the
// languages a fan translation is most often made in.
constexpr PluralRule kPluralRules[] = {
    {"ru uk be sr hr bs",
     "nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);"},
    {"pl", "nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);"},
    {"cs sk", "nplurals=3; plural=(n==1) ? 0 : (n>=2 && n<=4) ? 1 : 2;"},
    {"ja zh ko vi th id ms", "nplurals=1; plural=0;"},
    {"fr pt_BR", "nplurals=2; plural=(n > 1);"},
};

// Compares whole words, so "r" is not found in "ru uk". On the last word blank is npos, and substr
// then takes the rest.
bool ListHolds(std::string_view list, std::string_view word)
{
    while (!list.empty()) {
        const std::size_t blank = list.find(' ');
        if (list.substr(0, blank) == word) return true;
        if (blank == std::string_view::npos) break;
        list.remove_prefix(blank + 1);
    }
    return false;
}

}  // namespace

bool IsLanguageCode(std::string_view code)
{
    const std::size_t cut = code.find_first_of("_-");
    const std::string_view letters = code.substr(0, cut);
    if (letters.size() < 2 || letters.size() > 3 || !AllOf(letters, IsLower)) return false;
    if (cut == std::string_view::npos) return true;
    const std::string_view region = code.substr(cut + 1);
    // Accepts "pt_BR" and "es-419"; a script subtag as in "zh-Hant" or an empty region as in "ru_"
    // is refused.
    return (region.size() == 2 && AllOf(region, IsUpper)) || (region.size() == 3 && AllOf(region, IsDigit));
}

std::string PluralFormsOf(std::string_view language)
{
    std::string key(language);
    // The table spells regions with an underscore, so "pt-BR" must become "pt_BR" to match.
    std::replace(key.begin(), key.end(), '-', '_');
    const std::string letters = key.substr(0, key.find('_'));
    for (const PluralRule& rule : kPluralRules) {
        // The full code or its letters may match: "ru_RU" is found through "ru", while "pt_PT"
        // matches neither way and gets the default, since only "pt_BR" is listed.
        if (ListHolds(rule.languages, key) || ListHolds(rule.languages, letters)) return rule.forms;
    }
    return "nplurals=2; plural=(n != 1);";
}

}  // namespace orvane
