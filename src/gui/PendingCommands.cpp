/*
 * Quotes the menu caption inside a fixed sentence for the user.
 */
#include "gui/PendingCommands.h"

namespace orvane::gui {

QString CommandNotInThisBuild(const QString& caption)
{
    return QStringLiteral("\"%1\" is not available in this build of the program.").arg(caption);
}

}  // namespace orvane::gui
