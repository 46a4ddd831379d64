#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace orvane::bench {

// The console report of Google Benchmark, which also keeps each benchmark's
// bytes_per_second for the summary.
class RateKeepingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    // Bytes per second of the benchmark `name`, or 0 when it did not run.
    double Rate(const std::string& name) const;

private:
    std::map<std::string, double> rates_;
};

// One line of the summary: our figure and the peers it is set against.
struct SummaryLine {
    std::string figure;
    std::string ours;                // the benchmark's name
    std::vector<std::string> peers;  // the peers' benchmark names
};

// Prints, per line, our rate, and each peer's rate with ours as a multiple of it.
void PrintSummary(const RateKeepingReporter& rates, const std::vector<SummaryLine>& lines);

}  // namespace orvane::bench
