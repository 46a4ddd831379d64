#pragma once

#include "gui/MainMenus.h"
#include "shell/ImportTranslations.h"

#include <string>

namespace orvane::gui {

class TForm1;

// File > "Export translations…": the text runs of every script, against the
// kept original, into one PO, XLIFF or CSV file (by the extension chosen),
// its header naming the translator and team of the settings.
void ExportTranslations1Click(TForm1& window, const MainMenuItem& item);

// File > "Translation team…": asks for the translator and the team the
// exported files name, and remembers them (gui/ExchangeSettings.h).
void TranslationTeam1Click(TForm1& window, const MainMenuItem& item);

// File > "Import translations…": the translations of one exchange file,
// judged first and shown as a preview (what changes, what is refused), then
// written on OK as one undoable change. The texts are laid out by Fit when
// the phrase editor's "Fit typed text" setting is on.
void ImportTranslations1Click(TForm1& window, const MainMenuItem& item);

// The preview's text: each change ("a01.scr:17: old → new", followed by
// " (mixed)" when the run still holds Japanese), each refusal
// ("FILE:LINE: refused: why"), then the counts.
std::string ImportPreviewText(const ImportReport& report);

}  // namespace orvane::gui
