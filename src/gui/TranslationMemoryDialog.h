#pragma once

#include "gui/MainMenus.h"

#include <QDialog>

class QListWidget;
class QPushButton;

namespace orvane::gui {

class TForm1;

// File > "Translation memory…": the translation-memory files of the folder
// (TMX, kept in .orvane/tm/), each with its number of units; "Add…" copies
// one in, "Remove" takes the chosen one out, "Export…" writes the game's own
// pairs as TMX for the next game, "Import glossary…" adds a TBX termbase's
// pairs to glossary.csv. The phrase editor's suggestions follow at once.
class TranslationMemoryDialog : public QDialog {
    Q_OBJECT
public:
    explicit TranslationMemoryDialog(TForm1& window);

    void Reload();

private:
    void AddClick();
    void RemoveClick();
    void ExportClick();
    void ImportGlossaryClick();

    TForm1& window_;
    QListWidget* files_;
    QPushButton* remove_;
};

void TranslationMemory1Click(TForm1& window, const MainMenuItem& item);

}  // namespace orvane::gui
