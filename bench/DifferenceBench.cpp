// The scan's speed on real documents of the size the editor allows, optimised
// ("Fast") against the plain step-by-step transcription ("Plain").
#include "bench/RatioReporter.h"
#include "engine/Difference.h"
#include "tests/support/PlainDifference.h"
#include "tests/support/RealText.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

namespace lintaro::bench {
namespace {

using Scan = DifferenceSpans (*)(const std::uint8_t*, std::uint16_t, std::uint16_t, const std::uint8_t*,
                                 std::uint16_t, std::uint16_t, std::uint16_t, std::uint16_t) noexcept;

struct TextPair {
    std::string a;
    std::string b;
};

struct Documents {
    std::string gpl3 = test::LoadLicenses({"GPL-3"});
    // A user's edits: 60 words changed, each edited paragraph filled anew.
    TextPair edited{gpl3, test::ReplaceWords(gpl3, 60, 1)};
    // The same paragraphs wrapped at 60 columns instead of about 72.
    TextPair reflowed{gpl3, test::Reflow(gpl3, 60)};
    // Texts that share their language but not their wording.
    TextPair unrelated{gpl3, test::LoadLicenses({"Apache-2.0", "MPL-1.1"})};
};

const Documents& Docs() {
    static const Documents docs;
    return docs;
}

const std::uint8_t* Data(const std::string& s) {
    return reinterpret_cast<const std::uint8_t*>(s.data());
}
std::uint16_t Length(const std::string& s) {
    return static_cast<std::uint16_t>(s.size());
}

// F9 until both stretches are empty at the ends, at the default reaches: each
// call starts where the last pair of stretches ended.
void WholeWalk(benchmark::State& state, Scan scan, const TextPair& texts) {
    const std::string& a = texts.a;
    const std::string& b = texts.b;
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

// (a) the whole walk over a real pair.
void WalkEdited(benchmark::State& state, Scan scan) {
    WholeWalk(state, scan, Docs().edited);
}
void WalkReflowed(benchmark::State& state, Scan scan) {
    WholeWalk(state, scan, Docs().reflowed);
}

// One call on two unrelated texts, from their starts.
void UnrelatedCall(benchmark::State& state, Scan scan, std::uint16_t syncReach, std::uint16_t matchReach) {
    const std::string& a = Docs().unrelated.a;
    const std::string& b = Docs().unrelated.b;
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

BENCHMARK_CAPTURE(WalkEdited, Fast, FindDifference)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WalkEdited, Plain, test::PlainFindDifference)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WalkReflowed, Fast, FindDifference)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WalkReflowed, Plain, test::PlainFindDifference)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OneCallAtDialogMaxima, Fast, FindDifference)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OneCallAtDialogMaxima, Plain, test::PlainFindDifference)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OneCallAtSyncReach0, Fast, FindDifference)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OneCallAtSyncReach0, Plain, test::PlainFindDifference)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
} // namespace lintaro::bench

int main(int argc, char** argv) {
    // Repetitions of the fast and the plain scans interleave, so that drifts
    // in the machine's speed fall on both sides of each ratio; the command
    // line may still say otherwise.
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    lintaro::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
