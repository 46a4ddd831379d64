#include "base/ParallelMap.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>

namespace orvane {

namespace {

// The positive number in ORVANE_JOBS, or 0 when it is unset or holds anything else.
std::size_t JobsFromEnvironment()
{
    const char* text = std::getenv("ORVANE_JOBS");
    if (text == nullptr) return 0;
    std::size_t jobs = 0;
    const char* end = text + std::strlen(text);
    const auto [stop, error] = std::from_chars(text, end, jobs);
    return error == std::errc() && stop == end ? jobs : 0;
}

}  // namespace

std::size_t ParallelJobs(std::size_t requested)
{
    if (requested > 0) return requested;
    const std::size_t machine = std::max<std::size_t>(1, std::thread::hardware_concurrency());
    const std::size_t capped = JobsFromEnvironment();
    return capped > 0 ? std::min(machine, capped) : machine;
}

}  // namespace orvane
