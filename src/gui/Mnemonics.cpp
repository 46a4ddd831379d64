/*
 * Gives each menu caption an Alt letter not yet used by the same picker, and doubles a literal '&'
 * first so that only the inserted one acts as a mnemonic.
 */
#include "gui/Mnemonics.h"

namespace orvane::gui {

namespace {

bool StartsWord(const QString& text, qsizetype at)
{
    return at == 0 || !text[at - 1].isLetterOrNumber();
}

}  // namespace

QString MnemonicPicker::Mark(const QString& caption)
{
    // After "Open" takes 'o', "Options" finds no free word start, so the second pass picks 'p' and
    // returns "O&ptions".
    const QString shown = EscapeMnemonics(caption);
    qsizetype chosen = -1;
    for (const bool wordStartsOnly : {true, false}) {
        for (qsizetype at = 0; at < shown.size() && chosen < 0; ++at) {
            const QChar letter = shown[at];
            if (!letter.isLetterOrNumber() || taken_.contains(letter.toLower())) continue;
            if (wordStartsOnly && !StartsWord(shown, at)) continue;
            chosen = at;
        }
    }
    if (chosen < 0) return shown;
    taken_ += shown[chosen].toLower();
    return shown.left(chosen) + u'&' + shown.mid(chosen);
}

QString EscapeMnemonics(QString text)
{
    return text.replace(u'&', QStringLiteral("&&"));
}

}  // namespace orvane::gui
