#pragma once

// The block search, written once for any vector width. Included only by the
// per-instruction-set sources; everything here has internal linkage, so code
// compiled for AVX2 never stands in for the SSE2 build.
#include "engine/CandidateBlocks.h"

namespace lintaro::detail {
namespace {

// The depth is a template argument so that the loop over compared bytes
// unrolls and every pattern byte stays in a register.
template <typename V, std::uint32_t Depth>
BlockScan ScanBlocksOfDepth(const CandidateQuery& q, std::uint32_t y, std::uint32_t end) {
    using Reg = typename V::Reg;
    Reg want[Depth];
    for (std::uint32_t t = 0; t < Depth; ++t)
        want[t] = V::Splat(q.want[t]);
    const Reg keepBreaks = V::Splat(q.breaks ? 0xFF : 0);
    while (y + V::Width <= end && y + V::Width + Depth <= q.length) {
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
        const Reg breaks = V::And(keepBreaks, V::IsLineBreak(b));
        const std::uint32_t mask = V::Mask(V::Or(breaks, onwards));
        if (mask != 0)
            return {y + static_cast<std::uint32_t>(__builtin_ctz(mask)), true};
        y += V::Width;
    }
    return {y, false};
}

template <typename V>
BlockScan ScanBlocks(const CandidateQuery& q, std::uint32_t from, std::uint32_t end) {
    static_assert(MaxCandidateDepth == 4, "one case per depth");
    switch (q.depth) {
    case 1:
        return ScanBlocksOfDepth<V, 1>(q, from, end);
    case 2:
        return ScanBlocksOfDepth<V, 2>(q, from, end);
    case 3:
        return ScanBlocksOfDepth<V, 3>(q, from, end);
    default:
        return ScanBlocksOfDepth<V, 4>(q, from, end);
    }
}

} // namespace
} // namespace lintaro::detail
