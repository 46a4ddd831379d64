/*
 * Builds a row of a text box, a hit count and a status box, and turns edits to them into the
 * Changed signal. Changed carries no data: a listener reads the filter back through Pattern and
 * Status, and ShowHits takes the resulting counts for display. Typed text reaches Changed through
 * a single-shot timer, while a new status reaches it directly.
 */
#include "gui/PhraseFilterBar.h"

#include "text/TranslationStats.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTimer>

namespace orvane::gui {

namespace {

// The status filter's choices, in the order the box lists them.
constexpr std::optional<RunStatus> kStatusChoices[] = {std::nullopt, RunStatus::Untranslated, RunStatus::Mixed,
                                                       RunStatus::Translated};

}  // namespace

PhraseFilterBar::PhraseFilterBar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PhraseFilter"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(3);
    pattern_ = new QLineEdit;
    pattern_->setObjectName(QStringLiteral("FilterEdit"));
    pattern_->setClearButtonEnabled(true);
    pattern_->setPlaceholderText(QStringLiteral("Filter: text, original or address (Ctrl+F)"));
    status_ = new QComboBox;
    status_->setObjectName(QStringLiteral("FilterStatus"));
    // These items must stay in the order of kStatusChoices, because Status uses the box's index to
    // pick from that array: index 2, "Mixed", gives RunStatus::Mixed.
    status_->addItems(
        {QStringLiteral("All"), QStringLiteral("Untranslated"), QStringLiteral("Mixed"), QStringLiteral("Translated")});
    hits_ = new QLabel;
    hits_->setObjectName(QStringLiteral("FilterHits"));
    hits_->setToolTip(QStringLiteral("The phrases the filter shows, of all the script's phrases"));
    row->addWidget(pattern_, 1);
    row->addWidget(hits_);
    row->addWidget(status_);

    debounce_ = new QTimer(this);
    debounce_->setSingleShot(true);
    debounce_->setInterval(kDebounceMilliseconds);
    connect(debounce_, &QTimer::timeout, this, &PhraseFilterBar::Changed);
    // Starting a running timer restarts it, so three keys typed 100 ms apart give one Changed, 200
    // ms after the last.
    connect(pattern_, &QLineEdit::textChanged, debounce_, qOverload<>(&QTimer::start));
    connect(status_, &QComboBox::currentIndexChanged, this, &PhraseFilterBar::Changed);
}

std::string PhraseFilterBar::Pattern() const
{
    // Trimming makes a pattern of blanks alone count as no filter in IsEmpty.
    return pattern_->text().trimmed().toStdString();
}

std::optional<RunStatus> PhraseFilterBar::Status() const
{
    const int index = status_->currentIndex();
    // Index 0 ("All") and -1 (nothing selected) both give no status.
    return index > 0 && index < static_cast<int>(std::size(kStatusChoices)) ? kStatusChoices[index] : std::nullopt;
}

bool PhraseFilterBar::IsEmpty() const
{
    return Pattern().empty() && !Status();
}

void PhraseFilterBar::Clear()
{
    {
        // Without the blockers, clearing the text would start the timer and resetting the status
        // would emit a Changed of its own.
        const QSignalBlocker patternBlocker(pattern_);
        const QSignalBlocker statusBlocker(status_);
        pattern_->clear();
        status_->setCurrentIndex(0);
    }
    // A key typed just before may have left the timer running, which would emit Changed a second
    // time.
    debounce_->stop();
    emit Changed();
}

void PhraseFilterBar::ShowHits(std::size_t shown, std::size_t total)
{
    hits_->setText(IsEmpty() ? QString()
                             : QStringLiteral("%1 of %2")
                                   .arg(QString::fromStdString(WithThousandsSeparators(shown)),
                                        QString::fromStdString(WithThousandsSeparators(total))));
}

void PhraseFilterBar::FocusPattern()
{
    pattern_->setFocus(Qt::ShortcutFocusReason);
    pattern_->selectAll();
}

}  // namespace orvane::gui
