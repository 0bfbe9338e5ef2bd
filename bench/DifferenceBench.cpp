// The scan's speed on real documents of the size the editor allows, optimised
// ("Fast") against the plain step-by-step transcription ("Plain"), and on the
// inputs that cost it the most.
#include "bench/RatioReporter.h"
#include "engine/Difference.h"
#include "tests/support/PlainDifference.h"
#include "tests/support/RealText.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <utility>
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

// (d) Inputs made to cost the most: one call from the starts of texts of the
// longest size, which differ in their first byte only. The plain scan takes
// seconds to minutes on several of them, so only the fast one runs.
std::string Repeat(const std::string& unit, std::size_t length) {
    std::string text;
    while (text.size() < length)
        text += unit;
    text.resize(length);
    return text;
}

// A text made of `first` and `rest` (written out: GCC 12 warns wrongly about
// a literal plus a string).
std::string Starting(char first, const std::string& rest) {
    std::string text(1, first);
    text += rest;
    return text;
}

// The texts of one worst input for a match reach of `matchReach`.
using WorstInput = TextPair (*)(std::uint16_t matchReach);
constexpr std::size_t WorstLength = 32000;

TextPair AllSpaces(std::uint16_t) {
    return {Starting('x', Repeat(" ", WorstLength)), Starting('y', Repeat(" ", WorstLength))};
}
TextPair OneLetter(std::uint16_t) {
    return {Starting('x', Repeat("a", WorstLength)), Starting('y', Repeat("a", WorstLength))};
}
TextPair ShortLine(std::uint16_t) {
    return {Starting('x', Repeat("ab cd\r\n", WorstLength)), Starting('y', Repeat("ab cd\r\n", WorstLength))};
}
TextPair LineBreaks(std::uint16_t) {
    return {Starting('x', Repeat("\r\n", WorstLength)), Starting('y', Repeat("\r\n", WorstLength))};
}
TextPair SpacesAgainstLineBreaks(std::uint16_t) {
    return {Starting('x', Repeat(" ", WorstLength)), Starting('y', Repeat("\r\n", WorstLength))};
}
// Every attempt counts almost the match reach and then fails.
TextPair NearlyAgreeing(std::uint16_t matchReach) {
    return {Starting('x', Repeat("a", WorstLength)),
            Starting('y', Repeat(std::string(matchReach - 1, 'a') + "b", WorstLength))};
}
// The same with every word on a line of its own in B: each attempt also
// passes a line break over per word.
TextPair NearlyAgreeingReflowed(std::uint16_t matchReach) {
    std::string unit;
    for (std::uint16_t k = 1; k < matchReach; ++k)
        unit += "a\r\n";
    return {Starting('x', Repeat("a ", WorstLength)), Starting('y', Repeat(unit + "b\r\n", WorstLength))};
}
// Each attempt walks a long run of spaces, passes one line break and fails.
TextPair LongRunThenBreak(std::uint16_t) {
    return {Starting('x', Repeat(" ", WorstLength) + "c"),
            Starting('y', Repeat(" ", WorstLength - 1000) + "\r\nd")};
}

// Each attempt pairs a long run of A's spaces with B's spaces and passes a
// few line breaks before A's run ends; the next pass's A run is one shorter.
TextPair SpacesAgainstSparseBreaks(std::uint16_t) {
    return {Starting('x', Repeat(" ", WorstLength / 2) + Repeat("c", WorstLength / 2)),
            Starting('y', Repeat(std::string(512, ' ') + "\r\n", WorstLength))};
}

void WorstCall(benchmark::State& state, WorstInput input, std::uint16_t syncReach, std::uint16_t matchReach) {
    const TextPair texts = input(matchReach);
    for (auto _ : state)
        benchmark::DoNotOptimize(FindDifference(Data(texts.a), Length(texts.a), 0, Data(texts.b),
                                                Length(texts.b), 0, syncReach, matchReach));
}

// Every worst input at the default reaches and at the corners the Options dialog offers.
void RegisterWorstCalls() {
    const std::pair<const char*, WorstInput> inputs[] = {
        {"AllSpaces", AllSpaces},
        {"OneLetter", OneLetter},
        {"ShortLine", ShortLine},
        {"LineBreaks", LineBreaks},
        {"SpacesAgainstLineBreaks", SpacesAgainstLineBreaks},
        {"NearlyAgreeing", NearlyAgreeing},
        {"NearlyAgreeingReflowed", NearlyAgreeingReflowed},
        {"LongRunThenBreak", LongRunThenBreak},
        {"SpacesAgainstSparseBreaks", SpacesAgainstSparseBreaks},
    };
    const std::pair<std::uint16_t, std::uint16_t> reaches[] = {{400, 10}, {1000, 100}, {1000, 4}, {4, 100}};
    for (const auto& [name, input] : inputs) {
        for (const auto& [sync, match] : reaches) {
            const std::string family = std::string("Worst") + name + "/" + std::to_string(sync) + "x" +
                                       std::to_string(match) + "/Fast";
            benchmark::RegisterBenchmark(family.c_str(), WorstCall, input, sync, match)
                ->Unit(benchmark::kMillisecond)
                ->MinTime(0.2);
        }
    }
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
    lintaro::bench::RegisterWorstCalls();
    lintaro::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
