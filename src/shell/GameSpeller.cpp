#include "shell/GameSpeller.h"

#include "shell/HunspellSpeller.h"

namespace orvane {

std::unique_ptr<Speller> MakeGameSpeller(const std::filesystem::path& /*workDir*/)
{
    return std::make_unique<HunspellSpeller>(HunspellSpeller::kRussianAffixFile,
                                             HunspellSpeller::kRussianDictionaryFile);
}

}  // namespace orvane
