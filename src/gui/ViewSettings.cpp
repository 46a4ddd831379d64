#include "gui/ViewSettings.h"

#include <QSettings>

namespace orvane::gui {
namespace {

constexpr const char* kStoredBytesKey = "view/showStoredBytes";
constexpr const char* kFitTypedTextKey = "phraseEditor/fitTypedText";

QSettings Store()
{
    return QSettings(QStringLiteral("Orvane"), QStringLiteral("orvane"));
}

bool Read(const char* key)
{
    return Store().value(QString::fromLatin1(key), false).toBool();
}

void Write(const char* key, bool value)
{
    Store().setValue(QString::fromLatin1(key), value);
}

}  // namespace

bool StoredBytesShown() { return Read(kStoredBytesKey); }
void SetStoredBytesShown(bool shown) { Write(kStoredBytesKey, shown); }
bool FitTypedTextChosen() { return Read(kFitTypedTextKey); }
void SetFitTypedTextChosen(bool chosen) { Write(kFitTypedTextKey, chosen); }

}  // namespace orvane::gui
