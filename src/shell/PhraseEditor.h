#pragma once

#include "script/Rewrite.h"
#include "shell/AppState.h"
#include "shell/DialogView.h"
#include "shell/EditorChanges.h"
#include "shell/PhraseOriginal.h"
#include "shell/ScriptBatch.h"
#include "shell/SharedSpeller.h"
#include "shell/Shell.h"
#include "shell/TypedPhrase.h"
#include "text/QuoteStyle.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace orvane {

// The colour of the length label: the new phrase as long as the old (green),
// longer (red), shorter (blue), or no text typed (black).
enum class LengthColour { Green, Red, Blue, Black };

inline constexpr const char* kUpdatingCaption = "Please Wait! Updaiting:";

// What the "Edit Phrase" dialog shows, field by field (gui/DialogWidgets.h
// names the widget of each).
struct PhraseEditorFields {
    bool visible = false;
    std::string addressLabel;  // the phrase's address: "[" + 8 hex digits + "]"
    Bytes nameLabel;           // the name prefix, not edited
    Bytes previewText;         // the old phrase, then the byte-pair preview
    Bytes editText;            // the edit box
    std::size_t length = 0;    // byte count of the new phrase
    LengthColour lengthColour = LengthColour::Green;
    bool applyEnabled = false;     // "Apply"
    bool cancelEnabled = false;    // "Cancel"
    bool editEnabled = false;      // the edit box
    bool onlyThisPhrase = false;   // "Only this phrase"; kept from one opening to the next
    bool progressVisible = false;  // the caption kUpdatingCaption
    std::string fileLabel;         // the script being processed

    // The readable face of the dialog, its default view: the texts a
    // translator works with, in UTF-8.
    PhraseOriginal original;    // the original line, with its speaker
    std::string originalNote;   // said in place of a missing original; empty when there is one
    std::string speaker;        // the phrase's speaker tag, readable
    std::string typedText;      // the edit box: the text after the tag as typed (its typed reading at opening)
    std::string pageReads;      // the new phrase as the page reads it
    std::string lengthLine;     // its length in bytes and units beside the original's
    TypingWarning warning;      // the places that will not show as typed
    std::string typingRefusal;  // why the last text typed could not be stored; empty when it was
    std::string typingNote;     // Fit's look-alikes in the text stored
    bool fitTypedText = false;  // the "Fit typed text" setting: typing is stored by Fit
    std::string quotesWarning;  // typed double quotes not of the project's style; empty when none
    QuoteStyle quoteStyle = QuoteStyle::Guillemets;  // the project's quotes (the findings panel's "Quotes")
};

// The editor's line on typed double quotes that are not `style`'s, as the
// `quotes-style` check names them: Fit stores every double quote so that it
// reads back as « », so with the « » style text Fit laid out needs no word;
// text stored as typed keeps them and is told how to lay them out:
// "quote " where the style is « » — Fit (Ctrl+L) stores it as « »".
// Empty when the quotes are the style's.
std::string QuotesWarning(std::string_view typed, QuoteStyle style, bool fitted);

// The logic of the phrase editor: it opens on a line of the phrase
// list, rebuilds the new phrase as the translator types, and on "Apply"
// records the change in the change log and replaces the phrase in the loaded
// script alone or in every script of the working directory.
class PhraseEditor {
public:
    PhraseEditor(AppState& state, Shell& shell);
    PhraseEditor(AppState& state, Shell& shell, DialogView& view);

    const PhraseEditorFields& fields() const { return fields_; }

    // Opens on line `index` of the phrase list (a double click on it, or
    // Enter in the list). Without such a line nothing happens and false is returned.
    bool Open(std::size_t index);

    // The edit text now reads `text`.
    void SetText(ByteView text);
    // The edit box of the readable view now reads `typed` (UTF-8): stored as
    // the "Fit typed text" setting says. A text that cannot be stored is
    // taken back (the box reads what it did before) and the reason kept.
    void SetTypedText(std::string_view typed);
    // The "Fit typed text" setting; turning it on lays out what was typed.
    void SetFitTypedText(bool on);
    // The project's double quotes, by which typed quotes are warned of.
    void SetQuoteStyle(QuoteStyle style);
    // "Fit" (Ctrl+L): lays out the typed text with Fit, once; the edit box
    // then reads the fitted text. False, with the reason, when Fit refuses.
    bool FitTypedTextNow();

    // "Only this phrase" ticked or not.
    void SetOnlyThisPhrase(bool checked);
    // "Apply"; does nothing while Apply is disabled.
    void Apply();
    // "Cancel": closes, nothing is written; does nothing while Cancel is disabled.
    void Cancel();

    const PhraseEntry& selected() const { return selected_; }
    const Bytes& oldPhrase() const { return oldPhrase_; }
    const Bytes& newPhrase() const { return newPhrase_; }
    SizeChange sizeChange() const { return size_; }
    const ChangeCounts& counts() const { return counts_; }

private:
    void Rebuild();
    bool StoreTyped(bool fit);
    void ShowOriginal(std::size_t index, ByteView prefix);
    void ShowFileLabel(const std::string& text);
    void Close();
    SharedSpeller& ReadingSpeller();

    AppState& state_;
    Shell& shell_;
    SilentDialogView silent_;
    DialogView& view_;

    PhraseEditorFields fields_;
    std::size_t lineIndex_ = 0;
    PhraseEntry selected_;
    Bytes oldPhrase_;
    Bytes newPhrase_;
    SizeChange size_;
    ChangeCounts counts_;
    bool typed_ = false;       // the readable box was typed in since opening
    bool fitted_ = false;      // the text typed was last stored by Fit
    std::string openingText_;  // the box as it opened: the phrase's typed reading

    // The speller of the typed reading, kept from one opening to the next so
    // that the dictionary is loaded once per game folder, not per phrase.
    std::unique_ptr<SharedSpeller> readingSpeller_;
    std::filesystem::path readingSpellerFolder_;
};

}  // namespace orvane
