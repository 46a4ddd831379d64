/*
 * Makes the Russian spellers of a game, each loaded with the team's words from its folder, either
 * one at a time or ahead on threads. The word list is read and checked once, before any speller is
 * built from it. Spellers made ahead meet their takers in a shared state under one lock: the
 * threads put them in, and the function Maker() returns takes them out or makes another once none
 * is left.
 */
#include "shell/GameSpeller.h"

#include "base/Errors.h"
#include "base/RegularFile.h"
#include "base/Utf8.h"
#include "shell/HunspellSpeller.h"
#include "shell/TeamWordList.h"

#include <condition_variable>
#include <exception>
#include <mutex>

namespace orvane {

namespace {

constexpr std::size_t kMaxTeamWordsBytes = 1 << 20;

bool IsUtf8(std::string_view text)
{
    for (const Utf8Character& character : SplitUtf8(text)) {
        if (!character.valid) return false;
    }
    return true;
}

std::unique_ptr<Speller> RussianSpellerWith(const std::vector<std::string>& words,
                                            HunspellSpeller::Suggestions suggestions)
{
    auto speller = std::make_unique<HunspellSpeller>(HunspellSpeller::kRussianAffixFile,
                                                     HunspellSpeller::kRussianDictionaryFile, suggestions);
    for (const std::string& word : words) speller->AddWord(word);
    return speller;
}

}  // namespace

std::vector<std::string> ReadTeamWords(const std::filesystem::path& workDir)
{
    const std::filesystem::path file = workDir / kTeamWordListName;
    const std::optional<OpenedFile> opened = OpenRegularFileIfPresent(file);
    // A missing list is no error and gives no words.
    if (!opened) return {};
    const Bytes bytes = ReadOpenedFile(*opened, file, kMaxTeamWordsBytes);
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // Checked on the whole file before the words are taken from it, so one bad character refuses
    // the list and not just its own line.
    if (!IsUtf8(text)) throw InputError(file, "the team's word list is not UTF-8");
    return TeamWordsOf(bytes);
}

std::unique_ptr<Speller> MakeGameSpeller(const std::filesystem::path& workDir)
{
    return RussianSpellerWith(ReadTeamWords(workDir), HunspellSpeller::Suggestions::Full);
}

SpellerMaker GameSpellerMaker(const std::filesystem::path& workDir)
{
    // Copies of the returned maker share this one list. It is const, so threads can read it at
    // once without a lock; a later change to the file does not reach spellers made from it.
    auto words = std::make_shared<const std::vector<std::string>>(ReadTeamWords(workDir));
    return [words] { return RussianSpellerWith(*words, HunspellSpeller::Suggestions::EditsOnly); };
}

// `lock` guards ready, underWay and failure. `make` is set before the threads start and then
// called without the lock, so it must bear calls from several threads at once.
struct SpellersMadeAhead::Shared {
    SpellerMaker make;
    std::mutex lock;
    std::condition_variable changed;
    std::vector<std::unique_ptr<Speller>> ready;
    std::size_t underWay = 0;
    std::exception_ptr failure;
};

SpellersMadeAhead::SpellersMadeAhead(SpellerMaker make, std::size_t count) : shared_(std::make_shared<Shared>())
{
    shared_->make = std::move(make);
    // Set to the full count before the first thread starts; counted up thread by thread, it could
    // read 0 while spellers are still to come, and a taker would stop waiting too early.
    shared_->underWay = count;
    for (std::size_t at = 0; at < count; ++at) {
        threads_.emplace_back([shared = shared_] {
            std::unique_ptr<Speller> speller;
            std::exception_ptr failure;
            try {
                // Runs outside the lock, so that the dictionaries load side by side.
                speller = shared->make();
            } catch (...) {
                failure = std::current_exception();
            }
            const std::lock_guard guard(shared->lock);
            if (speller) shared->ready.push_back(std::move(speller));
            if (failure && !shared->failure) shared->failure = failure;
            // Lowered under the same lock that stored the speller or the failure, so a taker who
            // sees 0 also sees every result.
            --shared->underWay;
            shared->changed.notify_all();
        });
    }
}

SpellersMadeAhead::~SpellersMadeAhead()
{
    // Joined first, as the loop below walks ready without the lock.
    for (std::thread& thread : threads_) thread.join();
    std::vector<std::thread> freeing;
    for (std::unique_ptr<Speller>& speller : shared_->ready) {
        freeing.emplace_back([speller = std::move(speller)]() mutable { speller.reset(); });
    }
    for (std::thread& thread : freeing) thread.join();
}

SpellerMaker SpellersMadeAhead::Maker() const
{
    return [shared = shared_]() -> std::unique_ptr<Speller> {
        {
            std::unique_lock guard(shared->lock);
            // Wakes for the first speller ready, without waiting for the others, or when none is
            // under way any more, which is so from the start for a count of 0.
            shared->changed.wait(guard, [&] { return !shared->ready.empty() || shared->underWay == 0; });
            // Looked at before ready: once a failure is recorded, each call that gets here raises
            // it, even if finished spellers remain.
            if (shared->failure) std::rethrow_exception(shared->failure);
            if (!shared->ready.empty()) {
                std::unique_ptr<Speller> speller = std::move(shared->ready.back());
                shared->ready.pop_back();
                return speller;
            }
        }
        // Reached when the spellers made ahead are all taken: of five calls on three spellers, two
        // make their own here. The block above has released the lock, so they load at the same
        // time.
        return shared->make();
    };
}

}  // namespace orvane
