#include "gui/GuiConfig.h"

#include <QCoreApplication>
#include <QDir>

namespace orvane::gui {

QStringList DefaultHelpFolders()
{
    const QDir programDir(QCoreApplication::applicationDirPath());
    QStringList folders;
    // Installed: <prefix>/bin/orvane and <prefix>/share/orvane/help.
    folders << QDir::cleanPath(programDir.absoluteFilePath(QStringLiteral("../share/orvane/help")));
    folders << QStringLiteral(ORVANE_INSTALLED_HELP_DIR);
    // Built but not installed: the help pages copied beside the program.
    folders << programDir.absoluteFilePath(QStringLiteral("help"));
    folders.removeDuplicates();
    return folders;
}

}  // namespace orvane::gui
