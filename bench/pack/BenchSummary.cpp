/*
 * Collects throughput while the console report is produced, then prints it as a comparison table.
 * The reporter fills its map during the run, so PrintSummary must come after it. The two meet only
 * through benchmark names.
 */
#include "BenchSummary.h"

#include <cstdio>

namespace orvane::bench {

void RateKeepingReporter::ReportRuns(const std::vector<Run>& runs)
{
    for (const Run& run : runs) {
        const auto rate = run.counters.find("bytes_per_second");
        if (!run.error_occurred && rate != run.counters.end()) rates_[run.benchmark_name()] = rate->second.value;
    }
    // The base class still has to get the runs, or nothing would reach the console.
    ConsoleReporter::ReportRuns(runs);
}

double RateKeepingReporter::Rate(const std::string& name) const
{
    // A benchmark run a fixed number of times carries that in its name.
    for (const auto& [run, rate] : rates_) {
        // `pack-run/all-threads` finds `pack-run/all-threads/real_time`; the slash keeps out names
        // that merely start alike.
        if (run == name || run.rfind(name + "/", 0) == 0) return rate;
    }
    return 0;
}

void PrintSummary(const RateKeepingReporter& rates, const std::vector<SummaryLine>& lines)
{
    std::printf("\n%-30s %10s   %-30s %10s %10s\n", "figure", "MB/s", "peer", "MB/s", "ours/peer");
    for (const SummaryLine& line : lines) {
        const double ours = rates.Rate(line.ours) / 1e6;
        for (std::size_t i = 0; i < line.peers.size(); ++i) {
            const double theirs = rates.Rate(line.peers[i]) / 1e6;
            // A peer without a rate yields 0.00x, not a division by zero; 300 against 150 MB/s
            // yields 2.00x.
            const double ratio = theirs > 0 ? ours / theirs : 0.0;
            if (i == 0) {
                std::printf("%-30s %10.1f   %-30s %10.1f %9.2fx\n", line.figure.c_str(), ours, line.peers[i].c_str(),
                            theirs, ratio);
            } else {
                std::printf("%-30s %10s   %-30s %10.1f %9.2fx\n", "", "", line.peers[i].c_str(), theirs, ratio);
            }
        }
    }
}

}  // namespace orvane::bench
