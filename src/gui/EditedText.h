#pragma once

#include "base/Bytes.h"

#include <QString>

#include <optional>
#include <string>
#include <string_view>

namespace orvane {
class Shell;
}

namespace orvane::gui {

// The bytes a box in the code-page view (View > "Show stored bytes") holds,
// or nothing when a character cannot be stored; that is reported through
// `shell`, named by the dialog's `caption`.
std::optional<Bytes> StoredBytesOfBox(Shell& shell, const QString& text, const char* caption);

// Reports why a typed text could not be stored, when it could not (`refusal`
// is empty when it could).
void ReportTypingRefusal(Shell& shell, const std::string& refusal, const char* caption);

// What an editor's box now holds, handed to its model (the phrase editor's or
// the name editor's) in the view the box shows: the stored bytes to
// `setStored`, or what the translator typed, in UTF-8, to `setTyped`. A text
// that cannot be stored is reported, and the model keeps what the box held
// before.
template <typename Model>
void PassEditedText(Shell& shell, bool storedBytesShown, const QString& text, const char* caption, Model& model,
                    void (Model::*setStored)(ByteView), void (Model::*setTyped)(std::string_view))
{
    if (storedBytesShown) {
        if (const std::optional<Bytes> stored = StoredBytesOfBox(shell, text, caption)) (model.*setStored)(*stored);
        return;
    }
    (model.*setTyped)(text.toStdString());
    ReportTypingRefusal(shell, model.fields().typingRefusal, caption);
}

}  // namespace orvane::gui
