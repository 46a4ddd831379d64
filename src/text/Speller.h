#pragma once

#include <string>
#include <vector>

namespace orvane {

// A spelling dictionary, words in UTF-8. The spelling check takes one, so that
// the check stays free of any dictionary's files (HunspellSpeller is the
// tool's; tests may bring a word list of their own).
class Speller {
public:
    virtual ~Speller() = default;

    virtual bool IsKnown(const std::string& word) = 0;
    // The dictionary's suggestions for an unknown word, best first.
    virtual std::vector<std::string> Suggest(const std::string& word) = 0;
};

}  // namespace orvane
