#pragma once

#include <cstdint>

namespace lintaro::detail {

// A search over B's starts for promising attempts (see FindCandidate in
// Difference.cpp). A start y is reported when B[y] is a line break and
// `breaks` is set, or when B[y] is no line break and B[y + t] equals want[t]
// for every t < depth, a line break at t > 0 also ending the test with a
// report. Each start passed costs one step, except a line break when
// `breaks` is clear: that goes with the start after it.
struct CandidateQuery {
    const std::uint8_t* bytes;
    std::uint32_t length;
    const std::uint8_t* want;
    std::uint32_t depth; // 1 to MaxCandidateDepth
    bool breaks;
};

inline constexpr std::uint32_t MaxCandidateDepth = 4;

struct CandidateScan {
    enum class Stop {
        Found,      // y is the reported start
        OutOfSteps, // the steps ran out; y is the start after the last one paid for
        Unfinished, // y is the first start not looked at
    };
    Stop stop;
    std::uint32_t y;
    std::uint32_t steps; // the steps taken before y
};

// Looks at the starts from `from` on, with `steps` (at least 1) steps to
// spend, a block of starts at a time while all the bytes a block compares lie
// inside B; the caller finishes the starts near B's end one by one. One
// version per instruction set.
CandidateScan ScanCandidateBlocksSse2(const CandidateQuery& query, std::uint32_t from, std::uint32_t steps);
CandidateScan ScanCandidateBlocksAvx2(const CandidateQuery& query, std::uint32_t from, std::uint32_t steps);

} // namespace lintaro::detail
