#pragma once

// The block search, written once for any vector width. Included only by the
// per-instruction-set sources; everything here has internal linkage, so code
// compiled for AVX2 never stands in for the SSE2 build.
#include "engine/CandidateBlocks.h"

namespace lintaro::detail {
namespace {

template <typename V>
BlockScan ScanBlocks(const CandidateQuery& q, std::uint32_t y, std::uint32_t end) {
    using Reg = typename V::Reg;
    const Reg cr = V::Splat(13);
    const Reg lf = V::Splat(10);
    Reg want[MaxCandidateDepth];
    for (std::uint32_t t = 0; t < q.depth; ++t)
        want[t] = V::Splat(q.want[t]);
    const Reg keepBreaks = V::Splat(q.breaks ? 0xFF : 0);
    while (y + V::Width <= end && y + V::Width + q.depth <= q.length) {
        const std::uint8_t* p = q.bytes + y;
        // From the last compared byte back to the first: an attempt gets on
        // past byte t if B's byte is a line break there, or equals A's and the
        // attempt gets on past byte t + 1.
        Reg onwards = V::Splat(0xFF);
        Reg b = V::Splat(0);
        for (std::uint32_t t = q.depth; t-- > 0;) {
            b = V::Load(p + t);
            onwards = V::And(onwards, V::Equal(b, want[t]));
            if (t > 0)
                onwards = V::Or(onwards, V::Or(V::Equal(b, cr), V::Equal(b, lf)));
        }
        const Reg breaks = V::And(keepBreaks, V::Or(V::Equal(b, cr), V::Equal(b, lf)));
        const std::uint32_t mask = V::Mask(V::Or(breaks, onwards));
        if (mask != 0)
            return {y + static_cast<std::uint32_t>(__builtin_ctz(mask)), true};
        y += V::Width;
    }
    return {y, false};
}

} // namespace
} // namespace lintaro::detail
