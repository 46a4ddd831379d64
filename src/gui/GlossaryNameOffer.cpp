/*
 * A button that offers the glossary's first translation of a speaker's name and emits it when
 * clicked; it stays hidden while there is none.
 */
#include "gui/GlossaryNameOffer.h"

#include "base/Errors.h"
#include "shell/GlossaryFile.h"

#include <QStringList>

namespace orvane::gui {

GlossaryNameOffer::GlossaryNameOffer(const AppState& state, QWidget* parent) : QPushButton(parent), state_(state)
{
    setObjectName(QStringLiteral("GlossaryName"));
    // Inside a dialog a push button is auto-default, so Enter could press it.
    setAutoDefault(false);
    setText(QStringLiteral("&Glossary"));
    hide();
    connect(this, &QPushButton::clicked, this, [this] { emit Chosen(offered_); });
}

void GlossaryNameOffer::ShowFor(const std::string& originalSpeaker)
{
    std::vector<std::string> translations;
    try {
        // The glossary is loaded on each call. If that throws an Error, the list stays empty and
        // the button hides.
        translations = GlossaryTranslationsOfName(LoadGlossary(state_), originalSpeaker);
    } catch (const Error&) {
        // A glossary that cannot be read offers nothing here; qa and the phrase editor say why.
    }
    if (translations.empty()) {
        offered_.clear();
        hide();
        return;
    }
    offered_ = QString::fromStdString(translations.front());
    QString shown = offered_;
    // A single ampersand would mark a shortcut, so "A & B" becomes "A && B" on the button, while
    // offered_ keeps the plain name.
    setText(QStringLiteral("&Glossary: %1").arg(shown.replace(QLatin1Char('&'), QStringLiteral("&&"))));
    QStringList all;
    for (const std::string& translation : translations) all << QString::fromStdString(translation);
    setToolTip(QStringLiteral("The glossary's translation of this name (%1)").arg(all.join(QStringLiteral(", "))));
    show();
}

}  // namespace orvane::gui
