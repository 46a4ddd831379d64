#pragma once

#include <string>

namespace orvane {

// What a dialog shows while it works through the scripts without returning
// to the user: the window repaints its file label at once, so the translator
// sees which script is being processed.
class DialogView {
public:
    virtual ~DialogView() = default;

    // The file label now reads `text` (a script's name, or empty at the end).
    virtual void FileLabelChanged(const std::string& text) = 0;
    // The dialog has finished its work and closed: a window hides at once,
    // before the closing count is reported over it.
    virtual void DialogClosed() {}
};

// For a dialog nobody watches.
class SilentDialogView : public DialogView {
public:
    void FileLabelChanged(const std::string&) override {}
};

}  // namespace orvane
