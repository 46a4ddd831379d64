#pragma once

#include "text/Speller.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class Hunspell;

namespace orvane {

// The Hunspell dictionary behind the spelling check. A dictionary declares
// its encoding in its .aff file (the SET line: UTF-8, or KOI8-R in older
// Russian ones); words go to it and suggestions come back in UTF-8 either way.
class HunspellSpeller : public Speller {
public:
    // Debian's hunspell-ru.
    static constexpr const char* kRussianAffixFile = "/usr/share/hunspell/ru_RU.aff";
    static constexpr const char* kRussianDictionaryFile = "/usr/share/hunspell/ru_RU.dic";

    // Hunspell suggests by edits of the word (a letter missing, doubled,
    // swapped, another in its place, a blank between two words) and then by
    // n-grams against the whole dictionary. The n-grams find what the edits
    // miss ("коньешно": конечно) but take ten times as long, tens of
    // milliseconds a word with ru_RU: too slow for thousands of words.
    enum class Suggestions { Full, EditsOnly };

    // Loads the dictionary; a file that cannot be read, or an encoding the
    // text converter lacks, is refused with an InputError naming the file.
    HunspellSpeller(const std::filesystem::path& affixFile, const std::filesystem::path& dictionaryFile,
                    Suggestions suggestions = Suggestions::Full);
    ~HunspellSpeller() override;
    HunspellSpeller(const HunspellSpeller&) = delete;
    HunspellSpeller& operator=(const HunspellSpeller&) = delete;

    // The dictionary's own encoding, as its SET line names it.
    const std::string& encoding() const { return encoding_; }

    // Adds a word of the caller's own, known from now on in the forms Hunspell
    // gives a word without affixes (a capital first letter, all capitals). A
    // word the dictionary's encoding cannot spell is passed over.
    void AddWord(const std::string& word);

    bool IsKnown(const std::string& word) override;
    std::vector<std::string> Suggest(const std::string& word) override;

private:
    class Recoder;

    std::unique_ptr<Hunspell> hunspell_;
    std::string encoding_;
    std::unique_ptr<Recoder> toDictionary_;  // none for a UTF-8 dictionary
    std::unique_ptr<Recoder> fromDictionary_;
};

}  // namespace orvane
