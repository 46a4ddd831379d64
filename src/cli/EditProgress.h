#pragma once

#include "cli/PackProgress.h"
#include "shell/DialogView.h"

#include <string>

namespace orvane::cli {

// The editors' file label on the command line: a step of the progress shell
// for each script being processed, so that on a terminal the scripts of a
// change advance one bar and elsewhere each is a line of its own on stderr;
// nothing at all with --quiet.
class EditProgress : public DialogView {
public:
    EditProgress(PackProgressShell& shell, bool quiet) : shell_(shell), quiet_(quiet) {}
    void FileLabelChanged(const std::string& text) override;

private:
    PackProgressShell& shell_;
    bool quiet_;
};

}  // namespace orvane::cli
