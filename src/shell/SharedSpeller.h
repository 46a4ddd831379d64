#pragma once

#include "text/Speller.h"

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace orvane {

// The game's speller (shell/GameSpeller.h) for the typed reading of many
// runs at once: the dictionary is loaded only when a reading first asks a
// word (few runs ever do, and loading it costs more than reading a game),
// its answers are kept, and threads share it one at a time. A dictionary
// that cannot be loaded knows no word, so a reading keeps every blank
// before "я" it cannot decide without one.
class SharedSpeller : public Speller {
public:
    explicit SharedSpeller(std::filesystem::path workDir);
    ~SharedSpeller() override;

    bool IsKnown(const std::string& word) override;
    std::vector<std::string> Suggest(const std::string& word) override;

private:
    std::filesystem::path workDir_;
    std::mutex lock_;
    bool loaded_ = false;
    std::unique_ptr<Speller> speller_;
    std::map<std::string, bool> known_;
};

}  // namespace orvane
