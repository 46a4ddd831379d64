#pragma once

#include "text/Speller.h"

#include <filesystem>
#include <memory>

namespace orvane {

// The speller of the game in `workDir`: Debian's Russian Hunspell dictionary
// (ru_RU from hunspell-ru). Every front end that checks or underlines spelling
// takes its speller from here, so that all of them know the same words. A
// dictionary that cannot be read raises an InputError naming the file.
std::unique_ptr<Speller> MakeGameSpeller(const std::filesystem::path& workDir);

}  // namespace orvane
