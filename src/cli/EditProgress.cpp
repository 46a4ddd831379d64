/*
 * Turns each file name an edit reports into a captioned step of the progress shell, dropping empty
 * names.
 */
#include "cli/EditProgress.h"

#include "shell/PhraseEditor.h"

namespace orvane::cli {

void EditProgress::FileLabelChanged(const std::string& text)
{
    if (!quiet_ && !text.empty()) shell_.SetStepLine(std::string(kUpdatingCaption) + " " + text);
}

}  // namespace orvane::cli
