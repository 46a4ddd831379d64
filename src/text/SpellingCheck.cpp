/*
 * Checks the spelling of Russian words in typed texts and gives each text its list of unknown
 * words. For many texts the work goes in three steps: the words are read on several threads, each
 * distinct word without a verdict is judged once, and the texts then look up their verdicts. The
 * map of verdicts is written only between the parallel steps, so it needs no lock. Dictionaries
 * are lent to one task at a time, since a speller's calls are not const. A single text takes a
 * shorter path that judges words as it meets them and remembers the verdicts.
 */
#include "text/SpellingCheck.h"

#include "base/ParallelMap.h"
#include "text/WordChecks.h"

#include <algorithm>
#include <mutex>
#include <thread>
#include <unordered_set>

namespace orvane {

namespace {

constexpr std::size_t kSuggestionsShown = 3;
// Words judged per task: an unknown word's suggestions take a thousand times
// as long as a known word, so tasks stay small for the threads to share them.
constexpr std::size_t kWordsPerTask = 32;
constexpr std::size_t kTextsPerSlice = 2048;

// Works on the UTF-8 bytes: both letters take two bytes before and after the change, so the word
// keeps its length and can be changed in place.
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

// The word is tried as written first, so that a dictionary with ё can accept it; the second lookup
// is made only when the word has a ё to replace.
bool IsKnownWord(Speller& speller, const std::string& word)
{
    if (speller.IsKnown(word)) return true;
    const std::string plain = WithoutYo(word);
    return plain != word && speller.IsKnown(plain);
}

// Accepts a hyphenated word when its parts are known one by one, as in "кто-то" from "кто" and
// "то". An empty part fails the word, so a hyphen at either end or two in a row are not accepted.
bool EachPartIsKnown(Speller& speller, const std::string& word)
{
    if (word.find('-') == std::string::npos) return false;
    // The loop also runs at `at == word.size()`, which is where the empty part after a closing
    // hyphen shows up. After a normal last part `at` is one past the size and the loop ends.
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

// Distinct words worth a dictionary of their own: loading one takes as long
// as judging a few thousand known words.
constexpr std::size_t kWordsPerSpeller = 1000;

// The dictionaries made so far, lent to one task at a time.
class SpellerPool {
public:
    // Keeps a reference, so the maker must outlive the pool. It is called from several threads at
    // once when no dictionary is idle.
    explicit SpellerPool(const SpellerMaker& make) : make_(make) {}
    // A large dictionary takes tens of milliseconds to free: they are freed
    // side by side.
    ~SpellerPool()
    {
        // Runs without the lock, so all tasks must have ended. One dictionary is left for this
        // thread to free while the others go, and the joins make sure none is still being freed
        // when the destructor returns.
        std::vector<std::thread> freeing;
        while (idle_.size() > 1) {
            freeing.emplace_back([speller = std::move(idle_.back())]() mutable { speller.reset(); });
            idle_.pop_back();
        }
        idle_.clear();
        for (std::thread& thread : freeing) thread.join();
    }
    SpellerPool(const SpellerPool&) = delete;
    SpellerPool& operator=(const SpellerPool&) = delete;

    std::unique_ptr<Speller> Borrow()
    {
        {
            // The lock covers only the look at the idle list. Loading a dictionary under it would
            // make the other tasks wait for one another.
            const std::lock_guard lock(mutex_);
            if (!idle_.empty()) {
                std::unique_ptr<Speller> speller = std::move(idle_.back());
                idle_.pop_back();
                return speller;
            }
        }
        return make_();
    }

    // Puts the dictionary back for a later task; without this each task would load its own.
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
    // Sized in full beforehand: each task writes only the places of its own words, so the threads
    // share no element and need no lock, and the verdicts keep the order of the words.
    std::vector<std::string> judged(words.size());
    SpellerPool pool(make);
    // Rounded up, so that a last short task takes the rest: 70 words make three tasks of 32, 32
    // and 6.
    const std::size_t tasks = (words.size() + kWordsPerTask - 1) / kWordsPerTask;
    // Threads are limited by the number of words, as each may need a dictionary loaded: 2500 words
    // use at most 2 of 8 jobs, and 500 words use 1. The inner max keeps the upper limit at 1 or
    // more when `jobs` is 0.
    jobs = std::clamp<std::size_t>(words.size() / kWordsPerSpeller, 1, std::max<std::size_t>(jobs, 1));
    std::size_t done = 0;
    ParallelMap(
        tasks, jobs,
        [&](std::size_t task) {
            std::unique_ptr<Speller> speller = pool.Borrow();
            const std::size_t end = std::min(words.size(), (task + 1) * kWordsPerTask);
            for (std::size_t at = task * kWordsPerTask; at < end; ++at)
                judged[at] = SpellingVerdict(*speller, words[at]);
            pool.GiveBack(std::move(speller));
            // The index past the task's last word, which serves as the count of words done for the
            // progress call.
            return end;
        },
        [&](std::size_t, std::size_t end) {
            done = end;
            if (progress) progress(done, words.size());
        });
    return judged;
}

// An empty verdict means a known word and adds nothing. The others stay in the order in which
// their words first appear.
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
    for (const WordOfText& word : WordsOfText(typed)) {
        // Words with Latin letters mixed in are left out, so the Russian dictionary is not asked
        // about them.
        if (word.cyrillic && !word.latin) words.push_back(word.text);
    }
    return words;
}

// Empty when the word is accepted. Suggestions are asked for last, since they cost far more than
// the lookups.
std::string SpellingVerdict(Speller& speller, const std::string& word)
{
    if (IsKnownWord(speller, word) || EachPartIsKnown(speller, word)) return {};
    return UnknownWordMessage(word, speller.Suggest(word));
}

std::vector<std::vector<std::string>> SpellingProblems(std::span<const std::string_view> texts,
                                                       const SpellerMaker& make, std::size_t jobs,
                                                       SpellingVerdicts& verdicts, const SpellingProgress& progress)
{
    // The words of every text, read on several threads.
    std::vector<std::vector<std::string_view>> wordsOfText(texts.size());
    const std::size_t slices = (texts.size() + kTextsPerSlice - 1) / kTextsPerSlice;
    ParallelMap(
        slices, jobs,
        [&](std::size_t slice) {
            const std::size_t end = std::min(texts.size(), (slice + 1) * kTextsPerSlice);
            for (std::size_t at = slice * kTextsPerSlice; at < end; ++at) wordsOfText[at] = RussianWords(texts[at]);
            return slice;
        },
        [](std::size_t, std::size_t) {});
    std::vector<std::string> unjudged;
    {
        std::unordered_set<std::string_view> seen;
        for (const std::vector<std::string_view>& words : wordsOfText) {
            for (const std::string_view word : words) {
                // Skips words met earlier in these texts and words already judged in a former
                // call. Verdicts stay as they are once made, so a map must not be carried over to
                // a different dictionary.
                if (seen.insert(word).second && !verdicts.contains(std::string(word))) unjudged.emplace_back(word);
            }
        }
    }
    std::vector<std::string> judged = JudgeWords(unjudged, make, jobs, progress);
    for (std::size_t at = 0; at < unjudged.size(); ++at)
        verdicts.emplace(std::move(unjudged[at]), std::move(judged[at]));
    // Every word has its verdict now; the texts take theirs side by side.
    std::vector<std::vector<std::string>> problems(texts.size());
    // The map is only read here and each slice fills its own texts' lists, which is what lets the
    // threads run side by side.
    ParallelMap(
        slices, jobs,
        [&](std::size_t slice) {
            // One string serves all lookups of the slice, so its storage can be reused from word
            // to word.
            std::string key;
            const std::size_t end = std::min(texts.size(), (slice + 1) * kTextsPerSlice);
            for (std::size_t text = slice * kTextsPerSlice; text < end; ++text) {
                for (const std::string_view word : wordsOfText[text]) {
                    key.assign(word);
                    AddOnce(problems[text], verdicts.at(key));
                }
            }
            return slice;
        },
        [](std::size_t, std::size_t) {});
    return problems;
}

std::vector<std::string> SpellingCheck::Problems(std::string_view typed)
{
    std::vector<std::string> problems;
    for (const std::string_view word : RussianWords(typed)) {
        std::string key(word);
        auto verdict = verdicts_.find(key);
        // Judges a word only the first time it is met; later texts take the stored verdict. The
        // map is changed here without a lock, so one SpellingCheck must not be used from two
        // threads at once.
        if (verdict == verdicts_.end()) verdict = verdicts_.emplace(key, SpellingVerdict(speller_, key)).first;
        AddOnce(problems, verdict->second);
    }
    return problems;
}

}  // namespace orvane
