#pragma once

#include <QString>

namespace orvane::gui {

// Commands whose procedures this build of the tool does not hold yet: the
// menu item stands and says so when chosen.
QString CommandNotInThisBuild(const QString& caption);

}  // namespace orvane::gui
