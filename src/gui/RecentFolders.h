#pragma once

#include <QStringList>

namespace orvane::gui {

// The game folders opened last, most recent first, kept in the desktop's own
// settings store (QSettings: organisation and application "Orvane").
class RecentFolders {
public:
    static constexpr int kMaxFolders = 8;

    static QStringList Load();
    // Puts `folder` first, once, and keeps the first kMaxFolders.
    static void Add(const QString& folder);
};

}  // namespace orvane::gui
