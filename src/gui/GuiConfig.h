#pragma once

#include <QString>
#include <QStringList>

namespace orvane::gui {

// The support page of the program's makers, opened online by "Support page".
// This is the one place the address is kept.
inline constexpr const char* kDefaultSupportPage = "https://vemko.example.org/orlisk/support.htm";

// What the desktop tool takes from its installation rather than from the
// working directory.
struct GuiConfig {
    QString supportPageAddress = QString::fromLatin1(kDefaultSupportPage);
    // Folders holding the installed help pages, tried in order when a help
    // page is missing from the working directory.
    QStringList installedHelpFolders;
};

// The folders where an installed or freshly built program finds its help pages.
QStringList DefaultHelpFolders();

}  // namespace orvane::gui
