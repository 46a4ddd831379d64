#pragma once

#include "shell/DialogView.h"

#include <string>

namespace orvane::cli {

// The editors' file label on the command line: one line on stderr for each
// script being processed, as the progress window's step lines are.
class EditProgress : public DialogView {
public:
    void FileLabelChanged(const std::string& text) override;
};

}  // namespace orvane::cli
