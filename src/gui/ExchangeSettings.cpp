/*
 * Keeps two strings in QSettings, trimmed on writing and on reading, and fills the export options
 * from them.
 */
#include "gui/ExchangeSettings.h"

#include <QSettings>

namespace orvane::gui {
namespace {

constexpr const char* kTranslatorKey = "exchange/translator";
constexpr const char* kTeamKey = "exchange/team";

QSettings Store()
{
    // Built anew for each access, so no value is cached here.
    return QSettings(QStringLiteral("Orvane"), QStringLiteral("orvane"));
}

std::string Read(const char* key)
{
    // A key never set gives an invalid QVariant, which turns into an empty string.
    return Store().value(QString::fromLatin1(key)).toString().trimmed().toStdString();
}

void Write(const char* key, const std::string& value)
{
    Store().setValue(QString::fromLatin1(key), QString::fromStdString(value).trimmed());
}

}  // namespace

std::string TranslatorSetting()
{
    return Read(kTranslatorKey);
}
std::string TeamSetting()
{
    return Read(kTeamKey);
}
void SetTranslatorSetting(const std::string& translator)
{
    Write(kTranslatorKey, translator);
}
void SetTeamSetting(const std::string& team)
{
    Write(kTeamKey, team);
}

ExportOptions ExportOptionsFromSettings()
{
    // Fields not assigned here keep the defaults of ExportOptions.
    ExportOptions options;
    options.translator = TranslatorSetting();
    options.team = TeamSetting();
    return options;
}

}  // namespace orvane::gui
