/*
 * Maps a typed character to the forms the page may show for it, by offset for ASCII and by a small
 * table for look-alikes.
 */
#include "text/StandIns.h"

namespace orvane {

namespace {

struct LookAlikePair {
    char32_t typed;
    char32_t shown;
};

constexpr LookAlikePair kLookAlikes[] = {
    {U'«', U'“'}, {U'»', U'”'}, {U'„', U'“'}, {U'—', U'―'}, {U'–', U'―'}, {U'"', U'”'}, {U'\'', U'’'},
};

}  // namespace

char32_t FullWidthForm(char32_t ascii)
{
    if (ascii == U' ') return U'\u3000';
    // '!' (0x21) lands on U+FF01, 'A' (0x41) on U+FF21.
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

bool ShowsAsTyped(char32_t shown, char32_t typed)
{
    // Both lookups return 0 for no form, so a shown 0 must not match through them.
    return shown == typed || (shown != 0 && (shown == FullWidthForm(typed) || shown == LookAlike(typed)));
}

}  // namespace orvane
