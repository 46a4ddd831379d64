#pragma once

#include <QSize>

namespace orvane::gui {

// The view choices the desktop tool remembers from one run to the next, in
// Qt's settings store (QSettings, organisation "Orvane", application
// "orvane"), apart from "rv.ini", whose format is fixed.

// View > "Show stored bytes": the phrase list and both editors show the
// lossless byte view (gui/StoredText.h) instead of the readable one.
bool StoredBytesShown();
void SetStoredBytesShown(bool shown);

// The phrase editor's "Fit typed text": what is typed is stored by Fit (on
// for a new user, then as last chosen).
bool FitTypedTextChosen();
void SetFitTypedTextChosen(bool chosen);

// View > "Ask before changing other scripts": the phrase editor asks before
// an Apply that changes the same text in other scripts (on by default).
bool AskBeforeChangingOtherScripts();
void SetAskBeforeChangingOtherScripts(bool ask);

// The phrase editor's size as the user last left it; `unset` before that.
QSize PhraseEditorSize(QSize unset);
void SetPhraseEditorSize(QSize size);

}  // namespace orvane::gui
