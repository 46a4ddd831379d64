/*
 * Answers spelling questions from several threads under one lock, which also covers the load, so
 * the dictionary is built once while other callers wait.
 */
#include "shell/SharedSpeller.h"

#include "base/Errors.h"
#include "shell/GameSpeller.h"

namespace orvane {

SharedSpeller::SharedSpeller(std::filesystem::path workDir) : workDir_(std::move(workDir)) {}

SharedSpeller::~SharedSpeller() = default;

bool SharedSpeller::IsKnown(const std::string& word)
{
    const std::lock_guard hold(lock_);
    if (const auto found = known_.find(word); found != known_.end()) return found->second;
    if (!loaded_) {
        // Set before the attempt, so a failed load is not tried again for each new word.
        loaded_ = true;
        try {
            speller_ = MakeGameSpeller(workDir_);
        } catch (const Error&) {
            speller_.reset();
        }
    }
    const bool known = speller_ && speller_->IsKnown(word);
    known_.emplace(word, known);
    return known;
}

std::vector<std::string> SharedSpeller::Suggest(const std::string& word)
{
    const std::lock_guard hold(lock_);
    // Does not load the dictionary itself: until IsKnown has done so, the list is empty.
    return speller_ ? speller_->Suggest(word) : std::vector<std::string>{};
}

}  // namespace orvane
