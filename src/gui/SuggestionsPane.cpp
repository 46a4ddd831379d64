/*
 * Fills a pane with the memory suggestions and glossary terms for one phrase and reports the
 * suggestion the user picks. ShowFor queries LiveMemory, keeps the suggestions in shown_ and
 * redraws the terms line and a fixed set of row labels. A click on a row's link and its
 * Ctrl+number key both end in Choose, which indexes shown_, so row numbers, keys and that vector
 * must keep the same order. Phrase, glossary and memory text is HTML-escaped before it goes into a
 * rich-text label.
 */
#include "gui/SuggestionsPane.h"

#include "base/Errors.h"
#include "shell/GameRuns.h"

#include <algorithm>

#include <QKeySequence>
#include <QLabel>
#include <QShortcut>
#include <QVBoxLayout>

namespace orvane::gui {

namespace {

// Each row's key is Ctrl with one digit, made as Key_0 + number, so more than nine rows would run
// past Key_9.
constexpr int kRows = 9;

QString Escaped(std::u32string_view text)
{
    return QString::fromStdU32String(std::u32string(text)).toHtmlEscaped();
}

}  // namespace

// Works on code points because the spans count in them; UTF-8 or UTF-16 offsets would drift after
// the first longer character. Each slice is escaped by itself, since escaping the whole text first
// would shift the offsets. With "abc", a span at 1 of length 1 and brackets as `open` and `close`,
// the result is a[b]c.
QString MarkedHtml(const std::string& utf8, const std::vector<TextSpan>& spans, const QString& open,
                   const QString& close)
{
    const std::u32string text = CodePoints(utf8);
    const std::u32string_view view(text);
    QString html;
    std::size_t at = 0;
    for (const TextSpan& span : spans) {
        // Spans must come in rising order. After a span at 2 of length 3, `at` is 5, so one
        // starting at 4 is skipped, as is one that runs past the end. A skipped span loses only
        // its marking: its text is still copied.
        if (span.start < at || span.start + span.length > text.size()) continue;
        html += Escaped(view.substr(at, span.start - at)) + open + Escaped(view.substr(span.start, span.length)) +
                close;
        at = span.start + span.length;
    }
    return html + Escaped(view.substr(at));
}

SuggestionsPane::SuggestionsPane(const AppState& state, QWidget* window) : QWidget(window), state_(state)
{
    setObjectName(QStringLiteral("SuggestionsPane"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    terms_ = new QLabel(this);
    terms_->setObjectName(QStringLiteral("GlossaryTerms"));
    terms_->setTextFormat(Qt::RichText);
    terms_->setWordWrap(true);
    terms_->setToolTip(QStringLiteral("The glossary's terms in the original (glossary.csv)"));
    layout->addWidget(terms_);
    caption_ = new QLabel(this);
    caption_->setObjectName(QStringLiteral("SuggestionsCaption"));
    layout->addWidget(caption_);
    for (int number = 1; number <= kRows; ++number) {
        auto* row = new QLabel(this);
        row->setObjectName(QStringLiteral("Suggestion%1").arg(number));
        row->setTextFormat(Qt::RichText);
        row->setWordWrap(true);
        row->setToolTip(QStringLiteral("Ctrl+%1 or a click puts this translation in the box").arg(number));
        connect(row, &QLabel::linkActivated, this, [this, number] { Choose(number); });
        layout->addWidget(row);
        rows_.push_back(row);
        // The keys work wherever the focus is in the window that holds the pane.
        auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_0 + number)), window);
        shortcut->setContext(Qt::WindowShortcut);
        // The shortcuts exist for all nine rows even when fewer are shown; Choose ignores the
        // spare numbers.
        connect(shortcut, &QShortcut::activated, this, [this, number] { Choose(number); });
    }
    // Nothing has been looked up yet, so this hides the rows and sets the "No suggestions"
    // caption.
    ShowSuggestions();
}

void SuggestionsPane::ShowFor(std::uint32_t line, const std::string& original)
{
    // Emptied before the lookup, so that if it throws, Ctrl+number cannot insert a suggestion that
    // belonged to the previous phrase.
    shown_.clear();
    try {
        shown_ = memory_.SuggestionsFor(state_, ListedScriptName(state_), line);
        ShowTerms(original);
        ShowSuggestions();
    } catch (const Error& error) {
        // A glossary or memory file that cannot be read: said here, the editor goes on.
        terms_->clear();
        // Draws what was found before the failure: no rows if SuggestionsFor threw, the full list
        // if only ShowTerms did. The error goes into the caption afterwards, because
        // ShowSuggestions writes its own caption.
        ShowSuggestions();
        caption_->setText(QString::fromStdString(error.file() + ": " + error.reason()));
    }
}

void SuggestionsPane::ShowTerms(const std::string& original)
{
    const std::vector<LiveMemory::TermUse> uses = memory_.TermsIn(original);
    if (uses.empty()) {
        terms_->clear();
        terms_->hide();
        return;
    }
    std::vector<TextSpan> spans;
    QString list;
    std::vector<std::string> listed;
    for (const LiveMemory::TermUse& use : uses) {
        spans.push_back(use.span);
        // Each use adds its span, so every occurrence is underlined, but a term found twice is
        // listed with its translations once.
        if (std::find(listed.begin(), listed.end(), use.term) != listed.end()) continue;
        listed.push_back(use.term);
        QStringList translations;
        for (const std::string& translation : use.translations)
            translations << QString::fromStdString(translation).toHtmlEscaped();
        list += QStringLiteral("  <u>%1</u> = %2")
                    .arg(QString::fromStdString(use.term).toHtmlEscaped(), translations.join(QStringLiteral(" / ")));
    }
    terms_->setText(MarkedHtml(original, spans, QStringLiteral("<u>"), QStringLiteral("</u>")) +
                    QStringLiteral(" &nbsp;—") + list);
    terms_->show();
}

void SuggestionsPane::ShowSuggestions()
{
    caption_->setText(shown_.empty() ? QStringLiteral("No suggestions from the translation memory")
                                     : QStringLiteral("Suggestions (Ctrl+1 \u2026 Ctrl+%1):").arg(shown_.size()));
    for (std::size_t at = 0; at < rows_.size(); ++at) {
        QLabel* row = rows_[at];
        if (at >= shown_.size()) {
            row->clear();
            row->hide();
            continue;
        }
        const Suggestion& suggestion = shown_[at];
        // Both texts go through a single arg call, which fills %3 and %4 in one pass. With
        // separate calls, a translation that itself contains "%4" would have it replaced by the
        // source.
        QString html =
            QStringLiteral("<a href=\"use\">Ctrl+%1</a> <b>%2</b> %3 <span style=\"color:#707070\">%4</span>")
                .arg(at + 1)
                .arg(suggestion.score)
                .arg(QString::fromStdString(suggestion.translation).toHtmlEscaped(),
                     QString::fromStdString(suggestion.source).toHtmlEscaped());
        if (suggestion.score < 100) {
            html +=
                QStringLiteral("<br><span style=\"color:#505050\">%1</span>")
                    .arg(MarkedHtml(suggestion.original, suggestion.differs,
                                    QStringLiteral("<span style=\"background:#FFD966\">"), QStringLiteral("</span>")));
        }
        row->setText(html);
        row->show();
    }
}

QString SuggestionsPane::TermsText() const
{
    return terms_->text();
}

void SuggestionsPane::Choose(int number)
{
    // Zero needs the first test: it would pass the second one and then index shown_ at 0 - 1.
    if (number < 1 || static_cast<std::size_t>(number) > shown_.size()) return;
    // The plain translation is sent, not the escaped html of the row.
    emit Chosen(QString::fromStdString(shown_[static_cast<std::size_t>(number) - 1].translation));
}

}  // namespace orvane::gui
