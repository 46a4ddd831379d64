#include "shell/GameSpeller.h"

#include "base/Errors.h"
#include "base/RegularFile.h"
#include "base/Utf8.h"
#include "shell/HunspellSpeller.h"

namespace orvane {

namespace {

constexpr std::size_t kMaxTeamWordsBytes = 1 << 20;

std::string_view Trimmed(std::string_view line)
{
    const std::size_t begin = line.find_first_not_of(" \t\r");
    if (begin == std::string_view::npos) return {};
    const std::size_t end = line.find_last_not_of(" \t\r");
    return line.substr(begin, end + 1 - begin);
}

bool IsUtf8(std::string_view text)
{
    for (const Utf8Character& character : SplitUtf8(text)) {
        if (!character.valid) return false;
    }
    return true;
}

std::unique_ptr<Speller> RussianSpellerWith(const std::vector<std::string>& words)
{
    auto speller = std::make_unique<HunspellSpeller>(HunspellSpeller::kRussianAffixFile,
                                                     HunspellSpeller::kRussianDictionaryFile);
    for (const std::string& word : words) speller->AddWord(word);
    return speller;
}

}  // namespace

std::vector<std::string> ReadTeamWords(const std::filesystem::path& workDir)
{
    const std::filesystem::path file = workDir / kTeamWordsFileName;
    const std::optional<OpenedFile> opened = OpenRegularFileIfPresent(file);
    if (!opened) return {};
    const Bytes bytes = ReadOpenedFile(*opened, file, kMaxTeamWordsBytes);
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!IsUtf8(text)) throw InputError(file, "the team's word list is not UTF-8");
    std::vector<std::string> words;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view word = Trimmed(text.substr(at, end - at));
        if (!word.empty() && word.front() != '#') words.emplace_back(word);
        at = end + 1;
    }
    return words;
}

std::unique_ptr<Speller> MakeGameSpeller(const std::filesystem::path& workDir)
{
    return RussianSpellerWith(ReadTeamWords(workDir));
}

SpellerMaker GameSpellerMaker(const std::filesystem::path& workDir)
{
    auto words = std::make_shared<const std::vector<std::string>>(ReadTeamWords(workDir));
    return [words] { return RussianSpellerWith(*words); };
}

}  // namespace orvane
