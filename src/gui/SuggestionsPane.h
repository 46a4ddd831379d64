#pragma once

#include "shell/AppState.h"
#include "shell/LiveMemory.h"

#include <QString>
#include <QWidget>

#include <vector>

class QLabel;

namespace orvane::gui {

// The translation memory's suggestions for the phrase being edited, shown
// under the original in the phrase editor: at most nine rows, best first,
// each with its score, its translation and where it comes from, and for a
// fuzzy one its original with the parts that differ from this phrase's
// highlighted; above them the glossary's terms found in the original,
// underlined, with their translations. Ctrl+1 ... Ctrl+9 anywhere in the
// window that holds the pane (or a click on a row) chooses suggestion N:
// Chosen() hands its typed text to the editor, which lays it out as any
// typing. The best, when it is an equal original at 100, is Ctrl+1.
class SuggestionsPane : public QWidget {
    Q_OBJECT
public:
    SuggestionsPane(const AppState& state, QWidget* window);

    // Shows the suggestions and terms for phrase `line` (from 1) of the
    // script the phrase list shows, whose original is `original`.
    void ShowFor(std::uint32_t line, const std::string& original);

    const std::vector<Suggestion>& Shown() const { return shown_; }
    // The glossary row's rich text (the original with the terms underlined).
    QString TermsText() const;

    // Takes suggestion `number` (from 1), as Ctrl+number does.
    void Choose(int number);

signals:
    void Chosen(const QString& typedText);

private:
    void ShowTerms(const std::string& original);
    void ShowSuggestions();

    const AppState& state_;
    LiveMemory memory_;
    std::vector<Suggestion> shown_;
    QLabel* caption_;
    QLabel* terms_;
    std::vector<QLabel*> rows_;
};

// The text as rich text with each span (code points) wrapped in `open` and `close`.
QString MarkedHtml(const std::string& utf8, const std::vector<TextSpan>& spans, const QString& open,
                   const QString& close);

}  // namespace orvane::gui
