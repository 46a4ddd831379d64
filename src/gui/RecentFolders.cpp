/*
 * Keeps a short list of folders in QSettings; Add rewrites the whole list that Load returns, which
 * is empty while nothing has been stored.
 */
#include "gui/RecentFolders.h"

#include <QSettings>

namespace orvane::gui {

namespace {

constexpr const char* kKey = "recentFolders";
constexpr const char* kName = "Orvane";

}  // namespace

QStringList RecentFolders::Load()
{
    const QSettings store(QString::fromLatin1(kName), QString::fromLatin1(kName));
    return store.value(QString::fromLatin1(kKey)).toStringList();
}

void RecentFolders::Add(const QString& folder)
{
    QStringList folders = Load();
    // Adding B to A, B, C gives B, A, C.
    folders.removeAll(folder);
    folders.prepend(folder);
    while (folders.size() > kMaxFolders) folders.removeLast();
    QSettings store(QString::fromLatin1(kName), QString::fromLatin1(kName));
    store.setValue(QString::fromLatin1(kKey), folders);
}

}  // namespace orvane::gui
