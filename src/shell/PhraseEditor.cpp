#include "shell/PhraseEditor.h"

#include "render/ReadableText.h"
#include "shell/ScriptView.h"
#include "shell/SharedSpeller.h"
#include "text/NamePrefix.h"
#include "text/PhraseLookup.h"
#include "text/RunText.h"
#include "text/TypedNotation.h"

namespace orvane {

namespace {

// Equal length is tested first, so grow decides only between unequal lengths: from 20 bytes to 24
// gives red, from 20 to 18 gives blue.
LengthColour ColourOf(SizeChange size)
{
    if (size.delta == 0) return LengthColour::Green;
    return size.grow ? LengthColour::Red : LengthColour::Blue;
}

}  // namespace

std::string QuotesWarning(std::string_view typed, QuoteStyle style, bool fitted)
{
    const std::optional<std::string> problem = QuoteStyleProblem(typed, style);
    if (!problem) return "";
    if (style != QuoteStyle::Guillemets) return *problem;
    if (fitted) return "";
    return *problem + " \u2014 Fit (Ctrl+L) stores it as \u00AB \u00BB";
}

// view_ refers to the editor's own silent_, which is declared before it and is therefore already
// constructed here.
PhraseEditor::PhraseEditor(AppState& state, Shell& shell) : state_(state), shell_(shell), view_(silent_) {}

PhraseEditor::PhraseEditor(AppState& state, Shell& shell, DialogView& view) : state_(state), shell_(shell), view_(view)
{
}

bool PhraseEditor::Open(std::size_t index)
{
    const PhraseList& list = state_.phrases;
    if (fields_.visible || index >= list.lines.size() || index >= list.entries.size()) return false;
    lineIndex_ = index;
    selected_ = list.entries[index];
    shell_.SetBusy(true);

    oldPhrase_ = PhraseOfListLine(list, index);
    const Bytes prefix = FindNamePrefix(oldPhrase_);
    ShowOriginal(index, prefix);

    fields_.visible = true;
    fields_.addressLabel = list.lines[index].substr(0, 10);
    fields_.nameLabel = prefix;
    fields_.editText.assign(oldPhrase_.begin() + static_cast<std::ptrdiff_t>(prefix.size()), oldPhrase_.end());
    Rebuild();
    fields_.editEnabled = true;
    fields_.cancelEnabled = true;
    fields_.applyEnabled = false;
    fields_.length = oldPhrase_.size();
    fields_.lengthColour = LengthColour::Green;
    fields_.previewText = oldPhrase_;
    fields_.lengthLine = LengthBesideOriginal(oldPhrase_.size(), fields_.original);
    fields_.fileLabel.clear();
    return true;
}

// The readable face on opening: the original beside the phrase, and the
// phrase's own text read as Japanese while it is still the original.
void PhraseEditor::ShowOriginal(std::size_t index, ByteView prefix)
{
    fields_.original = OriginalOfListLine(state_, index);
    fields_.originalNote = OriginalNote(fields_.original);
    fields_.speaker = TypedTagReading(prefix);
    fields_.typedText = TypedTextReading(oldPhrase_, fields_.original, &ReadingSpeller());
    openingText_ = fields_.typedText;
    fields_.warning = {};
    fields_.typingRefusal.clear();
    fields_.typingNote.clear();
    fields_.quotesWarning.clear();
    typed_ = false;
}

SharedSpeller& PhraseEditor::ReadingSpeller()
{
    if (!readingSpeller_ || readingSpellerFolder_ != state_.workDir) {
        readingSpeller_ = std::make_unique<SharedSpeller>(state_.workDir);
        readingSpellerFolder_ = state_.workDir;
    }
    return *readingSpeller_;
}

void PhraseEditor::SetTypedText(std::string_view typed)
{
    if (!fields_.visible || !fields_.editEnabled) return;
    // The previous text is kept so that a refused one can be taken back. StoreTyped reads
    // typedText, so the new text has to be in place before the call.
    std::string before = std::move(fields_.typedText);
    fields_.typedText = typed;
    typed_ = true;
    if (!StoreTyped(fields_.fitTypedText)) fields_.typedText = std::move(before);
}

void PhraseEditor::SetQuoteStyle(QuoteStyle style)
{
    fields_.quoteStyle = style;
    if (typed_ && fields_.visible) fields_.quotesWarning = QuotesWarning(fields_.typedText, style, fitted_);
}

void PhraseEditor::SetFitTypedText(bool on)
{
    fields_.fitTypedText = on;
    // Without typing since opening there is nothing to lay out, and the phrase keeps its bytes. A
    // refusal here leaves its reason in typingRefusal.
    if (on && typed_ && fields_.visible && fields_.editEnabled) StoreTyped(true);
}

bool PhraseEditor::FitTypedTextNow()
{
    if (!fields_.visible || !fields_.editEnabled) return false;
    typed_ = true;
    // The box keeps what was typed: Fit changes the bytes stored and what
    // the page reads, never the text.
    return StoreTyped(true);
}

bool PhraseEditor::StoreTyped(bool fit)
{
    const std::size_t prefixSize = fields_.nameLabel.size();
    if (fields_.typedText == openingText_) {
        // Typed back to what the phrase reads: the phrase as it is.
        fields_.typingRefusal.clear();
        fields_.typingNote.clear();
        fields_.quotesWarning.clear();
        fields_.editText.assign(oldPhrase_.begin() + static_cast<std::ptrdiff_t>(prefixSize), oldPhrase_.end());
        Rebuild();
        return true;
    }
    const StoredTyping stored = StoreTypedText(fields_.typedText, fit);
    fields_.typingRefusal = stored.refusal.value_or("");
    if (stored.refusal) return false;
    fields_.typingNote.clear();
    for (const std::string& note : stored.notes) {
        fields_.typingNote += (fields_.typingNote.empty() ? "" : "; ") + note;
    }
    fields_.editText = stored.stored;
    Rebuild();
    // Text naming bytes ("\xNN") is stored as typed even with Fit.
    fitted_ = fit && TypedCharacters(fields_.typedText).has_value();
    fields_.quotesWarning = QuotesWarning(fields_.typedText, fields_.quoteStyle, fitted_);
    fields_.warning = WarnOfUnshowable(ByteView(newPhrase_).subspan(prefixSize), fields_.typedText);
    return true;
}

// Takes bytes for the edit text directly, without the conversion of StoreTyped; typedText keeps
// what it held.
void PhraseEditor::SetText(ByteView text)
{
    if (!fields_.visible || !fields_.editEnabled) return;
    fields_.editText.assign(text.begin(), text.end());
    Rebuild();
}

// The new phrase is the name prefix followed by the edit text, with the
// lead-byte rule applied to the whole; the preview shows the prefix and then
// the byte pairs of the whole new phrase.
void PhraseEditor::Rebuild()
{
    newPhrase_ = ComposePhrase(fields_.nameLabel, fields_.editText);

    fields_.previewText = fields_.nameLabel;
    const Bytes pairs = BytePairPreview(newPhrase_);
    fields_.previewText.insert(fields_.previewText.end(), pairs.begin(), pairs.end());
    fields_.length = newPhrase_.size();
    size_ = SizeChangeBetween(oldPhrase_.size(), newPhrase_.size());
    fields_.lengthColour = ColourOf(size_);
    // A prefix alone is no phrase to apply: with empty edit text Apply is off and black replaces
    // the colour set from the size change.
    fields_.applyEnabled = !fields_.editText.empty();
    if (fields_.editText.empty()) fields_.lengthColour = LengthColour::Black;
    // The whole phrase is passed as both run and part, so the speaker tag is included in what is
    // shown.
    fields_.pageReads = ReadablePart(newPhrase_, newPhrase_, fields_.original);
    fields_.lengthLine = LengthBesideOriginal(newPhrase_.size(), fields_.original);
    fields_.warning = {};
}

void PhraseEditor::SetOnlyThisPhrase(bool checked)
{
    fields_.onlyThisPhrase = checked;
}

void PhraseEditor::Apply()
{
    if (!fields_.visible || !fields_.applyEnabled) return;
    // The phrase is padded to whole units here too, so that the dialog shows
    // the length that is written.
    PadToWholeUnits(newPhrase_);
    // Padding may have lengthened newPhrase_ since Rebuild, so the size change is taken again.
    size_ = SizeChangeBetween(oldPhrase_.size(), newPhrase_.size());

    // With these three off, an edit, a second Apply or a Cancel arriving while the files are
    // processed returns at its own check.
    fields_.applyEnabled = false;
    fields_.cancelEnabled = false;
    fields_.editEnabled = false;
    fields_.progressVisible = true;
    const ChangeResult result =
        ApplyPhraseChange(state_, shell_, {lineIndex_, selected_, oldPhrase_, newPhrase_, fields_.onlyThisPhrase},
                          [this](const std::string& name) { ShowFileLabel(name); });
    if (result.end == ChangeEnd::NotStarted) {
        // Nothing was written: the dialog stays as it was.
        fields_.applyEnabled = true;
        fields_.cancelEnabled = true;
        fields_.editEnabled = true;
        fields_.progressVisible = false;
        return;
    }
    // After a failed file the dialog closes all the same, so that the main
    // window is usable again, but the closing count is not shown.
    counts_ = result.counts;
    // The dialog closes before the reload, and the message comes last, when the list already shows
    // the script as its file now stands.
    Close();
    RefreshLoadedScript(state_, shell_);
    if (result.end == ChangeEnd::Finished) shell_.ShowMessage(PhrasesChangedMessage(counts_));
}

void PhraseEditor::ShowFileLabel(const std::string& text)
{
    // The field is set before the view is told, so a view that reads fields() finds the new text.
    fields_.fileLabel = text;
    view_.FileLabelChanged(text);
}

void PhraseEditor::Close()
{
    ShowFileLabel("");
    fields_.progressVisible = false;
    fields_.visible = false;
    view_.DialogClosed();
    shell_.SetBusy(false);
}

void PhraseEditor::Cancel()
{
    if (!fields_.visible || !fields_.cancelEnabled) return;
    fields_.visible = false;
    shell_.SetBusy(false);
}

}  // namespace orvane
