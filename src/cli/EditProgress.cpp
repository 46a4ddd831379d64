#include "cli/EditProgress.h"

#include "shell/PhraseEditor.h"

#include <cstdio>

namespace orvane::cli {

void EditProgress::FileLabelChanged(const std::string& text)
{
    if (!text.empty()) std::fprintf(stderr, "%s %s\n", kUpdatingCaption, text.c_str());
}

}  // namespace orvane::cli
