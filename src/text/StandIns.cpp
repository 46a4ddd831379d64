/*
 * Maps characters between the form typed and the form shown on the page, through two small tables
 * and the fixed distance between ASCII and its full-width block. FullWidthForm and LookAlike go
 * from typed to shown and give 0 for no form; ReadBackForm goes back, and ShowsAsTyped tries the
 * forward forms one after another.
 */
#include "text/StandIns.h"

namespace orvane {

namespace {

// In kReadBackForms the fields run the other way: `typed` holds the character found on the page
// and `shown` the one given back.
struct LookAlikePair {
    char32_t typed;
    char32_t shown;
};

constexpr LookAlikePair kLookAlikes[] = {
    {U'«', U'“'}, {U'»', U'”'}, {U'„', U'“'}, {U'—', U'―'}, {U'–', U'―'}, {U'"', U'”'}, {U'\'', U'’'}, {U'‘', U'’'},
};

// The forms Fit stores alike, each read back as the one form a translator of
// Russian types: the quotes « » and ', the dash —.
constexpr LookAlikePair kReadBackForms[] = {
    {U'„', U'«'}, {U'“', U'«'}, {U'"', U'»'}, {U'”', U'»'}, {U'‘', U'\''}, {U'’', U'\''}, {U'–', U'—'}, {U'―', U'—'},
};

bool IsOpeningBracket(char32_t character)
{
    return character == U'(' || character == U'[' || character == U'{' || character == U'«' || character == U'„' ||
           character == U'“' || character == U'‘';
}

}  // namespace

char32_t FullWidthForm(char32_t ascii)
{
    if (ascii == U' ') return U'\u3000';
    // The letter A, 0x41, becomes 0xFF21.
    if (ascii > U' ' && ascii < 0x7F) return ascii - 0x21 + 0xFF01;
    return 0;
}

char32_t LookAlike(char32_t typed)
{
    for (const LookAlikePair& pair : kLookAlikes) {
        if (pair.typed == typed) return pair.shown;
    }
    return 0;
}

char32_t OpeningLookAlike(char32_t typed)
{
    return typed == U'"' ? U'“' : LookAlike(typed);
}

bool OpensWord(char32_t before)
{
    return before == 0 || before == U' ' || before == U'\u3000' || IsOpeningBracket(before);
}

char32_t ReadBackForm(char32_t shown)
{
    if (shown == U'\u3000') return U' ';
    if (shown >= 0xFF01 && shown <= 0xFF5E) return shown - 0xFF01 + 0x21;
    if (shown >= 0x80 && shown < 0x2000) return shown;  // letters: no form of the table lies here
    for (const LookAlikePair& pair : kReadBackForms) {
        if (pair.typed == shown) return pair.shown;
    }
    return shown;
}

bool ShowsAsTyped(char32_t shown, char32_t typed)
{
    // A `shown` of 0 must not match through a form, since the functions return 0 for a character
    // that has none.
    return shown == typed || (shown != 0 && (shown == FullWidthForm(typed) || shown == LookAlike(typed) ||
                                             shown == OpeningLookAlike(typed)));
}

}  // namespace orvane
