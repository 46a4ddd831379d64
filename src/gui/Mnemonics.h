#pragma once

#include <QString>

namespace orvane::gui {

// Alt+letter access to the items of one menu, or to the menus of the menu
// bar: each caption gets a mnemonic ('&' before a letter) that no caption
// before it in the same menu took, so the visible text stays as it is and
// only the underline (shown while Alt is held) is added. The letter is the
// first free one that starts a word, else the first free letter or digit;
// a caption with no free letter stays without.
class MnemonicPicker {
public:
    QString Mark(const QString& caption);

private:
    QString taken_;  // the letters already given, lower case
};

// A text shown in a menu or on a button as it is: a '&' doubled, so that it
// is not read as a mnemonic ("Tom & Mei" stays so).
QString EscapeMnemonics(QString text);

}  // namespace orvane::gui
