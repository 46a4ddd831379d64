#pragma once

#include "text/SpellingCheck.h"

#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace orvane {

// The team's words of the game in `workDir` (shell/TeamWordList.h); none
// when the folder has no "spelling.dic". A file that is not a regular file, is larger than a
// megabyte or is not UTF-8 is refused with an InputError naming it.
std::vector<std::string> ReadTeamWords(const std::filesystem::path& workDir);

// The game's speller: Debian's Russian Hunspell dictionary with the team's
// words beside it. Every check of spelling makes its speller here: `qa`, the
// findings panel, the phrase editor's underline. The dictionary that cannot
// be read, or a team word list refused, raises InputError.
std::unique_ptr<Speller> MakeGameSpeller(const std::filesystem::path& workDir);

// The same for a check that judges words on several threads, each with a
// speller of its own: the team's words are read once, now, and every speller
// made gets them. A whole game has hundreds of words no dictionary knows
// (names above all), so these spellers suggest by edits of a word only
// (HunspellSpeller::Suggestions), a tenth of the time the n-grams take.
SpellerMaker GameSpellerMaker(const std::filesystem::path& workDir);

// Spellers made ahead, each on a thread of its own, while other work goes
// on (the checks before the spelling): loading the dictionary takes a tenth
// of a second, and a whole game's words want a speller for every core.
// Maker() hands out the spellers made, waiting for one under way, then
// makes more; a speller that could not be made raises its error there. The
// spellers nobody took are freed side by side when this goes.
class SpellersMadeAhead {
public:
    SpellersMadeAhead(SpellerMaker make, std::size_t count);
    ~SpellersMadeAhead();
    SpellersMadeAhead(const SpellersMadeAhead&) = delete;
    SpellersMadeAhead& operator=(const SpellersMadeAhead&) = delete;

    SpellerMaker Maker() const;

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
    std::vector<std::thread> threads_;
};

}  // namespace orvane
