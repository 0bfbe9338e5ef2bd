// The scan's speed on documents of the size the editor allows, optimised
// ("Fast") against the plain step-by-step transcription ("Plain").
#include "bench/Prose.h"
#include "bench/RatioReporter.h"
#include "engine/Difference.h"
#include "tests/support/PlainDifference.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace lintaro::bench {
namespace {

using Scan = DifferenceSpans (*)(const std::uint8_t*, std::uint16_t, std::uint16_t, const std::uint8_t*,
                                 std::uint16_t, std::uint16_t, std::uint16_t, std::uint16_t) noexcept;

const std::uint8_t* Data(const std::string& s) {
    return reinterpret_cast<const std::uint8_t*>(s.data());
}
std::uint16_t Length(const std::string& s) {
    return static_cast<std::uint16_t>(s.size());
}

struct Documents {
    std::string original = MakeProse(32000, 1);
    std::string edited = EditProse(original, 60, 2);
    std::string unrelatedA = MakeProse(32766, 3);
    std::string unrelatedB = MakeProse(32766, 4);
};

const Documents& Docs() {
    static const Documents docs;
    return docs;
}

// (a) F9 until both stretches are empty at the ends, at the default reaches.
void WholeWalk(benchmark::State& state, Scan scan) {
    const std::string& a = Docs().original;
    const std::string& b = Docs().edited;
    int steps = 0;
    for (auto _ : state) {
        std::uint16_t startA = 0;
        std::uint16_t startB = 0;
        steps = 0;
        for (;;) {
            const DifferenceSpans d = scan(Data(a), Length(a), startA, Data(b), Length(b), startB, 400, 10);
            ++steps;
            if (d.spanA.length == 0 && d.spanB.length == 0)
                break;
            startA = static_cast<std::uint16_t>(d.spanA.start + d.spanA.length);
            startB = static_cast<std::uint16_t>(d.spanB.start + d.spanB.length);
        }
        benchmark::DoNotOptimize(startA);
    }
    state.counters["steps"] = steps;
}

// One call on two unrelated texts.
void UnrelatedCall(benchmark::State& state, Scan scan, std::uint16_t syncReach, std::uint16_t matchReach) {
    const std::string& a = Docs().unrelatedA;
    const std::string& b = Docs().unrelatedB;
    for (auto _ : state)
        benchmark::DoNotOptimize(scan(Data(a), Length(a), 0, Data(b), Length(b), 0, syncReach, matchReach));
}

// (b) the Options dialog's maxima.
void OneCallAtDialogMaxima(benchmark::State& state, Scan scan) {
    UnrelatedCall(state, scan, 1000, 100);
}
// (c) a synchronization reach of 0 (65536), which only the settings file can ask for.
void OneCallAtSyncReach0(benchmark::State& state, Scan scan) {
    UnrelatedCall(state, scan, 0, 100);
}

BENCHMARK_CAPTURE(WholeWalk, Fast, FindDifference)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WholeWalk, Plain, test::PlainFindDifference)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OneCallAtDialogMaxima, Fast, FindDifference)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OneCallAtDialogMaxima, Plain, test::PlainFindDifference)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OneCallAtSyncReach0, Fast, FindDifference)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OneCallAtSyncReach0, Plain, test::PlainFindDifference)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
} // namespace lintaro::bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    lintaro::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
