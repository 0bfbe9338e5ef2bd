#pragma once

// The block search, written once for any vector width. Included only by the
// per-instruction-set sources; everything here has internal linkage, so code
// compiled for AVX2 never stands in for the SSE2 build.
#include "engine/CandidateBlocks.h"

namespace lintaro::detail {
namespace {

// The position of the n-th (from 1) set bit of `bits`, which has at least n.
inline std::uint32_t NthSetBit(std::uint32_t bits, std::uint32_t n) {
    for (; n > 1; --n)
        bits &= bits - 1;
    return static_cast<std::uint32_t>(__builtin_ctz(bits));
}

// The depth is a template argument so that the loop over compared bytes
// unrolls and every pattern byte stays in a register.
template <typename V, std::uint32_t Depth>
CandidateScan ScanBlocksOfDepth(const CandidateQuery& q, std::uint32_t y, std::uint32_t stepsLeft) {
    using Reg = typename V::Reg;
    constexpr std::uint32_t AllStarts = V::Width == 32 ? 0xFFFFFFFFu : (1u << V::Width) - 1;
    Reg want[Depth];
    for (std::uint32_t t = 0; t < Depth; ++t)
        want[t] = V::Splat(q.want[t]);
    const Reg keepBreaks = V::Splat(q.breaks ? 0xFF : 0);
    std::uint32_t taken = 0;
    while (y + V::Width + Depth <= q.length) {
        const std::uint8_t* p = q.bytes + y;
        // From the last compared byte back to the first: an attempt gets on
        // past byte t if B's byte is a line break there, or equals A's and the
        // attempt gets on past byte t + 1.
        Reg onwards = V::Splat(0xFF);
        Reg b = V::Splat(0);
#pragma GCC unroll 4
        for (std::uint32_t k = 0; k < Depth; ++k) {
            const std::uint32_t t = Depth - 1 - k;
            b = V::Load(p + t);
            onwards = V::And(onwards, V::Equal(b, want[t]));
            if (t > 0)
                onwards = V::Or(onwards, V::IsLineBreak(b));
        }
        // A start on a line break is reported only when asked for (A's bytes
        // hold no line break, so `onwards` never reports one).
        const Reg breaks = V::IsLineBreak(b);
        const std::uint32_t reported = V::Mask(V::Or(V::And(keepBreaks, breaks), onwards));
        const std::uint32_t costly = q.breaks ? AllStarts : ~V::Mask(breaks) & AllStarts;
        if (reported != 0) {
            const std::uint32_t at = static_cast<std::uint32_t>(__builtin_ctz(reported));
            const std::uint32_t before =
                static_cast<std::uint32_t>(__builtin_popcount(costly & ((1u << at) - 1)));
            if (before < stepsLeft)
                return {CandidateScan::Stop::Found, y + at, taken + before};
        }
        const std::uint32_t cost = static_cast<std::uint32_t>(__builtin_popcount(costly));
        if (cost >= stepsLeft)
            return {CandidateScan::Stop::OutOfSteps, y + NthSetBit(costly, stepsLeft) + 1, taken + stepsLeft};
        stepsLeft -= cost;
        taken += cost;
        y += V::Width;
    }
    return {CandidateScan::Stop::Unfinished, y, taken};
}

template <typename V>
CandidateScan ScanBlocks(const CandidateQuery& q, std::uint32_t from, std::uint32_t steps) {
    static_assert(MaxCandidateDepth == 4, "one case per depth");
    switch (q.depth) {
    case 1:
        return ScanBlocksOfDepth<V, 1>(q, from, steps);
    case 2:
        return ScanBlocksOfDepth<V, 2>(q, from, steps);
    case 3:
        return ScanBlocksOfDepth<V, 3>(q, from, steps);
    default:
        return ScanBlocksOfDepth<V, 4>(q, from, steps);
    }
}

} // namespace
} // namespace lintaro::detail
