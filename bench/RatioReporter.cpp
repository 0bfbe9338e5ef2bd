/*
 * ReportRuns prints each batch as the console does and records every run's median real time in
 * milliseconds by name; Finalize then prints the console's end and a table pairing each "/Fast"
 * name with its "/Plain" partner.
 */
#include "bench/RatioReporter.h"

#include <cstdio>

namespace lintaro::bench {
namespace {

double Milliseconds(const benchmark::BenchmarkReporter::Run& run) {
    // The adjusted time is in the run's own unit: 2.5 in milliseconds divided by 1e3 is 0.0025 s,
    // which becomes 2.5 ms again.
    const double seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
    return seconds * 1e3;
}

} // namespace

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        // Without repetitions the single run stands for the median.
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        if (median || (run.run_type == Run::RT_Iteration && run.repetitions <= 1))
            medians[run.run_name.function_name] = Milliseconds(run);
    }
}

void RatioReporter::Finalize() {
    ConsoleReporter::Finalize();
    std::printf("\n%-40s %12s %12s %9s\n", "median (ms)", "fast", "plain", "speed-up");
    for (const auto& [name, fast] : medians) {
        const std::string suffix = "/Fast";
        if (name.size() < suffix.size() ||
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        const std::string family = name.substr(0, name.size() - suffix.size());
        const auto plain = medians.find(family + "/Plain");
        // The speed-up is plain over fast; a family with no plain run shows dashes.
        if (plain == medians.end())
            std::printf("%-40s %12.4f %12s %9s\n", family.c_str(), fast, "-", "-");
        else
            std::printf("%-40s %12.4f %12.4f %8.1fx\n", family.c_str(), fast, plain->second,
                        plain->second / fast);
    }
}

} // namespace lintaro::bench
