#pragma once

#include "shell/ExportTranslations.h"

#include <string>

namespace orvane::gui {

// Who the exchange files name in their PO header, remembered in Qt's
// settings store beside the view choices: the translator (Last-Translator)
// and the team (Language-Team). Empty when never set, and then the export's
// own defaults apply (the account's name, the game folder's name).
std::string TranslatorSetting();
std::string TeamSetting();
void SetTranslatorSetting(const std::string& translator);
void SetTeamSetting(const std::string& team);

// The export options the desktop tool exports with: one file, the language
// ru, the translator and team of the settings.
ExportOptions ExportOptionsFromSettings();

}  // namespace orvane::gui
