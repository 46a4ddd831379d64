/*
 * Exercises ParallelMap, which produces a result for each item with a given number of jobs and
 * consumes the results in item order on the calling thread, and ParallelJobs, which chooses that
 * number. The items sleep for uneven times so that they finish out of order, while the consumers
 * record what reaches them. An exception from either side must come out of the call, after the
 * results before it were consumed.
 */
#include "base/ParallelMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

namespace orvane {
namespace {

// Items that finish in scrambled order: item i takes longer the smaller
// i % 7 is, so later items are often done first.
std::string SlowItem(std::size_t i)
{
    // Item 0 sleeps 1400 microseconds and item 6 only 200, so with enough jobs item 6 is done well
    // before item 0.
    std::this_thread::sleep_for(std::chrono::microseconds(200 * (7 - i % 7)));
    return "item " + std::to_string(i);
}

std::vector<std::string> MapAll(std::size_t count, std::size_t jobs)
{
    std::vector<std::string> seen;
    // The size of `seen` is the index due next, so a skipped, doubled or early item fails at the
    // very call that brings it. The vector needs no lock because results are consumed on the
    // calling thread only.
    ParallelMap(count, jobs, SlowItem, [&](std::size_t i, std::string result) {
        EXPECT_EQ(i, seen.size());
        seen.push_back(std::move(result));
    });
    return seen;
}

std::vector<std::string> Expected(std::size_t count)
{
    std::vector<std::string> expected;
    for (std::size_t i = 0; i < count; ++i) expected.push_back("item " + std::to_string(i));
    return expected;
}

TEST(ParallelMap, DeliversEveryResultInItemOrderWhateverOrderTheyFinishIn)
{
    // The pairs include more jobs than items and no items at all, where the map must return
    // without a result.
    for (const std::size_t jobs : {1u, 2u, 3u, 8u, 64u}) {
        for (const std::size_t count : {0u, 1u, 2u, 5u, 40u}) {
            EXPECT_EQ(MapAll(count, jobs), Expected(count)) << jobs << " jobs, " << count << " items";
        }
    }
}

TEST(ParallelMap, WithOneJobRunsEachItemThenConsumesItOnTheCallingThread)
{
    const std::thread::id caller = std::this_thread::get_id();
    std::vector<std::string> calls;
    ParallelMap(
        3, 1,
        [&](std::size_t i) {
            EXPECT_EQ(std::this_thread::get_id(), caller);
            calls.push_back("produce " + std::to_string(i));
            return i;
        },
        [&](std::size_t i, std::size_t) { calls.push_back("consume " + std::to_string(i)); });
    // The strict alternation shows that a result is consumed before the next item is begun, not
    // gathered first.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"produce 0", "consume 0", "produce 1", "consume 1", "produce 2", "consume 2"}));
}

TEST(ParallelMap, ConsumesOnTheCallingThreadWithManyJobs)
{
    const std::thread::id caller = std::this_thread::get_id();
    // Atomic because the produce function runs on several threads at once.
    std::atomic<int> offCaller = 0;
    ParallelMap(
        20, 4,
        [&](std::size_t i) {
            if (std::this_thread::get_id() != caller) ++offCaller;
            return SlowItem(i);
        },
        [&](std::size_t, const std::string&) { EXPECT_EQ(std::this_thread::get_id(), caller); });
    // With several jobs the calling thread produces nothing itself: all 20 items run on other
    // threads.
    EXPECT_EQ(offCaller, 20);
}

TEST(ParallelMap, AFailingItemIsRethrownAfterTheItemsBeforeItAndNothingAfterIsConsumed)
{
    for (const std::size_t jobs : {1u, 2u, 5u}) {
        std::vector<std::size_t> consumed;
        std::atomic<std::size_t> started = 0;
        const auto produce = [&](std::size_t i) {
            ++started;
            if (i == 6) throw std::runtime_error("item 6 failed");
            return SlowItem(i);
        };
        try {
            ParallelMap(100, jobs, produce, [&](std::size_t i, const std::string&) { consumed.push_back(i); });
            ADD_FAILURE() << "no exception with " << jobs << " jobs";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "item 6 failed");
        }
        EXPECT_EQ(consumed, (std::vector<std::size_t>{0, 1, 2, 3, 4, 5})) << jobs << " jobs";
        // Items are taken in order and none after the failure is started,
        // beyond those already running.
        EXPECT_LE(started, 7 + 4 * jobs) << jobs << " jobs";
    }
}

TEST(ParallelMap, AnEarlierFailureWinsOverALaterOneThatFinishedFirst)
{
    // With four jobs item 5 can throw while item 3 is still asleep. The map must hold that failure
    // back until the items before it are settled, and then report item 3.
    const auto produce = [](std::size_t i) -> int {
        // Item 3 fails late, item 5 fails at once.
        if (i == 3) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            throw std::runtime_error("item 3");
        }
        if (i == 5) throw std::runtime_error("item 5");
        return static_cast<int>(i);
    };
    std::vector<std::size_t> consumed;
    EXPECT_THROW(
        {
            try {
                ParallelMap(10, 4, produce, [&](std::size_t i, int) { consumed.push_back(i); });
            } catch (const std::runtime_error& error) {
                EXPECT_STREQ(error.what(), "item 3");
                // Thrown again so that EXPECT_THROW sees it; swallowed here, it would count as no
                // exception.
                throw;
            }
        },
        std::runtime_error);
    EXPECT_EQ(consumed, (std::vector<std::size_t>{0, 1, 2}));
}

TEST(ParallelMap, AFailureOfTheConsumerStopsTheMapAndPropagates)
{
    std::atomic<std::size_t> started = 0;
    std::vector<std::size_t> consumed;
    const auto consume = [&](std::size_t i, const std::string&) {
        if (i == 2) throw std::logic_error("cannot write item 2");
        consumed.push_back(i);
    };
    EXPECT_THROW(ParallelMap(
                     200, 3,
                     [&](std::size_t i) {
                         ++started;
                         return SlowItem(i);
                     },
                     consume),
                 std::logic_error);
    EXPECT_EQ(consumed, (std::vector<std::size_t>{0, 1}));
    // Far more items than three jobs can get through before item 2 is consumed, so a map that ran
    // on to the end would reach 200.
    EXPECT_LT(started, 200u);
}

// Sets ORVANE_JOBS for one test and restores it after.
class JobsVariable {
public:
    // A null value removes the variable, which is a different case from setting it to "". The old
    // value is copied at once, since setenv may invalidate the pointer getenv returned.
    explicit JobsVariable(const char* value)
    {
        if (const char* old = std::getenv("ORVANE_JOBS")) old_ = old;
        if (value) {
            ::setenv("ORVANE_JOBS", value, 1);
        } else {
            ::unsetenv("ORVANE_JOBS");
        }
    }
    ~JobsVariable()
    {
        if (old_) {
            ::setenv("ORVANE_JOBS", old_->c_str(), 1);
        } else {
            ::unsetenv("ORVANE_JOBS");
        }
    }

private:
    // Empty when the variable was not set before, so that the destructor removes it instead of
    // leaving it set to "".
    std::optional<std::string> old_;
};

TEST(ParallelJobs, IsTheMachinesThreadsCappedByOrvaneJobsUnlessJobsAreAskedFor)
{
    // hardware_concurrency may return 0 when the number is unknown; one job is then the least.
    const std::size_t machine = std::max(1u, std::thread::hardware_concurrency());
    {
        const JobsVariable unset(nullptr);
        EXPECT_EQ(ParallelJobs(), machine);
        EXPECT_EQ(ParallelJobs(3), 3u);
    }
    {
        const JobsVariable two("2");
        // The variable only lowers the number: on a machine with one thread "2" still gives 1. A
        // number asked for in the call is taken as it is, past both limits.
        EXPECT_EQ(ParallelJobs(), std::min<std::size_t>(machine, 2));
        EXPECT_EQ(ParallelJobs(5), 5u);
    }
    // "4x" must be ignored as a whole, not read as 4.
    for (const char* ignored : {"", "0", "-3", "two", "4x"}) {
        const JobsVariable variable(ignored);
        EXPECT_EQ(ParallelJobs(), machine) << "'" << ignored << "'";
    }
}

}  // namespace
}  // namespace orvane
