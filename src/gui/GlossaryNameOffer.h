#pragma once

#include "shell/AppState.h"

#include <QPushButton>

#include <string>

namespace orvane::gui {

// In the name editor: the glossary's translation of the speaker's name, as a
// button that puts it in the name box ("Glossary: Сёта"); hidden when
// glossary.csv has no line for the name. Several translations: the first is
// offered, the rest named in the tooltip.
class GlossaryNameOffer : public QPushButton {
    Q_OBJECT
public:
    GlossaryNameOffer(const AppState& state, QWidget* parent);

    // Looks the original speaker's name up in the folder's glossary.
    void ShowFor(const std::string& originalSpeaker);

signals:
    void Chosen(const QString& name);

private:
    const AppState& state_;
    QString offered_;
};

}  // namespace orvane::gui
