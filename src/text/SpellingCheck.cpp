#include "text/SpellingCheck.h"

#include "base/ParallelMap.h"
#include "text/WordChecks.h"

#include <algorithm>
#include <mutex>

namespace orvane {

namespace {

constexpr std::size_t kSuggestionsShown = 3;
// Words judged per task: an unknown word's suggestions take a thousand times
// as long as a known word, so tasks stay small for the threads to share them.
constexpr std::size_t kWordsPerTask = 32;

std::string WithoutYo(std::string word)
{
    for (std::size_t at = 0; at + 1 < word.size(); ++at) {
        if (word[at] == '\xD1' && word[at + 1] == '\x91') {  // ё -> е
            word[at] = '\xD0';
            word[at + 1] = '\xB5';
        } else if (word[at] == '\xD0' && word[at + 1] == '\x81') {  // Ё -> Е
            word[at + 1] = '\x95';
        }
    }
    return word;
}

bool IsKnownWord(Speller& speller, const std::string& word)
{
    if (speller.IsKnown(word)) return true;
    const std::string plain = WithoutYo(word);
    return plain != word && speller.IsKnown(plain);
}

bool EachPartIsKnown(Speller& speller, const std::string& word)
{
    if (word.find('-') == std::string::npos) return false;
    for (std::size_t at = 0; at <= word.size();) {
        const std::size_t end = std::min(word.find('-', at), word.size());
        if (end == at || !IsKnownWord(speller, word.substr(at, end - at))) return false;
        at = end + 1;
    }
    return true;
}

std::string UnknownWordMessage(const std::string& word, const std::vector<std::string>& suggestions)
{
    std::string message = "unknown word \"" + word + "\"";
    if (suggestions.empty()) return message;
    message += " (perhaps: ";
    const std::size_t shown = std::min(suggestions.size(), kSuggestionsShown);
    for (std::size_t at = 0; at < shown; ++at) {
        if (at != 0) message += ", ";
        message += suggestions[at];
    }
    return message + ")";
}

// The dictionaries made so far, lent to one task at a time.
class SpellerPool {
public:
    explicit SpellerPool(const SpellerMaker& make) : make_(make) {}

    std::unique_ptr<Speller> Borrow()
    {
        {
            const std::lock_guard lock(mutex_);
            if (!idle_.empty()) {
                std::unique_ptr<Speller> speller = std::move(idle_.back());
                idle_.pop_back();
                return speller;
            }
        }
        return make_();
    }

    void GiveBack(std::unique_ptr<Speller> speller)
    {
        const std::lock_guard lock(mutex_);
        idle_.push_back(std::move(speller));
    }

private:
    const SpellerMaker& make_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<Speller>> idle_;
};

// The verdicts of `words`, task by task on up to `jobs` threads.
std::vector<std::string> JudgeWords(const std::vector<std::string>& words, const SpellerMaker& make, std::size_t jobs,
                                    const SpellingProgress& progress)
{
    std::vector<std::string> judged(words.size());
    SpellerPool pool(make);
    const std::size_t tasks = (words.size() + kWordsPerTask - 1) / kWordsPerTask;
    std::size_t done = 0;
    ParallelMap(
        tasks, jobs,
        [&](std::size_t task) {
            std::unique_ptr<Speller> speller = pool.Borrow();
            const std::size_t end = std::min(words.size(), (task + 1) * kWordsPerTask);
            for (std::size_t at = task * kWordsPerTask; at < end; ++at) judged[at] = SpellingVerdict(*speller, words[at]);
            pool.GiveBack(std::move(speller));
            return end;
        },
        [&](std::size_t, std::size_t end) {
            done = end;
            if (progress) progress(done, words.size());
        });
    return judged;
}

void AddOnce(std::vector<std::string>& problems, const std::string& verdict)
{
    if (!verdict.empty() && std::find(problems.begin(), problems.end(), verdict) == problems.end()) {
        problems.push_back(verdict);
    }
}

}  // namespace

std::vector<std::string_view> RussianWords(std::string_view typed)
{
    std::vector<std::string_view> words;
    for (const TypedWord& word : TypedWords(typed)) {
        if (word.cyrillic && !word.latin) words.push_back(word.text);
    }
    return words;
}

std::string SpellingVerdict(Speller& speller, const std::string& word)
{
    if (IsKnownWord(speller, word) || EachPartIsKnown(speller, word)) return {};
    return UnknownWordMessage(word, speller.Suggest(word));
}

std::vector<std::vector<std::string>> SpellingProblems(std::span<const std::string_view> texts, const SpellerMaker& make,
                                                       std::size_t jobs, SpellingVerdicts& verdicts,
                                                       const SpellingProgress& progress)
{
    std::vector<std::vector<std::string_view>> wordsOfText;
    wordsOfText.reserve(texts.size());
    std::vector<std::string> unjudged;
    {
        std::unordered_map<std::string_view, bool> seen;
        for (const std::string_view text : texts) {
            wordsOfText.push_back(RussianWords(text));
            for (const std::string_view word : wordsOfText.back()) {
                if (seen.try_emplace(word, true).second && !verdicts.contains(std::string(word))) unjudged.emplace_back(word);
            }
        }
    }
    std::vector<std::string> judged = JudgeWords(unjudged, make, jobs, progress);
    for (std::size_t at = 0; at < unjudged.size(); ++at) verdicts.emplace(std::move(unjudged[at]), std::move(judged[at]));
    std::vector<std::vector<std::string>> problems(texts.size());
    std::string key;
    for (std::size_t text = 0; text < texts.size(); ++text) {
        for (const std::string_view word : wordsOfText[text]) {
            key.assign(word);
            AddOnce(problems[text], verdicts.at(key));
        }
    }
    return problems;
}

std::vector<std::string> SpellingCheck::Problems(std::string_view typed)
{
    std::vector<std::string> problems;
    for (const std::string_view word : RussianWords(typed)) {
        std::string key(word);
        auto verdict = verdicts_.find(key);
        if (verdict == verdicts_.end()) verdict = verdicts_.emplace(key, SpellingVerdict(speller_, key)).first;
        AddOnce(problems, verdict->second);
    }
    return problems;
}

}  // namespace orvane
