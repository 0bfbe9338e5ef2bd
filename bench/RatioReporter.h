#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>

namespace lintaro::bench {

// Console output as usual, then one line per benchmark family comparing the
// median of "<name>/Fast" with that of "<name>/Plain" from the same run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    std::map<std::string, double> medians; // run name -> median real time in ms
};

} // namespace lintaro::bench
