#pragma once

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>
#include <vector>

namespace orvane {

// The number of threads a parallel map runs on: `requested` when it is not
// 0 (the user's --jobs), else the machine's hardware threads, capped by the
// environment variable ORVANE_JOBS when it holds a positive number. At least 1.
std::size_t ParallelJobs(std::size_t requested = 0);

// Calls produce(i) for every i below `count` on up to `jobs` threads, and
// consume(i, result) on the calling thread strictly in the order of i, each
// as soon as it and every item before it are done: so files are written and
// progress is shown in file order while later items are still being made.
//
// The first failure stops the map: when produce(i) throws, the items before
// i are still consumed, then its exception is rethrown in the caller; no item
// after i is consumed, and no new one is started. An exception from consume
// stops it the same way. With one job everything runs on the calling thread,
// item by item, exactly as a plain loop would.
//
// At most a few items per thread run ahead of the one being consumed, so the
// results held at once stay few whatever the count.
template <class Produce, class Consume>
void ParallelMap(std::size_t count, std::size_t jobs, Produce produce, Consume consume);

namespace parallel_map_detail {

template <class Result>
class Pool {
public:
    Pool(std::size_t count, std::size_t jobs) : results_(count), errors_(count), done_(count, false), ahead_(4 * jobs)
    {
    }

    // Worker: takes the next item while there is one and the map goes on.
    template <class Produce>
    void Work(Produce& produce)
    {
        for (;;) {
            std::size_t item;
            {
                std::unique_lock lock(mutex_);
                changed_.wait(lock, [&] { return stopped_ || next_ == results_.size() || next_ < consumed_ + ahead_; });
                if (stopped_ || next_ == results_.size()) return;
                item = next_++;
            }
            std::optional<Result> result;
            std::exception_ptr error;
            try {
                result.emplace(produce(item));
            } catch (...) {
                error = std::current_exception();
            }
            std::lock_guard lock(mutex_);
            results_[item] = std::move(result);
            errors_[item] = error;
            done_[item] = true;
            // Items after a failed one are not started; those running finish.
            if (error) stopped_ = true;
            changed_.notify_all();
        }
    }

    // Caller: waits for item `item` and hands over its result, or rethrows.
    Result Take(std::size_t item)
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return done_[item]; });
        if (errors_[item]) std::rethrow_exception(errors_[item]);
        Result result = std::move(*results_[item]);
        results_[item].reset();
        return result;
    }

    void Consumed(std::size_t item)
    {
        std::lock_guard lock(mutex_);
        consumed_ = item + 1;
        changed_.notify_all();
    }

    void Stop()
    {
        std::lock_guard lock(mutex_);
        stopped_ = true;
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::optional<Result>> results_;
    std::vector<std::exception_ptr> errors_;
    std::vector<bool> done_;
    std::size_t ahead_;
    std::size_t next_ = 0;
    std::size_t consumed_ = 0;
    bool stopped_ = false;
};

// Stops the pool and joins its threads on every way out of the map.
template <class Result>
class Workers {
public:
    explicit Workers(Pool<Result>& pool) : pool_(pool) {}
    ~Workers()
    {
        pool_.Stop();
        for (std::thread& thread : threads_) thread.join();
    }
    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;

    template <class Produce>
    void Start(std::size_t jobs, Produce& produce)
    {
        for (std::size_t j = 0; j < jobs; ++j) threads_.emplace_back([this, &produce] { pool_.Work(produce); });
    }

private:
    Pool<Result>& pool_;
    std::vector<std::thread> threads_;
};

}  // namespace parallel_map_detail

template <class Produce, class Consume>
void ParallelMap(std::size_t count, std::size_t jobs, Produce produce, Consume consume)
{
    using Result = std::invoke_result_t<Produce&, std::size_t>;
    if (jobs > count) jobs = count;
    if (jobs <= 1) {
        for (std::size_t i = 0; i < count; ++i) consume(i, produce(i));
        return;
    }
    parallel_map_detail::Pool<Result> pool(count, jobs);
    parallel_map_detail::Workers<Result> workers(pool);
    workers.Start(jobs, produce);
    for (std::size_t i = 0; i < count; ++i) {
        consume(i, pool.Take(i));
        pool.Consumed(i);
    }
}

}  // namespace orvane
