/*
 * Both ways of failing to store a typed text end in the shell's ReportError, so no conversion
 * Error reaches the caller.
 */
#include "gui/EditedText.h"

#include "base/Errors.h"
#include "gui/StoredText.h"
#include "shell/Shell.h"

namespace orvane::gui {

std::optional<Bytes> StoredBytesOfBox(Shell& shell, const QString& text, const char* caption)
{
    try {
        return TypedTextAsBytes(text, caption);
    } catch (const Error& error) {
        shell.ReportError(error);
        return std::nullopt;
    }
}

void ReportTypingRefusal(Shell& shell, const std::string& refusal, const char* caption)
{
    // Wrapped as an InputError, because ReportError takes an error object.
    if (!refusal.empty()) shell.ReportError(InputError(caption, refusal));
}

}  // namespace orvane::gui
